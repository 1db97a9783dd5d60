// The level slots of the properties dialog: a unit's three upgrade levels,
// or a resource's level in slot 1, each from 0 to the level its deciding
// country reached; and the destroy-on-overrun box of a fortification. Both
// write into the map's object at once.
#include "dialogs/map_tools/properties_dialog.hpp"

#include "model/unit_rules.hpp"
#include "model/records/country.hpp"
#include "model/records/research.hpp"

namespace dialogs::properties {

using namespace platform;
namespace U = model::UNIT_ID_CONSTANTS;

namespace {

// The template ids of slots 1 to 3 and of the destroy-on-overrun box; they repeat the numbers of
// properties::id in the dialog header, so a change to one must be made to both.
constexpr int edit5 = 2005, edit6 = 2006, edit7 = 2007;
constexpr int bar4 = 2081, bar5 = 2082, bar6 = 2083;
constexpr int destroy_box = 2084;

}  // namespace

// The slots are bound before the box. Both lambdas reach the object through shown_, a reference,
// so they act on whatever object the last set-up found, with no rebinding.
PropertiesLevelSlots::PropertiesLevelSlots(PROPERTIES_DIALOG& dialog, const ShownObject& shown,
                                           PropertiesDetails& details)
    : FormPanel(dialog), dialog_(dialog), shown_(shown), details_(details) {
    add_slots();
    add_check({destroy_box, {}, [this](bool checked) {
                   // Without a fortification on display the box writes nothing; otherwise the
                   // write goes straight into the map's object, without waiting for OK.
                   if (shown_.fortress_resource) shown_.fortress_resource->set_destroy_on_overrun(checked);
               }});
}

// Builds one spin field per slot. Its range and value are worked out from the shown object each
// time they are asked for, so a river, resource or unit can use the same fields.
void PropertiesLevelSlots::add_slots() {
    using Range = std::pair<std::int32_t, std::int32_t>;
    // An amphibious transport's slot offers only its research country's
    // level of amphibious warfare.
    auto slot_range = [this](int slot) -> Range {
        if (shown_.unit) {
            const std::int32_t k = engine::GAME::upgrade_technology(shown_.unit->id(), slot);
            // A negative technology means the unit's type has no upgrade in this slot, and the
            // range {0, 0} pins the slot at zero.
            if (k < 0) return {0, 0};
            const model::Ref<model::CAMPAIGN> c = campaign();
            const std::int32_t m = research_level(*c, research_country(*c, *shown_.unit), k);
            // The range {m, m} leaves one choice: a research level of 3 offers only 3.
            if (shown_.unit->id() == U::amphibious_transport) return {m, m};
            return {0, m};
        }
        // A resource has only slot 1, bounded by the research of the country that the tile's
        // control_id names.
        if (shown_.resource && slot == 1 && shown_.tile)
            return {0, research_level(*campaign(), shown_.tile->control_id(), 12)};
        return {0, 0};
    };
    auto slot_value = [this](int slot) -> double {
        if (const auto& unit = shown_.unit) {
            // To match its fixed range, the transport's slot 1 reads the research level itself
            // rather than the unit's stored level_1.
            if (unit->id() == U::amphibious_transport && slot == 1) {
                const model::Ref<model::CAMPAIGN> c = campaign();
                return research_level(*c, research_country(*c, *unit),
                                      model::TECHNOLOGY_ID_CONSTANTS::amphibious_warfare);
            }
            return slot == 1 ? unit->level_1() : slot == 2 ? unit->level_2() : unit->level_3();
        }
        if (shown_.resource && slot == 1) return shown_.resource->level();
        return 0;
    };
    const int edits[3] = {edit5, edit6, edit7}, bars[3] = {bar4, bar5, bar6};
    for (int slot = 1; slot <= 3; ++slot) {
        SpinField f;
        f.edit_id = edits[slot - 1];
        f.bar_id = bars[slot - 1];
        // Each field captures its own copy of slot, so slot 2's lambdas keep asking for slot 2
        // after the loop moves on.
        f.range = [slot_range, slot] { return slot_range(slot); };
        f.get = [slot_value, slot] { return slot_value(slot); };
        if (slot == 1) {
            // The types that show their level-1 equipment in their picture:
            // each step moves the picture number with it.
            f.set = [this](double v) {
                // The picture index moves by the step's difference. From position 1 to 3 the index
                // gains 2; back to 2 it loses 1, so the index keeps pace with level 1.
                const auto position = static_cast<std::int32_t>(v);
                const auto& unit = shown_.unit;
                if (unit && model::picture_follows_level_1(unit->id()) && position != level_1_position_) {
                    unit->set_index(unit->index() + (position - level_1_position_));
                    dialog_.invalidate(true);
                }
                // Recorded on every call, so the next step's difference counts from the position
                // the slot now holds.
                level_1_position_ = position;
            };
            // Slot 1 either recomputes the unit's values or writes the resource's level. Slots 2
            // and 3 only matter to units.
            f.follow_up = [this] {
                if (shown_.unit) set_unit_level_research_combat_target_info();
                else if (shown_.resource) set_resource_level_info();
            };
        } else {
            f.follow_up = [this] {
                if (shown_.unit) set_unit_level_research_combat_target_info();
            };
        }
        spinners().add(std::move(f));
    }
}

// Everything starts hidden; set-up then shows just the slots and box that apply, and visibility
// decides what write_levels writes.
void PropertiesLevelSlots::hide_all() {
    PROPERTIES_DIALOG& d = dialog_;
    for (Control* c : std::initializer_list<Control*>{&d.properties_edit5, &d.properties_scrollbar4, &d.properties_static8,
                                                      &d.properties_edit6, &d.properties_scrollbar5, &d.properties_static9,
                                                      &d.properties_edit7, &d.properties_scrollbar6, &d.properties_static10,
                                                      &d.properties_check1})
        c->show(false);
}

void PropertiesLevelSlots::show_fortress_box() {
    if (!shown_.fortress_resource) return;
    dialog_.properties_check1.show(true);
    dialog_.properties_check1.set_checked(shown_.fortress_resource->destroy_on_overrun());
}

void PropertiesLevelSlots::show_level_slot(int slot, std::int32_t technology, std::int32_t maximum) {
    PROPERTIES_DIALOG& d = dialog_;
    EditBox& edit = slot == 1 ? d.properties_edit5 : slot == 2 ? d.properties_edit6 : d.properties_edit7;
    ScrollBar& bar = slot == 1 ? d.properties_scrollbar4 : slot == 2 ? d.properties_scrollbar5 : d.properties_scrollbar6;
    Control& label = slot == 1   ? static_cast<Control&>(d.properties_static8)
                     : slot == 2 ? static_cast<Control&>(d.properties_static9)
                                 : static_cast<Control&>(d.properties_static10);
    edit.show(true);
    bar.show(true);
    label.show(true);
    // The label is the technology's name followed by the slot's maximum, so a maximum of 4 ends it
    // in " (4)".
    label.set_text(d.technology_names()[technology] + " (" + integer_text(maximum) + ")");
}

void PropertiesLevelSlots::set_resource_level_scroll_bars() {
    guarded("set_resource_level_scroll_bars", [&] {
        constexpr std::int32_t radar = model::TECHNOLOGY_ID_CONSTANTS::anti_aircraft_radar;
        const model::TILE& tile = *shown_.tile;
        const std::int32_t maximum = research_level(*campaign(), tile.control_id(), radar);
        // Resource id 6, or a controller without any level in the radar technology, leaves the
        // slot hidden.
        if (shown_.resource->id() == 6 || maximum <= 0) return;
        const std::int32_t owner = tile.country_id();
        // The slot shows for a major owner, else for an occupied tile, else for an owner whose
        // research has upgradeable_minors. An owner the campaign does not hold, or one without
        // research, does not qualify.
        bool applies = major(owner);
        if (!applies) applies = game().occupied_tile(tile);
        if (!applies) {
            const model::COUNTRY* c = country_or_null(*campaign(), owner);
            applies = c && c->research() && c->research()->upgradeable_minors();
        }
        if (applies) show_level_slot(1, radar, maximum);
    });
}

void PropertiesLevelSlots::set_unit_level_scroll_bars() {
    guarded("set_unit_level_scroll_bars", [&] {
        const model::Ref<model::CAMPAIGN> c = campaign();
        const std::int32_t r = research_country(*c, *shown_.unit);
        for (int slot = 1; slot <= 3; ++slot) {
            const std::int32_t k = engine::GAME::upgrade_technology(shown_.unit->id(), slot);
            if (k < 0) continue;
            const std::int32_t m = research_level(*c, r, k);
            // A slot whose research level is 0 stays hidden, and so keeps out of write_levels.
            if (m > 0) show_level_slot(slot, k, m);
        }
        // The baseline for the picture moves in the slot-1 setter, taken from the bar as set-up
        // leaves it.
        level_1_position_ = dialog_.properties_scrollbar4.position();
    });
}

void PropertiesLevelSlots::set_resource_level_info() {
    guarded("set_resource_level_info", [&] {
        // The level goes into the map's resource at once. Cancel is what puts it back.
        shown_.resource->set_level(dialog_.properties_scrollbar4.position());
        details_.set_resource_details_text();
    });
}

void PropertiesLevelSlots::set_unit_level_research_combat_target_info() {
    guarded("set_unit_level_research_combat_target_info", [&] {
        // All three bar positions are passed, hidden slots included, together with the cost the
        // details panel holds.
        game().set_unit_level_values(*shown_.unit, dialog_.properties_scrollbar4.position(),
                                     dialog_.properties_scrollbar5.position(), dialog_.properties_scrollbar6.position(),
                                     details_.original_cost());
        details_.set_unit_details_text();
    });
}

void PropertiesLevelSlots::write_levels(model::UNIT& unit) const {
    const PROPERTIES_DIALOG& d = dialog_;
    // Only visible slots are written; a hidden slot leaves the unit's stored level as it was.
    if (d.properties_edit5.visible()) unit.set_level_1(whole_value(d.properties_edit5));
    if (d.properties_edit6.visible()) unit.set_level_2(whole_value(d.properties_edit6));
    if (d.properties_edit7.visible()) unit.set_level_3(whole_value(d.properties_edit7));
}

}  // namespace dialogs::properties
