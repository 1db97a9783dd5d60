#include "campaign_files/unit_mirror_status.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "campaign_files/unit_walk.hpp"
#include "engine/grid.hpp"
#include "model/map_object.hpp"

namespace campaign_files {

using namespace unit_walk;
using model::MAP_POSITION;
using model::Ref;
using model::UNIT;

namespace {

constexpr std::int32_t land = 1;
constexpr std::int32_t naval = 2;
constexpr std::int32_t east = 2;
constexpr std::int32_t west = 6;
constexpr std::int32_t nearest_land_distance = 5;
constexpr std::int32_t nearest_naval_distance = 8;
const float near_radius = std::sqrt(2.0f);
constexpr float capital_radius = 5.0f;

// The units' positions by column, in the order of the engine's unit position
// list (columns from the west, rows from the north). A query that walks a
// copy of that list to find units within a distance is given, in the same
// order, only the positions that can lie within it: units farther away never
// count, so the answer is the one the whole list gives.
class UnitColumns {
public:
    UnitColumns(const engine::PositionList& positions, std::int32_t width) : columns_(std::max(width, 0)) {
        for (const Ref<MAP_POSITION>& p : positions.items()) {
            if (!p || p->x() < 0 || p->x() >= width) continue;
            columns_[static_cast<std::size_t>(p->x())].emplace_back(p->y(), p);
        }
    }

    // The positions within `steps` single steps of (x, y), in list order, in
    // a list that the next call fills anew. A step moves at most two columns
    // or one row and a half, so only that box is looked through.
    engine::PositionList& near(const MAP_POSITION& p, std::int32_t steps) const {
        scratch_->wipe_out();
        const std::int32_t reach_x = 2 * steps + 1, reach_y = steps + 1;
        const std::int32_t first = std::max(p.x() - reach_x, 0);
        const std::int32_t last = std::min<std::int32_t>(p.x() + reach_x, static_cast<std::int32_t>(columns_.size()) - 1);
        for (std::int32_t x = first; x <= last; ++x) {
            const auto& column = columns_[static_cast<std::size_t>(x)];
            auto at = std::lower_bound(column.begin(), column.end(), p.y() - reach_y,
                                       [](const auto& entry, std::int32_t y) { return entry.first < y; });
            for (; at != column.end() && at->first <= p.y() + reach_y; ++at)
                if (engine::grid::grid_steps(p.x(), p.y(), x, at->first) <= steps) scratch_->extend(at->second);
        }
        return *scratch_;
    }

private:
    std::vector<std::vector<std::pair<std::int32_t, Ref<MAP_POSITION>>>> columns_;
    Ref<engine::PositionList> scratch_ = engine::new_position_list();
};

// Where a target stands.
struct Spot {
    std::int32_t x, y;
};

Spot spot(const MAP_POSITION& p) { return {p.x(), p.y()}; }

bool looks_east(const UNIT& u) { return (u.edge_id() & facing_east) != 0 && (u.edge_id() & facing_west) == 0; }
bool looks_west(const UNIT& u) { return (u.edge_id() & facing_west) != 0 && (u.edge_id() & facing_east) == 0; }

void face(UNIT& u, bool to_west) {
    const std::int32_t edge = (u.edge_id() & ~(facing_east | facing_west)) | (to_west ? facing_west : facing_east);
    if (edge != u.edge_id()) u.set_edge_id(edge);
}

// The country's record, or none for the sea (country 0), which has none.
const model::COUNTRY* record_of(const model::CAMPAIGN& campaign, std::int32_t id) {
    return id == 0 ? nullptr : &country(campaign, id);
}

class MirrorStatus {
public:
    MirrorStatus(engine::GAME& game, const engine::PositionList& positions)
        : game_(game),
          campaign_(campaign_of(game)),
          tiles_(layer(campaign_.tile_map(), "the campaign has no tile map")),
          units_(layer(campaign_.unit_map(), "the campaign has no unit map")),
          columns_(positions, game.map_width()) {}

    UNIT& unit_at(const MAP_POSITION& p) const {
        auto* u = as<UNIT>(units_.item_at(p.x(), p.y()));
        if (!u) fail("no unit at a listed position");
        return *u;
    }

    // Pass 1: the facing the country or the ground prescribes, turned toward
    // the target.
    void prescribe(const MAP_POSITION& p) {
        UNIT& u = unit_at(p);
        const auto* tile = as<model::TILE>(tiles_.item_at(p.x(), p.y()));
        if (!tile) fail("a tile with a unit holds no tile record");
        const std::int32_t k = u.country_id();
        const model::COUNTRY* own = record_of(campaign_, k);
        bool to_west = own && own->mirrored_units();
        if (!to_west && tile->type_id() == land)
            if (const model::COUNTRY* owner = record_of(campaign_, tile->country_id()))
                to_west = owner->mirrored_units() && own && owner->alignment() == own->alignment();
        if (const std::optional<Spot> t = target(p, u)) {
            if (!to_west)
                to_west = t->x < p.x() || (t->x == p.x() && beside_capital(p, own, k, west, [&](std::int32_t cx) {
                                                 return p.x() < cx;
                                             }));
            else
                to_west = !(t->x > p.x() || (t->x == p.x() && beside_capital(p, own, k, east, [&](std::int32_t cx) {
                                                    return p.x() > cx;
                                                })));
        }
        face(u, to_west);
    }

    // Pass 2: a unit in a group of friends of its surface type looks the way
    // most of them look.
    void follow_group(const MAP_POSITION& p) {
        UNIT& u = unit_at(p);
        const std::int32_t s = u.type_id();
        if (s != land && s != naval) return;
        const std::int32_t k = u.country_id();
        // The friends on the diagonal and on the straight neighbours, each
        // asked once: their numbers say whether the unit is in a group.
        const Ref<engine::PositionList> diagonal = game_.adjacent_diagonal_unit_position_list(1, p, s, k, false);
        const Ref<engine::PositionList> straight = game_.adjacent_true_unit_position_list(1, p, s, k, false);
        const std::int32_t on_diagonal = diagonal->count(), on_straight = straight->count();
        const bool diagonal_two = on_diagonal >= 2;
        const bool straight_two = on_straight >= 2;
        const bool both_one = on_diagonal >= 1 && on_straight >= 1;
        if (!diagonal_two && !straight_two && !both_one) return;
        std::int32_t to_east = 0, to_west = 0;
        for (const auto& list : {diagonal, straight})
            for (const Ref<MAP_POSITION>& q : list->items()) {
                const UNIT& friend_unit = unit_at(*q);
                if (looks_east(friend_unit)) ++to_east;
                if (looks_west(friend_unit)) ++to_west;
            }
        if (to_east > to_west && looks_west(u)) face(u, false);
        if (to_west > to_east && looks_east(u)) face(u, true);
    }

private:
    std::int32_t direction(const MAP_POSITION& p, std::int32_t k, float radius) const {
        return game_.weighted_enemy_unit_direction(p, k, columns_.near(p, static_cast<std::int32_t>(std::floor(radius))),
                                                   radius);
    }

    // The first enemy on a diagonal neighbour that lies on the side where
    // more enemies stand close by; none when there is none such.
    std::optional<Spot> diagonal_target(const MAP_POSITION& p, std::int32_t s, std::int32_t k) const {
        const Ref<engine::PositionList> list = game_.adjacent_diagonal_unit_position_list(1, p, s, k, true);
        // The direction depends on nothing the walk changes: asked once.
        std::optional<std::int32_t> d;
        for (const Ref<MAP_POSITION>& q : list->items()) {
            if (q->x() == p.x()) continue;
            if (!d) d = direction(p, k, near_radius);
            if (q->x() < p.x() && *d == west) return spot(*q);
            if (q->x() > p.x() && *d == east) return spot(*q);
        }
        return std::nullopt;
    }

    std::optional<Spot> target(const MAP_POSITION& p, const UNIT& u) const {
        const std::int32_t k = u.country_id();
        const std::int32_t s = u.type_id();
        if (s != land && s != naval) return std::nullopt;
        const bool on_diagonal = game_.adjacent_diagonal_unit(1, p, s, k, true);
        const bool on_straight = game_.adjacent_true_unit(1, p, s, k, true);
        if (s == land && on_diagonal) return diagonal_target(p, s, k);
        if (on_straight) return spot(*game_.adjacent_true_unit_position_list(1, p, s, k, true)->first());
        if (s == naval && on_diagonal) return diagonal_target(p, s, k);
        const std::int32_t reach = s == land ? nearest_land_distance : nearest_naval_distance;
        for (const bool same_region : {true, false}) {
            engine::PositionList& list = columns_.near(p, reach);
            const Ref<MAP_POSITION> found =
                s == land ? game_.calculate_nearest_land_unit_position(p, k, list, same_region, true, false, false,
                                                                       true, false, false, reach)
                          : game_.calculate_nearest_naval_unit_position(p, k, list, same_region, true, true, true,
                                                                        true, reach);
            if (found) return spot(*found);
        }
        return std::nullopt;
    }

    // A target in the unit's own column turns it only on the capital's far
    // side (`beyond` the first capital's column), with an enemy land unit
    // straight beside it or more enemies within five steps toward `side`.
    template <class Beyond>
    bool beside_capital(const MAP_POSITION& p, const model::COUNTRY* own, std::int32_t k, std::int32_t side,
                        Beyond beyond) const {
        if (!own || !own->capitals_list() || own->capitals_list()->is_empty()) return false;
        const Ref<MAP_POSITION>& capital = own->capitals_list()->first();
        if (!capital || !beyond(capital->x())) return false;
        return game_.adjacent_true_unit(1, p, land, k, true) || direction(p, k, capital_radius) == side;
    }

    engine::GAME& game_;
    const model::CAMPAIGN& campaign_;
    const model::MAP<Ref<model::GAME_OBJECT>>& tiles_;
    const model::MAP<Ref<model::GAME_OBJECT>>& units_;
    UnitColumns columns_;
};

}  // namespace

void verify_mirror_status_of_unit_map(engine::GAME& game, bool three_d_units) {
    if (three_d_units) {
        game.calculate_land_connection_map_with_full_mobilization();
        game.calculate_naval_connection_map_without_blocking_tiles_and_ports();
        game.set_land_connection_map(game.land_connection_map_with_full_mobilization());
        game.set_naval_connection_map(game.naval_connection_map_without_blocking_tiles_and_ports());
    }
    if (!three_d_units) {
        for_each_map_unit(game, [](UNIT& u) { face(u, false); });
        return;
    }
    const Ref<engine::PositionList> positions = game.unit_position_list();
    MirrorStatus status(game, *positions);
    for (const Ref<MAP_POSITION>& p : positions->items()) status.prescribe(*p);
    for (const Ref<MAP_POSITION>& p : positions->items()) status.follow_group(*p);
}

}  // namespace campaign_files
