// The counts and names of a country's units for a whole list at once answer
// what the one-kind questions answer, kind by kind and name by name.
#include "fixture.hpp"
#include "model/records/production_struct.hpp"

using namespace engine_test;

namespace {

// Sets the name and hands back the same unit, so a unit can be named where it is made or placed.
Ref<UNIT> named(Ref<UNIT> u, const std::string& name) {
    u->set_name(name);
    return u;
}

}  // namespace

// For country 5, each entry of numbers_of_unit_types must equal number_of_unit_type for that type,
// and each name's presence in unit_names_in_use must match has_unit_name.
TEST(UnitCountWalks, AnswerAsTheOneKindQuestions) {
    auto c = campaign_of(6, 4);
    named(place_unit(c, 1, 1, 1, 1, 5), "1st Corps");
    named(place_unit(c, 2, 1, 1, 1, 6), "2nd Corps");  // another country
    named(place_unit(c, 3, 1, 1, 0, 5), "Rommel");
    auto transport = place_unit<TRANSPORT>(c, 4, 1, 2, 20, 5);
    transport->set_unit(named(UNIT::make(1, 1, 5, 5, 0, 1), "3rd Corps"));
    place_unit<TRANSPORT>(c, 4, 2, 2, 21, 5);  // empty
    // A transport carrying a unit of its own type 20.
    auto carrying_its_kind = place_unit<TRANSPORT>(c, 5, 2, 2, 20, 5);
    carrying_its_kind->set_unit(named(UNIT::make(2, 20, 5, 5, 0, 1), "Convoy"));
    country(c, 5).production_list()->extend(PRODUCTION_STRUCT::make(named(UNIT::make(1, 1, 5, 5, 0, 1), "4th Corps"),
                                                                    DATE::make(1940, 1, 1), false, at(1, 1)));
    add_loop_unit(c, named(UNIT::make(1, 14, 5, 5, 0, 1), "Bismarck"));
    Engine e(c);

    const std::array<std::int32_t, 22> counts = e->numbers_of_unit_types(5);
    for (std::int32_t t = 0; t < 22; ++t) EXPECT_EQ(counts[static_cast<std::size_t>(t)], e->number_of_unit_type(5, t)) << t;
    // Type 1 counts three: "1st Corps" on the map, "3rd Corps" as cargo and "4th Corps" queued;
    // "2nd Corps" belongs to country 6.
    EXPECT_EQ(counts[1], 3);
    for (std::int32_t t : {0, 1, 14, 20}) {
        const std::unordered_set<std::string> names = e->unit_names_in_use(5, t);
        // The list mixes names present and absent for each type, plus the empty name.
        for (const char* name : {"1st Corps", "2nd Corps", "Rommel", "3rd Corps", "Convoy", "4th Corps", "Bismarck", ""})
            EXPECT_EQ(names.count(name) == 1, e->has_unit_name(5, t, name)) << t << " " << name;
    }
}
