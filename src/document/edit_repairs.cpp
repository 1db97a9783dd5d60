/*
 * Forwards a repair run to the campaign files' table with the tile map's size, once a game and its
 * campaign exist.
 */
#include "document/edit_repairs.hpp"

namespace document {

void run_repairs(campaign_files::EditKind kind, engine::GAME* game, bool three_d_units) {
    if (!game || !game->campaign()) return;
    const model::CAMPAIGN& campaign = *game->campaign();
    campaign_files::run_repairs(kind, *game,
                                {campaign.tile_map()->width(), campaign.tile_map()->height(), three_d_units});
}

}  // namespace document
