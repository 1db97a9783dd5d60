// A single-line edit box. Setting its text from the program notifies the
// window once (`edit_change`) before `set_text` returns, also when the text
// is unchanged, the box read-only or disabled, or the dialog not yet shown:
// the dialogs store every value they show through that notification. The
// typing limit and the digits-only style restrict typing only; text set by
// the program is kept whole, however long and whatever its characters.
#pragma once

#include "platform/control.hpp"

namespace platform {

class EditBox : public Control {
public:
    EditBox(Window& owner, ControlTemplate line, Rect pixels);

    void set_text(std::string text) override;

    // The most characters the user may type; the default is 30000.
    void limit_text(int characters);
    int text_limit() const { return limit_; }
    bool read_only() const { return read_only_; }
    void set_read_only(bool read_only);
    bool digits_only() const { return has_style(control_style::digits_only); }
    // Selects the whole text (what the user types next replaces it).
    void select_all();
    bool all_selected() const { return all_selected_; }

    void reset() override;

    // The user types characters at the end of the text, or over the selected
    // whole text. Each accepted character notifies once; a character past the
    // limit or, in a digits-only box, one that is not a digit is refused.
    void user_type(const std::string& characters);
    // Selects everything and types `characters` over it (an empty string
    // deletes the text).
    void user_type_over(const std::string& characters);
    // The box's text after one edit by the user, as a toolkit reports it.
    // Refused (answering false) when the limit or the digits rule forbids it.
    bool user_edit(const std::string& text);
    static bool typing_allowed(const std::string& before, const std::string& after, int limit, bool digits_only);

    // The spinner whose arrows the box's Up, Down, Page Up and Page Down
    // keys press: a scroll bar or an up-down control of the same window,
    // named by the code that pairs the box with it (never guessed from the
    // order of the controls); or null. A pairing is structure, not state: a
    // new showing keeps it.
    Control* spinner() const { return spinner_; }
    // Pairs the box with a spinner (null: none); std::invalid_argument for a
    // control of another window or of another kind.
    void set_spinner(Control* spinner);

protected:
    int set_focus_code() const override { return notification::edit_set_focus; }
    int kill_focus_code() const override { return notification::edit_kill_focus; }
    bool focusable_kind() const override { return true; }

private:
    int limit_ = 30000;
    bool read_only_ = false;
    bool all_selected_ = false;
    Control* spinner_ = nullptr;
};

}  // namespace platform
