// The dialog in which the designer chooses the display mode the editor runs
// in: the screen's modes of at least 1024 by 768 and 16 bits, and whether to
// run full screen. Every choice is written into editor.ini at once; a stored
// choice that the screen cannot show is repaired when the dialog opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/modal_dialog.hpp"

namespace shell {

class VIDEO_MODE_DIALOG : public MODAL_DIALOG {
public:
    static constexpr int template_id = 108;
    static platform::DialogTemplate dialog_template_108();

    explicit VIDEO_MODE_DIALOG(platform::Window* parent);

    void setup_dialog() override;
    void notify(platform::Control& control, int code) override;
    // True when an offered mode has the width, height and bit depth of the
    // settings.
    bool valid_video_setting();

    // The offered modes in list order, as "1024x768x16".
    const std::vector<std::string>& video_mode_list() const { return video_mode_list_; }

    platform::ListBox& video_mode_selection_list = from_template(1104);
    platform::CheckBox& video_mode_check1 = from_template(1105);
    platform::PushButton& id_ok = from_template(1);
    MainWindowServices* const parent_window;

    // A mode string read back: the first "x" ends the width, the next the
    // height, the rest is the bit depth.
    static platform::DisplayMode mode_of(const std::string& mode);
    static std::string text_of(const platform::DisplayMode& mode);

private:
    template <class Body>
    void guarded(const char* operation, Body&& body) {
        run_guarded(parent_window, "video_mode_dialog", operation, body);
    }
    std::string settings_file() const;
    std::int32_t setting(const char* key) const;
    void write_setting(const char* key, std::int32_t value);
    // The key's line becomes the new value only while it reads exactly the
    // key, a blank and the old value.
    void replace_exact_line(const char* key, std::int32_t old_value, std::int32_t new_value);
    void load_settings();
    bool fits_screen(const platform::DisplayMode& mode) const;

    std::vector<std::string> video_mode_list_;
};

}  // namespace shell
