// Gives the tiles selected on the map one weather zone: row 0 is no zone,
// row n zone n. OK gives it as one undo step; Cancel gives nothing.
#pragma once

#include "dialogs/framework/dialog_form.hpp"

namespace dialogs {

class SELECT_WEATHER_ZONE_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 130;
    static constexpr int list_id = 3147;
    static platform::DialogTemplate dialog_template_130();

    SELECT_WEATHER_ZONE_DIALOG(platform::Window* parent, DialogContext& context);

    void set_zone_list();

protected:
    void fill() override;
    void apply() override;

private:
    platform::ListBox& zone_list_ = from_template(list_id);
};

}  // namespace dialogs
