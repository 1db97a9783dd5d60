// The country data dialog: one country of the open campaign at a time, its
// alignment, parents, occupier, restrictions, status, mobilisation,
// modifiers, belligerence, centres and default unit orientation. Every
// change goes into the campaign at once; when the dialog has closed the
// window asks it which countries the map must follow (`set_update_list`).
//
// The dialog is the country list and a composition of the panels of
// country_data_panels.hpp, one per group of controls: choosing a country
// shows it in every panel, and a notification goes to the first panel
// branch that takes it, else to the edits' closing checks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/country/country_changes.hpp"
#include "dialogs/country/country_data_panels.hpp"
#include "dialogs/country/country_dependencies.hpp"
#include "dialogs/country/country_update_list.hpp"
#include "dialogs/framework/dialog_form.hpp"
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
    static constexpr int preview_picture = 1990, orientation_frame = 1904;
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
    const IdList& occupier_data_list() const { return status_.occupier_data_list(); }
    const IdList& allied_parent_data_list() const { return flags_.allied_parent_data_list(); }
    const IdList& axis_parent_data_list() const { return flags_.axis_parent_data_list(); }
    const std::vector<std::pair<std::int32_t, std::int32_t>>& current_city_list1() const {
        return centres_.current_city_list1();
    }
    const std::vector<std::pair<std::int32_t, std::int32_t>>& current_city_list2() const {
        return centres_.current_city_list2();
    }

    // The change tracking the window runs after the dialog has closed.
    const model::Ref<CountryArray>& original_country_array() const { return original_country_array_; }
    const std::vector<std::int32_t>& update_list() const override { return update_list_; }
    void set_update_list() override;
    void reset_original_country_array() override;
    // The form's controls and those its panels answer.
    std::vector<platform::ExpectedControl> expected_controls() const override;

    // The apply dialog of Restore Defaults and Apply Data, made at first use.
    shell::APPLY_DIALOG& apply_dialog() { return tables_.apply_dialog(); }
    // The per-country dialog of one of the four buttons above, made at its
    // first press with this dialog as parent (it opens on this dialog's
    // selected country) and kept.
    DialogForm& country_table_dialog(int button) { return tables_.country_table_dialog(button); }
    // The diplomacy dialog of "Edit Diplomacy" (1968), made at its first
    // press with this dialog as parent and kept.
    static constexpr int research_button = 1967, diplomacy_button = 1968;
    DialogForm& diplomacy_dialog() { return tables_.diplomacy_dialog(); }
    // The production queue dialog of "Edit Production Queue", made at the
    // button's first press with this dialog as parent and kept.
    static constexpr int production_queue_button = 1969;
    DialogForm& production_queue_dialog() { return tables_.production_queue_dialog(); }
    // Copies one group of values (0 to 3; another number copies nothing).
    static void copy_group(const model::COUNTRY& from, model::COUNTRY& to, std::int32_t group);

    // The record Restore Defaults writes for a country id.
    static model::Ref<model::COUNTRY> set_country(std::int32_t id);

    // Localised names, indexed from 0.
    std::vector<std::string> country_name() const;
    std::vector<std::string> resource_name() const;

    void set_country_list();
    // Shows the current country's values in every panel, and enables what
    // its state allows.
    void show_previously_entered_info();

    // The preview of the current country's units: its 3-D counter facing as
    // "Mirrored" says, over its flag for a minor.
    void draw_unit_orientation() { orientation_.draw_unit_orientation(); }
    // Where the counter is drawn in the client area: 409, 180 with the
    // template's font, and always at the same place in its frame.
    platform::Point preview_origin() const { return orientation_.preview_origin(); }
    // The cells the preview draws for a country (1-based, as the tables).
    static std::int32_t unit_cell(std::int32_t country, std::int32_t alignment, bool mirrored);
    static std::int32_t flag_cell(std::int32_t country, bool mirrored);
    bool is_three_d_units() const { return orientation_.is_three_d_units(); }

    // The panels, for one another.
    country_data::CountryFlagsPanel& flags() { return flags_; }
    country_data::CountryMobilisationPanel& mobilisation() { return mobilisation_; }
    country_data::CountryStatusPanel& status() { return status_; }
    country_data::CountryBelligerencePanel& belligerence() { return belligerence_; }
    country_data::CountryModifiersPanel& modifiers() { return modifiers_; }
    country_data::CountryOrientationPanel& orientation() { return orientation_; }
    country_data::CountryCentresPanel& centres() { return centres_; }

protected:
    void fill() override;
    void after_notify(platform::Control& control, int code) override;
    void after_scroll(platform::ScrollBar& bar, int code) override;
    void apply() override { orientation_.restore_unit_style(); }
    void cancelled() override { orientation_.restore_unit_style(); }
    void on_paint() override { orientation_.draw_unit_orientation(); }
    void on_set_focus() override { orientation_.on_set_focus(); }
    void on_timer(std::int32_t id) override { orientation_.on_timer(id); }

private:
    friend class country_data::CountryPanel;
    friend class country_data::CountryOrientationPanel;
    friend class country_data::CountryTablesPanel;

    model::COUNTRY& record() const;
    void select_country();
    bool ask(std::string_view key, const CountryIds& countries);

    std::int32_t current_country_ = 0;
    IdList country_ids_ = IdList::owner_countries();
    model::Ref<CountryArray> original_country_array_;
    std::vector<std::int32_t> update_list_;
    // The spinners are bound in pair order: the mobilisation, the modifiers,
    // the orientation's hidden pair.
    country_data::CountryFlagsPanel flags_;
    country_data::CountryMobilisationPanel mobilisation_;
    country_data::CountryModifiersPanel modifiers_;
    country_data::CountryOrientationPanel orientation_;
    country_data::CountryStatusPanel status_;
    country_data::CountryBelligerencePanel belligerence_;
    country_data::CountryCentresPanel centres_;
    country_data::CountryTablesPanel tables_;
    // Every panel, for the notifications.
    std::vector<const FormPanel*> panels_;
};

}  // namespace dialogs
