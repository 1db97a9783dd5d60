#include "editing/editor_main_window.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

#include "campaign_files/text_exports.hpp"
#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "dialogs/provide_dialogs.hpp"
#include "editing/command_table.hpp"
#include "editing/window_dialog_roles.hpp"
#include "editing/window_parts.hpp"
#include "editing/window_prompts.hpp"
#include "editing/window_viewport.hpp"
#include "platform/codes.hpp"
#include "platform/process.hpp"
#include "platform/system.hpp"
#include "render/view_offsets.hpp"
#include "texts/command_ids.hpp"
#include "support/files.hpp"
#include "support/text.hpp"
#include "texts/text_directory_file_support.hpp"

namespace editing {

namespace {

// The help file when editor.ini names none.
constexpr const char* default_help_file = "QX7 Editor Help.chm";

}  // namespace

// ---- The window -----------------------------------------------------------------

EditorMainWindow::EditorMainWindow()
    : prompts_(std::make_unique<WindowPrompts>(*this)),
      viewport_(std::make_unique<WindowViewport>(*this)),
      bars_(std::make_unique<Bars>(*this)),
      files_(std::make_unique<Files>(*this)),
      palette_(std::make_unique<Palette>(*this)),
      dialogs_(std::make_unique<Dialogs>(*this)),
      dialog_roles_(std::make_unique<DialogRoles>(*this)),
      commands_(std::make_unique<CampaignCommands>(*prompts_, *viewport_, *bars_, *files_)),
      modes_(std::make_unique<EditModes>(*prompts_, *viewport_, *bars_, *palette_, *dialogs_,
                                         &commands_->document())),
      map_host_(std::make_unique<MapHost>(*this)),
      map_editing_(std::make_unique<MapEditing>(commands_->document(), *prompts_, *viewport_, *bars_, *palette_,
                                                *map_host_)),
      map_tool_dialogs_(std::make_unique<MapToolDialogCommands>(commands_->document(), *prompts_, *viewport_,
                                                                *map_host_, dialog_registry())),
      unit_orders_(std::make_unique<UnitOrderCommands>(commands_->document(), *prompts_, *viewport_, *map_host_)),
      files_log_(*this),
      mini_map_roles_(std::make_unique<MiniMapRoles>(*this)),
      state_(std::make_unique<State>(*this)),
      mini_map_(*mini_map_roles_, drawing_),
      map_commands_(std::make_unique<MapCommands>(*commands_, *prompts_, *viewport_, *bars_, *files_, *map_host_,
                                                  dialog_registry(), *mini_map_roles_)),
      view_commands_(std::make_unique<ViewCommands>(commands_->document(), *prompts_, *viewport_, *bars_, *this,
                                                    *state_, mini_map_, drawing_)),
      campaign_dialogs_(std::make_unique<CampaignDialogCommands>(*commands_, *prompts_, *viewport_, *map_host_,
                                                                 dialog_registry(), *mini_map_roles_, *state_,
                                                                 mini_map_, drawing_)),
      data_folders_(std::make_unique<DataFolderCommands>(*commands_, *prompts_, *viewport_, dialog_registry(),
                                                         *mini_map_roles_, *state_, mini_map_, drawing_)),
      map_index_import_(std::make_unique<MapIndexImport>(*commands_, *prompts_, *viewport_, *map_host_,
                                                         *mini_map_roles_, *state_, *map_commands_, mini_map_,
                                                         drawing_, tile_sprite_data_list())),
      ticks_(std::make_unique<WindowTicks>(*viewport_, *bars_, *map_host_, dialog_registry(), *mini_map_roles_,
                                           *state_, mini_map_, drawing_, *prompts_,
                                           [this] { update_command_states(); })) {
    // No to the question after a failed script check shows the scripts of
    // the failing family, as their commands do.
    commands_->checks().show_ai_script_dialog = [this] { on_menu_command(texts::command::edit_ai_scripts); };
    commands_->checks().show_event_script_dialog = [this] { on_menu_command(texts::command::edit_event_scripts); };
    dialogs::provide_dialogs(dialog_registry(), dialog_roles_->context());
    commands_->document().set_busy_hook([this] { STRATEGY_GAME_WINDOW::change_cursot_to_wait(); });
    commands_->document().add_listener([this](const document::Change& change) {
        viewport_->show_change(change);
        // Undo and Redo bring back another state: a move waiting for its
        // target ends, as a right click ends it, rather than move whatever
        // stands on its cell now.
        using Cause = document::Change::Cause;
        if (moving_object_ && (change.cause == Cause::undo || change.cause == Cause::redo))
            map_editing_->end_waiting_move();
        follow_add_unit_dialog(change);
        release_after_frame();
    });
    mini_map_.set_maker([this](platform::Window&) -> std::unique_ptr<MiniMapWindow> {
        auto window = std::make_unique<MAP_WINDOW>(*mini_map_roles_, *prompts_, *viewport_);
        window->make();
        return window;
    });
}

EditorMainWindow::~EditorMainWindow() = default;

void EditorMainWindow::initialize_drawing() {
    // The drawing reads the open campaign from the document, on every call.
    drawing_ = std::make_unique<WindowDrawing>(*this, commands_->document());
    drawing_->initialize();
    drawing_->set_map_window([this]() -> platform::Window* {
        MiniMapWindow* mini = mini_map_.window();
        return mini ? &mini->window() : nullptr;
    });
}

void EditorMainWindow::wait_for_move_target(bool waiting) {
    moving_object_ = waiting;
    moved_object_ = nullptr;
    const auto& selection = selection_list();
    const render::ObjectMap* map = current_map().get();
    if (!waiting || !selection || selection->is_empty() || !map) return;
    const model::MAP_POSITION& from = *selection->first();
    if (map->valid(from.x(), from.y())) moved_object_ = map->item_at(from.x(), from.y());
}

void EditorMainWindow::refresh_add_unit_dialog(std::int32_t unit_type) {
    guarded("refresh_add_unit_dialog", [&] {
        if (!dialog_registry().made("add_unit_dialog")) return;
        auto* d = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&add_unit_dialog());
        if (!d || !d->exists() || !d->visible()) return;
        d->refresh(unit_type < 0 ? d->last_selected_unit() : unit_type);
    });
}

void EditorMainWindow::follow_add_unit_dialog(const document::Change& change) {
    using document::Change;
    // Another campaign reaches the dialog through the command that brought
    // it in.
    if (change.cause == Change::Cause::campaign_replaced) return;
    // Undo and Redo put back another state: the dialog fills its list again
    // and prepares its unit from that state, whatever they changed (a build
    // cost put back shows in no line the dialog lists, but in the unit it
    // holds). Everything put back refilled it with the rest of the window.
    if (change.cause == Change::Cause::undo || change.cause == Change::Cause::redo) {
        if (!change.everything) refresh_add_unit_dialog();
        return;
    }
    const bool units = change.everything || change.whole_map || change.has_layer(document::EditLayer::unit) ||
                       (change.lists & (Change::units | Change::other_records)) != 0;
    if (!units) return;
    guarded("refresh_add_unit_dialog", [&] {
        if (!dialog_registry().made("add_unit_dialog")) return;
        auto* d = dynamic_cast<dialogs::ADD_UNIT_DIALOG*>(&add_unit_dialog());
        if (d) d->follow_campaign();
    });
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
    return {*prompts_, texts(), files_log_, *folders_};
}

void EditorMainWindow::fit_kept_state_to_map(std::int32_t width, std::int32_t height) {
    const auto on_map = [&](const model::Ref<model::MAP_POSITION>& p) {
        return p && p->x() >= 0 && p->y() >= 0 && p->x() < width && p->y() < height;
    };
    if (const auto& selection = selection_list()) {
        // A move waits for the object at the first selected cell; with that
        // cell gone the move ends, as a right click ends it.
        if (moving_object_ && !selection->is_empty() && !on_map(selection->first())) map_editing_->end_waiting_move();
        // The cells on the map, in their order, taken in one pass and put
        // back once: removing the others one by one would move the rest of
        // the list at each.
        if (!std::all_of(selection->begin(), selection->end(), on_map)) {
            std::vector<model::Ref<model::MAP_POSITION>> kept;
            std::copy_if(selection->begin(), selection->end(), std::back_inserter(kept), on_map);
            selection->wipe_out();
            for (model::Ref<model::MAP_POSITION>& p : kept) selection->extend(std::move(p));
        }
    }
    if (!on_map(last_map_position_)) last_map_position_ = model::MAP_POSITION::make(0, 0);
    // The view's first column and row by the rule every move of the view
    // keeps.
    set_map_offsets(render::view_first_column(map_offset_x(), width, max_visible_horizontal_tiles()),
                    render::view_first_row(map_offset_y(), height, max_visible_vertical_tiles()));
}

bool EditorMainWindow::refuse_off_map_selection() {
    const auto& selection = selection_list();
    const model::Ref<model::CAMPAIGN> campaign = this->campaign();
    if (!selection || selection->is_empty() || !campaign || !campaign->tile_map()) return false;
    const auto& tiles = *campaign->tile_map();
    // Every change of the list through its operations, and of a cell in it,
    // moves the model's edit revision (an item written in place through
    // `items()` of a list outside the journal would not: nothing writes the
    // selection so). While the revision, the count and the map's size stay,
    // the walk that found every cell on the map need not be made again.
    const SelectionOnMap now{model::edit_revision(), selection.get(), selection->count(), tiles.width(),
                             tiles.height()};
    if (now == selection_on_map_) return false;
    const model::MAP_POSITION* off = nullptr;
    for (const model::Ref<model::MAP_POSITION>& p : selection->items())
        if (p && !tiles.valid(p->x(), p->y())) {
            off = p.get();
            break;
        }
    if (!off) {
        selection_on_map_ = now;
        return false;
    }
    const std::string cell = std::to_string(off->x()) + "," + std::to_string(off->y());
    fit_kept_state_to_map(tiles.width(), tiles.height());
    viewport_->draw_map_layers_on_map_surface();
    viewport_->draw_map_to_screen();
    prompts_->message_box(localized_text("#WARNING=") + ":  The selection held the tile " + cell +
                              ", which a map of " + std::to_string(tiles.width()) + " by " +
                              std::to_string(tiles.height()) +
                              " tiles does not have. The tiles off the map are no longer selected; nothing was "
                              "done, and the campaign is as it was.\t",
                          localized_text("#EDITOR_TITLE="), platform::box_style::ok | platform::box_style::icon_exclamation);
    return true;
}

void EditorMainWindow::on_menu_command(int id) {
    guarded("on_menu_command", [&] {
        struct Depth {
            int& depth;
            explicit Depth(int& d) : depth(++d) {}
            ~Depth() { --depth; }
        } depth(command_depth_);
        const CommandRoute route = command_route(id);
        // A click's edit whose button-up a question box took is closed
        // before the command reads or records the history (Undo, Redo,
        // Save, a dialog's command, the next edit). Undo and Redo close a
        // stroke even while its button is held (Ctrl+Z in the middle of a
        // drag): undone open, it would leave Redo nothing to bring back.
        if (command_depth_ == 1)
            map_editing_->close_released_edit(route == CommandRoute::undo || route == CommandRoute::redo);
        // The commands that read the selected cells.
        const bool reads_selection = route == CommandRoute::map_command || route == CommandRoute::map_tool_dialog ||
                                     route == CommandRoute::unit_order ||
                                     route == CommandRoute::export_map_positions;
        if (reads_selection && refuse_off_map_selection()) return;
        switch (route) {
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
            case CommandRoute::unit_style: view_commands_->run(id); break;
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
                    viewport_->draw_map_to_screen();
                    change_cooperative_level();
                    STRATEGY_GAME_WINDOW::change_cursor_to_default();
                }
                break;
            case CommandRoute::help_topics: help_topics(); break;
            case CommandRoute::video_acceleration: toggle_video_acceleration(); break;
            case CommandRoute::map_tool_dialog: map_tool_dialogs_->run(id); break;
            case CommandRoute::map_command: map_commands_->run(id); break;
            case CommandRoute::unit_order: unit_orders_->run(id); break;
            case CommandRoute::campaign_dialog: campaign_dialogs_->run(id); break;
            case CommandRoute::import_data: data_folders_->import_data(); break;
            case CommandRoute::export_data: data_folders_->export_data(); break;
            case CommandRoute::import_map_indexes: map_index_import_->load_map_indexes(); break;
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
        release_after_frame();
    });
}

void EditorMainWindow::release_after_frame() {
    if (exists() && commands_->history().holds_retired() && !has_timer(release_timer)) set_timer(release_timer, 0);
}

void EditorMainWindow::on_timer(std::int32_t id) {
    if (id == release_timer) {
        kill_timer(release_timer);
        guarded("on_timer", [&] {
            // The edit's picture is shown before the work that waited for it.
            platform::process_pending_paints();
            commands_->history().release_retired();
        });
        return;
    }
    shell::MAIN_WINDOW::on_timer(id);
    if (id != editor_timer && id != scroll_timer) return;
    guarded("on_timer", [&] { ticks_->on_timer(id); });
}

void EditorMainWindow::on_set_focus() {
    guarded("on_set_focus", [&] { ticks_->on_set_focus(); });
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
            // The key's edit is an undo step of its own.
            if (command_depth_ == 0) map_editing_->close_released_edit();
            map_editing_->step_palette_entry(step);
            update_command_states();
        }
    });
}

void EditorMainWindow::on_control_id_command(int id) {
    guarded("on_control_id_command", [&] { on_menu_command(id); });
}

void EditorMainWindow::on_left_button_down(int, int x, int y) {
    guarded("on_left_button_down", [&] {
        if (!refuse_off_map_selection()) map_editing_->on_left_button_down(x, y);
    });
}

void EditorMainWindow::on_left_button_double_click(int, int x, int y) {
    guarded("on_left_button_double_click", [&] {
        if (!refuse_off_map_selection()) map_editing_->on_left_button_down(x, y);
    });
}

void EditorMainWindow::on_right_button_down(int, int x, int y) {
    guarded("on_right_button_down", [&] {
        if (!refuse_off_map_selection()) map_editing_->on_right_button_down(x, y);
    });
}

void EditorMainWindow::on_right_button_double_click(int, int x, int y) {
    guarded("on_right_button_double_click", [&] {
        if (!refuse_off_map_selection()) map_editing_->on_right_button_down(x, y);
    });
}

void EditorMainWindow::on_mouse_move(int, int x, int y) {
    guarded("on_mouse_move", [&] {
        if (!refuse_off_map_selection()) map_editing_->on_mouse_move(x, y);
    });
}

void EditorMainWindow::on_mouse_wheel(int notches_away, int x, int y) {
    guarded("on_mouse_wheel", [&] {
        if (mouse_on_rect(sprite_array_box_rectangle(), x, y)) scroll_bar().user_wheel(notches_away);
    });
}

void EditorMainWindow::on_left_button_up(int, int, int) {
    guarded("on_left_button_up", [&] {
        left_button_down_ = false;
        commands_->on_left_button_up();
        update_command_states();
        release_after_frame();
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
        viewport_->refresh_surfaces();
        viewport_->draw_map_layers_on_map_surface();
        viewport_->draw_map_to_screen();
        if (const model::Ref<model::GAME_OBJECT> last = last_sprite_selected()) viewport_->draw_current_sprite(last.get());
        if (!main_menu().is_checked(texts::command::edit_unit_layer) &&
            !main_menu().is_checked(texts::command::edit_weather_layer))
            viewport_->draw_sprite_array();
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
    // What fails is the desktop's part, not the editor's: a warning that
    // says what is missing and what the designer may change.
    const std::string file = support::host_path(help_file());
    const auto tell = [this, file, alive = std::weak_ptr<int>(alive_)](const std::string& failure) {
        if (alive.expired()) return;
        prompts_->message_box(localized_text("#WARNING=") + ":  The help cannot be shown: no program opened " +
                                  file + " (" + failure +
                                  "). The help is a web page, which xdg-open hands to the desktop's program for "
                                  "such pages: install a web browser, or choose one for HTML files. The line "
                                  "\"#EDITOR_HELP_FILE=\" of editor.ini names the help file.\t",
                              localized_text("#EDITOR_TITLE="),
                              platform::box_style::ok | platform::box_style::icon_exclamation);
    };
    const platform::StartResult started = platform::start_program("xdg-open", {file}, tell);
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
