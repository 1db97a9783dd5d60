/*
 * Sets six tiles in row 2 of an 8-by-4 campaign and runs randomize_full_tile_sprite_indexes on
 * them through an engine. With randomized tiles on, each tile's index must land in its row's
 * range, four numbers must be drawn per call, and over 60 rounds every variant must turn up. With
 * it off, neither the campaign nor the draw position may change.
 */
#include <gtest/gtest.h>

#include <set>

#include "campaign_files/tile_variants.hpp"
#include "repairs_fixture.hpp"

using namespace repairs_test;
using namespace campaign_files;

namespace {

// Four bits from bit 16 up, 0xF0000; the last row sets only three of them (0x70000), and its index
// stays 12.
constexpr std::int32_t all_edges = 0xF << 16;

// A tile to set, and the closed range its index must land in; where low equals high, as for 76 and
// 12, the index must stay as it was.
struct TileRow {
    const char* name;
    std::int32_t owner, index, edges;
    std::int32_t low, high;  // the pictures it may end with
};

// Row 2's tiles, from column 1 on.
const TileRow tile_rows[] = {
    {"full sea", 0, 77, 0, 77, 80},
    {"full sea showing 80", 0, 80, all_edges, 77, 80},
    {"sea showing 76", 0, 76, 0, 76, 76},
    {"sea showing 50 with full edges", 0, 50, all_edges, 67, 72},
    {"land with full edges", 1, 12, all_edges, 67, 72},
    {"land with three full edges", 1, 12, 0x7 << 16, 12, 12},
};

// Puts row i at column i + 1 of row 2 and leaves every other tile as made, so tile (1, 1) still
// reads index 0 afterwards.
Ref<CAMPAIGN> variants_campaign() {
    auto c = campaign_of(8, 4);
    for (std::size_t i = 0; i < std::size(tile_rows); ++i) {
        TILE& t = tile(c, static_cast<std::int32_t>(i + 1), 2);
        t.set_country_id(tile_rows[i].owner);
        t.set_index(tile_rows[i].index);
        t.set_edge_id(tile_rows[i].edges);
    }
    return c;
}

TEST(TileVariants, FullTilesTakeOneOfTheirVariantsOneDrawEach) {
    std::set<std::int32_t> seen;
    // The engine's sequence is seeded from its fixed clock; each round starts
    // further along it, so that every variant comes up.
    for (std::int32_t round = 0; round < 60; ++round) {
        auto c = variants_campaign();
        c->set_randomized_tiles(true);
        Engine e(c);
        engine::GAME& game = *e;
        // Round n draws n numbers first, so each round's call starts n steps further along the
        // same sequence.
        for (std::int32_t k = 0; k < round; ++k) game.random_integer(1, 100);
        // Read after the extra draws, so the difference counts only the call's own draws.
        const std::int64_t before = game.rnd().position();
        randomize_full_tile_sprite_indexes(game, 8, 4);
        EXPECT_EQ(game.rnd().position() - before, 4) << "one number per full tile";
        for (std::size_t i = 0; i < std::size(tile_rows); ++i) {
            const TileRow& r = tile_rows[i];
            const std::int32_t index = tile(c, static_cast<std::int32_t>(i + 1), 2).index();
            EXPECT_GE(index, r.low) << r.name;
            EXPECT_LE(index, r.high) << r.name;
            seen.insert(index);
        }
        // The other tiles have neither full edges nor the sea as owner.
        EXPECT_EQ(tile(c, 1, 1).index(), 0);
    }
    // Only the multi-picture ranges are listed; 76 and 12 stay fixed and are not required.
    for (std::int32_t variant : {67, 68, 69, 70, 71, 72, 77, 78, 79, 80}) EXPECT_TRUE(seen.count(variant)) << variant;
}

TEST(TileVariants, NothingChangesWithRandomTilesOff) {
    auto c = variants_campaign();
    c->set_randomized_tiles(false);
    const Ref<CAMPAIGN> before = deep_copy(c);
    Engine e(c);
    // Equal before and after the call means no number was drawn.
    const std::int64_t position = e.game->rnd().position();
    randomize_full_tile_sprite_indexes(*e, 8, 4);
    EXPECT_TRUE(deep_equal(before, c));
    EXPECT_EQ(e.game->rnd().position(), position);
}

}  // namespace
