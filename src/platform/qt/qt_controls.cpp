// The Qt backend's controls as a whole: each model control bound to one
// widget of its window's client area, the widget made for the control's
// kind, and the widget put back to what the model says after every change.
// What is common to every control (geometry, enabled, visible) is done here;
// what belongs to one kind is in the file of its family (buttons and labels,
// edit and list boxes, scroll bars, tool and status bars).
#include "platform/qt/qt_backend.hpp"
#include "platform/qt/qt_backend_internal.hpp"

namespace platform::qt {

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

QWidget* QtBackend::make_widget(Control& c, WindowWidget* top) {
    QWidget* parent = top->client;
    switch (c.kind()) {
    case ControlKind::push_button: return make_push_button(static_cast<PushButton&>(c), parent);
    case ControlKind::check_box: return make_check_box(static_cast<CheckBox&>(c), parent);
    case ControlKind::radio_button: return make_radio_button(static_cast<RadioButton&>(c), parent);
    case ControlKind::group_box: return make_group_box(parent);
    case ControlKind::static_text: return make_static_text(c, parent);
    case ControlKind::picture: return make_picture(parent);
    case ControlKind::edit: return make_edit_box(static_cast<EditBox&>(c), parent);
    case ControlKind::list_box: return make_list_box(static_cast<ListBox&>(c), parent);
    case ControlKind::combo_box: return make_combo_box(static_cast<ComboBox&>(c), parent);
    case ControlKind::scroll_bar: return make_scroll_bar(static_cast<ScrollBar&>(c), parent);
    case ControlKind::tool_bar: return make_tool_bar(static_cast<ToolBar&>(c), parent);
    case ControlKind::status_bar: return make_status_bar(static_cast<StatusBar&>(c), parent);
    case ControlKind::up_down: return make_up_down(static_cast<UpDown&>(c), parent);
    }
    return new QWidget(parent);
}

void QtBackend::remake_widget(Control& c) {
    Binding& b = bindings_.at(&c);
    QWidget* old = b.widget;
    QWidget* made = make_widget(c, b.top);
    made->stackUnder(old);
    widget_controls_.erase(old);
    widget_controls_[made] = &c;
    b.widget = made;
    // The old widget may be sending a signal right now: it goes later.
    forget_scroll_bar(old);
    old->disconnect();
    old->hide();
    old->deleteLater();
}

void QtBackend::control_changed(Control& c, ControlChange what, int index) {
    if (!bindings_.count(&c)) return;
    sync(c, what, index);
}

void QtBackend::sync(Control& c, ControlChange what, int index) {
    if (c.kind() == ControlKind::scroll_bar && !scroll_bar_widget_fits(static_cast<ScrollBar&>(c), bindings_.at(&c).widget))
        remake_widget(c);
    const Binding& b = bindings_.at(&c);
    QWidget* w = b.widget;
    ++syncing_;
    QSignalBlocker block(w);
    QRect geometry = qrect(c.rect());
    if (c.kind() == ControlKind::combo_box) geometry.setHeight(std::min(geometry.height(), closed_combo_height));
    if (w->geometry() != geometry) w->setGeometry(geometry);
    w->setEnabled(c.enabled());
    w->setVisible(c.visible() && c.owner().exists());
    switch (c.kind()) {
    case ControlKind::push_button: sync_push_button(c, w); break;
    case ControlKind::check_box: sync_check_box(static_cast<CheckBox&>(c), w); break;
    case ControlKind::radio_button: sync_radio_button(static_cast<RadioButton&>(c), w); break;
    case ControlKind::group_box: sync_group_box(c, w); break;
    case ControlKind::static_text: sync_static_text(c, w); break;
    case ControlKind::picture: sync_picture(static_cast<Picture&>(c), w); break;
    case ControlKind::edit: sync_edit_box(static_cast<EditBox&>(c), w, what); break;
    case ControlKind::list_box: sync_list_box(static_cast<ListBox&>(c), w, what, index); break;
    case ControlKind::combo_box: sync_combo_box(static_cast<ComboBox&>(c), w); break;
    case ControlKind::scroll_bar: sync_scroll_bar(static_cast<ScrollBar&>(c), w); break;
    case ControlKind::tool_bar: sync_tool_bar(static_cast<ToolBar&>(c), w, what); break;
    case ControlKind::status_bar: sync_status_bar(w); break;
    case ControlKind::up_down: break;
    }
    --syncing_;
}

}  // namespace platform::qt
