// The research of the six majors, one country at a time: for each of the 18
// technologies its level, maximum level, chits assigned, maximum chits and
// the cost of one chit, and the country's maximum research MPP, the budget
// the chits may cost together. A raise that would take the chits' total
// cost over the budget is refused with a warning. Costs step by 25 and the
// budget by 50, always to the next multiple their way, so every value shown
// is stored. Nothing is marked against the defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "dialogs/framework/per_country_table_dialog.hpp"
#include "model/records/research.hpp"

namespace dialogs {

class ADVANCED_RESEARCH_DIALOG;

// The research record of a country of the open campaign; a failure when it
// has none.
model::RESEARCH& research_of(PerCountryTableDialog& dialog, std::int32_t country);

// The copy routine of a table over research records: group g of the
// source country's record, or of a new record for the defaults, into the
// target country's, by the given group copy.
std::function<bool(std::int32_t target, const CopySource& source, std::size_t group)> research_copy(
    PerCountryTableDialog& dialog, void (*copy_group)(model::RESEARCH&, const model::RESEARCH&, std::size_t));

class RESEARCH_DIALOG : public PerCountryTableDialog {
public:
    static constexpr int template_id = 125;
    static constexpr int technology_count = 18;
    // Slots 1 to 90: technology t, column j (1 level, 2 maximum level,
    // 3 chits, 4 maximum chits, 5 cost) is slot 5t + j; slot 91 the maximum
    // research MPP; slot 92 (no bar) the current research MPP.
    static constexpr int slot_count = 92;
    static constexpr int list_id = 2806, restore_id = 2807, apply_id = 2808, advanced_id = 4717;
    static constexpr int edit_id(int slot) { return 2622 + slot; }
    static constexpr int bar_id(int slot) { return 2714 + slot; }
    static constexpr int slot(int technology, int column) { return 5 * technology + column; }
    static constexpr int technology_label_id(int technology) { return 2603 + technology; }
    static constexpr int max_mpp_slot = 91, current_mpp_slot = 92;
    static platform::DialogTemplate dialog_template_125();

    // The row form of a slot: its range, and the multiple its arrows keep.
    static RowForm row_form(int slot);
    // Whether the up arrow on a slot is refused by the budget: the chits'
    // total cost after the raise would exceed the maximum research MPP.
    static bool raise_refused(const model::RESEARCH& research, int slot);
    // Copies group g (technology 0 to 17, or 18: the maximum research MPP)
    // from the source into the target, then raises the target's maximum
    // research MPP to its chits' total cost when it is below.
    static void copy_group(model::RESEARCH& target, const model::RESEARCH& source, std::size_t group);

    RESEARCH_DIALOG(platform::Window* parent, DialogContext& context);
    ~RESEARCH_DIALOG() override;

    // Made at its first use, with this dialog as parent, and kept.
    ADVANCED_RESEARCH_DIALOG& advanced_research_dialog();

protected:
    void show_more() override;
    void after_notify(platform::Control& control, int code) override;
    void after_scroll(platform::ScrollBar& bar, int code) override;

private:
    PerCountryTable table();
    model::RESEARCH& research(std::int32_t country);

    std::unique_ptr<ADVANCED_RESEARCH_DIALOG> advanced_research_dialog_;
};

}  // namespace dialogs
