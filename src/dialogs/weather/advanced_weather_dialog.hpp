// Which weather zones are adjacent to which, shown over the weather zone
// dialog: for the master zone chosen in the first list, the zones not yet
// linked to it and the zones linked to it, moved between the two by Add and
// Remove. A link belongs to its master zone only. Every Add and Remove is in
// the campaign at once; OK, Escape and the close box end the showing.
//
// A link may name no zone (a number past the zone list, from an older file):
// it is shown as its bare number and can be removed like any other, since
// each row of the adjacent list keeps the position of the link it shows.
#pragma once

#include <cstdint>
#include <vector>

#include "dialogs/framework/dialog_form.hpp"
#include "model/records/weather.hpp"

namespace dialogs {

class WEATHER_ZONE_DIALOG;

class ADVANCED_WEATHER_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 144;
    static constexpr int zone_list_id = 4505, available_list_id = 4506, adjacent_list_id = 4507;
    static constexpr int add_id = 4508, remove_id = 4509;
    static platform::DialogTemplate dialog_template_144();

    ADVANCED_WEATHER_DIALOG(platform::Window* parent, DialogContext& context);

    // The weather zone dialog that opened this one, or null when the parent
    // given was another window.
    WEATHER_ZONE_DIALOG* parent_window() const { return parent_window_; }
    // The zone numbers of the available zones' rows, row by row.
    const IdList& master_list() const { return master_list_; }

    // Fills the master zones' list (and selects its first row).
    void set_zone_list();
    // Fills the available zones' list.
    void set_master_list();
    // Fills the adjacent zones' list.
    void set_adjacent_list();

protected:
    void before_fields() override;
    void fill() override;

private:
    std::int32_t zone_count();
    // The master zone's number, or 0 while none is selected.
    std::int32_t master_number();
    // The master zone's links, or null.
    model::LINKED_LIST<std::int32_t>* master_links();
    std::string zone_name(std::int32_t zone);
    void add();
    void remove();

    platform::ListBox& zone_list_ = from_template(zone_list_id);
    platform::ListBox& available_list_ = from_template(available_list_id);
    platform::ListBox& adjacent_list_ = from_template(adjacent_list_id);

    WEATHER_ZONE_DIALOG* parent_window_;
    IdList zone_ids_;
    IdList master_list_;
    // Row r of the adjacent list shows link adjacent_entries_[r] (a position
    // in the master zone's list, from 1).
    std::vector<std::int32_t> adjacent_entries_;
};

}  // namespace dialogs
