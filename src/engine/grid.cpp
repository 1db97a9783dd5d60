/*
 * Builds the three coastline step rules from written rows of blocking pairs and releasing sets,
 * and turns each rule into a 65536-byte table whose entry for a 16-bit flag set is the mask of
 * blocked directions. make_rule fills a Rule, make_table judges every flag set against it once,
 * and the lookups build their table on first call as a function-local static and index it with the
 * low 16 bits of an edge id. rule_blocks judges one direction directly and agrees with the tables.
 * direction_to inverts the neighbour offsets.
 */
#include "engine/grid.hpp"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace engine::grid {

// The differences are taken in 64 bits so extreme coordinates cannot overflow, and the offset
// table follows the parity of the start column. For example, from px = 3 (odd) to qx = 4, qy = py
// + 1 matches odd_offsets[3] and gives 3 (south east). From px = 2 (even), {1, 1} is in no row, so
// the result is -1.
int direction_to(std::int32_t px, std::int32_t py, std::int32_t qx, std::int32_t qy) {
    const std::int64_t dx = static_cast<std::int64_t>(qx) - px, dy = static_cast<std::int64_t>(qy) - py;
    const auto& offsets = is_odd(px) ? odd_offsets : even_offsets;
    for (int d = 0; d < 8; ++d)
        if (offsets[static_cast<std::size_t>(d)].dx == dx && offsets[static_cast<std::size_t>(d)].dy == dy) return d;
    return -1;
}

namespace {

// The lists refer to arrays that live only until the end of the full expression that calls
// make_rule, so rows are read there and never kept.
struct DirectionRule {
    int direction;
    std::initializer_list<FlagPair> pairs;
    std::initializer_list<FlagSet> releases;
};

// Because of the value-initialisation, directions with no row keep counts of 0 and are never
// blocked. Each row may hold at most 13 pairs and 3 sets, the sizes of Rule's arrays. A repeated
// direction overwrites the earlier row's slots and counts.
Rule make_rule(std::initializer_list<DirectionRule> rows) {
    Rule rule{};
    for (const auto& row : rows) {
        const auto d = static_cast<std::size_t>(row.direction);
        int n = 0;
        for (const auto& p : row.pairs) rule.pairs[d][static_cast<std::size_t>(n++)] = p;
        rule.pair_count[d] = n;
        n = 0;
        for (const auto& s : row.releases) rule.releases[d][static_cast<std::size_t>(n++)] = s;
        rule.release_count[d] = n;
    }
    return rule;
}

// One byte per 16-bit flag set: bit d set when the rule blocks direction d.
using BlockTable = std::vector<std::uint8_t>;

BlockTable make_table(const Rule& rule) {
    // The pairs and sets as bit masks, so that each flag set is judged with
    // a few mask tests.
    std::array<std::vector<std::uint32_t>, 8> pairs, releases;
    for (std::size_t d = 0; d < 8; ++d) {
        for (int i = 0; i < rule.pair_count[d]; ++i) {
            const FlagPair& p = rule.pairs[d][static_cast<std::size_t>(i)];
            pairs[d].push_back((1u << p.a) | (1u << p.b));
        }
        for (int i = 0; i < rule.release_count[d]; ++i) {
            const FlagSet& r = rule.releases[d][static_cast<std::size_t>(i)];
            releases[d].push_back((1u << r.a) | (1u << r.b) | (1u << r.c) | (1u << r.d));
        }
    }
    // Holds when e contains every bit of some mask. An empty list never holds, so a direction
    // without releasing sets is blocked whenever one of its pairs holds.
    auto holds = [](std::uint32_t e, const std::vector<std::uint32_t>& masks) {
        for (const std::uint32_t m : masks)
            if ((e & m) == m) return true;
        return false;
    };
    // Entry 0 keeps the vector's zero fill, which is right because no pair can hold in an empty
    // set. For example, with the land step rule, e = 65 (flags 0 and 6) matches only east's pair
    // {0, 6}, so table[65] = 4. Adding flags 2, 4, 11 and 13 completes a releasing set of east and
    // clears that bit.
    BlockTable table(65536);
    for (std::uint32_t e = 1; e < 65536; ++e) {
        std::uint8_t mask = 0;
        for (std::size_t d = 0; d < 8; ++d)
            if (holds(e, pairs[d]) && !holds(e, releases[d])) mask = static_cast<std::uint8_t>(mask | (1u << d));
        table[e] = mask;
    }
    return table;
}

}  // namespace

// Built once, on the first call. C++ makes concurrent first calls wait for that initialisation.
const Rule& land_step_rule() {
    static const Rule rule = make_rule({
        {north_east, {{6, 13}, {7, 9}, {7, 12}, {7, 13}, {11, 13}}, {{2, 4, 11, 13}, {1, 7, 9, 15}}},
        {south_east, {{0, 11}, {1, 10}, {1, 11}, {1, 15}, {11, 13}}, {{2, 4, 11, 13}, {1, 7, 9, 15}}},
        {south_west, {{1, 15}, {3, 5}, {4, 15}, {5, 14}, {5, 15}}, {{3, 5, 10, 12}, {1, 7, 9, 15}}},
        {north_west, {{2, 9}, {3, 5}, {3, 8}, {3, 9}, {7, 9}}, {{3, 5, 10, 12}, {1, 7, 9, 15}}},
        {north,
         {{2, 9}, {2, 12}, {2, 13}, {3, 5}, {3, 8}, {3, 9}, {3, 12}, {3, 13}, {6, 13}, {7, 9}, {7, 12}, {7, 13}, {11, 13}},
         {{0, 7, 9, 14}, {1, 6, 8, 15}, {1, 7, 9, 15}}},
        {east,
         {{0, 6}, {0, 7}, {0, 11}, {1, 6}, {1, 7}, {1, 10}, {1, 11}, {1, 15}, {6, 13}, {7, 9}, {7, 12}, {7, 13}, {11, 13}},
         {{3, 5, 10, 12}, {2, 4, 11, 13}}},
        {south,
         {{0, 11}, {1, 10}, {1, 11}, {1, 15}, {3, 5}, {4, 10}, {4, 11}, {4, 15}, {5, 10}, {5, 11}, {5, 14}, {5, 15}, {11, 13}},
         {{0, 7, 9, 14}, {1, 6, 8, 15}, {1, 7, 9, 15}}},
        {west,
         {{1, 15}, {2, 9}, {3, 5}, {3, 8}, {3, 9}, {4, 15}, {5, 14}, {5, 15}, {7, 9}, {8, 14}, {8, 15}, {9, 14}, {9, 15}},
         {{3, 5, 10, 12}, {2, 4, 11, 13}}},
    });
    return rule;
}

// No direction has releasing sets, so any matching pair blocks.
const Rule& land_to_water_rule() {
    static const Rule rule = make_rule({
        {north_east, {{0, 14}, {1, 15}, {2, 4}, {3, 5}, {4, 14}, {4, 15}, {5, 14}}, {}},
        {south_east, {{2, 4}, {2, 8}, {2, 9}, {3, 5}, {3, 8}, {6, 8}, {7, 9}}, {}},
        {south_west, {{6, 8}, {6, 12}, {6, 13}, {7, 9}, {7, 12}, {10, 12}, {11, 13}}, {}},
        {north_west, {{0, 10}, {0, 11}, {0, 14}, {1, 10}, {1, 15}, {10, 12}, {11, 13}}, {}},
        {north,
         {{0, 10}, {0, 11}, {0, 14}, {1, 10}, {1, 15}, {2, 4}, {3, 5}, {4, 10}, {4, 14}, {4, 15}, {5, 14}, {10, 12}, {11, 13}},
         {}},
        {east,
         {{0, 14}, {1, 15}, {2, 4}, {2, 8}, {2, 9}, {3, 5}, {3, 8}, {4, 14}, {4, 15}, {5, 14}, {6, 8}, {7, 9}, {8, 14}},
         {}},
        {south,
         {{2, 4}, {2, 8}, {2, 9}, {2, 12}, {3, 5}, {3, 8}, {6, 8}, {6, 12}, {6, 13}, {7, 9}, {7, 12}, {10, 12}, {11, 13}},
         {}},
        {west,
         {{0, 6}, {0, 10}, {0, 11}, {0, 14}, {1, 10}, {1, 15}, {6, 8}, {6, 12}, {6, 13}, {7, 9}, {7, 12}, {10, 12}, {11, 13}},
         {}},
    });
    return rule;
}

const Rule& naval_step_rule() {
    static const Rule rule = make_rule({
        {north_east, {{0, 6}, {2, 12}, {6, 12}, {6, 13}, {7, 12}}, {}},
        {south_east, {{0, 6}, {0, 10}, {0, 11}, {1, 10}, {4, 10}}, {}},
        {south_west, {{4, 10}, {4, 14}, {4, 15}, {5, 14}, {8, 14}}, {}},
        {north_west, {{2, 8}, {2, 9}, {2, 12}, {3, 8}, {8, 14}}, {}},
        {north, {{0, 6}, {2, 8}, {2, 9}, {2, 12}, {3, 8}, {6, 8}, {6, 12}, {6, 13}, {7, 9}, {7, 12}, {8, 14}}, {}},
        {east, {{0, 6}, {0, 10}, {0, 11}, {1, 10}, {2, 12}, {4, 10}, {6, 12}, {6, 13}, {7, 12}, {10, 12}, {11, 13}}, {}},
        {south, {{0, 6}, {0, 10}, {0, 11}, {0, 14}, {1, 10}, {1, 15}, {4, 10}, {4, 14}, {4, 15}, {5, 14}, {8, 14}}, {}},
        {west, {{2, 4}, {2, 8}, {2, 9}, {2, 12}, {3, 5}, {3, 8}, {4, 10}, {4, 14}, {4, 15}, {5, 14}, {8, 14}}, {}},
    });
    return rule;
}

// An out-of-range direction answers false instead of indexing the arrays. The scan stops at the
// first pair that holds, and releasing sets are checked only for a blocked step. All flags in the
// rules are below 16, so higher bits of edge_id have no effect.
bool rule_blocks(const Rule& rule, std::uint32_t edge_id, int direction) {
    if (direction < 0 || direction > 7) return false;
    const auto d = static_cast<std::size_t>(direction);
    auto has = [edge_id](int flag) { return ((edge_id >> flag) & 1u) != 0; };
    bool blocked = false;
    for (int i = 0; i < rule.pair_count[d] && !blocked; ++i) {
        const FlagPair& p = rule.pairs[d][static_cast<std::size_t>(i)];
        blocked = has(p.a) && has(p.b);
    }
    if (!blocked) return false;
    for (int i = 0; i < rule.release_count[d]; ++i) {
        const FlagSet& s = rule.releases[d][static_cast<std::size_t>(i)];
        if (has(s.a) && has(s.b) && has(s.c) && has(s.d)) return false;
    }
    return true;
}

// The pointer stays valid for the whole run, since the static vector is never changed. Callers
// must index it below 65536.
const std::uint8_t* land_step_table() {
    static const BlockTable table = make_table(land_step_rule());
    return table.data();
}

const std::uint8_t* naval_step_table() {
    static const BlockTable table = make_table(naval_step_rule());
    return table.data();
}

// Masking to 16 bits keeps the index inside the table and drops the bits that play no part.
std::uint8_t land_step_blocked_directions(std::uint32_t edge_id) { return land_step_table()[edge_id & 0xFFFFu]; }

// Unlike the other two rules, this table has its own static and no pointer accessor.
std::uint8_t land_to_water_blocked_directions(std::uint32_t edge_id) {
    static const BlockTable table = make_table(land_to_water_rule());
    return table[edge_id & 0xFFFFu];
}

std::uint8_t naval_step_blocked_directions(std::uint32_t edge_id) { return naval_step_table()[edge_id & 0xFFFFu]; }

}  // namespace engine::grid
