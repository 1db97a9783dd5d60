// The Qt backend's simplest controls: push buttons, check boxes, radio
// buttons and group boxes, static texts and pictures. A click reaches the
// model first; the check marks then show what the model decided, so a manual
// check box or a radio button never changes by itself.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/qt_backend_internal.hpp"
#include "platform/qt/qt_convert.hpp"

namespace platform::qt {

// Auto-default is turned off so the button's default state comes only from the model's is_default.
QWidget* QtBackend::make_push_button(PushButton& push_button, QWidget* parent) {
    auto* b = new QPushButton(parent);
    PushButton* button = &push_button;
    b->setAutoDefault(false);
    b->setDefault(button->is_default());
    // A click goes to the model first, then resync makes the widget show the result.
    QObject::connect(b, &QPushButton::clicked, [this, button] {
        guarded([&] { button->user_click(); });
        resync(button);
    });
    return b;
}

QWidget* QtBackend::make_check_box(CheckBox& check_box, QWidget* parent) {
    auto* b = new QCheckBox(parent);
    CheckBox* box = &check_box;
    // Qt has already toggled the check mark when clicked fires. resync sets it back to whatever
    // the model decided.
    QObject::connect(b, &QCheckBox::clicked, [this, box] {
        guarded([&] { box->user_click(); });
        resync(box);
    });
    return b;
}

QWidget* QtBackend::make_radio_button(RadioButton& radio_button, QWidget* parent) {
    auto* b = new QRadioButton(parent);
    // Qt's own exclusivity is off so that sibling buttons change only when the model says so.
    b->setAutoExclusive(false);
    RadioButton* radio = &radio_button;
    QObject::connect(b, &QRadioButton::clicked, [this, radio] {
        guarded([&] { radio->user_click(); });
        // A click may uncheck other radio buttons, so every radio button of the owning window is
        // resynced.
        for (const auto& other : radio->owner().controls())
            if (other->kind() == ControlKind::radio_button) resync(other.get());
    });
    return b;
}

QWidget* QtBackend::make_group_box(QWidget* parent) {
    auto* g = new QGroupBox(parent);
    // Mouse events pass through to whatever lies beneath; build_controls also lowers group boxes
    // under their controls.
    g->setAttribute(Qt::WA_TransparentForMouseEvents);
    g->setFocusPolicy(Qt::NoFocus);
    return g;
}

QWidget* QtBackend::make_static_text(const Control& c, QWidget* parent) {
    auto* l = new QLabel(parent);
    // Plain text keeps any markup-like characters in the model's text from being interpreted.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    // centered wins when both styles are set; the text always starts at the top.
    l->setAlignment((c.has_style(control_style::centered)        ? Qt::AlignHCenter
                     : c.has_style(control_style::right_aligned) ? Qt::AlignRight
                                                                 : Qt::AlignLeft) |
                    Qt::AlignTop);
    return l;
}

QWidget* QtBackend::make_picture(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

void QtBackend::sync_push_button(const Control& c, QWidget* w) {
    static_cast<QPushButton*>(w)->setText(to_qstring(c.text()));
}

void QtBackend::sync_check_box(const CheckBox& c, QWidget* w) {
    auto* q = static_cast<QCheckBox*>(w);
    q->setText(to_qstring(c.text()));
    // sync blocks the widget's signals around this call, so setting the mark does not trigger the
    // click handler.
    q->setChecked(c.checked());
}

void QtBackend::sync_radio_button(const RadioButton& c, QWidget* w) {
    auto* q = static_cast<QRadioButton*>(w);
    q->setText(to_qstring(c.text()));
    q->setChecked(c.checked());
}

void QtBackend::sync_group_box(const Control& c, QWidget* w) {
    static_cast<QGroupBox*>(w)->setTitle(to_qstring(c.text()));
}

void QtBackend::sync_static_text(const Control& c, QWidget* w) {
    static_cast<QLabel*>(w)->setText(to_qstring(c.text()));
}

void QtBackend::sync_picture(const Picture& c, QWidget* w) {
    const RgbImage& image = c.image();
    // An empty image clears the label with a null pixmap.
    static_cast<QLabel*>(w)->setPixmap(image.empty() ? QPixmap() : QPixmap::fromImage(to_qimage(image)));
}

}  // namespace platform::qt
