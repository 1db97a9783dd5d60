// The Qt backend's scroll bars. The user's pushes become the model's scroll
// requests, and the bar then shows the position the program set, not where
// the user pushed it. A bar small enough to show only its arrows is a pair
// of arrow buttons that repeat while held, as a spinner's are; a bar that
// grows out of that size (or shrinks into it) gets the other widget. An
// up-down control is such a pair of arrows too, stepping its position.
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "platform/qt/qt_backend_internal.hpp"

namespace platform::qt {

namespace {

// A pair of arrow buttons: a scroll bar small enough to show only its arrows.
class SpinArrows : public QWidget {
public:
    SpinArrows(ScrollBar* bar, QWidget* parent) : SpinArrows(parent) { bar_ = bar; }
    SpinArrows(UpDown* up_down, QWidget* parent) : SpinArrows(parent) { up_down_ = up_down; }
    ScrollBar* bar_ = nullptr;
    UpDown* up_down_ = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override {
        int h = height() / 2;
        up_->setGeometry(0, 0, width(), h);
        down_->setGeometry(0, h, width(), height() - h);
    }

private:
    explicit SpinArrows(QWidget* parent) : QWidget(parent) {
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
    void send(int code) {
        if (up_down_) {
            UpDown* u = up_down_;
            if (code == scroll_code::line_up || code == scroll_code::line_down)
                guarded([&] { u->user_step(code == scroll_code::line_up ? 1 : -1); });
            return;
        }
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

}  // namespace

void forget_scroll_bar(QObject* o) {
    if (auto* a = dynamic_cast<SpinArrows*>(o)) {
        a->bar_ = nullptr;
        a->up_down_ = nullptr;
    }
}

QWidget* QtBackend::make_up_down(UpDown& up_down, QWidget* parent) {
    return new SpinArrows(&up_down, parent);
}

bool scroll_bar_widget_fits(const ScrollBar& bar, const QWidget* w) {
    return bar.arrows_only() == (dynamic_cast<const SpinArrows*>(w) != nullptr);
}

QWidget* QtBackend::make_scroll_bar(ScrollBar& scroll_bar, QWidget* parent) {
    ScrollBar* bar = &scroll_bar;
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

void QtBackend::sync_scroll_bar(const ScrollBar& bar, QWidget* w) {
    if (auto* q = dynamic_cast<QScrollBar*>(w)) {
        int top = std::max(bar.minimum(), bar.maximum() - std::max(bar.page() - 1, 0));
        q->setRange(bar.minimum(), top);
        q->setPageStep(std::max(bar.page(), 1));
        q->setValue(bar.position());
    }
}

}  // namespace platform::qt
