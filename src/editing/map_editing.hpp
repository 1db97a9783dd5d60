// Editing the map with the mouse and the keyboard: what a left click on the
// main window does (a palette pick, a placement of the edit layer's object, a
// selection toggle or a removal), and the "+" and "-" keys that step the
// object under the cursor through the layer's palette.
//
// The rules read the edit mode and layer from the menu's check marks and the
// held object, the selection and the edit layer's map from the window; each
// edit records its undo point before it changes anything, repairs what it may
// have invalidated, resets the script date stamps of the maps it changed and
// redraws. Refused clicks and keys are silent and record nothing. What the
// rules need of the window comes through the document, the prompts, the
// viewport, the bars, the palette and `MapEditHost`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/document.hpp"
#include "document/draw_branches.hpp"
#include "editing/edit_modes.hpp"
#include "editing/unit_orders.hpp"
#include "editing/window_roles.hpp"
#include "engine/game.hpp"
#include "model/records/campaign.hpp"
#include "model/records/game_object.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_position.hpp"
#include "model/records/map_text.hpp"
#include "platform/menu.hpp"
#include "platform/geometry.hpp"
#include "render/window_queries.hpp"

namespace editing {

using render::PaletteList;
using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;

// What the map editing reads of the window and asks of it beyond the
// prompts, the viewport, the bars and the palette; the selection and the
// edit layer's palette entries and map, and whether an object is being
// moved, and the map position the pointer was last on, are the window's one
// answer to every asker (`SelectedPositions`, `PaletteEntries`,
// `EditLayerMap`, `ObjectMoving`, `LastMapPosition`).
class MapEditHost : public render::SelectedPositions,
                    public render::PaletteEntries,
                    public render::EditLayerMap,
                    public render::ObjectMoving,
                    public render::LastMapPosition {
public:

    // ---- State ----------------------------------------------------------------
    // The menu item of the command carries the check mark.
    virtual bool checked(int command) = 0;
    virtual void set_left_button_down(bool down) = 0;
    virtual bool left_button_down() = 0;
    // The left button is held now, as the window's own mouse events left it.
    virtual bool left_button_held() = 0;
    // The map position under the cursor (`last_map_position`), kept as the
    // mouse moves.
    virtual void set_last_map_position(std::int32_t x, std::int32_t y) = 0;
    // The pointer's position relative to the view's corner, which edge
    // scrolling reads.
    virtual void set_last_map_before_scroll(std::int32_t x, std::int32_t y) = 0;
    // The File menu's entry that exports the selected positions.
    virtual void enable_export_map_positions(bool enabled) = 0;

    // ---- Moving objects and the pop-up menus ------------------------------------------
    // What the Move command greys (the File menu but its last entry, the Map
    // and Campaign menus, sixteen tool-bar buttons), enabled or greyed.
    virtual void enable_menus_and_buttons(bool enabled) = 0;
    // A move waits for its target (or no longer): the object on the
    // selection's first cell is the one it moves (`moved_object`).
    virtual void set_moving_object(bool moving) = 0;
    // The object the waiting move chose, or null.
    virtual const model::GAME_OBJECT* moved_object() const = 0;
    // The pop-up menus the window builds once.
    enum class Popup { tile, weather, item, unit };
    virtual platform::Menu& popup_menu(Popup popup) = 0;
    virtual platform::Menu& order_menu(OrderMenu menu) = 0;
    // Shows the pop-up at client point (x, y); the chosen entry's command
    // runs before this returns.
    // Answers the command chosen, or 0.
    virtual int track_popup_menu(platform::Menu& menu, std::int32_t x, std::int32_t y) = 0;
    // The map text dialog shows a copy of the text, to be changed and placed
    // again; the dialog is opened first when its window is not shown.
    virtual void pick_up_map_text(const model::Ref<model::MAP_TEXT>& text) = 0;

    // ---- The add-unit dialog ------------------------------------------------------
    // After a unit of type `unit_type` was placed: the dialog, while its
    // window is open, prepares the next unit of that type as the held object.
    virtual void refresh_add_unit_dialog(std::int32_t unit_type) = 0;

    // ---- The map text dialog ------------------------------------------------------
    // The text the map text dialog has prepared (null for none): a draw-mode
    // click on the text layer places a copy of it.
    virtual model::Ref<model::MAP_TEXT> prepared_map_text() { return {}; }
};

// The point lies strictly inside the rectangle, as the map view's own test.
bool mouse_on_rect(const platform::Rect& r, std::int32_t x, std::int32_t y);

class MapEditing {
public:
    MapEditing(document::Document& document, Prompts& prompts, Viewport& viewport, WindowBars& bars,
               WindowPalette& palette, MapEditHost& host)
        : document_(document), prompts_(prompts), viewport_(viewport), bars_(bars), palette_(palette), host_(host) {}

    // A press of the left button at client point (x, y).
    void on_left_button_down(std::int32_t x, std::int32_t y);
    // A press of the right button at client point (x, y): it cancels a
    // pending move or remove mode, picks up the palette entry or the map
    // object under it as the next object to draw, or opens the pop-up menu of
    // the edit layer in select mode (map_right_click.cpp).
    void on_right_button_down(std::int32_t x, std::int32_t y);
    // "+" (step +1) or "-" (step -1) in draw mode: the object under the
    // cursor becomes the next or previous entry of the layer's palette.
    void step_palette_entry(int step);

    // The pointer moved to client point (x, y): the stroke goes on over the
    // tile entered while the button is held, the status bar and the cursor
    // follow the pointer, a released button closes the stroke, and the
    // export of selected positions is enabled as the selection allows.
    void on_mouse_move(std::int32_t x, std::int32_t y);

    // A click's edit whose button-up never came (a question box shown
    // during the press took it, or the button went up outside the window)
    // is closed as that button-up would close it: its redo point recorded,
    // so that Redo can bring it back and the next edit is an undo step of
    // its own. Asked at every move of the pointer, every new press, and
    // before a command or key reads or records the history. While the left
    // button is held the stroke goes on, unless `pressed`: a new press
    // means the last one ended.
    void close_released_edit(bool pressed = false);

    // A move waiting for its target ends, as a right click ends it, without
    // drawing: the menus and buttons come back, the selection is emptied,
    // and the status text and cursor are the plain ones again.
    void end_waiting_move();

    // Parts of the click, reached through the dispatch.
    void pick_palette_entry(std::int32_t y);
    void draw_click(std::int32_t x, std::int32_t y);
    void select_click(std::int32_t x, std::int32_t y);
    void remove_click(std::int32_t x, std::int32_t y);
    // While an object waits to be moved: the click names its target tile
    // (map_move.cpp).
    void move_click(std::int32_t x, std::int32_t y);

private:
    // Before an edit: a click records its undo point; a stroke records one
    // only when its first click edited nothing, so that the stroke is one
    // undo step either way.
    void record_undo_point(bool click);
    // The repairs after an edit of the kind, for the counter style shown.
    document::Repairs repairs(campaign_files::EditKind kind);
    // Where a click's repairs touched records: a unit standing on the map
    // is its cell of the unit layer; an initial-unit list or entry is one
    // of the units' lists; any other record is placed nowhere.
    document::Placer place_units();
    // The checked edit layer (the tile layer when none is).
    EditLayer edit_layer();
    // One step of a stroke over the tile at (x, y) (map_strokes.cpp).
    void stroke_step(std::int32_t x, std::int32_t y);
    // The status text and the cursor for the pointer at (x, y), and the
    // pointer's position kept for the next move (pointer_feedback.cpp).
    void pointer_feedback(std::int32_t x, std::int32_t y);
    void choose_cursor(const model::MAP_POSITION& position);
    // What dropping the object being moved at the position does
    // (map_move.cpp); the cursor shows whether it does anything.
    enum class MoveOutcome { refused, plain_move, embark, land };
    MoveOutcome move_outcome(const model::MAP_POSITION& position);
    bool move_target_allowed(const model::MAP_POSITION& position) {
        return move_outcome(position) != MoveOutcome::refused;
    }

    // A palette object painted at the position by the layer's rules; a click
    // records the undo point and rewrites the status text, a stroke step
    // neither.
    void paint(const document::DrawBranch& branch, const model::MAP_POSITION& position, bool click);
    void place_resource(const model::MAP_POSITION& position, bool click);
    // The tile may join the selection: on the tile layer a land tile of the
    // selection's owner, on the weather layer any tile, on the others a tile
    // holding an object of the layer's map.
    bool selectable(const model::MAP_POSITION& position);
    void add_to_selection(const model::MAP_POSITION& position);
    // What a removal takes: the layer's object when `objects`, the tile's
    // map text on the text layer when `texts`.
    void remove_at(const model::MAP_POSITION& position, bool objects, bool texts, bool click);
    void place_unit(const model::MAP_POSITION& position);
    void place_text(const model::MAP_POSITION& position);
    // The capital rules for a capital at position: true when it may stand
    // there; otherwise the warning was shown.
    bool capital_allowed(const model::MAP_POSITION& position);
    void warning(std::string_view key);
    void toggle_selection(const model::MAP_POSITION& position);
    // The right press in select mode on the tile or weather layer, and on the
    // other layers.
    void tile_or_weather_menu(const model::MAP_POSITION& position, MapEditHost::Popup popup, int command,
                              platform::Point press);
    void item_menu(const model::MAP_POSITION& position, platform::Point press);
    // A move or a landing is done: the selection emptied, the map repaired
    // (with the centre lists after a plain move) and drawn, the move ended.
    void end_move(bool centres);

    document::Document& document_;
    Prompts& prompts_;
    Viewport& viewport_;
    WindowBars& bars_;
    WindowPalette& palette_;
    MapEditHost& host_;
};

}  // namespace editing
