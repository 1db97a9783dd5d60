/*
 * Names control kinds, converts template dialog units to pixels and builds template lines. Base
 * units come from the backend's 8-point dialog units, or {6, 13} without a backend, scaled to the
 * template's font size. Horizontal positions scale by a quarter of the unit width and vertical
 * ones by an eighth of the unit height, each rounded half away from zero. The builder functions
 * fill one `ControlTemplate` each, with the kind fixed by the function.
 */
#include "platform/dialog_template.hpp"

#include <cstdlib>

#include "platform/backend.hpp"

namespace platform {

const char* kind_name(ControlKind kind) {
    switch (kind) {
    case ControlKind::push_button: return "push button";
    case ControlKind::check_box: return "check box";
    case ControlKind::radio_button: return "radio button";
    case ControlKind::group_box: return "group box";
    case ControlKind::static_text: return "static text";
    case ControlKind::picture: return "picture";
    case ControlKind::edit: return "edit box";
    case ControlKind::list_box: return "list box";
    case ControlKind::combo_box: return "combo box";
    case ControlKind::scroll_bar: return "scroll bar";
    case ControlKind::tool_bar: return "tool bar";
    case ControlKind::status_bar: return "status bar";
    case ControlKind::up_down: return "up-down control";
    }
    // A value outside the listed enumerators is named "control".
    return "control";
}

// Computes a*b/c rounded half away from zero, with the product held in 64 bits so it cannot
// overflow int; c must be positive. Example: (6, 10, 8) gives (60 + 4) / 8 = 8 for 7.5, and (-6,
// 10, 8) gives -8.
int scale_rounded(int a, int b, int c) {
    long long p = (long long)a * b;
    long long q = std::llabs(p) + c / 2;
    long long r = q / c;
    return int(p < 0 ? -r : r);
}

Size DialogTemplate::base_units() const {
    // The units follow the font the dialogs are really shown in, so that a
    // label the template makes room for fits in it; other sizes scale.
    const Size eight_points = has_backend() ? backend().dialog_base_units() : Size{6, 13};
    // A zero or negative font size counts as 8 points, which leaves the units unscaled.
    int points = font_points > 0 ? font_points : 8;
    // Example: 10 points with {6, 13} gives width (60 + 4) / 8 = 8 and height (130 + 4) / 8 = 16.
    return {scale_rounded(eight_points.width, points, 8), scale_rounded(eight_points.height, points, 8)};
}

// Each edge is rounded on its own, the far edge from x + w rather than w, so controls that meet in
// dialog units also meet in pixels. Example with {6, 13}: x 10, w 50 gives left 60 / 4 = 15 and
// right 360 / 4 = 90.
Rect DialogTemplate::to_pixels(int x, int y, int w, int h) const {
    Size b = base_units();
    return {scale_rounded(x, b.width, 4), scale_rounded(y, b.height, 8), scale_rounded(x + w, b.width, 4),
            scale_rounded(y + h, b.height, 8)};
}

Size DialogTemplate::client_size() const {
    // The template's size measured as a box from the origin, so it goes through the same rounding
    // as the controls.
    return to_pixels(0, 0, width, height).size();
}

namespace {
// Shared by every builder; fields not passed here keep their defaults.
ControlTemplate line(ControlKind kind, int id, std::string caption, int x, int y, int w, int h, std::uint32_t style) {
    ControlTemplate t;
    t.id = id;
    t.kind = kind;
    t.caption = std::move(caption);
    t.x = x;
    t.y = y;
    t.width = w;
    t.height = h;
    t.style = style;
    return t;
}
}  // namespace

ControlTemplate push_button(int id, std::string caption, int x, int y, int w, int h, std::uint32_t style) {
    return line(ControlKind::push_button, id, std::move(caption), x, y, w, h, style);
}
ControlTemplate check_box(int id, std::string caption, int x, int y, int w, int h, std::uint32_t style) {
    return line(ControlKind::check_box, id, std::move(caption), x, y, w, h, style);
}
ControlTemplate radio_button(int id, std::string caption, int x, int y, int w, int h, std::uint32_t style) {
    return line(ControlKind::radio_button, id, std::move(caption), x, y, w, h, style);
}
ControlTemplate group_box(int id, std::string caption, int x, int y, int w, int h, std::uint32_t style) {
    return line(ControlKind::group_box, id, std::move(caption), x, y, w, h, style);
}
ControlTemplate static_text(int id, std::string caption, int x, int y, int w, int h, std::uint32_t style) {
    return line(ControlKind::static_text, id, std::move(caption), x, y, w, h, style);
}
ControlTemplate picture(int id, int bitmap, int x, int y, int w, int h, std::uint32_t style) {
    // A picture carries a bitmap number instead of a caption.
    ControlTemplate t = line(ControlKind::picture, id, {}, x, y, w, h, style);
    t.bitmap = bitmap;
    return t;
}
ControlTemplate edit_box(int id, int x, int y, int w, int h, std::uint32_t style) {
    // Edit, list, combo, scroll bar and up-down lines carry no caption.
    return line(ControlKind::edit, id, {}, x, y, w, h, style);
}
ControlTemplate list_box(int id, int x, int y, int w, int h, std::uint32_t style) {
    return line(ControlKind::list_box, id, {}, x, y, w, h, style);
}
ControlTemplate combo_box(int id, int x, int y, int w, int h, std::uint32_t style) {
    return line(ControlKind::combo_box, id, {}, x, y, w, h, style);
}
ControlTemplate scroll_bar(int id, int x, int y, int w, int h, std::uint32_t style) {
    return line(ControlKind::scroll_bar, id, {}, x, y, w, h, style);
}
ControlTemplate up_down(int id, int x, int y, int w, int h, std::uint32_t style) {
    return line(ControlKind::up_down, id, {}, x, y, w, h, style);
}

}  // namespace platform
