/*
 * Plays the user for tests. Queued scripts and answers are taken front first by each modal call,
 * with the other_ callbacks used only once a queue is empty, and everything shown is recorded for
 * later checks. A virtual clock fires timers, keyed by window and id, only inside advance. The
 * modal entry points call take_release so a left press under way loses its button-up.
 * run_message_loop runs the posted tasks in order, painting after each, until post_quit gives a
 * code.
 */
#include "platform/headless_backend.hpp"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "platform/dialog.hpp"
#include "platform/menu.hpp"
#include "platform/window.hpp"

namespace platform {

// Printing at construction means the text reaches stderr even when the fault is thrown through
// code that neither catches nor shows it.
ScriptFault::ScriptFault(std::string text) : message(std::move(text)) {
    std::fprintf(stderr, "headless script fault: %s\n", message.c_str());
}

HeadlessBackend::HeadlessBackend() = default;

void HeadlessBackend::set_screen(Size size, int bits_per_pixel) {
    screen_ = size;
    bits_per_pixel_ = bits_per_pixel;
}

void HeadlessBackend::set_key_down(int virtual_key, bool down) {
    if (down) keys_.insert(virtual_key);
    else keys_.erase(virtual_key);
}

// A negative step is ignored.
void HeadlessBackend::advance(int milliseconds) {
    if (milliseconds < 0) return;
    std::uint64_t target = now_ + std::uint64_t(milliseconds);
    // Each pass scans every timer for the earliest due at or before the target, ties going to the
    // one set first. The scan is redone after each tick because the handler may set or kill
    // timers. With a 100 ms timer set at 0, advance(250) ticks at 100 and 200, then ends with now
    // at 250.
    for (;;) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due > target) continue;
            if (next == timers_.end() || it->second.due < next->second.due ||
                (it->second.due == next->second.due && it->second.order < next->second.order))
                next = it;
        }
        if (next == timers_.end()) break;
        auto key = next->first;
        Timer fired = next->second;
        // Time never moves back: a timer already overdue ticks at the current time.
        now_ = std::max(now_, fired.due);
        // The next tick is due one period on; ticks missed while time jumped
        // come as one.
        next->second.due = fired.due + std::uint64_t(fired.period);
        // After a sleep to 350, a timer due at 100 with period 100 would next be due at 200, which
        // has passed, so it goes to 450: the missed ticks come as one.
        if (next->second.due <= now_) next->second.due = now_ + std::uint64_t(fired.period);
        // The key and timer were copied before delivery, since the handler may erase this map
        // entry.
        key.first->deliver_timer(key.second);
    }
    now_ = std::max(now_, target);
}

// Moves the clock without firing timers; the next advance fires the overdue ones once.
void HeadlessBackend::sleep(int milliseconds) {
    if (milliseconds > 0) now_ += std::uint64_t(milliseconds);
}

void HeadlessBackend::script_dialog(std::function<void(Dialog&)> script) {
    dialog_scripts_.push_back(std::move(script));
}

void HeadlessBackend::answer_box_from_keyboard(int answer) { box_answers_.emplace_back(answer, true); }

void HeadlessBackend::answer_box(int answer) {
    box_answers_.emplace_back(answer, false);
}

void HeadlessBackend::answer_popup(int command) {
    popup_answers_.push_back(command);
}

void HeadlessBackend::answer_open_file(std::optional<std::string> path) {
    open_answers_.push_back(std::move(path));
}

void HeadlessBackend::answer_save_file(std::optional<std::string> path) {
    save_answers_.push_back(std::move(path));
}

void HeadlessBackend::answer_folder(std::optional<std::string> path) {
    folder_answers_.push_back(std::move(path));
}

void HeadlessBackend::answer_color(std::optional<ColorChoice> choice) {
    color_answers_.push_back(std::move(choice));
}

void HeadlessBackend::post(std::function<void()> task) {
    tasks_.push_back(std::move(task));
}

// Posted tasks count here, though forget_unused_answers keeps them.
bool HeadlessBackend::scripts_used_up() const {
    return dialog_scripts_.empty() && box_answers_.empty() && popup_answers_.empty() && open_answers_.empty() &&
           save_answers_.empty() && folder_answers_.empty() && color_answers_.empty() && tasks_.empty();
}

// The other_ callbacks and posted tasks are kept.
void HeadlessBackend::forget_unused_answers() {
    dialog_scripts_.clear();
    box_answers_.clear();
    popup_answers_.clear();
    open_answers_.clear();
    save_answers_.clear();
    folder_answers_.clear();
    color_answers_.clear();
}

int HeadlessBackend::raises_of(const Window& window) const {
    int n = 0;
    for (const Raise& r : raises_)
        if (r.window == &window) ++n;
    return n;
}

void HeadlessBackend::paint_all() {
    // Iterates a copy because a paint handler may create or destroy windows; the count check skips
    // any destroyed during the pass.
    std::vector<Window*> all(windows_.begin(), windows_.end());
    for (Window* w : all) {
        if (windows_.count(w) && w->needs_paint() && w->visible()) {
            ++paints_;
            w->deliver_paint();
        }
    }
}

void HeadlessBackend::window_created(Window& w) {
    windows_.insert(&w);
}

// Dropping the window's timers keeps advance from delivering to a destroyed window.
void HeadlessBackend::window_destroyed(Window& w) {
    windows_.erase(&w);
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->first.first == &w) it = timers_.erase(it);
        else ++it;
    }
}

void HeadlessBackend::update_window(Window& w) {
    if (w.needs_paint() && w.visible()) {
        ++paints_;
        w.deliver_paint();
    }
}

// Setting an existing id again restarts it from now with the new period and a fresh order, so on a
// tie it ticks after timers set earlier.
void HeadlessBackend::timer_set(Window& w, std::int32_t id, int milliseconds) {
    Timer& t = timers_[{&w, id}];
    t.period = milliseconds;
    t.due = now_ + std::uint64_t(milliseconds);
    t.order = ++timer_order_;
}

void HeadlessBackend::timer_killed(Window& w, std::int32_t id) {
    timers_.erase({&w, id});
}

// The dialog is recorded even when no script is found and the call faults.
void HeadlessBackend::run_modal(Dialog& d) {
    take_release();
    modal_dialogs_.push_back(&d);
    if (dialog_scripts_.empty() && !other_dialogs_)
        throw ScriptFault{"no script for the dialog \"" + d.title() + "\" (" + std::to_string(d.resource_id()) + ")"};
    std::function<void(Dialog&)> script = other_dialogs_;
    // Queued scripts take precedence over the fallback.
    if (!dialog_scripts_.empty()) {
        script = std::move(dialog_scripts_.front());
        dialog_scripts_.pop_front();
    }
    ++modal_depth_;
    try {
        script(d);
    } catch (...) {
        // The depth is restored before the exception goes on, so a failing script leaves
        // modal_depth as it was.
        --modal_depth_;
        throw;
    }
    --modal_depth_;
    if (!d.ended())
        throw ScriptFault{"the script left the dialog \"" + d.title() + "\" (" + std::to_string(d.resource_id()) +
                          ") open"};
}

// A quit code from an earlier loop is cleared, so each loop needs its own post_quit. Running out
// of tasks before a quit is a fault, not a wait.
int HeadlessBackend::run_message_loop() {
    quit_code_.reset();
    paint_all();
    while (!quit_code_) {
        if (tasks_.empty()) throw ScriptFault{"the message loop waits for input that the test did not post"};
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        task();
        paint_all();
    }
    return *quit_code_;
}

// Only the first quit code counts until the next loop starts.
void HeadlessBackend::post_quit(int code) {
    if (!quit_code_) quit_code_ = code;
}

namespace {
// A style outside the four button sets accepts no answer, so every answer to it faults.
bool is_button_of(int style, int answer) {
    switch (style & box_style::buttons_mask) {
    case box_style::ok: return answer == answer::ok;
    case box_style::ok_cancel: return answer == answer::ok || answer == answer::cancel;
    case box_style::yes_no_cancel: return answer == answer::yes || answer == answer::no || answer == answer::cancel;
    case box_style::yes_no: return answer == answer::yes || answer == answer::no;
    default: return false;
    }
}
}  // namespace

// The fallback sees the box with answer 0; the box is recorded only after its answer passes the
// button check.
int HeadlessBackend::message_box(Window* owner, const std::string& text, const std::string& caption, int style) {
    if (box_answers_.empty() && !other_boxes_)
        throw ScriptFault{"no answer for the message box \"" + caption + "\": \"" + text + "\""};
    int answer = 0;
    bool from_keyboard = false;
    if (!box_answers_.empty()) {
        std::tie(answer, from_keyboard) = box_answers_.front();
        box_answers_.pop_front();
    } else {
        answer = other_boxes_({owner, text, caption, style, 0});
    }
    if (!is_button_of(style, answer))
        throw ScriptFault{"the answer " + std::to_string(answer) + " is no button of the box \"" + text + "\""};
    // A keyboard answer leaves the press and the held button alone.
    if (!from_keyboard) take_release();
    boxes_.push_back({owner, text, caption, style, answer});
    return answer;
}

// The popup and its labels, separators as "-", are recorded before any answer is checked, so a
// fault still leaves them to inspect.
int HeadlessBackend::track_popup_menu(Window& owner, Menu& menu, Point screen) {
    take_release();
    ShownPopup shown{&owner, &menu, screen, {}};
    for (const auto& e : menu.entries()) shown.labels.push_back(e.kind == Menu::EntryKind::separator ? "-" : e.label);
    popups_.push_back(shown);
    if (popup_answers_.empty() && !other_popups_) throw ScriptFault{"no answer for a pop-up menu"};
    int chosen = 0;
    if (!popup_answers_.empty()) {
        chosen = popup_answers_.front();
        popup_answers_.pop_front();
    } else {
        chosen = other_popups_(menu);
    }
    // 0 means nothing chosen and is always accepted; any other command must exist in the menu and
    // be enabled.
    if (chosen != 0 && (!menu.has_command(chosen) || !menu.is_enabled(chosen)))
        throw ScriptFault{"the pop-up menu has no enabled entry " + std::to_string(chosen)};
    return chosen;
}

namespace {
// Choosers have no fallback: an empty queue is always a fault.
template <class T>
T take(std::deque<T>& answers, const char* what) {
    if (answers.empty()) throw ScriptFault{std::string("no answer for the ") + what};
    T a = std::move(answers.front());
    answers.pop_front();
    return a;
}
}  // namespace

std::optional<std::string> HeadlessBackend::open_file_name(const FileChooser& request) {
    take_release();
    file_choosers_.push_back(request);
    return take(open_answers_, "file chooser");
}

std::optional<std::string> HeadlessBackend::save_file_name(const FileChooser& request) {
    take_release();
    file_choosers_.push_back(request);
    return take(save_answers_, "save chooser");
}

std::optional<std::string> HeadlessBackend::choose_folder(const FolderChooser& request) {
    take_release();
    folder_choosers_.push_back(request);
    return take(folder_answers_, "folder chooser");
}

std::optional<ColorChoice> HeadlessBackend::choose_color(const ColorChooser& request) {
    take_release();
    color_choosers_.push_back(request);
    return take(color_answers_, "colour chooser");
}

void HeadlessBackend::left_press_began() {
    left_press_ = true;
    left_release_taken_ = false;
}

// Answers whether a modal thing took the release and clears both flags, so it reports true at most
// once per press.
bool HeadlessBackend::left_release_taken() {
    const bool taken = left_release_taken_;
    left_press_ = false;
    left_release_taken_ = false;
    return taken;
}

// Without a press under way nothing changes; otherwise the left button is also cleared from the
// keys, so key_down reads it up.
void HeadlessBackend::take_release() {
    if (!left_press_) return;
    left_press_ = false;
    left_release_taken_ = true;
    keys_.erase(virtual_key::left_button);
}

// The raw pointer stays usable while the installed backend lives; the backend replaced is kept in
// before_ to be put back. No active window carries over from before.
HeadlessSession::HeadlessSession() {
    auto fresh = std::make_unique<HeadlessBackend>();
    backend_ = fresh.get();
    before_ = install_backend(std::move(fresh));
    Window::activate_window(nullptr);
}

// Clears the active window before the previous backend returns.
HeadlessSession::~HeadlessSession() {
    Window::activate_window(nullptr);
    install_backend(std::move(before_));
}

}  // namespace platform
