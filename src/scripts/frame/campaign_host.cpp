/*
 * Answers the script checks' questions about a campaign. It covers map size, the type and owner of
 * a tile, the resource and terrain at a position, the state of a country, and two queries to the
 * rules engine. Map lookups return 0 or no value when the map is absent or the position is
 * invalid, so callers may ask about any coordinates. The engine queries go through game(), which
 * throws std::logic_error when the host has no engine.
 */
#include "scripts/frame/campaign_host.hpp"

#include <stdexcept>

#include "engine/game.hpp"
#include "model/records/map_object.hpp"

namespace scripts {

// Only entries that are RESOURCEs are kept. Each piece records whether it is also a FORTIFICATION,
// along with its id and edge id.
std::vector<ResourcePiece> resource_pieces_of(const std::vector<model::Ref<model::GAME_OBJECT>>& entries) {
    std::vector<ResourcePiece> pieces;
    for (const auto& e : entries)
        if (const auto* r = dynamic_cast<const model::RESOURCE*>(e.get()))
            pieces.push_back({dynamic_cast<const model::FORTIFICATION*>(r) != nullptr, r->id(), r->edge_id()});
    return pieces;
}

namespace {
const model::TILE* tile_at(const model::Ref<Layer>& map, std::int32_t x, std::int32_t y) {
    // Gives null for an absent map, an invalid position, or an item there that is not a TILE.
    if (!map || !map->valid(x, y)) return nullptr;
    return dynamic_cast<const model::TILE*>(map->item_at(x, y).get());
}
}  // namespace

std::int32_t CampaignScriptHost::map_width() const {
    // A campaign without a tile map reports a size of 0 by 0.
    return campaign_->tile_map() ? campaign_->tile_map()->width() : 0;
}

std::int32_t CampaignScriptHost::map_height() const {
    return campaign_->tile_map() ? campaign_->tile_map()->height() : 0;
}

std::int32_t CampaignScriptHost::tile_type_id(std::int32_t x, std::int32_t y) const {
    const model::TILE* t = tile_at(campaign_->tile_map(), x, y);
    // Gives 0 when there is no tile at the position; tile_country_id below does the same.
    return t ? t->type_id() : 0;
}

std::int32_t CampaignScriptHost::tile_country_id(std::int32_t x, std::int32_t y) const {
    const model::TILE* t = tile_at(campaign_->tile_map(), x, y);
    return t ? t->country_id() : 0;
}

std::optional<std::int32_t> CampaignScriptHost::resource_id(std::int32_t x, std::int32_t y) const {
    const auto& map = campaign_->resource_map();
    if (!map || !map->valid(x, y)) return std::nullopt;
    // An absent map, an invalid position or an item that is not a resource all give no value. This
    // keeps them apart from a resource whose id is 0.
    if (const auto* r = dynamic_cast<const model::RESOURCE*>(map->item_at(x, y).get())) return r->id();
    return std::nullopt;
}

const engine::GAME& CampaignScriptHost::game() const {
    if (!game_) throw std::logic_error("a script host without a rules engine was asked an engine query");
    return *game_;
}

bool CampaignScriptHost::coastal_position_within(std::int32_t x, std::int32_t y, std::int32_t maximum_steps) const {
    const auto start = model::MAP_POSITION::make(x, y);
    // The same position is passed as both arguments. The answer is true when the engine returns
    // any coastal position within maximum_steps.
    return game().calculate_nearest_coastal_position_from_land_position(*start, *start, maximum_steps) != nullptr;
}

float CampaignScriptHost::distance_between(std::int32_t x, std::int32_t y, std::int32_t to_x, std::int32_t to_y) const {
    return game().calculate_distance_between_positions(*model::MAP_POSITION::make(x, y),
                                                       *model::MAP_POSITION::make(to_x, to_y));
}

namespace {
// The country of an id; ids outside 1 to 65 (0 is the sea) are never looked up.
const model::COUNTRY* country_of(const model::CAMPAIGN& campaign, std::int32_t id) {
    // Besides the 1 to 65 range, valid_index is checked, so a shorter country array yields null.
    if (id < 1 || id > 65) return nullptr;
    const auto& countries = campaign.country_array();
    if (!countries || !countries->valid_index(id)) return nullptr;
    return countries->item(id).get();
}
}  // namespace

bool CampaignScriptHost::country_active(std::int32_t id) const {
    const model::COUNTRY* c = country_of(*campaign_, id);
    // A country counts as active only when its mobilization is exactly 100. A missing country is
    // not active.
    return c && c->mobilization() == 100;
}

bool CampaignScriptHost::country_has_capital(std::int32_t id) const {
    const model::COUNTRY* c = country_of(*campaign_, id);
    // The capitals list must exist and hold at least one entry.
    return c && c->capitals_list() && !c->capitals_list()->is_empty();
}

std::optional<ScriptHost::CountryTies> CampaignScriptHost::country_ties(std::int32_t id) const {
    const model::COUNTRY* c = country_of(*campaign_, id);
    if (!c) return std::nullopt;
    // A missing country gives no ties; otherwise the three parent ids, the occupier and the
    // alignment are copied out.
    return CountryTies{c->parent_id(), c->axis_parent_id(), c->allied_parent_id(), c->occupier_id(), c->alignment()};
}

std::optional<ScriptHost::TerrainPiece> CampaignScriptHost::terrain_at(std::int32_t x, std::int32_t y) const {
    const auto& map = campaign_->terrain_map();
    if (!map || !map->valid(x, y)) return std::nullopt;
    // Only a TERRAIN item gives a piece, made of its id and movement cost; anything else gives no
    // value.
    if (const auto* t = dynamic_cast<const model::TERRAIN*>(map->item_at(x, y).get()))
        return TerrainPiece{t->id(), t->movement_cost()};
    return std::nullopt;
}

}  // namespace scripts
