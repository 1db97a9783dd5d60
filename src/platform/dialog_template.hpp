// Dialogs are built from templates described in code: the caption, the size
// in dialog units, the font, and one line per control (id, kind, caption,
// style, place and size in dialog units). Dialog units follow the dialog's
// font as the backend shows it: four horizontal units are its average
// character width and eight vertical units its height (for the 8-point shell
// font the templates were drawn for, 6 and 13 pixels).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/codes.hpp"
#include "platform/geometry.hpp"

namespace platform {

enum class ControlKind {
    push_button,
    check_box,
    radio_button,
    group_box,
    static_text,
    picture,
    edit,
    list_box,
    combo_box,
    scroll_bar,
    tool_bar,
    status_bar,
    up_down,
};

const char* kind_name(ControlKind kind);

// Control styles the layer interprets; others in a Part's table (border,
// "notify", "sorted", "no integral height") need no flag here: lists notify
// always and keep the order in which entries are inserted.
namespace control_style {
constexpr std::uint32_t default_button = 1u << 0;  // push button: Enter presses it
constexpr std::uint32_t manual = 1u << 1;          // check box or radio button that the click does not change
constexpr std::uint32_t group = 1u << 2;           // radio button that starts a new group
constexpr std::uint32_t hidden = 1u << 3;
constexpr std::uint32_t disabled = 1u << 4;
constexpr std::uint32_t centered = 1u << 5;        // static text, edit
constexpr std::uint32_t right_aligned = 1u << 6;   // static text, edit
constexpr std::uint32_t read_only = 1u << 7;       // edit
constexpr std::uint32_t digits_only = 1u << 8;     // edit: only digits can be typed
constexpr std::uint32_t multiple_selection = 1u << 9;  // list box: a click toggles an entry
constexpr std::uint32_t vertical_scroll = 1u << 10;    // list box, edit
constexpr std::uint32_t horizontal_scroll = 1u << 11;  // list box, edit
constexpr std::uint32_t horizontal = 1u << 12;         // scroll bar lying horizontally
constexpr std::uint32_t size_grip = 1u << 13;          // status bar
constexpr std::uint32_t no_tab_stop = 1u << 14;        // never takes the focus from the Tab key
constexpr std::uint32_t border = 1u << 15;
}  // namespace control_style

struct ControlTemplate {
    int id = -1;
    ControlKind kind = ControlKind::static_text;
    std::string caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::uint32_t style = 0;
    // Pictures: the number of the program's bitmap they show.
    int bitmap = 0;
};

struct DialogTemplate {
    int resource_id = 0;
    std::string caption;
    int width = 0;   // dialog units
    int height = 0;
    std::string font_face = "MS Shell Dlg";
    int font_points = 8;
    std::uint32_t style = window_style::popup | window_style::caption | window_style::system_menu;
    std::uint32_t ex_style = 0;
    std::vector<ControlTemplate> controls;

    // Pixels per 4 horizontal and per 8 vertical dialog units.
    Size base_units() const;
    Rect to_pixels(int x, int y, int width, int height) const;
    Size client_size() const;
};

// Shorthands for template lines, in the order (id, caption, x, y, width,
// height, style) that the templates' tables give.
ControlTemplate push_button(int id, std::string caption, int x, int y, int w, int h, std::uint32_t style = 0);
ControlTemplate check_box(int id, std::string caption, int x, int y, int w, int h, std::uint32_t style = 0);
ControlTemplate radio_button(int id, std::string caption, int x, int y, int w, int h, std::uint32_t style = 0);
ControlTemplate group_box(int id, std::string caption, int x, int y, int w, int h, std::uint32_t style = 0);
ControlTemplate static_text(int id, std::string caption, int x, int y, int w, int h, std::uint32_t style = 0);
ControlTemplate picture(int id, int bitmap, int x, int y, int w, int h, std::uint32_t style = 0);
ControlTemplate edit_box(int id, int x, int y, int w, int h, std::uint32_t style = 0);
ControlTemplate list_box(int id, int x, int y, int w, int h, std::uint32_t style = 0);
ControlTemplate combo_box(int id, int x, int y, int w, int h, std::uint32_t style = 0);
ControlTemplate scroll_bar(int id, int x, int y, int w, int h, std::uint32_t style = 0);
ControlTemplate up_down(int id, int x, int y, int w, int h, std::uint32_t style = 0);

// Rounds a * b / c to the nearest whole number, halves away from zero.
int scale_rounded(int a, int b, int c);

}  // namespace platform
