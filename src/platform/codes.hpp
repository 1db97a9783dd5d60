// Numbers that the editor's windows and dialogs exchange with the platform
// layer. Their values are those the editor's stored settings, logs and
// behaviour rules are written in (scroll request codes, button answers,
// message box styles), so they are kept by value.
#pragma once

#include <cstdint>

namespace platform {

// Answers of message boxes and the results with which dialogs end.
namespace answer {
constexpr int ok = 1;
constexpr int cancel = 2;
constexpr int yes = 6;
constexpr int no = 7;
}  // namespace answer

// Message box styles: one button set plus one icon.
namespace box_style {
constexpr int ok = 0x0;
constexpr int ok_cancel = 0x1;
constexpr int yes_no_cancel = 0x3;
constexpr int yes_no = 0x4;
constexpr int buttons_mask = 0xF;
constexpr int icon_error = 0x10;
constexpr int icon_question = 0x20;
constexpr int icon_exclamation = 0x30;
constexpr int icon_information = 0x40;
constexpr int icon_mask = 0xF0;
}  // namespace box_style

// Requests of a scroll bar, as its owner receives them.
namespace scroll_code {
constexpr int line_up = 0;
constexpr int line_down = 1;
constexpr int page_up = 2;
constexpr int page_down = 3;
constexpr int thumb_position = 4;
constexpr int thumb_track = 5;
constexpr int top = 6;
constexpr int bottom = 7;
constexpr int end_scroll = 8;
}  // namespace scroll_code

// Notification codes that controls send to their window's `notify`.
namespace notification {
constexpr int button_clicked = 0;
constexpr int list_selection_change = 1;
constexpr int list_double_click = 2;
constexpr int list_set_focus = 4;
constexpr int list_kill_focus = 5;
constexpr int combo_selection_change = 1;
constexpr int combo_set_focus = 3;
constexpr int combo_kill_focus = 4;
constexpr int combo_drop_down = 7;
constexpr int combo_close_up = 8;
constexpr int edit_set_focus = 0x100;
constexpr int edit_kill_focus = 0x200;
constexpr int edit_change = 0x300;
}  // namespace notification

// Keys as the key handlers receive them.
namespace virtual_key {
constexpr int left_button = 0x01;
constexpr int right_button = 0x02;
constexpr int back = 0x08;
constexpr int tab = 0x09;
constexpr int return_key = 0x0D;
constexpr int shift = 0x10;
constexpr int control = 0x11;
constexpr int escape = 0x1B;
constexpr int space = 0x20;
constexpr int prior = 0x21;  // Page Up
constexpr int next = 0x22;   // Page Down
constexpr int left = 0x25;
constexpr int up = 0x26;
constexpr int right = 0x27;
constexpr int down = 0x28;
constexpr int f1 = 0x70;
constexpr int f2 = 0x71;
constexpr int f3 = 0x72;
constexpr int f4 = 0x73;
constexpr int f5 = 0x74;
constexpr int f6 = 0x75;
constexpr int f7 = 0x76;
constexpr int f8 = 0x77;
constexpr int f9 = 0x78;
constexpr int f10 = 0x79;
constexpr int f11 = 0x7A;
constexpr int f12 = 0x7B;
}  // namespace virtual_key

// Mouse key flags passed with mouse events.
namespace mouse_keys {
constexpr int left_button = 0x1;
constexpr int right_button = 0x2;
constexpr int shift = 0x4;
constexpr int control = 0x8;
}  // namespace mouse_keys

// Window styles and extended styles that the layer interprets.
namespace window_style {
constexpr std::uint32_t overlapped = 0x00000000;
constexpr std::uint32_t popup = 0x80000000;
constexpr std::uint32_t caption = 0x00C00000;
constexpr std::uint32_t system_menu = 0x00080000;
constexpr std::uint32_t sizing_frame = 0x00040000;
constexpr std::uint32_t minimize_box = 0x00020000;
constexpr std::uint32_t maximize_box = 0x00010000;
constexpr std::uint32_t overlapped_window = caption | system_menu | sizing_frame | minimize_box | maximize_box;
}  // namespace window_style

namespace window_ex_style {
constexpr std::uint32_t tool_window = 0x00000080;
constexpr std::uint32_t layered = 0x00080000;
}  // namespace window_ex_style

// Where over a window the pointer is, as a cursor query names it.
namespace hit_code {
constexpr int client = 1;
}  // namespace hit_code

// System cursors by the numbers the editor names them with.
namespace system_cursor {
constexpr int arrow = 32512;
constexpr int wait = 32514;
constexpr int no = 32648;
}  // namespace system_cursor

}  // namespace platform
