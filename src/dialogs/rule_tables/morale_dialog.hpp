// The morale record of the open campaign: nineteen values, stepped by 5 from
// 0 to 100, each marked while it differs from the value a new record starts
// with. A stored value off that grid is shown as it is until it is stepped.
#pragma once

#include "dialogs/framework/rule_table_dialog.hpp"

namespace dialogs {

class MORALE_DIALOG : public RuleTableDialog {
public:
    static constexpr int template_id = 143;
    static constexpr int value_count = 19;
    // Per value n (index n - 1), in the order the dialog shows them.
    static constexpr int edit_ids[value_count] = {4406, 4409, 4412, 4415, 4418, 4421, 4424, 4427, 4431, 4433,
                                                  4437, 4439, 4443, 4445, 4449, 4451, 4455, 4458, 4461};
    static constexpr int bar_ids[value_count] = {4405, 4411, 4414, 4417, 4420, 4423, 4426, 4429, 4432, 4435,
                                                 4438, 4441, 4444, 4447, 4450, 4453, 4456, 4459, 4462};
    static constexpr int label_ids[value_count] = {4402, 4410, 4413, 4416, 4419, 4422, 4425, 4428, 4434, 4436,
                                                   4440, 4442, 4446, 4448, 4452, 4454, 4457, 4460, 4463};
    static constexpr int group_ids[6] = {4401, 4403, 4404, 4407, 4408, 4430};
    static constexpr int legend_id = 4464;
    static platform::DialogTemplate dialog_template_143();
    static RuleTable table(MORALE_DIALOG* self);

    MORALE_DIALOG(platform::Window* parent, DialogContext& context);
};

}  // namespace dialogs
