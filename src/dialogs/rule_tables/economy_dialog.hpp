// The economy record of the open campaign: turn lengths per season or one
// fixed length, alternate or simultaneous turns, and MPP collection. A
// stored length outside its range is brought to the nearer bound as soon as
// the dialog shows it. Values and switches are marked while they differ
// from what a new record starts with; the switches enable the fields they
// govern.
#pragma once

#include <functional>
#include <vector>

#include "dialogs/framework/rule_table_dialog.hpp"
#include "model/records/economy.hpp"

namespace dialogs {

class ECONOMY_DIALOG : public RuleTableDialog {
public:
    static constexpr int template_id = 127;
    // Spring, summer, fall, winter, fixed length, normalization period.
    static constexpr int edit_ids[6] = {2913, 2914, 2915, 2916, 2917, 2918};
    static constexpr int bar_ids[6] = {2921, 2922, 2923, 2924, 2925, 2926};
    static constexpr int label_ids[6] = {2903, 2904, 2905, 2906, 2907, 2908};
    static constexpr int seasonal_id = 2909, daily_id = 2910, alternate_id = 2911, simultaneous_id = 2912;
    static constexpr int none_id = 2919, normalized_id = 2920;
    static platform::DialogTemplate dialog_template_127();
    static RuleTable table(ECONOMY_DIALOG* self);

    ECONOMY_DIALOG(platform::Window* parent, DialogContext& context);

protected:
    void fill() override;
    void after_notify(platform::Control& control, int code) override;

private:
    model::ECONOMY& economy();
    void show_switches();
};

}  // namespace dialogs
