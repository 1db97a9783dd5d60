// The name and value rows of the properties dialog. Row 1 is a carrier's own
// strength, a transport's supply or any other unit's strength; row 2 a
// carrier's aircraft or any other unit's experience; row 3 a land unit's
// entrenchment, a carrier's experience or another naval unit's supply; row 4
// a carrier's supply. OK writes the name and the rows.
#include "dialogs/map_tools/properties_dialog.hpp"

#include <array>
#include <cmath>

#include "dialogs/framework/rule_fields.hpp"
#include "dialogs/production/unit_name_lists.hpp"
#include "support/failure.hpp"
#include "support/text.hpp"

namespace dialogs::properties {

using namespace platform;
namespace U = model::UNIT_ID_CONSTANTS;

namespace {

// Control ids of the edit boxes and scroll bars of rows 1 to 3 and row 4.
constexpr int edit2 = 2002, edit3 = 2003, edit4 = 2004, edit8 = 2062;
constexpr int bar1 = 2078, bar2 = 2079, bar3 = 2080, bar7 = 2086;

}  // namespace

PropertiesValueRows::PropertiesValueRows(PROPERTIES_DIALOG& dialog, ShownObject& shown)
    : FormPanel(dialog), dialog_(dialog), shown_(shown) {
    // The rule reads `new_name_`, which `prepare_ok` sets from the cleaned box text.
    add_rows();
    // A unit's new name may not be one its country already gives another
    // unit of its type, nor, for an HQ, one of its HQ list; the box then
    // shows the unit's own name again.
    add_rule({[this] {
                  // Rivers, terrain, resources, no unit and transports pass unchecked, since
                  // `apply` writes no unit name for them.
                  if (shown_.river_terrain || shown_.terrain || shown_.resource || !shown_.unit ||
                      shown_.shows_transport())
                      return true;
                  return unit_name_accepted(game(), *shown_.unit, new_name_);
              },
              "#PROPERTIES_WARNING=", 0, [this] {
                  EditBox& name = dialog_.properties_edit1;
                  name.set_text(shown_.unit->name());
                  if (!name.text().empty()) name.select_all();
                  name.set_focus();
              }});
}

void PropertiesValueRows::add_rows() {
    using Range = std::pair<std::int32_t, std::int32_t>;
    // Builds a row from an edit id, a bar id, a range callback and a value callback, leaving the
    // other SpinField members at their defaults.
    auto field = [](int edit, int bar, std::function<Range()> range, std::function<double()> get) {
        SpinField f;
        f.edit_id = edit;
        f.bar_id = bar;
        f.range = std::move(range);
        f.get = std::move(get);
        return f;
    };
    // Row 1: its bound follows the experience.
    spinners().add(field(
        edit2, bar1,
        [this]() -> Range {
            const auto& unit = shown_.unit;
            if (!unit) return {0, 0};
            // An HQ or transport gets 1 to 10 and an amphibious transport 1 to 9. Any other unit
            // gets 1 to floor(experience) + 10, so experience 2.7 allows 1 to 12.
            if (unit->id() == U::hq || unit->id() == U::transport) return {1, 10};
            if (unit->id() == U::amphibious_transport) return {1, 9};
            return {1, static_cast<std::int32_t>(std::floor(shown_.experience)) + 10};
        },
        [this]() -> double {
            if (!shown_.unit) return 0;
            // A transport shows its supply in this row and a carrier its carrier strength.
            if (shown_.shows_transport()) return shown_.unit->supply();
            if (shown_.carrier_unit) return shown_.carrier_unit->carrier_strength();
            return shown_.unit->strength();
        }));
    // Rows 2 and 3 hold the experience in hundredths, shown with one decimal
    // after a step, for the kind of unit that shows it there.
    SpinOptions hundredths_for_others{[this] { return shown_.carrier_unit ? 1 : 100; }, true, 1};
    SpinOptions hundredths_for_carrier{[this] { return shown_.carrier_unit ? 100 : 1; }, true, 1};
    // Row 2: the experience bounds row 1.
    SpinField row2 = field(
        edit3, bar2,
        [this]() -> Range {
            if (!shown_.unit) return {0, 0};
            // For a carrier this row is its strength, bounded like row 1 by floor(experience) +
            // 10.
            if (shown_.carrier_unit) return {0, static_cast<std::int32_t>(std::floor(shown_.experience)) + 10};
            return {0, experience_bound()};
        },
        [this]() -> double {
            if (!shown_.unit) return 0;
            if (shown_.carrier_unit) return shown_.unit->strength();
            // Experience is rounded to hundredths before display; 1.234 shows as 1.23.
            return hundredths(shown_.unit->experience()) / 100.0;
        });
    // Row 1's upper bound comes from the experience, so a new value in row 2 is read back and row
    // 1's range refreshed. Carriers are skipped because row 2 is their strength.
    row2.follow_up = [this] {
        if (!shown_.unit || shown_.carrier_unit) return;
        shown_.experience = shown_experience(dialog_.properties_edit3);
        spinners().refresh_range(dialog_, bar1);
    };
    spinners().add(std::move(row2), std::move(hundredths_for_others));
    // Row 3: a carrier's experience bounds rows 1 and 2.
    SpinField row3 = field(
        edit4, bar3,
        [this]() -> Range {
            if (!shown_.unit) return {0, 0};
            // Units of type 1 take their bound from the terrain defence list at the unit's
            // position. Carriers use the experience bound, and others 0 to 10.
            if (shown_.unit->type_id() == 1) return {0, entrenchment_bound(*shown_.position)};
            if (shown_.carrier_unit) return {0, experience_bound()};
            return {0, 10};
        },
        [this]() -> double {
            const auto& unit = shown_.unit;
            if (!unit) return 0;
            if (shown_.land_unit) return shown_.land_unit->entrenchment();
            // Naval units other than transports show supply here, or experience for carriers; row
            // 3 is 0 for all other units.
            if (unit->type_id() == 2 && !shown_.shows_transport()) {
                if (shown_.carrier_unit) return hundredths(unit->experience()) / 100.0;
                return unit->supply();
            }
            return 0;
        });
    // For a carrier, row 3 is the experience, which bounds both row 1 and row 2; both are
    // refreshed.
    row3.follow_up = [this] {
        if (!shown_.carrier_unit) return;
        shown_.experience = shown_experience(dialog_.properties_edit4);
        spinners().refresh_range(dialog_, bar1);
        spinners().refresh_range(dialog_, bar2);
    };
    spinners().add(std::move(row3), std::move(hundredths_for_carrier));
    // Row 4: a carrier's supply.
    spinners().add(field(
        edit8, bar7, [this]() -> Range { return shown_.carrier_unit ? Range{0, 10} : Range{0, 0}; },
        [this]() -> double { return shown_.carrier_unit ? shown_.carrier_unit->supply() : 0; }));
}

// Entry 12 of the combat list, in hundredths; 5.0 gives 500. A list with fewer than 12 entries
// throws.
std::int32_t PropertiesValueRows::experience_bound() const {
    const auto& combat = campaign()->combat_list();
    if (!combat || combat->count() < 12) throw support::Failure("the campaign's combat list has no maximum experience");
    return hundredths(combat->i_th(12));
}

// The defence entry is the resource id + 13 when the position holds a resource, else the terrain
// id + 2, else 1. Terrain id 3 gives entry 5. A missing or null entry throws.
std::int32_t PropertiesValueRows::entrenchment_bound(const model::MAP_POSITION& p) const {
    const model::Ref<model::CAMPAIGN> c = campaign();
    auto at = [&](const auto& map) -> model::Ref<model::GAME_OBJECT> {
        if (!map || !map->valid(p.x(), p.y())) return {};
        return map->item_at(p.x(), p.y());
    };
    std::int32_t entry = 1;
    if (auto* r = dynamic_cast<model::RESOURCE*>(at(c->resource_map()).get())) entry = r->id() + 13;
    else if (auto* t = dynamic_cast<model::TERRAIN*>(at(c->terrain_map()).get())) entry = t->id() + 2;
    const auto& defence = c->terrain_defence_list();
    if (!defence || entry < 1 || entry > defence->count() || !defence->i_th(entry))
        throw support::Failure("the terrain defence list has no entry " + std::to_string(entry));
    return defence->i_th(entry)->me();
}

// Parses the box as a real number, so a value such as 1.5 is accepted; text with no number throws.
double PropertiesValueRows::shown_experience(const EditBox& box) {
    DisplayForm real;
    real.kind = DisplayForm::Kind::real;
    const std::optional<double> v = real.value_of(box.text());
    if (!v) throw support::Failure("the experience box holds no number");
    return *v;
}

// Hides all four rows with their labels; `show_unit_rows` then shows the ones the unit uses.
void PropertiesValueRows::hide_all() {
    PROPERTIES_DIALOG& d = dialog_;
    for (Control* c : std::initializer_list<Control*>{
             &d.properties_edit2, &d.properties_scrollbar1, &d.properties_static5, &d.properties_edit3,
             &d.properties_scrollbar2, &d.properties_static6, &d.properties_edit4, &d.properties_scrollbar3,
             &d.properties_static7, &d.properties_edit8, &d.properties_scrollbar7, &d.properties_static63})
        c->show(false);
}

void PropertiesValueRows::show_name(const std::string& name) { dialog_.properties_edit1.set_text(name); }

void PropertiesValueRows::show_unit_rows() {
    PROPERTIES_DIALOG& d = dialog_;
    const model::UNIT& u = *shown_.unit;
    // The labels of the kind of unit.
    if (shown_.carrier_unit) {
        // Carrier labels name each strength in brackets. Row 3 carries the experience label and
        // row 4 the supply label.
        d.properties_static5.set_text(text("#PROPERTIES_TEXT_2=") + " (" + d.unit_type_names()[U::carrier] + ")");
        d.properties_static6.set_text(text("#PROPERTIES_TEXT_2=") + " (" + text("#PROPERTIES_TEXT_6=") + ")");
        d.properties_static7.set_text(text("#PROPERTIES_TEXT_3="));
        d.properties_static63.set_text(text("#PROPERTIES_TEXT_5="));
    } else {
        d.properties_static5.set_text(text(shown_.shows_transport() ? "#PROPERTIES_TEXT_5=" : "#PROPERTIES_TEXT_2="));
        d.properties_static6.set_text(text("#PROPERTIES_TEXT_3="));
        d.properties_static7.set_text(text(u.type_id() == 1 ? "#PROPERTIES_TEXT_4=" : "#PROPERTIES_TEXT_5="));
    }
    using Row = std::array<Control*, 3>;
    const Row rows[] = {{&d.properties_edit2, &d.properties_scrollbar1, &d.properties_static5},
                        {&d.properties_edit3, &d.properties_scrollbar2, &d.properties_static6},
                        {&d.properties_edit4, &d.properties_scrollbar3, &d.properties_static7},
                        {&d.properties_edit8, &d.properties_scrollbar7, &d.properties_static63}};
    auto show = [&](int row) {
        for (Control* c : rows[row - 1]) c->show(true);
    };
    // A carrier shows all four rows. Any other unit shows row 1, and row 2 unless it is a
    // transport.
    if (shown_.carrier_unit) {
        for (int r = 1; r <= 4; ++r) show(r);
    } else {
        show(1);
        if (!shown_.shows_transport()) show(2);
    }
    // Row 3 also appears for non-transport units of type 2 and for land units.
    if ((u.type_id() == 2 && !shown_.shows_transport()) || shown_.land_unit) show(3);
}

// Removes every '*' and trims the ends, then writes the result back so the box holds exactly the
// checked name; " Alpha* " becomes "Alpha".
void PropertiesValueRows::prepare_ok() {
    std::string typed = dialog_.properties_edit1.text();
    std::erase(typed, '*');
    new_name_ = std::string(support::trim(typed));
    dialog_.properties_edit1.set_text(new_name_);
}

// The name goes only to the first object present, in the order river, terrain, resource, unit. A
// transport gets only its supply from row 1 and keeps its name.
void PropertiesValueRows::apply(const std::function<void(model::UNIT&)>& write_levels) {
    PROPERTIES_DIALOG& d = dialog_;
    const std::string name = d.properties_edit1.text();
    if (shown_.river_terrain) shown_.river_terrain->set_name(name);
    else if (shown_.terrain) shown_.terrain->set_name(name);
    else if (shown_.resource) shown_.resource->set_name(name);
    else if (shown_.unit && shown_.shows_transport()) shown_.unit->set_supply(whole_value(d.properties_edit2));
    else if (shown_.unit) {
        model::UNIT& u = *shown_.unit;
        const auto& countries = campaign()->country_array();
        if (!countries || !countries->valid_index(u.country_id()) || !countries->item(u.country_id()))
            throw support::Failure("a unit of a country the campaign does not hold");
        // Called before `set_name`, so the name lists see the old name next to the new one.
        keep_unit_name_lists(game(), *countries->item(u.country_id()), u, u.name(), name);
        u.set_name(name);
        // A carrier's rows map as follows: row 2 is its strength, row 1 its carrier strength and
        // row 3 its experience.
        if (shown_.carrier_unit) {
            u.set_strength(whole_value(d.properties_edit3));
            shown_.carrier_unit->set_carrier_strength(whole_value(d.properties_edit2));
            u.set_experience(static_cast<float>(shown_experience(d.properties_edit4)));
        } else {
            u.set_strength(whole_value(d.properties_edit2));
            u.set_experience(static_cast<float>(shown_experience(d.properties_edit3)));
        }
        // `write_levels` runs after strength and experience are set and before entrenchment or
        // supply.
        write_levels(u);
        // Land units get their entrenchment from row 3. Other type 2 units get supply from row 4
        // for carriers and from row 3 for the rest.
        if (shown_.land_unit) shown_.land_unit->set_entrenchment(whole_value(d.properties_edit4));
        else if (u.type_id() == 2) u.set_supply(whole_value(shown_.carrier_unit ? d.properties_edit8 : d.properties_edit4));
    }
}

}  // namespace dialogs::properties
