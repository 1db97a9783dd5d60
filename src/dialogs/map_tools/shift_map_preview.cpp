// The shift map dialog's preview: the main window's mini map stretched into
// a 512 by 128 rectangle, a blue line on each edge of the chosen bands, the
// strip the shift would overwrite hatched in blue, and a black arrow per
// direction that has an amount (an arrow whose amount went back to 0 is
// painted over in the dialog's background).
//
// It is drawn through the dialog's own device context into a picture of the
// client area, which shows in the dialog whenever it changes: so the preview
// may be redrawn from any handler, not only while painting.
#include <cstdlib>

#include "dialogs/map_tools/shift_map_dialog.hpp"
#include "support/text.hpp"

namespace dialogs {

using namespace platform;

namespace {

constexpr std::int32_t preview_width = 512, preview_height = 128;
// The preview's top, in dialog units: below the row of the vertical shift,
// with room under it for the arrow of the columns above Cancel.
constexpr int preview_top_units = 76;

const COLORREF blue = colorref(0, 0, 255);
const COLORREF black = colorref(0, 0, 0);

void line(DeviceContext& dc, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    dc.move_to(x0, y0);
    dc.line_to(x1, y1);
}

}  // namespace

Rect SHIFT_MAP_DIALOG::preview_rect() const {
    const std::int32_t center = client_size().width / 2;
    const std::int32_t top = dialog_template().to_pixels(0, preview_top_units, 0, 0).top;
    return {center - 251, top, center + 261, top + preview_height};
}

void SHIFT_MAP_DIALOG::draw_mini_map_to_screen() {
    guarded("draw_mini_map_to_screen", [&] {
        if (!exists()) return;
        if (!client_dc_) {
            // The dialog's picture, on the dialog's background, shown in its
            // client area as it is drawn.
            const Size size = client_size();
            client_pixels_ = std::make_shared<PixelBuffer>(size.width, size.height, PixelFormat::xrgb8888);
            client_pixels_->fill(client_pixels_->bounds(), background());
            client_pixels_->set_change_listener([this](const Rect& changed) {
                const Rect area = changed.intersect(client_pixels_->bounds());
                if (area.empty() || !exists()) return;
                const PixelView whole = client_pixels_->view();
                present_image({whole.pixels + std::ptrdiff_t(area.top) * whole.stride + area.left, area.width(),
                               area.height(), whole.stride},
                              area.top_left());
            });
            client_dc_ = DeviceContext::on_buffer(client_pixels_);
            client_dc_->set_bk_mode(TRANSPARENT);
        }
        DeviceContext& dc = *client_dc_;
        const Rect p = preview_rect();
        const std::int32_t left = p.left, top = p.top, right = p.right, bottom = p.bottom;
        const std::int32_t w = right - left, h = bottom - top;
        const std::int32_t W = context().map.map_width(), H = context().map.map_height();
        const auto x_of = [&](std::int32_t k) { return w * k / (W - 1); };
        const auto y_of = [&](std::int32_t j) { return h * j / (H - 1); };
        const auto value = [](const EditBox& box) { return support::whole_number(box.text()).value_or(0); };
        const std::int32_t x1 = shift_map_spin2.position(), x2 = shift_map_spin3.position();
        const std::int32_t y1 = shift_map_spin5.position(), y2 = shift_map_spin6.position();
        const std::int32_t a = value(shift_map_edit1), b = value(shift_map_edit4);

        // 1. The mini map, stretched.
        if (context().reshaping) {
            const MapReshaping::MiniMap mini = context().reshaping->mini_map();
            if (mini.dc) dc.stretch_blt(left, top, w, h, *mini.dc, 0, 0, mini.width, mini.height, SRCCOPY);
        }
        // 2. to 5. The bands and the overwritten strips, in blue.
        const PenHandle old_pen = dc.select_pen(create_pen(PS_SOLID, 1, blue));
        line(dc, left + x_of(x1), top, left + x_of(x1), bottom);
        line(dc, left + x_of(x2), top, left + x_of(x2), bottom);
        if (a != 0) {
            const BrushHandle old_brush = dc.select_brush(create_hatch_brush(HS_DIAGCROSS, blue));
            const std::int32_t d = std::abs(w * a / (W - 1));
            if (a > 0) dc.rectangle(left + x_of(x2), top + 1, left + x_of(x2) + d + 1, bottom);
            else dc.rectangle(left + x_of(x1) - d, top + 1, left + x_of(x1) + 1, bottom);
            dc.select_brush(old_brush);
        }
        line(dc, left, top + y_of(y1), right, top + y_of(y1));
        line(dc, left, top + y_of(y2), right, top + y_of(y2));
        if (b != 0) {
            const BrushHandle old_brush = dc.select_brush(create_hatch_brush(HS_DIAGCROSS, blue));
            const std::int32_t e = std::abs(h * b / (H - 1));
            if (b > 0) dc.rectangle(left + 1, top + y_of(y2), right, top + y_of(y2) + e + 1);
            else dc.rectangle(left + 1, top + y_of(y1) - e, right, top + y_of(y1) + 1);
            dc.select_brush(old_brush);
        }
        dc.select_pen(old_pen);

        // 7. The frame.
        dc.select_pen(create_pen(PS_SOLID, 1, black));
        line(dc, left, top, right, top);
        line(dc, left, top, left, bottom);
        line(dc, left, bottom, right + 1, bottom);
        line(dc, right, top, right, bottom);
        dc.select_pen(old_pen);

        // 8. and 9. The arrows, or the background over an earlier one.
        const COLORREF background_colour = dc.get_pixel(left, top - 1);
        const std::int32_t cx = left + w / 2, y0 = bottom + 10;
        dc.select_pen(create_pen(PS_SOLID, 2, a != 0 ? black : background_colour));
        line(dc, cx - 7, y0, cx + 7, y0);
        if (a >= 0) {
            line(dc, cx + 7, y0, cx, y0 - 5);
            line(dc, cx + 7, y0, cx, y0 + 5);
        }
        if (a <= 0) {
            line(dc, cx - 7, y0, cx, y0 - 5);
            line(dc, cx - 7, y0, cx, y0 + 5);
        }
        dc.select_pen(old_pen);
        const std::int32_t cy = top + h / 2, x0 = right + 10;
        dc.select_pen(create_pen(PS_SOLID, 2, b != 0 ? black : background_colour));
        line(dc, x0, cy - 7, x0, cy + 7);
        if (b >= 0) {
            line(dc, x0, cy + 7, x0 - 5, cy + 2);
            line(dc, x0, cy + 7, x0 + 5, cy + 2);
        }
        if (b <= 0) {
            line(dc, x0, cy - 7, x0 - 5, cy - 2);
            line(dc, x0, cy - 7, x0 + 5, cy - 2);
        }
        dc.select_pen(old_pen);
    });
}

}  // namespace dialogs
