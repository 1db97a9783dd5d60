/*
 * Builds and runs the video mode dialog, a list of screen modes and a full-screen box backed by
 * editor.ini through the main window. setup_dialog fills the list from the display, repairs the
 * stored width, height and depth when they match no listed mode, then selects the stored mode.
 * notify writes each new choice to the file and reloads the settings. Modes travel as "WxHxD"
 * text, built by text_of and parsed by mode_of. The other members dereference parent_window
 * without checking it.
 */
#include "shell/video_mode_dialog.hpp"

#include <exception>

#include "texts/text_directory_file_support.hpp"

namespace shell {

using namespace platform;

// Id 1104 is the list and 1105 the check box; id 1 is the OK button, which also gets the
// default-button style.
DialogTemplate VIDEO_MODE_DIALOG::dialog_template_108() {
    DialogTemplate t;
    t.resource_id = template_id;
    t.caption = "Video Mode";
    t.width = 192;
    t.height = 143;
    t.font_face = "MS Shell Dlg";
    t.font_points = 8;
    t.controls = {
        list_box(1104, 18, 12, 156, 72, control_style::vertical_scroll | control_style::border),
        check_box(1105, "Full Screen", 18, 96, 114, 12),
        push_button(1, "OK", 72, 120, 50, 14, control_style::default_button),
    };
    return t;
}

VIDEO_MODE_DIALOG::VIDEO_MODE_DIALOG(Window* parent)
    : MODAL_DIALOG(parent, dialog_template_108()),
      parent_window(main_window_of(parent)) {}

// Splits the text at its first two 'x': "1024x768x16" gives 1024, 768 and 16. Each number ends at
// its first non-digit, and text with fewer than two 'x' gives a value-initialized mode.
platform::DisplayMode VIDEO_MODE_DIALOG::mode_of(const std::string& mode) {
    auto whole = [](const std::string& digits) {
        std::int32_t v = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') break;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    std::size_t first = mode.find('x');
    std::size_t second = first == std::string::npos ? std::string::npos : mode.find('x', first + 1);
    if (second == std::string::npos) return {};
    return {whole(mode.substr(0, first)), whole(mode.substr(first + 1, second - first - 1)),
            whole(mode.substr(second + 1))};
}

std::string VIDEO_MODE_DIALOG::text_of(const platform::DisplayMode& mode) {
    return std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" + std::to_string(mode.bits_per_pixel);
}

std::string VIDEO_MODE_DIALOG::settings_file() const {
    return parent_window->execution_path() + "editor.ini";
}

std::int32_t VIDEO_MODE_DIALOG::setting(const char* key) const {
    return parent_window->settings().setting_integer(key);
}

// A settings file that cannot be written does not end the program: the
// failure is shown and the choice holds for this run.
void VIDEO_MODE_DIALOG::write_setting(const char* key, std::int32_t value) {
    parent_window->write_setting("video_mode_dialog: write_setting", key, value);
}

// Rewrites the line only when the file holds exactly the key followed by old_value, so any other
// stored value is left alone; a failed read is logged and counts as not found.
void VIDEO_MODE_DIALOG::replace_exact_line(const char* key, std::int32_t old_value, std::int32_t new_value) {
    bool found = false;
    try {
        found = texts::TEXT_DIRECTORY_FILE_SUPPORT::file_has_text(texts::SETTINGS_TEXT::setting_line(key, old_value),
                                                                  settings_file());
    } catch (const std::exception& e) {
        parent_window->log_error("video_mode_dialog: replace_exact_line", e.what());
    }
    if (found) parent_window->write_setting("video_mode_dialog: replace_exact_line", key, new_value);
}

void VIDEO_MODE_DIALOG::load_settings() {
    parent_window->settings().load_settings_text(settings_file());
}

bool VIDEO_MODE_DIALOG::fits_screen(const platform::DisplayMode& mode) const {
    return mode.width <= parent_window->original_screen_width() &&
           mode.height <= parent_window->original_screen_height();
}

void VIDEO_MODE_DIALOG::setup_dialog() {
    guarded("setup_dialog", [&] {
        // Every later step dereferences parent_window, so without a main window the dialog stops
        // here with a fatal failure.
        if (!parent_window) throw support::Failure("the video mode dialog has no main window");
        set_title(parent_window->localized_text("#VIDEO_MODE="));
        video_mode_check1.set_text(parent_window->localized_text("#VIDEO_MODE_TEXT_1="));
        id_ok.set_text(parent_window->localized_text("#OK="));
        center_on_screen(*this);
        // The box stays disabled until a stored mode is found in the list and fits the screen, at
        // the end of this method.
        video_mode_check1.enable(false);

        // All 16-bit modes first, then the deeper ones, each in the
        // display's order; nothing smaller than 1024 by 768 or 16 bits.
        video_mode_list_.clear();
        const std::vector<platform::DisplayMode> modes = parent_window->display_modes();
        // Two passes put every 16-bit mode before any deeper mode: a display offering 1280x1024x32
        // and then 1024x768x16 lists 1024x768x16 first. Modes under 16 bits are never listed.
        for (const platform::DisplayMode& m : modes)
            if (m.width > 1023 && m.height > 767 && m.bits_per_pixel == 16) video_mode_list_.push_back(text_of(m));
        for (const platform::DisplayMode& m : modes)
            if (m.width > 1023 && m.height > 767 && m.bits_per_pixel > 16) video_mode_list_.push_back(text_of(m));
        for (const std::string& entry : video_mode_list_) video_mode_selection_list.add(entry);

        // First repair: the screen's original size and full screen with its current depth.
        // FULL_SCREEN and BIT_DEPTH change only where their lines still hold 0.
        if (!valid_video_setting()) {
            write_setting("#WINDOW_WIDTH=", parent_window->original_screen_width());
            write_setting("#WINDOW_HEIGHT=", parent_window->original_screen_height());
            replace_exact_line("#FULL_SCREEN=", 0, 1);
            replace_exact_line("#BIT_DEPTH=", 0, parent_window->screen_bits_per_pixel());
            load_settings();
        }
        // Second repair, used when the screen's own mode is not listed either: the first listed
        // mode, which is a 16-bit one whenever any exists.
        if (!valid_video_setting() && !video_mode_list_.empty()) {
            platform::DisplayMode first = mode_of(video_mode_list_.front());
            write_setting("#WINDOW_WIDTH=", first.width);
            write_setting("#WINDOW_HEIGHT=", first.height);
            replace_exact_line("#FULL_SCREEN=", 0, 1);
            replace_exact_line("#BIT_DEPTH=", 0, first.bits_per_pixel);
            load_settings();
        }

        platform::DisplayMode wanted{setting("#WINDOW_WIDTH="), setting("#WINDOW_HEIGHT="), setting("#BIT_DEPTH=")};
        std::optional<platform::DisplayMode> selected;
        for (std::size_t i = 0; i < video_mode_list_.size(); ++i) {
            if (mode_of(video_mode_list_[i]) == wanted) {
                video_mode_selection_list.set_selection(int(i));
                selected = wanted;
                break;
            }
        }
        if (setting("#FULL_SCREEN=") == 1) video_mode_check1.set_checked(true);
        // With no mode offered, or none matching, the box stays disabled.
        if (selected && fits_screen(*selected)) video_mode_check1.enable(true);
    });
}

void VIDEO_MODE_DIALOG::notify(Control& control, int) {
    guarded("notify", [&] {
        if (&control == &video_mode_selection_list) {
            int at = video_mode_selection_list.selection();
            // A selection outside the list, such as -1 for none, changes nothing.
            if (at < 0 || std::size_t(at) >= video_mode_list_.size()) return;
            platform::DisplayMode mode = mode_of(video_mode_list_[std::size_t(at)]);
            write_setting("#WINDOW_WIDTH=", mode.width);
            write_setting("#WINDOW_HEIGHT=", mode.height);
            // The choice is stored before fits_screen is checked, so a mode larger than the screen
            // is written too.
            write_setting("#BIT_DEPTH=", mode.bits_per_pixel);
            load_settings();
            if (fits_screen(mode)) {
                video_mode_check1.enable(true);
            } else {
                // A mode larger than the screen can only be shown full screen.
                video_mode_check1.enable(false);
                video_mode_check1.set_checked(true);
                // Calling notify again with the check box rewrites FULL_SCREEN from 0 to 1; that
                // call runs inside the outer guarded call.
                notify(video_mode_check1, notification::button_clicked);
            }
        } else if (&control == &video_mode_check1) {
            if (video_mode_check1.checked()) replace_exact_line("#FULL_SCREEN=", 0, 1);
            else replace_exact_line("#FULL_SCREEN=", 1, 0);
        }
    });
}

bool VIDEO_MODE_DIALOG::valid_video_setting() {
    bool valid = false;
    guarded("valid_video_setting", [&] {
        // This is the same comparison setup_dialog uses: the setting is valid only when width,
        // height and depth all match one listed entry, so an empty list is never valid.
        platform::DisplayMode wanted{setting("#WINDOW_WIDTH="), setting("#WINDOW_HEIGHT="), setting("#BIT_DEPTH=")};
        for (const std::string& entry : video_mode_list_) {
            if (mode_of(entry) == wanted) {
                valid = true;
                return;
            }
        }
    });
    return valid;
}

}  // namespace shell
