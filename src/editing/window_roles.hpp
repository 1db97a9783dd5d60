// What the editor's window offers the code that edits through it. Two
// services serve everyone: `Prompts` (what the user is asked and told: boxes,
// choosers, texts, the status line, the error report and the cursor) and
// `Viewport` (where the map lies in the window, and requests to draw it
// again). The open campaign itself is the document's (document::Document).
// The few roles left (menus and bars, files, the palette, the two modeless
// dialogs, the window's frame and the state its command families set) each
// declare what no other declares; the commands and the edit modes take only
// what they use, and a test answers them with a few lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "campaign_files/campaign_files_host.hpp"
#include "campaign_files/context.hpp"
#include "campaign_files/default_tables.hpp"
#include "dialogs/framework/dialog_context.hpp"
#include "document/edit_layers.hpp"
#include "engine/game.hpp"
#include "model/containers/map.hpp"
#include "model/records/game_object.hpp"
#include "model/records/map_position.hpp"
#include "platform/gdi.hpp"
#include "platform/geometry.hpp"
#include "platform/menu.hpp"
#include "platform/window.hpp"
#include "render/window_queries.hpp"
#include "shell/main_window_services.hpp"

namespace editing {

// An open-file or save-file chooser with one filter.
using FileRequest = campaign_files::SaveFileRequest;

using document::EditLayer;

// Questions to the user and what the user is told. The campaign-file
// routines' own host is its first half: boxes, the save chooser, the status
// line, the wait and default cursors and the repainting delay.
// The non-fatal error report (`log_error`) is a log line and an error box;
// the texts (`localized_text`) are the window's.
class Prompts : public campaign_files::CampaignFilesHost,
                public support::ErrorReporter,
                public support::LocalizedTexts {
public:
    // The full name chosen, or none when the user cancels.
    virtual std::optional<std::string> open_file_name(const FileRequest& request) = 0;
    // The cursors of the map's edit modes.
    virtual void change_cursor_to_no() = 0;
    virtual void change_cursor_to_draw() = 0;
    virtual void change_cursor_to_select() = 0;
    virtual void change_cursor_to_remove() = 0;
};

// The map's place in the window, and requests to draw it again. What the
// dialogs or the map's drawing ask in the same words comes from the bases
// they share: the map's size and the part the window shows (`MapGeometry`),
// whether the window shows a campaign (`WindowInitialized`), the game and
// map areas (`GameArea`, `MapArea`), the palette's box (`PaletteBox`), the
// mini map's size (`MiniMapSize`), centring the view (`MapCentring`),
// whether the display can be drawn on, the surfaces it lost and their
// pictures drawn again (`SurfaceRecovery`), and what the drawing puts on
// the screen (`ScreenDrawing`: each does nothing before the start-up made
// the drawing).
class Viewport : public dialogs::MapGeometry,
                 public render::WindowInitialized,
                 public render::GameArea,
                 public render::MapArea,
                 public render::PaletteBox,
                 public render::MiniMapSize,
                 public dialogs::MapCentring,
                 public dialogs::SurfaceRecovery,
                 public render::ScreenDrawing {
public:
    // ---- Geometry ---------------------------------------------------------------
    // Map size, and the game and map rectangles for the size.
    virtual void set_map_size(std::int32_t width, std::int32_t height) = 0;
    // View offsets (0, 0) and last map position (0, 0).
    virtual void reset_view() = 0;
    // The tile under a client point, or null.
    virtual model::Ref<model::MAP_POSITION> map_mouse_position(std::int32_t x, std::int32_t y) = 0;
    // The palette entry shown at client row y, or null when no entry shows
    // there.
    virtual model::Ref<model::GAME_OBJECT> sprite_selected(std::int32_t y) = 0;

    // ---- The mini map -----------------------------------------------------------
    // The mini-map picture's device context (null before the drawing made it).
    virtual const platform::DeviceContext* mini_map_dc() = 0;
    virtual model::Ref<model::MAP_POSITION> scaled_map_offsets(const model::MAP_POSITION& position) = 0;
    // The mini map's picture of the open campaign painted again.
    virtual void redraw_mini_map() = 0;
    // The mini-map window for the new map size.
    virtual void update_mini_map_window() = 0;
    // The mini-map window for a campaign made, opened or imported: shown
    // when the designer's settings ask for it and it is not on yet.
    virtual void mini_map_for_new_campaign() { update_mini_map_window(); }

    // ---- Surfaces -----------------------------------------------------------------
    // The sprite-sheet surfaces made again from the bitmaps in force.
    virtual void refresh_surfaces() = 0;
    // The same for a campaign made or opened, which reports anew, once, each
    // of its own sheets that is refused.
    virtual void surfaces_for_new_campaign() { refresh_surfaces(); }

    // ---- Redraw requests ------------------------------------------------------------
    // Repaints the whole client area.
    virtual void invalidate() = 0;
    // Recomposes all layers and the mini map, and copies the map to the
    // screen.
    virtual void redraw_all() = 0;
    // After undo or redo put another campaign in place: the current map for
    // the checked layer, the map and mini map drawn again, the add-unit
    // dialog's offer taken from the restored campaign.
    virtual void campaign_replaced() = 0;
    virtual void erase_selection_list_on_map_surface() = 0;
    virtual void draw_map_layers_on_map_surface() = 0;
    // After an edit of one tile's data alone: that tile's part of the map
    // surface composed again and copied to the screen.
    virtual void redraw_tile(const model::MAP_POSITION& position) = 0;
    virtual void draw_map_entry_to_screen(const model::MAP_POSITION& position) = 0;
    virtual void draw_update_mini_map_dc(const model::MAP_POSITION& position) = 0;
    // The palette's text in the status bar, for a pointer off the map.
    virtual void draw_info_text_to_screen() = 0;
    // The map surface composed again with the position's tile marked as a
    // selected tile is (under the grid; once, should it be selected).
    virtual void draw_selection_mark(const model::MAP_POSITION& position) = 0;
};

// Menus, tool bar and title, and the commands they issue.
class WindowBars {
public:
    virtual ~WindowBars() = default;

    virtual platform::Menu& main_menu() = 0;
    // The tool bar's buttons, by command id.
    virtual void check_button(int command, bool pressed) = 0;
    virtual void enable_button(int command, bool enabled) = 0;
    virtual bool is_button_checked(int command) = 0;
    // The caption from the file name ("untitled" for an empty one).
    virtual void set_title_text(const std::string& file_name) = 0;
    // The full tool bar, made at the first campaign.
    virtual void set_tool_bar() = 0;
    // Full menu bar, the pressed buttons of scroll lock, draw mode, tile
    // layer and the checked view switches, the status bar's parts, and the
    // check marks of unlocked scrolling and draw mode.
    virtual void set_editing_state() = 0;
    // Runs another command to its end (re-entrant).
    virtual void on_menu_command(int id) = 0;
};

// The program's files and folders, and what a new campaign is made from
// (among it the default rule tables, which the rule dialogs read too).
class WindowFiles : public dialogs::RuleDefaults {
public:

    // The program's own bitmaps and texts, then a campaign folder's own.
    virtual void reset_customizations() = 0;
    virtual void set_customizations(const std::string& campaign_folder) = 0;
    // editor.ini read again.
    virtual void reload_settings() = 0;
    virtual campaign_files::CampaignFilesContext files() = 0;
    virtual engine::SpriteDataLists sprite_data_lists() = 0;
    virtual model::Ref<model::GAME_OBJECT> first_tile_prototype() = 0;
};

// The edit layer's palette, the brush chosen from it and the selection.
class WindowPalette : public render::ChosenEntry {
public:
    virtual ~WindowPalette() = default;

    // Points the current map, sprite surface, sprite array and palette
    // prototypes at the layer's (none of the last three for the text, unit
    // and weather layers' palettes, as their rules say).
    virtual void set_current_layer(EditLayer layer) = 0;
    // The first prototype of the layer's palette, or null.
    virtual model::Ref<model::GAME_OBJECT> first_prototype(EditLayer layer) = 0;
    // The object the next draw-mode click places is `last_sprite_selected`.
    virtual void set_last_sprite_selected(const model::Ref<model::GAME_OBJECT>& entry) = 0;
    virtual void clear_selection() = 0;
    // The palette's scroll bar: its range for the current palette, and
    // whether the user may move it.
    virtual void set_scroll_bar() = 0;
    virtual void enable_scroll_bar(bool enabled) = 0;
};

// The two modeless dialogs of the map. Showing one makes its window when it
// has none and shows it when it is hidden (never a second window). Closing
// one happens only when it has a window that is visible; it answers whether
// it did.
class WindowDialogs {
public:
    virtual ~WindowDialogs() = default;

    virtual void show_add_unit_dialog() = 0;
    virtual bool close_add_unit_dialog() = 0;
    virtual void show_text_dialog() = 0;
    virtual bool close_text_dialog() = 0;
    // The text dialog has a window that is hidden.
    virtual bool text_dialog_hidden() = 0;
};

// The window itself as its ticks, its command families and the mini-map
// window see it: the platform window (focus, visibility, painting, timers),
// the services behind it (texts, settings, the loggers), whether a fatal
// failure has been raised, and its display mode.
class WindowFrame : public render::DrawingEnded {
public:
    virtual platform::Window& main_window() = 0;
    // The fatal logger; null where none stands behind the window.
    virtual shell::MainWindowServices* services() = 0;
    // The display switched to the video settings of editor.ini and the
    // window laid out again (the window's own layout work).
    virtual void change_cooperative_level() = 0;
};

// The window's own state that its command families set: the view's
// offsets (`set_map_offsets`, as the map's drawing moves them too), the edit
// layer's map, the busy flag the status bar reads, the folder the part
// dialogs read and write, and the styles the map is drawn in.
class WindowState : public render::ViewOffsets {
public:
    // The map position under the pointer when the scrolling began.
    virtual platform::Point last_map_before_scroll() = 0;
    virtual void set_current_map(const model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>>& map) = 0;
    // The status bar keeps its text while the editor brings the campaign up
    // to date.
    virtual void set_updating(bool updating) = 0;
    virtual void set_import_export_path(const std::string& path) = 0;
    // The attribute of a style group's item: border, land counter or naval
    // counter style.
    virtual std::int32_t& style_attribute(int command) = 0;
};

}  // namespace editing
