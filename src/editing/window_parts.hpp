// The window's small roles: its menus and bars, its files, the edit layer's
// palette, the two modeless dialogs, and what the map editing and the
// mini-map window read of it beyond the prompts and the viewport.
#pragma once

#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "dialogs/map_tools/text_dialog.hpp"
#include "editing/editor_main_window.hpp"
#include "editing/map_commands.hpp"
#include "editing/window_palette_sheet.hpp"
#include "campaign_files/customizations.hpp"
#include "model/deep.hpp"
#include "platform/codes.hpp"
#include "platform/system.hpp"
#include "texts/command_ids.hpp"

namespace editing {

// Null for a missing or empty list, else the list's first entry, so callers need not test either
// case.
inline model::Ref<model::GAME_OBJECT> first_of(const model::Ref<shell::SpriteDataList>& list) {
    if (!list || list->count() == 0) return {};
    return list->first();
}

// The menu, tool-bar and title operations the window's other roles ask for, each forwarded to the
// window.
class EditorMainWindow::Bars : public WindowBars {
public:
    explicit Bars(EditorMainWindow& w) : w_(w) {}

    platform::Menu& main_menu() override { return w_.main_menu(); }
    void check_button(int c, bool pressed) override { w_.tool_bar().check_button(c, pressed); }
    void enable_button(int c, bool enabled) override { w_.tool_bar().enable_button(c, enabled); }
    bool is_button_checked(int c) override { return w_.tool_bar().is_button_checked(c); }
    void set_title_text(const std::string& file_name) override {
        // The file name is stored before the title is set, so the title is built from the new
        // name.
        w_.set_file_name(file_name);
        w_.set_title_text();
    }
    void set_tool_bar() override { w_.set_tool_bar(); }
    void set_editing_state() override {
        // Attaches the main menu and marks the window initialized before the buttons and bars are
        // set. Buttons are only pressed here, never released: of the four view switches, only
        // those whose menu items are already checked get their buttons pressed, and the
        // edit-tile-layer button is pressed last.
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

class EditorMainWindow::Files : public WindowFiles {
public:
    explicit Files(EditorMainWindow& w) : w_(w) {}

    void reset_customizations() override { w_.reset_customizations(); }
    void set_customizations(const std::string& campaign_folder) override {
        campaign_files::set_customizations(w_.files_context(), w_, campaign_folder);
    }
    // The file name is appended directly to the execution path, with no separator added.
    void reload_settings() override { w_.settings().load_settings_text(w_.execution_path() + "editor.ini"); }
    campaign_files::CampaignFilesContext files() override { return w_.files_context(); }
    campaign_files::DefaultTables default_tables() override { return w_.default_tables(); }
    engine::SpriteDataLists sprite_data_lists() override {
        // The lists go in the order road, rail, resource, unit, which must match the order of
        // SpriteDataLists' members.
        return {w_.road_sprite_data_list(), w_.rail_sprite_data_list(), w_.resource_sprite_data_list(),
                w_.unit_sprite_data_list()};
    }
    // Null when the tile list is missing or empty.
    model::Ref<model::GAME_OBJECT> first_tile_prototype() override { return first_of(w_.tile_sprite_data_list()); }

private:
    EditorMainWindow& w_;
};

class EditorMainWindow::Palette : public WindowPalette {
public:
    explicit Palette(EditorMainWindow& w) : w_(w) {}

    void set_current_layer(EditLayer layer) override {
        // The current map follows the layer only while a campaign is open; the palette list always
        // follows, and the drawing's sheet follows once the drawing exists. Example: the weather
        // layer leaves a null palette list and sheet none.
        if (model::Ref<model::CAMPAIGN> campaign = w_.campaign()) w_.set_current_map(layer_map(*campaign, layer));
        w_.set_current_sprite_data_list(palette(layer));
        if (w_.drawing_) w_.drawing_->set_current_sheet(sheet_of(layer));
    }
    model::Ref<model::GAME_OBJECT> first_prototype(EditLayer layer) override { return first_of(palette(layer)); }
    model::GAME_OBJECT* last_sprite_selected() const override { return w_.last_sprite_selected().get(); }
    void set_last_sprite_selected(const model::Ref<model::GAME_OBJECT>& entry) override {
        w_.set_last_sprite_selected(entry);
    }
    void clear_selection() override {
        // Nothing happens when the window has no selection list.
        if (w_.selection_list()) w_.selection_list()->wipe_out();
    }
    void set_scroll_bar() override { w_.set_scroll_bar(); }
    void enable_scroll_bar(bool enabled) override { w_.scroll_bar().enable(enabled); }

private:
    model::Ref<shell::SpriteDataList> palette(EditLayer layer) {
        // Text and weather have no palette and give null, as does any value outside the listed
        // enumerators.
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

class EditorMainWindow::Dialogs : public WindowDialogs {
public:
    explicit Dialogs(EditorMainWindow& w) : w_(w) {}

    // A dialog already shown keeps its choice, and the unit it holds is the
    // window's held object again.
    void show_add_unit_dialog() override {
        platform::ModelessDialog& d = w_.add_unit_dialog();
        if (d.exists() && d.visible()) {
            // A shown dialog of another type is left as it is.
            if (auto* add_unit = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&d)) add_unit->hold_chosen_unit();
            return;
        }
        // A dialog not yet made, or made but hidden, is activated.
        d.activate();
    }
    bool close_add_unit_dialog() override { return close(w_.add_unit_dialog()); }
    void show_text_dialog() override { show(w_.text_dialog()); }
    bool close_text_dialog() override { return close(w_.text_dialog()); }
    bool text_dialog_hidden() override {
        platform::ModelessDialog& d = w_.text_dialog();
        // True only for a dialog that exists and is hidden; a dialog never made does not count as
        // hidden.
        return d.exists() && !d.visible();
    }

private:
    static void show(platform::ModelessDialog& d) {
        if (!d.exists() || !d.visible()) d.activate();
    }
    // False when nothing is shown, so callers can tell whether a dialog was closed; a shown dialog
    // ends with the answer ok.
    static bool close(platform::ModelessDialog& d) {
        if (!d.exists() || !d.visible()) return false;
        d.terminate(platform::answer::ok);
        return true;
    }

    EditorMainWindow& w_;
};

class EditorMainWindow::MapHost : public MapEditHost {
public:
    explicit MapHost(EditorMainWindow& w) : w_(w) {}

    bool checked(int command) override { return w_.main_menu().is_checked(command); }
    bool moving_object() const override { return w_.moving_object_; }
    void set_left_button_down(bool down) override { w_.left_button_down_ = down; }
    bool left_button_down() override { return w_.left_button_down_; }
    // Reads the mouse button's state now from the platform, unlike left_button_down, which returns
    // the flag the editing set.
    bool left_button_held() override { return platform::is_key_down(platform::virtual_key::left_button); }
    ObjectMap* current_map() const override { return w_.current_map().get(); }
    const PaletteList* current_sprite_data_list() const override { return w_.current_sprite_data_list().get(); }
    PositionList* selection_list() const override { return w_.selection_list().get(); }
    platform::Point last_map_position() const override {
        const model::Ref<model::MAP_POSITION>& p = w_.last_map_position();
        return p ? platform::Point{p->x(), p->y()} : platform::Point{0, 0};
    }
    void set_last_map_position(std::int32_t x, std::int32_t y) override {
        w_.last_map_position_ = model::MAP_POSITION::make(x, y);
    }
    void set_last_map_before_scroll(std::int32_t x, std::int32_t y) override {
        w_.last_map_x_before_scroll_ = x;
        w_.last_map_y_before_scroll_ = y;
    }
    void enable_export_map_positions(bool enabled) override {
        w_.file_menu().enable(texts::command::export_map_positions, enabled);
    }
    void enable_menus_and_buttons(bool enabled) override {
        platform::Menu& file = w_.file_menu();
        // Every file-menu item except the last changes, while every item of the map and campaign
        // menus changes. Example: a file menu of 8 items has items 0 to 6 changed and item 7 left
        // as it was.
        for (int i = 0; i + 1 < file.count(); ++i) file.enable_at(i, enabled);
        for (platform::Menu* menu : {&w_.map_menu(), &w_.campaign_menu()})
            for (int i = 0; i < menu->count(); ++i) menu->enable_at(i, enabled);
        for (int button : move_buttons) w_.tool_bar().enable_button(button, enabled);
        // The modes the edit layer refuses stay greyed.
        if (enabled) w_.modes().offer_modes_of_edit_layer();
    }
    void set_moving_object(bool moving) override {
        w_.moving_object_ = moving;
        // The moved object is cleared on every call; it is set again only when a move starts with
        // a non-empty selection on a current map, from the selection's first position, and only
        // when that position lies on the map.
        w_.moved_object_ = nullptr;
        const auto& selection = w_.selection_list();
        const ObjectMap* map = w_.current_map().get();
        if (!moving || !selection || selection->is_empty() || !map) return;
        const model::MAP_POSITION& from = *selection->first();
        if (map->valid(from.x(), from.y())) w_.moved_object_ = map->item_at(from.x(), from.y());
    }
    const model::GAME_OBJECT* moved_object() const override { return w_.moved_object_.get(); }
    platform::Menu& popup_menu(Popup popup) override {
        // Popup::unit and any value outside the listed enumerators give the unit popup menu.
        switch (popup) {
            case Popup::tile: return w_.tile_popup_menu();
            case Popup::weather: return w_.weather_popup_menu();
            case Popup::item: return w_.item_popup_menu();
            case Popup::unit: break;
        }
        return w_.unit_popup_menu();
    }
    platform::Menu& order_menu(OrderMenu menu) override {
        // OrderMenu::prepare and any value outside the listed enumerators give the prepare menu.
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
        // The point comes in client coordinates and is converted to screen coordinates before the
        // menu is tracked.
        return w_.track_popup_menu(menu, w_.client_to_screen({x, y}));
    }
    void pick_up_map_text(const model::Ref<model::MAP_TEXT>& text) override {
        // A text dialog of another type is only shown. Otherwise a hidden or unmade dialog is
        // activated with the text, then given a deep copy, so edits in the dialog change the copy
        // and not the text on the map.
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
        // The registry is asked first, so a text dialog that was never made is not reached through
        // text_dialog(); null then, and also when the dialog is of another type.
        if (!w_.dialog_registry().made("text_dialog")) return {};
        auto* d = dynamic_cast<dialogs::TEXT_DIALOG*>(&w_.text_dialog());
        return d ? d->map_text() : model::Ref<model::MAP_TEXT>();
    }

private:
    EditorMainWindow& w_;
};

class EditorMainWindow::MiniMapRoles : public MiniMapHost {
public:
    explicit MiniMapRoles(EditorMainWindow& w) : w_(w) {}

    // The window itself serves both as the platform window and as the services object.
    platform::Window& main_window() override { return w_; }
    shell::MainWindowServices* services() override { return &w_; }
    bool die_error_raised() const override { return w_.die_error_raised(); }
    void on_char(int character) override { w_.on_char(character); }
    void change_cooperative_level() override { w_.change_cooperative_level(); }

private:
    EditorMainWindow& w_;
};

class EditorMainWindow::State : public WindowState {
public:
    explicit State(EditorMainWindow& w) : w_(w) {}

    void set_map_offsets(std::int32_t x, std::int32_t y) override { w_.set_map_offsets(x, y); }
    platform::Point last_map_before_scroll() override {
        return {w_.last_map_x_before_scroll_, w_.last_map_y_before_scroll_};
    }
    void set_current_map(const model::Ref<ObjectMap>& map) override { w_.set_current_map(map); }
    void set_updating(bool updating) override { w_.updating_ = updating; }
    void set_import_export_path(const std::string& path) override { w_.import_export_path_ = path; }
    std::int32_t& style_attribute(int command) override {
        namespace c = texts::command;
        if (command >= c::land_counter_full && command <= c::land_counter_none) return w_.land_counter_style_;
        if (command >= c::naval_counter_full && command <= c::naval_counter_none) return w_.naval_counter_style_;
        return w_.border_style_;
    }

private:
    EditorMainWindow& w_;
};

}  // namespace editing
