/*
 * Keeps a combo box's entries, the selected position and whether the list is open. Program calls
 * report their changes to the backend through `changed`, while the `user_` calls also send
 * notifications to the window, in the order drop-down, selection change, close-up.
 */
#include "platform/combo_box.hpp"

#include <stdexcept>

namespace platform {

const ComboBox::Entry& ComboBox::at(int position) const {
    if (position < 0 || position >= count())
        throw std::out_of_range("combo box " + std::to_string(id()) + " has no entry " + std::to_string(position));
    return entries_[std::size_t(position)];
}

void ComboBox::reset_content() {
    entries_.clear();
    selection_ = -1;
    changed(ControlChange::items);
}

int ComboBox::insert(int position, std::string text) {
    // Any out-of-range position, -1 included, appends.
    if (position < 0 || position > count()) position = count();
    entries_.insert(entries_.begin() + position, Entry{std::move(text), 0});
    // Keeps the selection on the same entry: with entry 2 selected, inserting at 1 or at 2 moves
    // the selection to 3.
    if (selection_ >= position) ++selection_;
    changed(ControlChange::item_inserted, position);
    return position;
}

void ComboBox::remove(int position) {
    // Throws out_of_range before anything is erased.
    at(position);
    entries_.erase(entries_.begin() + position);
    // Removing the selected entry clears the selection; removing one before it shifts it down by
    // one.
    if (selection_ == position) selection_ = -1;
    else if (selection_ > position) --selection_;
    changed(ControlChange::item_removed, position);
}

const std::string& ComboBox::entry_text(int position) const {
    return at(position).text;
}

void ComboBox::set_entry_data(int position, std::intptr_t data) {
    at(position);
    entries_[std::size_t(position)].data = data;
}

std::intptr_t ComboBox::entry_data(int position) const {
    return at(position).data;
}

void ComboBox::set_selection(int position) {
    if (position < 0 || position >= count()) position = -1;
    // Selecting the current position again reports nothing.
    if (selection_ == position) return;
    selection_ = position;
    changed(ControlChange::selection);
}

int ComboBox::find_exact(const std::string& text) const {
    for (int i = 0; i < count(); ++i)
        if (entries_[std::size_t(i)].text == text) return i;
    return -1;
}

const std::string& ComboBox::text() const {
    static const std::string none;
    return selection_ >= 0 ? entries_[std::size_t(selection_)].text : none;
}

void ComboBox::reset() {
    Control::reset();
    entries_.clear();
    selection_ = -1;
    dropped_down_ = false;
}

void ComboBox::user_drop_down() {
    // Opening an open list notifies nothing, so user_select on a list that is already open sends
    // no second drop-down.
    if (!takes_user_input() || dropped_down_) return;
    user_focus();
    dropped_down_ = true;
    send(notification::combo_drop_down);
}

void ComboBox::user_select(int position) {
    // An invalid position is ignored as a whole: no focus change, no notification.
    if (!takes_user_input() || position < 0 || position >= count()) return;
    user_drop_down();
    set_selection(position);
    send(notification::combo_selection_change);
    user_close_up();
}

void ComboBox::user_close_up() {
    if (!dropped_down_) return;
    dropped_down_ = false;
    send(notification::combo_close_up);
}

}  // namespace platform
