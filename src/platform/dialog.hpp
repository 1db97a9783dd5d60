// Dialogs built from a template. The dialog object makes one control object
// per template line when it is made, and keeps them for its whole life; each
// showing creates the window anew and puts every control back in its
// template state (empty lists, template captions and states), then runs
// `setup_dialog` before the window is visible.
//
// Control notifications reach `notify`, except the OK button (id 1), which
// runs `on_ok`, and a Cancel button (id 2), which runs `on_cancel`. Enter
// presses the push button that has the focus, or else the default button (or
// runs `on_ok` when there is none); Escape and the close box run
// `on_cancel`. By default `on_ok` ends the dialog with 1 and `on_cancel`
// with 2, through `terminate`.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/buttons.hpp"
#include "platform/combo_box.hpp"
#include "platform/dialog_template.hpp"
#include "platform/edit_box.hpp"
#include "platform/list_box.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/static_controls.hpp"
#include "platform/up_down.hpp"
#include "platform/window.hpp"

namespace platform {

// The kind of template line that makes a control class; none for `Control`,
// which any line makes.
template <class T>
constexpr std::optional<ControlKind> kind_of_class() {
    static_assert(std::is_base_of_v<Control, T>);
    if constexpr (std::is_same_v<T, PushButton>) return ControlKind::push_button;
    else if constexpr (std::is_same_v<T, CheckBox>) return ControlKind::check_box;
    else if constexpr (std::is_same_v<T, RadioButton>) return ControlKind::radio_button;
    else if constexpr (std::is_same_v<T, GroupBox>) return ControlKind::group_box;
    else if constexpr (std::is_same_v<T, StaticText>) return ControlKind::static_text;
    else if constexpr (std::is_same_v<T, Picture>) return ControlKind::picture;
    else if constexpr (std::is_same_v<T, EditBox>) return ControlKind::edit;
    else if constexpr (std::is_same_v<T, ListBox>) return ControlKind::list_box;
    else if constexpr (std::is_same_v<T, ComboBox>) return ControlKind::combo_box;
    else if constexpr (std::is_same_v<T, ScrollBar>) return ControlKind::scroll_bar;
    else if constexpr (std::is_same_v<T, UpDown>) return ControlKind::up_down;
    else {
        static_assert(std::is_same_v<T, Control>, "a control class no dialog template makes");
        return std::nullopt;
    }
}

// A control the code of a dialog reaches: its id and the kind its template
// line must have (none: any kind).
struct ExpectedControl {
    int id = 0;
    std::optional<ControlKind> kind;
};

class Dialog;

// A control of the dialog's template, found by id; it becomes the control
// class the receiving reference names, after checking that the template line
// of that id has the kind of that class:
//     platform::EditBox& rename_edit1 = from_template(2101);
class TemplateControl {
public:
    TemplateControl(Dialog& dialog, int id) : dialog_(dialog), id_(id) {}
    template <class T>
    operator T&() const;

private:
    Dialog& dialog_;
    int id_;
};

// Controls of the dialog's template found by a table of ids, in its order,
// as an array of the control class the receiving array names:
//     std::array<platform::EditBox*, 6> edits = from_template(edit_ids);
template <std::size_t N>
class TemplateControls {
public:
    TemplateControls(Dialog& dialog, const int (&ids)[N]) : dialog_(dialog), ids_(ids) {}
    template <class T>
    operator std::array<T*, N>() const;

private:
    Dialog& dialog_;
    const int (&ids_)[N];
};

class Dialog : public Window {
public:
    Dialog(Window* parent, DialogTemplate dialog_template);

    const DialogTemplate& dialog_template() const { return template_; }
    int resource_id() const { return template_.resource_id; }
    Window* parent() const { return parent_; }
    // The code with which the dialog ended last.
    int result_id() const { return result_id_; }
    // Whether the current showing has ended.
    bool ended() const { return ended_; }

    virtual void setup_dialog() {}
    virtual void on_ok() { terminate(answer::ok); }
    virtual void on_cancel() { terminate(answer::cancel); }
    // Ends the showing with a result.
    virtual void terminate(int result) = 0;

    void control_command(Control& control, int code) override;
    void on_close() override { on_cancel(); }

    void user_press_enter();
    void user_press_escape();

    // The template line of an id, or null.
    const ControlTemplate* template_line(int id) const;
    // Pairs the edit box `edit_id` with the scroll bar or up-down control
    // `spinner_id` whose arrows its keys press (`EditBox::spinner`); a
    // std::logic_error naming the template when either line is missing or
    // of another kind. Each up-down control is paired with its buddy when
    // the dialog is made.
    void pair_spinner(int edit_id, int spinner_id);
    // Every control the dialog's code reaches, with the kind it expects:
    // the controls found through `from_template` and, in derived dialogs,
    // the controls their field tables name.
    virtual std::vector<ExpectedControl> expected_controls() const { return found_; }

protected:
    TemplateControl from_template(int id) { return TemplateControl(*this, id); }
    template <std::size_t N>
    TemplateControls<N> from_template(const int (&ids)[N]) {
        return TemplateControls<N>(*this, ids);
    }
    // Marks a control as reached by the code and answers it, of the kind the
    // code expects; a std::logic_error naming the template when its line is
    // missing or of another kind.
    template <class T>
    T& expect(int id) {
        constexpr std::optional<ControlKind> kind = kind_of_class<T>();
        check_template_line(id, kind);
        found_.push_back({id, kind});
        return control<T>(id);
    }

    // A dialog is at least as wide as its title needs (`title_room`), so
    // that the window system shows the title whole.
    void title_changed() override;
    // Creates the window, resets the controls and runs `setup_dialog`.
    // Answers false when the dialog ended during its set-up.
    bool open_window(Window* owner);
    // Gives the focus to the default button (or the first control that can
    // take it) when the set-up left it nowhere, without notifying.
    void place_first_focus();
    int result_id_ = 0;
    bool ended_ = true;

private:
    friend class TemplateControl;
    template <std::size_t N>
    friend class TemplateControls;
    void check_template_line(int id, std::optional<ControlKind> kind) const;

    DialogTemplate template_;
    Window* parent_;
    std::vector<ExpectedControl> found_;
};

template <class T>
TemplateControl::operator T&() const {
    return dialog_.template expect<T>(id_);
}

template <std::size_t N>
template <class T>
TemplateControls<N>::operator std::array<T*, N>() const {
    std::array<T*, N> found{};
    for (std::size_t k = 0; k < N; ++k) found[k] = &dialog_.template expect<T>(ids_[k]);
    return found;
}

// What does not hold of a dialog's expected controls against its template:
// one line per control whose id the template lacks or whose line is of
// another kind ("template 119: control 2101 is \"list box\", the code
// expects \"edit box\""); empty when all hold.
std::vector<std::string> template_mismatches(const Dialog& dialog);

class ModalDialog : public Dialog {
public:
    using Dialog::Dialog;
    // Shows the dialog and returns when it has ended, with its result. The
    // parent takes no input meanwhile; timers and painting go on everywhere.
    int activate();
    void terminate(int result) override;
    bool running() const { return running_; }

private:
    bool running_ = false;
};

class ModelessDialog : public Dialog {
public:
    using Dialog::Dialog;
    // Creates and shows the dialog's window, then returns at once.
    void activate();
    // Destroys the window.
    void terminate(int result) override;
};

}  // namespace platform
