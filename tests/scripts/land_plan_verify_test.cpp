/*
 * Tests checking land plan scripts through ScriptObject::verify against a FakeHost. It covers the
 * keyword lists and kind tables of the garrison, fortification and offensive kinds, and that valid
 * fixtures pass. Each broken fixture must yield exactly its first error message. The host's map
 * resources and pieces change the outcome, and progress and end notices reach the host. verify
 * returns a bool and leaves its message in last_error_string. That string stays empty when a fresh
 * object passes, and a later pass keeps the previous message.
 */
#include <gtest/gtest.h>

#include "scripts/fake_host.hpp"
#include "scripts/land_plan/land_plan_scripts.hpp"
#include "support/failure.hpp"

using namespace scripts;
using scripts::testing::FakeHost;

namespace {

std::string fixture(const std::string& name) {
    // Gives the path of a .txt file under scripts/land_plan in the test data folder; callers pass
    // the name without its extension.
    return std::string(HARKMOOR_TEST_DATA) + "/scripts/land_plan/" + name + ".txt";
}

// Any kind name other than garrison or fortification gives an offensive object.
ScriptObject object_of(const std::string& kind) {
    if (kind == "garrison") return GARRISON_SCRIPT::make();
    if (kind == "fortification") return FORTIFICATION_SCRIPT::make();
    return OFFENSIVE_SCRIPT::make();
}

}  // namespace

TEST(LandPlanScripts, KeyListsAndTitles) {
    const auto g = GARRISON_SCRIPT::make();
    const auto f = FORTIFICATION_SCRIPT::make();
    const auto o = OFFENSIVE_SCRIPT::make();
    // Objects made separately return the same vector by address, so keywords gives a reference to
    // one list kept per kind.
    EXPECT_EQ(&g.keywords(), &GARRISON_SCRIPT::make().keywords()) << "one list for every object of a kind";
    EXPECT_EQ(g.keywords(),
              (std::vector<std::string>{"#NAME=", "#POPUP=", "#FLAG=", "#TYPE=", "#COUNTRY_ID=", "#TRIGGER=", "#LEVEL=",
                                        "#GOAL_POSITION=", "#DATE=", "#FRIENDLY_POSITION=", "#VARIABLE_CONDITION=",
                                        "#TACTICAL_CONDITION=", "#ACTIVATE_POSITION=", "#CANCEL_POSITION=", "#GV=",
                                        "#LINK="}));
    // Fortification puts #EDGE= at index 7, moving #GOAL_POSITION= from garrison's 7 to 8.
    // Offensive puts #SIZE= at 7 and #GOAL_POSITION= at 10, with #STEAL= right after #DATE=.
    EXPECT_EQ(f.keywords().size(), 17u);
    EXPECT_EQ(f.keywords()[7], "#EDGE=");
    EXPECT_EQ(f.keywords()[8], "#GOAL_POSITION=");
    ASSERT_EQ(o.keywords().size(), 20u);
    EXPECT_EQ(o.keywords()[7], "#SIZE=");
    EXPECT_EQ(o.keywords()[10], "#GOAL_POSITION=");
    EXPECT_EQ(o.keywords()[11], "#DATE=");
    EXPECT_EQ(o.keywords()[12], "#STEAL=");
    // kind holds a reference, so the fields are read from the kind objects themselves.
    struct Kind {
        const ScriptKind& kind;
        std::int32_t id;
        const char *file, *title, *prefix;
    };
    // Ids 0 to 2 go with garrison, fortification and offensive. event_prefix opens each block
    // error and ends in the parenthesis that comes before the block number.
    for (const Kind& k : {Kind{garrison_kind(), 0, "garrison.txt", "#SCRIPT_GARRISON=", "Garrison Event("},
                          Kind{fortification_kind(), 1, "fortification.txt", "#SCRIPT_FORTIFICATION=",
                               "Fortification Event("},
                          Kind{offensive_kind(), 2, "offensive.txt", "#SCRIPT_OFFENSIVE=", "Offensive Event("}}) {
        EXPECT_EQ(k.kind.script_id, k.id);
        EXPECT_EQ(k.kind.file_name, k.file);
        EXPECT_EQ(k.kind.title_key, k.title);
        EXPECT_EQ(k.kind.event_prefix, k.prefix);
    }
}

TEST(LandPlanScripts, ValidFilesPass) {
    for (const char* kind : {"garrison", "fortification", "offensive"}) {
        FakeHost host;
        ScriptObject script = object_of(kind);
        // The stream shows the stored error only when the check fails.
        EXPECT_TRUE(script.verify(host, fixture(std::string(kind) + "_valid")))
            << kind << ": " << script.last_error_string().value_or("");
        EXPECT_FALSE(script.last_error_string()) << "nothing is written on success";
    }
    FakeHost host;
    EXPECT_TRUE(GARRISON_SCRIPT::make().verify(host, fixture("garrison_valid_crlf")));
    // A file with no blocks has nothing to check and passes.
    EXPECT_TRUE(GARRISON_SCRIPT::make().verify(host, fixture("empty")));
}

TEST(LandPlanScripts, EachFixtureGivesItsExactFirstError) {
    struct Case {
        const char* kind;
        const char* file;
        std::string error;
    };
    // Block errors start with the kind's prefix and block number, while brace errors start with
    // the file name and then a line number or (End of File).
    const std::string g = "Garrison Event(2)\t", f = "Fortification Event(2)\t", o = "Offensive Event(2)\t";
    // Every message ends in a tab. Errors that only name a key for a number or range, like #FLAG
    // or #SIZE, drop its =; errors that quote the value keep the key with its =. Condition and
    // position keys put their expected format on a new line, and the others keep it on the same
    // line. garrison_flag_range checked as a fortification fails already in block 1, at the
    // missing #EDGE=.
    const Case cases[] = {
        {"garrison", "brace_second_opening", "brace_second_opening.txt\n\nLine(5):  found {;  expected }\t"},
        {"garrison", "brace_stray_closing", "brace_stray_closing.txt\n\nLine(5):  found };  expected {\t"},
        {"offensive", "brace_open_at_end", "brace_open_at_end.txt\n\n(End of File):  expected }\t"},
        {"garrison", "garrison_missing_link", g + "\n\nCould not find #LINK=\t"},
        {"garrison", "garrison_flag_tab", g + "\n\n#FLAG is not a valid number\t"},
        {"garrison", "garrison_goal_format", g + "\n\nInvalid #GOAL_POSITION= 4;4;  expected format #GOAL_POSITION= x,y\t"},
        {"garrison", "garrison_date", g + "\n\nInvalid #DATE= 1941/2/29;  expected format #DATE=yyyy/mm/dd\t"},
        {"garrison", "garrison_gv", g + "\n\nInvalid #GV= 11[1,2];  expected format #GV=v[min,max]\t"},
        {"garrison", "garrison_link", g + "\n\nInvalid #LINK= 1001[0];  expected format #LINK=decision[flag]\t"},
        {"garrison", "garrison_friendly_format",
         g + "\n\nInvalid #FRIENDLY_POSITION= 3,4,5;  expected format #FRIENDLY_POSITION= x,y\t"},
        {"garrison", "garrison_variable_format",
         g + "\n\nInvalid #VARIABLE_CONDITION= 5 [1, 50] [0]\nExpected format #VARIABLE_CONDITION= country_id "
             "[political_alignment, mobilization%] [surrendered_flag]\t"},
        {"garrison", "garrison_tactical_format",
         g + "\n\nInvalid #TACTICAL_CONDITION= \nExpected format #TACTICAL_CONDITION= x,y [tactical_id]\t"},
        {"garrison", "garrison_activate_format",
         g + "\n\nInvalid #ACTIVATE_POSITION= 5,6 [0, 3] [1, 5]\nExpected format #ACTIVATE_POSITION= x,y "
             "[min_range, max_range] [min_units, max_units] [alignment]\t"},
        {"garrison", "garrison_cancel_format",
         g + "\n\nInvalid #CANCEL_POSITION= 6,7 [0; 3] [1, 5] [1]\nExpected format #CANCEL_POSITION= x,y "
             "[min_range, max_range] [min_units, max_units] [alignment]\t"},
        {"garrison", "garrison_flag_range", g + "\n\nInvalid #FLAG value\t"},
        {"garrison", "garrison_country_range", g + "\n\nInvalid #COUNTRY_ID value\t"},
        {"garrison", "garrison_goal_off_map", g + "\n\nInvalid #GOAL_POSITION= 4,0;  out of map range\t"},
        {"garrison", "garrison_friendly_off_map", g + "\n\nInvalid #FRIENDLY_POSITION= 3,9;  out of map range\t"},
        {"garrison", "garrison_friendly_land",
         g + "\n\nInvalid #FRIENDLY_POSITION= 10,4;  must be a valid land tile\t"},
        {"garrison", "garrison_friendly_coastal",
         g + "\n\nInvalid #FRIENDLY_POSITION= 9,4;  must be a valid land or coastal tile\t"},
        {"garrison", "garrison_variable_country",
         g + "\n\nInvalid #VARIABLE_CONDITION= 7 [1] [50] [0];  invalid country_id value\t"},
        {"garrison", "garrison_variable_alignment",
         g + "\n\nInvalid #VARIABLE_CONDITION= 5 [3] [50] [0];  invalid political_alignment value\t"},
        {"garrison", "garrison_variable_mobilization",
         g + "\n\nInvalid #VARIABLE_CONDITION= 5 [1] [101] [0];  invalid mobilization%;  expected range [0, 100]\t"},
        {"garrison", "garrison_variable_surrendered",
         g + "\n\nInvalid #VARIABLE_CONDITION= 5 [1] [50] [2];  invalid surrendered_flag;  expected range [0, 1]\t"},
        {"garrison", "garrison_tactical_off_map", g + "\n\nInvalid #TACTICAL_CONDITION= -1,2 [0];  out of map range\t"},
        {"garrison", "garrison_tactical_id", g + "\n\nInvalid #TACTICAL_CONDITION= 2,2 [4];  invalid tactical_id\t"},
        {"garrison", "garrison_tactical_no_resource",
         g + "\n\nInvalid #TACTICAL_CONDITION= 2,3 [0];  map resource not found\t"},
        {"garrison", "garrison_tactical_resource_kind",
         g + "\n\nInvalid #TACTICAL_CONDITION= 6,6 [0];  resource must be: port, village, city, capital, fortress\t"},
        {"garrison", "garrison_activate_off_map",
         g + "\n\nInvalid #ACTIVATE_POSITION= 12,6 [0, 3] [1, 5] [2];  out of map range\t"},
        {"garrison", "garrison_activate_alignment",
         g + "\n\nInvalid #ACTIVATE_POSITION= 5,6 [0, 3] [1, 5] [3];  invalid alignment value\t"},
        {"garrison", "garrison_cancel_off_map",
         g + "\n\nInvalid #CANCEL_POSITION= 5,9 [0, 3] [1, 5] [1];  out of map range\t"},
        {"garrison", "garrison_cancel_alignment",
         g + "\n\nInvalid #CANCEL_POSITION= 6,7 [0, 3] [1, 5] [-1];  invalid alignment value\t"},
        {"garrison", "garrison_phase_order", g + "\n\nCould not find #LINK=\t"},
        {"fortification", "fortification_edge_number", f + "\n\n#EDGE is not a valid number\t"},
        {"fortification", "fortification_edge_direction", f + "\n\nInvalid #EDGE= 8;  invalid value\t"},
        {"fortification", "fortification_edge_word", f + "\n\nInvalid #EDGE= west;  invalid value\t"},
        {"fortification", "fortification_edge_huge", f + "\n\nInvalid #EDGE= 4294967298;  invalid value\t"},
        {"fortification", "fortification_edge_combination", f + "\n\nInvalid #EDGE= combination of values\t"},
        {"fortification", "fortification_goal_resource",
         f + "\n\nInvalid #GOAL_POSITION= 7,3;  cannot be a resource position\t"},
        {"fortification", "garrison_flag_range", "Fortification Event(1)\t\n\nCould not find #EDGE=\t"},
        {"offensive", "offensive_missing_length", o + "\n\nCould not find #LENGTH=\t"},
        {"offensive", "offensive_steal_tab", o + "\n\n#STEAL is not a valid number\t"},
        {"offensive", "offensive_size_range", o + "\n\nInvalid #SIZE value\t"},
        {"offensive", "offensive_steal_range", o + "\n\nInvalid #STEAL value\t"},
        {"offensive", "offensive_goal_no_resource", o + "\n\nInvalid #GOAL_POSITION= 3,4;  map resource not found\t"},
        {"offensive", "offensive_goal_resource_kind",
         o + "\n\nInvalid #GOAL_POSITION= 7,3;  resource must be: village, city, capital, fortress\t"},
        {"offensive", "offensive_value_order", o + "\n\nInvalid #GOAL_POSITION= 0,4;  out of map range\t"},
    };
    // A new host and object for each case keep an earlier case's error out of last_error_string.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FakeHost host;
        ScriptObject script = object_of(c.kind);
        EXPECT_FALSE(script.verify(host, fixture(c.file)));
        EXPECT_EQ(script.last_error_string(), c.error);
    }
}

TEST(LandPlanScripts, TheSameGoalPassesOneKindAndFailsAnother) {
    // A goal on a port: any goal for a garrison, never for an offensive.
    FakeHost host;
    EXPECT_TRUE(GARRISON_SCRIPT::make().verify(host, fixture("garrison_valid")));
    host.resources[{4, 4}] = 0;  // the offensive goal's city becomes a port
    auto offensive = OFFENSIVE_SCRIPT::make();
    // Changing one entry of the host's resource map is enough to move the offensive file from
    // passing to failing.
    EXPECT_FALSE(offensive.verify(host, fixture("offensive_valid")));
    EXPECT_EQ(offensive.last_error_string(),
              "Offensive Event(1)\t\n\nInvalid #GOAL_POSITION= 4,4;  resource must be: village, city, capital, "
              "fortress\t");
}

TEST(LandPlanScripts, AnEdgeEntryCountsAsTheNumberItBeginsWith) {
    // "#EDGE= 2 (north east)" is direction 2 and "+0 north" direction 0, so
    // the blocks keep the masks 5 and 1 of the valid file; "west" stays
    // refused (the table above).
    FakeHost host;
    auto script = FORTIFICATION_SCRIPT::make();
    // With the default host, the text after each edge number is ignored and both blocks pass.
    EXPECT_TRUE(script.verify(host, fixture("fortification_edge_trailing_text"))) << script.last_error_string().value_or("");
    // Only masks 5 and 4 remain, so block 1 still finds its mask while block 2's mask of 1 has no
    // match.
    host.pieces = {{true, 6, 5}, {true, 6, 4}};
    EXPECT_FALSE(script.verify(host, fixture("fortification_edge_trailing_text")))
        << "the second block's mask is 1, which no piece carries";
}

TEST(LandPlanScripts, FortificationLookupStopsAtAnotherKindOfFortification) {
    // Pieces: a city, fortifications with masks 5 and 1, a fortress piece with
    // mask 16, then a fortification with mask 64. The block of the valid file
    // has the mask 5 (block 1) and 1 (block 2).
    FakeHost host;
    auto script = FORTIFICATION_SCRIPT::make();
    EXPECT_TRUE(script.verify(host, fixture("fortification_valid")));
    // The first piece is the fortress with mask 16. The lookup stops there, so block 1 never
    // reaches the piece with mask 5.
    host.pieces = {{true, 7, 16}, {true, 6, 5}, {true, 6, 1}};
    EXPECT_FALSE(script.verify(host, fixture("fortification_valid")));
    EXPECT_EQ(script.last_error_string(), "Fortification Event(1)\t\n\nInvalid #EDGE= combination of values\t");
    // The first piece is not a fortification and is skipped; masks 1 and 5 are then found whatever
    // their order.
    host.pieces = {{false, 3, 0}, {true, 6, 1}, {true, 6, 5}};
    EXPECT_TRUE(script.verify(host, fixture("fortification_valid")))
        << "plain resources are passed over; each block looks from the start";
    EXPECT_EQ(script.last_error_string(), "Fortification Event(1)\t\n\nInvalid #EDGE= combination of values\t")
        << "a passing check leaves the last error as it was";
    // With no pieces, no block's mask can be found.
    host.pieces.clear();
    EXPECT_FALSE(script.verify(host, fixture("fortification_valid")));
}

TEST(LandPlanScripts, ProgressShowsEveryLineThenEveryBlockOfEveryPhase) {
    FakeHost host;
    EXPECT_TRUE(GARRISON_SCRIPT::make().verify(host, fixture("garrison_valid")));
    // 51 lines (50 line ends), then 12 phases over 2 blocks.
    EXPECT_EQ(host.progress_count, 51 + 12 * 2);
    EXPECT_EQ(host.last_progress, "<#SCRIPT_GARRISON=>  (VERIFY):  2");

    FakeHost failing;
    EXPECT_FALSE(GARRISON_SCRIPT::make().verify(failing, fixture("garrison_date")));
    EXPECT_EQ(failing.last_progress, "<#SCRIPT_GARRISON=>  (VERIFY):  2") << "the block of the failure";
}

TEST(LandPlanScripts, EachCheckAndLoadTellsTheHostItEndedOnceAfterItsLastText) {
    // The host may hold texts back; the end is where it shows the last one.
    using V = std::vector<std::string>;
    FakeHost host;
    auto script = GARRISON_SCRIPT::make();
    EXPECT_TRUE(script.verify(host, fixture("garrison_valid")));
    // ended_after records the host's last progress text each time an operation reports its end.
    EXPECT_EQ(host.ended_after, V{"<#SCRIPT_GARRISON=>  (VERIFY):  2"});
    EXPECT_FALSE(script.verify(host, fixture("garrison_date")));
    EXPECT_FALSE(script.verify(host, fixture("brace_stray_closing")));
    script.extract(host, fixture("garrison_valid"));
    EXPECT_EQ(host.ended_after, (V{"<#SCRIPT_GARRISON=>  (VERIFY):  2", "<#SCRIPT_GARRISON=>  (VERIFY):  2",
                                   "<#SCRIPT_GARRISON=>  (VERIFY):  5", "<#SCRIPT_GARRISON=>  (EXTRACT):  2"}))
        << "a failing block's number, a stray brace's line";

    // An operation that throws has ended too when the failure reaches the
    // caller, which may show it in a box.
    ScriptKind throwing = garrison_kind();
    // A single phase replaces the kind's checks and throws once block 2 is reached, after that
    // block's progress was shown.
    throwing.phases = {{"throws in block 2", [](BlockCheck& c) -> std::optional<std::string> {
                            if (c.block.number() == 2) throw support::Failure("cannot go on");
                            return std::nullopt;
                        }}};
    FakeHost thrown;
    EXPECT_THROW(ScriptObject(throwing).verify(thrown, fixture("garrison_valid")), support::Failure);
    // The end notice is given before the Failure leaves verify, with block 2 as the last text.
    EXPECT_EQ(thrown.ended_after, V{"<#SCRIPT_GARRISON=>  (VERIFY):  2"});
}

TEST(LandPlanScripts, AMissingFileReachesTheCaller) {
    FakeHost host;
    auto script = GARRISON_SCRIPT::make();
    // A missing file throws support::Failure instead of returning false, and no error text is
    // stored.
    EXPECT_THROW(script.verify(host, fixture("no_such_file")), support::Failure);
    EXPECT_FALSE(script.last_error_string());
}
