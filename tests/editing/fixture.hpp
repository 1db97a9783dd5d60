// A small campaign built in code for the editing tests.
#pragma once

#include <cstdint>

#include "model/records/campaign.hpp"
#include "model/records/map_object.hpp"

namespace editing_test {

using namespace model;
using ObjectMap = MAP<Ref<GAME_OBJECT>>;
using IntegerMap = MAP<std::int32_t>;

// A water tile of an owner.
inline Ref<TILE> new_tile(std::int32_t owner) {
    auto t = make_ref<TILE>();
    t->set_type_id(2);
    t->set_movement_cost(1);
    t->set_country_id(owner);
    return t;
}

// A campaign of w by h water tiles and 65 countries.
inline Ref<CAMPAIGN> campaign_of(std::int32_t w, std::int32_t h) {
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) countries->put(COUNTRY::make(id, 0), id);
    auto om = [&] { return ObjectMap::make(w, h); };
    auto im = [&] { return IntegerMap::make(w, h); };
    auto c = CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                            MAP<Ref<MAP_TEXT>>::make(w, h), im(), im(), im(), im(), im(), im(),
                            MAP<Ref<PLAN_EVENT>>::make(w, h), MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(w, h),
                            DATE::make(1939, 9, 1), DATE::make(1939, 9, 1), DATE::make(1947, 5, 7),
                            STRING_8::make(""), STRING_8::make(""), STRING_8::make(""), MAP_POSITION::make(0, 0));
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) c->tile_map()->put_at(new_tile(0), x, y);
    return c;
}

inline TILE& tile(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
    return static_cast<TILE&>(*c->tile_map()->item_at(x, y));
}

inline const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& capitals(const Ref<CAMPAIGN>& c, std::int32_t country) {
    return c->country_array()->item(country)->capitals_list();
}

// The owner of tile (0, 0): the tests' edits change it, so it tells which
// state a campaign is in.
inline std::int32_t owner(const Ref<CAMPAIGN>& c) { return tile(c, 0, 0).country_id(); }

}  // namespace editing_test
