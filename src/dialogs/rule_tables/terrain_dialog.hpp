// The terrain defence table of the open campaign: for clear ground, eleven
// terrains and eight resources, seven defence bonuses and the maximum
// entrenchment.
#pragma once

#include "dialogs/framework/rule_table_dialog.hpp"

namespace dialogs {

class TERRAIN_DIALOG : public RuleTableDialog {
public:
    static constexpr int template_id = 115;
    static constexpr int row_count = 20;
    static constexpr int list_id = 1728;
    static platform::DialogTemplate dialog_template_115();
    static RuleTable table(TERRAIN_DIALOG* self);

    TERRAIN_DIALOG(platform::Window* parent, DialogContext& context);

    // Value k (1 to 8): edit box 1711 + k, bar 1719 + k, label 1702 + k.
    static constexpr int edit_id(int k) { return 1711 + k; }
    static constexpr int bar_id(int k) { return 1719 + k; }
    static constexpr int label_id(int k) { return 1702 + k; }
};

}  // namespace dialogs
