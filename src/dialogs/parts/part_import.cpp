#include "dialogs/parts/part_import.hpp"

#include <initializer_list>
#include <vector>

#include "campaign_files/map_repairs.hpp"
#include "campaign_files/rule_table_integrity.hpp"
#include "campaign_files/script_date_stamps.hpp"
#include "campaign_files/unit_mirror_status.hpp"
#include "campaign_files/unit_research_values.hpp"
#include "campaign_files/unit_table_integrity.hpp"
#include "dialogs/parts/campaign_parts.hpp"
#include "model/array.hpp"
#include "model/deep.hpp"
#include "model/diplomacy.hpp"
#include "model/map_object.hpp"

namespace dialogs {

using namespace model;
namespace cf = campaign_files;

namespace {

// ---- The repairs that follow a step ----------------------------------------------

void six_layer_checks(PartImport& i) {
    cf::six_map_checks(i.game(), i.settings().map_width, i.settings().map_height);
}
void weather_check(PartImport& i) {
    cf::verify_integrity_of_weather_map(i.campaign(), i.settings().map_width, i.settings().map_height);
}
void unit_value_checks(PartImport& i) {
    cf::verify_integrity_of_unit_cost_values(i.game());
    cf::verify_integrity_of_unit_combat_target_info(i.game());
    cf::verify_integrity_of_unit_research_values(i.game());
}

void after_tile_map(PartImport& i) {
    cf::verify_integrity_of_tile_map(i.game(), i.settings().map_width, i.settings().map_height);
    six_layer_checks(i);
    weather_check(i);
    i.mark_after_tile_map();
}
void after_terrain_map(PartImport& i) {
    six_layer_checks(i);
    i.mark_after_terrain_map();
}
void after_resource_map(PartImport& i) {
    const std::int32_t w = i.settings().map_width, h = i.settings().map_height;
    six_layer_checks(i);
    weather_check(i);
    cf::verify_integrity_of_resource_research_values(i.game());
    cf::set_capitals_list(i.campaign(), w, h);
    cf::set_industrial_centers_list(i.campaign(), w, h);
    i.mark_after_resource_map();
}
void after_unit_map(PartImport& i) {
    cf::wipe_out_initial_units(i.campaign());
    six_layer_checks(i);
    weather_check(i);
    unit_value_checks(i);
    cf::verify_mirror_status_of_unit_map(i.game(), i.settings().three_d_units);
    cf::verify_integrity_of_unit_build_info(i.game());
}
void after_capitals(PartImport& i) {
    const std::int32_t w = i.settings().map_width, h = i.settings().map_height;
    cf::set_capitals_list(i.campaign(), w, h);
    cf::set_industrial_centers_list(i.campaign(), w, h);
    cf::verify_integrity_of_capitals_list(i.campaign(), w, h);
    cf::verify_integrity_of_industrial_centers_list(i.campaign(), w, h);
}
void after_industrial(PartImport& i) {
    const std::int32_t w = i.settings().map_width, h = i.settings().map_height;
    cf::set_industrial_centers_list(i.campaign(), w, h);
    cf::verify_integrity_of_capitals_list(i.campaign(), w, h);
    cf::verify_integrity_of_industrial_centers_list(i.campaign(), w, h);
}
void after_supply(PartImport& i) {
    const std::int32_t w = i.settings().map_width, h = i.settings().map_height;
    cf::set_supply_centers_list(i.campaign(), w, h);
    cf::verify_integrity_of_capitals_list(i.campaign(), w, h);
    cf::verify_integrity_of_supply_centers_list(i.campaign(), w, h);
}
void after_build(PartImport& i) { cf::verify_integrity_of_unit_build_info(i.game()); }
void after_targets(PartImport& i) {
    cf::verify_integrity_of_unit_combat_target_info(i.game());
    cf::verify_integrity_of_unit_research_values(i.game());
}
void after_research(PartImport& i) {
    cf::verify_integrity_of_resource_research_values(i.game());
    cf::verify_integrity_of_unit_research_values(i.game());
}
// Every country's chits cover at least the countries 1 to 65; what an
// array holds keeps its value, added entries are 0.
void after_diplomacy(PartImport& i) {
    const auto& countries = i.campaign().country_array();
    for (std::int32_t id = 1; id <= countries_in_parts; ++id) {
        if (!countries || !countries->valid_index(id) || !countries->item(id)) continue;
        const Ref<DIPLOMACY>& d = countries->item(id)->diplomacy();
        if (!d) continue;
        if (!d->chit_array()) d->set_chit_array(ARRAY<std::int32_t>::make(1, countries_in_parts));
        ARRAY<std::int32_t>& chits = *d->chit_array();
        if (chits.count() == 0) {
            d->set_chit_array(ARRAY<std::int32_t>::make(1, countries_in_parts));
            continue;
        }
        if (!chits.valid_index(1)) chits.force(0, 1);
        if (!chits.valid_index(countries_in_parts)) chits.force(0, countries_in_parts);
    }
}
void after_production(PartImport& i) {
    unit_value_checks(i);
    cf::verify_integrity_of_unit_build_info(i.game());
}
void after_movement(PartImport& i) { cf::verify_integrity_of_movement_cost_values(i.game()); }
void after_combat(PartImport& i) { cf::verify_integrity_of_combat_values(i.game()); }

struct Step {
    int box;
    // Parts applied first (each only when ticked), without their own
    // follow-ups.
    std::vector<int> first;
    void (*follow_up)(PartImport&);
};

const std::vector<Step>& steps() {
    static const std::vector<Step> table{
        {7, {}, nullptr},
        {39, {}, nullptr},
        {40, {}, nullptr},
        {8, {}, nullptr},
        {41, {}, nullptr},
        {9, {}, nullptr},
        {10, {}, nullptr},
        {1, {}, &after_tile_map},
        {2, {}, &six_layer_checks},
        {3, {}, &after_terrain_map},
        {30, {}, &six_layer_checks},
        {31, {}, &six_layer_checks},
        {4, {17}, &after_resource_map},
        {35, {}, nullptr},
        {34, {}, nullptr},
        {5, {14, 16, 17}, &after_unit_map},
        {6, {22}, &weather_check},
        {11, {}, &after_capitals},
        {12, {}, &after_industrial},
        {38, {}, &after_supply},
        {13, {19}, &after_build},
        {14, {}, nullptr},
        {15, {}, nullptr},
        {16, {}, &after_targets},
        {17, {}, &after_research},
        {18, {}, &after_diplomacy},
        {19, {14, 16, 17}, &after_production},
        {20, {}, nullptr},
        {21, {}, nullptr},
        {22, {}, nullptr},
        {23, {}, nullptr},
        {24, {}, nullptr},
        {25, {}, nullptr},
        {26, {}, &after_movement},
        {27, {}, &after_combat},
        {28, {}, nullptr},
        {29, {}, nullptr},
        {32, {}, nullptr},
        {33, {}, nullptr},
        {36, {}, nullptr},
        {37, {}, nullptr},
    };
    return table;
}

void mark_event_kinds(CAMPAIGN& c, std::initializer_list<std::int32_t> kinds) {
    const auto& stamps = c.event_script_stamp_array();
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
        if (!roots_.count(step.box)) continue;
        for (int box : step.first)
            if (roots_.count(box)) apply(box);
        apply(step.box);
        if (step.follow_up) step.follow_up(*this);
    }
}

void PartImport::apply(int box) {
    current_box_ = box;
    campaign_part(box).install(*this, fresh(box));
}

// The root read from the file the first time, a copy of it later: what one
// step installs is never shared with another.
Ref<Object> PartImport::fresh(int box) {
    const Ref<Object>& root = roots_.at(box);
    return uses_[box]++ == 0 ? root : deep_copy_object(root.get());
}

void PartImport::follow_edited_layer() {
    if (settings_.follow_edited_layer) settings_.follow_edited_layer();
}

void PartImport::filter_positions(LINKED_LIST<Ref<MAP_POSITION>>& list, bool (*keeps)(std::int32_t, bool)) {
    const Ref<ObjectMap>& resources = campaign().resource_map();
    const bool objectives = campaign().objectives();
    for (std::int32_t i = list.count(); i >= 1; --i) {
        const MAP_POSITION& p = *list.i_th(i);
        bool kept = false;
        if (resources && resources->valid(p.x(), p.y()))
            if (const auto* r = dynamic_cast<const RESOURCE*>(resources->item_at(p.x(), p.y()).get()))
                kept = keeps(r->id(), objectives);
        if (!kept) list.remove_i_th(i);
    }
}

void PartImport::keep_maps_before_tile_map() {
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
    if (tiles) mark_event_kinds(c, {10, 13, 16, 17, 18, 19});
    if (terrain) mark_event_kinds(c, {6});
    if (resources) mark_event_kinds(c, {2, 3});
    if (tiles || resources) {
        mark_ai_kinds(c);
        mark_event_kinds(c, {0, 1, 4, 6, 7, 9});
    }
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
