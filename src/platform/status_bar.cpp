/*
 * Places a status bar at the bottom of its owner's client area and keeps its parts, their texts
 * and the separate simple-mode text. Each change is reported to the control base.
 */
#include "platform/status_bar.hpp"

#include "platform/window.hpp"

namespace platform {

namespace {
ControlTemplate bar_line(int id) {
    ControlTemplate t;
    t.id = id;
    t.kind = ControlKind::status_bar;
    t.style = control_style::size_grip;
    return t;
}
}  // namespace

StatusBar::StatusBar(Window& owner, int id)
    : Control(owner, bar_line(id),
              Rect::from_size(0, owner.client_size().height - bar_height, owner.client_size().width, bar_height)) {}

void StatusBar::set_simple(bool simple) {
    if (simple_ == simple) return;
    simple_ = simple;
    changed(ControlChange::parts);
}

void StatusBar::set_parts(std::vector<int> right_edges) {
    parts_ = std::move(right_edges);
    texts_.resize(parts_.size());
    changed(ControlChange::parts);
}

void StatusBar::set_part_text(int part, std::string text) {
    if (part == simple_part) {
        simple_text_ = std::move(text);
    } else {
        if (part < 0 || part > 254) return;
        // Parts 0 to 254 may take text before set_parts names them, and texts_ grows to hold it.
        // Other numbers are ignored and report no change.
        if (std::size_t(part) >= texts_.size()) texts_.resize(std::size_t(part) + 1);
        texts_[std::size_t(part)] = std::move(text);
    }
    changed(ControlChange::text, part);
}

const std::string& StatusBar::part_text(int part) const {
    static const std::string none;
    if (part == simple_part) return simple_text_;
    if (part < 0 || std::size_t(part) >= texts_.size()) return none;
    return texts_[std::size_t(part)];
}

Rect StatusBar::part_rect(int part) const {
    const Rect& r = rect();
    if (part < 0 || std::size_t(part) >= parts_.size()) return {};
    // Each part runs from the previous right edge to its own. With edges {100, -1} on a bar 300
    // wide, part 0 spans 0..100 and part 1 spans 100..300.
    int left = part == 0 ? 0 : parts_[std::size_t(part) - 1];
    int right = parts_[std::size_t(part)];
    if (right < 0 || right > r.width()) right = r.width();
    // A part that follows one reaching the end starts at the right end, so it is empty.
    if (left < 0) left = r.width();
    return {left, 0, right, r.height()};
}

void StatusBar::lay_out() {
    Size client = owner().client_size();
    // The bar keeps its present height and only follows the client width and bottom.
    move(Rect::from_size(0, client.height - rect().height(), client.width, rect().height()));
}

}  // namespace platform
