// The properties dialog: what it shows for each kind of object, its level
// slots and their effects, the spinners, the Details button, OK and Cancel,
// and the picture with the recovery of lost surfaces.
#include "campaign_files/door_checks.hpp"
#include "campaign_files/unit_research_values.hpp"
#include "dialogs/map_tools/properties_dialog.hpp"
#include "dialogs/production/queued_unit.hpp"
#include "fixture.hpp"
#include "unit_names.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/records/research.hpp"
#include "model/records/sprite.hpp"
#include "platform/bmp.hpp"

#include <functional>
#include <map>
#include <set>

namespace dialogs_test {
namespace {

namespace E = model::E;
using platform::scroll_code::line_down;
using platform::scroll_code::line_up;

// Control ids of the dialog.
constexpr int edit1 = 2001, edit2 = 2002, edit3 = 2003, edit4 = 2004, edit5 = 2005, edit6 = 2006, edit7 = 2007,
              edit8 = 2062;
// The bars pair with the boxes beside them: bar1, bar2 and bar3 drive edit2, edit3 and edit4;
// bar4, bar5 and bar6 drive the level boxes edit5, edit6 and edit7; bar7 drives edit8. The spinner
// and slot tests read each box after stepping its bar, and they rely on this pairing.
constexpr int bar1 = 2078, bar2 = 2079, bar3 = 2080, bar4 = 2081, bar5 = 2082, bar6 = 2083, bar7 = 2086;
// label1 to label3 caption the first three value rows and label4 captions the edit8 row. slot1 to
// slot3 caption the three level slots, and their text is the technology name with the country's
// level in brackets.
constexpr int label1 = 2012, label2 = 2013, label3 = 2014, label4 = 2063, slot1 = 2015, slot2 = 2016, slot3 = 2017;
// The kind rows expect "PROPERTIES_TEXT_8" plus the object's kind in id_line. The owner and
// occupier lines name countries, for example UK for the tile's country 1 and GERMANY for its
// controller 5. For the HQ the extra line carries the rating, and for terrain it carries the
// movement cost.
constexpr int id_line = 2018, owner_line = 2019, occupier_line = 2020, extra_line = 2021;
// check is the check box a fortress uses for falling when overrun, and its tick is written to the
// object at once. details switches the dialog between its narrow and wide widths.
constexpr int check = 2084, details = 2085;
// Value cells by the number in their names.
constexpr int soft_attack = 2037, bomber_defence = 2048, action_points = 2071, cost_cell = 2077;
// The cells whose ids appear only as numbers in the tables (2022, 2052 to 2059, 2072 to 2074) are
// used as they stand; 2072 is the operational range value that the Details test reads.
constexpr int spotting_land_label = 2056, spotting_land = 2073, operational_range_label = 2055, cost_label = 2060;

// What one control showed.
struct Seen {
    // Only scroll bars fill minimum, maximum and position, and only check boxes fill checked. For
    // every other control these keep their zero and false defaults, so a table that checks a range
    // on a non-bar id compares against {0, 0}.
    bool visible = false, enabled = false, checked = false;
    std::string text;
    int minimum = 0, maximum = 0, position = 0;
};
using Screen = std::map<int, Seen>;

// Takes a copy of every control's state keyed by id, so assertions run after the dialog has
// closed. If two controls shared an id, the later one would overwrite the earlier fields of the
// same entry.
Screen look(const platform::Dialog& d) {
    Screen s;
    for (const auto& c : d.controls()) {
        Seen& seen = s[c->id()];
        seen.visible = c->visible();
        seen.enabled = c->enabled();
        seen.text = c->text();
        if (auto* bar = dynamic_cast<const platform::ScrollBar*>(c.get())) {
            seen.minimum = bar->minimum();
            seen.maximum = bar->maximum();
            seen.position = bar->position();
        }
        if (auto* box = dynamic_cast<const platform::CheckBox*>(c.get())) seen.checked = box->checked();
    }
    return s;
}

// One set of combat values serves both as every country's standard table and as each placed unit's
// own values. The Details cells therefore show no bracket until a test changes one side; for
// example sa 4 shows as "4", and bd 2.5 shows as "2.5" on the city row.
void standard_values(COMBAT_TARGET_STRUCT& v) {
    v.set_sa(4.0f), v.set_ta(3.0f), v.set_aa(2.0f), v.set_ba(1.0f), v.set_na(5.0f), v.set_ca(6.0f);
    v.set_ua(7.0f), v.set_ra(8.0f), v.set_sd(4.0f), v.set_td(3.0f), v.set_ad(2.0f), v.set_bd(2.5f);
    v.set_nd(5.0f), v.set_cd(6.0f), v.set_ud(7.0f);
    v.set_sl(1), v.set_sn(2), v.set_ap(5), v.set_opr(6), v.set_sr(3), v.set_srk(1), v.set_de(2), v.set_dm(10);
}

class Properties : public DialogTest {
public:
    // The table rows place their objects through these.
    using DialogTest::campaign;
    using DialogTest::editor;

protected:
    // Builds the campaign state that every dialog test needs, so each test only places its object
    // and sets levels. Without these tables the dialog would have no standard values, costs or
    // experience limits to show.
    Properties() {
        // The combat list has 12 entries, and its last one sets the top experience: 5.0 gives the
        // experience bar a range of {0, 500} in hundredths, so experience 2.5 sits at position
        // 250.
        auto combat = LINKED_LIST<float>::make();
        for (int i = 1; i <= 12; ++i) combat->extend(i == 12 ? 5.0f : 1.0f);  // 12: the most experience
        campaign()->set_combat_list(combat);
        // Entry n of the terrain defence list allows entrenchment n.
        auto defence = LINKED_LIST<Ref<TERRAIN_STRUCT>>::make();
        // Entry n sets me to n. The entrenchment bar's top comes from the entry that the ground
        // picks: open ground gives {0, 1}, a forest {0, 3} and a city {0, 17}.
        for (int n = 1; n <= 21; ++n) {
            auto t = make_ref<TERRAIN_STRUCT>();
            t->set_me(n);
            defence->extend(t);
        }
        campaign()->set_terrain_defence_list(defence);
        // Countries 1 to 65 each get 30 target entries and 20 unit costs of 100. That is why the
        // standard cost cell reads "100", and why the dialog lists 66 country names indexed by id.
        for (std::int32_t id = 1; id <= 65; ++id) {
            for (std::int32_t t = 0; t <= 29; ++t) {
                auto v = COMBAT_TARGET_STRUCT::make();
                standard_values(*v);
                country(campaign(), id).combat_target_info()->put(v, t);
            }
            for (std::int32_t t = 0; t <= 19; ++t)
                country(campaign(), id).unit_build_info()->cost_array()->put(E::encoded_integer(100), t);
        }
        // The selected tile is owned by country 1 and controlled by country 5. The owner and
        // occupier lines, and a resource's deciding country, follow from these two ids.
        tile(campaign(), 3, 4).set_country_id(1);
        tile(campaign(), 3, 4).set_control_id(5);
        editor.select(3, 4);
    }

public:
    RESEARCH& research(std::int32_t country_id) { return *country(campaign(), country_id).research(); }
    // Sets one technology level of a country's research; for example level(1, 0, 2) gives the
    // corps slot "INFANTRY_WEAPONS (2)" with the range {0, 2}.
    void level(std::int32_t country_id, std::int32_t technology, std::int32_t value) {
        research(country_id).level_array()->put(value, technology);
    }

    // A unit of kind K at the selected position, its own values the
    // standard ones.
    template <class K = LAND_UNIT>
    Ref<K> unit(std::int32_t type, std::int32_t surface = 1, std::int32_t owner = 1) {
        // The unit always sits at 3,4, the selected tile. Strength 7, cost 100 and picture index 5
        // are the base values that later expectations compare with, such as "7" in edit2, "100" in
        // cost_cell and level_sprite_index(5, ...).
        auto u = place_unit<K>(campaign(), 3, 4, surface, type, owner);
        standard_values(*u->combat_target_info());
        u->set_name("First");
        u->set_strength(7);
        u->set_cost(100);
        u->set_index(5);
        // The checked layer decides which object the dialog shows; a test that places a unit and
        // then a resource shows whichever layer was checked last.
        editor.checked = {cmd::edit_unit_layer};
        return u;
    }
    template <class K = RESOURCE>
    Ref<K> resource(std::int32_t id, const std::string& name = "Essen") {
        auto r = make_ref<K>();
        r->set_id(id);
        r->set_type_id(1);
        r->set_name(name);
        // The resource is placed in the resource map at the selected tile with type id 1, and the
        // caller's id chooses the kind: 4 is a city, 7 a fortress and 6 a fortification, as the
        // rows expect.
        campaign()->resource_map()->put_at(r, 3, 4);
        editor.checked = {cmd::edit_resource_layer};
        return r;
    }

protected:
    // Shows the dialog, runs the steps, looks at it and leaves it with
    // `close` (Cancel by default).
    Screen show(std::function<void(DialogDriver&)> steps = {}, bool ok = false) {
        // The order of the queue matters: the caller's steps run first, then the snapshot, then
        // the closing press. The snapshot therefore shows the effect of every step, and the
        // closing answer decides what stays in the campaign.
        Screen seen;
        if (steps) steps(driver);
        driver.then([&](platform::Dialog& d) { seen = look(d); });
        if (ok) driver.press_ok();
        else driver.press_escape();
        // open runs everything queued on the driver, including any then() a test added before
        // calling show. It returns the dialog's answer, which is kept in result.
        result = driver.open(cmd::properties);
        return seen;
    }

    // The registry keeps one dialog object across showings, so state such as details() carries
    // over from one show to the next.
    dialogs::PROPERTIES_DIALOG& dialog() {
        return static_cast<dialogs::PROPERTIES_DIALOG&>(editor.registry.dialog("properties_dialog"));
    }

    int result = 0;
};

// ---- Set-up per object -----------------------------------------------------------

struct KindRow {
    // One table row per kind of object. place puts the object and checks its layer; the sets and
    // maps list the controls to check. Controls that a row does not name are not checked for that
    // row.
    const char* name;
    std::function<void(Properties&)> place;
    std::set<int> shown;
    std::set<int> hidden;
    std::map<int, std::string> texts;
    std::map<int, std::pair<int, int>> ranges;
    std::map<int, int> positions;
};

// A row with an empty range or position map checks only visibility and texts. The entrenchment
// rows rely on the corps row for everything except bar3.
const KindRow kind_rows[] = {
    {"nothing on the tile layer", [](Properties& p) { p.editor.checked = {cmd::edit_tile_layer}; },
     {details},
     {edit2, edit3, edit4, edit8, edit5, check, 2022, cost_label},
     {{edit1, ""}, {id_line, "PROPERTIES_TEXT_8"}, {extra_line, ""}, {details, "PROPERTIES_TEXT_37"}},
     {},
     {}},
    {"river",
     [](Properties& p) {
         // A river has no Details button. Its owner and occupier come from the tile (UK and
         // GERMANY) and not from the object.
         auto r = make_ref<TERRAIN>();
         r->set_name("Rhine");
         p.campaign()->river_map()->put_at(r, 3, 4);
         p.editor.checked = {cmd::edit_river_layer};
     },
     {},
     {details, edit2, check},
     {{edit1, "Rhine"}, {id_line, "PROPERTIES_TEXT_8 RIVER"}, {owner_line, "PROPERTIES_TEXT_9 UK"},
      {occupier_line, "PROPERTIES_TEXT_10 GERMANY"}, {extra_line, ""}},
     {},
     {}},
    {"terrain with movement cost 2",
     [](Properties& p) {
         auto t = make_ref<TERRAIN>();
         t->set_id(1);
         // Movement cost 2 shows as "MOVEMENT_COST: +2" on the extra line.
         t->set_movement_cost(2);
         p.campaign()->terrain_map()->put_at(t, 3, 4);
         p.editor.checked = {cmd::edit_terrain_layer};
     },
     {},
     {details},
     {{id_line, "PROPERTIES_TEXT_8 FOREST"}, {extra_line, "MOVEMENT_COST: +2"}},
     {},
     {}},
    {"city", [](Properties& p) { p.resource(4); },
     {details, spotting_land_label, spotting_land, 2057, 2074},
     {check, edit2, edit5, 2022},
     {{edit1, "Essen"}, {id_line, "PROPERTIES_TEXT_8 CITY"}, {spotting_land_label, "PROPERTIES_TEXT_27"},
      {2057, "PROPERTIES_TEXT_28"}, {spotting_land, "1"}, {bomber_defence, "2.5"}},
     {},
     {}},
    {"fortress that falls when overrun",
     [](Properties& p) { p.resource<FORTIFICATION>(7)->set_destroy_on_overrun(true); },
     {check},
     {edit5},
     {{id_line, "PROPERTIES_TEXT_8 FORTRESS"}},
     {},
     {}},
    {"corps with experience 2.5 on open ground",
     [](Properties& p) { p.unit(1)->set_experience(2.5f); },
     {edit2, bar1, label1, edit3, bar2, label2, edit4, bar3, label3, details, 2022, 2029, cost_label, 2052, 2059},
     {edit8, label4, operational_range_label, 2072, edit5},
     {{edit1, "First"}, {label1, "PROPERTIES_TEXT_2"}, {label2, "PROPERTIES_TEXT_3"}, {label3, "PROPERTIES_TEXT_4"},
      {edit2, "7"}, {edit3, "2.5"}, {id_line, "PROPERTIES_TEXT_8 CORPS"}, {owner_line, "PROPERTIES_TEXT_9 UK"},
      {occupier_line, "PROPERTIES_TEXT_10 UK"}, {cost_cell, "100"}, {soft_attack, "4"}},
     {{bar1, {1, 12}}, {bar2, {0, 500}}, {bar3, {0, 1}}},
     {{bar2, 250}}},
    {"corps on a city: entrenchment from entry 17",
     [](Properties& p) {
         // The city under the corps sets the entrenchment top to 17, from entry 17 of the terrain
         // defence list.
         p.unit(1);
         place_resource(p.campaign(), 3, 4, 4);
     },
     {},
     {},
     {},
     {{bar3, {0, 17}}},
     {}},
    {"corps on a forest: entrenchment from entry 3",
     [](Properties& p) {
         p.unit(1);
         auto t = make_ref<TERRAIN>();
         t->set_id(1);
         p.campaign()->terrain_map()->put_at(t, 3, 4);
     },
     {},
     {},
     {},
     {{bar3, {0, 3}}},
     {}},
    {"carrier",
     [](Properties& p) {
         // Placed on surface 2. With experience 1.5, both strength bars top out at 11, that is 10
         // plus the whole part of the experience. Experience moves to bar3 at position 150, and
         // supply moves to bar7 with the range {0, 10}.
         auto c = p.unit<CARRIER>(17, 2);
         c->set_carrier_strength(9);
         c->set_experience(1.5f);
         c->set_supply(4);
     },
     {edit2, edit3, edit4, edit8, label4, 2052},
     {2055},
     {{label1, "PROPERTIES_TEXT_2 (CARRIER)"}, {label2, "PROPERTIES_TEXT_2 (PROPERTIES_TEXT_6)"},
      {label3, "PROPERTIES_TEXT_3"}, {label4, "PROPERTIES_TEXT_5"}, {edit2, "9"}, {edit3, "7"}, {edit4, "1.5"},
      {edit8, "4"}},
     {{bar1, {1, 11}}, {bar2, {0, 11}}, {bar3, {0, 500}}, {bar7, {0, 10}}},
     {{bar3, 150}}},
    {"transport",
     [](Properties& p) { p.unit<TRANSPORT>(20, 2)->set_supply(6); },
     {edit2, 2052, 2053, 2054, 2022},
     {edit3, edit4, edit8, cost_label, 2056, edit5},
     {{label1, "PROPERTIES_TEXT_5"}, {edit2, "6"}, {cost_cell, ""}},
     {{bar1, {1, 10}}},
     {}},
    {"amphibious transport", [](Properties& p) { p.unit<TRANSPORT>(21, 2)->set_supply(6); }, {}, {}, {},
     {{bar1, {1, 9}}}, {}},
    {"HQ of rating 4",
     [](Properties& p) {
         // The HQ's strength bar tops out at 10 whatever its experience, and its cost cell shows
         // its own cost of 120.
         auto hq = p.unit<HQ>(0);
         hq->set_hq_rating(4);
         hq->set_cost(120);
     },
     {},
     {edit5},
     {{extra_line, "PROPERTIES_TEXT_11 4"}, {cost_cell, "120"}},
     {{bar1, {1, 10}}},
     {}},
    {"destroyer", [](Properties& p) { p.unit<UNIT>(16, 2)->set_supply(3); }, {edit4}, {edit8},
     {{label3, "PROPERTIES_TEXT_5"}, {edit4, "3"}}, {{bar3, {0, 10}}}, {}},
    {"paratroops", [](Properties& p) { p.unit<PARATROOPS>(5); }, {operational_range_label, 2072}, {},
     {{operational_range_label, "PROPERTIES_TEXT_30 "}}, {}, {}},
    // Objects of another class than their kind needs show the labels only.
    {"type 17 that is no carrier", [](Properties& p) { p.unit<UNIT>(17, 2); }, {details}, {edit2, edit3},
     {{edit1, ""}}, {}, {}},
    {"fortification that is no fortification object", [](Properties& p) { p.resource(6); }, {details},
     {check, spotting_land}, {{edit1, ""}}, {}, {}},
};

// Each row starts from an empty tile in all four maps, so an object from an earlier row cannot be
// what the dialog shows. at() throws for an id that has no control, and that throw fails the test
// for the row.
TEST_F(Properties, SetUpShowsWhatEachKindOfObjectHas) {
    for (const KindRow& row : kind_rows) {
        SCOPED_TRACE(row.name);
        campaign()->unit_map()->put_at({}, 3, 4);
        campaign()->resource_map()->put_at({}, 3, 4);
        campaign()->river_map()->put_at({}, 3, 4);
        campaign()->terrain_map()->put_at({}, 3, 4);
        row.place(*this);
        // The default show closes with Cancel, so no row writes into the campaign.
        const Screen s = show();
        for (int id : row.shown) EXPECT_TRUE(s.at(id).visible) << id;
        for (int id : row.hidden) EXPECT_FALSE(s.at(id).visible) << id;
        for (const auto& [id, text] : row.texts) EXPECT_EQ(s.at(id).text, text) << id;
        for (const auto& [id, range] : row.ranges)
            EXPECT_EQ(std::make_pair(s.at(id).minimum, s.at(id).maximum), range) << id;
        for (const auto& [id, position] : row.positions) EXPECT_EQ(s.at(id).position, position) << id;
    }
}

TEST_F(Properties, TransportNameCannotBeEditedAndHqCostGrowsWithItsRating) {
    unit<TRANSPORT>(20, 2);
    // A transport's name box is shown disabled.
    EXPECT_FALSE(show().at(edit1).enabled);
    // The first unit is removed before the HQ is placed, because both would sit on the same tile.
    campaign()->unit_map()->put_at({}, 3, 4);
    unit<HQ>(0)->set_hq_rating(4);
    show();
    // HQ cost is 100 + R(4 × 0.05 × 100) = 100 + 20 = 120.
    EXPECT_EQ(dialog().original_cost(), 120);  // 100 + R(4 × 0.05 × 100)
    EXPECT_EQ(result, platform::answer::cancel);
}

TEST_F(Properties, NameArraysFollowTheIdKeys) {
    show();
    const auto countries = dialog().country_names();
    // 66 names means ids 0 to 65, and 18 technology names means ids 0 to 17. Each name sits at its
    // id, so for example index 2 is CHINA and index 3 is USA.
    EXPECT_EQ(countries.count(), 66);
    EXPECT_EQ(countries[2], "CHINA");
    EXPECT_EQ(countries[3], "USA");
    EXPECT_EQ(countries[28], "HUNGARY");
    EXPECT_EQ(countries[29], "HONG_KONG");
    EXPECT_EQ(countries[37], "NANJING");
    EXPECT_EQ(countries[38], "MEXICO");
    EXPECT_EQ(dialog().technology_names().count(), 18);
    EXPECT_EQ(dialog().technology_names()[13], "AMPHIBIOUS_WARFARE");
    // Nothing is cached: new texts show at the next call.
    editor.main.texts["#CHINA="] = "Cathay";
    // Changing the text table between calls changes the result at once, so the name lists are
    // built anew on every call.
    EXPECT_EQ(dialog().country_names()[2], "Cathay");
}

// ---- Level slots ---------------------------------------------------------------------

TEST_F(Properties, LevelSlotsFollowTheResearchOfTheDecidingCountry) {
    // Only labels must hold three entries. ranges and values are read only for a shown slot, so
    // shorter vectors are enough when the later slots are hidden.
    struct Row {
        const char* name;
        std::function<void(Properties&)> place;
        std::vector<std::string> labels;  // "" for a hidden slot
        std::vector<std::pair<int, int>> ranges;
        std::vector<std::string> values;
    };
    const Row rows[] = {
        {"corps of a major",
         [](Properties& p) {
             // Technologies 0 and 10 feed slots 1 and 3; each range runs from 0 to the country's
             // level, and each box shows the unit's own level of 0.
             p.unit(1);
             p.level(1, 0, 2);
             p.level(1, 10, 1);
         },
         {"INFANTRY_WEAPONS (2)", "", "MOTORIZATION (1)"},
         {{0, 2}, {0, 0}, {0, 1}},
         {"0", "", "0"}},
        {"minor mobilised with upgradeable research takes its parent's",
         [](Properties& p) {
             // At mobilisation 100, with upgradeable minors set, the minor's slot takes its
             // parent's level 3 as the range top. The box still shows the unit's own level 1.
             p.unit(1, 1, 20)->set_level_1(1);
             country(p.campaign(), 20).set_parent_id(5);
             country(p.campaign(), 20).set_mobilization(100);
             p.research(20).set_upgradeable_minors(true);
             p.level(5, 0, 3);
             p.level(20, 0, 1);
         },
         {"INFANTRY_WEAPONS (3)", "", ""},
         {{0, 3}, {0, 0}, {0, 0}},
         {"1", "", ""}},
        {"the same minor at mobilisation 99 takes its own",
         [](Properties& p) {
             // The same minor one point short of 100 uses its own level 1 instead of the parent's
             // 3.
             p.unit(1, 1, 20);
             country(p.campaign(), 20).set_parent_id(5);
             country(p.campaign(), 20).set_mobilization(99);
             p.research(20).set_upgradeable_minors(true);
             p.level(5, 0, 3);
             p.level(20, 0, 1);
         },
         {"INFANTRY_WEAPONS (1)", "", ""},
         {{0, 1}, {0, 0}, {0, 0}},
         {"0", "", ""}},
        {"amphibious transport shows its country's level only",
         [](Properties& p) {
             // The range {3, 3} lets the slot hold only the country's level, and the box shows
             // that level and not the unit's own.
             p.unit<TRANSPORT>(21, 2);
             p.level(1, 13, 3);
         },
         {"AMPHIBIOUS_WARFARE (3)", "", ""},
         {{3, 3}, {0, 0}, {0, 0}},
         {"3", "", ""}},
        {"HQ has none",
         [](Properties& p) {
             p.unit<HQ>(0);
             p.level(1, 0, 2);
         },
         {"", "", ""},
         {},
         {}},
        {"fortress of a major with the controller's radar",
         [](Properties& p) {
             // The deciding country for a fortress is the tile's controller 5, not the owner 1, so
             // this row sets the radar level on country 5.
             p.resource<FORTIFICATION>(7)->set_level(1);
             p.level(5, 12, 2);
         },
         {"ANTI_AIRCRAFT_RADAR (2)", "", ""},
         {{0, 2}},
         {"1"}},
        {"fortification never",
         [](Properties& p) {
             p.resource<FORTIFICATION>(6);
             p.level(5, 12, 2);
         },
         {"", "", ""},
         {},
         {}},
        {"city of an unoccupied minor without upgradeable research",
         [](Properties& p) {
             // The tile is both owned and controlled by minor 20, so the city's slot is hidden
             // even though technology 12 has a level there.
             tile(p.campaign(), 3, 4).set_country_id(20);
             tile(p.campaign(), 3, 4).set_control_id(20);
             p.resource(4);
             p.level(20, 12, 4);
         },
         {"", "", ""},
         {},
         {}},
    };
    // Each row starts from the same tile owners, all levels of countries 1, 5 and 20 set to 0, and
    // the minor flags cleared, so settings cannot leak from one row into the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        campaign()->unit_map()->put_at({}, 3, 4);
        campaign()->resource_map()->put_at({}, 3, 4);
        tile(campaign(), 3, 4).set_country_id(1);
        tile(campaign(), 3, 4).set_control_id(5);
        for (std::int32_t id : {1, 5, 20})
            for (std::int32_t t = 0; t <= 17; ++t) level(id, t, 0);
        research(20).set_upgradeable_minors(false);
        country(campaign(), 20).set_mobilization(0);
        row.place(*this);
        const Screen s = show();
        // Each slot is the triple (slot label, level bar, level box) with the same index.
        const int labels[] = {slot1, slot2, slot3}, bars[] = {bar4, bar5, bar6}, edits[] = {edit5, edit6, edit7};
        for (std::size_t i = 0; i < 3; ++i) {
            const bool shown = !row.labels[i].empty();
            EXPECT_EQ(s.at(edits[i]).visible, shown) << i;
            EXPECT_EQ(s.at(bars[i]).visible, shown) << i;
            if (!shown) continue;
            EXPECT_EQ(s.at(labels[i]).text, row.labels[i]);
            EXPECT_EQ(std::make_pair(s.at(bars[i]).minimum, s.at(bars[i]).maximum), row.ranges[i]);
            EXPECT_EQ(s.at(edits[i]).text, row.values[i]);
        }
    }
}

// A resource's level is written into the object while the dialog is still open, unlike unit rows,
// which wait for OK.
TEST_F(Properties, ResourceLevelIsStoredAtOnceAndRaisesTheBomberDefence) {
    auto fortress = resource<FORTIFICATION>(7);
    level(5, 12, 3);
    std::vector<std::string> defence;
    show([&](DialogDriver& d) {
        // Two steps up move the level from 0 to 2 and the bomber defence from 2.5 to 4.5, one
        // point for each level.
        d.step(bar4, line_up, 2).then([&](platform::Dialog& w) {
            defence.push_back(w.control<platform::Control>(bomber_defence).text());
        });
        d.then([&](platform::Dialog&) { EXPECT_EQ(fortress->level(), 2); });
        d.step(bar4, line_down, 2).then([&](platform::Dialog& w) {
            defence.push_back(w.control<platform::Control>(bomber_defence).text());
        });
    });
    // At level 0 the own value equals the standard one again, so the bracket disappears.
    EXPECT_EQ(defence, (std::vector<std::string>{"2.5[4.5]", "2.5"}));
}

// ---- Details texts ---------------------------------------------------------------------

TEST_F(Properties, DetailsShowStandardValuesAndTheObjectsOwnInBrackets) {
    auto r = resource(4);
    r->set_level(3);
    // A city at level 3 shows 2.5 + 3 = 5.5 in brackets.
    EXPECT_EQ(show().at(bomber_defence).text, "2.5[5.5]");

    campaign()->resource_map()->put_at({}, 3, 4);
    auto corps = unit(1);
    // A bracket is added only where the object's own value differs from the standard one.
    EXPECT_EQ(show().at(soft_attack).text, "4");  // no bracket when all equal
    corps->combat_target_info()->set_sa(4.5f);
    corps->combat_target_info()->set_opr(9);
    corps->set_cost(130);
    Screen s = show();
    EXPECT_EQ(s.at(soft_attack).text, "4[4.5]");
    // Cell 2072 shows the operational range: the standard 6 and the unit's own 9.
    EXPECT_EQ(s.at(2072).text, "6[9]");
    EXPECT_EQ(s.at(cost_cell).text, "100[130]");
    // Running it again gives the same texts.
    driver.then([](platform::Dialog& d) { static_cast<dialogs::PROPERTIES_DIALOG&>(d).set_unit_details_text(); });
    EXPECT_EQ(show().at(soft_attack).text, "4[4.5]");

    campaign()->unit_map()->put_at({}, 3, 4);
    unit<TRANSPORT>(21, 2);
    // With an increment of 1 per level of technology 13 and level 2, action points become 5 + 2 ×
    // 1 = 7. A transport's cost cell stays empty.
    research(1).increment_array()->put(1, 13);
    level(1, 13, 2);
    s = show();
    EXPECT_EQ(s.at(action_points).text, "5[7]");
    EXPECT_EQ(s.at(cost_cell).text, "");
    level(1, 13, 0);
    EXPECT_EQ(show().at(action_points).text, "5");
}

// ---- Spinners and level effects ------------------------------------------------------

TEST_F(Properties, EverySpinnerStopsAtItsLimitsAndStillRewritesItsBox) {
    // Experience 0.5 gives a strength top of 10. With the country at level 2, the level box can
    // range from 0 to 2.
    auto corps = unit(1);
    corps->set_experience(0.5f);
    corps->set_strength(3);
    level(1, 0, 2);
    std::map<std::string, std::string> seen;
    auto read = [&](const std::string& name, int id) {
        return [&seen, name, id](platform::Dialog& d) { seen[name] = d.control<platform::EditBox>(id).text(); };
    };
    show([&](DialogDriver& d) {
        d.step(bar1, line_up, 20).then(read("strength top", edit2));
        d.step(bar1, line_down, 20).then(read("strength bottom", edit2));
        // 80 steps of 0.01 down from 0.5 stop at 0.0; 600 steps up stop at the combat list's top
        // of 5.0.
        d.step(bar2, line_down, 80).then(read("experience bottom", edit3));
        d.step(bar2, line_up, 600).then(read("experience top", edit3));
        d.step(bar3, line_up, 5).then(read("entrenchment top", edit4));
        d.step(bar4, line_up, 5).then(read("level top", edit5));
        d.step(bar4, line_down, 5).then(read("level bottom", edit5));
        // A page or thumb request moves nothing.
        d.step(bar4, platform::scroll_code::thumb_track).then(read("level after thumb", edit5));
    });
    EXPECT_EQ(seen["strength top"], "10");
    EXPECT_EQ(seen["strength bottom"], "1");
    EXPECT_EQ(seen["experience bottom"], "0.0");
    EXPECT_EQ(seen["experience top"], "5.0");
    EXPECT_EQ(seen["entrenchment top"], "1");
    EXPECT_EQ(seen["level top"], "2");
    EXPECT_EQ(seen["level bottom"], "0");
    EXPECT_EQ(seen["level after thumb"], "0");
    // The experience is unchanged because the dialog closed with Cancel.
    EXPECT_EQ(corps->experience(), 0.5f);  // rows are written on OK only
}

TEST_F(Properties, ExperienceBoundsTheStrength) {
    auto corps = unit(1);
    corps->set_experience(1.9f);
    corps->set_strength(11);
    std::vector<std::pair<int, int>> ranges;
    std::vector<std::string> strengths;
    auto look_at = [&](platform::Dialog& d) {
        const auto& b = d.control<platform::ScrollBar>(bar1);
        ranges.emplace_back(b.minimum(), b.maximum());
        strengths.push_back(d.control<platform::EditBox>(edit2).text());
    };
    show([&](DialogDriver& d) {
        // 1.9 gives the range {1, 11} and strength 11, which is already at the top. Ten steps of
        // 0.01 reach 2.0 and widen the range to {1, 12}, and one more strength step then gives 12.
        d.then(look_at).step(bar1, line_up).step(bar2, line_up, 10).then(look_at);
        d.step(bar1, line_up).step(bar2, line_down).then(look_at);
        // Going down from 1.99 by 99 steps reaches 1.0, so the range drops to {1, 11} and strength
        // 12 is pulled back to 11.
        d.step(bar2, line_down, 99).then(look_at);
    });
    // 1.9 to 2.0 widens the range to 12; 1.99 still shows "2.0", which reads
    // back as 2; at 1.0 the range shrinks and the strength follows the bar.
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 11}, {1, 12}, {1, 12}, {1, 11}}));
    EXPECT_EQ(strengths, (std::vector<std::string>{"11", "11", "12", "11"}));

    campaign()->unit_map()->put_at({}, 3, 4);
    auto carrier = unit<CARRIER>(17, 2);
    carrier->set_experience(0.0f);
    std::vector<std::pair<int, int>> both;
    show([&](DialogDriver& d) {
        // 200 steps of 0.01 from experience 0 reach 2.0, which widens both carrier strength bars
        // to a top of 12. The second bar starts at 0 rather than 1.
        d.step(bar3, line_up, 200).then([&](platform::Dialog& w) {
            for (int id : {bar1, bar2})
                both.emplace_back(w.control<platform::ScrollBar>(id).minimum(), w.control<platform::ScrollBar>(id).maximum());
        });
    });
    EXPECT_EQ(both, (std::vector<std::pair<int, int>>{{1, 12}, {0, 12}}));

    campaign()->unit_map()->put_at({}, 3, 4);
    unit<HQ>(0)->set_experience(4.0f);
    std::pair<int, int> hq_range;
    show([&](DialogDriver& d) {
        // Even at experience 4.01 the HQ keeps its strength range at {1, 10}.
        d.step(bar2, line_up).then([&](platform::Dialog& w) {
            hq_range = {w.control<platform::ScrollBar>(bar1).minimum(), w.control<platform::ScrollBar>(bar1).maximum()};
        });
    });
    EXPECT_EQ(hq_range, std::make_pair(1, 10));
}

TEST_F(Properties, CarrierRowsStopAtTheirLimits) {
    auto carrier = unit<CARRIER>(17, 2);
    carrier->set_experience(0.0f);
    carrier->set_supply(4);
    std::map<int, std::string> top, bottom;
    show([&](DialogDriver& d) {
        // At experience 0, each of the three carrier bars stops at 10. Going down, carrier
        // strength stops at 1, while strength and supply stop at 0.
        for (int bar : {bar1, bar2, bar7}) d.step(bar, line_up, 20);
        d.then([&](platform::Dialog& w) {
            for (int edit : {edit2, edit3, edit8}) top[edit] = w.control<platform::EditBox>(edit).text();
        });
        for (int bar : {bar1, bar2, bar7}) d.step(bar, line_down, 20);
        d.then([&](platform::Dialog& w) {
            for (int edit : {edit2, edit3, edit8}) bottom[edit] = w.control<platform::EditBox>(edit).text();
        });
    });
    EXPECT_EQ(top, (std::map<int, std::string>{{edit2, "10"}, {edit3, "10"}, {edit8, "10"}}));
    EXPECT_EQ(bottom, (std::map<int, std::string>{{edit2, "1"}, {edit3, "0"}, {edit8, "0"}}));
}

TEST_F(Properties, EveryMessageOfALevelBarRecomputesButAFixedSlotKeepsTheCost) {
    // A thumb request moves nothing but still rebuilds the cost.
    auto corps = unit(1);
    // The cost of 999 is not a value the rebuild can produce, so finding 100 after a thumb request
    // shows that the rebuild recomputed it from the standard cost.
    corps->set_cost(999);
    level(1, 0, 2);
    std::int32_t after_thumb = 0;
    show([&](DialogDriver& d) {
        d.step(bar4, platform::scroll_code::thumb_track).then([&](platform::Dialog&) { after_thumb = corps->cost(); });
    });
    EXPECT_EQ(after_thumb, 100);

    // The amphibious transport's one-value slot sends messages too; its cost
    // is not lowered again by any of them.
    campaign()->unit_map()->put_at({}, 3, 4);
    auto amphibious = unit<TRANSPORT>(21, 2);
    amphibious->set_cost(80);
    level(1, 13, 2);
    level(1, 16, 3);
    std::int32_t cost = 0;
    show([&](DialogDriver& d) {
        // Every scroll code sent to the amphibious transport's fixed slot leaves its cost of 80
        // untouched, both while open and after OK.
        d.step(bar4, line_up, 3).step(bar4, line_down, 3).step(bar4, platform::scroll_code::thumb_position, 3);
        d.then([&](platform::Dialog&) { cost = amphibious->cost(); });
    }, true);
    EXPECT_EQ(cost, 80);
    EXPECT_EQ(amphibious->cost(), 80);
}

TEST_F(Properties, LevelOneMovesTheTankGroupsPictureAndCancelPutsItBack) {
    auto tanks = unit(10);
    tanks->set_level_1(2);
    level(1, 1, 3);
    std::vector<std::int32_t> indexes;
    show([&](DialogDriver& d) {
        // Level 2 sits at index 5: one step up to level 3 gives 6, a further step is stopped at
        // the top, and two steps down to level 1 give 4.
        d.step(bar4, line_up).then([&](platform::Dialog&) { indexes.push_back(tanks->index()); });
        d.step(bar4, line_up).then([&](platform::Dialog&) { indexes.push_back(tanks->index()); });  // at the top
        d.step(bar4, line_down, 2).then([&](platform::Dialog&) { indexes.push_back(tanks->index()); });
    });
    EXPECT_EQ(indexes, (std::vector<std::int32_t>{6, 6, 4}));
    // Cancel restores the picture index that the steps had changed.
    EXPECT_EQ(tanks->index(), 5);

    campaign()->unit_map()->put_at({}, 3, 4);
    auto battleship = unit<UNIT>(14, 2);
    level(1, 4, 3);
    show([&](DialogDriver& d) { d.step(bar4, line_up); });
    // A battleship's picture does not follow its level.
    EXPECT_EQ(battleship->index(), 5);
}

// One rule for which pictures follow the first level: for every type with
// a first level, the level spinner, the production queue's picture of a
// level and the research check that lowers the level (after Open) put the
// picture in the same place; only tank groups, the air types and carriers
// move it.
// With the most experience the combat table may hold, a unit's experience
// and strength stepped to their tops stay within their rows at the door, a
// carrier's strengths too: Save takes what the dialog stores.
TEST_F(Properties, StrengthAndExperienceAtTheirTopsStayWithinTheDoorsRows) {
    // The door ranges are the bounds a Save accepts; the test puts the combat list's entry 12 at
    // its highest allowed value, so that stepping to the tops reaches the largest values the
    // dialog can store.
    const campaign_files::DoorBounds bounds = campaign_files::door_bounds(*campaign());
    const auto strength = campaign_files::door_range(UNIT::type_info(), "strength_e", bounds);
    const auto carrier_strength = campaign_files::door_range(CARRIER::type_info(), "carrier_strength_e", bounds);
    const auto experience = campaign_files::door_range(UNIT::type_info(), "experience_e", bounds);
    const auto most = campaign_files::door_range(CAMPAIGN::type_info(), "combat_list", bounds, 12);
    ASSERT_TRUE(strength && carrier_strength && experience && most);
    campaign()->combat_list()->put_i_th(float(most->high), 12);

    auto corps = unit(1);
    show([&](DialogDriver& d) { d.step(bar2, line_up, 1000).step(bar1, line_up, 200); }, true);
    EXPECT_EQ(corps->experience(), float(experience->high));
    // The strength top is 10 plus the whole experience, and the test checks that this value still
    // fits the strength range.
    EXPECT_EQ(corps->strength(), experience->high + 10);
    EXPECT_LE(corps->strength(), strength->high);

    campaign()->unit_map()->put_at({}, 3, 4);
    auto carrier = unit<CARRIER>(17, 2);
    show([&](DialogDriver& d) { d.step(bar3, line_up, 1000).step(bar1, line_up, 200).step(bar2, line_up, 200); },
         true);
    EXPECT_EQ(carrier->experience(), float(experience->high));
    EXPECT_EQ(carrier->carrier_strength(), experience->high + 10);
    EXPECT_EQ(carrier->strength(), experience->high + 10);
    EXPECT_LE(carrier->carrier_strength(), carrier_strength->high);
    EXPECT_LE(carrier->strength(), strength->high);
}

TEST_F(Properties, TheLevelSpinnerTheQueueAndTheResearchCheckMoveThePictureAlike) {
    struct Type {
        std::int32_t id, surface, technology;  // the first level's technology
    };
    // Each entry gives a type id, its surface and the technology of its first level. Carrier 17 is
    // placed as a CARRIER, surface 1 as a land unit and the rest as plain units on surface 2.
    const Type types[] = {{1, 1, 0},  {5, 1, 5},  {6, 1, 9},   {7, 1, 12},  {8, 1, 7},  {9, 1, 8},  {10, 1, 1},
                          {11, 1, 2}, {12, 1, 9}, {13, 1, 3},  {14, 2, 4},  {17, 2, 2}, {18, 2, 6}};
    std::set<std::int32_t> moved;
    for (const Type& t : types) {
        SCOPED_TRACE(t.id);
        campaign()->unit_map()->put_at({}, 3, 4);
        const Ref<UNIT> u = t.id == UNIT_ID_CONSTANTS::carrier ? Ref<UNIT>(unit<CARRIER>(t.id, 2))
                            : t.surface == 1                   ? Ref<UNIT>(unit(t.id))
                                                               : Ref<UNIT>(unit<UNIT>(t.id, 2));
        level(1, t.technology, 3);
        show([&](DialogDriver& d) { d.step(bar4, line_up, 3); }, true);
        EXPECT_EQ(u->level_1(), 3);
        EXPECT_EQ(u->index(), dialogs::level_sprite_index(5, t.id, 3));

        // Lowering the country's level to 1 and then running the integrity check must lower the
        // unit to level 1 and put its picture where the spinner and the queue would.
        level(1, t.technology, 1);
        campaign_files::verify_integrity_of_unit_research_values(*editor.game());
        EXPECT_EQ(u->level_1(), 1);
        EXPECT_EQ(u->index(), dialogs::level_sprite_index(5, t.id, 1));
        // Types whose picture at level 1 differs from the base index 5 are recorded here; the
        // expected set lists 10, 11, 12, 13 and 17.
        if (u->index() != 5) moved.insert(t.id);
        // The technology is reset to 0 so the next type starts clean. Types 6 and 12 share
        // technology 9.
        level(1, t.technology, 0);
    }
    EXPECT_EQ(moved, (std::set<std::int32_t>{10, 11, 12, 13, 17}));
}

TEST_F(Properties, LevelStepsRebuildTheUnitsValuesAndCost) {
    auto corps = unit(1);
    // The entry put here supplies the 10 in the cost formula below, and the 1.0 increment raises
    // soft attack by one per level: two steps give 4 + 2 = 6.
    research(1).upgrade_list()->i_th(1)->put(10, 1);
    research(1).set_relative_cost(100);
    research(1).combat_target_values_increment_array()->put(1.0f, 0);
    level(1, 0, 3);
    // Technology 16 at level 1 with an increment of 5 takes R(5 × 100 / 100 × 1) = 5 off the cost,
    // so 120 − 5 = 115.
    level(1, 16, 1);
    research(1).increment_array()->put(5, 16);
    Screen s = show([&](DialogDriver& d) { d.step(bar4, line_up, 2); }, true);
    // R((10/100 × 2 × 100)/100 + 1) × 100) = 120, less R(5 × 100 / 100 × 1).
    EXPECT_EQ(corps->combat_target_info()->sa(), 6.0f);
    EXPECT_EQ(corps->cost(), 115);
    EXPECT_EQ(s.at(soft_attack).text, "4[6]");
    EXPECT_EQ(s.at(cost_cell).text, "100[115]");
}

// ---- Details button ----------------------------------------------------------------------

TEST_F(Properties, DetailsSwitchTheWidthAndStayForTheNextShowing) {
    unit(1);
    std::vector<int> widths;
    std::vector<std::string> captions;
    auto width = [&](platform::Dialog& d) {
        widths.push_back(d.window_rect().width());
        captions.push_back(d.control<platform::Control>(details).text());
    };
    // Each press of details flips the width and the caption; the four readings are narrow, wide,
    // narrow, wide.
    show([&](DialogDriver& d) { d.then(width).press(details).then(width).press(details).then(width).press(details).then(width); });
    const int full = dialog().dialog_template().client_size().width;
    ASSERT_EQ(widths.size(), 4u);
    EXPECT_LT(widths[0], full);
    // The wide width is twice the narrow one less 68. For example, a narrow width of 300 gives
    // 532.
    EXPECT_EQ(widths[1], 2 * widths[0] - 68);
    EXPECT_EQ(widths[2], widths[0]);
    EXPECT_EQ(widths[3], widths[1]);
    EXPECT_EQ(captions[0], "PROPERTIES_TEXT_37");
    EXPECT_EQ(captions[1], "PROPERTIES_TEXT_38");
    EXPECT_TRUE(dialog().details());

    // Closed expanded, a unit opens expanded at the template's width, of
    // which the toggles gave back all but the odd pixel; OK collapses it
    // before closing.
    int opened = 0;
    driver.then([&](platform::Dialog& d) { opened = d.window_rect().width(); });
    // The dialog was left expanded, so it opens at the template's full width. OK collapses it to
    // opened / 2 + 34, and details() stays true for the next showing.
    show({}, true);
    EXPECT_EQ(result, platform::answer::ok);
    // A toggle loses the odd pixel, so an opened width of 601 gives a wide width of 600.
    EXPECT_EQ(widths[1], opened - opened % 2);
    EXPECT_EQ(dialog().window_rect().width(), opened / 2 + 34);
    EXPECT_TRUE(dialog().details());

    // A river always opens collapsed, without the button.
    campaign()->unit_map()->put_at({}, 3, 4);
    campaign()->river_map()->put_at(make_ref<TERRAIN>(), 3, 4);
    editor.checked = {cmd::edit_river_layer};
    const Screen s = show();
    EXPECT_FALSE(s.at(details).visible);
    // A river resets details() to false as well as hiding the button.
    EXPECT_FALSE(dialog().details());
}

// ---- OK ------------------------------------------------------------------------------------

TEST_F(Properties, OkCleansTheNameAndWritesTheRowsAndLevels) {
    auto corps = unit(1);
    corps->set_experience(1.0f);
    level(1, 0, 2);
    show([](DialogDriver& d) {
        // Spaces around the name and its asterisks are removed: "  *Iron* Guard  " becomes "Iron
        // Guard". One strength step gives 7 + 1 = 8.
        d.type(edit1, "  *Iron* Guard  ").step(bar1, line_up).step(bar2, line_up, 5).step(bar3, line_up);
        d.step(bar4, line_up, 2);
    }, true);
    EXPECT_EQ(result, platform::answer::ok);
    EXPECT_EQ(corps->name(), "Iron Guard");
    EXPECT_EQ(corps->strength(), 8);
    // The experience is expected as 1.1 after five steps up from 1.0.
    EXPECT_FLOAT_EQ(corps->experience(), 1.1f);
    EXPECT_EQ(corps->entrenchment(), 1);
    EXPECT_EQ(corps->level_1(), 2);
    EXPECT_EQ(corps->level_2(), 0);  // hidden slots write nothing
    // The new name also appears in the names listed for type 1 of country 1.
    EXPECT_EQ(names_of(campaign(), 1, 1), (std::vector<std::string>{"Iron Guard"}));
}

TEST_F(Properties, OkRefusesANameAnotherUnitOfTheTypeBears) {
    auto corps = unit(1);
    auto other = place_unit<LAND_UNIT>(campaign(), 6, 6, 1, 1, 1);
    other->set_name("Second");
    auto army = place_unit<LAND_UNIT>(campaign(), 7, 6, 1, 2, 1);
    army->set_name("Third");
    std::string box;
    bool selected = false;
    show([&](DialogDriver& d) {
        // The warning box is answered and the dialog stays open. The name box gets back "First"
        // with all of it selected; show then closes with Escape, which is why result is cancel.
        d.type(edit1, "Second").answer_next_box(platform::answer::ok).press_ok().then([&](platform::Dialog& w) {
            box = w.control<platform::EditBox>(edit1).text();
            selected = w.control<platform::EditBox>(edit1).all_selected();
        });
    });
    EXPECT_EQ(result, platform::answer::cancel);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, warning("#PROPERTIES_WARNING="));
    EXPECT_EQ(box, "First");
    EXPECT_TRUE(selected);
    EXPECT_EQ(corps->name(), "First");
    // An army's name is free for a corps.
    show([](DialogDriver& d) { d.type(edit1, "Third"); }, true);
    EXPECT_EQ(corps->name(), "Third");
}

TEST_F(Properties, OkKeepsTheHqListInStep) {
    auto hq = unit<HQ>(0);
    hq->set_hq_rating(3);
    auto& list = *country(campaign(), 1).unit_build_info()->hq_list();
    // The list entry named like the HQ, "First", is the one a rename updates; "Listed" blocks that
    // name even though no unit bears it.
    list.extend(HQ_STRUCT::make(E::encoded_string("First"), E::encoded_integer(3)));
    list.extend(HQ_STRUCT::make(E::encoded_string("Listed"), E::encoded_integer(2)));
    // A name of the HQ list is refused though no unit bears it.
    show([](DialogDriver& d) { d.type(edit1, "Listed").answer_next_box(platform::answer::ok).press_ok(); });
    EXPECT_EQ(result, platform::answer::cancel);
    EXPECT_EQ(hq->name(), "First");
    // A listed HQ's entry takes the new name; nothing is added.
    show([](DialogDriver& d) { d.type(edit1, "Rommel"); }, true);
    // The renamed entry keeps its rating of 3 and its place, and the list still has two entries.
    EXPECT_EQ(hqs_of(campaign(), 1), (std::vector<std::pair<std::string, int>>{{"Rommel", 3}, {"Listed", 2}}));
}

TEST_F(Properties, OkOfATransportOrARiverWritesOneThing) {
    auto transport = unit<TRANSPORT>(20, 2);
    transport->set_supply(2);
    // Three steps raise supply from 2 to 5; name and strength stay as placed.
    show([](DialogDriver& d) { d.step(bar1, line_up, 3); }, true);
    EXPECT_EQ(transport->supply(), 5);
    EXPECT_EQ(transport->name(), "First");
    EXPECT_EQ(transport->strength(), 7);

    campaign()->unit_map()->put_at({}, 3, 4);
    auto river = make_ref<TERRAIN>();
    river->set_name("Rhine");
    campaign()->river_map()->put_at(river, 3, 4);
    editor.checked = {cmd::edit_river_layer};
    // A river's name is cleaned the same way as a unit's: spaces and asterisks go.
    show([](DialogDriver& d) { d.type(edit1, " Meuse* "); }, true);
    EXPECT_EQ(river->name(), "Meuse");

    // Nothing on the position: OK writes nothing and closes.
    editor.checked = {cmd::edit_road_layer};
    // With the road layer checked and nothing on it, a deep comparison shows that OK changed
    // nothing in the campaign.
    const auto before = model::deep_copy(campaign());
    show({}, true);
    EXPECT_EQ(result, platform::answer::ok);
    EXPECT_TRUE(model::deep_equal(before, campaign()));
}

// ---- Cancel ----------------------------------------------------------------------------------

TEST_F(Properties, CancelPutsBackWhatTheLevelsAndTheBoxWrote) {
    auto tanks = unit(10);
    level(1, 1, 3);
    level(1, 10, 2);
    // With the upgrade entry and the relative cost set, level steps also rebuild the cost. Cancel
    // must put back that cost together with the level, the name and the picture index.
    research(1).upgrade_list()->i_th(10)->put(10, 1);
    research(1).set_relative_cost(100);
    tanks->set_cost(100);
    auto before = model::deep_copy(campaign());
    show([](DialogDriver& d) { d.step(bar4, line_up, 2).step(bar5, line_up).type(edit1, "Other"); });
    EXPECT_TRUE(model::deep_equal(before, campaign()));

    campaign()->unit_map()->put_at({}, 3, 4);
    auto fortress = resource<FORTIFICATION>(7);
    fortress->set_destroy_on_overrun(true);
    level(5, 12, 2);
    before = model::deep_copy(campaign());
    bool written_at_once = false;
    show([&](DialogDriver& d) {
        d.tick(check).step(bar4, line_up).then([&](platform::Dialog&) {
            // The tick and the level reach the fortress while the dialog is open; Cancel still
            // restores both.
            written_at_once = !fortress->destroy_on_overrun() && fortress->level() == 1;
        });
    });
    EXPECT_TRUE(written_at_once);
    EXPECT_TRUE(model::deep_equal(before, campaign()));
    // OK keeps what the box wrote.
    show([](DialogDriver& d) { d.tick(check); }, true);
    EXPECT_FALSE(fortress->destroy_on_overrun());
}

// The command empties the history before the dialog, so neither answer
// leaves an undo step that could take the dialog's values back or put them
// in again.
TEST_F(Properties, NeitherCancelNorOkLeavesAnUndoStep) {
    auto tanks = unit(10);
    level(1, 1, 3);
    // An undo step and a redo step exist before the dialog opens, so that finding both counts at 0
    // afterwards shows they were emptied.
    editor.history.set_undo_point(campaign());
    tanks->set_strength(6);
    editor.history.set_redo_point(campaign());
    ASSERT_TRUE(editor.history.can_undo());
    const auto before = model::deep_copy(campaign());

    show([](DialogDriver& d) { d.step(bar4, line_up); });
    EXPECT_TRUE(model::deep_equal(before, campaign()));
    EXPECT_EQ(editor.history.undo_count(), 0u);
    EXPECT_EQ(editor.history.redo_count(), 0u);

    show([](DialogDriver& d) { d.step(bar4, line_up); }, true);
    // OK keeps the level change yet still leaves no history.
    EXPECT_FALSE(model::deep_equal(before, campaign())) << "OK keeps what the level wrote";
    EXPECT_EQ(editor.history.undo_count(), 0u);
    EXPECT_EQ(editor.history.redo_count(), 0u);
}

// ---- Picture and lost surfaces -------------------------------------------------------------

class PictureSurfaces : public render::WindowSurfaces {
public:
    // Gives the surfaces a 1024 by 768 display with 32 bits per pixel, and a DirectDraw object
    // built on it.
    PictureSurfaces() : display(1024, 768, 32) { dd_ = std::make_shared<platform::DirectDraw>(display); }
    // The sheets the tests draw from, and the map surface they lose.
    using WindowSurfaces::map_surface_;
    using WindowSurfaces::three_d_flag_sprite_array_;
    using WindowSurfaces::three_d_flag_surface_;
    using WindowSurfaces::unit_sprite_array_;
    using WindowSurfaces::unit_surface_;
    // Surfaces are released while display and screen are still alive.
    ~PictureSurfaces() override { release_surfaces(); }

    platform::Display display;
    // The device context draws into the display's buffer; client_dc hands it out as the surface's
    // screen.
    std::unique_ptr<platform::DeviceContext> screen = platform::DeviceContext::on_buffer(display.buffer());

protected:
    // These overrides give fixed window facts and make every screen-drawing hook do nothing, so
    // only the dialog's own picture drawing produces pixels.
    bool video_acceleration() const override { return false; }
    std::int32_t main_window_width() const override { return 1024; }
    std::int32_t main_window_height() const override { return 768; }
    platform::Rect game_rect() const override { return {0, 0, 1024, 768}; }
    bool initialized() const override { return true; }
    std::uintptr_t window_handle() const override { return 1; }
    std::string execution_path() const override { return "/"; }
    std::string bitmap_path(const std::string& name) const override { return name; }
    bool menu_item_checked(int) const override { return false; }
    platform::DeviceContext& client_dc() override { return *screen; }
    std::int32_t mini_map_pixel_width() const override { return 1; }
    std::int32_t mini_map_pixel_height() const override { return 1; }
    void log_fatal_error(const std::string&, const std::string&, support::FailureKind) override {}
    void log_error(const std::string&, const std::string&) override {}
    bool window_visible() const override { return true; }
    bool die_error_raised() const override { return false; }
    void draw_black_map_box_to_screen() override {}
    void draw_map_to_screen() override {}
    void draw_current_sprite(const model::GAME_OBJECT*) override {}
    void draw_sprite_array_box_to_screen() override {}
    void draw_sprite_array() override {}
    std::int32_t palette_scroll_position() const override { return 0; }
    model::GAME_OBJECT* last_sprite_selected() const override { return nullptr; }
    void draw_map_position_text_to_screen(std::int32_t, std::int32_t) override {}
    platform::Point last_map_position() const override { return {}; }
};

// Magenta is the key colour; the two inks differ from it and from each other, so a sampled pixel
// tells which sheet it came from.
constexpr platform::COLORREF key = platform::colorref(255, 0, 255);
constexpr platform::COLORREF unit_ink = platform::colorref(10, 200, 30);
constexpr platform::COLORREF flag_ink = platform::colorref(200, 20, 20);

// A sheet of cells of w by h, each key-coloured left of `ink_from` and in
// its top row, inked elsewhere.
platform::SurfaceRef sheet(platform::DirectDraw& screen, std::int32_t cells, std::int32_t w, std::int32_t h,
                           std::int32_t ink_from, platform::COLORREF ink) {
    // A 24-bit image with cells side by side. The top row and the columns before ink_from in each
    // cell are key, the rest ink: a 77-wide cell with ink_from 45 is key in columns 0 to 44 and
    // inked in columns 45 to 76.
    platform::Dib dib;
    dib.width = w * cells;
    dib.height = h;
    dib.bits_per_pixel = 24;
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < dib.width; ++x) dib.pixels.push_back(y == 0 || x % w < ink_from ? key : ink);
    using namespace platform;
    // The surface is created offscreen in system memory, with the image's width and height.
    const SurfaceDescription d{DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, dib.width, h,
                               DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY};
    return screen.create_surface_from_dib(dib, d);
}

class FakePictures : public dialogs::MapPictures {
public:
    FakePictures() {
        // Counters inked on their right half only, so that a flag behind
        // them shows on the left.
        s.unit_surface_ = sheet(*s.dd(), 8, 77, 71, 45, unit_ink);
        // Sprite arrays match the sheets: 8 cells of 77 by 71 for counters, and 70 cells of 37 by
        // 36 for flags.
        s.unit_sprite_array_ = SPRITE_ARRAY::make(77 * 8, 71, 77, 71);
        s.three_d_flag_surface_ = sheet(*s.dd(), 70, 37, 36, 1, flag_ink);
        s.three_d_flag_sprite_array_ = SPRITE_ARRAY::make(37 * 70, 36, 37, 36);
        make_map_surface();
    }
    render::WindowSurfaces* surfaces() override { return &s; }
    bool die_error_raised() const override { return false; }
    // The picture code can ask whether it may draw, whether surfaces are lost, and for a restore;
    // each restore is counted and builds a new 8 by 8 map surface.
    bool cooperative_level_usable() override { return s.dd()->test_cooperative_level() == platform::DD_OK; }
    bool lost_surfaces() override { return s.lost_surfaces(); }
    void restore_lost_surfaces() override {
        ++restored;
        make_map_surface();
    }
    void reset_map_surface_data() override {}
    void make_map_surface() {
        using namespace platform;
        s.map_surface_ = s.dd()->create_surface(
            {DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH, 8, 8, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY});
    }

    PictureSurfaces s;
    int restored = 0;
};

class Picture : public Properties {
protected:
    // The dialog draws through these pictures for the fixture's lifetime.
    Picture() { editor.context.pictures = &pictures; }
    // The colours painted left and right in the counter's place.
    std::pair<platform::COLORREF, platform::COLORREF> painted(std::int32_t owner, std::int32_t type) {
        // The counter is an HQ object at index 1 with the chosen type and owner, drawn in the
        // three-d flag style.
        campaign()->unit_map()->put_at({}, 3, 4);
        unit<HQ>(type, 1, owner)->set_index(1);
        editor.checked = {cmd::edit_unit_layer, cmd::three_d_units};
        std::pair<platform::COLORREF, platform::COLORREF> seen;
        show([&](DialogDriver& d) {
            d.then([&](platform::Dialog& w) {
                auto& p = static_cast<dialogs::PROPERTIES_DIALOG&>(w);
                const auto place = p.picture_place(dialogs::PROPERTIES_DIALOG::PictureKind::unit);
                // The dialog is forced to repaint before the pixels are read.
                w.invalidate(true);
                w.deliver_paint();
                auto colour = [&](std::int32_t x, std::int32_t y) {
                    const std::uint32_t rgb = w.client_image().pixel(x, y);
                    // The pixel is read as 0xRRGGBB and turned back into a COLORREF, so it can be
                    // compared with the ink colours.
                    return platform::colorref((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
                };
                // Sampled 10 pixels down, below the key row. x + 12 falls in the counter's key
                // columns, where a flag behind it would show, and x + 60 falls in its ink.
                seen = {colour(place.at.x + 12, place.at.y + 10), colour(place.at.x + 60, place.at.y + 10)};
            });
        });
        return seen;
    }
    FakePictures pictures;
};

TEST_F(Picture, AMinorHqWithTheThreeDFlagStyleShowsTheFlagBehindItsCounter) {
    // Minor 20's HQ of type 0 shows the flag's ink on the left and the counter's on the right.
    EXPECT_EQ(painted(20, 0), std::make_pair(flag_ink, unit_ink));
    // A major's HQ, or a minor's corps, shows its counter alone.
    EXPECT_NE(painted(1, 0).first, flag_ink);
    EXPECT_EQ(painted(1, 0).second, unit_ink);
    // A minor's object of type 1 shows no flag.
    EXPECT_NE(painted(20, 1).first, flag_ink);
}

TEST_F(Picture, LostSurfacesAreRestoredAtTheNextTick) {
    unit(1);
    int restored_before = -1, restored_after = -1, restored_later = -1;
    show([&](DialogDriver& d) {
        d.then([&](platform::Dialog& w) {
            // Timer 1 ticks every 75 ms. One lost map surface is restored on the first tick; the
            // second tick finds the new surface intact and restores nothing.
            EXPECT_TRUE(w.has_timer(1));
            EXPECT_EQ(w.timer_period(1), 75);
            restored_before = pictures.restored;
            pictures.s.map_surface()->force_lost();
            w.deliver_timer(1);
            restored_after = pictures.restored;
            w.deliver_timer(1);
            restored_later = pictures.restored;
        });
    });
    EXPECT_EQ(restored_before, 0);
    EXPECT_EQ(restored_after, 1);
    EXPECT_EQ(restored_later, 1);
}

}  // namespace
}  // namespace dialogs_test
