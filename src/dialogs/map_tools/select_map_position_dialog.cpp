#include "dialogs/map_tools/select_map_position_dialog.hpp"

namespace dialogs {

using namespace platform;

DialogTemplate SELECT_MAP_POSITION_DIALOG::dialog_template_135() {
    return form_template(template_id, "Select Map Position", 150, 58,
                         {static_text(3601, "X:", 10, 12, 12, 8),
                          edit_box(3603, 24, 10, 40, 12, control_style::digits_only | control_style::border),
                          scroll_bar(3605, 64, 10, 10, 12),
                          static_text(3602, "Y:", 10, 32, 12, 8),
                          edit_box(3604, 24, 30, 40, 12, control_style::digits_only | control_style::border),
                          scroll_bar(3606, 64, 30, 10, 12),
                          push_button(1, "OK", 90, 10, 50, 14, control_style::default_button)});
}

SELECT_MAP_POSITION_DIALOG::SELECT_MAP_POSITION_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context,
                 {dialog_template_135(),
                  "select_map_position_dialog",
                  "#SELECT_MAP_POSITION=",
                  {{3601, "#SELECT_MAP_POSITION_TEXT_1="}, {3602, "#SELECT_MAP_POSITION_TEXT_2="}, {1, "#OK="}}}),
      center_position_(model::MAP_POSITION::make(0, 0)) {
    MapSelection& map = context.map;
    // The proposed tile lies near the middle of the visible map: X one less
    // than half the visible columns past the offset, Y half the rows.
    spinners().add({3603, 3605, [&map] { return std::pair{0, map.map_width() - 1}; }, 1,
                    [&map] { return double(map.max_visible_horizontal_tiles() / 2 + map.map_offset_x() - 1); },
                    {}, {}, true});
    spinners().add({3604, 3606, [&map] { return std::pair{0, map.map_height() - 1}; }, 1,
                    [&map] { return double(map.max_visible_vertical_tiles() / 2 + map.map_offset_y()); }, {}, {},
                    true});
}

void SELECT_MAP_POSITION_DIALOG::after_notify(Control&, int) {
    // Whatever notified, the position is the two bars': text that is no
    // number or lies off the map has left them where they were.
    center_position_ = model::MAP_POSITION::make(select_map_position_scrollbar1.position(),
                                                 select_map_position_scrollbar2.position());
}

}  // namespace dialogs
