// A country's combat target defaults for the tests: one record for each of
// the 30 unit types, all alike, with values far enough apart that a mix-up of
// two of them shows.
#pragma once

#include <cstdint>

#include "model/records/combat_target_struct.hpp"
#include "model/containers/array.hpp"

namespace test_support {

inline model::Ref<model::ARRAY<model::Ref<model::COMBAT_TARGET_STRUCT>>> combat_target_defaults() {
    using namespace model;
    auto defaults = ARRAY<Ref<COMBAT_TARGET_STRUCT>>::make(0, 29);
    for (std::int32_t t = 0; t <= 29; ++t) {
        auto d = COMBAT_TARGET_STRUCT::make();
        d->set_sa(2.0f);
        d->set_ta(1.5f);
        d->set_sd(3.0f);
        d->set_td(2.5f);
        d->set_aa(1.0f);
        d->set_ba(0.5f);
        d->set_ad(1.25f);
        d->set_bd(0.75f);
        d->set_na(4.0f);
        d->set_ca(2.0f);
        d->set_ua(1.0f);
        d->set_nd(5.0f);
        d->set_cd(3.0f);
        d->set_ud(1.0f);
        defaults->put(d, t);
    }
    return defaults;
}

}  // namespace test_support
