// The Delete command of the map items' pop-up menu: the objects on every
// selected position of the edit layer's map are deleted, as one undoable
// edit, and the map is repaired after them.
#pragma once

#include <cstdint>
#include <functional>

#include "document/document.hpp"
#include "model/records/game_object.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_position.hpp"

namespace document {

// What the deletion asks of the window.
struct DeleteAsks {
    // The capital question: whether the capital may go.
    std::function<bool()> delete_capital;
};

// Works through the selection from its first position, which it always
// leaves empty. A capital is deleted only when the user says Yes to the
// capital question. A deleted unit takes with it only its own initial-unit
// entry (the very object, or the entry at its position), not the entries of
// other units of the same kind and name.
// The unit map's mirror status follows the counter style `three_d_units`.
void delete_map_entries(Document& document, model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection_list,
                        model::MAP<model::Ref<model::GAME_OBJECT>>& current_map, bool three_d_units,
                        const DeleteAsks& asks);

}  // namespace document
