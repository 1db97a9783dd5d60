// The weather zones of the open campaign: add zones, change them in place,
// remove them (the weather map and the other zones' links follow the new
// numbers), and open the zones' adjacent zones.
//
// The form shows either a new zone of its own, which only Add/Edit puts into
// the campaign (as a copy, so later edits of the form leave it alone), or the
// selected zone's own record, whose every change is in the campaign at once.
// Ten spin fields show the chances of the season each table's list selects;
// they step by 5, and an upper arrow does nothing while its table's chances
// add up to 100 or more. A zone's climate disables rows and holds some
// chances at fixed values whenever the form is shown. OK, Escape and the
// close box end the showing with no check and keep what is in the campaign.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign_files/value_ranges.hpp"

#include "dialogs/framework/dialog_form.hpp"
#include "model/records/weather.hpp"

namespace dialogs {

class ADVANCED_WEATHER_DIALOG;

// The chance tables of a zone, in the order of the form's pairs.
enum class WeatherTable { primary, secondary, sea };

// One pair of the form: its table and the entry of a season's row.
struct WeatherPair {
    WeatherTable table;
    std::int32_t entry;
};
// Pairs 1 to 10 at indices 0 to 9.
extern const WeatherPair weather_pairs[10];

// What a zone's climate does to pair `pair` (1 to 10) while the sea list
// shows season `sea_season` (1 to 8).
struct ClimateRule {
    bool enabled = true;
    // The value the chance is held at, or none.
    std::optional<std::int32_t> forced;
    // Held in all eight seasons, or only in the season the sea list shows.
    bool every_season = false;
};
// Climates 0 (temperate), 1 (frozen) and 2 (desert); any other climate (from
// an older file) leaves every row enabled and holds nothing.
ClimateRule climate_rule(std::int32_t climate, int pair, std::int32_t sea_season);

// A zone's chance for a pair (1 to 10) in a season (1 to 8): 0 where the
// record has no such row or entry.
std::int32_t weather_chance(const model::WEATHER& zone, int pair, std::int32_t season);
// Stores the chance; a row or entry the record lacks takes nothing.
void set_weather_chance(model::WEATHER& zone, int pair, std::int32_t season, std::int32_t value);

class WEATHER_ZONE_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 129;
    static constexpr int edit_ids[10] = {3119, 3120, 3121, 3122, 3123, 3124, 3125, 3126, 3127, 3128};
    static constexpr int bar_ids[10] = {3130, 3131, 3132, 3133, 3134, 3135, 3136, 3137, 3138, 3139};
    static constexpr int label_ids[10] = {3109, 3110, 3111, 3112, 3113, 3114, 3115, 3116, 3117, 3118};
    // The season lists of the primary, secondary and sea tables.
    static constexpr int season_list_ids[3] = {3141, 3142, 3143};
    static constexpr int name_id = 3129, climate_combo = 3140, zone_list = 3144;
    static constexpr int add_id = 3145, remove_id = 3146, advanced_id = 4501;
    static constexpr int name_limit = 20;
    static constexpr std::int32_t step = 5;
    static platform::DialogTemplate dialog_template_129();

    WEATHER_ZONE_DIALOG(platform::Window* parent, DialogContext& context);
    ~WEATHER_ZONE_DIALOG() override;

    // The zone in the form: a record of its own, or the selected zone's.
    const model::Ref<model::WEATHER>& current_weather() const { return current_weather_; }
    // The one advanced weather dialog, made on first use with this dialog as
    // its parent.
    ADVANCED_WEATHER_DIALOG& advanced_weather_dialog();

    void show_previously_entered_info();
    void set_scroll_bars();
    void set_zone_type_combo();
    void set_primary_list();
    void set_secondary_list();
    void set_sea_list();
    void set_zone_list();
    // Localised names: climates 0 to 2; seasons 1 to 8, index 0 all seasons.
    std::vector<std::string> zone_type_names() const;
    std::vector<std::string> season_names() const;

protected:
    void before_fields() override;
    void fill() override;

private:
    // The season shown for pair k (0 to 9), or 0 while its list selects none.
    std::int32_t shown_season(int k);
    // The form's zone as it is now, or null.
    model::WEATHER* form_zone() const { return current_weather_.get(); }
    void store(int k);
    void apply_climate_rules();
    bool raise_allowed(int k);
    void fill_season_list(int id);
    void add_edit();
    void remove_zone();

    platform::EditBox& name_ = from_template(name_id);
    platform::ComboBox& climate_ = from_template(climate_combo);
    platform::ListBox& zones_list_ = from_template(zone_list);
    std::array<platform::ListBox*, 3> season_lists_ = from_template(season_list_ids);
    std::array<platform::EditBox*, 10> edits_ = from_template(edit_ids);
    std::array<platform::ScrollBar*, 10> bars_ = from_template(bar_ids);

    model::Ref<model::WEATHER> current_weather_;
    // The climates the door takes, in their order.
    IdList climates_{[] {
        std::vector<std::int32_t> ids;
        for (std::int32_t c = campaign_files::value_ranges::first_climate; c <= campaign_files::value_ranges::last_climate;
             ++c)
            ids.push_back(c);
        return ids;
    }()};
    IdList zone_ids_;
    std::unique_ptr<ADVANCED_WEATHER_DIALOG> advanced_;
};

}  // namespace dialogs
