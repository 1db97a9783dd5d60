// The build limits of unit types 0 to 19 of one country at a time, and its
// unit name lists and HQ list. A limit of -1 (no limit) shows an empty box;
// a limit never goes below the units of its type the country already has.
// Names are stored cleaned of "*" and outer blanks; a list never takes a
// name twice, and an HQ whose rating changes goes back to its rating order.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/framework/per_country_table_dialog.hpp"
#include "model/containers/sorted_two_way_list.hpp"
#include "model/containers/string_8.hpp"

namespace dialogs {

class UNIT_BUILD_DIALOG : public PerCountryTableDialog {
public:
    static constexpr int template_id = 112;
    static constexpr int row_count = 20;
    static constexpr int country_list = 1527, unit_list = 1528, name_list = 1529, name_edit = 1550,
                         rating_edit = 1551, rating_scrollbar = 1572, add_button = 1573, remove_button = 1574,
                         reset_button = 1575, apply_button = 4718, legend = 1576;
    static constexpr int edit_id(int row) { return 1530 + row; }
    static constexpr int bar_id(int row) { return 1552 + row; }
    static constexpr int label_id(int row) { return 1504 + row; }
    static platform::DialogTemplate dialog_template_112();

    UNIT_BUILD_DIALOG(platform::Window* parent, DialogContext& context);

    // Whether the list holds an HQ of the stored name.
    bool has_hq(const model::SORTED_TWO_WAY_LIST<model::Ref<model::HQ_STRUCT>>& list, const std::string& stored_name);

protected:
    void fill() override;
    void after_notify(platform::Control& control, int code) override;
    void after_scroll(platform::ScrollBar& bar, int code) override;
    void show_more() override;
    void set_more_scroll_bars() override;

private:
    PerCountryTable table();
    int unit_row();
    model::SORTED_TWO_WAY_LIST<model::Ref<model::HQ_STRUCT>>& current_hq_list();
    model::SORTED_TWO_WAY_LIST<model::Ref<model::STRING_8>>& current_name_list();
    bool copy_group(std::int32_t target, const model::UNIT_BUILD_STRUCT& source, std::size_t group);
    void after_copies(bool changed);
    // The first unit of the current country and the selected type on the map
    // bearing `name` gets `new_name`.
    void rename_on_map(const std::string& name, const std::string& new_name);
    void add_or_edit();
    void remove_selected();
    void name_list_selected();
    void common_end();
    void set_rating(std::int32_t rating);
};

}  // namespace dialogs
