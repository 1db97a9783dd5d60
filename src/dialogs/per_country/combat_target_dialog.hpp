// The combat values of one combat target (unit types 0 to 21, then the
// resource kinds 0 to 7 as targets 22 to 29) of one country at a time: 28
// values in read-only boxes moved by their spinners, marked against the
// country's default records. The rows a target has no use for stay
// disabled. Restore Defaults and Apply Data copy whole records.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dialogs/framework/dialog_form.hpp"
#include "model/records/combat_target_struct.hpp"
#include "shell/apply_dialog.hpp"

namespace dialogs {

class COMBAT_TARGET_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 120;
    static constexpr int value_count = 28;
    static constexpr int target_count = 30;
    static constexpr int target_list = 2289, country_list = 2291, restore_button = 2292, apply_button = 2293,
                         legend = 2295;
    // Value k, 1 to 28.
    static constexpr int edit_id(int k) { return k == 28 ? 2290 : 2200 + k; }
    static constexpr int bar_id(int k) { return k == 28 ? 2294 : 2227 + k; }
    static constexpr int label_id(int k) { return 2260 + k; }
    static platform::DialogTemplate dialog_template_120();

    // Whether value k is disabled for target s.
    static bool row_disabled(int target, int k);

    COMBAT_TARGET_DIALOG(platform::Window* parent, DialogContext& context);

    std::int32_t current_country() const { return current_country_; }
    void set_country_list();
    void set_target_list();
    void show_previously_entered_info();
    void set_scroll_bars();
    shell::APPLY_DIALOG& apply_dialog();

protected:
    void fill() override;
    void after_notify(platform::Control& control, int code) override;
    void after_scroll(platform::ScrollBar& bar, int code) override;

private:
    int target();
    model::COMBAT_TARGET_STRUCT& record(std::int32_t country, int target);
    const model::COMBAT_TARGET_STRUCT* default_record(std::int32_t country, int target);
    void write_value(int k);
    void mark(int k, double value);
    void copy_records(bool restore);

    std::int32_t current_country_ = 0;
    std::optional<campaign_files::DefaultTables> defaults_;
    std::unique_ptr<shell::APPLY_DIALOG> apply_dialog_;
};

}  // namespace dialogs
