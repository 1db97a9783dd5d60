// The map commands' own work that needs no window: which prototypes a
// unit's country takes its transports from, and the boarding of a land unit
// onto a new transport on the water. The commands themselves run on the
// editor's window (map_commands.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/records/campaign.hpp"
#include "model/records/country.hpp"
#include "model/records/game_object.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_position.hpp"
#include "model/records/unit.hpp"
#include "texts/command_ids.hpp"

namespace editing {

// The menus the Move command greys and its end enables again: every entry
// of the File menu but its last, every entry of the Map and Campaign menus,
// and the tool-bar buttons of New, Open, Save, the three edit modes and the
// ten edit layers (in the order they are enabled).
inline constexpr int move_buttons[] = {
    texts::command::new_campaign,        texts::command::open,
    texts::command::save,                texts::command::edit_tile_layer,
    texts::command::edit_river_layer,    texts::command::edit_terrain_layer,
    texts::command::edit_road_layer,     texts::command::edit_rail_layer,
    texts::command::edit_resource_layer, texts::command::edit_symbol_layer,
    texts::command::edit_text_layer,     texts::command::edit_unit_layer,
    texts::command::edit_weather_layer,  texts::command::draw,
    texts::command::select_items,        texts::command::remove_items};

// The row of the unit prototypes a country's transports come from: a major
// country's own (1 to 6), 7 for a country aligned with the allies, 8 for one
// aligned with the axis; none for a neutral country that is no major.
std::optional<std::int32_t> prototype_row(std::int32_t country_id, const model::COUNTRY& country);

using PrototypeList = model::GAME_LIST<model::Ref<model::GAME_OBJECT>>;

// What a transport is made from.
struct Boarding {
    model::Ref<model::UNIT> land_unit;
    const model::COUNTRY& country;
    const PrototypeList& prototypes;
    // The amphibious transport (else the plain one).
    bool amphibious;
    // The localised name of the land unit's type.
    std::string type_name;
};

// The transport that carries the land unit: a copy of the row's transport
// (or amphibious transport) prototype with the unit aboard, its country,
// controller, strength and experience, supply 10 (9 for the amphibious
// one), the country's combat-target values of its type with their attack
// and defence averages, and the unit's name followed by its type's name.
// The land unit's entrenchment becomes 0. Null when the country has no row
// or the prototype is missing; nothing is changed then.
model::Ref<model::TRANSPORT> make_transport(const Boarding& boarding);

// Keeps the initial units of a transport's country: the country is neutral
// or a minor one.
bool transport_keeps_initial_units(std::int32_t country_id, const model::COUNTRY& country);

}  // namespace editing
