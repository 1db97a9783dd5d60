// The dialog that gives a new name to the selected objects of the edit
// layer: one unit, or one or several rivers, terrain features or resources.
// Renaming a unit keeps its country's name lists in step; a name that another
// unit of that country and type bears already is refused.
#pragma once

#include "dialogs/framework/dialog_form.hpp"
#include "model/records/game_object.hpp"

namespace dialogs {

class RENAME_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 119;
    static constexpr int name_length = 20;
    static platform::DialogTemplate dialog_template_119();

    RENAME_DIALOG(platform::Window* parent, DialogContext& context);

    platform::PushButton& id_ok = from_template(1);
    platform::PushButton& id_cancel = from_template(2);
    platform::EditBox& rename_edit1 = from_template(2101);

    // The object of the checked edit layer at a position that takes a name
    // here (a river or terrain feature, a resource, a unit), or null.
    model::Ref<model::GAME_OBJECT> named_object(std::int32_t x, std::int32_t y) const;

protected:
    void fill() override;
    void prepare_ok() override;
    void apply() override;

private:
    // Whether a unit may take the new name.
    bool name_accepted(const model::UNIT& unit) const;
    // The units of the selection that would refuse the new name.
    bool every_unit_accepts() const;

    std::string new_name_;
};

}  // namespace dialogs
