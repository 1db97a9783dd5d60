// List boxes: entries in the order the program inserts them (never sorted),
// each with a number of data. A single-selection list has at most one
// selected entry; in a multiple-selection list each click toggles one entry.
// Selecting, inserting and emptying from the program notify nothing; the
// user's selection, double click and the focus moving in and out notify.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/control.hpp"

namespace platform {

class ListBox : public Control {
public:
    using Control::Control;

    bool multiple_selection() const { return has_style(control_style::multiple_selection); }

    void reset_content();
    // Inserts at a position (-1 or the count: at the end); answers the position.
    int insert(int position, std::string text);
    int add(std::string text) { return insert(-1, std::move(text)); }
    void remove(int position);
    int count() const { return int(entries_.size()); }
    const std::string& entry_text(int position) const;
    void set_entry_data(int position, std::intptr_t data);
    std::intptr_t entry_data(int position) const;

    // Single selection: the selected position, or -1. Setting -1 clears it.
    int selection() const;
    void set_selection(int position);
    // Multiple selection: one entry's state, or every entry's with -1.
    bool is_selected(int position) const;
    void set_selected(int position, bool selected);
    int selected_count() const;
    // The selected positions in increasing order.
    std::vector<int> selected_positions() const;

    // The first entry shown and the entry with the focus rectangle.
    int top_index() const { return top_index_; }
    void set_top_index(int position);

    void reset() override;

    // The user clicks an entry: a single-selection list selects it, a
    // multiple-selection list toggles it; then one notification.
    void user_click(int position);
    void user_double_click(int position);
    // Only the double click's own notification, for toolkits that report
    // the clicks of a double click as clicks already.
    void user_double_click_notification(int position);

protected:
    int set_focus_code() const override { return notification::list_set_focus; }
    int kill_focus_code() const override { return notification::list_kill_focus; }
    bool focusable_kind() const override { return true; }

private:
    struct Entry {
        std::string text;
        std::intptr_t data = 0;
        bool selected = false;
    };
    const Entry& at(int position) const;
    std::vector<Entry> entries_;
    int top_index_ = 0;
};

}  // namespace platform
