// The Qt backend off screen: what the user does on the real widgets reaches
// the window model as the same notifications the headless tests drive, and
// the widgets show what the model holds.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "platform/qt/qt_backend.hpp"

using namespace platform;

namespace {

DialogTemplate controls_template() {
    DialogTemplate t;
    t.resource_id = 901;
    t.caption = "Controls";
    t.width = 220;
    t.height = 150;
    t.controls = {
        edit_box(10, 10, 10, 30, 12, control_style::read_only | control_style::digits_only | control_style::right_aligned),
        scroll_bar(11, 42, 10, 12, 12),
        edit_box(12, 70, 10, 60, 12, control_style::digits_only),
        list_box(13, 10, 30, 80, 60, control_style::multiple_selection),
        list_box(14, 100, 30, 80, 60),
        check_box(15, "Italic", 10, 95, 50, 10),
        radio_button(16, "A", 70, 95, 30, 10, control_style::group),
        radio_button(17, "B", 100, 95, 30, 10),
        combo_box(18, 140, 10, 70, 60),
        push_button(1, "OK", 160, 130, 50, 14, control_style::default_button),
    };
    return t;
}

struct Heard {
    int id, code;
    bool operator==(const Heard&) const = default;
};

class Spinner : public ModalDialog {
public:
    Spinner() : ModalDialog(nullptr, controls_template()) { pair_spinner(10, 11); }
    std::vector<Heard> heard;
    std::vector<int> codes;
    void setup_dialog() override {
        auto& bar = control<ScrollBar>(11);
        bar.set_range(0, 10);
        bar.set_page(1);
        bar.set_position(9);
        control<EditBox>(10).set_text("9");
        control<EditBox>(12).limit_text(3);
        for (const char* s : {"a", "b", "c"}) {
            control<ListBox>(13).add(s);
            control<ListBox>(14).add(s);
            control<ComboBox>(18).add(s);
        }
        control<ComboBox>(18).set_selection(2);
    }
    void notify(Control& c, int code) override { heard.push_back({c.id(), code}); }
    // The upper arrow raises the value, within the range.
    void on_vertical_scroll_control(int code, int, ScrollBar& bar) override {
        codes.push_back(code);
        if (code == scroll_code::line_up) bar.set_position(bar.position() + 1);
        if (code == scroll_code::line_down) bar.set_position(bar.position() - 1);
        control<EditBox>(10).set_text(std::to_string(bar.position()));
    }
};

Point centre_of(const Rect& r) {
    return {r.left + r.width() / 2, r.top + r.height() / 2};
}

const qt::WidgetState& widget(const qt::WindowState& s, int id) {
    return *std::find_if(s.widgets.begin(), s.widgets.end(), [id](const auto& w) { return w.id == id; });
}

class QtControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
    int argc = 1;
    char name[16] = "platform_tests";
    char* argv[2] = {name, nullptr};
    qt::Application application{argc, argv};
};

TEST_F(QtControls, UserInputOnRealWidgetsFollowsTheModelsRules) {
    Spinner d;
    qt::post([&] {
        const Rect arrows = d.control<ScrollBar>(11).rect();
        // The upper arrow twice: the second step is clamped at the maximum.
        for (int i = 0; i < 2; ++i) qt::click_at(d, {arrows.left + arrows.width() / 2, arrows.top + 2});
        EXPECT_EQ(d.control<ScrollBar>(11).position(), 10);
        qt::click_at(d, {arrows.left + arrows.width() / 2, arrows.bottom - 2});
        EXPECT_EQ(d.control<EditBox>(10).text(), "9");
        EXPECT_EQ(d.codes, (std::vector<int>{0, 8, 0, 8, 1, 8}));
        EXPECT_EQ(widget(qt::window_state(d), 10).text, "9");

        // Typing into the digits-only box limited to three characters.
        d.heard.clear();
        qt::click_at(d, centre_of(d.control<EditBox>(12).rect()));
        qt::type_text(d, "4x5678");
        EXPECT_EQ(d.control<EditBox>(12).text(), "456");
        EXPECT_EQ(widget(qt::window_state(d), 12).text, "456");
        int changes = 0;
        for (const Heard& h : d.heard) changes += h.code == notification::edit_change;
        EXPECT_EQ(changes, 3);
        EXPECT_EQ(d.heard.front(), (Heard{12, notification::edit_set_focus}));

        // A click toggles an entry of the multiple-selection list.
        const Rect multi = d.control<ListBox>(13).rect();
        Point second{multi.left + 10, multi.top + 4 + 16 + 6};
        qt::click_at(d, second);
        qt::click_at(d, {multi.left + 10, multi.top + 8});
        qt::click_at(d, second);
        EXPECT_EQ(d.control<ListBox>(13).selected_positions(), (std::vector<int>{0}));
        EXPECT_EQ(widget(qt::window_state(d), 13).selected, (std::vector<int>{0}));

        // A single-selection list moves with the arrow keys.
        qt::click_at(d, {d.control<ListBox>(14).rect().left + 10, d.control<ListBox>(14).rect().top + 8});
        qt::press_key(d, virtual_key::down);
        EXPECT_EQ(d.control<ListBox>(14).selection(), 1);
        EXPECT_EQ(widget(qt::window_state(d), 14).selected, (std::vector<int>{1}));

        // Check box and radio buttons.
        qt::click_control(d, 15);
        qt::click_control(d, 16);
        qt::click_control(d, 17);
        EXPECT_TRUE(d.control<CheckBox>(15).checked());
        EXPECT_FALSE(d.control<RadioButton>(16).checked());
        EXPECT_TRUE(d.control<RadioButton>(17).checked());
        qt::WindowState state = qt::window_state(d);
        EXPECT_FALSE(widget(state, 16).checked);
        EXPECT_TRUE(widget(state, 17).checked);
        EXPECT_EQ(widget(state, 18).text, "c");

        qt::press_key(d, virtual_key::escape);
    });
    EXPECT_EQ(d.activate(), answer::cancel);
}

TEST_F(QtControls, FrameWindowsShowMenusBarsAndPresentedPictures) {
    FrameWindow main;
    main.create("Editor", Rect::from_size(0, 0, 640, 480));
    Menu bar, file;
    file.append_item(40001, "New");
    bar.append_submenu("File", file);
    main.set_menu(&bar);
    ToolBar& tools = main.create_tool_bar(1);
    int image = tools.add_images({RgbImage(16, 16, rgb(192, 192, 192))});
    tools.add_button(ToolBar::ButtonKind::separator, 0, 0);
    tools.add_button(ToolBar::ButtonKind::check_group, image, 40022);
    tools.add_button(ToolBar::ButtonKind::check_group, image, 40021);
    StatusBar& status = main.create_status_bar(4);
    status.set_part_text(StatusBar::simple_part, "For Help, press F1");
    main.show();
    RgbImage tile(64, 32, rgb(30, 120, 60));
    main.present_image(tile.view(), {9, 40});
    qt::process_events();
    qt::WindowState state = qt::window_state(main);
    EXPECT_TRUE(state.shown);
    EXPECT_EQ(state.menu_titles, (std::vector<std::string>{"File"}));
    EXPECT_EQ(state.client_size, main.client_size());
    // A click on a real tool-bar button presses it and releases its partner.
    tools.check_button(40022, true);
    qt::click_at(main, centre_of(tools.button_rect(2)));
    EXPECT_TRUE(tools.is_button_checked(40021));
    EXPECT_FALSE(tools.is_button_checked(40022));
    RgbImage shot = qt::grab_client_area(main);
    EXPECT_EQ(shot.pixel(9, 40), rgb(30, 120, 60));
    EXPECT_EQ(shot.pixel(72, 71), rgb(30, 120, 60));
    EXPECT_NE(shot.pixel(73, 40), rgb(30, 120, 60));
    main.destroy();
    EXPECT_FALSE(qt::window_state(main).shown);
    main.set_menu(nullptr);
}

// A window with a sizing frame that the program makes narrower than a user
// may drag one (the mini map of a map ten columns wide is 22 pixels) shows
// the size it was given: wider, its picture would not fill it and it would
// reach past the place it was put beside.
TEST_F(QtControls, ASizableWindowShowsTheSmallSizeTheProgramGivesIt) {
    FrameWindow owner;
    owner.create("Editor", Rect::from_size(0, 0, 640, 480));
    owner.show();
    FrameWindow mini;
    mini.create("Mini-Map", Rect::from_size(0, 0, 100, 100), &owner);
    ASSERT_NE(mini.style() & window_style::sizing_frame, 0u);
    for (const Size size : {Size{22, 20}, Size{32, 24}, Size{62, 40}, Size{22, 20}}) {
        mini.set_client_size(size);
        mini.show_without_activation();
        qt::process_events();
        EXPECT_EQ(qt::window_state(mini).client_size, size);
    }
    mini.destroy();
    owner.destroy();
}

// A window shown beside the one the user works in never takes the keyboard,
// not even when the user clicks it: under a window manager the activation a
// click gives arrives after the program has heard the click, so the keys
// (the F-keys, which are not characters) would go to it. Its clicks still
// reach it; shown again as others are, it takes the keyboard again.
TEST_F(QtControls, AWindowShownWithoutActivationNeverTakesTheKeyboardButHearsItsClicks) {
    FrameWindow owner;
    owner.create("Editor", Rect::from_size(0, 0, 640, 480));
    owner.show();
    struct Clicked : FrameWindow {
        std::vector<std::string> heard;
        void on_left_button_down(int, int x, int y) override {
            heard.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        }
        void on_left_button_up(int, int x, int y) override {
            heard.push_back("up " + std::to_string(x) + "," + std::to_string(y));
        }
    } mini;
    mini.create("Mini-Map", Rect::from_size(0, 0, 100, 100), &owner);
    mini.show_without_activation();
    qt::process_events();
    EXPECT_TRUE(qt::window_state(owner).takes_keyboard);
    EXPECT_TRUE(qt::window_state(mini).shown);
    EXPECT_FALSE(qt::window_state(mini).takes_keyboard);
    qt::click_at(mini, {20, 10});
    EXPECT_EQ(mini.heard, (std::vector<std::string>{"down 20,10", "up 20,10"}));
    mini.show(false);
    mini.show();
    qt::process_events();
    EXPECT_TRUE(qt::window_state(mini).shown);
    EXPECT_TRUE(qt::window_state(mini).takes_keyboard);
    mini.destroy();
    owner.destroy();
}

TEST_F(QtControls, RightPressesAndDoubleClicksReachTheirHandlersAndPopUpEntriesAreChosenInSubMenus) {
    struct Clicked : FrameWindow {
        std::vector<std::string> heard;
        Menu popup, orders;
        void on_right_button_down(int, int x, int y) override {
            heard.push_back("right " + std::to_string(x) + "," + std::to_string(y));
        }
        void on_right_button_double_click(int, int x, int y) override {
            heard.push_back("right double " + std::to_string(x) + "," + std::to_string(y));
            track_popup_menu(popup, client_to_screen({x, y}));
        }
        void on_menu_command(int id) override { heard.push_back("command " + std::to_string(id)); }
    } main;
    main.popup.append_item(40071, "Move");
    main.popup.append_item(40072, "Delete");
    main.popup.enable(40072, false);
    main.popup.append_separator();
    main.orders.append_item(40079, "Hunt");
    main.orders.append_item(40080, "Silent");
    main.orders.check(40079, true);
    main.popup.append_submenu("Set mode", main.orders);
    main.create("Editor", Rect::from_size(0, 0, 640, 480));
    main.show();
    qt::process_events();
    std::vector<std::string> shown;
    bool refused = true;
    qt::post([&] {
        shown = qt::open_popup_entries();
        refused = qt::choose_popup_entry(40072);
        EXPECT_TRUE(qt::choose_popup_entry(40080));
    });
    qt::right_click_at(main, {100, 120}, true);
    EXPECT_EQ(main.heard, (std::vector<std::string>{"right 100,120", "right double 100,120", "command 40080"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"Move", "(off) Delete", "-", "Set mode"}));
    EXPECT_FALSE(refused) << "a greyed entry cannot be chosen";
    EXPECT_FALSE(qt::choose_popup_entry(40071)) << "no pop-up is open any more";
    main.destroy();
}

TEST_F(QtControls, KeysPressedOnTheWindowReachItsKeyAndCharacterHandlers) {
    struct Keyed : FrameWindow {
        std::vector<std::string> heard;
        void on_key_down(int vk) override { heard.push_back("key " + std::to_string(vk)); }
        void on_char(int c) override { heard.push_back("char " + std::to_string(c)); }
    } main;
    main.create("Editor", Rect::from_size(0, 0, 640, 480));
    ScrollBar& bar = main.create_scroll_bar(2, Rect::from_size(600, 40, 20, 300));
    main.show();
    qt::process_events();
    qt::press_key(main, virtual_key::f1);
    qt::press_key(main, 'Z', true);
    qt::press_key(main, 'Y', true);
    qt::press_key(main, virtual_key::escape);
    EXPECT_EQ(main.heard, (std::vector<std::string>{"key 112", "key 90", "char 26", "key 89", "char 25", "key 27", "char 27"}));
    // After a click on one of its controls the keys are still the window's.
    qt::click_at(main, {bar.rect().left + 10, bar.rect().top + 150});
    main.heard.clear();
    qt::press_key(main, virtual_key::f3);
    EXPECT_EQ(main.heard, (std::vector<std::string>{"key 114"}));

    main.show_minimized();
    EXPECT_TRUE(qt::shown_minimized(main));
    EXPECT_TRUE(main.visible());
    main.destroy();
}

TEST_F(QtControls, AScrollBarThatGrowsOutOfItsArrowsShowsItsThumbWhereItsPositionIs) {
    struct Scrolled : FrameWindow {
        std::vector<int> codes;
        void on_vertical_scroll_control(int code, int, ScrollBar&) override { codes.push_back(code); }
    } main;
    main.create("Editor", Rect::from_size(0, 0, 640, 480));
    // Made without height, as the palette's bar is, then placed.
    ScrollBar& bar = main.create_scroll_bar(2, Rect::from_size(0, 0, 20, 0));
    main.show();
    EXPECT_NE(widget(qt::window_state(main), 2).kind, "QScrollBar") << "arrows alone while it is that small";
    bar.set_range(1, 30);
    bar.set_page(1);
    bar.move(Rect::from_size(620, 40, 20, 400));
    bar.set_position(12);
    qt::process_events();
    const qt::WidgetState shown = widget(qt::window_state(main), 2);
    EXPECT_EQ(shown.kind, "QScrollBar");
    EXPECT_EQ(shown.value, 12);
    EXPECT_EQ(shown.geometry, bar.rect());
    EXPECT_TRUE(shown.visible);
    // A click on the track below the thumb is the user's page request, from
    // the new widget.
    qt::click_at(main, {630, 380});
    ASSERT_FALSE(main.codes.empty());
    EXPECT_EQ(main.codes.front(), scroll_code::page_down);
    // Small again: the arrows.
    bar.move(Rect::from_size(620, 40, 20, 30));
    EXPECT_NE(widget(qt::window_state(main), 2).kind, "QScrollBar");
    main.destroy();
}

// A spinner's bar answers the wheel as its arrows, and the keys of the box
// it stands beside (Up and Down one line, Page Up and Page Down ten), with
// the arrows' codes: the window's handler moves it, never the bar itself.
TEST_F(QtControls, TheWheelAndTheBuddysKeysWorkASpinnerBarWithItsArrowsCodes) {
    Spinner d;
    qt::post([&] {
        const Rect arrows = d.control<ScrollBar>(11).rect();
        using std::vector;
        qt::turn_wheel(d, centre_of(arrows), -3);
        EXPECT_EQ(d.codes, (vector<int>{1, 1, 1, 8})) << "towards the user: the lower arrow, three times";
        EXPECT_EQ(d.control<EditBox>(10).text(), "6");
        qt::turn_wheel(d, centre_of(arrows), 1);
        EXPECT_EQ(widget(qt::window_state(d), 10).text, "7");

        d.codes.clear();
        qt::click_at(d, centre_of(d.control<EditBox>(10).rect()));
        qt::press_key(d, virtual_key::up);
        EXPECT_EQ(d.codes, (vector<int>{0, 8}));
        EXPECT_EQ(d.control<EditBox>(10).text(), "8");
        d.codes.clear();
        qt::press_key(d, virtual_key::next);
        vector<int> page(10, scroll_code::line_down);
        page.push_back(scroll_code::end_scroll);
        EXPECT_EQ(d.codes, page);
        EXPECT_EQ(d.control<EditBox>(10).text(), "0") << "the handler stops at the minimum";
        qt::press_key(d, virtual_key::prior);
        EXPECT_EQ(widget(qt::window_state(d), 10).text, "10");

        // A box without a spinner beside it keeps its keys.
        d.codes.clear();
        qt::click_at(d, centre_of(d.control<EditBox>(12).rect()));
        qt::press_key(d, virtual_key::up);
        EXPECT_TRUE(d.codes.empty());
        qt::press_key(d, virtual_key::escape);
    });
    EXPECT_EQ(d.activate(), answer::cancel);
}

// The palette's bar, a full scroll bar: the wheel sends line requests. Over
// the rest of the client area the wheel reaches the window's own handler,
// whole notches with the pointer's place, and no bar hears it.
TEST_F(QtControls, TheWheelOverAScrollBarSendsItsArrowsLineCodesAndElsewhereReachesTheWindow) {
    using Wheel = std::array<int, 3>;  // notches, x, y
    struct Scrolled : FrameWindow {
        std::vector<int> codes;
        std::vector<Wheel> wheels;
        void on_vertical_scroll_control(int code, int, ScrollBar&) override { codes.push_back(code); }
        void on_mouse_wheel(int notches, int x, int y) override { wheels.push_back({notches, x, y}); }
    } main;
    main.create("Editor", Rect::from_size(0, 0, 640, 480));
    ScrollBar& bar = main.create_scroll_bar(2, Rect::from_size(620, 40, 20, 400));
    bar.set_range(1, 30);
    bar.set_page(1);
    bar.set_position(12);
    main.show();
    qt::process_events();
    qt::turn_wheel(main, {630, 200}, -2);
    qt::turn_wheel(main, {630, 200}, 1);
    EXPECT_EQ(main.codes, (std::vector<int>{scroll_code::line_down, scroll_code::line_down, scroll_code::end_scroll,
                                            scroll_code::line_up, scroll_code::end_scroll}));
    EXPECT_EQ(bar.position(), 12) << "the bar does not move itself";
    EXPECT_TRUE(main.wheels.empty()) << "the bar's wheel is the bar's";

    main.codes.clear();
    qt::turn_wheel(main, {500, 300}, -3);
    qt::turn_wheel(main, {20, 30}, 1);
    EXPECT_EQ(main.wheels, (std::vector<Wheel>{{-3, 500, 300}, {1, 20, 30}}));
    EXPECT_TRUE(main.codes.empty());
    main.destroy();
}

TEST_F(QtControls, MessageBoxesAreCentredOnTheirShownOwnerOrElseOnTheScreen) {
    FrameWindow owner;
    owner.create("Editor", Rect::from_size(40, 30, 400, 300));
    const Size screen = screen_size();
    std::optional<Rect> box;
    const auto look_and_answer = [&] {
        qt::post([&] {
            box = qt::message_box_rect();
            qt::answer_message_box(answer::ok);
        });
    };
    const auto centre_near = [](const Rect& r, Point p) {
        const Point c = centre_of(r);
        return std::abs(c.x - p.x) <= 2 && std::abs(c.y - p.y) <= 2;
    };

    // The owner is not shown yet, as at start-up.
    look_and_answer();
    message_box(&owner, "Could not find Bitmaps\\x.bmp\t", "Editor", box_style::icon_error);
    ASSERT_TRUE(box);
    EXPECT_TRUE(centre_near(*box, {screen.width / 2, screen.height / 2})) << box->left << "," << box->top;

    owner.show();
    qt::process_events();
    box.reset();
    look_and_answer();
    message_box(&owner, "Text\t", "Editor", box_style::icon_information);
    ASSERT_TRUE(box);
    const Point corner = owner.client_origin();
    const Size client = owner.client_size();
    EXPECT_TRUE(centre_near(*box, {corner.x + client.width / 2, corner.y + client.height / 2}))
        << box->left << "," << box->top;
    owner.destroy();
}

// A dialog narrower than its title is made wide enough for the window
// system to show the title whole ("Select M... osition" in a dialog of 150
// pixels), whether the template or the set-up names the title.
TEST_F(QtControls, ADialogIsWideEnoughForItsWholeTitle) {
    DialogTemplate t;
    t.resource_id = 902;
    t.caption = "Select Map Position";
    t.width = 60;
    t.height = 40;
    t.controls = {push_button(1, "OK", 5, 20, 50, 14, control_style::default_button)};
    class Narrow : public ModalDialog {
    public:
        using ModalDialog::ModalDialog;
        std::string later;
        void setup_dialog() override {
            if (!later.empty()) set_title(later);
        }
    };
    for (const char* later : {"", "Set Tile Owner and Occupier of the Selected Tiles"}) {
        SCOPED_TRACE(later);
        Narrow d(nullptr, t);
        d.later = later;
        const std::string title = *later ? later : t.caption;
        int width = 0;
        qt::post([&] {
            width = d.client_size().width;
            qt::press_key(d, virtual_key::escape);
        });
        EXPECT_EQ(d.activate(), answer::cancel);
        EXPECT_GT(backend().title_room(title), t.client_size().width) << "the template alone is too narrow";
        EXPECT_GE(width, backend().title_room(title));
    }
}


// The smallest widths in which a usual window manager's default theme showed
// these titles whole on a virtual display; a dialog 225 pixels wide showed
// "Select M... osition".
TEST_F(QtControls, TheRoomForATitleHoldsItInTheWindowManagersOwnFont) {
    EXPECT_GE(backend().title_room("Select Map Position"), 235);
    EXPECT_GE(backend().title_room("Harkmoor Campaign Editor"), 280);
}

}  // namespace
