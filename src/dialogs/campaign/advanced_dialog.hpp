// The open campaign's option switches and option numbers, shown over the
// campaign data dialog (its parent, through which it reaches the main
// window). Every change is in the campaign at once; OK, Escape and the
// close box end the showing and keep it. Three switches enable the controls
// that depend on them; a disabled control keeps its value.
#pragma once

#include <array>

#include "dialogs/framework/dialog_form.hpp"

namespace dialogs {

class ADVANCED_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 134;
    // Spin fields 1 to 5: countdown start, land minimum supply and minimum
    // connection supply, air minimum supply and minimum connection supply.
    static constexpr int edit_ids[5] = {3534, 3535, 3536, 3537, 3538};
    static constexpr int bar_ids[5] = {3539, 3540, 3541, 3542, 3543};
    static constexpr int turns_remaining_id = 3517, land_id = 3524, air_id = 3533;
    static platform::DialogTemplate dialog_template_134();

    ADVANCED_DIALOG(platform::Window* parent, DialogContext& context);

protected:
    void fill() override;
    void after_notify(platform::Control& control, int code) override;
    void after_scroll(platform::ScrollBar& bar, int code) override;

private:
    void set_scroll_bars();
    void enable_dependents();

    std::array<platform::EditBox*, 5> edits_ = from_template(edit_ids);
    std::array<platform::ScrollBar*, 5> bars_ = from_template(bar_ids);
};

}  // namespace dialogs
