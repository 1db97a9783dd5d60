// A small map for the click-editing tests, laid on a new campaign of the
// editor's window, and the client point of a tile.
//
//   (2,2) land of country 4      (3,3) land of 4       (4,2) land and water of 4
//   (6,4) land of minor 9        (2,6) land of neutral 7   (0,4) land of 4, border ring
//   (3,5) land of 4 under a corps of 4     (7,3) land of 4 under a city
//   (8,6) land of annexed minor 12         everything else open sea
#pragma once

#include <functional>
#include <tuple>

#include "document/draw_branches.hpp"

#include "editing/editor_main_window.hpp"
#include "model/records/country.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "platform/geometry.hpp"

namespace editing_test {

// The first palette entry that passes the test, as a fresh copy.
inline model::Ref<model::GAME_OBJECT> prototype(const model::Ref<shell::SpriteDataList>& palette,
                                                const std::function<bool(const model::GAME_OBJECT&)>& test) {
    for (const auto& entry : *palette)
        if (entry && test(*entry)) return model::deep_copy(entry);
    return {};
}

inline model::Ref<model::GAME_OBJECT> surface(const model::Ref<shell::SpriteDataList>& palette, std::int32_t type) {
    return prototype(palette, [type](const model::GAME_OBJECT& o) { return o.type_id() == type; });
}

inline model::Ref<model::GAME_OBJECT> resource_of(const model::Ref<shell::SpriteDataList>& palette,
                                                  std::int32_t id) {
    return prototype(palette, [id](const model::GAME_OBJECT& o) {
        const auto* r = dynamic_cast<const model::RESOURCE*>(&o);
        return r && r->id() == id && r->type_id() == 1;
    });
}

// A unit of the type as the add-unit dialog prepares it: the prototype of its
// type for the country, under its control, with a name.
inline model::Ref<model::UNIT> prepared_unit(editing::EditorMainWindow& w, std::int32_t unit_type, std::int32_t country,
                                             const std::string& name) {
    auto unit = model::ref_cast<model::UNIT>(prototype(w.unit_sprite_data_list(), [&](const model::GAME_OBJECT& o) {
        const auto* u = dynamic_cast<const model::UNIT*>(&o);
        return u && u->id() == unit_type;
    }));
    if (!unit) return {};
    unit->set_country_id(country);
    unit->set_control_id(country);
    unit->set_name(name);
    return unit;
}

inline model::COUNTRY& country(model::CAMPAIGN& c, std::int32_t id) { return *c.country_array()->item(id); }

// Lays the map of the comment above on the window's open campaign.
inline void lay_small_map(editing::EditorMainWindow& w) {
    model::CAMPAIGN& c = *w.campaign();
    const auto land = [&](std::int32_t x, std::int32_t y, std::int32_t type, std::int32_t owner) {
        auto t = model::ref_cast<model::TILE>(surface(w.tile_sprite_data_list(), type));
        t->set_country_id(owner);
        t->set_control_id(owner);
        c.tile_map()->put_at(t, x, y);
    };
    for (std::int32_t id = 1; id <= 65; ++id) {
        country(c, id).set_alignment(id <= 6 ? (id % 2 == 0 ? 2 : 1) : 0);
        country(c, id).set_mobilization(id <= 6 ? 100 : 0);
        country(c, id).set_surrendered(false);
        country(c, id).set_annexed(false);
    }
    country(c, 12).set_annexed(true);
    land(2, 2, 1, 4);
    land(3, 3, 1, 4);
    land(4, 2, 3, 4);
    land(6, 4, 1, 9);
    land(2, 6, 1, 7);
    land(0, 4, 1, 4);
    land(3, 5, 1, 4);
    land(7, 3, 1, 4);
    land(8, 6, 1, 12);
    land(5, 1, 1, 4);
    c.unit_map()->put_at(prepared_unit(w, 1, 4, "1st Corps"), 3, 5);
    auto city = model::ref_cast<model::RESOURCE>(resource_of(w.resource_sprite_data_list(), 4));
    city->set_name("Harbin");
    city->set_level(3);
    c.resource_map()->put_at(city, 7, 3);
}

// Capitals for the countries that own land, as a campaign that may be saved
// has them: country 4's city at (7, 3) becomes its capital, minor 9's at
// (6, 4).
inline void give_capitals(editing::EditorMainWindow& w) {
    model::CAMPAIGN& c = *w.campaign();
    for (const auto& [id, x, y] : {std::tuple{4, 7, 3}, std::tuple{9, 6, 4}}) {
        auto capital = model::ref_cast<model::RESOURCE>(resource_of(w.resource_sprite_data_list(), 5));
        c.resource_map()->put_at(capital, x, y);
        document::enter_capital(country(c, id), *model::MAP_POSITION::make(x, y));
    }
}

// A client point of the main window over the tile (x, y).
inline platform::Point tile_point(editing::EditorMainWindow& w, std::int32_t x, std::int32_t y) {
    const platform::Rect area = w.map_rect();
    for (std::int32_t dy = -40; dy <= 40; dy += 4)
        for (std::int32_t dx = -60; dx <= 60; dx += 4) {
            const std::int32_t px = area.left + x * 64 + dx, py = area.top + y * 64 + dy;
            if (px <= area.left || py <= area.top || px >= area.right || py >= area.bottom) continue;
            const auto at = w.drawing()->map_mouse_position(px, py);
            if (at && at->x() == x && at->y() == y) return {px, py};
        }
    ADD_FAILURE() << "no point over tile " << x << ", " << y;
    return {};
}

}  // namespace editing_test
