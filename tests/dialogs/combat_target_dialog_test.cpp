// The combat target dialog: the disabled rows of every target, the spinners'
// ranges and steps, reals shown so that viewing changes nothing, and Restore
// Defaults and Apply Data of whole records.
#include "dialogs/per_country/combat_target_dialog.hpp"
#include "model/deep.hpp"
#include "platform/static_controls.hpp"
#include "unit_table_fixture.hpp"

namespace dialogs_test {
namespace {

using dialogs::COMBAT_TARGET_DIALOG;
using model::COMBAT_TARGET_STRUCT;
using D = COMBAT_TARGET_DIALOG;
namespace sc = platform::scroll_code;
using Targets = model::ARRAY<Ref<COMBAT_TARGET_STRUCT>>;

// Distinct per country and target, so that a copy from the wrong source
// shows.
Ref<Targets> targets_of(std::int32_t country) {
    // Fills targets 0 to 29 of one country. Country 4, target 1 gives sa 5, sl 6, srk 1, dm 5 and
    // o 401, so every field depends on the country, the target or both.
    auto a = Targets::make(0, 29);
    for (std::int32_t t = 0; t <= 29; ++t) {
        auto r = COMBAT_TARGET_STRUCT::make();
        r->set_sa(float((country + t) % 10));
        r->set_sl(1 + (country + t) % 20);
        r->set_srk(1);
        r->set_dm(5 * (t % 20));
        r->set_o(float(country * 100 + t));
        a->put(r, t);
    }
    return a;
}

class CombatTargets : public UnitTableTest {
protected:
    CombatTargets() {
        // Countries 1 to 65 get the same values in the defaults list and in the campaign. A record
        // therefore matches its default until a test changes it.
        defaults.combat_target_list = model::GAME_LIST<Ref<Targets>>::make();
        for (std::int32_t id = 1; id <= 65; ++id) {
            defaults.combat_target_list->extend(targets_of(id));
            country(campaign(), id).set_combat_target_info(targets_of(id));
        }
    }
    int open() { return UnitTableTest::open("combat_target_dialog"); }
    // Returns a reference into the campaign's stored record. Setting a field here changes what the
    // next open() shows, and reading it after open() sees what the dialog wrote.
    COMBAT_TARGET_STRUCT& record(std::int32_t id, int t) { return *country(campaign(), id).combat_target_info()->item(t); }
    std::string edit(int k) { return driver.control<platform::EditBox>("combat_target_dialog", D::edit_id(k)).text(); }
    std::string label(int k) { return driver.control<platform::StaticText>("combat_target_dialog", D::label_id(k)).text(); }
};

// Builds the expected set of disabled value rows for each target. span(a, b) is inclusive and join
// concatenates in order, so each expected list comes out ascending, matching the order of the loop
// below.
TEST(CombatTargetRows, DisabledRowsOfEveryTarget) {
    using Rows = std::vector<int>;
    const auto span = [](int a, int b) {
        Rows r;
        for (int k = a; k <= b; ++k) r.push_back(k);
        return r;
    };
    const auto join = [](std::initializer_list<Rows> parts) {
        Rows r;
        for (const Rows& p : parts) r.insert(r.end(), p.begin(), p.end());
        return r;
    };
    std::map<int, Rows> expected;
    expected[0] = join({span(1, 8), {15}, span(19, 28)});
    for (int s : {1, 2, 3, 4, 6, 7, 8, 10}) expected[s] = {8, 15, 19, 28};
    expected[5] = {8, 15, 28};
    for (int s : {9, 11, 12}) expected[s] = {15, 19, 28};
    expected[13] = {15, 19};
    for (int s : {14, 15, 16, 17}) expected[s] = {19};
    expected[18] = join({span(1, 4), {7, 8, 15, 19}});
    expected[19] = {8, 19, 28};
    expected[20] = join({span(1, 8), span(19, 28)});
    expected[21] = join({span(5, 8), {19, 28}});
    for (int s = 22; s <= 29; ++s) expected[s] = join({span(1, 10), {15, 18, 19, 28}});
    // Checks every target from 0 to target_count-1 against rows 1 to value_count. A target missing
    // from the map compares against an empty list.
    for (int s = 0; s < D::target_count; ++s) {
        Rows disabled;
        for (int k = 1; k <= D::value_count; ++k)
            if (D::row_disabled(s, k)) disabled.push_back(k);
        EXPECT_EQ(disabled, expected[s]) << "target " << s;
    }
}

TEST_F(CombatTargets, OpensOnHqAndStepsStoreAtOnce) {
    bool soft_attack_enabled = true;
    // This callback is queued before the picks, so it sees the dialog as it opens on target 0. In
    // the table above, that target has row 1 disabled.
    driver.then([&](platform::Dialog& d) { soft_attack_enabled = d.control<platform::Control>(D::bar_id(1)).enabled(); });
    // Country 4, Corps: Soft Attack (4 + 1) % 10 = 5 up to 6, then the close box.
    driver.pick(D::country_list, 3).pick(D::target_list, 1).step(D::bar_id(1), sc::line_up).close_box();
    open();
    EXPECT_FALSE(soft_attack_enabled) << "HQ has no attack values";
    // The step is stored at once: 5 becomes 6 with no OK pressed, because the close box is used
    // instead.
    EXPECT_EQ(record(4, 1).sa(), 6.0f);
    // Row 1's label now ends in "*", because the stored 6 no longer equals the default 5.
    EXPECT_EQ(label(1), "COMBAT_TARGET_TEXT_7*");
    // Target 0 was shown first and was never edited, so it must still hold its default.
    EXPECT_EQ(record(4, 0).sa(), defaults.combat_target_list->i_th(4)->item(0)->sa()) << "viewing changes nothing";
}

TEST_F(CombatTargets, SpinnerRangesAndSteps) {
    struct Row {
        const char* what;
        int target, k;
        std::function<void(COMBAT_TARGET_STRUCT&)> stored;
        int code, times;
        std::string shown;
    };
    // In each row, the stored value is set, the spinner of row k is stepped times times with code,
    // and the edit must show shown. Scroll code 8 is passed as it stands.
    const Row rows[] = {
        {"strikes of anti-air go to 0", 7, 21, [](COMBAT_TARGET_STRUCT& r) { r.set_srk(1); }, sc::line_down, 1, "0"},
        {"strikes of others stop at 1", 6, 21, [](COMBAT_TARGET_STRUCT& r) { r.set_srk(1); }, sc::line_down, 1, "1"},
        {"demoralization 37 up", 1, 23, [](COMBAT_TARGET_STRUCT& r) { r.set_dm(37); }, sc::line_up, 1, "40"},
        {"23 up", 1, 24, [](COMBAT_TARGET_STRUCT& r) { r.set_spla(23); }, sc::line_up, 1, "25"},
        {"23 down", 1, 24, [](COMBAT_TARGET_STRUCT& r) { r.set_spla(23); }, sc::line_down, 1, "15"},
        {"end of scroll rewrites", 1, 25, [](COMBAT_TARGET_STRUCT& r) { r.set_spld(23); }, 8, 1, "20"},
        {"top of a real", 1, 1, [](COMBAT_TARGET_STRUCT& r) { r.set_sa(10); }, sc::line_up, 3, "10"},
        {"raid multiplier", 14, 28, [](COMBAT_TARGET_STRUCT& r) { r.set_rm(99); }, sc::line_up, 3, "100"},
    };
    for (const Row& r : rows) {
        r.stored(record(1, r.target));
        driver.pick(D::country_list, 0).pick(D::target_list, r.target).step(D::bar_id(r.k), r.code, r.times).press_ok();
        open();
        EXPECT_EQ(edit(r.k), r.shown) << r.what;
        // What is shown is stored.
        driver.pick(D::country_list, 0).pick(D::target_list, r.target).press_ok();
        open();
        EXPECT_EQ(edit(r.k), r.shown) << r.what;
    }
}

TEST_F(CombatTargets, RealsShowExactlyAndViewingKeepsThem) {
    // 0.1f+0.2f has no short decimal form. Its text must parse back to the same float, and merely
    // viewing must not round the stored value.
    const float odd = 0.1f + 0.2f;
    record(2, 3).set_sa(2.5f);
    record(2, 3).set_ta(odd);
    // A deep copy taken before viewing, so that pressing OK with no edit can be checked field by
    // field.
    const Ref<COMBAT_TARGET_STRUCT> before = model::deep_copy(country(campaign(), 2).combat_target_info()->item(3));
    driver.pick(D::country_list, 1).pick(D::target_list, 3).press_ok();
    open();
    EXPECT_EQ(edit(1), "2.5");
    EXPECT_EQ(std::strtof(edit(2).c_str(), nullptr), odd);
    EXPECT_TRUE(model::deep_equal(before, country(campaign(), 2).combat_target_info()->item(3)));
}

TEST_F(CombatTargets, RestoreAndApplyCopyWholeRecords) {
    record(1, 11).set_sa(9.0f);
    record(1, 11).set_o(-1.0f);  // a value the dialog does not show
    record(1, 12).set_sl(25);
    record(1, 5).set_sl(24);
    // Apply Data from country 1 to countries 2 and 3, targets 11 and 12.
    driver.pick(D::country_list, 0);
    // Rows 1 and 2 of the apply dialog are countries 2 and 3, and 11 and 12 are the targets.
    through_apply_dialog(D::apply_button, {1, 2}, {11, 12});
    // Restore Defaults, shown target 5, OK at once: only that record.
    driver.pick(D::target_list, 5);
    // Empty lists: with no target ticked, Restore works on the shown target 5 alone.
    through_apply_dialog(D::restore_button, {}, {});
    driver.press_ok();
    open();
    for (std::int32_t id : {2, 3})
        for (int t : {11, 12}) {
            EXPECT_TRUE(model::deep_equal(country(campaign(), id).combat_target_info()->item(t),
                                          country(campaign(), 1).combat_target_info()->item(t)))
                << id << " " << t;
            // Equal content but a different object, so later edits to country 1 do not reach 2 and
            // 3.
            EXPECT_NE(country(campaign(), id).combat_target_info()->item(t).get(),
                      country(campaign(), 1).combat_target_info()->item(t).get())
                << "a copy";
        }
    EXPECT_EQ(record(4, 11).o(), float(4 * 100 + 11)) << "a country not chosen";
    EXPECT_EQ(record(2, 10).o(), float(2 * 100 + 10)) << "a target not chosen";
    EXPECT_EQ(record(1, 5).sl(), defaults.combat_target_list->i_th(1)->item(5)->sl());
    EXPECT_EQ(record(1, 11).sa(), 9.0f) << "restore touched only the shown target";
    // Value row 16 shows sl, and after the restore it shows the default.
    EXPECT_EQ(edit(16), std::to_string(record(1, 5).sl()));
}

}  // namespace
}  // namespace dialogs_test
