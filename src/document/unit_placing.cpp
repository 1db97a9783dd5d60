/*
 * Decides whether a unit may stand on, move onto, embark at or land at a map cell, and adds or
 * removes entries in countries' initial-units lists. The checks read the tile, terrain and
 * resource layers at one cell and ask the game about sides and war. country_of maps an id to a
 * country record or null. may_stand holds the shared rule, which unit_may_stand and
 * unit_may_move_to call with different handling of resources on water.
 */
#include "document/unit_placing.hpp"

#include "model/records/country.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/records/map_object.hpp"
#include "model/unit_rules.hpp"

namespace document {

namespace {

const model::COUNTRY* country_of(const model::CAMPAIGN& campaign, std::int32_t id) {
    const auto& countries = campaign.country_array();
    // Bounds are inclusive; an id outside them, a missing array or an empty slot all give null.
    if (!countries || id < countries->lower() || id > countries->upper()) return nullptr;
    return countries->item(id).get();
}

bool passable(const model::CAMPAIGN& campaign, std::int32_t x, std::int32_t y) {
    const auto& terrain = campaign.terrain_map()->item_at(x, y);
    // A cell without terrain is passable; only a movement cost of -1 blocks it.
    return !terrain || static_cast<const model::MAP_OBJECT&>(*terrain).movement_cost() != -1;
}

bool port_at(const model::CAMPAIGN& campaign, std::int32_t x, std::int32_t y) {
    const auto* resource = dynamic_cast<const model::RESOURCE*>(campaign.resource_map()->item_at(x, y).get());
    // An absent object, or one that is not a RESOURCE, is no port; a port is a resource with id 0.
    return resource && resource->id() == 0;
}

bool fully_mobilised(const model::COUNTRY& country) { return country.mobilization() == 100; }

// The unit may stand at the position; `any_resource_on_water` lets a naval
// unit onto water whatever resource but a port lies there.
bool may_stand(const model::UNIT& unit, const model::MAP_POSITION& position, const model::CAMPAIGN& campaign,
               const engine::GAME& game, bool any_resource_on_water);

}  // namespace

bool may_embark(const model::UNIT& unit, const model::TILE& tile, const model::CAMPAIGN& campaign, std::int32_t x,
                std::int32_t y) {
    const model::COUNTRY* own = country_of(campaign, unit.country_id());
    if (!own) return false;
    // Countries 1 to 6 pass the mobilisation gate whatever their mobilisation.
    const bool major = unit.country_id() >= 1 && unit.country_id() <= 6;
    if (unit.type_id() != 1 || tile.type_id() != 2 || !(major || fully_mobilised(*own)) ||
        !model::carried_by_transports(unit.id()))
        return false;
    // Water without a port takes any unit that passed the gate; at a port, the tile's owner
    // decides.
    if (!port_at(campaign, x, y)) return true;
    if (tile.country_id() == 0) return false;
    if (tile.country_id() == unit.country_id()) return true;
    const model::COUNTRY* port_owner = country_of(campaign, tile.country_id());
    // A major at mobilisation 50 passes the first gate yet is refused at a fully mobilised ally's
    // port, because both must be fully mobilised here.
    return port_owner && fully_mobilised(*port_owner) && fully_mobilised(*own) &&
           port_owner->alignment() == own->alignment();
}

bool may_land(const model::UNIT& unit, const model::TILE& tile, const model::CAMPAIGN& campaign,
              const engine::GAME& game, std::int32_t x, std::int32_t y) {
    namespace S = model::SURFACE_ID_CONSTANTS;
    return unit.type_id() == S::water && (tile.type_id() == S::land || tile.type_id() == S::land_and_water) &&
           model::transport_type(unit.id()) &&
           passable(campaign, x, y) && may_enter_land(unit, tile, campaign, game);
}

bool may_enter_land(const model::UNIT& unit, const model::TILE& tile, const model::CAMPAIGN& campaign,
                    const engine::GAME& game) {
    // Any one of these lets the unit pass: an alignment match, war between the controllers, or a
    // valid minor belligerence.
    if (!game.unit_tile_alignment_match(unit, tile) && !game.countries_at_war(unit.control_id(), tile.control_id()) &&
        !game.valid_minor_belligerence(tile.country_id(), unit.country_id()))
        return false;
    const auto* owner = country_of(campaign, tile.country_id());
    // An owner without a record, or one that has not surrendered, needs nothing more.
    if (!owner || !owner->surrendered()) return true;
    const auto* occupier = country_of(campaign, owner->occupier_id());
    return (occupier && occupier->mobilization() == 100) || owner->occupier_id() == unit.control_id();
}

bool unit_may_stand(const model::UNIT& unit, const model::MAP_POSITION& position, const model::CAMPAIGN& campaign,
                    const engine::GAME& game) {
    return may_stand(unit, position, campaign, game, false);
}

bool unit_may_move_to(const model::UNIT& unit, const model::MAP_POSITION& position, const model::CAMPAIGN& campaign,
                      const engine::GAME& game) {
    return may_stand(unit, position, campaign, game, true);
}

namespace {

bool may_stand(const model::UNIT& unit, const model::MAP_POSITION& position, const model::CAMPAIGN& campaign,
               const engine::GAME& game, bool any_resource_on_water) {
    const std::int32_t x = position.x(), y = position.y();
    const auto* own = country_of(campaign, unit.country_id());
    // A unit whose country has no record is not stopped here.
    if (own && (own->surrendered() || own->annexed())) return false;
    const auto& tile = static_cast<const model::TILE&>(*campaign.tile_map()->item_at(x, y));
    const auto& terrain = campaign.terrain_map()->item_at(x, y);
    const auto& resource = campaign.resource_map()->item_at(x, y);

    const bool passable = !terrain || static_cast<const model::MAP_OBJECT&>(*terrain).movement_cost() != -1;
    const auto land = [&] {
        if (unit.type_id() != 1 || !passable || (tile.type_id() != 1 && tile.type_id() != 3)) return false;
        return may_enter_land(unit, tile, campaign, game);
    };
    const auto water = [&] {
        if (unit.type_id() != 2) return false;
        // A type 3 tile takes a type 2 unit only when the unit's side matches the tile's.
        if (tile.type_id() != 2 && !(tile.type_id() == 3 && game.unit_tile_alignment_match(unit, tile))) return false;
        const bool port = resource && static_cast<const model::RESOURCE&>(*resource).id() == 0;
        // An empty cell is always allowed, and any other resource only for a move.
        if (!port) return !resource || any_resource_on_water;
        return game.unit_tile_alignment_match(unit, tile);
    };
    // The two lambdas test unit types 1 and 2, so at most one can hold.
    return land() || water();
}

}  // namespace

bool keeps_initial_units(const model::COUNTRY& country) {
    // Countries 8 to 65 stop keeping lists once their mobilisation reaches exactly 100.
    return country.alignment() == 0 || (country.id() >= 8 && country.id() <= 65 && country.mobilization() != 100);
}

void record_initial_unit(model::CAMPAIGN& campaign, const model::Ref<model::UNIT>& unit, std::int32_t x,
                         std::int32_t y) {
    const auto* country = country_of(campaign, unit->country_id());
    // Nothing is added for a missing country, for a country that keeps no list by this rule, or
    // when the list pointer is null.
    if (!country || !keeps_initial_units(*country) || !country->initial_units_list()) return;
    country->initial_units_list()->extend(model::DATA_MAP_ENTRY::make(unit, x, y));
}

void forget_initial_unit(model::CAMPAIGN& campaign, const model::UNIT& unit, std::int32_t x, std::int32_t y) {
    const auto* country = country_of(campaign, unit.country_id());
    if (!country || !keeps_initial_units(*country)) return;
    remove_initial_unit_entry(*country, unit, x, y);
}

void forget_stroke_removed_unit(model::CAMPAIGN& campaign, const model::UNIT& unit, std::int32_t x, std::int32_t y) {
    const auto* country = country_of(campaign, unit.country_id());
    // This is the same gate as keeps_initial_units, except that mobilisation does not matter.
    if (!country || !(country->alignment() == 0 || (country->id() >= 8 && country->id() <= 65))) return;
    remove_initial_unit_entry(*country, unit, x, y);
}

void remove_initial_unit_entry(const model::COUNTRY& country, const model::UNIT& unit, std::int32_t x,
                               std::int32_t y) {
    if (!country.initial_units_list()) return;
    auto& list = *country.initial_units_list();
    // Entries are numbered from 1 to count.
    for (std::int32_t i = 1; i <= list.count(); ++i)
        if (list.i_th(i) && list.i_th(i)->object().get() == &unit) {
            // At most one entry is removed, and returning at once avoids walking indices shifted
            // by the removal.
            list.remove_i_th(i);
            return;
        }
    // A list written by hand may hold an equal unit rather than the map's.
    for (std::int32_t i = 1; i <= list.count(); ++i) {
        const auto& entry = list.i_th(i);
        const auto* listed = entry ? dynamic_cast<const model::UNIT*>(entry->object().get()) : nullptr;
        // The fallback needs the same cell, id and name; the first match is removed.
        if (listed && entry->x() == x && entry->y() == y && listed->id() == unit.id() && listed->name() == unit.name()) {
            list.remove_i_th(i);
            return;
        }
    }
}

}  // namespace document
