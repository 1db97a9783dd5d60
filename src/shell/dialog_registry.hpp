// The registry of the editor's dialogs: each is made once, on first use, with
// the main window as its parent, and the same object serves every later
// showing (it keeps its fields between showings). Making a dialog does not
// show it; its caller does.
//
// The dialogs of the layers above the shell are provided to the registry by
// those layers (`provide`); asking for a dialog that no layer provided is a
// fault of the program (std::logic_error).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dialog.hpp"

namespace shell {

enum class DialogKind { modal, modeless };

// One dialog of the registry.
struct RegisteredDialog {
    std::string_view accessor;    // "campaign_data_dialog"
    std::string_view class_name;  // "CAMPAIGN_DATA_DIALOG"
    int template_id = 0;
    DialogKind kind = DialogKind::modal;
    // The command that shows it, or 0 for the modeless dialogs, which the
    // edit layer and mode commands show and hide.
    int command = 0;
};

// The registry's dialogs in the order of their templates.
inline constexpr std::size_t registered_dialog_count = 30;
const std::array<RegisteredDialog, registered_dialog_count>& registered_dialogs();
// The entry of an accessor name, or null.
const RegisteredDialog* registered_dialog(std::string_view accessor);
// The entry whose dialog a command shows, or null.
const RegisteredDialog* registered_dialog_for_command(int command);

class DialogRegistry {
public:
    using Maker = std::function<std::unique_ptr<platform::Dialog>(platform::Window* parent)>;

    explicit DialogRegistry(platform::Window& parent);
    ~DialogRegistry();
    DialogRegistry(const DialogRegistry&) = delete;
    DialogRegistry& operator=(const DialogRegistry&) = delete;

    // Gives the maker of a registry dialog; it must make a modal dialog for a
    // modal entry and a modeless one for a modeless entry. A dialog already
    // made stays as it is.
    void provide(std::string_view accessor, Maker maker);
    bool provided(std::string_view accessor) const;

    // The dialog, made at the first call; a std::logic_error when no maker
    // was provided.
    platform::Dialog& dialog(std::string_view accessor);
    platform::ModalDialog& modal_dialog(std::string_view accessor);
    platform::ModelessDialog& modeless_dialog(std::string_view accessor);
    // Whether the dialog has been made.
    bool made(std::string_view accessor) const;
    // A new dialog in place of the one made before, for a dialog that starts
    // afresh at every use.
    platform::ModalDialog& remade_modal_dialog(std::string_view accessor);

private:
    const RegisteredDialog& entry(std::string_view accessor) const;
    platform::Window& parent_;
    std::map<std::string, Maker, std::less<>> makers_;
    std::map<std::string, std::unique_ptr<platform::Dialog>, std::less<>> dialogs_;
};

}  // namespace shell
