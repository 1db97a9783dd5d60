/*
 * Builds the combat data dialog: a form template of eighteen edit boxes, each with a scroll bar
 * and a caption, and a rule table that binds each box to one entry of the campaign's combat list.
 * table runs in the constructor's initializer and passes the finished table to RuleTableDialog;
 * self is only captured by the callbacks there, not used. Entries 1 to 11 sit in the left group as
 * reals shown in twentieths, and entries 12 to 18 sit in the right group as whole numbers bounded
 * by the shared range table.
 */
#include "dialogs/rule_tables/combat_dialog.hpp"

#include "campaign_files/value_ranges.hpp"
#include "support/failure.hpp"

namespace dialogs {

using namespace platform;

namespace {

// Indexed by value i - 1, so the order must follow the combat list: caption i - 1 labels the box
// bound to entry i.
const char* const label_captions[COMBAT_DIALOG::value_count] = {
    "Attack", "Attack Victory", "Defense (Ground)", "Defense (Bombardment Air)", "Sub Raiding", "Resource Attack",
    "Naval Bombardment", "Attacker's HQ (Attacker Losses < Defender Losses) (+)",
    "Defender's HQ (Attacker Losses < Defender Losses) (-)", "Attacker's HQ (Attacker Losses >= Defender Losses) (-)",
    "Defender's HQ (Attacker Losses >= Defender Losses) (+)", "Max Unit Experience", "Combat Losses +/- (Attacker)",
    "Combat Losses +/- (Defender)", "Naval Supply Loss From Combat (Attacker)",
    "Naval Supply Loss From Combat (Defender)", "Hidden Attacker Readiness Bonus", "Blitz Attack Readiness Bonus"};

using campaign_files::value_ranges::combat_value_ranges;
// Keeps the caption table and the range table the same length, so indexing both by i - 1 stays in
// bounds.
static_assert(COMBAT_DIALOG::value_count == campaign_files::value_ranges::combat_values);

}  // namespace

DialogTemplate COMBAT_DIALOG::dialog_template_137() {
    const std::uint32_t edit_style = control_style::read_only | control_style::digits_only |
                                     control_style::right_aligned | control_style::horizontal_scroll;
    std::vector<ControlTemplate> controls = {group_box(1401, "Experience Point Allotment", 12, 6, 288, 222),
                                             group_box(1402, "General", 305, 6, 277, 222)};
    // Values 1 to 11 fill the left group and 12 to 18 the right, 18 units per row: value 11 lands
    // at y 24 + 18 * 10 = 204, and value 12 starts again at x 318, y 24.
    for (int i = 1; i <= value_count; ++i) {
        const bool left = i <= 11;
        const int y = 24 + 18 * (left ? i - 1 : i - 12);
        const int x = left ? 24 : 318;
        controls.push_back(edit_box(edit_id(i), x, y, 25, 12, edit_style));
        controls.push_back(scroll_bar(bar_id(i), x + 26, y, 12, 12));
        controls.push_back(static_text(label_id(i), label_captions[i - 1], x + 44, y, left ? 222 : 210, 18));
    }
    controls.push_back(static_text(1421, "*Custom Values", 12, 235, 210, 14));
    controls.push_back(push_button(1, "OK", 533, 235, 50, 14, control_style::default_button));
    return form_template(template_id, "Combat Data", 596, 258, std::move(controls));
}

RuleTable COMBAT_DIALOG::table(COMBAT_DIALOG* self) {
    RuleTable t;
    t.form.dialog_template = dialog_template_137();
    t.form.class_name = "combat_dialog";
    t.form.caption_key = "#COMBAT=";
    // Keys 1 to 21 cover ids 1401 to 1421: the two group boxes, the eighteen value labels
    // (label_id(i) takes key i + 2) and the legend.
    for (int k = 1; k <= 21; ++k) t.form.labels.emplace_back(1400 + k, "#COMBAT_TEXT_" + std::to_string(k) + "=");
    t.form.labels.emplace_back(1, "#OK=");
    t.rows_needed = value_count;
    // Reports the campaign list's length, or 0 when the campaign holds no combat list.
    t.campaign_rows = [self] {
        const auto& list = self->campaign()->combat_list();
        return list ? std::size_t(list->count()) : std::size_t(0);
    };
    for (int i = 1; i <= value_count; ++i) {
        RulePair p;
        p.edit_id = edit_id(i);
        p.bar_id = bar_id(i);
        p.label_id = label_id(i);
        p.label_key = "#COMBAT_TEXT_" + std::to_string(i + 2) + "=";
        p.minimum = 0;
        // Values 1 to 11 in twentieths of their one-wide range (the two held
        // negative shown as their magnitude), the others as whole numbers.
        const campaign_files::value_ranges::Range range = combat_value_ranges[static_cast<std::size_t>(i - 1)];
        if (i <= 11) {
            // A range of width 1 gives a bar from 0 to 20; the flag passed to twentieths is
            // whether the range's low bound is below zero.
            p.maximum = 20 * (range.high - range.low);
            p.form = DisplayForm::twentieths(range.low < 0);
            p.real = true;
        } else {
            p.minimum = range.low;
            p.maximum = range.high;
            p.form = DisplayForm::integer();
        }
        // Entries are indexed from 1 by i and the row argument is ignored; an edited value is
        // stored back as a float.
        p.get = [self, i](int) { return double(self->campaign()->combat_list()->i_th(i)); };
        p.set = [self, i](int, double v) { self->campaign()->combat_list()->put_i_th(float(v), i); };
        p.default_of = [self, i](int) -> std::optional<double> {
            const campaign_files::DefaultTables* d = self->defaults();
            // No default is offered when there are no default tables, they hold no combat list, or
            // that list is shorter than i.
            if (!d || !d->combat_list || d->combat_list->count() < i) return std::nullopt;
            return double(d->combat_list->i_th(i));
        };
        t.pairs.push_back(std::move(p));
    }
    return t;
}

COMBAT_DIALOG::COMBAT_DIALOG(Window* parent, DialogContext& context)
    : RuleTableDialog(parent, context, table(this)) {}

}  // namespace dialogs
