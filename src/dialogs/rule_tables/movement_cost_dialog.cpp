/*
 * Builds the movement cost dialog and binds its twenty-two fields, in order, to entries 1 to 22 of
 * the campaign's movement cost list. Entries 1 to 19 are costs shown through a text-per-value
 * form, and entries 20 to 22 are percentages in steps of 5. The table built at construction
 * carries a placeholder form for the costs; fill swaps in the localized form and adds the percent
 * sign to the percentage labels before the base fill shows the values.
 */
#include "dialogs/rule_tables/movement_cost_dialog.hpp"

#include "platform/static_controls.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;

namespace {

// A 1-based position; its 0-based index is 19.
constexpr int first_percentage = 20;  // pairs 20 to 22

const char* const captions[MOVEMENT_COST_DIALOG::value_count] = {
    "Forest", "Marsh", "Field", "Bocage", "Hill", "Mountain", "Oasis", "Desert", "Jungle", "Depression",
    "Enemy River Crossing Penalty", "Enemy ZOC Pass Through Penalty", "Blitz Attack/Movement Penalty", "Mud",
    "Frozen", "Rain/Fog", "Snow", "Sandstorms", "Storms", "Operational Movement (%)", "Transport (%)",
    "Amphibious Transport (%)"};

const char* const other_keys[] = {"#MOVEMENT_COSTS_TEXT_2=", "#MOVEMENT_COSTS_TEXT_3=", "#MOVEMENT_COSTS_TEXT_4=",
                                  "#MUD=", "#FROZEN=", "#RAIN_FOG=", "#SNOW=", "#SANDSTORMS=", "#STORMS=",
                                  "#OPERATIONAL_MOVEMENT=", "#TRANSPORT=", "#AMPHIBIOUS_TRANSPORT="};

// Costs read "+ n" from 1 up and "0" at 0; below 0 a word of its own.
DisplayForm cost_form(const std::string& below_zero) {
    // The texts start with the below-zero word and "0", then gain "+ 1" to "+ 8": ten texts, one
    // per value from -1 to 8.
    DisplayForm f{DisplayForm::Kind::text_per_value, 1, false, {below_zero, "0"}, -1};
    for (int n = 1; n <= 8; ++n) f.texts.push_back("+ " + std::to_string(n));
    return f;
}

}  // namespace

DialogTemplate MOVEMENT_COST_DIALOG::dialog_template_136() {
    // Not digits-only or right-aligned, since the boxes show text such as "+ 3".
    const std::uint32_t edit_style = control_style::read_only | control_style::horizontal_scroll;
    std::vector<ControlTemplate> controls = {group_box(3701, "Set Additional Movement Costs", 7, 7, 402, 214)};
    for (int k = 0; k < value_count; ++k) {
        const bool left = k < 11;
        const int x = left ? 16 : 212;
        // Eleven rows per column: index 10 is the last left row at y 20 + 180 = 200, and index 11
        // opens the right column at x 212, y 20.
        const int y = 20 + 18 * (left ? k : k - 11);
        // The box is wide enough for the word a cost below zero shows.
        controls.push_back(edit_box(edit_ids[k], x, y, 48, 12, edit_style));
        controls.push_back(scroll_bar(bar_ids[k], x + 48, y, 12, 12));
        controls.push_back(static_text(label_ids[k], captions[k], x + 66, y + 2, 124, 10));
    }
    controls.push_back(static_text(3767, "*Custom Values", 7, 228, 150, 10));
    controls.push_back(push_button(1, "OK", 359, 226, 50, 14, control_style::default_button));
    return form_template(template_id, "Movement Costs", 416, 247, std::move(controls));
}

RuleTable MOVEMENT_COST_DIALOG::table(MOVEMENT_COST_DIALOG* self) {
    RuleTable t;
    t.form.dialog_template = dialog_template_136();
    t.form.class_name = "movement_cost_dialog";
    t.form.caption_key = "#MOVEMENT_COSTS=";
    t.form.labels = {{3701, "#MOVEMENT_COSTS_TEXT_1="}, {3767, "#MOVEMENT_COSTS_TEXT_5="}};
    for (int k = 0; k < value_count; ++k) {
        // The ten terrains take entries 1 to 10 of the shared terrain key table; the later fields
        // take other_keys from its start.
        const std::string key = k < 10 ? std::string(texts::terrain_name_keys.at(std::size_t(k + 1))) : other_keys[k - 10];
        t.form.labels.emplace_back(label_ids[k], key);
    }
    t.positions_first = true;
    t.rows_needed = value_count;
    t.campaign_rows = [self] {
        const auto& list = self->campaign()->movement_cost_list();
        return list ? std::size_t(list->count()) : std::size_t(0);
    };
    for (int k = 0; k < value_count; ++k) {
        const int position = k + 1;
        RulePair p;
        p.edit_id = edit_ids[k];
        p.bar_id = bar_ids[k];
        p.label_id = label_ids[k];
        // Reads back the key just added, two entries on because the group box and legend keys come
        // first; adding a label ahead of them would shift this.
        p.label_key = t.form.labels[std::size_t(k) + 2].second;
        // Only terrain costs may reach -1, the value shown with the below-zero word; costs stop at
        // 8 and percentages at 20 steps of 5.
        p.minimum = k < 10 ? -1 : 0;
        p.maximum = position >= first_percentage ? 20 : 8;
        // The empty word is a placeholder until fill replaces the cost forms.
        p.form = position >= first_percentage ? DisplayForm::times(5) : cost_form("");
        // Reads and writes the live list at the 1-based position; the stored value is the double
        // truncated to an int.
        p.get = [self, position](int) { return double(self->campaign()->movement_cost_list()->i_th(position)); };
        p.set = [self, position](int, double v) {
            self->campaign()->movement_cost_list()->put_i_th(static_cast<std::int32_t>(v), position);
        };
        // No default is offered when there are no default tables, they hold no movement cost list,
        // or that list is shorter than the position.
        p.default_of = [self, position](int) -> std::optional<double> {
            const campaign_files::DefaultTables* d = self->defaults();
            if (!d || !d->movement_cost_list || d->movement_cost_list->count() < position) return std::nullopt;
            return double(d->movement_cost_list->i_th(position));
        };
        t.pairs.push_back(std::move(p));
    }
    return t;
}

MOVEMENT_COST_DIALOG::MOVEMENT_COST_DIALOG(Window* parent, DialogContext& context)
    : RuleTableDialog(parent, context, table(this)) {}

void MOVEMENT_COST_DIALOG::fill() {
    // The word for a negative cost, and the percent sign after the three
    // percentages, follow the language of the moment.
    const std::string below_zero = text("#MOVEMENT_COSTS_TEXT_6=");
    // Indices 0 to 18 are the costs; subtracting 1 turns the 1-based first_percentage into an
    // index.
    for (int k = 0; k < first_percentage - 1; ++k) rule_table().pairs[std::size_t(k)].form = cost_form(below_zero);
    for (int k = first_percentage - 1; k < value_count; ++k) {
        auto& label = control<StaticText>(label_ids[k]);
        label.set_text(label.text() + " (%)");
    }
    // Runs last, so the values it shows use the forms set above.
    RuleTableDialog::fill();
}

}  // namespace dialogs
