// The resource table of the open campaign: for ports, oil, mines, villages,
// cities, capitals and fortresses, the value per strength point and the
// maximum strength.
#pragma once

#include "dialogs/framework/rule_table_dialog.hpp"

namespace dialogs {

class RESOURCE_DIALOG : public RuleTableDialog {
public:
    static constexpr int template_id = 116;
    static constexpr int row_count = 7;
    static constexpr int list_id = 1810;
    static constexpr int edit_ids[2] = {1808, 1809};
    static constexpr int bar_ids[2] = {1806, 1807};
    static constexpr int label_ids[2] = {1803, 1804};
    static platform::DialogTemplate dialog_template_116();
    static RuleTable table(RESOURCE_DIALOG* self);

    RESOURCE_DIALOG(platform::Window* parent, DialogContext& context);
};

}  // namespace dialogs
