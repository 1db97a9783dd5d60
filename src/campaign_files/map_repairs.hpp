// The repairs that follow an edit, from one table: each kind of edit names
// the integrity routines that bring the campaign back into line after it,
// in the order they run. Every caller names its kind of edit; none lists
// repairs of its own. The routines themselves live in their own files
// (map layers, unit map, centre lists, unit tables, rule tables, occupiers,
// mirror status).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "campaign_files/centre_lists.hpp"
#include "campaign_files/country_occupier.hpp"
#include "campaign_files/map_layer_integrity.hpp"
#include "campaign_files/tile_variants.hpp"
#include "campaign_files/unit_map_integrity.hpp"
#include "engine/game.hpp"

namespace campaign_files {

// One integrity routine (named as the routine is), or one of the steps that
// run among them: filling the centre lists from the map, and emptying the
// countries' initial-unit lists before a unit map comes in.
enum class Repair : std::uint8_t {
    tile_map,
    river_map,
    terrain_map,
    road_map,
    rail_map,
    resource_map,
    unit_map,
    weather_map,
    capitals_list,
    industrial_centers_list,
    supply_centers_list,
    mirror_status,
    unit_cost_values,
    unit_combat_target_info,
    unit_research_values,
    resource_research_values,
    unit_build_info,
    movement_cost_values,
    combat_values,
    set_capitals_list,
    set_industrial_centers_list,
    set_supply_centers_list,
    wipe_out_initial_units,
};

enum class EditKind : std::uint8_t {
    // Nothing to repair (a river, terrain, road, rail or symbol drawn).
    none,
    // A tile drawn with the mouse on the tile layer.
    tile_drawn,
    // A resource drawn with the mouse.
    resource_drawn,
    // A unit placed, or units carried onto a transport.
    unit_placed,
    // Units moved; with `centres`, a move of the resource layer's objects.
    units_moved,
    units_moved_with_centres,
    // An object removed with the mouse.
    object_removed,
    // The tile replaced by the palette's next ("+") or previous ("-") tile
    // on the tile layer with all layers shown.
    next_palette_tile,
    previous_palette_tile,
    // The map's size changed, or its contents shifted.
    map_reshaped,
    // The selected map entries deleted (Delete); and the unit pictures that
    // follow every Delete, whether it deleted anything or not.
    map_entries_deleted,
    unit_pictures,
    // The selected tiles given an owner and controller; and what follows
    // the owner and controller dialog.
    owner_controller,
    owner_controller_dialog,
    // An edit layer chosen.
    edit_layer_chosen,
    // The whole tile map replaced from a map index.
    map_index_import,
    // The 3-D unit switch of the View menu.
    three_d_units,
    // After the weather zone, movement cost and combat dialogs.
    weather_zones,
    movement_costs,
    combat_values,
    // After the country data dialog: the map first, then the unit values.
    country_data_map,
    country_data_values,
    // The unit build table edited (limits, names).
    unit_build_info,
    // A new campaign made; a campaign opened, before the point that counts
    // as saved and after it; a campaign stored by Save or Save As.
    new_campaign,
    open_read,
    open_checked,
    store,
    // The import of one campaign part.
    import_tile_map,
    import_river_map,
    import_terrain_map,
    import_road_map,
    import_rail_map,
    import_resource_map,
    import_unit_map,
    import_weather_map,
    import_capitals,
    import_industrial_centers,
    import_supply_centers,
    import_unit_build_info,
    import_combat_targets,
    import_research,
    import_production,
    import_movement_costs,
    import_combat_values,
};

// The repairs after an edit of the kind, in their order.
std::span<const Repair> repairs_after(EditKind kind);

// The routine's name, as the error log writes it.
std::string_view repair_name(Repair repair);

// What the repairs work on: the map size they walk and the unit counter
// style shown (for the mirror status).
struct RepairScope {
    std::int32_t map_width = 0;
    std::int32_t map_height = 0;
    bool three_d_units = false;
};

// Runs one repair on the game's campaign.
void run_repair(Repair repair, engine::GAME& game, const RepairScope& scope);
// Runs the repairs after an edit of the kind, in their order.
void run_repairs(EditKind kind, engine::GAME& game, const RepairScope& scope);

}  // namespace campaign_files
