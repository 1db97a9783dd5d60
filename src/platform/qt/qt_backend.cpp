// The Qt backend: one top-level widget per model window, one widget per
// control, and the user's input turned into the model's `user_` operations.
// The model holds every state; after each of the user's actions the widget
// is put back to what the model says, so a spinner's bar or a manual check
// box never moves by itself.
#include "platform/qt/qt_backend.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QValidator>
#include <QWidget>

#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/platform.hpp"
#include "platform/qt/qt_convert.hpp"

namespace platform::qt {

namespace {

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

int virtual_key_of(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return virtual_key::f1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Left: return virtual_key::left;
    case Qt::Key_Right: return virtual_key::right;
    case Qt::Key_Up: return virtual_key::up;
    case Qt::Key_Down: return virtual_key::down;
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

class QtBackend;
QtBackend* the_backend = nullptr;

// ---------------------------------------------------------------------------
// Widgets of a window.

class ClientArea : public QWidget {
public:
    ClientArea(Window* w, QWidget* parent) : QWidget(parent), window(w) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(dynamic_cast<Dialog*>(w) ? Qt::NoFocus : Qt::StrongFocus);
    }
    Window* window;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* e) override {
        if (!window) return;
        Point p{int(e->position().x()), int(e->position().y())};
        int keys = mouse_keys_of(e->buttons(), e->modifiers());
        if (e->button() == Qt::LeftButton) guarded([&] { window->user_left_button_down(keys, p); });
        else if (e->button() == Qt::RightButton) guarded([&] { window->user_right_button_down(keys, p); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!window || e->button() != Qt::LeftButton) return;
        Point p{int(e->position().x()), int(e->position().y())};
        guarded([&] { window->user_left_button_up(mouse_keys_of(e->buttons(), e->modifiers()), p); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!window) return;
        Point p{int(e->position().x()), int(e->position().y())};
        guarded([&] { window->user_mouse_move(mouse_keys_of(e->buttons(), e->modifiers()), p); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!window) return;
        int vk = virtual_key_of(e->key());
        Window* w = window;
        if (vk) guarded([&] { w->user_key_down(vk); });
        int character = 0;
        if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            character = 1 + (e->key() - Qt::Key_A);
        else if (!e->text().isEmpty() && e->text().at(0).unicode() < 256)
            character = e->text().at(0).unicode();
        if (character && window == w) guarded([&] { w->user_char(character); });
    }
};

class WindowWidget : public QWidget {
public:
    WindowWidget(Window* w, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), window(w) {}
    Window* window;
    QMenuBar* menu_bar = nullptr;
    ClientArea* client = nullptr;
    bool syncing = false;

    void lay_out() {
        Size c = window ? window->client_size() : Size{};
        int bar = 0;
        if (menu_bar && !menu_bar->isHidden()) {
            bar = menu_bar->sizeHint().height();
            menu_bar->setGeometry(0, 0, c.width, bar);
        }
        client->setGeometry(0, bar, c.width, c.height);
        bool sizable = window && (window->style() & window_style::sizing_frame);
        if (sizable) {
            setMinimumSize(40, bar + 10);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(c.width, c.height + bar);
        } else {
            setFixedSize(c.width, c.height + bar);
        }
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (window) {
            Window* w = window;
            guarded([&] { w->user_close(); });
        }
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && window && !syncing &&
            Window::active_window() != window) {
            Window* w = window;
            guarded([&] { w->user_activated(); });
        }
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (window && !syncing && e->spontaneous()) {
            Window* w = window;
            guarded([&] { w->user_moved({pos().x(), pos().y()}); });
        }
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (!window || syncing || !e->spontaneous()) return;
        int bar = menu_bar && !menu_bar->isHidden() ? menu_bar->height() : 0;
        Window* w = window;
        Size client{width(), std::max(height() - bar, 0)};
        guarded([&] { w->user_resized(client); });
        syncing = true;
        lay_out();
        syncing = false;
    }
};

void ClientArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    std::uint32_t background = window ? window->background() : 0xF0F0F0;
    painter.fillRect(rect(), QColor::fromRgb(QRgb(0xFF000000u | background)));
    if (!window) return;
    Window* w = window;
    guarded([&] { w->deliver_paint(); });
    if (window && window->has_client_image()) {
        const RgbImage& image = window->client_image();
        painter.drawImage(0, 0, to_qimage(image));
    }
}

// A pair of arrow buttons: a scroll bar small enough to show only its arrows.
class SpinArrows : public QWidget {
public:
    SpinArrows(ScrollBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {
        up_ = new QToolButton(this);
        down_ = new QToolButton(this);
        up_->setArrowType(Qt::UpArrow);
        down_->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {up_, down_}) {
            b->setFocusPolicy(Qt::NoFocus);
            b->setIconSize(QSize(6, 6));
        }
        repeat_.setSingleShot(false);
        QObject::connect(up_, &QToolButton::pressed, [this] { start(scroll_code::line_up); });
        QObject::connect(down_, &QToolButton::pressed, [this] { start(scroll_code::line_down); });
        QObject::connect(up_, &QToolButton::released, [this] { stop(); });
        QObject::connect(down_, &QToolButton::released, [this] { stop(); });
        QObject::connect(&repeat_, &QTimer::timeout, [this] {
            repeat_.setInterval(80);
            send(code_);
        });
    }
    ScrollBar* bar_;

protected:
    void resizeEvent(QResizeEvent*) override {
        int h = height() / 2;
        up_->setGeometry(0, 0, width(), h);
        down_->setGeometry(0, h, width(), height() - h);
    }

private:
    void send(int code) {
        if (!bar_) return;
        ScrollBar* b = bar_;
        guarded([&] { b->user_request(code, 0); });
    }
    void start(int code) {
        code_ = code;
        send(code);
        repeat_.start(400);
    }
    void stop() {
        repeat_.stop();
        send(scroll_code::end_scroll);
    }
    QToolButton* up_;
    QToolButton* down_;
    QTimer repeat_;
    int code_ = 0;
};

class ComboWidget : public QComboBox {
public:
    ComboWidget(ComboBox* combo, QWidget* parent) : QComboBox(parent), combo_(combo) {}
    ComboBox* combo_;
    void showPopup() override {
        if (combo_) {
            ComboBox* c = combo_;
            guarded([&] { c->user_drop_down(); });
        }
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (combo_) {
            ComboBox* c = combo_;
            guarded([&] { c->user_close_up(); });
        }
    }
};

class EditValidator : public QValidator {
public:
    EditValidator(EditBox* edit, QLineEdit* line) : QValidator(line), edit_(edit), line_(line) {}
    EditBox* edit_;
    State validate(QString& input, int&) const override {
        if (!edit_) return Acceptable;
        bool ok = EditBox::typing_allowed(to_string(line_->text()), to_string(input), edit_->text_limit(),
                                          edit_->digits_only());
        return ok ? Acceptable : Invalid;
    }

private:
    QLineEdit* line_;
};

class ToolBarWidget : public QWidget {
public:
    ToolBarWidget(ToolBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {}
    ToolBar* bar_;
    std::vector<QToolButton*> buttons;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip && bar_) {
            auto* help = static_cast<QHelpEvent*>(e);
            std::string tip = bar_->tip_at({help->pos().x(), help->pos().y()});
            if (tip.empty()) {
                QToolTip::hideText();
                e->ignore();
            } else {
                QToolTip::showText(help->globalPos(), to_qstring(tip), this);
            }
            return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().mid().color());
        p.drawLine(0, height() - 1, width(), height() - 1);
        if (!bar_) return;
        for (int i = 0; i < bar_->button_count(); ++i) {
            if (bar_->button(i).kind != ToolBar::ButtonKind::separator) continue;
            Rect r = bar_->button_rect(i);
            int x = r.left + r.width() / 2;
            p.setPen(palette().mid().color());
            p.drawLine(x, r.top + 2, x, r.bottom - 2);
            p.setPen(palette().light().color());
            p.drawLine(x + 1, r.top + 2, x + 1, r.bottom - 2);
        }
    }
};

class StatusBarWidget : public QWidget {
public:
    StatusBarWidget(StatusBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {}
    StatusBar* bar_;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        if (!bar_) return;
        auto panel = [&](const Rect& r, const std::string& text) {
            QRect box = qrect(r).adjusted(1, 2, -2, -1);
            p.setPen(palette().mid().color());
            p.drawLine(box.topLeft(), box.topRight());
            p.drawLine(box.topLeft(), box.bottomLeft());
            p.setPen(palette().light().color());
            p.drawLine(box.bottomLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomRight());
            p.setPen(palette().windowText().color());
            p.drawText(box.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, to_qstring(text));
        };
        if (bar_->simple() || bar_->parts().empty()) {
            panel(Rect::from_size(0, 0, width(), height()), bar_->part_text(StatusBar::simple_part));
        } else {
            for (int i = 0; i < int(bar_->parts().size()); ++i) panel(bar_->part_rect(i), bar_->part_text(i));
        }
    }
};

// ---------------------------------------------------------------------------

struct Binding {
    Control* control = nullptr;
    QWidget* widget = nullptr;
    WindowWidget* top = nullptr;
};

struct Popup {
    Window* owner;
};

class QtBackend : public Backend {
public:
    QtBackend() {
        the_backend = this;
        key_filter_.backend = this;
        qApp->installEventFilter(&key_filter_);
    }
    ~QtBackend() override {
        qApp->removeEventFilter(&key_filter_);
        for (auto& [w, top] : windows_) {
            detach(top);
            top->deleteLater();
        }
        for (auto& [key, timer] : timers_) timer->deleteLater();
        // What waits for deletion goes now: no event loop runs again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        the_backend = nullptr;
    }

    // The system.
    Size screen_size() override {
        QScreen* s = QGuiApplication::primaryScreen();
        if (!s) return {1024, 768};
        return {s->geometry().width(), s->geometry().height()};
    }
    int screen_bits_per_pixel() override {
        QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->depth() : 32;
    }
    std::uint32_t tick_count() override { return system_tick_count(); }
    LocalTime local_time() override { return system_local_time(); }
    std::string os_version() override { return system_os_version_text(); }
    void sleep(int milliseconds) override { QThread::msleep(std::uint32_t(milliseconds)); }
    Point cursor_position() override {
        QPoint p = QCursor::pos();
        return {p.x(), p.y()};
    }
    bool key_down(int vk) override {
        Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
        if (vk == virtual_key::left_button) return buttons & Qt::LeftButton;
        if (vk == virtual_key::right_button) return buttons & Qt::RightButton;
        return keys_down_.count(vk) != 0;
    }

    // Windows.
    void window_created(Window& w) override;
    void window_destroyed(Window& w) override;
    void window_changed(Window& w, WindowChange what) override;
    bool apply_opacity(Window& w, int alpha) override {
        auto it = windows_.find(&w);
        if (it == windows_.end()) return false;
        it->second->setWindowOpacity(alpha / 255.0);
        return true;
    }
    void client_invalidated(Window& w, const Rect& r) override {
        auto it = windows_.find(&w);
        if (it != windows_.end()) it->second->client->update(qrect(r));
    }
    void update_window(Window& w) override {
        auto it = windows_.find(&w);
        if (it != windows_.end() && it->second->isVisible()) it->second->client->repaint();
        else w.deliver_paint();
    }
    void process_pending_paints() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }
    std::optional<Point> actual_client_origin(const Window& w) override {
        auto it = windows_.find(const_cast<Window*>(&w));
        if (it == windows_.end() || !it->second->isVisible()) return std::nullopt;
        QPoint p = it->second->client->mapToGlobal(QPoint(0, 0));
        return Point{p.x(), p.y()};
    }
    void control_changed(Control& c, ControlChange what, int index) override;
    void menu_changed(Menu&) override { schedule_menu_rebuild(); }
    void menu_destroyed(Menu& m) override {
        for (auto& [w, top] : windows_)
            if (w->menu() == &m && top->menu_bar) top->menu_bar->clear();
    }
    void cursor_changed(const Cursor& c) override;
    void focus_changed(Window& w, Control* c) override;

    // Timers.
    void timer_set(Window& w, std::int32_t id, int milliseconds) override {
        QTimer*& t = timers_[{&w, id}];
        if (!t) {
            t = new QTimer();
            Window* win = &w;
            QObject::connect(t, &QTimer::timeout, [win, id] { guarded([&] { win->deliver_timer(id); }); });
        }
        t->start(milliseconds);
    }
    void timer_killed(Window& w, std::int32_t id) override {
        auto it = timers_.find({&w, id});
        if (it == timers_.end()) return;
        it->second->stop();
        it->second->disconnect();
        it->second->deleteLater();
        timers_.erase(it);
    }

    // Loops.
    void run_modal(Dialog& d) override {
        QEventLoop loop;
        loops_[&d] = &loop;
        if (!d.ended()) loop.exec(QEventLoop::DialogExec);
        loops_.erase(&d);
    }
    void end_modal(Dialog& d) override {
        auto it = loops_.find(&d);
        if (it != loops_.end()) it->second->quit();
    }
    int run_message_loop() override {
        if (quit_code_) return *quit_code_;
        return QApplication::exec();
    }
    void post_quit(int code) override {
        if (!quit_code_) quit_code_ = code;
        QCoreApplication::exit(code);
    }

    int message_box(Window* owner, const std::string& text, const std::string& caption, int style) override;
    int track_popup_menu(Window& owner, Menu& menu, Point screen) override;
    std::optional<std::string> open_file_name(const FileChooser& request) override { return file_dialog(request, false); }
    std::optional<std::string> save_file_name(const FileChooser& request) override { return file_dialog(request, true); }
    std::optional<std::string> choose_folder(const FolderChooser& request) override;
    std::optional<ColorChoice> choose_color(const ColorChooser& request) override;

    // Inspection.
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
    // user's focus changes, seen for every widget of the application.
    struct KeyFilter : QObject {
        QtBackend* backend = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override { return backend->filter(o, e); }
    };
    bool filter(QObject* o, QEvent* e);

    std::optional<std::string> file_dialog(const FileChooser& request, bool save);
    void build_controls(WindowWidget* top, Window& w);
    QWidget* make_widget(Control& c, WindowWidget* top);
    void sync(Control& c, ControlChange what, int index);
    void sync_all(Control& c) { sync(c, ControlChange::state, -1); }
    void resync(Control* c) {
        if (c && bindings_.count(c)) sync_all(*c);
    }
    void rebuild_menu_bar(WindowWidget* top);
    void schedule_menu_rebuild();
    void fill_menu(QMenu* target, const Menu& menu, Window* owner);
    void detach(WindowWidget* top);

    std::map<Window*, WindowWidget*> windows_;
    std::unordered_map<const Control*, Binding> bindings_;
    std::unordered_map<QWidget*, Control*> widget_controls_;
    std::map<std::pair<Window*, std::int32_t>, QTimer*> timers_;
    std::map<Dialog*, QEventLoop*> loops_;
    std::set<int> keys_down_;
    std::optional<int> quit_code_;
    KeyFilter key_filter_;
    bool menu_rebuild_pending_ = false;
    int syncing_ = 0;
};

bool QtBackend::filter(QObject* o, QEvent* e) {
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

void apply_icon(QWidget* top, const Window& w) {
    top->setWindowIcon(w.icon().empty() ? QIcon() : QIcon(QPixmap::fromImage(to_qimage(w.icon()))));
}

Qt::WindowFlags flags_for(const Window& w) {
    bool dialog = dynamic_cast<const Dialog*>(&w) != nullptr;
    Qt::WindowFlags f = w.is_tool_window() ? Qt::Tool : (dialog ? Qt::Dialog : Qt::Window);
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (w.style() & window_style::system_menu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (w.style() & window_style::minimize_box) f |= Qt::WindowMinimizeButtonHint;
    if (w.style() & window_style::maximize_box) f |= Qt::WindowMaximizeButtonHint;
    return f;
}

void QtBackend::window_created(Window& w) {
    QWidget* parent = nullptr;
    if (w.owner()) {
        auto it = windows_.find(w.owner());
        if (it != windows_.end()) parent = it->second;
    }
    auto* top = new WindowWidget(&w, parent, flags_for(w));
    top->setAttribute(Qt::WA_DeleteOnClose, false);
    top->client = new ClientArea(&w, top);
    if (dynamic_cast<ModalDialog*>(&w)) top->setWindowModality(Qt::ApplicationModal);
    windows_[&w] = top;
    top->syncing = true;
    top->setWindowTitle(to_qstring(w.title()));
    apply_icon(top, w);
    rebuild_menu_bar(top);
    top->lay_out();
    Rect r = w.window_rect();
    top->move(r.left, r.top);
    top->syncing = false;
    build_controls(top, w);
}

void QtBackend::build_controls(WindowWidget* top, Window& w) {
    // Group boxes lie under the controls they frame.
    for (const auto& c : w.controls()) {
        if (bindings_.count(c.get())) continue;
        QWidget* widget = make_widget(*c, top);
        bindings_[c.get()] = Binding{c.get(), widget, top};
        widget_controls_[widget] = c.get();
        sync_all(*c);
        if (c->kind() == ControlKind::group_box) widget->lower();
    }
}

void QtBackend::detach(WindowWidget* top) {
    top->window = nullptr;
    top->client->window = nullptr;
    for (QObject* o : top->findChildren<QObject*>()) {
        o->disconnect();
        if (auto* a = dynamic_cast<SpinArrows*>(o)) a->bar_ = nullptr;
        if (auto* b = dynamic_cast<ComboWidget*>(o)) b->combo_ = nullptr;
        if (auto* t = dynamic_cast<ToolBarWidget*>(o)) t->bar_ = nullptr;
        if (auto* s = dynamic_cast<StatusBarWidget*>(o)) s->bar_ = nullptr;
        if (auto* v = dynamic_cast<EditValidator*>(o)) v->edit_ = nullptr;
        if (auto* c = dynamic_cast<ClientArea*>(o)) c->window = nullptr;
    }
}

void QtBackend::window_destroyed(Window& w) {
    auto it = windows_.find(&w);
    if (it == windows_.end()) return;
    WindowWidget* top = it->second;
    windows_.erase(it);
    for (auto b = bindings_.begin(); b != bindings_.end();) {
        if (b->second.top == top) {
            widget_controls_.erase(b->second.widget);
            b = bindings_.erase(b);
        } else {
            ++b;
        }
    }
    // Owned windows go with their owner in the window system; here they only
    // lose their parent widget.
    for (auto& [other, other_top] : windows_) {
        if (other_top->parentWidget() == top) {
            other_top->setParent(nullptr, other_top->windowFlags());
        }
    }
    detach(top);
    top->hide();
    top->deleteLater();
}

void QtBackend::window_changed(Window& w, WindowChange what) {
    WindowWidget* top = top_of(w);
    if (!top) return;
    top->syncing = true;
    switch (what) {
    case WindowChange::created_controls: build_controls(top, w); break;
    case WindowChange::title: top->setWindowTitle(to_qstring(w.title())); break;
    case WindowChange::geometry: {
        top->lay_out();
        Rect r = w.window_rect();
        if (top->pos() != QPoint(r.left, r.top)) top->move(r.left, r.top);
        break;
    }
    case WindowChange::visibility:
        if (w.visible()) {
            top->show();
            if (QGuiApplication::platformName() != "offscreen") top->raise();
            top->activateWindow();
        } else {
            top->hide();
        }
        break;
    case WindowChange::menu:
        rebuild_menu_bar(top);
        top->lay_out();
        break;
    case WindowChange::background: top->client->update(); break;
    case WindowChange::icon: apply_icon(top, w); break;
    case WindowChange::enabled:
        // A disabled window takes no input, which the model sees to; its
        // widgets are not greyed, as a window under a modal dialog is not.
    case WindowChange::opacity:
    case WindowChange::focus: break;
    }
    top->syncing = false;
}

QWidget* QtBackend::make_widget(Control& c, WindowWidget* top) {
    QWidget* parent = top->client;
    switch (c.kind()) {
    case ControlKind::push_button: {
        auto* b = new QPushButton(parent);
        auto* button = static_cast<PushButton*>(&c);
        b->setAutoDefault(false);
        b->setDefault(button->is_default());
        QObject::connect(b, &QPushButton::clicked, [this, button] {
            guarded([&] { button->user_click(); });
            resync(button);
        });
        return b;
    }
    case ControlKind::check_box: {
        auto* b = new QCheckBox(parent);
        auto* box = static_cast<CheckBox*>(&c);
        QObject::connect(b, &QCheckBox::clicked, [this, box] {
            guarded([&] { box->user_click(); });
            resync(box);
        });
        return b;
    }
    case ControlKind::radio_button: {
        auto* b = new QRadioButton(parent);
        b->setAutoExclusive(false);
        auto* radio = static_cast<RadioButton*>(&c);
        QObject::connect(b, &QRadioButton::clicked, [this, radio] {
            guarded([&] { radio->user_click(); });
            for (const auto& other : radio->owner().controls())
                if (other->kind() == ControlKind::radio_button) resync(other.get());
        });
        return b;
    }
    case ControlKind::group_box: {
        auto* g = new QGroupBox(parent);
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        g->setFocusPolicy(Qt::NoFocus);
        return g;
    }
    case ControlKind::static_text: {
        auto* l = new QLabel(parent);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment((c.has_style(control_style::centered)        ? Qt::AlignHCenter
                         : c.has_style(control_style::right_aligned) ? Qt::AlignRight
                                                                     : Qt::AlignLeft) |
                        Qt::AlignTop);
        return l;
    }
    case ControlKind::picture: {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    }
    case ControlKind::edit: {
        auto* e = new QLineEdit(parent);
        auto* edit = static_cast<EditBox*>(&c);
        e->setValidator(new EditValidator(edit, e));
        e->setAlignment(c.has_style(control_style::right_aligned) ? Qt::AlignRight
                        : c.has_style(control_style::centered)    ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft);
        QObject::connect(e, &QLineEdit::textEdited, [this, edit](const QString& text) {
            bool taken = false;
            guarded([&] { taken = edit->user_edit(to_string(text)); });
            if (!taken) resync(edit);
        });
        return e;
    }
    case ControlKind::list_box: {
        auto* l = new QListWidget(parent);
        auto* list = static_cast<ListBox*>(&c);
        // The model decides what is selected; the widget only shows it, and
        // a change the widget makes by itself is put back at once.
        l->setSelectionMode(QAbstractItemView::MultiSelection);
        l->setHorizontalScrollBarPolicy(c.has_style(control_style::horizontal_scroll) ? Qt::ScrollBarAsNeeded
                                                                                      : Qt::ScrollBarAlwaysOff);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        l->setUniformItemSizes(true);
        QObject::connect(l, &QListWidget::pressed, [this, list](const QModelIndex& index) {
            if (QGuiApplication::mouseButtons() & Qt::RightButton) return;
            guarded([&] { list->user_click(index.row()); });
            resync(list);
        });
        QObject::connect(l, &QListWidget::itemSelectionChanged, [this, list] { resync(list); });
        QObject::connect(l, &QListWidget::doubleClicked, [this, list](const QModelIndex& index) {
            guarded([&] { list->user_double_click_notification(index.row()); });
            resync(list);
        });
        return l;
    }
    case ControlKind::combo_box: {
        auto* combo = static_cast<ComboBox*>(&c);
        auto* b = new ComboWidget(combo, parent);
        b->setEditable(false);
        b->setMaxVisibleItems(std::max(3, c.rect().height() / 16));
        QObject::connect(b, QOverload<int>::of(&QComboBox::activated), [this, combo](int index) {
            guarded([&] { combo->user_select(index); });
            resync(combo);
        });
        return b;
    }
    case ControlKind::scroll_bar: {
        auto* bar = static_cast<ScrollBar*>(&c);
        if (bar->arrows_only()) return new SpinArrows(bar, parent);
        auto* s = new QScrollBar(bar->vertical() ? Qt::Vertical : Qt::Horizontal, parent);
        QObject::connect(s, &QScrollBar::actionTriggered, [this, bar, s](int action) {
            int code = -1;
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub: code = scroll_code::line_up; break;
            case QAbstractSlider::SliderSingleStepAdd: code = scroll_code::line_down; break;
            case QAbstractSlider::SliderPageStepSub: code = scroll_code::page_up; break;
            case QAbstractSlider::SliderPageStepAdd: code = scroll_code::page_down; break;
            case QAbstractSlider::SliderToMinimum: code = scroll_code::top; break;
            case QAbstractSlider::SliderToMaximum: code = scroll_code::bottom; break;
            case QAbstractSlider::SliderMove: code = scroll_code::thumb_track; break;
            default: break;
            }
            int track = s->sliderPosition();
            if (code >= 0) guarded([&] { bar->user_request(code, track); });
            // The bar shows what the program set, not where the user pushed it.
            if (bindings_.count(bar)) s->setSliderPosition(bar->position());
        });
        QObject::connect(s, &QScrollBar::sliderReleased, [this, bar] {
            int track = bar->track_position();
            guarded([&] { bar->user_request(scroll_code::thumb_position, track); });
        });
        return s;
    }
    case ControlKind::tool_bar: return new ToolBarWidget(static_cast<ToolBar*>(&c), parent);
    case ControlKind::status_bar: return new StatusBarWidget(static_cast<StatusBar*>(&c), parent);
    }
    return new QWidget(parent);
}

void QtBackend::control_changed(Control& c, ControlChange what, int index) {
    if (!bindings_.count(&c)) return;
    sync(c, what, index);
}

void QtBackend::sync(Control& c, ControlChange what, int index) {
    const Binding& b = bindings_.at(&c);
    QWidget* w = b.widget;
    ++syncing_;
    QSignalBlocker block(w);
    QRect geometry = qrect(c.rect());
    if (c.kind() == ControlKind::combo_box) geometry.setHeight(std::min(geometry.height(), 22));
    if (w->geometry() != geometry) w->setGeometry(geometry);
    w->setEnabled(c.enabled());
    w->setVisible(c.visible() && c.owner().exists());
    switch (c.kind()) {
    case ControlKind::push_button: static_cast<QPushButton*>(w)->setText(to_qstring(c.text())); break;
    case ControlKind::check_box: {
        auto* q = static_cast<QCheckBox*>(w);
        q->setText(to_qstring(c.text()));
        q->setChecked(static_cast<CheckBox&>(c).checked());
        break;
    }
    case ControlKind::radio_button: {
        auto* q = static_cast<QRadioButton*>(w);
        q->setText(to_qstring(c.text()));
        q->setChecked(static_cast<RadioButton&>(c).checked());
        break;
    }
    case ControlKind::group_box: static_cast<QGroupBox*>(w)->setTitle(to_qstring(c.text())); break;
    case ControlKind::static_text: static_cast<QLabel*>(w)->setText(to_qstring(c.text())); break;
    case ControlKind::picture: {
        const RgbImage& image = static_cast<Picture&>(c).image();
        static_cast<QLabel*>(w)->setPixmap(image.empty() ? QPixmap() : QPixmap::fromImage(to_qimage(image)));
        break;
    }
    case ControlKind::edit: {
        auto* q = static_cast<QLineEdit*>(w);
        auto& e = static_cast<EditBox&>(c);
        QString text = to_qstring(e.text());
        if (q->text() != text) q->setText(text);
        q->setReadOnly(e.read_only());
        if (what == ControlChange::selection && e.all_selected()) q->selectAll();
        break;
    }
    case ControlKind::list_box: {
        auto* q = static_cast<QListWidget*>(w);
        auto& l = static_cast<ListBox&>(c);
        if (what == ControlChange::item_inserted && index >= 0 && q->count() == l.count() - 1) {
            q->insertItem(index, to_qstring(l.entry_text(index)));
        } else if (what == ControlChange::item_removed && index >= 0 && q->count() == l.count() + 1) {
            delete q->takeItem(index);
        } else if (q->count() != l.count() || what == ControlChange::items) {
            q->clear();
            for (int i = 0; i < l.count(); ++i) q->addItem(to_qstring(l.entry_text(i)));
        }
        for (int i = 0; i < l.count(); ++i) {
            bool on = l.is_selected(i);
            if (q->item(i)->isSelected() != on) q->item(i)->setSelected(on);
        }
        if (l.selection() >= 0) {
            q->setCurrentRow(l.selection(), QItemSelectionModel::NoUpdate);
            if (what == ControlChange::selection) q->scrollToItem(q->item(l.selection()));
        }
        break;
    }
    case ControlKind::combo_box: {
        auto* q = static_cast<QComboBox*>(w);
        auto& l = static_cast<ComboBox&>(c);
        bool same = q->count() == l.count();
        for (int i = 0; same && i < l.count(); ++i) same = q->itemText(i) == to_qstring(l.entry_text(i));
        if (!same) {
            q->clear();
            for (int i = 0; i < l.count(); ++i) q->addItem(to_qstring(l.entry_text(i)));
        }
        q->setCurrentIndex(l.selection());
        break;
    }
    case ControlKind::scroll_bar: {
        auto& bar = static_cast<ScrollBar&>(c);
        if (auto* q = dynamic_cast<QScrollBar*>(w)) {
            int top = std::max(bar.minimum(), bar.maximum() - std::max(bar.page() - 1, 0));
            q->setRange(bar.minimum(), top);
            q->setPageStep(std::max(bar.page(), 1));
            q->setValue(bar.position());
        }
        break;
    }
    case ControlKind::tool_bar: {
        auto* q = static_cast<ToolBarWidget*>(w);
        auto& bar = static_cast<ToolBar&>(c);
        if (int(q->buttons.size()) != bar.button_count() || what == ControlChange::buttons) {
            // The buttons may be sending a signal right now: they go later.
            for (QToolButton* old : q->buttons) {
                if (!old) continue;
                old->disconnect();
                old->hide();
                old->deleteLater();
            }
            q->buttons.clear();
            for (int i = 0; i < bar.button_count(); ++i) {
                const ToolBar::Button& data = bar.button(i);
                if (data.kind == ToolBar::ButtonKind::separator) {
                    q->buttons.push_back(nullptr);
                    continue;
                }
                auto* t = new QToolButton(q);
                t->setAutoRaise(true);
                t->setFocusPolicy(Qt::NoFocus);
                t->setGeometry(qrect(bar.button_rect(i)));
                t->setIconSize(QSize(16, 16));
                if (data.image >= 0 && data.image < int(bar.images().size()))
                    t->setIcon(QIcon(QPixmap::fromImage(to_qimage(bar.images()[std::size_t(data.image)], rgb(192, 192, 192)))));
                t->setCheckable(data.kind != ToolBar::ButtonKind::push);
                t->setChecked(data.checked);
                t->setEnabled(data.enabled);
                t->setAttribute(Qt::WA_TransparentForMouseEvents, false);
                int command = data.command;
                ToolBar* model = &bar;
                QObject::connect(t, &QToolButton::clicked, [this, model, command] {
                    guarded([&] { model->user_click(command); });
                    resync(model);
                });
                t->show();
                q->buttons.push_back(t);
            }
            // Tips come from the bar's rectangles, not from the buttons.
            for (QToolButton* t : q->buttons)
                if (t) t->setAttribute(Qt::WA_AlwaysShowToolTips, false);
        }
        for (int i = 0; i < bar.button_count() && i < int(q->buttons.size()); ++i) {
            if (!q->buttons[std::size_t(i)]) continue;
            QSignalBlocker inner(q->buttons[std::size_t(i)]);
            q->buttons[std::size_t(i)]->setChecked(bar.button(i).checked);
            q->buttons[std::size_t(i)]->setEnabled(bar.button(i).enabled);
        }
        q->update();
        break;
    }
    case ControlKind::status_bar: w->update(); break;
    }
    --syncing_;
}

void QtBackend::focus_changed(Window& w, Control* c) {
    WindowWidget* top = top_of(w);
    if (!top) return;
    ++syncing_;
    if (c) {
        auto it = bindings_.find(c);
        if (it != bindings_.end()) it->second.widget->setFocus(Qt::OtherFocusReason);
    } else {
        top->client->setFocus(Qt::OtherFocusReason);
        if (top->isVisible()) top->activateWindow();
    }
    --syncing_;
}

void QtBackend::cursor_changed(const Cursor& c) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    if (c.is_system() && c.system_id() == system_cursor::wait) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        return;
    }
    QCursor shape(Qt::ArrowCursor);
    if (c.is_system() && c.system_id() == system_cursor::no) shape = QCursor(Qt::ForbiddenCursor);
    if (!c.is_system()) {
        QPixmap pixmap = QPixmap::fromImage(to_qimage(c.picture(), c.transparent()));
        shape = QCursor(pixmap, c.hot_spot().x, c.hot_spot().y);
    }
    Window* target = Window::active_window() ? Window::active_window() : Window::main_window();
    if (WindowWidget* top = target ? top_of(*target) : nullptr) top->client->setCursor(shape);
}

void QtBackend::fill_menu(QMenu* target, const Menu& menu, Window* owner) {
    for (const Menu::Entry& e : menu.entries()) {
        switch (e.kind) {
        case Menu::EntryKind::separator: target->addSeparator(); break;
        case Menu::EntryKind::submenu: {
            QMenu* sub = target->addMenu(to_qstring(e.label));
            sub->setEnabled(e.enabled);
            if (e.submenu) fill_menu(sub, *e.submenu, owner);
            break;
        }
        case Menu::EntryKind::command: {
            QAction* a = target->addAction(to_qstring(e.label));
            a->setData(e.id);
            a->setEnabled(e.enabled);
            a->setCheckable(e.checked);
            a->setChecked(e.checked);
            if (owner) {
                int id = e.id;
                QObject::connect(a, &QAction::triggered, [owner, id] {
                    // Run the command after the menu has closed.
                    QTimer::singleShot(0, [owner, id] {
                        if (the_backend && the_backend->windows_.count(owner))
                            guarded([&] { owner->user_menu_command(id); });
                    });
                });
            }
            break;
        }
        }
    }
}

void QtBackend::rebuild_menu_bar(WindowWidget* top) {
    Window* w = top->window;
    if (!w) return;
    if (!w->menu()) {
        if (top->menu_bar) top->menu_bar->hide();
        return;
    }
    if (!top->menu_bar) top->menu_bar = new QMenuBar(top);
    top->menu_bar->clear();
    for (const Menu::Entry& e : w->menu()->entries()) {
        if (e.kind == Menu::EntryKind::submenu) {
            QMenu* sub = top->menu_bar->addMenu(to_qstring(e.label));
            sub->setEnabled(e.enabled);
            if (e.submenu) fill_menu(sub, *e.submenu, w);
        } else if (e.kind == Menu::EntryKind::command) {
            QAction* a = top->menu_bar->addAction(to_qstring(e.label));
            a->setEnabled(e.enabled);
            int id = e.id;
            QObject::connect(a, &QAction::triggered, [w, id] {
                QTimer::singleShot(0, [w, id] {
                    if (the_backend && the_backend->windows_.count(w)) guarded([&] { w->user_menu_command(id); });
                });
            });
        }
    }
    top->menu_bar->show();
}

void QtBackend::schedule_menu_rebuild() {
    if (menu_rebuild_pending_) return;
    menu_rebuild_pending_ = true;
    QTimer::singleShot(0, [] {
        if (!the_backend) return;
        // A menu that the user has open is left alone until it closes.
        if (QApplication::activePopupWidget()) {
            the_backend->menu_rebuild_pending_ = false;
            the_backend->schedule_menu_rebuild();
            return;
        }
        the_backend->menu_rebuild_pending_ = false;
        for (auto& [w, top] : the_backend->windows_) {
            top->syncing = true;
            the_backend->rebuild_menu_bar(top);
            top->lay_out();
            top->syncing = false;
        }
    });
}

int QtBackend::track_popup_menu(Window& owner, Menu& menu, Point screen) {
    QMenu popup(top_of(owner));
    fill_menu(&popup, menu, nullptr);
    QAction* chosen = popup.exec(QPoint(screen.x, screen.y));
    return chosen ? chosen->data().toInt() : 0;
}

int QtBackend::message_box(Window* owner, const std::string& text, const std::string& caption, int style) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style & box_style::icon_mask) {
    case box_style::icon_error: icon = QMessageBox::Critical; break;
    case box_style::icon_question: icon = QMessageBox::Question; break;
    case box_style::icon_exclamation: icon = QMessageBox::Warning; break;
    case box_style::icon_information: icon = QMessageBox::Information; break;
    default: break;
    }
    QWidget* parent = owner ? top_of(*owner) : nullptr;
    QMessageBox box(icon, to_qstring(caption), to_qstring(text), QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    switch (style & box_style::buttons_mask) {
    case box_style::ok_cancel:
        ok = box.addButton(QMessageBox::Ok);
        cancel = box.addButton(QMessageBox::Cancel);
        box.setEscapeButton(cancel);
        break;
    case box_style::yes_no_cancel:
        yes = box.addButton(QMessageBox::Yes);
        no = box.addButton(QMessageBox::No);
        cancel = box.addButton(QMessageBox::Cancel);
        box.setEscapeButton(cancel);
        break;
    case box_style::yes_no:
        yes = box.addButton(QMessageBox::Yes);
        no = box.addButton(QMessageBox::No);
        break;
    default:
        ok = box.addButton(QMessageBox::Ok);
        box.setEscapeButton(ok);
        break;
    }
    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    if (pressed && pressed == yes) return answer::yes;
    if (pressed && pressed == no) return answer::no;
    if (pressed && pressed == cancel) return answer::cancel;
    if (pressed && pressed == ok) return answer::ok;
    return cancel ? answer::cancel : (ok ? answer::ok : answer::no);
}

std::optional<std::string> QtBackend::file_dialog(const FileChooser& request, bool save) {
    QWidget* parent = request.owner ? top_of(*request.owner) : nullptr;
    QFileDialog dialog(parent, to_qstring(request.title), to_qstring(request.initial_folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const FileFilter& f : request.filters) {
        QString patterns = to_qstring(f.pattern).replace(';', ' ');
        QString description = to_qstring(f.description);
        if (!description.endsWith("(" + patterns + ")")) description += " (" + patterns + ")";
        filters << description;
    }
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!request.default_extension.empty()) dialog.setDefaultSuffix(to_qstring(request.default_extension));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.file_must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!request.initial_name.empty()) dialog.selectFile(to_qstring(request.initial_name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return to_string(dialog.selectedFiles().front());
}

std::optional<std::string> QtBackend::choose_folder(const FolderChooser& request) {
    QWidget* parent = request.owner ? top_of(*request.owner) : nullptr;
    QFileDialog dialog(parent, to_qstring(request.title), to_qstring(request.initial_folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.new_folder_button) dialog.setOption(QFileDialog::ReadOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return to_string(dialog.selectedFiles().front());
}

std::optional<ColorChoice> QtBackend::choose_color(const ColorChooser& request) {
    QWidget* parent = request.owner ? top_of(*request.owner) : nullptr;
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, QColor::fromRgb(QRgb(0xFF000000u | request.custom_colors[std::size_t(i)])));
    QColorDialog dialog(QColor::fromRgb(QRgb(0xFF000000u | request.initial)), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    ColorChoice choice;
    choice.color = dialog.selectedColor().rgb() & 0xFFFFFFu;
    for (int i = 0; i < 16; ++i) choice.custom_colors[std::size_t(i)] = QColorDialog::customColor(i).rgb() & 0xFFFFFFu;
    return choice;
}

}  // namespace

// ---------------------------------------------------------------------------

struct Application::Parts {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<Backend> before;
};

Application::Application(int& argc, char** argv) : parts_(std::make_unique<Parts>()) {
    parts_->app = std::make_unique<QApplication>(argc, argv);
    if (QStyle* fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(fusion);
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

WindowState window_state(const Window& window) {
    WindowState state;
    if (!the_backend) return state;
    WindowWidget* top = the_backend->top_of(window);
    if (!top) return state;
    state.shown = top->isVisible();
    state.title = to_string(top->windowTitle());
    state.client_size = {top->client->width(), top->client->height()};
    state.has_icon = !top->windowIcon().isNull();
    if (top->menu_bar && top->menu_bar->isVisible())
        for (QAction* a : top->menu_bar->actions()) state.menu_titles.push_back(to_string(a->text()));
    for (const auto& c : window.controls()) {
        const Binding* b = the_backend->binding_of(*c);
        if (!b) continue;
        QWidget* w = b->widget;
        WidgetState s;
        s.id = c->id();
        s.kind = w->metaObject()->className();
        QRect g = w->geometry();
        s.geometry = Rect::from_size(g.x(), g.y(), g.width(), g.height());
        s.enabled = w->isEnabled();
        s.visible = w->isVisibleTo(top->client);
        s.focused = top->focusWidget() == w;
        if (auto* q = qobject_cast<QAbstractButton*>(w)) {
            s.text = to_string(q->text());
            s.checked = q->isChecked();
        } else if (auto* q = qobject_cast<QLabel*>(w)) {
            s.text = to_string(q->text());
        } else if (auto* q = qobject_cast<QGroupBox*>(w)) {
            s.text = to_string(q->title());
        } else if (auto* q = qobject_cast<QLineEdit*>(w)) {
            s.text = to_string(q->text());
        } else if (auto* q = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < q->count(); ++i) {
                s.items.push_back(to_string(q->item(i)->text()));
                if (q->item(i)->isSelected()) s.selected.push_back(i);
            }
        } else if (auto* q = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < q->count(); ++i) s.items.push_back(to_string(q->itemText(i)));
            if (q->currentIndex() >= 0) s.selected.push_back(q->currentIndex());
            s.text = to_string(q->currentText());
        } else if (auto* q = qobject_cast<QScrollBar*>(w)) {
            s.value = q->value();
        }
        state.widgets.push_back(std::move(s));
    }
    return state;
}

RgbImage grab_client_area(const Window& window) {
    if (!the_backend) return {};
    WindowWidget* top = the_backend->top_of(window);
    if (!top) return {};
    return from_qimage(top->client->grab().toImage());
}

void click_control(const Window& window, int control_id) {
    if (!the_backend) return;
    Control* c = window.find_control(control_id);
    const Binding* b = c ? the_backend->binding_of(*c) : nullptr;
    if (!b) return;
    if (auto* button = qobject_cast<QAbstractButton*>(b->widget)) button->click();
}

void click_at(const Window& window, Point client, bool double_click) {
    if (!the_backend) return;
    WindowWidget* top = the_backend->top_of(window);
    if (!top) return;
    QPoint at(client.x, client.y);
    QWidget* target = top->client->childAt(at);
    if (!target) target = top->client;
    QPoint local = target->mapFrom(top->client, at);
    QPoint global = target->mapToGlobal(local);
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    if (target->focusPolicy() & Qt::ClickFocus) target->setFocus(Qt::MouseFocusReason);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (double_click) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

namespace {
int qt_key_of(int vk) {
    if (vk >= virtual_key::f1 && vk <= virtual_key::f12) return Qt::Key_F1 + (vk - virtual_key::f1);
    switch (vk) {
    case virtual_key::return_key: return Qt::Key_Return;
    case virtual_key::escape: return Qt::Key_Escape;
    case virtual_key::tab: return Qt::Key_Tab;
    case virtual_key::back: return Qt::Key_Backspace;
    case virtual_key::up: return Qt::Key_Up;
    case virtual_key::down: return Qt::Key_Down;
    case virtual_key::left: return Qt::Key_Left;
    case virtual_key::right: return Qt::Key_Right;
    default: return vk;
    }
}

QWidget* focus_target(const Window& window) {
    WindowWidget* top = the_backend ? the_backend->top_of(window) : nullptr;
    if (!top) return nullptr;
    QWidget* f = top->focusWidget();
    return f ? f : top->client;
}
}  // namespace

void type_text(const Window& window, const std::string& text) {
    for (char c : text) {
        QWidget* target = focus_target(window);
        if (!target) return;
        QString s = QString(QChar(c));
        int key = (c >= 'a' && c <= 'z') ? Qt::Key_A + (c - 'a') : (c >= 'A' && c <= 'Z') ? Qt::Key_A + (c - 'A') : int(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, s);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, s);
        QApplication::sendEvent(target, &release);
    }
}

void press_key(const Window& window, int vk) {
    QWidget* target = focus_target(window);
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, qt_key_of(vk), Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qt_key_of(vk), Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void post(std::function<void()> task) {
    QTimer::singleShot(0, [task = std::move(task)] { task(); });
}

void process_events() {
    QCoreApplication::processEvents();
}

bool answer_message_box(int answer) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    QMessageBox::StandardButton which = QMessageBox::NoButton;
    switch (answer) {
        case answer::ok: which = QMessageBox::Ok; break;
        case answer::cancel: which = QMessageBox::Cancel; break;
        case answer::yes: which = QMessageBox::Yes; break;
        case answer::no: which = QMessageBox::No; break;
        default: return false;
    }
    QAbstractButton* button = box->button(which);
    if (!button) return false;
    button->click();
    return true;
}

bool answer_file_chooser(const std::string& path) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return false;
    dialog->selectFile(to_qstring(path));
    static_cast<QDialog*>(dialog)->accept();
    return true;
}

}  // namespace platform::qt
