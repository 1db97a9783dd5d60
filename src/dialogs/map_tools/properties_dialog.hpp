// The dialog that shows and edits what stands on one map position in the
// edit layer: a river, a terrain feature, a resource or fortification, or a
// unit, with the tile's owner and occupier. A unit's three upgrade levels and
// a resource's level are chosen here too, each bounded by the research its
// country has reached; the combat values and the cost that follow from them
// show in the details area on the right, which the Details button opens and
// closes.
//
// The level controls and the destroy-on-overrun box write into the map's
// object at once; OK writes the name and the value rows. Cancel puts back
// everything the dialog wrote while it was open, since the command that
// opens it empties the undo history first.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/framework/dialog_form.hpp"
#include "dialogs/map_tools/properties_panels.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

// The ids of the named controls of the dialog's template.
namespace properties::id {
constexpr int static1 = 2008, static2 = 2009, static3 = 2010, static4 = 2011;
constexpr int edit1 = 2001, edit2 = 2002, edit3 = 2003, edit4 = 2004, edit5 = 2005, edit6 = 2006, edit7 = 2007,
              edit8 = 2062;
constexpr int bar1 = 2078, bar2 = 2079, bar3 = 2080, bar4 = 2081, bar5 = 2082, bar6 = 2083, bar7 = 2086;
constexpr int static5 = 2012, static6 = 2013, static7 = 2014, static8 = 2015, static9 = 2016, static10 = 2017;
constexpr int static11 = 2018, static12 = 2019, static13 = 2020, static14 = 2021, static63 = 2063;
constexpr int check1 = 2084, button1 = 2085, ok = 1;
}  // namespace properties::id

class PROPERTIES_DIALOG : public DialogForm {
public:
    static constexpr int template_id = 118;
    static constexpr int name_length = properties::PropertiesValueRows::name_length;
    // The picture's timer: lost surfaces are looked for at every tick.
    static constexpr std::int32_t surface_timer = properties::PropertiesPicture::surface_timer;
    static constexpr int surface_timer_period = properties::PropertiesPicture::surface_timer_period;
    static platform::DialogTemplate dialog_template_118();

    PROPERTIES_DIALOG(platform::Window* parent, DialogContext& context);

    // Frames.
    platform::StaticText& properties_static1 = from_template(properties::id::static1);
    platform::StaticText& properties_static2 = from_template(properties::id::static2);
    platform::StaticText& properties_static3 = from_template(properties::id::static3);
    // Name.
    platform::StaticText& properties_static4 = from_template(properties::id::static4);
    platform::EditBox& properties_edit1 = from_template(properties::id::edit1);
    // Value rows 1 to 4.
    platform::EditBox& properties_edit2 = from_template(properties::id::edit2);
    platform::ScrollBar& properties_scrollbar1 = from_template(properties::id::bar1);
    platform::StaticText& properties_static5 = from_template(properties::id::static5);
    platform::EditBox& properties_edit3 = from_template(properties::id::edit3);
    platform::ScrollBar& properties_scrollbar2 = from_template(properties::id::bar2);
    platform::StaticText& properties_static6 = from_template(properties::id::static6);
    platform::EditBox& properties_edit4 = from_template(properties::id::edit4);
    platform::ScrollBar& properties_scrollbar3 = from_template(properties::id::bar3);
    platform::StaticText& properties_static7 = from_template(properties::id::static7);
    platform::EditBox& properties_edit8 = from_template(properties::id::edit8);
    platform::ScrollBar& properties_scrollbar7 = from_template(properties::id::bar7);
    platform::StaticText& properties_static63 = from_template(properties::id::static63);
    // Level slots 1 to 3.
    platform::EditBox& properties_edit5 = from_template(properties::id::edit5);
    platform::ScrollBar& properties_scrollbar4 = from_template(properties::id::bar4);
    platform::StaticText& properties_static8 = from_template(properties::id::static8);
    platform::EditBox& properties_edit6 = from_template(properties::id::edit6);
    platform::ScrollBar& properties_scrollbar5 = from_template(properties::id::bar5);
    platform::StaticText& properties_static9 = from_template(properties::id::static9);
    platform::EditBox& properties_edit7 = from_template(properties::id::edit7);
    platform::ScrollBar& properties_scrollbar6 = from_template(properties::id::bar6);
    platform::StaticText& properties_static10 = from_template(properties::id::static10);
    // Identification lines.
    platform::StaticText& properties_static11 = from_template(properties::id::static11);
    platform::StaticText& properties_static12 = from_template(properties::id::static12);
    platform::StaticText& properties_static13 = from_template(properties::id::static13);
    platform::StaticText& properties_static14 = from_template(properties::id::static14);
    platform::CheckBox& properties_check1 = from_template(properties::id::check1);
    platform::PushButton& properties_button1 = from_template(properties::id::button1);
    platform::PushButton& id_ok = from_template(properties::id::ok);

    // The details area, by the number in the control's name: labels 15 to 29
    // and 45 to 53, value cells 30 to 44 and 54 to 62.
    platform::StaticText& properties_static(int number) const;

    bool details() const { return details_panel_.details(); }
    std::int32_t original_cost() const { return details_panel_.original_cost(); }
    const model::Ref<model::TILE>& tile() const { return shown_.tile; }
    const model::Ref<model::UNIT>& unit() const { return shown_.unit; }
    const model::Ref<model::RESOURCE>& resource() const { return shown_.resource; }

    // Names of the id ranges in the user's language, indexed by id.
    texts::NameArray country_names() const;
    texts::NameArray terrain_names() const;
    texts::NameArray resource_names() const;
    texts::NameArray unit_type_names() const;
    texts::NameArray technology_names() const;

    // The operations of the panels, by their names.
    void set_resource_details_text() { details_panel_.set_resource_details_text(); }
    void set_unit_details_text() { details_panel_.set_unit_details_text(); }
    void set_resource_level_scroll_bars() { level_slots_.set_resource_level_scroll_bars(); }
    void set_unit_level_scroll_bars() { level_slots_.set_unit_level_scroll_bars(); }
    void set_resource_level_info() { level_slots_.set_resource_level_info(); }
    void set_unit_level_research_combat_target_info() { level_slots_.set_unit_level_research_combat_target_info(); }

    void on_set_focus() override;
    void on_timer(std::int32_t id) override;
    void on_paint() override;

    // Where the object's picture goes in the client area, and its size: the
    // spacing of the frame's picture slot, anchored to the frame's lower left
    // corner so that the dialog's font does not move it.
    struct PicturePlace {
        platform::Point at;
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    enum class PictureKind { river, terrain, resource, unit, three_d_flag, military_flag };
    PicturePlace picture_place(PictureKind kind) const;

protected:
    void before_fields() override;
    void fill() override;
    void prepare_ok() override;
    void apply() override;

private:
    friend class properties::PropertiesValueRows;
    friend class properties::PropertiesDetails;
    friend class properties::PropertiesLevelSlots;
    friend class properties::PropertiesPicture;

    // The set-up of each kind of object, across the panels.
    void fill_river();
    void fill_terrain();
    void fill_resource();
    void fill_unit();

    properties::ShownObject shown_;
    // In the order their fields and rules are bound.
    properties::PropertiesValueRows value_rows_;
    properties::PropertiesDetails details_panel_;
    properties::PropertiesLevelSlots level_slots_;
    properties::PropertiesPicture picture_;
};

}  // namespace dialogs
