// The Qt backend as the tests see it: what the real widgets of a window show,
// read from the widgets themselves, the client area's picture as they draw
// it, and clicks and keys sent to the widgets as the user's would be.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>
#include <QWindow>

#include "platform/qt/qt_backend.hpp"
#include "platform/qt/qt_backend_internal.hpp"
#include "platform/qt/qt_convert.hpp"
#include "platform/tool_bar.hpp"

namespace platform::qt {

// Builds the snapshot from the Qt widgets themselves. A control without a binding is skipped. The
// state stays default when there is no backend or the window has no frame.
WindowState window_state(const Window& window) {
    WindowState state;
    if (!the_backend) return state;
    WindowWidget* top = the_backend->top_of(window);
    if (!top) return state;
    state.shown = top->isVisible();
    state.title = to_string(top->windowTitle());
    // What the window shows below its menu bar, which the window system
    // may make larger than the client area's own widget.
    state.client_size = {top->width(), top->height() - top->client->y()};
    state.has_icon = !top->windowIcon().isNull();
    state.takes_keyboard = !top->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
    // Titles are read only from a visible bar; a hidden bar reports none.
    if (top->menu_bar && top->menu_bar->isVisible())
        for (QAction* a : top->menu_bar->actions()) state.menu_titles.push_back(to_string(a->text()));
    for (const auto& c : window.controls()) {
        const Binding* b = the_backend->binding_of(*c);
        if (!b) continue;
        QWidget* w = b->widget;
        WidgetState s;
        s.id = c->id();
        // The Qt class name of the widget, such as QPushButton.
        s.kind = w->metaObject()->className();
        QRect g = w->geometry();
        s.geometry = Rect::from_size(g.x(), g.y(), g.width(), g.height());
        s.enabled = w->isEnabled();
        // Visible relative to the client area, whether or not the window itself is shown.
        s.visible = w->isVisibleTo(top->client);
        s.focused = top->focusWidget() == w;
        // The first matching class fills in the text, items or value. A widget of any other class
        // reports only the common fields.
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
            // An empty combo box has current index -1 and so reports no selection.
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
    // Only the client widget is grabbed, without the menu bar above it.
    return from_qimage(top->client->grab().toImage());
}

RgbImage grab_whole_window(const Window& window) {
    WindowWidget* top = the_backend ? the_backend->top_of(window) : nullptr;
    if (!top) return {};
    return from_qimage(top->grab().toImage());
}

Rect shown_geometry(const Window& window) {
    WindowWidget* top = the_backend ? the_backend->top_of(window) : nullptr;
    if (!top) return {};
    // The widget's own top-left corner in screen coordinates, with its width and height. Any frame
    // the window system draws around it is not counted.
    const QPoint origin = top->mapToGlobal(QPoint(0, 0));
    return Rect::from_size(origin.x(), origin.y(), top->width(), top->height());
}

RgbImage grab_menu_bar(const Window& window) {
    WindowWidget* top = the_backend ? the_backend->top_of(window) : nullptr;
    // An empty image stands for no bar, or a bar that is hidden.
    if (!top || !top->menu_bar || top->menu_bar->isHidden()) return {};
    return from_qimage(top->menu_bar->grab().toImage());
}

bool menu_bar_has_keyboard(const Window& window) {
    WindowWidget* top = the_backend ? the_backend->top_of(window) : nullptr;
    // True only while the bar both holds the focus and highlights one of its entries.
    return top && top->menu_bar && top->menu_bar->hasFocus() && top->menu_bar->activeAction();
}

void press_alt_alone(const Window& window) {
    WindowWidget* top = the_backend ? the_backend->top_of(window) : nullptr;
    if (!top) return;
    // Sent to the native window when there is one, so the key takes the path the window system's
    // keys take. Without a native window, the frame gets it directly.
    QObject* target = top->windowHandle() ? static_cast<QObject*>(top->windowHandle()) : static_cast<QObject*>(top);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void click_control(const Window& window, int control_id) {
    if (!the_backend) return;
    Control* c = window.find_control(control_id);
    const Binding* b = c ? the_backend->binding_of(*c) : nullptr;
    if (!b) return;
    // Only button widgets are clicked; any other control is silently ignored.
    if (auto* button = qobject_cast<QAbstractButton*>(b->widget)) button->click();
}

namespace {

// The widget of a window's client area under a point of it (the client area
// itself where no control lies), and that point in the widget's own terms.
struct Under {
    QWidget* widget = nullptr;
    QPoint local;
};

Under widget_under(const Window& window, Point client) {
    if (!the_backend) return {};
    WindowWidget* top = the_backend->top_of(window);
    if (!top) return {};
    const QPoint at(client.x, client.y);
    // childAt gives the deepest child under the point. A point outside every control gives the
    // client area itself.
    QWidget* target = top->client->childAt(at);
    if (!target) target = top->client;
    return {target, target->mapFrom(top->client, at)};
}

// Presses and releases a mouse button at a point of the client area, on
// whatever widget lies there (which takes the focus as a click gives it),
// and again as a double click when asked.
void press_and_release(const Window& window, Point client, Qt::MouseButton button, bool double_click) {
    const Under under = widget_under(window, client);
    QWidget* const target = under.widget;
    const QPoint local = under.local;
    if (!target) return;
    const QPoint global = target->mapToGlobal(local);
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent e(type, local, global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    // The focus moves before the press, as a real click would move it. This happens only for a
    // left click and only on a widget that accepts click focus.
    if (button == Qt::LeftButton && (target->focusPolicy() & Qt::ClickFocus)) target->setFocus(Qt::MouseFocusReason);
    send(QEvent::MouseButtonPress, button);
    // The release carries no held buttons, since none remains down after it.
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (double_click) {
        // The same order Qt's own double click takes: press, release, double click, release.
        send(QEvent::MouseButtonDblClick, button);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

}  // namespace

void click_at(const Window& window, Point client, bool double_click) {
    press_and_release(window, client, Qt::LeftButton, double_click);
}

// Presses without releasing, leaving the left button down at that point.
void press_at(const Window& window, Point client) {
    const Under under = widget_under(window, client);
    if (!under.widget) return;
    if (under.widget->focusPolicy() & Qt::ClickFocus) under.widget->setFocus(Qt::MouseFocusReason);
    QMouseEvent e(QEvent::MouseButtonPress, under.local, under.widget->mapToGlobal(under.local), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under.widget, &e);
}

void right_click_at(const Window& window, Point client, bool double_click) {
    press_and_release(window, client, Qt::RightButton, double_click);
}

namespace {

// The path of actions from the menu to the enabled entry of the command:
// the sub-menu entries passed on the way, then the entry itself.
bool path_to(QMenu* menu, int command, std::vector<std::pair<QMenu*, QAction*>>& path) {
    // A depth-first search. Separators and disabled entries are skipped, so a command under a
    // disabled sub-menu is never found. A failed branch pops its entry again. For example, a
    // command under File, then Recent, gives the pairs (popup, File), (File's menu, Recent),
    // (Recent's menu, command).
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isEnabled()) continue;
        if (QMenu* sub = a->menu()) {
            path.emplace_back(menu, a);
            if (path_to(sub, command, path)) return true;
            path.pop_back();
        } else if (a->data().isValid() && a->data().toInt() == command) {
            path.emplace_back(menu, a);
            return true;
        }
    }
    return false;
}

// Sends only the press, with no release to follow it.
void press(QWidget* target, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
}

}  // namespace

bool choose_popup_entry(int command) {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup) return false;
    // A command of 0 stands for dismissing the popup, matching the 0 that track_popup_menu returns
    // for no choice.
    if (command == 0) {
        press(popup, Qt::Key_Escape);
        return true;
    }
    std::vector<std::pair<QMenu*, QAction*>> path;
    if (!path_to(popup, command, path)) return false;
    // Every pair but the last opens the sub-menu it leads to.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        // The sub-menu opens as the right arrow key opens it.
        path[i].first->setActiveAction(path[i].second);
        press(path[i].first, Qt::Key_Right);
    }
    path.back().first->setActiveAction(path.back().second);
    // Return triggers the active action, which closes the popup, so its exec returns that action.
    press(path.back().first, Qt::Key_Return);
    return true;
}

std::vector<std::string> open_popup_entries() {
    std::vector<std::string> labels;
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!popup) return labels;
    for (QAction* a : popup->actions()) {
        if (a->isSeparator()) {
            labels.push_back("-");
            continue;
        }
        // For example, a disabled checked entry named Grid is listed as "(off) [x] Grid".
        std::string label = a->isChecked() ? "[x] " : "";
        if (!a->isEnabled()) label = "(off) " + label;
        labels.push_back(label + to_string(a->text()));
    }
    return labels;
}

void drag_through(const Window& window, const std::vector<Point>& client_points) {
    if (!the_backend || client_points.empty()) return;
    WindowWidget* top = the_backend->top_of(window);
    if (!top) return;
    const QPoint first(client_points.front().x, client_points.front().y);
    // The target is fixed by the first point. Every later point is mapped into it, even one
    // outside it, as events go to a widget that holds the mouse.
    QWidget* target = top->client->childAt(first);
    if (!target) target = top->client;
    auto send = [&](QEvent::Type type, Point client, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPoint local = target->mapFrom(top->client, QPoint(client.x, client.y));
        QMouseEvent e(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    if (target->focusPolicy() & Qt::ClickFocus) target->setFocus(Qt::MouseFocusReason);
    send(QEvent::MouseButtonPress, client_points.front(), Qt::LeftButton, Qt::LeftButton);
    // Each move reports the left button as held, as in a real drag.
    for (std::size_t i = 1; i < client_points.size(); ++i)
        send(QEvent::MouseMove, client_points[i], Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, client_points.back(), Qt::LeftButton, Qt::NoButton);
}

void move_to(const Window& window, Point client) {
    const auto [target, local] = widget_under(window, client);
    if (!target) return;
    // The enter event comes first, so widgets that track hovering see the pointer arrive before it
    // moves.
    QEnterEvent enter(local, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &enter);
    QMouseEvent e(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void move_pointer_to(const Window& window, Point client) {
    if (!the_backend) return;
    WindowWidget* top = the_backend->top_of(window);
    if (!top) return;
    // Moves the real pointer. processEvents lets the resulting enter and move events be handled
    // before the call returns.
    QCursor::setPos(top->client->mapToGlobal(QPoint(client.x, client.y)));
    QCoreApplication::processEvents();
}

// Measures with the application font and style metrics, as the widgets lay out their captions.
Size caption_room(ControlKind kind, const std::string& caption, int width) {
    const QFontMetrics m(QApplication::font());
    const QString text = to_qstring(caption);
    QStyle* style = QApplication::style();
    switch (kind) {
    case ControlKind::static_text: {
        // The height of 1 << 20 leaves wrapping bound only by the width, which is at least 1. An
        // empty text reports a height of 0 even though the bounding rectangle keeps one line's
        // height.
        const QRect r = m.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap, text);
        return {r.width(), text.isEmpty() ? 0 : r.height()};
    }
    case ControlKind::check_box:
        // Indicator width plus label spacing plus the text's advance, on one line of the font's
        // height.
        return {style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) +
                    m.horizontalAdvance(text),
                m.height()};
    case ControlKind::radio_button:
        return {style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                    style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) + m.horizontalAdvance(text),
                m.height()};
    case ControlKind::group_box:
        // The title stands inside the frame, a few pixels in from each side.
        return {text.isEmpty() ? 0 : m.horizontalAdvance(text) + 2 * 8, m.height()};
    case ControlKind::push_button:
        // Three pixels of room on each side of the text.
        return {m.horizontalAdvance(text) + 2 * 3, m.height()};
    case ControlKind::edit: {
        // The line edit's frame, its own margin of two pixels on each side
        // and the text cursor's pixel: a text wider than what is left scrolls,
        // and its first letters are out of sight.
        struct Probe : QLineEdit {
            using QLineEdit::initStyleOption;
        } probe;
        // The probe is never shown. It is only sized so that the style can work out its contents
        // rectangle at this width.
        probe.resize(std::max(width, 1), m.height() + 8);
        QStyleOptionFrame frame;
        probe.initStyleOption(&frame);
        const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &frame, &probe);
        // Negative bearings are glyphs that overhang their advance, so the overhang on each side
        // is added.
        const int bearings = std::max(0, -m.minLeftBearing()) + std::max(0, -m.minRightBearing());
        // The sum of the frame's overhead (probe width minus contents width), four pixels of
        // margin, one cursor pixel, the overhangs and the text's advance.
        return {probe.width() - contents.width() + 2 * 2 + 1 + bearings + m.horizontalAdvance(text), m.height()};
    }
    case ControlKind::status_bar:
        // A part's text stands inside its sunken frame, as the bar draws it.
        return {status_part_margin + m.horizontalAdvance(text), m.height()};
    // Any other kind of control reports no room.
    default: return {0, 0};
    }
}

void turn_wheel(const Window& window, Point client, int notches_away) {
    const auto [target, at] = widget_under(window, client);
    if (!target) return;
    const QPointF local(at);
    // Sent as the window system sends it: to the widget under the pointer,
    // from where it goes up to the parents that want it.
    QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches_away), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

ShownCursor shown_cursor(const Window& window) {
    // An application-wide wait cursor wins over any window's own cursor, just as cursor_changed
    // installs it.
    if (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor)
        return ShownCursor::wait;
    WindowWidget* top = the_backend ? the_backend->top_of(window) : nullptr;
    if (!top) return ShownCursor::arrow;
    // Only the client area's cursor is read; cursors set on controls are not consulted.
    switch (top->client->cursor().shape()) {
        case Qt::ForbiddenCursor: return ShownCursor::no;
        case Qt::BitmapCursor: return ShownCursor::drawn;
        case Qt::WaitCursor: return ShownCursor::wait;
        default: return ShownCursor::arrow;
    }
}

// Clicks the centre of the first non-separator button carrying the command, searching tool bars in
// control order. button_rect is relative to the bar, so the bar's position is added. For example,
// a bar at (0, 0) with a button spanning (10, 2) to (34, 26) is clicked at (22, 14).
bool click_tool_bar_button(const Window& window, int command) {
    for (const auto& c : window.controls()) {
        const auto* bar = dynamic_cast<const ToolBar*>(c.get());
        if (!bar) continue;
        for (int i = 0; i < bar->button_count(); ++i) {
            if (bar->button(i).kind == ToolBar::ButtonKind::separator || bar->button(i).command != command) continue;
            const Rect r = bar->button_rect(i);
            click_at(window, {bar->rect().left + (r.left + r.right) / 2, bar->rect().top + (r.top + r.bottom) / 2});
            return true;
        }
    }
    return false;
}

namespace {
int qt_key_of(int vk) {
    // F1 to F12 run in one unbroken range in both key sets, so F3 maps to Qt::Key_F1 + 2.
    if (vk >= virtual_key::f1 && vk <= virtual_key::f12) return Qt::Key_F1 + (vk - virtual_key::f1);
    switch (vk) {
    case virtual_key::return_key: return Qt::Key_Return;
    case virtual_key::escape: return Qt::Key_Escape;
    case virtual_key::tab: return Qt::Key_Tab;
    case virtual_key::back: return Qt::Key_Backspace;
    case virtual_key::up: return Qt::Key_Up;
    case virtual_key::down: return Qt::Key_Down;
    case virtual_key::prior: return Qt::Key_PageUp;
    case virtual_key::next: return Qt::Key_PageDown;
    case virtual_key::left: return Qt::Key_Left;
    case virtual_key::right: return Qt::Key_Right;
    // Any other key passes through unchanged; the letters 'A' to 'Z' already equal Qt's key codes
    // for them.
    default: return vk;
    }
}

QWidget* focus_target(const Window& window) {
    WindowWidget* top = the_backend ? the_backend->top_of(window) : nullptr;
    if (!top) return nullptr;
    // With no focus widget, the client area takes the key.
    QWidget* f = top->focusWidget();
    return f ? f : top->client;
}
}  // namespace

void type_text(const Window& window, const std::string& text) {
    for (char c : text) {
        // The target is looked up again for each character, since a key may move the focus.
        QWidget* target = focus_target(window);
        if (!target) return;
        QString s = QString(QChar(c));
        // Both cases of a letter give the same key code, with no Shift modifier; only the event's
        // text keeps the case. Any other character uses its own code as the key.
        int key = (c >= 'a' && c <= 'z') ? Qt::Key_A + (c - 'a') : (c >= 'A' && c <= 'Z') ? Qt::Key_A + (c - 'A') : int(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, s);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, s);
        QApplication::sendEvent(target, &release);
    }
}

void press_key(const Window& window, int vk, bool control) {
    WindowWidget* top = the_backend ? the_backend->top_of(window) : nullptr;
    if (!top) return;
    // The text a key press carries, as the window system gives it: Ctrl and
    // a letter give its control character, a plain letter itself, Esc,
    // Enter, Tab and Backspace their characters, other keys none.
    QString text;
    // For example, Ctrl with 'C' carries character 3.
    if (vk >= 'A' && vk <= 'Z') text = control ? QString(QChar(vk - 'A' + 1)) : QString(QChar(vk));
    if (vk == virtual_key::escape || vk == virtual_key::return_key || vk == virtual_key::tab || vk == virtual_key::back)
        text = QString(QChar(vk));
    const Qt::KeyboardModifiers modifiers = control ? Qt::ControlModifier : Qt::NoModifier;
    // Sent to the window's own window-system window, which routes it to its
    // focus widget as it routes the keys of the window system.
    QObject* target = top->windowHandle() ? static_cast<QObject*>(top->windowHandle()) : focus_target(window);
    // The release repeats the press's key, modifiers and text.
    QKeyEvent press(QEvent::KeyPress, qt_key_of(vk), modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qt_key_of(vk), modifiers, text);
    QApplication::sendEvent(target, &release);
}

bool shown_minimized(const Window& window) {
    WindowWidget* top = the_backend ? the_backend->top_of(window) : nullptr;
    // False when the window has no frame.
    return top && top->isMinimized();
}

}  // namespace platform::qt
