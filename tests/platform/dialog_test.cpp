// Dialogs as the editor's dialogs use them: templates, set-up before the
// window shows, the notification rules, OK, Cancel, Enter, Escape and the
// close box, nested modal dialogs and timers that go on meanwhile.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "platform/headless_backend.hpp"

using namespace platform;

namespace {

// Ids 10 to 19 are the working controls, 1 is the default OK button and -1 a label. Radio 16
// starts a group that 17 joins, while 18 starts a group of its own. Sizes are in dialog units,
// which the template maps to pixels through its base units.
DialogTemplate sample_template() {
    DialogTemplate t;
    t.resource_id = 900;
    t.caption = "Sample";
    t.width = 200;
    t.height = 120;
    t.controls = {
        edit_box(10, 10, 10, 40, 12, control_style::digits_only),
        scroll_bar(11, 52, 10, 12, 12),
        list_box(12, 10, 30, 80, 60),
        list_box(13, 100, 30, 80, 60, control_style::multiple_selection),
        combo_box(14, 100, 10, 80, 60),
        check_box(15, "Check", 10, 95, 50, 10),
        radio_button(16, "A", 70, 95, 30, 10, control_style::group),
        radio_button(17, "B", 100, 95, 30, 10),
        radio_button(18, "C", 130, 95, 30, 10, control_style::group),
        push_button(19, "More", 10, 105, 40, 12),
        push_button(1, "OK", 150, 105, 40, 12, control_style::default_button),
        static_text(-1, "Label", 60, 10, 30, 8),
    };
    return t;
}

// One notification as a pair of control id and code; == and << let EXPECT_EQ compare vectors of
// them and print them on failure.
struct Heard {
    int control;
    int code;
    friend bool operator==(const Heard&, const Heard&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Heard& h) {
        return o << "(" << h.control << ", " << h.code << ")";
    }
};

// A dialog that records what reaches it, and runs a set-up given by the test.
class Recorder : public ModalDialog {
public:
    // Every Recorder is built from the same template, so the ids below hold for each.
    explicit Recorder(Window* parent = nullptr) : ModalDialog(parent, sample_template()) {}
    std::vector<Heard> heard;
    std::vector<std::string> events;
    // The test's set-up hook, called from setup_dialog after the event is recorded.
    std::function<void(Recorder&)> setup;
    std::function<void(Recorder&, Control&, int)> on_notify;
    // control<T> looks a control up by its template id and type; it throws logic_error for the
    // wrong type and out_of_range for an unknown id.
    EditBox& edit() { return control<EditBox>(10); }
    ScrollBar& bar() { return control<ScrollBar>(11); }
    ListBox& single() { return control<ListBox>(12); }
    ListBox& multiple() { return control<ListBox>(13); }
    ComboBox& combo() { return control<ComboBox>(14); }

    void setup_dialog() override {
        events.push_back(visible() ? "setup visible" : "setup hidden");
        if (setup) setup(*this);
    }
    void notify(Control& c, int code) override {
        heard.push_back({c.id(), code});
        if (on_notify) on_notify(*this, c, code);
    }
    void on_vertical_scroll_control(int code, int position, ScrollBar& b) override {
        events.push_back("scroll " + std::to_string(code) + " " + std::to_string(position) + " " +
                         std::to_string(b.id()));
    }
    void on_ok() override {
        events.push_back("ok");
        // The base is expected to end the dialog, since the tests expect activate to return
        // answer::ok after "ok" is recorded.
        ModalDialog::on_ok();
    }
    void on_cancel() override {
        events.push_back("cancel");
        ModalDialog::on_cancel();
    }
    void on_timer(std::int32_t id) override { events.push_back("timer " + std::to_string(id)); }
};

// headless is initialised from session, so session must stay declared before it.
class DialogTest : public ::testing::Test {
protected:
    HeadlessSession session;
    HeadlessBackend& headless = session.backend();
};

TEST_F(DialogTest, TemplatesMapDialogUnitsThroughTheFont) {
    DialogTemplate t = sample_template();
    // For example, x 24 becomes 24*6/4 = 36, y 24 becomes 24*13/8 = 39, and the right edge at
    // 24+108 units becomes 198; the client size is 200*6/4 = 300 by 120*13/8 = 195.
    EXPECT_EQ(t.base_units(), (Size{6, 13}));
    // Four horizontal units are six pixels, eight vertical ones thirteen.
    EXPECT_EQ(t.to_pixels(24, 24, 108, 300), (Rect{36, 39, 198, 527}));
    EXPECT_EQ(t.client_size(), (Size{300, 195}));
    Recorder d;
    // The bar at (52, 10) units maps to a left edge at 52*6/4 = 78 and a top at 10*13/8, or 16
    // pixels.
    EXPECT_EQ(d.control<ScrollBar>(11).rect(), (Rect{78, 16, 96, 36}));
    EXPECT_TRUE(d.control<ScrollBar>(11).arrows_only());
    EXPECT_THROW(d.control<ListBox>(10), std::logic_error);
    EXPECT_THROW(d.control<EditBox>(99), std::out_of_range);
}

TEST_F(DialogTest, SetupRunsBeforeTheWindowShowsAndEditTextAlwaysNotifies) {
    Recorder d;
    d.setup = [](Recorder& r) {
        r.edit().set_text("12");
        r.edit().set_text("12");  // unchanged: notifies again
        r.single().add("a");
        r.single().set_selection(0);
        r.multiple().add("x");
        r.multiple().set_selected(0, true);
        r.combo().add("c");
        r.combo().set_selection(0);
        r.control<CheckBox>(15).set_checked(true);
        r.bar().set_range(0, 10);
        r.bar().set_position(4);
        r.control<StaticText>(-1).enable(false);
        r.single().show(false);
        r.single().show(true);
    };
    // A script runs while its dialog is modal; Escape ends this one with answer::cancel.
    headless.script_dialog([](Dialog& dlg) { dlg.user_press_escape(); });
    EXPECT_EQ(d.activate(), answer::cancel);
    // The set-up ran while the window was still hidden.
    EXPECT_EQ(d.events.front(), "setup hidden");
    // Of all the program's changes in the set-up, only set_text notifies, once per call, even when
    // the text is unchanged.
    std::vector<Heard> expected{{10, notification::edit_change}, {10, notification::edit_change}};
    EXPECT_EQ(d.heard, expected);
}

TEST_F(DialogTest, EveryShowingStartsFromTheTemplate) {
    Recorder d;
    d.setup = [](Recorder& r) {
        // "kept?" is added only to an empty list, so a list that kept its rows from an earlier
        // showing would grow to 3 instead of 2.
        if (r.single().count() == 0) r.single().add("kept?");
        r.single().add("row");
    };
    headless.script_dialog([](Dialog& dlg) {
        auto& r = static_cast<Recorder&>(dlg);
        r.edit().user_type("5");
        r.control<CheckBox>(15).user_click();
        r.single().show(false);
        r.control<PushButton>(1).user_click();
    });
    d.activate();
    // The controls can still be read after the dialog's window is gone.
    EXPECT_EQ(d.single().count(), 2);
    EXPECT_FALSE(d.exists());
    headless.script_dialog([](Dialog& dlg) {
        auto& r = static_cast<Recorder&>(dlg);
        EXPECT_EQ(r.single().count(), 2);
        EXPECT_TRUE(r.single().visible());
        // Text typed and a box checked in the first showing are not carried into the second.
        EXPECT_EQ(r.edit().text(), "");
        EXPECT_FALSE(r.control<CheckBox>(15).checked());
        dlg.user_close();
    });
    EXPECT_EQ(d.activate(), answer::cancel);
}

TEST_F(DialogTest, OkEnterEscapeAndTheCloseBox) {
    struct Case {
        const char* name;
        std::function<void(Recorder&)> act;
        int result;
        const char* event;
    };
    std::vector<Case> cases{
        {"OK button", [](Recorder& r) { r.control<PushButton>(1).user_click(); }, answer::ok, "ok"},
        {"Enter on the default button", [](Recorder& r) { r.user_press_enter(); }, answer::ok, "ok"},
        {"Enter in the edit box", [](Recorder& r) { r.edit().user_focus(); r.user_press_enter(); }, answer::ok, "ok"},
        {"Escape", [](Recorder& r) { r.user_press_escape(); }, answer::cancel, "cancel"},
        {"close box", [](Recorder& r) { r.user_close(); }, answer::cancel, "cancel"},
    };
    // Each case gets a fresh Recorder, so events.back() is that case's ending.
    for (const Case& c : cases) {
        Recorder d;
        headless.script_dialog([&](Dialog& dlg) { c.act(static_cast<Recorder&>(dlg)); });
        EXPECT_EQ(d.activate(), c.result) << c.name;
        EXPECT_EQ(d.events.back(), c.event) << c.name;
        EXPECT_TRUE(d.heard.empty() || d.heard.back().control != 1) << c.name << ": OK reaches on_ok, not notify";
    }
}

TEST_F(DialogTest, EnterPressesTheFocusedButton) {
    Recorder d;
    headless.script_dialog([](Dialog& dlg) {
        auto& r = static_cast<Recorder&>(dlg);
        // Enter goes to the focused push button, not the default one, so the dialog stays open.
        r.control<PushButton>(19).set_focus();
        r.user_press_enter();
        EXPECT_FALSE(r.ended());
        r.control<PushButton>(1).enable(false);
        r.edit().set_focus();
        r.user_press_enter();  // the default button is disabled: nothing
        EXPECT_FALSE(r.ended());
        r.user_press_escape();
    });
    d.activate();
    int clicks = 0;
    // Exactly one click on 19 is expected: the first Enter, and not the second.
    for (const Heard& h : d.heard) clicks += h == Heard{19, notification::button_clicked};
    EXPECT_EQ(clicks, 1);
}

TEST_F(DialogTest, UserActionsNotifyOnceEachAndAfterTheStateChanged) {
    Recorder d;
    d.setup = [](Recorder& r) {
        for (const char* s : {"a", "b", "c"}) {
            r.single().add(s);
            r.multiple().add(s);
            r.combo().add(s);
        }
    };
    // Each handler runs after the control's state has changed, so these checks read the new
    // values.
    d.on_notify = [](Recorder& r, Control& c, int code) {
        // Each handler sees the new state already.
        if (c.id() == 15 && code == notification::button_clicked) {
            EXPECT_TRUE(r.control<CheckBox>(15).checked());
        }
        if (c.id() == 12 && code == notification::list_selection_change) {
            EXPECT_EQ(r.single().selection(), 2);
        }
        if (c.id() == 14 && code == notification::combo_selection_change) {
            EXPECT_EQ(r.combo().selection(), 1);
        }
    };
    headless.script_dialog([](Dialog& dlg) {
        auto& r = static_cast<Recorder&>(dlg);
        // Clears what came before the script, so that only the user actions below are compared.
        r.heard.clear();
        r.control<CheckBox>(15).user_click();
        r.single().user_click(2);
        r.multiple().user_click(0);
        r.multiple().user_click(2);
        r.multiple().user_click(0);
        r.combo().user_select(1);
        r.user_press_escape();
    });
    d.activate();
    using namespace notification;
    // A click on a list first gives it the focus, and the focus leaves again when the next control
    // is clicked. The combo box reports focus, drop-down, selection and close-up. The check box
    // click reports only the click. No kill-focus follows for 14, because Escape ends the dialog.
    std::vector<Heard> expected{{15, button_clicked},        {12, list_set_focus},  {12, list_selection_change},
                                {12, list_kill_focus},       {13, list_set_focus},  {13, list_selection_change},
                                {13, list_selection_change}, {13, list_selection_change}, {13, list_kill_focus},
                                {14, combo_set_focus},       {14, combo_drop_down}, {14, combo_selection_change},
                                {14, combo_close_up}};
    EXPECT_EQ(d.heard, expected);
    // Clicks toggle entries in the multiple-selection list: 0 on, 2 on, then 0 off, which leaves
    // only 2.
    EXPECT_EQ(d.multiple().selected_positions(), (std::vector<int>{2}));
}

TEST_F(DialogTest, RadioButtonsKeepToTheirGroup) {
    Recorder d;
    headless.script_dialog([](Dialog& dlg) {
        auto& a = dlg.control<RadioButton>(16);
        auto& b = dlg.control<RadioButton>(17);
        auto& c = dlg.control<RadioButton>(18);
        // Checked by the program, so it adds no notification.
        c.set_checked(true);
        a.user_click();
        EXPECT_TRUE(a.checked());
        b.user_click();
        EXPECT_FALSE(a.checked());
        EXPECT_TRUE(b.checked());
        EXPECT_TRUE(c.checked()) << "C starts a group of its own";
        dlg.user_press_escape();
    });
    d.activate();
    // Only the two user clicks notify.
    EXPECT_EQ(d.heard.size(), 2u);
}

TEST_F(DialogTest, FocusFromTheProgramNotifiesAtOnceEvenDuringSetup) {
    Recorder d;
    d.setup = [](Recorder& r) {
        r.single().add("first");
        r.single().set_selection(0);
        r.single().set_focus();
        EXPECT_EQ(r.heard.size(), 1u) << "the focus notification arrives inside set_focus";
        r.single().set_focus();  // it has the focus already: nothing
    };
    headless.script_dialog([](Dialog& dlg) {
        auto& r = static_cast<Recorder&>(dlg);
        EXPECT_TRUE(r.single().has_focus()) << "the framework keeps the focus that the set-up chose";
        r.edit().set_focus();
        r.user_press_escape();
    });
    d.activate();
    using namespace notification;
    // The framework does not move the focus again after the set-up, so the next notifications come
    // from the script's set_focus call.
    std::vector<Heard> expected{{12, list_set_focus}, {12, list_kill_focus}, {10, edit_set_focus}};
    EXPECT_EQ(d.heard, expected);
}

TEST_F(DialogTest, TheFirstFocusGoesToTheDefaultButtonSilently) {
    Recorder d;
    headless.script_dialog([](Dialog& dlg) {
        // With no focus chosen in the set-up, the default button takes it and nothing is notified.
        EXPECT_TRUE(dlg.control<PushButton>(1).has_focus());
        dlg.user_press_escape();
    });
    d.activate();
    EXPECT_TRUE(d.heard.empty());
}

TEST_F(DialogTest, DisabledAndHiddenControlsTakeNoInput) {
    Recorder d;
    d.setup = [](Recorder& r) {
        r.single().add("a");
        r.combo().add("a");
    };
    headless.script_dialog([](Dialog& dlg) {
        auto& r = static_cast<Recorder&>(dlg);
        r.heard.clear();
        // Each input below is blocked by one state: a disabled check box, a disabled list (for
        // both the click and program focus), a hidden combo box, a read-only edit box and a
        // disabled bar.
        r.control<CheckBox>(15).enable(false);
        r.control<CheckBox>(15).user_click();
        r.single().enable(false);
        r.single().user_click(0);
        r.single().set_focus();
        r.combo().show(false);
        r.combo().user_select(0);
        r.edit().set_read_only(true);
        r.edit().user_type("7");
        r.bar().enable(false);
        r.bar().user_line_up();
        EXPECT_TRUE(r.heard.empty());
        EXPECT_FALSE(r.control<CheckBox>(15).checked());
        EXPECT_EQ(r.single().selection(), -1);
        // The program may still write a disabled edit box, and it notifies.
        r.edit().enable(false);
        r.edit().set_text("3");
        EXPECT_EQ(r.heard.size(), 1u);
        r.user_press_escape();
    });
    d.activate();
}

TEST_F(DialogTest, EditTypingLimitAndDigitsNeverCutProgramText) {
    Recorder d;
    headless.script_dialog([](Dialog& dlg) {
        auto& r = static_cast<Recorder&>(dlg);
        EditBox& e = r.edit();
        // The limit of 4 applies to typing; text set by the program may be longer.
        e.limit_text(4);
        e.set_text("0.35-long text");
        EXPECT_EQ(e.text(), "0.35-long text") << "program text is kept whole";
        r.heard.clear();
        e.user_type("9");
        EXPECT_EQ(e.text(), "0.35-long text") << "no typing past the limit";
        // Typing over "12a345" keeps 1 and 2, refuses the letter, keeps 3 and 4, and refuses 5 at
        // the limit, which gives "1234" with four changes.
        e.user_type_over("12a345");
        EXPECT_EQ(e.text(), "1234") << "digits only, up to four";
        int changes = 0;
        for (const Heard& h : r.heard) changes += h.code == notification::edit_change;
        EXPECT_EQ(changes, 4) << "one change per accepted keystroke";
        e.user_type_over("");
        EXPECT_EQ(e.text(), "");
        // user_edit returns whether the whole edit was accepted.
        EXPECT_FALSE(e.user_edit("1x")) << "a toolkit edit that adds a letter is refused";
        EXPECT_TRUE(e.user_edit("12"));
        r.user_press_escape();
    });
    d.activate();
}

TEST_F(DialogTest, SpinnerArrowsReportCodesAndNeverMoveTheBar) {
    Recorder d;
    headless.script_dialog([](Dialog& dlg) {
        auto& r = static_cast<Recorder&>(dlg);
        ScrollBar& b = r.bar();
        b.set_range(0, 20);
        b.set_page(1);
        b.set_position(7);
        r.events.clear();
        // Each arrow reports its own code with position 0 and then code 8. The drag reports 5 and
        // then 4, both with the target 15, and then code 8.
        b.user_line_up();
        b.user_line_down();
        b.user_drag_thumb(15);
        // The bar only reports the movement; its position stays 7 until the program sets it.
        EXPECT_EQ(b.position(), 7);
        std::vector<std::string> expected{"scroll 0 0 11",  "scroll 8 0 11", "scroll 1 0 11", "scroll 8 0 11",
                                          "scroll 5 15 11", "scroll 4 15 11", "scroll 8 0 11"};
        EXPECT_EQ(r.events, expected);
        r.user_press_escape();
    });
    d.activate();
}

TEST_F(DialogTest, ScrollPositionsAreClampedToTheRangeAndPage) {
    Recorder d;
    headless.script_dialog([](Dialog& dlg) {
        ScrollBar& b = static_cast<Recorder&>(dlg).bar();
        struct Case {
            int min, max, page, set, expected;
        };
        constexpr int least = std::numeric_limits<int>::min(), most = std::numeric_limits<int>::max();
        // The highest allowed position is max - page + 1: 100 - 10 + 1 = 91, and most - 10 + 1 =
        // most - 9, with no overflow. A page of 0 acts like a page of 1, and values below the
        // range clamp to min.
        for (Case c : {Case{0, 100, 1, 102, 100}, Case{0, 100, 10, 95, 91}, Case{0, 100, 0, 100, 100},
                       Case{1, 30, 1, -4, 1}, Case{0, 0, 1, 5, 0}, Case{-1, 9999, 1, 9999, 9999},
                       // A range over a stored value at an extreme of int.
                       Case{0, most, 1, most, most}, Case{least, most, 10, least, least},
                       Case{least, most, 10, most, most - 9}}) {
            b.set_range(c.min, c.max);
            b.set_page(c.page);
            b.set_position(c.set);
            EXPECT_EQ(b.position(), c.expected) << c.min << ".." << c.max << " page " << c.page << " set " << c.set;
        }
        b.set_range(0, 100);
        b.set_page(1);
        b.set_position(80);
        b.set_range(0, 50);
        EXPECT_EQ(b.position(), 50) << "a new range clamps the position again";
        dlg.user_press_escape();
    });
    d.activate();
}

TEST_F(DialogTest, ListsKeepInsertionOrderDataAndSelections) {
    Recorder d;
    headless.script_dialog([](Dialog& dlg) {
        auto& r = static_cast<Recorder&>(dlg);
        ListBox& l = r.multiple();
        l.add("zulu");
        l.add("alpha");
        // Inserting at 1 moves "alpha" to position 2, so the data 42 goes on "alpha".
        l.insert(1, "mike");
        l.set_entry_data(2, 42);
        EXPECT_EQ(l.entry_text(0), "zulu");
        EXPECT_EQ(l.entry_text(1), "mike");
        EXPECT_EQ(l.entry_data(2), 42);
        // Position -1 selects every entry.
        l.set_selected(-1, true);
        EXPECT_EQ(l.selected_positions(), (std::vector<int>{0, 1, 2}));
        l.remove(1);
        // Removing "mike" keeps the others selected and renumbers them 0 and 1.
        EXPECT_EQ(l.selected_positions(), (std::vector<int>{0, 1}));
        l.reset_content();
        EXPECT_EQ(l.selected_count(), 0);
        ListBox& s = r.single();
        s.add("a");
        s.add("b");
        s.set_selection(1);
        // In a single-selection list, selecting another entry replaces the selection.
        s.set_selected(0, true);
        EXPECT_EQ(s.selection(), 0) << "a single-selection list holds one selection";
        s.set_selection(-1);
        EXPECT_EQ(s.selection(), -1);
        EXPECT_THROW(s.entry_text(5), std::out_of_range);
        r.user_press_escape();
    });
    d.activate();
}

TEST_F(DialogTest, ModalDialogsNestAndTheirParentsTakeNoInputMeanwhile) {
    FrameWindow main;
    main.create("Main", Rect::from_size(0, 0, 640, 480));
    main.show();
    Recorder outer(&main);
    Recorder inner(&outer);
    // Clicking 19 in the outer dialog runs the inner one modally, inside the outer dialog's
    // notification.
    outer.on_notify = [&](Recorder&, Control& c, int) {
        if (c.id() == 19) {
            EXPECT_EQ(inner.activate(), answer::ok);
        }
    };
    // Scripts are used in the order the dialogs start: this one for the outer dialog, and the next
    // one for the inner dialog started by the click.
    headless.script_dialog([&](Dialog& dlg) {
        EXPECT_FALSE(main.enabled());
        dlg.control<PushButton>(19).user_click();
        EXPECT_TRUE(dlg.enabled());
        EXPECT_TRUE(dlg.is_active()) << "the outer dialog is active again";
        dlg.user_press_escape();
    });
    headless.script_dialog([&](Dialog& dlg) {
        EXPECT_EQ(&dlg, &inner);
        EXPECT_EQ(headless.modal_depth(), 2);
        EXPECT_FALSE(outer.enabled());
        // While the inner dialog runs, clicks and Escape on the outer one are ignored.
        outer.control<PushButton>(19).user_click();  // the outer dialog is inert
        outer.user_press_escape();
        EXPECT_FALSE(outer.ended());
        dlg.user_press_enter();
    });
    EXPECT_EQ(outer.activate(), answer::cancel);
    // Ending the outer dialog enables and activates the main window again.
    EXPECT_TRUE(main.enabled());
    EXPECT_TRUE(main.is_active());
}

TEST_F(DialogTest, TimersOfEveryWindowTickWhileADialogRuns) {
    class Ticking : public FrameWindow {
    public:
        std::vector<std::int32_t> ticks;
        void on_timer(std::int32_t id) override { ticks.push_back(id); }
    } main;
    main.create("Main", Rect::from_size(0, 0, 640, 480));
    // With every timer counted from the same start, advancing 110 fires 5 at 55, 1 at 100 and 5 at
    // 110, and the dialog's 25 fires at 25, 50, 75 and 100.
    main.set_timer(1, 100);
    main.set_timer(5, 55);
    main.show();
    Recorder d(&main);
    headless.script_dialog([&](Dialog& dlg) {
        dlg.set_timer(-1, 25);
        headless.advance(110);
        dlg.user_press_escape();
    });
    d.activate();
    EXPECT_EQ(main.ticks, (std::vector<std::int32_t>{5, 1, 5}));
    int fades = 0;
    for (const auto& e : d.events) fades += e == "timer -1";
    EXPECT_EQ(fades, 4);
    // At 210 the main window has also had 5 at 165 and 1 at 200, five ticks in all, while the
    // dialog's timer no longer fires.
    headless.advance(100);
    EXPECT_EQ(main.ticks.size(), 5u) << "the dialog's timer died with its window";
    EXPECT_FALSE(d.has_timer(-1));
}

TEST_F(DialogTest, EndingDuringSetupNeverShowsTheDialog) {
    Recorder d;
    // Ending in the set-up makes activate return that answer without showing the window or taking
    // a script.
    d.setup = [](Recorder& r) { r.terminate(answer::ok); };
    EXPECT_EQ(d.activate(), answer::ok);
    EXPECT_TRUE(headless.modal_dialogs().empty());
}

TEST_F(DialogTest, ScriptFaultsAreReportedNotHung) {
    Recorder d;
    // With no script queued, activate throws and destroys the window.
    EXPECT_THROW(d.activate(), ScriptFault);
    EXPECT_FALSE(d.exists());
    // A script that never ends the dialog also throws, and the dialog is no longer running
    // afterwards.
    headless.script_dialog([](Dialog&) {});
    EXPECT_THROW(d.activate(), ScriptFault);
    EXPECT_FALSE(d.running());
}

TEST_F(DialogTest, ModelessDialogsLiveBesideTheMainWindow) {
    FrameWindow main;
    main.create("Main", Rect::from_size(0, 0, 640, 480));
    main.show();
    class Tool : public ModelessDialog {
    public:
        explicit Tool(Window* parent) : ModelessDialog(parent, sample_template()) {}
        std::vector<Point> moves;
        void setup_dialog() override { set_position({100, 50}); }
        void on_move(int x, int y) override { moves.push_back({x, y}); }
    } tool(&main);
    // A modeless activate returns while the dialog stays open, and the main window remains
    // enabled.
    tool.activate();
    EXPECT_TRUE(tool.visible());
    EXPECT_TRUE(main.enabled());
    ASSERT_FALSE(tool.moves.empty());
    // A moved window reports where its client area now is.
    EXPECT_EQ(tool.moves.back(), (Point{103, 72}));
    // Escape destroys the modeless dialog and leaves answer::cancel as its result.
    tool.user_press_escape();
    EXPECT_FALSE(tool.exists());
    EXPECT_EQ(tool.result_id(), answer::cancel);
}

}  // namespace
