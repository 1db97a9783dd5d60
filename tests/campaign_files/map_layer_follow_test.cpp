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
#include "repairs_fixture.hpp"
#include "seed_sweep.hpp"
#include "edit_kind_counts.hpp"

using namespace repairs_test;
using namespace campaign_files_test;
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

Ref<GAME_OBJECT> entry(Random& draw) {
    if (draw(3) == 0) return resource(draw(9), 1 + draw(3));
    return terrain(1 + draw(3), draw(14), draw(5) == 0 ? -1 : 1 + draw(3));
}

void set_tile(TILE& t, Random& draw) {
    t.set_type_id(1 + draw(3));
    const std::int32_t owner = draw(4) == 0 ? 0 : draw(3) == 0 ? 7 : 1 + draw(6);
    t.set_country_id(owner);
    t.set_control_id(owner);
}

// The kinds of edit, by the number the generator draws, and whether the
// runs are meant to follow each: all but an object put on a second cell, a
// layer replaced, the map's height, a jump in the kept states and the
// number of weather zones.
constexpr EditKindOf edit_kinds[] = {
    {"object placed", true},           {"object placed", true},
    {"object placed", true},           {"object removed", true},
    {"object on two cells", false},    {"object changed in place", true},
    {"tile changed in place", true},   {"tile replaced or removed", true},
    {"country's mobilisation", true},  {"road layer replaced", false},
    {"map height", false},             {"undo or redo", false},
    {"undo or redo", false},           {"undo or redo", false},
    {"weather zone drawn", true},      {"number of weather zones", false},
    {"state kept", true},              {"state kept", true},
    {"tile's owner changed in place", true},
};
constexpr std::uint32_t edit_kind_count = std::size(edit_kinds);

// Per kind: the edits that took effect and did not, and the runs of the
// steps they were in that followed and walked whole.
constexpr campaign_files::Follower layer_followers[] = {
    campaign_files::Follower::river_map, campaign_files::Follower::terrain_map, campaign_files::Follower::road_map,
    campaign_files::Follower::rail_map,  campaign_files::Follower::resource_map, campaign_files::Follower::weather_map};

// One seed: 60 steps of one to four random edits, each followed by the
// repairs in the journal and by the whole walks on a copy. The first layer
// that differs, in words; none when every step agreed.
std::optional<std::string> difference_of_seed(std::uint32_t seed) {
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
            const auto kind = static_cast<std::uint32_t>(draw(edit_kind_count));
            const model::ChangeJournal::TouchPoint before = journal.touch_point();
            const std::int32_t height_before = h;
            switch (kind) {
                case 0:
                case 1:
                case 2: layer.put_at(entry(draw), x, y); break;
                case 3: layer.put_at(nullptr, x, y); break;
                case 4:
                    // One object in two cells.
                    if (const auto& held = layer.item_at(x, y)) layer.put_at(held, draw(MW), draw(MH));
                    break;
                case 5:
                    if (auto* t = dynamic_cast<TERRAIN*>(layer.item_at(x, y).get())) {
                        if (draw(2) == 0) t->set_type_id(1 + draw(3));
                        else if (draw(2) == 0) t->set_movement_cost(draw(2) == 0 ? -1 : 1);
                        else t->set_id(draw(14));
                    }
                    break;
                case 6:
                    // A cell whose tile an edit took away has none to change.
                    if (auto* t = dynamic_cast<TILE*>(c->tile_map()->item_at(x, y).get())) set_tile(*t, draw);
                    break;
                case 7: {
                    auto t = make_ref<TILE>();
                    set_tile(*t, draw);
                    c->tile_map()->put_at(draw(5) == 0 ? Ref<TILE>{} : t, x, y);
                    break;
                }
                case 8: country(c, 1 + draw(7)).set_mobilization(draw(101)); break;
                case 9:
                    if (draw(4) == 0) c->set_road_map(model::deep_copy(c->road_map()));
                    break;
                case 10:
                    if (draw(4) == 0) h = h == MH ? MH - 1 : MH;
                    break;
                case 14:
                    // A zone drawn, or cleared as a removal clears it.
                    c->weather_map()->put_at(draw(3) == 0 ? 0 : draw(6), x, y);
                    break;
                case 15: {
                    // A zone added or removed (the list of three holds 1 to 5).
                    auto& zones = *c->weather_zone_list();
                    if (draw(2) == 0 && zones.count() < 5) zones.extend(model::WEATHER::make());
                    else if (zones.count() > 1) zones.remove_i_th(zones.count());
                    break;
                }
                case 11:
                case 12:
                case 13: states[static_cast<std::size_t>(draw(static_cast<std::uint32_t>(states.size())))].restore(); break;
                case 18:
                    // The owner alone: to none, the neutral country or
                    // another, the surface as it was.
                    if (auto* t = dynamic_cast<TILE*>(c->tile_map()->item_at(x, y).get()))
                        t->set_country_id(draw(3) == 0 ? 0 : draw(3) == 0 ? 7 : 1 + draw(6));
                    break;
                default: states.push_back(model::JournalState::keep(journal)); break;
            }
            std::size_t touches = 0;
            const bool reached = journal.touched_since(before, [&](const auto&) { ++touches; });
            const bool took_effect = kind == 16 || kind == 17 || !reached || touches > 0 || h != height_before;
            KindCounts& n = kind_counts()[edit_kinds[kind].name];
            ++(took_effect ? n.took_effect : n.no_effect);
            if (took_effect) step_kinds.push_back(edit_kinds[kind].name);
            meant_followed = meant_followed && edit_kinds[kind].followed;
            two_cells_seen = two_cells_seen || kind == 4;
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
            for (const std::string& k : step_kinds)
                ++(run.path == campaign_files::FollowPath::followed ? kind_counts()[k].followed : kind_counts()[k].whole);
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

TEST(MapLayerIntegrityFollowingEdits, EqualsTheWholeWalksAfterEveryStep) {
    for (const std::uint32_t seed : {7u, 8u, 9u}) sweep_test::expect_no_difference(difference_of_seed, seed);
    print_kind_counts("map layer repairs");
}

// The long run's seeds (tests/fuzz/checks_long.sh).
TEST(MapLayerIntegrityFollowingEdits, SweptSeeds) {
    sweep_test::sweep("map layer repairs", difference_of_seed);
    print_kind_counts("map layer repairs");
}
