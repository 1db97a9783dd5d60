// Widens the open campaign of a test window to w by h tiles in place, every
// new tile a copy of tile (0, 0), so that the map is larger than the view.
#pragma once

#include "editing/editor_main_window.hpp"
#include "model/deep.hpp"
#include "model/type_info.hpp"
#include "model/records/map_object.hpp"

namespace editing_test {

inline void widen_campaign(model::CAMPAIGN& c, std::int32_t w, std::int32_t h) {
    using IntegerMap = model::MAP<std::int32_t>;
    for (const auto* map : {&c.tile_map(), &c.river_map(), &c.terrain_map(), &c.rail_map(), &c.road_map(),
                            &c.resource_map(), &c.symbol_map(), &c.unit_map(), &c.naval_map(), &c.raider_map(),
                            &c.intelligence_map()})
        (*map)->resize_map(w, h);
    c.text_map()->resize_map(w, h);
    c.plan_map()->resize_map(w, h);
    c.waypoint_map()->resize_map(w, h);
    // The number maps have no setter each: they are replaced through the
    // record's descriptor.
    for (const char* name : {"weather_map", "control_map", "fog_of_war_map", "resource_fog_of_war_map",
                             "ai_fog_of_war_map", "ai_resource_fog_of_war_map"}) {
        const model::Attribute* a = c.type().attribute(name);
        const auto fresh = IntegerMap::make(w, h);
        a->slot.put_ref(a->address_in(c), fresh.get());
    }
    const auto first = c.tile_map()->item_at(0, 0);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            if (!c.tile_map()->item_at(x, y)) c.tile_map()->put_at(model::deep_copy(first), x, y);
}

// Widens the campaign open in the window, and gives the window and its
// engine the new size. The map size is the window's own state, kept for the
// map size dialog to set; the test reaches it as a class derived from the
// window may.
struct MapSizeAccess : editing::EditorMainWindow {
    static void widen(editing::EditorMainWindow& window, std::int32_t w, std::int32_t h) {
        widen_campaign(*window.campaign(), w, h);
        window.commands().game()->on_map_resized();
        window.*(&MapSizeAccess::map_width_) = w;
        window.*(&MapSizeAccess::map_height_) = h;
        (window.*(&MapSizeAccess::set_game_rect))();
        (window.*(&MapSizeAccess::set_map_rect))();
    }
};

inline void widen(editing::EditorMainWindow& window, std::int32_t w, std::int32_t h) {
    MapSizeAccess::widen(window, w, h);
}

}  // namespace editing_test
