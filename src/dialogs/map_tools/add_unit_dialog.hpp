// The add unit dialog: the small fading window beside the map while units
// are drawn. The designer picks a country, a unit type and a free name; the
// dialog makes the unit the next click on the map places (a copy of the
// country's prototype with strength, name, owner, controller, combat values
// and cost filled in) and hands it to the window as the held object. The
// type list shows how many more units of each type the country may place,
// the name list only the names no unit of that country and type bears.
//
// The object lives as long as the window; its window comes and goes with the
// unit layer in draw mode and comes back at its old place with its country
// and type chosen. After each placement, each Undo and Redo (whatever they
// put back: a build cost shows in the unit held, not in a line listed) and
// the country data command, the window calls `refresh` (the type list
// recounted, a fresh unit prepared); after every other change of the
// campaign, `follow_campaign`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/framework/modeless_form.hpp"
#include "dialogs/production/unit_name_lists.hpp"
#include "model/records/country.hpp"
#include "model/records/unit.hpp"

namespace dialogs {

class ADD_UNIT_DIALOG : public ModelessForm {
public:
    static constexpr int template_id = 122;
    static platform::DialogTemplate dialog_template_122();

    ADD_UNIT_DIALOG(platform::Window* parent, DialogContext& context);

    platform::ListBox& add_unit_list1;
    platform::ListBox& add_unit_list2;
    platform::ComboBox& add_unit_combo1;
    platform::StaticText& add_unit_static1;
    platform::StaticText& add_unit_static2;
    platform::StaticText& add_unit_static3;
    platform::StaticText& add_unit_static4;

    void set_country_list();
    void set_unit_list();
    void set_name_list();
    // The refresh the window asks for while the dialog's window is open: the
    // type list recounted, `unit_type` chosen in it, and the names and the
    // prepared unit made again.
    void refresh(std::int32_t unit_type);
    // After any other change of the campaign while the dialog's window is
    // open: when the counts or the free names it shows are no longer the
    // campaign's, the refresh with the type chosen last; otherwise nothing,
    // so that the chosen name and the prepared unit stay.
    void follow_campaign();
    // While the dialog's window shows: the unit of the country, type and
    // name chosen in it is prepared again as the held object (the window
    // let go of what it held when the layer was chosen again).
    void hold_chosen_unit();

    void on_move(int x, int y) override;

    std::int32_t current_country() const { return current_country_; }
    std::int32_t last_selected_unit() const { return last_selected_unit_; }
    const std::string& name() const { return choice_.name; }
    std::int32_t rating() const { return choice_.rating; }
    std::int32_t available() const { return choice_.available; }
    // For each line of the name list, the 1-based position of its name in
    // the type's name list (or the HQ list).
    const std::vector<std::int32_t>& name_data_list() const { return name_data_list_; }
    std::int32_t dialog_x() const { return dialog_x_; }
    std::int32_t dialog_y() const { return dialog_y_; }

    // The prototype block of a country: its own for a major (1 to 6); for a
    // minor, 8 when fully mobilised and axis, else 7 (a fully mobilised
    // neutral minor too).
    static std::int32_t prototype_block(const model::COUNTRY& country);
    // The 1-based position in the unit prototypes of the prototype of a unit
    // type in a block (the first of the six for types 10 to 13).
    static std::int32_t prototype_position(std::int32_t block, std::int32_t unit_type);
    // The status line of a country: annexed, surrendered, or its alignment,
    // ":", its mobilisation and "%".
    static std::string status_line(const model::COUNTRY& country, const std::string& annexed,
                                   const std::string& surrendered, const std::string& alignment);
    // The cost of a new unit: the base cost, plus for an HQ 5 % of it per
    // rating point, less the production technology's saving, each part
    // rounded half away from zero.
    static std::int32_t unit_cost(std::int32_t base, bool hq, std::int32_t rating, std::int32_t increment,
                                  std::int32_t level);
    // The averaged offence and defence of a unit's own combat values.
    static void set_average_combat_values(const model::UNIT& unit, model::COMBAT_TARGET_STRUCT& values);

protected:
    void fill() override;

private:
    void country_chosen();
    void type_chosen();
    void name_chosen();
    void prepare_unit(std::int32_t unit_type);
    const model::COUNTRY& chosen_country() const;
    void hold(const model::Ref<model::GAME_OBJECT>& unit);
    // The type list's lines and the name list's, as the campaign gives them.
    std::vector<std::string> unit_lines() const;
    std::vector<NameLine> name_lines(std::int32_t unit_type) const;

    std::vector<std::int32_t> name_data_list_;
    UnitNameChoice choice_;
    std::int32_t current_country_ = 0;
    std::int32_t last_selected_unit_ = 0;
    std::int32_t dialog_x_ = 0;
    std::int32_t dialog_y_ = 0;
    // Where the window's frame was when it last moved: a re-opened dialog
    // comes back there, whatever its frame's thickness.
    platform::Point frame_position_;
};

}  // namespace dialogs
