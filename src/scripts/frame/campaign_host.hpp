// The campaign side of a script host: the tile and resource queries answered
// from the open campaign's layers, and the engine's resource sprite data
// taken as fortification pieces. The main window completes it with the
// status bar and the localised texts.
#pragma once

#include <vector>

#include "model/records/campaign.hpp"
#include "model/records/game_object.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "scripts/frame/host.hpp"

namespace engine {
class GAME;
}

namespace scripts {

using Layer = model::MAP<model::Ref<model::GAME_OBJECT>>;

// The pieces of a resource sprite data list, in its order: each RESOURCE or
// FORTIFICATION entry with its `id` and `edge_id`; other entries are left
// out, as the lookup passes them over.
std::vector<ResourcePiece> resource_pieces_of(const std::vector<model::Ref<model::GAME_OBJECT>>& entries);

class CampaignScriptHost : public ScriptHost {
public:
    // The campaign (never null), the engine's resource sprite data and the
    // rules engine of the campaign, which answers the engine queries (a host
    // made without one throws std::logic_error when they are asked).
    CampaignScriptHost(model::Ref<model::CAMPAIGN> campaign, std::vector<ResourcePiece> pieces,
                       const engine::GAME* game = nullptr)
        : campaign_(std::move(campaign)), pieces_(std::move(pieces)), game_(game) {}

    std::int32_t map_width() const override;
    std::int32_t map_height() const override;
    // A cell without a TILE (a damaged campaign) counts as neither land nor
    // owned, so that no check accepts it.
    std::int32_t tile_type_id(std::int32_t x, std::int32_t y) const override;
    std::int32_t tile_country_id(std::int32_t x, std::int32_t y) const override;
    std::optional<std::int32_t> resource_id(std::int32_t x, std::int32_t y) const override;
    const std::vector<ResourcePiece>& resource_pieces() const override { return pieces_; }
    model::CAMPAIGN& campaign() override { return *campaign_; }
    bool coastal_position_within(std::int32_t x, std::int32_t y, std::int32_t maximum_steps) const override;
    float distance_between(std::int32_t x, std::int32_t y, std::int32_t to_x, std::int32_t to_y) const override;
    bool country_active(std::int32_t id) const override;
    bool country_has_capital(std::int32_t id) const override;
    std::optional<CountryTies> country_ties(std::int32_t id) const override;
    std::optional<TerrainPiece> terrain_at(std::int32_t x, std::int32_t y) const override;

private:
    const engine::GAME& game() const;

    model::Ref<model::CAMPAIGN> campaign_;
    std::vector<ResourcePiece> pieces_;
    const engine::GAME* game_;
};

}  // namespace scripts
