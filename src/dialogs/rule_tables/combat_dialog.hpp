// The combat values of the open campaign: eleven experience allotments, reals
// in twentieths (two of them negative), and seven whole numbers.
#pragma once

#include "dialogs/framework/rule_table_dialog.hpp"

namespace dialogs {

class COMBAT_DIALOG : public RuleTableDialog {
public:
    static constexpr int template_id = 137;
    static constexpr int value_count = 18;
    static platform::DialogTemplate dialog_template_137();
    static RuleTable table(COMBAT_DIALOG* self);

    COMBAT_DIALOG(platform::Window* parent, DialogContext& context);

    // Value i (1 to 18): edit box 1421 + i, bar 1439 + i, label 1402 + i.
    static constexpr int edit_id(int i) { return 1421 + i; }
    static constexpr int bar_id(int i) { return 1439 + i; }
    static constexpr int label_id(int i) { return 1402 + i; }
};

}  // namespace dialogs
