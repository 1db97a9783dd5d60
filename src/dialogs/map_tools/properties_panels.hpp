// The groups of the properties dialog, one panel each: the value rows with
// the name (the left upper frame), the level slots with the destroy-on-overrun
// box (the left lower frame), the identification lines and the object's
// picture (the middle frame), and the details area with its button. They
// share the object on display, found once at each set-up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/framework/form_panel.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"

namespace dialogs {

class PROPERTIES_DIALOG;

namespace properties {

// The template id of properties_static<n> of the details area (15 to 62).
int details_id(int number);
std::string integer_text(std::int64_t v);
// "%g" of the value.
std::string real_text(float v);
// Halves away from zero, the product taken in single precision.
std::int32_t hundredths(float v);
bool major(std::int32_t id);
// A value row or level slot holds a number its spinner wrote: read back.
std::int32_t whole_value(const platform::EditBox& box);

// What the dialog shows: the object of the edit layer at the first selected
// position, of the class its kind needs, with the tile under it.
struct ShownObject {
    model::Ref<model::TILE> tile;
    model::Ref<model::TERRAIN> river_terrain;
    model::Ref<model::TERRAIN> terrain;
    model::Ref<model::RESOURCE> resource;
    model::Ref<model::FORTIFICATION> fortress_resource;
    model::Ref<model::UNIT> unit;
    model::Ref<model::CARRIER> carrier_unit;
    model::Ref<model::LAND_UNIT> land_unit;
    model::Ref<model::PARATROOPS> paratroops_unit;
    model::Ref<model::MAP_POSITION> position;
    // The experience the strength ranges follow.
    double experience = 0;

    // Looks the object up again; an object that is not of the class its kind
    // needs, or a position without a tile, shows the labels only.
    void find(DialogContext& context, const model::CAMPAIGN& campaign);
    // What the value rows show, by the kind of unit.
    bool shows_transport() const;
};

// The campaign lookups the panels share.
const model::COUNTRY* country_or_null(const model::CAMPAIGN& campaign, std::int32_t id);
// The research level of a country in a technology; 0 for a country the
// campaign does not hold.
std::int32_t research_level(const model::CAMPAIGN& campaign, std::int32_t country_id, std::int32_t technology);
// The country whose research bounds the unit's level slots.
std::int32_t research_country(const model::CAMPAIGN& campaign, const model::UNIT& unit);

// The details area and the Details button that opens and closes it.
class PropertiesDetails : public FormPanel {
public:
    PropertiesDetails(PROPERTIES_DIALOG& dialog, const ShownObject& shown);

    bool details() const { return details_; }
    std::int32_t original_cost() const { return original_cost_; }
    void hide_all();
    void show_resource_labels();
    // The labels of the unit's kind.
    void show_unit_labels();
    void compute_original_cost();
    void set_resource_details_text();
    void set_unit_details_text();
    // Rivers and terrain have no details: the dialog opens collapsed for
    // them.
    void close_for_tile_object();
    void show_button() const;
    // At the end of set-up: collapsed unless the area was open when the
    // dialog last closed.
    void set_up_width();
    void close_after_ok();

private:
    void collapse();
    void expand();
    void on_details();

    PROPERTIES_DIALOG& dialog_;
    const ShownObject& shown_;
    bool details_ = false;
    std::int32_t original_cost_ = 0;
};

// The name and the four value rows: strength, experience, entrenchment or
// supply, by the kind of object.
class PropertiesValueRows : public FormPanel {
public:
    static constexpr int name_length = 20;

    PropertiesValueRows(PROPERTIES_DIALOG& dialog, ShownObject& shown);

    void hide_all();
    void show_name(const std::string& name);
    void show_unit_rows();
    // OK: the typed name without "*" and surrounding blanks.
    void prepare_ok();
    // What OK writes of the name and rows; the level slots write in between
    // (`write_levels`).
    void apply(const std::function<void(model::UNIT&)>& write_levels);
    // The experience as an edit box shows it, read back.
    static double shown_experience(const platform::EditBox& box);

private:
    void add_rows();
    std::int32_t experience_bound() const;
    // The most entrenchment the unit's tile allows.
    std::int32_t entrenchment_bound(const model::MAP_POSITION& position) const;

    PROPERTIES_DIALOG& dialog_;
    ShownObject& shown_;
    std::string new_name_;
};

// The three level slots, each bounded by the research its country reached,
// and the destroy-on-overrun box; both write into the map's object at once.
class PropertiesLevelSlots : public FormPanel {
public:
    PropertiesLevelSlots(PROPERTIES_DIALOG& dialog, const ShownObject& shown, PropertiesDetails& details);

    void hide_all();
    void show_fortress_box();
    void set_resource_level_scroll_bars();
    void set_unit_level_scroll_bars();
    void set_resource_level_info();
    // The unit's values and cost at the levels the slots show.
    void set_unit_level_research_combat_target_info();
    // OK: the levels the shown slots hold.
    void write_levels(model::UNIT& unit) const;

private:
    void add_slots();
    void show_level_slot(int slot, std::int32_t technology, std::int32_t maximum);

    PROPERTIES_DIALOG& dialog_;
    const ShownObject& shown_;
    PropertiesDetails& details_;
    // The position of slot 1 that the unit's picture number was last moved
    // with.
    std::int32_t level_1_position_ = 0;
};

// The identification lines (kind, owner, occupier, one more line) and the
// object's picture, with the watch on lost surfaces that it needs.
class PropertiesPicture : public FormPanel {
public:
    static constexpr std::int32_t surface_timer = 1;
    static constexpr int surface_timer_period = 75;

    PropertiesPicture(PROPERTIES_DIALOG& dialog, const ShownObject& shown);

    void clear_extra_line();
    void identify(const std::string& kind, std::int32_t owner, std::int32_t occupier);
    void set_extra_line(const std::string& line);
    void start_watch();
    void on_set_focus();
    void on_timer(std::int32_t id);
    void draw_picture();

private:
    void restore_surfaces_if_lost();

    PROPERTIES_DIALOG& dialog_;
    const ShownObject& shown_;
};

}  // namespace properties
}  // namespace dialogs
