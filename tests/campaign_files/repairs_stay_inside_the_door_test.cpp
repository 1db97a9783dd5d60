// Open's and Import's repairs never make a campaign that the door refuses.
// A generator gives units of every type, on the map and in a production
// queue, values that each pass their own row but clash with another field
// (levels above the research, a picture at either end of what the door
// takes, a strength above a lowered top experience), runs the repairs of
// Open and of the imports that can follow it, and asks the door again. Each
// case says whether the door refused the crafted file (Open then refuses
// it, naming the field), whether a repair changed the unit, or neither;
// the run prints how many cases of each kind did what.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "campaign_files/door_checks.hpp"
#include "campaign_files/map_repairs.hpp"
#include "model/journal.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/records/production_struct.hpp"
#include "model/records/research.hpp"
#include "model/unit_rules.hpp"
#include "door_fixture.hpp"
#include "repairs_fixture.hpp"

using namespace repairs_test;

namespace {

using campaign_files::EditKind;

constexpr std::int32_t land_row = 1, sea_row = 4, x_on_map = 2;

bool naval(std::int32_t type) {
    return type >= UNIT_ID_CONSTANTS::battleship && type != UNIT_ID_CONSTANTS::partisans;
}

// A unit of the type, of its own class, of country 1.
Ref<UNIT> unit_of_type(std::int32_t type) {
    const std::int32_t surface = naval(type) ? 2 : 1;
    Ref<UNIT> u;
    switch (type) {
        case UNIT_ID_CONSTANTS::hq: u = HQ::make(surface, type, 1, 1, 0, 100); break;
        case UNIT_ID_CONSTANTS::engineers: u = ENGINEERS::make(surface, type, 1, 1, 0, 100); break;
        case UNIT_ID_CONSTANTS::paratroops: u = PARATROOPS::make(surface, type, 1, 1, 0, 100); break;
        case UNIT_ID_CONSTANTS::air_fleet: u = AIR_FLEET::make(surface, type, 1, 1, 0, 100); break;
        case UNIT_ID_CONSTANTS::carrier: u = CARRIER::make(surface, type, 1, 1, 0, 100); break;
        case UNIT_ID_CONSTANTS::sub: u = SUB::make(surface, type, 1, 1, 0, 100); break;
        case UNIT_ID_CONSTANTS::transport:
        case UNIT_ID_CONSTANTS::amphibious_transport: u = TRANSPORT::make(surface, type, 1, 1, 0, 100); break;
        default:
            u = naval(type) ? UNIT::make(surface, type, 1, 1, 0, 100) : Ref<UNIT>(LAND_UNIT::make(surface, type, 1, 1, 0, 100));
    }
    if (!u->combat_target_info()) u->set_combat_target_info(COMBAT_TARGET_STRUCT::make());
    u->set_strength(10);
    return u;
}

void all_research(const Ref<CAMPAIGN>& c, std::int32_t level) {
    for (std::int32_t t = 0; t <= 17; ++t) country(c, 1).research()->level_array()->put(level, t);
}

void all_levels(UNIT& u, std::int32_t level) {
    u.set_level_1(level);
    u.set_level_2(level);
    u.set_level_3(level);
}

// The first picture number the door takes for the unit, and the last.
std::int32_t lowest_picture(const UNIT& u) { return model::picture_follows_level_1(u.id()) ? u.level_1() : 0; }
std::int32_t highest_picture(const UNIT& u) {
    return model::picture_follows_level_1(u.id())
               ? 1890 - (model::LEVEL_PICTURE_CONSTANTS::level_pictures - 1) + u.level_1()
               : 1890;
}

struct Clash {
    const char* kind;
    // Sets the clash on the campaign and the unit (on the map or queued).
    std::function<void(const Ref<CAMPAIGN>&, UNIT&)> make;
    // The repairs that follow: Open's, or those of an import after it.
    EditKind repairs;
};

// What a unit shows of the values the clashes and repairs touch.
std::string values_of(const UNIT& u) {
    std::string s = std::to_string(u.level_1()) + "/" + std::to_string(u.level_2()) + "/" +
                    std::to_string(u.level_3()) + " at " + std::to_string(u.index()) + " strength " +
                    std::to_string(u.strength()) + " experience " + std::to_string(u.experience());
    if (const auto* carrier = dynamic_cast<const CARRIER*>(&u)) s += " aircraft " + std::to_string(carrier->carrier_strength());
    return s;
}

struct Tally {
    int refused = 0, repaired = 0, unchanged = 0;
};

}  // namespace

TEST(RepairsStayInsideTheDoor, ClashingValuesOfEveryUnitTypeAreRefusedOrRepairedIntoWhatTheDoorTakes) {
    const Clash clashes[] = {
        {"levels above research",
         [](auto& c, UNIT& u) {
             all_levels(u, 5);
             all_research(c, 1);
         },
         EditKind::open_checked},
        {"levels above research, the picture at its lowest",
         [](auto& c, UNIT& u) {
             all_levels(u, 5);
             u.set_index(lowest_picture(u));
             all_research(c, 0);
         },
         EditKind::open_checked},
        {"levels above research, the picture one below its lowest",
         [](auto& c, UNIT& u) {
             all_levels(u, 3);
             u.set_index(lowest_picture(u) - 1);
             all_research(c, 0);
         },
         EditKind::open_checked},
        {"levels above research, the picture at its highest",
         [](auto& c, UNIT& u) {
             all_levels(u, 4);
             u.set_index(highest_picture(u));
             all_research(c, 2);
         },
         EditKind::open_checked},
        {"the picture one above its highest",
         [](auto& c, UNIT& u) {
             all_levels(u, 0);
             u.set_index(highest_picture(u) + 1);
             all_research(c, 5);
         },
         EditKind::open_checked},
        {"levels above an imported research table",
         [](auto& c, UNIT& u) {
             all_levels(u, 5);
             u.set_index(lowest_picture(u));
             all_research(c, 1);
         },
         EditKind::import_research},
        {"levels above research in an imported unit map",
         [](auto& c, UNIT& u) {
             all_levels(u, 5);
             u.set_index(lowest_picture(u));
             all_research(c, 2);
         },
         EditKind::import_unit_map},
        {"levels above research in an imported queue",
         [](auto& c, UNIT& u) {
             all_levels(u, 5);
             u.set_index(highest_picture(u));
             all_research(c, 0);
         },
         EditKind::import_production},
        {"a strength above a lowered top experience",
         [](auto& c, UNIT& u) {
             u.set_experience(5.0f);
             u.set_strength(15);
             if (auto* carrier = dynamic_cast<CARRIER*>(&u)) carrier->set_carrier_strength(15);
             c->combat_list()->put_i_th(1.0f, 12);
         },
         EditKind::import_combat_values},
    };
    std::map<std::string, Tally> tallies;
    int cases = 0;
    // One campaign, each case taken back through the journal.
    const auto c = door_test::land_and_sea_campaign();
    model::ChangeJournal journal;
    journal.track(c);
    const model::JournalState sound = model::JournalState::keep(journal);
    Engine e(c);
    for (const Clash& clash : clashes)
        for (std::int32_t type = 0; type < UNIT_ID_CONSTANTS::unit_type_count; ++type)
            for (const bool queued : {false, true}) {
                SCOPED_TRACE(std::string(clash.kind) + ", type " + std::to_string(type) + (queued ? ", queued" : ""));
                ++cases;
                sound.restore();
                const Ref<UNIT> u = unit_of_type(type);
                if (queued)
                    country(c, 1).production_list()->extend(
                        PRODUCTION_STRUCT::make(u, DATE::make(1940, 2, 1), false, MAP_POSITION::make(1, 1)));
                else
                    c->unit_map()->put_at(u, x_on_map, naval(type) ? sea_row : land_row);
                ASSERT_EQ(campaign_files::door_fault(*c), std::nullopt) << "the sound campaign";
                clash.make(c, *u);
                Tally& tally = tallies[clash.kind];
                if (const auto fault = campaign_files::door_fault(*c)) {
                    // Refused at Open, naming a field of the unit.
                    EXPECT_EQ(fault->field.rfind("UNIT.", 0), 0u) << fault->text;
                    ++tally.refused;
                    continue;
                }
                const std::string before = values_of(*u);
                campaign_files::run_repairs(clash.repairs, *e, {W, H, false});
                const auto after = campaign_files::door_fault(*c);
                EXPECT_EQ(after, std::nullopt) << (after ? after->text : "") << " after " << before << " became "
                                               << values_of(*u);
                ++(values_of(*u) != before ? tally.repaired : tally.unchanged);
            }
    sound.restore();
    journal.track({});
    std::printf("%-55s %8s %8s %9s\n", "clash", "refused", "repaired", "unchanged");
    for (const auto& [kind, t] : tallies) std::printf("%-55s %8d %8d %9d\n", kind.c_str(), t.refused, t.repaired, t.unchanged);
    std::printf("%d cases\n", cases);

    // Each kind reached what it is for: a repair that changed units, or the
    // door refusing what no repair can mend.
    const auto& t = tallies;
    EXPECT_GT(t.at("levels above research").repaired, 0);
    EXPECT_GT(t.at("levels above research, the picture at its lowest").repaired, 0);
    EXPECT_GT(t.at("levels above research, the picture at its highest").repaired, 0);
    EXPECT_GT(t.at("levels above an imported research table").repaired, 0);
    EXPECT_GT(t.at("levels above research in an imported unit map").repaired, 0);
    EXPECT_GT(t.at("levels above research in an imported queue").repaired, 0);
    EXPECT_GT(t.at("a strength above a lowered top experience").repaired, 0);
    // A picture beyond what the door takes is refused for every type, on the
    // map and queued; below the lowest, the research check would move a
    // following picture before the sheet.
    EXPECT_EQ(t.at("levels above research, the picture one below its lowest").refused, 44);
    EXPECT_EQ(t.at("the picture one above its highest").refused, 44);
}
