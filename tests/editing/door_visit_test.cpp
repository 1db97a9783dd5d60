// Crafted campaigns and part files on the editor's own window: each one
// value changed in a campaign the editor wrote, once at the value's bound
// and once just beyond it. The campaign is opened (or the part imported),
// saved, opened again, and then every edit layer is chosen and every
// campaign dialog opened and closed. Beyond the bound the value is refused
// with its field named and the open campaign unchanged, or repaired on the
// way in; at the bound the campaign opens, saves and opens again equal.
// Nothing ends the program, and no failure box comes on the visit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/parts/campaign_parts.hpp"
#include "dialogs/parts/import_data_dialog.hpp"
#include "editing/campaign_dialog_commands.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/records/diplomacy.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "model/records/unit.hpp"
#include "model/records/unit_build_struct.hpp"
#include "model/records/weather.hpp"
#include "platform/buttons.hpp"
#include "store/files.hpp"
#include "door_visit_fixture.hpp"

using namespace editing_test;
using namespace model;
namespace cmd = texts::command;
namespace answer = platform::answer;
namespace fs = std::filesystem;

namespace {

// One stored field: how to set it in a campaign, the value at its bound and
// the values beyond it, and the part file that holds it.
struct Row {
    const char* name;
    // What a refusal names: "CLASS.attribute".
    const char* field;
    double bound;
    std::vector<double> beyond;
    // Sets the value in a campaign the editor wrote.
    std::function<void(CAMPAIGN&, double)> set;
    // Whether the campaign now holds the field within its bound (a repair
    // may also have taken the value away).
    std::function<bool(const CAMPAIGN&)> in_range;
    // The box of the part file that holds the field; 0 for none.
    int part = 0;
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t base_zones = 2;

COUNTRY& country(CAMPAIGN& c, std::int32_t id) { return *c.country_array()->item(id); }
const COUNTRY& country(const CAMPAIGN& c, std::int32_t id) { return *c.country_array()->item(id); }
TILE& tile_of(const CAMPAIGN& c, std::int32_t x, std::int32_t y) {
    return static_cast<TILE&>(*c.tile_map()->item_at(x, y));
}
std::int32_t width(const CAMPAIGN& c) { return c.tile_map()->width(); }
std::int32_t height(const CAMPAIGN& c) { return c.tile_map()->height(); }
bool on_map(const CAMPAIGN& c, std::int32_t x, std::int32_t y) { return c.tile_map()->valid(x, y); }
bool on_map(const CAMPAIGN& c, const Ref<MAP_POSITION>& p) { return !p || on_map(c, p->x(), p->y()); }
bool all_on_map(const CAMPAIGN& c, const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& list) {
    if (!list) return true;
    for (std::int32_t i = 1; i <= list->count(); ++i)
        if (!on_map(c, list->i_th(i))) return false;
    return true;
}
using PositionList = Ref<LINKED_LIST<Ref<MAP_POSITION>>>;
using Positions = std::function<PositionList(const COUNTRY&)>;
// Every country's list of a kind, on the map.
bool every_country(const CAMPAIGN& c, const Positions& list) {
    for (std::int32_t id = 1; id <= 65; ++id)
        if (!all_on_map(c, list(country(c, id)))) return false;
    return true;
}

// The ship of country 1 the unit rows change, on the sea at (2, 2).
constexpr std::int32_t ship_x = 2, ship_y = 2;
UNIT* ship(const CAMPAIGN& c) { return dynamic_cast<UNIT*>(c.unit_map()->item_at(ship_x, ship_y).get()); }

std::int32_t zones(const CAMPAIGN& c) { return c.weather_zone_list() ? c.weather_zone_list()->count() : 0; }

// Every weather map value names a zone of the list, or none.
bool weather_in_range(const CAMPAIGN& c) {
    const auto& map = *c.weather_map();
    for (std::int32_t y = 0; y < map.height(); ++y)
        for (std::int32_t x = 0; x < map.width(); ++x)
            if (map.item_at(x, y) < 0 || map.item_at(x, y) > zones(c)) return false;
    return true;
}

// A list of n integers or reals, from the campaign's own.
template <class E>
void resize(LINKED_LIST<E>& list, std::int32_t n) {
    while (list.count() > n) list.remove_i_th(list.count());
    while (list.count() < n) list.extend(list.count() > 0 ? list.last() : E{});
}

Ref<MAP_TEXT> a_text(bool font, bool string) {
    return MAP_TEXT::make(string ? STRING_8::make("Somme") : Ref<STRING_8>(),
                          font ? FONT::make(STRING_8::make("Sans"), 10, 400, false) : Ref<FONT>(), 0, 0,
                          KRO_COLOR_REF::make(0), KRO_COLOR_REF::make(0xFFFFFF), false, false, false, false);
}

class DoorVisit : public VisitFixture {
protected:
    DoorVisit() : VisitFixture("door visit") {
        declare_visit(Depth::dialogs_and_export, true);
        // The campaign the rows change: a new campaign with a ship of
        // country 1 and two weather zones, as the editor writes it.
        const Ref<CAMPAIGN>& c = window->campaign();
        c->unit_map()->put_at(UNIT::make(2, 16, 1, 1, 0, 1), ship_x, ship_y);
        for (std::int32_t zone = 1; zone <= base_zones; ++zone) {
            c->weather_zone_list()->extend(WEATHER::make());
            c->weather_map()->put_at(zone, zone, 1);
        }
    }
    void SetUp() override {
        session->answer_save_file(file());
        window->on_menu_command(cmd::save);
        base = ref_cast<CAMPAIGN>(store::retrieve(file()));
        ASSERT_TRUE(base) << boxes_since(0);
    }
    // Every kind of step of the rows' visits took effect at least once.
    void TearDown() override {
        std::printf("%s", reach.table().c_str());
        EXPECT_EQ(reach.every_kind_took_effect(), "");
    }

    // The pop-up menu's dialogs on the objects the rows change: the
    // properties of the ship, a resource, a river piece, a text and a tile,
    // the weather zone and owner pickers.
    const std::vector<PopUp> pop_ups{
        {cmd::edit_unit_layer, cmd::properties, ship_x, ship_y},
        {cmd::edit_resource_layer, cmd::properties, 3, 3},
        {cmd::edit_river_layer, cmd::properties, 3, 3},
        {cmd::edit_text_layer, cmd::properties, 4, 4},
        {cmd::edit_tile_layer, cmd::properties, 1, 1},
        {cmd::edit_weather_layer, cmd::set_weather_zone, 3, 1},
        {cmd::edit_tile_layer, cmd::set_tile_owner_controller, 1, 1},
    };

    // The campaign of the row's value, written to the visit file and opened.
    void open_value(const Row& row, double value, bool at_bound) {
        const std::string what = std::string(row.name) + (at_bound ? " at its bound" : " beyond it") + " (" +
                                 std::to_string(value) + ")";
        SCOPED_TRACE(what);
        const Ref<CAMPAIGN> k = deep_copy(base);
        row.set(*k, value);
        ASSERT_TRUE(store::independent_store(*k, file()));
        release_graph(k);
        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        std::string box;
        const Outcome opened = open(what + ", Open", &box);
        if (opened == Outcome::refused) {
            EXPECT_FALSE(at_bound) << "refused: " << box;
            EXPECT_NE(box.find(row.field), std::string::npos) << "the refusal names " << row.field << ":\n" << box;
            EXPECT_TRUE(deep_equal(window->campaign(), before)) << "the open campaign changed";
        } else if (opened == Outcome::opened) {
            EXPECT_TRUE(row.in_range(*window->campaign())) << "taken and not repaired";
            save_open_and_visit(what, pop_ups);
            EXPECT_TRUE(finished || ended) << "the visit stopped early, at " << last_step;
        }
        release_graph(before);
    }

    // The row's part file of the value, imported into the campaign the
    // editor wrote.
    void import_value(const Row& row, double value, bool at_bound) {
        const dialogs::CampaignPart& part = dialogs::campaign_part(row.part);
        const std::string what = std::string(row.name) + " in " + std::string(part.file_name) +
                                 (at_bound ? " at its bound" : " beyond it") + " (" + std::to_string(value) + ")";
        SCOPED_TRACE(what);
        ASSERT_TRUE(store::independent_store(*base, file()));
        if (open(what + ", Open of the campaign") != Outcome::opened) return;
        const Ref<CAMPAIGN> k = deep_copy(base);
        row.set(*k, value);
        write_part(*k, row.part);
        release_graph(k);

        const Ref<CAMPAIGN> before = deep_copy(window->campaign());
        std::string shown;
        switch (import_part(row.part, what, shown)) {
        case Imported::ended:
            break;
        case Imported::not_offered:
            EXPECT_FALSE(at_bound) << "the part is not offered";
            EXPECT_TRUE(deep_equal(window->campaign(), before)) << "the open campaign changed";
            break;
        case Imported::refused: {
            EXPECT_FALSE(at_bound) << "refused: " << shown;
            // The part's record may be an export record of another class.
            const std::string attribute = std::string(row.field).substr(std::string(row.field).find('.'));
            const bool named = shown.find(attribute) != std::string::npos ||
                               (part.is_map() && shown.find(test_text("#IMPORT_EXPORT_ERROR_PART_1=")) != std::string::npos);
            EXPECT_TRUE(named) << "the refusal names " << attribute << ":\n" << shown;
            EXPECT_TRUE(deep_equal(window->campaign(), before)) << "the open campaign changed";
            break;
        }
        case Imported::taken:
            EXPECT_TRUE(row.in_range(*window->campaign())) << "taken and not repaired";
            save_open_and_visit(what, pop_ups);
            EXPECT_TRUE(finished || ended) << "the visit stopped early, at " << last_step;
            break;
        }
        release_graph(before);
    }

    void run(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            open_value(row, row.bound, true);
            for (double v : row.beyond) open_value(row, v, false);
            if (!row.part) continue;
            import_value(row, row.bound, true);
            for (double v : row.beyond) import_value(row, v, false);
        }
    }

    Ref<CAMPAIGN> base;
};

// ---- The tables ----

Row centre_list(const char* name, const char* field, Positions list, int part) {
    return {name, field, 0, {1},
            [list](CAMPAIGN& c, double beyond) {
                // Country 1's list: its last tile, or the first column past the map.
                const std::int32_t x = width(c) - 1 + std::int32_t(beyond);
                list(country(c, 1))->extend(MAP_POSITION::make(x, height(c) - 1));
            },
            [list](const CAMPAIGN& c) { return every_country(c, list); }, part};
}

TEST_F(DoorVisit, PositionsOnTheMap) {
    run({
        centre_list("a capital", "MAP_POSITION.x", [](const COUNTRY& k) { return k.capitals_list(); }, 11),
        centre_list("an industrial centre", "MAP_POSITION.x", [](const COUNTRY& k) { return k.industrial_centers_list(); }, 12),
        centre_list("a supply centre", "MAP_POSITION.x", [](const COUNTRY& k) { return k.supply_centers_list(); }, 38),
        {"the map centre", "MAP_POSITION.y", 0, {1},
         [](CAMPAIGN& c, double beyond) {
             c.set_center_position(MAP_POSITION::make(width(c) - 1, height(c) - 1 + std::int32_t(beyond)));
         },
         [](const CAMPAIGN& c) { return on_map(c, c.center_position()); }, 20},
        {"an initial-unit entry", "DATA_MAP_ENTRY.x", 0, {1, 5000},
         [](CAMPAIGN& c, double beyond) {
             country(c, 1).initial_units_list()->extend(
                 DATA_MAP_ENTRY::make(Ref<GAME_OBJECT>(ship(c)), width(c) - 1 + std::int32_t(beyond), ship_y));
         },
         [](const CAMPAIGN& c) {
             const auto& list = country(c, 1).initial_units_list();
             for (std::int32_t i = 1; list && i <= list->count(); ++i)
                 if (!on_map(c, list->i_th(i)->x(), list->i_th(i)->y())) return false;
             return true;
         }},
    });
}

TEST_F(DoorVisit, UnitValuesAndBuildTables) {
    run({
        {"a unit's strength", "UNIT.strength_e", 0, {-1},
         [](CAMPAIGN& c, double v) { ship(c)->set_strength(std::int32_t(v)); },
         [](const CAMPAIGN& c) { return !ship(c) || ship(c)->strength() >= 0; }},
        {"a unit's strength, high", "UNIT.strength_e", 100, {101},
         [](CAMPAIGN& c, double v) { ship(c)->set_strength(std::int32_t(v)); },
         [](const CAMPAIGN& c) { return !ship(c) || ship(c)->strength() <= 100; }},
        {"a unit's experience", "UNIT.experience_e", 5, {6, 101, nan},
         [](CAMPAIGN& c, double v) { ship(c)->set_experience(float(v)); },
         [](const CAMPAIGN& c) { return !ship(c) || (ship(c)->experience() >= 0 && ship(c)->experience() <= 5); }},
        {"a unit's morale", "UNIT.morale_e", 100, {nan, std::numeric_limits<double>::infinity()},
         [](CAMPAIGN& c, double v) { ship(c)->set_morale(float(v)); },
         [](const CAMPAIGN& c) { return !ship(c) || std::isfinite(ship(c)->morale()); }},
        {"a country's unit build information", "COUNTRY.unit_build_info", 1, {0},
         [](CAMPAIGN& c, double present) {
             if (!present) country(c, 1).set_unit_build_info(nullptr);
         },
         [](const CAMPAIGN& c) { return country(c, 1).unit_build_info() != nullptr; }},
        // Rows the door held before.
        {"a unit type", "UNIT.id", 21, {22},
         [](CAMPAIGN& c, double v) { ship(c)->set_id(std::int32_t(v)); },
         [](const CAMPAIGN& c) { return !ship(c) || ship(c)->id() <= 21; }},
        {"a tile's owner", "TILE.country_id", 65, {66},
         [](CAMPAIGN& c, double v) {
             tile_of(c, 1, 1).set_country_id(std::int32_t(v));
             // Save asks a capital of a country that owns a tile.
             country(c, 65).capitals_list()->extend(MAP_POSITION::make(1, 1));
         },
         [](const CAMPAIGN& c) { return tile_of(c, 1, 1).country_id() <= 65; }},
        {"a mobilization", "COUNTRY.mobilization_e", 100, {101},
         [](CAMPAIGN& c, double v) { country(c, 9).set_mobilization(std::int32_t(v)); },
         [](const CAMPAIGN& c) { return country(c, 9).mobilization() <= 100; }, 39},
        {"a build cost", "UNIT_BUILD_STRUCT.cost_array", 9995, {9996, 1898308872},
         [](CAMPAIGN& c, double v) {
             auto& costs = *country(c, 1).unit_build_info()->cost_array();
             for (std::int32_t i = costs.lower(); i <= costs.upper(); ++i)
                 costs.put(E::encoded_integer(std::int32_t(v)), i);
         },
         [](const CAMPAIGN& c) {
             const auto& costs = *country(c, 1).unit_build_info()->cost_array();
             for (std::int32_t i = costs.lower(); i <= costs.upper(); ++i)
                 if (E::decoded_integer(costs.item(i)) > 9995) return false;
             return true;
         },
         14},
    });
}

TEST_F(DoorVisit, MapLayersAndTheirIds) {
    run({
        {"a weather map value", "CAMPAIGN.weather_map", base_zones, {base_zones + 1},
         [](CAMPAIGN& c, double v) { c.weather_map()->put_at(std::int32_t(v), 3, 1); },
         weather_in_range, 6},
        // The zones the weather map names, fewer or none.
        {"the weather zone list", "CAMPAIGN.weather_map", base_zones, {1, 0},
         [](CAMPAIGN& c, double keep) {
             auto& list = *c.weather_zone_list();
             while (list.count() > std::int32_t(keep)) list.remove_i_th(list.count());
         },
         weather_in_range, 22},
        {"a resource id", "RESOURCE.id", 7, {8},
         [](CAMPAIGN& c, double v) {
             auto r = make_ref<RESOURCE>();
             r->set_id(std::int32_t(v));
             r->set_type_id(1);
             c.resource_map()->put_at(r, 3, 3);
         },
         [](const CAMPAIGN& c) {
             const auto* r = dynamic_cast<const RESOURCE*>(c.resource_map()->item_at(3, 3).get());
             return !r || r->id() <= 7;
         },
         4},
        {"a terrain id", "TERRAIN.id", 12, {13},
         [](CAMPAIGN& c, double v) {
             auto t = make_ref<TERRAIN>();
             t->set_id(std::int32_t(v));
             t->set_type_id(1);
             c.terrain_map()->put_at(t, 3, 3);
         },
         [](const CAMPAIGN& c) {
             const auto* t = dynamic_cast<const TERRAIN*>(c.terrain_map()->item_at(3, 3).get());
             return !t || t->id() <= 12;
         },
         3},
        {"a river's edge mask", "TERRAIN.edge_id", 255, {256, 1000000},
         [](CAMPAIGN& c, double v) {
             auto t = make_ref<TERRAIN>();
             t->set_id(1);
             t->set_type_id(1);
             t->set_edge_id(std::int32_t(v));
             c.river_map()->put_at(t, 3, 3);
         },
         [](const CAMPAIGN& c) {
             const auto* t = dynamic_cast<const TERRAIN*>(c.river_map()->item_at(3, 3).get());
             return !t || t->edge_id() <= 255;
         },
         2},
        {"the river map's size", "CAMPAIGN.river_map", 0, {1},
         [](CAMPAIGN& c, double more) {
             c.set_river_map(MAP<Ref<GAME_OBJECT>>::make(width(c) + std::int32_t(more), height(c)));
         },
         [](const CAMPAIGN& c) { return c.river_map()->width() == width(c); }, 2},
        {"the weather map's size", "CAMPAIGN.weather_map", 0, {1},
         [](CAMPAIGN& c, double more) {
             c.set_weather_map(MAP<std::int32_t>::make(width(c), height(c) + std::int32_t(more)));
         },
         [](const CAMPAIGN& c) { return c.weather_map()->height() == height(c); }, 6},
        {"a map text's font", "MAP_TEXT.font", 1, {0},
         [](CAMPAIGN& c, double font) { c.text_map()->put_at(a_text(font != 0, true), 4, 4); },
         [](const CAMPAIGN& c) { return !c.text_map()->item_at(4, 4) || c.text_map()->item_at(4, 4)->font(); }, 34},
        // Offsets are added to the tile's pixel position.
        {"a map text's vertical offset", "MAP_TEXT.vertical", 32767, {32768, std::numeric_limits<std::int32_t>::max()},
         [](CAMPAIGN& c, double v) {
             auto t = a_text(true, true);
             t->set_vertical(std::int32_t(v));
             c.text_map()->put_at(t, 4, 4);
         },
         [](const CAMPAIGN& c) {
             const auto& t = c.text_map()->item_at(4, 4);
             return !t || (t->vertical() >= -32767 && t->vertical() <= 32767);
         },
         34},
        {"a map text's horizontal offset", "MAP_TEXT.horizontal", -32767, {-32768, std::numeric_limits<std::int32_t>::min()},
         [](CAMPAIGN& c, double v) {
             auto t = a_text(true, true);
             t->set_horizontal(std::int32_t(v));
             c.text_map()->put_at(t, 4, 4);
         },
         [](const CAMPAIGN& c) {
             const auto& t = c.text_map()->item_at(4, 4);
             return !t || (t->horizontal() >= -32767 && t->horizontal() <= 32767);
         },
         34},
        // Every reader takes a tile from each cell.
        {"a tile map cell", "CAMPAIGN.tile_map", 1, {0},
         [](CAMPAIGN& c, double tile) {
             if (!tile) c.tile_map()->put_at(nullptr, 5, 5);
         },
         [](const CAMPAIGN& c) { return c.tile_map()->item_at(5, 5) != nullptr; }, 1},
        // A zone's climate picks its units' pictures.
        {"a weather zone's climate", "WEATHER.zone", 2, {3, std::numeric_limits<std::int32_t>::max()},
         [](CAMPAIGN& c, double v) { c.weather_zone_list()->i_th(1)->set_zone(std::int32_t(v)); },
         [](const CAMPAIGN& c) {
             const auto& zone = c.weather_zone_list()->i_th(1);
             return !zone || (zone->zone() >= 0 && zone->zone() <= 2);
         },
         22},
        // The view shows the map less half a tile at each edge.
        {"the tile map's width", "CAMPAIGN.tile_map", 10, {1},
         [](CAMPAIGN& c, double w) {
             if (w < 2) c.tile_map()->resize_map(std::int32_t(w), height(c));
         },
         [](const CAMPAIGN& c) { return width(c) >= 2; }, 1},
        {"a map text's string", "MAP_TEXT.text", 1, {0},
         [](CAMPAIGN& c, double string) { c.text_map()->put_at(a_text(true, string != 0), 4, 4); },
         [](const CAMPAIGN& c) {
             return !c.text_map()->item_at(4, 4) || c.text_map()->item_at(4, 4)->text_string();
         },
         34},
    });
}

TEST_F(DoorVisit, RuleListsAndTheirValues) {
    run({
        {"the diplomacy chits", "DIPLOMACY.chit_array", 65, {3},
         [](CAMPAIGN& c, double n) { country(c, 1).diplomacy()->set_chit_array(ARRAY<std::int32_t>::make(1, std::int32_t(n))); },
         [](const CAMPAIGN& c) {
             const auto& a = country(c, 1).diplomacy()->chit_array();
             return a && a->lower() == 1 && a->upper() == 65;
         },
         18},
        {"the movement cost list", "CAMPAIGN.movement_cost_list", 22, {5},
         [](CAMPAIGN& c, double n) { resize(*c.movement_cost_list(), std::int32_t(n)); },
         [](const CAMPAIGN& c) { return c.movement_cost_list()->count() == 22; }, 26},
        {"the combat list", "CAMPAIGN.combat_list", 18, {2},
         [](CAMPAIGN& c, double n) { resize(*c.combat_list(), std::int32_t(n)); },
         [](const CAMPAIGN& c) { return c.combat_list()->count() == 18; }, 27},
        // The last entry is a percentage, 0 to 100; the first a terrain's
        // cost, from -1 (impassable).
        {"a movement cost, high", "CAMPAIGN.movement_cost_list", 100, {101, 1e9},
         [](CAMPAIGN& c, double v) { c.movement_cost_list()->put_i_th(std::int32_t(v), 22); },
         [](const CAMPAIGN& c) { return c.movement_cost_list()->i_th(22) <= 100; }, 26},
        {"a movement cost, low", "CAMPAIGN.movement_cost_list", -1, {-2, -5},
         [](CAMPAIGN& c, double v) { c.movement_cost_list()->put_i_th(std::int32_t(v), 1); },
         [](const CAMPAIGN& c) { return c.movement_cost_list()->i_th(1) >= -1; }, 26},
    });
}

}  // namespace
