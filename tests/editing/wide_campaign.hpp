// Widens the open campaign of a test window to w by h tiles in place, every
// new tile a copy of tile (0, 0), so that the map is larger than the view.
#pragma once

#include "editing/editor_main_window.hpp"
#include "model/deep.hpp"
#include "model/type_info.hpp"
#include "model/map_object.hpp"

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

// A window that can take the widened map's size.
template <class Window>
class WideWindow : public Window {
public:
    using Window::Window;
    void widen(std::int32_t w, std::int32_t h) {
        widen_campaign(*this->campaign(), w, h);
        this->commands().game()->on_map_resized();
        this->map_width_ = w;
        this->map_height_ = h;
        this->set_game_rect();
        this->set_map_rect();
    }
};

}  // namespace editing_test
