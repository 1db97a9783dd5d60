// The Qt backend's windows: the top-level widget of each model window with
// its client area, their making, changing and ending as the model says, the
// painting of the client picture, and the focus and cursor the model sets.
// The mouse, keys, closing, moving and sizing the user does on them reach
// the window's `user_` operations from here.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "platform/qt/qt_backend_internal.hpp"
#include "platform/qt/qt_convert.hpp"

namespace platform::qt {

// ---------------------------------------------------------------------------
// The client area.

ClientArea::ClientArea(Window* w, QWidget* parent) : QWidget(parent), window(w) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(dynamic_cast<Dialog*>(w) ? Qt::NoFocus : Qt::StrongFocus);
}

void ClientArea::mousePressEvent(QMouseEvent* e) {
    if (!window) return;
    Point p{int(e->position().x()), int(e->position().y())};
    int keys = mouse_keys_of(e->buttons(), e->modifiers());
    if (e->button() == Qt::LeftButton) guarded([&] { window->user_left_button_down(keys, p); });
    else if (e->button() == Qt::RightButton) guarded([&] { window->user_right_button_down(keys, p); });
}

void ClientArea::mouseReleaseEvent(QMouseEvent* e) {
    if (!window || e->button() != Qt::LeftButton) return;
    Point p{int(e->position().x()), int(e->position().y())};
    guarded([&] { window->user_left_button_up(mouse_keys_of(e->buttons(), e->modifiers()), p); });
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!window) return;
    Point p{int(e->position().x()), int(e->position().y())};
    const int keys = mouse_keys_of(e->buttons(), e->modifiers());
    if (e->button() == Qt::LeftButton) guarded([&] { window->user_left_button_double_click(keys, p); });
    else if (e->button() == Qt::RightButton) guarded([&] { window->user_right_button_double_click(keys, p); });
}

void ClientArea::mouseMoveEvent(QMouseEvent* e) {
    if (!window) return;
    Point p{int(e->position().x()), int(e->position().y())};
    guarded([&] { window->user_mouse_move(mouse_keys_of(e->buttons(), e->modifiers()), p); });
}

void ClientArea::enterEvent(QEnterEvent*) {
    if (window) guarded([&] { window->user_set_cursor(hit_code::client); });
}

void ClientArea::keyPressEvent(QKeyEvent* e) { deliver_key(e); }

void ClientArea::deliver_key(QKeyEvent* e) {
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

void ClientArea::picture_changed(const QRect& part) {
    if (painting_) changed_while_painting_ += part;
    else update(part);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (window && event->size() != event->oldSize()) {
        Window* w = window;
        guarded([&] { w->invalidate(true); });
    }
}

// The window's paint handler runs only when the window asks for a paint
// (something invalidated it); other paints (an expose, a picture presented
// by the program) show the client picture as it stands. Running the handler
// on every paint would redraw the whole picture again and again, since the
// handler's own drawing asks for the next paint.
void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    if (window && window->needs_paint()) {
        Window* w = window;
        painting_ = true;
        guarded([&] { w->deliver_paint(); });
        painting_ = false;
        const QRegion rest = changed_while_painting_ - event->region();
        changed_while_painting_ = QRegion();
        if (!rest.isEmpty()) update(rest);
    }
    if (!window || !window->has_client_image()) {
        const std::uint32_t background = window ? window->background() : 0xF0F0F0;
        painter.fillRect(area, QColor::fromRgb(QRgb(0xFF000000u | background)));
        return;
    }
    // The toolkit's image is a view of the client picture: no copy.
    const RgbImage& image = window->client_image();
    const QImage view(reinterpret_cast<const uchar*>(image.row(0)), image.width(), image.height(),
                      qsizetype(image.width()) * 4, QImage::Format_RGB32);
    const QRect shown = area.intersected(view.rect());
    if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), view, shown);
    if (shown != area) {
        const QRegion outside = QRegion(area) - shown;
        for (const QRect& r : outside)
            painter.fillRect(r, QColor::fromRgb(QRgb(0xFF000000u | window->background())));
    }
}

// ---------------------------------------------------------------------------
// The frame.

void WindowWidget::lay_out() {
    Size c = window ? window->client_size() : Size{};
    int bar = 0;
    if (menu_bar && !menu_bar->isHidden()) {
        bar = menu_bar->sizeHint().height();
        menu_bar->setGeometry(0, 0, c.width, bar);
    }
    client->setGeometry(0, bar, c.width, c.height);
    bool sizable = window && (window->style() & window_style::sizing_frame);
    if (sizable) {
        // The user may not shrink a window below a usable size; one that
        // the program makes smaller (the mini map of a narrow map) keeps the
        // size it was given, or its picture would not fill it.
        setMinimumSize(std::min(40, c.width), bar + std::min(10, c.height));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(c.width, c.height + bar);
    } else {
        setFixedSize(c.width, c.height + bar);
    }
}

// A key that reaches the frame itself (no widget of the window has the
// focus, or the one that has it let the key go) is the window's key, as one
// that reaches the client area is.
void WindowWidget::keyPressEvent(QKeyEvent* e) {
    if (client) client->deliver_key(e);
}

void WindowWidget::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (window) {
        Window* w = window;
        guarded([&] { w->user_close(); });
    }
}

void WindowWidget::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && !isMinimized() && window && !syncing && window->minimized()) {
        Window* w = window;
        guarded([&] { w->user_restored(); });
    }
    if (e->type() == QEvent::ActivationChange && window && !syncing) {
        Window* w = window;
        if (Window::active_window() != w) {
            left_for_another_program = false;
            if (isActiveWindow()) guarded([&] { w->user_activated(); });
        } else if (!isActiveWindow() && !QApplication::activeWindow()) {
            // Another program took the activation from the window the editor
            // holds active.
            left_for_another_program = true;
        } else if (isActiveWindow() && left_for_another_program) {
            // The user came back to it: it is activated again.
            left_for_another_program = false;
            if (w->enabled() && w->visible())
                guarded([&] {
                    Window::activate_window(nullptr);
                    w->user_activated();
                });
        }
    }
}

void WindowWidget::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (window && !syncing && e->spontaneous()) {
        Window* w = window;
        guarded([&] { w->user_moved({pos().x(), pos().y()}); });
    }
}

void WindowWidget::resizeEvent(QResizeEvent* e) {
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

// ---------------------------------------------------------------------------
// Mirroring the model's windows.

namespace {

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

}  // namespace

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

void QtBackend::detach(WindowWidget* top) {
    top->window = nullptr;
    top->client->window = nullptr;
    for (QObject* o : top->findChildren<QObject*>()) {
        o->disconnect();
        forget_scroll_bar(o);
        forget_edit_or_list_control(o);
        forget_bar(o);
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
            // The window system is asked not to give the window the
            // activation either, as it does to new windows, nor the input
            // focus when the user clicks it: the click reaches the window
            // at once while the keyboard stays where it was, which no
            // asking afterwards could ensure. The flag is set before the
            // window shows, as changing it makes a new native window.
            const bool inactive = w.shown_without_activation();
            top->setAttribute(Qt::WA_ShowWithoutActivating, inactive);
            if (top->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) != inactive)
                top->setWindowFlag(Qt::WindowDoesNotAcceptFocus, inactive);
            top->show();
            if (QGuiApplication::platformName() != "offscreen") top->raise();
            if (!inactive) top->activateWindow();
        } else {
            top->hide();
        }
        break;
    case WindowChange::minimized:
        if (w.minimized()) top->showMinimized();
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

bool QtBackend::apply_opacity(Window& w, int alpha) {
    auto it = windows_.find(&w);
    if (it == windows_.end()) return false;
    it->second->setWindowOpacity(alpha / 255.0);
    return true;
}

// ---------------------------------------------------------------------------
// Painting.

void QtBackend::client_invalidated(Window& w, const Rect& r) {
    auto it = windows_.find(&w);
    if (it != windows_.end()) it->second->client->picture_changed(qrect(r));
}

void QtBackend::update_window(Window& w) {
    auto it = windows_.find(&w);
    if (it != windows_.end() && it->second->isVisible()) it->second->client->repaint();
    else w.deliver_paint();
}

void QtBackend::process_pending_paints() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

// Raising a top-level widget changes its stacking only: the active window
// and the focus stay where they are, and the dialogs it owns (transient for
// it) are kept above it by the window system.
void QtBackend::raise_without_activation(Window& w) {
    WindowWidget* top = top_of(w);
    if (!top || !top->isVisible()) return;
    ++syncing_;
    top->raise();
    --syncing_;
}

std::optional<Point> QtBackend::actual_client_origin(const Window& w) {
    auto it = windows_.find(const_cast<Window*>(&w));
    if (it == windows_.end() || !it->second->isVisible()) return std::nullopt;
    QPoint p = it->second->client->mapToGlobal(QPoint(0, 0));
    return Point{p.x(), p.y()};
}

// ---------------------------------------------------------------------------
// Focus and cursor.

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

}  // namespace platform::qt
