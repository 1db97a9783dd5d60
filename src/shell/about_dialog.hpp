// The about dialog: the editor's title with its version and three lines of
// product information from the localised texts, around the program's banner.
#pragma once

#include "shell/modal_dialog.hpp"

namespace shell {

class ABOUT_DIALOG : public MODAL_DIALOG {
public:
    static constexpr int template_id = 107;
    // The banner picture the dialog shows.
    static constexpr int banner_bitmap = 105;
    static platform::DialogTemplate dialog_template_107();

    explicit ABOUT_DIALOG(platform::Window* parent);

    void setup_dialog() override;

    platform::StaticText& about_static1 = from_template(1001);
    platform::StaticText& about_static2 = from_template(1002);
    platform::StaticText& about_static3 = from_template(1003);
    platform::StaticText& about_static4 = from_template(1004);
    platform::StaticText& about_static5 = from_template(1005);
    platform::PushButton& id_ok = from_template(1);
    MainWindowServices* const parent_window;
};

}  // namespace shell
