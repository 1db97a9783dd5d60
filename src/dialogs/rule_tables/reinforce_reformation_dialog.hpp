// The reinforcement and reformation table of the open campaign, for the unit
// types HQ to partisans: two reinforcement costs, and the reformable switch
// with the three reformation values it enables. Partisans are never
// reformed: on their row the switch and its values stay disabled.
#pragma once

#include "dialogs/framework/rule_table_dialog.hpp"
#include "model/ids.hpp"

namespace dialogs {

class REINFORCE_REFORMATION_DIALOG : public RuleTableDialog {
public:
    static constexpr int template_id = 141;
    static constexpr int row_count = 20;
    static constexpr int list_id = 4210;
    static constexpr int check_id = 4216;
    static constexpr int partisans_row = model::UNIT_ID_CONSTANTS::partisans;
    static platform::DialogTemplate dialog_template_141();
    static RuleTable table(REINFORCE_REFORMATION_DIALOG* self);

    REINFORCE_REFORMATION_DIALOG(platform::Window* parent, DialogContext& context);

    // Value n (1 to 5): edit box 4210 + n, bar 4216 + n, label 4203 + n.
    static constexpr int edit_id(int n) { return 4210 + n; }
    static constexpr int bar_id(int n) { return 4216 + n; }
    static constexpr int label_id(int n) { return 4203 + n; }
};

}  // namespace dialogs
