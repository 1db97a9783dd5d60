// The Qt backend's tool bars and status bars. Both draw themselves from the
// model's rectangles: a tool bar its separators and its tips (the buttons
// are widgets placed on the model's button rectangles), a status bar its
// sunken panels and their texts.
#include <QHelpEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>

#include "platform/qt/qt_backend_internal.hpp"
#include "platform/qt/qt_convert.hpp"

namespace platform::qt {

namespace {

// Paints a tool bar's background, the line along its bottom and its separators, and shows the
// model's tips. The clickable buttons are child widgets that sync_tool_bar places.
class ToolBarWidget : public QWidget {
public:
    ToolBarWidget(ToolBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {}
    // The model this widget draws from. forget_bar sets it to null, and every use here checks it
    // before reading the model.
    ToolBar* bar_;
    // One slot per model button index, null for a separator, so slot i always matches
    // bar.button(i).
    std::vector<QToolButton*> buttons;

protected:
    // Tips are found by asking the model with the widget-local mouse position. An empty tip hides
    // any tip on show and ignores the event. Both cases return true, so the base class never shows
    // a tip of its own.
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
    // Each separator is an etched line on its rectangle's centre column: a mid-colour line, then a
    // light one a pixel to its right, both inset 2 from top and bottom. For a rectangle with left
    // 100 and width 8 the lines fall on x 104 and 105.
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

// Paints a status bar straight from the model's part rectangles and texts. It has no child
// widgets.
class StatusBarWidget : public QWidget {
public:
    StatusBarWidget(StatusBar* bar, QWidget* parent) : QWidget(parent), bar_(bar) {}
    StatusBar* bar_;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        if (!bar_) return;
        // Draws one sunken panel. The part rectangle is inset by the frame margins, then drawn
        // dark on its top and left and light on its bottom and right. The text is inset by the
        // text margins, centred vertically and aligned left.
        auto panel = [&](const Rect& r, const std::string& text) {
            QRect box = qrect(r).adjusted(status_frame_left, status_frame_top, -status_frame_right, -status_frame_bottom);
            p.setPen(palette().mid().color());
            p.drawLine(box.topLeft(), box.topRight());
            p.drawLine(box.topLeft(), box.bottomLeft());
            p.setPen(palette().light().color());
            p.drawLine(box.bottomLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomRight());
            p.setPen(palette().windowText().color());
            p.drawText(box.adjusted(status_text_left, 0, -status_text_right, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       to_qstring(text));
        };
        // In simple mode, or with no parts, one panel covers the whole widget and shows the simple
        // part's text.
        if (bar_->simple() || bar_->parts().empty()) {
            panel(Rect::from_size(0, 0, width(), height()), bar_->part_text(StatusBar::simple_part));
        } else {
            for (int i = 0; i < int(bar_->parts().size()); ++i) panel(bar_->part_rect(i), bar_->part_text(i));
        }
    }
};

}  // namespace

// Detaches a bar widget from its model, so later paints and tips skip the model. Any QObject may
// be passed: the dynamic_casts leave other objects untouched.
void forget_bar(QObject* o) {
    if (auto* t = dynamic_cast<ToolBarWidget*>(o)) t->bar_ = nullptr;
    if (auto* s = dynamic_cast<StatusBarWidget*>(o)) s->bar_ = nullptr;
}

// The widget keeps a raw pointer to the model until forget_bar clears it.
QWidget* QtBackend::make_tool_bar(ToolBar& bar, QWidget* parent) { return new ToolBarWidget(&bar, parent); }

QWidget* QtBackend::make_status_bar(StatusBar& bar, QWidget* parent) { return new StatusBarWidget(&bar, parent); }

// The button widgets are rebuilt when their count no longer matches the model or the change is to
// the buttons. Otherwise only their checked and enabled states are refreshed.
void QtBackend::sync_tool_bar(ToolBar& bar, QWidget* w, ControlChange what) {
    auto* q = static_cast<ToolBarWidget*>(w);
    if (int(q->buttons.size()) != bar.button_count() || what == ControlChange::buttons) {
        // The buttons may be sending a signal right now: they go later.
        for (QToolButton* old : q->buttons) {
            if (!old) continue;
            // Disconnecting first keeps a button that is waiting for deletion from reaching the
            // model.
            old->disconnect();
            old->hide();
            old->deleteLater();
        }
        q->buttons.clear();
        for (int i = 0; i < bar.button_count(); ++i) {
            const ToolBar::Button& data = bar.button(i);
            if (data.kind == ToolBar::ButtonKind::separator) {
                // A separator keeps a null slot so the later indexed loops stay aligned with the
                // model.
                q->buttons.push_back(nullptr);
                continue;
            }
            auto* t = new QToolButton(q);
            t->setAutoRaise(true);
            t->setFocusPolicy(Qt::NoFocus);
            t->setGeometry(qrect(bar.button_rect(i)));
            t->setIconSize(QSize(16, 16));
            // An image index outside the bar's image list leaves the button without an icon.
            // Pixels of the key colour rgb(192, 192, 192) turn transparent.
            if (data.image >= 0 && data.image < int(bar.images().size()))
                t->setIcon(QIcon(QPixmap::fromImage(to_qimage(bar.images()[std::size_t(data.image)], rgb(192, 192, 192)))));
            // Only a push button is not checkable.
            t->setCheckable(data.kind != ToolBar::ButtonKind::push);
            t->setChecked(data.checked);
            t->setEnabled(data.enabled);
            t->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            // The command and the model pointer are copied into the click handler, so the handler
            // does not depend on the Button reference.
            int command = data.command;
            ToolBar* model = &bar;
            QObject::connect(t, &QToolButton::clicked, [this, model, command] {
                // The model acts on the click first; resync then puts the widget back to the
                // model's state.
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
    // This runs after a rebuild as well as on its own. The loop stops at the shorter of the
    // model's list and the widget's list. Signals are blocked while states are set, so these
    // updates do not come back as clicks.
    for (int i = 0; i < bar.button_count() && i < int(q->buttons.size()); ++i) {
        if (!q->buttons[std::size_t(i)]) continue;
        QSignalBlocker inner(q->buttons[std::size_t(i)]);
        q->buttons[std::size_t(i)]->setChecked(bar.button(i).checked);
        q->buttons[std::size_t(i)]->setEnabled(bar.button(i).enabled);
    }
    // Repaints, since the separators are drawn from the model's rectangles.
    q->update();
}

// The status bar has nothing to set; a repaint reads the model afresh.
void QtBackend::sync_status_bar(QWidget* w) { w->update(); }

}  // namespace platform::qt
