// The river, terrain, road, rail, resource and weather repairs as the repair
// table runs them, following the cells touched since their last run, against the
// whole walks on a copy of the campaign after every step of random edits:
// a few seeds in the gate, many in tests/fuzz/checks_long.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "campaign_files/follow_path.hpp"
#include "campaign_files/map_layer_integrity.hpp"
#include "model/journal.hpp"
#include "reach_table.hpp"
#include "repairs_fixture.hpp"
#include "seed_sweep.hpp"

using namespace repairs_test;
using campaign_files::MapLayer;

namespace {

constexpr std::int32_t MW = 14, MH = 10;
using LayerOf = const Ref<ObjectMap>& (CAMPAIGN::*)() const;
constexpr LayerOf layers[] = {&CAMPAIGN::river_map, &CAMPAIGN::terrain_map, &CAMPAIGN::road_map,
                              &CAMPAIGN::rail_map, &CAMPAIGN::resource_map};
constexpr MapLayer kinds[] = {MapLayer::river, MapLayer::terrain, MapLayer::road, MapLayer::rail,
                              MapLayer::resource};

using SetLayer = void (CAMPAIGN::*)(Ref<ObjectMap>);
SetLayer setter_of(LayerOf layer) {
    if (layer == &CAMPAIGN::river_map) return &CAMPAIGN::set_river_map;
    if (layer == &CAMPAIGN::terrain_map) return &CAMPAIGN::set_terrain_map;
    if (layer == &CAMPAIGN::road_map) return &CAMPAIGN::set_road_map;
    if (layer == &CAMPAIGN::rail_map) return &CAMPAIGN::set_rail_map;
    return &CAMPAIGN::set_resource_map;
}

void walk_whole(CAMPAIGN& c, std::int32_t w, std::int32_t h) {
    campaign_files::verify_integrity_of_river_map(c, w, h);
    campaign_files::verify_integrity_of_terrain_map(c, w, h);
    campaign_files::verify_integrity_of_road_map(c, w, h);
    campaign_files::verify_integrity_of_rail_map(c, w, h);
    campaign_files::verify_integrity_of_resource_map(c, w, h);
    campaign_files::verify_integrity_of_weather_map(c, w, h);
}

void follow(engine::GAME& game, std::int32_t w, std::int32_t h) {
    for (MapLayer kind : kinds) campaign_files::verify_integrity_of_map_layer(game, kind, w, h);
    campaign_files::repair_weather_map(game, w, h);
}

struct Random {
    std::mt19937 engine;
    std::int32_t operator()(std::uint32_t n) { return static_cast<std::int32_t>(engine() % n); }
};

// A resource is often of the kind the neutral country may not hold (5), so
// that a change of the owner to or from the neutral country is read.
Ref<GAME_OBJECT> entry(Random& draw) {
    if (draw(3) == 0) return resource(draw(3) == 0 ? 5 : draw(9), 1 + draw(3));
    return terrain(1 + draw(3), draw(14), draw(5) == 0 ? -1 : 1 + draw(3));
}

// A cell where `wanted(u, v)` holds, at random; (x, y) when none does.
template <class Wanted>
std::pair<std::int32_t, std::int32_t> cell_where(Random& draw, std::int32_t x, std::int32_t y, Wanted&& wanted) {
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    for (std::int32_t v = 0; v < MH; ++v)
        for (std::int32_t u = 0; u < MW; ++u)
            if (wanted(u, v)) found.emplace_back(u, v);
    return found.empty() ? std::pair{x, y} : found[static_cast<std::size_t>(draw(static_cast<std::uint32_t>(found.size())))];
}

// The owner a tile gets for the class `owner` reads as: none, the neutral
// country or another.
std::int32_t owner_of_class(int owner, Random& draw) { return owner == 0 ? 0 : owner == 1 ? 7 : 1 + draw(6); }
int class_of_owner(std::int32_t owner) { return owner == 0 ? 0 : owner == 7 ? 1 : 2; }

void set_tile(TILE& t, Random& draw) {
    t.set_type_id(1 + draw(3));
    const std::int32_t owner = draw(4) == 0 ? 0 : draw(3) == 0 ? 7 : 1 + draw(6);
    t.set_country_id(owner);
    t.set_control_id(owner);
}

// The kinds of edit, and whether the runs are meant to follow each: all but
// an object put on a second cell, a layer replaced, the map's height, a jump
// in the kept states and the number of weather zones. The tile's owner and
// its surface each change alone too, so that what the rules read through
// each part of a cell's key of tile facts is changed by some step.
enum class Edit {
    placed, removed, moved, two_cells, changed_in_place, tile_changed, tile_replaced, mobilisation, road_replaced,
    height, restored, zone_drawn, zone_count, state_kept, owner_changed, surface_changed
};
struct EditKind {
    Edit edit;
    const char* name;
    bool followed;
};
constexpr EditKind edit_kinds[] = {
    {Edit::placed, "object placed", true},
    {Edit::removed, "object removed", true},
    {Edit::moved, "object moved", true},
    {Edit::two_cells, "object on two cells", false},
    {Edit::changed_in_place, "object changed in place", true},
    {Edit::tile_changed, "tile changed in place", true},
    {Edit::tile_replaced, "tile replaced or removed", true},
    {Edit::mobilisation, "country's mobilisation", true},
    {Edit::road_replaced, "road layer replaced", false},
    {Edit::height, "map height", false},
    {Edit::restored, "undo or redo", false},
    {Edit::zone_drawn, "weather zone drawn", true},
    {Edit::zone_count, "number of weather zones", false},
    {Edit::state_kept, "state kept", true},
    {Edit::owner_changed, "tile's owner changed in place", true},
    {Edit::surface_changed, "tile's surface changed in place", true},
};
const EditKind& kind_of(Edit e) {
    for (const EditKind& k : edit_kinds)
        if (k.edit == e) return k;
    return edit_kinds[0];
}
// What a step draws: objects placed and jumps in the states most often.
constexpr Edit drawn[] = {Edit::placed,       Edit::placed,           Edit::moved,         Edit::removed,
                          Edit::two_cells,    Edit::changed_in_place, Edit::tile_changed,  Edit::tile_replaced,
                          Edit::mobilisation, Edit::road_replaced,    Edit::height,        Edit::restored,
                          Edit::restored,     Edit::restored,         Edit::zone_drawn,    Edit::zone_count,
                          Edit::state_kept,   Edit::state_kept,       Edit::owner_changed, Edit::surface_changed};

harkmoor_test::ReachTable new_reach() {
    harkmoor_test::ReachTable reach("map layer repairs", true);
    for (const EditKind& k : edit_kinds) reach.declare(k.name);
    return reach;
}

// The runs compared, whose paths each step's kinds are counted with.
constexpr campaign_files::Follower layer_followers[] = {
    campaign_files::Follower::river_map, campaign_files::Follower::terrain_map, campaign_files::Follower::road_map,
    campaign_files::Follower::rail_map,  campaign_files::Follower::resource_map, campaign_files::Follower::weather_map};

// One seed: 60 steps of one to four random edits, each followed by the
// repairs in the journal and by the whole walks on a copy; `reach` counts
// the edits. The first layer that differs, in words; none when every step
// agreed.
std::optional<std::string> difference_of_seed(std::uint32_t seed, harkmoor_test::ReachTable& reach) {
    Random draw{std::mt19937(seed)};
    auto c = campaign_of(MW, MH);
    for (std::int32_t y = 0; y < MH; ++y)
        for (std::int32_t x = 0; x < MW; ++x) {
            set_tile(tile(c, x, y), draw);
            for (LayerOf layer : layers)
                if (draw(2) == 0) ((*c).*layer)()->put_at(entry(draw), x, y);
            c->weather_map()->put_at(draw(5), x, y);
        }
    Engine e(c);
    const Ref<CAMPAIGN> whole = campaign_of(MW, MH);
    model::ChangeJournal journal;
    journal.track(c);
    std::vector<model::JournalState> states;
    states.push_back(model::JournalState::keep(journal));
    // Opened where the newest state was kept: a state kept since nothing
    // changed adds nothing to undo to.
    model::JournalMark since_kept = model::JournalMark::open(journal);
    int surface_bit = 0;
    std::int32_t h = MH;
    follow(*e, MW, h);
    std::array<campaign_files::FollowPath, std::size(layer_followers)> last_paths{};
    bool two_cells_seen = false;
    for (int step = 0; step < 60; ++step) {
        bool meant_followed = true;
        std::vector<std::string> step_kinds;
        for (std::int32_t edits = 1 + draw(4); edits > 0; --edits) {
            const std::int32_t x = draw(MW), y = draw(MH);
            ObjectMap& layer = *((*c).*layers[draw(5)])();
            const EditKind& kind = kind_of(drawn[draw(static_cast<std::uint32_t>(std::size(drawn)))]);
            model::JournalMark mark = model::JournalMark::open(journal);
            // Set by the edits whose effect is an object put in another's
            // place (an equal one, which a mark counts as no change), the
            // map size or a state kept: whether it took effect.
            std::optional<bool> effect;
            switch (kind.edit) {
                case Edit::placed: layer.put_at(entry(draw), x, y); break;
                case Edit::removed: layer.put_at(nullptr, x, y); break;
                case Edit::moved:
                    // Taken to another cell: it stands on that one alone
                    // (and a new object may take the place it left).
                    if (const auto held = layer.item_at(x, y)) {
                        const std::int32_t u = (x + 1 + draw(MW - 1)) % MW, v = draw(MH);
                        layer.put_at(held, u, v);
                        layer.put_at(nullptr, x, y);
                    }
                    break;
                case Edit::two_cells:
                    // One object in two cells.
                    if (const auto& held = layer.item_at(x, y)) layer.put_at(held, draw(MW), draw(MH));
                    break;
                case Edit::changed_in_place:
                    if (auto* t = dynamic_cast<TERRAIN*>(layer.item_at(x, y).get())) {
                        if (draw(2) == 0) t->set_type_id(1 + draw(3));
                        else if (draw(2) == 0) t->set_movement_cost(draw(2) == 0 ? -1 : 1);
                        else t->set_id(draw(14));
                    }
                    break;
                case Edit::tile_changed:
                    // A cell whose tile an edit took away has none to change.
                    if (auto* t = dynamic_cast<TILE*>(c->tile_map()->item_at(x, y).get())) set_tile(*t, draw);
                    break;
                case Edit::tile_replaced: {
                    auto t = make_ref<TILE>();
                    set_tile(*t, draw);
                    const Ref<TILE> put = draw(5) == 0 ? Ref<TILE>{} : t;
                    effect = c->tile_map()->item_at(x, y).get() != put.get();
                    c->tile_map()->put_at(put, x, y);
                    break;
                }
                case Edit::mobilisation: country(c, 1 + draw(7)).set_mobilization(draw(101)); break;
                case Edit::road_replaced:
                    effect = draw(4) == 0;
                    if (*effect) c->set_road_map(model::deep_copy(c->road_map()));
                    break;
                case Edit::height:
                    effect = draw(4) == 0;
                    if (*effect) h = h == MH ? MH - 1 : MH;
                    break;
                case Edit::zone_drawn:
                    // A zone drawn, or cleared as a removal clears it.
                    c->weather_map()->put_at(draw(3) == 0 ? 0 : draw(6), x, y);
                    break;
                case Edit::zone_count: {
                    // A zone added or removed (the list of three holds 1 to 5).
                    auto& zones = *c->weather_zone_list();
                    if (draw(2) == 0 && zones.count() < 5) zones.extend(model::WEATHER::make());
                    else if (zones.count() > 1) zones.remove_i_th(zones.count());
                    break;
                }
                case Edit::restored: states[static_cast<std::size_t>(draw(static_cast<std::uint32_t>(states.size())))].restore(); break;
                case Edit::owner_changed: {
                    // The owner alone, to one that reads otherwise (none,
                    // the neutral country or another), the surface as it
                    // was: where a resource lies, whose rule reads it.
                    const auto [u, v] = cell_where(draw, x, y, [&](std::int32_t u, std::int32_t v) {
                        return dynamic_cast<const RESOURCE*>(c->resource_map()->item_at(u, v).get()) != nullptr;
                    });
                    if (auto* t = dynamic_cast<TILE*>(c->tile_map()->item_at(u, v).get()))
                        t->set_country_id(owner_of_class((class_of_owner(t->country_id()) + 1 + draw(2)) % 3, draw));
                    break;
                }
                case Edit::surface_changed: {
                    // The surface alone, one bit of it flipped (each bit of
                    // the surfaces a key holds in turn), the owner as it
                    // was: under a river of the tile's surface, whose rule
                    // then reads another.
                    const auto [u, v] = cell_where(draw, x, y, [&](std::int32_t u, std::int32_t v) {
                        const auto* river = dynamic_cast<const TERRAIN*>(c->river_map()->item_at(u, v).get());
                        const auto* t = dynamic_cast<const TILE*>(c->tile_map()->item_at(u, v).get());
                        return river && t && river->type_id() == t->type_id();
                    });
                    if (auto* t = dynamic_cast<TILE*>(c->tile_map()->item_at(u, v).get()))
                        t->set_type_id(t->type_id() ^ (1 << surface_bit++ % 7));
                    break;
                }
                case Edit::state_kept:
                    effect = since_kept.differs();
                    states.push_back(model::JournalState::keep(journal));
                    since_kept = model::JournalMark::open(journal);
                    break;
            }
            const bool took_effect = effect ? *effect : mark.differs();
            reach.add(kind.name, took_effect);
            if (took_effect) step_kinds.push_back(kind.name);
            meant_followed = meant_followed && kind.followed;
            two_cells_seen = two_cells_seen || kind.edit == Edit::two_cells;
        }
        // The maps the walks read, copied into a campaign in no journal.
        whole->set_tile_map(model::deep_copy(c->tile_map()));
        for (LayerOf layer : layers) ((*whole).*setter_of(layer))(model::deep_copy(((*c).*layer)()));
        whole->set_weather_map(model::deep_copy(c->weather_map()));
        whole->set_weather_zone_list(model::deep_copy(c->weather_zone_list()));
        walk_whole(*whole, MW, h);
        campaign_files::forget_follow_records(*e);
        follow(*e, MW, h);
        std::sort(step_kinds.begin(), step_kinds.end());
        step_kinds.erase(std::unique(step_kinds.begin(), step_kinds.end()), step_kinds.end());
        for (std::size_t f = 0; f < std::size(layer_followers); ++f) {
            const campaign_files::FollowRecord run = campaign_files::last_follow(*e, layer_followers[f]);
            if (!run.ran) return "step " + std::to_string(step) + ": a repair kept no path";
            for (const std::string& k : step_kinds) reach.add_path(k, run.path == campaign_files::FollowPath::followed);
            // A run after one that kept nothing walks whole whatever came.
            const bool nothing_kept = run.path == campaign_files::FollowPath::whole_nothing_kept &&
                                      last_paths[f] != campaign_files::FollowPath::followed;
            const bool on_two_cells = two_cells_seen && run.path == campaign_files::FollowPath::whole_on_two_cells;
            if (meant_followed && run.path != campaign_files::FollowPath::followed && !nothing_kept && !on_two_cells)
                return "step " + std::to_string(step) + ": " + std::string(campaign_files::follower_name(layer_followers[f])) +
                       ": edits meant to be followed walked whole (" +
                       std::string(campaign_files::follow_path_name(run.path)) + ")";
            last_paths[f] = run.path;
        }
        for (std::size_t l = 0; l < std::size(layers); ++l)
            if (!deep_equal(((*c).*layers[l])(), ((*whole).*layers[l])()))
                return "step " + std::to_string(step) + ": layer " + std::to_string(l) + " differs from the whole walk's";
        if (!deep_equal(c->weather_map(), whole->weather_map()))
            return "step " + std::to_string(step) + ": the weather map differs from the whole walk's";
    }
    return std::nullopt;
}

}  // namespace

// Every kind of edit takes effect on the gate's seeds. Seed 11 meets an
// object on two cells where an index that took the second cell for a move
// leaves a layer other than the whole walk's.
TEST(MapLayerIntegrityFollowingEdits, EqualsTheWholeWalksAfterEveryStep) {
    harkmoor_test::ReachTable reach = new_reach();
    for (const std::uint32_t seed : {7u, 8u, 9u, 11u})
        sweep_test::expect_no_difference([&](std::uint32_t s) { return difference_of_seed(s, reach); }, seed);
    std::cout << reach.table();
    EXPECT_EQ(reach.every_kind_took_effect(), "");
}

// An object taken to another cell stands on that cell alone, whatever
// address the next new object takes: a change of it in place there is
// followed, the cell it left holding it no more.
TEST(MapLayerIntegrityFollowingEdits, AnObjectMovedAndChangedIsFollowedWhereItStands) {
    auto c = campaign_of(MW, MH);
    c->river_map()->put_at(terrain(1), 2, 2);
    Engine e(c);
    model::ChangeJournal journal;
    journal.track(c);
    // A state kept: the journal records what is touched.
    const model::JournalState start = model::JournalState::keep(journal);
    follow(*e, MW, MH);
    const Ref<GAME_OBJECT> river = c->river_map()->item_at(2, 2);
    auto& piece = static_cast<TERRAIN&>(*river);
    // A change in place, which has the runs note where the objects stand.
    piece.set_id(3);
    follow(*e, MW, MH);
    c->river_map()->put_at(river, 5, 3);
    c->river_map()->put_at(nullptr, 2, 2);
    follow(*e, MW, MH);
    // No longer of its tile's surface: it goes.
    piece.set_type_id(2);
    follow(*e, MW, MH);
    EXPECT_EQ(campaign_files::last_follow(*e, campaign_files::Follower::river_map).path,
              campaign_files::FollowPath::followed);
    EXPECT_FALSE(c->river_map()->item_at(5, 3));
}

// The long run's seeds (tests/fuzz/checks_long.sh); every kind of edit
// takes effect over them.
TEST(MapLayerIntegrityFollowingEdits, SweptSeeds) {
    harkmoor_test::ReachTable reach = new_reach();
    sweep_test::sweep("map layer repairs", [&](std::uint32_t s) { return difference_of_seed(s, reach); });
    if (IsSkipped()) return;
    std::cout << reach.table();
    EXPECT_EQ(reach.every_kind_took_effect(), "");
}
