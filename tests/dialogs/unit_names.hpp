// The names a country keeps for its units, read back plain: the name list
// of a unit type and the HQ list with its ratings.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/fixture.hpp"
#include "model/records/country.hpp"
#include "model/e.hpp"

namespace dialogs_test {

inline std::vector<std::string> names_of(const engine_test::Ref<engine_test::CAMPAIGN>& c, std::int32_t country_id,
                                         std::int32_t type) {
    std::vector<std::string> out;
    for (const auto& s : engine_test::country(c, country_id).unit_build_info()->name_array()->item(type)->items())
        out.push_back(model::E::decoded_string(s->text()));
    return out;
}

inline std::vector<std::pair<std::string, int>> hqs_of(const engine_test::Ref<engine_test::CAMPAIGN>& c,
                                                       std::int32_t country_id) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& h : engine_test::country(c, country_id).unit_build_info()->hq_list()->items())
        out.emplace_back(model::E::decoded_string(h->name()), model::E::decoded_integer(h->rating()));
    return out;
}

}  // namespace dialogs_test
