// The campaign the door tests start from: a new campaign of the test
// tables whose top three rows are land of country 1 and the rest sea, which
// the door takes as it is.
#pragma once

#include "repairs_fixture.hpp"
#include "test_tables.hpp"

namespace door_test {

inline model::Ref<model::CAMPAIGN> land_and_sea_campaign() {
    using namespace repairs_test;
    auto c = campaign_files::testing::new_test_campaign(campaign_files::testing::small_default_tables(), W, H);
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x) {
            auto t = make_ref<TILE>();
            t->set_type_id(y < 3 ? 1 : 2);
            t->set_country_id(y < 3 ? 1 : 0);
            t->set_control_id(y < 3 ? 1 : 0);
            c->tile_map()->put_at(t, x, y);
        }
    return c;
}

}  // namespace door_test
