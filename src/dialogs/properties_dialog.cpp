/*
 * Implements the properties dialog for the object at the first selected map position: a river,
 * terrain, resource or unit, read from each layer whose edit menu item is checked. before_fields
 * resolves the object into typed members. fill then shows and labels the controls that kind uses,
 * and the spinner fields registered in add_fields read and bound the edit boxes through those
 * members. A level step rewrites the unit or resource at once and refreshes the details text,
 * while apply writes the remaining boxes back and keeps the country's name lists in step. A timer
 * and the focus handler restore lost drawing surfaces, and the paint handler draws the object's
 * picture inside the right-hand frame.
 */
#include "dialogs/properties_dialog.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "dialogs/framework/rule_fields.hpp"
#include "dialogs/unit_name_lists.hpp"
#include "model/country.hpp"
#include "model/e.hpp"
#include "model/research.hpp"
#include "platform/gdi.hpp"
#include "render/gdi_helpers.hpp"
#include "support/failure.hpp"
#include "support/text.hpp"
#include "texts/command_ids.hpp"

namespace dialogs {

using namespace platform;
namespace U = model::UNIT_ID_CONSTANTS;

namespace {

namespace id {
constexpr int static1 = 2008, static2 = 2009, static3 = 2010, static4 = 2011;
// edit8 and static63 take 2062 and 2063, which details_id never produces.
constexpr int edit1 = 2001, edit2 = 2002, edit3 = 2003, edit4 = 2004, edit5 = 2005, edit6 = 2006, edit7 = 2007,
              edit8 = 2062;
constexpr int bar1 = 2078, bar2 = 2079, bar3 = 2080, bar4 = 2081, bar5 = 2082, bar6 = 2083, bar7 = 2086;
constexpr int static5 = 2012, static6 = 2013, static7 = 2014, static8 = 2015, static9 = 2016, static10 = 2017;
constexpr int static11 = 2018, static12 = 2019, static13 = 2020, static14 = 2021, static63 = 2063;
constexpr int check1 = 2084, button1 = 2085, ok = 1;
}  // namespace id

// The template id of properties_static<n> for the details area (15 to 62).
int details_id(int number) {
    // Cell 30 maps to 2022 + 15 = 2037 and cell 53 to 2060. Cell 55 maps to 2070 and cell 62 to
    // 2077, so 2062 to 2069 are left out.
    if (number >= 15 && number <= 53) return 2022 + (number - 15);
    if (number == 54) return 2061;
    if (number >= 55 && number <= 62) return 2070 + (number - 55);
    // Any number outside 15 to 62 is a failure, which also covers every call of properties_static.
    throw support::Failure("the properties dialog has no details cell " + std::to_string(number));
}

constexpr std::uint32_t number_box = control_style::read_only | control_style::digits_only | control_style::border;

// The captions of the details labels as the template has them, 15 to 29 and
// 45 to 53.
const char* const attack_defence_captions[] = {
    "Soft Attack:",  " Tank Attack:",  "Air Attack:",    "Bomber Attack:", "Naval Attack:",
    "Carrier Attack:", "Sub Attack:",  "Strategic Attack:", "Soft Defense:", " Tank Defense:",
    "Air Defense:",  "Bomber Defense:", "Naval Defense:", "Carrier Defense:", "Sub Defense:"};
// Captions of labels 45 to 53 in order; label_keys later gives each of these labels its text key.
const char* const other_captions[] = {"Spotting (Land):", "Spotting (Naval):", "Action Points:",
                                      "Operational Range:", "Strike Range:",  "Strikes:",
                                      "De-Entrenchment:",  "Demoralization (%):", "Cost:"};

// Formats through long long, so any 32-bit or 64-bit value fits the 32-character buffer.
std::string integer_text(std::int64_t v) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
    return text;
}

// %g keeps at most six significant digits, so 2.5f shows as 2.5 and 0.1f as 0.1.
std::string real_text(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Halves away from zero, the product taken in single precision.
std::int32_t hundredths(float v) {
    // 0.125f gives a product of 12.5 and so 13; -0.125f gives -13.
    const float product = 100.0f * v;
    return static_cast<std::int32_t>(std::copysign(std::floor(std::fabs(double(product)) + 0.5), double(product)));
}

std::int32_t rounded(double v) {
    // The same half-away-from-zero rule in double precision: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<std::int32_t>(std::copysign(std::floor(std::fabs(v) + 0.5), v));
}

// Ids 1 to 6 count as majors; every other id, 0 included, counts as a minor.
bool major(std::int32_t id) { return id >= 1 && id <= 6; }

// The real and integer values of the details area, in the order of their
// cells.
using RealGet = float (model::COMBAT_TARGET_STRUCT::*)() const;
using IntGet = std::int32_t (model::COMBAT_TARGET_STRUCT::*)() const;
// Index i feeds cell 30 + i and matches attack_defence_captions: 0 to 7 are the attacks and 8 to
// 14 the defences.
const std::array<RealGet, 15> real_values = {
    &model::COMBAT_TARGET_STRUCT::sa, &model::COMBAT_TARGET_STRUCT::ta, &model::COMBAT_TARGET_STRUCT::aa,
    &model::COMBAT_TARGET_STRUCT::ba, &model::COMBAT_TARGET_STRUCT::na, &model::COMBAT_TARGET_STRUCT::ca,
    &model::COMBAT_TARGET_STRUCT::ua, &model::COMBAT_TARGET_STRUCT::ra, &model::COMBAT_TARGET_STRUCT::sd,
    &model::COMBAT_TARGET_STRUCT::td, &model::COMBAT_TARGET_STRUCT::ad, &model::COMBAT_TARGET_STRUCT::bd,
    &model::COMBAT_TARGET_STRUCT::nd, &model::COMBAT_TARGET_STRUCT::cd, &model::COMBAT_TARGET_STRUCT::ud};
// Index i feeds cell 54 + i in the order of other_captions. The cost cell 62 is filled from
// original_cost_ instead.
const std::array<IntGet, 8> integer_values = {
    &model::COMBAT_TARGET_STRUCT::sl,  &model::COMBAT_TARGET_STRUCT::sn, &model::COMBAT_TARGET_STRUCT::ap,
    &model::COMBAT_TARGET_STRUCT::opr, &model::COMBAT_TARGET_STRUCT::sr, &model::COMBAT_TARGET_STRUCT::srk,
    &model::COMBAT_TARGET_STRUCT::de,  &model::COMBAT_TARGET_STRUCT::dm};
// Value cells: 30 to 44 for the reals, 54 to 61 for the integers, 62 the
// cost.
constexpr int first_real_cell = 30, first_integer_cell = 54, cost_cell = 62;
// 41 is 30 + 11, the cell of bd; 56 is 54 + 2, the cell of ap.
constexpr int bomber_defence_cell = 41, action_points_cell = 56;

}  // namespace

// The form is built at its full width, details area included; fill narrows it through collapse
// when details are off.
DialogTemplate PROPERTIES_DIALOG::dialog_template_118() {
    std::vector<ControlTemplate> c;
    // The frames first, so that every control they surround lies above them.
    c.push_back(static_text(id::static1, "", 6, 2, 162, 118));
    c.push_back(static_text(id::static2, "", 172, 2, 110, 186));
    c.push_back(static_text(id::static3, "", 6, 124, 162, 64));
    // Scroll bars 1 to 4, OK, the edit boxes: the binding order.
    for (int row = 0; row < 3; ++row) c.push_back(scroll_bar(id::bar1 + row, 146, 28 + 18 * row, 10, 12));
    c.push_back(scroll_bar(id::bar4, 146, 136, 10, 12));
    c.push_back(push_button(id::ok, "OK", 232, 198, 50, 14, control_style::default_button));
    c.push_back(edit_box(id::edit1, 54, 12, 108, 12, control_style::border | control_style::horizontal_scroll));
    // Rows 1 to 3 sit 18 apart from y 28 (28, 46, 64), matching the bars made in the loop above.
    c.push_back(edit_box(id::edit2, 96, 28, 50, 12, number_box));
    c.push_back(edit_box(id::edit3, 96, 46, 50, 12, number_box));
    c.push_back(edit_box(id::edit4, 96, 64, 50, 12, number_box));
    c.push_back(edit_box(id::edit5, 96, 136, 50, 12, number_box));
    c.push_back(static_text(id::static8, "Level", 12, 138, 82, 8));
    c.push_back(static_text(id::static9, "Level", 12, 156, 82, 8));
    c.push_back(static_text(id::static10, "Level", 12, 174, 82, 8));
    c.push_back(static_text(id::static11, "ID:", 178, 14, 100, 8));
    c.push_back(static_text(id::static4, "Name:", 12, 14, 40, 8));
    c.push_back(static_text(id::static5, "Strength (Aircraft)", 12, 30, 82, 8));
    c.push_back(static_text(id::static6, "Strength (Carrier)", 12, 48, 82, 8));
    c.push_back(static_text(id::static7, "Experience", 12, 66, 82, 8));
    c.push_back(push_button(id::button1, "Details >>", 172, 198, 54, 14));
    c.push_back(static_text(id::static12, "Owner:", 178, 26, 100, 8));
    c.push_back(static_text(id::static13, "Occupier:", 178, 38, 100, 8));
    c.push_back(static_text(id::static14, "", 178, 50, 100, 8));
    // The details area: attack and defence labels with their value cells in
    // two columns, then the other values in two lower columns.
    for (int i = 0; i < 8; ++i) {
        // Attack rows sit 12 apart from y 12, and label 15 + i stands beside value cell 30 + i.
        c.push_back(static_text(details_id(15 + i), attack_defence_captions[i], 298, 12 + 12 * i, 70, 8));
        c.push_back(static_text(details_id(30 + i), "", 370, 12 + 12 * i, 42, 8));
    }
    for (int i = 0; i < 7; ++i) {
        // Defence label 23 + i pairs with cell 38 + i in the right-hand column.
        c.push_back(static_text(details_id(23 + i), attack_defence_captions[8 + i], 418, 12 + 12 * i, 70, 8));
        c.push_back(static_text(details_id(38 + i), "", 490, 12 + 12 * i, 42, 8));
    }
    for (int i = 0; i < 9; ++i) {
        // Four rows go in the left column and five in the right: i = 4 (label 49, cell 58) starts
        // the right column at y 116.
        const int column = i < 4 ? 0 : 1, row = i < 4 ? i : i - 4;
        c.push_back(static_text(details_id(45 + i), other_captions[i], 298 + 120 * column, 116 + 12 * row, 70, 8));
        c.push_back(static_text(details_id(54 + i), "", 370 + 120 * column, 116 + 12 * row, 42, 8));
    }
    // Entrenchment, row 4 and level slots 2 and 3 are added after the details area, yet their
    // coordinates place them in the left half.
    c.push_back(static_text(id::static63, "Entrenchment", 12, 84, 82, 8));
    c.push_back(check_box(id::check1, "Destroy On Overrun", 12, 200, 100, 10));
    c.push_back(scroll_bar(id::bar5, 146, 154, 10, 12));
    c.push_back(scroll_bar(id::bar6, 146, 172, 10, 12));
    c.push_back(scroll_bar(id::bar7, 146, 82, 10, 12));
    c.push_back(edit_box(id::edit6, 96, 154, 50, 12, number_box));
    c.push_back(edit_box(id::edit7, 96, 172, 50, 12, number_box));
    c.push_back(edit_box(id::edit8, 96, 82, 50, 12, number_box));
    return form_template(template_id, "Properties", 538, 221, std::move(c));
}

namespace {

// Pairs each control id with its text key; the three level labels share one key.
std::vector<std::pair<int, std::string>> label_keys() {
    std::vector<std::pair<int, std::string>> labels = {
        {id::static4, "#PROPERTIES_TEXT_1="}, {id::static5, "#PROPERTIES_TEXT_2="},
        {id::static6, "#PROPERTIES_TEXT_3="}, {id::static7, "#PROPERTIES_TEXT_4="},
        {id::static8, "#PROPERTIES_TEXT_7="}, {id::static9, "#PROPERTIES_TEXT_7="},
        {id::static10, "#PROPERTIES_TEXT_7="}, {id::static11, "#PROPERTIES_TEXT_8="},
        {id::static12, "#PROPERTIES_TEXT_9="}, {id::static13, "#PROPERTIES_TEXT_10="},
        {id::check1, "#PROPERTIES_TEXT_36="}, {id::button1, "#PROPERTIES_TEXT_37="},
        {id::ok, "#OK="}};
    // Attack and defence labels 15 to 29, other labels 45 to 53.
    for (int i = 0; i < 15; ++i) labels.emplace_back(details_id(15 + i), "#PROPERTIES_TEXT_" + std::to_string(12 + i) + "=");
    // Labels 15 to 29 take keys 12 to 26 and labels 45 to 53 take keys 27 to 35, so label 45 uses
    // #PROPERTIES_TEXT_27=.
    for (int i = 0; i < 9; ++i) labels.emplace_back(details_id(45 + i), "#PROPERTIES_TEXT_" + std::to_string(27 + i) + "=");
    return labels;
}

}  // namespace

// Binds each template control by its id into the matching member. add_fields runs in the body,
// once every control member is bound.
PROPERTIES_DIALOG::PROPERTIES_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context, {dialog_template_118(), "properties_dialog", "#PROPERTIES=", label_keys()}),
      properties_static1(bind<StaticText>(id::static1)),
      properties_static2(bind<StaticText>(id::static2)),
      properties_static3(bind<StaticText>(id::static3)),
      properties_static4(bind<StaticText>(id::static4)),
      properties_edit1(bind<EditBox>(id::edit1)),
      properties_edit2(bind<EditBox>(id::edit2)),
      properties_scrollbar1(bind<ScrollBar>(id::bar1)),
      properties_static5(bind<StaticText>(id::static5)),
      properties_edit3(bind<EditBox>(id::edit3)),
      properties_scrollbar2(bind<ScrollBar>(id::bar2)),
      properties_static6(bind<StaticText>(id::static6)),
      properties_edit4(bind<EditBox>(id::edit4)),
      properties_scrollbar3(bind<ScrollBar>(id::bar3)),
      properties_static7(bind<StaticText>(id::static7)),
      properties_edit8(bind<EditBox>(id::edit8)),
      properties_scrollbar7(bind<ScrollBar>(id::bar7)),
      properties_static63(bind<StaticText>(id::static63)),
      properties_edit5(bind<EditBox>(id::edit5)),
      properties_scrollbar4(bind<ScrollBar>(id::bar4)),
      properties_static8(bind<StaticText>(id::static8)),
      properties_edit6(bind<EditBox>(id::edit6)),
      properties_scrollbar5(bind<ScrollBar>(id::bar5)),
      properties_static9(bind<StaticText>(id::static9)),
      properties_edit7(bind<EditBox>(id::edit7)),
      properties_scrollbar6(bind<ScrollBar>(id::bar6)),
      properties_static10(bind<StaticText>(id::static10)),
      properties_static11(bind<StaticText>(id::static11)),
      properties_static12(bind<StaticText>(id::static12)),
      properties_static13(bind<StaticText>(id::static13)),
      properties_static14(bind<StaticText>(id::static14)),
      properties_check1(bind<CheckBox>(id::check1)),
      properties_button1(bind<PushButton>(id::button1)),
      id_ok(bind<PushButton>(id::ok)) {
    add_fields();
    // The Details button toggles the right half through on_details.
    on_notify(id::button1, [this](int) { on_details(); });
    // The box writes into the fortification at once.
    add_check({id::check1, {}, [this](bool checked) {
                   // fortress_resource_ is set only for fortifications, in fill_resource, so for
                   // any other object the box writes nothing.
                   if (fortress_resource_) fortress_resource_->set_destroy_on_overrun(checked);
               }});
    // A unit's new name may not be one its country already gives another
    // unit of its type, nor, for an HQ, one of its HQ list; the box then
    // shows the unit's own name again.
    add_rule({[this] {
                  // The check passes for rivers, terrain, resources, an empty position and
                  // transports, whose name box is disabled.
                  if (river_terrain_ || terrain_ || resource_ || !unit_ || shows_transport()) return true;
                  return unit_name_accepted(game(), *unit_, new_name_);
              },
              "#PROPERTIES_WARNING=", 0, [this] {
                  // On a refused name the box returns to the unit's stored name, selected and
                  // focused, ready for retyping.
                  properties_edit1.set_text(unit_->name());
                  if (!properties_edit1.text().empty()) properties_edit1.select_all();
                  properties_edit1.set_focus();
              }});
}

StaticText& PROPERTIES_DIALOG::properties_static(int number) const {
    // Cell numbers outside 15 to 62 throw through details_id.
    return control<StaticText>(details_id(number));
}

// ---- Fields --------------------------------------------------------------------

void PROPERTIES_DIALOG::add_fields() {
    using Range = std::pair<std::int32_t, std::int32_t>;
    // Bundles a row's edit box, scroll bar, range and reading; set and follow_up are added per row
    // afterwards.
    auto field = [](int edit, int bar, std::function<Range()> range, std::function<double()> get) {
        SpinField f;
        f.edit_id = edit;
        f.bar_id = bar;
        f.range = std::move(range);
        f.get = std::move(get);
        return f;
    };
    // Row 1: a carrier's own strength, a transport's supply, any other
    // unit's strength; its bound follows the experience.
    spinners().add(field(
        id::edit2, id::bar1,
        [this]() -> Range {
            // With no unit the row has the empty range 0 to 0.
            if (!unit_) return {0, 0};
            if (unit_->id() == U::hq || unit_->id() == U::transport) return {1, 10};
            if (unit_->id() == U::amphibious_transport) return {1, 9};
            // An experience of 2.7 gives a top of floor(2.7) + 10 = 12, so row 1's bound moves
            // with the experience through row 2's or row 3's follow-up.
            return {1, static_cast<std::int32_t>(std::floor(experience_)) + 10};
        },
        [this]() -> double {
            if (!unit_) return 0;
            // A transport shows its supply in row 1; a carrier shows its own strength here, its
            // aircraft going to row 2.
            if (shows_transport()) return unit_->supply();
            if (carrier_unit_) return carrier_unit_->carrier_strength();
            return unit_->strength();
        }));
    // Rows 2 and 3 hold the experience in hundredths, shown with one decimal
    // after a step, for the kind of unit that shows it there.
    SpinOptions hundredths_for_others{[this] { return carrier_unit_ ? 1 : 100; }, true, 1};
    // The mirror image for row 3: 100 for a carrier's experience, 1 for entrenchment or supply.
    SpinOptions hundredths_for_carrier{[this] { return carrier_unit_ ? 100 : 1; }, true, 1};
    // Row 2: a carrier's aircraft, any other unit's experience, which bounds
    // row 1.
    SpinField row2 = field(
        id::edit3, id::bar2,
        [this]() -> Range {
            if (!unit_) return {0, 0};
            // A carrier's aircraft take the same experience-based bound as another unit's strength
            // in row 1.
            if (carrier_unit_) return {0, static_cast<std::int32_t>(std::floor(experience_)) + 10};
            // experience_bound gives the combat list's maximum in hundredths, so a maximum of 5
            // allows steps from 0 to 500.
            return {0, experience_bound()};
        },
        [this]() -> double {
            if (!unit_) return 0;
            if (carrier_unit_) return unit_->strength();
            // Rounded to hundredths for the bar; fill_unit afterwards writes the full experience
            // into the box.
            return hundredths(unit_->experience()) / 100.0;
        });
    row2.follow_up = [this] {
        if (!unit_ || carrier_unit_) return;
        // experience_ is taken from the box before row 1's range is refreshed, so the new bound
        // uses the new value. A carrier skips this because its row 2 holds aircraft.
        experience_ = shown_experience(properties_edit3);
        spinners().refresh_range(*this, id::bar1);
    };
    spinners().add(std::move(row2), std::move(hundredths_for_others));
    // Row 3: a land unit's entrenchment, a carrier's experience (which bounds
    // rows 1 and 2), another naval unit's supply.
    SpinField row3 = field(
        id::edit4, id::bar3,
        [this]() -> Range {
            if (!unit_) return {0, 0};
            // Land units (type 1) take their bound from the terrain defence entry for their
            // position.
            if (unit_->type_id() == 1) return {0, entrenchment_bound(*position_)};
            if (carrier_unit_) return {0, experience_bound()};
            return {0, 10};
        },
        [this]() -> double {
            if (!unit_) return 0;
            if (land_unit_) return land_unit_->entrenchment();
            // Row 3 of a naval unit (type 2) that is not a transport shows a carrier's experience
            // or another unit's supply; any other unit reads 0.
            if (unit_->type_id() == 2 && !shows_transport()) {
                if (carrier_unit_) return hundredths(unit_->experience()) / 100.0;
                return unit_->supply();
            }
            return 0;
        });
    row3.follow_up = [this] {
        if (!carrier_unit_) return;
        // A carrier's experience bounds both row 1 and row 2, so both ranges are refreshed after
        // experience_ changes.
        experience_ = shown_experience(properties_edit4);
        spinners().refresh_range(*this, id::bar1);
        spinners().refresh_range(*this, id::bar2);
    };
    spinners().add(std::move(row3), std::move(hundredths_for_carrier));
    // Row 4: a carrier's supply.
    spinners().add(field(id::edit8, id::bar7, [this]() -> Range { return carrier_unit_ ? Range{0, 10} : Range{0, 0}; },
                         [this]() -> double { return carrier_unit_ ? carrier_unit_->supply() : 0; }));

    // Level slots: from 0 to the level the deciding country reached; slot 1
    // is a resource's level too. An amphibious transport's slot offers only
    // its research country's level of amphibious warfare.
    auto slot_range = [this](int slot) -> Range {
        // A slot's technology comes from the game's upgrade table; a slot without one (k < 0) is
        // fixed at 0.
        if (unit_) {
            const std::int32_t k = engine::GAME::upgrade_technology(unit_->id(), slot);
            if (k < 0) return {0, 0};
            const std::int32_t m = research_level(research_country(), k);
            // An amphibious transport's range shrinks to the single value m, so its bar cannot
            // leave its research country's level.
            if (unit_->id() == U::amphibious_transport) return {m, m};
            return {0, m};
        }
        // A resource has only slot 1, bounded by the tile occupier's level of technology 12.
        if (resource_ && slot == 1 && tile_) return {0, research_level(tile_->control_id(), 12)};
        return {0, 0};
    };
    auto slot_value = [this](int slot) -> double {
        if (unit_) {
            if (unit_->id() == U::amphibious_transport && slot == 1)
                return research_level(research_country(), model::TECHNOLOGY_ID_CONSTANTS::amphibious_warfare);
            return slot == 1 ? unit_->level_1() : slot == 2 ? unit_->level_2() : unit_->level_3();
        }
        if (resource_ && slot == 1) return resource_->level();
        return 0;
    };
    SpinField slot1 = field(id::edit5, id::bar4, [slot_range] { return slot_range(1); },
                            [slot_value] { return slot_value(1); });
    // Tank groups and air units show their level-1 equipment in their
    // picture: each step moves the picture number with it.
    slot1.set = [this](double v) {
        // With level_1_position_ at 1 and a step to 3, the unit's picture index moves by +2; a
        // step back to 1 moves it by -2.
        const auto position = static_cast<std::int32_t>(v);
        // Every unit id from tank_group to strategic_bombers takes this path; other units and
        // resources only record the position.
        if (unit_ && unit_->id() >= U::tank_group && unit_->id() <= U::strategic_bombers &&
            position != level_1_position_) {
            unit_->set_index(unit_->index() + (position - level_1_position_));
            invalidate(true);
        }
        // Recorded for every object, so the next step's difference starts from here;
        // set_unit_level_scroll_bars seeds the first value.
        level_1_position_ = position;
    };
    slot1.follow_up = [this] {
        // A unit's values are recomputed from all three bars; a resource takes the slot's level.
        if (unit_) set_unit_level_research_combat_target_info();
        else if (resource_) set_resource_level_info();
    };
    spinners().add(std::move(slot1));
    // Slots 2 and 3 apply only to units, so their follow-up does nothing for a resource.
    for (int slot = 2; slot <= 3; ++slot) {
        SpinField f = field(slot == 2 ? id::edit6 : id::edit7, slot == 2 ? id::bar5 : id::bar6,
                            [slot_range, slot] { return slot_range(slot); }, [slot_value, slot] { return slot_value(slot); });
        f.follow_up = [this] {
            if (unit_) set_unit_level_research_combat_target_info();
        };
        spinners().add(std::move(f));
    }
}

// ---- Names ---------------------------------------------------------------------

namespace {

// Looks up each key's text in key order and wraps the results in a NameArray.
template <std::size_t N>
texts::NameArray names_of(const std::array<std::string_view, N>& keys,
                          const std::function<std::string(std::string_view)>& text) {
    std::vector<std::string> names;
    names.reserve(N);
    for (std::string_view key : keys) names.push_back(text(key));
    return texts::NameArray(0, std::move(names));
}

}  // namespace

// Built afresh at each call, so a campaign's own texts show at once.
texts::NameArray PROPERTIES_DIALOG::country_names() const {
    return names_of(texts::country_name_keys, [this](std::string_view k) { return text(k); });
}
texts::NameArray PROPERTIES_DIALOG::terrain_names() const {
    return names_of(texts::terrain_name_keys, [this](std::string_view k) { return text(k); });
}
texts::NameArray PROPERTIES_DIALOG::resource_names() const {
    return names_of(texts::resource_name_keys, [this](std::string_view k) { return text(k); });
}
texts::NameArray PROPERTIES_DIALOG::unit_type_names() const {
    return names_of(texts::unit_type_name_keys, [this](std::string_view k) { return text(k); });
}
texts::NameArray PROPERTIES_DIALOG::technology_names() const {
    return names_of(texts::technology_name_keys, [this](std::string_view k) { return text(k); });
}

// ---- Set-up ----------------------------------------------------------------------

const model::COUNTRY* PROPERTIES_DIALOG::country_or_null(std::int32_t id) const {
    // A missing array, an index out of range or an empty slot all give null.
    const auto& countries = campaign()->country_array();
    if (!countries || !countries->valid_index(id)) return nullptr;
    return countries->item(id).get();
}

std::int32_t PROPERTIES_DIALOG::research_level(std::int32_t country_id, std::int32_t technology) const {
    const model::COUNTRY* c = country_or_null(country_id);
    // Any missing piece, or a technology outside the level array, reads as level 0, which leaves
    // the slot hidden and its range at 0 to 0.
    if (!c || !c->research() || !c->research()->level_array()) return 0;
    const auto& levels = *c->research()->level_array();
    return levels.valid_index(technology) ? levels.item(technology) : 0;
}

std::int32_t PROPERTIES_DIALOG::research_country() const {
    const std::int32_t own = unit_->country_id();
    const model::COUNTRY* c = country_or_null(own);
    // A minor (an id outside 1 to 6) at mobilization 100 whose research allows upgradeable minors
    // follows its parent; every other unit uses its own country. unit_ must be set before calling.
    if (c && !major(own) && c->mobilization() == 100 && c->research() && c->research()->upgradeable_minors())
        return c->parent_id();
    return own;
}

std::int32_t PROPERTIES_DIALOG::experience_bound() const {
    const auto& combat = campaign()->combat_list();
    // The maximum experience is entry 12 of the combat list; a shorter list is a failure.
    if (!combat || combat->count() < 12) throw support::Failure("the campaign's combat list has no maximum experience");
    return hundredths(combat->i_th(12));
}

std::int32_t PROPERTIES_DIALOG::entrenchment_bound(const model::MAP_POSITION& p) const {
    const model::Ref<model::CAMPAIGN> c = campaign();
    auto at = [&](const auto& map) -> model::Ref<model::GAME_OBJECT> {
        if (!map || !map->valid(p.x(), p.y())) return {};
        return map->item_at(p.x(), p.y());
    };
    // A resource at the position gives entry id + 13, otherwise terrain gives id + 2, otherwise
    // entry 1 is used; terrain 3, for example, reads entry 5. The bound is that entry's me value.
    std::int32_t entry = 1;
    if (auto* r = dynamic_cast<model::RESOURCE*>(at(c->resource_map()).get())) entry = r->id() + 13;
    else if (auto* t = dynamic_cast<model::TERRAIN*>(at(c->terrain_map()).get())) entry = t->id() + 2;
    const auto& defence = c->terrain_defence_list();
    if (!defence || entry < 1 || entry > defence->count() || !defence->i_th(entry))
        throw support::Failure("the terrain defence list has no entry " + std::to_string(entry));
    return defence->i_th(entry)->me();
}

bool PROPERTIES_DIALOG::shows_transport() const {
    return unit_ && (unit_->id() == U::transport || unit_->id() == U::amphibious_transport);
}

// Text that does not read as a real number is a failure, so the box must hold what the spinners or
// fill_unit wrote.
double PROPERTIES_DIALOG::shown_experience(const EditBox& box) const {
    DisplayForm real;
    real.kind = DisplayForm::Kind::real;
    const std::optional<double> v = real.value_of(box.text());
    if (!v) throw support::Failure("the experience box holds no number");
    return *v;
}

void PROPERTIES_DIALOG::before_fields() {
    namespace c = texts::command;
    // Every object member is cleared first, so a position with no selection or no object leaves
    // the dialog with none.
    tile_ = {};
    river_terrain_ = {};
    terrain_ = {};
    resource_ = {};
    fortress_resource_ = {};
    unit_ = {};
    carrier_unit_ = {};
    land_unit_ = {};
    paratroops_unit_ = {};
    position_ = {};
    experience_ = 0;
    const model::Ref<model::CAMPAIGN> campaign = this->campaign();
    const auto selection = context().map.selection_list();
    if (!selection || selection->is_empty()) return;
    position_ = selection->first();
    const std::int32_t x = position_->x(), y = position_->y();
    auto at = [&](const auto& map) -> model::Ref<model::GAME_OBJECT> {
        if (!map || !map->valid(x, y)) return {};
        return map->item_at(x, y);
    };
    MenuChecks& menus = context().menus;
    tile_ = model::ref_cast<model::TILE>(at(campaign->tile_map()));
    // Each layer is read only when its edit menu item is checked. Several may be set at once; fill
    // then takes the river, then terrain, then resource, then unit.
    if (menus.is_checked(c::edit_river_layer)) river_terrain_ = model::ref_cast<model::TERRAIN>(at(campaign->river_map()));
    if (menus.is_checked(c::edit_terrain_layer)) terrain_ = model::ref_cast<model::TERRAIN>(at(campaign->terrain_map()));
    if (menus.is_checked(c::edit_resource_layer))
        resource_ = model::ref_cast<model::RESOURCE>(at(campaign->resource_map()));
    if (menus.is_checked(c::edit_unit_layer)) unit_ = model::ref_cast<model::UNIT>(at(campaign->unit_map()));
    // Cast before the malformed test, which checks whether a carrier id really has the carrier
    // class.
    carrier_unit_ = model::ref_cast<model::CARRIER>(unit_);
    // An object that is not of the class its kind needs, or a position
    // without a tile, shows the labels only, as a position without an object.
    const bool malformed = !tile_ || (unit_ && unit_->id() == U::carrier && !carrier_unit_) ||
                           (resource_ && (resource_->id() == 6 || resource_->id() == 7) &&
                            !model::ref_cast<model::FORTIFICATION>(resource_));
    // Resources 6 and 7 must be fortifications, since fill_resource casts them and reads the check
    // box from the cast. tile_ itself stays as read.
    if (malformed) {
        river_terrain_ = {};
        terrain_ = {};
        resource_ = {};
        unit_ = {};
        carrier_unit_ = {};
    }
    // Taken after the clearing, so a malformed position leaves these null too.
    land_unit_ = model::ref_cast<model::LAND_UNIT>(unit_);
    paratroops_unit_ = model::ref_cast<model::PARATROOPS>(unit_);
    // experience_ seeds the row bounds before any step changes it.
    if (unit_) experience_ = unit_->experience();
}

void PROPERTIES_DIALOG::fill() {
    // static14 holds the terrain movement cost or the HQ rating, so it is cleared for every
    // object.
    properties_static14.set_text("");
    // Hidden until the object's branch shows them.
    for (Control* c : std::initializer_list<Control*>{
             &properties_edit2, &properties_scrollbar1, &properties_static5, &properties_edit3, &properties_scrollbar2,
             &properties_static6, &properties_edit4, &properties_scrollbar3, &properties_static7, &properties_edit8,
             &properties_scrollbar7, &properties_static63, &properties_edit5, &properties_scrollbar4,
             &properties_static8, &properties_edit6, &properties_scrollbar5, &properties_static9, &properties_edit7,
             &properties_scrollbar6, &properties_static10, &properties_check1})
        c->show(false);
    // Only the labels and cells that differ by kind are hidden; defence labels 23 to 29 and cells
    // 30 to 44, 54 to 56 and 62 stay shown.
    for (int n = 15; n <= 22; ++n) properties_static(n).show(false);
    for (int n = 45; n <= 53; ++n) properties_static(n).show(false);
    for (int n = 57; n <= 61; ++n) properties_static(n).show(false);

    // Cancel puts back whatever the level controls and the box write.
    if (river_terrain_) fill_river();
    else if (terrain_) fill_terrain();
    else if (resource_) {
        keep_for_cancel(resource_);
        fill_resource();
    } else if (unit_) {
        keep_for_cancel(unit_);
        fill_unit();
    }

    // Focus goes to the name box, with its text selected when it has any.
    if (!properties_edit1.text().empty()) properties_edit1.select_all();
    properties_edit1.set_focus();
    // The timer drives on_timer's checks for lost surfaces.
    set_timer(surface_timer, surface_timer_period);
    // River and terrain set details_ false and so always open narrow; other objects keep the state
    // the button last left in details_.
    if (!details_) collapse();
    else properties_button1.set_text(text("#PROPERTIES_TEXT_38="));
}

void PROPERTIES_DIALOG::identify(const std::string& kind, std::int32_t owner, std::int32_t occupier) {
    const texts::NameArray countries = country_names();
    properties_static11.set_text(text("#PROPERTIES_TEXT_8=") + " " + kind);
    properties_static12.set_text(text("#PROPERTIES_TEXT_9=") + " " + countries[owner]);
    properties_static13.set_text(text("#PROPERTIES_TEXT_10=") + " " + countries[occupier]);
}

// Rivers and terrain have no details: the dialog opens collapsed for them.
void PROPERTIES_DIALOG::fill_river() {
    properties_edit1.set_text(river_terrain_->name());
    // A river's kind is named from the terrain names.
    identify(terrain_names()[river_terrain_->id()], tile_->country_id(), tile_->control_id());
    properties_edit1.limit_text(name_length);
    details_ = false;
    properties_button1.show(false);
}

void PROPERTIES_DIALOG::fill_terrain() {
    properties_edit1.set_text(terrain_->name());
    identify(terrain_names()[terrain_->id()], tile_->country_id(), tile_->control_id());
    // A movement cost of 2 ends the line in ": +2".
    properties_static14.set_text(text("#MOVEMENT_COST=") + ": +" + integer_text(terrain_->movement_cost()));
    properties_edit1.limit_text(name_length);
    details_ = false;
    properties_button1.show(false);
}

void PROPERTIES_DIALOG::fill_resource() {
    properties_edit1.set_text(resource_->name());
    identify(resource_names()[resource_->id()], tile_->country_id(), tile_->control_id());
    // A resource reuses labels 49 and 50 with the spotting texts, and cells 58 and 59 for its
    // values, at the top of the right column.
    for (int n : {49, 50, 58, 59}) properties_static(n).show(true);
    properties_static(49).set_text(text("#PROPERTIES_TEXT_27="));
    properties_static(50).set_text(text("#PROPERTIES_TEXT_28="));
    properties_edit1.limit_text(name_length);
    // Only ids 6 and 7 get the Destroy On Overrun box. fortress_resource_ is set here, after
    // before_fields cleared it, so the box handler writes only to these.
    if (resource_->id() == 7 || resource_->id() == 6) {
        fortress_resource_ = model::ref_cast<model::FORTIFICATION>(resource_);
        properties_check1.show(true);
        properties_check1.set_checked(fortress_resource_->destroy_on_overrun());
    }
    // The level bars are set before the details text, which reads the resource's current level.
    set_resource_level_scroll_bars();
    set_resource_details_text();
    properties_button1.show(true);
}

void PROPERTIES_DIALOG::fill_unit() {
    const model::UNIT& u = *unit_;
    properties_edit1.set_text(u.name());
    const texts::NameArray types = unit_type_names();
    if (carrier_unit_) {
        // For a carrier, row 1 holds its carrier strength, row 2 its strength, row 3 its
        // experience and row 4 its supply, as add_fields reads them.
        properties_static5.set_text(text("#PROPERTIES_TEXT_2=") + " (" + types[U::carrier] + ")");
        properties_static6.set_text(text("#PROPERTIES_TEXT_2=") + " (" + text("#PROPERTIES_TEXT_6=") + ")");
        properties_static7.set_text(text("#PROPERTIES_TEXT_3="));
        properties_static63.set_text(text("#PROPERTIES_TEXT_5="));
    } else {
        // A transport's row 1 holds its supply, so it takes the same text as a carrier's supply
        // row.
        properties_static5.set_text(text(shows_transport() ? "#PROPERTIES_TEXT_5=" : "#PROPERTIES_TEXT_2="));
        properties_static6.set_text(text("#PROPERTIES_TEXT_3="));
        // Row 3 holds entrenchment for land units (type 1) and another text for the rest.
        properties_static7.set_text(text(u.type_id() == 1 ? "#PROPERTIES_TEXT_4=" : "#PROPERTIES_TEXT_5="));
    }
    // A unit's own owner and occupier, not the tile's.
    identify(types[u.id()], u.country_id(), u.control_id());
    // A transport's name is not the designer's to choose.
    properties_edit1.enable(!shows_transport());
    show_unit_rows();
    // The experience box shows the experience itself, which may hold more
    // digits than the bar's hundredths.
    if (carrier_unit_) properties_edit4.set_text(real_text(u.experience()));
    else properties_edit3.set_text(real_text(u.experience()));
    // compute_original_cost runs before the level bars and the details text, both of which use
    // original_cost_.
    compute_original_cost();
    set_unit_level_scroll_bars();
    properties_button1.show(true);
    set_unit_details_text();
    properties_edit1.limit_text(name_length);
}

void PROPERTIES_DIALOG::show_unit_rows() {
    const model::UNIT& u = *unit_;
    using Row = std::array<Control*, 3>;
    // Row r of this table is row r of add_fields: its edit box, bar and label.
    const Row rows[] = {{&properties_edit2, &properties_scrollbar1, &properties_static5},
                        {&properties_edit3, &properties_scrollbar2, &properties_static6},
                        {&properties_edit4, &properties_scrollbar3, &properties_static7},
                        {&properties_edit8, &properties_scrollbar7, &properties_static63}};
    auto show = [&](int row) {
        for (Control* c : rows[row - 1]) c->show(true);
    };
    auto show_set_s = [&] {
        // All the lower labels except label 48 and cell 57, which only paratroops show.
        for (int n : {53, 45, 46, 47, 49, 50, 51, 52, 58, 59, 60, 61}) properties_static(n).show(true);
    };
    auto show_attack_labels = [&] {
        for (int n = 15; n <= 22; ++n) properties_static(n).show(true);
    };
    if (carrier_unit_) {
        // A carrier shows all four rows; the row-3 test below shows row 3 again.
        for (int r = 1; r <= 4; ++r) show(r);
        show_set_s();
        show_attack_labels();
    } else if (shows_transport()) {
        // A transport shows only row 1 and the first three lower labels.
        show(1);
        for (int n : {45, 46, 47}) properties_static(n).show(true);
        show_attack_labels();
    } else {
        show(1);
        show(2);
        show_set_s();
        show_attack_labels();
    }
    // Row 3 appears for land units and for naval units that are not transports.
    if ((u.type_id() == 2 && !shows_transport()) || land_unit_) show(3);
    if (land_unit_ && u.id() == U::hq)
        properties_static14.set_text(text("#PROPERTIES_TEXT_11=") + " " + integer_text(land_unit_->hq_rating()));
    if (paratroops_unit_) {
        properties_static(48).show(true);
        properties_static(57).show(true);
        properties_static(48).set_text(text("#PROPERTIES_TEXT_30=") + " ");
    }
}

void PROPERTIES_DIALOG::compute_original_cost() {
    // A transport has no cost: original_cost_ keeps its last value and the cost cell is not
    // written for it.
    if (shows_transport()) return;
    const model::COUNTRY* c = country_or_null(unit_->country_id());
    if (!c || !c->unit_build_info() || !c->unit_build_info()->cost_array() ||
        !c->unit_build_info()->cost_array()->valid_index(unit_->id()))
        throw support::Failure("the unit's country has no build cost for its type");
    original_cost_ = model::E::decoded_integer(c->unit_build_info()->cost_array()->item(unit_->id()));
    // An HQ's cost rises 5% per rating point: rating 4 on a cost of 150 adds rounded(30.0) = 30,
    // giving 180.
    if (land_unit_ && unit_->id() == U::hq)
        original_cost_ += rounded(land_unit_->hq_rating() * 0.05 * original_cost_);
}

// ---- Level slots ---------------------------------------------------------------

void PROPERTIES_DIALOG::show_level_slot(int slot, std::int32_t technology, std::int32_t maximum) {
    EditBox& edit = slot == 1 ? properties_edit5 : slot == 2 ? properties_edit6 : properties_edit7;
    ScrollBar& bar = slot == 1 ? properties_scrollbar4 : slot == 2 ? properties_scrollbar5 : properties_scrollbar6;
    Control& label = slot == 1 ? static_cast<Control&>(properties_static8)
                     : slot == 2 ? static_cast<Control&>(properties_static9)
                                 : static_cast<Control&>(properties_static10);
    edit.show(true);
    bar.show(true);
    label.show(true);
    // A country that reached level 3 shows the technology's name followed by " (3)".
    label.set_text(technology_names()[technology] + " (" + integer_text(maximum) + ")");
}

void PROPERTIES_DIALOG::set_resource_level_scroll_bars() {
    guarded("set_resource_level_scroll_bars", [&] {
        constexpr std::int32_t radar = model::TECHNOLOGY_ID_CONSTANTS::anti_aircraft_radar;
        const std::int32_t maximum = research_level(tile_->control_id(), radar);
        // Slot 1 of a resource appears only when the occupier has some radar level and the
        // resource is not id 6. The owner must also be a major, or the tile occupied, or the
        // owner's research must allow upgradeable minors.
        if (resource_->id() == 6 || maximum <= 0) return;
        const std::int32_t owner = tile_->country_id();
        bool applies = major(owner);
        if (!applies) applies = game().occupied_tile(*tile_);
        if (!applies) {
            const model::COUNTRY* c = country_or_null(owner);
            applies = c && c->research() && c->research()->upgradeable_minors();
        }
        if (applies) show_level_slot(1, radar, maximum);
    });
}

void PROPERTIES_DIALOG::set_unit_level_scroll_bars() {
    guarded("set_unit_level_scroll_bars", [&] {
        const std::int32_t r = research_country();
        for (int slot = 1; slot <= 3; ++slot) {
            const std::int32_t k = engine::GAME::upgrade_technology(unit_->id(), slot);
            if (k < 0) continue;
            const std::int32_t m = research_level(r, k);
            // Only researched technologies get a shown slot, and apply writes a level only for a
            // visible box, so unresearched levels stay untouched.
            if (m > 0) show_level_slot(slot, k, m);
        }
        // Seeds level_1_position_ from the bar once the slots are set up, so slot1.set measures
        // its first step from here.
        level_1_position_ = properties_scrollbar4.position();
    });
}

void PROPERTIES_DIALOG::set_resource_level_info() {
    guarded("set_resource_level_info", [&] {
        // Writes the level into the resource at once; fill's keep_for_cancel covers undoing it.
        resource_->set_level(properties_scrollbar4.position());
        set_resource_details_text();
    });
}

void PROPERTIES_DIALOG::set_unit_level_research_combat_target_info() {
    guarded("set_unit_level_research_combat_target_info", [&] {
        // The game recomputes the unit from all three bar positions, hidden ones included,
        // together with original_cost_.
        game().set_unit_level_values(*unit_, properties_scrollbar4.position(), properties_scrollbar5.position(),
                                     properties_scrollbar6.position(), original_cost_);
        set_unit_details_text();
    });
}

// ---- Details -------------------------------------------------------------------

void PROPERTIES_DIALOG::set_resource_details_text() {
    guarded("set_resource_details_text", [&] {
        const model::COUNTRY* owner = country_or_null(tile_->country_id());
        const auto& table = owner ? owner->combat_target_info() : nullptr;
        // Resource entries start past 22: resource id 3 reads entry 25.
        const std::int32_t entry = 22 + resource_->id();
        // The sea owns no table: its tiles show no standard values.
        if (!table || !table->valid_index(entry) || !table->item(entry)) return;
        const model::COMBAT_TARGET_STRUCT& s = *table->item(entry);
        properties_static(58).set_text(integer_text(s.sl()));
        properties_static(59).set_text(integer_text(s.sn()));
        // Only the defences are shown for a resource: i from 8 to 14 fills cells 38 to 44.
        for (int i = 8; i < 15; ++i) properties_static(first_real_cell + i).set_text(real_text((s.*real_values[i])()));
        if (resource_->level() > 0) {
            StaticText& cell = properties_static(bomber_defence_cell);
            // The loop has just rewritten the cell, so the bracket is added once per call: bd 2.5
            // at level 3 reads "2.5[5.5]".
            cell.set_text(cell.text() + "[" + real_text(s.bd() + static_cast<float>(resource_->level())) + "]");
        }
    });
}

void PROPERTIES_DIALOG::set_unit_details_text() {
    guarded("set_unit_details_text", [&] {
        const model::UNIT& u = *unit_;
        const model::COUNTRY* own = country_or_null(u.country_id());
        const auto& table = own ? own->combat_target_info() : nullptr;
        if (!table || !table->valid_index(u.id()) || !table->item(u.id()))
            throw support::Failure("the unit's country has no standard values for its type");
        const model::COMBAT_TARGET_STRUCT& s = *table->item(u.id());
        if (!u.combat_target_info()) throw support::Failure("the unit has no combat values");
        const model::COMBAT_TARGET_STRUCT& o = *u.combat_target_info();
        // The country's standard values for the type come first, with no brackets. Each of the
        // unit's own values that differs is then appended in brackets, as in "3[4]".
        for (int i = 0; i < 15; ++i) properties_static(first_real_cell + i).set_text(real_text((s.*real_values[i])()));
        for (int i = 0; i < 8; ++i)
            properties_static(first_integer_cell + i).set_text(integer_text((s.*integer_values[i])()));
        if (!shows_transport()) properties_static(cost_cell).set_text(integer_text(original_cost_));
        auto append = [this](int cell, const std::string& value) {
            StaticText& c = properties_static(cell);
            c.set_text(c.text() + "[" + value + "]");
        };
        for (int i = 0; i < 15; ++i)
            if ((o.*real_values[i])() != (s.*real_values[i])()) append(first_real_cell + i, real_text((o.*real_values[i])()));
        for (int i = 0; i < 8; ++i)
            if ((o.*integer_values[i])() != (s.*integer_values[i])())
                append(first_integer_cell + i, integer_text((o.*integer_values[i])()));
        // An amphibious transport also shows its action points raised by its own country's
        // amphibious research. ap 4 at level 2 with an increment of 1 gives "[6]", after any
        // bracket the loop added.
        if (u.id() == U::amphibious_transport && own->research()) {
            constexpr std::int32_t amphibious = model::TECHNOLOGY_ID_CONSTANTS::amphibious_warfare;
            const std::int32_t level = research_level(u.country_id(), amphibious);
            const auto& increments = own->research()->increment_array();
            if (level != 0 && increments && increments->valid_index(amphibious))
                append(action_points_cell,
                       integer_text(static_cast<std::int64_t>(o.ap()) +
                                    static_cast<std::int64_t>(level) * increments->item(amphibious)));
        }
        // The bracketed cost is the unit's stored cost, shown when it differs from the computed
        // one.
        if (!shows_transport() && original_cost_ != u.cost()) append(cost_cell, integer_text(u.cost()));
    });
}

// ---- Width -----------------------------------------------------------------------

void PROPERTIES_DIALOG::collapse() {
    const Rect outer = window_rect();
    // Half the width plus 34: a width of 600 becomes 334, and expand's 2 × 334 − 68 gives 600
    // back.
    move_window(Rect::from_size(outer.left, outer.top, outer.width() / 2 + 34, outer.height()));
}

void PROPERTIES_DIALOG::expand() {
    const Rect outer = window_rect();
    move_window(Rect::from_size(outer.left, outer.top, 2 * outer.width() - 68, outer.height()));
    invalidate(true);
}

void PROPERTIES_DIALOG::on_details() {
    details_ = !details_;
    if (details_) {
        expand();
        properties_button1.set_text(text("#PROPERTIES_TEXT_38="));
    } else {
        collapse();
        properties_button1.set_text(text("#PROPERTIES_TEXT_37="));
    }
}

// ---- OK ----------------------------------------------------------------------------

void PROPERTIES_DIALOG::prepare_ok() {
    // Applies the same cleaning as cleaned_unit_name. Writing it back lets apply read the cleaned
    // box, while the name rule reads new_name_.
    std::string typed = properties_edit1.text();
    std::erase(typed, '*');
    new_name_ = std::string(support::trim(typed));
    properties_edit1.set_text(new_name_);
}

void PROPERTIES_DIALOG::apply() {
    // The rows hold numbers the spinners wrote, so they always read.
    auto whole = [](const EditBox& box) {
        const std::optional<std::int32_t> v = Spinners::whole_number(box.text());
        if (!v) throw support::Failure("a value box holds no whole number");
        return *v;
    };
    const std::string name = properties_edit1.text();
    // Rivers, terrain and resources take only the name. A transport takes only its supply from row
    // 1, and its name is left untouched.
    if (river_terrain_) river_terrain_->set_name(name);
    else if (terrain_) terrain_->set_name(name);
    else if (resource_) resource_->set_name(name);
    else if (unit_ && shows_transport()) unit_->set_supply(whole(properties_edit2));
    else if (unit_) {
        model::UNIT& u = *unit_;
        const auto& countries = campaign()->country_array();
        if (!countries || !countries->valid_index(u.country_id()) || !countries->item(u.country_id()))
            throw support::Failure("a unit of a country the campaign does not hold");
        // The lists are updated while the unit still bears its old name, passed as old_name;
        // set_name follows.
        keep_unit_name_lists(game(), *countries->item(u.country_id()), u, u.name(), name);
        u.set_name(name);
        if (carrier_unit_) {
            // A carrier's row 2 is its strength, row 1 its carrier strength and row 3 its
            // experience.
            u.set_strength(whole(properties_edit3));
            carrier_unit_->set_carrier_strength(whole(properties_edit2));
            u.set_experience(static_cast<float>(shown_experience(properties_edit4)));
        } else {
            u.set_strength(whole(properties_edit2));
            u.set_experience(static_cast<float>(shown_experience(properties_edit3)));
        }
        // Only shown slots are written; a hidden slot keeps the unit's stored level.
        if (properties_edit5.visible()) u.set_level_1(whole(properties_edit5));
        if (properties_edit6.visible()) u.set_level_2(whole(properties_edit6));
        if (properties_edit7.visible()) u.set_level_3(whole(properties_edit7));
        // Row 3 holds entrenchment for land units. Naval units take supply from row 4 for a
        // carrier and from row 3 otherwise.
        if (land_unit_) land_unit_->set_entrenchment(whole(properties_edit4));
        else if (u.type_id() == 2) u.set_supply(whole(carrier_unit_ ? properties_edit8 : properties_edit4));
    }
    // The dialog ends narrow whenever its details were open.
    if (details_) collapse();
}

// ---- Picture and lost surfaces ---------------------------------------------------

void PROPERTIES_DIALOG::restore_surfaces_if_lost() {
    MapPictures* pictures = context().pictures;
    if (!pictures) return;
    render::WindowSurfaces* s = pictures->surfaces();
    // Restores only when test_cooperative_level() on dd gives 0 and surfaces are reported lost.
    if (!s || !s->dd || s->dd->test_cooperative_level() != 0 || !s->lost_surfaces()) return;
    change_cursor_to_wait();
    // The wait cursor covers the restore; the repaint then draws the picture from the restored
    // surfaces.
    pictures->restore_pictures();
    change_cursor_to_default();
    invalidate(true);
}

void PROPERTIES_DIALOG::on_set_focus() {
    guarded("on_set_focus", [&] {
        MapPictures* pictures = context().pictures;
        if (pictures && pictures->die_error_raised()) return;
        // Stops the timer, restores, then starts it afresh, so the next tick comes a full period
        // after the restore.
        kill_timer(surface_timer);
        restore_surfaces_if_lost();
        set_timer(surface_timer, surface_timer_period);
    });
}

void PROPERTIES_DIALOG::on_timer(std::int32_t timer) {
    guarded("on_timer", [&] {
        MapPictures* pictures = context().pictures;
        // Ticks of other timers, a hidden dialog or a raised die error do nothing.
        if (!visible() || timer != surface_timer || (pictures && pictures->die_error_raised())) return;
        restore_surfaces_if_lost();
    });
}

void PROPERTIES_DIALOG::on_paint() {
    guarded("on_paint", [&] { draw_picture(); });
}

PROPERTIES_DIALOG::PicturePlace PROPERTIES_DIALOG::picture_place(PictureKind kind) const {
    // Offsets from the frame's lower left corner: a tile picture 64 high, a
    // resource 13 higher and taller, a unit counter 8 lower and 24 to the
    // right, its flags inside the counter.
    const Rect frame = properties_static2.rect();
    const std::int32_t x = frame.left, b = frame.bottom;
    switch (kind) {
        case PictureKind::river:
        case PictureKind::terrain: return {{x + 3, b - 81}, 128, 64};
        case PictureKind::resource: return {{x + 3, b - 94}, 128, 77};
        case PictureKind::unit: return {{x + 27, b - 73}, 77, 71};
        case PictureKind::three_d_flag: return {{x + 33, b - 73}, 37, 36};
        case PictureKind::military_flag: return {{x + 51, b - 63}, 34, 22};
    }
    return {};
}

void PROPERTIES_DIALOG::draw_picture() {
    MapPictures* pictures = context().pictures;
    if (!visible() || !pictures || pictures->die_error_raised()) return;
    render::WindowSurfaces* s = pictures->surfaces();
    // Nothing is drawn while surfaces are lost; on_timer or on_set_focus restores them and
    // repaints.
    if (!s || s->lost_surfaces()) return;

    const Rect frame = properties_static2.rect();
    // The picture slot of the frame, below the identification lines.
    const Rect slot{frame.left + 2, frame.bottom - 96, frame.right - 2, frame.bottom - 2};
    if (slot.empty()) return;
    const SurfaceRef& reference = s->unit_surface ? s->unit_surface : s->terrain_surface;
    // The buffer takes the unit surface's format, else the terrain surface's, else xrgb8888.
    const PixelFormat format = reference ? reference->format() : PixelFormat::xrgb8888;
    auto buffer = std::make_shared<PixelBuffer>(slot.width(), slot.height(), format);
    // background() is split into three bytes, the highest first, to make the fill colour.
    buffer->fill(buffer->bounds(), to_pixel(format, colorref((background() >> 16) & 0xFF, (background() >> 8) & 0xFF,
                                                              background() & 0xFF)));
    auto paint = DeviceContext::on_buffer(buffer);

    auto draw = [&](const SurfaceRef& surface, const model::Ref<model::SPRITE_ARRAY>& array, std::int32_t index,
                    PictureKind kind, bool transparent) {
        const model::SPRITE* sprite = render::WindowSurfaces::cell(array, index);
        if (!surface || !sprite) return;
        const PicturePlace place = picture_place(kind);
        // Each sprite is copied into a bitmap of its place's size, then blitted onto the buffer at
        // the place relative to the slot.
        auto memory = DeviceContext::create_compatible_dc(paint.get());
        HBITMAP bitmap = create_compatible_bitmap(*paint, place.width, place.height);
        memory->select_bitmap(bitmap);
        // Checked again, so a surface lost since the start of drawing is not read.
        if (!s->lost_surfaces()) {
            DeviceContext* source = surface->get_dc();
            memory->bit_blt(0, 0, place.width, place.height, *source, sprite->source_x(), sprite->source_y(), SRCCOPY);
            surface->release_dc(source);
            const std::int32_t x = place.at.x - slot.left, y = place.at.y - slot.top;
            // Transparent drawing keys on the colour of the copied picture's top-left pixel.
            if (transparent)
                render::TALV_DC_ROUTINES::transparent_bit_blt(*paint, x, y, place.width, place.height, *memory, 0, 0,
                                                              memory->get_pixel(0, 0));
            else paint->bit_blt(x, y, place.width, place.height, *memory, 0, 0, SRCCOPY);
        }
    };

    namespace c = texts::command;
    if (river_terrain_) draw(s->river_surface, s->river_sprite_array, river_terrain_->index(), PictureKind::river, true);
    else if (terrain_) draw(s->terrain_surface, s->terrain_sprite_array, terrain_->index(), PictureKind::terrain, true);
    else if (resource_)
        draw(s->resource_surface, s->resource_sprite_array, resource_->index(), PictureKind::resource, true);
    else if (unit_) {
        // HQs of countries 8 to 65 carry a flag. The 3D flag is drawn before the counter, beneath
        // it; the military flag is drawn after, over it and opaque.
        const bool minor_hq = unit_->id() == U::hq && unit_->country_id() >= 8 && unit_->country_id() <= 65;
        if (minor_hq && context().menus.is_checked(c::three_d_units))
            draw(s->three_d_flag_surface, s->three_d_flag_sprite_array, unit_->country_id(), PictureKind::three_d_flag,
                 true);
        draw(s->unit_surface, s->unit_sprite_array, unit_->index(), PictureKind::unit, true);
        if (minor_hq && context().menus.is_checked(c::military_units))
            draw(s->military_flag_surface, s->military_flag_sprite_array, unit_->country_id(),
                 PictureKind::military_flag, false);
    }
    // Straight into the client picture: this is the paint handler, which the
    // window shows once it returns; presenting would ask for another paint.
    if (format == PixelFormat::xrgb8888) client_image().copy_from(buffer->view(), slot.top_left());
    else client_image().copy_from(to_rgb_image(*buffer, buffer->bounds()).view(), slot.top_left());
}

}  // namespace dialogs
