// The groups of the country data dialog, one panel each, all on the country
// the dialog shows: the flags (alignment, parents, restrictions), the
// mobilisation with the parent label, the status and HQ boxes with the
// occupier, the belligerence, the modifiers, the unit orientation preview,
// the centre frames, and the buttons of the per-country dialogs and copies.
// Every change goes into the country's record at once; a panel that changes
// what another shows asks that panel to refresh.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/country/country_dependencies.hpp"
#include "dialogs/framework/form_panel.hpp"
#include "platform/combo_box.hpp"
#include "shell/apply_dialog.hpp"

namespace dialogs {

class COUNTRY_DATA_DIALOG;

namespace country_data {

constexpr std::int32_t neutral = 7;
inline bool major(std::int32_t id) { return id >= 1 && id <= 6; }
inline bool minor(std::int32_t id) { return id >= 8 && id <= 65; }
inline bool mobilised(const model::COUNTRY& c) { return c.mobilization() == 100; }
// The notification came from a combo box with a row chosen.
bool has_selection(const platform::Control& combo);
// Fills a country choice from its ids and keeps them as its rows' ids; id 0
// shows as `none`.
void fill_country_combo(platform::ComboBox& combo, IdList& data, const IdList& ids,
                        const std::vector<std::string>& names, const std::string& none);

// What every panel of the dialog reads: the country shown, its record, the
// country names and the dialog's questions.
class CountryPanel : public FormPanel {
public:
    explicit CountryPanel(COUNTRY_DATA_DIALOG& dialog);

protected:
    COUNTRY_DATA_DIALOG& dialog() const { return dialog_; }
    std::int32_t current_country() const;
    model::COUNTRY& record() const;
    std::vector<std::string> country_name() const;
    // A question whose only yes is Yes, with the countries it names listed
    // and the proceed text.
    bool ask(std::string_view key, const CountryIds& countries) const;

private:
    COUNTRY_DATA_DIALOG& dialog_;
};

// "Flags": alignment, the allied and axis parents, the build, scorched-earth
// and air-operation restrictions (country_alignment.cpp holds the
// alignment's choice).
class CountryFlagsPanel : public CountryPanel {
public:
    explicit CountryFlagsPanel(COUNTRY_DATA_DIALOG& dialog);

    const IdList& allied_parent_data_list() const { return allied_parent_data_list_; }
    const IdList& axis_parent_data_list() const { return axis_parent_data_list_; }

    std::vector<std::string> alignment_name() const;
    std::vector<std::string> scorched_earth_name() const;
    std::vector<std::string> build_restrictions_name() const;
    std::vector<std::string> aircraft_operation_name() const;
    void set_alignment_combo();
    void set_build_restrictions_combo();
    void set_scorched_earth_combo();
    void set_aircraft_operation_combo();
    void set_allied_parent_combo();
    void set_axis_parent_combo();
    void show(const model::COUNTRY& r);

private:
    void fill_parent_combo(int combo_id, IdList& data, std::int32_t alignment);
    bool new_alignment(const platform::Control& combo) const;
    void alignment_chosen(platform::Control& combo);
    void simple_choice(platform::Control& combo);
    void parent_chosen(platform::Control& combo);

    IdList allied_parent_data_list_;
    IdList axis_parent_data_list_;
};

// "Mobilization %": the percentage's spinner and the parent label. A new
// mobilisation takes effect whichever control wrote it; the closing checks
// of every edit follow (country_edits.cpp).
class CountryMobilisationPanel : public CountryPanel {
public:
    explicit CountryMobilisationPanel(COUNTRY_DATA_DIALOG& dialog);

    void show(const model::COUNTRY& r);
    void set_parent_label();
    void set_mobilisation_controls(bool enabled);
    void set_parent_of_mobilised_minor();
    void make_minor_neutral_parented();
    bool passes_release_test() const;
    // What a notification no other branch took runs: the mobilisation's
    // store when it came from its box, then the closing checks.
    void edit_section(const platform::Control& control);

private:
    struct MobilisationCall {
        std::int32_t old = -1;
        CountryIds at_war, occupied;
    };
    // Stores a typed mobilisation; what the closing checks need of the call,
    // or nothing when the text was not stored.
    std::optional<MobilisationCall> store_mobilisation();
    void closing_checks(const platform::Control& control, const std::optional<MobilisationCall>& call);
};

// "Status" and "HQs": mobilised, surrendered, annexed and cooperative, the
// occupier and the cooperation restriction, attachable minors
// (country_status.cpp).
class CountryStatusPanel : public CountryPanel {
public:
    explicit CountryStatusPanel(COUNTRY_DATA_DIALOG& dialog);

    const IdList& occupier_data_list() const { return occupier_data_list_; }
    std::vector<std::string> cooperative_name() const;
    void set_cooperative_combo();
    void set_occupier_combo();
    void show(const model::COUNTRY& r);
    // Enables the boxes and the occupier as the country's state allows;
    // whether a surrender or annexation holds the mobilisation.
    bool enable_for(const model::COUNTRY& r, bool is_major);
    // The occupier the record holds, shown without writing anything.
    void show_stored_occupier();
    // The occupier of a surrendered or annexed country: the first listed
    // major when it has none, else its own.
    void select_occupier();
    // The scripts a change of status or annexation can invalidate are
    // checked again at the next script check.
    void status_script_reset();
    void annexation_script_reset();

private:
    void status_checked(platform::Control& box);
    void mobilised_checked();
    void surrendered_checked();
    void annexed_checked();
    void simple_choice(platform::Control& combo);
    void simple_checked(platform::Control& box);

    IdList occupier_data_list_;
};

// "Belligerence": the other country whose entry the box shows, and the box
// that records or ends a war, on both sides (country_belligerence.cpp).
class CountryBelligerencePanel : public CountryPanel {
public:
    explicit CountryBelligerencePanel(COUNTRY_DATA_DIALOG& dialog);

    void set_belligerence_combo();
    void refresh_belligerence_controls();
    // The lists brought in line, the choice filled again at its first row.
    void renew_belligerence_list();

private:
    void belligerence_checked();
};

// "Modifiers": eight spinners, each label marked with "*" while its value
// differs from the value it is compared with.
class CountryModifiersPanel : public CountryPanel {
public:
    explicit CountryModifiersPanel(COUNTRY_DATA_DIALOG& dialog);

    void show(const model::COUNTRY& r);
    void update_marks();
    // The production points and the industrial modifier are the majors'.
    void enable_for(bool is_major);
};

// "Default Unit Orientation": the "Mirrored" box and the preview of the
// country's units, drawn from the window's 3-D sheets, with the watch on
// lost surfaces it needs (country_orientation.cpp).
class CountryOrientationPanel : public CountryPanel {
public:
    explicit CountryOrientationPanel(COUNTRY_DATA_DIALOG& dialog);

    // The window loads the 3-D sheet while the dialog is open when it
    // showed military symbols; the preview is placed in its frame.
    void set_up();
    void place_preview();
    void show(const model::COUNTRY& r);
    void restore_unit_style();
    // The preview is not drawn while a dialog stands over this one.
    void set_repaint(bool on) { repaint_ = on; }
    void draw_unit_orientation();
    platform::Point preview_origin() const;
    bool is_three_d_units() const { return is_three_d_units_; }
    void on_set_focus();
    void on_timer(std::int32_t id);

private:
    void check_surfaces();

    bool repaint_ = false;
    bool is_three_d_units_ = true;
};

// The two centre frames: towns move between a candidate list and the
// capitals, industrial or supply centres with Add and Remove, and the
// capitals are reordered with Up and Down (country_centres.cpp).
class CountryCentresPanel : public CountryPanel {
public:
    explicit CountryCentresPanel(COUNTRY_DATA_DIALOG& dialog);

    using Positions = std::vector<std::pair<std::int32_t, std::int32_t>>;
    const Positions& current_city_list1() const { return current_city_list1_; }
    const Positions& current_city_list2() const { return current_city_list2_; }

    // Every list of the country just selected.
    void show();
    void set_capital_list();
    void set_industrial_center_list();
    void set_supply_center_list();
    void set_village_list1();
    void set_city_list1();
    void set_village_list2();
    void set_city_list2();

private:
    struct CentreFrame {
        int candidates, centre, add, remove;
        const model::Ref<model::LINKED_LIST<model::Ref<model::MAP_POSITION>>>& (model::COUNTRY::*list)() const;
        bool left;
    };
    static const CentreFrame* centre_frames();
    using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;
    std::string position_row(std::int32_t x, std::int32_t y, bool capital_ending) const;
    void fill_position_list(int list_id, const PositionList* positions);
    // Candidate towns of the current country, one scan of the map per
    // showing: villages, then cities, in map row order.
    void scan_candidates();
    void fill_candidates(int list_id, Positions& kept, bool cities, const std::vector<const PositionList*>& excluded);
    void centre_button(platform::Control& button);
    void capital_selected();
    void refill_frame(const CentreFrame& frame);
    void add_centres(const CentreFrame& frame);
    void remove_centres(const CentreFrame& frame);
    void move_capital(int by);

    Positions current_city_list1_;
    Positions current_city_list2_;
    // The scan of the last showing: (x, y, city) per candidate, row-major.
    struct Candidate {
        std::int32_t x, y;
        bool city;
    };
    std::vector<Candidate> candidates_;
};

// The buttons below the frames: the seven per-country dialogs, made at their
// first press with the dialog as parent and kept, and Restore Defaults and
// Apply Data (country_apply.cpp).
class CountryTablesPanel : public CountryPanel {
public:
    explicit CountryTablesPanel(COUNTRY_DATA_DIALOG& dialog);

    shell::APPLY_DIALOG& apply_dialog();
    DialogForm& country_table_dialog(int button);
    DialogForm& diplomacy_dialog();
    DialogForm& production_queue_dialog();

private:
    void open_country_table_dialog(int button);
    // Restore Defaults (true) or Apply Data (false).
    void copy_to_countries(bool defaults);

    std::unique_ptr<shell::APPLY_DIALOG> apply_dialog_;
    // In button order: unit build, cost, delay, combat target.
    std::unique_ptr<DialogForm> table_dialogs_[4];
    std::unique_ptr<DialogForm> diplomacy_dialog_;
    std::unique_ptr<DialogForm> production_queue_dialog_;
    std::unique_ptr<DialogForm> research_dialog_;
};

}  // namespace country_data
}  // namespace dialogs
