/*
 * Maps each kind of editing step to the ordered list of repairs that must follow it, and runs them
 * on the game's open campaign. repairs_after picks one of the constant lists below, and
 * run_repairs walks it in order. run_repairs hands each entry to run_repair, which calls the
 * matching check with the map size from the scope; repair_name gives each repair a printable name.
 * Several edit kinds share one list, and order inside a list matters, for example whether
 * resources precede roads and rails. A game without a campaign gets no repairs.
 */
#include "campaign_files/map_repairs.hpp"

#include <algorithm>

#include "campaign_files/centre_lists.hpp"
#include "campaign_files/country_occupier.hpp"
#include "campaign_files/map_layer_integrity.hpp"
#include "campaign_files/rule_table_integrity.hpp"
#include "campaign_files/unit_map_integrity.hpp"
#include "campaign_files/unit_mirror_status.hpp"
#include "campaign_files/unit_research_values.hpp"
#include "campaign_files/unit_table_integrity.hpp"

namespace campaign_files {

namespace {

using R = Repair;
using K = EditKind;

// Each layer is walked on its own: over objects spread through memory, six
// short walks measured faster than one walk that reads six layers per cell.
constexpr Repair full[] = {R::river_map, R::terrain_map, R::road_map, R::rail_map, R::resource_map,
                           R::unit_map, R::weather_map, R::capitals_list, R::industrial_centers_list,
                           R::supply_centers_list};
// The same entries as full, with the mirror status check appended after the unit map repair.
constexpr Repair full_then_mirror[] = {R::river_map, R::terrain_map, R::road_map, R::rail_map, R::resource_map,
                                       R::unit_map, R::weather_map, R::capitals_list, R::industrial_centers_list,
                                       R::supply_centers_list, R::mirror_status};
// The same entries as full_then_mirror, except that the resource layer is repaired before the road
// and rail layers.
constexpr Repair resources_before_ways_then_mirror[] = {
    R::river_map, R::terrain_map, R::resource_map, R::road_map, R::rail_map, R::unit_map,
    R::weather_map, R::capitals_list, R::industrial_centers_list, R::supply_centers_list, R::mirror_status};
constexpr Repair centres[] = {R::capitals_list, R::industrial_centers_list, R::supply_centers_list};
constexpr Repair unit_map_then_mirror[] = {R::unit_map, R::mirror_status};
constexpr Repair unit_map_centres_then_mirror[] = {R::unit_map, R::capitals_list, R::industrial_centers_list,
                                                   R::supply_centers_list, R::mirror_status};
// Everything in full except the weather map.
constexpr Repair layers_unit_map_and_centres[] = {R::river_map, R::terrain_map, R::road_map,
                                                  R::rail_map, R::resource_map, R::unit_map,
                                                  R::capitals_list, R::industrial_centers_list,
                                                  R::supply_centers_list};
constexpr Repair mirror[] = {R::mirror_status};
constexpr Repair unit_map_and_centres[] = {R::unit_map, R::capitals_list, R::industrial_centers_list,
                                           R::supply_centers_list};
constexpr Repair resource_research[] = {R::resource_research_values};
// The five map layers and the unit map, with no weather or centre lists.
constexpr Repair six_layers[] = {R::river_map, R::terrain_map, R::road_map, R::rail_map, R::resource_map, R::unit_map};
// full preceded by the tile layer, so every later layer repair runs after the tiles are repaired.
constexpr Repair tile_map_then_full[] = {R::tile_map, R::river_map, R::terrain_map, R::road_map,
                                         R::rail_map, R::resource_map, R::unit_map, R::weather_map,
                                         R::capitals_list, R::industrial_centers_list, R::supply_centers_list};
constexpr Repair weather[] = {R::weather_map};
constexpr Repair movement_costs[] = {R::movement_cost_values};
constexpr Repair combat[] = {R::combat_values};
// This exact run of four is what run_repairs replaces by one combined call.
constexpr Repair country_values[] = {R::unit_cost_values, R::unit_combat_target_info, R::resource_research_values,
                                     R::unit_research_values};
constexpr Repair build_info[] = {R::unit_build_info};
// The list run on opening: tile layer, then mirror status, then unit research values.
constexpr Repair opened[] = {R::tile_map, R::mirror_status, R::unit_research_values};
// full without the three centre lists, tile layer first.
constexpr Repair tile_map_import[] = {R::tile_map, R::river_map, R::terrain_map, R::road_map,
                                      R::rail_map, R::resource_map, R::unit_map, R::weather_map};
// Ends by rebuilding the capitals and industrial centre lists after resource research values; the
// supply centre list is neither rebuilt nor checked here.
constexpr Repair resource_map_import[] = {R::river_map, R::terrain_map, R::road_map,
                                          R::rail_map, R::resource_map, R::unit_map,
                                          R::weather_map, R::resource_research_values, R::set_capitals_list,
                                          R::set_industrial_centers_list};
// wipe_out_initial_units runs before any layer or unit map repair. The unit value checks follow
// the map repairs here, but not in the order that run_repairs combines.
constexpr Repair unit_map_import[] = {R::wipe_out_initial_units, R::river_map, R::terrain_map,
                                      R::road_map, R::rail_map, R::resource_map,
                                      R::unit_map, R::weather_map, R::unit_cost_values,
                                      R::unit_combat_target_info, R::unit_research_values, R::mirror_status,
                                      R::unit_build_info};
// Each rebuild comes before the check of the same list.
constexpr Repair capitals_import[] = {R::set_capitals_list, R::set_industrial_centers_list, R::capitals_list,
                                      R::industrial_centers_list};
constexpr Repair industrial_import[] = {R::set_industrial_centers_list, R::capitals_list, R::industrial_centers_list};
// Rebuilds the supply list, then checks capitals and supply centres but not industrial centres.
constexpr Repair supply_import[] = {R::set_supply_centers_list, R::capitals_list, R::supply_centers_list};
constexpr Repair targets_import[] = {R::unit_combat_target_info, R::unit_research_values};
constexpr Repair research_import[] = {R::resource_research_values, R::unit_research_values};
constexpr Repair production_import[] = {R::unit_cost_values, R::unit_combat_target_info, R::unit_research_values,
                                        R::unit_build_info};

}  // namespace

// Kinds share lists through fall-through cases. none gives an empty span, and the return after the
// switch also gives one for a value outside the listed enumerators. The spans view the constant
// arrays above, so they stay valid for the whole run of the program.
std::span<const Repair> repairs_after(EditKind kind) {
    switch (kind) {
        case K::none: return {};
        case K::tile_drawn: return full;
        case K::resource_drawn: return centres;
        case K::unit_placed:
        case K::units_moved: return unit_map_then_mirror;
        case K::units_moved_with_centres: return unit_map_centres_then_mirror;
        case K::object_removed:
        case K::next_palette_tile:
        case K::map_reshaped: return full_then_mirror;
        // Differs from next_palette_tile only in repairing resources before roads and rails.
        case K::previous_palette_tile: return resources_before_ways_then_mirror;
        case K::map_entries_deleted: return layers_unit_map_and_centres;
        case K::unit_pictures:
        case K::three_d_units:
        case K::country_data_map:
        case K::new_campaign:
        // These five kinds only recheck the mirror status of the unit map.
        case K::open_read: return mirror;
        case K::owner_controller: return unit_map_and_centres;
        case K::owner_controller_dialog: return resource_research;
        case K::edit_layer_chosen:
        case K::import_river_map:
        case K::import_terrain_map:
        case K::import_road_map:
        case K::import_rail_map: return six_layers;
        case K::map_index_import: return tile_map_then_full;
        case K::weather_zones:
        case K::import_weather_map: return weather;
        case K::movement_costs:
        case K::store:
        // A store runs only the movement cost check.
        case K::import_movement_costs: return movement_costs;
        case K::combat_values:
        case K::import_combat_values: return combat;
        case K::country_data_values: return country_values;
        case K::unit_build_info:
        case K::import_unit_build_info: return build_info;
        case K::open_checked: return opened;
        case K::import_tile_map: return tile_map_import;
        case K::import_resource_map: return resource_map_import;
        case K::import_unit_map: return unit_map_import;
        case K::import_capitals: return capitals_import;
        case K::import_industrial_centers: return industrial_import;
        case K::import_supply_centers: return supply_import;
        case K::import_combat_targets: return targets_import;
        case K::import_research: return research_import;
        case K::import_production: return production_import;
    }
    return {};
}

// Returns a view of a string literal, valid for the whole run, or an empty view for a value
// outside the enumerators. The five layer repairs carry the names of their whole-map walks, while
// run_repair reaches them through verify_integrity_of_map_layer.
std::string_view repair_name(Repair repair) {
    switch (repair) {
        case R::tile_map: return "verify_integrity_of_tile_map";
        case R::river_map: return "verify_integrity_of_river_map";
        case R::terrain_map: return "verify_integrity_of_terrain_map";
        case R::road_map: return "verify_integrity_of_road_map";
        case R::rail_map: return "verify_integrity_of_rail_map";
        case R::resource_map: return "verify_integrity_of_resource_map";
        case R::unit_map: return "verify_integrity_of_unit_map";
        case R::weather_map: return "verify_integrity_of_weather_map";
        case R::capitals_list: return "verify_integrity_of_capitals_list";
        case R::industrial_centers_list: return "verify_integrity_of_industrial_centers_list";
        case R::supply_centers_list: return "verify_integrity_of_supply_centers_list";
        case R::mirror_status: return "verify_mirror_status_of_unit_map";
        case R::unit_cost_values: return "verify_integrity_of_unit_cost_values";
        case R::unit_combat_target_info: return "verify_integrity_of_unit_combat_target_info";
        case R::unit_research_values: return "verify_integrity_of_unit_research_values";
        case R::resource_research_values: return "verify_integrity_of_resource_research_values";
        case R::unit_build_info: return "verify_integrity_of_unit_build_info";
        case R::movement_cost_values: return "verify_integrity_of_movement_cost_values";
        case R::combat_values: return "verify_integrity_of_combat_values";
        case R::set_capitals_list: return "set_capitals_list";
        case R::set_industrial_centers_list: return "set_industrial_centers_list";
        case R::set_supply_centers_list: return "set_supply_centers_list";
        case R::wipe_out_initial_units: return "wipe_out_initial_units";
    }
    return {};
}

// Requires an open campaign, since it is dereferenced at once; run_repairs checks this before
// calling. Map and list repairs take width and height from the scope, mirror status takes
// scope.three_d_units, and the value checks take only the game.
void run_repair(Repair repair, engine::GAME& game, const RepairScope& scope) {
    model::CAMPAIGN& campaign = *game.campaign();
    const std::int32_t w = scope.map_width, h = scope.map_height;
    switch (repair) {
        case R::tile_map: verify_integrity_of_tile_map(game, w, h); break;
        // The five layers go through the game, whose kept state lets them recheck only the cells
        // the journal shows as touched. The weather map works the same way through
        // repair_weather_map, while the centre lists work on the campaign alone.
        case R::river_map: verify_integrity_of_map_layer(game, MapLayer::river, w, h); break;
        case R::terrain_map: verify_integrity_of_map_layer(game, MapLayer::terrain, w, h); break;
        case R::road_map: verify_integrity_of_map_layer(game, MapLayer::road, w, h); break;
        case R::rail_map: verify_integrity_of_map_layer(game, MapLayer::rail, w, h); break;
        case R::resource_map: verify_integrity_of_map_layer(game, MapLayer::resource, w, h); break;
        case R::unit_map: repair_unit_map(game, w, h); break;
        case R::weather_map: repair_weather_map(game, w, h); break;
        case R::capitals_list: verify_integrity_of_capitals_list(campaign, w, h); break;
        case R::industrial_centers_list: verify_integrity_of_industrial_centers_list(campaign, w, h); break;
        case R::supply_centers_list: verify_integrity_of_supply_centers_list(campaign, w, h); break;
        case R::mirror_status: verify_mirror_status_of_unit_map(game, scope.three_d_units); break;
        case R::unit_cost_values: verify_integrity_of_unit_cost_values(game); break;
        case R::unit_combat_target_info: verify_integrity_of_unit_combat_target_info(game); break;
        case R::unit_research_values: verify_integrity_of_unit_research_values(game); break;
        case R::resource_research_values: verify_integrity_of_resource_research_values(game); break;
        case R::unit_build_info: verify_integrity_of_unit_build_info(game); break;
        case R::movement_cost_values: verify_integrity_of_movement_cost_values(game); break;
        case R::combat_values: verify_integrity_of_combat_values(game); break;
        case R::set_capitals_list: set_capitals_list(campaign, w, h); break;
        case R::set_industrial_centers_list: set_industrial_centers_list(campaign, w, h); break;
        case R::set_supply_centers_list: set_supply_centers_list(campaign, w, h); break;
        case R::wipe_out_initial_units: wipe_out_initial_units(campaign); break;
    }
}

void run_repairs(EditKind kind, engine::GAME& game, const RepairScope& scope) {
    // Returning here keeps run_repair's dereference from ever meeting an absent campaign.
    if (!game.campaign()) return;
    const std::span<const Repair> list = repairs_after(kind);
    // The four value checks in this order run together: they share their
    // work and leave what they leave one after another.
    const std::span<const Repair> together(country_values);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The size test keeps four entries from position i inside the list before std::equal reads
        // them. Of the lists above, only country_values holds this run, so only
        // country_data_values edits take the combined call. Example: that list has size 4, matches
        // at i=0, i becomes 3, and the loop's ++i ends the walk at 4.
        if (list.size() - i >= together.size() && std::equal(together.begin(), together.end(), list.begin() + i)) {
            verify_integrity_after_country_data(game);
            i += together.size() - 1;
            continue;
        }
        // Every other entry runs alone, in list order.
        run_repair(list[i], game, scope);
    }
}

}  // namespace campaign_files
