// The "Modifiers" group of the country data dialog: eight spinners over the
// country's production, efficiency and HQ values, typed values within range
// stored as they come in, each label marked with "*" while its value differs
// from the value it is compared with.
#include "dialogs/country/country_data_dialog.hpp"

namespace dialogs::country_data {

using namespace platform;
using D = COUNTRY_DATA_DIALOG;

namespace {

// Pairs 2 to 9, in pair order.
struct PairValue {
    std::int32_t maximum;
    int step;
    std::int32_t (model::COUNTRY::*get)() const;
    void (model::COUNTRY::*set)(std::int32_t);
};
constexpr PairValue pair_values[8] = {
    {9999, 1, &model::COUNTRY::mpp, &model::COUNTRY::set_mpp},
    {1000, 5, &model::COUNTRY::industrial_modifier, &model::COUNTRY::set_industrial_modifier},
    {100, 10, &model::COUNTRY::max_occupational_efficiency, &model::COUNTRY::set_max_occupational_efficiency},
    {100, 10, &model::COUNTRY::build_penalty, &model::COUNTRY::set_build_penalty},
    {365, 1, &model::COUNTRY::fortification_delay, &model::COUNTRY::set_fortification_delay},
    {11, 1, &model::COUNTRY::paratroops_supply, &model::COUNTRY::set_paratroops_supply},
    {25, 1, &model::COUNTRY::max_hq_attachments, &model::COUNTRY::set_max_hq_attachments},
    {25, 1, &model::COUNTRY::max_hq_attachment_range, &model::COUNTRY::set_max_hq_attachment_range},
};

}  // namespace

CountryModifiersPanel::CountryModifiersPanel(COUNTRY_DATA_DIALOG& dialog) : CountryPanel(dialog) {
    for (int i = 0; i < 8; ++i) {
        const PairValue v = pair_values[i];
        SpinField f;
        f.edit_id = D::edit_ids[i + 1];
        f.bar_id = D::bar_ids[i + 1];
        f.range = [v] { return std::pair<std::int32_t, std::int32_t>{0, v.maximum}; };
        f.step = v.step;
        f.get = [this, v]() -> double { return current_country() == 0 ? 0.0 : (record().*v.get)(); };
        f.set = [this, v](double value) {
            if (current_country() != 0) (record().*v.set)(static_cast<std::int32_t>(value));
        };
        // Typed values within range are stored; the rule for other typed
        // text belongs to the edits' own handling.
        f.typed_text_moves_bar = true;
        spinners().add(std::move(f));
    }
}

void CountryModifiersPanel::show(const model::COUNTRY& r) {
    // Each edit stores what it shows, through its change notification.
    for (int i = 0; i < 8; ++i) {
        // The getter is taken out first: called straight from the table,
        // the sanitizer's bounds check misreads the index.
        const auto get = pair_values[i].get;
        const std::int32_t v = (r.*get)();
        control<ScrollBar>(D::bar_ids[i + 1]).set_position(v);
        control<EditBox>(D::edit_ids[i + 1]).set_text(std::to_string(v));
    }
    update_marks();
}

void CountryModifiersPanel::update_marks() {
    for (int i = 0; i < 8; ++i) {
        auto& label = control<Control>(D::mark_label_ids[i]);
        const std::optional<std::int32_t> v = Spinners::whole_number(control<EditBox>(D::edit_ids[i + 1]).text());
        std::string t = label.text();
        const bool marked = !t.empty() && t.back() == '*';
        if (v && *v != D::mark_references[i]) {
            if (!marked) label.set_text(t + "*");
        } else if (marked) {
            t.pop_back();
            label.set_text(t);
        }
    }
}

void CountryModifiersPanel::enable_for(bool is_major) {
    for (int id : {D::edit_ids[1], D::bar_ids[1], D::mark_label_ids[0], D::edit_ids[2], D::bar_ids[2],
                   D::mark_label_ids[1]})
        control<Control>(id).enable(is_major);
}

}  // namespace dialogs::country_data
