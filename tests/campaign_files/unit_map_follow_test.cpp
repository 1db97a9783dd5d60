// The unit map's repair as the repair table runs it, following the cells
// touched since its last run, against the whole walk on a copy of the
// campaign after every step of random edits. The gate runs a fixed handful
// of seeds (seed 3 found a list the follow compared with its state before
// the last run's own additions; seed 46 an entry moved after it left its
// list, which no run reads); HARKMOOR_FOLLOW_SEEDS=n runs seeds 1 to n
// (first:last, those seeds) instead, for a long search outside the gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "campaign_files/follow_path.hpp"
#include "campaign_files/unit_map_integrity.hpp"
#include "model/journal.hpp"
#include "model/records/data_map_entry.hpp"
#include "repairs_fixture.hpp"
#include "edit_kind_counts.hpp"

using namespace repairs_test;
using namespace campaign_files_test;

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

// The kinds of edit, by the number the generator draws, and whether a run
// is meant to follow each: all but a country record, the map's height, the
// unit map replaced, a jump in the kept states, and a unit or tile put on a
// second cell.
constexpr EditKindOf edit_kinds[] = {
    {"unit placed", true},          {"unit placed", true},
    {"unit placed", true},          {"unit removed", true},
    {"unit moved or on two cells", false},
    {"unit changed in place", true}, {"unit changed in place", true},
    {"tile changed in place", true}, {"tile replaced or on two cells", false},
    {"terrain placed or removed", true}, {"resource placed or removed", true},
    {"country record", false},      {"initial-unit entry", true},
    {"unit copy recorded", true},   {"map height", false},
    {"unit map replaced", false},   {"undo or redo", false},
    {"undo or redo", false},        {"script stamps and centres", true},
    {"owner and controller of a run of tiles", true},
    {"entry moved", true},          {"entry moved", true},
    {"unit and its entries deleted", true},
    {"entry inserted", true},       {"inactive minor's unit placed", true},
    {"state kept", true},           {"state kept", true},
    {"state kept", true},           {"state kept", true},
};
constexpr std::uint32_t edit_kind_count = std::size(edit_kinds);

}  // namespace

TEST(UnitMapIntegrityFollowingEdits, EqualsTheWholeWalkAfterEveryStep) {
    struct KindCounts {
        int took_effect = 0, no_effect = 0, followed = 0, whole = 0;
    };
    std::map<std::string, KindCounts> counts;
    std::vector<std::uint32_t> seeds{3u, 4u, 5u, 6u, 7u, 46u};
    if (const char* n = std::getenv("HARKMOOR_FOLLOW_SEEDS")) {
        // "n": seeds 1 to n; "first:last": those seeds.
        seeds.clear();
        const std::string text = n;
        const std::size_t colon = text.find(':');
        const auto first = static_cast<std::uint32_t>(colon == std::string::npos ? 1 : std::atoi(text.c_str()));
        const auto last = static_cast<std::uint32_t>(std::atoi(text.c_str() + (colon == std::string::npos ? 0 : colon + 1)));
        for (std::uint32_t s = first; s <= last; ++s) seeds.push_back(s);
        EXPECT_FALSE(seeds.empty()) << "HARKMOOR_FOLLOW_SEEDS=\"" << text << "\" names no seed";
    }
    for (const std::uint32_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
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
                if (draw(3) == 0) place(c, x, y, some_unit(draw));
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
        bool two_cells_seen = false;  // a unit or tile was put on a second cell
        for (int step = 0; step < 60; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            bool meant_followed = true;
            std::vector<std::string> kinds;
            for (std::int32_t edits = 1 + draw(4); edits > 0; --edits) {
                const std::int32_t x = draw(MW), y = draw(MH);
                UNIT* here = unit_at(c, x, y);
                const auto kind = static_cast<std::uint32_t>(draw(edit_kind_count));
                const model::ChangeJournal::TouchPoint before = journal.touch_point();
                const std::int32_t height_before = h;
                switch (kind) {
                    case 0:
                    case 1:
                    case 2: place(c, x, y, some_unit(draw)); break;
                    case 3: c->unit_map()->put_at(nullptr, x, y); break;
                    case 4:
                        // Moved, or standing on two cells.
                        if (here) {
                            const Ref<GAME_OBJECT> held = c->unit_map()->item_at(x, y);
                            if (draw(3) != 0) c->unit_map()->put_at(nullptr, x, y);
                            c->unit_map()->put_at(held, draw(MW), draw(MH));
                        }
                        break;
                    case 5:
                    case 6:
                        if (here) {
                            switch (draw(4)) {
                                case 0: here->set_control_id(some_country(draw)); break;
                                case 1: here->set_country_id(some_country(draw)); break;
                                case 2: here->set_exceeded_builds(1); break;
                                default: here->set_type_id(1 + draw(2)); break;
                            }
                        }
                        break;
                    case 7: set_tile(tile(c, x, y), draw); break;
                    case 8: {
                        // A new tile, or the tile of another cell lying on
                        // this one too (a change of it reaches both).
                        if (draw(4) == 0) {
                            c->tile_map()->put_at(c->tile_map()->item_at(draw(MW), draw(MH)), x, y);
                            break;
                        }
                        auto t = make_ref<TILE>();
                        set_tile(*t, draw);
                        c->tile_map()->put_at(t, x, y);
                        break;
                    }
                    case 9:
                        c->terrain_map()->put_at(draw(2) == 0 ? Ref<TERRAIN>{} : terrain(1, 6, -1), x, y);
                        break;
                    case 10: c->resource_map()->put_at(draw(2) == 0 ? Ref<RESOURCE>{} : resource(draw(3)), x, y); break;
                    case 11: set_country(country(c, some_country(draw)), draw); break;
                    case 12: {
                        // An initial-unit entry holding a unit of the map, at
                        // its own cell or another; or one dropped.
                        auto& list = *country(c, 8 + draw(5)).initial_units_list();
                        if (here && draw(2) == 0)
                            list.extend(DATA_MAP_ENTRY::make(c->unit_map()->item_at(x, y), draw(2) == 0 ? x : draw(MW), y));
                        else if (!list.is_empty())
                            list.remove_i_th(1 + draw(static_cast<std::uint32_t>(list.count())));
                        break;
                    }
                    case 13:
                        // A copy of a unit put on another cell, whose entry
                        // holds the original: the copy stands as recorded
                        // until the original changes.
                        if (here && here->country_id() >= 1 && here->country_id() <= edited_countries) {
                            const std::int32_t to = draw(MW);
                            place(c, to, y, model::deep_copy(Ref<UNIT>(here)));
                            country(c, here->country_id())
                                .initial_units_list()
                                ->extend(DATA_MAP_ENTRY::make(c->unit_map()->item_at(x, y), to, y));
                        }
                        break;
                    case 14:
                        if (draw(4) == 0) h = h == MH ? MH - 1 : MH;
                        break;
                    case 15:
                        if (draw(6) == 0) c->set_unit_map(model::deep_copy(c->unit_map()));
                        break;
                    case 16:
                    case 17: states[static_cast<std::size_t>(draw(static_cast<std::uint32_t>(states.size())))].restore(); break;
                    case 18: {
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
                    case 19: {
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
                    case 20:
                    case 21: {
                        // An entry moved in place.
                        auto& list = *country(c, 7 + draw(6)).initial_units_list();
                        if (list.is_empty()) break;
                        DATA_MAP_ENTRY& e = *list.i_th(1 + draw(static_cast<std::uint32_t>(list.count())));
                        if (draw(3) != 0) e.set_x(x);
                        if (draw(3) != 0) e.set_y(y);
                        break;
                    }
                    case 22:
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
                    case 23: {
                        // An entry put at the front or in the middle of a
                        // list, holding a unit of the map or a new one.
                        auto& list = *country(c, 7 + draw(6)).initial_units_list();
                        const Ref<GAME_OBJECT> held = here && draw(2) == 0 ? c->unit_map()->item_at(x, y) : some_unit(draw);
                        list.insert_at(DATA_MAP_ENTRY::make(held, x, y), 1 + draw(static_cast<std::uint32_t>(list.count() + 1)));
                        break;
                    }
                    case 24:
                        // The placing click of an inactive minor: its unit
                        // under another controller, recorded where it stands.
                        if (!here) {
                            const std::int32_t minor = 8 + draw(5);
                            auto u = unit(1 + draw(2), minor, minor, 1);
                            place(c, x, y, u);
                            country(c, minor).initial_units_list()->extend(DATA_MAP_ENTRY::make(u, x, y));
                        }
                        break;
                    default: states.push_back(model::JournalState::keep(journal)); break;
                }
                std::size_t touches = 0;
                const bool reached = journal.touched_since(before, [&](const auto&) { ++touches; });
                const bool took_effect = kind >= 25 || !reached || touches > 0 || h != height_before;
                ++(took_effect ? counts[edit_kinds[kind].name].took_effect : counts[edit_kinds[kind].name].no_effect);
                if (took_effect) kinds.push_back(edit_kinds[kind].name);
                meant_followed = meant_followed && edit_kinds[kind].followed;
                two_cells_seen = two_cells_seen || kind == 4 || kind == 8;
            }
            copy_for_walk(c, whole);
            campaign_files::verify_integrity_of_unit_map(*w, MW, h);
            campaign_files::forget_follow_records(*e);
            campaign_files::repair_unit_map(*e, MW, h);
            const campaign_files::FollowRecord run = campaign_files::last_follow(*e, campaign_files::Follower::unit_map);
            ASSERT_TRUE(run.ran);
            std::sort(kinds.begin(), kinds.end());
            kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
            for (const std::string& k : kinds)
                ++(run.path == campaign_files::FollowPath::followed ? counts[k].followed : counts[k].whole);
            // A run after one that kept nothing walks whole whatever came.
            const bool nothing_kept = run.path == campaign_files::FollowPath::whole_nothing_kept &&
                                      last_path != campaign_files::FollowPath::followed;
            const bool on_two_cells = two_cells_seen && run.path == campaign_files::FollowPath::whole_on_two_cells;
            if (meant_followed && !nothing_kept && !on_two_cells) {
                EXPECT_EQ(run.path, campaign_files::FollowPath::followed)
                    << "edits meant to be followed (" << testing::PrintToString(kinds)
                    << ") walked whole: " << campaign_files::follow_path_name(run.path);
            }
            last_path = run.path;
            ASSERT_TRUE(deep_equal(c->unit_map(), whole->unit_map()));
            ASSERT_TRUE(deep_equal(c->tile_map(), whole->tile_map()));
            for (std::int32_t id = 1; id <= edited_countries; ++id)
                ASSERT_TRUE(deep_equal(country(c, id).initial_units_list(), country(whole, id).initial_units_list()));
        }
    }
    for (const auto& [name, n] : counts)
        std::cout << "unit map: " << name << ": " << n.took_effect << " took effect (" << n.no_effect
                  << " did not), steps followed " << n.followed << ", whole " << n.whole << std::endl;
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
    Engine e(c);
    model::ChangeJournal journal;
    journal.track(c);
    const auto recorded = model::JournalState::keep(journal);
    campaign_files::repair_unit_map(*e, MW, MH);
    ASSERT_EQ(entries.count(), 2);

    original->set_edge_id(original->edge_id() ^ 32);
    const Ref<CAMPAIGN> whole = campaign_of(MW, MH);
    Engine w(whole);
    copy_for_walk(c, whole);
    campaign_files::verify_integrity_of_unit_map(*w, MW, MH);
    campaign_files::repair_unit_map(*e, MW, MH);
    EXPECT_EQ(country(whole, 7).initial_units_list()->count(), 3);
    EXPECT_TRUE(deep_equal(country(c, 7).initial_units_list(), country(whole, 7).initial_units_list()));
}
