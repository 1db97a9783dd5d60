// Strokes: while the left button is held, the pointer goes on editing every
// tile it enters after the click that began the stroke. Each tile entered is
// painted with the held object, cleared, or added to the selection, by the
// same rules as a click there; the stroke records no undo point of its own,
// so the click's undo point and the redo point recorded at the release make
// the whole stroke one undo step. Only the capital question is ever asked.
#include "document/draw_branches.hpp"
#include "editing/map_editing.hpp"

namespace editing {

void MapEditing::on_mouse_move(std::int32_t x, std::int32_t y) {
    if (!viewport_.initialized()) return;
    // The release may have happened outside the window, or on a question
    // box shown during the press, where its button-up never reached the
    // window: the stroke closes at the next move over the window, before
    // the move edits the tile it enters as if the button were still held.
    close_released_edit();
    stroke_step(x, y);
    pointer_feedback(x, y);
    const PositionList* selection = host_.selection_list();
    host_.enable_export_map_positions(host_.checked(command::edit_tile_layer) && selection && !selection->is_empty());
}

void MapEditing::close_released_edit(bool pressed) {
    if (!pressed && host_.left_button_held()) return;
    host_.set_left_button_down(false);
    document_.commit_pending_edit();
}

void MapEditing::stroke_step(std::int32_t x, std::int32_t y) {
    if (!host_.left_button_down() || !mouse_on_rect(viewport_.map_rect(), x, y)) return;
    const model::Ref<model::MAP_POSITION> at = viewport_.map_mouse_position(x, y);
    if (!at) return;
    const model::MAP_POSITION& pos = *at;
    const platform::Point last = host_.last_map_position();
    const bool entered = last.x != pos.x() || last.y != pos.y();

    if (host_.checked(command::remove_items)) {
        // A map text goes only while the pointer stays on its tile, so that
        // passing over texts on the way removes none of them.
        remove_at(pos, entered, !entered, false);
        return;
    }
    if (!entered) return;
    if (host_.checked(command::select_items)) {
        if (!selectable(pos)) return;
        if (!host_.checked(command::edit_tile_layer) && !host_.checked(command::edit_weather_layer))
            prompts_.change_cursor_to_default();
        const PositionList* selection = host_.selection_list();
        if (!selection || selection->has(model::MAP_POSITION::make(pos.x(), pos.y()))) return;
        add_to_selection(pos);
        viewport_.draw_map_entry_to_screen(pos);
        return;
    }
    // Texts, units and weather are edited by clicks alone.
    const EditLayer layer = edit_layer();
    const document::DrawBranch* branch = document::draw_branch(layer);
    if (!branch) return;
    if (layer == EditLayer::resource) {
        place_resource(pos, false);
        return;
    }
    paint(*branch, pos, false);
}

}  // namespace editing
