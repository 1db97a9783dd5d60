// The Qt backend's message boxes and choosers (files to open or save, a
// folder, a colour), each run modal until the user answers; and, for the
// tests, the answering of the one that is open on screen as the user would.
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/qt_backend.hpp"
#include "platform/qt/qt_backend_internal.hpp"
#include "platform/qt/qt_convert.hpp"

namespace platform::qt {

// The ModalInput object is held for the whole call while the box runs modal. The icon comes from
// the icon bits of style, and any value not matched means no icon.
int QtBackend::message_box(Window* owner, const std::string& text, const std::string& caption, int style) {
    const ModalInput modal{*this};
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style & box_style::icon_mask) {
    case box_style::icon_error: icon = QMessageBox::Critical; break;
    case box_style::icon_question: icon = QMessageBox::Question; break;
    case box_style::icon_exclamation: icon = QMessageBox::Warning; break;
    case box_style::icon_information: icon = QMessageBox::Information; break;
    default: break;
    }
    // A box is centred on its owner while the owner is on screen; the boxes
    // of the start-up, whose owner is not shown yet, on the screen.
    QWidget* parent = owner ? top_of(*owner) : nullptr;
    // An owner that is not on screen yet is dropped as parent, so the box centres on the screen
    // instead.
    if (parent && !parent->isVisible()) parent = nullptr;
    QMessageBox box(icon, to_qstring(caption), to_qstring(text), QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    // Escape maps to Cancel where there is one, and to OK in the single-button box. The yes/no box
    // sets no escape button.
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
    // Reached when no known button was pressed, for example when the box was closed. The answer is
    // cancel if the box had Cancel, else ok if it had OK, else no. For a yes/no box that was
    // closed, this gives no.
    return cancel ? answer::cancel : (ok ? answer::ok : answer::no);
}

std::optional<std::string> QtBackend::open_file_name(const FileChooser& request) { return file_dialog(request, false); }
std::optional<std::string> QtBackend::save_file_name(const FileChooser& request) { return file_dialog(request, true); }

// Uses Qt's own dialog, not the native one. Returns nullopt when the user cancels or picks
// nothing; otherwise returns the first selected file, in UTF-8.
std::optional<std::string> QtBackend::file_dialog(const FileChooser& request, bool save) {
    const ModalInput modal{*this};
    QWidget* parent = request.owner ? top_of(*request.owner) : nullptr;
    QFileDialog dialog(parent, to_qstring(request.title), to_qstring(request.initial_folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const FileFilter& f : request.filters) {
        // Semicolons become spaces for Qt's filter syntax. A pattern "*.txt;*.log" with the
        // description "Text" becomes "Text (*.txt *.log)". The suffix is not added again when the
        // description already ends with it.
        QString patterns = to_qstring(f.pattern).replace(';', ' ');
        QString description = to_qstring(f.description);
        if (!description.endsWith("(" + patterns + ")")) description += " (" + patterns + ")";
        filters << description;
    }
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The overwrite question is turned off only when the request asks for no confirmation.
        if (!request.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!request.default_extension.empty()) dialog.setDefaultSuffix(to_qstring(request.default_extension));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // When opening, a name that does not exist is accepted only if the request allows it.
        dialog.setFileMode(request.file_must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!request.initial_name.empty()) dialog.selectFile(to_qstring(request.initial_name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return to_string(dialog.selectedFiles().front());
}

// Without the new-folder button the dialog is read-only. The result follows the same rule as
// file_dialog.
std::optional<std::string> QtBackend::choose_folder(const FolderChooser& request) {
    const ModalInput modal{*this};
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
    const ModalInput modal{*this};
    QWidget* parent = request.owner ? top_of(*request.owner) : nullptr;
    // Qt keeps 16 application-wide custom colours, so the request's 16 entries are loaded first.
    // The model's colours are 24-bit RGB, and the alpha byte is forced opaque.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, QColor::fromRgb(QRgb(0xFF000000u | request.custom_colors[std::size_t(i)])));
    QColorDialog dialog(QColor::fromRgb(QRgb(0xFF000000u | request.initial)), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    ColorChoice choice;
    // Alpha is masked off, so both the chosen colour and the custom colours go back as 24-bit RGB.
    choice.color = dialog.selectedColor().rgb() & 0xFFFFFFu;
    for (int i = 0; i < 16; ++i) choice.custom_colors[std::size_t(i)] = QColorDialog::customColor(i).rgb() & 0xFFFFFFu;
    return choice;
}

// Presses a button on the message box that is modal on screen, as the user would. Returns false if
// no message box is active, the answer is unknown, or the box lacks that button.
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

// The frame geometry includes the window frame, not just the box's contents.
std::optional<Rect> message_box_rect() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return std::nullopt;
    const QRect r = box->frameGeometry();
    return Rect::from_size(r.x(), r.y(), r.width(), r.height());
}

std::optional<std::string> message_box_text() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return std::nullopt;
    return to_string(box->text());
}

// Puts the path into the active file dialog and accepts it. Returns false if the active modal
// widget is not a file dialog.
bool answer_file_chooser(const std::string& path) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return false;
    dialog->selectFile(to_qstring(path));
    static_cast<QDialog*>(dialog)->accept();
    return true;
}

}  // namespace platform::qt
