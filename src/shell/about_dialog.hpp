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

    platform::StaticText& about_static1;
    platform::StaticText& about_static2;
    platform::StaticText& about_static3;
    platform::StaticText& about_static4;
    platform::StaticText& about_static5;
    platform::PushButton& id_ok;
    MainWindowServices* const parent_window;
};

}  // namespace shell
