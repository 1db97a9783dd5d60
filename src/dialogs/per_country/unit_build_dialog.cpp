/*
 * Edits one country at a time: the build limit of each of the 20 unit types, and, for the unit
 * type picked in the second list, its list of unit names or, on the HQ row, its HQ list of names
 * with ratings. The table description built in table() hands the limit rows, their range, the
 * down-arrow check against units already held and the two copy groups to PerCountryTableDialog,
 * which drives the boxes and bars. Name changes go through add_or_edit, remove_selected and
 * name_list_selected. Add, edit and remove rename the matching unit on the map before the list
 * changes, then redraw through show_previously_entered_info.
 */
#include "dialogs/per_country/unit_build_dialog.hpp"

#include "campaign_files/map_repairs.hpp"
#include "dialogs/framework/rule_fields.hpp"
#include "dialogs/production/unit_name_lists.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/ids.hpp"
#include "model/records/unit.hpp"
#include "platform/codes.hpp"
#include "platform/list_box.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;
namespace E = model::E;

namespace {
// Row captions in the order of the limit rows; the layout loop gives row r the caption at index r.
const char* const unit_captions[UNIT_BUILD_DIALOG::row_count] = {
    "HQ",         "Corps",     "Army",      "Commando",         "Engineers",         "Paratroops", "Anti-Tank",
    "Anti-Air",   "Artillery ", "Rockets",  "Tank Group",       "Air Fleet",         "Tactical Bombers",
    "Strategic Bombers", "Battleship", "Cruiser", "Destroyer", "Carrier", "Sub", "Partisans"};

// The list's rows are the unit types; the HQs' row has its own list and ratings.
constexpr int hq_row = model::UNIT_ID_CONSTANTS::hq;
// Stored limit meaning the type has no build limit; it shows as an empty box.
constexpr std::int32_t no_limit = -1;
// Highest HQ rating, and the value the rating bar goes back to after an edit or a change of row.
constexpr std::int32_t top_rating = 10;
// Longest name the name box accepts, set in fill.
constexpr int name_length = 20;

// Text of a stored limit: any negative value, such as -1, gives an empty box, and 12 gives "12".
std::string limit_text(std::int32_t v) { return v < 0 ? std::string() : std::to_string(v); }
// Reads a limit box back; text that gives no whole number, an empty box included, becomes
// no_limit.
std::int32_t limit_of(const std::string& text) { return Spinners::whole_number(text).value_or(no_limit); }

// Runs the unit build integrity repairs over the game with the map's width and height; copy_group
// calls it after each copy and treats any change it makes as a reason to warn.
void repair_build_info(engine::GAME& game) {
    campaign_files::run_repairs(campaign_files::EditKind::unit_build_info, game,
                                {game.map_width(), game.map_height(), false});
}
}  // namespace

DialogTemplate UNIT_BUILD_DIALOG::dialog_template_112() {
    const std::uint32_t list_style = control_style::border | control_style::vertical_scroll;
    std::vector<ControlTemplate> controls = {
        group_box(1501, "Select Country", 12, 6, 108, 150),
        group_box(1502, "Set Build Limits", 132, 6, 366, 150),
        group_box(1503, "Set Unit Name Lists", 12, 162, 486, 198),
        list_box(country_list, 24, 24, 84, 120, list_style),
        list_box(unit_list, 24, 180, 96, 168, list_style),
        list_box(name_list, 342, 191, 90, 139, list_style | control_style::multiple_selection),
        static_text(1524, "Name:", 133, 180, 120, 8),
        static_text(1525, "Rating:", 271, 180, 66, 8),
        static_text(1526, "List:", 344, 180, 79, 8),
        edit_box(name_edit, 132, 192, 120, 13, control_style::border | control_style::horizontal_scroll),
        edit_box(rating_edit, 265, 192, 23, 12,
                 control_style::border | control_style::read_only | control_style::horizontal_scroll),
        scroll_bar(rating_scrollbar, 289, 192, 12, 12),
        push_button(add_button, "Add/Edit", 132, 210, 121, 16),
        push_button(remove_button, "Remove", 342, 336, 90, 16),
        static_text(legend, "* Custom Values", 12, 371, 144, 14),
        push_button(reset_button, "Restore Defaults", 236, 371, 101, 14),
        push_button(apply_button, "Apply Data", 342, 371, 101, 14),
        push_button(1, "OK", 448, 371, 50, 14, control_style::default_button),
    };
    // Lays out the 20 limit rows in three columns: rows 0 to 6, 7 to 13 and 14 to 19, each row 18
    // units below the one before. Row 9, for example, gets column 1, x = 144 + 120 = 264 and y =
    // 24 + 18 × 2 = 60; row 8 alone is placed at 43 instead of the 42 the formula gives.
    for (int row = 0; row < row_count; ++row) {
        const int column = row < 7 ? 0 : row < 14 ? 1 : 2;
        const int x = 144 + 120 * column;
        const int y = row == 8 ? 43 : 24 + 18 * (row - 7 * column);
        // Each row is a read-only box, a bar just right of it and a caption further right, with
        // ids from edit_id, bar_id and label_id of the row.
        controls.push_back(edit_box(edit_id(row), x, y, 23, 12, control_style::border | control_style::read_only));
        controls.push_back(scroll_bar(bar_id(row), x + 24, y, 12, 12));
        controls.push_back(static_text(label_id(row), unit_captions[row], x + 42, y, 66, 16));
    }
    return form_template(template_id, "Unit Build Data", 508, 394, std::move(controls));
}

PerCountryTable UNIT_BUILD_DIALOG::table() {
    PerCountryTable t;
    t.form.dialog_template = dialog_template_112();
    t.form.class_name = "unit_build_dialog";
    t.form.caption_key = "#UNIT_BUILD=";
    t.form.labels = {{1501, "#UNIT_BUILD_TEXT_1="}, {1502, "#UNIT_BUILD_TEXT_2="}, {1503, "#UNIT_BUILD_TEXT_3="},
                     {1524, "#UNIT_BUILD_TEXT_4="}, {1525, "#UNIT_BUILD_TEXT_5="}, {1526, "#UNIT_BUILD_TEXT_6="},
                     {legend, "#UNIT_BUILD_TEXT_7="}, {add_button, "#UNIT_BUILD_TEXT_8="},
                     {remove_button, "#UNIT_BUILD_TEXT_9="}, {reset_button, "#UNIT_BUILD_TEXT_10="},
                     {apply_button, "#APPLY_DATA="}, {1, "#OK="}};
    t.list_id = country_list;
    t.restore_id = reset_button;
    t.apply_id = apply_button;
    // Row r is bound to edit_id(r), bar_id(r) and label_id(r); its values come from the
    // limit_array of each country's build data.
    for (int row = 0; row < row_count; ++row) t.rows.push_back({edit_id(row), bar_id(row), label_id(row)});
    t.array = &model::UNIT_BUILD_STRUCT::limit_array;
    // Limits run from -1 (no limit) to 255.
    t.minimum = no_limit;
    t.maximum = 255;
    // An empty box is no limit.
    t.accepted = [](const std::string& text) -> std::optional<std::int32_t> { return limit_of(text); };
    t.text_of = limit_text;
    t.shown_value = limit_of;
    t.step = step_position;
    t.arrow_at_end_writes = true;
    // A limit is never lowered to or below the units of its type the
    // country has (on the map and in production).
    t.step_allowed = [this](std::size_t row, std::int32_t position, int code) {
        // Only the down arrow is checked; raises are never refused here. With 3 units of the type
        // held, a position of 3 is refused with the warning and 4 passes; a type with no units is
        // never held back.
        if (code != scroll_code::line_down) return true;
        const std::int32_t n = game().number_of_unit_type(current_country(), std::int32_t(row));
        if (n == 0 || n < position) return true;
        warn("#UNIT_BUILD_WARNING_2=");
        return false;
    };
    // Two copy groups: 0 the limits, and 1 the name lists and HQ list together; copy_group
    // switches on that number.
    t.group_keys = {"#UNIT_BUILD_TEXT_2=", "#UNIT_BUILD_TEXT_3="};
    t.copy_group = [this](std::int32_t target, const model::UNIT_BUILD_STRUCT& source, std::size_t group) {
        return copy_group(target, source, group);
    };
    t.after_copies = [this](bool changed) { after_copies(changed); };
    return t;
}

UNIT_BUILD_DIALOG::UNIT_BUILD_DIALOG(Window* parent, DialogContext& context)
    : PerCountryTableDialog(parent, context, table()) {
    // Ties the rating box to its bar, apart from the limit rows the table drives.
    pair_spinner(rating_edit, rating_scrollbar);
}

// The selected unit type, or a negative value when none is selected; show_more, add_or_edit and
// remove_selected stop on a negative value.
int UNIT_BUILD_DIALOG::unit_row() { return control<ListBox>(unit_list).selection(); }

// HQ list of the current country's build data, read on the HQ row.
model::SORTED_TWO_WAY_LIST<model::Ref<model::HQ_STRUCT>>& UNIT_BUILD_DIALOG::current_hq_list() {
    return *build_info(current_country()).hq_list();
}

model::SORTED_TWO_WAY_LIST<model::Ref<model::STRING_8>>& UNIT_BUILD_DIALOG::current_name_list() {
    // Name list of the selected unit type, taken from the country's name array at the unit row.
    auto& names = *build_info(current_country()).name_array()->item(unit_row());
    // Names are found by their text.
    if (!names.object_comparison()) names.compare_objects();
    return names;
}

bool UNIT_BUILD_DIALOG::has_hq(const model::SORTED_TWO_WAY_LIST<model::Ref<model::HQ_STRUCT>>& list,
                               const std::string& stored_name) {
    bool found = false;
    // Linear search by stored (encoded) name; null entries are skipped and the first match ends
    // the scan.
    guarded("has_hq", [&] {
        for (const auto& hq : list.items())
            if (hq && hq->name() == stored_name) {
                found = true;
                return;
            }
    });
    return found;
}

void UNIT_BUILD_DIALOG::fill() {
    auto& units = control<ListBox>(unit_list);
    guarded("set_unit_list", [&] {
        // Fills the unit list with the 20 localized type names; the first row is selected and the
        // name box limited before the base fill runs.
        units.reset_content();
        for (std::size_t u = 0; u < std::size_t(row_count); ++u) units.insert(units.count(), text(texts::unit_type_name_keys.at(u)));
    });
    control<EditBox>(name_edit).limit_text(name_length);
    units.set_selection(0);
    PerCountryTableDialog::fill();
}

void UNIT_BUILD_DIALOG::show_more() {
    auto& rows = control<ListBox>(name_list);
    rows.reset_content();
    const int u = unit_row();
    if (u < 0) return;
    // Default build data used to mark custom entries; with none, nothing is marked.
    const model::UNIT_BUILD_STRUCT* defaults = default_build_info(current_country());
    if (u == hq_row) {
        for (const auto& hq : current_hq_list().items()) {
            if (!hq) continue;
            // An HQ is custom when defaults exist and hold no HQ of its name; it then shows as
            // "name (7)*", and a default one as "name (7)".
            const bool custom = defaults && !has_hq(*defaults->hq_list(), hq->name());
            rows.insert(rows.count(), E::decoded_string(hq->name()) + " (" +
                                          std::to_string(E::decoded_integer(hq->rating())) + (custom ? ")*" : ")"));
        }
    } else {
        const model::LINKED_LIST<model::Ref<model::STRING_8>>* default_names =
            defaults ? defaults->name_array()->item(u).get() : nullptr;
        for (const auto& name : current_name_list().items()) {
            if (!name) continue;
            bool custom = false;
            if (default_names) {
                // A name is custom unless some default name of the same type has the same stored
                // text.
                custom = true;
                for (const auto& d : default_names->items())
                    if (d && d->text() == name->text()) custom = false;
            }
            rows.insert(rows.count(), E::decoded_string(name->text()) + (custom ? "*" : ""));
        }
    }
    // The rating box shows 10 again after each redisplay; set_more_scroll_bars sets the bar from
    // this text.
    control<EditBox>(rating_edit).set_text(std::to_string(top_rating));
}

void UNIT_BUILD_DIALOG::set_more_scroll_bars() {
    auto& bar = control<ScrollBar>(rating_scrollbar);
    bar.set_range(1, top_rating);
    bar.set_page(1);
    // The bar position follows the rating box text, or 1 if the box holds no whole number.
    bar.set_position(Spinners::whole_number(control<EditBox>(rating_edit).text()).value_or(1));
}

// Moves the bar only; where the box must match, the caller sets its text, as name_list_selected
// does.
void UNIT_BUILD_DIALOG::set_rating(std::int32_t rating) { control<ScrollBar>(rating_scrollbar).set_position(rating); }

bool UNIT_BUILD_DIALOG::copy_group(std::int32_t target, const model::UNIT_BUILD_STRUCT& source, std::size_t group) {
    model::UNIT_BUILD_STRUCT& t = build_info(target);
    // Group 0, the limits: the result is true only when the repairs leave the target's limits
    // different from the source's.
    if (group == 0) {
        t.set_limit_array(model::deep_copy(source.limit_array()));
        repair_build_info(game());
        return !model::deep_equal(t.limit_array(), source.limit_array());
    }
    // Group 1: the name lists and HQ list are copied and repaired together, and the result is true
    // when the repairs changed either.
    t.set_name_array(model::deep_copy(source.name_array()));
    t.set_hq_list(model::deep_copy(source.hq_list()));
    repair_build_info(game());
    return !model::deep_equal(t.name_array(), source.name_array()) || !model::deep_equal(t.hq_list(), source.hq_list());
}

void UNIT_BUILD_DIALOG::after_copies(bool changed) {
    // The integrity check kept units' names and limits: said once.
    if (changed) warn("#UNIT_BUILD_WARNING_1=");
    // Like a change of row, a copy resets the rating unless the HQ row is shown, and clears the
    // name box.
    if (unit_row() != hq_row) set_rating(top_rating);
    control<EditBox>(name_edit).set_text("");
}

void UNIT_BUILD_DIALOG::rename_on_map(const std::string& name, const std::string& new_name) {
    model::UNIT* unit = nullptr;
    // The search runs guarded; when it finds no unit the pointer stays null and nothing is
    // renamed.
    shell::run_guarded(main_window(), "", "matching_unit_name_on_map", [&] {
        unit = matching_unit_name_on_map(*campaign(), context().map.map_width(), context().map.map_height(),
                                         current_country(), unit_row(), name);
    });
    if (unit) unit->set_name(new_name);
}

void UNIT_BUILD_DIALOG::common_end() {
    // Shared end of a successful add or edit: clears and focuses the name box, then redraws the
    // country's data.
    auto& edit = control<EditBox>(name_edit);
    edit.set_text("");
    edit.set_focus();
    show_previously_entered_info();
}

void UNIT_BUILD_DIALOG::add_or_edit() {
    auto& edit = control<EditBox>(name_edit);
    if (edit.text().empty()) return;
    // Positions from the name list are 0-based and list items are 1-based, hence the + 1 below.
    const std::string typed = edit.text();
    const std::vector<int> selected = control<ListBox>(name_list).selected_positions();
    const int u = unit_row();
    if (u < 0) return;
    // A name left empty by the clean-up is refused, and the typed text
    // stays in the box.
    const std::string clean = cleaned_unit_name(typed);
    if (clean.empty()) {
        warn("#UNIT_BUILD_TEXT_4=");
        return;
    }
    edit.set_text(clean);
    // Lists hold the encoded form of the cleaned name, so every duplicate check compares encoded
    // text.
    const std::string stored = E::encoded_string(clean);
    const std::int32_t rating = control<ScrollBar>(rating_scrollbar).position();
    // Exactly one selected row edits that row; no selection, or several, adds a new entry.
    if (selected.size() == 1) {
        const std::int32_t at = selected.front() + 1;
        if (u == hq_row) {
            auto& hqs = current_hq_list();
            const model::Ref<model::HQ_STRUCT> hq = hqs.i_th(at);
            for (const auto& other : hqs.items())
                if (other && other != hq && other->name() == stored) return;  // no second HQ of a name
            // The map unit is renamed from the old name before the record changes, so the old name
            // can still be matched. A duplicate name has already returned above, leaving the box
            // as it is.
            rename_on_map(E::decoded_string(hq->name()), clean);
            // The rating is compared before it is overwritten; only a changed rating moves the HQ.
            const bool rating_changed = E::decoded_integer(hq->rating()) != rating;
            hq->set_rating(E::encoded_integer(rating));
            hq->set_name(stored);
            if (rating_changed) {
                // Back to its place in rating order.
                hqs.remove_i_th(at);
                hqs.extend(hq);
            }
        } else {
            auto& names = current_name_list();
            // A name held by another row refuses the edit without a warning; the edited row may
            // keep its own name.
            for (std::int32_t i = 1; i <= names.count(); ++i)
                if (i != at && names.i_th(i) && names.i_th(i)->text() == stored) return;
            rename_on_map(E::decoded_string(names.i_th(at)->text()), clean);
            // In place: an edited name keeps its row.
            static_cast<model::LINKED_LIST<model::Ref<model::STRING_8>>&>(names).put_i_th(model::STRING_8::make(stored),
                                                                                          at);
        }
        // After an edit the rating goes back to 10, whatever the row.
        set_rating(top_rating);
        return common_end();
    }
    // On the HQ row with no single selection, an HQ of a new name is added with the bar's rating;
    // a name already held adds nothing, yet the box is still cleared.
    if (u == hq_row) {
        auto& hqs = current_hq_list();
        if (!has_hq(hqs, stored)) hqs.extend(model::HQ_STRUCT::make(stored, E::encoded_integer(rating)));
        set_rating(top_rating);
        return common_end();
    }
    auto& names = current_name_list();
    for (const auto& name : names.items())
        if (name && name->text() == stored) return;  // held already: nothing happens
    // New names are appended to the end of the list with extend; they carry no rating.
    names.extend(model::STRING_8::make(stored));
    common_end();
}

void UNIT_BUILD_DIALOG::remove_selected() {
    const std::vector<int> selected = control<ListBox>(name_list).selected_positions();
    const int u = unit_row();
    // Non-HQ rows need a selection; on the HQ row an empty selection still resets the rating and
    // redraws.
    if (u < 0 || (u != hq_row && selected.empty())) return;
    int removed = 0;
    for (int s : selected) {
        // Each removal shifts the later rows up by one. With positions 1 and 4 selected, in
        // increasing order, item 2 is removed and then item 4 + 1 - 1 = 4.
        const std::int32_t at = s + 1 - removed;
        if (u == hq_row) {
            auto& hqs = current_hq_list();
            // The unit on the map that bears the removed name loses its name.
            rename_on_map(E::decoded_string(hqs.i_th(at)->name()), "");
            hqs.remove_i_th(at);
        } else {
            auto& names = current_name_list();
            rename_on_map(E::decoded_string(names.i_th(at)->text()), "");
            names.remove_i_th(at);
        }
        ++removed;
    }
    if (u == hq_row) set_rating(top_rating);
    control<EditBox>(name_edit).set_text("");
    show_previously_entered_info();
}

void UNIT_BUILD_DIALOG::name_list_selected() {
    auto& rows = control<ListBox>(name_list);
    // Acts only while the list has focus.
    if (!rows.has_focus()) return;
    const std::vector<int> selected = rows.selected_positions();
    if (selected.empty()) return;
    auto& edit = control<EditBox>(name_edit);
    // One selected row loads into the name box, and on the HQ row its rating also goes into the
    // bar and box; several selected rows clear the box.
    if (selected.size() == 1) {
        const std::int32_t at = selected.front() + 1;
        if (unit_row() == hq_row) {
            const auto& hq = current_hq_list().i_th(at);
            edit.set_text(E::decoded_string(hq->name()));
            set_rating(E::decoded_integer(hq->rating()));
            control<EditBox>(rating_edit).set_text(std::to_string(control<ScrollBar>(rating_scrollbar).position()));
        } else {
            edit.set_text(E::decoded_string(current_name_list().i_th(at)->text()));
        }
    } else {
        edit.set_text("");
    }
    // Selects the loaded text so that typing replaces it; a text of one character or none is left
    // unselected.
    if (edit.text().size() > 1) edit.select_all();
}

void UNIT_BUILD_DIALOG::after_notify(Control& c, int code) {
    // A new unit type clears the name box and rating, then redraws the country without the base
    // handling.
    if (c.id() == unit_list) {
        if (unit_row() != hq_row) set_rating(top_rating);
        control<EditBox>(name_edit).set_text("");
        return show_selected_country();
    }
    // A new country gets the same reset, then falls through to the base handling.
    if (c.id() == country_list) {
        if (unit_row() != hq_row) set_rating(top_rating);
        control<EditBox>(name_edit).set_text("");
    }
    // The name-list controls act only when the current country is not 0.
    if (current_country() != 0) {
        if (c.id() == add_button) return add_or_edit();
        if (c.id() == remove_button) return remove_selected();
        if (c.id() == name_list) return name_list_selected();
    }
    PerCountryTableDialog::after_notify(c, code);
}

void UNIT_BUILD_DIALOG::after_scroll(ScrollBar& bar, int code) {
    if (bar.id() == rating_scrollbar) {
        // Ratings belong to HQs only.
        if (unit_row() != hq_row) return;
        // Steps the HQ rating within 1 to 10 and copies it into the box.
        bar.set_position(step_position(1, top_rating, bar.position(), code));
        control<EditBox>(rating_edit).set_text(std::to_string(bar.position()));
        return;
    }
    PerCountryTableDialog::after_scroll(bar, code);
}

}  // namespace dialogs
