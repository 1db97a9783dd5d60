// Two questions that the map's drawing, the window's commands and the
// dialogs all ask of the editor's window: where the map area lies, and which
// map positions are selected. Each is declared once, here, so that an
// interface of any of them takes it from this base and the window answers it
// in one sense everywhere.
#pragma once

#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "platform/geometry.hpp"

namespace render {

using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;

// The map area in the window's client coordinates.
class MapArea {
public:
    virtual ~MapArea() = default;
    virtual platform::Rect map_rect() const = 0;
};

// The selected map positions in picking order (null before the window has a
// list).
class SelectedPositions {
public:
    virtual ~SelectedPositions() = default;
    virtual PositionList* selection_list() const = 0;
};

}  // namespace render
