// The apply-to-other-countries dialog, driven as the designer would.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fake_main_window.hpp"
#include "platform/headless_backend.hpp"
#include "shell/apply_dialog.hpp"

using namespace shell;
using platform::Dialog;

namespace {

using Positions = std::optional<std::vector<std::int32_t>>;

// Wraps a list as a present selection, to compare with the dialog's optional arrays.
Positions just(std::vector<std::int32_t> p) {
    return Positions(std::move(p));
}

// Appends the index to the stem: names(3, "Unit ") gives "Unit 0", "Unit 1" and "Unit 2".
std::vector<std::string> names(int count, const std::string& stem) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

// Gives 0 to n-1, the array a full selection is expected to produce.
std::vector<std::int32_t> upto(int n) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(i);
    return out;
}

// One dialog object serves every run in a test, which lets a test check that each showing starts
// afresh.
class ApplyDialogTest : public ::testing::Test {
protected:
    platform::HeadlessSession session;
    platform::HeadlessBackend& headless = session.backend();
    FakeMainWindow main;
    APPLY_DIALOG dialog{&main};

    // Opens the dialog on six majors and three targets and lets `act` work it.
    void run(std::int32_t selection_1, std::int32_t selection_2, std::function<void(APPLY_DIALOG&)> act,
             std::vector<std::string> countries = names(6, "Major "), std::vector<std::string> targets = names(3, "Unit ")) {
        // act is copied into the script and runs once the dialog is up. activate_dialog returns
        // after the dialog closes.
        headless.script_dialog([act](Dialog& d) { act(static_cast<APPLY_DIALOG&>(d)); });
        dialog.activate_dialog(&main, std::move(countries), std::move(targets), selection_1, selection_2, "Apply Data");
    }
};

// The lists keep the order given, and an empty target list is allowed. The dialog is centred on
// the 1280 by 1024 screen. OK with nothing ticked gives no selection, not an empty one.
TEST_F(ApplyDialogTest, ShowsBothListsInArrayOrderWithItsTexts) {
    main.texts["#APPLY_DATA_TEXT_2="] = "Select Country";
    main.texts["#IMPORT_EXPORT_TEXT_SELECT_ALL="] = "Select All";
    run(-1, -1, [](APPLY_DIALOG& d) {
        EXPECT_TRUE(d.visible());
        EXPECT_EQ(d.title(), "Apply Data");
        EXPECT_EQ(d.apply_static1.text(), "Select Country");
        EXPECT_EQ(d.apply_static2.text(), "APPLY_DATA_TEXT_3");
        EXPECT_EQ(d.apply_button1.text(), "Select All");
        EXPECT_EQ(d.apply_button2.text(), "Select All");
        EXPECT_EQ(d.id_ok.text(), "OK");
        ASSERT_EQ(d.apply_list1.count(), 2);
        EXPECT_EQ(d.apply_list1.entry_text(0), "Zulu");
        EXPECT_EQ(d.apply_list1.entry_text(1), "Alpha") << "not sorted";
        EXPECT_EQ(d.apply_list2.count(), 0) << "an empty target list still opens";
        // Centred: half the screen less half the window, in whole pixels.
        platform::Rect r = d.window_rect();
        EXPECT_EQ(r.left, 1280 / 2 - r.width() / 2);
        EXPECT_EQ(r.top, 1024 / 2 - r.height() / 2);
        d.id_ok.user_click();
    }, {"Zulu", "Alpha"}, {});
    EXPECT_EQ(dialog.result_id(), platform::answer::ok);
    EXPECT_EQ(dialog.selection_1_array(), std::nullopt);
    EXPECT_EQ(dialog.selection_2_array(), std::nullopt);
}

// An index of -1 preselects nothing. Here 2 and 0 tick those entries, and each result is a
// one-entry array.
TEST_F(ApplyDialogTest, PreselectionsGiveOneEntryArrays) {
    run(2, 0, [](APPLY_DIALOG& d) {
        EXPECT_TRUE(d.apply_list1.is_selected(2));
        d.user_press_enter();
    });
    EXPECT_EQ(dialog.selection_1_array(), just({2}));
    EXPECT_EQ(dialog.selection_2_array(), just({0}));
    // The next showing starts afresh.
    run(-1, -1, [](APPLY_DIALOG& d) {
        EXPECT_EQ(d.apply_list1.selected_count(), 0);
        EXPECT_EQ(d.selection_1_array(), std::nullopt);
        d.id_ok.user_click();
    });
    EXPECT_EQ(dialog.selection_1_array(), std::nullopt);
}

// Select All gives every index in ascending order, for 64 entries as for 6.
TEST_F(ApplyDialogTest, SelectAllTicksEveryEntryInOrder) {
    run(-1, -1, [](APPLY_DIALOG& d) {
        d.apply_button1.user_click();
        d.id_ok.user_click();
    }, names(64, "Country "));
    EXPECT_EQ(dialog.selection_1_array(), just(upto(64)));
    EXPECT_EQ(dialog.selection_2_array(), std::nullopt);
    // The preselected entry 1 of the second list is also covered by Select All, and the result is
    // 0, 1, 2 with no duplicate.
    run(-1, 1, [](APPLY_DIALOG& d) {
        d.apply_button1.user_click();
        d.apply_button2.user_click();
        d.id_ok.user_click();
    });
    EXPECT_EQ(dialog.selection_1_array(), just(upto(6)));
    EXPECT_EQ(dialog.selection_2_array(), just(upto(3)));
}

// A click toggles an entry, and the arrays can be read while the dialog is open: clicking 4, then
// 1, then 4 again leaves {1}. Ticking and unticking entry 2 gives an empty array, while a list
// never ticked gives none.
TEST_F(ApplyDialogTest, ClicksToggleAndUntickingAllGivesAnEmptyArray) {
    run(-1, -1, [](APPLY_DIALOG& d) {
        d.apply_list1.user_click(4);
        d.apply_list1.user_click(1);
        d.apply_list1.user_click(4);
        EXPECT_EQ(d.selection_1_array(), just({1}));
        d.apply_list2.user_click(2);
        d.apply_list2.user_click(2);
        d.id_ok.user_click();
    });
    EXPECT_EQ(dialog.selection_1_array(), just({1}));
    EXPECT_EQ(dialog.selection_2_array(), just({})) << "empty, which differs from none";
}

// Whatever was ticked, Escape and the close box both answer cancel and hand back no selection for
// either list.
TEST_F(ApplyDialogTest, EscapeAndTheCloseBoxHandBackNoSelection) {
    for (bool escape : {true, false}) {
        run(0, 0, [escape](APPLY_DIALOG& d) {
            d.apply_button1.user_click();
            d.apply_list2.user_click(1);
            ASSERT_TRUE(d.selection_1_array().has_value());
            if (escape) d.user_press_escape();
            else d.user_close();
        });
        EXPECT_EQ(dialog.result_id(), platform::answer::cancel);
        EXPECT_EQ(dialog.selection_1_array(), std::nullopt) << (escape ? "Escape" : "close box");
        EXPECT_EQ(dialog.selection_2_array(), std::nullopt) << (escape ? "Escape" : "close box");
    }
}

// The apply dialog opens from a button of another modal dialog. That owner is disabled while the
// apply dialog is up and active again once it closes. The selection is read right after
// activate_dialog returns.
TEST_F(ApplyDialogTest, OpensOverAnotherModalDialogAndGivesItBack) {
    class Owner : public MODAL_DIALOG {
    public:
        Owner(platform::Window* parent, FakeMainWindow& main)
            : MODAL_DIALOG(parent, [] {
                  platform::DialogTemplate t;
                  t.resource_id = 117;
                  t.width = 100;
                  t.height = 60;
                  t.controls = {platform::push_button(4716, "Apply Data", 10, 10, 60, 14),
                                platform::push_button(1, "OK", 10, 30, 60, 14, platform::control_style::default_button)};
                  return t;
              }()),
              main_(main), apply(this) {}
        void notify(platform::Control& c, int) override {
            if (c.id() != 4716) return;
            apply.activate_dialog(&main_, names(58, "Minor "), names(22, "Type "), 3, -1, "Apply");
            // value_or gives an empty copy when the apply dialog hands back no selection.
            copied = apply.selection_1_array().value_or(std::vector<std::int32_t>{});
        }
        FakeMainWindow& main_;
        APPLY_DIALOG apply;
        std::vector<std::int32_t> copied;
    } owner(&main, main);
    // Scripts serve dialogs in the order they open. This one drives the owner, whose button click
    // opens the apply dialog, and the next script drives that.
    headless.script_dialog([](Dialog& d) {
        d.control<platform::PushButton>(4716).user_click();
        EXPECT_TRUE(d.is_active());
        d.control<platform::PushButton>(1).user_click();
    });
    headless.script_dialog([&](Dialog& d) {
        EXPECT_EQ(&d, &owner.apply);
        EXPECT_FALSE(owner.enabled());
        static_cast<APPLY_DIALOG&>(d).apply_list1.user_click(57);
        d.user_press_enter();
    });
    EXPECT_EQ(owner.activate(), platform::answer::ok);
    // The preselected 3 and the clicked 57, the last of 58 entries, come back in ascending order.
    EXPECT_EQ(owner.copied, (std::vector<std::int32_t>{3, 57}));
}

// A preselection past the end of the list stops the dialog with a FatalFailure named after the
// dialog and the step that failed. Afterwards the dialog's window no longer exists.
TEST_F(ApplyDialogTest, AFailureIsLoggedUnderTheDialogAndOperation) {
    headless.script_dialog([](Dialog& d) { d.user_press_escape(); });
    try {
        dialog.activate_dialog(&main, names(6, "M"), {}, 9, -1, "Apply");
        FAIL() << "a preselection past the list must fail";
    } catch (const FatalFailure& f) {
        EXPECT_EQ(f.name, "apply_dialog: setup_dialog");
    }
    EXPECT_FALSE(dialog.exists());
}

}  // namespace
