// The dialog that gives the selected tiles a new owner and a new controller
// (shown to the user as the occupier). The occupiers offered follow from the
// owner's state: surrender, annexation, mobilisation, alignment, parent and
// occupier, and who is at war with whom (`occupier_ids`).
#pragma once

#include <cstdint>

#include "dialogs/framework/dialog_form.hpp"

namespace dialogs {

class SET_OWNER_CONTROLLER_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 111;
    static platform::DialogTemplate dialog_template_111();

    SET_OWNER_CONTROLLER_DIALOG(platform::Window* parent, DialogContext& context);

    platform::PushButton& id_ok = from_template(1);
    platform::GroupBox& set_owner_controller_static1 = from_template(3801);
    platform::GroupBox& set_owner_controller_static2 = from_template(3802);
    platform::ListBox& set_owner_controller_list1 = from_template(3803);
    platform::ListBox& set_owner_controller_list2 = from_template(3804);
    platform::PushButton& id_cancel = from_template(2);

    std::int32_t current_country() const { return current_country_; }
    // The country id of each occupier row, in row order.
    const IdList& occupier_data_list() const { return occupier_data_list_; }

    void set_owner_list();
    void set_occupier_list();

    // The countries that may control a tile of `owner` (0 and 7 for the sea
    // and the neutral country), in the order they are offered.
    static IdList occupier_ids(const model::CAMPAIGN& campaign, const engine::GAME& game, std::int32_t owner);

protected:
    void fill() override;
    void apply() override;

private:
    void owner_chosen();
    std::string country_name(std::int32_t id) const;

    IdList owner_ids_ = IdList::owner_countries();
    IdList occupier_data_list_;
    std::int32_t current_country_ = 0;
};

}  // namespace dialogs
