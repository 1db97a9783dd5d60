// An edit of tile (0, 0) as a finished map edit leaves it: its new owner
// has a capital, and the tile's controller is the one the tile map's repair
// gives, so that Save takes the campaign and Open finds nothing to mend.
#pragma once

#include <cstdint>

#include "campaign_files/map_repairs.hpp"
#include "editing/editor_main_window.hpp"
#include "model/records/map_object.hpp"

namespace editing_test {

inline void give_tile00(editing::EditorMainWindow& window, std::int32_t owner) {
    const model::Ref<model::CAMPAIGN> c = window.campaign();
    static_cast<model::TILE&>(*c->tile_map()->item_at(0, 0)).set_country_id(owner);
    if (c->country_array()->valid_index(owner)) {
        const auto& capitals = c->country_array()->item(owner)->capitals_list();
        if (capitals->is_empty()) capitals->extend(model::MAP_POSITION::make(5, 5));
    }
    engine::GAME& game = *window.commands().game();
    campaign_files::verify_integrity_of_tile_map(game, game.map_width(), game.map_height());
}

}  // namespace editing_test
