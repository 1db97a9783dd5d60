// Whether what the editor drew after an edit is what a whole redraw draws:
// the composed map surface, the mini map's picture and the screen's map
// area, compared pixel by pixel with the same pictures drawn again whole.
// The comparison leaves the whole redraw's pictures in place, so that each
// edit is judged on what it drew itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reach_table.hpp"

namespace editing {
class EditorMainWindow;
}

namespace editing_test {

// A picture that differs from the whole redraw's, and by how many pixels
// (a picture whose size changed differs by all of its pixels).
struct PictureDifference {
    std::string picture;  // "map surface", "mini map" or "screen"
    std::size_t pixels = 0;
    friend bool operator==(const PictureDifference&, const PictureDifference&) = default;
};

// Draws the three pictures again whole (the map surface, the mini map, the
// map's copy on the screen) and answers those that differed from what was
// drawn before; none when the window has no drawing or no campaign.
std::vector<PictureDifference> differences_from_whole_redraw(editing::EditorMainWindow& window);

// "the mini map differs from a whole redraw by 12 pixels, the screen by 40"
// (empty for none).
std::string describe(const std::vector<PictureDifference>& differences);

// The comparison after every step of a generator, counted per kind of step
// in a reach table: a step counts as compared (took effect) only when it
// took effect itself, a campaign was open with the window's drawing, and its
// pictures were equal. A step that did nothing draws nothing new: its
// pictures are compared all the same, but it proves nothing.
class WholeRedrawProbe {
public:
    explicit WholeRedrawProbe(std::string generator = "edit pictures") : reach_(std::move(generator)) {}

    // A kind of step the generator can draw.
    void declare(std::string_view kind) { reach_.declare(kind); }
    // The failure's text when a picture differs; `took_effect` tells whether
    // the step changed something.
    std::optional<std::string> after_step(editing::EditorMainWindow& window, std::string_view kind, bool took_effect);
    const harkmoor_test::ReachTable& reach() const { return reach_; }
    // What another probe counted, added to this one's.
    void merge(const harkmoor_test::ReachTable& other) { reach_.merge(other); }

private:
    harkmoor_test::ReachTable reach_;
};

}  // namespace editing_test
