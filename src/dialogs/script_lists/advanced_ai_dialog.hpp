// The advanced AI dialog, behind the AI script dialog's Advanced button: per
// side (axis on the left, allied on the right) the resources its AI planning
// may still take into account (villages, cities, capitals and fortresses,
// row by row) and the side's exclusion list, with Add and Remove between
// them and a Select All over each list.
//
// Every Add and Remove changes the campaign's exclusion list at once; OK,
// Escape and the close box all end the dialog and keep every change. Each
// rebuild drops the exclusions whose tile no longer holds a resource, and
// those that lie off the map (after it shrank), without a word.
#pragma once

#include <cstdint>
#include <vector>

#include "dialogs/framework/dialog_form.hpp"

namespace dialogs {

// A tile of the map, by column and row.
struct TilePosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const TilePosition&) const = default;
};

class ADVANCED_AI_DIALOG : public DialogForm {
public:
    static platform::DialogTemplate dialog_template_147();
    static constexpr int advanced_ai_static1 = 4720, advanced_ai_static2 = 4721, advanced_ai_static3 = 4722;
    static constexpr int advanced_ai_static4 = 4729, advanced_ai_static5 = 4732, advanced_ai_static6 = 4733;
    static constexpr int advanced_ai_list1 = 4723, advanced_ai_list2 = 4724;
    static constexpr int advanced_ai_list3 = 4727, advanced_ai_list4 = 4728;
    static constexpr int advanced_ai_button1 = 4725, advanced_ai_button2 = 4726;
    static constexpr int advanced_ai_button3 = 4730, advanced_ai_button4 = 4731;
    static constexpr int advanced_ai_button5 = 4734, advanced_ai_button6 = 4735;
    static constexpr int advanced_ai_button7 = 4736, advanced_ai_button8 = 4737;

    ADVANCED_AI_DIALOG(platform::Window* parent, DialogContext& context);

    // Both exclusion lists sorted by row, stale entries dropped, and shown.
    void set_exclusion_lists();
    // The candidates of both sides, row by row, without the side's
    // exclusions.
    void set_resource_lists();

    const std::vector<TilePosition>& axis_resource_list() const { return axis_resource_list_; }
    const std::vector<TilePosition>& allied_resource_list() const { return allied_resource_list_; }

protected:
    void fill() override;

private:
    struct Side;
    static const Side& axis();
    static const Side& allied();
    void add(const Side& side);
    void remove(const Side& side);
    void select_all(int list_id);
    std::vector<TilePosition>& resources_of(const Side& side);

    std::vector<TilePosition> axis_resource_list_;
    std::vector<TilePosition> allied_resource_list_;
};

}  // namespace dialogs
