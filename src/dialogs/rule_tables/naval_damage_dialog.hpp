// The naval damage table of the open campaign: for each of the seven naval
// unit types, the storm trigger and the least and most strength a storm
// takes. The least loss is never stepped above the most.
#pragma once

#include "dialogs/framework/rule_table_dialog.hpp"

namespace dialogs {

class NAVAL_DAMAGE_DIALOG : public RuleTableDialog {
public:
    static constexpr int template_id = 140;
    static constexpr int row_count = 7;
    static constexpr int list_id = 4101;
    static constexpr int edit_ids[3] = {4108, 4109, 4110};
    static constexpr int bar_ids[3] = {4111, 4112, 4113};
    static constexpr int label_ids[3] = {4104, 4105, 4106};
    static platform::DialogTemplate dialog_template_140();
    static RuleTable table(NAVAL_DAMAGE_DIALOG* self);

    NAVAL_DAMAGE_DIALOG(platform::Window* parent, DialogContext& context);
};

}  // namespace dialogs
