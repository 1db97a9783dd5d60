// The production queue of one country at a time: the units it receives on
// given dates. The designer picks a unit type and a free name; the dialog
// prepares that unit from the country's prototype, lets its strength,
// experience and research levels be set, and Add/Edit queues a copy of it
// at the chosen arrival date, in date order. Remove takes the selected
// entries out. Every change is in the campaign at once; OK, Escape and the
// close box only end the showing, and queued entries are never changed in
// place.
//
// The arrival date is always a real date: the day follows the month and
// year (ProductionDates). A queued unit never has more strength than its
// experience allows, and the sprite of a tank group, air fleet or bomber
// always follows its first level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/framework/dialog_form.hpp"
#include "dialogs/production/production_dates.hpp"
#include "dialogs/production/unit_name_lists.hpp"
#include "model/records/production_struct.hpp"
#include "model/containers/sorted_two_way_list.hpp"
#include "model/records/unit.hpp"
#include "platform/buttons.hpp"
#include "platform/combo_box.hpp"
#include "platform/static_controls.hpp"

namespace dialogs {

class PRODUCTION_QUEUE_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 133;
    static platform::DialogTemplate dialog_template_133();

    static constexpr int country_list = 3431, unit_combo = 3429, name_list = 3432, queue_list = 3433;
    static constexpr int max_research_check = 3439, add_button = 3434, remove_button = 3435, status_label = 3411;
    static constexpr int day_edit = 3418, day_bar = 3425, month_combo = 3430, year_edit = 3419, year_bar = 3426;
    // The unit value rows: strength (a carrier's own), the second (a
    // carrier's aircraft strength, any other unit's experience), the third
    // (a carrier's experience).
    static constexpr int value_edits[3] = {3420, 3421, 3437};
    static constexpr int value_bars[3] = {3427, 3428, 3436};
    static constexpr int value_labels[3] = {3413, 3414, 3438};
    // The level rows 1 to 3.
    static constexpr int level_edits[3] = {3415, 3416, 3417};
    static constexpr int level_bars[3] = {3422, 3423, 3424};
    static constexpr int level_labels[3] = {3405, 3406, 3407};
    // The country list of the country data dialog, whose row the dialog
    // opens on.
    static constexpr int country_data_list1 = 1928;

    PRODUCTION_QUEUE_DIALOG(platform::Window* parent, DialogContext& context);

    std::int32_t current_country() const { return current_country_; }
    // The shown country's queue; a failure while none is shown.
    model::SORTED_TWO_WAY_LIST<model::Ref<model::PRODUCTION_STRUCT>>& current_production_list() const;
    const model::Ref<model::UNIT>& unit() const { return unit_; }
    const std::string& name() const { return choice_.name; }
    std::int32_t rating() const { return choice_.rating; }
    std::int32_t available() const { return choice_.available; }
    const ProductionDates& production_date() const { return production_date_; }
    // For each line of the name list, the 1-based position of its name in
    // the type's name list (or the HQ list).
    const std::vector<std::int32_t>& name_data_list() const { return name_data_list_; }
    std::int32_t last_selected_unit() const { return last_selected_unit_; }
    std::int32_t last_selected_name() const { return last_selected_name_; }

    void set_country_list();
    void set_unit_list();
    void set_name_list();
    void set_month_combo();
    void set_production_list();
    void set_unit_level_scroll_bars();

protected:
    void fill() override;
    void after_scroll(platform::ScrollBar& bar, int code) override;

private:
    model::COUNTRY& country() const;
    void country_selected();
    void unit_type_selected();
    void name_selected();
    // The name list filled anew, its first line chosen and its choice run.
    void first_free_name();
    void prepare_unit(std::int32_t unit_type);
    void hide_unit_rows();
    void show_row(const int (&edits)[3], const int (&bars)[3], const int (&labels)[3], int row, bool shown);
    void enable_level_rows();
    void max_research_checked();
    void day_typed();
    void year_typed();
    void month_chosen();
    // The day spinner's range and position and the day edit from the date.
    void show_day();
    void add_entry();
    void remove_entries();
    // After a change of the queue: the counts and lines anew, and the next
    // unit prepared for the type.
    void queue_changed(int unit_type);
    void value_scrolled(int row, platform::ScrollBar& bar, int code);
    void experience_scrolled(int row, platform::ScrollBar& bar, int code);
    void level_scrolled(int row, platform::ScrollBar& bar, int code);

    std::int32_t current_country_ = 0;
    model::Ref<model::UNIT> unit_;
    // The sprite of the prepared unit's prototype, which its first level
    // moves within the type's sprites.
    std::int32_t prototype_index_ = 0;
    UnitNameChoice choice_;
    ProductionDates production_date_;
    std::vector<std::int32_t> name_data_list_;
    std::int32_t last_selected_unit_ = 0;
    std::int32_t last_selected_name_ = 0;
    // Set while the opening shows its first country, which is shown even
    // when it is the country of the last opening.
    bool opening_ = false;
};

}  // namespace dialogs
