// Drop-down list boxes. Their text is the selected entry's: nothing can be
// typed into them, so a selection is only ever one of the entries. As with
// list boxes, only the user's actions and the focus notify.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/control.hpp"

namespace platform {

class ComboBox : public Control {
public:
    using Control::Control;

    void reset_content();
    int insert(int position, std::string text);
    int add(std::string text) { return insert(-1, std::move(text)); }
    void remove(int position);
    int count() const { return int(entries_.size()); }
    const std::string& entry_text(int position) const;
    void set_entry_data(int position, std::intptr_t data);
    std::intptr_t entry_data(int position) const;

    int selection() const { return selection_; }
    // -1 clears the selection; a position past the end clears it too.
    void set_selection(int position);
    // Answers the first position whose text equals `text`, or -1.
    int find_exact(const std::string& text) const;
    const std::string& text() const;

    bool dropped_down() const { return dropped_down_; }

    void reset() override;

    // The user opens the list, picks an entry (opening and closing the list
    // around it), or closes the list.
    void user_drop_down();
    void user_select(int position);
    void user_close_up();

protected:
    int set_focus_code() const override { return notification::combo_set_focus; }
    int kill_focus_code() const override { return notification::combo_kill_focus; }
    bool focusable_kind() const override { return true; }

private:
    struct Entry {
        std::string text;
        std::intptr_t data = 0;
    };
    const Entry& at(int position) const;
    std::vector<Entry> entries_;
    int selection_ = -1;
    bool dropped_down_ = false;
};

}  // namespace platform
