// Whether the window a designer drove shows what a fresh window shows: a
// new window of the same program folder, on a display of its own, opens the
// campaign as it stands (written to a file of its own) and is given the
// video mode, the edit layer and mode, the mini map's switch, the view's
// first column and row, the palette's first row, the selection, the tile
// under the pointer, a Move that waits for its target and the held object
// as a designer gets one (the add-unit dialog's choices on the unit layer, a
// click on the palette's entry on the layers with a palette, nothing on the
// others: a held object no designer can get differs); it then draws
// everything once. The pointer then enters its tile again in both windows
// (the status bar, the cursor and F6 tell of the tile it last entered, as
// the tile was then). Both must then show the same client area (map, frame,
// margins, palette and its current-sprite box), the same status bar texts
// and cursor, the same mini-map window (whether it shows, its place and
// size beside the main window, its pixels), the same menu and tool-bar
// states (Undo, Redo and Save aside: the history and the unsaved changes
// are not given) and hold the same object.
//
// Where the keyboard is gets a check of its own, on the driven window alone:
// after a step it is at the main window or one of its modeless dialogs,
// never at the mini-map window (the main window's keys would do nothing).
//
// A fresh window costs an Open and the sprite sheets read again: under the
// sanitizers about a quarter of a second a step on a small map, so the gate
// compares only a few short sequences; the long runs switch it on with
// HARKMOOR_EDIT_WINDOW=1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/rgb_image.hpp"
#include "reach_table.hpp"

namespace editing {
class EditorMainWindow;
}
namespace model {
class MAP_POSITION;
}
namespace platform {
class Display;
class HeadlessBackend;
}  // namespace platform

namespace editing_test {

// A part of the window that differs from the fresh window's: a picture by its
// pixels (a picture whose size changed differs by all of its pixels, plus
// one), a state by what it is on each side.
struct WindowDifference {
    std::string region;  // "client area", "mini-map window", "menu", "focus"...
    std::size_t pixels = 0;
    std::string detail;
};

// "the client area differs from a fresh window's by 120 pixels (...)".
std::string describe(const std::vector<WindowDifference>& differences);

// The fresh window's making, shared by the backends' comparisons:
// The campaign the window shows written to `file`, with its folder of
// support files and customizations, for a fresh window to open; the error's
// text when it cannot be written (empty when it was).
std::string write_for_fresh_window(editing::EditorMainWindow& window, const std::string& file);
// A fresh window that opened that file given what the driven window holds
// beyond its campaign: layer, the held object as a designer gets one (the
// add-unit dialog's choices on the unit layer, a click on the palette's
// entry where the layer has a palette), mode, the mini map's switch, view, the palette's
// first row, selection, the tile under the pointer and a Move that waits;
// then everything drawn once, as F3 draws it, and the pointer entering the
// driven window's tile again (`point_again`).
void give_as_driven(editing::EditorMainWindow& driven, editing::EditorMainWindow& fresh);
// The status bar, the cursor and F6 tell of the tile the pointer last
// entered, as it was then (after an Undo, the tile as it stood before): the
// windows are compared once the pointer entered it again, from a
// neighbour, as the designer's hand does; a tile out of view (the view moved
// since) is replaced by one in view. `at` is the tile (the window's own when
// null).
void point_again(editing::EditorMainWindow& window, const model::MAP_POSITION* at = nullptr);
// A client point over the tile (x, y) in the window's view, when one is.
std::optional<platform::Point> point_over_tile(editing::EditorMainWindow& window, std::int32_t x, std::int32_t y);
// Whether a command's state follows the history and the unsaved changes,
// which a fresh window is not given: its states are not compared.
bool history_command(int id);
// What the two windows show as the platform's windows hold it: the client
// areas' pictures, the mini-map windows, the menu and tool-bar states, the
// palette's scroll bar, the status bar, the cursor and the held objects
// (empty: alike).
std::vector<WindowDifference> shown_differences(editing::EditorMainWindow& driven, editing::EditorMainWindow& fresh);
// How many pixels two pictures differ by (all of them, plus one, when their
// sizes differ), and where: the box around the differing pixels.
std::size_t differing_pixels(const platform::RgbImage& a, const platform::RgbImage& b);
std::string box_of_difference(const platform::RgbImage& a, const platform::RgbImage& b);
// A mini-map window as a backend shows it: whether it shows, its place
// relative to the main window's, and its picture.
struct ShownMiniMap {
    bool shown = false;
    platform::Rect place;
    platform::RgbImage picture;
};
// The differences of two mini-map windows, the picture's named `region`.
void compare_mini_maps(const ShownMiniMap& driven, const ShownMiniMap& fresh, const std::string& region,
                       std::vector<WindowDifference>& out);
// "x,y width x height".
std::string rect_text(const platform::Rect& r);
// With HARKMOOR_WINDOW_DUMP set to a folder, a picture of a comparison that
// differs is written there, as `name`.ppm, to look at.
void dump_picture(const platform::RgbImage& picture, const std::string& name);

// Where the keyboard is, when it is where it must not be after a step (none
// while it is at the main window or one of its modeless dialogs).
std::optional<WindowDifference> misplaced_focus(editing::EditorMainWindow& window);

// The comparison with a fresh window after every step of a generator,
// counted per kind of step in a reach table: a step counts as compared when
// it took effect and the windows were equal.
class WholeWindowProbe {
public:
    // The fresh windows run on the program folder `folder` (ending in a
    // separator) and write the campaign to `file` to open it; `display` is
    // the driven window's, whose modes the fresh window's display offers.
    WholeWindowProbe(platform::HeadlessBackend& session, std::string folder, std::string file,
                     const platform::Display& display, std::string generator = "whole window");

    void declare(std::string_view kind) { reach_.declare(kind); }
    // The failure's text when the window differs; `took_effect` tells
    // whether the step changed something (only then is it counted).
    std::optional<std::string> after_step(editing::EditorMainWindow& window, std::string_view kind, bool took_effect);
    // The differences alone (empty: equal, or not comparable: see `skipped`).
    std::vector<WindowDifference> differences(editing::EditorMainWindow& window);
    // Why the last comparison could not be made (empty when it was made):
    // Open would correct the campaign as it stands, so no fresh window can
    // show it.
    const std::string& skipped() const { return skipped_; }
    const harkmoor_test::ReachTable& reach() const { return reach_; }
    void merge(const harkmoor_test::ReachTable& other) { reach_.merge(other); }

private:
    platform::HeadlessBackend& session_;
    std::string folder_, file_;
    const platform::Display& display_;
    std::string skipped_;
    harkmoor_test::ReachTable reach_;
};

}  // namespace editing_test
