// The build delays in months, 0 to 60, of unit types 0 to 18 of one country
// at a time.
#pragma once

#include "dialogs/framework/per_country_table_dialog.hpp"

namespace dialogs {

class DELAY_DIALOG : public PerCountryTableDialog {
public:
    static constexpr int template_id = 124;
    static constexpr int row_count = 19;
    static constexpr int list_id = 2561, restore_id = 2562, apply_id = 2563, legend_id = 2522;
    static constexpr int edit_id(int row) { return 2542 + row; }
    static constexpr int bar_id(int row) { return 2523 + row; }
    static constexpr int label_id(int row) { return row == 0 ? 2502 : 2503 + row; }
    static platform::DialogTemplate dialog_template_124();
    static PerCountryTable table();

    DELAY_DIALOG(platform::Window* parent, DialogContext& context);
};

}  // namespace dialogs
