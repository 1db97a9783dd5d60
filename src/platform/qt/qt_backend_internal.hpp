// What the sources of the Qt backend share, and only they: the backend class,
// the two widgets every window has (its top-level widget and its client
// area), the binding of a control to its widget, and the small conversions
// every handler uses. The backend is one class whose parts live in one file
// each (the core, windows, menus, choosers, the families of controls, the
// the reading and driving that tests use); this header is where they meet. The program and
// the tests reach the backend only through qt_backend.hpp.
#pragma once

#include <QObject>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/platform.hpp"

class QEventLoop;
class QMenu;
class QMenuBar;
class QTimer;

namespace platform::qt {

// Runs a handler of the model from a Qt event.
template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // A failure that escapes a handler gets the default processing: the
        // event is dropped and the program goes on.
        std::fprintf(stderr, "harkmoor-editor: an event handler failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "harkmoor-editor: an event handler failed\n");
    }
}

// A status bar part: its sunken frame within the part's rectangle, and its
// text within the frame. The text has the part's width less
// `status_part_margin` pixels.
inline constexpr int status_frame_left = 1, status_frame_top = 2, status_frame_right = 2, status_frame_bottom = 1;
inline constexpr int status_text_left = 3, status_text_right = 2;
inline constexpr int status_part_margin = status_frame_left + status_frame_right + status_text_left + status_text_right;

// The model's virtual key of a Qt key, or 0 for a key the model has none for.
int virtual_key_of(int key);
int mouse_keys_of(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
QRect qrect(const Rect& r);

// ---------------------------------------------------------------------------
// The widgets of a window (qt_windows.cpp).

// Shows the window's client picture and hands the mouse and the keys to the
// window.
class ClientArea : public QWidget {
public:
    ClientArea(Window* w, QWidget* parent);
    Window* window;
    // Hands a key to the window: its virtual key to `user_key_down`, then its
    // character (Ctrl and a letter give the control characters 1 to 26) to
    // `user_char`.
    void deliver_key(QKeyEvent* e);
    // A part of the client picture changed: it is shown at the next paint.
    // While the window's own paint handler runs, the part is only noted,
    // since the picture is drawn once the handler returns; only what lies
    // outside the paint's region asks for another paint.
    void picture_changed(const QRect& part);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A client area that changed its size asks its window for a paint: the
    // picture it holds does not cover the new size.
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // The pointer entering the client area asks the window for its cursor.
    void enterEvent(QEnterEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool painting_ = false;
    QRegion changed_while_painting_;
};

// The frame: the menu bar over the client area, and the user's closing,
// activating, moving and sizing.
class WindowWidget : public QWidget {
public:
    WindowWidget(Window* w, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), window(w) {}
    Window* window;
    QMenuBar* menu_bar = nullptr;
    ClientArea* client = nullptr;
    bool syncing = false;
    // The user went to another program while this window was the active
    // one: coming back activates it again.
    bool left_for_another_program = false;

    void lay_out();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// ---------------------------------------------------------------------------

struct Binding {
    Control* control = nullptr;
    QWidget* widget = nullptr;
    WindowWidget* top = nullptr;
};

class QtBackend : public Backend {
public:
    QtBackend();
    ~QtBackend() override;

    // The system (qt_backend.cpp).
    Size screen_size() override;
    int screen_bits_per_pixel() override;
    std::uint32_t tick_count() override;
    LocalTime local_time() override;
    std::string os_version() override;
    void sleep(int milliseconds) override;
    Point cursor_position() override;
    bool key_down(int vk) override;
    Size dialog_base_units() override;
    int title_room(const std::string& title) override;

    // Windows (qt_windows.cpp).
    void window_created(Window& w) override;
    void window_destroyed(Window& w) override;
    void window_changed(Window& w, WindowChange what) override;
    bool apply_opacity(Window& w, int alpha) override;
    void client_invalidated(Window& w, const Rect& r) override;
    void update_window(Window& w) override;
    void process_pending_paints() override;
    std::optional<Point> actual_client_origin(const Window& w) override;
    void raise_without_activation(Window& w) override;
    void cursor_changed(const Cursor& c) override;
    void focus_changed(Window& w, Control* c) override;

    // Controls (qt_controls.cpp).
    void control_changed(Control& c, ControlChange what, int index) override;

    // Menus (qt_menus.cpp).
    void menu_changed(Menu&) override;
    void menu_destroyed(Menu& m) override;
    int track_popup_menu(Window& owner, Menu& menu, Point screen) override;

    // Timers and loops (qt_backend.cpp).
    void timer_set(Window& w, std::int32_t id, int milliseconds) override;
    void timer_killed(Window& w, std::int32_t id) override;
    void run_modal(Dialog& d) override;
    void end_modal(Dialog& d) override;
    int run_message_loop() override;
    void post_quit(int code) override;

    // Message boxes and choosers (qt_choosers.cpp).
    int message_box(Window* owner, const std::string& text, const std::string& caption, int style) override;
    std::optional<std::string> open_file_name(const FileChooser& request) override;
    std::optional<std::string> save_file_name(const FileChooser& request) override;
    std::optional<std::string> choose_folder(const FolderChooser& request) override;
    std::optional<ColorChoice> choose_color(const ColorChooser& request) override;

    // What tests read of windows and how they drive them (qt_test_driving.cpp).
    WindowWidget* top_of(const Window& w) const {
        auto it = windows_.find(const_cast<Window*>(&w));
        return it == windows_.end() ? nullptr : it->second;
    }
    const Binding* binding_of(const Control& c) const {
        auto it = bindings_.find(&c);
        return it == bindings_.end() ? nullptr : &it->second;
    }
    Control* control_of(QWidget* widget) const {
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            auto it = widget_controls_.find(w);
            if (it != widget_controls_.end()) return it->second;
        }
        return nullptr;
    }
    WindowWidget* top_of_widget(QWidget* widget) const {
        return dynamic_cast<WindowWidget*>(widget ? widget->window() : nullptr);
    }

    // The keys held down, for `key_down`, the keys a dialog handles and the
    // user's focus changes, seen for every widget of the application
    // (qt_backend.cpp).
    struct KeyFilter : QObject {
        QtBackend* backend = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override { return backend->filter(o, e); }
    };
    bool filter(QObject* o, QEvent* e);

    std::optional<std::string> file_dialog(const FileChooser& request, bool save);
    void build_controls(WindowWidget* top, Window& w);
    void detach(WindowWidget* top);
    void rebuild_menu_bar(WindowWidget* top);
    void schedule_menu_rebuild();
    void fill_menu(QMenu* target, const Menu& menu, Window* owner);

    // The widget of a control, and the widget put back to what the model
    // says: common to all controls in qt_controls.cpp, and the part of each
    // kind in the file of its family.
    QWidget* make_widget(Control& c, WindowWidget* top);
    // Puts a new widget of the control's kind in the place of its widget.
    void remake_widget(Control& c);
    void sync(Control& c, ControlChange what, int index);
    void sync_all(Control& c) { sync(c, ControlChange::state, -1); }
    void resync(Control* c) {
        if (c && bindings_.count(c)) sync_all(*c);
    }

    // Buttons, group boxes, static texts and pictures
    // (qt_buttons_and_labels.cpp).
    QWidget* make_push_button(PushButton& push_button, QWidget* parent);
    QWidget* make_check_box(CheckBox& check_box, QWidget* parent);
    QWidget* make_radio_button(RadioButton& radio_button, QWidget* parent);
    QWidget* make_group_box(QWidget* parent);
    QWidget* make_static_text(const Control& c, QWidget* parent);
    QWidget* make_picture(QWidget* parent);
    void sync_push_button(const Control& c, QWidget* w);
    void sync_check_box(const CheckBox& c, QWidget* w);
    void sync_radio_button(const RadioButton& c, QWidget* w);
    void sync_group_box(const Control& c, QWidget* w);
    void sync_static_text(const Control& c, QWidget* w);
    void sync_picture(const Picture& c, QWidget* w);

    // Edit boxes, list boxes and combo boxes (qt_edit_and_lists.cpp).
    QWidget* make_edit_box(EditBox& edit_box, QWidget* parent);
    QWidget* make_list_box(ListBox& list_box, QWidget* parent);
    QWidget* make_combo_box(ComboBox& combo_box, QWidget* parent);
    void sync_edit_box(const EditBox& e, QWidget* w, ControlChange what);
    void sync_list_box(const ListBox& l, QWidget* w, ControlChange what, int index);
    void sync_combo_box(const ComboBox& l, QWidget* w);

    // Scroll bars (qt_scroll_bars.cpp).
    QWidget* make_scroll_bar(ScrollBar& scroll_bar, QWidget* parent);
    void sync_scroll_bar(const ScrollBar& bar, QWidget* w);
    // Up-down controls (qt_scroll_bars.cpp): their arrows are a spinner's.
    QWidget* make_up_down(UpDown& up_down, QWidget* parent);

    // Tool bars and status bars (qt_bars.cpp).
    QWidget* make_tool_bar(ToolBar& bar, QWidget* parent);
    QWidget* make_status_bar(StatusBar& bar, QWidget* parent);
    void sync_tool_bar(ToolBar& bar, QWidget* w, ControlChange what);
    void sync_status_bar(QWidget* w);

    std::map<Window*, WindowWidget*> windows_;
    std::unordered_map<const Control*, Binding> bindings_;
    std::unordered_map<QWidget*, Control*> widget_controls_;
    std::map<std::pair<Window*, std::int32_t>, QTimer*> timers_;
    std::map<Dialog*, QEventLoop*> loops_;
    std::set<int> keys_down_;
    // The mouse buttons held, as the last mouse event said: the events the
    // window system sends and those a test sends agree with `key_down`.
    Qt::MouseButtons mouse_buttons_;
    // Made as something modal shows (a box, a pop-up menu, a dialog, a
    // chooser): when it ends, the buttons count as let go. The user answers
    // it with the button up, and Qt gives that button-up to no window the
    // modal thing blocks, nor to this filter; a button still held shows
    // again at the next move.
    struct ModalInput {
        QtBackend& backend;
        ~ModalInput() { backend.mouse_buttons_ = Qt::NoButton; }
    };
    std::optional<int> quit_code_;
    KeyFilter key_filter_;
    // Reaps the programs the editor started and reports those that failed.
    QTimer* reaper_ = nullptr;
    // The part of the wheel's turn not yet a whole notch.
    int wheel_rest_ = 0;
    bool menu_rebuild_pending_ = false;
    int syncing_ = 0;
};

// The installed Qt backend, or null.
extern QtBackend* the_backend;

// A widget of a window being destroyed forgets the control it points at, for
// the widgets of a family that keep such a pointer.
void forget_edit_or_list_control(QObject* o);
void forget_scroll_bar(QObject* o);
// Whether a scroll bar's widget is still of the kind its size asks for.
bool scroll_bar_widget_fits(const ScrollBar& bar, const QWidget* w);
void forget_bar(QObject* o);

}  // namespace platform::qt
