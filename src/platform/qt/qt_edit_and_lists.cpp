// The Qt backend's edit boxes, list boxes and combo boxes. What may be typed
// into an edit box is the model's rule, asked by a validator before the
// widget takes a key; what a list selects is the model's too, and a change
// the widget makes by itself is put back at once. A combo box tells the
// model when its list drops down and closes up.
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QValidator>

#include "platform/qt/qt_backend_internal.hpp"
#include "platform/qt/qt_convert.hpp"

namespace platform::qt {

namespace {

// Tells the model before the list drops down and after it closes up.
class ComboWidget : public QComboBox {
public:
    ComboWidget(ComboBox* combo, QWidget* parent) : QComboBox(parent), combo_(combo) {}
    // Set to null by forget_edit_or_list_control; both overrides skip the model when it is null.
    ComboBox* combo_;
    void showPopup() override {
        if (combo_) {
            // The pointer is copied into a local, and the guarded lambda captures that local.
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

// Asks the model whether the line edit's current text may become the proposed input. Invalid makes
// the line edit refuse the change before it happens.
class EditValidator : public QValidator {
public:
    EditValidator(EditBox* edit, QLineEdit* line) : QValidator(line), edit_(edit), line_(line) {}
    EditBox* edit_;
    State validate(QString& input, int&) const override {
        // Once detached from the model, every input is accepted.
        if (!edit_) return Acceptable;
        bool ok = EditBox::typing_allowed(to_string(line_->text()), to_string(input), edit_->text_limit(),
                                          edit_->digits_only());
        return ok ? Acceptable : Invalid;
    }

private:
    QLineEdit* line_;
};

}  // namespace

void forget_edit_or_list_control(QObject* o) {
    if (auto* b = dynamic_cast<ComboWidget*>(o)) b->combo_ = nullptr;
    if (auto* v = dynamic_cast<EditValidator*>(o)) v->edit_ = nullptr;
}

// ---------------------------------------------------------------------------
// Edit boxes.

QWidget* QtBackend::make_edit_box(EditBox& edit_box, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    EditBox* edit = &edit_box;
    // The validator is parented to the line edit, so it goes when the line edit does.
    e->setValidator(new EditValidator(edit, e));
    // Here right_aligned wins over centered, the reverse of the order used for static texts.
    e->setAlignment(edit->has_style(control_style::right_aligned) ? Qt::AlignRight
                    : edit->has_style(control_style::centered)    ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft);
    // textEdited fires only for user edits. If the model does not take the new text, resync puts
    // the model's text back.
    QObject::connect(e, &QLineEdit::textEdited, [this, edit](const QString& text) {
        bool taken = false;
        guarded([&] { taken = edit->user_edit(to_string(text)); });
        if (!taken) resync(edit);
    });
    return e;
}

void QtBackend::sync_edit_box(const EditBox& e, QWidget* w, ControlChange what) {
    auto* q = static_cast<QLineEdit*>(w);
    QString text = to_qstring(e.text());
    // The text is set only when it differs, which leaves the cursor alone while the user types.
    if (q->text() != text) q->setText(text);
    q->setReadOnly(e.read_only());
    // The text is selected only on a selection change where the model has everything selected.
    if (what == ControlChange::selection && e.all_selected()) q->selectAll();
}

// ---------------------------------------------------------------------------
// List boxes.

QWidget* QtBackend::make_list_box(ListBox& list_box, QWidget* parent) {
    auto* l = new QListWidget(parent);
    ListBox* list = &list_box;
    // The model decides what is selected; the widget only shows it, and
    // a change the widget makes by itself is put back at once.
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    l->setHorizontalScrollBarPolicy(list->has_style(control_style::horizontal_scroll) ? Qt::ScrollBarAsNeeded
                                                                                      : Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    l->setUniformItemSizes(true);
    QObject::connect(l, &QListWidget::pressed, [this, list](const QModelIndex& index) {
        // Right-button presses do not count as clicks for the model.
        if (QGuiApplication::mouseButtons() & Qt::RightButton) return;
        guarded([&] { list->user_click(index.row()); });
        resync(list);
    });
    // A selection change the widget makes by itself is undone by resyncing. sync blocks signals,
    // so this does not loop.
    QObject::connect(l, &QListWidget::itemSelectionChanged, [this, list] { resync(list); });
    QObject::connect(l, &QListWidget::doubleClicked, [this, list](const QModelIndex& index) {
        guarded([&] { list->user_double_click_notification(index.row()); });
        resync(list);
    });
    return l;
}

// An insert is applied in place when the widget has exactly one item fewer than the model, and a
// removal when it has exactly one more. For example, with a model of 5 items, a widget of 4 and an
// insert at 2, one item goes in at row 2. In any other case, a count mismatch or a change to the
// items rebuilds the whole list.
void QtBackend::sync_list_box(const ListBox& l, QWidget* w, ControlChange what, int index) {
    auto* q = static_cast<QListWidget*>(w);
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
        // NoUpdate moves the current row without touching the selection set above. The list
        // scrolls only on a selection change.
        q->setCurrentRow(l.selection(), QItemSelectionModel::NoUpdate);
        if (what == ControlChange::selection) q->scrollToItem(q->item(l.selection()));
    }
}

// ---------------------------------------------------------------------------
// Combo boxes.

QWidget* QtBackend::make_combo_box(ComboBox& combo_box, QWidget* parent) {
    ComboBox* combo = &combo_box;
    auto* b = new ComboWidget(combo, parent);
    b->setEditable(false);
    // Shows one visible row per 16 pixels of the model's height, with at least 3. A height of 100
    // gives 6 rows; a height of 40 gives 3.
    b->setMaxVisibleItems(std::max(3, combo->rect().height() / 16));
    // activated fires only for the user's choice, not for setCurrentIndex in sync.
    QObject::connect(b, QOverload<int>::of(&QComboBox::activated), [this, combo](int index) {
        guarded([&] { combo->user_select(index); });
        resync(combo);
    });
    return b;
}

void QtBackend::sync_combo_box(const ComboBox& l, QWidget* w) {
    auto* q = static_cast<QComboBox*>(w);
    // The list is rebuilt only when its count or any entry's text differs from the model.
    bool same = q->count() == l.count();
    for (int i = 0; same && i < l.count(); ++i) same = q->itemText(i) == to_qstring(l.entry_text(i));
    if (!same) {
        q->clear();
        for (int i = 0; i < l.count(); ++i) q->addItem(to_qstring(l.entry_text(i)));
    }
    q->setCurrentIndex(l.selection());
}

}  // namespace platform::qt
