/*
 * Describes the about dialog's layout and fills it when it is shown. The template holds empty
 * texts and the banner picture, and setup_dialog writes the title, the version line and three
 * information lines from the main window's localised texts. The constructor makes sure the program
 * bitmaps, the banner among them, are registered before the template's picture needs them.
 */
#include "shell/about_dialog.hpp"

#include "platform/static_controls.hpp"
#include "shell/program_bitmaps.hpp"
#include "texts/title_and_bitmap_path.hpp"

namespace shell {

using namespace platform;

DialogTemplate ABOUT_DIALOG::dialog_template_107() {
    DialogTemplate t;
    t.resource_id = template_id;
    t.caption = "About";
    t.width = 220;
    t.height = 154;
    t.font_face = "MS Sans Serif";
    t.font_points = 8;
    t.controls = {
        static_text(1001, "", 24, 12, 174, 8, control_style::centered),
        static_text(1002, "", 24, 24, 174, 8, control_style::centered),
        picture(-1, banner_bitmap, 60, 36, 111, 20),
        static_text(1003, "", 12, 72, 198, 8, control_style::centered),
        static_text(1004, "", 12, 90, 198, 8, control_style::centered),
        static_text(1005, "", 12, 102, 198, 8, control_style::centered),
        push_button(1, "OK", 87, 126, 50, 14, control_style::default_button),
    };
    return t;
}

ABOUT_DIALOG::ABOUT_DIALOG(Window* parent)
    : MODAL_DIALOG(parent, dialog_template_107()),
      parent_window(main_window_of(parent)) {
    // Registers the bitmaps only when the banner is not yet known, so a dialog made before the
    // application's start-up still finds its picture and a later dialog does not register them
    // twice.
    if (!program_bitmap(banner_bitmap)) register_program_bitmaps();
}

void ABOUT_DIALOG::setup_dialog() {
    run_guarded(parent_window, "about_dialog", "setup_dialog", [&] {
        // Throws before any text is set, since every text below comes from the main window.
        if (!parent_window) throw support::Failure("the about dialog has no main window");
        set_title(parent_window->localized_text("#ABOUT="));
        center_on_screen(*this);
        // The version is appended after one space to the localised editor title.
        about_static1.set_text(parent_window->localized_text("#EDITOR_TITLE=") + " " + texts::TitleAndBitmapPath::version());
        about_static2.set_text("");
        about_static3.set_text(parent_window->localized_text("#COPYRIGHT="));
        about_static4.set_text(parent_window->localized_text("#PUBLISHER="));
        about_static5.set_text(parent_window->localized_text("#RIGHTS="));
        id_ok.set_text(parent_window->localized_text("#OK="));
    });
}

}  // namespace shell
