// What a script kind needs of the editor while it checks or loads a file:
// the status bar's part 0 for its progress, the localised titles, and the
// open campaign and its rules engine. The main window provides it for the
// open campaign; tests fill it with a small map of their own.
//
// The checks only read through it; only the loaders change the campaign. Positions given to the tile and resource
// queries lie on the map (the checks test the range first).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {
class CAMPAIGN;
}

namespace scripts {

// One entry of the engine's resource sprite data, in its stored order.
struct ResourcePiece {
    bool fortification = false;  // a FORTIFICATION record, not a plain RESOURCE
    std::int32_t id = 0;         // resource kind
    std::int32_t edge_id = 0;    // edge mask of a fortification piece
};

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Replaces the text of part 0 of the main window's status bar. A host may
    // hold a text back while texts come fast, as long as the last one of an
    // operation reaches the bar by the time `progress_ended` returns.
    virtual void show_progress(std::string_view text) = 0;
    // The check or load that showed the progress has ended, also when it
    // failed or threw: its last text stays in the status bar from now on,
    // before the caller shows any box.
    virtual void progress_ended() {}
    // The editor's localised text of a key such as "#SCRIPT_GARRISON=".
    virtual std::string localized_text(std::string_view key) = 0;

    // The open campaign's tile layer: its size, and of the TILE at a position
    // its surface type (`type_id`: 1 land, 2 water, 3 land and water) and its
    // owner (`country_id`, 0 the sea).
    virtual std::int32_t map_width() const = 0;
    virtual std::int32_t map_height() const = 0;
    virtual std::int32_t tile_type_id(std::int32_t x, std::int32_t y) const = 0;
    virtual std::int32_t tile_country_id(std::int32_t x, std::int32_t y) const = 0;
    // The resource layer: the `id` of the RESOURCE (a FORTIFICATION counts as
    // one) at a position, none when the position holds no resource.
    virtual std::optional<std::int32_t> resource_id(std::int32_t x, std::int32_t y) const = 0;
    // The rules engine's resource sprite data list, in its order.
    virtual const std::vector<ResourcePiece>& resource_pieces() const = 0;

    // The open campaign, whose lists the loaders replace.
    virtual model::CAMPAIGN& campaign() = 0;

    // The rules engine's map queries for the sea plans, on positions inside
    // the map's interior: whether the engine's search for the nearest coastal
    // position from a land position finds one within `maximum_steps` steps,
    // and the number of grid steps from one position to another.
    virtual bool coastal_position_within(std::int32_t x, std::int32_t y, std::int32_t maximum_steps) const = 0;
    virtual float distance_between(std::int32_t x, std::int32_t y, std::int32_t to_x, std::int32_t to_y) const = 0;
    // The countries of the open campaign, by id 1 to 65: whether the country
    // is active (its mobilization is 100) and whether it has a capital. An
    // id that names no country answers false to both.
    virtual bool country_active(std::int32_t id) const = 0;
    virtual bool country_has_capital(std::int32_t id) const = 0;

    // The ties of a country of the open campaign, by id 1 to 65; none for an
    // id that names no country.
    struct CountryTies {
        std::int32_t parent_id = 0;
        std::int32_t axis_parent_id = 0;
        std::int32_t allied_parent_id = 0;
        std::int32_t occupier_id = 0;
        std::int32_t alignment = 0;
    };
    virtual std::optional<CountryTies> country_ties(std::int32_t id) const = 0;
    // The terrain layer at a position on the map: the TERRAIN's `id` and
    // `movement_cost`, none when the layer holds no terrain there.
    struct TerrainPiece {
        std::int32_t id = 0;
        std::int32_t movement_cost = 0;
    };
    virtual std::optional<TerrainPiece> terrain_at(std::int32_t x, std::int32_t y) const = 0;
};

}  // namespace scripts
