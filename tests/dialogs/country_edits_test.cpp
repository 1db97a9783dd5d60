// The edits of the country data dialog: typed mobilisation and modifier
// values, the capital a mobilised country needs, and the questions when a
// major leaves the war.
#include "campaign_files/door_checks.hpp"
#include "dialogs/country/country_data_dialog.hpp"
#include "fixture.hpp"

namespace dialogs_test {
namespace {

using D = dialogs::COUNTRY_DATA_DIALOG;
// The same alignment values as in the dependency tests.
constexpr int allied = 2, axis = 1;

// Each test starts from a known baseline. Every country is at mobilisation 0, mpp 0 and industrial
// modifier 100, and every id from 8 up has parent 7.
class EditsTest : public DialogTest {
protected:
    EditsTest() {
        for (std::int32_t id = 1; id <= 65; ++id) {
            COUNTRY& k = country(campaign(), id);
            k.set_mobilization(0);
            k.set_mpp(0);
            k.set_industrial_modifier(100);
            if (id >= 8) k.set_parent_id(7);
        }
    }
    // Adds a single capital at (0, 0), which is all the mobilisation checks look for.
    void capital(std::int32_t id) { country(campaign(), id).capitals_list()->extend(MAP_POSITION::make(0, 0)); }
    // Picks the country in the dialog's list, runs the steps and closes with Escape. The list
    // index is id - 1 for ids 1 to 6 and id - 2 from 8 on; id 20, for example, is index 18. The
    // script is queued before driver.open, and callers read the campaign after run, so edits made
    // before Escape persist.
    void run(std::int32_t id, std::function<void(D&)> steps) {
        driver.pick(D::country_list, id <= 6 ? id - 1 : id - 2)
            .then([steps](platform::Dialog& d) { steps(static_cast<D&>(d)); })
            .press_escape();
        driver.open(cmd::edit_country_data);
    }
    // The whole text put in at once: one notification.
    static void type(D& d, int id, const std::string& text) { d.control<platform::EditBox>(id).user_edit(text); }
};

// Only whole numbers from 0 to 100 are stored. Empty text, letters, 101 and -1 leave both the
// field and the bar at 40 while the typed text stays in the box.
TEST_F(EditsTest, TypedMobilisationIsStoredOnlyWhenAWholeNumberInRange) {
    side(campaign(), 20, allied, 40);
    country(campaign(), 20).set_allied_parent_id(3);
    capital(20);
    struct Row {
        const char* typed;
        std::int32_t stored;
        bool ticked;
    };
    const std::vector<Row> rows = {{"", 40, false},  {"abc", 40, false}, {"101", 40, false},
                                   {"-1", 40, false}, {"99", 99, false}, {"100", 100, true}};
    for (const Row& row : rows) {
        // Mobilisation is reset to 40 before every row, because the 99 and 100 rows would
        // otherwise carry their value into the next row.
        country(campaign(), 20).set_mobilization(40);
        run(20, [&](D& d) {
            type(d, D::edit_ids[0], row.typed);
            EXPECT_EQ(d.control<platform::EditBox>(D::edit_ids[0]).text(), row.typed) << "the typed text stays";
            EXPECT_EQ(d.control<platform::CheckBox>(D::mobilized_check).checked(), row.ticked) << row.typed;
            EXPECT_EQ(d.control<platform::ScrollBar>(D::bar_ids[0]).position(), row.stored) << row.typed;
        });
        EXPECT_EQ(country(campaign(), 20).mobilization(), row.stored) << row.typed;
    }
    // At 100 the allied minor takes its allied parent and is prepared for war.
    EXPECT_EQ(country(campaign(), 20).parent_id(), 3);
    EXPECT_TRUE(country(campaign(), 20).prepared_for_war());
}

// 1000 is accepted for the industrial modifier, and 1001 is then refused, so 1000 stays. An mpp of
// 12000 is refused and leaves 0. A fortification delay of 365 is stored and moves its bar.
TEST_F(EditsTest, TypedModifiersKeepToTheirRangesAndMarks) {
    run(1, [&](D& d) {
        type(d, D::edit_ids[2], "1000");
        // Control 1917 gets a trailing * while the modifier is 1000, and loses it again at 100.
        EXPECT_EQ(d.control<platform::Control>(1917).text(), "COUNTRY_DATA_TEXT_17*");
        type(d, D::edit_ids[2], "1001");
        type(d, D::edit_ids[1], "12000");
        type(d, D::edit_ids[5], "365");
        EXPECT_EQ(d.control<platform::ScrollBar>(D::bar_ids[5]).position(), 365);
        type(d, D::edit_ids[9], "50");  // the hidden tenth edit stores nothing
    });
    EXPECT_EQ(country(campaign(), 1).industrial_modifier(), 1000);
    EXPECT_EQ(country(campaign(), 1).mpp(), 0);
    EXPECT_EQ(country(campaign(), 1).fortification_delay(), 365);
    run(1, [&](D& d) {
        type(d, D::edit_ids[2], "100");
        EXPECT_EQ(d.control<platform::Control>(1917).text(), "COUNTRY_DATA_TEXT_17") << "the reference unmarks";
    });
}

// Every bar of the mobilisation and the modifiers offers what the door
// takes of its field, and reaches the row's top.
TEST_F(EditsTest, EachBarOffersWhatTheDoorTakesOfItsField) {
    // The field names are ordered like bar_ids, so fields[i] is checked against bar_ids[i].
    const char* const fields[] = {"mobilization_e",       "mpp_e",
                                  "industrial_modifier_e", "max_occupational_efficiency_e",
                                  "build_penalty_e",       "fortification_delay_e",
                                  "paratroops_supply_e",   "max_hq_attachments_e",
                                  "max_hq_attachment_range_e"};
    const campaign_files::DoorBounds bounds = campaign_files::door_bounds(*campaign());
    run(1, [&](D& d) {
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            SCOPED_TRACE(fields[i]);
            // A field with no door range fails through ASSERT_TRUE before its bar is read.
            const auto row = campaign_files::door_range(COUNTRY::type_info(), fields[i], bounds);
            ASSERT_TRUE(row);
            const auto& bar = d.control<platform::ScrollBar>(D::bar_ids[i]);
            // The minimum only has to lie at or above the door's low bound, but the maximum must
            // equal its high bound exactly.
            EXPECT_GE(bar.minimum(), row->low);
            EXPECT_EQ(bar.maximum(), row->high);
        }
    });
}

// 20 is axis at 0 and has no capital. Typing 100 raises warning 5, and the dialog rewrites the
// edit to 99, so neither the mobilised nor the surrendered box is ticked.
TEST_F(EditsTest, AMobilisedCountryNeedsACapital) {
    side(campaign(), 20, axis, 0);
    side(campaign(), 5, axis);
    capital(5);
    run(20, [&](D& d) {
        // Answers are queued before the action that raises the box, and each box takes the next
        // queued answer.
        headless.answer_box(platform::answer::ok);
        type(d, D::edit_ids[0], "100");
        EXPECT_EQ(d.control<platform::EditBox>(D::edit_ids[0]).text(), "99");
        EXPECT_FALSE(d.control<platform::CheckBox>(D::mobilized_check).checked());
        EXPECT_FALSE(d.control<platform::CheckBox>(D::surrendered_check).checked());
    });
    EXPECT_EQ(country(campaign(), 20).mobilization(), 99);
    // The refused mobilisation also leaves parent 7 in place and the country unprepared for war.
    EXPECT_EQ(country(campaign(), 20).parent_id(), 7);
    EXPECT_FALSE(country(campaign(), 20).prepared_for_war());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, warning("#COUNTRY_DATA_WARNING_5="));
}

// 5 holds entries for 1 at 100 and for 6 at 0, and occupies 2. Dropping 5 to 99 asks first about
// the war, listing only UK because 6 is at 0, and then about the occupied China.
TEST_F(EditsTest, AMajorLeavingTheWarAsksAndRevertsOnNo) {
    side(campaign(), 1, allied);
    side(campaign(), 5, axis);
    side(campaign(), 6, axis);
    for (int id : {1, 5, 6}) capital(id);
    at_war(campaign(), 5, 1);
    at_war(campaign(), 5, 6, 0);
    at_war(campaign(), 1, 5);
    at_war(campaign(), 6, 1);
    country(campaign(), 2).set_occupier_id(5);
    struct Row {
        const char* what;
        std::vector<int> answers;
        std::int32_t mobilisation;
        std::int32_t war_of_1;  // 1's entry for 5 afterwards
        std::int32_t occupier_of_2;
        std::size_t questions;
    };
    const std::vector<Row> rows = {
        {"No to the wars", {platform::answer::no}, 100, 100, 5, 1},
        {"Yes to the wars, No to the occupied", {platform::answer::yes, platform::answer::no}, 100, 100, 5, 2},
        {"Yes and Yes", {platform::answer::yes, platform::answer::yes}, 99, 0, 0, 2},
    };
    for (const Row& row : rows) {
        const std::size_t seen = boxes().size();
        country(campaign(), 5).set_mobilization(100);
        run(5, [&](D& d) {
            for (int a : row.answers) headless.answer_box(a);
            type(d, D::edit_ids[0], "99");
        });
        // A No to either question keeps 5 at 100 with every war and occupation. Only Yes to both
        // gives 99, ends 1's war with 5 and frees 2.
        EXPECT_EQ(country(campaign(), 5).mobilization(), row.mobilisation) << row.what;
        EXPECT_EQ(country(campaign(), 1).belligerence_list()->first()->belligerence(), row.war_of_1) << row.what;
        EXPECT_EQ(country(campaign(), 2).occupier_id(), row.occupier_of_2) << row.what;
        ASSERT_EQ(boxes().size() - seen, row.questions) << row.what;
        EXPECT_EQ(boxes()[seen].text, warning("#COUNTRY_DATA_WARNING_7=") + "\n\n- UK\n\nCOUNTRY_DATA_PROCEED") << row.what;
        if (row.questions == 2) {
            EXPECT_EQ(boxes()[seen + 1].text, warning("#COUNTRY_DATA_WARNING_1=") + "\n\n- CHINA\n\nCOUNTRY_DATA_PROCEED");
        }
        // The Yes-and-Yes row changes these fields, so they are put back for the next row; 5's
        // mobilisation is reset at the top of the loop.
        country(campaign(), 2).set_occupier_id(5);
        country(campaign(), 1).belligerence_list()->first()->set_belligerence(100);
        country(campaign(), 5).belligerence_list()->first()->set_belligerence(100);
    }
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

// 5 is the axis major that occupies 2 and 4 and is 9's axis parent. 3 is allied but at 0. The
// event script stamps are filled first, so zeroed() can report which of the slots 0 to 19 the
// dialog leaves at 0.
class AlignmentTest : public EditsTest {
protected:
    AlignmentTest() {
        side(campaign(), 5, axis);
        side(campaign(), 1, allied);
        side(campaign(), 3, allied, 0);
        for (int id : {1, 5}) capital(id);
        // 5 occupies the majors 2 and 4 and is the axis parent of 9.
        country(campaign(), 2).set_occupier_id(5);
        country(campaign(), 4).set_occupier_id(5);
        country(campaign(), 9).set_axis_parent_id(5);
        for (int i = 0; i <= 19; ++i) campaign()->event_script_stamp_array()->put(1000 + i, i);
    }
    std::vector<int> zeroed() {
        std::vector<int> v;
        for (int i = 0; i <= 19; ++i)
            if (campaign()->event_script_stamp_array()->item(i) == 0) v.push_back(i);
        return v;
    }
};

// Choosing allied for 5 first asks about China and USSR, the occupied 2 and 4, and then about
// Algeria, the axis-parented 9. Only Yes to both changes the side and frees 2.
TEST_F(AlignmentTest, AMajorChangingSideIsAskedAboutItsDependants) {
    struct Row {
        const char* what;
        std::vector<int> answers;
        std::int32_t alignment;
        std::int32_t occupier_of_2, axis_parent_of_9;
        std::vector<std::string> keys;
    };
    const std::vector<Row> rows = {
        {"No", {platform::answer::no}, axis, 5, 5, {"#COUNTRY_DATA_WARNING_1="}},
        {"Yes, No", {platform::answer::yes, platform::answer::no}, axis, 5, 5,
         {"#COUNTRY_DATA_WARNING_1=", "#COUNTRY_DATA_WARNING_2="}},
        {"Yes, Yes", {platform::answer::yes, platform::answer::yes}, allied, 0, 5,
         {"#COUNTRY_DATA_WARNING_1=", "#COUNTRY_DATA_WARNING_2="}},
    };
    for (const Row& row : rows) {
        const std::size_t seen = boxes().size();
        // The Yes-and-Yes row leaves 5 allied and 2 free, so each row restarts from the same axis
        // state.
        country(campaign(), 5).set_alignment(axis);
        country(campaign(), 2).set_occupier_id(5);
        country(campaign(), 9).set_axis_parent_id(5);
        run(5, [&](D& d) {
            for (int a : row.answers) headless.answer_box(a);
            d.control<platform::ComboBox>(D::alignment_combo).user_select(allied);
            EXPECT_EQ(d.control<platform::ComboBox>(D::alignment_combo).selection(), row.alignment) << row.what;
        });
        EXPECT_EQ(country(campaign(), 5).alignment(), row.alignment) << row.what;
        EXPECT_EQ(country(campaign(), 2).occupier_id(), row.occupier_of_2) << row.what;
        // 5's own occupier reads 0 after every answer.
        EXPECT_EQ(country(campaign(), 5).occupier_id(), 0) << row.what;
        ASSERT_EQ(boxes().size() - seen, row.keys.size()) << row.what;
        EXPECT_EQ(boxes()[seen].text, warning(row.keys[0]) + "\n\n- CHINA\n- USSR\n\nCOUNTRY_DATA_PROCEED") << row.what;
        if (row.keys.size() == 2) {
            EXPECT_EQ(boxes()[seen + 1].text, warning(row.keys[1]) + "\n\n- ALGERIA\n\nCOUNTRY_DATA_PROCEED") << row.what;
        }
        // The same stamps, 1, 6, 7 and 9, are zeroed whatever the answers, even when No keeps the
        // side.
        EXPECT_EQ(zeroed(), (std::vector<int>{1, 6, 7, 9})) << "even after No";
    }
    // Yes, Yes: the only other axis major is none, so 9 keeps 5 as axis parent.
    EXPECT_EQ(country(campaign(), 9).axis_parent_id(), 5);
}

// Without a question the choice already shows the new alignment and nothing
// notifies it again, so the closing checks wait for the next notification
// (the list's closing): a major at 100 without a capital is held back then.
TEST_F(AlignmentTest, AMajorWithoutDependantsChangesSideWithoutTheClosingChecks) {
    // 6 is neutral at 100 with no capital. Every minor gets 1 and 5 as its allied and axis
    // parents, so no country depends on 6 and no question is asked.
    side(campaign(), 6, 0, 100);
    for (std::int32_t id = 8; id <= 65; ++id) {
        country(campaign(), id).set_allied_parent_id(1);
        country(campaign(), id).set_axis_parent_id(5);
    }
    run(6, [&](D& d) {
        // The user picks allied in the open list: the choice's notification,
        // then the list's closing.
        auto& combo = d.control<platform::ComboBox>(D::alignment_combo);
        // The selection change is sent while the list is still dropped down, so the closing checks
        // wait for close-up.
        combo.user_drop_down();
        combo.set_selection(allied);
        d.control_command(combo, platform::notification::combo_selection_change);
        EXPECT_TRUE(boxes().empty()) << "no question, no closing check";
        EXPECT_EQ(combo.selection(), allied);
        EXPECT_EQ(country(campaign(), 6).alignment(), allied);
        EXPECT_EQ(country(campaign(), 6).mobilization(), 100);
        // The capital warning is raised only at close-up, so its OK is queued just before then.
        headless.answer_box(platform::answer::ok);
        combo.user_close_up();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, warning("#COUNTRY_DATA_WARNING_5="));
        // 6 has no capital, so the close-up check lowers its mobilisation from 100 to 99.
        EXPECT_EQ(country(campaign(), 6).mobilization(), 99);
    });
}

// A minor going neutral is released without a question. It drops to mobilisation 0 and parent 7,
// its initial units are cleared, and the surrender box and the first edit are disabled.
TEST_F(AlignmentTest, AMinorTurningNeutralIsReleased) {
    side(campaign(), 20, allied);
    capital(20);
    country(campaign(), 20).set_allied_parent_id(1);
    country(campaign(), 20).set_parent_id(1);
    // One initial unit is added, so its removal shows in the empty list afterwards.
    country(campaign(), 20).initial_units_list()->extend(make_ref<DATA_MAP_ENTRY>());
    run(20, [&](D& d) {
        d.control<platform::ComboBox>(D::alignment_combo).user_select(0);
        EXPECT_FALSE(d.control<platform::CheckBox>(D::surrendered_check).enabled());
        EXPECT_FALSE(d.control<platform::Control>(D::edit_ids[0]).enabled());
        EXPECT_EQ(d.control<platform::Control>(D::parent_label).text(), "COUNTRY_DATA_TEXT_13");
    });
    const COUNTRY& k = country(campaign(), 20);
    EXPECT_EQ(k.alignment(), 0);
    EXPECT_EQ(k.mobilization(), 0);
    EXPECT_EQ(k.parent_id(), 7);
    EXPECT_TRUE(k.initial_units_list()->is_empty());
    EXPECT_TRUE(boxes().empty()) << "a minor is never asked";
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

// 1 is allied, and 5 and 6 are axis with capitals. The combo lists the two enemies, and ticking
// the box sets both sides of the war to 100. Unticking asks with warning 7 naming the enemy, and
// only Yes drops 1's entry to 0.
TEST_F(EditsTest, TheBelligerenceBoxRecordsAndEndsWarsOnBothSides) {
    side(campaign(), 1, allied);
    side(campaign(), 5, axis);
    side(campaign(), 6, axis);
    for (int id : {1, 5, 6}) capital(id);
    run(1, [&](D& d) {
        auto& combo = d.control<platform::ComboBox>(D::belligerence_combo);
        auto& box = d.control<platform::CheckBox>(D::belligerence_check);
        ASSERT_EQ(combo.count(), 2);  // Germany and Japan, at 0
        combo.user_select(1);
        EXPECT_FALSE(box.checked());
        box.user_click();  // war with Japan
        // Selection 1 is Japan, whose entry is read here as the second in 1's list.
        EXPECT_EQ(country(campaign(), 1).belligerence_list()->i_th(2)->belligerence(), 100);
        // Japan's own entry for the UK goes to 100 too.
        bool japan_at_war = false;
        for (const auto& e : country(campaign(), 6).belligerence_list()->items())
            japan_at_war = japan_at_war || (e->id() == 1 && e->belligerence() == 100);
        EXPECT_TRUE(japan_at_war);
        // Ending it asks; No keeps the war.
        headless.answer_box(platform::answer::no);
        box.user_click();
        EXPECT_TRUE(box.checked());
        EXPECT_EQ(country(campaign(), 1).belligerence_list()->i_th(2)->belligerence(), 100);
        headless.answer_box(platform::answer::yes);
        box.user_click();
        EXPECT_FALSE(box.checked());
        EXPECT_EQ(country(campaign(), 1).belligerence_list()->i_th(2)->belligerence(), 0);
    });
    // Two boxes were shown, one for each click that tried to end the war.
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, warning("#COUNTRY_DATA_WARNING_7=") + "\n\n- JAPAN\n\nCOUNTRY_DATA_PROCEED");
}

}  // namespace
}  // namespace dialogs_test

// The status check boxes and the belligerence box, each flow from a fresh
// campaign: the starting state, what the designer does and answers, then
// the fields of the country and its dependants, the boxes shown in order and
// the script stamps zeroed.
namespace dialogs_test {
namespace {

// The same single capital at (0, 0) as EditsTest::capital, but usable from the flows' start
// functions, which take only the campaign.
void give_capital(const Ref<CAMPAIGN>& c, std::int32_t id) {
    country(c, id).capitals_list()->extend(MAP_POSITION::make(0, 0));
}

// Majors 1 (allied) and 5 and 6 (axis) at war footing with capitals, the
// others neutral.
void three_majors(const Ref<CAMPAIGN>& c) {
    // 2, 3 and 4 are set neutral at 0, so only 1, 5 and 6 can be picked as occupiers or enemies.
    for (std::int32_t id : {2, 3, 4}) side(c, id, 0, 0);
    side(c, 1, allied);
    side(c, 5, axis);
    side(c, 6, axis);
    for (std::int32_t id : {1, 5, 6}) give_capital(c, id);
}

// The allied minor 20, parented by 1 and mobilised, with a capital.
void allied_minor(const Ref<CAMPAIGN>& c) {
    side(c, 20, allied);
    country(c, 20).set_allied_parent_id(1);
    country(c, 20).set_parent_id(1);
    give_capital(c, 20);
}

// A box is checked as the warning for key, followed by listed.
struct Box {
    const char* key;
    const char* listed;  // what follows the warning text
};

// One status flow. shown is the country id picked in the dialog, and start prepares the campaign
// before the dialog opens. answers are queued before act, and boxes are the expected warnings in
// order. controls runs inside the dialog, and fields runs after it closes. zeroed_events lists the
// event stamp indices expected at 0, and zeroed_ai is the number of AI stamps expected at 0.
struct Flow {
    const char* name;
    std::int32_t shown;
    std::function<void(const Ref<CAMPAIGN>&)> start;
    std::function<void(D&)> act;
    std::vector<int> answers;
    std::vector<Box> boxes;
    std::function<void(D&)> controls;  // what the dialog shows afterwards
    std::function<void(const Ref<CAMPAIGN>&)> fields;
    std::vector<int> zeroed_events;
    int zeroed_ai;
};

// Makes a failing parameter print as its flow name.
void PrintTo(const Flow& flow, std::ostream* os) { *os << flow.name; }

void click(D& d, int id) { d.control<platform::CheckBox>(id).user_click(); }
bool ticked(D& d, int id) { return d.control<platform::CheckBox>(id).checked(); }
bool enabled(D& d, int id) { return d.control<platform::Control>(id).enabled(); }
std::string occupier_shown(D& d) {
    auto& combo = d.control<platform::ComboBox>(D::occupier_combo);
    // An occupier combo with no selection reads as an empty string.
    return combo.selection() < 0 ? std::string() : combo.entry_text(combo.selection());
}

// The event stamp indices that the status and mobilisation flows leave at 0.
const std::vector<int> status_kinds = {1, 6, 7, 9};
// The wider set that annexation leaves at 0.
const std::vector<int> annexation_kinds = {0, 1, 2, 3, 4, 6, 7, 9, 10, 13, 15, 16, 17, 18, 19};

const Flow flows[] = {
    {"SurrenderWithNoPossibleOccupier", 20,
     [](const Ref<CAMPAIGN>& c) {
         // Only 1 is allied and mobilised, and ids 2 to 6 are neutral at 0, so no major can occupy
         // 20 and the surrender is refused with warning 3.
         for (std::int32_t id = 1; id <= 6; ++id) side(c, id, id == 1 ? allied : 0, id == 1 ? 100 : 0);
         give_capital(c, 1);
         allied_minor(c);
         country(c, 20).set_surrendered_once(true);
     },
     [](D& d) { click(d, D::surrendered_check); }, {platform::answer::ok}, {{"#COUNTRY_DATA_WARNING_3=", ""}},
     [](D& d) {
         EXPECT_FALSE(ticked(d, D::surrendered_check));
         EXPECT_TRUE(enabled(d, D::alignment_combo));
     },
     [](const Ref<CAMPAIGN>& c) {
         EXPECT_FALSE(country(c, 20).surrendered());
         EXPECT_TRUE(country(c, 20).surrendered_once()) << "a refusal leaves the flag as it was";
         EXPECT_EQ(country(c, 20).occupier_id(), 0);
     },
     status_kinds, 0},
    {"SurrenderOfAMajorNotAtWar", 1,
     [](const Ref<CAMPAIGN>& c) {
         three_majors(c);
         // 1 is at no war, so its surrender is refused with warning 6 and surrendered_once stays
         // true.
         country(c, 1).set_surrendered_once(true);
     },
     [](D& d) { click(d, D::surrendered_check); }, {platform::answer::ok}, {{"#COUNTRY_DATA_WARNING_6=", ""}},
     [](D& d) { EXPECT_FALSE(ticked(d, D::surrendered_check)); },
     [](const Ref<CAMPAIGN>& c) {
         EXPECT_FALSE(country(c, 1).surrendered());
         EXPECT_TRUE(country(c, 1).surrendered_once());
     },
     status_kinds, 0},
    // Major 2 follows the warring major 1 as its parent but is not fully
    // mobilised itself: refused as a major not at war, once.
    {"SurrenderOfAMajorAtWarThroughItsParentButNotMobilised", 2,
     [](const Ref<CAMPAIGN>& c) {
         three_majors(c);
         at_war(c, 1, 5);
         at_war(c, 5, 1);
         // 2 is at 50 and follows 1 at war, but the refusal leaves both its mobilisation and
         // surrendered_once as they were.
         side(c, 2, allied, 50);
         country(c, 2).set_parent_id(1);
     },
     [](D& d) { click(d, D::surrendered_check); }, {platform::answer::ok}, {{"#COUNTRY_DATA_WARNING_6=", ""}},
     [](D& d) { EXPECT_FALSE(ticked(d, D::surrendered_check)); },
     [](const Ref<CAMPAIGN>& c) {
         EXPECT_FALSE(country(c, 2).surrendered());
         EXPECT_FALSE(country(c, 2).surrendered_once());
         EXPECT_EQ(country(c, 2).mobilization(), 50);
     },
     status_kinds, 0},
    {"SurrenderOfAMinorWithACapital", 20,
     [](const Ref<CAMPAIGN>& c) {
         three_majors(c);
         allied_minor(c);
         // Starting 20 at 40 under parent 7 shows the surrender raising mobilisation to 100 and
         // taking the allied parent 1 as its parent.
         country(c, 20).set_mobilization(40);
         country(c, 20).set_parent_id(7);
     },
     [](D& d) { click(d, D::surrendered_check); }, {}, {},
     [](D& d) {
         EXPECT_TRUE(ticked(d, D::surrendered_check));
         EXPECT_TRUE(ticked(d, D::mobilized_check));
         EXPECT_FALSE(enabled(d, D::mobilized_check));
         EXPECT_FALSE(enabled(d, D::alignment_combo));
         EXPECT_TRUE(enabled(d, D::occupier_combo));
         EXPECT_EQ(occupier_shown(d), "GERMANY");
     },
     [](const Ref<CAMPAIGN>& c) {
         EXPECT_TRUE(country(c, 20).surrendered());
         EXPECT_TRUE(country(c, 20).surrendered_once());
         EXPECT_EQ(country(c, 20).occupier_id(), 5) << "the first listed major";
         EXPECT_EQ(country(c, 20).mobilization(), 100);
         EXPECT_EQ(country(c, 20).parent_id(), 1);
     },
     status_kinds, 0},
    // Without a capital the mobilisation the surrender writes is refused,
    // and the surrender with it.
    {"SurrenderOfAMinorWithoutACapital", 20,
     [](const Ref<CAMPAIGN>& c) {
         three_majors(c);
         allied_minor(c);
         // The capital is removed, so the mobilisation that the surrender writes is refused and 99
         // is written in its place.
         country(c, 20).capitals_list()->wipe_out();
         country(c, 20).set_mobilization(40);
         country(c, 20).set_surrendered_once(true);
     },
     [](D& d) { click(d, D::surrendered_check); }, {platform::answer::ok}, {{"#COUNTRY_DATA_WARNING_5=", ""}},
     [](D& d) {
         EXPECT_FALSE(ticked(d, D::surrendered_check));
         EXPECT_FALSE(ticked(d, D::mobilized_check));
         EXPECT_EQ(d.control<platform::EditBox>(D::edit_ids[0]).text(), "99");
     },
     [](const Ref<CAMPAIGN>& c) {
         EXPECT_FALSE(country(c, 20).surrendered());
         EXPECT_TRUE(country(c, 20).surrendered_once()) << "put back as before the click";
         EXPECT_EQ(country(c, 20).mobilization(), 99);
         EXPECT_EQ(country(c, 20).occupier_id(), 0);
     },
     status_kinds, 0},
    {"AnnexationAccepted", 20,
     [](const Ref<CAMPAIGN>& c) {
         // Accepting annexation turns 20 neutral at 0 under parent 7. The occupier becomes UK, and
         // all 11 AI stamps and the wider event set are zeroed.
         three_majors(c);
         allied_minor(c);
     },
     [](D& d) { click(d, D::annexed_check); }, {platform::answer::yes}, {{"#COUNTRY_DATA_WARNING_4=", ""}},
     [](D& d) {
         EXPECT_TRUE(ticked(d, D::annexed_check));
         EXPECT_FALSE(ticked(d, D::surrendered_check));
         EXPECT_FALSE(enabled(d, D::surrendered_check));
         EXPECT_FALSE(ticked(d, D::mobilized_check));
         EXPECT_FALSE(enabled(d, D::mobilized_check));
         EXPECT_FALSE(enabled(d, D::alignment_combo));
         EXPECT_TRUE(enabled(d, D::occupier_combo));
         EXPECT_EQ(occupier_shown(d), "UK");
     },
     [](const Ref<CAMPAIGN>& c) {
         const COUNTRY& k = country(c, 20);
         EXPECT_TRUE(k.annexed());
         EXPECT_EQ(k.alignment(), 0);
         EXPECT_EQ(k.mobilization(), 0);
         EXPECT_EQ(k.parent_id(), 7);
         EXPECT_EQ(k.occupier_id(), 1) << "the first listed major, now that it is neutral";
     },
     {0, 1, 2, 3, 4, 6, 7, 9, 10, 13, 15, 16, 17, 18, 19}, 11},
    // Declined: neither the annexation nor the occupier changes.
    {"AnnexationDeclined", 20,
     [](const Ref<CAMPAIGN>& c) {
         three_majors(c);
         allied_minor(c);
         // 20 is already surrendered to Japan, so a declined annexation must still show and keep
         // occupier 6.
         country(c, 20).set_surrendered(true);
         country(c, 20).set_occupier_id(6);
     },
     [](D& d) { click(d, D::annexed_check); }, {platform::answer::no}, {{"#COUNTRY_DATA_WARNING_4=", ""}},
     [](D& d) {
         EXPECT_FALSE(ticked(d, D::annexed_check));
         EXPECT_EQ(occupier_shown(d), "JAPAN");
     },
     [](const Ref<CAMPAIGN>& c) {
         EXPECT_FALSE(country(c, 20).annexed());
         EXPECT_EQ(country(c, 20).occupier_id(), 6);
         EXPECT_EQ(country(c, 20).alignment(), allied);
     },
     annexation_kinds, 11},
    {"MobilisedWithoutACapital", 20,
     [](const Ref<CAMPAIGN>& c) {
         three_majors(c);
         allied_minor(c);
         // Ticking the mobilised box without a capital leaves the mobilisation at 40, not the 99
         // that the typed path writes.
         country(c, 20).capitals_list()->wipe_out();
         country(c, 20).set_mobilization(40);
         country(c, 20).set_parent_id(7);
     },
     [](D& d) { click(d, D::mobilized_check); }, {platform::answer::ok}, {{"#COUNTRY_DATA_WARNING_5=", ""}},
     [](D& d) {
         EXPECT_FALSE(ticked(d, D::mobilized_check));
         EXPECT_FALSE(ticked(d, D::surrendered_check));
     },
     [](const Ref<CAMPAIGN>& c) { EXPECT_EQ(country(c, 20).mobilization(), 40); }, status_kinds, 0},
    {"DemobilisingAMinor", 20,
     [](const Ref<CAMPAIGN>& c) {
         // Demobilising a minor asks nothing, and its edit, parent label and parent all go back to
         // the neutral defaults.
         three_majors(c);
         allied_minor(c);
     },
     [](D& d) { click(d, D::mobilized_check); }, {}, {},
     [](D& d) {
         EXPECT_EQ(d.control<platform::EditBox>(D::edit_ids[0]).text(), "0");
         EXPECT_EQ(d.control<platform::Control>(D::parent_label).text(), "COUNTRY_DATA_TEXT_13");
     },
     [](const Ref<CAMPAIGN>& c) {
         EXPECT_EQ(country(c, 20).mobilization(), 0);
         EXPECT_EQ(country(c, 20).parent_id(), 7);
     },
     status_kinds, 0},
    // A major at war is asked about its war at 99 first; No keeps it at 100.
    {"DemobilisingAMajorAtWarAnsweredNo", 1,
     [](const Ref<CAMPAIGN>& c) {
         // 1 and 5 are at war on both sides, so unticking raises warning 7 naming Germany before
         // anything changes.
         three_majors(c);
         at_war(c, 1, 5);
         at_war(c, 5, 1);
     },
     [](D& d) { click(d, D::mobilized_check); }, {platform::answer::no},
     {{"#COUNTRY_DATA_WARNING_7=", "\n\n- GERMANY\n\nCOUNTRY_DATA_PROCEED"}},
     [](D& d) { EXPECT_TRUE(ticked(d, D::mobilized_check)); },
     [](const Ref<CAMPAIGN>& c) {
         EXPECT_EQ(country(c, 1).mobilization(), 100);
         EXPECT_EQ(country(c, 1).belligerence_list()->first()->belligerence(), 100);
     },
     status_kinds, 0},
    {"WarForACountryNotMobilised", 1,
     [](const Ref<CAMPAIGN>& c) {
         three_majors(c);
         // At 50, 1 cannot go to war. Warning 8 is shown, and its existing entry stays at 0.
         country(c, 1).set_mobilization(50);
     },
     [](D& d) { click(d, D::belligerence_check); }, {platform::answer::ok}, {{"#COUNTRY_DATA_WARNING_8=", ""}},
     [](D& d) { EXPECT_FALSE(ticked(d, D::belligerence_check)); },
     [](const Ref<CAMPAIGN>& c) {
         ASSERT_FALSE(country(c, 1).belligerence_list()->is_empty());
         EXPECT_EQ(country(c, 1).belligerence_list()->first()->belligerence(), 0);
     },
     {}, 0},
};

// The event stamps 0 to 19 and the AI stamps 0 to 10 are filled before each flow, so the counts
// afterwards show which ones the flow zeroed.
class StatusFlows : public EditsTest, public ::testing::WithParamInterface<Flow> {
protected:
    StatusFlows() {
        for (int i = 0; i <= 19; ++i) campaign()->event_script_stamp_array()->put(1000 + i, i);
        for (int i = 0; i <= 10; ++i) campaign()->ai_script_stamp_array()->put(2000 + i, i);
    }
    std::vector<int> zeroed_events() {
        std::vector<int> v;
        for (int i = 0; i <= 19; ++i)
            if (campaign()->event_script_stamp_array()->item(i) == 0) v.push_back(i);
        return v;
    }
    int zeroed_ai() {
        int n = 0;
        for (int i = 0; i <= 10; ++i) n += campaign()->ai_script_stamp_array()->item(i) == 0;
        return n;
    }
};

// start runs before the dialog opens. Answers are queued before act, boxes are counted from the
// size before the action, and the campaign fields are read only after Escape closes the dialog.
TEST_P(StatusFlows, ChangeTheCountryAsAnsweredAndMarkTheScripts) {
    const Flow& flow = GetParam();
    flow.start(campaign());
    run(flow.shown, [&](D& d) {
        const std::size_t before = boxes().size();
        for (int a : flow.answers) headless.answer_box(a);
        flow.act(d);
        ASSERT_EQ(boxes().size() - before, flow.boxes.size());
        for (std::size_t i = 0; i < flow.boxes.size(); ++i)
            EXPECT_EQ(boxes()[before + i].text, warning(flow.boxes[i].key) + flow.boxes[i].listed);
        flow.controls(d);
    });
    flow.fields(campaign());
    EXPECT_EQ(zeroed_events(), flow.zeroed_events);
    EXPECT_EQ(zeroed_ai(), flow.zeroed_ai);
}

// Each instance is named after flow.name, so those names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(CountryStatus, StatusFlows, ::testing::ValuesIn(flows),
                         [](const ::testing::TestParamInfo<Flow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dialogs_test
