/*
 * Runs a modeless dialog that prepares a new unit for placement on the map. The user picks a
 * country, then a unit type whose line shows the remaining build allowance, then a free name. The
 * dialog builds a unit from the country's prototype and hands it to the tool host to hold. Each
 * choice sends a notification to the next control, so choosing a country cascades through
 * type_chosen and name_chosen down to prepare_unit. current_country_, last_selected_unit_,
 * name_data_list_ and choice_ carry state between these notifications, and name_data_list_ stays
 * parallel to the rows of the name list. follow_campaign and refresh rebuild the lists when the
 * campaign changes, and on_move records where the window was last placed, for the next fill.
 */
#include "dialogs/map_tools/add_unit_dialog.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "dialogs/production/queued_unit.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/unit_rules.hpp"
#include "render/sheet_layout.hpp"
#include "shell/dialog_conventions.hpp"
#include "support/failure.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;

namespace {

namespace U = model::UNIT_ID_CONSTANTS;
constexpr std::int32_t first_offered_type = U::hq;
constexpr std::int32_t last_offered_type = U::partisans;  // transports are never offered
constexpr std::int32_t production_technology = model::TECHNOLOGY_ID_CONSTANTS::production_technology;
// Every new unit starts at this strength, and a carrier also gets it as its carrier strength.
constexpr std::int32_t starting_strength = 10;

// The countries offered, in line order: the majors, then the minors; never
// the sea (0) or the neutral country (7).
const IdList& country_lines() {
    // The list is built once, on the first call.
    static const IdList lines = IdList::owner_countries();
    return lines;
}

// std::lround rounds halves away from zero.
std::int32_t rounded(double v) { return static_cast<std::int32_t>(std::lround(v)); }

template <class A>
std::int32_t decoded_item(const model::Ref<A>& array, std::int32_t index, const char* what) {
    // Throws a Failure when the array is missing or the index is out of its range; otherwise it
    // decodes the stored item.
    if (!array || !array->valid_index(index)) throw support::Failure(std::string("a country has no ") + what);
    return model::E::decoded_integer(array->item(index));
}

}  // namespace

DialogTemplate ADD_UNIT_DIALOG::dialog_template_122() {
    // 2301 is the country list, 2304 the type combo, 2302 the name list and 2305 to 2307 their
    // captions; 2308 is the status line under them.
    DialogTemplate t = form_template(template_id, "Add Unit", 204, 196,
                                     {list_box(2301, 6, 14, 84, 166, control_style::vertical_scroll | control_style::border),
                                      static_text(2305, "Select Country", 6, 4, 83, 8),
                                      combo_box(2304, 95, 15, 102, 177, control_style::vertical_scroll),
                                      static_text(2306, "Select Unit", 96, 4, 101, 8),
                                      static_text(2307, "Select Name", 96, 32, 101, 8),
                                      list_box(2302, 96, 42, 101, 138, control_style::vertical_scroll | control_style::border),
                                      static_text(2308, "", 6, 183, 192, 8)});
    t.style = window_style::popup | window_style::caption;
    return t;
}

ADD_UNIT_DIALOG::ADD_UNIT_DIALOG(Window* parent, DialogContext& context)
    : ModelessForm(parent, context,
                   {dialog_template_122(),
                    "add_unit_dialog",
                    "#ADD_UNIT=",
                    {{2305, "#ADD_UNIT_TEXT_1="}, {2306, "#ADD_UNIT_TEXT_2="}, {2307, "#ADD_UNIT_TEXT_3="}}}),
      add_unit_list1(control<ListBox>(2301)),
      add_unit_list2(control<ListBox>(2302)),
      add_unit_combo1(control<ComboBox>(2304)),
      add_unit_static1(control<StaticText>(2305)),
      add_unit_static2(control<StaticText>(2306)),
      add_unit_static3(control<StaticText>(2307)),
      add_unit_static4(control<StaticText>(2308)) {
    // Any notification of a list runs its branch, a focus change too.
    on_notify(2301, [this](int) { country_chosen(); });
    on_notify(2304, [this](int) { type_chosen(); });
    on_notify(2302, [this](int) { name_chosen(); });
}

std::int32_t ADD_UNIT_DIALOG::prototype_block(const model::COUNTRY& country) {
    // Ids 1 to 6 select their own block. Any other country uses block 8 when its mobilization is
    // 100 and its alignment 1, and block 7 otherwise.
    if (country.id() >= 1 && country.id() <= 6) return country.id();
    return country.mobilization() == 100 && country.alignment() == 1 ? 8 : 7;
}

// The type's column in the block's row of the sheet, the carrier's too (its
// level pictures lie after the climates, its prototype in the row).
std::int32_t ADD_UNIT_DIALOG::prototype_position(std::int32_t block, std::int32_t t) {
    // Every block before this one fills units_per_row positions, so block 1 starts at the type's
    // column alone and block 3 starts two rows later.
    return render::sheets::units_per_row * (block - 1) + render::sheets::unit_type_column(t);
}

std::string ADD_UNIT_DIALOG::status_line(const model::COUNTRY& k, const std::string& annexed,
                                         const std::string& surrendered, const std::string& alignment) {
    // Annexed wins over surrendered, and otherwise the line shows the alignment text, then ":" and
    // the mobilization with "%", such as ":75%".
    if (k.annexed()) return annexed;
    if (k.surrendered()) return surrendered;
    return alignment + ":" + std::to_string(k.mobilization()) + "%";
}

std::int32_t ADD_UNIT_DIALOG::unit_cost(std::int32_t base, bool hq, std::int32_t rating, std::int32_t increment,
                                        std::int32_t level) {
    std::int32_t cost = base;
    // For example, base 100 for an HQ of rating 4 adds round(4 × 100 × 0.05) = 20. Increment 5 at
    // level 2 then removes round(100 × 5 / 100 × 2) = 10, so the cost is 110.
    if (hq) cost += rounded(rating * base * 0.05);
    return cost - rounded(base * increment / 100.0 * level);
}

void ADD_UNIT_DIALOG::set_average_combat_values(const model::UNIT& unit, model::COMBAT_TARGET_STRUCT& v) {
    // Land units average either their two air values or their two surface values, as
    // means_from_air_values picks. Other units average three values. Integer division truncates,
    // so 5 and 6 give 5.
    if (unit.type_id() == model::SURFACE_ID_CONSTANTS::land) {
        if (model::means_from_air_values(unit.id())) {
            v.set_o((v.aa() + v.ba()) / 2);
            v.set_d((v.ad() + v.bd()) / 2);
        } else {
            v.set_o((v.sa() + v.ta()) / 2);
            v.set_d((v.sd() + v.td()) / 2);
        }
    } else {
        v.set_o((v.na() + v.ca() + v.ua()) / 3);
        v.set_d((v.nd() + v.cd() + v.ud()) / 3);
    }
}

const model::COUNTRY& ADD_UNIT_DIALOG::chosen_country() const {
    const model::Ref<model::CAMPAIGN> c = campaign();
    const auto& countries = c->country_array();
    // Throws a Failure when the country array lacks current_country_ or holds an empty entry
    // there.
    if (!countries || !countries->valid_index(current_country_) || !countries->item(current_country_))
        throw support::Failure("the campaign holds no country " + std::to_string(current_country_));
    return *countries->item(current_country_);
}

void ADD_UNIT_DIALOG::hold(const model::Ref<model::GAME_OBJECT>& unit) {
    // An empty reference clears what the host holds; with no host, nothing is held.
    if (tools()) tools()->hold_object(unit);
}

void ADD_UNIT_DIALOG::fill() {
    const Rect outer = window_rect();
    // When no move was recorded, the dialog is centered. Otherwise it goes back to the last
    // recorded frame position when it is not already there.
    if (dialog_x_ == 0 && dialog_y_ == 0) shell::center_on_screen(*this);
    else if (outer.top_left() != frame_position_) set_position(frame_position_);
    set_country_list();
    // Country 0 means none chosen yet, so the first row is selected; otherwise the remembered
    // country's row is selected. The notification then runs the whole cascade.
    add_unit_list1.set_selection(current_country_ == 0 ? 0 : country_lines().row_of(current_country_));
    notify(add_unit_list1, 0);
}

void ADD_UNIT_DIALOG::set_country_list() {
    guarded("set_country_list", [&] {
        for (std::int32_t id : country_lines().ids())
            add_unit_list1.insert(add_unit_list1.count(), text(texts::country_name_keys.at(static_cast<std::size_t>(id))));
    });
}

std::vector<std::string> ADD_UNIT_DIALOG::unit_lines() const {
    const model::COUNTRY& k = chosen_country();
    const auto& build = k.unit_build_info();
    if (!build) throw support::Failure("a country has no unit build information");
    // Units already on the map count against the country's build limit, and a count at or below
    // zero shows as "(0)".
    const std::array<std::int32_t, 22> counts = game().numbers_of_unit_types(current_country_);
    std::vector<std::string> lines;
    for (std::int32_t t = first_offered_type; t <= last_offered_type; ++t) {
        const std::int32_t n = decoded_item(build->limit_array(), t, "build limits") - counts[static_cast<std::size_t>(t)];
        std::string line = text(texts::unit_type_name_keys.at(static_cast<std::size_t>(t)));
        line += n > 0 ? " (" + std::to_string(n) + ")" : " (0)";
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<NameLine> ADD_UNIT_DIALOG::name_lines(std::int32_t unit_type) const {
    const auto& build = chosen_country().unit_build_info();
    if (!build) throw support::Failure("a country has no unit build information");
    return free_name_lines(game(), *build, current_country_, unit_type);
}

void ADD_UNIT_DIALOG::set_unit_list() {
    guarded("set_unit_list", [&] {
        add_unit_combo1.reset_content();
        for (std::string& line : unit_lines()) add_unit_combo1.insert(add_unit_combo1.count(), std::move(line));
    });
}

void ADD_UNIT_DIALOG::set_name_list() {
    guarded("set_name_list", [&] {
        add_unit_list2.reset_content();
        name_data_list_.clear();
        // The combo's row index is passed as the unit type to name_lines; -1 leaves the name list
        // empty.
        const std::int32_t t = add_unit_combo1.selection();
        if (t < 0) return;
        for (NameLine& line : name_lines(t)) {
            add_unit_list2.insert(add_unit_list2.count(), std::move(line.text));
            // name_data_list_ gets one position for each inserted row, so a row index of the name
            // list also indexes it.
            name_data_list_.push_back(line.position);
        }
    });
}

void ADD_UNIT_DIALOG::country_chosen() {
    const int s = add_unit_list1.selection();
    // A row with no country id, including -1, keeps the previous country.
    const std::optional<std::int32_t> id = country_lines().id_of(s);
    if (!id) return;
    current_country_ = *id;
    const model::COUNTRY& k = chosen_country();
    const auto alignment = static_cast<std::size_t>(k.alignment());
    add_unit_static4.set_text(status_line(
        k, text("#ANNEXED="), text("#SURRENDERED="),
        alignment < texts::alignment_name_keys.size() ? text(texts::alignment_name_keys[alignment]) : std::string()));
    set_unit_list();
    // The type chosen for the last country is kept, and its notification rebuilds the names
    // through type_chosen.
    add_unit_combo1.set_selection(last_selected_unit_);
    notify(add_unit_combo1, 0);
    set_name_list();
    // The first free name is selected when there is one; the notification is sent either way.
    if (add_unit_list2.count() > 0) add_unit_list2.set_selection(0);
    notify(add_unit_list2, 0);
}

void ADD_UNIT_DIALOG::type_chosen() {
    const int t = add_unit_combo1.selection();
    if (t < 0) return;
    // This choice is remembered for the next country and for refresh.
    last_selected_unit_ = t;
    set_name_list();
    if (add_unit_list2.count() > 0) add_unit_list2.set_selection(0);
    notify(add_unit_list2, 0);
}

void ADD_UNIT_DIALOG::name_chosen() {
    const int t = add_unit_combo1.selection();
    if (t < 0) return;
    prepare_unit(t);
}

void ADD_UNIT_DIALOG::prepare_unit(std::int32_t t) {
    const model::COUNTRY& k = chosen_country();
    const auto& build = k.unit_build_info();
    if (!build) throw support::Failure("a country has no unit build information");
    // choose_unit_name fills choice_ from the name positions and the chosen row; fewer than one
    // available unit clears whatever is held.
    choose_unit_name(game(), *build, current_country_, t, name_data_list_, add_unit_list2.selection(), choice_);
    if (choice_.available < 1) {
        hold({});
        return;
    }
    if (!tools()) return;
    const model::Ref<ToolWindowHost::PrototypeList> prototypes = tools()->unit_sprite_data_list();
    // The prototype is looked up by block and type; a position beyond the list's count gives no
    // prototype.
    const std::int32_t position = prototype_position(prototype_block(k), t);
    const model::Ref<model::UNIT> prototype =
        prototypes && position <= prototypes->count() ? model::ref_cast<model::UNIT>(prototypes->i_th(position))
                                                      : model::Ref<model::UNIT>();
    // A damaged prototype list leaves nothing to place.
    if (!prototype) {
        hold({});
        return;
    }
    // The prototype is copied in depth, so the changes below leave it untouched.
    const model::Ref<model::UNIT> u = model::deep_copy(prototype);
    u->set_strength(starting_strength);
    if (u->id() == U::carrier)
        if (auto* carrier = dynamic_cast<model::CARRIER*>(u.get())) carrier->set_carrier_strength(starting_strength);
    u->set_name(choice_.name);
    u->set_country_id(current_country_);
    // The unit is controlled by the country's parent.
    u->set_control_id(k.parent_id());
    const auto& targets = k.combat_target_info();
    // The country must hold combat values for this unit type id, or a Failure is thrown.
    if (!targets || !targets->valid_index(u->id()) || !targets->item(u->id()))
        throw support::Failure("a country has no combat values for unit type " + std::to_string(u->id()));
    u->set_combat_target_info(model::deep_copy(targets->item(u->id())));
    // The copied values are averaged into o and d on the unit's own copy.
    set_average_combat_values(*u, *u->combat_target_info());
    const std::int32_t base = decoded_item(build->cost_array(), u->id(), "build costs");
    const bool hq = u->id() == U::hq;
    if (hq)
        if (auto* land = dynamic_cast<model::LAND_UNIT*>(u.get())) land->set_hq_rating(choice_.rating);
    const auto& research = k.research();
    if (!research) throw support::Failure("a country has no research");
    // The cost is lowered by the country's research in production technology; see unit_cost for a
    // worked example.
    u->set_cost(unit_cost(base, hq, choice_.rating, research->increment_array()->item(production_technology),
                          research->level_array()->item(production_technology)));
    hold(u);
}

void ADD_UNIT_DIALOG::refresh(std::int32_t unit_type) {
    guarded("notify", [&] {
        // Nothing is rebuilt while the dialog is hidden or no country has been chosen.
        if (!exists() || !visible() || current_country_ == 0) return;
        set_unit_list();
        add_unit_combo1.set_selection(unit_type);
        notify(add_unit_combo1, 0);
    });
}

void ADD_UNIT_DIALOG::follow_campaign() {
    guarded("notify", [&] {
        if (!exists() || !visible() || current_country_ == 0) return;
        const auto shows = [](const auto& control, const auto& lines, auto text_of) {
            // The two match only when they have the same number of rows and each row's text equals
            // the fresh line.
            if (control.count() != static_cast<int>(lines.size())) return false;
            for (int i = 0; i < control.count(); ++i)
                if (control.entry_text(i) != text_of(lines[static_cast<std::size_t>(i)])) return false;
            return true;
        };
        const auto same = [](const std::string& line) -> const std::string& { return line; };
        // When the type lines still match, the names of the selected type are checked as well; any
        // difference rebuilds the lists from the remembered type.
        bool current = shows(add_unit_combo1, unit_lines(), same);
        if (current && add_unit_combo1.selection() >= 0)
            current = shows(add_unit_list2, name_lines(add_unit_combo1.selection()),
                            [](const NameLine& line) -> const std::string& { return line.text; });
        if (!current) refresh(last_selected_unit_);
    });
}

void ADD_UNIT_DIALOG::hold_chosen_unit() {
    guarded("notify", [&] {
        if (!exists() || !visible() || current_country_ == 0) return;
        // Runs prepare_unit again for the current choices, so the held unit is made afresh.
        name_chosen();
    });
}

void ADD_UNIT_DIALOG::on_move(int x, int y) {
    guarded("on_move", [&] {
        dialog_x_ = x;
        dialog_y_ = y;
        // The frame position recorded here is what fill restores when the dialog is shown again.
        frame_position_ = window_rect().top_left();
    });
}

}  // namespace dialogs
