// The production costs in MPP of unit types 0 to 19 of one country at a
// time. Only multiples of 5 are stored; each arrow goes to the next multiple
// of 5 its way, so every value a spinner shows is stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/framework/per_country_table_dialog.hpp"

namespace dialogs {

class COST_DIALOG : public PerCountryTableDialog {
public:
    static constexpr int template_id = 123;
    static constexpr int row_count = 20;
    static constexpr int list_id = 2464, restore_id = 2465, apply_id = 2466, legend_id = 2423;
    static constexpr int edit_id(int row) { return 2424 + row; }
    static constexpr int bar_id(int row) { return 2444 + row; }
    // Rows 18 and 19 carry their labels' ids in the other order.
    static constexpr int label_id(int row) { return row == 18 ? 2422 : row == 19 ? 2421 : 2403 + row; }
    static platform::DialogTemplate dialog_template_123();
    static PerCountryTable table();

    // The stored value of a typed text: a whole number of at most four
    // digits that is a multiple of 5.
    static std::optional<std::int32_t> accepted(const std::string& text);
    // An arrow's step from a position: the next multiple of 5 its way.
    static std::int32_t step(std::int32_t minimum, std::int32_t maximum, std::int32_t position, int code);

    COST_DIALOG(platform::Window* parent, DialogContext& context);
};

}  // namespace dialogs
