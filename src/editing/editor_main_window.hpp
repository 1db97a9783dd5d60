// The editor's main window with its commands: every command id is routed
// here (see command_table.hpp); New, Open, Save and Save As, undo and redo,
// scroll lock, edit modes and edit layers, the view switches and the
// window's keys run here. The editor's tick keeps Undo, Redo and Save enabled as the
// history and the unsaved changes allow.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "campaign_files/campaign_folders.hpp"
#include "campaign_files/default_tables.hpp"
#include "campaign_files/map_layer_shift.hpp"
#include "editing/campaign_commands.hpp"
#include "editing/edit_modes.hpp"
#include "document/owner_controller.hpp"
#include "editing/map_editing.hpp"
#include "editing/map_window.hpp"
#include "editing/map_index_import.hpp"
#include "editing/map_tool_dialog_commands.hpp"
#include "editing/unit_order_commands.hpp"
#include "editing/mini_map_window.hpp"
#include "editing/window_drawing.hpp"
#include "shell/error_log.hpp"
#include "shell/main_window.hpp"

namespace editing {

class EditorMainWindow : public shell::MAIN_WINDOW {
public:
    EditorMainWindow();
    ~EditorMainWindow() override;

    // Guarded as "on_menu_command". Every command is followed by a noted
    // model edit: commands may change the campaign through containers'
    // items, which record none, and the unsaved-changes test must look again.
    void on_menu_command(int id) override;
    // The editor's tick brings back lost surfaces, the scroll tick moves the
    // view at the screen's edges; both keep Undo, Redo and Save enabled as
    // they can act and notice a mini-map window the user closed. Guarded as
    // "on_timer".
    void on_timer(std::int32_t id) override;
    // Lost surfaces come back, and the editor's tick starts again. Guarded
    // as "on_set_focus".
    void on_set_focus() override;
    // The keys of the menu labels run their commands, as choosing the entry
    // would; Esc minimises the window. Guarded as "on_key_down" and
    // "on_char".
    void on_key_down(int virtual_key) override;
    void on_char(int character) override;
    // Tool-bar buttons run the commands of their ids. Guarded as
    // "on_control_id_command".
    void on_control_id_command(int id) override;
    // Clicks on the map and the palette edit the campaign (map_editing.hpp);
    // a double click counts as one more click; moving with the button held
    // carries the edit on over the tiles entered, and every move updates the
    // status bar and the cursor. Releasing the button completes the edit's
    // undo step. Guarded under the handlers' names.
    void on_left_button_down(int keys, int x, int y) override;
    void on_left_button_double_click(int keys, int x, int y) override;
    void on_left_button_up(int keys, int x, int y) override;
    void on_mouse_move(int keys, int x, int y) override;
    // A right press cancels what is pending and opens the pop-up menus of
    // the map (map_editing.hpp); a double click counts as one more press.
    // Guarded under the handlers' names.
    void on_right_button_down(int keys, int x, int y) override;
    void on_right_button_double_click(int keys, int x, int y) override;

    CampaignCommands& commands() { return *commands_; }
    EditModes& modes() { return *modes_; }
    MapEditing& map_editing() { return *map_editing_; }
    model::Ref<model::CAMPAIGN> campaign() const { return commands_->campaign(); }

    // Undo, Redo and Save enabled on menu and tool bar as the history and
    // the unsaved changes allow.
    void update_command_states();

    // The help file of editor.ini, or the default one, in the program folder.
    std::string help_file();

    // The map drawing: surfaces, sheets and the composed map; none before
    // the start-up made it.
    WindowDrawing* drawing() { return drawing_.get(); }

    // The map tool dialogs' commands and the edits of the owner and
    // weather-zone dialogs.
    MapToolDialogCommands& map_tool_dialogs() { return *map_tool_dialogs_; }
    // The whole map shift the shift-map dialog runs, before it stores the
    // campaign: layers, position lists, script files and the reload of the
    // rewritten kinds. Answers whether those kinds passed their checks.
    // A failure is fatal under "shift_map".
    bool shift_map(const campaign_files::MapShift& shift);
    // The new map size of the map-size dialog and the map-index import:
    // the window's size and rectangles, the layers and the engine. A size
    // outside the limits is refused with the non-fatal error box under
    // "resize_maps", changing nothing, and answers false; another failure
    // is fatal under that name.
    bool resize_maps(std::int32_t width, std::int32_t height);
    // The shift map dialog of the Map menu's shift command, made anew for
    // each use and kept until the next replaces it.
    platform::ModalDialog& make_shift_map_dialog();
    platform::ModalDialog* shift_map_dialog();

    // While the add-unit dialog's window is open: its type list recounted,
    // the unit type chosen (the one chosen last when negative), and a fresh
    // unit prepared as the held object.
    void refresh_add_unit_dialog(std::int32_t unit_type = -1);

    // The floating mini-map. Showing makes the picture again and a new
    // window for the map; hiding destroys the window. The view command and
    // editor.ini's setting decide when.
    void show_mini_map_window();
    void hide_mini_map_window();
    bool mini_map_window_visible() const;
    // The user closed the mini-map window since it was last shown; answered
    // once, so that the view can be switched off once.
    bool take_mini_map_window_closed_by_user();
    // After New, Open or a change of the map's size: a shown mini-map
    // window made again for the campaign now open.
    void update_mini_map_window();
    void mini_map_for_new_campaign();
    // The window when it is the editor's own (not a test's stand-in).
    MAP_WINDOW* map_window() { return dynamic_cast<MAP_WINDOW*>(map_window_.get()); }

    // The display switched to the video settings of editor.ini, the
    // surfaces made anew and the window laid out again, with the same map
    // position at the centre of the view. Guarded as
    // "change_cooperative_level".
    void change_cooperative_level();
    // All layers and the mini map drawn again; the mini-map window repaints.
    // Guarded as "reset_map_surface_data".
    void reset_map_surface_data();
    // The tile layer from a map-index file the user chooses, as one undo
    // step; a file that does not fit is refused and changes nothing.
    // Guarded as "load_map_indexes".
    void load_map_indexes();

    // Who makes the mini-map window when the View command shows it; until
    // one is given the command only keeps its check mark and setting.
    void set_map_window_maker(MiniMapWindowMaker maker) { map_window_maker_ = std::move(maker); }
    MiniMapWindow* mini_map_window() const { return map_window_.get(); }

protected:
    void initialize_drawing() override;
    void release_drawing() override { drawing_.reset(); }
    void on_paint() override;
    // The palette's scroll bar: the drawing moves it and redraws the palette.
    void on_vertical_scroll_control(int code, int position, platform::ScrollBar& bar) override;
    bool unsaved_changes() override { return commands_->unsaved_changes(); }
    std::optional<std::string> unusable_default_table() override;

private:
    // What the window offers the commands, the modes and the dialogs: the
    // two services (window_prompts.hpp, window_viewport.hpp), the small
    // roles (window_parts.hpp) and the dialogs' roles
    // (window_dialog_roles.hpp).
    class WindowPrompts;
    class WindowViewport;
    class Bars;
    class Files;
    class Palette;
    class Dialogs;
    class DialogRoles;
    class MapHost;
    class MiniMapRoles;

    campaign_files::DefaultTables default_tables() const;
    campaign_files::CampaignFilesContext files_context();
    void help_topics();
    void toggle_video_acceleration();
    // The view and preference commands (view_commands.hpp): the check
    // marks, the tool-bar buttons, editor.ini and the map follow.
    void view_command(int id);
    void toggle_mini_map();
    // The attribute of a style group's item.
    std::int32_t& style_attribute(int id);
    void refresh_bitmaps();
    // The map commands and the pop-ups' commands (map_commands.cpp).
    void map_command(int id);
    void shift_contents();
    void board_transport(bool amphibious);
    // What the Move command greys, enabled again, or greyed.
    void enable_menus_and_buttons(bool enabled);
    // The standard warning box.
    void warning(const std::string& text);
    // The window's roles, for the commands defined outside
    // editor_main_window.cpp.
    Viewport& viewport();
    Prompts& prompts();
    WindowBars& bars();
    // The commands of the campaign menu (campaign_dialog_commands.hpp).
    void campaign_dialog_command(int id);
    void country_update();
    // Import and Export of campaign parts through a folder of data files.
    void import_data();
    void export_data();
    void import_map_indexes(const MapIndexes& map);
    // The standard warning box with the text of a key.
    void warning_box(std::string_view key);
    // The timers' and the scroll step's parts.
    void recover_lost_surfaces();
    void animate_scroll(bool keys_enabled);
    // Answers whether the view moved.
    bool scroll_step(bool keys_enabled);
    bool mini_map_shown() const;
    bool modeless_dialog_shown(std::string_view accessor);

    std::unique_ptr<WindowPrompts> prompts_;
    std::unique_ptr<WindowViewport> viewport_;
    std::unique_ptr<Bars> bars_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<Palette> palette_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<DialogRoles> dialog_roles_;
    std::unique_ptr<CampaignCommands> commands_;
    std::unique_ptr<EditModes> modes_;
    std::unique_ptr<MapHost> map_host_;
    std::unique_ptr<MapEditing> map_editing_;
    std::unique_ptr<MapToolDialogCommands> map_tool_dialogs_;
    std::unique_ptr<UnitOrderCommands> unit_orders_;
    std::optional<campaign_files::CampaignFolders> folders_;
    shell::ErrorLog files_log_;
    campaign_files::DefaultTables tables_;
    std::unique_ptr<WindowDrawing> drawing_;
    std::unique_ptr<MiniMapRoles> mini_map_roles_;
    MiniMapWindowMaker map_window_maker_;
    std::unique_ptr<MiniMapWindow> map_window_;
    // Lives as long as the window: a help viewer that fails after its start
    // is told only while the window is there to tell it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace editing
