// The Qt backend's menus: a window's menu bar built from its model menu (and
// built again, once the event loop is free, whenever a menu changes) and the
// pop-up menus. A chosen command reaches the window after the menu has
// closed.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "platform/qt/qt_backend_internal.hpp"
#include "platform/qt/qt_convert.hpp"

namespace platform::qt {

// Any change to a model menu rebuilds the menu bars of all windows, not only the window that holds
// it. A burst of changes is merged into one rebuild on the next pass of the event loop.
void QtBackend::menu_changed(Menu&) { schedule_menu_rebuild(); }

void QtBackend::menu_destroyed(Menu& m) {
    // Each window whose menu is going away has its bar emptied, so none of that menu's entries
    // stays on show. A bar that was never made is left alone.
    for (auto& [w, top] : windows_)
        if (w->menu() == &m && top->menu_bar) top->menu_bar->clear();
}

// Mirrors a model menu into a QMenu, recursing into sub-menus. Each command keeps its id in the
// action's data, which track_popup_menu reads back. With an owner, triggering the action also
// delivers the id to that window.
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
            // A command is checkable only while it is checked, so an unchecked entry shows no
            // check mark at all.
            a->setCheckable(e.checked);
            a->setChecked(e.checked);
            if (owner) {
                int id = e.id;
                QObject::connect(a, &QAction::triggered, [owner, id] {
                    // Run the command after the menu has closed.
                    QTimer::singleShot(0, [owner, id] {
                        // The window may have been destroyed between the click and the timer. Only
                        // a window still listed in windows_ gets the command.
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

// Top-level sub-menus become the bar's menus and top-level commands become bar actions, while
// top-level separators are dropped. Bar actions carry no id in their data.
void QtBackend::rebuild_menu_bar(WindowWidget* top) {
    Window* w = top->window;
    if (!w) return;
    if (!w->menu()) {
        if (top->menu_bar) top->menu_bar->hide();
        return;
    }
    // The bar is made on first need with the frame as its parent, so it lives as long as the
    // frame.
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
    // Calls made before the timer fires find the flag set and add nothing, so they are served by
    // the one rebuild already queued.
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
            // Setting syncing keeps the frame's resize and move events from lay_out from being
            // reported to the model as the user's own.
            top->syncing = true;
            the_backend->rebuild_menu_bar(top);
            top->lay_out();
            top->syncing = false;
        }
    });
}

int QtBackend::track_popup_menu(Window& owner, Menu& menu, Point screen) {
    // Held for as long as the popup's nested event loop in exec runs.
    const ModalInput modal{*this};
    QMenu popup(top_of(owner));
    // With no owner, a choice is not delivered to any window; only its id comes back as the return
    // value.
    fill_menu(&popup, menu, nullptr);
    QAction* chosen = popup.exec(QPoint(screen.x, screen.y));
    // A dismissed popup gives 0, so a command whose id is 0 cannot be told apart from no choice.
    return chosen ? chosen->data().toInt() : 0;
}

}  // namespace platform::qt
