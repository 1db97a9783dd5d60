// The diplomacy dialog: for one major at a time, its limit on diplomatic
// chits, influence costs, influence per chit, effect and bonus ranges, and
// the chits it has assigned to one chosen country, whose alignment,
// activation and net effect it shows.
//
// Every value is in the campaign the moment it changes. The rows, the
// arrows' refusals, the lines the dialog derives and the two groups Restore
// Defaults and Apply Data copy are plain functions of the campaign below, so
// the dialog and the tests share them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "dialogs/framework/per_country_table_dialog.hpp"
#include "model/records/campaign.hpp"
#include "model/records/diplomacy.hpp"

namespace dialogs {

// One value row of a major's diplomacy record. Row 0 holds the chits toward
// the chosen country; rows 1 to 11 the general values.
struct DiplomacyRow {
    int edit_id = 0;
    int bar_id = 0;
    // The control whose text carries the custom-value mark (0: none).
    int mark_id = 0;
    // The bar's upper end (row 0: the record's `max_chits`).
    std::int32_t maximum = 0;
    // Values one arrow click moves.
    std::int32_t step = 1;
    // The value of a new record.
    std::int32_t default_value = 0;
    std::int32_t (model::DIPLOMACY::*get)() const = nullptr;
    void (model::DIPLOMACY::*set)(std::int32_t) = nullptr;
};

namespace diplomacy_rows {
inline constexpr std::size_t count = 12;
inline constexpr std::size_t chits = 0, max_chits = 1, first_cost = 2, last_cost = 5, influence = 6, effect_min = 7,
                             effect_max = 8, bonus = 9, bonus_min = 10, bonus_max = 11;
// The rows in order.
const std::array<DiplomacyRow, count>& rows();
// The general values in the order their marks are brought up to date.
inline constexpr std::array<std::size_t, 11> mark_order = {max_chits, 2, 3, 4, 5, influence, bonus,
                                                           effect_min, effect_max, bonus_min, bonus_max};
}  // namespace diplomacy_rows

// The chits toward a country (0 where the record holds none), and all the
// chits toward countries 1 to 65, summed wide so that no stored value can
// overflow the sum.
std::int32_t chits_toward(const model::DIPLOMACY& record, std::int32_t country);
std::int64_t chits_in_all(const model::DIPLOMACY& record);
// Stores the chits toward a country; a record without room for it gets it.
void set_chits_toward(model::DIPLOMACY& record, std::int32_t country, std::int32_t chits);

// A row's value in the record (row 0: the chits toward `country`).
std::int32_t row_value(const model::DIPLOMACY& record, std::size_t row, std::int32_t country);
void set_row_value(model::DIPLOMACY& record, std::size_t row, std::int32_t country, std::int32_t value);
// The bar's range of a row: 0 to the row's maximum (row 0: to the record's
// `max_chits`, never below 0).
std::int32_t row_maximum(const model::DIPLOMACY& record, std::size_t row);

// What an arrow click on a row does, from the bars' positions and the
// record: the bar's new position, or a refusal, silent or with the warning
// box (lowering the chit limit below the chits assigned).
struct DiplomacyArrow {
    enum class Outcome { moved, refused, warned };
    Outcome outcome = Outcome::moved;
    std::int32_t position = 0;
};
using DiplomacyPositions = std::array<std::int32_t, diplomacy_rows::count>;
DiplomacyArrow diplomacy_arrow(const model::DIPLOMACY& record, std::size_t row, const DiplomacyPositions& positions,
                               int code);

// The lines the dialog derives for a major and a chosen country.
struct DiplomacyLines {
    std::string status;      // the status group's caption, naming the country
    std::string alignment;   // with " -> " and the followed major for an aligned minor
    std::string activation;  // the country's mobilization in percent
    std::string net_effect;  // the chits row's label: chits times influence
    std::string remaining;   // chits still to assign
};
using TextOf = std::function<std::string(std::string_view key)>;
DiplomacyLines diplomacy_lines(const model::CAMPAIGN& campaign, std::int32_t major, std::int32_t country,
                               const TextOf& text);

// The groups Restore Defaults and Apply Data copy: 0 the eleven general
// values, any other the chits (an independent copy). After each copy the
// target's `max_chits` is raised to its chits in all when these exceed it.
inline constexpr std::int32_t general_values_group = 0, chits_group = 1;
void copy_diplomacy_group(const model::DIPLOMACY& source, model::DIPLOMACY& target, std::int32_t group);

// The major's record, given a new one when the country holds none; a
// failure for a campaign without that country.
model::DIPLOMACY& diplomacy_of(const model::CAMPAIGN& campaign, std::int32_t major);

// The dialog: the majors list chooses the record, the country list the
// country whose chits row 0 edits and whose status the lines show. Showing a
// major writes every shown value back, a value outside its range at the
// nearer end. Restore Defaults and Apply Data copy the general values and
// the chits of the chosen majors; closing the apply dialog with Escape or its
// close box copies nothing, as in the other per-country dialogs.
class DIPLOMACY_DIALOG : public PerCountryTableDialog {
public:
    static constexpr int template_id = 128;
    static constexpr int major_list = 3043, country_list = 3044, restore_id = 4713, apply_id = 4714;
    static constexpr int status_group = 3003, alignment_line = 3004, activation_line = 3005, net_effect_line = 3006,
                         remaining_line = 3018;
    static platform::DialogTemplate dialog_template_128();

    DIPLOMACY_DIALOG(platform::Window* parent, DialogContext& context);

    // The country chosen in the country list.
    std::int32_t current_minor();

protected:
    void after_notify(platform::Control& control, int code) override;
    void show_more() override;

private:
    static PerCountryTable table(DIPLOMACY_DIALOG& self);
    model::DIPLOMACY& record(std::int32_t major);
    // A row's value as shown: held within the row's range, and written back
    // so when it was not.
    std::int32_t shown_value(std::int32_t major, std::size_t row);
    bool step_allowed(std::size_t row, int code);
    void show_lines();
};

}  // namespace dialogs
