// The palette's rows under the mouse and the frames of the palette and the
// current-sprite box.
#include "platform/gdi.hpp"
#include "render/map_view.hpp"

namespace render {

using namespace platform;

namespace {

// The number of the entry shown in the palette row under y. Division
// truncates toward zero, so the row just inside the box's top edge belongs
// to the first entry.
std::int32_t entry_number(std::int32_t y, std::int32_t top, std::int32_t first) { return (y - top - 2) / 64 + first; }

}  // namespace

bool MapView::valid_sprite_selected(std::int32_t y) {
    bool valid = false;
    guard("valid_sprite_selected", [&] {
        const auto* entries = current_sprite_data_list();
        if (!entries) return;
        const std::int32_t number = entry_number(y, sprite_array_box_rectangle().top, palette_scroll_position());
        // Also bounded below: a point above the palette, or a scroll bar
        // without a range, must not name an entry before the first.
        valid = number >= 1 && number <= entries->count();
    });
    return valid;
}

model::Ref<model::GAME_OBJECT> MapView::sprite_selected(std::int32_t y) {
    model::Ref<model::GAME_OBJECT> entry;
    guard("sprite_selected", [&] {
        const auto* entries = current_sprite_data_list();
        if (!entries) return;
        const std::int32_t number = entry_number(y, sprite_array_box_rectangle().top, palette_scroll_position());
        if (number >= 1 && number <= entries->count()) entry = entries->i_th(number);
    });
    return entry;
}

namespace {

void draw_frame(DeviceContext& dc, const Rect& box) {
    const PenHandle previous = dc.select_pen(create_pen(PS_SOLID, 1, colorref(0, 0, 0)));
    // The inside takes whatever brush the device context holds.
    dc.rectangle(box.left, box.top, box.right, box.bottom);
    dc.select_pen(previous);
}

}  // namespace

void MapView::draw_sprite_array_box_to_screen() {
    guard("draw_sprite_array_box_to_screen", [&] { draw_frame(client_dc(), sprite_array_box_rectangle()); });
}

void MapView::draw_current_sprite_box_to_screen() {
    guard("draw_current_sprite_box_to_screen", [&] { draw_frame(client_dc(), current_sprite_box_rectangle()); });
}

}  // namespace render
