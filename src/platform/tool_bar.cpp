/*
 * Keeps a tool bar's images, buttons and tips in plain vectors and reports each change to the base
 * control through `changed`, with `buttons` for additions and `state` for checked or enabled
 * flags. Buttons are reached by position for layout (`button`, `button_rect`) and by command id
 * for state, where every lookup scans from the start and takes the first non-separator button with
 * that id. `user_click` applies the check and group rules and then hands the command to the owning
 * window.
 */
#include "platform/tool_bar.hpp"

#include <stdexcept>

#include "platform/window.hpp"

namespace platform {

namespace {
// Only the id and the tool-bar kind are set in the template the base control is made from.
ControlTemplate bar_line(int id) {
    ControlTemplate t;
    t.id = id;
    t.kind = ControlKind::tool_bar;
    return t;
}
}  // namespace

// The bar starts at the client area's top left, as wide as the client area is at this moment and
// `bar_height` (28) pixels tall; it follows later resizes only when `fit_to_window` runs.
ToolBar::ToolBar(Window& owner, int id)
    : Control(owner, bar_line(id), Rect::from_size(0, 0, owner.client_size().width, bar_height)) {}

int ToolBar::add_images(const std::vector<RgbImage>& images) {
    // With 3 images held, adding 2 answers 3, and the new ones take indexes 3 and 4.
    int first = int(images_.size());
    images_.insert(images_.end(), images.begin(), images.end());
    changed(ControlChange::buttons);
    return first;
}

void ToolBar::add_button(ButtonKind kind, int image, int command) {
    Button b;
    b.kind = kind;
    // A separator keeps no image or command and is disabled; the command lookups also skip it by
    // kind.
    b.image = kind == ButtonKind::separator ? 0 : image;
    b.command = kind == ButtonKind::separator ? 0 : command;
    b.enabled = kind != ButtonKind::separator;
    buttons_.push_back(b);
    changed(ControlChange::buttons);
}

const ToolBar::Button& ToolBar::button(int position) const {
    if (position < 0 || position >= button_count())
        throw std::out_of_range("tool bar has no button " + std::to_string(position));
    return buttons_[std::size_t(position)];
}

Rect ToolBar::button_rect(int position) const {
    // Called only for its range check, so a bad position throws `std::out_of_range` here.
    button(position);
    int x = 0;
    // x sums the widths of the buttons before it; with a push button and then a separator,
    // position 2 starts at 23 + 8 = 31.
    for (int i = 0; i < position; ++i)
        x += buttons_[std::size_t(i)].kind == ButtonKind::separator ? separator_width : button_width;
    int w = buttons_[std::size_t(position)].kind == ButtonKind::separator ? separator_width : button_width;
    // The button spans rows 2 to 24 of the 28-pixel bar.
    return {x, 2, x + w, bar_height - 4};
}

ToolBar::Button* ToolBar::find(int command) {
    for (Button& b : buttons_)
        if (b.kind != ButtonKind::separator && b.command == command) return &b;
    return nullptr;
}

bool ToolBar::check_button(int command, bool checked) {
    Button* b = find(command);
    if (!b) return false;
    // Notifies only when the flag really changes; a known command answers true either way.
    if (b->checked != checked) {
        b->checked = checked;
        changed(ControlChange::state);
    }
    return true;
}

bool ToolBar::enable_button(int command, bool enabled) {
    Button* b = find(command);
    if (!b) return false;
    if (b->enabled != enabled) {
        b->enabled = enabled;
        changed(ControlChange::state);
    }
    return true;
}

bool ToolBar::is_button_checked(int command) const {
    for (const Button& b : buttons_)
        if (b.kind != ButtonKind::separator && b.command == command) return b.checked;
    // An unknown command answers false, the same as an unchecked button.
    return false;
}

bool ToolBar::is_button_enabled(int command) const {
    for (const Button& b : buttons_)
        if (b.kind != ButtonKind::separator && b.command == command) return b.enabled;
    return false;
}

void ToolBar::add_tip(Rect area, std::string text) {
    tips_.push_back({area, std::move(text)});
}

std::string ToolBar::tip_at(Point p) const {
    // Searched in the order of adding, so an earlier overlapping area hides later ones.
    for (const Tip& t : tips_)
        if (t.area.contains(p)) return t.text;
    return {};
}

void ToolBar::fit_to_window() {
    move(Rect::from_size(0, 0, owner().client_size().width, rect().height()));
}

void ToolBar::user_click(int command) {
    if (!takes_user_input()) return;
    std::size_t at = 0;
    while (at < buttons_.size() && !(buttons_[at].kind != ButtonKind::separator && buttons_[at].command == command)) ++at;
    // An unknown command or a disabled button drops the click: no state changes and the window
    // hears nothing.
    if (at == buttons_.size() || !buttons_[at].enabled) return;
    Button& b = buttons_[at];
    if (b.kind == ButtonKind::check) {
        b.checked = !b.checked;
        changed(ControlChange::state);
    } else if (b.kind == ButtonKind::check_group) {
        // The group is the run of adjacent check_group buttons around the clicked one, ended by a
        // separator or any other kind; with kinds [group, group, separator, group], clicking
        // position 1 checks 1, unchecks 0 and leaves 3 alone.
        std::size_t first = at, last = at;
        while (first > 0 && buttons_[first - 1].kind == ButtonKind::check_group) --first;
        while (last + 1 < buttons_.size() && buttons_[last + 1].kind == ButtonKind::check_group) ++last;
        for (std::size_t i = first; i <= last; ++i) buttons_[i].checked = (i == at);
        changed(ControlChange::state);
    }
    // Every accepted click, push or check, reaches the window through `on_control_id_command`,
    // after the state change has been reported.
    owner().on_control_id_command(command);
}

}  // namespace platform
