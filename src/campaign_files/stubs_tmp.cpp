/*
 * Gives each map repair, verification and list-setting entry point of campaign_files a body that
 * changes neither the campaign nor the game; the three with results answer constants, and the
 * weather setter only runs its two callbacks.
 */
#include "campaign_files/map_repairs.hpp"
namespace campaign_files {
void verify_integrity_of_river_map(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
void verify_integrity_of_terrain_map(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
void verify_integrity_of_road_map(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
void verify_integrity_of_rail_map(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
void verify_integrity_of_resource_map(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
void verify_integrity_of_weather_map(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
void verify_integrity_of_unit_map(engine::GAME&, std::int32_t, std::int32_t) {}
// Answers false for every campaign, country and entry, so no caller ever finds an initial unit
// through it.
bool has_initial_unit(const model::CAMPAIGN&, std::int32_t, const model::DATA_MAP_ENTRY&) { return false; }
void wipe_out_initial_units(model::CAMPAIGN&) {}
void set_capitals_list(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
void set_industrial_centers_list(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
void set_supply_centers_list(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
void verify_integrity_of_capitals_list(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
void verify_integrity_of_industrial_centers_list(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
void verify_integrity_of_supply_centers_list(model::CAMPAIGN&, std::int32_t, std::int32_t) {}
// Answers 0 whatever the campaign and the two numbers.
std::int32_t country_capitals_verified(const model::CAMPAIGN&, std::int32_t, std::int32_t) { return 0; }
// Calls u and then r, once each, without reading the campaign, the positions or the number; a
// throw from u means r is not called.
void set_weather_map_data(model::CAMPAIGN&, const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>&, std::int32_t,
                          const std::function<void()>& u, const std::function<void()>& r) { u(); r(); }
void randomize_full_tile_sprite_indexes(engine::GAME&, std::int32_t, std::int32_t) {}
void update_country_occupier(engine::GAME&, std::int32_t, std::int32_t, const std::vector<std::int32_t>&, bool) {}
void verify_integrity_of_tile_map(engine::GAME&, std::int32_t, std::int32_t) {}
}
