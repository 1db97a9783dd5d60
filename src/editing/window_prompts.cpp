#include "editing/window_prompts.hpp"

#include "platform/choosers.hpp"
#include "platform/codes.hpp"
#include "platform/talv_delay.hpp"

namespace editing {

namespace {

platform::FileChooser chooser(platform::Window* owner, const FileRequest& r) {
    platform::FileChooser c;
    c.owner = owner;
    c.filters = {{r.filter_name, r.filter_pattern}};
    c.initial_folder = r.initial_folder;
    c.initial_name = r.initial_name;
    c.default_extension = r.default_extension;
    return c;
}

}  // namespace

int EditorMainWindow::WindowPrompts::message_box(const std::string& text, const std::string& caption,
                                                 std::uint32_t style) {
    return w_.message_box().show(&w_, text, caption, style);
}

std::optional<std::string> EditorMainWindow::WindowPrompts::open_file_name(const FileRequest& r) {
    platform::FileChooser c = chooser(&w_, r);
    c.file_must_exist = true;
    return usable_name(platform::open_file_name(c));
}

std::optional<std::string> EditorMainWindow::WindowPrompts::save_file_name(const FileRequest& r) {
    return usable_name(platform::save_file_name(chooser(&w_, r)));
}

void EditorMainWindow::WindowPrompts::delay(std::int32_t milliseconds) { platform::TALV_DELAY::delay(milliseconds); }

// The chooser answers with a path of the system, whose folders are separated
// by slashes. The editor's own paths also take a backslash for a separator,
// so a name holding one would lead into another folder (the title of
// "My\Spring.cgn" would be Spring): such a name is refused with a warning, as
// if nothing had been chosen.
std::optional<std::string> EditorMainWindow::WindowPrompts::usable_name(std::optional<std::string> chosen) {
    if (!chosen) return chosen;
    const std::size_t slash = chosen->rfind('/');
    const std::string name = slash == std::string::npos ? *chosen : chosen->substr(slash + 1);
    if (name.find('\\') == std::string::npos) return chosen;
    message_box(w_.localized_text("#WARNING=") + ":  '" + name +
                    "' cannot be used: a backslash in a name is read as a folder separator\t",
                w_.localized_text("#EDITOR_TITLE="), platform::box_style::ok | platform::box_style::icon_exclamation);
    return std::nullopt;
}

}  // namespace editing
