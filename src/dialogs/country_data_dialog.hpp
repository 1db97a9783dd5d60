// The country data dialog: one country of the open campaign at a time, its
// alignment, parents, occupier, restrictions, status, mobilisation,
// modifiers, belligerence, centres and default unit orientation. Every
// change goes into the campaign at once; when the dialog has closed the
// window asks it which countries the map must follow (`set_update_list`).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/country_changes.hpp"
#include "dialogs/country_dependencies.hpp"
#include "dialogs/country_update_list.hpp"
#include "dialogs/framework/dialog_form.hpp"
#include "platform/combo_box.hpp"
#include "platform/static_controls.hpp"
#include "shell/apply_dialog.hpp"

namespace dialogs {

class COUNTRY_DATA_DIALOG : public DialogForm, public CountryUpdateList {
public:
    static constexpr int template_id = 117;
    static platform::DialogTemplate dialog_template_117();

    // Control ids.
    static constexpr int country_list = 1928, cities_left = 1929, capitals = 1930, cities_right = 1931,
                         industrial_centers = 1932, supply_centers = 1979;
    static constexpr int alignment_combo = 1942, allied_parent_combo = 1943, axis_parent_combo = 1944,
                         build_combo = 1945, scorched_earth_combo = 1946, occupier_combo = 1947,
                         aircraft_operation_combo = 1976, cooperative_combo = 1977, belligerence_combo = 1984;
    static constexpr int mobilized_check = 1970, surrendered_check = 1971, annexed_check = 1972,
                         cooperative_check = 1973, mirrored_check = 1974, attachable_check = 1988,
                         belligerence_check = 1989;
    static constexpr int parent_label = 1913, up_button = 1961, down_button = 1962;
    static constexpr int restore_defaults_button = 4715, apply_data_button = 4716;
    // The buttons of the per-country unit table dialogs.
    static constexpr int unit_build_button = 1963, cost_button = 1964, delay_button = 1965,
                         combat_target_button = 1966;
    // The picture the orientation preview is drawn in, inside the
    // "Default Unit Orientation" frame.
    static constexpr int preview_picture = 1990;
    // The ten spinner pairs, edit and bar; pair 1 is the mobilisation, 10
    // the hidden one.
    static constexpr int edit_ids[10] = {1933, 1934, 1935, 1936, 1937, 1938, 1939, 1940, 1941, 1986};
    static constexpr int bar_ids[10] = {1948, 1949, 1950, 1951, 1952, 1953, 1954, 1955, 1956, 1987};
    // The labels of the modifiers (pairs 2 to 9) and the values they are
    // marked against.
    static constexpr int mark_label_ids[8] = {1916, 1917, 1918, 1919, 1920, 1921, 1922, 1923};
    static constexpr std::int32_t mark_references[8] = {0, 100, 80, 10, 90, 5, 5, 5};

    COUNTRY_DATA_DIALOG(platform::Window* parent, DialogContext& context);

    std::int32_t current_country() const { return current_country_; }
    const IdList& occupier_data_list() const { return occupier_data_list_; }
    const IdList& allied_parent_data_list() const { return allied_parent_data_list_; }
    const IdList& axis_parent_data_list() const { return axis_parent_data_list_; }
    const std::vector<std::pair<std::int32_t, std::int32_t>>& current_city_list1() const { return current_city_list1_; }
    const std::vector<std::pair<std::int32_t, std::int32_t>>& current_city_list2() const { return current_city_list2_; }

    // The change tracking the window runs after the dialog has closed.
    const model::Ref<CountryArray>& original_country_array() const { return original_country_array_; }
    const std::vector<std::int32_t>& update_list() const override { return update_list_; }
    void set_update_list() override;
    void reset_original_country_array() override;

    // The apply dialog of Restore Defaults and Apply Data, made at first use.
    shell::APPLY_DIALOG& apply_dialog();
    // The per-country dialog of one of the four buttons above, made at its
    // first press with this dialog as parent (it opens on this dialog's
    // selected country) and kept.
    DialogForm& country_table_dialog(int button);
    // The diplomacy dialog of "Edit Diplomacy" (1968), made at its first
    // press with this dialog as parent and kept.
    static constexpr int research_button = 1967, diplomacy_button = 1968;
    DialogForm& diplomacy_dialog();
    // The production queue dialog of "Edit Production Queue", made at the
    // button's first press with this dialog as parent and kept.
    static constexpr int production_queue_button = 1969;
    DialogForm& production_queue_dialog();
    // Copies one group of values (0 to 3; another number copies nothing).
    static void copy_group(const model::COUNTRY& from, model::COUNTRY& to, std::int32_t group);

    // The record Restore Defaults writes for a country id.
    static model::Ref<model::COUNTRY> set_country(std::int32_t id);

    // Localised names, indexed from 0.
    std::vector<std::string> country_name() const;
    std::vector<std::string> resource_name() const;
    std::vector<std::string> alignment_name() const;
    std::vector<std::string> scorched_earth_name() const;
    std::vector<std::string> build_restrictions_name() const;
    std::vector<std::string> aircraft_operation_name() const;
    std::vector<std::string> cooperative_name() const;

    // The choice lists.
    void set_alignment_combo();
    void set_build_restrictions_combo();
    void set_scorched_earth_combo();
    void set_aircraft_operation_combo();
    void set_cooperative_combo();
    void set_country_list();
    void set_allied_parent_combo();
    void set_axis_parent_combo();
    void set_occupier_combo();
    void set_belligerence_combo();

    // Showing the current country.
    void set_capital_list();
    void set_industrial_center_list();
    void set_supply_center_list();
    void set_village_list1();
    void set_city_list1();
    void set_village_list2();
    void set_city_list2();
    void show_previously_entered_info();

    // The preview of the current country's units: its 3-D counter facing as
    // "Mirrored" says, over its flag for a minor.
    void draw_unit_orientation();
    // Where the counter is drawn in the client area: 409, 180 with the
    // template's font, and always at the same place in its frame.
    platform::Point preview_origin() const;
    // The cells the preview draws for a country (1-based, as the tables).
    static std::int32_t unit_cell(std::int32_t country, std::int32_t alignment, bool mirrored);
    static std::int32_t flag_cell(std::int32_t country, bool mirrored);
    bool is_three_d_units() const { return is_three_d_units_; }

protected:
    void fill() override;
    void after_notify(platform::Control& control, int code) override;
    void after_scroll(platform::ScrollBar& bar, int code) override;
    void apply() override { restore_unit_style(); }
    void cancelled() override { restore_unit_style(); }
    void on_paint() override { draw_unit_orientation(); }
    void on_set_focus() override;
    void on_timer(std::int32_t id) override;

private:
    model::COUNTRY& record() const;
    void select_country();
    void update_marks();
    void fill_names(platform::ComboBox& combo, const std::vector<std::string>& names);
    void fill_parent_combo(int combo_id, IdList& data, std::int32_t alignment);
    void fill_position_list(int list_id, const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>* positions);
    // Candidate towns of the current country, one scan of the map per
    // showing: villages, then cities, in map row order.
    void scan_candidates();
    void fill_candidates(int list_id, std::vector<std::pair<std::int32_t, std::int32_t>>& kept, bool cities,
                         const std::vector<const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>*>& excluded);
    std::string position_row(std::int32_t x, std::int32_t y, bool capital_ending) const;
    void set_mobilisation_controls(bool enabled);

    // notify's branches, tried in this order: the first row that lists the
    // control and whose condition holds (none: always) runs, and a control
    // that no row takes reaches the edit section.
    struct NotifyRow {
        std::vector<int> controls;
        bool (COUNTRY_DATA_DIALOG::*condition)(const platform::Control&) const;
        void (COUNTRY_DATA_DIALOG::*handler)(platform::Control&);
    };
    static const std::vector<NotifyRow>& notify_table();
    bool has_selection(const platform::Control& combo) const;
    bool new_alignment(const platform::Control& combo) const;
    void country_selected(platform::Control&) { select_country(); }
    void capitals_selected(platform::Control&) { capital_selected(); }
    void simple_choice(platform::Control& combo);
    void belligerence_chosen(platform::Control&) { refresh_belligerence_controls(); }
    void parent_chosen(platform::Control& combo);
    void status_checked(platform::Control& box);
    void simple_checked(platform::Control& box);
    void centre_button(platform::Control& button);
    void country_table_button(platform::Control& button) { open_country_table_dialog(button.id()); }
    void copy_button(platform::Control& button) { copy_to_countries(button.id() == restore_defaults_button); }
    void edit_section(platform::Control& control);

    // The edits and the closing checks (country_edits.cpp).
    struct MobilisationCall {
        std::int32_t old = -1;
        CountryIds at_war, occupied;
    };
    // The dialog's boxes: a warning (OK only), or a question whose only yes
    // is Yes, with the countries it names listed and the proceed text.
    bool ask(std::string_view key, const CountryIds& countries);
    void set_parent_label();
    void renew_belligerence_list();
    void refresh_belligerence_controls();
    bool passes_release_test() const;
    // Stores a typed mobilisation; what the closing checks need of the call,
    // or nothing when the text was not stored.
    std::optional<MobilisationCall> store_mobilisation();
    void closing_checks(const platform::Control& control, const std::optional<MobilisationCall>& call);
    // The alignment choice (country_alignment.cpp).
    void alignment_chosen(platform::Control& combo);
    void set_parent_of_mobilised_minor();
    void make_minor_neutral_parented();
    // The status check boxes and the belligerence check box
    // (country_status.cpp).
    void mobilised_checked();
    void surrendered_checked();
    void annexed_checked();
    // The occupier of a surrendered or annexed country: the first listed
    // major when it has none, else its own.
    void select_occupier();
    void belligerence_checked(platform::Control& box);
    // The scripts a change of status or annexation can invalidate are
    // checked again at the next script check.
    void status_script_reset();
    void annexation_script_reset();

    // Restore Defaults (true) or Apply Data (false), country_apply.cpp.
    void copy_to_countries(bool defaults);
    void open_country_table_dialog(int button);

    // The centre frames (country_centres.cpp): per frame the candidate and
    // centre lists, the Add and Remove buttons and the country's list.
    struct CentreFrame {
        int candidates, centre, add, remove;
        const model::Ref<model::LINKED_LIST<model::Ref<model::MAP_POSITION>>>& (model::COUNTRY::*list)() const;
        bool left;
    };
    static const CentreFrame* centre_frames();
    void capital_selected();
    void refill_frame(const CentreFrame& frame);
    void add_centres(const CentreFrame& frame);
    void remove_centres(const CentreFrame& frame);
    void move_capital(int by);
    // The unit sheet of the style the window showed before the dialog.
    void restore_unit_style();
    void check_surfaces();

    std::int32_t current_country_ = 0;
    IdList country_ids_ = IdList::owner_countries();
    IdList occupier_data_list_;
    IdList allied_parent_data_list_;
    IdList axis_parent_data_list_;
    std::vector<std::pair<std::int32_t, std::int32_t>> current_city_list1_;
    std::vector<std::pair<std::int32_t, std::int32_t>> current_city_list2_;
    // The scan of the last showing: (x, y, city) per candidate, row-major.
    struct Candidate {
        std::int32_t x, y;
        bool city;
    };
    std::vector<Candidate> candidates_;
    model::Ref<CountryArray> original_country_array_;
    std::vector<std::int32_t> update_list_;
    bool repaint_ = false;
    bool is_three_d_units_ = true;
    std::unique_ptr<shell::APPLY_DIALOG> apply_dialog_;
    // In button order: unit build, cost, delay, combat target.
    std::unique_ptr<DialogForm> table_dialogs_[4];
    std::unique_ptr<DialogForm> diplomacy_dialog_;
    std::unique_ptr<DialogForm> production_queue_dialog_;
    std::unique_ptr<DialogForm> research_dialog_;
};

}  // namespace dialogs
