/*
 * Keeps a list box's entries (text, data and a selection flag each) plus a top index, and reports
 * each edit through `changed`. Bad positions make `at` throw, except where a method clamps or
 * ignores them. Only the user methods, which first check `takes_user_input`, move the focus and
 * `send` notifications.
 */
#include "platform/list_box.hpp"

#include <stdexcept>

namespace platform {

const ListBox::Entry& ListBox::at(int position) const {
    // This is the bounds check behind every accessor. With 3 entries, positions 0 to 2 pass, while
    // 3 or -1 throw.
    if (position < 0 || position >= count())
        throw std::out_of_range("list box " + std::to_string(id()) + " has no entry " + std::to_string(position));
    return entries_[std::size_t(position)];
}

void ListBox::reset_content() {
    entries_.clear();
    top_index_ = 0;
    changed(ControlChange::items);
}

int ListBox::insert(int position, std::string text) {
    // Any position outside 0..count, -1 included, appends: with 3 entries, insert(7, ...) lands at
    // position 3 and answers 3.
    if (position < 0 || position > count()) position = count();
    entries_.insert(entries_.begin() + position, Entry{std::move(text), 0, false});
    changed(ControlChange::item_inserted, position);
    return position;
}

void ListBox::remove(int position) {
    // Called only so that a bad position throws before the erase.
    at(position);
    entries_.erase(entries_.begin() + position);
    // Keeps the top index on an existing entry; an emptied list goes back to 0.
    if (top_index_ >= count()) top_index_ = count() > 0 ? count() - 1 : 0;
    changed(ControlChange::item_removed, position);
}

const std::string& ListBox::entry_text(int position) const {
    return at(position).text;
}

void ListBox::set_entry_data(int position, std::intptr_t data) {
    at(position);
    entries_[std::size_t(position)].data = data;
}

std::intptr_t ListBox::entry_data(int position) const {
    return at(position).data;
}

int ListBox::selection() const {
    for (int i = 0; i < count(); ++i)
        if (entries_[std::size_t(i)].selected) return i;
    return -1;
}

void ListBox::set_selection(int position) {
    // A position past the end, like any negative one, matches no entry, so the loop clears every
    // selection.
    if (position >= count()) position = -1;
    bool any = false;
    for (int i = 0; i < count(); ++i) {
        bool want = (i == position);
        if (entries_[std::size_t(i)].selected != want) any = true;
        entries_[std::size_t(i)].selected = want;
    }
    // Only scrolls up, so that a selection above the top becomes the top; a selection below the
    // visible part leaves the top index alone.
    if (position >= 0 && (position < top_index_)) top_index_ = position;
    if (any) changed(ControlChange::selection);
}

bool ListBox::is_selected(int position) const {
    return at(position).selected;
}

void ListBox::set_selected(int position, bool selected) {
    if (position == -1) {
        for (Entry& e : entries_) e.selected = selected;
    } else {
        at(position);
        // Selecting in a single-selection list goes through set_selection, so the other entries
        // are cleared and one change is reported.
        if (!multiple_selection() && selected) {
            set_selection(position);
            return;
        }
        entries_[std::size_t(position)].selected = selected;
    }
    changed(ControlChange::selection);
}

int ListBox::selected_count() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.selected ? 1 : 0;
    return n;
}

std::vector<int> ListBox::selected_positions() const {
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
        if (entries_[std::size_t(i)].selected) out.push_back(i);
    return out;
}

void ListBox::set_top_index(int position) {
    if (position < 0 || position >= count()) return;
    top_index_ = position;
    changed(ControlChange::selection);
}

void ListBox::reset() {
    Control::reset();
    entries_.clear();
    top_index_ = 0;
}

void ListBox::user_click(int position) {
    if (!takes_user_input() || position < 0 || position >= count()) return;
    user_focus();
    if (multiple_selection()) {
        entries_[std::size_t(position)].selected = !entries_[std::size_t(position)].selected;
        changed(ControlChange::selection);
    } else {
        set_selection(position);
    }
    send(notification::list_selection_change);
}

void ListBox::user_double_click(int position) {
    if (!takes_user_input() || position < 0 || position >= count()) return;
    // Selects through user_click first, so the selection-change notice goes out before the
    // double-click one.
    user_click(position);
    send(notification::list_double_click);
}

}  // namespace platform

namespace platform {

void ListBox::user_double_click_notification(int position) {
    if (!takes_user_input() || position < 0 || position >= count()) return;
    send(notification::list_double_click);
}

}  // namespace platform
