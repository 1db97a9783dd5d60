// The country data dialog: its set-up, the choice lists per country, the
// spinners, the candidate and centre lists, what showing a country enables,
// and that looking at every country leaves an in-range campaign as it was.
#include "dialogs/per_country/cost_dialog.hpp"
#include "dialogs/country/country_data_dialog.hpp"
#include "dialogs/per_country/delay_dialog.hpp"
#include "fixture.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/records/unit_build_struct.hpp"

namespace dialogs_test {
namespace {

using dialogs::COUNTRY_DATA_DIALOG;
using D = COUNTRY_DATA_DIALOG;
// Drives the country data dialog through a scripted driver on a test campaign, then checks what it
// shows and what it writes back. The fixture's constructor calls in_range, so every test starts
// with all countries inside the spinner ranges. look_at first gives mobilised countries a capital,
// then queues a pick on the country list, the check and an OK press, and only then opens the
// dialog, so every step is in place before open runs it. Country ids map to list rows by skipping
// id 7, which has no row. The allied and axis constants match the alignment combo's order: neutral
// 0, axis 1, allied 2.
constexpr int allied = 2, axis = 1;

// Every country with values inside the spinners' ranges, as a campaign
// made by the editor holds them.
void in_range(const Ref<CAMPAIGN>& c) {
    // Covers ids 1 to 65, and id 7 is set as well even though the list has no row for it. Ids from
    // 8 up get parent 7, so they all start with the same parent before a test assigns its own.
    for (std::int32_t id = 1; id <= 65; ++id) {
        COUNTRY& k = country(c, id);
        k.set_mobilization(0);
        k.set_mpp(0);
        k.set_industrial_modifier(100);
        k.set_max_occupational_efficiency(80);
        k.set_build_penalty(10);
        k.set_fortification_delay(90);
        k.set_paratroops_supply(5);
        k.set_max_hq_attachments(5);
        k.set_max_hq_attachment_range(5);
        if (id >= 8) k.set_parent_id(7);
    }
}

class CountryDataDialogTest : public DialogTest {
protected:
    // Runs before every test body, so any country a test changes is changed on top of these
    // in-range values.
    CountryDataDialogTest() { in_range(campaign()); }

    // Every mobilised country is prepared for war and has a capital, as
    // showing it makes it (a capital is needed to stay at 100).
    void with_capitals() {
        for (std::int32_t id = 1; id <= 65; ++id) {
            COUNTRY& k = country(campaign(), id);
            // prepared_for_war is set to whether mobilisation is exactly 100, so a country below
            // 100 has it cleared. A capital at (0,0) is added only when the list is empty, and
            // existing capitals stay.
            k.set_prepared_for_war(k.mobilization() == 100);
            if (k.mobilization() == 100 && k.capitals_list()->is_empty()) k.capitals_list()->extend(MAP_POSITION::make(0, 0));
        }
    }
    // The dialog on screen, on the country of a row, then the look.
    void look_at(int row, std::function<void(D&)> look) {
        with_capitals();
        // The look runs after the pick, with the dialog cast to the country data dialog. The OK
        // press after it commits whatever the look changed, and the tests then read those changes
        // back from the campaign.
        driver.pick(D::country_list, row).then([look](platform::Dialog& d) { look(static_cast<D&>(d)); }).press_ok();
        // Opening comes last because the steps above are only queued; they run once the dialog is
        // on screen.
        driver.open(cmd::edit_country_data);
    }
    template <class T = platform::Control>
    static T& ctl(D& d, int id) {
        return d.control<T>(id);
    }
    // Ids 1 to 6 sit one row up and ids from 8 two rows up, because id 7 has no row. For example,
    // 8 gives row 6 and 65 gives row 63, the last of 64 rows. Id 7 itself would land on row 5,
    // which is Japan's.
    static int row_of(std::int32_t id) { return id <= 6 ? id - 1 : id - 2; }
    // Collects a list box's texts in row order so a whole list can be compared at once.
    std::vector<std::string> rows(D& d, int id) {
        auto& list = d.control<platform::ListBox>(id);
        std::vector<std::string> v;
        for (int i = 0; i < list.count(); ++i) v.push_back(list.entry_text(i));
        return v;
    }
    static std::vector<std::string> combo_rows(D& d, int id) {
        auto& combo = d.control<platform::ComboBox>(id);
        std::vector<std::string> v;
        for (int i = 0; i < combo.count(); ++i) v.push_back(combo.entry_text(i));
        return v;
    }
};

TEST_F(CountryDataDialogTest, OpensOnCountryOneWithItsTextsListsAndRanges) {
    bool seen = false;
    driver.then([&](platform::Dialog& dialog) {
        auto& d = static_cast<D&>(dialog);
        seen = true;
        EXPECT_EQ(d.title(), "COUNTRY_DATA");
        EXPECT_EQ(d.current_country(), 1);
        auto& list = ctl<platform::ListBox>(d, D::country_list);
        // There are 64 rows for 65 ids because only id 7 is left out.
        ASSERT_EQ(list.count(), 64);
        EXPECT_EQ(list.selection(), 0);
        EXPECT_EQ(list.entry_text(5), "JAPAN");
        EXPECT_EQ(list.entry_text(6), "ABYSSINIA") << "row 6 is country 8; the neutral country has no row";
        EXPECT_EQ(list.entry_text(63), "YUGOSLAVIA");
        EXPECT_EQ(ctl(d, 1926).text(), "COUNTRY_DATA_TEXT_24");
        EXPECT_EQ(ctl(d, 1927).text(), "COUNTRY_DATA_TEXT_26");
        EXPECT_EQ(ctl(d, 1985).text(), "COUNTRY_DATA_TEXT_47");
        EXPECT_EQ(ctl(d, 1988).text(), "COUNTRY_DATA_TEXT_48");
        EXPECT_EQ(ctl(d, 1981).text(), "COUNTRY_DATA_TEXT_32");
        EXPECT_EQ(ctl(d, 1969).text(), "COUNTRY_DATA_TEXT_42");
        EXPECT_EQ(ctl(d, 4715).text(), "UNIT_COST_TEXT_4");
        EXPECT_EQ(combo_rows(d, D::alignment_combo), (std::vector<std::string>{"PA_NEUTRAL", "PA_AXIS", "PA_ALLIED"}));
        EXPECT_EQ(combo_rows(d, D::scorched_earth_combo).size(), 4u);
        EXPECT_EQ(combo_rows(d, D::cooperative_combo), (std::vector<std::string>{"COOPERATIVE_NONE", "COOPERATIVE_SUPPLY"}));
        // Upper ends of the ten spinner bars, in bar_ids order. Every bar starts at 0.
        const int maxima[10] = {100, 9999, 1000, 100, 100, 365, 11, 25, 25, 100};
        for (int i = 0; i < 10; ++i) {
            auto& bar = ctl<platform::ScrollBar>(d, D::bar_ids[i]);
            EXPECT_EQ(bar.minimum(), 0) << i;
            EXPECT_EQ(bar.maximum(), maxima[i]) << i;
        }
        // These two controls start hidden.
        EXPECT_FALSE(ctl(d, 1986).visible());
        EXPECT_FALSE(ctl(d, 1987).visible());
        EXPECT_TRUE(d.original_country_array()) << "the snapshot is taken at set-up";
    });
    driver.press_ok();
    // The check runs only inside open, so seen proves it ran at all.
    EXPECT_EQ(driver.open(cmd::edit_country_data), platform::answer::ok);
    EXPECT_TRUE(seen);
}

TEST_F(CountryDataDialogTest, SpinnersStepByTheirBarsStepAndStopAtTheEnds) {
    // One spinner step: which pair of bar and edit box, the stored value before, the scroll code
    // sent, and the value expected both in the box and in the record after OK.
    struct Row {
        int pair;  // 0-based
        std::int32_t start;
        int code;
        std::int32_t shown;
    };
    using platform::scroll_code::line_down;
    using platform::scroll_code::line_up;
    // On pair 2, line up takes 100 to 105 but takes 998 only to 1000, and 1000 stays at 1000; 3
    // steps down to 0, not below. Pair 3 goes from 50 to 40 but from 5 to 0. Page up on pair 2
    // leaves 100 unchanged.
    const std::vector<Row> rows = {
        {1, 0, line_up, 1},          {1, 0, line_down, 0},        {2, 100, line_up, 105},
        {2, 998, line_up, 1000},     {2, 1000, line_up, 1000},    {2, 3, line_down, 0},
        {3, 50, line_down, 40},      {3, 5, line_down, 0},        {4, 10, line_up, 20},
        {5, 90, line_up, 91},        {6, 11, line_up, 11},        {8, 25, line_down, 24},
        {2, 100, platform::scroll_code::page_up, 100},
    };
    for (const Row& row : rows) {
        // mpp is reset on every row, so a pair 1 row starts from its own value and no other row
        // inherits mpp from an earlier one. The other fields are overwritten by set below.
        country(campaign(), 2).set_mpp(row.pair == 1 ? row.start : 0);
        auto& k = country(campaign(), 2);
        const auto set = [&](std::int32_t v) {
            switch (row.pair) {
            case 1: k.set_mpp(v); break;
            case 2: k.set_industrial_modifier(v); break;
            case 3: k.set_max_occupational_efficiency(v); break;
            case 4: k.set_build_penalty(v); break;
            case 5: k.set_fortification_delay(v); break;
            case 6: k.set_paratroops_supply(v); break;
            case 8: k.set_max_hq_attachment_range(v); break;
            }
        };
        set(row.start);
        look_at(row_of(2), [&](D& d) {
            d.control<platform::ScrollBar>(D::bar_ids[row.pair]).user_request(row.code, 0);
            EXPECT_EQ(d.control<platform::EditBox>(D::edit_ids[row.pair]).text(), std::to_string(row.shown))
                << "pair " << row.pair << " from " << row.start;
        });
        // Read after OK, so this checks that the stepped value reached country 2. Pairs 0, 7 and 9
        // are used by no row and are filled with 0.
        const std::int32_t stored[10] = {0, k.mpp(), k.industrial_modifier(), k.max_occupational_efficiency(),
                                         k.build_penalty(), k.fortification_delay(), k.paratroops_supply(), 0,
                                         k.max_hq_attachment_range(), 0};
        EXPECT_EQ(stored[row.pair], row.shown) << "pair " << row.pair << " from " << row.start;
    }
}

TEST_F(CountryDataDialogTest, ChoiceListsFollowTheCountry) {
    side(campaign(), 1, allied);
    side(campaign(), 3, allied, 0);
    side(campaign(), 5, axis);
    side(campaign(), 2, allied);
    // Country 2 is allied but surrendered, to show which lists keep it.
    country(campaign(), 2).set_surrendered(true);
    // A surrendered neutral minor: every aligned major not surrendered.
    country(campaign(), 20).set_surrendered(true);
    look_at(row_of(20), [&](D& d) {
        // The allied parent list keeps the surrendered major 2 and also includes country 3, even
        // though 3 was given 0 as side's last argument. The occupier list below drops 2.
        EXPECT_EQ(d.allied_parent_data_list().ids(), (std::vector<std::int32_t>{1, 2, 3}));
        EXPECT_EQ(d.axis_parent_data_list().ids(), (std::vector<std::int32_t>{5}));
        EXPECT_EQ(d.occupier_data_list().ids(), (std::vector<std::int32_t>{1, 3, 5}));
        // A neutral minor's belligerence combo holds a single empty entry.
        EXPECT_EQ(combo_rows(d, D::belligerence_combo), (std::vector<std::string>{""}));
    });
    // A major: the no-country item in both parent lists and as occupier.
    look_at(row_of(1), [&](D& d) {
        EXPECT_EQ(d.allied_parent_data_list().ids(), (std::vector<std::int32_t>{0}));
        EXPECT_EQ(combo_rows(d, D::allied_parent_combo), (std::vector<std::string>{"(NONE)"}));
        EXPECT_EQ(d.occupier_data_list().ids(), (std::vector<std::int32_t>{0}));
        // The rebuilt belligerence list of the allied major names the axis major.
        EXPECT_EQ(combo_rows(d, D::belligerence_combo), (std::vector<std::string>{"GERMANY"}));
        // The single rebuilt entry is also selected.
        EXPECT_EQ(d.control<platform::ComboBox>(D::belligerence_combo).selection(), 0);
    });
    // A surrendered major: only majors at war with it and mobilised.
    at_war(campaign(), 5, 2);
    // Country 2 is surrendered and at war with 5, so 5 is its only occupier candidate.
    look_at(row_of(2), [&](D& d) { EXPECT_EQ(d.occupier_data_list().ids(), (std::vector<std::int32_t>{5})); });
    // With 5's mobilisation at 50, country 2 has no occupier candidate, and the list is empty
    // rather than holding the no-country item.
    country(campaign(), 5).set_mobilization(50);
    look_at(row_of(2), [&](D& d) { EXPECT_TRUE(d.occupier_data_list().empty()); });
}

TEST_F(CountryDataDialogTest, EnablingFollowsKindAlignmentAndStatus) {
    // One flag per control, in the order read into got below; true means the control is enabled.
    struct Expect {
        bool surrendered, mobilisation, occupier, annexed, alignment, belligerence, mpp, attachable;
    };
    struct Row {
        const char* what;
        std::int32_t id;
        std::function<void(const Ref<CAMPAIGN>&)> state;
        Expect e;
    };
    // For example, a neutral minor has only annexed and alignment enabled. A neutral major
    // additionally has mpp and attachable enabled.
    const std::vector<Row> rows = {
        {"a neutral minor", 20, [](auto&) {}, {false, false, false, true, true, false, false, false}},
        {"a neutral major", 2, [](auto&) {}, {false, false, false, false, true, false, true, true}},
        {"a neutral minor whose record says surrendered: shown unticked", 20,
         [](auto& c) { country(c, 20).set_surrendered(true); },
         {false, false, false, true, false, false, false, false}},
        {"the sole mobilised axis major", 5,
         [](auto& c) {
             side(c, 5, axis);
             side(c, 1, allied, 50);
         },
         {true, false, false, false, false, true, true, true}},
        {"an axis major with an allied major at war", 5,
         [](auto& c) {
             side(c, 5, axis);
             side(c, 1, allied);
         },
         {true, true, false, false, true, true, true, true}},
        {"a surrendered major at war: belligerence shown but disabled", 1,
         [](auto& c) {
             side(c, 5, axis);
             side(c, 1, allied);
             side(c, 2, allied);
             country(c, 1).set_surrendered(true);
         },
         {true, false, true, false, false, false, true, true}},
        {"an annexed aligned minor", 20,
         [](auto& c) {
             side(c, 20, allied);
             country(c, 20).set_annexed(true);
         },
         {false, false, true, true, false, false, false, false}},
        {"a mobilised allied minor under an unmobilised parent", 20,
         [](auto& c) {
             side(c, 20, allied);
             side(c, 5, axis);
             country(c, 20).set_parent_id(1);
             country(c, 20).set_allied_parent_id(1);
         },
         {true, true, false, true, true, true, false, false}},
        {"a mobilised allied minor under a mobilised parent", 20,
         [](auto& c) {
             side(c, 20, allied);
             side(c, 5, axis);
             side(c, 1, allied);
             country(c, 20).set_parent_id(1);
             country(c, 20).set_allied_parent_id(1);
         },
         {true, true, false, true, true, false, false, false}},
    };
    for (const Row& row : rows) {
        in_range(campaign());
        // Alignment, surrendered, annexed and belligerence are cleared for all countries before
        // each row, so a row's state lambda describes its whole difference from a neutral
        // campaign.
        for (std::int32_t id = 1; id <= 65; ++id) {
            country(campaign(), id).set_alignment(0);
            country(campaign(), id).set_surrendered(false);
            country(campaign(), id).set_annexed(false);
            country(campaign(), id).belligerence_list()->wipe_out();
        }
        // Applied before look_at calls with_capitals, so any country this makes fully mobilised
        // also gets a capital.
        row.state(campaign());
        look_at(row_of(row.id), [&](D& d) {
            const Expect got{ctl(d, D::surrendered_check).enabled(), ctl(d, D::edit_ids[0]).enabled(),
                             ctl(d, D::occupier_combo).enabled(),    ctl(d, D::annexed_check).enabled(),
                             ctl(d, D::alignment_combo).enabled(),   ctl(d, D::belligerence_combo).enabled(),
                             ctl(d, D::edit_ids[1]).enabled(),       ctl(d, D::attachable_check).enabled()};
            EXPECT_EQ(got.surrendered, row.e.surrendered) << row.what;
            EXPECT_EQ(got.mobilisation, row.e.mobilisation) << row.what;
            EXPECT_EQ(got.occupier, row.e.occupier) << row.what;
            EXPECT_EQ(got.annexed, row.e.annexed) << row.what;
            EXPECT_EQ(got.alignment, row.e.alignment) << row.what;
            EXPECT_EQ(got.belligerence, row.e.belligerence) << row.what;
            EXPECT_EQ(got.mpp, row.e.mpp) << row.what;
            EXPECT_EQ(got.attachable, row.e.attachable) << row.what;
            // The mobilisation bar, the parent label and the mobilised check are enabled exactly
            // when the mobilisation box is, in every row.
            for (int id : {D::bar_ids[0], D::parent_label, D::mobilized_check})
                EXPECT_EQ(ctl(d, id).enabled(), row.e.mobilisation) << row.what;
            // The up button is disabled in every row.
            EXPECT_FALSE(ctl(d, D::up_button).enabled());
        });
    }
}

TEST_F(CountryDataDialogTest, CandidateAndCentreListsShowTownsInMapOrder) {
    // Places a named resource of the given kind and gives the tile to owner, which by default is
    // country 20, the country shown.
    auto town = [&](std::int32_t x, std::int32_t y, std::int32_t kind, const char* name, std::int32_t owner = 20) {
        place_resource(campaign(), x, y, kind)->set_name(name);
        tile(campaign(), x, y).set_country_id(owner);
    };
    town(5, 0, 4, "Harbin");      // a city at the top
    town(2, 9, 3, "Lowdale");     // a village at the bottom
    town(1, 3, 5, "Capitol");     // the capital
    town(7, 3, 3, "Eastby");      // a village, same row, further right
    town(3, 3, 7, "Fort Ash");    // a fortress: a city only with objectives
    town(4, 4, 0, "Port Kell");   // a port: never a candidate
    town(6, 6, 4, "Elsewhere", 21);  // another country's city
    // The capital, the first industrial centre and both supply centres point at placed towns. The
    // second industrial centre points at an empty tile.
    country(campaign(), 20).capitals_list()->extend(MAP_POSITION::make(1, 3));
    country(campaign(), 20).industrial_centers_list()->extend(MAP_POSITION::make(5, 0));
    country(campaign(), 20).supply_centers_list()->extend(MAP_POSITION::make(7, 3));
    country(campaign(), 20).supply_centers_list()->extend(MAP_POSITION::make(5, 0));
    country(campaign(), 20).industrial_centers_list()->extend(MAP_POSITION::make(12, 7));  // no resource there
    look_at(row_of(20), [&](D& d) {
        // The candidates leave out the capital, the port, the fortress without objectives and the
        // other country's city. current_city_list1 holds the same positions as pairs, in the same
        // order.
        EXPECT_EQ(rows(d, D::cities_left),
                  (std::vector<std::string>{"(7,3) Eastby", "(2,9) Lowdale", "(5,0) Harbin"}));
        EXPECT_EQ(d.current_city_list1(),
                  (std::vector<std::pair<std::int32_t, std::int32_t>>{{7, 3}, {2, 9}, {5, 0}}));
        // Capitals carry a (CAPITAL) suffix.
        EXPECT_EQ(rows(d, D::capitals), (std::vector<std::string>{"(1,3) Capitol (CAPITAL)"}));
        EXPECT_EQ(rows(d, D::cities_right), (std::vector<std::string>{"(2,9) Lowdale", "(1,3) Capitol"}));
        // A centre with no resource shows only its coordinates and a trailing space.
        EXPECT_EQ(rows(d, D::industrial_centers), (std::vector<std::string>{"(5,0) Harbin", "(12,7) "}));
        // Both centre lists show their entries in the order they were added to the record.
        EXPECT_EQ(rows(d, D::supply_centers), (std::vector<std::string>{"(7,3) Eastby", "(5,0) Harbin"}));
    });
    // With objectives on, the fortress at (3,3) joins the candidates, listed after the other
    // three.
    campaign()->set_objectives(true);
    look_at(row_of(20), [&](D& d) {
        EXPECT_EQ(rows(d, D::cities_left),
                  (std::vector<std::string>{"(7,3) Eastby", "(2,9) Lowdale", "(5,0) Harbin", "(3,3) Fort Ash"}));
    });
}

TEST_F(CountryDataDialogTest, MarksFollowTheShownValuesWithOneStar) {
    // Only country 1's mpp and country 8's fortification delay differ from the in_range values.
    // Labels 1916 and 1920 are expected to be starred only while the matching country is shown.
    country(campaign(), 1).set_mpp(150);
    country(campaign(), 8).set_fortification_delay(60);
    driver.then([&](platform::Dialog& dialog) {
        auto& d = static_cast<D&>(dialog);
        EXPECT_EQ(ctl(d, 1916).text(), "COUNTRY_DATA_TEXT_16*");
        EXPECT_EQ(ctl(d, 1920).text(), "COUNTRY_DATA_TEXT_20");
    });
    // Three picks run back to back, ending on country 8, with no check between them.
    driver.pick(D::country_list, 1).pick(D::country_list, 0).pick(D::country_list, row_of(8));
    driver.then([&](platform::Dialog& dialog) {
        auto& d = static_cast<D&>(dialog);
        EXPECT_EQ(ctl(d, 1916).text(), "COUNTRY_DATA_TEXT_16");
        EXPECT_EQ(ctl(d, 1920).text(), "COUNTRY_DATA_TEXT_20*");
        // Country 8's parent label has no arrow after it.
        EXPECT_EQ(ctl(d, D::parent_label).text(), "COUNTRY_DATA_TEXT_13");
    });
    driver.pick(D::country_list, 0).then([&](platform::Dialog& dialog) {
        auto& d = static_cast<D&>(dialog);
        EXPECT_EQ(ctl(d, 1916).text(), "COUNTRY_DATA_TEXT_16*");
        // Back on country 1 after the other visits, label 1916 still has exactly one star, and the
        // parent label ends with an arrow to UK.
        EXPECT_EQ(ctl(d, D::parent_label).text(), "COUNTRY_DATA_TEXT_13-> UK");
    });
    // The OK press and the open come only after all the steps are queued.
    driver.press_ok();
    driver.open(cmd::edit_country_data);
}

TEST_F(CountryDataDialogTest, LookingAtEveryCountryChangesNothing) {
    side(campaign(), 1, allied);
    side(campaign(), 5, axis);
    side(campaign(), 20, allied);
    country(campaign(), 20).set_parent_id(1);
    country(campaign(), 20).set_allied_parent_id(1);
    // Country 30 is surrendered and occupied by 5, so one of the shown countries has an occupier
    // combo with a choice in it.
    country(campaign(), 30).set_surrendered(true);
    country(campaign(), 30).set_occupier_id(5);
    with_capitals();
    // The belligerence lists already as the rebuild leaves them.
    dialogs::reset_belligerence_lists(*campaign(), *editor.engine.game);
    // A deep copy, so later changes to the live array cannot reach the snapshot.
    const auto before = model::deep_copy(campaign()->country_array());
    for (int row = 0; row < 64; ++row)
        driver.pick(D::country_list, row).then([row](platform::Dialog& dialog) {
            auto& d = static_cast<D&>(dialog);
            // Inverse of row_of: rows up to 5 are ids 1 to 6, and later rows skip id 7, so row 6
            // is id 8.
            const std::int32_t id = row <= 5 ? row + 1 : row + 2;
            ASSERT_EQ(d.current_country(), id);
            // Compared against the dialog's own snapshot from set-up, not against the live record.
            const COUNTRY& k = *d.original_country_array()->item(id);
            EXPECT_EQ(d.control<platform::EditBox>(D::edit_ids[0]).text(), std::to_string(k.mobilization()));
            EXPECT_EQ(d.control<platform::EditBox>(D::edit_ids[5]).text(), std::to_string(k.fortification_delay()));
            EXPECT_EQ(d.control<platform::ComboBox>(D::alignment_combo).selection(), k.alignment());
            EXPECT_EQ(d.control<platform::CheckBox>(D::mobilized_check).checked(), k.mobilization() == 100);
        });
    // Escape cancels, so nothing shown may have been written back; deep_equal below checks this.
    driver.press_escape();
    EXPECT_EQ(driver.open(cmd::edit_country_data), platform::answer::cancel);
    EXPECT_TRUE(model::deep_equal(before, campaign()->country_array()));
    // The dialog object still exists after it closes and is fetched from the registry by name.
    auto& d = static_cast<D&>(editor.registry.dialog("country_data_dialog"));
    d.set_update_list();
    // Nothing differs from the snapshot, so the update list is empty.
    EXPECT_TRUE(d.update_list().empty());
    // Clearing the snapshot leaves original_country_array empty.
    d.reset_original_country_array();
    EXPECT_FALSE(d.original_country_array());
}

TEST_F(CountryDataDialogTest, UpdateListNamesWhatChangedWhileOpen) {
    driver.pick(D::country_list, row_of(12)).then([&](platform::Dialog&) {
        // Both changes go straight to the campaign while the dialog is open, not through its
        // controls.
        country(campaign(), 12).set_surrendered(true);
        country(campaign(), 3).set_mobilization(100);
    });
    // Closed with the close box, not with OK or Escape.
    driver.close_box();
    driver.open(cmd::edit_country_data);
    auto& d = static_cast<D&>(editor.registry.dialog("country_data_dialog"));
    d.set_update_list();
    // set_update_list names the changed countries by id, here in ascending order even though 12
    // was changed first.
    EXPECT_EQ(d.update_list(), (std::vector<std::int32_t>{3, 12}));
}

// The country list notifying with no row selected stands for the first
// country; row 6 is country 8.
TEST_F(CountryDataDialogTest, TheCountryListWithoutASelectionShowsTheFirstCountry) {
    std::vector<std::int32_t> shown;
    look_at(6, [&](D& d) {
        shown.push_back(d.current_country());
        auto& list = d.control<platform::ListBox>(D::country_list);
        // -1 clears the selection before the dialog is notified.
        list.set_selection(-1);
        d.notify(list, 0);
        shown.push_back(d.current_country());
    });
    EXPECT_EQ(shown, (std::vector<std::int32_t>{8, 1}));
}

TEST(CountryDefaults, SetCountryGivesTheDefaultRecord) {
    // set_country is called on the class, with no dialog open, and returns a default record for
    // the given id.
    auto uk = COUNTRY_DATA_DIALOG::set_country(1);
    // Country 1 gets alignment 2, the allied value, plus full mobilisation and preparation for
    // war.
    EXPECT_EQ(uk->alignment(), 2);
    EXPECT_EQ(uk->mobilization(), 100);
    EXPECT_TRUE(uk->prepared_for_war());
    // Country 6 gets the axis alignment and is its own parent, yet starts unmobilised with 0 mpp.
    auto japan = COUNTRY_DATA_DIALOG::set_country(6);
    EXPECT_EQ(japan->alignment(), 1);
    EXPECT_EQ(japan->parent_id(), 6);
    EXPECT_EQ(japan->mobilization(), 0);
    EXPECT_EQ(japan->mpp(), 0);
    EXPECT_EQ(japan->build_penalty(), 10);
    EXPECT_EQ(COUNTRY_DATA_DIALOG::set_country(5)->mobilization(), 100);
    // Id 40 is neutral, with parent 7, allied parent 1 and axis parent 5, and a build penalty of
    // 50 against Japan's 10.
    auto minor = COUNTRY_DATA_DIALOG::set_country(40);
    EXPECT_EQ(minor->alignment(), 0);
    EXPECT_EQ(minor->parent_id(), 7);
    EXPECT_EQ(minor->allied_parent_id(), 1);
    EXPECT_EQ(minor->axis_parent_id(), 5);
    EXPECT_EQ(minor->build_penalty(), 50);
    EXPECT_EQ(minor->max_hq_attachments(), 3);
    EXPECT_EQ(minor->fortification_delay(), 90);
    EXPECT_EQ(minor->mpp(), 0);
    EXPECT_EQ(minor->mobilization(), 0);
    EXPECT_TRUE(minor->cooperative());
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

TEST_F(CountryDataDialogTest, SimpleChoicesWriteOneFieldEach) {
    side(campaign(), 1, allied);
    side(campaign(), 3, allied);
    side(campaign(), 5, axis);
    side(campaign(), 6, axis);
    // Country 20 is an axis minor with parent 5. It is shown with two majors on each side.
    side(campaign(), 20, axis);
    country(campaign(), 20).set_parent_id(5);
    country(campaign(), 20).set_axis_parent_id(5);
    look_at(row_of(20), [&](D& d) {
        // user_select acts as if a user chose the item, so each call also runs the dialog's
        // handling for that combo.
        auto pick = [&](int id, int item) { d.control<platform::ComboBox>(id).user_select(item); };
        pick(D::build_combo, 1);
        pick(D::scorched_earth_combo, 3);
        pick(D::aircraft_operation_combo, 1);
        // The cooperative combo is enabled only after the cooperative check is ticked.
        EXPECT_FALSE(d.control<platform::Control>(D::cooperative_combo).enabled());
        d.control<platform::CheckBox>(D::cooperative_check).user_click();
        EXPECT_TRUE(d.control<platform::Control>(D::cooperative_combo).enabled());
        pick(D::cooperative_combo, 1);
        d.control<platform::CheckBox>(D::attachable_check).user_click();  // disabled for a minor
        // The allied parent of an axis minor: no new parent.
        pick(D::allied_parent_combo, 1);
        // Allied parent item 1 is stored as allied parent 3 after OK, yet the parent stays 5.
        EXPECT_EQ(country(campaign(), 20).parent_id(), 5);
        // The axis parent of a mobilised axis minor becomes its parent.
        pick(D::axis_parent_combo, 1);
        // Axis parent item 1 is Japan, id 6, and the parent label now points to it.
        EXPECT_EQ(ctl(d, D::parent_label).text(), "COUNTRY_DATA_TEXT_13 -> JAPAN");
    });
    // Read after OK: each combo wrote only its own field, and the unchanged attachable flag shows
    // that the disabled check ignored the click.
    const COUNTRY& k = country(campaign(), 20);
    EXPECT_EQ(k.build_flag(), 1);
    EXPECT_EQ(k.scorched_earth_flag(), 3);
    EXPECT_EQ(k.aircraft_operation_flag(), 1);
    EXPECT_TRUE(k.cooperative());
    EXPECT_EQ(k.cooperative_flag(), 1);
    EXPECT_FALSE(k.attachable_minors());
    EXPECT_EQ(k.allied_parent_id(), 3);
    EXPECT_EQ(k.axis_parent_id(), 6);
    EXPECT_EQ(k.parent_id(), 6);
    // A surrendered minor takes the occupier chosen.
    country(campaign(), 20).set_surrendered(true);
    look_at(row_of(20), [&](D& d) {
        // For this axis minor the occupier list holds only the allied majors 1 and 3, so item 1
        // picks country 3.
        ASSERT_EQ(d.occupier_data_list().ids(), (std::vector<std::int32_t>{1, 3}));
        d.control<platform::ComboBox>(D::occupier_combo).user_select(1);
    });
    EXPECT_EQ(country(campaign(), 20).occupier_id(), 3);
}

// A unit table button opens its dialog over the country data dialog, on the
// country selected there; the same dialog comes back at the next press, and
// Escape ends first the table dialog, then the country data dialog.
TEST_F(CountryDataDialogTest, UnitTableButtonsOpenTheirDialogOnTheSelectedCountry) {
    // Each country's costs and delays differ, so the shown country shows.
    for (std::int32_t id = 1; id <= 65; ++id) {
        // Every cost entry is 5 times the id and every delay entry is the id modulo 50, so the
        // first box of a table shows which country it is on. For example, country 12 shows a cost
        // of 60.
        auto b = model::UNIT_BUILD_STRUCT::make();
        for (std::int32_t t = 0; t <= 19; ++t) b->cost_array()->put(model::E::encoded_integer(5 * id), t);
        for (std::int32_t t = 0; t <= 18; ++t) b->delay_array()->put(model::E::encoded_integer(id % 50), t);
        country(campaign(), id).set_unit_build_info(b);
    }
    struct Case {
        int button;
        int edit;  // the value box of unit type 0
        int row;   // chosen in the country data dialog
        std::string shown;
    };
    // Country 3's delay is 3 % 50 = 3, and country 65's cost is 5 * 65 = 325.
    const Case cases[] = {
        {D::cost_button, dialogs::COST_DIALOG::edit_id(0), row_of(12), std::to_string(5 * 12)},
        {D::delay_button, dialogs::DELAY_DIALOG::edit_id(0), row_of(3), "3"},
        {D::cost_button, dialogs::COST_DIALOG::edit_id(0), row_of(65), std::to_string(5 * 65)},
    };
    for (const Case& c : cases) {
        platform::Dialog* opened[2] = {nullptr, nullptr};
        std::int32_t shown_country[2] = {0, 0};
        std::string shown_text;
        driver.pick(D::country_list, c.row).then([&](platform::Dialog& data) {
            for (int press = 0; press < 2; ++press) {
                // Registered before each click, so the script runs when the table dialog opens and
                // closes it with Escape. The second press therefore starts again from the country
                // data dialog.
                headless.script_dialog([&, press](platform::Dialog& table) {
                    opened[press] = &table;
                    EXPECT_EQ(table.parent(), &data);
                    auto& t = dynamic_cast<dialogs::PerCountryTableDialog&>(table);
                    shown_country[press] = t.current_country();
                    shown_text = t.control<platform::EditBox>(c.edit).text();
                    table.user_press_escape();
                });
                data.control<platform::PushButton>(c.button).user_click();
            }
        });
        // This Escape ends the country data dialog after both table dialogs have closed.
        driver.press_escape();
        EXPECT_EQ(driver.open(cmd::edit_country_data), platform::answer::cancel);
        // Same row to id mapping as row_of reversed: row 6 and later skip id 7.
        const std::int32_t id = c.row <= 5 ? c.row + 1 : c.row + 2;
        ASSERT_NE(opened[0], nullptr) << c.button;
        // Both presses must bring up the very same dialog object.
        EXPECT_EQ(opened[1], opened[0]) << c.button;
        EXPECT_EQ(shown_country[0], id) << c.button;
        EXPECT_EQ(shown_country[1], id) << c.button;
        EXPECT_EQ(shown_text, c.shown) << c.button;
        // No dialog is left modal at the end of each case.
        EXPECT_EQ(headless.modal_depth(), 0);
    }
}

}  // namespace
}  // namespace dialogs_test
