#include "editing/editor_main_window.hpp"

#include "campaign_files/campaign_file_store.hpp"
#include "campaign_files/customizations.hpp"
#include "campaign_files/map_resize.hpp"
#include "campaign_files/map_shift.hpp"
#include "campaign_files/script_checks.hpp"
#include "campaign_files/text_exports.hpp"
#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "dialogs/provide_dialogs.hpp"
#include "dialogs/map_tools/text_dialog.hpp"
#include "editing/command_table.hpp"
#include "model/deep.hpp"
#include "platform/choosers.hpp"
#include "platform/codes.hpp"
#include "platform/process.hpp"
#include "platform/system.hpp"
#include "texts/command_ids.hpp"
#include "platform/talv_delay.hpp"
#include "support/files.hpp"
#include "support/text.hpp"
#include "texts/text_directory_file_support.hpp"

namespace editing {

namespace {

// The help file when editor.ini names none.
constexpr const char* default_help_file = "QX7 Editor Help.chm";

platform::FileChooser chooser(platform::Window* owner, const FileRequest& r) {
    platform::FileChooser c;
    c.owner = owner;
    c.filters = {{r.filter_name, r.filter_pattern}};
    c.initial_folder = r.initial_folder;
    c.initial_name = r.initial_name;
    c.default_extension = r.default_extension;
    return c;
}

model::Ref<model::GAME_OBJECT> first_of(const model::Ref<shell::SpriteDataList>& list) {
    if (!list || list->count() == 0) return {};
    return list->first();
}

// The palette sheet of a layer in the drawing.
PaletteSheet sheet_of(EditLayer layer) {
    switch (layer) {
        case EditLayer::tile: return PaletteSheet::tile;
        case EditLayer::river: return PaletteSheet::river;
        case EditLayer::terrain: return PaletteSheet::terrain;
        case EditLayer::road: return PaletteSheet::road;
        case EditLayer::rail: return PaletteSheet::rail;
        case EditLayer::resource: return PaletteSheet::resource;
        case EditLayer::symbol: return PaletteSheet::symbol;
        case EditLayer::unit: return PaletteSheet::unit;
        case EditLayer::text:
        case EditLayer::weather: return PaletteSheet::none;
    }
    return PaletteSheet::none;
}

}  // namespace

// ---- Questions and boxes --------------------------------------------------------

class EditorMainWindow::Questions : public WindowQuestions {
public:
    explicit Questions(EditorMainWindow& w) : w_(w) {}

    int message_box(const std::string& text, const std::string& caption, std::uint32_t style) override {
        return w_.message_box().show(&w_, text, caption, style);
    }
    std::string localized_text(std::string_view key) override { return w_.localized_text(key); }
    std::optional<std::string> open_file_name(const FileRequest& r) override {
        platform::FileChooser c = chooser(&w_, r);
        c.file_must_exist = true;
        return usable_name(platform::open_file_name(c));
    }
    std::optional<std::string> save_file_name(const FileRequest& r) override {
        return usable_name(platform::save_file_name(chooser(&w_, r)));
    }
    void log_error(const std::string& name, const std::string& text) override { w_.log_error(name, text); }
    void change_cursot_to_wait() override { w_.STRATEGY_GAME_WINDOW::change_cursot_to_wait(); }
    void change_cursor_to_default() override { w_.STRATEGY_GAME_WINDOW::change_cursor_to_default(); }

private:
    // The chooser answers with a path of the system, whose folders are
    // separated by slashes. The editor's own paths also take a backslash for
    // a separator, so a name holding one would lead into another folder (the
    // title of "My\Spring.cgn" would be Spring): such a name is refused with
    // a warning, as if nothing had been chosen.
    std::optional<std::string> usable_name(std::optional<std::string> chosen) {
        if (!chosen) return chosen;
        const std::size_t slash = chosen->rfind('/');
        const std::string name = slash == std::string::npos ? *chosen : chosen->substr(slash + 1);
        if (name.find('\\') == std::string::npos) return chosen;
        message_box(w_.localized_text("#WARNING=") + ":  '" + name +
                        "' cannot be used: a backslash in a name is read as a folder separator\t",
                    w_.localized_text("#EDITOR_TITLE="), platform::box_style::ok | platform::box_style::icon_exclamation);
        return std::nullopt;
    }

    EditorMainWindow& w_;
};

// ---- The map's place and its drawing --------------------------------------------

class EditorMainWindow::View : public WindowView {
public:
    explicit View(EditorMainWindow& w) : w_(w) {}

    void set_map_size(std::int32_t width, std::int32_t height) override {
        const bool changed = width != w_.map_width_ || height != w_.map_height_;
        w_.map_width_ = width;
        w_.map_height_ = height;
        w_.set_game_rect();
        w_.set_map_rect();
        // The map takes another part of the client area: what lay beyond a
        // smaller map is painted over at the next paint, not left showing.
        if (changed) w_.invalidate(true);
    }
    void reset_view() override {
        w_.map_offset_x_ = 0;
        w_.map_offset_y_ = 0;
        w_.last_map_position_ = model::MAP_POSITION::make(0, 0);
    }
    void center_view(const model::MAP_POSITION& position) override {
        if (w_.drawing_) w_.drawing_->center_map_on_map_position(position, false);
    }
    void invalidate() override { w_.invalidate(true); }
    void refresh_surfaces() override {
        if (!w_.drawing_) return;
        w_.drawing_->refresh_surfaces();
        // The palette shows the new sheet of the edit layer.
        if (const LayerRules* rules = layer_rules_of(checked_edit_layer(w_.main_menu())))
            w_.drawing_->set_current_sheet(sheet_of(rules->layer));
    }
    void update_mini_map_window() override { w_.update_mini_map_window(); }
    void mini_map_for_new_campaign() override { w_.mini_map_for_new_campaign(); }
    void redraw_all() override {
        if (!w_.drawing_) return;
        w_.drawing_->draw_map_layers_on_map_surface();
        w_.drawing_->redraw_mini_map();
        w_.drawing_->draw_map_to_screen();
        if (w_.mini_map_window_visible()) w_.map_window_->window().invalidate(true);
    }
    void campaign_replaced() override {
        const int layer = checked_edit_layer(w_.main_menu());
        if (const LayerRules* rules = layer_rules_of(layer))
            w_.set_current_map(layer_map(*w_.campaign(), rules->layer));
        redraw_all();
        w_.refresh_add_unit_dialog();
    }
    void erase_selection_list_on_map_surface() override;
    void draw_map_layers_on_map_surface() override {
        if (w_.drawing_) w_.drawing_->draw_map_layers_on_map_surface();
    }
    void draw_map_to_screen() override {
        if (w_.drawing_) w_.drawing_->draw_map_to_screen();
    }

private:
    EditorMainWindow& w_;
};

// ---- Menus, tool bar, status bar and title --------------------------------------

class EditorMainWindow::Bars : public WindowBars {
public:
    explicit Bars(EditorMainWindow& w) : w_(w) {}

    platform::Menu& main_menu() override { return w_.main_menu(); }
    void check_button(int c, bool pressed) override { w_.tool_bar().check_button(c, pressed); }
    void enable_button(int c, bool enabled) override { w_.tool_bar().enable_button(c, enabled); }
    bool is_button_checked(int c) override { return w_.tool_bar().is_button_checked(c); }
    void set_status_text(const std::string& text) override { w_.status_bar().set_part_text(0, text); }
    void set_title_text(const std::string& file_name) override {
        w_.set_file_name(file_name);
        w_.set_title_text();
    }
    void set_tool_bar() override { w_.set_tool_bar(); }
    void set_editing_state() override {
        w_.set_menu(&w_.main_menu());
        w_.set_initialized(true);
        for (int view : {texts::command::grid, texts::command::borders, texts::command::all_layers,
                         texts::command::national_colors})
            if (w_.main_menu().is_checked(view)) w_.tool_bar().check_button(view, true);
        w_.set_status_bar();
        w_.modes().set_initial_state();
        w_.tool_bar().check_button(texts::command::edit_tile_layer, true);
    }
    void on_menu_command(int id) override { w_.on_menu_command(id); }

private:
    EditorMainWindow& w_;
};

// ---- Files, folders and what a new campaign is made from ------------------------

class EditorMainWindow::Files : public WindowFiles {
public:
    explicit Files(EditorMainWindow& w) : w_(w) {}

    void reset_customizations() override { w_.reset_customizations(); }
    void set_customizations(const std::string& campaign_folder) override {
        campaign_files::set_customizations(w_.files_context(), w_, campaign_folder);
    }
    void reload_settings() override { w_.settings().load_settings_text(w_.execution_path() + "editor.ini"); }
    campaign_files::CampaignFilesContext files() override { return w_.files_context(); }
    const campaign_files::DefaultTables& default_tables() override {
        w_.tables_ = w_.default_tables();
        return w_.tables_;
    }
    engine::SpriteDataLists sprite_data_lists() override {
        return {w_.road_sprite_data_list(), w_.rail_sprite_data_list(), w_.resource_sprite_data_list(),
                w_.unit_sprite_data_list()};
    }
    model::Ref<model::GAME_OBJECT> first_tile_prototype() override { return first_of(w_.tile_sprite_data_list()); }

private:
    EditorMainWindow& w_;
};

// ---- The edit layer's palette, brush and selection ------------------------------

class EditorMainWindow::Palette : public WindowPalette {
public:
    explicit Palette(EditorMainWindow& w) : w_(w) {}

    void set_current_layer(EditLayer layer) override {
        if (model::Ref<model::CAMPAIGN> campaign = w_.campaign()) w_.set_current_map(layer_map(*campaign, layer));
        w_.set_current_sprite_data_list(palette(layer));
        if (w_.drawing_) w_.drawing_->set_current_sheet(sheet_of(layer));
    }
    model::Ref<model::GAME_OBJECT> first_prototype(EditLayer layer) override { return first_of(palette(layer)); }
    model::Ref<model::GAME_OBJECT> last_sprite_selected() override { return w_.last_sprite_selected(); }
    void set_last_sprite_selected(const model::Ref<model::GAME_OBJECT>& entry) override {
        w_.set_last_sprite_selected(entry);
    }
    void clear_selection() override {
        if (w_.selection_list()) w_.selection_list()->wipe_out();
    }
    void set_scroll_bar() override { w_.set_scroll_bar(); }
    void enable_scroll_bar(bool enabled) override { w_.scroll_bar().enable(enabled); }
    void draw_current_sprite(const model::Ref<model::GAME_OBJECT>& entry) override {
        if (!w_.drawing_) return;
        WindowDrawing& d = *w_.drawing_;
        d.draw_current_sprite(entry ? render::WindowSurfaces::cell(d.current_sprite_array, entry->index()) : nullptr);
    }
    void draw_sprite_array() override {
        if (w_.drawing_) w_.drawing_->draw_sprite_array(w_.scroll_bar().position());
    }
    void draw_sprite_array_box_to_screen() override {
        if (w_.drawing_) w_.drawing_->draw_sprite_array_box_to_screen();
    }

private:
    model::Ref<shell::SpriteDataList> palette(EditLayer layer) {
        switch (layer) {
            case EditLayer::tile: return w_.tile_sprite_data_list();
            case EditLayer::river: return w_.river_sprite_data_list();
            case EditLayer::terrain: return w_.terrain_sprite_data_list();
            case EditLayer::road: return w_.road_sprite_data_list();
            case EditLayer::rail: return w_.rail_sprite_data_list();
            case EditLayer::resource: return w_.resource_sprite_data_list();
            case EditLayer::symbol: return w_.symbol_sprite_data_list();
            case EditLayer::unit: return w_.unit_sprite_data_list();
            case EditLayer::text:
            case EditLayer::weather: return {};
        }
        return {};
    }

    EditorMainWindow& w_;
};

// Without a drawing the selection is only emptied.
void EditorMainWindow::View::erase_selection_list_on_map_surface() {
    if (w_.drawing_) w_.drawing_->erase_selection_list_on_map_surface();
    else w_.palette_->clear_selection();
}

// ---- The modeless dialogs of the map --------------------------------------------

class EditorMainWindow::Dialogs : public WindowDialogs {
public:
    explicit Dialogs(EditorMainWindow& w) : w_(w) {}

    void show_add_unit_dialog() override { show(w_.add_unit_dialog()); }
    bool close_add_unit_dialog() override { return close(w_.add_unit_dialog()); }
    void show_text_dialog() override { show(w_.text_dialog()); }
    bool close_text_dialog() override { return close(w_.text_dialog()); }
    bool text_dialog_hidden() override {
        platform::ModelessDialog& d = w_.text_dialog();
        return d.exists() && !d.visible();
    }

private:
    static void show(platform::ModelessDialog& d) {
        if (!d.exists() || !d.visible()) d.activate();
    }
    static bool close(platform::ModelessDialog& d) {
        if (!d.exists() || !d.visible()) return false;
        d.terminate(platform::answer::ok);
        return true;
    }

    EditorMainWindow& w_;
};

// ---- What the campaign-file routines take from the window -----------------------

class EditorMainWindow::FilesHost : public campaign_files::CampaignFilesHost {
public:
    FilesHost(WindowQuestions& questions, WindowBars& bars) : questions_(questions), bars_(bars) {}

    int message_box(const std::string& text, const std::string& caption, std::uint32_t style) override {
        return questions_.message_box(text, caption, style);
    }
    void set_status_text(const std::string& text) override { bars_.set_status_text(text); }
    std::optional<std::string> save_file_name(const campaign_files::SaveFileRequest& r) override {
        return questions_.save_file_name(
            {r.initial_name, r.filter_name, r.filter_pattern, r.default_extension, r.initial_folder});
    }
    void change_cursot_to_wait() override { questions_.change_cursot_to_wait(); }
    void change_cursor_to_default() override { questions_.change_cursor_to_default(); }
    void delay(std::int32_t milliseconds) override { platform::TALV_DELAY::delay(milliseconds); }

private:
    WindowQuestions& questions_;
    WindowBars& bars_;
};

// ---- What the map tool dialogs take from the window ------------------------------

class EditorMainWindow::DialogRoles : public dialogs::OpenCampaign,
                                      public dialogs::MapSelection,
                                      public dialogs::MenuChecks,
                                      public dialogs::MapEdits,
                                      public dialogs::RuleDefaults,
                                      public dialogs::ToolWindowHost,
                                      public dialogs::PartTransfer,
                                      public dialogs::MapReshaping,
                                      public dialogs::UnitSheets,
                                      public dialogs::ScriptFiles {
public:
    explicit DialogRoles(EditorMainWindow& w)
        : w_(w), context_{*this, *this, *this, *this, this, this, this, this, this, this, this} {}

    dialogs::DialogContext& context() { return context_; }

    model::Ref<model::CAMPAIGN> campaign() override { return w_.campaign(); }
    engine::GAME* game() override { return w_.commands_->game(); }
    model::Ref<PositionList> selection_list() override { return w_.selection_list(); }
    std::int32_t map_width() override { return w_.map_width(); }
    std::int32_t map_height() override { return w_.map_height(); }
    std::int32_t map_offset_x() override { return w_.map_offset_x(); }
    std::int32_t map_offset_y() override { return w_.map_offset_y(); }
    std::int32_t max_visible_horizontal_tiles() override { return w_.max_visible_horizontal_tiles(); }
    std::int32_t max_visible_vertical_tiles() override { return w_.max_visible_vertical_tiles(); }
    bool is_checked(int command) override { return w_.main_menu().is_checked(command); }
    void set_owner_controller(std::int32_t owner, std::int32_t controller) override {
        w_.set_owner_controller(owner, controller);
    }
    void set_weather_map_data(std::int32_t zone) override { w_.set_weather_map_data(zone); }
    campaign_files::DefaultTables default_tables() override { return w_.default_tables(); }
    platform::Rect map_rect() override { return w_.map_rect(); }
    model::Ref<PrototypeList> unit_sprite_data_list() override { return w_.unit_sprite_data_list(); }
    void set_last_sprite_selected(const model::Ref<model::GAME_OBJECT>& object) override {
        w_.set_last_sprite_selected(object);
        w_.palette_->draw_current_sprite(object);
    }
    void center_map_on_map_position(const model::MAP_POSITION& position) override {
        if (w_.drawing_) w_.drawing_->center_map_on_map_position(position, true);
    }
    void empty_history() override { w_.commands_->history().clear(); }
    std::string import_export_path() override { return w_.import_export_path(); }
    void follow_edited_layer() override {
        const LayerRules* rules = layer_rules_of(checked_edit_layer(w_.main_menu()));
        if (model::Ref<model::CAMPAIGN> campaign = w_.campaign(); campaign && rules)
            w_.set_current_map(layer_map(*campaign, rules->layer));
    }
    void log_error(const std::string& name, const std::string& text) override { w_.log_error(name, text); }

    bool resize_maps(std::int32_t width, std::int32_t height) override { return w_.resize_maps(width, height); }
    bool campaign_file_writable() override {
        if (campaign_files::campaign_file_writable(w_.commands_->file_name())) return true;
        w_.files_log_.log_error("independent_store", "File was not writable");
        return false;
    }
    bool ai_scripts_verified() override {
        return scripts_verified("ai_script_integrity_verified", campaign_files::ai_script_integrity_verified);
    }
    bool event_scripts_verified() override {
        return scripts_verified("event_script_integrity_verified", campaign_files::event_script_integrity_verified);
    }
    void shift_map(const campaign_files::MapShift& shift) override { w_.shift_map(shift); }
    bool store_campaign() override {
        const model::Ref<model::CAMPAIGN> campaign = w_.campaign();
        if (!campaign) return false;
        campaign->set_c(true);
        if (!campaign_files::independent_store(w_.files_log_, *campaign, w_.commands_->file_name())) return false;
        w_.commands_->history().clear();
        w_.commands_->saved_state().mark_saved(campaign);
        return true;
    }
    MiniMap mini_map() override {
        if (!w_.drawing_ || !w_.drawing_->mini_map_dc || !w_.drawing_->mini_map_bitmap) return {};
        return {w_.drawing_->mini_map_dc.get(), w_.drawing_->mini_map_bitmap->width(),
                w_.drawing_->mini_map_bitmap->height()};
    }
    bool surfaces_lost() override { return w_.drawing_ && w_.drawing_->lost_surfaces(); }
    bool restore_lost_surfaces() override {
        if (!w_.drawing_ || !w_.drawing_->dd || w_.drawing_->dd->test_cooperative_level() != platform::DD_OK ||
            !w_.drawing_->lost_surfaces())
            return false;
        w_.drawing_->restore_lost_surfaces();
        w_.reset_map_surface_data();
        return true;
    }
    bool cooperative_level_usable() override {
        return w_.drawing_ && w_.drawing_->dd && w_.drawing_->dd->test_cooperative_level() == platform::DD_OK;
    }
    bool die_error_raised() override { return w_.die_error_raised(); }
    render::WindowSurfaces* surfaces() override { return w_.drawing_.get(); }
    void restore_pictures() override {
        if (!w_.drawing_) return;
        w_.drawing_->restore_lost_surfaces();
        w_.view_->redraw_all();
    }
    void show_three_d_units(bool on) override {
        w_.main_menu().check(texts::command::three_d_units, on);
        if (w_.drawing_) w_.drawing_->initialize_unit_surface();
    }
    std::unique_ptr<scripts::ScriptHost> script_host() override {
        return std::make_unique<WindowScriptHost>(w_.commands_->script_host());
    }
    const campaign_files::CampaignFolders& campaign_folders() override { return w_.files_context().folders; }
    std::string campaign_file_name() override { return w_.commands_->file_name(); }
    void clear_progress() override { w_.bars().set_status_text(""); }

private:
    template <class Check>
    bool scripts_verified(const char* routine, Check check) {
        const campaign_files::CampaignFilesContext files = w_.files_context();
        WindowScriptHost host = w_.commands_->script_host();
        bool passed = false;
        campaign_files::guarded(files.log, routine, [&] {
            passed = check(host, files.folders, w_.commands_->file_name(), scripts::script_kinds());
        });
        return passed;
    }

    EditorMainWindow& w_;
    dialogs::DialogContext context_;
};

// ---- What the map editing takes from the window ---------------------------------

class EditorMainWindow::MapHost : public MapEditHost {
public:
    explicit MapHost(EditorMainWindow& w) : w_(w) {}

    bool initialized() override { return w_.initialized(); }
    model::Ref<model::CAMPAIGN> campaign() override { return w_.campaign(); }
    engine::GAME* game() override { return w_.commands_->game(); }
    bool checked(int command) override { return w_.main_menu().is_checked(command); }
    bool moving_object() override { return w_.moving_object_; }
    void set_left_button_down(bool down) override { w_.left_button_down_ = down; }
    bool left_button_down() override { return w_.left_button_down_; }
    bool left_button_held() override { return platform::is_key_down(platform::virtual_key::left_button); }
    model::Ref<ObjectMap> current_map() override { return w_.current_map(); }
    model::Ref<PaletteList> current_sprite_data_list() override { return w_.current_sprite_data_list(); }
    model::Ref<model::GAME_OBJECT> last_sprite_selected() override { return w_.last_sprite_selected(); }
    void set_last_sprite_selected(const model::Ref<model::GAME_OBJECT>& object) override {
        w_.set_last_sprite_selected(object);
    }
    PositionList* selection_list() override { return w_.selection_list().get(); }
    model::Ref<model::MAP_POSITION> last_map_position() override { return w_.last_map_position(); }
    void set_last_map_position(std::int32_t x, std::int32_t y) override {
        w_.last_map_position_ = model::MAP_POSITION::make(x, y);
    }
    platform::Point map_offset() override { return {w_.map_offset_x_, w_.map_offset_y_}; }
    void set_last_map_before_scroll(std::int32_t x, std::int32_t y) override {
        w_.last_map_x_before_scroll_ = x;
        w_.last_map_y_before_scroll_ = y;
    }

    platform::Rect map_rect() override { return w_.map_rect(); }
    platform::Rect sprite_array_box_rectangle() override { return w_.sprite_array_box_rectangle(); }
    model::Ref<model::MAP_POSITION> map_mouse_position(std::int32_t x, std::int32_t y) override {
        return w_.drawing_ ? w_.drawing_->map_mouse_position(x, y) : model::Ref<model::MAP_POSITION>();
    }
    model::Ref<model::GAME_OBJECT> sprite_selected(std::int32_t y) override {
        if (!w_.drawing_ || !w_.drawing_->valid_sprite_selected(y)) return {};
        return w_.drawing_->sprite_selected(y);
    }

    document::Document& document() override { return w_.commands_->document(); }
    void enable_export_map_positions(bool enabled) override {
        w_.file_menu().enable(texts::command::export_map_positions, enabled);
    }
    int message_box(const std::string& text, const std::string& caption, std::uint32_t style) override {
        return w_.questions_->message_box(text, caption, style);
    }
    std::string localized_text(std::string_view key) override { return w_.localized_text(key); }
    void set_status_text(const std::string& text) override { w_.bars_->set_status_text(text); }
    void on_menu_command(int id) override { w_.on_menu_command(id); }
    void change_cursor_to_default() override { w_.STRATEGY_GAME_WINDOW::change_cursor_to_default(); }
    void change_cursor_to_no() override { w_.change_cursor_to_no(); }
    void change_cursor_to_draw() override { w_.change_cursor_to_draw(); }
    void change_cursor_to_select() override { w_.change_cursor_to_select(); }
    void change_cursor_to_remove() override { w_.change_cursor_to_remove(); }
    void change_cursot_to_wait() override { w_.STRATEGY_GAME_WINDOW::change_cursot_to_wait(); }

    void draw_current_sprite(const model::Ref<model::GAME_OBJECT>& entry) override {
        w_.palette_->draw_current_sprite(entry);
    }
    void draw_map_layers_on_map_surface() override { w_.view_->draw_map_layers_on_map_surface(); }
    void draw_map_to_screen() override { w_.view_->draw_map_to_screen(); }
    void redraw_tile(const model::MAP_POSITION& position) override {
        if (!w_.drawing_) return;
        w_.drawing_->redraw_tile(position);
        w_.drawing_->draw_map_entry_to_screen(position);
    }
    void draw_map_entry_to_screen(const model::MAP_POSITION& position) override {
        if (w_.drawing_) w_.drawing_->draw_map_entry_to_screen(position);
    }
    void draw_update_mini_map_dc(const model::MAP_POSITION& position) override {
        if (w_.drawing_) w_.drawing_->draw_update_mini_map_dc(position);
    }
    void draw_map_position_text_to_screen(std::int32_t x, std::int32_t y) override {
        if (w_.drawing_) w_.drawing_->draw_map_position_text_to_screen(x, y);
    }
    void draw_info_text_to_screen() override {
        if (w_.drawing_) w_.drawing_->draw_info_text_to_screen();
    }
    void draw_selection_mark(const model::MAP_POSITION& position) override {
        if (!w_.drawing_) return;
        WindowDrawing& d = *w_.drawing_;
        d.draw_sprite_on_map_surface(d.yellow_tile_outline_surface, d.yellow_tile_outline_sprite.get(), position.x(),
                                     position.y());
    }
    void enable_menus_and_buttons(bool enabled) override { w_.enable_menus_and_buttons(enabled); }
    void set_moving_object(bool moving) override { w_.moving_object_ = moving; }
    platform::Menu& popup_menu(Popup popup) override {
        switch (popup) {
            case Popup::tile: return w_.tile_popup_menu();
            case Popup::weather: return w_.weather_popup_menu();
            case Popup::item: return w_.item_popup_menu();
            case Popup::unit: break;
        }
        return w_.unit_popup_menu();
    }
    platform::Menu& order_menu(OrderMenu menu) override {
        switch (menu) {
            case OrderMenu::hunt_silent: return w_.hunt_silent_menu();
            case OrderMenu::auto_intercept_escort_ground: return w_.auto_intercept_escort_ground_menu();
            case OrderMenu::fighter_naval_tactical_mix: return w_.fighter_naval_tactical_mix_menu();
            case OrderMenu::hq_auto_assisted_manual: return w_.hq_auto_assisted_manual_menu();
            case OrderMenu::prepare: break;
        }
        return w_.prepare_menu();
    }
    int track_popup_menu(platform::Menu& menu, std::int32_t x, std::int32_t y) override {
        return w_.track_popup_menu(menu, w_.client_to_screen({x, y}));
    }
    void pick_up_map_text(const model::Ref<model::MAP_TEXT>& text) override {
        auto* d = dynamic_cast<dialogs::TEXT_DIALOG*>(&w_.text_dialog());
        if (!d) {
            w_.dialogs_->show_text_dialog();
            return;
        }
        if (!d->exists() || !d->visible()) d->activate_dialog(text);
        d->set_map_text(model::deep_copy(text));
        d->show_previously_entered_info();
    }
    void refresh_add_unit_dialog(std::int32_t unit_type) override { w_.refresh_add_unit_dialog(unit_type); }
    model::Ref<model::MAP_TEXT> prepared_map_text() override {
        if (!w_.dialog_registry().made("text_dialog")) return {};
        auto* d = dynamic_cast<dialogs::TEXT_DIALOG*>(&w_.text_dialog());
        return d ? d->map_text() : model::Ref<model::MAP_TEXT>();
    }

private:
    EditorMainWindow& w_;
};

// ---- What the mini-map window takes from the window ------------------------------

class EditorMainWindow::MiniMapRoles : public MiniMapHost {
public:
    explicit MiniMapRoles(EditorMainWindow& w) : w_(w) {}

    platform::Window& main_window() override { return w_; }
    shell::MainWindowServices* services() override { return &w_; }
    bool die_error_raised() override { return w_.die_error_raised(); }
    platform::Rect map_rect() override { return w_.map_rect(); }
    platform::Rect game_rect() override { return w_.game_rect(); }
    std::int32_t tool_bar_height() override {
        return w_.exists() ? w_.tool_bar().rect().height() : 0;
    }
    std::int32_t map_width() override { return w_.map_width(); }
    std::int32_t map_height() override { return w_.map_height(); }
    std::int32_t map_offset_x() override { return w_.map_offset_x(); }
    std::int32_t map_offset_y() override { return w_.map_offset_y(); }
    std::int32_t max_visible_horizontal_tiles() override { return w_.max_visible_horizontal_tiles(); }
    std::int32_t max_visible_vertical_tiles() override { return w_.max_visible_vertical_tiles(); }
    std::int32_t mini_map_pixel_width() override { return w_.drawing_ ? w_.drawing_->mini_map_pixel_width() : 0; }
    std::int32_t mini_map_pixel_height() override { return w_.drawing_ ? w_.drawing_->mini_map_pixel_height() : 0; }
    const platform::DeviceContext* mini_map_dc() override {
        return w_.drawing_ ? w_.drawing_->mini_map_dc.get() : nullptr;
    }
    model::Ref<model::MAP_POSITION> scaled_map_offsets(const model::MAP_POSITION& position) override {
        return w_.drawing_ ? w_.drawing_->scaled_map_offsets(position) : model::MAP_POSITION::make(0, 0);
    }
    void center_map_on_map_position(const model::MAP_POSITION& position, bool redraw) override {
        if (w_.drawing_) w_.drawing_->center_map_on_map_position(position, redraw);
    }
    void set_status_text(const std::string& text) override {
        if (w_.initialized()) w_.bars_->set_status_text(text);
    }
    bool cooperative_level_usable() override {
        return w_.drawing_ && w_.drawing_->dd && w_.drawing_->dd->test_cooperative_level() == 0;
    }
    bool lost_surfaces() override { return w_.drawing_ && w_.drawing_->lost_surfaces(); }
    void restore_lost_surfaces() override {
        if (w_.drawing_) w_.drawing_->restore_lost_surfaces();
    }
    void reset_map_surface_data() override { w_.view_->redraw_all(); }
    void on_char(int character) override { w_.on_char(character); }
    std::string localized_text(std::string_view key) override { return w_.localized_text(key); }

private:
    EditorMainWindow& w_;
};

// ---- The window -----------------------------------------------------------------

EditorMainWindow::EditorMainWindow()
    : questions_(std::make_unique<Questions>(*this)),
      view_(std::make_unique<View>(*this)),
      bars_(std::make_unique<Bars>(*this)),
      files_(std::make_unique<Files>(*this)),
      palette_(std::make_unique<Palette>(*this)),
      dialogs_(std::make_unique<Dialogs>(*this)),
      files_host_(std::make_unique<FilesHost>(*questions_, *bars_)),
      dialog_roles_(std::make_unique<DialogRoles>(*this)),
      commands_(std::make_unique<CampaignCommands>(*questions_, *view_, *bars_, *files_)),
      modes_(std::make_unique<EditModes>(*questions_, *view_, *bars_, *palette_, *dialogs_,
                                         [this] { return commands_->game(); })),
      map_host_(std::make_unique<MapHost>(*this)),
      map_editing_(std::make_unique<MapEditing>(*map_host_)),
      files_log_(*this),
      mini_map_roles_(std::make_unique<MiniMapRoles>(*this)) {
    // No to the question after a failed script check shows the scripts of
    // the failing family, as their commands do.
    commands_->checks().show_ai_script_dialog = [this] { on_menu_command(texts::command::edit_ai_scripts); };
    commands_->checks().show_event_script_dialog = [this] { on_menu_command(texts::command::edit_event_scripts); };
    dialogs::provide_dialogs(dialog_registry(), dialog_roles_->context());
    commands_->document().set_busy_hook([this] { STRATEGY_GAME_WINDOW::change_cursot_to_wait(); });
    map_window_maker_ = [this](platform::Window&) -> std::unique_ptr<MiniMapWindow> {
        auto window = std::make_unique<MAP_WINDOW>(*mini_map_roles_);
        window->make();
        return window;
    };
}

EditorMainWindow::~EditorMainWindow() = default;

WindowView& EditorMainWindow::view() { return *view_; }
WindowQuestions& EditorMainWindow::questions() { return *questions_; }
WindowBars& EditorMainWindow::bars() { return *bars_; }

void EditorMainWindow::initialize_drawing() {
    // The drawing asks the document for the open campaign, on every call.
    const document::Document& open = commands_->document();
    drawing_ = std::make_unique<WindowDrawing>(*this, [&open] { return open.campaign().get(); },
                                               [&open] { return open.game(); });
    drawing_->initialize();
    drawing_->set_map_window([this]() -> platform::Window* { return map_window_ ? &map_window_->window() : nullptr; });
}

void EditorMainWindow::refresh_add_unit_dialog(std::int32_t unit_type) {
    guarded("refresh_add_unit_dialog", [&] {
        if (!dialog_registry().made("add_unit_dialog")) return;
        auto* d = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&add_unit_dialog());
        if (!d || !d->exists() || !d->visible()) return;
        d->refresh(unit_type < 0 ? d->last_selected_unit() : unit_type);
    });
}

void EditorMainWindow::show_mini_map_window() {
    guarded("show_mini_map_window", [&] {
        if (map_window_ && map_window_->window().exists()) map_window_->window().destroy();
        if (drawing_) drawing_->redraw_mini_map();
        if (!map_window_maker_) return;
        map_window_ = map_window_maker_(*this);
        if (!map_window_) return;
        map_window_->window().show();
        map_window_->window().invalidate(true);
        set_focus();
    });
}

void EditorMainWindow::hide_mini_map_window() {
    if (map_window_ && map_window_->window().exists()) map_window_->window().destroy();
}

bool EditorMainWindow::mini_map_window_visible() const {
    return map_window_ && map_window_->window().exists() && map_window_->window().visible();
}

bool EditorMainWindow::take_mini_map_window_closed_by_user() {
    MAP_WINDOW* mini = map_window();
    if (!mini || mini->exists() || !mini->closed_by_user()) return false;
    mini->forget_close();
    return true;
}

void EditorMainWindow::mini_map_for_new_campaign() {
    if (!main_menu().is_checked(texts::command::mini_map) && setting_integer("#MINI_MAP=") == 1)
        on_menu_command(texts::command::mini_map);
    else
        update_mini_map_window();
}

void EditorMainWindow::update_mini_map_window() {
    // A shown mini map is made anew for the campaign now open.
    if (mini_map_window_visible()) {
        show_mini_map_window();
    } else if (drawing_) {
        drawing_->initialize_mini_map_dc();
    }
}

void EditorMainWindow::on_paint() {
    if (drawing_) drawing_->on_paint();
}

void EditorMainWindow::on_vertical_scroll_control(int code, int position, platform::ScrollBar& bar) {
    if (drawing_) drawing_->on_vertical_scroll_control(code, position, bar);
}

campaign_files::DefaultTables EditorMainWindow::default_tables() const {
    return {unit_build_list(), terrain_defence_list(), resource_list(),
            movement_cost_list(), combat_target_list(), combat_list(),
            damage_list(), reinforce_reformation_list(), upgrade_list()};
}

std::optional<std::string> EditorMainWindow::unusable_default_table() {
    return campaign_files::default_table_shortcoming(default_tables());
}

campaign_files::CampaignFilesContext EditorMainWindow::files_context() {
    // The campaigns folder is named by the program's own texts as start-up
    // read them; a campaign's texts never move it.
    if (!folders_) folders_.emplace(execution_path(), localized_text("#CAMPAIGNS="));
    return {*files_host_, texts(), files_log_, *folders_};
}

bool EditorMainWindow::shift_map(const campaign_files::MapShift& shift) {
    bool reloaded = false;
    guarded("shift_map", [&] {
        if (!commands_->game()) return;
        WindowScriptHost host = commands_->script_host();
        const campaign_files::ShiftedMap map{commands_->file_name(), map_width_, map_height_,
                                             files_->first_tile_prototype()};
        reloaded = campaign_files::shift_map(files_context(), host, map, shift);
    });
    return reloaded;
}

bool EditorMainWindow::resize_maps(std::int32_t width, std::int32_t height) {
    namespace cf = campaign_files;
    if (width < cf::min_map_width || width > cf::max_map_width || height < cf::min_map_height ||
        height > cf::max_map_height) {
        log_error("resize_maps", "The map cannot be " + std::to_string(width) + " by " + std::to_string(height) +
                                     " tiles; it was left as it was");
        return false;
    }
    bool resized = false;
    guarded("resize_maps", [&] {
        if (!commands_->game()) return;
        cf::resize_maps(*commands_->game(), width, height, files_->first_tile_prototype(),
                        [&](std::int32_t w, std::int32_t h) { view_->set_map_size(w, h); });
        resized = true;
    });
    return resized;
}

platform::ModalDialog& EditorMainWindow::make_shift_map_dialog() {
    return dialog_registry().remade_modal_dialog("shift_map_dialog");
}

platform::ModalDialog* EditorMainWindow::shift_map_dialog() {
    return dialog_registry().made("shift_map_dialog") ? &dialog_registry().modal_dialog("shift_map_dialog") : nullptr;
}

void EditorMainWindow::on_menu_command(int id) {
    guarded("on_menu_command", [&] {
        switch (command_route(id)) {
            case CommandRoute::nothing: break;
            case CommandRoute::new_campaign: commands_->new_campaign(); break;
            case CommandRoute::open: commands_->open(); break;
            case CommandRoute::save: commands_->save(); break;
            case CommandRoute::save_as: commands_->save_as(); break;
            case CommandRoute::exit:
                // Closing asks to save while Save is enabled: bring it up to
                // date with edits made since the last tick.
                update_command_states();
                if (closeable()) destroy();
                return;
            case CommandRoute::undo: commands_->undo(); break;
            case CommandRoute::redo: commands_->redo(); break;
            case CommandRoute::view_switch:
            case CommandRoute::mini_map:
            case CommandRoute::style_choice:
            case CommandRoute::unit_style: view_command(id); break;
            case CommandRoute::lock_scroll: modes_->lock_scroll(); break;
            case CommandRoute::unlock_scroll: modes_->unlock_scroll(); break;
            case CommandRoute::draw_mode: modes_->draw_mode(); break;
            case CommandRoute::select_mode: modes_->select_mode(); break;
            case CommandRoute::remove_mode: modes_->remove_mode(); break;
            case CommandRoute::edit_layer: modes_->edit_layer(id); break;
            case CommandRoute::refresh_bitmaps: refresh_bitmaps(); break;
            case CommandRoute::change_video_mode:
                if (video_mode_dialog().activate() == platform::answer::ok) {
                    STRATEGY_GAME_WINDOW::change_cursot_to_wait();
                    view_->draw_map_to_screen();
                    change_cooperative_level();
                    STRATEGY_GAME_WINDOW::change_cursor_to_default();
                }
                break;
            case CommandRoute::help_topics: help_topics(); break;
            case CommandRoute::video_acceleration: toggle_video_acceleration(); break;
            case CommandRoute::map_tool_dialog: map_tool_dialog_command(id); break;
            case CommandRoute::map_command: map_command(id); break;
            case CommandRoute::unit_order: unit_order_command(id); break;
            case CommandRoute::campaign_dialog: campaign_dialog_command(id); break;
            case CommandRoute::import_data: import_data(); break;
            case CommandRoute::export_data: export_data(); break;
            case CommandRoute::import_map_indexes: load_map_indexes(); break;
            case CommandRoute::export_map_positions:
                if (const auto& selection = selection_list())
                    campaign_files::store_map_positions(files_context(), *selection,
                                                        main_menu().is_checked(texts::command::edit_tile_layer));
                break;
            case CommandRoute::export_dates:
                if (const model::Ref<model::CAMPAIGN> c = campaign()) campaign_files::store_dates(files_context(), *c);
                break;
            case CommandRoute::dialog: shell::MAIN_WINDOW::on_menu_command(id); break;
        }
        // Undo, Redo and Save follow at the next tick of the focused window.
        model::note_edit();
    });
}

void EditorMainWindow::on_key_down(int virtual_key) {
    guarded("on_key_down", [&] {
        if (const int command = key_down_command(virtual_key, initialized())) on_menu_command(command);
    });
}

void EditorMainWindow::on_char(int character) {
    guarded("on_char", [&] {
        if (character == escape_character) {
            show_minimized();
            return;
        }
        if (const int command = char_command(character)) on_menu_command(command);
        if (const int step = palette_step_of(character)) {
            map_editing_->step_palette_entry(step);
            update_command_states();
        }
    });
}

void EditorMainWindow::on_control_id_command(int id) {
    guarded("on_control_id_command", [&] { on_menu_command(id); });
}

void EditorMainWindow::on_left_button_down(int, int x, int y) {
    guarded("on_left_button_down", [&] { map_editing_->on_left_button_down(x, y); });
}

void EditorMainWindow::on_left_button_double_click(int, int x, int y) {
    guarded("on_left_button_double_click", [&] { map_editing_->on_left_button_down(x, y); });
}

void EditorMainWindow::on_right_button_down(int, int x, int y) {
    guarded("on_right_button_down", [&] { map_editing_->on_right_button_down(x, y); });
}

void EditorMainWindow::on_right_button_double_click(int, int x, int y) {
    guarded("on_right_button_double_click", [&] { map_editing_->on_right_button_down(x, y); });
}

void EditorMainWindow::on_mouse_move(int, int x, int y) {
    guarded("on_mouse_move", [&] { map_editing_->on_mouse_move(x, y); });
}

void EditorMainWindow::on_left_button_up(int, int, int) {
    guarded("on_left_button_up", [&] {
        left_button_down_ = false;
        commands_->on_left_button_up();
        update_command_states();
    });
}

void EditorMainWindow::update_command_states() {
    if (!initialized() || !exists()) return;
    const auto set = [&](int id, bool enabled) {
        main_menu().enable(id, enabled);
        tool_bar().enable_button(id, enabled);
    };
    set(texts::command::undo, commands_->history().can_undo());
    set(texts::command::redo, commands_->history().can_redo());
    set(texts::command::save, commands_->unsaved_changes());
}

void EditorMainWindow::refresh_bitmaps() {
    STRATEGY_GAME_WINDOW::change_cursot_to_wait();
    // Every sheet is read from its file again, so bitmaps changed on disk
    // show without reopening the campaign.
    if (initialized()) {
        if (drawing_) drawing_->forget_sheets();
        view_->refresh_surfaces();
        view_->draw_map_layers_on_map_surface();
        view_->draw_map_to_screen();
        if (const model::Ref<model::GAME_OBJECT> last = last_sprite_selected()) palette_->draw_current_sprite(last);
        if (!main_menu().is_checked(texts::command::edit_unit_layer) &&
            !main_menu().is_checked(texts::command::edit_weather_layer))
            palette_->draw_sprite_array();
    }
    STRATEGY_GAME_WINDOW::change_cursor_to_default();
}

std::string EditorMainWindow::help_file() {
    const std::string ini = execution_path() + "editor.ini";
    std::string name = default_help_file;
    if (texts::TEXT_DIRECTORY_FILE_SUPPORT::file_has_key("#EDITOR_HELP_FILE=", ini))
        if (std::optional<std::string> v = texts::TEXT_DIRECTORY_FILE_SUPPORT::value_of_key("#EDITOR_HELP_FILE=", ini))
            name = std::string(support::trim(*v));
    return execution_path() + name;
}

void EditorMainWindow::help_topics() {
    // The path is one argument of the viewer: blanks in it need no quoting.
    // A viewer that cannot start, or that ends at once with a failure (no
    // program for the file's type), is told the same way; the window lives
    // as long as the program, so the later report may name it.
    const auto tell = [this, alive = std::weak_ptr<int>(alive_)](const std::string& failure) {
        if (alive.expired()) return;
        log_error("help_topics", "the help viewer could not be started: " + failure);
    };
    const platform::StartResult started = platform::start_program("xdg-open", {support::host_path(help_file())}, tell);
    if (!started.started) tell(started.failure);
}

void EditorMainWindow::toggle_video_acceleration() {
    STRATEGY_GAME_WINDOW::change_cursot_to_wait();
    const bool on = !main_menu().is_checked(texts::command::video_acceleration);
    main_menu().check(texts::command::video_acceleration, on);
    video_acceleration_ = on;
    write_setting("on_menu_command", "#VIDEO_ACCELERATION=", on ? 1 : 0);
    change_cooperative_level();
    STRATEGY_GAME_WINDOW::change_cursor_to_default();
}

}  // namespace editing
