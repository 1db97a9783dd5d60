// The Qt backend: one top-level widget per model window, one widget per
// control, and the user's input turned into the model's `user_` operations.
// The model holds every state; after each of the user's actions the widget
// is put back to what the model says, so a spinner's bar or a manual check
// box never moves by itself.
//
// This file holds the backend's core: the application and the backend's
// start and end, the system's answers, timers, the event loops, and the
// filter that sees every key and focus change of the application. The
// windows, menus, choosers and each family of controls have a file of their
// own; qt_backend_internal.hpp is where they meet.
#include "platform/qt/qt_backend.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleOption>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

#include "platform/process.hpp"
#include "platform/qt/qt_backend_internal.hpp"
#include "platform/qt/qt_convert.hpp"

namespace platform::qt {

QtBackend* the_backend = nullptr;

int virtual_key_of(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return virtual_key::f1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Left: return virtual_key::left;
    case Qt::Key_Right: return virtual_key::right;
    case Qt::Key_Up: return virtual_key::up;
    case Qt::Key_Down: return virtual_key::down;
    case Qt::Key_PageUp: return virtual_key::prior;
    case Qt::Key_PageDown: return virtual_key::next;
    case Qt::Key_Return:
    case Qt::Key_Enter: return virtual_key::return_key;
    case Qt::Key_Escape: return virtual_key::escape;
    case Qt::Key_Tab: return virtual_key::tab;
    case Qt::Key_Backspace: return virtual_key::back;
    case Qt::Key_Space: return virtual_key::space;
    case Qt::Key_Shift: return virtual_key::shift;
    case Qt::Key_Control: return virtual_key::control;
    default: return 0;
    }
}

int mouse_keys_of(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    int keys = 0;
    if (buttons & Qt::LeftButton) keys |= mouse_keys::left_button;
    if (buttons & Qt::RightButton) keys |= mouse_keys::right_button;
    if (modifiers & Qt::ShiftModifier) keys |= mouse_keys::shift;
    if (modifiers & Qt::ControlModifier) keys |= mouse_keys::control;
    return keys;
}

QRect qrect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

QtBackend::QtBackend() {
    the_backend = this;
    key_filter_.backend = this;
    qApp->installEventFilter(&key_filter_);
    // Started programs are watched from the event loop, so a viewer that
    // ends with a failure is told without the editor ever waiting for it.
    reaper_ = new QTimer;
    QObject::connect(reaper_, &QTimer::timeout, [] { guarded([] { reap_started_programs(); }); });
    reaper_->start(200);
}

QtBackend::~QtBackend() {
    qApp->removeEventFilter(&key_filter_);
    delete reaper_;
    for (auto& [w, top] : windows_) {
        detach(top);
        top->deleteLater();
    }
    for (auto& [key, timer] : timers_) timer->deleteLater();
    // What waits for deletion goes now: no event loop runs again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    the_backend = nullptr;
}

// ---------------------------------------------------------------------------
// The system.

Size QtBackend::screen_size() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {1024, 768};
    return {s->geometry().width(), s->geometry().height()};
}

int QtBackend::screen_bits_per_pixel() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->depth() : 32;
}

// The window manager draws the title in a font of its own, which the
// program cannot ask for. Default themes take the desktop's sans-serif in
// bold at about the widgets' size, which may be wider than the widgets' own
// font; the wider of the two is measured. The icon, the three buttons and
// the title's margins took 112 pixels in a usual theme; 120 leaves some
// room for others.
int QtBackend::title_room(const std::string& title) {
    const QString text = to_qstring(title);
    QFont own = QApplication::font();
    own.setBold(true);
    QFont desktop(QStringLiteral("Sans"));
    desktop.setStyleHint(QFont::SansSerif);
    desktop.setPixelSize(own.pixelSize() > 0 ? own.pixelSize() : QFontInfo(own).pixelSize());
    desktop.setBold(true);
    constexpr int icon_and_buttons = 120;
    return std::max(QFontMetrics(own).horizontalAdvance(text), QFontMetrics(desktop).horizontalAdvance(text)) +
           icon_and_buttons;
}

std::uint32_t QtBackend::tick_count() { return system_tick_count(); }
LocalTime QtBackend::local_time() { return system_local_time(); }
std::string QtBackend::os_version() { return system_os_version_text(); }
Size QtBackend::dialog_base_units() {
    // As the original platform derives them from a dialog's font: the
    // average width of the 52 letters, rounded, and the font's height.
    // The height is that of a line as a label lays it out, whole pixels.
    const QFontMetrics m(QApplication::font());
    const int letters = m.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, int(std::ceil(QFontMetricsF(QApplication::font()).height()))};
}

void QtBackend::sleep(int milliseconds) { QThread::msleep(std::uint32_t(milliseconds)); }

Point QtBackend::cursor_position() {
    QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

bool QtBackend::key_down(int vk) {
    if (vk == virtual_key::left_button) return mouse_buttons_ & Qt::LeftButton;
    if (vk == virtual_key::right_button) return mouse_buttons_ & Qt::RightButton;
    return keys_down_.count(vk) != 0;
}

// ---------------------------------------------------------------------------
// Timers.

void QtBackend::timer_set(Window& w, std::int32_t id, int milliseconds) {
    QTimer*& t = timers_[{&w, id}];
    if (!t) {
        t = new QTimer();
        Window* win = &w;
        QObject::connect(t, &QTimer::timeout, [win, id] { guarded([&] { win->deliver_timer(id); }); });
    }
    t->start(milliseconds);
}

void QtBackend::timer_killed(Window& w, std::int32_t id) {
    auto it = timers_.find({&w, id});
    if (it == timers_.end()) return;
    it->second->stop();
    it->second->disconnect();
    it->second->deleteLater();
    timers_.erase(it);
}

// ---------------------------------------------------------------------------
// Loops.

void QtBackend::run_modal(Dialog& d) {
    const ModalInput modal{*this};
    QEventLoop loop;
    loops_[&d] = &loop;
    if (!d.ended()) loop.exec(QEventLoop::DialogExec);
    loops_.erase(&d);
}

void QtBackend::end_modal(Dialog& d) {
    auto it = loops_.find(&d);
    if (it != loops_.end()) it->second->quit();
}

int QtBackend::run_message_loop() {
    if (quit_code_) return *quit_code_;
    return QApplication::exec();
}

void QtBackend::post_quit(int code) {
    if (!quit_code_) quit_code_ = code;
    QCoreApplication::exit(code);
}

// ---------------------------------------------------------------------------
// The keys and focus changes of the whole application.

bool QtBackend::filter(QObject* o, QEvent* e) {
    // A move says which buttons are held too: a button released outside the
    // window shows as released at the next move over it.
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
        e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::MouseMove)
        mouse_buttons_ = static_cast<QMouseEvent*>(e)->buttons();
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (!k->isAutoRepeat()) {
            int vk = virtual_key_of(k->key());
            if (vk && e->type() == QEvent::KeyPress) keys_down_.insert(vk);
            if (vk && e->type() == QEvent::KeyRelease) keys_down_.erase(vk);
        }
    }
    auto* widget = qobject_cast<QWidget*>(o);
    if (!widget) return false;
    if (e->type() == QEvent::KeyPress) {
        // Enter and Escape in a dialog belong to the dialog, whatever control
        // has the focus. An open drop-down list keeps its own keys.
        auto* k = static_cast<QKeyEvent*>(e);
        WindowWidget* top = top_of_widget(widget);
        auto* dialog = top ? dynamic_cast<Dialog*>(top->window) : nullptr;
        if (dialog && !QApplication::activePopupWidget()) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                guarded([&] { dialog->user_press_enter(); });
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                guarded([&] { dialog->user_press_escape(); });
                return true;
            }
        }
        // Arrow keys move a single-selection list's selection as a click would.
        if (auto* list = dynamic_cast<ListBox*>(control_of(widget)); list && !list->multiple_selection()) {
            int at = list->selection();
            int next = at;
            if (k->key() == Qt::Key_Up) next = at <= 0 ? 0 : at - 1;
            else if (k->key() == Qt::Key_Down) next = at + 1;
            else if (k->key() == Qt::Key_Home) next = 0;
            else if (k->key() == Qt::Key_End) next = list->count() - 1;
            else return false;
            if (next >= list->count()) next = list->count() - 1;
            if (next >= 0 && next != at) guarded([&] { list->user_click(next); });
            resync(list);
            return true;
        }
        // Up, Down, Page Up and Page Down in a spinner's buddy box work the
        // spinner, as in a desktop spin control.
        if (auto* edit = dynamic_cast<EditBox*>(control_of(widget))) {
            const int vk = virtual_key_of(k->key());
            bool spun = false;
            guarded([&] { spun = user_spin_key(*edit, vk); });
            if (spun) {
                resync(edit);
                return true;
            }
        }
    }
    // The wheel over a scroll bar (or a spinner's arrows) answers as the
    // arrows do, one line per notch; over a client area it goes to the
    // window, which may give it to a bar of its own.
    if (e->type() == QEvent::Wheel) {
        Control* c = control_of(widget);
        auto* bar = dynamic_cast<ScrollBar*>(c);
        auto* up_down = dynamic_cast<UpDown*>(c);
        auto* client = dynamic_cast<ClientArea*>(widget);
        if (bar || up_down || client) {
            auto* wheel = static_cast<QWheelEvent*>(e);
            const QPoint delta = wheel->angleDelta();
            wheel_rest_ += delta.y() != 0 ? delta.y() : delta.x();
            const int notches = wheel_rest_ / 120;
            wheel_rest_ -= notches * 120;
            if (notches != 0) {
                if (bar) guarded([&] { bar->user_wheel(notches); });
                else if (up_down) guarded([&] { for (int n = 0; n < std::abs(notches); ++n) up_down->user_step(notches > 0 ? 1 : -1); });
                else if (client->window) {
                    const Point at{int(wheel->position().x()), int(wheel->position().y())};
                    guarded([&] { client->window->user_mouse_wheel(notches, at); });
                }
                if (c) resync(c);
            }
            e->accept();
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn && !syncing_) {
        auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Only the user moves the focus: the window system's activation and
        // the program's own calls are the model's business.
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason) {
            auto it = widget_controls_.find(widget);
            if (it != widget_controls_.end()) {
                Control* c = it->second;
                if (!c->has_focus()) guarded([&] { c->user_focus(); });
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------

namespace {
// The desktop's look where the editor's templates and keys expect it.
// Check boxes and radio buttons keep the small gap between their mark and
// their label that the templates' platform leaves, so a label the template
// makes room for is not cut. After Alt alone the menu bar has the keyboard:
// the title the arrow keys and Enter act on is drawn as an open menu's title
// is (the base style marks a title only while its menu is open), so the
// designer sees where the keyboard went.
class DesktopStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected))
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem keyboard(*item);
                keyboard.state |= State_Sunken;
                QProxyStyle::drawControl(element, &keyboard, painter, widget);
                return;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};
}  // namespace

struct Application::Parts {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<Backend> before;
};

Application::Application(int& argc, char** argv) : parts_(std::make_unique<Parts>()) {
    parts_->app = std::make_unique<QApplication>(argc, argv);
    if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(new DesktopStyle(fusion));
    // The dialogs' templates are laid out for an 8-point sans-serif font.
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    QApplication::setFont(font);
    QApplication::setQuitOnLastWindowClosed(false);
    parts_->before = install_backend(std::make_unique<QtBackend>());
}

Application::~Application() {
    install_backend(std::move(parts_->before));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    parts_->app.reset();
}

void post(std::function<void()> task) {
    QTimer::singleShot(0, [task = std::move(task)] { task(); });
}

void process_events() {
    QCoreApplication::processEvents();
}

}  // namespace platform::qt
