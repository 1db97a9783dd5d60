/*
 * Builds the properties dialog's template and wires it to four helper panels that all share the
 * found object `shown_`. `before_fields` finds the object. `fill` then hides every optional row,
 * label and slot, and branches on the object's kind. Each branch names the object, identifies its
 * picture and sets up the details panel. On OK, `apply` lets the value rows write back, passing
 * the level slots' writer for units, and then narrows the details area. Painting, focus and timer
 * calls go to the picture panel.
 */
#include "dialogs/map_tools/properties_dialog.hpp"

#include <array>
#include <functional>

namespace dialogs {

using namespace platform;
namespace U = model::UNIT_ID_CONSTANTS;
using properties::details_id;
using properties::integer_text;
using properties::real_text;

namespace {

namespace id {
// Template control ids, grouped by kind. The details area's ids come from `details_id` instead.
constexpr int static1 = 2008, static2 = 2009, static3 = 2010, static4 = 2011;
constexpr int edit1 = 2001, edit2 = 2002, edit3 = 2003, edit4 = 2004, edit5 = 2005, edit6 = 2006, edit7 = 2007,
              edit8 = 2062;
constexpr int bar1 = 2078, bar2 = 2079, bar3 = 2080, bar4 = 2081, bar5 = 2082, bar6 = 2083, bar7 = 2086;
constexpr int static5 = 2012, static6 = 2013, static7 = 2014, static8 = 2015, static9 = 2016, static10 = 2017;
constexpr int static11 = 2018, static12 = 2019, static13 = 2020, static14 = 2021, static63 = 2063;
constexpr int check1 = 2084, button1 = 2085, ok = 1;
}  // namespace id

// Number boxes take digits only and are read-only, so their values change only through the scroll
// bars beside them.
constexpr std::uint32_t number_box = control_style::read_only | control_style::digits_only | control_style::border;

// The captions of the details labels as the template has them, 15 to 29 and
// 45 to 53.
const char* const attack_defence_captions[] = {
    "Soft Attack:",  " Tank Attack:",  "Air Attack:",    "Bomber Attack:", "Naval Attack:",
    "Carrier Attack:", "Sub Attack:",  "Strategic Attack:", "Soft Defense:", " Tank Defense:",
    "Air Defense:",  "Bomber Defense:", "Naval Defense:", "Carrier Defense:", "Sub Defense:"};
// Labels 45 to 53, beside value cells 54 to 62. The last label, Cost, sits beside cost cell 62.
const char* const other_captions[] = {"Spotting (Land):", "Spotting (Naval):", "Action Points:",
                                      "Operational Range:", "Strike Range:",  "Strikes:",
                                      "De-Entrenchment:",  "Demoralization (%):", "Cost:"};

}  // namespace

// The full template is 538 dialog units wide, with the details area starting at x 298. Narrowing
// the window is what hides that area.
DialogTemplate PROPERTIES_DIALOG::dialog_template_118() {
    std::vector<ControlTemplate> c;
    // The frames first, so that every control they surround lies above them.
    c.push_back(static_text(id::static1, "", 6, 2, 162, 118));
    c.push_back(static_text(id::static2, "", 172, 2, 110, 186));
    c.push_back(static_text(id::static3, "", 6, 124, 162, 64));
    // Scroll bars 1 to 4, OK, the edit boxes: the binding order.
    for (int row = 0; row < 3; ++row) c.push_back(scroll_bar(id::bar1 + row, 146, 28 + 18 * row, 10, 12));
    // The fourth bar sits beside `edit5` in the lower frame, on the first "Level" row.
    c.push_back(scroll_bar(id::bar4, 146, 136, 10, 12));
    c.push_back(push_button(id::ok, "OK", 232, 198, 50, 14, control_style::default_button));
    c.push_back(edit_box(id::edit1, 54, 12, 108, 12, control_style::border | control_style::horizontal_scroll));
    c.push_back(edit_box(id::edit2, 96, 28, 50, 12, number_box));
    c.push_back(edit_box(id::edit3, 96, 46, 50, 12, number_box));
    c.push_back(edit_box(id::edit4, 96, 64, 50, 12, number_box));
    c.push_back(edit_box(id::edit5, 96, 136, 50, 12, number_box));
    c.push_back(static_text(id::static8, "Level", 12, 138, 82, 8));
    c.push_back(static_text(id::static9, "Level", 12, 156, 82, 8));
    c.push_back(static_text(id::static10, "Level", 12, 174, 82, 8));
    c.push_back(static_text(id::static11, "ID:", 178, 14, 100, 8));
    c.push_back(static_text(id::static4, "Name:", 12, 14, 40, 8));
    c.push_back(static_text(id::static5, "Strength (Aircraft)", 12, 30, 82, 8));
    c.push_back(static_text(id::static6, "Strength (Carrier)", 12, 48, 82, 8));
    c.push_back(static_text(id::static7, "Experience", 12, 66, 82, 8));
    c.push_back(push_button(id::button1, "Details >>", 172, 198, 54, 14));
    c.push_back(static_text(id::static12, "Owner:", 178, 26, 100, 8));
    c.push_back(static_text(id::static13, "Occupier:", 178, 38, 100, 8));
    c.push_back(static_text(id::static14, "", 178, 50, 100, 8));
    // The details area: attack and defence labels with their value cells in
    // two columns, then the other values in two lower columns.
    for (int i = 0; i < 8; ++i) {
        // Attack labels 15 to 22 and their cells 30 to 37 fill a column with 12-unit rows: i = 7
        // lands at y 96.
        c.push_back(static_text(details_id(15 + i), attack_defence_captions[i], 298, 12 + 12 * i, 70, 8));
        c.push_back(static_text(details_id(30 + i), "", 370, 12 + 12 * i, 42, 8));
    }
    for (int i = 0; i < 7; ++i) {
        // Defence labels 23 to 29 and cells 38 to 44 form the second column, 120 units to the
        // right.
        c.push_back(static_text(details_id(23 + i), attack_defence_captions[8 + i], 418, 12 + 12 * i, 70, 8));
        c.push_back(static_text(details_id(38 + i), "", 490, 12 + 12 * i, 42, 8));
    }
    for (int i = 0; i < 9; ++i) {
        // Items 0 to 3 fill the left lower column and items 4 to 8 the right one. For example, i =
        // 6 (label 51, cell 60) goes to column 1, row 2: x 418 and 490, y 140.
        const int column = i < 4 ? 0 : 1, row = i < 4 ? i : i - 4;
        c.push_back(static_text(details_id(45 + i), other_captions[i], 298 + 120 * column, 116 + 12 * row, 70, 8));
        c.push_back(static_text(details_id(54 + i), "", 370 + 120 * column, 116 + 12 * row, 42, 8));
    }
    // The entrenchment row, with `bar7` and `edit8`, sits at y 82 to 84, between experience and
    // the lower frame.
    c.push_back(static_text(id::static63, "Entrenchment", 12, 84, 82, 8));
    c.push_back(check_box(id::check1, "Destroy On Overrun", 12, 200, 100, 10));
    c.push_back(scroll_bar(id::bar5, 146, 154, 10, 12));
    c.push_back(scroll_bar(id::bar6, 146, 172, 10, 12));
    c.push_back(scroll_bar(id::bar7, 146, 82, 10, 12));
    c.push_back(edit_box(id::edit6, 96, 154, 50, 12, number_box));
    c.push_back(edit_box(id::edit7, 96, 172, 50, 12, number_box));
    c.push_back(edit_box(id::edit8, 96, 82, 50, 12, number_box));
    return form_template(template_id, "Properties", 538, 221, std::move(c));
}

namespace {

// Pairs each control with its text key. Attack and defence label 15 + i gets key 12 + i, so label
// 23 gets 20. Other label 45 + i gets key 27 + i.
std::vector<std::pair<int, std::string>> label_keys() {
    std::vector<std::pair<int, std::string>> labels = {
        {id::static4, "#PROPERTIES_TEXT_1="}, {id::static5, "#PROPERTIES_TEXT_2="},
        {id::static6, "#PROPERTIES_TEXT_3="}, {id::static7, "#PROPERTIES_TEXT_4="},
        {id::static8, "#PROPERTIES_TEXT_7="}, {id::static9, "#PROPERTIES_TEXT_7="},
        {id::static10, "#PROPERTIES_TEXT_7="}, {id::static11, "#PROPERTIES_TEXT_8="},
        {id::static12, "#PROPERTIES_TEXT_9="}, {id::static13, "#PROPERTIES_TEXT_10="},
        {id::check1, "#PROPERTIES_TEXT_36="}, {id::button1, "#PROPERTIES_TEXT_37="},
        {id::ok, "#OK="}};
    // Attack and defence labels 15 to 29, other labels 45 to 53.
    for (int i = 0; i < 15; ++i) labels.emplace_back(details_id(15 + i), "#PROPERTIES_TEXT_" + std::to_string(12 + i) + "=");
    for (int i = 0; i < 9; ++i) labels.emplace_back(details_id(45 + i), "#PROPERTIES_TEXT_" + std::to_string(27 + i) + "=");
    return labels;
}

}  // namespace

// All four panels share `shown_`, which `before_fields` fills later, before `fill` runs.
PROPERTIES_DIALOG::PROPERTIES_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context, {dialog_template_118(), "properties_dialog", "#PROPERTIES=", label_keys()}),
      properties_static1(bind<StaticText>(id::static1)),
      properties_static2(bind<StaticText>(id::static2)),
      properties_static3(bind<StaticText>(id::static3)),
      properties_static4(bind<StaticText>(id::static4)),
      properties_edit1(bind<EditBox>(id::edit1)),
      properties_edit2(bind<EditBox>(id::edit2)),
      properties_scrollbar1(bind<ScrollBar>(id::bar1)),
      properties_static5(bind<StaticText>(id::static5)),
      properties_edit3(bind<EditBox>(id::edit3)),
      properties_scrollbar2(bind<ScrollBar>(id::bar2)),
      properties_static6(bind<StaticText>(id::static6)),
      properties_edit4(bind<EditBox>(id::edit4)),
      properties_scrollbar3(bind<ScrollBar>(id::bar3)),
      properties_static7(bind<StaticText>(id::static7)),
      properties_edit8(bind<EditBox>(id::edit8)),
      properties_scrollbar7(bind<ScrollBar>(id::bar7)),
      properties_static63(bind<StaticText>(id::static63)),
      properties_edit5(bind<EditBox>(id::edit5)),
      properties_scrollbar4(bind<ScrollBar>(id::bar4)),
      properties_static8(bind<StaticText>(id::static8)),
      properties_edit6(bind<EditBox>(id::edit6)),
      properties_scrollbar5(bind<ScrollBar>(id::bar5)),
      properties_static9(bind<StaticText>(id::static9)),
      properties_edit7(bind<EditBox>(id::edit7)),
      properties_scrollbar6(bind<ScrollBar>(id::bar6)),
      properties_static10(bind<StaticText>(id::static10)),
      properties_static11(bind<StaticText>(id::static11)),
      properties_static12(bind<StaticText>(id::static12)),
      properties_static13(bind<StaticText>(id::static13)),
      properties_static14(bind<StaticText>(id::static14)),
      properties_check1(bind<CheckBox>(id::check1)),
      properties_button1(bind<PushButton>(id::button1)),
      id_ok(bind<PushButton>(id::ok)),
      value_rows_(*this, shown_),
      details_panel_(*this, shown_),
      level_slots_(*this, shown_, details_panel_),
      picture_(*this, shown_) {}

// Maps a details-area number (15 to 62) to its control through `details_id`.
StaticText& PROPERTIES_DIALOG::properties_static(int number) const {
    return control<StaticText>(details_id(number));
}

// ---- Names ---------------------------------------------------------------------

namespace {

// Looks up each key through `text` in array order, so position i holds the text of key i. The fill
// methods index the result by an object's id.
template <std::size_t N>
texts::NameArray names_of(const std::array<std::string_view, N>& keys,
                          const std::function<std::string(std::string_view)>& text) {
    std::vector<std::string> names;
    names.reserve(N);
    for (std::string_view key : keys) names.push_back(text(key));
    return texts::NameArray(0, std::move(names));
}

}  // namespace

// Built afresh at each call, so a campaign's own texts show at once.
texts::NameArray PROPERTIES_DIALOG::country_names() const {
    return names_of(texts::country_name_keys, [this](std::string_view k) { return text(k); });
}
texts::NameArray PROPERTIES_DIALOG::terrain_names() const {
    return names_of(texts::terrain_name_keys, [this](std::string_view k) { return text(k); });
}
texts::NameArray PROPERTIES_DIALOG::resource_names() const {
    return names_of(texts::resource_name_keys, [this](std::string_view k) { return text(k); });
}
texts::NameArray PROPERTIES_DIALOG::unit_type_names() const {
    return names_of(texts::unit_type_name_keys, [this](std::string_view k) { return text(k); });
}
texts::NameArray PROPERTIES_DIALOG::technology_names() const {
    return names_of(texts::technology_name_keys, [this](std::string_view k) { return text(k); });
}

// ---- Set-up: the panels, in the order the object's kind needs -----------------

void PROPERTIES_DIALOG::before_fields() { shown_.find(context(), *campaign()); }

// The first set pointer among river terrain, terrain, resource and unit picks the branch. When
// none is set, only the common steps run.
void PROPERTIES_DIALOG::fill() {
    picture_.clear_extra_line();
    // Hidden until the object's branch shows them.
    value_rows_.hide_all();
    level_slots_.hide_all();
    details_panel_.hide_all();

    if (shown_.river_terrain) fill_river();
    else if (shown_.terrain) fill_terrain();
    else if (shown_.resource) fill_resource();
    else if (shown_.unit) fill_unit();

    // Selecting only non-empty text leaves an empty name box with just the caret.
    if (!properties_edit1.text().empty()) properties_edit1.select_all();
    properties_edit1.set_focus();
    picture_.start_watch();
    // Runs last, because the tile branches clear `details_` through `close_for_tile_object` first.
    details_panel_.set_up_width();
}

// Rivers and terrain take their owner and occupier from the tile, and they have no details area.
void PROPERTIES_DIALOG::fill_river() {
    const model::TILE& tile = *shown_.tile;
    value_rows_.show_name(shown_.river_terrain->name());
    picture_.identify(terrain_names()[shown_.river_terrain->id()], tile.country_id(), tile.control_id());
    properties_edit1.limit_text(name_length);
    details_panel_.close_for_tile_object();
}

void PROPERTIES_DIALOG::fill_terrain() {
    const model::TILE& tile = *shown_.tile;
    value_rows_.show_name(shown_.terrain->name());
    picture_.identify(terrain_names()[shown_.terrain->id()], tile.country_id(), tile.control_id());
    // For a movement cost of 2, the extra line reads the movement-cost text followed by ": +2".
    picture_.set_extra_line(text("#MOVEMENT_COST=") + ": +" + integer_text(shown_.terrain->movement_cost()));
    properties_edit1.limit_text(name_length);
    details_panel_.close_for_tile_object();
}

void PROPERTIES_DIALOG::fill_resource() {
    const model::RESOURCE& resource = *shown_.resource;
    value_rows_.show_name(resource.name());
    picture_.identify(resource_names()[resource.id()], shown_.tile->country_id(), shown_.tile->control_id());
    details_panel_.show_resource_labels();
    properties_edit1.limit_text(name_length);
    // Resources with id 6 or 7 are also viewed as fortifications and get the fortress box before
    // the level bars are set.
    if (resource.id() == 7 || resource.id() == 6) {
        shown_.fortress_resource = model::ref_cast<model::FORTIFICATION>(shown_.resource);
        level_slots_.show_fortress_box();
    }
    level_slots_.set_resource_level_scroll_bars();
    details_panel_.set_resource_details_text();
    details_panel_.show_button();
}

// `compute_original_cost` must come before `set_unit_details_text`, which brackets a cost that
// differs from it. `show_unit_labels` comes after `hide_all`, so it re-shows only this unit kind's
// labels.
void PROPERTIES_DIALOG::fill_unit() {
    const model::UNIT& u = *shown_.unit;
    value_rows_.show_name(u.name());
    // A unit's own owner and occupier, not the tile's.
    picture_.identify(unit_type_names()[u.id()], u.country_id(), u.control_id());
    // A transport's name is not the designer's to choose.
    properties_edit1.enable(!shown_.shows_transport());
    value_rows_.show_unit_rows();
    details_panel_.show_unit_labels();
    // An HQ's extra line shows its rating, the same rating that raised its cost by 5 % per point.
    if (shown_.land_unit && u.id() == U::hq)
        picture_.set_extra_line(text("#PROPERTIES_TEXT_11=") + " " + integer_text(shown_.land_unit->hq_rating()));
    // The experience box shows the experience itself, which may hold more
    // digits than the bar's hundredths.
    if (shown_.carrier_unit) properties_edit4.set_text(real_text(u.experience()));
    else properties_edit3.set_text(real_text(u.experience()));
    details_panel_.compute_original_cost();
    level_slots_.set_unit_level_scroll_bars();
    details_panel_.show_button();
    details_panel_.set_unit_details_text();
    properties_edit1.limit_text(name_length);
}

// ---- OK ----------------------------------------------------------------------------

void PROPERTIES_DIALOG::prepare_ok() { value_rows_.prepare_ok(); }

// The level slots write their values into the unit only through this callback, which
// `value_rows_.apply` calls when it writes back a unit.
void PROPERTIES_DIALOG::apply() {
    value_rows_.apply([this](model::UNIT& unit) { level_slots_.write_levels(unit); });
    details_panel_.close_after_ok();
}

// ---- Picture and lost surfaces ---------------------------------------------------

void PROPERTIES_DIALOG::on_set_focus() { picture_.on_set_focus(); }

// The picture panel owns the timer that `start_watch` relies on.
void PROPERTIES_DIALOG::on_timer(std::int32_t timer) { picture_.on_timer(timer); }

// Painting runs under `guarded`, like the details texts.
void PROPERTIES_DIALOG::on_paint() {
    guarded("on_paint", [&] { picture_.draw_picture(); });
}

}  // namespace dialogs
