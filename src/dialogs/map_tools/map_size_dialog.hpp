// The dialog in which the designer gives the map a new width and height. The
// two values are the positions of two arrow-only scroll bars, shown in
// read-only boxes; OK resizes through the main window, after a question when
// the map would lose columns or rows, and ends with Cancel when nothing
// would change. Nothing is saved: the user saves the campaign.
#pragma once

#include "dialogs/framework/dialog_form.hpp"

namespace dialogs {

class MAP_SIZE_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 109;
    static platform::DialogTemplate dialog_template_109();

    MAP_SIZE_DIALOG(platform::Window* parent, DialogContext& context);

    platform::PushButton& id_ok = from_template(1);
    platform::EditBox& map_size_edit1 = from_template(1201);
    platform::EditBox& map_size_edit2 = from_template(1202);
    platform::ScrollBar& map_size_scrollbar1 = from_template(1203);
    platform::ScrollBar& map_size_scrollbar2 = from_template(1204);

protected:
    bool ok_goes_on() override;
    void apply() override;
};

}  // namespace dialogs
