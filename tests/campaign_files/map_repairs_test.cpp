/*
 * Tests the repair table, which maps each editing action to an ordered list of integrity routines,
 * and checks that running it matches calling those routines by hand. faulty_campaign builds a 14
 * by 10 map with something wrong in every layer, while valid_campaign builds a small map that
 * needs no repair. kind_rows spells out the expected routine names for each EditKind, compared
 * with repairs_after through repair_name. The other tests compare whole campaigns with deep_equal
 * after run_repair or run_repairs and after the direct calls. Each campaign is wrapped in an
 * Engine, which supplies the GAME that the unit, tile and mirror routines take.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "campaign_files/map_repairs.hpp"
#include "campaign_files/unit_mirror_status.hpp"
#include "repairs_fixture.hpp"

using namespace repairs_test;
using namespace campaign_files;

namespace {

// Size of the faulty map; every routine called on faulty_campaign must be given these bounds, not
// the fixture's W and H.
constexpr std::int32_t MW = 14, MH = 10;

// A map with something wrong in every layer: owners, surfaces, entries and
// numbers cycle through their values at different strides.
Ref<CAMPAIGN> faulty_campaign() {
    // Countries 12 and 1 to 2 get non-default alignment, parent, mobilization, war and objectives
    // settings before the map is filled.
    auto c = campaign_of(MW, MH);
    country(c, 12).set_alignment(1);
    country(c, 12).set_parent_id(1);
    country(c, 12).set_mobilization(100);
    at_war(c, 1, 2);
    c->set_objectives(true);
    const std::int32_t owners[] = {0, 1, 2, 7, 12, 13, 1, 2};
    // n numbers the cells row by row, and each layer below tests n against its own modulus so the
    // errors fall on different cells. For n = 0 at (0, 0) the cell gets tile type 1, owner and
    // controller 0, river terrain(1, 0) and no terrain entry. It also gets road id 0, resource(0,
    // 1), unit(1, 1, 7, 270) and weather -2.
    std::int32_t n = 0;
    for (std::int32_t y = 0; y < MH; ++y)
        for (std::int32_t x = 0; x < MW; ++x, ++n) {
            TILE& t = tile(c, x, y);
            t.set_type_id(1 + n % 3);
            t.set_country_id(owners[n % 8]);
            // Owner steps through owners every cell and controller every third cell, so the two
            // disagree on many tiles.
            t.set_control_id(owners[(n / 3) % 8]);
            if (n % 5 != 4) c->river_map()->put_at(terrain(1 + n % 3, 0), x, y);
            // Terrain on three cells out of four, with third argument -1 where n is a multiple of
            // 11 and 2 elsewhere.
            if (n % 4 != 0) c->terrain_map()->put_at(terrain(1, 1 + n % 9, n % 11 == 0 ? -1 : 2), x, y);
            if (n % 3 == 0) c->road_map()->put_at(terrain(1, n % 13), x, y);
            if (n % 3 == 1) c->rail_map()->put_at(terrain(1, n % 13), x, y);
            if (n % 2 == 0) c->resource_map()->put_at(resource(n % 8, 1 + n % 3), x, y);
            if (n % 3 != 2) {
                // Owner 0 is replaced by 1, so no unit is placed with owner 0.
                const std::int32_t owner = owners[(n / 2) % 8] == 0 ? 1 : owners[(n / 2) % 8];
                auto u = unit(1 + n % 2, owner, n % 7 == 0 ? 7 : -1, 270 + n % 90);
                u->set_exceeded_builds(n % 2);
                c->unit_map()->put_at(u, x, y);
            }
            // Weather numbers cycle through -2 to 4.
            c->weather_map()->put_at(n % 7 - 2, x, y);
        }
    for (std::int32_t id : {1, 2, 12, 13})
        for (std::int32_t k = 0; k < 5; ++k) {
            // x is taken modulo MW + 1, so it can reach 14, one past the last column: for country
            // 2 and k = 4, x = 14 % 15 = 14 and y = 6.
            country(c, id).capitals_list()->extend(MAP_POSITION::make((id + 3 * k) % (MW + 1), (id + k) % MH));
            country(c, id).industrial_centers_list()->extend(MAP_POSITION::make((id * k) % MW, k));
            country(c, id).supply_centers_list()->extend(MAP_POSITION::make(k, (id * k) % MH));
        }
    // Country 13 gets two initial units, at (3, 3) and at (0, 4).
    country(c, 13).initial_units_list()->extend(DATA_MAP_ENTRY::make(unit(1, 13, 7), 3, 3));
    country(c, 13).initial_units_list()->extend(DATA_MAP_ENTRY::make(unit(2, 13, 7), 0, 4));
    return c;
}

// The ten routines of a full repair called one by one, in the order the table gives for
// tile_drawn; the unit map check takes the game, the rest take its campaign.
void ten_checks(engine::GAME& game) {
    CAMPAIGN& c = *game.campaign();
    verify_integrity_of_river_map(c, MW, MH);
    verify_integrity_of_terrain_map(c, MW, MH);
    verify_integrity_of_road_map(c, MW, MH);
    verify_integrity_of_rail_map(c, MW, MH);
    verify_integrity_of_resource_map(c, MW, MH);
    verify_integrity_of_unit_map(game, MW, MH);
    verify_integrity_of_weather_map(c, MW, MH);
    verify_integrity_of_capitals_list(c, MW, MH);
    verify_integrity_of_industrial_centers_list(c, MW, MH);
    verify_integrity_of_supply_centers_list(c, MW, MH);
}

// A small campaign in which every layer and list is in repair.
Ref<CAMPAIGN> valid_campaign() {
    // Drawn on the fixture's default map size, with sea around the edge; every entry below sits
    // where the checks accept it, as AValidCampaignPassesUnchanged confirms.
    auto c = campaign_of();
    draw_tiles(c, {"~~~~~~", "~LLBB~", "~LLBB~", "~wLCB~", "~LLBB~", "~~~~~~"});
    c->river_map()->put_at(terrain(1), 1, 1);
    c->terrain_map()->put_at(terrain(1, 3), 2, 2);
    c->road_map()->put_at(terrain(1, 11), 2, 1);
    c->rail_map()->put_at(terrain(1, 12), 3, 2);
    c->resource_map()->put_at(resource(5), 2, 2);
    c->resource_map()->put_at(resource(5), 4, 2);
    c->resource_map()->put_at(resource(4), 1, 2);
    country(c, 1).capitals_list()->extend(MAP_POSITION::make(2, 2));
    country(c, 1).capitals_list()->extend(MAP_POSITION::make(1, 2));
    country(c, 1).industrial_centers_list()->extend(MAP_POSITION::make(2, 2));
    country(c, 2).capitals_list()->extend(MAP_POSITION::make(4, 2));
    country(c, 2).supply_centers_list()->extend(MAP_POSITION::make(4, 2));
    c->unit_map()->put_at(unit(1, 1), 2, 3);
    c->unit_map()->put_at(unit(2, 1), 1, 3);
    c->unit_map()->put_at(unit(1, 2), 4, 1);
    c->weather_map()->put_at(3, 2, 2);
    c->weather_map()->put_at(-1, 3, 3);
    return c;
}

// ---- Which repairs follow which edit ---------------------------------------------------

// The routines as the lists below name them.
namespace routine {
// The strings repair_name must return, matched exactly against kind_rows.
const std::string tiles = "verify_integrity_of_tile_map", river = "verify_integrity_of_river_map",
                  terrain = "verify_integrity_of_terrain_map", road = "verify_integrity_of_road_map",
                  rail = "verify_integrity_of_rail_map", resources = "verify_integrity_of_resource_map",
                  units = "verify_integrity_of_unit_map", weather = "verify_integrity_of_weather_map",
                  capitals = "verify_integrity_of_capitals_list",
                  industrial = "verify_integrity_of_industrial_centers_list",
                  supply = "verify_integrity_of_supply_centers_list", mirror = "verify_mirror_status_of_unit_map",
                  cost = "verify_integrity_of_unit_cost_values",
                  targets = "verify_integrity_of_unit_combat_target_info",
                  unit_research = "verify_integrity_of_unit_research_values",
                  resource_research = "verify_integrity_of_resource_research_values",
                  build = "verify_integrity_of_unit_build_info", movement = "verify_integrity_of_movement_cost_values",
                  combat = "verify_integrity_of_combat_values", add_capitals = "set_capitals_list",
                  add_industrial = "set_industrial_centers_list", add_supply = "set_supply_centers_list",
                  wipe_initial = "wipe_out_initial_units";
}  // namespace routine

using Names = std::vector<std::string>;
// The ten routines of a full repair, in the same order as ten_checks.
const Names ten{routine::river,     routine::terrain, routine::road,     routine::rail,       routine::resources,
                routine::units,     routine::weather, routine::capitals, routine::industrial, routine::supply};
// The layer checks alone, without weather and the three centre lists.
const Names six{routine::river, routine::terrain, routine::road, routine::rail, routine::resources, routine::units};

// a is taken by value, so neither operand changes; b's names follow a's.
Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expected repair names for one edit kind, with a label shown in the failure trace.
struct KindRow {
    EditKind kind;
    const char* edit;
    Names repairs;
};

// Each edit's list as the editing, dialog and file commands give it.
const KindRow kind_rows[] = {
    {EditKind::none, "river, terrain, road, rail or symbol drawn", {}},
    {EditKind::tile_drawn, "tile drawn", ten},
    {EditKind::resource_drawn, "resource drawn", {routine::capitals, routine::industrial, routine::supply}},
    {EditKind::unit_placed, "unit placed", {routine::units, routine::mirror}},
    {EditKind::units_moved, "units moved", {routine::units, routine::mirror}},
    {EditKind::units_moved_with_centres, "resources moved", {routine::units, routine::capitals, routine::industrial, routine::supply, routine::mirror}},
    {EditKind::object_removed, "object removed", ten + Names{routine::mirror}},
    {EditKind::next_palette_tile, "next palette tile", ten + Names{routine::mirror}},
    {EditKind::previous_palette_tile, "previous palette tile",
     {routine::river, routine::terrain, routine::resources, routine::road, routine::rail, routine::units, routine::weather, routine::capitals, routine::industrial, routine::supply, routine::mirror}},
    {EditKind::map_reshaped, "map resized or shifted", ten + Names{routine::mirror}},
    {EditKind::map_entries_deleted, "map entries deleted", six + Names{routine::capitals, routine::industrial, routine::supply}},
    {EditKind::unit_pictures, "after every Delete", {routine::mirror}},
    {EditKind::owner_controller, "owner and controller given", {routine::units, routine::capitals, routine::industrial, routine::supply}},
    {EditKind::owner_controller_dialog, "owner and controller dialog closed", {routine::resource_research}},
    {EditKind::edit_layer_chosen, "edit layer chosen", six},
    {EditKind::map_index_import, "map index imported", Names{routine::tiles} + ten},
    {EditKind::three_d_units, "3-D units switched", {routine::mirror}},
    {EditKind::weather_zones, "weather zone dialog closed", {routine::weather}},
    {EditKind::movement_costs, "movement cost dialog closed", {routine::movement}},
    {EditKind::combat_values, "combat dialog closed", {routine::combat}},
    {EditKind::country_data_map, "country data dialog closed: the map", {routine::mirror}},
    {EditKind::country_data_values, "country data dialog closed: the values",
     {routine::cost, routine::targets, routine::resource_research, routine::unit_research}},
    {EditKind::unit_build_info, "unit build table copied", {routine::build}},
    {EditKind::new_campaign, "new campaign", {routine::mirror}},
    {EditKind::open_read, "campaign read on Open", {routine::mirror}},
    {EditKind::open_checked, "campaign checked on Open", {routine::tiles, routine::mirror, routine::unit_research}},
    {EditKind::store, "Save and Save As", {routine::movement}},
    {EditKind::import_tile_map, "tile map imported", Names{routine::tiles} + six + Names{routine::weather}},
    {EditKind::import_river_map, "river map imported", six},
    {EditKind::import_terrain_map, "terrain map imported", six},
    {EditKind::import_road_map, "road map imported", six},
    {EditKind::import_rail_map, "rail map imported", six},
    {EditKind::import_resource_map, "resource map imported",
     six + Names{routine::weather, routine::resource_research, routine::add_capitals, routine::add_industrial}},
    {EditKind::import_unit_map, "unit map imported",
     Names{routine::wipe_initial} + six + Names{routine::weather, routine::cost, routine::targets, routine::unit_research, routine::mirror, routine::build}},
    {EditKind::import_weather_map, "weather map imported", {routine::weather}},
    {EditKind::import_capitals, "capitals imported", {routine::add_capitals, routine::add_industrial, routine::capitals, routine::industrial}},
    {EditKind::import_industrial_centers, "industrial centres imported", {routine::add_industrial, routine::capitals, routine::industrial}},
    {EditKind::import_supply_centers, "supply centres imported", {routine::add_supply, routine::capitals, routine::supply}},
    {EditKind::import_unit_build_info, "unit build information imported", {routine::build}},
    {EditKind::import_combat_targets, "combat targets imported", {routine::targets, routine::unit_research}},
    {EditKind::import_research, "research imported", {routine::resource_research, routine::unit_research}},
    {EditKind::import_production, "production imported", {routine::cost, routine::targets, routine::unit_research, routine::build}},
    {EditKind::import_movement_costs, "movement costs imported", {routine::movement}},
    {EditKind::import_combat_values, "combat values imported", {routine::combat}},
};

// Each row must match repairs_after exactly, order and repeats included; the previous palette tile
// row, for one, lists resources before road and rail, unlike ten.
TEST(RepairTable, EachEditIsFollowedByItsRepairsInTheirOrder) {
    std::set<EditKind> seen;
    for (const KindRow& row : kind_rows) {
        SCOPED_TRACE(row.edit);
        Names names;
        for (Repair r : repairs_after(row.kind)) names.emplace_back(repair_name(r));
        EXPECT_EQ(names, row.repairs);
        // The sweep below walks the integers from none to import_combat_values, so it finds a
        // missing row only if the enumerators are contiguous in that range.
        seen.insert(row.kind);
    }
    // Every kind of edit has its row above.
    for (auto k = static_cast<int>(EditKind::none); k <= static_cast<int>(EditKind::import_combat_values); ++k)
        EXPECT_TRUE(seen.count(static_cast<EditKind>(k))) << "edit kind " << k << " has no row";
}

// One repair run by the table does what its routine does, on a campaign
// with something wrong in every layer; the routines that fill the centre
// lists from the map get it repaired, with its lists emptied.
TEST(RepairTable, EachRepairRunsItsOwnRoutine) {
    // Each routine called as itself, on the game's campaign over a w by h map.
    using Call = std::function<void(engine::GAME&, CAMPAIGN&, std::int32_t, std::int32_t)>;
// Adapts a routine taking (CAMPAIGN&, w, h) to the common Call signature, ignoring the game; the
// next macro does the same for routines taking the game.
#define CAMPAIGN_ROUTINE(r) [](engine::GAME&, CAMPAIGN& c, std::int32_t w, std::int32_t h) { r(c, w, h); }
#define GAME_ROUTINE(r) [](engine::GAME& g, CAMPAIGN&, std::int32_t w, std::int32_t h) { r(g, w, h); }
    // Each Repair paired with its routine called directly; mirror_status is called with true, and
    // wipe_out_initial_units takes no bounds.
    const std::pair<Repair, Call> routines[] = {
        {Repair::tile_map, GAME_ROUTINE(verify_integrity_of_tile_map)},
        {Repair::river_map, CAMPAIGN_ROUTINE(verify_integrity_of_river_map)},
        {Repair::terrain_map, CAMPAIGN_ROUTINE(verify_integrity_of_terrain_map)},
        {Repair::road_map, CAMPAIGN_ROUTINE(verify_integrity_of_road_map)},
        {Repair::rail_map, CAMPAIGN_ROUTINE(verify_integrity_of_rail_map)},
        {Repair::resource_map, CAMPAIGN_ROUTINE(verify_integrity_of_resource_map)},
        {Repair::unit_map, GAME_ROUTINE(verify_integrity_of_unit_map)},
        {Repair::weather_map, CAMPAIGN_ROUTINE(verify_integrity_of_weather_map)},
        {Repair::capitals_list, CAMPAIGN_ROUTINE(verify_integrity_of_capitals_list)},
        {Repair::industrial_centers_list, CAMPAIGN_ROUTINE(verify_integrity_of_industrial_centers_list)},
        {Repair::supply_centers_list, CAMPAIGN_ROUTINE(verify_integrity_of_supply_centers_list)},
        {Repair::mirror_status,
         [](engine::GAME& g, CAMPAIGN&, std::int32_t, std::int32_t) { verify_mirror_status_of_unit_map(g, true); }},
        {Repair::set_capitals_list, CAMPAIGN_ROUTINE(set_capitals_list)},
        {Repair::set_industrial_centers_list, CAMPAIGN_ROUTINE(set_industrial_centers_list)},
        {Repair::set_supply_centers_list, CAMPAIGN_ROUTINE(set_supply_centers_list)},
        {Repair::wipe_out_initial_units,
         [](engine::GAME&, CAMPAIGN& c, std::int32_t, std::int32_t) { wipe_out_initial_units(c); }},
    };
#undef CAMPAIGN_ROUTINE
#undef GAME_ROUTINE
    // Lists emptied on a campaign in repair: the adding routines have
    // capitals to find.
    const auto without_lists = [] {
        // Starts from the valid campaign, so the set_ routines find capitals and centres on the
        // map to add back into the emptied lists.
        auto c = valid_campaign();
        for (std::int32_t id : {1, 2}) {
            country(c, id).capitals_list()->wipe_out();
            country(c, id).industrial_centers_list()->wipe_out();
            country(c, id).supply_centers_list()->wipe_out();
        }
        return c;
    };
    for (const auto& [repair, call] : routines) {
        SCOPED_TRACE(std::string(repair_name(repair)));
        // The three set_ repairs start from the emptied small map with W by H bounds; all the
        // others start from faulty_campaign with MW by MH.
        const bool adds = repair == Repair::set_capitals_list || repair == Repair::set_industrial_centers_list ||
                          repair == Repair::set_supply_centers_list;
        const auto start = adds ? without_lists : faulty_campaign;
        // Two separately built campaigns, one per path, so neither run sees the other's changes.
        auto by_table = start(), by_routine = start();
        Engine e_table(by_table), e_routine(by_routine);
        const std::int32_t w = adds ? W : MW, h = adds ? H : MH;
        // Here run_repair is given true as the third option, while the repair helper below passes
        // false.
        run_repair(repair, *e_table, {w, h, true});
        call(*e_routine, *by_routine, w, h);
        // Ensures the routine changed something, so the equality below is not satisfied by two
        // untouched copies.
        EXPECT_FALSE(deep_equal(by_routine, start())) << "the routine had something to do";
        EXPECT_TRUE(deep_equal(by_table, by_routine));
    }
}

// Runs the whole list for one edit kind, by default over the faulty map's bounds.
void repair(EditKind kind, engine::GAME& game, std::int32_t w = MW, std::int32_t h = MH) {
    run_repairs(kind, game, {w, h, false});
}

TEST(FullRepair, EqualsTheTenChecksInTheirOrder) {
    auto repaired = faulty_campaign();
    auto checked = faulty_campaign();
    ASSERT_TRUE(deep_equal(repaired, checked));
    Engine e_repaired(repaired), e_checked(checked);
    repair(EditKind::tile_drawn, *e_repaired);
    ten_checks(*e_checked);
    EXPECT_TRUE(deep_equal(repaired, checked));
    // The engine's log also stays empty through the full repair.
    EXPECT_TRUE(e_repaired.log.empty());
    // It had something to do.
    EXPECT_FALSE(deep_equal(repaired, faulty_campaign()));
}

TEST(FullRepair, TheLayerChangesSixChecksEqualTheirOrder) {
    auto joined = faulty_campaign();
    auto apart = faulty_campaign();
    Engine e_joined(joined), e_apart(apart);
    // The six layer checks run by the table must equal the same six run by hand in order.
    repair(EditKind::edit_layer_chosen, *e_joined);
    CAMPAIGN& c = *apart;
    verify_integrity_of_river_map(c, MW, MH);
    verify_integrity_of_terrain_map(c, MW, MH);
    verify_integrity_of_road_map(c, MW, MH);
    verify_integrity_of_rail_map(c, MW, MH);
    verify_integrity_of_resource_map(c, MW, MH);
    verify_integrity_of_unit_map(*e_apart, MW, MH);
    // Cell (1, 0) is n = 1 in faulty_campaign, whose weather is 1 % 7 - 2 = -1, and it must still
    // hold what was first written.
    EXPECT_TRUE(deep_equal(joined, apart));
    // The weather layer is not among them.
    EXPECT_EQ(joined->weather_map()->item_at(1, 0), faulty_campaign()->weather_map()->item_at(1, 0));
}

TEST(FullRepair, RunningTwiceEqualsRunningOnce) {
    auto c = faulty_campaign();
    Engine e(c);
    // A second full repair right after the first must change nothing.
    repair(EditKind::tile_drawn, *e);
    const Ref<CAMPAIGN> once = deep_copy(c);
    repair(EditKind::tile_drawn, *e);
    EXPECT_TRUE(deep_equal(once, c));
    repair(EditKind::resource_drawn, *e);
    repair(EditKind::edit_layer_chosen, *e);
    // The tile map check is not in tile_drawn's list, so it runs on its own; once it has settled
    // the campaign, a second tile map check followed by a full repair must leave it unchanged.
    verify_integrity_of_tile_map(*e, MW, MH);
    const Ref<CAMPAIGN> settled = deep_copy(c);
    verify_integrity_of_tile_map(*e, MW, MH);
    repair(EditKind::tile_drawn, *e);
    EXPECT_TRUE(deep_equal(settled, c));
}

TEST(FullRepair, AValidCampaignPassesUnchanged) {
    auto c = valid_campaign();
    const Ref<CAMPAIGN> before = deep_copy(c);
    Engine e(c);
    // The small valid map uses the fixture's W by H, not MW by MH.
    repair(EditKind::tile_drawn, *e, W, H);
    verify_integrity_of_tile_map(*e, W, H);
    EXPECT_TRUE(deep_equal(before, c));
    // country_capitals_verified also reports 0 for this campaign.
    EXPECT_EQ(country_capitals_verified(*c, W, H), 0);
}

}  // namespace
