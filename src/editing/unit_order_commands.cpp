#include "editing/unit_order_commands.hpp"

namespace editing {

// The order goes to the unit at the first selected position. It is an edit
// of the campaign like any other, so it is one undo step.
void UnitOrderCommands::run(int id) {
    const PositionList* selection = map_.selection_list();
    const model::Ref<ObjectMap> map(map_.current_map());
    if (selection && !selection->is_empty() && map) {
        const model::MAP_POSITION& at = *selection->first();
        const model::Ref<model::GAME_OBJECT> object = map->item_at(at.x(), at.y());
        const auto* unit = dynamic_cast<const model::UNIT*>(object.get());
        if (unit && order_field(*unit, id)) {
            document_.begin_edit();
            write_unit_order(object.get(), id);
            document_.commit_edit();
        }
    }
    prompts_.change_cursot_to_wait();
    viewport_.erase_selection_list_on_map_surface();
    viewport_.draw_map_to_screen();
    prompts_.change_cursor_to_default();
}

}  // namespace editing
