/*
 * Gives full tiles a random picture, walking the map row by row: full sea tiles one of four sea
 * pictures, tiles with all sides full one of six land pictures, one random draw each.
 */
#include "campaign_files/tile_variants.hpp"

#include "campaign_files/map_cells.hpp"
#include "model/records/map_object.hpp"

namespace campaign_files {

namespace {

using model::TILE;
using ObjectMap = model::MAP<model::Ref<model::GAME_OBJECT>>;

constexpr std::int32_t first_full_sea_picture = 77;
// Bits 16 to 19 of a tile's edges: its four sides are all full.
constexpr std::int32_t full_edges = 0xF << 16;

std::int32_t sea_variant(std::int32_t r) {
    // r from 1 to 100 falls in quarters: 1 to 25 gives 80, and 76 to 100 gives 77.
    if (r <= 25) return 80;
    if (r <= 50) return 79;
    if (r <= 75) return 78;
    return 77;
}

std::int32_t land_variant(std::int32_t r) {
    if (r <= 16) return 72;
    if (r <= 32) return 71;
    if (r <= 48) return 70;
    if (r <= 64) return 69;
    if (r <= 80) return 68;
    // Bands of 16 end at 96, so 81 to 100 all give 67.
    return 67;
}

}  // namespace

void randomize_full_tile_sprite_indexes(engine::GAME& game, std::int32_t map_width, std::int32_t map_height) {
    model::CAMPAIGN& campaign = *game.campaign();
    // When the option is off or there is no tile map, nothing changes and no random number is
    // drawn.
    if (!campaign.randomized_tiles() || !campaign.tile_map()) return;
    const ObjectMap& tiles = *campaign.tile_map();
    const cells::Extent<ObjectMap> extent(&tiles, map_width, map_height);
    for (std::int32_t y = 0; y < extent.height; ++y)
        for (std::int32_t x = 0; x < extent.width; ++x) {
            TILE* tile = cells::as<TILE>(tiles.item_at(x, y));
            if (!tile) continue;
            std::int32_t index = tile->index();
            // Because this test comes first, an owner-0 tile at 77 or above stays sea even with
            // full edges.
            if (tile->country_id() == 0 && index >= first_full_sea_picture)
                index = sea_variant(game.random_integer(1, 100));
            else if ((tile->edge_id() & full_edges) == full_edges)
                index = land_variant(game.random_integer(1, 100));
            else
                continue;
            if (index != tile->index()) tile->set_index(index);
        }
}

}  // namespace campaign_files
