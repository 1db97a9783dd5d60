// The event scripts as the program saves them, on the Qt backend off screen:
// a new campaign of neutral land and a minor with a capital is saved, every
// built event kind's script is written into its folder, and Save checks and
// loads each one into the campaign and the stored file; a broken victory
// script brings the question, and Yes stores the campaign without victory
// events while the other kinds keep theirs.
#include <sstream>

#include "campaign_files/script_files.hpp"
#include "editing/qt_window_fixture.hpp"
#include "model/records/map_object.hpp"
#include "platform/codes.hpp"
#include "platform/qt/qt_backend.hpp"
#include "store/files.hpp"
#include "support/files.hpp"

using namespace model;
using editing_test::answer_when_shown;
using editing_test::command_with_file;
namespace cmd = texts::command;

namespace {

using QtEventScripts = editing_test::QtWindowTest;

// Land of the neutral country (which needs no capital for the campaign to be
// saved); country 8 is an inactive minor with a capital.
void lay_land(const Ref<CAMPAIGN>& c) {
    for (std::int32_t y = 0; y < c->tile_map()->height(); ++y)
        for (std::int32_t x = 0; x < c->tile_map()->width(); ++x) {
            auto& t = static_cast<TILE&>(*c->tile_map()->item_at(x, y));
            t.set_type_id(1);
            t.set_country_id(7);
            t.set_control_id(7);
        }
    COUNTRY& minor = *c->country_array()->item(8);
    minor.set_mobilization(50);
    if (minor.capitals_list()->is_empty()) minor.capitals_list()->extend(MAP_POSITION::make(6, 6));
}

// A kind's valid fixture with every position moved to (3, 4), so that it
// passes on the new campaign's small map.
std::string fixture_text(const std::string& kind) {
    std::istringstream in(
        support::read_file_bytes(std::string(HARKMOOR_TEST_DATA) + "/scripts/event/" + kind + "_valid.txt"));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        for (const char* key : {"#MAP_POSITION=", "#CONDITION_POSITION=", "#FRIENDLY_POSITION="})
            if (line.starts_with(key)) {
                const std::size_t tail = line.find('[');
                line = std::string(key) + " 3,4" + (tail == std::string::npos ? "" : " " + line.substr(tail));
            }
        out += line + "\n";
    }
    return out;
}

// Records of every built event kind's list.
std::vector<std::int32_t> event_counts(const CAMPAIGN& c) {
    return {c.war_entry_event_list()->count(),    c.victory_event_list()->count(),
            c.territory_event_list()->count(),    c.annexation_event_list()->count(),
            c.belligerence_event_list()->count(), c.surrender_2_event_list()->count(),
            c.popup_event_list()->count(),        c.decision_event_list()->count()};
}

}  // namespace

TEST_F(QtEventScripts, SaveLoadsEveryBuiltEventKindAndAsksAboutABrokenOne) {
    using campaign_files::testing::set_time;
    const std::string title = "Events";
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/" + title + ".cgn";
    const std::string events = test_text("#CAMPAIGNS=") + "/_" + title + "/Scripts/Events/";
    const auto stored = [&] { return ref_cast<CAMPAIGN>(store::retrieve(file)); };
    const std::vector<std::string> kinds = {"war_entry",    "victory",     "territory", "annexation",
                                            "belligerence", "surrender_2", "popup",     "decision"};
    std::vector<std::string> steps;

    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            [&] {
                lay_land(window->campaign());
                command_with_file(*window, cmd::save, file);
                ASSERT_FALSE(window->commands().unsaved_changes());
                EXPECT_EQ(event_counts(*window->campaign()), std::vector<std::int32_t>(8, 0)) << "the templates";

                std::int64_t time = 1'600'000'000;
                for (const std::string& kind : kinds) {
                    program.folder.write(events + kind + ".txt", fixture_text(kind));
                    set_time(program.folder, events + kind + ".txt", time += 10);
                }
                window->on_menu_command(cmd::save);
                const std::vector<std::int32_t> loaded = {5, 2, 2, 2, 2, 2, 2, 2};
                EXPECT_EQ(event_counts(*window->campaign()), loaded);
                EXPECT_EQ(event_counts(*stored()), loaded);
                EXPECT_EQ(window->campaign()->war_entry_event_list()->i_th(1)->name(), " Italy joins the Axis");
                steps.push_back("loaded");

                // A victory position off the map.
                program.folder.write(events + "victory.txt",
                                     fixture_text("victory") + "{\n#NAME= x\n#POPUP=\n#IMAGE=\n#SOUND=\n#FLAG= 0\n"
                                                               "#TYPE= 0\n#AI= 0\n#TRIGGER= 0\n#ALIGNMENT= 1\n"
                                                               "#DATE= 1940/1/1\n#MAP_POSITION= 3,40\n#LEVEL= 0\n"
                                                               "#GV= 1[1,1]\n#LINK= 0[0]\n}\n");
                set_time(program.folder, events + "victory.txt", time += 10);
                answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::yes); });
                window->on_menu_command(cmd::save);
                EXPECT_EQ(event_counts(*stored()), (std::vector<std::int32_t>{5, 0, 2, 2, 2, 2, 2, 2}))
                    << "the broken kind's events are dropped, the others kept";
                steps.push_back("broken");
            }();
            // Closing asks whether to exit.
            editing_test::close_answering(*window, platform::answer::yes);
        });
    });
    app.make();

    EXPECT_EQ(steps, (std::vector<std::string>{"loaded", "broken"}));
}

namespace {

// A kind's valid fixture with every non-empty position moved to (3, 4), and
// the resource events' country made the owner of that tile, minor 8.
std::string fixture_at_3_4(const std::string& kind) {
    std::istringstream in(
        support::read_file_bytes(std::string(HARKMOOR_TEST_DATA) + "/scripts/event/" + kind + "_valid.txt"));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        for (const char* key : {"#MAP_POSITION=", "#CONDITION_POSITION=", "#RESOURCE=", "#SOURCE_POSITION=",
                                "#DESTINATION_RESOURCE="})
            if (line.starts_with(key) && line.size() > std::string_view(key).size()) {
                const std::size_t tail = line.find('[');
                line = std::string(key) + " 3,4" + (tail == std::string::npos ? "" : " " + line.substr(tail));
            }
        if (kind == "resource" && line.starts_with("#COUNTRY_ID=")) line = "#COUNTRY_ID= 8";
        out += line + "\n";
    }
    return out;
}

std::vector<std::int32_t> military_event_counts(const CAMPAIGN& c) {
    return {c.resource_event_list()->count(),       c.supply_event_list()->count(),
            c.strength_event_list()->count(),       c.unit_event_list()->count(),
            c.mobilization_2_event_list()->count(), c.mobilization_3_event_list()->count()};
}

}  // namespace

// The resource, supply, strength, unit and second and third mobilization
// kinds, on a campaign whose tile (3, 4) is a city of the minor 8 (a major
// with land would need a capital).
TEST_F(QtEventScripts, SaveLoadsTheMilitaryAndMobilizationKinds) {
    using campaign_files::testing::set_time;
    const std::string title = "Military";
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/" + title + ".cgn";
    const std::string events = test_text("#CAMPAIGNS=") + "/_" + title + "/Scripts/Events/";
    const std::vector<std::string> kinds = {"resource", "supply", "strength", "unit", "mobilization_2",
                                            "mobilization_3"};
    std::vector<std::int32_t> loaded, stored;

    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            [&] {
                const Ref<CAMPAIGN>& c = window->campaign();
                lay_land(c);
                auto& tile = static_cast<TILE&>(*c->tile_map()->item_at(3, 4));
                tile.set_country_id(8);
                tile.set_control_id(8);
                auto city = make_ref<RESOURCE>();
                city->set_id(4);
                c->resource_map()->put_at(city, 3, 4);
                command_with_file(*window, cmd::save, file);
                ASSERT_FALSE(window->commands().unsaved_changes());

                std::int64_t time = 1'600'000'000;
                for (const std::string& kind : kinds) {
                    program.folder.write(events + kind + ".txt", fixture_at_3_4(kind));
                    set_time(program.folder, events + kind + ".txt", time += 10);
                }
                window->on_menu_command(cmd::save);
                loaded = military_event_counts(*window->campaign());
                stored = military_event_counts(*ref_cast<CAMPAIGN>(store::retrieve(file)));
            }();
            editing_test::close_answering(*window, platform::answer::yes);
        });
    });
    app.make();

    EXPECT_EQ(loaded, std::vector<std::int32_t>(6, 2));
    EXPECT_EQ(stored, std::vector<std::int32_t>(6, 2));
}
