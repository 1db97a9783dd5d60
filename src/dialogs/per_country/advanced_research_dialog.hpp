// The further research settings of every listed country: the increments of
// combat target values, action points, strike range and percentages, the
// accuracy losses, the progression per chit, the submarine and bombardment
// values, and for minors the "upgradable minors" switch with the relative
// cost. The 34 value rows are one table; each label carries "*" while its
// value differs from that of a new research record. Showing a major clears
// its "upgradable minors" switch. Restore Defaults and Apply Data work over
// nine groups of values.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "dialogs/framework/per_country_table_dialog.hpp"
#include "model/records/research.hpp"

namespace dialogs {

class UPGRADES_DIALOG;

class ADVANCED_RESEARCH_DIALOG : public PerCountryTableDialog {
public:
    static constexpr int template_id = 139;
    static constexpr int row_count = 34;
    static constexpr int group_count = 9;
    static constexpr int list_id = 4012, check_id = 4011, legend_id = 3944, restore_id = 4013, apply_id = 4014,
                         upgrades_id = 4015;

    // Where a row's value lives in a research record.
    enum class Field {
        combat_target_increment,  // combat_target_values_increment_array[index]
        increment,                // increment_array[index]
        progression,              // progression_array[index]
        artillery_accuracy_loss,
        rockets_accuracy_loss,
        initial_dive,
        raid_multiplier,
        initial_bombardment,
        relative_cost,
    };
    // The label: a technology's name, or a key's text; then a literal.
    struct Label {
        int technology = -1;
        const char* key = nullptr;
        const char* suffix = "";
    };
    // One value row: its controls and place, its label, its field, its
    // spinner range and scale, and the value of a new research record.
    struct Row {
        int edit_id, bar_id, label_id;
        int x, y, label_width;
        const char* caption;
        Label label;
        Field field;
        std::int32_t index;
        std::int32_t minimum, maximum;
        double scale;
        double default_value;
    };
    static const std::array<Row, row_count>& rows();
    // The row whose controls the template holds hidden.
    static constexpr int hidden_row = 30;
    // The row the check box enables.
    static constexpr int relative_cost_row = 33;

    static double value_of(const model::RESEARCH& research, const Row& row);
    static void set_value(model::RESEARCH& research, const Row& row, double value);
    // Copies group g from the source into the target; the combat target
    // increments and the progression go over as copies of the whole arrays.
    static void copy_group(model::RESEARCH& target, const model::RESEARCH& source, std::size_t group);
    static const std::array<const char*, group_count>& group_keys();

    static platform::DialogTemplate dialog_template_139();

    ADVANCED_RESEARCH_DIALOG(platform::Window* parent, DialogContext& context);
    ~ADVANCED_RESEARCH_DIALOG() override;

    // Made at its first use, with this dialog as parent, and kept.
    UPGRADES_DIALOG& upgrades_dialog();

protected:
    void show_more() override;
    void after_notify(platform::Control& control, int code) override;

private:
    PerCountryTable table();
    model::RESEARCH& research(std::int32_t country);
    std::string label_text(const Row& row);
    void enable_relative_cost(bool enabled);
    void mark_check_box(bool differs);

    std::unique_ptr<UPGRADES_DIALOG> upgrades_dialog_;
};

}  // namespace dialogs
