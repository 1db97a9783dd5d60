// The unit map's repair as the repair table runs it, following the cells
// touched since its last run, against the whole walk on a copy of the
// campaign after every step of random edits: a few seeds in the gate, many
// in tests/fuzz/checks_long.sh. Each kind of edit takes effect over the
// gate's seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "campaign_files/follow_path.hpp"
#include "campaign_files/unit_map_integrity.hpp"
#include "model/journal.hpp"
#include "model/records/data_map_entry.hpp"
#include "reach_table.hpp"
#include "repairs_fixture.hpp"
#include "seed_sweep.hpp"

using namespace repairs_test;

namespace {

constexpr std::int32_t MW = 14, MH = 10;

struct Random {
    std::mt19937 engine;
    std::int32_t operator()(std::uint32_t n) { return static_cast<std::int32_t>(engine() % n); }
};

// Majors 1 to 6, the neutral 7, and the minors 8 to 12 of either side or
// none, mobilised or not.
std::int32_t some_country(Random& draw) { return draw(6) == 0 ? 7 : draw(2) == 0 ? 1 + draw(6) : 8 + draw(5); }

void set_tile(TILE& t, Random& draw) {
    t.set_type_id(1 + draw(3));
    const std::int32_t owner = draw(6) == 0 ? 0 : some_country(draw);
    t.set_country_id(owner);
    t.set_control_id(draw(4) == 0 ? some_country(draw) : owner);
}

Ref<UNIT> some_unit(Random& draw) {
    const std::int32_t owner = some_country(draw);
    // Pictures in and out of the minors' two counter blocks.
    const std::int32_t pictures[] = {1, 280, 325, 1118, 1163};
    return unit(1 + draw(2), owner, draw(3) == 0 ? some_country(draw) : owner, pictures[draw(5)]);
}

void set_country(COUNTRY& c, Random& draw) {
    switch (draw(4)) {
        case 0: c.set_alignment(draw(3)); break;
        case 1: c.set_mobilization(draw(2) == 0 ? 100 : 40); break;
        case 2: c.set_surrendered(draw(4) == 0); break;
        default: c.set_parent_id(draw(3) == 0 ? 7 : 1 + draw(6)); break;
    }
}

UNIT* unit_at(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
    return dynamic_cast<UNIT*>(c->unit_map()->item_at(x, y).get());
}

constexpr std::int32_t edited_countries = 12;  // the records the edits change: 1 to 12

// Brings a campaign in no journal (with the same wars) to what the walk
// reads and writes in `c`: the unit, tile, terrain and resource maps, the
// edited countries' fields and their initial-unit lists, copied together so
// that entries and the map keep sharing their units.
void copy_for_walk(const Ref<CAMPAIGN>& c, const Ref<CAMPAIGN>& whole) {
    auto held = LINKED_LIST<Ref<Object>>::make();
    for (Object* part : std::initializer_list<Object*>{c->tile_map().get(), c->terrain_map().get(),
                                                       c->resource_map().get(), c->unit_map().get()})
        held->extend(Ref<Object>(part));
    for (std::int32_t id = 1; id <= edited_countries; ++id) held->extend(country(c, id).initial_units_list());
    const auto copy = model::deep_copy(held);
    auto map = [&](std::int32_t i) { return Ref<ObjectMap>(static_cast<ObjectMap*>(copy->i_th(i).get())); };
    whole->set_tile_map(map(1));
    whole->set_terrain_map(map(2));
    whole->set_resource_map(map(3));
    whole->set_unit_map(map(4));
    for (std::int32_t id = 1; id <= edited_countries; ++id) {
        const COUNTRY& from = country(c, id);
        COUNTRY& to = country(whole, id);
        to.set_alignment(from.alignment());
        to.set_parent_id(from.parent_id());
        to.set_mobilization(from.mobilization());
        to.set_surrendered(from.surrendered());
        auto& list = *to.initial_units_list();
        list.wipe_out();
        for (const auto& entry : static_cast<const LINKED_LIST<Ref<DATA_MAP_ENTRY>>&>(*copy->i_th(4 + id)).items())
            list.extend(entry);
    }
}

// What the whole walk leaves of `c`'s maps and lists, on a copy of them
// with the same wars.
Ref<CAMPAIGN> walked_whole(const Ref<CAMPAIGN>& c) {
    const Ref<CAMPAIGN> whole = campaign_of(MW, MH);
    for (std::int32_t id = 1; id <= edited_countries; ++id)
        country(whole, id).set_belligerence_list(model::deep_copy(country(c, id).belligerence_list()));
    Engine w(whole);
    copy_for_walk(c, whole);
    campaign_files::verify_integrity_of_unit_map(*w, MW, MH);
    return whole;
}

// A campaign the unit-map follow runs on: its engine, and the journal that
// records its edits from here on for the follow to read.
struct Following {
    explicit Following(const Ref<CAMPAIGN>& c) : e(c), recorded((journal.track(c), model::JournalState::keep(journal))) {}
    Engine e;
    model::ChangeJournal journal;
    model::JournalState recorded;
    void run() { campaign_files::repair_unit_map(*e, MW, MH); }
    // How the last run went.
    campaign_files::FollowPath path() { return campaign_files::last_follow(*e, campaign_files::Follower::unit_map).path; }
};
enum class Edit {
    unit_placed,
    unit_removed,
    unit_moved,
    unit_on_two_cells,
    unit_changed_in_place,
    tile_changed_in_place,
    tile_replaced,
    tile_on_two_cells,
    terrain,
    resource,
    country_record,
    initial_unit_entry,
    unit_copy_recorded,
    map_height,
    unit_map_replaced,
    undo_or_redo,
    stamps_and_centres,
    run_of_tiles_owner,
    entry_moved,
    unit_and_entries_deleted,
    entry_inserted,
    inactive_minor_unit,
    unit_placed_and_taken_off,
};

// The kinds of edit, whether a run is meant to follow each (all but a
// country record, the map's height, the unit map replaced, a jump in the
// kept states, and a unit written while off the map after it stood on it
// between two runs), and how often the generator draws each.
using EditKind = harkmoor_test::EditKind<Edit>;

constexpr EditKind edit_kinds[] = {
    {Edit::unit_placed, "unit placed", true, 3},
    {Edit::unit_removed, "unit removed", true, 1},
    {Edit::unit_moved, "unit moved", true, 1},
    {Edit::unit_on_two_cells, "unit on two cells", true, 1},
    {Edit::unit_changed_in_place, "unit changed in place", true, 2},
    {Edit::tile_changed_in_place, "tile changed in place", true, 1},
    {Edit::tile_replaced, "tile replaced", true, 1},
    {Edit::tile_on_two_cells, "tile on two cells", true, 1},
    {Edit::terrain, "terrain placed or removed", true, 1},
    {Edit::resource, "resource placed or removed", true, 1},
    {Edit::country_record, "country record", false, 1},
    {Edit::initial_unit_entry, "initial-unit entry", true, 1},
    {Edit::unit_copy_recorded, "unit copy recorded", true, 1},
    {Edit::map_height, "map height", false, 1},
    {Edit::unit_map_replaced, "unit map replaced", false, 1},
    {Edit::undo_or_redo, "undo or redo", false, 2},
    {Edit::stamps_and_centres, "script stamps and centres", true, 1},
    {Edit::run_of_tiles_owner, "owner and controller of a run of tiles", true, 1},
    {Edit::entry_moved, "entry moved", true, 2},
    {Edit::unit_and_entries_deleted, "unit and its entries deleted", true, 1},
    {Edit::entry_inserted, "entry inserted", true, 1},
    {Edit::inactive_minor_unit, "inactive minor's unit placed", true, 1},
    {Edit::unit_placed_and_taken_off, "unit placed and taken off, then written", false, 1},
};

// What the generator reached, over the seeds run since the table was made.
harkmoor_test::ReachTable& reach() {
    static harkmoor_test::ReachTable table("unit map");
    return table;
}
void start_reach() {
    reach() = harkmoor_test::ReachTable("unit map", true);
    for (const EditKind& k : edit_kinds) reach().declare(k.name);
}

// A unit that may stand on the tile at (x, y): its owner's land unit on
// land, a naval unit on water.
Ref<UNIT> fitting_unit(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y, Random& draw) {
    const TILE& t = tile(c, x, y);
    const std::int32_t owner = t.country_id() != 0 ? t.country_id() : 1 + draw(6);
    return unit(t.type_id() == 2 ? 2 : 1, owner, owner, draw(2) == 0 ? 1 : 280);
}

// One seed: 60 steps of one to four random edits, each followed by a run
// in the journal and a whole walk on a copy. The first step that differs,
// in words; none when every step agreed.
std::optional<std::string> difference_of_seed(std::uint32_t seed) {
    Random draw{std::mt19937(seed)};
    auto c = campaign_of(MW, MH);
    for (std::int32_t id = 8; id <= 12; ++id) {
        country(c, id).set_alignment(draw(3));
        if (country(c, id).alignment() != 0) country(c, id).set_parent_id(country(c, id).alignment());
        country(c, id).set_mobilization(draw(2) == 0 ? 100 : 0);
    }
    at_war(c, 1, 2);
    at_war(c, 9, 4);
    for (std::int32_t y = 0; y < MH; ++y)
        for (std::int32_t x = 0; x < MW; ++x) {
            set_tile(tile(c, x, y), draw);
            if (draw(3) == 0) place(c, x, y, draw(2) == 0 ? some_unit(draw) : fitting_unit(c, x, y, draw));
            if (draw(8) == 0) c->terrain_map()->put_at(terrain(1, 6, draw(2) == 0 ? -1 : 1), x, y);
            if (draw(8) == 0) c->resource_map()->put_at(resource(draw(3) == 0 ? 0 : 1 + draw(6)), x, y);
        }
    Engine e(c);
    const Ref<CAMPAIGN> whole = campaign_of(MW, MH);
    at_war(whole, 1, 2);
    at_war(whole, 9, 4);
    Engine w(whole);
    model::ChangeJournal journal;
    journal.track(c);
    std::vector<model::JournalState> states;
    states.push_back(model::JournalState::keep(journal));
    std::int32_t h = MH;
    campaign_files::repair_unit_map(*e, MW, h);
    campaign_files::FollowPath last_path = campaign_files::FollowPath::followed;
    // The cells that hold a unit: the edits of a unit standing draw one.
    const auto standing_cell = [&](std::int32_t& x, std::int32_t& y) {
        std::vector<std::pair<std::int32_t, std::int32_t>> holding;
        for (std::int32_t cy = 0; cy < MH; ++cy)
            for (std::int32_t cx = 0; cx < MW; ++cx)
                if (unit_at(c, cx, cy)) holding.emplace_back(cx, cy);
        if (holding.empty()) return;
        std::tie(x, y) = holding[static_cast<std::size_t>(draw(static_cast<std::uint32_t>(holding.size())))];
    };
    for (int step = 0; step < 60; ++step) {
        const std::string at = "step " + std::to_string(step) + ": ";
        bool meant_followed = true;
        std::vector<const char*> took;
        // The units put on the map and the entries put in a list in the
        // step: one taken off again and written before any run saw it walks
        // whole (unit_map_integrity.hpp).
        std::vector<Ref<Object>> placed;
        const model::ChangeJournal::TouchPoint step_began = journal.touch_point();
        for (std::int32_t edits = 1 + draw(4); edits > 0; --edits) {
            std::int32_t x = draw(MW), y = draw(MH);
            const EditKind& kind = harkmoor_test::draw_kind(edit_kinds, draw);
            if (kind.edit == Edit::unit_removed || kind.edit == Edit::unit_moved ||
                kind.edit == Edit::unit_on_two_cells || kind.edit == Edit::unit_changed_in_place ||
                kind.edit == Edit::unit_and_entries_deleted || kind.edit == Edit::unit_copy_recorded)
                standing_cell(x, y);
            UNIT* here = unit_at(c, x, y);
            model::JournalMark mark = model::JournalMark::open(journal);
            // Set by the edits whose effect is an object's place or the map
            // size rather than a value: whether it took effect.
            std::optional<bool> effect;
            switch (kind.edit) {
                case Edit::unit_placed:
                    placed.push_back(place(c, x, y, draw(2) == 0 ? some_unit(draw) : fitting_unit(c, x, y, draw)));
                    break;
                case Edit::unit_removed: c->unit_map()->put_at(nullptr, x, y); break;
                case Edit::unit_moved:
                    if (here) {
                        const Ref<GAME_OBJECT> held = c->unit_map()->item_at(x, y);
                        c->unit_map()->put_at(nullptr, x, y);
                        c->unit_map()->put_at(held, draw(MW), draw(MH));
                    }
                    break;
                case Edit::unit_on_two_cells: {
                    const std::int32_t to_x = draw(MW), to_y = draw(MH);
                    effect = here && unit_at(c, to_x, to_y) != here;
                    if (*effect) c->unit_map()->put_at(c->unit_map()->item_at(x, y), to_x, to_y);
                    break;
                }
                case Edit::unit_changed_in_place:
                    if (here) {
                        switch (draw(5)) {
                            case 0: here->set_control_id(some_country(draw)); break;
                            case 1: here->set_country_id(some_country(draw)); break;
                            case 2: here->set_exceeded_builds(1); break;
                            case 3: here->set_index(here->index() == 280 ? 325 : 280); break;
                            default: here->set_type_id(here->type_id() == 1 ? 2 : 1); break;
                        }
                    }
                    break;
                case Edit::tile_changed_in_place: set_tile(tile(c, x, y), draw); break;
                case Edit::tile_replaced: {
                    auto t = make_ref<TILE>();
                    set_tile(*t, draw);
                    c->tile_map()->put_at(t, x, y);
                    effect = true;
                    break;
                }
                case Edit::tile_on_two_cells: {
                    // The tile of another cell lying on this one too (a
                    // change of it reaches both).
                    const Ref<GAME_OBJECT> lying = c->tile_map()->item_at(draw(MW), draw(MH));
                    effect = c->tile_map()->item_at(x, y) != lying;
                    c->tile_map()->put_at(lying, x, y);
                    break;
                }
                case Edit::terrain:
                    c->terrain_map()->put_at(draw(2) == 0 ? Ref<TERRAIN>{} : terrain(1, 6, -1), x, y);
                    break;
                case Edit::resource: c->resource_map()->put_at(draw(2) == 0 ? Ref<RESOURCE>{} : resource(draw(3)), x, y); break;
                case Edit::country_record: set_country(country(c, some_country(draw)), draw); break;
                case Edit::initial_unit_entry: {
                    // An initial-unit entry holding a unit of the map, at
                    // its own cell or another; or one dropped.
                    auto& list = *country(c, 8 + draw(5)).initial_units_list();
                    if (here && draw(2) == 0) {
                        list.extend(DATA_MAP_ENTRY::make(c->unit_map()->item_at(x, y), draw(2) == 0 ? x : draw(MW), y));
                        placed.push_back(Ref<Object>(list.last().get()));
                    } else if (!list.is_empty())
                        list.remove_i_th(1 + draw(static_cast<std::uint32_t>(list.count())));
                    break;
                }
                case Edit::unit_copy_recorded:
                    // A copy of a unit put on another cell, whose entry
                    // holds the original: the copy stands as recorded
                    // until the original changes.
                    if (here && here->country_id() >= 1 && here->country_id() <= edited_countries) {
                        const std::int32_t to = draw(MW);
                        placed.push_back(place(c, to, y, model::deep_copy(Ref<UNIT>(here))));
                        auto& list = *country(c, here->country_id()).initial_units_list();
                        list.extend(DATA_MAP_ENTRY::make(c->unit_map()->item_at(x, y), to, y));
                        placed.push_back(Ref<Object>(list.last().get()));
                    }
                    break;
                case Edit::map_height:
                    h = h == MH ? MH - 1 : MH;
                    effect = true;
                    break;
                case Edit::unit_map_replaced:
                    c->set_unit_map(model::deep_copy(c->unit_map()));
                    effect = true;
                    break;
                case Edit::undo_or_redo:
                    states[static_cast<std::size_t>(draw(static_cast<std::uint32_t>(states.size())))].restore();
                    break;
                case Edit::stamps_and_centres: {
                    // What the repair never reads: a script stamp, a
                    // centre list.
                    auto& stamps = draw(2) == 0 ? *c->event_script_stamp_array() : *c->ai_script_stamp_array();
                    stamps.put(draw(1000), stamps.lower() + draw(static_cast<std::uint32_t>(stamps.count())));
                    COUNTRY& k = country(c, 1 + draw(12));
                    auto& list = draw(3) == 0   ? *k.capitals_list()
                                 : draw(2) == 0 ? *k.industrial_centers_list()
                                                : *k.supply_centers_list();
                    if (list.is_empty() || draw(2) == 0) list.extend(MAP_POSITION::make(x, y));
                    else list.remove_i_th(1);
                    break;
                }
                case Edit::run_of_tiles_owner: {
                    // A new owner and controller for a run of tiles, as
                    // the owner dialog gives them.
                    const std::int32_t owner = some_country(draw), controller = draw(2) == 0 ? owner : 7;
                    for (std::int32_t n = 0, run = 1 + draw(20); n < run; ++n) {
                        TILE& t = tile(c, (x + n) % MW, (y + (x + n) / MW) % MH);
                        t.set_country_id(owner);
                        t.set_control_id(controller);
                    }
                    break;
                }
                case Edit::entry_moved: {
                    // An entry moved in place.
                    auto& list = *country(c, 7 + draw(6)).initial_units_list();
                    if (list.is_empty()) break;
                    DATA_MAP_ENTRY& entry = *list.i_th(1 + draw(static_cast<std::uint32_t>(list.count())));
                    if (draw(3) != 0) entry.set_x(x);
                    if (draw(3) != 0) entry.set_y(y);
                    break;
                }
                case Edit::unit_and_entries_deleted:
                    // A unit and its own entries gone, as Delete leaves
                    // them; written before it went, so that the next run
                    // meets it touched.
                    if (here) {
                        here->set_control_id(some_country(draw));
                        for (std::int32_t id = 7; id <= edited_countries; ++id) {
                            auto& list = *country(c, id).initial_units_list();
                            for (std::int32_t i = list.count(); i >= 1; --i)
                                if (list.i_th(i)->object().get() == here) list.remove_i_th(i);
                        }
                        c->unit_map()->put_at(nullptr, x, y);
                    }
                    break;
                case Edit::entry_inserted: {
                    // An entry put at the front or in the middle of a
                    // list, holding a unit of the map or a new one.
                    auto& list = *country(c, 7 + draw(6)).initial_units_list();
                    const Ref<GAME_OBJECT> held = here && draw(2) == 0 ? c->unit_map()->item_at(x, y) : some_unit(draw);
                    const Ref<DATA_MAP_ENTRY> entry = DATA_MAP_ENTRY::make(held, x, y);
                    list.insert_at(entry, 1 + draw(static_cast<std::uint32_t>(list.count() + 1)));
                    placed.push_back(Ref<Object>(entry.get()));
                    break;
                }
                case Edit::inactive_minor_unit:
                    // The placing click of an inactive minor: its unit
                    // under another controller, recorded where it stands.
                    if (!here) {
                        const std::int32_t minor = 8 + draw(5);
                        auto u = unit(1 + draw(2), minor, minor, 1);
                        placed.push_back(place(c, x, y, u));
                        auto& list = *country(c, minor).initial_units_list();
                        list.extend(DATA_MAP_ENTRY::make(u, x, y));
                        placed.push_back(Ref<Object>(list.last().get()));
                    }
                    break;
                case Edit::unit_placed_and_taken_off: {
                    // A unit placed and taken off again before any run
                    // saw it, then written while off the map (held by
                    // nothing the runs read, as a unit an undo keeps).
                    const Ref<UNIT> u = place(c, x, y, some_unit(draw));
                    placed.push_back(u);
                    c->unit_map()->put_at(nullptr, x, y);
                    const std::int32_t controller = u->control_id();
                    u->set_control_id(controller == 1 ? 2 : 1);
                    effect = true;
                    break;
                }
            }
            const bool took_effect = effect ? *effect : mark.differs();
            reach().add(kind.name, took_effect);
            if (took_effect) took.push_back(kind.name);
            meant_followed = meant_followed && kind.followed;
        }
        for (const Ref<Object>& u : placed) {
            bool standing = false, held = false, written = false;
            for (const auto& cell : c->unit_map()->items()) standing = standing || cell.get() == u.get();
            for (std::int32_t id = 1; id <= edited_countries; ++id)
                for (const auto& entry : country(c, id).initial_units_list()->items())
                    held = held || entry->object().get() == u.get() || entry.get() == u.get();
            journal.touched_since(step_began, [&](const auto& t) { written = written || t.holder == u.get(); });
            if (!standing && !held && written) meant_followed = false;
        }
        copy_for_walk(c, whole);
        campaign_files::verify_integrity_of_unit_map(*w, MW, h);
        campaign_files::forget_follow_records(*e);
        campaign_files::repair_unit_map(*e, MW, h);
        const campaign_files::FollowRecord run = campaign_files::last_follow(*e, campaign_files::Follower::unit_map);
        if (!run.ran) return at + "the run kept no path";
        std::sort(took.begin(), took.end());
        took.erase(std::unique(took.begin(), took.end()), took.end());
        for (const char* k : took) reach().add_path(k, run.path == campaign_files::FollowPath::followed);
        // A run after one that kept nothing walks whole whatever came.
        const bool nothing_kept = run.path == campaign_files::FollowPath::whole_nothing_kept &&
                                  last_path != campaign_files::FollowPath::followed;
        if (meant_followed && !nothing_kept && run.path != campaign_files::FollowPath::followed) {
            std::string names;
            for (const char* k : took) names += (names.empty() ? "" : ", ") + std::string(k);
            return at + "edits meant to be followed (" + names +
                   ") walked whole: " + std::string(campaign_files::follow_path_name(run.path));
        }
        last_path = run.path;
        if (!deep_equal(c->unit_map(), whole->unit_map())) return at + "the unit map differs from the whole walk's";
        if (!deep_equal(c->tile_map(), whole->tile_map())) return at + "the tile map differs from the whole walk's";
        for (std::int32_t id = 1; id <= edited_countries; ++id)
            if (!deep_equal(country(c, id).initial_units_list(), country(whole, id).initial_units_list()))
                return at + "country " + std::to_string(id) + "'s initial units differ from the whole walk's";
        states.push_back(model::JournalState::keep(journal));
    }
    return std::nullopt;
}

// The map all land of country 1, which it controls.
Ref<CAMPAIGN> land_of_country_1() {
    auto c = campaign_of(MW, MH);
    for (std::int32_t y = 0; y < MH; ++y)
        for (std::int32_t x = 0; x < MW; ++x) {
            tile(c, x, y).set_country_id(1);
            tile(c, x, y).set_control_id(1);
        }
    return c;
}

}  // namespace

// A few seeds here (seed 3 once found a list the follow compared with its
// state before the last run's own additions; seed 46 an entry moved after it
// left its list, which no run reads), many in tests/fuzz/checks_long.sh;
// every kind of edit takes effect over them.
TEST(UnitMapIntegrityFollowingEdits, EqualsTheWholeWalkAfterEveryStep) {
    start_reach();
    for (const std::uint32_t seed : {3u, 4u, 5u, 6u, 7u, 46u}) sweep_test::expect_no_difference(difference_of_seed, seed);
    std::cout << reach().table();
    EXPECT_EQ(reach().every_kind_took_effect(), "");
}

// Seeds of the long run that once found a fault, each step's path checked
// as in every seed: 708922 and 733259 a tile put on a second cell while
// another lay on two, which the run visited on the touched cell alone (the
// tile's control differed from the whole walk's); 736183 a tile written and
// then replaced in the first run after a whole walk, which walked whole for
// want of a tile index.
TEST(UnitMapIntegrityFollowingEdits, SeedsThatOnceFoundAFault) {
    for (const std::uint32_t seed : {708922u, 733259u, 736183u})
        sweep_test::expect_no_difference(difference_of_seed, seed);
}

// The long run's seeds.
TEST(UnitMapIntegrityFollowingEdits, SweptSeeds) {
    start_reach();
    sweep_test::sweep("unit map", difference_of_seed);
    if (IsSkipped()) return;
    std::cout << reach().table();
    EXPECT_EQ(reach().every_kind_took_effect(), "");
}

// A unit changed in place counts for the cells whose initial-unit entries
// hold it: there an equal unit stood as recorded, and no longer does.
TEST(UnitMapIntegrityFollowingEdits, AUnitChangedInPlaceReachesTheEntriesHoldingIt) {
    auto c = campaign_of(MW, MH);
    const Ref<UNIT> original = place(c, 3, 2, unit(1, 7));
    place(c, 5, 2, model::deep_copy(original));
    auto& entries = *country(c, 7).initial_units_list();
    entries.extend(DATA_MAP_ENTRY::make(original, 3, 2));
    entries.extend(DATA_MAP_ENTRY::make(original, 5, 2));
    for (std::int32_t x : {3, 5}) {
        tile(c, x, 2).set_country_id(7);
        tile(c, x, 2).set_control_id(7);
    }
    Following f(c);
    f.run();
    ASSERT_EQ(entries.count(), 2);

    original->set_edge_id(original->edge_id() ^ 32);
    const Ref<CAMPAIGN> whole = walked_whole(c);
    f.run();
    EXPECT_EQ(country(whole, 7).initial_units_list()->count(), 3);
    EXPECT_TRUE(deep_equal(country(c, 7).initial_units_list(), country(whole, 7).initial_units_list()));
}

// A unit put on a cell and taken off again between two runs, then written
// while off the map: the run cannot tell the touched unit from a record
// every cell reads, and walks whole (unit_map_integrity.hpp says why); the
// result is the whole walk's. The run after it follows again.
TEST(UnitMapIntegrityFollowingEdits, AUnitPlacedAndTakenOffThenWrittenWalksWhole) {
    auto c = land_of_country_1();
    place(c, 4, 4, unit(1, 1));
    Following f(c);
    f.run();

    const Ref<UNIT> passing = place(c, 6, 3, unit(1, 1));
    c->unit_map()->put_at(nullptr, 6, 3);
    passing->set_control_id(2);
    const Ref<CAMPAIGN> whole = walked_whole(c);
    f.run();
    EXPECT_EQ(f.path(), campaign_files::FollowPath::whole_unplaced_record);
    EXPECT_TRUE(deep_equal(c->unit_map(), whole->unit_map()));

    place(c, 6, 3, unit(1, 1));
    f.run();
    EXPECT_EQ(f.path(), campaign_files::FollowPath::followed);
}

// A whole walk that begins with a unit on two cells keeps no index, but
// the unit of each cell as it began: the run after it knows the units the
// walk wrote and took off the map (read by nobody after), and follows.
TEST(UnitMapIntegrityFollowingEdits, TheRunAfterAWalkThatMetAUnitOnTwoCellsFollows) {
    auto c = land_of_country_1();
    tile(c, 7, 5).set_type_id(2);
    const Ref<UNIT> twice = place(c, 4, 4, unit(1, 1));
    place(c, 7, 5, twice);
    // Written, then taken off: its country has surrendered.
    const Ref<UNIT> written = place(c, 9, 3, unit(1, 3));
    written->set_exceeded_builds(1);
    country(c, 3).set_surrendered(true);
    Following f(c);
    f.run();
    ASSERT_EQ(f.path(), campaign_files::FollowPath::whole_nothing_kept);
    ASSERT_FALSE(unit_at(c, 9, 3));
    ASSERT_FALSE(unit_at(c, 7, 5));

    place(c, 6, 6, unit(1, 1));
    const Ref<CAMPAIGN> whole = walked_whole(c);
    f.run();
    EXPECT_EQ(f.path(), campaign_files::FollowPath::followed);
    EXPECT_TRUE(deep_equal(c->unit_map(), whole->unit_map()));
}

// A tile changed in place and then replaced between two runs lies nowhere
// any run reads: the run follows, and leaves what the whole walk leaves.
TEST(UnitMapIntegrityFollowingEdits, ATileChangedAndThenReplacedIsFollowed) {
    auto c = land_of_country_1();
    place(c, 4, 4, unit(1, 1));
    Following f(c);
    f.run();

    tile(c, 4, 4).set_control_id(2);
    auto replacement = make_ref<TILE>();
    replacement->set_type_id(1);
    replacement->set_country_id(1);
    replacement->set_control_id(1);
    c->tile_map()->put_at(replacement, 4, 4);
    const Ref<CAMPAIGN> whole = walked_whole(c);
    f.run();
    EXPECT_EQ(f.path(), campaign_files::FollowPath::followed);
    EXPECT_TRUE(deep_equal(c->unit_map(), whole->unit_map()));
    EXPECT_TRUE(deep_equal(c->tile_map(), whole->tile_map()));
}

// A tile put on a second cell while another tile already lies on two (so
// that no cell holds a tile alone): the run visits every cell the touched
// tile lies on, in map order, as the whole walk does. Here the unit of 1
// at (9,6) takes the tile's control, and the unit of 2 at (4,7), met after
// it, takes it back.
TEST(UnitMapIntegrityFollowingEdits, ATilePutOnASecondCellIsVisitedOnEveryCell) {
    auto c = land_of_country_1();
    at_war(c, 1, 2);
    tile(c, 4, 7).set_control_id(2);
    place(c, 4, 7, unit(1, 2));
    place(c, 9, 6, unit(1, 1));
    Following f(c);
    f.run();
    c->tile_map()->put_at(c->tile_map()->item_at(0, 0), 10, 0);
    f.run();
    f.run();

    c->tile_map()->put_at(c->tile_map()->item_at(4, 7), 9, 6);
    const Ref<CAMPAIGN> whole = walked_whole(c);
    f.run();
    EXPECT_EQ(tile(whole, 9, 6).control_id(), 2);
    EXPECT_EQ(f.path(), campaign_files::FollowPath::followed);
    EXPECT_TRUE(deep_equal(c->tile_map(), whole->tile_map()));
    EXPECT_TRUE(deep_equal(c->unit_map(), whole->unit_map()));
}
