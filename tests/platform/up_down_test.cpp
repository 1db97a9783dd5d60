// The up-down control: it steps a whole number shown in its buddy, the edit
// box made before it, and the buddy's text is where its position lives; on
// the headless backend and on the real widgets of the Qt backend.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/headless_backend.hpp"
#include "platform/platform.hpp"
#include "platform/qt/qt_backend.hpp"

using namespace platform;

namespace {

DialogTemplate pair_template() {
    DialogTemplate t;
    t.resource_id = 902;
    t.caption = "Up-down";
    t.width = 160;
    t.height = 60;
    t.controls = {edit_box(10, 10, 10, 40, 12, control_style::read_only),
                  up_down(11, 50, 10, 10, 12),
                  edit_box(12, 70, 10, 40, 12, control_style::read_only),
                  up_down(13, 110, 10, 10, 12),
                  push_button(1, "OK", 100, 40, 50, 14, control_style::default_button)};
    return t;
}

struct Heard {
    int id, code;
    bool operator==(const Heard&) const = default;
};

class Pair : public ModalDialog {
public:
    Pair() : ModalDialog(nullptr, pair_template()) {}
    std::vector<Heard> heard;
    EditBox& box() { return control<EditBox>(10); }
    UpDown& spin() { return control<UpDown>(11); }
    void setup_dialog() override {
        spin().set_range(-3, 2);
        spin().set_position(-5);
        control<UpDown>(13).set_range(0, 9);
    }
    void notify(Control& c, int code) override { heard.push_back({c.id(), code}); }
    // Changes of the buddies' texts only.
    std::vector<Heard> changes() const {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.code == notification::edit_change) out.push_back(h);
        return out;
    }
};

TEST(UpDown, ItsPositionLivesInItsBuddysTextAndStepsWithinItsRange) {
    HeadlessSession session;
    Pair d;
    session->script_dialog([&](Dialog&) {
        EXPECT_EQ(d.spin().buddy(), &d.box());
        EXPECT_EQ(d.box().spinner(), &d.spin()) << "paired with its buddy when the dialog was made";
        EXPECT_EQ(d.control<EditBox>(12).spinner(), &d.control<UpDown>(13));
        // Set in the set-up: clamped, written signed, and the buddy told.
        EXPECT_EQ(d.box().text(), "-3");
        EXPECT_EQ(d.changes(), (std::vector<Heard>{{10, notification::edit_change}}));
        EXPECT_EQ(d.spin().position(), -3);

        // The program's text in the buddy is the position.
        d.box().set_text("1");
        EXPECT_EQ(d.spin().position(), 1);
        d.box().set_text("77");
        EXPECT_EQ(d.spin().position(), 2) << "a number beyond the range reads as its limit";
        d.box().set_text("one");
        EXPECT_EQ(d.spin().position(), -3) << "text that is no number leaves the last position set";

        // The arrows: each step writes the buddy once; at a limit nothing
        // changes and nobody is told.
        struct Step {
            int delta;
            const char* text;
            std::size_t changes;
        };
        d.spin().set_position(1);
        d.heard.clear();
        for (const Step& s : {Step{1, "2", 1}, Step{1, "2", 1}, Step{-1, "1", 2}, Step{-1, "0", 3},
                              Step{-1, "-1", 4}, Step{-1, "-2", 5}, Step{-1, "-3", 6}, Step{-1, "-3", 6}}) {
            d.spin().user_step(s.delta);
            EXPECT_EQ(d.box().text(), s.text);
            EXPECT_EQ(d.changes().size(), s.changes);
        }
        // A new range neither moves the position nor writes the buddy.
        d.spin().set_range(-1, 0);
        EXPECT_EQ(d.box().text(), "-3");
        EXPECT_EQ(d.changes().size(), 6u);
        d.spin().user_step(1);
        EXPECT_EQ(d.box().text(), "0") << "the step starts from the position within the new range";
        // A disabled control takes no steps.
        d.spin().enable(false);
        d.spin().user_step(-1);
        EXPECT_EQ(d.box().text(), "0");
        static_cast<ModalDialog&>(d).terminate(answer::ok);
    });
    EXPECT_EQ(d.activate(), answer::ok);
}

TEST(UpDown, EveryShowingStartsFromTheDefaultRange) {
    HeadlessSession session;
    Pair d;
    session->script_dialog([&](Dialog&) {
        EXPECT_EQ(d.control<UpDown>(13).maximum(), 9);
        d.terminate(answer::ok);
    });
    d.activate();
    EXPECT_EQ(d.control<UpDown>(13).maximum(), 9) << "kept after the showing";
    d.control<UpDown>(13).reset();
    EXPECT_EQ(d.control<UpDown>(13).maximum(), 100);
    EXPECT_STREQ(kind_name(ControlKind::up_down), "up-down control");
}

// A box's keys press the spinner it is paired with and no other: the
// control after it in the template is no spinner of its own, a bar listed
// far from its box is one once paired, and only a bar or an up-down control
// of the box's own dialog can be paired.
TEST(SpinKeys, ABoxsKeysPressOnlyTheSpinnerItIsPairedWith) {
    DialogTemplate t;
    t.resource_id = 903;
    t.caption = "Spin keys";
    t.width = 200;
    t.height = 60;
    // Every box first, then every bar: the bar after box 21 belongs to box 20.
    t.controls = {edit_box(20, 10, 10, 40, 12), edit_box(21, 10, 30, 40, 12), scroll_bar(30, 50, 10, 10, 12),
                  scroll_bar(31, 50, 30, 10, 12), static_text(40, "", 70, 10, 40, 8)};
    struct Bars : ModalDialog {
        explicit Bars(DialogTemplate t) : ModalDialog(nullptr, std::move(t)) {}
        std::vector<Heard> heard;  // bar id, code
        void on_vertical_scroll_control(int code, int, ScrollBar& bar) override { heard.push_back({bar.id(), code}); }
    } d(t);
    EXPECT_EQ(d.control<EditBox>(21).spinner(), nullptr);
    HeadlessSession session;
    session->script_dialog([&](Dialog&) {
        EXPECT_FALSE(user_spin_key(d.control<EditBox>(21), virtual_key::up)) << "no pairing: the key is the box's";
        EXPECT_TRUE(d.heard.empty());
        d.pair_spinner(20, 30);
        d.pair_spinner(21, 31);
        EXPECT_TRUE(user_spin_key(d.control<EditBox>(21), virtual_key::up));
        EXPECT_TRUE(user_spin_key(d.control<EditBox>(20), virtual_key::down));
        EXPECT_EQ(d.heard, (std::vector<Heard>{{31, scroll_code::line_up},
                                               {31, scroll_code::end_scroll},
                                               {30, scroll_code::line_down},
                                               {30, scroll_code::end_scroll}}));
        d.heard.clear();
        EXPECT_TRUE(user_spin_key(d.control<EditBox>(20), virtual_key::prior));
        EXPECT_EQ(d.heard.size(), 11u) << "ten arrow presses and the end";
        EXPECT_FALSE(user_spin_key(d.control<EditBox>(20), virtual_key::left)) << "no spinner key";
        d.terminate(answer::ok);
    });
    d.activate();
    EXPECT_EQ(d.control<EditBox>(20).spinner(), &d.control<ScrollBar>(30)) << "a new showing keeps the pairing";
    EXPECT_THROW(d.pair_spinner(20, 40), std::logic_error) << "a static text spins nothing";
    EXPECT_THROW(d.pair_spinner(30, 31), std::logic_error) << "only an edit box has a spinner";
    Pair other;
    EXPECT_THROW(d.control<EditBox>(20).set_spinner(&other.spin()), std::invalid_argument)
        << "a control of another dialog";
}

class QtUpDown : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
    int argc = 1;
    char name[16] = "platform_tests";
    char* argv[2] = {name, nullptr};
    qt::Application application{argc, argv};
};

std::string shown_text(const Window& w, int id) {
    for (const qt::WidgetState& s : qt::window_state(w).widgets)
        if (s.id == id) return s.text;
    return "(none)";
}

TEST_F(QtUpDown, RealArrowsAndArrowKeysStepTheBuddy) {
    Pair d;
    qt::post([&] {
        const Rect arrows = d.spin().rect();
        const Point upper{arrows.left + arrows.width() / 2, arrows.top + 2};
        const Point lower{arrows.left + arrows.width() / 2, arrows.bottom - 2};
        EXPECT_EQ(shown_text(d, 10), "-3");
        d.heard.clear();
        qt::click_at(d, upper);
        qt::click_at(d, upper);
        EXPECT_EQ(d.spin().position(), -1);
        EXPECT_EQ(shown_text(d, 10), "-1");
        qt::click_at(d, lower);
        EXPECT_EQ(shown_text(d, 10), "-2");
        EXPECT_EQ(d.changes(), (std::vector<Heard>(3, Heard{10, notification::edit_change})));

        // Up and Down in the buddy press the arrows too.
        qt::click_at(d, {d.box().rect().left + 5, d.box().rect().top + 5});
        qt::press_key(d, virtual_key::up);
        qt::press_key(d, virtual_key::up);
        qt::press_key(d, virtual_key::down);
        EXPECT_EQ(d.box().text(), "-1");
        EXPECT_EQ(shown_text(d, 10), "-1");

        // Page Up and Page Down step ten, stopping at the limits.
        d.spin().set_range(-10, 15);
        qt::press_key(d, virtual_key::prior);
        EXPECT_EQ(d.box().text(), "9");
        qt::press_key(d, virtual_key::prior);
        EXPECT_EQ(shown_text(d, 10), "15") << "the maximum";
        qt::press_key(d, virtual_key::next);
        qt::press_key(d, virtual_key::next);
        EXPECT_EQ(d.box().text(), "-5");
        qt::press_key(d, virtual_key::next);
        EXPECT_EQ(shown_text(d, 10), "-10") << "the minimum";
        // The wheel over the arrows steps as they do.
        qt::turn_wheel(d, {arrows.left + arrows.width() / 2, arrows.top + arrows.height() / 2}, 2);
        EXPECT_EQ(shown_text(d, 10), "-8");
        d.spin().set_range(-3, 2);
        d.box().set_text("-1");

        // The program's text shows, and is the position the arrows go on from.
        d.box().set_text("2");
        qt::click_at(d, upper);
        EXPECT_EQ(shown_text(d, 10), "2") << "2 is the maximum";
        d.spin().enable(false);
        qt::click_at(d, lower);
        EXPECT_EQ(d.box().text(), "2") << "a disabled control's arrows do nothing";
        qt::press_key(d, virtual_key::escape);
    });
    EXPECT_EQ(d.activate(), answer::cancel);
}

}  // namespace
