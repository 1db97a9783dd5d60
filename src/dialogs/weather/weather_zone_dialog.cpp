/*
 * Edits the campaign's weather zones: a climate, a name and ten trigger chances per zone. Each
 * chance is one cell of a seasonal table (primary land, secondary land or sea) for the season
 * picked in that table's list, reached through weather_pairs and season_row. A scroll step writes
 * the bar's value into the pair's read-only edit box, and that box's change notification stores it
 * in the zone. Every redisplay runs the climate rules, which disable pairs and force their values.
 * Add/Edit appends a copy of a new zone; Remove renumbers the map before the zone is dropped.
 */
#include "dialogs/weather/weather_zone_dialog.hpp"

#include "dialogs/weather/advanced_weather_dialog.hpp"
#include "dialogs/weather/weather_zones.hpp"
#include "model/deep.hpp"
#include "model/records/map_position.hpp"
#include "platform/buttons.hpp"
#include "platform/codes.hpp"
#include "platform/combo_box.hpp"
#include "platform/static_controls.hpp"

namespace dialogs {

using namespace platform;
using model::WEATHER;

// Pair k+1 is weather_pairs[k]. Pairs 1-3 are entries 0-2 of the primary table, pairs 4-7 are
// entries 0-3 of the secondary table, and pairs 8-10 are entries 0-2 of the sea table; for
// example, pair 9 is sea entry 1.
const WeatherPair weather_pairs[10] = {
    {WeatherTable::primary, 0},   {WeatherTable::primary, 1},   {WeatherTable::primary, 2},
    {WeatherTable::secondary, 0}, {WeatherTable::secondary, 1}, {WeatherTable::secondary, 2},
    {WeatherTable::secondary, 3}, {WeatherTable::sea, 0},       {WeatherTable::sea, 1},
    {WeatherTable::sea, 2}};

namespace {

// The pairs of each table, for the sum rule of the upper arrows.
constexpr int first_pair[3] = {0, 3, 7}, pair_end[3] = {3, 7, 10};

// Both arrays are indexed like weather_pairs: the keys go to the labels in weather_zone_form, and
// the captions go into the template.
const char* const label_keys[10] = {"#CLEAR=", "#MUD=",   "#FROZEN=", "#CLEAR=",  "#RAIN_FOG=",
                                    "#SNOW=",  "#SANDSTORMS=", "#CALM=", "#STORMS=", "#ICE="};
const char* const label_captions[10] = {"Clear", "Mud",        "Frozen", "Clear",  "Rain/Fog",
                                        "Snow",  "Sandstorms", "Clear",  "Storms", "Ice"};
// Index 0 is the all-seasons entry, which the season lists leave out, so names 1 to 8 line up with
// seasons 1 to 8.
const char* const season_keys[9] = {"#ALL_SEASONS=", "#SPRING=",      "#SUMMER=",    "#FALL=",       "#WINTER=",
                                    "#LATE_SPRING=", "#EARLY_FALL=", "#LATE_FALL=", "#LATE_WINTER="};
const char* const climate_keys[campaign_files::value_ranges::climates] = {"#TEMPERATE=", "#FROZEN=", "#DESERT="};

// One cell of the climate rules: the row's enabled state and the value it
// is held at (-1: none), in every season or in the sea list's season.
struct RuleCell {
    bool enabled;
    std::int32_t forced;
    // When true, the forced value is written into all eight seasons; when false, it goes only into
    // the season selected in the sea list.
    bool every_season;
};
// on leaves a pair free and off only disables it. zero_always holds a pair at 0 in every season,
// while zero_shown and full_shown hold it at 0 or 100 in the sea list's season only.
constexpr RuleCell on{true, -1, false}, off{false, -1, false}, zero_always{false, 0, true},
    zero_shown{false, 0, false}, full_shown{false, 100, false};

// Per pair: temperate, frozen, frozen with winter or late winter in the sea
// list, desert.
constexpr RuleCell climate_rules[10][4] = {
    {on, zero_always, zero_always, zero_always},  // clear (land)
    {on, zero_always, zero_always, zero_always},  // mud
    {on, zero_always, zero_always, zero_always},  // frozen
    {on, on, on, on},                             // clear (secondary)
    {on, on, on, on},                             // rain or fog
    {on, on, on, off},                            // snow
    {off, off, off, on},                          // sandstorms
    {on, on, zero_shown, on},                     // calm
    {on, on, zero_shown, on},                     // storms
    {zero_always, on, full_shown, zero_always},   // ice
};

// Picks the pair's table from the zone's three seasonal arrays. The result is null when that array
// is missing or has no row at the season index, so callers treat both cases as having no value.
model::ARRAY<std::int32_t>* season_row(const WEATHER& zone, WeatherTable table, std::int32_t season) {
    const auto& rows = table == WeatherTable::primary     ? zone.primary_seasonal_array()
                       : table == WeatherTable::secondary ? zone.secondary_seasonal_array()
                                                          : zone.sea_seasonal_array();
    if (!rows || !rows->valid_index(season)) return nullptr;
    return rows->item(season).get();
}

}  // namespace

ClimateRule climate_rule(std::int32_t climate, int pair, std::int32_t sea_season) {
    if (pair < 1 || pair > 10 || climate < campaign_files::value_ranges::first_climate ||
        climate > campaign_files::value_ranges::last_climate)
        return {};
    // Climate 0 takes the first column and climate 2 the last; any other climate in range takes
    // the frozen column, switched to the winter one when the sea list shows season 4 or 8.
    // Example: climate 1, pair 10 (ice), sea season 4 gives full_shown: the pair is disabled and
    // held at 100 in that sea season.
    int column = climate == 0 ? 0 : climate == 2 ? 3 : 1;
    if (climate == 1 && (sea_season == 4 || sea_season == 8)) column = 2;
    const RuleCell& cell = climate_rules[pair - 1][column];
    ClimateRule rule;
    rule.enabled = cell.enabled;
    // Only a non-negative forced value is set, so a free pair leaves rule.forced empty, and
    // apply_climate_rules checks that before writing anything.
    if (cell.forced >= 0) rule.forced = cell.forced;
    rule.every_season = cell.every_season;
    return rule;
}

std::int32_t weather_chance(const WEATHER& zone, int pair, std::int32_t season) {
    if (pair < 1 || pair > 10) return 0;
    const WeatherPair& p = weather_pairs[pair - 1];
    const model::ARRAY<std::int32_t>* row = season_row(zone, p.table, season);
    // A missing piece (pair, seasonal array, season row or entry) reads as 0.
    return row && row->valid_index(p.entry) ? row->item(p.entry) : 0;
}

void set_weather_chance(WEATHER& zone, int pair, std::int32_t season, std::int32_t value) {
    if (pair < 1 || pair > 10) return;
    const WeatherPair& p = weather_pairs[pair - 1];
    // Writes are dropped silently for the same missing pieces, so a short array stays short.
    if (model::ARRAY<std::int32_t>* row = season_row(zone, p.table, season); row && row->valid_index(p.entry))
        row->put(value, p.entry);
}

DialogTemplate WEATHER_ZONE_DIALOG::dialog_template_129() {
    // The edit boxes are read-only and accept digits only, so their values change only through the
    // scroll bars and through code.
    const std::uint32_t chance_style = control_style::read_only | control_style::digits_only |
                                       control_style::right_aligned | control_style::horizontal_scroll;
    const std::uint32_t list_style = control_style::vertical_scroll | control_style::border;
    std::vector<ControlTemplate> controls;
    // The form on the left, the zone list on the right, each in a frame.
    controls.push_back(group_box(-1, "", 7, 4, 282, 196));
    controls.push_back(group_box(-1, "", 294, 4, 110, 196));
    controls.push_back(static_text(3100, "Select Climate:", 14, 16, 58, 10));
    controls.push_back(combo_box(climate_combo, 74, 14, 80, 60));
    controls.push_back(static_text(3104, "Name:", 162, 16, 28, 10));
    controls.push_back(edit_box(name_id, 192, 14, 90, 12, control_style::horizontal_scroll));
    const char* const headings[3] = {"Primary Seasonal Effects (Land):", "Secondary Seasonal Effects (Land):",
                                     "Seasonal Effects (Sea):"};
    // Column t shows table t at x = 14 + 92t, so the sea table sits at x 198. Under its season
    // list, each pair gets one row of label, edit box and bar, every 16 units from y 136.
    for (int t = 0; t < 3; ++t) {
        const int x = 14 + 92 * t;
        controls.push_back(static_text(3101 + t, headings[t], x, 32, 86, 18));
        controls.push_back(list_box(season_list_ids[t], x, 52, 86, 68, list_style));
        controls.push_back(static_text(3105 + t, "Trigger (%)", x + 40, 124, 46, 10));
        for (int k = first_pair[t]; k < pair_end[t]; ++k) {
            const int y = 136 + 16 * (k - first_pair[t]);
            controls.push_back(static_text(label_ids[k], label_captions[k], x, y + 2, 44, 10));
            controls.push_back(edit_box(edit_ids[k], x + 46, y, 26, 12, chance_style));
            controls.push_back(scroll_bar(bar_ids[k], x + 72, y, 12, 12));
        }
    }
    controls.push_back(static_text(3108, "Zone List:", 301, 14, 96, 10));
    controls.push_back(list_box(zone_list, 301, 26, 96, 136, list_style));
    controls.push_back(push_button(add_id, "Add/Edit", 301, 170, 46, 14));
    controls.push_back(push_button(remove_id, "Remove", 351, 170, 46, 14));
    controls.push_back(push_button(advanced_id, "Advanced", 7, 206, 60, 14));
    controls.push_back(push_button(1, "OK", 354, 206, 50, 14, control_style::default_button));
    return form_template(template_id, "Weather Zone Data", 411, 227, std::move(controls));
}

namespace {

FormDescription weather_zone_form() {
    FormDescription f;
    f.dialog_template = WEATHER_ZONE_DIALOG::dialog_template_129();
    f.class_name = "weather_zone_dialog";
    f.caption_key = "#WEATHER_ZONE=";
    // 3105 to 3107 share one key because they are the three "Trigger (%)" headings.
    f.labels = {{3100, "#WEATHER_ZONE_TEXT_1="}, {3101, "#WEATHER_ZONE_TEXT_2="}, {3102, "#WEATHER_ZONE_TEXT_3="},
                {3103, "#WEATHER_ZONE_TEXT_4="}, {3104, "#WEATHER_ZONE_TEXT_5="}, {3105, "#WEATHER_ZONE_TEXT_6="},
                {3106, "#WEATHER_ZONE_TEXT_6="}, {3107, "#WEATHER_ZONE_TEXT_6="}, {3108, "#WEATHER_ZONE_TEXT_7="}};
    for (int k = 0; k < 10; ++k) f.labels.emplace_back(WEATHER_ZONE_DIALOG::label_ids[k], label_keys[k]);
    f.labels.emplace_back(WEATHER_ZONE_DIALOG::add_id, "#WEATHER_ZONE_TEXT_8=");
    f.labels.emplace_back(WEATHER_ZONE_DIALOG::remove_id, "#WEATHER_ZONE_TEXT_9=");
    f.labels.emplace_back(1, "#OK=");
    return f;
}

}  // namespace

WEATHER_ZONE_DIALOG::WEATHER_ZONE_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context, weather_zone_form()) {
    guarded("make", [&] {
        // Each pair gets one spin field over 0 to 100, and its value is read for the season shown
        // in that pair's own table list.
        for (int k = 0; k < 10; ++k) {
            SpinField field;
            field.edit_id = edit_ids[k];
            field.bar_id = bar_ids[k];
            field.range = [] { return std::pair<std::int32_t, std::int32_t>{0, 100}; };
            // Without a zone the field reads 0.
            field.get = [this, k] { return form_zone() ? double(weather_chance(*form_zone(), k + 1, shown_season(k))) : 0.0; };
            // The edit box's change notification stores the value.
            field.follow_up = [this, k] {
                edits_[k]->set_text(std::to_string(bars_[k]->position()));
            };
            field.step = step;
            spinners().add(std::move(field));
            on_notify(edit_ids[k], [this, k](int) { store(k); });
        }
        // Only the line-up step is checked. It is refused once the pair's table already sums to
        // 100, so the arrows cannot raise a table past 100; other steps and scroll codes always
        // pass.
        spinners().guard_steps(
            [this](std::size_t k, int code) { return code != scroll_code::line_up || raise_allowed(int(k)); });
        on_notify(climate_combo, [this](int) {
            const std::optional<std::int32_t> climate = climates_.id_of(climate_.selection());
            if (!climate) return;
            // The climate goes into the zone before the redisplay, so apply_climate_rules uses the
            // new column and forces its values at once.
            if (form_zone()) form_zone()->set_zone(*climate);
            show_previously_entered_info();
        });
        for (int id : season_list_ids)
            on_notify(id, [this, id](int) {
                // A notification that leaves no row selected is ignored.
                if (control<ListBox>(id).selection() >= 0) show_previously_entered_info();
            });
        on_notify(zone_list, [this](int) {
            const std::optional<std::int32_t> n = zone_ids_.id_of(zones_list_.selection());
            const auto& zones = campaign()->weather_zone_list();
            // The selected record becomes the form's zone; a missing id, a missing zone list or a
            // number past its end changes nothing.
            if (!n || !zones || *n > zones->count()) return;
            current_weather_ = zones->i_th(*n);
            show_previously_entered_info();
        });
        on_notify(add_id, [this](int) { add_edit(); });
        on_notify(remove_id, [this](int) { remove_zone(); });
        on_notify(name_id, [this](int) {
            // Every change to the name box writes the whole text into the zone.
            if (form_zone()) form_zone()->set_name(name_.text());
        });
        on_notify(advanced_id, [this](int) { advanced_weather_dialog().activate(); });
    });
}

WEATHER_ZONE_DIALOG::~WEATHER_ZONE_DIALOG() = default;

ADVANCED_WEATHER_DIALOG& WEATHER_ZONE_DIALOG::advanced_weather_dialog() {
    // The dialog is made on first use with this dialog as its parent, so its parent_window() is
    // this dialog; after that it is kept and activated again.
    if (!advanced_) advanced_ = std::make_unique<ADVANCED_WEATHER_DIALOG>(this, context());
    return *advanced_;
}

std::vector<std::string> WEATHER_ZONE_DIALOG::zone_type_names() const {
    std::vector<std::string> names;
    for (const char* key : climate_keys) names.push_back(text(key));
    return names;
}

std::vector<std::string> WEATHER_ZONE_DIALOG::season_names() const {
    std::vector<std::string> names;
    for (const char* key : season_keys) names.push_back(text(key));
    return names;
}

// After the lists are rebuilt, a fresh zone that is not in the campaign becomes current_weather_,
// and each season list starts on its first row (season 1). The climate combo then shows the fresh
// zone's climate.
void WEATHER_ZONE_DIALOG::before_fields() {
    name_.limit_text(name_limit);
    set_zone_type_combo();
    set_primary_list();
    set_secondary_list();
    set_sea_list();
    set_zone_list();
    current_weather_ = WEATHER::make();
    for (ListBox* list : season_lists_) list->set_selection(0);
    climate_.set_selection(climates_.row_of(current_weather_->zone()));
}

void WEATHER_ZONE_DIALOG::fill() {
    set_scroll_bars();
    show_previously_entered_info();
}

void WEATHER_ZONE_DIALOG::set_scroll_bars() {
    guarded("set_scroll_bars", [&] {
        for (int id : bar_ids) {
            control<ScrollBar>(id).set_range(0, 100);
            control<ScrollBar>(id).set_page(1);
        }
    });
}

void WEATHER_ZONE_DIALOG::set_zone_type_combo() {
    guarded("set_zone_type_combo", [&] {
        auto& combo = climate_;
        combo.reset_content();
        const std::vector<std::string> names = zone_type_names();
        // The combo's rows follow climates_.ids(), and each row's title is the name indexed by its
        // climate id, so those ids must fall within the three climate keys.
        for (std::int32_t climate : climates_.ids()) combo.insert(combo.count(), names[std::size_t(climate)]);
    });
}

void WEATHER_ZONE_DIALOG::fill_season_list(int id) {
    const std::vector<std::string> names = season_names();
    auto& list = control<ListBox>(id);
    list.reset_content();
    // Season 0 (all seasons) is left out, so row r holds season r+1, as shown_season expects.
    for (std::size_t season = 1; season <= 8; ++season) list.insert(list.count(), names[season]);
}

void WEATHER_ZONE_DIALOG::set_primary_list() {
    guarded("set_primary_list", [&] { fill_season_list(season_list_ids[0]); });
}

void WEATHER_ZONE_DIALOG::set_secondary_list() {
    guarded("set_secondary_list", [&] { fill_season_list(season_list_ids[1]); });
}

void WEATHER_ZONE_DIALOG::set_sea_list() {
    guarded("set_sea_list", [&] { fill_season_list(season_list_ids[2]); });
}

void WEATHER_ZONE_DIALOG::set_zone_list() {
    guarded("set_zone_list", [&] {
        zone_ids_.clear();
        const auto& zones = campaign()->weather_zone_list();
        std::vector<std::string> names;
        if (zones)
            for (const model::Ref<WEATHER>& zone : zones->items()) {
                // Zones are numbered from 1 in list order, and a null record gets an empty name
                // after its number, such as "3: ".
                zone_ids_.add(static_cast<std::int32_t>(names.size()) + 1);
                names.push_back(std::to_string(names.size() + 1) + ": " + (zone ? zone->name() : std::string()));
            }
        zone_ids_.fill(zones_list_,
                       [&](std::int32_t n) { return names[static_cast<std::size_t>(n - 1)]; });
    });
}

std::int32_t WEATHER_ZONE_DIALOG::shown_season(int k) {
    const int t = static_cast<int>(weather_pairs[k].table);
    // The season is the table's selected row plus one, so row 3 of the sea list is season 4.
    return season_lists_[t]->selection() + 1;
}

void WEATHER_ZONE_DIALOG::store(int k) {
    // Text that is not a whole number is ignored. Otherwise the chance is stored for the pair's
    // shown season and the bar is moved to the same value, so the bar and the box agree.
    const std::optional<std::int32_t> v = Spinners::whole_number(edits_[k]->text());
    if (!v) return;
    if (form_zone()) set_weather_chance(*form_zone(), k + 1, shown_season(k), *v);
    bars_[k]->set_position(*v);
}

bool WEATHER_ZONE_DIALOG::raise_allowed(int k) {
    const int t = static_cast<int>(weather_pairs[k].table);
    std::int32_t sum = 0;
    // Example: primary bars at 60, 30 and 9 sum to 99, so one more step up is allowed; at 60, 30
    // and 10 the sum is 100 and the step is refused. The check reads bar positions, not stored
    // chances.
    for (int j = first_pair[t]; j < pair_end[t]; ++j) sum += bars_[j]->position();
    return sum < 100;
}

void WEATHER_ZONE_DIALOG::show_previously_entered_info() {
    guarded("show_previously_entered_info", [&] {
        WEATHER* zone = form_zone();
        // Without a zone, the form shows no climate, an empty name and 0 in every pair.
        climate_.set_selection(zone ? climates_.row_of(zone->zone()) : -1);
        name_.set_text(zone ? zone->name() : std::string());
        for (int k = 0; k < 10; ++k)
            edits_[k]->set_text(std::to_string(zone ? weather_chance(*zone, k + 1, shown_season(k)) : 0));
        // The rules run last, so forced values replace the stored ones that were just displayed.
        apply_climate_rules();
    });
}

void WEATHER_ZONE_DIALOG::apply_climate_rules() {
    WEATHER* zone = form_zone();
    // The sea list's season decides both the frozen climate's winter column and the season that
    // receives values not forced for every season.
    const std::int32_t sea_season = season_lists_[2]->selection() + 1;
    for (int k = 0; k < 10; ++k) {
        const ClimateRule rule = zone ? climate_rule(zone->zone(), k + 1, sea_season) : ClimateRule{};
        // A pair's label, edit box and bar are enabled or disabled together.
        for (int id : {edit_ids[k], bar_ids[k], label_ids[k]}) control<Control>(id).enable(rule.enabled);
        if (!zone || !rule.forced) continue;
        // Example: a climate 1 zone with winter in the sea list holds storms (pair 9) at 0 in that
        // sea season only, while a climate 2 zone holds mud (pair 2) at 0 in all eight seasons.
        if (rule.every_season)
            for (std::int32_t season = 1; season <= 8; ++season) set_weather_chance(*zone, k + 1, season, *rule.forced);
        else
            set_weather_chance(*zone, k + 1, sea_season, *rule.forced);
        // The box is reloaded for its own table's season, which can differ from the sea season
        // that was just forced.
        edits_[k]->set_text(std::to_string(weather_chance(*zone, k + 1, shown_season(k))));
    }
}

void WEATHER_ZONE_DIALOG::add_edit() {
    const auto& zones = campaign()->weather_zone_list();
    // With a zone selected its changes are in the campaign already: the
    // button only ends its editing.
    if (zones_list_.selection() < 0 && zones && current_weather_)
        zones->extend(model::deep_copy(current_weather_));
    // In both cases the form then starts on a fresh zone, and the list is rebuilt so that any
    // appended zone shows its number.
    current_weather_ = WEATHER::make();
    set_zone_list();
    show_previously_entered_info();
}

void WEATHER_ZONE_DIALOG::remove_zone() {
    // Only a selected zone can be removed.
    const std::optional<std::int32_t> n = zone_ids_.id_of(zones_list_.selection());
    if (!n) return;
    MapSelection& map = context().map;
    bool renumbered = false;
    // renumbered becomes true only if renumber_weather_map_for_removal returns true inside the
    // guarded call; otherwise the zone stays in the campaign.
    shell::run_guarded(main_window(), "", "update_weather_map", [&] {
        renumbered = renumber_weather_map_for_removal(*campaign(), *n, map.map_width(), map.map_height());
    });
    // The view stays where it is and the map is drawn with the new numbers,
    // before the zone leaves the list.
    if (context().tools)
        context().tools->center_map_on_map_position(
            *model::MAP_POSITION::make(map.map_offset_x() + map.max_visible_horizontal_tiles() / 2,
                                       map.map_offset_y() + map.max_visible_vertical_tiles() / 2),
            true);
    if (renumbered) drop_weather_zone(*campaign(), *n);
    // The form leaves the removed zone and starts on a fresh one.
    current_weather_ = WEATHER::make();
    set_zone_list();
    show_previously_entered_info();
}

}  // namespace dialogs
