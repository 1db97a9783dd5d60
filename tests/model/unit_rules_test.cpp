// The rules of unit kinds that the checks, the engine and the dialogs share:
// each type's answers, and how a unit of the map and its load are counted.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "model/unit_rules.hpp"

using namespace model;
namespace U = UNIT_ID_CONSTANTS;

// Each of the four predicates must answer true exactly for the types in its own set and false for
// every other value.
TEST(UnitRules, EachTypeAnswersAsItsKind) {
    const std::set<std::int32_t> pictures = {U::tank_group, U::air_fleet, U::tactical_bombers, U::strategic_bombers,
                                             U::carrier};
    const std::set<std::int32_t> carried = {U::hq,        U::corps,    U::army,      U::commando,
                                            U::engineers, U::paratroops, U::anti_tank, U::anti_air,
                                            U::artillery, U::tank_group, U::partisans};
    const std::set<std::int32_t> air_means = {U::anti_air, U::air_fleet, U::tactical_bombers, U::strategic_bombers};
    const std::set<std::int32_t> transports = {U::transport, U::amphibious_transport};
    // The loop runs from -1 through unit_type_count inclusive, so values at and past both ends of
    // the range are checked against the same sets.
    for (std::int32_t t = -1; t <= U::unit_type_count; ++t) {
        EXPECT_EQ(picture_follows_level_1(t), pictures.count(t) == 1) << t;
        EXPECT_EQ(carried_by_transports(t), carried.count(t) == 1) << t;
        EXPECT_EQ(means_from_air_values(t), air_means.count(t) == 1) << t;
        EXPECT_EQ(transport_type(t), transports.count(t) == 1) << t;
    }
}

// counted_types calls back once for each type to be counted. The load comes first, flagged true,
// then the transport's own type, flagged false. With no load, only the own type is reported. A
// load of the transport's own type is reported once, as the load. Out-of-range values are passed
// on unchanged.
TEST(UnitRules, ATransportCountsForItsLoadAndItsOwnKindOnce) {
    struct Case {
        const char* what;
        std::int32_t own;
        std::optional<std::int32_t> load;
        std::vector<std::pair<std::int32_t, bool>> counted;  // type, of the load; in the order given
    };
    const Case cases[] = {
        {"a unit", U::corps, std::nullopt, {{U::corps, false}}},
        {"an empty transport", U::transport, std::nullopt, {{U::transport, false}}},
        {"an empty amphibious transport", U::amphibious_transport, std::nullopt, {{U::amphibious_transport, false}}},
        {"a loaded transport", U::transport, U::army, {{U::army, true}, {U::transport, false}}},
        {"a loaded amphibious transport", U::amphibious_transport, U::hq,
         {{U::hq, true}, {U::amphibious_transport, false}}},
        {"a load of the transport's own type", U::transport, U::transport, {{U::transport, true}}},
        {"an out-of-range type is passed on", -1, 99, {{99, true}, {-1, false}}},
    };
    // Each case records the calls in order, so both the order and the of_load flags are compared.
    for (const Case& k : cases) {
        std::vector<std::pair<std::int32_t, bool>> counted;
        counted_types(k.own, k.load, [&](std::int32_t type, bool of_load) { counted.emplace_back(type, of_load); });
        EXPECT_EQ(counted, k.counted) << k.what;
    }
}
