// Frame windows and what hangs on them: menus, the tool bar, the status bar,
// the client picture, message boxes, choosers, focus, closing and the
// message loop.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless_backend.hpp"
#include "platform/platform.hpp"

using namespace platform;

namespace {

// Records each handled event as a short string in events, so tests can check both which events
// arrived and their order. The close handler answers from allow_close.
class Main : public FrameWindow {
public:
    // Appended to by every handler below. Tests clear it, filter it by prefix, or compare it
    // whole.
    std::vector<std::string> events;
    // closeable() returns this value. Set it to false to make a user close get refused.
    bool allow_close = true;
    // The frame geometry test depends on this style: its expected client size subtracts a fixed
    // frame on each side plus the caption.
    std::uint32_t default_style() override {
        return window_style::overlapped | window_style::system_menu | window_style::minimize_box;
    }
    void on_menu_command(int id) override { events.push_back("command " + std::to_string(id)); }
    void on_paint() override { events.push_back("paint"); }
    void on_set_focus() override { events.push_back("focus"); }
    void on_key_down(int vk) override { events.push_back("key " + std::to_string(vk)); }
    void on_char(int c) override { events.push_back("char " + std::to_string(c)); }
    void on_left_button_down(int keys, int x, int y) override {
        events.push_back("left " + std::to_string(keys) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void on_left_button_double_click(int keys, int x, int y) override {
        events.push_back("double " + std::to_string(keys) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void on_vertical_scroll_control(int code, int, ScrollBar& bar) override {
        events.push_back("scroll " + std::to_string(code) + " bar " + std::to_string(bar.id()));
    }
    // Logs the question before answering, so a test can count how many times closing was asked,
    // even when it was refused.
    bool closeable() override {
        events.push_back("closeable?");
        return allow_close;
    }
    void on_destroy() override { events.push_back("destroy"); }
};

// Each test gets a fresh headless session and a main window already created at 1024x768. The
// window is not shown yet, so input sent before show() is dropped.
class WindowTest : public ::testing::Test {
protected:
    HeadlessSession session;
    // A reference into the session's backend, used to queue answers for boxes, pop-ups and
    // choosers and to read what they recorded.
    HeadlessBackend& headless = session.backend();
    Main main;
    void SetUp() override { main.create("Editor", Rect::from_size(0, 0, 1024, 768)); }
};

TEST_F(WindowTest, FrameGeometryFollowsTheStyleAndTheMenuBar) {
    const SystemMetrics& m = system_metrics();
    // With no menu, the client area is the outer size less two frame widths across, and less two
    // frame heights plus the caption down.
    EXPECT_EQ(main.client_size(), (Size{1024 - 2 * m.fixed_frame_x, 768 - 2 * m.fixed_frame_y - m.caption}));
    Menu bar;
    bar.append_item(40001, "New");
    // Adding a menu bar keeps the outer rectangle and takes the menu height out of the client area
    // instead.
    main.set_menu(&bar);
    EXPECT_EQ(main.window_rect(), Rect::from_size(0, 0, 1024, 768)) << "the outer size stays";
    EXPECT_EQ(main.client_size().height, 768 - 2 * m.fixed_frame_y - m.caption - m.menu);
    EXPECT_EQ(main.client_to_screen({0, 0}), (Point{m.fixed_frame_x, m.fixed_frame_y + m.caption + m.menu}));
    // Converting to screen coordinates and back returns the same point.
    EXPECT_EQ(main.screen_to_client(main.client_to_screen({5, 7})), (Point{5, 7}));
    main.set_menu(nullptr);
}

TEST_F(WindowTest, MenusCheckAndEnableByCommandAndByPosition) {
    Menu bar, file, help, style, red;
    file.append_item(40001, "New");
    file.append_item(40002, "Open");
    file.append_separator();
    file.append_item(40018, "Exit");
    red.append_item(40054, "1");
    red.append_item(40055, "2");
    style.append_submenu("Red", red);
    help.append_item(50003, "Help Topics\tF1");
    help.append_item(40075, "About");
    bar.append_submenu("File", file);
    bar.append_submenu("Style", style);
    bar.append_submenu("Help", help);
    Menu first_bar;
    // The same help menu sits in two bars, so a state set through one bar is seen through the
    // other.
    first_bar.append_submenu("Help", help);  // one menu in two bars

    // The search by command reaches red, which is nested under style and then under bar.
    EXPECT_TRUE(bar.check(40055, true)) << "found in a sub-menu of a sub-menu";
    EXPECT_TRUE(red.is_checked(40055));
    EXPECT_FALSE(bar.check(40007, true));
    EXPECT_TRUE(bar.enable(40075, false));
    EXPECT_FALSE(first_bar.is_enabled(40075)) << "a state shows in both bars";
    // file holds New, Open, a separator and Exit. This loop disables the first three and leaves
    // Exit enabled.
    for (int i = 0; i < file.count() - 1; ++i) file.enable_at(i, false);
    EXPECT_FALSE(bar.is_enabled(40002));
    EXPECT_TRUE(bar.is_enabled(40018));
    EXPECT_EQ(file.count(), 4);
    // Removing Exit by position also removes its command from the whole bar.
    file.remove_at(file.count() - 1);
    EXPECT_FALSE(bar.has_command(40018));

    main.set_menu(&bar);
    main.show();
    // 40002 and 40001 are both disabled here, so only the third call, made after 40001 is enabled
    // again, sends a command.
    main.user_menu_command(40002);
    main.user_menu_command(40001);
    bar.enable(40001, true);
    main.user_menu_command(40001);
    std::vector<std::string> commands;
    for (auto& e : main.events)
        if (e.rfind("command", 0) == 0) commands.push_back(e);
    EXPECT_EQ(commands, (std::vector<std::string>{"command 40001"})) << "greyed entries send nothing";
    main.set_menu(nullptr);
}

TEST_F(WindowTest, PopupMenusAnswerAndDeliverTheChosenCommand) {
    Menu popup, modes;
    popup.append_item(40071, "Move");
    popup.append_item(40072, "Delete");
    modes.append_item(40081, "Auto");
    popup.append_separator();
    popup.append_submenu("Set mode", modes);
    while (popup.count() > 2) popup.remove_at(popup.count() - 1);
    EXPECT_EQ(popup.count(), 2);
    main.show();
    headless.answer_popup(40072);
    EXPECT_EQ(main.track_popup_menu(popup, {300, 200}), 40072);
    // An answer of 0 means nothing was chosen. No command arrives, which is why the last event is
    // still the one from the first pop-up.
    headless.answer_popup(0);
    EXPECT_EQ(main.track_popup_menu(popup, {300, 200}), 0);
    // The backend records every tracked pop-up with its labels and its screen position.
    ASSERT_EQ(headless.popups().size(), 2u);
    EXPECT_EQ(headless.popups()[0].labels, (std::vector<std::string>{"Move", "Delete"}));
    EXPECT_EQ(headless.popups()[0].screen, (Point{300, 200}));
    EXPECT_EQ(main.events.back(), "command 40072");
}

TEST_F(WindowTest, ToolBarGroupsChecksAndTips) {
    ToolBar& bar = main.create_tool_bar(1);
    // A new tool bar spans the whole client width.
    EXPECT_EQ(bar.rect().width(), main.client_size().width);
    // add_images returns the index of the first added image. Later buttons refer to images as base
    // plus an offset.
    int base = bar.add_images({RgbImage(16, 16), RgbImage(16, 16)});
    using K = ToolBar::ButtonKind;
    bar.add_button(K::separator, 0, 0);
    bar.add_button(K::push, base, 40001);
    bar.add_button(K::separator, 0, 0);
    bar.add_button(K::check_group, base + 1, 40022);
    bar.add_button(K::check_group, base + 1, 40021);
    bar.add_button(K::separator, 0, 0);
    bar.add_button(K::check, base, 40050);
    bar.add_button(K::check, base, 40053);
    // The push button sits at index 1, after the leading separator. It spans x 8 to 31 and is
    // inset 2 pixels from the top and bottom of the bar.
    EXPECT_EQ(bar.button_rect(1), (Rect{8, 2, 31, ToolBar::bar_height - 4}));
    main.show();
    bar.user_click(40022);
    bar.user_click(40021);
    // Pressing 40021 releases 40022, because buttons in a check group exclude each other.
    EXPECT_FALSE(bar.is_button_checked(40022));
    EXPECT_TRUE(bar.is_button_checked(40021));
    bar.user_click(40021);
    EXPECT_TRUE(bar.is_button_checked(40021)) << "a pressed group button stays pressed";
    bar.user_click(40050);
    bar.user_click(40053);
    // Plain check buttons toggle on their own, so both can be pressed at the same time.
    EXPECT_TRUE(bar.is_button_checked(40050) && bar.is_button_checked(40053));
    bar.user_click(40050);
    EXPECT_FALSE(bar.is_button_checked(40050));
    bar.enable_button(40001, false);
    bar.user_click(40001);
    int sent = 0;
    for (auto& e : main.events) sent += e.rfind("command", 0) == 0;
    // Six clicks on enabled buttons each sent a command, including the click on the group button
    // that was already pressed. The click on the disabled 40001 sent nothing.
    EXPECT_EQ(sent, 6);
    bar.add_tip({8, 0, 31, 28}, "New");
    bar.add_tip({85, 0, 108, 28}, "Undo");
    // Tips are looked up by point. x 100 falls inside the second rectangle, and x 80 falls in
    // neither.
    EXPECT_EQ(bar.tip_at({100, 5}), "Undo");
    EXPECT_EQ(bar.tip_at({80, 5}), "");
}

TEST_F(WindowTest, StatusBarPartsAndTheScrollBarOfAFrame) {
    StatusBar& status = main.create_status_bar(4);
    status.set_simple(false);
    // The last part is -1, so it stretches to the bar's right edge, as the part_rect check
    // confirms.
    status.set_parts({482, 629, 826, -1});
    status.set_part_text(0, "For Help, press F1");
    EXPECT_EQ(status.part_text(0), "For Help, press F1");
    EXPECT_EQ(status.part_rect(3).right, status.rect().width());
    // The status bar sits at the bottom of the client area.
    EXPECT_EQ(status.rect().bottom, main.client_size().height);
    // The bar is created with zero height and then moved to the right edge, 400 tall.
    ScrollBar& bar = main.create_scroll_bar(2, Rect::from_size(0, 0, 20, 0));
    bar.move(Rect::from_size(main.client_size().width - 20, 160, 20, 400));
    EXPECT_FALSE(bar.arrows_only());
    main.show();
    // One page-down delivers two scroll notifications to the frame. The test checks their codes in
    // order.
    bar.user_page_down();
    EXPECT_EQ(main.events.back(), "scroll 8 bar 2");
    EXPECT_EQ(main.events[main.events.size() - 2], "scroll 3 bar 2");
}

TEST_F(WindowTest, ClientPicturePresentingAndPainting) {
    main.show();
    // paint_all makes a shown window run its paint handler.
    headless.paint_all();
    EXPECT_EQ(main.events.back(), "paint");
    main.events.clear();
    RgbImage map(4, 3, rgb(10, 20, 30));
    // The 4x3 picture is placed 2 pixels from the right edge, so only its first two columns fit.
    // Pixel (width-1, 3) is its second column, third row.
    main.present_image(map.view(), {main.client_size().width - 2, 1});
    const RgbImage& shown = main.client_image();
    EXPECT_EQ(shown.size(), main.client_size());
    EXPECT_EQ(shown.pixel(main.client_size().width - 1, 3), rgb(10, 20, 30));
    // Pixels not covered by the picture keep the window background.
    EXPECT_EQ(shown.pixel(0, 0), main.background());
    EXPECT_FALSE(main.needs_paint()) << "a presented picture needs no paint handler";
    main.invalidate({0, 0, 10, 10});
    main.update_window();
    // Only the invalidate and update_window pair caused a paint. Presenting the picture did not
    // add one.
    EXPECT_EQ(main.events, (std::vector<std::string>{"paint"}));
    // Resizing the client area resizes the presented picture to match.
    main.set_client_size({200, 100});
    EXPECT_EQ(main.client_image().size(), (Size{200, 100}));
}

TEST_F(WindowTest, InputReachesOnlyAShownEnabledWindow) {
    // Dropped, because the window is not shown yet.
    main.user_key_down(virtual_key::f1);
    main.show();
    main.user_key_down(virtual_key::f4);
    main.user_char(26);
    main.user_left_button_down(mouse_keys::left_button, {12, 34});
    // Input is dropped while the window is disabled, so char 25 never arrives.
    main.enable(false);
    main.user_char(25);
    main.enable(true);
    std::vector<std::string> expected{"key 115", "char 26", "left 1 12,34"};
    std::vector<std::string> input;
    for (auto& e : main.events)
        if (e.rfind("key", 0) == 0 || e.rfind("char", 0) == 0 || e.rfind("left", 0) == 0) input.push_back(e);
    EXPECT_EQ(input, expected);
}

TEST_F(WindowTest, ADoubleClickReachesItsOwnHandlerOnAShownEnabledWindow) {
    // Dropped, because the window is not shown yet.
    main.user_left_button_double_click(mouse_keys::left_button, {1, 2});
    main.show();
    main.user_left_button_double_click(mouse_keys::left_button, {3, 4});
    main.enable(false);
    // Dropped, because the window is disabled.
    main.user_left_button_double_click(mouse_keys::left_button, {5, 6});
    std::vector<std::string> input;
    for (auto& e : main.events)
        if (e.rfind("double", 0) == 0 || e.rfind("left", 0) == 0) input.push_back(e);
    // The double click calls only its own handler. No button-down entry is added for it.
    EXPECT_EQ(input, (std::vector<std::string>{"double 1 3,4"}));
}

TEST_F(WindowTest, ARightDoubleClickReachesItsOwnHandler) {
    struct Right : FrameWindow {
        std::vector<std::string> heard;
        void on_right_button_down(int, int x, int y) override {
            heard.push_back("right " + std::to_string(x) + "," + std::to_string(y));
        }
        void on_right_button_double_click(int, int x, int y) override {
            heard.push_back("right double " + std::to_string(x) + "," + std::to_string(y));
        }
    } right;
    right.create("Right", Rect::from_size(0, 0, 320, 200));
    // Dropped, because the window is not shown yet.
    right.user_right_button_double_click(0, {1, 2});
    right.show();
    right.user_right_button_down(0, {3, 4});
    // The right double click reaches its own handler after the preceding right press.
    right.user_right_button_double_click(0, {3, 4});
    EXPECT_EQ(right.heard, (std::vector<std::string>{"right 3,4", "right double 3,4"}));
}

// What the user answers during a press takes the press's button-up, as a
// real screen gives the release to the box the button was let go on: the
// button reads up, and the window hears no button-up for that press; the
// next press's button-up comes again.
TEST_F(WindowTest, AnythingModalShownDuringAPressTakesItsButtonUp) {
    struct Pressed : FrameWindow {
        // Called from inside the button-down handler, so that something modal is shown while the
        // press is still under way.
        std::function<void()> during_press;
        std::vector<std::string> heard;
        void on_left_button_down(int, int, int) override {
            heard.push_back("down");
            if (during_press) during_press();
        }
        void on_left_button_up(int, int, int) override { heard.push_back("up"); }
    } w;
    w.create("Pressed", Rect::from_size(0, 0, 320, 200));
    w.show();
    Menu popup;
    popup.append_item(40070, "Transport");
    struct Case {
        const char* name;
        std::function<void()> shown;  // null: nothing
        std::vector<std::string> heard;
    };
    // Only the box answered from the keyboard leaves the button held, so its press still gets its
    // button-up, as does the case that shows nothing.
    const std::vector<Case> cases{
        {"nothing shown", nullptr, {"down", "up"}},
        {"a message box",
         [&] {
             headless.answer_box(answer::yes);
             message_box(&w, "Remove the capital?", "Editor", box_style::yes_no);
         },
         {"down"}},
        {"a box answered from the keyboard, the button held",
         [&] {
             headless.answer_box_from_keyboard(answer::no);
             message_box(&w, "Remove the capital?", "Editor", box_style::yes_no);
         },
         {"down", "up"}},
        {"a pop-up menu",
         [&] {
             headless.answer_popup(0);
             w.track_popup_menu(popup, {5, 5});
         },
         {"down"}},
        {"a file chooser",
         [&] {
             headless.answer_open_file(std::nullopt);
             FileChooser chooser;
             chooser.owner = &w;
             open_file_name(chooser);
         },
         {"down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.heard.clear();
        // A null action shows nothing during the press.
        w.during_press = c.shown;
        // The backend must see the button held before the press, so that whatever is shown during
        // it can take the release.
        headless.set_key_down(virtual_key::left_button, true);
        w.user_left_button_down(mouse_keys::left_button, {10, 10});
        // The button still reads down only in the cases where the window later hears its
        // button-up, which are the two-entry cases.
        EXPECT_EQ(is_key_down(virtual_key::left_button), c.heard.size() == 2) << "the button let go on what was shown";
        // The physical release happens after whatever was shown has closed. The window's button-up
        // that follows is what the expected list checks.
        headless.set_key_down(virtual_key::left_button, false);
        w.user_left_button_up(0, {10, 10});
        EXPECT_EQ(w.heard, c.heard);
        // A box shown with no press under way takes nothing.
        w.during_press = nullptr;
        // The same modal action, shown while no press is under way, must not swallow the following
        // press's button-up.
        if (c.shown) c.shown();
        w.user_left_button_down(mouse_keys::left_button, {10, 10});
        w.user_left_button_up(0, {10, 10});
        std::vector<std::string> all = c.heard;
        all.insert(all.end(), {"down", "up"});
        EXPECT_EQ(w.heard, all) << "the next press's button-up comes";
    }
}

TEST_F(WindowTest, AMinimisedWindowStaysShownUntilTheUserRestoresIt) {
    // A minimised window counts as shown and still takes input.
    main.show_minimized();
    EXPECT_TRUE(main.minimized());
    EXPECT_TRUE(main.visible()) << "shown, as an icon";
    main.user_char(26);
    EXPECT_EQ(main.events.back(), "char 26");
    main.user_restored();
    EXPECT_FALSE(main.minimized());
    main.show_minimized();
    // After destroy, the window is neither minimised nor visible, and show_minimized has no
    // effect.
    main.destroy();
    EXPECT_FALSE(main.minimized());
    main.show_minimized();
    EXPECT_FALSE(main.visible()) << "a window that does not exist is not shown";
}

TEST_F(WindowTest, ClosingAsksCloseableAndDestroyingTheMainWindowQuits) {
    // Destroying the window registered here is what makes run_message_loop return.
    Window::set_main_window(&main);
    main.show();
    main.allow_close = false;
    // The first close is refused because allow_close is false. The second posted task then allows
    // closing and closes again.
    headless.post([&] { main.user_close(); });
    headless.post([&] {
        EXPECT_TRUE(main.exists());
        main.allow_close = true;
        main.user_close();
    });
    // The loop returns 0 once the main window is destroyed. By then closeable() has been asked
    // twice and on_destroy has run last.
    EXPECT_EQ(run_message_loop(), 0);
    EXPECT_FALSE(main.exists());
    int asked = 0;
    for (auto& e : main.events) asked += e == "closeable?";
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(main.events.back(), "destroy");
    // Clears the registration so later tests do not see a destroyed main window.
    Window::set_main_window(nullptr);
}

TEST_F(WindowTest, AnIdleLoopWithNothingPostedIsAScriptFault) {
    main.show();
    // In the headless backend, a loop with no posted work and nothing to end it is treated as a
    // script error instead of blocking.
    EXPECT_THROW(run_message_loop(), ScriptFault);
}

TEST_F(WindowTest, MessageBoxesAnswerRecordAndGiveTheFocusBack) {
    main.show();
    main.events.clear();
    struct Case {
        int style, answer;
    };
    // Each case queues its answer, and message_box returns it. The style values are passed through
    // unchanged and recorded as given.
    for (Case c : {Case{0, answer::ok}, Case{16, answer::ok}, Case{36, answer::no}, Case{48, answer::ok},
                   Case{52, answer::yes}, Case{64, answer::ok}, Case{0x23, answer::cancel}}) {
        headless.answer_box(c.answer);
        EXPECT_EQ(message_box(&main, "Text\t", "Caption", c.style), c.answer) << c.style;
        // The owner is enabled again once each box has closed.
        EXPECT_TRUE(main.enabled());
    }
    EXPECT_EQ(headless.boxes().size(), 7u);
    EXPECT_EQ(headless.boxes()[2].style, 36);
    EXPECT_EQ(headless.boxes()[2].text, "Text\t");
    int focus = 0;
    for (auto& e : main.events) focus += e == "focus";
    // Each of the seven boxes gives the focus back to the owner once, which raises one focus event
    // per box.
    EXPECT_EQ(focus, 7) << "the owner is active again after each box";
    headless.answer_box(answer::cancel);
    // Both calls throw ScriptFault: the first with a cancel answer queued for a yes-no box, the
    // second for a box shown right after it.
    EXPECT_THROW(message_box(&main, "Yes or no?", "Q", box_style::yes_no | box_style::icon_question), ScriptFault);
    EXPECT_THROW(message_box(&main, "Unanswered", "Q", 0), ScriptFault);
}

TEST_F(WindowTest, ChoosersAnswerAndSaveNamesGetTheirExtension) {
    main.show();
    FileChooser save;
    save.owner = &main;
    save.filters = {{"Campaigns (*.cgn)", "*.cgn"}};
    save.default_extension = "cgn";
    // Queued answers are used in order, one per save_file_name call.
    headless.answer_save_file("/tmp/campaigns/Europe");
    headless.answer_save_file("/tmp/campaigns/Europe.v2/East.old.cgn");
    headless.answer_save_file(std::nullopt);
    // The chosen name has no extension, so the default cgn is appended.
    EXPECT_EQ(save_file_name(save), "/tmp/campaigns/Europe.cgn");
    // The name already ends in .cgn, so it is kept as is, even though its folder and file names
    // contain other dots.
    EXPECT_EQ(save_file_name(save), "/tmp/campaigns/Europe.v2/East.old.cgn");
    EXPECT_EQ(save_file_name(save), std::nullopt);
    // A dot in a folder name does not count as an extension, so txt is still appended.
    EXPECT_EQ(with_default_extension("/a.b/c", "txt"), "/a.b/c.txt");
    headless.answer_folder("/tmp/export");
    EXPECT_EQ(choose_folder({&main, "Export", "/tmp", true}), "/tmp/export");
    ColorChoice chosen{rgb(255, 0, 0), {}};
    headless.answer_color(chosen);
    auto c = choose_color({&main, rgb(255, 255, 255), {}});
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->color, rgb(255, 0, 0));
    EXPECT_TRUE(main.enabled());
    // The backend keeps each chooser request, including its filters.
    EXPECT_EQ(headless.file_choosers()[0].filters[0].pattern, "*.cgn");
}

TEST_F(WindowTest, FocusOfTheWindowItselfAndOnSetFocus) {
    main.show();
    EXPECT_TRUE(main.has_focus());
    FrameWindow other;
    // other is created with main as its owner. Showing it takes the focus from main.
    other.create("Mini-Map", Rect::from_size(0, 0, 100, 100), &main);
    other.show();
    EXPECT_FALSE(main.has_focus());
    main.events.clear();
    main.set_focus();
    EXPECT_TRUE(main.has_focus());
    EXPECT_EQ(main.events, (std::vector<std::string>{"focus"}));
    // Destroying the owned window gives the focus back to main.
    other.destroy();
    EXPECT_TRUE(main.has_focus());
}

TEST_F(WindowTest, OpacityOfLayeredWindows) {
    FrameWindow fading;
    // Fails before create, because there is no window to change.
    EXPECT_FALSE(fading.set_opacity(100)) << "no window yet";
    fading.create("Fading", Rect::from_size(0, 0, 50, 50));
    // A new window is fully opaque.
    EXPECT_EQ(fading.opacity(), 255);
    EXPECT_TRUE(fading.set_opacity(180));
    // 256 is outside the 0 to 255 range, so it is refused.
    EXPECT_FALSE(fading.set_opacity(256));
    // When the backend reports a failure, set_opacity returns false and the previous value 180 is
    // kept.
    headless.set_opacity_fails(true);
    EXPECT_FALSE(fading.set_opacity(205));
    EXPECT_EQ(fading.opacity(), 180);
}

TEST_F(WindowTest, CursorsAndTheSystem) {
    // set_cursor returns the cursor it replaced, which is restored later.
    Cursor before = set_cursor(Cursor::system(system_cursor::wait));
    EXPECT_EQ(current_cursor().system_id(), system_cursor::wait);
    RgbImage pencil(32, 32, rgb(255, 0, 255));
    pencil.set_pixel(1, 1, 0);
    // The image is filled with one colour except pixel (1, 1), which is also given as the hot
    // spot.
    Cursor draw = Cursor::drawn("draw", pencil, rgb(255, 0, 255), {1, 1});
    set_cursor(draw);
    EXPECT_EQ(current_cursor(), draw);
    EXPECT_EQ(current_cursor().hot_spot(), (Point{1, 1}));
    set_cursor(before);
    // A system cursor id that is not known throws.
    EXPECT_THROW(Cursor::system(1234), std::invalid_argument);

    headless.set_screen({1024, 768}, 16);
    EXPECT_EQ(screen_size(), (Size{1024, 768}));
    EXPECT_EQ(screen_bits_per_pixel(), 16);
    std::uint32_t t0 = tick_count();
    // The headless clock advances by exactly the time slept, so the difference is exactly 500.
    sleep_milliseconds(500);
    EXPECT_EQ(tick_count() - t0, 500u);
    // local_time reads the backend's clock, not the real one.
    EXPECT_EQ(local_time().year, 2010);
    headless.set_key_down(virtual_key::left, true);
    EXPECT_TRUE(is_key_down(virtual_key::left));
    EXPECT_FALSE(is_key_down(virtual_key::right));
}

TEST(RealSystem, ClockVersionAndProcesses) {
    std::uint32_t a = system_tick_count();
    std::uint32_t b = system_tick_count();
    // Two readings taken back to back are at most a second apart. Unsigned subtraction keeps this
    // correct across a wrap of the counter.
    EXPECT_LE(b - a, 1000u);
    LocalTime now = system_local_time();
    EXPECT_GE(now.year, 2020);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    std::string v = system_os_version_text();
    // The version text is expected to have exactly three dot-separated parts.
    EXPECT_EQ(std::count(v.begin(), v.end(), '.'), 2) << v;

    // A start succeeds even when the arguments contain blanks and shell syntax.
    EXPECT_TRUE(start_program("true", {"a path with blanks", "$(rm -rf /)"}).started);
    StartResult missing = start_program("no-such-program-here", {});
    EXPECT_FALSE(missing.started);
    // A failed start reports why, and the message names the program.
    EXPECT_NE(missing.failure.find("no-such-program-here"), std::string::npos);
    // An empty program name is not started.
    EXPECT_FALSE(start_program("", {}).started);
}

// Every started program is reaped; one that ends with a failure status soon
// after its start is told to its caller, with its name and status.
TEST(Process, StartedProgramsAreReapedAndAnEarlyFailureIsTold) {
    std::vector<std::string> told;
    const auto tell = [&told](const std::string& failure) { told.push_back(failure); };
    // Exit status 3 and death by signal 9 are both early failures and are told. The program that
    // ends normally with true is not told.
    ASSERT_TRUE(start_program("sh", {"-c", "exit 3"}, tell).started);
    ASSERT_TRUE(start_program("sh", {"-c", "kill -9 $$"}, tell).started);
    ASSERT_TRUE(start_program("true", {}, tell).started);
    // Blocks until every started program has ended and been reaped.
    wait_for_started_programs();
    EXPECT_EQ(told, (std::vector<std::string>{"sh ended with status 3", "sh was ended by signal 9"}));
    EXPECT_EQ(started_programs_running(), 0u);
    int status = 0;
    // waitpid returns -1 when the process has no children left to wait for.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "no child is left to reap";

    // A failure long after the start is the user's own ending of it.
    const auto window = set_soon_after_start(std::chrono::milliseconds(0));
    ASSERT_TRUE(start_program("sh", {"-c", "exit 4"}, tell).started);
    wait_for_started_programs();
    set_soon_after_start(window);
    EXPECT_EQ(told.size(), 2u);
}

}  // namespace
