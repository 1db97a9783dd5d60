// The movement cost table of the open campaign: the costs of the ten land
// terrains, three penalties, six weather costs and three percentages in
// steps of 5. Each box shows what the table holds: a stored value outside
// its range, or a percentage between two steps, is brought to its bar's
// position as the dialog opens.
#pragma once

#include "dialogs/framework/rule_table_dialog.hpp"

namespace dialogs {

class MOVEMENT_COST_DIALOG : public RuleTableDialog {
public:
    static constexpr int template_id = 136;
    static constexpr int value_count = 22;
    static constexpr int edit_ids[value_count] = {3727, 3728, 3729, 3730, 3731, 3732, 3733, 3734,
                                                  3735, 3736, 3737, 3738, 3739, 3742, 3745, 3748,
                                                  3751, 3754, 3757, 3758, 3759, 3766};
    static constexpr int bar_ids[value_count] = {3715, 3716, 3717, 3718, 3719, 3720, 3721, 3722,
                                                 3723, 3724, 3725, 3726, 3741, 3744, 3747, 3750,
                                                 3753, 3756, 3763, 3764, 3765, 3768};
    static constexpr int label_ids[value_count] = {3702, 3703, 3704, 3705, 3706, 3707, 3708, 3709,
                                                   3710, 3711, 3712, 3713, 3714, 3740, 3743, 3746,
                                                   3749, 3752, 3755, 3760, 3761, 3762};
    static platform::DialogTemplate dialog_template_136();
    static RuleTable table(MOVEMENT_COST_DIALOG* self);

    MOVEMENT_COST_DIALOG(platform::Window* parent, DialogContext& context);

protected:
    void fill() override;
};

}  // namespace dialogs
