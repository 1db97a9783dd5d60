// The sprite data lists: one prototype per sheet cell, each pointing at its
// own cell, with the values the placing, drawing and integrity rules expect.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "model/all_types.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "render/sheet_layout.hpp"
#include "rule_tables/campaign_tables.hpp"
#include "texts/application_support_file_info.hpp"
#include "sprite_data/sprite_data.hpp"

namespace {

namespace rs = render::sheets;
using model::ref_cast;
using model::Ref;

std::map<std::string, tools::SpriteDataFile> lists() {
    std::map<std::string, tools::SpriteDataFile> out;
    for (auto& l : tools::sprite_data_lists()) out[l.file] = l;
    return out;
}

template <class T>
Ref<T> entry(const tools::SpriteDataFile& l, std::int32_t n) {
    auto e = ref_cast<T>(l.root->i_th(n));
    EXPECT_TRUE(e) << l.file << " entry " << n;
    return e;
}

TEST(SpriteData, EveryListPointsEachEntryAtItsOwnCellOfItsSheet) {
    model::register_all_types();
    // Cells a layer's drawing adds for the other climates (frozen, desert).
    const std::map<std::string, std::int32_t> climate_offsets = {
        {"tile_sprites.bmp", 2 * 80}, {"river_sprites.bmp", 56}, {"terrain_sprites.bmp", 168},
        {"resource_sprites.bmp", 100}, {"unit_sprites_3d.bmp", 2 * 360}, {"road_sprites.bmp", 0},
        {"rail_sprites.bmp", 0},       {"symbol_sprites.bmp", 0}};
    const std::map<std::string, std::int32_t> counts = {
        {"Snf\\rail.snf", 256},    {"Snf\\road.snf", 256},   {"Snf\\resource.snf", 100}, {"Snf\\river.snf", 56},
        {"Snf\\symbol.snf", 40},   {"Snf\\terrain.snf", 168}, {"Snf\\tile.snf", 80},     {"Snf\\unit.snf", 360}};
    const auto all = lists();
    std::size_t snf_files = 0;
    for (std::string_view f : texts::APPLICATION_SUPPORT_FILE_INFO::files()) snf_files += f.starts_with("Snf\\");
    ASSERT_EQ(all.size(), snf_files);
    for (const auto& [file, l] : all) {
        EXPECT_EQ(l.root->type().full_name, "GAME_LIST [GAME_OBJECT]") << file;
        ASSERT_EQ(l.root->count(), counts.at(file)) << file;
        const rs::SheetLayout* sheet = rs::find(l.sheet);
        ASSERT_NE(sheet, nullptr) << l.sheet;
        for (std::int32_t n = 1; n <= l.root->count(); ++n) {
            const auto& e = l.root->i_th(n);
            ASSERT_TRUE(e) << file << " " << n;
            // A carrier's picture follows its level in a run of its own after
            // the climates; units are never picked from the palette by index.
            const rs::CarrierCell carrier = rs::carrier_of_cell(e->index());
            if (ref_cast<model::UNIT>(e) && carrier.block != 0)
                EXPECT_EQ(45 * (carrier.block - 1) + 38, n) << file << ": a carrier of its own block";
            else
                EXPECT_EQ(e->index(), n) << file << ": a placed object finds its palette entry by its index";
            EXPECT_LE(e->index() + climate_offsets.at(l.sheet), sheet->count()) << file << " " << n;
            EXPECT_TRUE(e->type_id() >= 1 && e->type_id() <= 3) << file << " " << n;
        }
    }
    // The mirrored and military unit sheets have the cells the unit list uses.
    EXPECT_GE(rs::find("unit_sprites_3d_mirrored.bmp")->count(), 3 * 360);
    EXPECT_GE(rs::find("unit_sprites_military.bmp")->count(), 360);
}

TEST(SpriteData, TilesFillANewMapWithSeaAndKeepTheirVariants) {
    const auto l = lists().at("Snf\\tile.snf");
    // The first prototype fills a new map, the last replaces a removed tile.
    for (std::int32_t n : {1, 80}) {
        auto t = entry<model::TILE>(l, n);
        EXPECT_EQ(t->type_id(), 2) << n;
        EXPECT_EQ(t->country_id(), 0) << n;
        EXPECT_EQ(t->edge_id(), 0) << n;
    }
    // The random variants of a save: full land by its edges, full sea by owner
    // and picture.
    for (std::int32_t n = 67; n <= 72; ++n) EXPECT_EQ(entry<model::TILE>(l, n)->edge_id() & 0xF0000, 0xF0000) << n;
    for (std::int32_t n = 77; n <= 80; ++n) EXPECT_EQ(entry<model::TILE>(l, n)->country_id(), 0) << n;
    for (std::int32_t n = 1; n <= 80; ++n) {
        auto t = entry<model::TILE>(l, n);
        EXPECT_EQ(t->type_id(), rs::tile_surface_type(n));
        EXPECT_EQ(t->edge_id(), rs::tile_edge_mask(n));
        // Land belongs to a country (the neutral one until the designer
        // chooses); only tiles of national colour cells may be owned.
        EXPECT_EQ(t->country_id() != 0, t->type_id() != 2) << n;
        if (t->country_id() != 0) {
            EXPECT_LE(n, rs::national_cells_per_country);
        }
    }
}

TEST(SpriteData, TerrainPiecesCarryTheirKindAndItsMovementCost) {
    const auto all = lists();
    for (const char* file : {"Snf\\river.snf", "Snf\\terrain.snf", "Snf\\road.snf", "Snf\\rail.snf"}) {
        const auto& l = all.at(file);
        for (std::int32_t n = 1; n <= l.root->count(); ++n) {
            auto t = entry<model::TERRAIN>(l, n);
            EXPECT_TRUE(t->name().empty()) << file << " " << n << ": a placed piece starts without a name";
            EXPECT_EQ(t->movement_cost(), tools::terrain_movement_cost(t->id())) << file << " " << n;
        }
    }
    EXPECT_EQ(entry<model::TERRAIN>(all.at("Snf\\terrain.snf"), rs::terrain_cell(6, 5))->id(), 6);
    EXPECT_EQ(entry<model::TERRAIN>(all.at("Snf\\terrain.snf"), rs::terrain_cell(6, 5))->edge_id(),
              rs::terrain_direction_mask(rs::terrain_cell(6, 5)));
    EXPECT_EQ(entry<model::TERRAIN>(all.at("Snf\\road.snf"), 0x11)->id(), 11);
    EXPECT_EQ(entry<model::TERRAIN>(all.at("Snf\\road.snf"), 0x11)->edge_id(), 0x11);
    EXPECT_EQ(entry<model::TERRAIN>(all.at("Snf\\rail.snf"), 256)->edge_id(), 0);
    EXPECT_EQ(entry<model::TERRAIN>(all.at("Snf\\rail.snf"), 256)->id(), 12);
    EXPECT_EQ(entry<model::TERRAIN>(all.at("Snf\\river.snf"), 5)->edge_id(), rs::river_direction_mask(5));
}

// The status bar names a symbol by its prototype's name (a symbol has no
// terrain kind of its own); its kind stays one the campaign's table accepts.
TEST(SpriteData, EverySymbolIsNamedByItsColourAndShape) {
    const auto l = lists().at("Snf\\symbol.snf");
    std::set<std::string> names;
    for (std::int32_t n = 1; n <= l.root->count(); ++n) {
        auto s = entry<model::TERRAIN>(l, n);
        EXPECT_FALSE(s->name().empty()) << n;
        names.insert(s->name());
        EXPECT_GE(s->id(), 0) << n;
        EXPECT_LE(s->id(), 12) << n;
    }
    EXPECT_EQ(names.size(), std::size_t(l.root->count())) << "no two symbols share a name";
    EXPECT_EQ(entry<model::TERRAIN>(l, 1)->name(), "Red Star");
    EXPECT_EQ(entry<model::TERRAIN>(l, 8 * 2 + 6)->name(), "Yellow Anchor");
}

TEST(SpriteData, ResourcesMatchTheirCellsAndStandOnTilesThatTakeThem) {
    const auto l = lists().at("Snf\\resource.snf");
    std::set<std::int32_t> surfaces_of_cities, fortification_edges;
    for (std::int32_t n = 1; n <= 100; ++n) {
        auto r = entry<model::RESOURCE>(l, n);
        EXPECT_EQ(r->id(), rs::resource_id_of_cell(n)) << n;
        EXPECT_EQ(bool(ref_cast<model::FORTIFICATION>(r)), r->id() >= 6) << n;
        EXPECT_EQ(r->edge_id(), rs::fortification_direction_mask(n)) << n;
        if (r->id() == 0) {
            EXPECT_EQ(r->type_id(), 3) << "ports stand on coasts";
        }
        if (r->id() == 4) surfaces_of_cities.insert(r->type_id());
        if (r->id() == 6 && r->edge_id() != 0) fortification_edges.insert(r->edge_id());
        EXPECT_GT(r->strength(), 0) << n;
    }
    EXPECT_EQ(surfaces_of_cities, (std::set<std::int32_t>{1, 3})) << "cities inland and on coasts";
    EXPECT_EQ(fortification_edges.size(), 30u) << "every fortification line has its own edges";
}

TEST(SpriteData, UnitsSitWhereTheAddUnitDialogAndTheTransportsTakeThem) {
    const auto l = lists().at("Snf\\unit.snf");
    for (int block = 1; block <= 8; ++block) {
        const std::int32_t first = 45 * (block - 1);
        // The add-unit dialog's positions of each unit type.
        for (int t = 0; t <= 21; ++t) {
            const std::int32_t position = first + (t <= 9 ? 1 + t : t == 10 ? 11 : t == 11 ? 17 : t == 12 ? 23 : t == 13 ? 29 : 21 + t);
            auto u = entry<model::UNIT>(l, position);
            EXPECT_EQ(u->id(), t) << position;
            EXPECT_EQ(u->type_id(), (t >= 14 && t != 19) ? 2 : 1) << position;
            EXPECT_EQ(u->strength(), 10);
        }
        // Tank groups to strategic bombers: a picture per level.
        for (int level = 0; level <= 5; ++level) {
            auto u = entry<model::UNIT>(l, first + 11 + level);
            EXPECT_EQ(u->id(), 10);
            EXPECT_EQ(u->level_1(), level);
        }
        EXPECT_TRUE(entry<model::TRANSPORT>(l, 45 * block - 4));
        EXPECT_EQ(entry<model::TRANSPORT>(l, 45 * block - 3)->id(), 21);
        EXPECT_TRUE(entry<model::PARATROOPS>(l, 45 * block)->prepared());
        EXPECT_TRUE(entry<model::HQ>(l, first + 1));
        EXPECT_TRUE(entry<model::ENGINEERS>(l, first + 5));
        EXPECT_TRUE(entry<model::AIR_FLEET>(l, first + 17));
        auto carrier = entry<model::CARRIER>(l, first + 38);
        EXPECT_EQ(carrier->index(), rs::carrier_level_cell(block, 0)) << "the carrier's picture at level 0";
        EXPECT_EQ(carrier->level_1(), 0);
        EXPECT_TRUE(entry<model::SUB>(l, first + 39));
        EXPECT_TRUE(entry<model::LAND_UNIT>(l, first + 40)) << "partisans are land units";
    }
}

}  // namespace
