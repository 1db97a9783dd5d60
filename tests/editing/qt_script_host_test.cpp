// The script kinds through the editor's own script host, on the Qt backend
// off screen: a saved campaign gets a script of each kind in its Scripts/AI
// folder; its check and its loading show their progress in part 0 of the
// window's status bar under the kind's title, the loading fills the kind's
// list of the window's campaign, and a file that fails its check leaves the
// list as it was.
#include <gtest/gtest.h>

#include <functional>

#include "editing/map_fixture.hpp"
#include "editing/qt_window_fixture.hpp"
#include "model/records/map_object.hpp"
#include "platform/codes.hpp"
#include "platform/qt/qt_backend.hpp"
#include "scripts/frame/script_object.hpp"
#include "scripts/script_kinds.hpp"
#include "shell/main_window_fixture.hpp"

using namespace model;
using editing_test::answer_when_shown;
using editing_test::command_with_file;
namespace cmd = texts::command;

namespace {

// One kind: a file that passes on the test map, one that fails, and the
// kind's list in the campaign.
struct KindRow {
    // Index handed to kinds.kind(ScriptFamily::ai, ...) to look up the registered kind, whose
    // file_name names the file written under Scripts/AI.
    std::int32_t ai_id;
    std::string title;  // the localised title of the kind's progress text
    // Text written to the kind's file first; verify must pass it and extract must then load
    // exactly one entry into the kind's list.
    std::string valid;
    // Text written over the same file afterwards; verify must refuse it with the row's error, and
    // the list must keep its one entry.
    std::string failing;
    std::string error;  // the failing file's message
    // Reads the current size of the kind's list in the window's campaign; it is read after extract
    // (expects 1) and again after the failing check (still 1).
    std::function<std::int32_t(const CAMPAIGN&)> count;
};

// The keys of a sea plan's head, for the country 4 of the test map.
const std::string plan_head =
    "{\n#NAME= Plan\n#POPUP= Go\n#FLAG= 1\n#TYPE= 0\n#COUNTRY_ID= 4\n#TRIGGER= 50\n#LEVEL= 2\n#SIZE= 3\n"
    "#BUILD_LENGTH= 2\n#LENGTH= 10\n#DATE= 1940/5/10\n#VARIABLE_CONDITION= 4 [1] [100] [0]\n"
    "#TACTICAL_CONDITION= 7,3 [0]\n#ACTIVATE_POSITION= 3,3 [0, 3] [1, 5] [1]\n"
    "#CANCEL_POSITION= 3,3 [0, 3] [1, 5] [1]\n#GV= 1[1,100]\n#LINK= 0[0]\n";

// The keys the AI purchase, diplomacy and research plans share.
const std::string ai_head =
    "{\n#NAME= Plan\n#POPUP= Go\n#FLAG= 1\n#TYPE= 0\n#COUNTRY_ID= 4\n#TRIGGER= 50\n#LEVEL= 2\n#DATE= 1940/5/10\n"
    "#FRIENDLY_POSITION= 3,3\n#VARIABLE_CONDITION= 4 [1] [100] [0]\n#TACTICAL_CONDITION= 7,3 [0]\n"
    "#ACTIVATE_POSITION= 3,3 [0, 3] [1, 5] [1]\n#CANCEL_POSITION= 3,3 [0, 3] [1, 5] [1]\n#GV= 1[1,100]\n#LINK= 0[0]\n";

// Lines of "percent [max]" values, one per key.
std::string table_lines(std::initializer_list<const char*> keys, const std::string& value) {
    // With keys {"#HQ=", "#CORPS="} and value "10 [1]" this yields "#HQ= 10 [1]\n#CORPS= 10
    // [1]\n"; an empty key list yields an empty string.
    std::string out;
    for (const char* k : keys) out += std::string(k) + " " + value + "\n";
    return out;
}

// Builds the rows anew on each call; the test calls it once for its loop and once more for the
// final size check, so both see the same number of rows.
std::vector<KindRow> kind_rows() {
    // The test map: the city of country 4 at (7,3) on the coast, a port at
    // (4,2), water of country 4 at (8,2), open sea around.
    const std::string amphibious =
        plan_head + "#GOAL_POSITION= 7,3\n#COASTAL_POSITION= 8,3\n#STEAL= 1\n#FRIENDLY_POSITION= 3,3\n}\n";
    // Its first goal is (4,2), where the test puts the port; the failing Transport file names the
    // city at (7,3) instead and is refused because the resource must be a port.
    const std::string transport = plan_head + "#GOAL_POSITION= 4,2\n#GOAL_POSITION= 5,3\n#STEAL= 1\n"
                                              "#FRIENDLY_POSITION= 3,3\n}\n";
    // Shared by both Purchase files, which differ only in #DESTINATION_RESOURCE: (7,3) passes,
    // while (4,2), the port, is refused as not a city.
    const std::string units = table_lines(
        {"#HQ=", "#CORPS=", "#ARMY=", "#COMMANDO=", "#ENGINEERS=", "#PARATROOPS=", "#ANTI_TANK=", "#ANTI_AIR=",
         "#ARTILLERY=", "#ROCKETS=", "#TANK_GROUP=", "#AIR_FLEET=", "#TACTICAL_BOMBERS=", "#STRATEGIC_BOMBERS=",
         "#BATTLESHIP=", "#CRUISER=", "#DESTROYER=", "#CARRIER=", "#SUB="},
        "10 [1]");
    // Every technology but "#JETS=", which each research file adds.
    const std::string technologies = table_lines(
        {"#INFANTRY=", "#HEAVY_TANKS=", "#HEAVY_BOMBERS=", "#GUN_LAYING_RADAR=", "#LONG_RANGE_AIRCRAFT=",
         "#ADVANCED_SUBS=", "#ARTILLERY=", "#ROCKETS=", "#ANTI_TANK=", "#MOTORIZATION=", "#ANTI_SUBMARINE=",
         "#ANTI_AIRCRAFT_RADAR=", "#AMPHIBIOUS_WARFARE=", "#INTELLIGENCE=", "#INFRASTRUCTURE=", "#PRODUCTION=",
         "#INDUSTRIAL="},
        "20 [2]");
    // Its friendly position (8,2) is the water tile the test gives to country 4; the failing Fleet
    // file drops it and uses (5,3), refused as not a valid coastal tile.
    const std::string fleet = plan_head + "#GOAL_POSITION= 8,3\n#FRIENDLY_POSITION= 8,2\n#FRIENDLY_POSITION= 3,3\n}\n";
    // Each failing text differs from its valid one only in the key its error names, e.g.
    // Research's #JETS= 150 lies outside [0, 100]; the minor kinds reuse the major kinds' valid
    // texts but fail on other keys.
    return {
        {3, "Amphibious", amphibious, plan_head + "#GOAL_POSITION= 7,3\n#STEAL= 1\n#FRIENDLY_POSITION= 3,3\n}\n",
         "Amphibious Event(1)\t\n\nCould not find #COASTAL_POSITION=\t",
         [](const CAMPAIGN& c) { return c.master_amphibious_event_list()->count(); }},
        {4, "Transport", transport, plan_head + "#GOAL_POSITION= 7,3\n#STEAL= 1\n#FRIENDLY_POSITION= 3,3\n}\n",
         "Transport Event(1)\t\n\nInvalid #GOAL_POSITION= 7,3;  resource must be: port\t",
         [](const CAMPAIGN& c) { return c.master_transport_event_list()->count(); }},
        {5, "Amphibious (Minor)", amphibious,
         plan_head + "#GOAL_POSITION= 7,3\n#COASTAL_POSITION= 7,3\n#STEAL= 1\n#FRIENDLY_POSITION= 3,3\n}\n",
         "Amphibious Minor Event(1)\t\n\nInvalid #COASTAL_POSITION= 7,3;  cannot be map resource\t",
         [](const CAMPAIGN& c) { return c.master_amphibious_minor_event_list()->count(); }},
        {6, "Transport (Minor)", transport,
         plan_head + "#GOAL_POSITION= 4,2\n#GOAL_POSITION= 3,3\n#STEAL= 1\n#FRIENDLY_POSITION= 3,3\n}\n",
         "Transport Minor Event(1)\t\n\nInvalid #GOAL_POSITION= 3,3;  must be a sea tile \t",
         [](const CAMPAIGN& c) { return c.master_transport_minor_event_list()->count(); }},
        {7, "Fleet", fleet, plan_head + "#GOAL_POSITION= 8,3\n#FRIENDLY_POSITION= 5,3\n}\n",
         "Fleet Event(1)\t\n\nInvalid #FRIENDLY_POSITION= 5,3;  must be a valid coastal tile\t",
         [](const CAMPAIGN& c) { return c.master_fleet_event_list()->count(); }},
        {8, "Purchase", ai_head + units + "#DESTINATION_RESOURCE= 7,3\n}\n",
         ai_head + units + "#DESTINATION_RESOURCE= 4,2\n}\n",
         "Purchase Event(1)\t\n\nInvalid #DESTINATION_RESOURCE= 4,2;  must be either a city\t",
         [](const CAMPAIGN& c) { return c.master_purchase_event_list()->count(); }},
        {9, "Diplomacy", ai_head + "#DIPLOMATIC_ID= 9\n}\n", ai_head + "#DIPLOMATIC_ID= 7\n}\n",
         "Diplomacy Event(1)\t\n\nInvalid #DIPLOMATIC_ID value\t",
         [](const CAMPAIGN& c) { return c.master_diplomacy_event_list()->count(); }},
        {10, "Research", ai_head + technologies + "#JETS= 20 [2]\n}\n", ai_head + technologies + "#JETS= 150 [2]\n}\n",
         "Research Event(1)\t\n\nInvalid #JETS 150 [2] % value;  expected range [0, 100]\t",
         [](const CAMPAIGN& c) { return c.master_research_event_list()->count(); }},
    };
}

// Whether a status text is a progress text of the kind: its title, the
// operation and a number.
bool is_progress(const std::string& text, const std::string& title, const std::string& operation) {
    // For title "Fleet" and operation "VERIFY" the head is "Fleet  (VERIFY):  "; "Fleet  (VERIFY):
    // 42" passes, the bare head fails the size test, and "Fleet  (VERIFY):  4a" fails the digits
    // test.
    const std::string head = title + "  (" + operation + "):  ";
    return text.starts_with(head) && text.size() > head.size() &&
           text.find_first_not_of("0123456789", head.size()) == std::string::npos;
}

// An empty subclass, so these tests run under their own name with QtWindowTest's window, program
// folder and application.
class QtScriptHost : public editing_test::QtWindowTest {};

}  // namespace

TEST_F(QtScriptHost, EachKindChecksAndLoadsThroughTheWindowsHost) {
    const std::string title = "Scripted";
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/" + title + ".cgn";
    const std::string ai = test_text("#CAMPAIGNS=") + "/_" + title + "/Scripts/AI/";
    std::vector<std::string> rows_run;

    // The work is queued and runs once app.make() starts the event loop; an ASSERT inside only
    // leaves its lambda, so a stop partway shows up in the rows_run check after the loop.
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        // The nested post runs the rest on a later turn of the loop, after the new-campaign
        // command and its map size dialog have returned.
        platform::qt::post([&] {
            editing_test::lay_small_map(*window);
            editing_test::give_capitals(*window);
            CAMPAIGN& c = *window->campaign();
            // The port is the resource prototype whose id is 0, taken from the window's sprite
            // data; the ASSERT stops here if no such prototype exists.
            auto port = ref_cast<RESOURCE>(editing_test::prototype(window->resource_sprite_data_list(), [](const GAME_OBJECT& o) {
                const auto* r = dynamic_cast<const RESOURCE*>(&o);
                return r && r->id() == 0;
            }));
            ASSERT_TRUE(port);
            c.resource_map()->put_at(port, 4, 2);
            // Surface 2 owned by country 4 at (8,2) is the friendly position the valid Fleet file
            // needs.
            auto owned_water = ref_cast<TILE>(editing_test::surface(window->tile_sprite_data_list(), 2));
            owned_water->set_country_id(4);
            c.tile_map()->put_at(owned_water, 8, 2);
            // Saving first gives the window this file name, which the check below confirms; the AI
            // folder path is formed from the same title.
            command_with_file(*window, cmd::save, file);
            ASSERT_EQ(window->commands().file_name(), file);

            const scripts::KindRegistry& kinds = scripts::script_kinds();
            for (const KindRow& row : kind_rows()) {
                const scripts::RegisteredKind& registered = kinds.kind(scripts::ScriptFamily::ai, row.ai_id);
                // Each failure is labelled with the kind's file name, so a broken row is named in
                // the output.
                SCOPED_TRACE(std::string(registered.file_name));
                ASSERT_NE(registered.kind, nullptr);
                // Absolute path for verify and extract, while program.folder.write takes the path
                // relative to the program folder.
                const std::string path = program.path() + ai + std::string(registered.file_name);

                program.folder.write(ai + std::string(registered.file_name), row.valid);
                // A host per operation, as each caller makes its own: the
                // first progress text of each reaches the status bar.
                const auto host = [&] { return window->commands().script_host(); };
                scripts::ScriptObject script(*registered.kind);
                editing::WindowScriptHost verifying = host();
                // On a refused valid file the kind's error string is printed, or an empty string
                // if it has none.
                ASSERT_TRUE(script.verify(verifying, path)) << script.last_error_string().value_or("");
                // Part 0 of the status bar must hold this kind's progress text for the operation
                // just run, a title, "VERIFY" and a number.
                EXPECT_TRUE(is_progress(window->status_bar().part_text(0), row.title, "VERIFY"))
                    << window->status_bar().part_text(0);
                editing::WindowScriptHost extracting = host();
                script.extract(extracting, path);
                EXPECT_TRUE(is_progress(window->status_bar().part_text(0), row.title, "EXTRACT"))
                    << window->status_bar().part_text(0);
                // Exactly one entry, since each valid text holds a single plan block; the ASSERT
                // stops the loop if extract loaded nothing.
                ASSERT_EQ(row.count(*window->campaign()), 1);

                program.folder.write(ai + std::string(registered.file_name), row.failing);
                // A new ScriptObject, so the error string compared below comes only from this
                // check.
                scripts::ScriptObject failing(*registered.kind);
                editing::WindowScriptHost checking_again = host();
                EXPECT_FALSE(failing.verify(checking_again, path));
                EXPECT_EQ(failing.last_error_string(), row.error);
                EXPECT_TRUE(is_progress(window->status_bar().part_text(0), row.title, "VERIFY"))
                    << window->status_bar().part_text(0);
                // Only verify ran on the failing file, so the list still holds the single entry
                // the valid file's extract put there.
                EXPECT_EQ(row.count(*window->campaign()), 1) << "a file that fails is not loaded";
                rows_run.push_back(row.title);
            }
            // Closing asks to save the loaded plans first: no.
            editing_test::close_answering(*window, platform::answer::no);
        });
    });
    app.make();

    // Equal only if the loop reached every row; an ASSERT that ended it early leaves rows_run
    // short.
    EXPECT_EQ(rows_run.size(), kind_rows().size());
}

namespace {

// One event kind: its id among the event scripts, a file that passes on the
// test map and one that fails, and the kind's list in the campaign.
struct EventRow {
    // Index handed to kinds.kind(ScriptFamily::event, ...); the other fields serve as in KindRow:
    // texts that pass and fail, the expected error, and the kind's list size.
    std::int32_t event_id;
    std::string title;
    std::string valid;
    std::string failing;
    std::string error;
    std::function<std::int32_t(const CAMPAIGN&)> count;
};

std::vector<EventRow> event_rows() {
    // Keys shared by every event text; each kind adds its own keys between head and tail.
    const std::string head = "{\n#NAME= Event\n#POPUP= Go\n#IMAGE= i.bmp\n#SOUND= s.wav\n#FLAG= 1\n#TYPE= 0\n#AI= 2\n";
    const std::string tail = "#LEVEL= 2\n#GV= 1[1,100]\n#LINK= 0[0]\n}\n";
    // Both ports are (4,2), where the test puts the port; only #WAYPOINT changes between the
    // Convoy texts, (8,3) at sea passing and (3,3) refused.
    const std::string convoy = head +
                               "#COUNTRY_ID= 4\n#TRANSFER_ID= 3\n#COUNTRY_ID_TRIGGER= 50\n#TRANSFER_ID_TRIGGER= 50\n"
                               "#PERCENTAGE= 20\n#MAX_PERCENTAGE= 40\n#SPRING_REDUCTION= 0\n#SUMMER_REDUCTION= 0\n"
                               "#FALL_REDUCTION= 10\n#WINTER_REDUCTION= 30\n#SOURCE_PORT= 4,2\n#DESTINATION_PORT= 4,2\n";
    const std::string free_unit =
        head + "#COUNTRY_ID= 9\n#TRANSFER_ID= 4\n#TRIGGER= 50\n#LAND_PERCENTAGE= 50\n#NAVAL_PERCENTAGE= 50\n";
    const std::string partisan =
        head + "#COUNTRY_ID= 4\n#TRIGGER= 50\n#PARTISAN_FLAG= 1\n#ADD_UNIT= 1\n#DISRUPTION_RANGE= 2\n";
    const std::string surrender =
        head + "#COUNTRY_ID= 4\n#TRANSFER_ID= 4\n#SURRENDERED_TO= 1\n#TRIGGER= 50\n#MAP_POSITION= 7,3\n";
    const std::string mobilization = head + "#COUNTRY_ID= 9\n#TRIGGER= 50\n#MOBILIZATION= [0, 100] [1]\n";
    const std::string loop = head + "#COUNTRY_ID= 4\n#TRIGGER= 50\n#DELAY= 2\n#FAILED_DELAY= 3\n"
                                    "#FRIENDLY_POSITION= 3,3\n#FINISH_POSITION= 8,4\n";
    // E.g. Partisan fails on (8,3) as not LAND, Mobilization 1 on country 7 in #CONDITION, and
    // Free Unit on #TRANSFER_ID 8 where 4 passes.
    return {
        {0, "Convoy", convoy + "#WAYPOINT= 8,3\n" + tail, convoy + "#WAYPOINT= 3,3\n" + tail,
         "Convoy Event(1)\t\n\nInvalid #WAYPOINT= 3,3;  is not a sea tile\t",
         [](const CAMPAIGN& c) { return c.convoy_event_list()->count(); }},
        {5, "Free Unit", free_unit + tail, head + "#COUNTRY_ID= 9\n#TRANSFER_ID= 8\n#TRIGGER= 50\n"
                                                  "#LAND_PERCENTAGE= 50\n#NAVAL_PERCENTAGE= 50\n" + tail,
         "Free Unit Event(1)\t\n\nInvalid #TRANSFER_ID value\t",
         [](const CAMPAIGN& c) { return c.free_unit_event_list()->count(); }},
        {6, "Partisan", partisan + "#MAP_POSITION= 7,3\n" + tail, partisan + "#MAP_POSITION= 8,3\n" + tail,
         "Partisan Event(1)\t\n\nInvalid #MAP_POSITION= 8,3;  is not of type LAND\t",
         [](const CAMPAIGN& c) { return c.partisan_event_list()->count(); }},
        {9, "Surrender 1", surrender + tail, surrender + "#MAP_POSITION= 8,3\n" + tail,
         "Surrender #1 Event(1)\t\n\nInvalid #MAP_POSITION= 8,3\t",
         [](const CAMPAIGN& c) { return c.surrender_1_event_list()->count(); }},
        {12, "Mobilization 1", mobilization + "#CONDITION= 4 [1] [2]\n" + tail,
         mobilization + "#CONDITION= 7 [1] [2]\n" + tail,
         "Mobilization #1 Event(1)\t\n\nInvalid #CONDITION=7 [1] [2];  invalid country_id value\t",
         [](const CAMPAIGN& c) { return c.mobilization_1_event_list()->count(); }},
        {16, "Loop", loop + "#START_POSITION= 8,3\n" + tail, loop + "#START_POSITION= 4,2\n" + tail,
         "Loop Event(1)\t\n\nInvalid #START_POSITION= 4,2;  must be of type LAND or WATER\t",
         [](const CAMPAIGN& c) { return c.loop_event_list()->count(); }},
    };
}

}  // namespace

// Runs like the AI test, but the map gets no owned water, only the VERIFY progress is checked, and
// the list is not read again after the failing file.
TEST_F(QtScriptHost, EachNewEventKindChecksAndLoadsThroughTheWindowsHost) {
    const std::string title = "Eventful";
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/" + title + ".cgn";
    const std::string events = test_text("#CAMPAIGNS=") + "/_" + title + "/Scripts/Events/";
    std::vector<std::string> rows_run;

    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        // New ends in the map size dialog, left as it was.
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        platform::qt::post([&] {
            editing_test::lay_small_map(*window);
            editing_test::give_capitals(*window);
            CAMPAIGN& c = *window->campaign();
            auto port = ref_cast<RESOURCE>(editing_test::prototype(window->resource_sprite_data_list(), [](const GAME_OBJECT& o) {
                const auto* r = dynamic_cast<const RESOURCE*>(&o);
                return r && r->id() == 0;
            }));
            ASSERT_TRUE(port);
            // The port at (4,2) serves the Convoy ports and the Loop's failing start position,
            // which must be LAND or WATER.
            c.resource_map()->put_at(port, 4, 2);
            command_with_file(*window, cmd::save, file);
            ASSERT_EQ(window->commands().file_name(), file);

            for (const EventRow& row : event_rows()) {
                const scripts::RegisteredKind& registered =
                    scripts::script_kinds().kind(scripts::ScriptFamily::event, row.event_id);
                SCOPED_TRACE(std::string(registered.file_name));
                ASSERT_NE(registered.kind, nullptr);
                const std::string path = program.path() + events + std::string(registered.file_name);

                // Each file is written under Scripts/Events, in the folder beside the saved
                // "Eventful" campaign.
                program.folder.write(events + std::string(registered.file_name), row.valid);
                scripts::ScriptObject script(*registered.kind);
                editing::WindowScriptHost verifying = window->commands().script_host();
                ASSERT_TRUE(script.verify(verifying, path)) << script.last_error_string().value_or("");
                EXPECT_TRUE(is_progress(window->status_bar().part_text(0), row.title, "VERIFY"))
                    << window->status_bar().part_text(0);
                editing::WindowScriptHost extracting = window->commands().script_host();
                script.extract(extracting, path);
                // One entry from the one event block in the valid text; the ASSERT stops the loop
                // otherwise.
                ASSERT_EQ(row.count(*window->campaign()), 1);

                program.folder.write(events + std::string(registered.file_name), row.failing);
                scripts::ScriptObject failing(*registered.kind);
                editing::WindowScriptHost checking_again = window->commands().script_host();
                EXPECT_FALSE(failing.verify(checking_again, path));
                // The failing text must be refused with exactly this message, including its tabs
                // and blank line.
                EXPECT_EQ(failing.last_error_string(), row.error);
                rows_run.push_back(row.title);
            }
            // Closing asks to save the loaded plans first: no.
            editing_test::close_answering(*window, platform::answer::no);
        });
    });
    app.make();

    // Counts against a fresh event_rows(), so a row skipped by a failed ASSERT shows up here.
    EXPECT_EQ(rows_run.size(), event_rows().size());
}
