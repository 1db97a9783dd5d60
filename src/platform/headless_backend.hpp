// The backend without a display, for tests. Time is virtual: it moves only
// when the test says so (`advance`), and then every window's timers tick in
// order, whatever dialog is open. What the user would answer is given
// beforehand: each modal dialog that opens runs the next dialog script,
// each message box, pop-up menu or chooser takes the next answer; the test
// reads afterwards what was shown. A dialog left open by its script, or a
// box without an answer, is a fault of the test and is reported as
// `ScriptFault`, which the editor's failure guards do not catch. A box,
// pop-up menu, modal dialog or chooser shown while a left press is under way
// takes its release, as on a real screen the user lets the button go to
// answer it: the left button reads up from then on, and the window hears no
// button-up for that press (a box answered from the keyboard, the button
// held, keeps it: `answer_box_from_keyboard`).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.hpp"
#include "platform/cursor.hpp"

namespace platform {

class Dialog;
class ModalDialog;

struct ScriptFault {
    // Told on the error stream as well: test frameworks cannot show an
    // exception that is not a standard one.
    explicit ScriptFault(std::string text);
    std::string message;
};

class HeadlessBackend : public Backend {
public:
    struct ShownBox {
        Window* owner = nullptr;
        std::string text;
        std::string caption;
        int style = 0;
        int answer = 0;
    };
    // A window put on top of the others, with how ("top, no activation").
    struct Raise {
        const Window* window = nullptr;
        std::string how;
    };
    struct ShownPopup {
        Window* owner = nullptr;
        const Menu* menu = nullptr;
        Point screen;
        std::vector<std::string> labels;
    };

    HeadlessBackend();

    // The system as the test wants it.
    void set_screen(Size size, int bits_per_pixel);
    void set_os_version(std::string text) { os_version_ = std::move(text); }
    void set_local_time(LocalTime t) { local_time_ = t; }
    void set_cursor_position(Point p) { cursor_ = p; }
    void set_key_down(int virtual_key, bool down);
    // Makes every later opacity change fail.
    void set_opacity_fails(bool fails) { opacity_fails_ = fails; }

    // Virtual time.
    std::uint32_t now() const { return now_; }
    // Moves time on; each timer ticks once per period that ends on the way.
    void advance(int milliseconds);

    // Scripts and answers, used in the order given.
    void script_dialog(std::function<void(Dialog&)> script);
    void answer_box(int answer);
    // The next box answered from the keyboard (Enter, Escape, a letter), the
    // left button kept held: a press under way keeps its button-up.
    void answer_box_from_keyboard(int answer);
    void answer_popup(int command);
    void answer_open_file(std::optional<std::string> path);
    void answer_save_file(std::optional<std::string> path);
    void answer_folder(std::optional<std::string> path);
    void answer_color(std::optional<ColorChoice> choice);
    // What answers the boxes and runs the dialogs that come once the given
    // answers and scripts are used up, for a test that visits whatever a
    // campaign brings up; without them, such a box or dialog is a fault.
    void answer_other_boxes(std::function<int(const ShownBox&)> answer) { other_boxes_ = std::move(answer); }
    void script_other_dialogs(std::function<void(Dialog&)> script) { other_dialogs_ = std::move(script); }
    // The same for the pop-up menus: the command chosen in the menu shown
    // (0 for none), once the given answers are used up.
    void answer_other_popups(std::function<int(const Menu&)> answer) { other_popups_ = std::move(answer); }
    // Work for the message loop, run in order until the quit message.
    void post(std::function<void()> task);
    bool scripts_used_up() const;
    // Forgets the scripts and answers given for something that did not come
    // (a dialog the designer's Cancel in an earlier box kept from showing),
    // so that they do not answer what comes later.
    void forget_unused_answers();

    // What was shown.
    const std::vector<ShownBox>& boxes() const { return boxes_; }
    const std::vector<ShownPopup>& popups() const { return popups_; }
    const std::vector<Raise>& raises() const { return raises_; }
    // How many times `window` was put on top.
    int raises_of(const Window& window) const;
    const std::vector<FileChooser>& file_choosers() const { return file_choosers_; }
    const std::vector<FolderChooser>& folder_choosers() const { return folder_choosers_; }
    const std::vector<ColorChooser>& color_choosers() const { return color_choosers_; }
    const std::vector<const Dialog*>& modal_dialogs() const { return modal_dialogs_; }
    int modal_depth() const { return modal_depth_; }
    std::optional<int> quit_code() const { return quit_code_; }
    int paints() const { return paints_; }

    // Runs the paint handlers due now.
    void paint_all();

    // Backend.
    Size screen_size() override { return screen_; }
    int screen_bits_per_pixel() override { return bits_per_pixel_; }
    std::uint32_t tick_count() override { return now_; }
    LocalTime local_time() override { return local_time_; }
    std::string os_version() override { return os_version_; }
    void sleep(int milliseconds) override;
    Point cursor_position() override { return cursor_; }
    bool key_down(int virtual_key) override { return keys_.count(virtual_key) != 0; }
    void window_created(Window& w) override;
    void window_destroyed(Window& w) override;
    bool apply_opacity(Window&, int) override { return !opacity_fails_; }
    void raise_without_activation(Window& w) override { raises_.push_back({&w, "top, no activation"}); }
    void update_window(Window& w) override;
    void process_pending_paints() override { paint_all(); }
    void timer_set(Window& w, std::int32_t id, int milliseconds) override;
    void timer_killed(Window& w, std::int32_t id) override;
    void run_modal(Dialog& d) override;
    void end_modal(Dialog&) override {}
    int run_message_loop() override;
    void post_quit(int code) override;
    int message_box(Window* owner, const std::string& text, const std::string& caption, int style) override;
    int track_popup_menu(Window& owner, Menu& menu, Point screen) override;
    std::optional<std::string> open_file_name(const FileChooser& request) override;
    std::optional<std::string> save_file_name(const FileChooser& request) override;
    std::optional<std::string> choose_folder(const FolderChooser& request) override;
    std::optional<ColorChoice> choose_color(const ColorChooser& request) override;
    void left_press_began() override;
    bool left_release_taken() override;

private:
    // Something modal shows: a press under way gives it its release.
    void take_release();

    struct Timer {
        int period = 0;
        std::uint64_t due = 0;
        std::uint64_t order = 0;
    };
    Size screen_{1280, 1024};
    int bits_per_pixel_ = 32;
    std::string os_version_ = "6.1.0";
    LocalTime local_time_{2010, 4, 22, 15, 7, 45};
    Point cursor_;
    std::set<int> keys_;
    // A left press reached a window and its button-up has not; a modal
    // thing took that button-up.
    bool left_press_ = false;
    bool left_release_taken_ = false;
    bool opacity_fails_ = false;
    std::uint64_t now_ = 0;
    std::uint64_t timer_order_ = 0;
    std::map<std::pair<Window*, std::int32_t>, Timer> timers_;
    std::set<Window*> windows_;
    std::deque<std::function<void(Dialog&)>> dialog_scripts_;
    std::function<int(const ShownBox&)> other_boxes_;
    std::function<int(const Menu&)> other_popups_;
    std::function<void(Dialog&)> other_dialogs_;
    // Each answer, and whether the keyboard gave it.
    std::deque<std::pair<int, bool>> box_answers_;
    std::deque<int> popup_answers_;
    std::deque<std::optional<std::string>> open_answers_, save_answers_, folder_answers_;
    std::deque<std::optional<ColorChoice>> color_answers_;
    std::deque<std::function<void()>> tasks_;
    std::vector<ShownBox> boxes_;
    std::vector<ShownPopup> popups_;
    std::vector<Raise> raises_;
    std::vector<FileChooser> file_choosers_;
    std::vector<FolderChooser> folder_choosers_;
    std::vector<ColorChooser> color_choosers_;
    std::vector<const Dialog*> modal_dialogs_;
    int modal_depth_ = 0;
    std::optional<int> quit_code_;
    int paints_ = 0;
};

// Installs a fresh headless backend for as long as the object lives, and
// puts back what was installed before. Tests make one per test.
class HeadlessSession {
public:
    HeadlessSession();
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
    HeadlessBackend& backend() { return *backend_; }
    HeadlessBackend* operator->() { return backend_; }

private:
    HeadlessBackend* backend_;
    std::unique_ptr<Backend> before_;
};

}  // namespace platform
