// The dialog in which the designer picks a tile by its column X and row Y.
// It only composes `center_position`; the command that showed it centres the
// view there after OK.
#pragma once

#include "dialogs/framework/dialog_form.hpp"
#include "model/records/map_position.hpp"

namespace dialogs {

class SELECT_MAP_POSITION_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 135;
    static platform::DialogTemplate dialog_template_135();

    SELECT_MAP_POSITION_DIALOG(platform::Window* parent, DialogContext& context);

    // The tile chosen: the positions of the two bars.
    const model::Ref<model::MAP_POSITION>& center_position() const { return center_position_; }

    platform::ScrollBar& select_map_position_scrollbar1 = from_template(3605);
    platform::ScrollBar& select_map_position_scrollbar2 = from_template(3606);
    platform::PushButton& id_ok = from_template(1);
    platform::EditBox& select_map_position_edit1 = from_template(3603);
    platform::EditBox& select_map_position_edit2 = from_template(3604);
    platform::StaticText& select_map_position_static1 = from_template(3601);
    platform::StaticText& select_map_position_static2 = from_template(3602);

protected:
    void after_notify(platform::Control& control, int code) override;

private:
    model::Ref<model::MAP_POSITION> center_position_;
};

}  // namespace dialogs
