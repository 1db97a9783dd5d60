// The editor's main window: every command id is routed here (see
// command_table.hpp) to the campaign commands, the edit modes or one of the
// command families (map, view, campaign dialog, data folder, map-index
// import, map tool dialog and unit order commands), each a handler object
// built from the document, the prompts, the viewport and the few roles it
// uses. The window's keys, its pointer handlers and its ticks are turned
// into their calls here; the editor's tick keeps Undo, Redo and Save enabled
// as the history and the unsaved changes allow.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "campaign_files/campaign_folders.hpp"
#include "campaign_files/default_tables.hpp"
#include "campaign_files/map_layer_shift.hpp"
#include "editing/campaign_commands.hpp"
#include "editing/campaign_dialog_commands.hpp"
#include "editing/data_folder_commands.hpp"
#include "editing/edit_modes.hpp"
#include "document/owner_controller.hpp"
#include "editing/floating_mini_map.hpp"
#include "editing/map_commands.hpp"
#include "editing/map_editing.hpp"
#include "editing/map_window.hpp"
#include "editing/map_index_import.hpp"
#include "editing/map_tool_dialog_commands.hpp"
#include "editing/unit_order_commands.hpp"
#include "editing/mini_map_window.hpp"
#include "editing/view_commands.hpp"
#include "editing/window_drawing.hpp"
#include "editing/window_ticks.hpp"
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
    // What the history dropped at an edit's points (the layers an old import
    // replaced) is let go by a one-shot tick once the frame showing the edit
    // is out, never inside the points: armed only while something waits.
    static constexpr std::int32_t release_timer = 9;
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
    // The wheel over the palette's sprites scrolls the palette as the wheel
    // over its scroll bar does. Guarded as "on_mouse_wheel".
    void on_mouse_wheel(int notches_away, int x, int y) override;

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
    // The Map menu's and the pop-ups' commands, the map shift and the map
    // size.
    MapCommands& map_commands() { return *map_commands_; }
    ViewCommands& view_commands() { return *view_commands_; }
    // The floating mini-map window; the view command and editor.ini's
    // setting decide when it shows.
    FloatingMiniMap& mini_map() { return mini_map_; }

    // While the add-unit dialog's window is open: its type list recounted,
    // the unit type chosen (the one chosen last when negative), and a fresh
    // unit prepared as the held object.
    void refresh_add_unit_dialog(std::int32_t unit_type = -1);
    // After a change that may reach the units, while the add-unit dialog's
    // window is open: its counts and free names follow the campaign. After
    // Undo and Redo, whatever they changed: the refresh.
    void follow_add_unit_dialog(const document::Change& change);

    // The display switched to the video settings of editor.ini, the
    // surfaces made anew and the window laid out again, with the same map
    // position at the centre of the view. Guarded as
    // "change_cooperative_level". The window's own layout work: its size,
    // the display's level and mode, its rectangles, bars and place.
    void change_cooperative_level();

protected:
    // A move waits for its target (or no longer): the object on the
    // selection's first cell of the edit layer's map is the one it moves.
    void wait_for_move_target(bool waiting);
    void initialize_drawing() override;
    void release_drawing() override { drawing_.reset(); }
    void on_paint() override;
    // The mini map's box follows the view, whichever path moved it.
    void view_moved() override { mini_map_.repaint(); }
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
    class State;

    campaign_files::DefaultTables default_tables() const;
protected:
    // What the window keeps across edits that names a cell (the selection,
    // the tile under the pointer, a move waiting for its target, the view's
    // offsets and with them the mini map's frame) brought into line with a
    // map of width by height. The viewport calls it whenever the window
    // takes a map size: New, Open, Map Size, Shift Contents, the map-index
    // import, an Import of campaign parts, and Undo and Redo of any of them.
    // It draws nothing; what changed the size draws.
    void fit_kept_state_to_map(std::int32_t width, std::int32_t height);
    // A selection that names a cell the open campaign's map lacks: the
    // cells off the map are let go, the designer is told, and the handler
    // that would have read them does nothing (answers true). The window
    // never keeps such a selection (`fit_kept_state_to_map`); this is the
    // readable refusal should one slip through, in place of the failure
    // that reading the cell would end the program with.
    bool refuse_off_map_selection();

private:
    // What `refuse_off_map_selection` last found: every cell of this list
    // on a map of this size, at this edit revision of the model.
    struct SelectionOnMap {
        std::uint64_t revision = 0;
        const void* list = nullptr;
        std::int32_t count = 0, width = 0, height = 0;
        bool operator==(const SelectionOnMap&) const = default;
    };
    SelectionOnMap selection_on_map_;
    // How many commands run now, one inside another (New runs the layer
    // command, a pop-up its entry's): only the outermost one closes a
    // click's edit left open, never one that runs inside an edit of its
    // own making.
    int command_depth_ = 0;
    // Arms the one-shot release tick when the history left something to let
    // go and the tick is not armed yet.
    void release_after_frame();
    campaign_files::CampaignFilesContext files_context();
    void help_topics();
    void toggle_video_acceleration();
    void refresh_bitmaps();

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
    std::unique_ptr<WindowDrawing> drawing_;
    std::unique_ptr<MiniMapRoles> mini_map_roles_;
    std::unique_ptr<State> state_;
    FloatingMiniMap mini_map_;
    std::unique_ptr<MapCommands> map_commands_;
    std::unique_ptr<ViewCommands> view_commands_;
    std::unique_ptr<CampaignDialogCommands> campaign_dialogs_;
    std::unique_ptr<DataFolderCommands> data_folders_;
    std::unique_ptr<MapIndexImport> map_index_import_;
    std::unique_ptr<WindowTicks> ticks_;
    // The object a waiting move chose (null while none waits): the move
    // takes it or nothing, whatever stands on its cell when the target is
    // clicked.
    model::Ref<model::GAME_OBJECT> moved_object_;
    // Lives as long as the window: a help viewer that fails after its start
    // is told only while the window is there to tell it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace editing
