#include "campaign_files/unit_mirror_status.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <queue>
#include <unordered_map>
#include <memory>
#include <utility>
#include <vector>

#include "campaign_files/follow_path.hpp"
#include "campaign_files/unit_walk.hpp"
#include "engine/grid.hpp"
#include "model/journal.hpp"
#include "campaign_files/map_cells.hpp"
#include "campaign_files/object_cells.hpp"
#include "model/journal_index.hpp"
#include "model/records/map_object.hpp"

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

// Where a target stands.
struct Spot {
    std::int32_t x, y;
};

Spot spot(const MAP_POSITION& p) { return {p.x(), p.y()}; }

// One map tile as the facing rules read it, read once in one pass over the
// unit and tile maps in their order in memory (the walk goes by columns and
// would otherwise visit each record far from the last): the unit standing
// there (null when the tile holds no UNIT) with its surface type, country
// and `edge_id`, and the tile's surface type and owner. The walk changes
// only facings, which it writes through to the unit and into `edge`.
struct UnitCell {
    UNIT* unit = nullptr;
    std::int32_t type = 0;
    std::int32_t country = 0;
    std::int32_t edge = 0;
    std::int32_t tile_type = 0;
    std::int32_t tile_country = 0;
    bool listed = false;    // the tile holds an object (a UNIT or, in a damaged map, another)
    bool has_tile = false;  // the tile map holds a TILE here
    bool shared = false;    // something else holds the unit too (it might stand on another tile)
};

// The unit map as a table of cells, with each country's side
// read from its record on first use.
class UnitGrid {
public:
    UnitGrid(const engine::GAME& game, const model::MAP<Ref<model::GAME_OBJECT>>& units,
             const model::MAP<Ref<model::GAME_OBJECT>>& tiles)
        : game_(game), width_(game.map_width()), height_(game.map_height()) {
        cells_.resize(static_cast<std::size_t>(std::max(width_, 0)) * static_cast<std::size_t>(std::max(height_, 0)));
        for (std::int32_t y = 0; y < height_; ++y)
            for (std::int32_t x = 0; x < width_; ++x) {
                // The records lie apart in memory: asked for ahead, they are
                // near by the time the row reaches them.
                if (x + fetch_distance < width_) {
                    fetch_ahead(units.item_at(x + fetch_distance, y).get());
                    if (tiles.valid(x + fetch_distance, y)) fetch_ahead(tiles.item_at(x + fetch_distance, y).get());
                    __builtin_prefetch(&cells_[index(x + fetch_distance, y)], 1);
                }
                read(x, y, units, tiles);
            }
    }

    // Reads one tile afresh.
    void read(std::int32_t x, std::int32_t y, const model::MAP<Ref<model::GAME_OBJECT>>& units,
              const model::MAP<Ref<model::GAME_OBJECT>>& tiles) {
        UnitCell& c = cells_[index(x, y)];
        c = UnitCell{};
        const Ref<model::GAME_OBJECT>& object = units.item_at(x, y);
        if (!object) return;
        c.listed = true;
        if (UNIT* u = as<UNIT>(object)) {
            c.unit = u;
            c.type = u->type_id();
            c.country = u->country_id();
            c.edge = u->edge_id();
            c.shared = u->reference_count() > 1;
        }
        if (const auto* tile = as<model::TILE>(tiles.item_at(x, y))) {
            c.has_tile = true;
            c.tile_type = tile->type_id();
            c.tile_country = tile->country_id();
        }
    }

    // Column by column, in the order the walk and the searches go.
    std::size_t index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(y);
    }
    std::size_t cell_count() const { return cells_.size(); }
    const UnitCell& at(std::size_t i) const { return cells_[i]; }

    const UnitCell& at(std::int32_t x, std::int32_t y) const { return cells_[index(x, y)]; }
    UnitCell& at(std::int32_t x, std::int32_t y) { return cells_[index(x, y)]; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

    // Calls visit(x, y, cell) for the listed tiles within `steps` single
    // steps of (px, py), in the order of the engine's unit position list
    // (columns from the west, rows from the north).
    template <class Visit>
    void near(std::int32_t px, std::int32_t py, std::int32_t steps, Visit&& visit) const {
        for (const Offset& o : offsets(steps, px & 1)) {
            const std::int32_t x = px + o.dx, y = py + o.dy;
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            const UnitCell& c = at(x, y);
            if (c.listed) visit(x, y, c);
        }
    }

    // The side of a country, as the engine's adjacency queries read it: the
    // sea (0) stands on side 0, and a unit of a country without a record
    // stops the walk.
    std::int32_t alignment_of(std::int32_t id) const {
        if (id < 0 || id >= static_cast<std::int32_t>(sides_.size())) fail("a unit's country is not in the campaign");
        std::int32_t& side = sides_[static_cast<std::size_t>(id)];
        if (side == unknown) side = id == 0 ? 0 : side_of(id);
        return side;
    }

    // The neighbours on the four diagonals or the four straight directions
    // that hold a unit of surface type `s` on the side of country `k`
    // (`enemies` false) or on another side (true), in the engine's order of
    // directions: the answer of the engine's adjacency queries.
    struct Neighbours {
        std::int32_t count = 0;
        Spot at[4];
    };
    Neighbours adjacent(std::int32_t x, std::int32_t y, bool diagonal, std::int32_t s, std::int32_t k,
                        bool enemies) const {
        static constexpr int diagonals[4] = {engine::grid::north_east, engine::grid::south_east,
                                             engine::grid::south_west, engine::grid::north_west};
        static constexpr int straights[4] = {engine::grid::north, engine::grid::east, engine::grid::south,
                                             engine::grid::west};
        Neighbours found;
        std::optional<std::int32_t> own;
        for (int direction : diagonal ? diagonals : straights) {
            const engine::grid::Offset o = engine::grid::offset(x, direction);
            const std::int32_t nx = x + o.dx, ny = y + o.dy;
            if ((o.dx > 0 && nx > width_ - 1) || (o.dx < 0 && nx < 0)) continue;
            if ((o.dy > 0 && ny > height_ - 1) || (o.dy < 0 && ny < 0)) continue;
            const UnitCell& c = at(nx, ny);
            if (!c.unit || c.type != s) continue;
            const std::int32_t theirs = alignment_of(c.country);
            if (!own) own = alignment_of(k);
            if ((theirs == *own) == enemies) continue;
            found.at[found.count++] = {nx, ny};
        }
        return found;
    }

private:
    // The places within `steps` single steps of a tile, by the parity of its
    // column (the only thing of its place the count depends on), in the
    // order of the unit position list. A step moves at most two columns or
    // one row and a half, so only that box is looked through, once.
    struct Offset {
        std::int32_t dx, dy;
    };
    const std::vector<Offset>& offsets(std::int32_t steps, std::int32_t parity) const {
        std::vector<Offset>& found = offsets_[{steps, parity}];
        if (!found.empty()) return found;
        const std::int32_t reach_x = 2 * steps + 1, reach_y = steps + 1;
        for (std::int32_t dx = -reach_x; dx <= reach_x; ++dx)
            for (std::int32_t dy = -reach_y; dy <= reach_y; ++dy)
                if (engine::grid::grid_steps(parity, 0, parity + dx, dy) <= steps) found.push_back({dx, dy});
        return found;
    }

    static constexpr std::int32_t unknown = -1;
    std::int32_t side_of(std::int32_t id) const {
        const auto& countries = campaign_of(game_).country_array();
        if (!countries || !countries->valid_index(id) || !countries->item(id))
            fail("a unit's country is not in the campaign");
        return countries->item(id)->alignment();
    }
    const engine::GAME& game_;
    std::int32_t width_, height_;
    std::vector<UnitCell> cells_;
    mutable std::map<std::pair<std::int32_t, std::int32_t>, std::vector<Offset>> offsets_;
    mutable std::array<std::int32_t, 66> sides_ = make_unknown();
    static std::array<std::int32_t, 66> make_unknown() {
        std::array<std::int32_t, 66> a;
        a.fill(unknown);
        return a;
    }
};

bool looks_west(std::int32_t edge) { return (edge & facing_west) != 0 && (edge & facing_east) == 0; }

std::int32_t faced(std::int32_t edge, bool to_west) {
    return (edge & ~(facing_east | facing_west)) | (to_west ? facing_west : facing_east);
}

void face(UNIT& u, bool to_west) {
    const std::int32_t edge = faced(u.edge_id(), to_west);
    if (edge != u.edge_id()) u.set_edge_id(edge);
}

// Turns the unit of a cell, keeping the cell in step; with `write_through`
// false the cell alone turns, and the unit is written later (`write_facing`).
void face(UnitCell& c, bool to_west, bool write_through = true) {
    const std::int32_t edge = faced(c.edge, to_west);
    if (edge == c.edge) return;
    if (write_through) c.unit->set_edge_id(edge);
    c.edge = edge;
}

// The unit of a cell takes the facing its cell holds.
void write_facing(const UnitCell& c) {
    if (c.unit && c.unit->edge_id() != c.edge) c.unit->set_edge_id(c.edge);
}

// The country's record, or none for the sea (country 0), which has none.
const model::COUNTRY* record_of(const model::CAMPAIGN& campaign, std::int32_t id) {
    return id == 0 ? nullptr : &country(campaign, id);
}

class MirrorStatus {
public:
    MirrorStatus(engine::GAME& game, UnitGrid& grid) : game_(game), campaign_(campaign_of(game)), grid_(grid) {}

    // Calls visit(x, y) for every tile that holds an object, in the order of
    // the engine's unit position list.
    template <class Visit>
    void for_each_listed(Visit&& visit) const {
        for (std::int32_t x = 0; x < grid_.width(); ++x)
            for (std::int32_t y = 0; y < grid_.height(); ++y)
                if (grid_.at(x, y).listed) visit(x, y);
    }

    UnitCell& unit_at(std::int32_t x, std::int32_t y) {
        UnitCell& c = grid_.at(x, y);
        if (!c.unit) fail("no unit at a listed position");
        return c;
    }
    const UnitCell& unit_at(std::int32_t x, std::int32_t y) const {
        const UnitCell& c = grid_.at(x, y);
        if (!c.unit) fail("no unit at a listed position");
        return c;
    }

    // Pass 1: the facing the country or the ground prescribes, turned toward
    // the target. It reads no facing.
    void prescribe(std::int32_t x, std::int32_t y) { face(unit_at(x, y), prescribed_west(x, y), write_through_); }
    bool prescribed_west(std::int32_t x, std::int32_t y) const {
        const UnitCell& u = unit_at(x, y);
        if (!u.has_tile) fail("a tile with a unit holds no tile record");
        const std::int32_t k = u.country;
        const model::COUNTRY* own = record_of(campaign_, k);
        bool to_west = own && own->mirrored_units();
        if (!to_west && u.tile_type == land)
            if (const model::COUNTRY* owner = record_of(campaign_, u.tile_country))
                to_west = owner->mirrored_units() && own && owner->alignment() == own->alignment();
        const Spot p{x, y};
        if (const std::optional<Spot> t = target(p, u)) {
            if (!to_west)
                to_west = t->x < x || (t->x == x && beside_capital(p, own, k, west, [&](std::int32_t cx) {
                                           return x < cx;
                                       }));
            else
                to_west = !(t->x > x || (t->x == x && beside_capital(p, own, k, east, [&](std::int32_t cx) {
                                              return x > cx;
                                          })));
        }
        return to_west;
    }

    // Pass 2: a unit in a group of friends of its surface type looks the way
    // most of them look. After pass 1 every unit looks one way.
    void follow_group(std::int32_t x, std::int32_t y) {
        UnitCell& u = unit_at(x, y);
        face(u,
             grouped_west(x, y, looks_west(u.edge),
                          [&](std::int32_t nx, std::int32_t ny) { return looks_west(unit_at(nx, ny).edge); }),
             write_through_);
    }
    // The passes turn the cells alone; the caller writes the units after
    // them. The passes read facings only from the cells, so while no unit
    // stands on two tiles the units end as writing each turn at once leaves
    // them, and a unit turned and turned back is never written.
    void turn_cells_only() { write_through_ = false; }
    // Which way the unit at (x, y) looks after pass 2 reached it, given the
    // way it looks (`own_west`) and the way each neighbour looks then.
    template <class WestOf>
    bool grouped_west(std::int32_t x, std::int32_t y, bool own_west, WestOf&& west_of) const {
        const UnitCell& u = unit_at(x, y);
        const std::int32_t s = u.type;
        if (s != land && s != naval) return own_west;
        const std::int32_t k = u.country;
        // The friends on the diagonal and on the straight neighbours: their
        // numbers say whether the unit is in a group.
        const UnitGrid::Neighbours diagonal = grid_.adjacent(x, y, true, s, k, false);
        const UnitGrid::Neighbours straight = grid_.adjacent(x, y, false, s, k, false);
        const std::int32_t on_diagonal = diagonal.count, on_straight = straight.count;
        const bool diagonal_two = on_diagonal >= 2;
        const bool straight_two = on_straight >= 2;
        const bool both_one = on_diagonal >= 1 && on_straight >= 1;
        if (!diagonal_two && !straight_two && !both_one) return own_west;
        std::int32_t to_east = 0, to_west = 0;
        for (const UnitGrid::Neighbours* list : {&diagonal, &straight})
            for (std::int32_t i = 0; i < list->count; ++i) {
                if (west_of(list->at[i].x, list->at[i].y))
                    ++to_west;
                else
                    ++to_east;
            }
        if (to_east > to_west && own_west) return false;
        if (to_west > to_east && !own_west) return true;
        return own_west;
    }

private:
    // Whether the unit in cell `c` stands on another side than country `k`.
    bool enemy_of(std::int32_t k, const UnitCell& c) const {
        return grid_.alignment_of(c.country) != grid_.alignment_of(k);
    }

    // The side where more enemies of country `k` stand within `radius` of p
    // (2 east, 6 west, 0 when neither leads): each enemy counts toward the
    // side of its column, and on a tie the side that led last keeps the
    // answer, walking the units in the order of the unit position list.
    std::int32_t direction(Spot p, std::int32_t k, float radius) const {
        const auto steps = static_cast<std::int32_t>(std::floor(radius));
        std::int32_t east_count = 0, west_count = 0, result = 0;
        grid_.near(p.x, p.y, steps, [&](std::int32_t x, std::int32_t, const UnitCell& c) {
            if (!c.unit) fail("no unit at a listed position");
            if (!enemy_of(k, c)) return;
            if (x > p.x) ++east_count;
            if (x < p.x) ++west_count;
            if (east_count > west_count)
                result = east;
            else if (west_count > east_count)
                result = west;
        });
        return result;
    }

    // The first enemy on a diagonal neighbour that lies on the side where
    // more enemies stand close by; none when there is none such.
    std::optional<Spot> diagonal_target(Spot p, const UnitGrid::Neighbours& list, std::int32_t k) const {
        // The direction depends on nothing the walk changes: asked once.
        std::optional<std::int32_t> d;
        for (std::int32_t i = 0; i < list.count; ++i) {
            const Spot q = list.at[i];
            if (q.x == p.x) continue;
            if (!d) d = direction(p, k, near_radius);
            if (q.x < p.x && *d == west) return q;
            if (q.x > p.x && *d == east) return q;
        }
        return std::nullopt;
    }

    std::optional<Spot> target(Spot p, const UnitCell& u) const {
        const std::int32_t k = u.country;
        const std::int32_t s = u.type;
        if (s != land && s != naval) return std::nullopt;
        const UnitGrid::Neighbours diagonal = grid_.adjacent(p.x, p.y, true, s, k, true);
        const UnitGrid::Neighbours straight = grid_.adjacent(p.x, p.y, false, s, k, true);
        const bool on_diagonal = diagonal.count >= 1;
        const bool on_straight = straight.count >= 1;
        if (s == land && on_diagonal) return diagonal_target(p, diagonal, k);
        if (on_straight) return straight.at[0];
        if (s == naval && on_diagonal) return diagonal_target(p, diagonal, k);
        const std::int32_t reach = s == land ? nearest_land_distance : nearest_naval_distance;
        // The searches pass over units of another surface type and of the
        // unit's own side without a trace: they are given, in list order,
        // only the enemies of its type within reach (and any listed tile
        // without a UNIT, which they refuse).
        candidates_->wipe_out();
        grid_.near(p.x, p.y, reach, [&](std::int32_t x, std::int32_t y, const UnitCell& c) {
            if (!c.unit || (c.type == s && enemy_of(k, c))) candidates_->extend(MAP_POSITION::make(x, y));
        });
        if (candidates_->is_empty()) return std::nullopt;
        const Ref<MAP_POSITION> at = MAP_POSITION::make(p.x, p.y);
        for (const bool same_region : {true, false}) {
            const Ref<MAP_POSITION> found =
                s == land ? game_.calculate_nearest_land_unit_position(*at, k, *candidates_, same_region, true, false,
                                                                       false, true, false, false, reach)
                          : game_.calculate_nearest_naval_unit_position(*at, k, *candidates_, same_region, true, true,
                                                                        true, true, reach);
            if (found) return spot(*found);
        }
        return std::nullopt;
    }

    // A target in the unit's own column turns it only on the capital's far
    // side (`beyond` the first capital's column), with an enemy land unit
    // straight beside it or more enemies within five steps toward `side`.
    template <class Beyond>
    bool beside_capital(Spot p, const model::COUNTRY* own, std::int32_t k, std::int32_t side, Beyond beyond) const {
        if (!own || !own->capitals_list() || own->capitals_list()->is_empty()) return false;
        const Ref<MAP_POSITION>& capital = own->capitals_list()->first();
        if (!capital || !beyond(capital->x())) return false;
        return grid_.adjacent(p.x, p.y, false, land, k, true).count >= 1 || direction(p, k, capital_radius) == side;
    }

    engine::GAME& game_;
    const model::CAMPAIGN& campaign_;
    UnitGrid& grid_;
    Ref<engine::PositionList> candidates_ = engine::new_position_list();
    bool write_through_ = true;
};

}  // namespace

namespace {

// What the last run with the three-dimensional counters left, kept so that
// the next run works out again only what the places touched since can
// change: the table of tiles, the way each unit looked after each pass, and
// where each unit stands. The next run's answer is the one a run over the
// whole map gives: a unit's first-pass facing depends only on the tiles
// within the reach of its searches and on records whose change makes the
// whole walk run again, and its second-pass facing on its neighbours,
// worked out again in list order as far as a change spreads.
struct MirrorWork : engine::GAME::KeptWork {
    // A run's scratch, kept from run to run: after an edit over many tiles
    // these hold tens of thousands of entries, which fresh vectors would
    // take from the system (and fault in) on every click.
    struct Scratch {
        std::vector<std::size_t> dirty, refaced, within;
        std::vector<const model::Object*> others, departed_tiles, departed, unplaced;
        std::vector<std::pair<const model::Object*, std::uint32_t>> other_fields;
        std::vector<std::uint32_t> tile_cells_touched;
    } scratch;
    const model::CAMPAIGN* campaign = nullptr;
    const model::Object* units = nullptr;
    const model::Object* tiles = nullptr;
    const engine::IntegerMap* land_map = nullptr;
    const engine::IntegerMap* naval_map = nullptr;
    std::uint32_t journal = 0;
    model::ChangeJournal::TouchPoint point;
    std::unique_ptr<UnitGrid> grid;
    // Per tile, in the grid's order: the unit looks west after pass 1, after
    // pass 2.
    std::vector<std::uint8_t> prescribed, settled;
    // Where each unit of the map stands, by the grid's order: made when a
    // run first meets a touched record other than the unit map, so that the
    // whole walk does not pay for it.
    model::FlatIndex<const model::Object*> unit_cells;
    bool indexed = false;
    // Makes `unit_cells` from the table; false when a unit stands on two
    // tiles (a change of it would need both worked out again).
    bool index() {
        if (indexed) return true;
        unit_cells.reserve(grid->cell_count() / 2);
        for (std::size_t i = 0; i < grid->cell_count(); ++i)
            if (const UNIT* u = grid->at(i).unit)
                if (!unit_cells.try_emplace(u, static_cast<std::uint32_t>(i)).second) return false;
        indexed = true;
        return true;
    }
    // Where each tile lies (storage index of the tile map), made by the
    // whole walk and kept in step with the touched cells of the tile map
    // since; the tile of each cell beside it. A tile changed in place is
    // read again where it lies.
    // A tile that lies (or lay) on two cells stands at `many`: a change of
    // it reaches both, and walks whole.
    bool tiles_indexed = false;
    MapPlaces<1> tile_cells;
    // Makes the tile index.
    void index_tiles(const model::MAP<Ref<model::GAME_OBJECT>>& tiles) {
        tile_cells.index({&tiles});
        tiles_indexed = true;
    }
    // The tile index brought up to date for the touched cells of the tile
    // map (sorted, unique). The tiles that lay there and lie nowhere now go
    // into `departed`.
    void update_tiles(const model::MAP<Ref<model::GAME_OBJECT>>& tiles, const std::vector<std::uint32_t>& touched,
                      std::vector<const model::Object*>& departed) {
        tile_cells.update({&tiles}, touched, &departed);
        std::sort(departed.begin(), departed.end());
    }
    // Per tile of the grid, what the two connection maps read of it (the
    // keys their rules give it, beside each rule in the engine), made when
    // a run first meets a tile touched; a touched tile that reads the same
    // leaves the maps as they are, and they are not worked out again. A key
    // of 0 reads as never the same: the fill leaves such a tile to the
    // operation as written, which reads more than the key (two tiles of an
    // owner without a record, one asked at once and one never, both read 0).
    std::vector<std::uint64_t> connection_keys;
    // Whether the touched tiles (grid indexes, sorted) read as they did, so
    // that the connection maps stand; the keys are brought up to date.
    bool connections_kept(const engine::GAME& game, const std::vector<std::size_t>& touched) {
        const std::int32_t h = grid->height();
        const auto key_at = [&](std::size_t i) {
            return game.land_and_naval_connection_key(static_cast<std::int32_t>(i / static_cast<std::size_t>(h)),
                                                      static_cast<std::int32_t>(i % static_cast<std::size_t>(h)));
        };
        if (connection_keys.size() != grid->cell_count()) {
            connection_keys.resize(grid->cell_count());
            for (std::size_t i = 0; i < connection_keys.size(); ++i) connection_keys[i] = key_at(i);
            return false;
        }
        bool kept = true;
        for (std::size_t i : touched) {
            const std::uint64_t key = key_at(i);
            kept = kept && key != 0 && key == connection_keys[i];
            connection_keys[i] = key;
        }
        return kept;
    }
    // Scratch of a run, all zero between runs.
    std::vector<std::uint8_t> seen;
    // Scratch of a run, all zero between runs: one bit per grid cell, for
    // sorting many cells.
    std::vector<std::uint64_t> dirty_bits;
    // Scratch of a run: the reach of many touched tiles over their span.
    std::vector<std::int32_t> span_rows, span_near;
    // Scratch of a run: the holders no run reads (unread_holders); the
    // connection maps before tiles changed, and the numbers they pair.
    std::vector<const model::Object*> unread_lists, unread_layers;
    std::vector<std::int32_t> land_before, naval_before, pairs, pairs_back;
    // The column of each country's first capital as the last run read it
    // (none: INT32_MIN), and the capitals lists and their positions, with
    // their country, as this run and the last found them: a position moved
    // and then dropped from its list since is in the last run's alone.
    std::array<std::int32_t, 66> capital_x{};
    std::vector<std::pair<const model::Object*, std::int32_t>> capital_lists, last_capital_lists;
};

const char work_key = 0;

// What a country's units read of its capitals: the column of the first,
// when it has one.
std::int32_t first_capital_x(const model::CAMPAIGN& campaign, std::int32_t id) {
    const auto& countries = campaign.country_array();
    if (id < 1 || !countries || !countries->valid_index(id) || !countries->item(id)) return INT32_MIN;
    const auto& list = countries->item(id)->capitals_list();
    if (!list || list->is_empty() || !list->first()) return INT32_MIN;
    return list->first()->x();
}

void read_capitals(const model::CAMPAIGN& campaign, std::array<std::int32_t, 66>& capital_x) {
    for (std::int32_t id = 0; id <= 65; ++id) capital_x[static_cast<std::size_t>(id)] = first_capital_x(campaign, id);
}

void capital_lists(const model::CAMPAIGN& campaign, std::vector<std::pair<const model::Object*, std::int32_t>>& out) {
    out.clear();
    if (campaign.country_array())
        for (std::int32_t id = 1; id <= 65; ++id)
            if (campaign.country_array()->valid_index(id))
                if (const auto& country = campaign.country_array()->item(id); country && country->capitals_list()) {
                    out.emplace_back(country->capitals_list().get(), id);
                    // A capital's position moved in place.
                    for (const auto& p : country->capitals_list()->items())
                        if (p) out.emplace_back(p.get(), id);
                }
    std::sort(out.begin(), out.end());
}

// The reach of a first-pass facing: the farthest search (eight steps)
// spans at most 17 columns and 9 rows each way.
constexpr std::int32_t reach_columns = 2 * nearest_naval_distance + 1;
constexpr std::int32_t reach_rows = nearest_naval_distance + 1;

void set_connection_maps(engine::GAME& game) {
    game.set_land_connection_map(game.land_connection_map_with_full_mobilization());
    game.set_naval_connection_map(game.naval_connection_map_without_blocking_tiles_and_ports());
}

// The whole walk, leaving what the next run needs in `work` (or nothing,
// when it cannot follow this campaign's changes).
std::unique_ptr<MirrorWork> whole_walk(engine::GAME& game) {
    game.calculate_land_connection_map_with_full_mobilization();
    game.calculate_naval_connection_map_without_blocking_tiles_and_ports();
    set_connection_maps(game);
    const model::CAMPAIGN& campaign = campaign_of(game);
    auto work = std::make_unique<MirrorWork>();
    work->grid = std::make_unique<UnitGrid>(game, layer(campaign.unit_map(), "the campaign has no unit map"),
                                            layer(campaign.tile_map(), "the campaign has no tile map"));
    UnitGrid& grid = *work->grid;
    MirrorStatus status(game, grid);
    const std::size_t cells = grid.cell_count();
    // A unit standing on two tiles would need both worked out again (only a
    // unit held elsewhere too can); it also takes the facing of its last
    // turn, so the units are then written as the passes turn them.
    std::vector<const UNIT*> shared;
    for (std::size_t i = 0; i < cells; ++i)
        if (grid.at(i).unit && grid.at(i).shared) shared.push_back(grid.at(i).unit);
    std::sort(shared.begin(), shared.end());
    const bool on_two_tiles = std::adjacent_find(shared.begin(), shared.end()) != shared.end();
    if (!on_two_tiles) status.turn_cells_only();
    work->prescribed.assign(cells, 0);
    work->settled.assign(cells, 0);
    try {
        status.for_each_listed([&](std::int32_t x, std::int32_t y) { status.prescribe(x, y); });
        status.for_each_listed([&](std::int32_t x, std::int32_t y) {
            work->prescribed[grid.index(x, y)] = looks_west(grid.at(x, y).edge);
        });
        status.for_each_listed([&](std::int32_t x, std::int32_t y) { status.follow_group(x, y); });
    } catch (...) {
        // The units turned before the fault look as they would have.
        if (!on_two_tiles)
            for (std::size_t i = 0; i < cells; ++i) write_facing(grid.at(i));
        throw;
    }
    if (!on_two_tiles)
        for (std::size_t i = 0; i < cells; ++i) write_facing(grid.at(i));

    model::ChangeJournal* journal = model::ChangeJournal::of(campaign);
    if (!journal || campaign.unit_map()->width() != grid.width() || campaign.unit_map()->height() != grid.height())
        return nullptr;
    if (on_two_tiles) return nullptr;
    for (std::size_t i = 0; i < cells; ++i)
        if (grid.at(i).unit) work->settled[i] = looks_west(grid.at(i).edge);
    work->campaign = &campaign;
    work->units = campaign.unit_map().get();
    work->tiles = campaign.tile_map().get();
    work->land_map = game.land_connection_map_with_full_mobilization().get();
    work->naval_map = game.naval_connection_map_without_blocking_tiles_and_ports().get();
    work->journal = journal->number();
    work->seen.assign(cells, 0);
    read_capitals(campaign, work->capital_x);
    capital_lists(campaign, work->capital_lists);
    // Where the tiles lie as the walk ends: the first run after it knows a
    // tile written and then replaced since (read by nobody now) from a
    // record it cannot place.
    work->index_tiles(*campaign.tile_map());
    work->point = journal->touch_point();
    return work;
}

// Two numberings of the map's tiles put the same tiles together: each number
// of one meets a single number of the other. The runs ask of a connection
// map only whether two tiles share a number.
bool same_regions(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b,
                  std::vector<std::int32_t>& a_to_b, std::vector<std::int32_t>& b_to_a) {
    if (a.size() != b.size()) return false;
    const auto bound = [](const std::vector<std::int32_t>& v) {
        std::int32_t low = 0, high = -1;
        for (std::int32_t n : v) low = std::min(low, n), high = std::max(high, n);
        return std::pair{low, high};
    };
    const auto [a_low, a_high] = bound(a);
    const auto [b_low, b_high] = bound(b);
    a_to_b.assign(static_cast<std::size_t>(static_cast<std::int64_t>(a_high) - a_low + 1), INT32_MIN);
    b_to_a.assign(static_cast<std::size_t>(static_cast<std::int64_t>(b_high) - b_low + 1), INT32_MIN);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int32_t& to = a_to_b[static_cast<std::size_t>(static_cast<std::int64_t>(a[i]) - a_low)];
        std::int32_t& from = b_to_a[static_cast<std::size_t>(static_cast<std::int64_t>(b[i]) - b_low)];
        if (to == INT32_MIN) to = b[i];
        if (from == INT32_MIN) from = a[i];
        if (to != b[i] || from != a[i]) return false;
    }
    return true;
}

// The listed tiles from whose reach a change of the regions of one
// connection map (numbers `before`, `now`, by rows) can turn units. A search
// asks a connection map only whether two tiles share a number, so a unit
// turns only when a listed tile within reach of its searches shared its
// number before and not now, or now and not before. Each tile falls in a
// class by its two numbers; of the tiles of a number that was split (or
// joined), those of the class holding most of them stay together, so any
// such pair holds a tile of another class: those tiles (`out`, grid order)
// are looked at again with everything within their reach.
void regrouped_tiles(const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& now,
                     const UnitGrid& grid, std::vector<std::size_t>& out) {
    const std::int32_t w = grid.width(), h = grid.height();
    const auto bound = [](const std::vector<std::int32_t>& v) {
        std::int32_t low = 0, high = -1;
        for (std::int32_t k : v) low = std::min(low, k), high = std::max(high, k);
        return std::pair{low, high};
    };
    const auto [a_low, a_high] = bound(before);
    const auto [b_low, b_high] = bound(now);
    const auto range = [](std::int32_t low, std::int32_t high) {
        return static_cast<std::size_t>(static_cast<std::int64_t>(high) - low + 1);
    };
    const auto a_at = [a_low = a_low](std::int32_t k) { return static_cast<std::size_t>(static_cast<std::int64_t>(k) - a_low); };
    const auto b_at = [b_low = b_low](std::int32_t k) { return static_cast<std::size_t>(static_cast<std::int64_t>(k) - b_low); };
    // Per number: the first number of the other map met with it, and
    // whether another was met too.
    std::vector<std::int32_t> a_to_b(range(a_low, a_high), INT32_MIN), b_to_a(range(b_low, b_high), INT32_MIN);
    std::vector<std::uint8_t> a_split(a_to_b.size(), 0), b_joined(b_to_a.size(), 0);
    const std::size_t n = std::min(before.size(), now.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t& to = a_to_b[a_at(before[i])];
        std::int32_t& from = b_to_a[b_at(now[i])];
        if (to == INT32_MIN) to = now[i];
        else if (to != now[i]) a_split[a_at(before[i])] = 1;
        if (from == INT32_MIN) from = before[i];
        else if (from != before[i]) b_joined[b_at(now[i])] = 1;
    }
    // The listed tiles of the numbers split or joined, counted by class.
    const auto key = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b);
    };
    std::unordered_map<std::uint64_t, std::int32_t> classes;
    std::vector<std::pair<std::size_t, std::size_t>> changed;  // grid index, row index
    for (std::int32_t x = 0; x < w; ++x)
        for (std::int32_t y = 0; y < h; ++y) {
            if (!grid.at(x, y).listed) continue;
            const std::size_t r = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
            if (r >= n || (!a_split[a_at(before[r])] && !b_joined[b_at(now[r])])) continue;
            ++classes[key(before[r], now[r])];
            changed.emplace_back(grid.index(x, y), r);
        }
    // Per number split or joined, the class holding most of its tiles.
    std::unordered_map<std::int32_t, std::pair<std::int32_t, std::int32_t>> largest_of_a, largest_of_b;
    for (const auto& [k, count] : classes) {
        const auto a = static_cast<std::int32_t>(k >> 32), b = static_cast<std::int32_t>(k & 0xffffffffu);
        auto& la = largest_of_a.try_emplace(a, b, 0).first->second;
        if (count > la.second) la = {b, count};
        auto& lb = largest_of_b.try_emplace(b, a, 0).first->second;
        if (count > lb.second) lb = {a, count};
    }
    for (const auto& [i, r] : changed) {
        const std::int32_t a = before[r], b = now[r];
        if ((a_split[a_at(a)] && largest_of_a[a].first != b) || (b_joined[b_at(b)] && largest_of_b[b].first != a))
            out.push_back(i);
    }
}

// What no run reads, however it changes: the script stamps, the cells of the
// layers other than units and tiles (the connection maps it installs ignore
// resources: they count no ports), the industrial and supply centres (a
// country's capitals are read: its first capital turns its units), and the
// lists of initial units (their entries hold units the walk meets on the
// map, if at all).
// Sorted. A layer's cells only: a layer changed as a whole walks whole.
void unread_holders(const model::CAMPAIGN& campaign, std::vector<const model::Object*>& lists,
                    std::vector<const model::Object*>& layers) {
    lists.clear();
    layers.clear();
    lists.push_back(campaign.ai_script_stamp_array().get());
    lists.push_back(campaign.event_script_stamp_array().get());
    if (campaign.country_array())
        for (const auto& country : campaign.country_array()->items())
            if (country) {
                lists.push_back(country->industrial_centers_list().get());
                lists.push_back(country->supply_centers_list().get());
                lists.push_back(country->initial_units_list().get());
            }
    for (const model::Object* layer : std::initializer_list<const model::Object*>{
             campaign.river_map().get(), campaign.terrain_map().get(), campaign.road_map().get(),
             campaign.rail_map().get(), campaign.resource_map().get(), campaign.symbol_map().get(),
             campaign.text_map().get(), campaign.weather_map().get()})
        layers.push_back(layer);
    for (auto* v : {&lists, &layers}) {
        std::erase(*v, nullptr);
        std::sort(v->begin(), v->end());
    }
}

// Sorts v and drops repeats, where its first `sorted` items are sorted and
// unique already (a follow sorts its touched tiles once, then adds a few).
// Many items are sorted instead by marking them in `bits` (one bit per grid
// cell, all clear before and after).
void sort_unique_after(std::vector<std::size_t>& v, std::size_t sorted, std::vector<std::uint64_t>& bits) {
    if (sorted > v.size()) sorted = 0;
    if (cells::read_back_from_bits(v.size() - sorted, bits.size()) &&
        std::all_of(v.begin(), v.end(), [&](std::size_t i) { return i / 64 < bits.size(); })) {
        for (std::size_t i : v) bits[i / 64] |= std::uint64_t{1} << (i % 64);
        cells::read_back(bits, v, true);
        return;
    }
    std::sort(v.begin() + static_cast<std::ptrdiff_t>(sorted), v.end());
    std::inplace_merge(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(sorted), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// The run that follows the places touched since the last, or the reason it
// cannot, and then no unit was turned (the connection maps may have been
// worked out again). It follows units placed, removed, moved or changed in
// place, tiles replaced or changed in place (their owner, controller or
// surface) with the regions they split or join, capitals moved, the initial
// units, and what no run reads; it walks whole when the maps were replaced,
// the journal does not reach back, a unit or tile lies on two cells, or a
// record it cannot place was touched (a country record, say).
FollowPath follow_changes(engine::GAME& game, MirrorWork& work) {
    const model::CAMPAIGN* campaign = game.campaign().get();
    if (campaign != work.campaign || !campaign->unit_map() || campaign->unit_map().get() != work.units ||
        campaign->tile_map().get() != work.tiles ||
        game.land_connection_map_with_full_mobilization().get() != work.land_map ||
        game.naval_connection_map_without_blocking_tiles_and_ports().get() != work.naval_map)
        return FollowPath::whole_maps_replaced;
    model::ChangeJournal* journal = model::ChangeJournal::of(*campaign);
    if (!journal || journal->number() != work.journal) return FollowPath::whole_nothing_kept;
    UnitGrid& grid = *work.grid;
    const auto& units = *campaign->unit_map();
    const auto& tiles = layer(campaign->tile_map(), "the campaign has no tile map");
    const std::int32_t w = grid.width(), h = grid.height();

    auto& dirty = work.scratch.dirty;
    dirty.clear();
    work.dirty_bits.assign(grid.cell_count() / 64 + 1, 0);
    auto& others = work.scratch.others;
    others.clear();
    unread_holders(*campaign, work.unread_lists, work.unread_layers);
    std::swap(work.capital_lists, work.last_capital_lists);
    capital_lists(*campaign, work.capital_lists);
    std::vector<std::int32_t> capitals_touched;
    // Each touch of another record: its holder and the field's place.
    auto& other_fields = work.scratch.other_fields;
    other_fields.clear();
    bool whole = false, tiles_touched = false;
    FollowPath whole_because = FollowPath::whole_map_changed_as_a_whole;
    auto& tile_cells_touched = work.scratch.tile_cells_touched;
    tile_cells_touched.clear();
    const model::Object* last_other = nullptr;
    const bool reached = journal->touched_since(work.point, [&](const model::ChangeJournal::Touch& t) {
        if (whole) return;
        if (t.holder != work.units) {
            // A record's fields and a layer's cells come one after another.
            if (t.holder == last_other) return;
            if (std::binary_search(work.unread_lists.begin(), work.unread_lists.end(), t.holder)) {
                last_other = t.holder;
                return;
            }
            if (t.map_cell && std::binary_search(work.unread_layers.begin(), work.unread_layers.end(), t.holder))
                return;
            // A capitals list or position, now or at the last run: the
            // first capital of its country is read again. One that no list
            // holds now is read by nobody else.
            bool capital = false;
            for (const auto* lists : {&work.capital_lists, &work.last_capital_lists})
                for (auto it = std::lower_bound(lists->begin(), lists->end(), std::make_pair(t.holder, std::int32_t{0}));
                     it != lists->end() && it->first == t.holder; ++it) {
                    capitals_touched.push_back(it->second);
                    capital = true;
                }
            if (capital) {
                last_other = t.holder;
                return;
            }
        }
        if (t.holder == work.tiles && t.map_cell) {
            // A tile replaced: read again where it lies, and the connection
            // maps worked out again below.
            const auto tile_width = static_cast<std::uint32_t>(tiles.width());
            const auto x = static_cast<std::int32_t>(t.where % tile_width);
            const auto y = static_cast<std::int32_t>(t.where / tile_width);
            if (y >= tiles.height()) {
                whole = true;
                return;
            }
            tiles_touched = true;
            tile_cells_touched.push_back(t.where);
            if (x < w && y < h) dirty.push_back(grid.index(x, y));
            return;
        }
        if (t.holder == work.units) {
            if (!t.map_cell) {
                whole = true;
                return;
            }
            const auto x = static_cast<std::int32_t>(t.where % static_cast<std::uint32_t>(w));
            const auto y = static_cast<std::int32_t>(t.where / static_cast<std::uint32_t>(w));
            if (y >= h) {
                whole = true;
                return;
            }
            dirty.push_back(grid.index(x, y));
            return;
        }
        others.push_back(t.holder);
        if (!t.map_cell) other_fields.emplace_back(t.holder, t.where);
        else other_fields.emplace_back(t.holder, UINT32_MAX);
    });
    if (!reached) return FollowPath::whole_journal_lost;
    if (whole) return whole_because;
    // A tile changed in place is read again where it lies, as a tile
    // replaced there is; one that lies nowhere now is read by no run.
    if (work.tiles_indexed && !tile_cells_touched.empty()) {
        std::sort(tile_cells_touched.begin(), tile_cells_touched.end());
        tile_cells_touched.erase(std::unique(tile_cells_touched.begin(), tile_cells_touched.end()),
                                 tile_cells_touched.end());
        auto& departed_tiles = work.scratch.departed_tiles;
        departed_tiles.clear();
        work.update_tiles(tiles, tile_cells_touched, departed_tiles);
        std::erase_if(others, [&](const model::Object* o) {
            return std::binary_search(departed_tiles.begin(), departed_tiles.end(), o) && !work.unit_cells.contains(o);
        });
    }
    if (!others.empty()) {
        if (!work.tiles_indexed) work.index_tiles(tiles);
        const auto tile_width = static_cast<std::uint32_t>(tiles.width());
        bool two_cells = false;
        std::erase_if(others, [&](const model::Object* o) {
            const std::uint32_t* found = work.tile_cells.find(o);
            if (!found) return false;
            if (*found == MapPlaces<1>::many) {
                two_cells = true;
                return true;
            }
            const auto x = static_cast<std::int32_t>(*found % tile_width);
            const auto y = static_cast<std::int32_t>(*found / tile_width);
            tiles_touched = true;
            if (x < w && y < h) dirty.push_back(grid.index(x, y));
            return true;
        });
        if (two_cells) return FollowPath::whole_on_two_cells;
    }
    std::size_t dirty_sorted = 0;
    if (tiles_touched) {
        sort_unique_after(dirty, 0, work.dirty_bits);
        dirty_sorted = dirty.size();
    }
    if (tiles_touched && !work.connections_kept(game, dirty)) {
        // The maps the searches ask are worked out again from the tiles
        // (the old numbers copied first: a map may be filled again in
        // place).
        const auto& land = game.land_connection_map_with_full_mobilization();
        const auto& naval = game.naval_connection_map_without_blocking_tiles_and_ports();
        if (!land || !naval) return FollowPath::whole_no_connection_maps;
        work.land_before = land->items();
        work.naval_before = naval->items();
        game.calculate_land_connection_map_with_full_mobilization();
        game.calculate_naval_connection_map_without_blocking_tiles_and_ports();
        set_connection_maps(game);
        const auto& land_now = game.land_connection_map_with_full_mobilization();
        const auto& naval_now = game.naval_connection_map_without_blocking_tiles_and_ports();
        work.land_map = land_now.get();
        work.naval_map = naval_now.get();
        if (!land_now || !naval_now) return FollowPath::whole_no_connection_maps;
        // Regions split or joined: the tiles apart from the bulk of their
        // region, before or now, are looked at again as touched ones are,
        // with everything within their reach.
        for (const auto& [was, is] : {std::pair{&work.land_before, &land_now->items()},
                                       std::pair{&work.naval_before, &naval_now->items()}})
            if (!same_regions(*was, *is, work.pairs, work.pairs_back)) regrouped_tiles(*was, *is, grid, dirty);
    }
    // A country whose first capital is now another turns its own units only.
    std::vector<std::int32_t> recapitalled;
    for (std::int32_t k : capitals_touched)
        if (first_capital_x(campaign_of(game), k) != work.capital_x[static_cast<std::size_t>(k)]) recapitalled.push_back(k);
    if (dirty.empty() && others.empty() && recapitalled.empty()) {
        set_connection_maps(game);
        work.point = journal->touch_point();
        return FollowPath::followed;
    }
    sort_unique_after(dirty, dirty_sorted, work.dirty_bits);
    dirty_sorted = dirty.size();
    // Where the units stand is needed to place a touched unit, and to see
    // that a unit put on a tile stands on no other.
    bool placed = false;
    for (std::size_t i : dirty) {
        const auto x = static_cast<std::int32_t>(i / static_cast<std::size_t>(h));
        const auto y = static_cast<std::int32_t>(i % static_cast<std::size_t>(h));
        const UNIT* now = as<UNIT>(units.item_at(x, y));
        placed = placed || (now && now != grid.at(i).unit);
    }
    if ((placed || !others.empty()) && !work.index()) return FollowPath::whole_on_two_cells;
    // A unit standing where no cell was touched, whose `edge_id` alone was
    // written (an undo of a run's own turns, say), changes what no pass
    // reads: the passes read its facing only as they leave it, and keep its
    // other bits. It only turns back the way the last run left it.
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
    // Only the fields of the records left (the tiles went above) are asked.
    std::erase_if(other_fields, [&](const auto& f) { return !std::binary_search(others.begin(), others.end(), f.first); });
    std::sort(other_fields.begin(), other_fields.end());
    const auto edge_only = [&](const UNIT& u) {
        const model::Attribute* edge = u.type().attribute("edge_id");
        if (!edge) return false;
        const auto at = static_cast<std::uint32_t>(static_cast<const char*>(edge->address_in(u)) -
                                                   reinterpret_cast<const char*>(static_cast<const model::Object*>(&u)));
        const model::Object* holder = &u;
        auto it = std::lower_bound(other_fields.begin(), other_fields.end(), std::make_pair(holder, std::uint32_t{0}));
        for (; it != other_fields.end() && it->first == holder; ++it)
            if (it->second != at) return false;
        return true;
    };
    auto& refaced = work.scratch.refaced;
    refaced.clear();
    auto& unplaced = work.scratch.unplaced;
    unplaced.clear();
    const std::size_t cells_touched = dirty.size();
    for (const model::Object* o : others) {
        if (const std::uint32_t* found = work.unit_cells.find(o)) {
            const std::size_t i = *found;
            // Off the touched cells the map still holds it: it lives.
            const bool kept = !std::binary_search(dirty.begin(), dirty.begin() + static_cast<std::ptrdiff_t>(cells_touched), i);
            if (kept && grid.at(i).unit == o && edge_only(*grid.at(i).unit)) refaced.push_back(i);
            else dirty.push_back(i);
        } else {
            unplaced.push_back(o);
        }
    }
    sort_unique_after(dirty, dirty_sorted, work.dirty_bits);
    for (std::size_t i : refaced)
        grid.read(static_cast<std::int32_t>(i / static_cast<std::size_t>(h)),
                  static_cast<std::int32_t>(i % static_cast<std::size_t>(h)), units, tiles);

    // The units that stood on the touched tiles: one that stands nowhere
    // now is read by nobody here.
    auto& departed = work.scratch.departed;
    departed.clear();
    for (std::size_t i : dirty)
        if (const UNIT* was = grid.at(i).unit) departed.push_back(was);
    // The touched tiles read afresh, and where their units stand.
    if (work.indexed)
        for (std::size_t i : dirty) {
            const UnitCell& was = grid.at(i);
            if (was.unit)
                if (const std::uint32_t* found = work.unit_cells.find(was.unit); found && *found == i)
                    work.unit_cells.erase(was.unit);
        }
    for (std::size_t i : dirty) {
        const auto x = static_cast<std::int32_t>(i / static_cast<std::size_t>(h));
        const auto y = static_cast<std::int32_t>(i % static_cast<std::size_t>(h));
        grid.read(x, y, units, tiles);
        if (const UNIT* u = grid.at(i).unit)
            if (work.indexed && !work.unit_cells.try_emplace(u, static_cast<std::uint32_t>(i)).second)
                return FollowPath::whole_on_two_cells;
    }
    // Anything else touched is a record the whole walk reads (or may read):
    // only a unit now standing on a touched tile is not, nor a unit that left
    // the map, nor a country's list of initial units (whose entries hold
    // units the walk meets on the map, if at all).
    std::sort(departed.begin(), departed.end());
    std::vector<const model::Object*> initial_lists;
    for (const model::Object* o : unplaced) {
        if (work.unit_cells.contains(o)) continue;
        if (std::binary_search(departed.begin(), departed.end(), o)) continue;
        if (initial_lists.empty() && campaign->country_array()) {
            for (const auto& country : campaign->country_array()->items())
                if (country && country->initial_units_list()) initial_lists.push_back(country->initial_units_list().get());
            std::sort(initial_lists.begin(), initial_lists.end());
        }
        if (!std::binary_search(initial_lists.begin(), initial_lists.end(), o)) return FollowPath::whole_unplaced_record;
    }

    MirrorStatus status(game, grid);
    auto mark_box = [&](std::size_t i, std::int32_t columns, std::int32_t rows, std::vector<std::size_t>& into) {
        const auto cx = static_cast<std::int32_t>(i / static_cast<std::size_t>(h));
        const auto cy = static_cast<std::int32_t>(i % static_cast<std::size_t>(h));
        for (std::int32_t x = std::max(0, cx - columns); x <= std::min(w - 1, cx + columns); ++x)
            for (std::int32_t y = std::max(0, cy - rows); y <= std::min(h - 1, cy + rows); ++y) {
                const std::size_t j = grid.index(x, y);
                if (work.seen[j] || !grid.at(j).listed) continue;
                work.seen[j] = 1;
                into.push_back(j);
            }
    };
    auto clear_seen = [&](const std::vector<std::size_t>& marked) {
        for (std::size_t j : marked) work.seen[j] = 0;
    };

    // Pass 1 again within reach of the touched tiles. Many touched tiles
    // (a Delete of many units) have boxes that overlap: their union is found
    // over the span they cover, by widening each touched tile first along
    // its column and then across the columns, at a cost per tile of the
    // span rather than per tile of every box.
    auto& within = work.scratch.within;
    within.clear();
    if (dirty.size() <= 4) {
        for (std::size_t i : dirty) mark_box(i, reach_columns, reach_rows, within);
        clear_seen(within);
    } else {
        std::int32_t x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (std::size_t i : dirty) {
            const auto cx = static_cast<std::int32_t>(i / static_cast<std::size_t>(h));
            const auto cy = static_cast<std::int32_t>(i % static_cast<std::size_t>(h));
            x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
        }
        x0 = std::max(0, x0 - reach_columns), x1 = std::min(w - 1, x1 + reach_columns);
        y0 = std::max(0, y0 - reach_rows), y1 = std::min(h - 1, y1 + reach_rows);
        const auto span_w = static_cast<std::size_t>(x1 - x0 + 1), span_h = static_cast<std::size_t>(y1 - y0 + 1);
        // Per column of the span: +1 where a touched tile's rows begin, -1
        // after they end; summed down the column, the rows within reach.
        std::vector<std::int32_t>& rows = work.span_rows;
        rows.assign(span_w * (span_h + 1), 0);
        for (std::size_t i : dirty) {
            const auto cx = static_cast<std::int32_t>(i / static_cast<std::size_t>(h));
            const auto cy = static_cast<std::int32_t>(i % static_cast<std::size_t>(h));
            const std::size_t column = static_cast<std::size_t>(cx - x0) * (span_h + 1);
            ++rows[column + static_cast<std::size_t>(std::max(y0, cy - reach_rows) - y0)];
            --rows[column + static_cast<std::size_t>(std::min(y1, cy + reach_rows) - y0 + 1)];
        }
        for (std::size_t x = 0; x < span_w; ++x)
            for (std::size_t y = 1; y <= span_h; ++y) rows[x * (span_h + 1) + y] += rows[x * (span_h + 1) + y - 1];
        // Across the columns: a tile is within reach when a column at most
        // reach_columns away reaches its row.
        std::vector<std::int32_t>& near = work.span_near;
        for (std::size_t y = 0; y < span_h; ++y) {
            near.assign(span_w + 1, 0);
            for (std::size_t x = 0; x < span_w; ++x)
                if (rows[x * (span_h + 1) + y] > 0) {
                    ++near[x > static_cast<std::size_t>(reach_columns) ? x - static_cast<std::size_t>(reach_columns) : 0];
                    --near[std::min(span_w, x + static_cast<std::size_t>(reach_columns) + 1)];
                }
            std::int32_t covered = 0;
            for (std::size_t x = 0; x < span_w; ++x) {
                covered += near[x];
                if (covered <= 0) continue;
                const std::size_t j = grid.index(x0 + static_cast<std::int32_t>(x), y0 + static_cast<std::int32_t>(y));
                if (grid.at(j).listed) within.push_back(j);
            }
        }
    }
    if (!recapitalled.empty()) {
        std::array<bool, 66> turned{};
        for (std::int32_t k : recapitalled) turned[static_cast<std::size_t>(k)] = true;
        for (std::size_t i = 0; i < grid.cell_count(); ++i) {
            const UnitCell& c = grid.at(i);
            if (c.unit && c.country >= 0 && c.country <= 65 && turned[static_cast<std::size_t>(c.country)])
                within.push_back(i);
        }
    }
    std::sort(within.begin(), within.end());
    within.erase(std::unique(within.begin(), within.end()), within.end());
    std::vector<std::uint8_t> prescribed(within.size());
    for (std::size_t n = 0; n < within.size(); ++n) {
        const std::size_t i = within[n];
        prescribed[n] = status.prescribed_west(static_cast<std::int32_t>(i / static_cast<std::size_t>(h)),
                                               static_cast<std::int32_t>(i % static_cast<std::size_t>(h)));
    }

    // Pass 2 from the tiles whose first facing or whose unit changed, and
    // their neighbours, in list order; a tile whose facing turns hands the
    // question on to its neighbours further down the list.
    std::vector<std::size_t> seeds;
    for (std::size_t n = 0; n < within.size(); ++n)
        if (prescribed[n] != work.prescribed[within[n]]) {
            work.prescribed[within[n]] = prescribed[n];
            mark_box(within[n], 2, 1, seeds);
        }
    for (std::size_t i : dirty) mark_box(i, 2, 1, seeds);
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> queue(std::greater<>{},
                                                                                      std::move(seeds));
    std::vector<std::size_t> settled_now;
    auto west_before = [&](std::size_t at) {
        return [&work, &grid, at](std::int32_t x, std::int32_t y) {
            const std::size_t j = grid.index(x, y);
            return (j < at ? work.settled[j] : work.prescribed[j]) != 0;
        };
    };
    while (!queue.empty()) {
        const std::size_t i = queue.top();
        queue.pop();
        settled_now.push_back(i);
        const auto x = static_cast<std::int32_t>(i / static_cast<std::size_t>(h));
        const auto y = static_cast<std::int32_t>(i % static_cast<std::size_t>(h));
        const bool west = status.grouped_west(x, y, work.prescribed[i] != 0, west_before(i));
        if (west == (work.settled[i] != 0)) continue;
        work.settled[i] = west;
        for (std::int32_t nx = std::max(0, x - 2); nx <= std::min(w - 1, x + 2); ++nx)
            for (std::int32_t ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                const std::size_t j = grid.index(nx, ny);
                if (j <= i || work.seen[j] || !grid.at(j).listed) continue;
                work.seen[j] = 1;
                queue.push(j);
            }
    }
    clear_seen(settled_now);

    // The units whose facing may have changed, or whose record did, look
    // the way the passes left them.
    for (const std::vector<std::size_t>* list : {&within, &settled_now, &refaced})
        for (std::size_t i : *list) {
            UnitCell& c = grid.at(static_cast<std::int32_t>(i / static_cast<std::size_t>(h)),
                                  static_cast<std::int32_t>(i % static_cast<std::size_t>(h)));
            if (c.unit) face(c, work.settled[i] != 0);
        }
    set_connection_maps(game);
    read_capitals(*campaign, work.capital_x);
    work.point = journal->touch_point();
    return FollowPath::followed;
}

}  // namespace

void verify_mirror_status_of_unit_map(engine::GAME& game, bool three_d_units) {
    std::unique_ptr<engine::GAME::KeptWork>& kept = game.kept_work(&work_key);
    if (!three_d_units) {
        kept.reset();
        record_follow(game, Follower::mirror_status, FollowPath::whole_flat_counters);
        for_each_map_unit(game, [](UNIT& u) { face(u, false); });
        return;
    }
    FollowPath path = FollowPath::whole_nothing_kept;
    if (auto* work = dynamic_cast<MirrorWork*>(kept.get())) {
        try {
            path = follow_changes(game, *work);
        } catch (const std::exception&) {
            // A fault of the campaign (a unit's country without a record, a
            // tile missing): the whole walk meets it too, and reports it
            // from where it meets it. Nothing else is caught.
            path = FollowPath::whole_fault;
        }
        if (path == FollowPath::followed) {
            record_follow(game, Follower::mirror_status, path);
            return;
        }
    }
    kept.reset();
    // Recorded first: a walk that fails part way was still the whole walk.
    record_follow(game, Follower::mirror_status, path);
    kept = whole_walk(game);
}

}  // namespace campaign_files
