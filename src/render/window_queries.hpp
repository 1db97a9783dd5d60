// The questions that the map's drawing, the window's commands and the
// dialogs all ask of the editor's window: the open campaign, the map's size
// and view, where the map area and the palette lie, the palette's entries,
// and which map positions are selected; and the requests they all make of
// the drawing (the map, the palette and the status texts put on the screen).
// Each is declared once, here, so that an interface of any of them takes it
// from this base and the window answers it in one sense everywhere.
#pragma once

#include <cstdint>

#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/game_object.hpp"
#include "model/records/map_position.hpp"
#include "platform/geometry.hpp"

namespace model {
class CAMPAIGN;
}
namespace engine {
class GAME;
}

namespace render {

using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;
using PaletteList = model::GAME_LIST<model::Ref<model::GAME_OBJECT>>;
using ObjectMap = model::MAP<model::Ref<model::GAME_OBJECT>>;

// The open campaign, or null while none is open. A plain pointer, as the
// drawing asks for it in every routine; whoever keeps the campaign beyond its
// own call makes a counted reference from it (the count lives in the object),
// so a campaign that New or Open replaces stays alive while it is held.
class CampaignSource {
public:
    virtual ~CampaignSource() = default;
    virtual model::CAMPAIGN* campaign() const = 0;
};

// The rules engine of the open campaign, or null while none is open.
class GameSource {
public:
    virtual ~GameSource() = default;
    virtual engine::GAME* game() const = 0;
};

// The palette entry chosen last (the brush), or null. A plain pointer like
// the campaign's: a caller that keeps it past its own call makes a counted
// reference from it.
class ChosenEntry {
public:
    virtual ~ChosenEntry() = default;
    virtual model::GAME_OBJECT* last_sprite_selected() const = 0;
};

// The map of the edit layer, or null when no layer has one; a caller that
// keeps it past its own call makes a counted reference from it.
class EditLayerMap {
public:
    virtual ~EditLayerMap() = default;
    virtual ObjectMap* current_map() const = 0;
};

// Set while a map object is being moved.
class ObjectMoving {
public:
    virtual ~ObjectMoving() = default;
    virtual bool moving_object() const = 0;
};

// The map's size in tiles and the map position shown at the map area's
// top-left corner (its column is always even).
class MapExtent {
public:
    virtual ~MapExtent() = default;
    virtual std::int32_t map_width() const = 0;
    virtual std::int32_t map_height() const = 0;
    virtual std::int32_t map_offset_x() const = 0;
    virtual std::int32_t map_offset_y() const = 0;
};

// Moves the view: the column and row shown at the map area's corner.
class ViewOffsets {
public:
    virtual ~ViewOffsets() = default;
    virtual void set_map_offsets(std::int32_t x, std::int32_t y) = 0;
};

// The map area in the window's client coordinates.
class MapArea {
public:
    virtual ~MapArea() = default;
    virtual platform::Rect map_rect() const = 0;
};

// The palette's box in the window's client coordinates.
class PaletteBox {
public:
    virtual ~PaletteBox() = default;
    virtual platform::Rect sprite_array_box_rectangle() const = 0;
};

// The edit layer's palette entries (null while there is no palette).
class PaletteEntries {
public:
    virtual ~PaletteEntries() = default;
    virtual const PaletteList* current_sprite_data_list() const = 0;
};

// Whether the window shows an open campaign: false until the first campaign
// is made or opened, true from then on.
class WindowInitialized {
public:
    virtual ~WindowInitialized() = default;
    virtual bool initialized() const = 0;
};

// The game area: the part of the client area kept for the map.
class GameArea {
public:
    virtual ~GameArea() = default;
    virtual platform::Rect game_rect() const = 0;
};

// The mini map's picture size in pixels, for the map's size.
class MiniMapSize {
public:
    virtual ~MiniMapSize() = default;
    virtual std::int32_t mini_map_pixel_width() const = 0;
    virtual std::int32_t mini_map_pixel_height() const = 0;
};

// The map position the pointer was last on ((0, 0) at first).
class LastMapPosition {
public:
    virtual ~LastMapPosition() = default;
    virtual platform::Point last_map_position() const = 0;
};

// Set once a fatal failure is being reported: from then on nothing is drawn
// behind its box.
class DrawingEnded {
public:
    virtual ~DrawingEnded() = default;
    virtual bool die_error_raised() const = 0;
};

// What is put on the screen from the composed pictures: the map, the
// current-sprite box, the palette and its box, and the status bar's texts
// for a map position.
class ScreenDrawing {
public:
    virtual ~ScreenDrawing() = default;
    virtual void draw_map_to_screen() = 0;
    // The current-sprite box with the palette cell of `entry`, or empty when
    // there is no entry or the sheet has no such cell.
    virtual void draw_current_sprite(const model::GAME_OBJECT* entry) = 0;
    virtual void draw_sprite_array_box_to_screen() = 0;
    // The palette from the scroll bar's position on.
    virtual void draw_sprite_array() = 0;
    virtual void draw_map_position_text_to_screen(std::int32_t x, std::int32_t y) = 0;
};

// The selected map positions in picking order (null before the window has a
// list).
class SelectedPositions {
public:
    virtual ~SelectedPositions() = default;
    virtual PositionList* selection_list() const = 0;
};

}  // namespace render
