// The mirror status check against the rule as written: every unit's
// neighbours, enemy directions and nearest enemies asked of the engine's
// queries over the whole unit position list, each unit's records read where
// it stands. The check reads the unit and tile maps once into a compact
// table and walks only the tiles near each unit; on varied campaigns (land,
// sea and coast, four sides and the neutrals, mirrored countries, capitals,
// units of every surface type, crowded and sparse, counters with either,
// both or no facing bit) both leave the same campaign, run once and again.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <bit>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "campaign_files/follow_path.hpp"
#include "campaign_files/unit_mirror_status.hpp"
#include "engine/grid.hpp"
#include "model/deep.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/journal.hpp"
#include "reach_table.hpp"
#include "seed_sweep.hpp"
#include "unit_fixture.hpp"

using namespace campaign_files::testing;
using campaign_files::facing_east;
using campaign_files::facing_west;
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

bool looks_east(const UNIT& u) { return (u.edge_id() & facing_east) != 0 && (u.edge_id() & facing_west) == 0; }
bool looks_west(const UNIT& u) { return (u.edge_id() & facing_west) != 0 && (u.edge_id() & facing_east) == 0; }

void face(UNIT& u, bool to_west) {
    const std::int32_t edge = (u.edge_id() & ~(facing_east | facing_west)) | (to_west ? facing_west : facing_east);
    if (edge != u.edge_id()) u.set_edge_id(edge);
}

// The country's record, or none for the sea (country 0), which has none.
const model::COUNTRY* record_of(const model::CAMPAIGN& campaign, std::int32_t id) {
    return id == 0 ? nullptr : campaign.country_array()->item(id).get();
}

class LiteralStatus {
public:
    LiteralStatus(engine::GAME& game, engine::PositionList& positions)
        : game_(game),
          campaign_(*game.campaign()),
          tiles_(*campaign_.tile_map()),
          units_(*campaign_.unit_map()),
          positions_(positions) {}

    UNIT& unit_at(const MAP_POSITION& p) const {
        auto* u = dynamic_cast<UNIT*>(units_.item_at(p.x(), p.y()).get());
        if (!u) throw std::runtime_error("no unit at a listed position");
        return *u;
    }

    // Pass 1: the facing the country or the ground prescribes, turned toward
    // the target.
    void prescribe(const MAP_POSITION& p) {
        UNIT& u = unit_at(p);
        const auto* tile = dynamic_cast<const model::TILE*>(tiles_.item_at(p.x(), p.y()).get());
        if (!tile) throw std::runtime_error("a tile with a unit holds no tile record");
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
        return game_.weighted_enemy_unit_direction(p, k, positions_,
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
            engine::PositionList& list = positions_;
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
    engine::PositionList& positions_;
};


// The rule as written.
void mirror_status_literally(engine::GAME& game, bool three_d_units) {
    if (three_d_units) {
        game.calculate_land_connection_map_with_full_mobilization();
        game.calculate_naval_connection_map_without_blocking_tiles_and_ports();
        game.set_land_connection_map(game.land_connection_map_with_full_mobilization());
        game.set_naval_connection_map(game.naval_connection_map_without_blocking_tiles_and_ports());
    }
    const Ref<CAMPAIGN> c = game.campaign();
    if (!three_d_units) {
        for (std::int32_t y = 0; y < game.map_height(); ++y)
            for (std::int32_t x = 0; x < game.map_width(); ++x)
                if (auto* u = dynamic_cast<UNIT*>(c->unit_map()->item_at(x, y).get())) face(*u, false);
        return;
    }
    const Ref<engine::PositionList> positions = game.unit_position_list();
    LiteralStatus status(game, *positions);
    for (const Ref<MAP_POSITION>& p : positions->items()) status.prescribe(*p);
    for (const Ref<MAP_POSITION>& p : positions->items()) status.follow_group(*p);
}

constexpr std::int32_t axis = 1, allied = 2;

// A 30 by 14 map of land, coast and sea, owned by countries 1 to 6 and the
// neutral 7 in bands; countries 1 and 3 axis, 2 and 4 allied, 5 and 6 on
// no side; 2, 3 and 7 with mirrored units; capitals east and west of the
// middle. `every` says how many tiles of a row one unit stands on.
struct VariedCampaign {
    Ref<CAMPAIGN> c = campaign_of(30, 14);
    std::unique_ptr<Engine> e;

    explicit VariedCampaign(std::int32_t every) {
        for (std::int32_t y = 0; y < 14; ++y)
            for (std::int32_t x = 0; x < 30; ++x) {
                const std::int32_t owner = x < 26 ? 1 + (x / 5 + y / 5) % 6 : 7;
                const bool sea = x < 3 || (y > 9 && x > 20) || (x + y) % 11 == 0;
                const bool coast = !sea && (x == 3 || (x + y) % 11 == 1);
                if (sea)
                    set_tile(c, x, y, 2, (x + y) % 2 ? 0 : owner, (x + y) % 2 ? 0 : owner);
                else
                    set_tile(c, x, y, coast ? 3 : 1, owner, owner);
            }
        side(c, 1, axis);
        side(c, 3, axis);
        side(c, 2, allied);
        side(c, 4, allied, 50);
        side(c, 5, 0);
        side(c, 6, 0, 0);
        for (std::int32_t id : {2, 3, 7}) country(c, id).set_mirrored_units(true);
        country(c, 1).capitals_list()->extend(MAP_POSITION::make(14, 6));
        country(c, 2).capitals_list()->extend(MAP_POSITION::make(9, 3));
        country(c, 3).capitals_list()->extend(MAP_POSITION::make(22, 8));
        country(c, 4).capitals_list()->extend(MAP_POSITION::make(5, 12));
        static constexpr std::int32_t owners[] = {1, 2, 3, 4, 5, 6, 7, 2, 1, 4, 3};
        static constexpr std::int32_t edges[] = {0, facing_east, facing_west, facing_east | facing_west, 1 | facing_west,
                                                 4 | facing_east, 64 | 16};
        std::int32_t n = 0;
        for (std::int32_t y = 0; y < 14; ++y)
            for (std::int32_t x = 0; x < 30; ++x) {
                if ((x * 7 + y * 3) % every != 0) continue;
                const auto& t = tile(c, x, y);
                const std::int32_t surface = (n % 13 == 5) ? 3 : t.type_id() == 2 ? naval : land;
                const std::int32_t owner = owners[(n * 5 + x / 4) % 11];
                auto u = place_unit(c, x, y, surface, surface == naval ? 15 : (n % 19), owner);
                u->set_edge_id(edges[n % 7]);
                ++n;
            }
        e = std::make_unique<Engine>(c);
    }
    engine::GAME& game() { return *e->game; }
};

}  // namespace

TEST(UnitMirrorStatusAgainstTheRule, SameFacingsOnceAndAgain) {
    for (const std::int32_t every : {1, 2, 3, 5, 9})
        for (const bool three_d : {true, false}) {
            VariedCampaign fast(every), literal(every);
            std::int32_t turned = 0;
            for (int run = 1; run <= 2; ++run) {
                campaign_files::verify_mirror_status_of_unit_map(fast.game(), three_d);
                mirror_status_literally(literal.game(), three_d);
                EXPECT_TRUE(deep_equal(fast.c, literal.c))
                    << "one unit in " << every << (three_d ? ", 3-D" : ", flat") << ", run " << run;
                if (run == 1)
                    for (std::int32_t y = 0; y < 14; ++y)
                        for (std::int32_t x = 0; x < 30; ++x)
                            if (const auto* u = dynamic_cast<const UNIT*>(fast.c->unit_map()->item_at(x, y).get()))
                                turned += (u->edge_id() & facing_west) != 0;
            }
            // The campaign is varied enough to turn counters both ways.
            if (three_d) {
                EXPECT_GT(turned, 0) << "one unit in " << every;
            }
        }
}

namespace {

// `whole` takes the unit and tile maps and the countries' mirrored flags,
// sides and capitals of the campaign, and a run over the whole map there: a
// copy in no journal, so nothing of an earlier run is used. (The facings a
// run leaves depend on the facings it finds only where one unit stands on
// two tiles.)
void walk_whole_copy(const Ref<CAMPAIGN>& c, VariedCampaign& whole) {
    whole.c->set_unit_map(model::deep_copy(c->unit_map()));
    whole.c->set_tile_map(model::deep_copy(c->tile_map()));
    for (std::int32_t id = 1; id <= 7; ++id) {
        COUNTRY& to = country(whole.c, id);
        const COUNTRY& from = country(c, id);
        to.set_mirrored_units(from.mirrored_units());
        to.set_alignment(from.alignment());
        to.set_capitals_list(model::deep_copy(from.capitals_list()));
    }
    campaign_files::verify_mirror_status_of_unit_map(whole.game(), true);
}

}  // namespace

// In the editor the campaign lives in a journal, and each run follows the
// tiles and units touched since the run before. After every step of random
// edits (units placed, removed, moved, retyped, given another country or
// other edge bits, one unit put on a second tile, many removed at once, a
// unit written and then removed, a country's initial-unit entries; now
// and then a tile's owner, controller, coastline or surface, a tile replaced
// or lying on two cells, a country's mirrored flag, side or capital, a run
// with the flat counters, or a jump back or forth in the kept states as undo
// and redo make; the other layers' objects placed and removed, the script
// stamps and centres a click resets, a capital removed with its lists), the
// campaign and the connection maps the searches ask equal what a run over
// the whole map leaves. A step whose edits are all of the kinds the run
// follows is followed (unless the run before it walked whole and kept
// nothing to follow from).
//
// The tile edits that change one thing the connection maps read each (the
// controller to or from the neutral, the owner's mobilisation, the sea as
// owner, the surface, the coastline) are there so that a key of what the
// maps read that misses any of them leaves a stale map, which the
// comparison of the maps finds.
namespace {

enum class Edit {
    unit_placed,
    unit_removed,
    unit_country,
    unit_edge_bits,
    unit_surface,
    unit_moved,
    tile_owner,
    mirrored_flag,
    flat_counters,
    undo_or_redo,
    unit_on_two_tiles,
    many_units_removed,
    unit_written_and_removed,
    initial_units,
    tile_replaced,
    tile_on_two_cells,
    country_side,
    capital_moved,
    tile_surface,
    other_layer,
    stamps_and_centres,
    capital_removed,
    run_of_tiles_owner,
    run_of_tiles_surface,
    tile_controller_neutral,
    tile_owner_mobilisation,
    sea_owner,
    tile_coastline,
};

using EditKind = harkmoor_test::EditKind<Edit>;

constexpr EditKind edit_kinds[] = {
    {Edit::unit_placed, "unit placed", true, 3},
    {Edit::unit_removed, "unit removed", true, 2},
    {Edit::unit_country, "unit's country", true, 1},
    {Edit::unit_edge_bits, "unit's edge bits", true, 1},
    {Edit::unit_surface, "unit's surface", true, 1},
    {Edit::unit_moved, "unit moved", true, 2},
    {Edit::tile_owner, "tile's owner", true, 1},
    {Edit::mirrored_flag, "country's mirrored flag", false, 1},
    {Edit::flat_counters, "a run with the flat counters", false, 1},
    {Edit::undo_or_redo, "undo or redo", false, 2},
    {Edit::unit_on_two_tiles, "unit on two tiles", false, 1},
    {Edit::many_units_removed, "many units removed", true, 1},
    {Edit::unit_written_and_removed, "unit written and removed", true, 1},
    {Edit::initial_units, "initial units", true, 1},
    {Edit::tile_replaced, "tile replaced by a copy", true, 1},
    {Edit::tile_on_two_cells, "tile on two cells", false, 1},
    {Edit::country_side, "country's side", false, 1},
    {Edit::capital_moved, "capital moved or added", true, 1},
    {Edit::tile_surface, "tile's surface", true, 1},
    {Edit::other_layer, "another layer's object", true, 1},
    {Edit::stamps_and_centres, "script stamps and centres", true, 1},
    {Edit::capital_removed, "capital removed with its lists", true, 1},
    {Edit::run_of_tiles_owner, "owner and controller of a run of tiles", true, 1},
    {Edit::run_of_tiles_surface, "a run of tiles turned to sea or land", true, 1},
    {Edit::tile_controller_neutral, "tile's controller to or from the neutral", true, 1},
    {Edit::tile_owner_mobilisation, "tile's owner, mobilised or not", true, 1},
    {Edit::sea_owner, "sea tile's owner to or from the sea", true, 1},
    {Edit::tile_coastline, "tile's coastline", true, 1},
};

// What the generator reached, over the seeds run since the table was made.
harkmoor_test::ReachTable& reach() {
    static harkmoor_test::ReachTable table = [] {
        harkmoor_test::ReachTable t("unit mirror status", true);
        for (const EditKind& k : edit_kinds) t.declare(k.name);
        return t;
    }();
    return table;
}

// The connection map the searches ask, compared number for number: the
// follow keeps the maps while every touched tile reads as it did, and they
// are then the maps a fill from scratch makes.
bool same_numbers(const Ref<engine::IntegerMap>& a, const Ref<engine::IntegerMap>& b) {
    return a && b && a->width() == b->width() && a->height() == b->height() && a->items() == b->items();
}

// One seed: 40 steps of one to three random edits, each followed by a run in
// the journal and a whole walk on a copy. The first step that differs, in
// words; none when every step agreed.
std::optional<std::string> difference_of_seed(std::uint32_t seed) {
    static constexpr std::int32_t edges[] = {0, facing_east, facing_west, facing_east | facing_west, 1 | facing_west,
                                             4 | facing_east, 64 | 16};
    VariedCampaign v(seed % 2 ? 1 : 2), whole(1);
    const Ref<CAMPAIGN>& c = v.c;
    model::ChangeJournal journal;
    journal.track(c);
    std::vector<model::JournalState> states;
    states.push_back(model::JournalState::keep(journal));
    std::mt19937 random(seed);
    const std::function<std::int32_t(std::uint32_t)> draw = [&](std::uint32_t n) {
        return static_cast<std::int32_t>(random() % n);
    };
    auto unit_at = [&](std::int32_t x, std::int32_t y) { return dynamic_cast<UNIT*>(c->unit_map()->item_at(x, y).get()); };
    // A tile of the given surface (any, 0), drawn among a few tries.
    auto some_tile = [&](std::int32_t surface, std::int32_t& x, std::int32_t& y) {
        for (int tries = 0; tries < 20; ++tries) {
            x = draw(30), y = draw(14);
            if (surface == 0 || tile(c, x, y).type_id() == surface) return true;
        }
        return false;
    };
    campaign_files::verify_mirror_status_of_unit_map(v.game(), true);
    campaign_files::FollowPath last_path = campaign_files::FollowPath::followed;
    bool two_cells_seen = false;  // a unit or tile was put on a second cell
    for (int step = 0; step < 40; ++step) {
        const std::int32_t edits = 1 + draw(3);
        bool meant_followed = true;
        std::vector<const char*> took;
        // The units placed in the step: one written and gone again
        // before any run saw it is a touched record no run can place.
        std::vector<Ref<UNIT>> placed;
        for (std::int32_t e = 0; e < edits; ++e) {
            std::int32_t x = draw(30), y = draw(14);
            UNIT* u = unit_at(x, y);
            const EditKind& kind = harkmoor_test::draw_kind(edit_kinds, draw);
            model::JournalMark mark = model::JournalMark::open(journal);
            // Set by the edits whose effect is an object's place rather
            // than a value: whether it took effect.
            std::optional<bool> effect;
            switch (kind.edit) {
                case Edit::unit_placed: {
                    const std::int32_t surface = tile(c, x, y).type_id() == 2 ? naval : draw(5) == 0 ? 3 : land;
                    placed.push_back(place_unit(c, x, y, surface, surface == naval ? 15 : draw(19), 1 + draw(4)));
                    placed.back()->set_edge_id(edges[draw(7)]);
                    break;
                }
                case Edit::unit_removed: c->unit_map()->put_at(nullptr, x, y); break;
                case Edit::unit_country:
                    if (u) u->set_country_id(1 + draw(7));
                    break;
                case Edit::unit_edge_bits:
                    if (u) u->set_edge_id(edges[draw(7)]);
                    break;
                case Edit::unit_surface:
                    if (u) u->set_type_id(u->type_id() == land ? naval : land);
                    break;
                case Edit::unit_moved: {
                    const Ref<model::GAME_OBJECT> moved = c->unit_map()->item_at(x, y);
                    c->unit_map()->put_at(nullptr, x, y);
                    c->unit_map()->put_at(moved, draw(30), draw(14));
                    break;
                }
                case Edit::tile_owner: tile(c, x, y).set_country_id(1 + draw(7)); break;
                case Edit::mirrored_flag: {
                    COUNTRY& k = country(c, 1 + draw(7));
                    k.set_mirrored_units(!k.mirrored_units());
                    break;
                }
                case Edit::flat_counters: campaign_files::verify_mirror_status_of_unit_map(v.game(), false); break;
                case Edit::undo_or_redo:
                    states[static_cast<std::size_t>(draw(static_cast<std::uint32_t>(states.size())))].restore();
                    break;
                case Edit::unit_on_two_tiles: {
                    // One unit on two tiles.
                    const std::int32_t to_x = draw(30), to_y = draw(14);
                    const bool second = u && draw(2) == 0 && unit_at(to_x, to_y) != u;
                    if (second) c->unit_map()->put_at(Ref<model::GAME_OBJECT>(u), to_x, to_y);
                    effect = second;
                    break;
                }
                case Edit::many_units_removed:
                    // Many units at once, as a Delete of a selection.
                    for (std::int32_t row = y; row < std::min(y + 2, 14); ++row)
                        for (std::int32_t column = x % 3; column < 30; column += 1 + draw(3))
                            c->unit_map()->put_at(nullptr, column, row);
                    break;
                case Edit::unit_written_and_removed:
                    // A unit written, then gone from the map.
                    if (u) {
                        u->set_edge_id(edges[draw(7)]);
                        c->unit_map()->put_at(nullptr, x, y);
                    }
                    break;
                case Edit::initial_units: {
                    // A country's initial units: an entry of a unit
                    // standing or not, or one dropped.
                    auto& list = *country(c, 1 + draw(7)).initial_units_list();
                    if (list.is_empty() || draw(2) == 0)
                        list.extend(model::DATA_MAP_ENTRY::make(
                            u ? Ref<model::GAME_OBJECT>(u) : Ref<model::GAME_OBJECT>(model::UNIT::make(land, 1, 1, 1, 0, 1)), x, y));
                    else
                        list.remove_i_th(1);
                    break;
                }
                case Edit::tile_replaced: {
                    // A tile replaced by a copy with another owner.
                    auto other = model::deep_copy(c->tile_map()->item_at(x, y));
                    static_cast<model::TILE&>(*other).set_country_id(1 + draw(7));
                    c->tile_map()->put_at(other, x, y);
                    effect = true;
                    break;
                }
                case Edit::tile_on_two_cells: {
                    const std::int32_t to_x = draw(30), to_y = draw(14);
                    const Ref<model::GAME_OBJECT> lying = c->tile_map()->item_at(x, y);
                    effect = c->tile_map()->item_at(to_x, to_y) != lying;
                    c->tile_map()->put_at(lying, to_x, to_y);
                    break;
                }
                case Edit::country_side: country(c, 1 + draw(7)).set_alignment(draw(3)); break;
                case Edit::capital_moved: {
                    COUNTRY& k = country(c, 1 + draw(7));
                    if (!k.capitals_list()->is_empty()) k.capitals_list()->first()->set_x(draw(30));
                    else k.capitals_list()->extend(MAP_POSITION::make(x, y));
                    break;
                }
                case Edit::tile_surface: tile(c, x, y).set_type_id(1 + draw(3)); break;
                case Edit::other_layer: {
                    // A click on another layer: its object removed or
                    // placed, a text or a weather zone.
                    const std::int32_t which = draw(8);
                    const bool remove = draw(3) != 0;
                    if (which == 6) {
                        c->text_map()->put_at(remove ? Ref<model::MAP_TEXT>() : model::make_ref<model::MAP_TEXT>(), x, y);
                    } else if (which == 7) {
                        c->weather_map()->put_at(remove ? 0 : 1 + draw(3), x, y);
                    } else {
                        const Ref<model::MAP<Ref<model::GAME_OBJECT>>> layers[] = {
                            c->river_map(), c->terrain_map(), c->road_map(),
                            c->rail_map(),  c->resource_map(), c->symbol_map()};
                        Ref<model::GAME_OBJECT> object;
                        if (!remove && which == 4) object = model::make_ref<model::RESOURCE>();
                        else if (!remove) object = model::make_ref<model::TERRAIN>();
                        if (object) object->set_type_id(tile(c, x, y).type_id());
                        layers[which]->put_at(object, x, y);
                    }
                    break;
                }
                case Edit::stamps_and_centres: {
                    // The script stamps a click resets, and the centres
                    // of a country.
                    COUNTRY& k = country(c, 1 + draw(7));
                    const auto& stamps = draw(2) == 0 ? c->ai_script_stamp_array() : c->event_script_stamp_array();
                    switch (draw(3)) {
                        case 0:
                            if (stamps && stamps->count() > 0) stamps->put(draw(1000), stamps->lower());
                            break;
                        case 1:
                            if (k.industrial_centers_list()) k.industrial_centers_list()->extend(MAP_POSITION::make(x, y));
                            break;
                        default:
                            if (k.supply_centers_list()) k.supply_centers_list()->wipe_out();
                            break;
                    }
                    break;
                }
                case Edit::capital_removed: {
                    // A capital removed: the resource gone and the
                    // owner's three centre lists emptied.
                    COUNTRY& k = country(c, 1 + draw(7));
                    c->resource_map()->put_at(nullptr, x, y);
                    for (const auto* list : {&k.capitals_list(), &k.industrial_centers_list(), &k.supply_centers_list()})
                        if (*list) (*list)->wipe_out();
                    break;
                }
                case Edit::run_of_tiles_owner: {
                    // Set Owner/Controller on a run of tiles: both
                    // fields of each tile changed in place.
                    const std::int32_t owner = 1 + draw(7), controller = draw(3) == 0 ? 7 : owner;
                    for (std::int32_t n = 0, run = 1 + draw(12); n < run; ++n) {
                        model::TILE& t = tile(c, (x + n) % 30, (y + (x + n) / 30) % 14);
                        t.set_country_id(owner);
                        t.set_control_id(controller);
                    }
                    break;
                }
                case Edit::run_of_tiles_surface: {
                    // A short run of a column's tiles turned to sea or
                    // to land, which splits or joins regions.
                    const std::int32_t surface = draw(2) == 0 ? naval : land;
                    for (std::int32_t row = y; row < std::min(y + 1 + draw(3), 14); ++row)
                        tile(c, x, row).set_type_id(surface);
                    break;
                }
                case Edit::tile_controller_neutral: {
                    // Land or coast controlled by the neutral, or given
                    // back: its owner stays.
                    if (!some_tile(draw(2) == 0 ? land : 3, x, y)) break;
                    model::TILE& t = tile(c, x, y);
                    t.set_control_id(t.control_id() != 7 ? 7 : t.country_id() != 7 ? t.country_id() : 1 + draw(6));
                    break;
                }
                case Edit::tile_owner_mobilisation: {
                    // Land owned by a fully mobilised country (1, 2, 3,
                    // 5) given to one that is not (4, 6), or back.
                    if (!some_tile(draw(3) == 0 ? 3 : land, x, y)) break;
                    model::TILE& t = tile(c, x, y);
                    static constexpr std::int32_t mobilised[] = {1, 2, 3, 5}, not_mobilised[] = {4, 6};
                    const bool was = std::find(std::begin(mobilised), std::end(mobilised), t.country_id()) !=
                                     std::end(mobilised);
                    if (t.country_id() == 0 || t.country_id() == 7) break;
                    t.set_country_id(was ? not_mobilised[draw(2)] : mobilised[draw(4)]);
                    break;
                }
                case Edit::sea_owner: {
                    // Water of the sea given to a country as little
                    // mobilised as the sea (6), or back.
                    if (!some_tile(naval, x, y)) break;
                    model::TILE& t = tile(c, x, y);
                    if (t.country_id() == 0) t.set_country_id(6);
                    else if (t.country_id() == 6) t.set_country_id(0);
                    break;
                }
                case Edit::tile_coastline: tile(c, x, y).set_edge_id(draw(0x10000)); break;
            }
            const bool took_effect = effect ? *effect : mark.differs();
            reach().add(kind.name, took_effect);
            if (took_effect) took.push_back(kind.name);
            meant_followed = meant_followed && kind.followed;
            two_cells_seen = two_cells_seen || (took_effect && (kind.edit == Edit::unit_on_two_tiles ||
                                                                kind.edit == Edit::tile_on_two_cells));
        }
        for (const Ref<UNIT>& p : placed) {
            bool standing = false;
            for (std::int32_t px = 0; px < 30 && !standing; ++px)
                for (std::int32_t py = 0; py < 14 && !standing; ++py)
                    standing = c->unit_map()->item_at(px, py).get() == p.get();
            meant_followed = meant_followed && standing;
        }
        walk_whole_copy(c, whole);
        campaign_files::forget_follow_records(v.game());
        campaign_files::verify_mirror_status_of_unit_map(v.game(), true);
        const campaign_files::FollowRecord run = campaign_files::last_follow(v.game(), campaign_files::Follower::mirror_status);
        if (!run.ran) return "step " + std::to_string(step) + ": the run kept no path";
        std::sort(took.begin(), took.end());
        took.erase(std::unique(took.begin(), took.end()), took.end());
        for (const char* k : took) reach().add_path(k, run.path == campaign_files::FollowPath::followed);
        // A run after one that kept nothing walks whole whatever came.
        const bool nothing_kept = run.path == campaign_files::FollowPath::whole_nothing_kept &&
                                  last_path != campaign_files::FollowPath::followed;
        const bool on_two_cells = two_cells_seen && run.path == campaign_files::FollowPath::whole_on_two_cells;
        if (meant_followed && run.path != campaign_files::FollowPath::followed && !nothing_kept && !on_two_cells) {
            std::string names;
            for (const char* k : took) names += (names.empty() ? "" : ", ") + std::string(k);
            return "step " + std::to_string(step) + ": edits meant to be followed (" + names + ") walked whole (" +
                   std::string(campaign_files::follow_path_name(run.path)) + ")";
        }
        last_path = run.path;
        if (!deep_equal(c->unit_map(), whole.c->unit_map()))
            return "step " + std::to_string(step) + ": the unit map differs from the whole walk's";
        if (!same_numbers(v.game().land_connection_map(), whole.game().land_connection_map()))
            return "step " + std::to_string(step) + ": the land connection map differs from the whole walk's";
        if (!same_numbers(v.game().naval_connection_map(), whole.game().naval_connection_map()))
            return "step " + std::to_string(step) + ": the naval connection map differs from the whole walk's";
        states.push_back(model::JournalState::keep(journal));
    }
    return std::nullopt;
}

}  // namespace

// A few seeds here, many in tests/fuzz/checks_long.sh; every kind of edit
// takes effect over them. Seed 122 meets a tile on two cells where an
// index that took the second cell for a move cannot place a touched record,
// and walks whole.
TEST(UnitMirrorStatusAgainstTheRule, FollowingTheEditsEqualsTheWholeWalk) {
    reach() = harkmoor_test::ReachTable("unit mirror status", true);
    for (const EditKind& k : edit_kinds) reach().declare(k.name);
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 122u}) sweep_test::expect_no_difference(difference_of_seed, seed);
    std::cout << reach().table();
    EXPECT_EQ(reach().every_kind_took_effect(), "");
}

// Seeds of the long run that once found a fault: each a tile written and
// then replaced by a copy in the first run after a whole walk, which walked
// whole for want of a tile index ("a touched record the follow cannot
// place") where it is meant to follow.
TEST(UnitMirrorStatusAgainstTheRule, SeedsThatOnceFoundAFault) {
    for (const std::uint32_t seed : {703161u, 703633u, 703845u, 714351u, 718600u})
        sweep_test::expect_no_difference(difference_of_seed, seed);
}

// The long run's seeds.
TEST(UnitMirrorStatusAgainstTheRule, SweptSeeds) {
    reach() = harkmoor_test::ReachTable("unit mirror status", true);
    for (const EditKind& k : edit_kinds) reach().declare(k.name);
    sweep_test::sweep("unit mirror status", difference_of_seed);
    if (IsSkipped()) return;
    std::cout << reach().table();
    EXPECT_EQ(reach().every_kind_took_effect(), "");
}

namespace {

// The coastline that blocks the most step directions of a kind.
std::int32_t blocking_edge(std::uint8_t (*blocked)(std::uint32_t)) {
    std::int32_t best = 0;
    for (std::uint32_t e = 0; e <= 0xFFFFu; ++e)
        if (std::popcount(blocked(e)) > std::popcount(blocked(static_cast<std::uint32_t>(best))))
            best = static_cast<std::int32_t>(e);
    return best;
}

// A 9 by 5 map whose middle row holds the tiles a case changes, the other
// rows tiles no map enters: for a land case water of country 6 (no sea
// region starts there), for a naval case land of country 6 (not fully
// mobilised).
struct LineCase {
    const char* name;
    bool naval;
    std::int32_t type, owner;            // the middle row's tiles
    void (*line)(const Ref<CAMPAIGN>&);  // what else the middle row holds
    void (*edit)(const Ref<CAMPAIGN>&);  // the one change, of one trait
};

Ref<CAMPAIGN> line_campaign(const LineCase& k) {
    auto c = campaign_of(9, 5);
    side(c, 1, axis);
    side(c, 6, 0, 0);
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 9; ++x) {
            if (y == 2) set_tile(c, x, y, k.type, k.owner, k.owner);
            else set_tile(c, x, y, k.naval ? land : naval, 6, 6);
        }
    if (k.line) k.line(c);
    return c;
}

// A line campaign in a journal, run twice: the second run meets a tile
// touched in what neither map reads, and takes the keys of every tile,
// which the next run compares with.
struct FollowedLine {
    explicit FollowedLine(const LineCase& k)
        : c(line_campaign(k)), e(c), recorded((journal.track(c), model::JournalState::keep(journal))) {
        campaign_files::verify_mirror_status_of_unit_map(*e, true);
        touch_unread(c);
        campaign_files::verify_mirror_status_of_unit_map(*e, true);
    }
    static void touch_unread(const Ref<CAMPAIGN>& c) {
        tile(c, 8, 0).set_movement_cost(tile(c, 8, 0).movement_cost() + 1);
    }
    Ref<CAMPAIGN> c;
    Engine e;
    model::ChangeJournal journal;
    model::JournalState recorded;
};

// The line campaign as the followed one is, with `edit` made, in an engine
// of its own that walked it whole.
struct WalkedLine {
    WalkedLine(const LineCase& k, void (*edit)(const Ref<CAMPAIGN>&)) : c(edited(k, edit)), e(c) {
        campaign_files::verify_mirror_status_of_unit_map(*e, true);
    }
    static Ref<CAMPAIGN> edited(const LineCase& k, void (*edit)(const Ref<CAMPAIGN>&)) {
        const Ref<CAMPAIGN> c = line_campaign(k);
        FollowedLine::touch_unread(c);
        edit(c);
        return c;
    }
    Ref<CAMPAIGN> c;
    Engine e;
};

}  // namespace

// Each thing the two connection maps read of a tile, changed alone on a
// tile where it changes the map: the follow works the maps out again, and
// they are a fill's from scratch. A key of what the maps read that misses
// any of them keeps the stale maps here.
TEST(UnitMirrorStatusAgainstTheRule, TheConnectionMapsFollowEachThingTheyReadOfATile) {
    static const std::int32_t land_blocker = blocking_edge(engine::grid::land_step_blocked_directions);
    static const std::int32_t naval_blocker = blocking_edge(engine::grid::naval_step_blocked_directions);
    static const LineCase cases[] = {
        {"plain land controlled by the neutral", false, land, 1, nullptr,
         [](const Ref<CAMPAIGN>& c) { tile(c, 4, 2).set_control_id(7); }},
        {"plain land given to a country not fully mobilised", false, land, 1, nullptr,
         [](const Ref<CAMPAIGN>& c) { tile(c, 4, 2).set_country_id(6); }},
        {"plain land turned to water", false, land, 1, nullptr,
         [](const Ref<CAMPAIGN>& c) { tile(c, 4, 2).set_type_id(naval); }},
        // Entered as before, but no longer the start of its own region
        // (its neighbours in the row, one and two columns away, water).
        {"plain land alone turned to coast", false, land, 1,
         [](const Ref<CAMPAIGN>& c) {
             for (std::int32_t x : {2, 3, 5, 6}) set_tile(c, x, 2, naval, 6, 6);
         },
         [](const Ref<CAMPAIGN>& c) { tile(c, 4, 2).set_type_id(3); }},
        {"the coastline of plain land", false, land, 1,
         [](const Ref<CAMPAIGN>& c) {
             for (std::int32_t x = 0; x < 9; ++x) tile(c, x, 2).set_edge_id(land_blocker);
         },
         [](const Ref<CAMPAIGN>& c) { tile(c, 4, 2).set_edge_id(0); }},
        {"coast controlled by the neutral", true, naval, 0,
         [](const Ref<CAMPAIGN>& c) { set_tile(c, 4, 2, 3, 6, 6); },
         [](const Ref<CAMPAIGN>& c) { tile(c, 4, 2).set_control_id(7); }},
        {"water given to the sea", true, naval, 6, nullptr,
         [](const Ref<CAMPAIGN>& c) { tile(c, 4, 2).set_country_id(0); }},
        {"the coastline of water", true, naval, 0, nullptr,
         [](const Ref<CAMPAIGN>& c) { tile(c, 4, 2).set_edge_id(naval_blocker); }},
        {"water turned to coast", true, naval, 6,
         [](const Ref<CAMPAIGN>& c) {
             tile(c, 0, 2).set_country_id(0);
             tile(c, 5, 2).set_edge_id(naval_blocker);
         },
         [](const Ref<CAMPAIGN>& c) { tile(c, 4, 2).set_type_id(3); }},
    };
    for (const LineCase& k : cases) {
        SCOPED_TRACE(k.name);
        FollowedLine line(k);
        const Ref<CAMPAIGN>& c = line.c;
        Engine& e = line.e;
        const auto numbers = [&](engine::GAME& game) {
            const auto& map = k.naval ? game.naval_connection_map() : game.land_connection_map();
            return std::vector<std::int32_t>(map->items().begin(), map->items().end());
        };
        const std::vector<std::int32_t> before = numbers(*e);
        k.edit(c);
        campaign_files::verify_mirror_status_of_unit_map(*e, true);
        EXPECT_EQ(campaign_files::last_follow(*e, campaign_files::Follower::mirror_status).path,
                  campaign_files::FollowPath::followed);

        WalkedLine whole(k, k.edit);
        ASSERT_NE(numbers(*whole.e), before) << "the case leaves the map as it was";
        EXPECT_TRUE(same_numbers(e->land_connection_map(), whole.e->land_connection_map()));
        EXPECT_TRUE(same_numbers(e->naval_connection_map(), whole.e->naval_connection_map()));
    }
}

// A tile neither map enters, changed in what else its traits hold: the
// follow keeps both maps as they are (a closed tile's key reads as the same,
// not as never the same), and they are a fill's from scratch.
TEST(UnitMirrorStatusAgainstTheRule, AClosedTileChangedKeepsTheConnectionMaps) {
    const auto edit = [](const Ref<CAMPAIGN>& c) { tile(c, 4, 0).set_country_id(5); };
    const LineCase k{"water of the land case", false, land, 1, nullptr, edit};
    FollowedLine line(k);
    Engine& e = line.e;
    // Held here, a map worked out again is a new one.
    const Ref<engine::IntegerMap> land_map = e->land_connection_map_with_full_mobilization();
    const Ref<engine::IntegerMap> naval_map = e->naval_connection_map_without_blocking_tiles_and_ports();
    edit(line.c);
    campaign_files::verify_mirror_status_of_unit_map(*e, true);
    EXPECT_EQ(campaign_files::last_follow(*e, campaign_files::Follower::mirror_status).path,
              campaign_files::FollowPath::followed);
    EXPECT_EQ(e->land_connection_map_with_full_mobilization().get(), land_map.get());
    EXPECT_EQ(e->naval_connection_map_without_blocking_tiles_and_ports().get(), naval_map.get());

    WalkedLine whole(k, edit);
    EXPECT_TRUE(same_numbers(e->land_connection_map(), whole.e->land_connection_map()));
    EXPECT_TRUE(same_numbers(e->naval_connection_map(), whole.e->naval_connection_map()));
}

// A tile the fill leaves to the operation as written has key 0, and two
// such tiles need not fill alike: land and water of an owner without a
// record is asked only when a region reaches it (none does here), plain
// land of that owner starts a region, asked at once, and the question
// fails. The follow works the maps out again, and fails as the whole walk
// does, with the same message and error log line; a key 0 taken as
// unchanged would keep the maps and pass.
TEST(UnitMirrorStatusAgainstTheRule, ATileOfAnOwnerWithoutARecordTurnedToPlainLandFailsAsTheWholeWalk) {
    const auto edit = [](const Ref<CAMPAIGN>& c) { tile(c, 4, 2).set_type_id(land); };
    const LineCase k{"land and water of an owner without a record, alone among water", false, naval, 6,
                     [](const Ref<CAMPAIGN>& c) { set_tile(c, 4, 2, 3, 70, 6); }, edit};
    const auto failure = [](Engine& e) -> std::string {
        try {
            campaign_files::verify_mirror_status_of_unit_map(*e, true);
        } catch (const std::exception& fault) {
            // The log line without its time.
            const std::string line = e.log.empty() ? std::string("no log") : e.log.back();
            return fault.what() + (" / " + line.substr(line.find(']') + 1));
        }
        return "none";
    };
    FollowedLine line(k);
    ASSERT_EQ(failure(line.e), "none") << "the tile is asked before the edit";
    edit(line.c);
    const std::string followed = failure(line.e);

    // Made before the edit: making an engine reads the tiles too.
    const Ref<CAMPAIGN> whole = line_campaign(k);
    Engine walked(whole);
    edit(whole);
    const std::string walked_whole = failure(walked);
    EXPECT_NE(walked_whole, "none");
    EXPECT_EQ(followed, walked_whole);
}

// A capital moved and then dropped from its list between two runs is read
// by nobody; its country's first capital is read again, and the run
// follows.
TEST(UnitMirrorStatusAgainstTheRule, ACapitalMovedAndThenDroppedIsFollowed) {
    VariedCampaign v(3), whole(3);
    model::ChangeJournal journal;
    journal.track(v.c);
    const auto recorded = model::JournalState::keep(journal);
    campaign_files::verify_mirror_status_of_unit_map(v.game(), true);
    COUNTRY& k = country(v.c, 1);
    k.capitals_list()->first()->set_x(20);
    k.capitals_list()->wipe_out();
    walk_whole_copy(v.c, whole);
    campaign_files::verify_mirror_status_of_unit_map(v.game(), true);
    EXPECT_EQ(campaign_files::last_follow(v.game(), campaign_files::Follower::mirror_status).path,
              campaign_files::FollowPath::followed);
    EXPECT_TRUE(deep_equal(v.c->unit_map(), whole.c->unit_map()));
}
