/*
 * Runs a campaign import as a fixed table of steps, one per part box. run() walks the table; for
 * each ticked part it first applies the ticked parts the step lists, then the part itself, then
 * the step's repair checks with the map size and unit setting, then its follow-up. apply() records
 * the running box and installs a root from fresh(). The follow-ups compare maps kept by the keep_
 * calls with the campaign's current maps and reset the date stamps of matching script kinds, or
 * pad every country's chit array.
 */
#include "dialogs/parts/part_import.hpp"

#include <initializer_list>
#include <vector>

#include "campaign_files/map_repairs.hpp"
#include "campaign_files/script_date_stamps.hpp"
#include "dialogs/parts/campaign_parts.hpp"
#include "model/containers/array.hpp"
#include "model/deep.hpp"
#include "model/records/diplomacy.hpp"
#include "model/records/map_object.hpp"

namespace dialogs {

using namespace model;
namespace cf = campaign_files;

namespace {

// ---- What follows a step besides its repairs -------------------------------------

void mark_after_tile_map(PartImport& i) { i.mark_after_tile_map(); }
void mark_after_terrain_map(PartImport& i) { i.mark_after_terrain_map(); }
void mark_after_resource_map(PartImport& i) { i.mark_after_resource_map(); }

// Every country's chits cover at least the countries 1 to 65; what an
// array holds keeps its value, added entries are 0.
void after_diplomacy(PartImport& i) {
    const auto& countries = i.campaign().country_array();
    for (std::int32_t id = 1; id <= countries_in_parts; ++id) {
        // A missing country array, ids outside it and empty slots are skipped, and so is a country
        // without diplomacy.
        if (!countries || !countries->valid_index(id) || !countries->item(id)) continue;
        const Ref<DIPLOMACY>& d = countries->item(id)->diplomacy();
        if (!d) continue;
        if (!d->chit_array()) d->set_chit_array(ARRAY<std::int32_t>::make(1, countries_in_parts));
        ARRAY<std::int32_t>& chits = *d->chit_array();
        // An existing but empty array is replaced by a fresh one rather than stretched.
        if (chits.count() == 0) {
            d->set_chit_array(ARRAY<std::int32_t>::make(1, countries_in_parts));
            continue;
        }
        // Each end is forced on its own, so an array covering only 3 to 10 is stretched to reach
        // both 1 and countries_in_parts.
        if (!chits.valid_index(1)) chits.force(0, 1);
        if (!chits.valid_index(countries_in_parts)) chits.force(0, countries_in_parts);
    }
}

struct Step {
    int box;
    // Parts applied first (each only when ticked), without their own
    // follow-ups.
    std::vector<int> first;
    // The repairs that follow the step, then what else does.
    cf::EditKind repairs = cf::EditKind::none;
    // Null when the step has nothing to do after its repairs.
    void (*follow_up)(PartImport&) = nullptr;
};

const std::vector<Step>& steps() {
    using K = cf::EditKind;
    // Order matters: a part listed in first is installed before the step's own part. With boxes 4,
    // 5 and 17 ticked, step 4 installs 17 from its file root, step 5 installs 17 again from a deep
    // copy before 5, and step 17 installs it a third time from another copy.
    static const std::vector<Step> table{
        {7, {}},
        {39, {}},
        {40, {}},
        {8, {}},
        {41, {}},
        {9, {}},
        {10, {}},
        {1, {}, K::import_tile_map, &mark_after_tile_map},
        {2, {}, K::import_river_map},
        {3, {}, K::import_terrain_map, &mark_after_terrain_map},
        {30, {}, K::import_road_map},
        {31, {}, K::import_rail_map},
        {4, {17}, K::import_resource_map, &mark_after_resource_map},
        {35, {}},
        {34, {}},
        {5, {14, 16, 17}, K::import_unit_map},
        {6, {22}, K::import_weather_map},
        {11, {}, K::import_capitals},
        {12, {}, K::import_industrial_centers},
        {38, {}, K::import_supply_centers},
        {13, {19}, K::import_unit_build_info},
        {14, {}},
        {15, {}},
        {16, {}, K::import_combat_targets},
        {17, {}, K::import_research},
        {18, {}, K::none, &after_diplomacy},
        {19, {14, 16, 17}, K::import_production},
        {20, {}},
        {21, {}},
        {22, {}},
        {23, {}},
        {24, {}},
        {25, {}},
        {26, {}, K::import_movement_costs},
        {27, {}, K::import_combat_values},
        {28, {}},
        {29, {}},
        {32, {}},
        {33, {}},
        {36, {}},
        {37, {}},
    };
    return table;
}

void mark_event_kinds(CAMPAIGN& c, std::initializer_list<std::int32_t> kinds) {
    const auto& stamps = c.event_script_stamp_array();
    // Each listed kind's stamp becomes 0; a campaign without the stamp array is left as it is, and
    // kinds outside the array are skipped.
    if (!stamps) return;
    for (std::int32_t kind : kinds)
        if (stamps->valid_index(kind)) stamps->put(0, kind);
}

void mark_ai_kinds(CAMPAIGN& c) {
    if (c.ai_script_stamp_array()) cf::reset_ai_date_stamps(c);
}

bool changed(const Ref<PartImport::ObjectMap>& before, const Ref<PartImport::ObjectMap>& now) {
    return !deep_equal(before, now);
}

}  // namespace

PartImport::PartImport(engine::GAME& game, Settings settings, std::map<int, Ref<Object>> roots)
    : game_(game), settings_(std::move(settings)), roots_(std::move(roots)) {}

void PartImport::run() {
    for (const Step& step : steps()) {
        // roots_ holds only ticked parts, so a missing box skips the whole step, its first parts
        // included.
        if (!roots_.count(step.box)) continue;
        for (int box : step.first)
            if (roots_.count(box)) apply(box);
        apply(step.box);
        // Called for every step that runs, including those whose repairs are none.
        cf::run_repairs(step.repairs, game_, {settings_.map_width, settings_.map_height, settings_.three_d_units});
        if (step.follow_up) step.follow_up(*this);
    }
}

void PartImport::apply(int box) {
    // Set before installing, so while a first part is installed current_box() names that part, not
    // the step's own.
    current_box_ = box;
    campaign_part(box).install(*this, fresh(box));
}

// The root read from the file the first time, a copy of it later: what one
// step installs is never shared with another.
Ref<Object> PartImport::fresh(int box) {
    const Ref<Object>& root = roots_.at(box);
    // uses_ counts calls per box; the post-increment makes only the first call return the root
    // itself.
    return uses_[box]++ == 0 ? root : deep_copy_object(root.get());
}

void PartImport::follow_edited_layer() {
    if (settings_.follow_edited_layer) settings_.follow_edited_layer();
}

void PartImport::filter_positions(LINKED_LIST<Ref<MAP_POSITION>>& list, bool (*keeps)(std::int32_t, bool)) {
    const Ref<ObjectMap>& resources = campaign().resource_map();
    const bool objectives = campaign().objectives();
    // Walking from the end keeps the indices still to visit in place when an entry is removed: in
    // a list of 3, removing entry 3 leaves 1 and 2 where they were.
    for (std::int32_t i = list.count(); i >= 1; --i) {
        const MAP_POSITION& p = *list.i_th(i);
        bool kept = false;
        // A position off the map, or whose object there is not a RESOURCE, is removed without
        // asking keeps.
        if (resources && resources->valid(p.x(), p.y()))
            if (const auto* r = dynamic_cast<const RESOURCE*>(resources->item_at(p.x(), p.y()).get()))
                kept = keeps(r->id(), objectives);
        if (!kept) list.remove_i_th(i);
    }
}

void PartImport::keep_maps_before_tile_map() {
    // Deep copies, so installing the new maps can not change what they are later compared with.
    tile_before_ = deep_copy(campaign().tile_map());
    terrain_before_ = deep_copy(campaign().terrain_map());
    resource_before_ = deep_copy(campaign().resource_map());
}
void PartImport::keep_resource_map() { resource_before_ = deep_copy(campaign().resource_map()); }
void PartImport::keep_terrain_map() { terrain_before_ = deep_copy(campaign().terrain_map()); }

void PartImport::mark_after_tile_map() {
    CAMPAIGN& c = campaign();
    const bool tiles = changed(tile_before_, c.tile_map());
    const bool terrain = changed(terrain_before_, c.terrain_map());
    const bool resources = changed(resource_before_, c.resource_map());
    // Example: only the resource map differs; kinds 2 and 3 are reset, then the AI stamps and
    // kinds 0, 1, 4, 6, 7 and 9.
    if (tiles) mark_event_kinds(c, {10, 13, 16, 17, 18, 19});
    if (terrain) mark_event_kinds(c, {6});
    if (resources) mark_event_kinds(c, {2, 3});
    if (tiles || resources) {
        mark_ai_kinds(c);
        mark_event_kinds(c, {0, 1, 4, 6, 7, 9});
    }
    // The copies are released once compared.
    tile_before_ = terrain_before_ = resource_before_ = nullptr;
}

void PartImport::mark_after_resource_map() {
    CAMPAIGN& c = campaign();
    if (changed(resource_before_, c.resource_map())) {
        mark_ai_kinds(c);
        mark_event_kinds(c, {0, 1, 2, 4, 6, 7, 9});
    }
    resource_before_ = nullptr;
}

// The partisan script is checked against the terrain, so new terrain has it
// checked again at the next save, as a new tile map does.
void PartImport::mark_after_terrain_map() {
    CAMPAIGN& c = campaign();
    if (changed(terrain_before_, c.terrain_map())) mark_event_kinds(c, {6});
    terrain_before_ = nullptr;
}

}  // namespace dialogs
