// The unit value checks and the resource research check as the editor runs
// them: the campaign lives in a journal, and each check visits again only
// the units and cells the places touched since its last run reach. A
// generator of random edits: after every step (units placed, removed,
// moved, put on a second cell, renamed, given other levels, costs,
// countries, cargo or record words, or their country's own table entry;
// countries' research, increments, base costs, table entries, name lists,
// limits, mobilization and parents, objects replaced by copies; queued units
// added and dropped; loop circuits and the units on them; resources, and
// the tiles' controllers changed in place, gained or lost; jumps back and
// forth in the kept states as undo and redo make), the campaign a check
// leaves, and the fault it meets, are what the same check leaves and meets
// run on a copy that no journal tracks, where nothing of an earlier run can
// be used.
//
// The gate runs a handful of seeds and every seed that once found a
// difference; tests/fuzz/checks_long.sh runs a thousand and more.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "campaign_files/rule_table_integrity.hpp"
#include "campaign_files/unit_research_values.hpp"
#include "campaign_files/unit_table_integrity.hpp"
#include "model/deep.hpp"
#include "model/events/loop_circuit.hpp"
#include "model/events/loop_struct.hpp"
#include "model/journal.hpp"
#include "reach_table.hpp"
#include "seed_sweep.hpp"
#include "store/byte_io.hpp"
#include "store/store.hpp"
#include "unit_fixture.hpp"

using namespace campaign_files::testing;

namespace {

constexpr std::int32_t land = 1, naval = 2;
constexpr std::int32_t countries = 8;
constexpr std::int32_t side = 6;  // the map is side by side tiles

using Check = void (*)(engine::GAME&);

struct NamedCheck {
    const char* name;
    Check check;
};

const NamedCheck checks[] = {
    {"unit research values", campaign_files::verify_integrity_of_unit_research_values},
    {"unit costs", campaign_files::verify_integrity_of_unit_cost_values},
    {"unit combat targets", campaign_files::verify_integrity_of_unit_combat_target_info},
    {"unit build info", campaign_files::verify_integrity_of_unit_build_info},
    {"after the country data dialog", campaign_files::verify_integrity_after_country_data},
    {"resource research values", campaign_files::verify_integrity_of_resource_research_values},
};

// Sets a reference the records give no setter for (the loop circuits'
// lists and units, which the editor never makes), on a record that belongs
// to no graph yet.
void link(Object& holder, const char* attribute, Object* value) {
    for (const auto& a : holder.type().attributes)
        if (a.name == attribute) a.slot.set_ref(a.address_in(holder), value);
}

class Edits {
public:
    Edits(UnitCampaign& f, std::uint32_t seed) : f_(f), random_(seed) {}

    std::int32_t draw(std::uint32_t n) { return static_cast<std::int32_t>(random_() % n); }

    Ref<UNIT> make_unit() {
        const std::int32_t k = 1 + draw(countries);
        switch (draw(6)) {
            case 0: {
                auto hq = f_.unit<LAND_UNIT>(land, 0, k);
                hq->set_hq_rating(draw(5));
                return hq;
            }
            case 1: {
                auto t = f_.unit<TRANSPORT>(naval, 20 + draw(2), k);
                if (draw(3) != 0) t->set_unit(f_.unit<LAND_UNIT>(land, draw(3) == 0 ? 19 : 1 + draw(12), 1 + draw(countries)));
                return t;
            }
            case 2: return f_.unit(naval, 14 + draw(5), k);
            default: return f_.unit<LAND_UNIT>(land, 1 + draw(19), k);
        }
    }

    void name(UNIT& u) {
        static const char* const names[] = {"", "Name 0", "Name 1", "Alpha", "Bravo", "HQ 2"};
        u.set_name(names[draw(6)]);
    }

    UNIT* unit_at(std::int32_t x, std::int32_t y) {
        return dynamic_cast<UNIT*>(f_.c->unit_map()->item_at(x, y).get());
    }

    // A queued unit of country k, or none.
    UNIT* queued_of(COUNTRY& k) {
        const auto& queue = k.production_list();
        if (!queue || queue->is_empty()) return nullptr;
        return queue->i_th(1 + draw(static_cast<std::uint32_t>(queue->count())))->unit().get();
    }

    // The units the loop circuits carry.
    std::vector<UNIT*> travelling() {
        std::vector<UNIT*> found;
        for (const auto& circuit : f_.c->loop_list()->items())
            for (const auto& entry : circuit->unit_list()->items()) found.push_back(entry->unit().get());
        return found;
    }

    // A loop circuit with one or two units on it: new units, the map's unit
    // at (x, y) itself, or a copy of it holding its record.
    void add_circuit(std::int32_t x, std::int32_t y) {
        auto circuit = make_ref<model::LOOP_CIRCUIT>();
        auto units = LINKED_LIST<Ref<model::LOOP_STRUCT>>::make();
        for (std::int32_t n = 1 + draw(2); n > 0; --n) {
            Ref<UNIT> unit;
            const Ref<model::GAME_OBJECT>& here = f_.c->unit_map()->item_at(x, y);
            auto* on_map = dynamic_cast<UNIT*>(here.get());
            switch (on_map ? draw(3) : 0) {
                case 1: unit = Ref<UNIT>(on_map); break;
                case 2:
                    unit = f_.unit<LAND_UNIT>(land, 1 + draw(12), on_map->country_id());
                    unit->set_combat_target_info(on_map->combat_target_info());
                    break;
                default: unit = make_unit(); break;
            }
            name(*unit);
            auto entry = make_ref<model::LOOP_STRUCT>();
            link(*entry, "unit", unit.get());
            units->extend(entry);
        }
        link(*circuit, "unit_list", units.get());
        f_.c->loop_list()->extend(circuit);
    }

    // One random edit, counted in `reach` by its kind; undo and redo jumps
    // go through `states`.
    void once(std::vector<model::JournalState>& states, model::ChangeJournal& journal, harkmoor_test::ReachTable& reach) {
        const std::int32_t x = draw(side), y = draw(side);
        UNIT* u = unit_at(x, y);
        const std::int32_t k = 1 + draw(countries);
        COUNTRY& country_k = country(f_.c, k);
        const std::int32_t drawn = draw(38);
        model::JournalMark mark = model::JournalMark::open(journal);
        // Set by the edits whose effect is an object put in another's place
        // (an equal copy, which a mark counts as no change) or a state kept.
        std::optional<bool> effect;
        switch (drawn) {
            case 0:
            case 1: {
                auto made = make_unit();
                made->set_level_1(draw(4));
                made->set_level_2(draw(3));
                made->set_cost(draw(300));
                name(*made);
                f_.c->unit_map()->put_at(made, x, y);
                break;
            }
            case 2: f_.c->unit_map()->put_at(nullptr, x, y); break;
            case 3: {
                const Ref<model::GAME_OBJECT> moved = f_.c->unit_map()->item_at(x, y);
                f_.c->unit_map()->put_at(nullptr, x, y);
                f_.c->unit_map()->put_at(moved, draw(side), draw(side));
                break;
            }
            case 4:
                if (u) u->set_level_1(draw(4));
                break;
            case 5:
                if (u) u->set_country_id(k);
                break;
            case 6:
                if (u) u->set_cost(draw(500));
                break;
            case 7:
                if (u) name(*u);
                break;
            case 8:
                if (u && u->combat_target_info()) u->combat_target_info()->set_sa(static_cast<float>(draw(9)) / 4);
                break;
            case 9:
                if (auto* t = dynamic_cast<TRANSPORT*>(u)) {
                    if (t->unit() && draw(2) == 0)
                        t->unit()->set_level_1(draw(4));
                    else
                        t->set_unit(f_.unit<LAND_UNIT>(land, 1 + draw(12), k));
                }
                break;
            case 10:
            case 22:
            {
                // Often a parent whose research its minors use; now and then
                // every technology at once.
                const std::int32_t researcher = draw(2) == 0 ? 2 + draw(2) : k;
                const std::int32_t level = draw(4);
                if (draw(3) == 0)
                    for (std::int32_t technology = 0; technology <= 16; ++technology)
                        f_.set_research(researcher, technology, level);
                else
                    f_.set_research(researcher, draw(17), level);
                break;
            }
            case 11: f_.research(k).increment_array()->put(draw(5), draw(17)); break;
            case 12:
                f_.research(k).combat_target_values_increment_array()->put(static_cast<float>(draw(5)) / 8, draw(17));
                break;
            case 13: f_.set_base_cost(k, draw(20), 50 + 10 * draw(20)); break;
            case 14:
                country_k.combat_target_info()->item(draw(22))->set_ta(static_cast<float>(draw(9)));
                break;
            case 15: {
                // A name list or HQ list loses its last name, or a limit
                // drops. Name lists are kept for types 1 to 19, limits for
                // 0 to 19.
                auto& build = *country_k.unit_build_info();
                const std::int32_t type = draw(20);
                const auto* names = build.name_array()->valid_index(type) ? build.name_array()->item(type).get() : nullptr;
                if (draw(3) == 0 && build.hq_list() && !build.hq_list()->is_empty())
                    build.hq_list()->remove_i_th(build.hq_list()->count());
                else if (draw(2) == 0 && names && !names->is_empty())
                    build.name_array()->item(type)->remove_i_th(names->count());
                else
                    build.limit_array()->put(E::encoded_integer(draw(2)), type);
                break;
            }
            case 16:
                country_k.set_mobilization(draw(2) == 0 ? 100 : 50);
                country_k.set_parent_id(1 + draw(6));
                break;
            case 17: f_.research(k).set_upgradeable_minors(draw(2) == 0); break;
            case 18: {
                auto queued = f_.queue<LAND_UNIT>(k, land, draw(20));
                queued->set_level_1(draw(4));
                name(*queued);
                break;
            }
            case 19:
            case 20:
                states[static_cast<std::size_t>(draw(static_cast<std::uint32_t>(states.size())))].restore();
                break;
            case 21:
                // One record held by two units, or by a unit of the map and
                // a queued unit.
                if (u && draw(3) == 0) {
                    if (draw(2) == 0) {
                        if (UNIT* other = unit_at(draw(side), draw(side)))
                            other->set_combat_target_info(u->combat_target_info());
                    } else if (UNIT* queued = queued_of(country_k)) {
                        queued->set_combat_target_info(u->combat_target_info());
                    }
                }
                break;
            case 23:
                // A resource placed, or taken away.
                if (draw(3) == 0) {
                    f_.c->resource_map()->put_at(nullptr, x, y);
                } else {
                    auto r = make_ref<RESOURCE>();
                    r->set_level(draw(5));
                    f_.c->resource_map()->put_at(r, x, y);
                }
                break;
            case 24:
                if (auto* r = dynamic_cast<RESOURCE*>(f_.c->resource_map()->item_at(x, y).get())) r->set_level(draw(5));
                break;
            case 25: tile(f_.c, x, y).set_control_id(draw(countries + 1)); break;
            case 26: {
                // A tile replaced by another, or one tile standing at two
                // places.
                if (draw(2) == 0) {
                    auto other = model::deep_copy(f_.c->tile_map()->item_at(x, y));
                    static_cast<TILE&>(*other).set_control_id(1 + draw(countries));
                    f_.c->tile_map()->put_at(other, x, y);
                    effect = true;
                } else {
                    f_.c->tile_map()->put_at(f_.c->tile_map()->item_at(x, y), draw(side), draw(side));
                }
                break;
            }
            case 27: f_.set_research(k, 12, draw(4)); break;
            case 28: {
                // A country takes on objects it did not reach before (a
                // table entry or a name list replaced by a copy, which later
                // edits change), or a filed name changes where it lies.
                auto& build = *country_k.unit_build_info();
                const std::int32_t type = 1 + draw(19);
                const auto& list = build.name_array()->item(type);
                switch (draw(4)) {
                    case 0: {
                        auto& table = *country_k.combat_target_info();
                        const std::int32_t entry = draw(22);
                        table.put(model::deep_copy(table.item(entry)), entry);
                        effect = true;
                        break;
                    }
                    case 1:
                        if (list) build.name_array()->put(model::deep_copy(list), type);
                        effect = list != nullptr;
                        break;
                    case 2:
                        country_k.set_research(model::deep_copy(country_k.research()));
                        effect = true;
                        break;
                    default:
                        if (list && !list->is_empty()) list->i_th(list->count())->set_text(E::encoded_string("Bravo"));
                        break;
                }
                break;
            }
            case 29: {
                // A unit that holds its country's own table entry for its
                // type, as a stored file may give it: a unit of the map, the
                // unit a transport carries, or a queued unit.
                UNIT* holder = u;
                if (draw(3) == 0)
                    if (auto* t = dynamic_cast<TRANSPORT*>(u)) holder = t->unit().get();
                if (draw(3) == 0) holder = queued_of(country_k);
                if (!holder) break;
                const auto& table = country(f_.c, holder->country_id()).combat_target_info();
                if (table->valid_index(holder->id())) holder->set_combat_target_info(table->item(holder->id()));
                break;
            }
            case 30:
                // One unit on two cells.
                if (u) f_.c->unit_map()->put_at(f_.c->unit_map()->item_at(x, y), draw(side), draw(side));
                break;
            case 31: {
                // The loop circuits: one added, one dropped, or a unit on
                // one changed.
                const auto loops = f_.c->loop_list();
                const std::vector<UNIT*> on_loops = travelling();
                switch (draw(4)) {
                    case 0: add_circuit(x, y); break;
                    case 1:
                        if (!loops->is_empty()) loops->remove_i_th(1 + draw(static_cast<std::uint32_t>(loops->count())));
                        break;
                    default:
                        if (!on_loops.empty()) {
                            UNIT& t = *on_loops[static_cast<std::size_t>(draw(static_cast<std::uint32_t>(on_loops.size())))];
                            switch (draw(4)) {
                                case 0: t.set_country_id(k); break;
                                case 1: t.set_id(1 + draw(19)); break;
                                case 2: name(t); break;
                                default: t.set_level_1(draw(4)); break;
                            }
                        }
                        break;
                }
                break;
            }
            case 32: {
                // A tile under a resource gains a controller in place, or
                // loses it to the sea.
                for (std::int32_t n = 0; n < side * side; ++n) {
                    const std::int32_t cx = (x + n) % side, cy = (y + (x + n) / side) % side;
                    if (!dynamic_cast<RESOURCE*>(f_.c->resource_map()->item_at(cx, cy).get())) continue;
                    TILE& t = tile(f_.c, cx, cy);
                    if (t.control_id() == 0)
                        t.set_control_id(1 + draw(countries));
                    else if (draw(3) == 0)
                        t.set_control_id(0);
                    else
                        continue;
                    break;
                }
                break;
            }
            case 33: {
                // A queued entry dropped, or a transport queued with its
                // cargo.
                const auto& queue = country_k.production_list();
                if (draw(2) == 0 && !queue->is_empty()) {
                    queue->remove_i_th(1 + draw(static_cast<std::uint32_t>(queue->count())));
                } else {
                    auto t = f_.queue<TRANSPORT>(k, naval, 20 + draw(2));
                    t->set_cost(draw(300));
                    if (draw(2) == 0) t->set_unit(f_.unit<LAND_UNIT>(land, 1 + draw(12), 1 + draw(countries)));
                }
                break;
            }
            default:
                // A state kept adds one to undo to when something changed
                // since the last.
                effect = since_kept_.differs();
                states.push_back(model::JournalState::keep(journal));
                since_kept_ = model::JournalMark::open(journal);
                break;
        }
        reach.add(kind_name(drawn), effect ? *effect : mark.differs());
    }

    // The kinds of edit, by what `once` draws.
    static const char* kind_name(std::int32_t drawn) {
        static const char* const names[] = {
            "unit placed", "unit placed", "unit removed", "unit moved", "unit's level", "unit's country",
            "unit's cost", "unit's name", "unit's combat target entry", "transport's cargo",
            "research levels", "research increment", "combat target increment", "base cost",
            "country's table entry", "name list, HQ list or limit", "mobilization and parent",
            "upgradeable minors", "queued unit added", "undo or redo", "undo or redo",
            "record held by two units", "research levels", "resource placed or removed", "resource's level",
            "tile's controller", "tile replaced or on two cells", "research of technology 12",
            "objects replaced by copies, or a filed name", "unit holding its country's table entry",
            "unit on two cells", "loop circuits", "controller of a tile under a resource",
            "queued entry dropped or transport queued"};
        return drawn < static_cast<std::int32_t>(std::size(names)) ? names[drawn] : "state kept";
    }
    static harkmoor_test::ReachTable new_reach() {
        harkmoor_test::ReachTable reach("unit value checks");
        for (std::int32_t drawn = 0; drawn <= 34; ++drawn) reach.declare(kind_name(drawn));
        return reach;
    }

    // Opened where the last state was kept.
    void start_states(model::ChangeJournal& journal) { since_kept_ = model::JournalMark::open(journal); }

private:
    UnitCampaign& f_;
    std::mt19937 random_;
    model::JournalMark since_kept_;
};

// Units of every kind on most tiles, a few queued, research that lowers
// some levels, minors that use their parents' research.
void fill(UnitCampaign& f, Edits& edits) {
    for (std::int32_t k = 1; k <= countries; ++k)
        for (std::int32_t technology = 0; technology <= 16; ++technology) {
            f.set_research(k, technology, 1 + (technology + k) % 3);
            f.research(k).combat_target_values_increment_array()->put(0.125f * static_cast<float>(k % 3), technology);
            f.research(k).increment_array()->put(k % 4, technology);
        }
    for (std::int32_t k : {7, 8}) {
        country(f.c, k).set_mobilization(100);
        country(f.c, k).set_parent_id(k - 5);
        f.research(k).set_upgradeable_minors(true);
    }
    for (std::int32_t y = 0; y < side; ++y)
        for (std::int32_t x = 0; x < side; ++x) {
            if (edits.draw(6) == 0) continue;
            auto u = edits.make_unit();
            u->set_level_1(edits.draw(4));
            edits.name(*u);
            f.c->unit_map()->put_at(u, x, y);
        }
    for (std::int32_t k : {1, 3, 7}) f.queue<LAND_UNIT>(k, land, 1 + k)->set_name("Alpha");
    // Resources on most tiles, held by several controllers and the sea.
    for (std::int32_t y = 0; y < side; ++y)
        for (std::int32_t x = 0; x < side; ++x) {
            tile(f.c, x, y).set_control_id(edits.draw(countries + 1));
            if (edits.draw(4) == 0) continue;
            auto r = make_ref<RESOURCE>();
            r->set_level(edits.draw(5));
            f.c->resource_map()->put_at(r, x, y);
        }
}

// The checks the country data dialog runs after it closes, each on its own.
void one_after_another(engine::GAME& game) {
    campaign_files::verify_integrity_of_unit_cost_values(game);
    campaign_files::verify_integrity_of_unit_combat_target_info(game);
    campaign_files::verify_integrity_of_resource_research_values(game);
    campaign_files::verify_integrity_of_unit_research_values(game);
}

std::vector<std::uint8_t> stored(const Ref<CAMPAIGN>& c) {
    store::MemorySink sink;
    store::general_store(sink, *c);
    return sink.take();
}

// The fault a check meets, in words; empty when it meets none.
std::string fault_of(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        return std::string("fault: ") + e.what();
    }
    return {};
}

// Where two campaigns first differ, among what the checks write: a cell of
// the unit or resource map, a country, the loop circuits; "elsewhere" when
// none of those.
std::string first_difference(const Ref<CAMPAIGN>& a, const Ref<CAMPAIGN>& b) {
    std::ostringstream where;
    for (std::int32_t y = 0; y < side; ++y)
        for (std::int32_t x = 0; x < side; ++x) {
            if (!model::deep_equal(a->unit_map()->item_at(x, y), b->unit_map()->item_at(x, y))) {
                where << "the unit at (" << x << ", " << y << ")";
                return where.str();
            }
            if (!model::deep_equal(a->resource_map()->item_at(x, y), b->resource_map()->item_at(x, y))) {
                where << "the resource at (" << x << ", " << y << ")";
                return where.str();
            }
        }
    for (std::int32_t k = 1; k <= 65; ++k)
        if (!model::deep_equal(a->country_array()->item(k), b->country_array()->item(k))) {
            where << "country " << k;
            return where.str();
        }
    if (!model::deep_equal(a->loop_list(), b->loop_list())) return "the loop circuits";
    return "elsewhere";
}

// One seed of the generator: `steps` steps of one to three edits, each
// followed by one check picked at random, in the journal and on a copy;
// `reach` counts the edits. The first difference found, in words; none when
// every step agreed.
std::optional<std::string> difference_of_seed(std::uint32_t seed, harkmoor_test::ReachTable& reach, int steps = 25) {
    UnitCampaign f;
    Edits edits(f, seed);
    fill(f, edits);
    model::ChangeJournal journal;
    journal.track(f.c);
    std::vector<model::JournalState> states;
    states.push_back(model::JournalState::keep(journal));
    edits.start_states(journal);
    for (const NamedCheck& c : checks) c.check(f.game());
    Engine whole(model::deep_copy(f.c));
    Engine apart(model::deep_copy(f.c));
    for (int step = 0; step < steps; ++step) {
        const std::int32_t n = 1 + edits.draw(3);
        for (std::int32_t e = 0; e < n; ++e) edits.once(states, journal, reach);
        const NamedCheck& c = checks[static_cast<std::size_t>(edits.draw(std::size(checks)))];
        auto differs = [&](const std::string& what) {
            return "step " + std::to_string(step) + ", " + c.name + ": " + what;
        };
        whole->set_campaign(model::deep_copy(f.c));
        const std::string whole_fault = fault_of([&] { c.check(*whole); });
        // The checks that run together also leave what each leaves run
        // alone, one after another.
        const bool together = c.check == campaign_files::verify_integrity_after_country_data;
        std::string apart_fault;
        if (together) {
            apart->set_campaign(model::deep_copy(f.c));
            apart_fault = fault_of([&] { one_after_another(*apart); });
        }
        const std::string followed_fault = fault_of([&] { c.check(f.game()); });
        if (followed_fault != whole_fault)
            return differs("followed \"" + followed_fault + "\", whole \"" + whole_fault + "\"");
        if (!model::deep_equal(f.c, whole->campaign()))
            return differs(first_difference(f.c, whole->campaign()) + " differs from a whole run's");
        if (together) {
            if (followed_fault != apart_fault)
                return differs("together \"" + followed_fault + "\", one after another \"" + apart_fault + "\"");
            if (!model::deep_equal(f.c, apart->campaign()))
                return differs(first_difference(f.c, apart->campaign()) + " differs from the checks one after another");
        }
    }
    return std::nullopt;
}

}  // namespace

// A handful of seeds, whole; every kind of edit takes effect over them.
TEST(UnitValueChecksFollowingTheEdits, EachCheckLeavesWhatItsWholeRunLeaves) {
    harkmoor_test::ReachTable reach = Edits::new_reach();
    for (const std::uint32_t seed : {1u, 3u, 4u, 5u, 9u})
        sweep_test::expect_no_difference([&](std::uint32_t s) { return difference_of_seed(s, reach); }, seed);
    std::cout << reach.table();
    EXPECT_EQ(reach.every_kind_took_effect(), "");
}

// Every seed that once found a difference, as far as the step where it did.
struct FoundSeed {
    std::uint32_t seed;
    int steps;
};

void PrintTo(const FoundSeed& found, std::ostream* out) {
    *out << "seed " << found.seed << ", " << found.steps << " steps";
}

class UnitValueChecksRegressions : public ::testing::TestWithParam<FoundSeed> {};

TEST_P(UnitValueChecksRegressions, EachCheckLeavesWhatItsWholeRunLeaves) {
    const FoundSeed found = GetParam();
    harkmoor_test::ReachTable reach = Edits::new_reach();
    sweep_test::expect_no_difference([&](std::uint32_t seed) { return difference_of_seed(seed, reach, found.steps); },
                                     found.seed);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, UnitValueChecksRegressions,
    ::testing::Values(
        // The resource research check missed a tile of the sea under a
        // resource that gained a controller in place.
        FoundSeed{2, 16}, FoundSeed{102, 7}, FoundSeed{105, 6}, FoundSeed{107, 25}, FoundSeed{108, 8},
        FoundSeed{124, 2}, FoundSeed{134, 4}, FoundSeed{135, 10}, FoundSeed{138, 21}, FoundSeed{146, 14},
        FoundSeed{152, 4}, FoundSeed{156, 5}, FoundSeed{159, 17}, FoundSeed{171, 10}, FoundSeed{177, 13},
        FoundSeed{187, 4}, FoundSeed{191, 4}, FoundSeed{194, 11},
        // A unit held its country's own table record: the close passed over
        // another unit, and the checks alone followed while the rebuild
        // wrote into the table.
        FoundSeed{3, 18}, FoundSeed{170, 1}, FoundSeed{176, 7},
        // A queued unit shared a record with a unit of the map, which the
        // queue's rebuild wrote and the followed run did not visit again.
        FoundSeed{223, 7},
        // A unit of the map shared its record with a unit on a loop circuit,
        // brought back by a jump in the kept states: the followed combat
        // target check kept it, where a whole run gives the unit a copy.
        FoundSeed{1796, 16},
        // A unit that shared its record with a unit on another cell was
        // removed, or replaced by a new one: the followed research check
        // visited its cell and not the other, which a whole run now
        // rebuilds alone, where it once read what the first unit's
        // rebuild wrote into the record.
        FoundSeed{813846, 13}, FoundSeed{816890, 7}));

// The long run's seeds (tests/fuzz/checks_long.sh); every kind of edit
// takes effect over them.
TEST(UnitValueChecksFollowingTheEdits, SweptSeeds) {
    harkmoor_test::ReachTable reach = Edits::new_reach();
    sweep_test::sweep("unit value checks", [&](std::uint32_t s) { return difference_of_seed(s, reach); });
    if (IsSkipped()) return;
    std::cout << reach.table();
    EXPECT_EQ(reach.every_kind_took_effect(), "");
}

// A close after the research moved on, in a journal: country 2's research
// changed and put back, so that its units and country 7's are visited again
// and come out as they were, and country 3's base cost changed for good.
// `before` holds the records of the units of countries 2 and 7.
struct ResearchedClose {
    UnitCampaign f;
    Edits edits{f, 7};
    model::ChangeJournal journal;
    std::vector<std::pair<UNIT*, const COMBAT_TARGET_STRUCT*>> before;

    ResearchedClose() {
        fill(f, edits);
        journal.track(f.c);
        kept.push_back(model::JournalState::keep(journal));
        campaign_files::verify_integrity_after_country_data(f.game());
        const std::int32_t level = f.research(2).level_array()->item(9);
        f.set_research(2, 9, level + 1);
        f.set_research(2, 9, level);
        f.set_base_cost(3, 4, 170);
        for (std::int32_t y = 0; y < 6; ++y)
            for (std::int32_t x = 0; x < 6; ++x)
                if (UNIT* u = edits.unit_at(x, y); u && (u->country_id() == 2 || u->country_id() == 7))
                    before.emplace_back(u, u->combat_target_info().get());
    }
    std::vector<model::JournalState> kept;
};

// A unit whose own record the research check brings back from a fresh copy
// to what it holds keeps the record it has, and nothing else the checks
// write tells the two ways apart: the stored file is the same, byte for
// byte, as after the checks run one after another, which give such a unit
// a new record.
TEST(UnitValueChecksTogether, KeepRecordsTheResearchCheckRebuildsAndStoreTheSameBytes) {
    ResearchedClose close;
    ASSERT_FALSE(close.before.empty());
    Engine apart(model::deep_copy(close.f.c));
    one_after_another(*apart);
    campaign_files::verify_integrity_after_country_data(close.f.game());

    EXPECT_TRUE(model::deep_equal(close.f.c, apart->campaign()));
    EXPECT_EQ(stored(close.f.c), stored(apart->campaign()));
    for (const auto& [u, record] : close.before) EXPECT_EQ(u->combat_target_info().get(), record);
}

// When a check after the combat targets meets a fault, the close reports it
// as the checks one after another do, and leaves what they leave.
TEST(UnitValueChecksTogether, AFaultAfterKeptRecordsLeavesWhatTheChecksOneAfterAnotherLeave) {
    ResearchedClose close;
    // A resource on a tile with no tile record.
    close.f.c->resource_map()->put_at(make_ref<RESOURCE>(), 5, 5);
    close.f.c->tile_map()->put_at(nullptr, 5, 5);
    Engine apart(model::deep_copy(close.f.c));
    std::string apart_fault, together_fault;
    try {
        one_after_another(*apart);
    } catch (const std::exception& e) {
        apart_fault = e.what();
    }
    try {
        campaign_files::verify_integrity_after_country_data(close.f.game());
    } catch (const std::exception& e) {
        together_fault = e.what();
    }
    EXPECT_EQ(together_fault, "a tile with a resource holds no tile record");
    EXPECT_EQ(together_fault, apart_fault);
    EXPECT_TRUE(model::deep_equal(close.f.c, apart->campaign()));
}

// The records a close keeps are not what the combat target check alone
// leaves: that check, followed from a run before the close, still visits
// those units and gives them fresh copies, as its whole run does.
TEST(UnitValueChecksTogether, TheCombatTargetCheckAloneVisitsTheRecordsACloseKept) {
    UnitCampaign f;
    Edits edits(f, 7);
    fill(f, edits);
    model::ChangeJournal journal;
    journal.track(f.c);
    const model::JournalState kept = model::JournalState::keep(journal);
    campaign_files::verify_integrity_of_unit_combat_target_info(f.game());
    campaign_files::verify_integrity_of_unit_research_values(f.game());
    campaign_files::verify_integrity_after_country_data(f.game());
    f.set_base_cost(3, 4, 170);
    campaign_files::verify_integrity_after_country_data(f.game());
    const Ref<CAMPAIGN> closed = model::deep_copy(f.c);
    Engine whole(model::deep_copy(f.c));
    campaign_files::verify_integrity_of_unit_combat_target_info(*whole);
    ASSERT_FALSE(model::deep_equal(closed, whole->campaign()));
    campaign_files::verify_integrity_of_unit_combat_target_info(f.game());
    EXPECT_TRUE(model::deep_equal(f.c, whole->campaign()));
}

// Where research has raised the values, the research check's rebuild of a
// unit is not one that a second rebuild leaves as it is, so each check of a
// close alone would write the unit again; a close of a campaign a close has
// settled still writes none of the map's units (the queues are looked at
// whole every time), and leaves it as it was, so that the next close has
// only an edit's touches to follow.
TEST(UnitValueChecksTogether, ACloseOfASettledCampaignWritesNoUnitOfTheMap) {
    UnitCampaign f;
    Edits edits(f, 7);
    fill(f, edits);
    model::ChangeJournal journal;
    journal.track(f.c);
    const model::JournalState kept = model::JournalState::keep(journal);
    campaign_files::verify_integrity_after_country_data(f.game());
    const Ref<CAMPAIGN> settled = model::deep_copy(f.c);
    std::set<const model::Object*> map_units;
    for (std::int32_t y = 0; y < 6; ++y)
        for (std::int32_t x = 0; x < 6; ++x)
            if (UNIT* u = edits.unit_at(x, y)) {
                map_units.insert(u);
                map_units.insert(u->combat_target_info().get());
            }
    ASSERT_GT(map_units.size(), 10u);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const model::ChangeJournal::TouchPoint before = journal.touch_point();
        campaign_files::verify_integrity_after_country_data(f.game());
        std::size_t touched = 0;
        ASSERT_TRUE(journal.touched_since(
            before, [&](const model::ChangeJournal::Touch& t) { touched += map_units.count(t.holder); }));
        EXPECT_EQ(touched, 0u);
        EXPECT_TRUE(model::deep_equal(f.c, settled));
    }
}

// What an edit between two runs gives a country or a unit is theirs at the
// next run: a unit placed on a tile or given to another country is among the
// country's units, a unit moved is found where it stands, a record two units
// share is seen shared, and objects a
// country takes on (a table entry, a name list or its research replaced by
// copies, a name the build information check files) are the country's. So a
// later edit of the country or of the object reaches the units the whole run
// finds changed.
TEST(UnitValueChecksFollowingTheEdits, ALaterEditOfWhatAnEditGaveIsFollowed) {
    using Edit = std::function<void(UnitCampaign&)>;
    auto unit_at = [](UnitCampaign& f, std::int32_t x, std::int32_t y) -> UNIT& {
        return dynamic_cast<UNIT&>(*f.c->unit_map()->item_at(x, y));
    };
    const Edit country_2_moves_on = [](UnitCampaign& f) {
        f.set_research(2, 9, 0);
        f.set_base_cost(2, 3, 170);
        country(f.c, 2).combat_target_info()->item(3)->set_ta(6.5f);
    };
    // Country 2's names of type 3, and the place of one name in them.
    auto names = [](UnitCampaign& f) -> SORTED_TWO_WAY_LIST<Ref<STRING_8>>& {
        return *country(f.c, 2).unit_build_info()->name_array()->item(3);
    };
    auto place_of = [&](UnitCampaign& f, const std::string& name) -> std::optional<std::int32_t> {
        for (std::int32_t i = 1; i <= names(f).count(); ++i)
            if (names(f).i_th(i) && E::decoded_string(names(f).i_th(i)->text()) == name) return i;
        return std::nullopt;
    };
    const struct {
        const char* what;
        Edit take_on, change;
    } cases[] = {
        {"a unit placed",
         [](UnitCampaign& f) {
             auto u = f.place(1, 1, land, 3, 2);
             u->set_level_2(2);
             u->set_name("Whiskey");
         },
         country_2_moves_on},
        {"a unit given another country", [&](UnitCampaign& f) { unit_at(f, 1, 1).set_country_id(2); },
         country_2_moves_on},
        {"a unit moved to an earlier tile",
         [&](UnitCampaign& f) {
             const Ref<model::GAME_OBJECT> moved = f.c->unit_map()->item_at(1, 1);
             f.c->unit_map()->put_at(moved, 0, 1);
             f.c->unit_map()->put_at(nullptr, 1, 1);
         },
         [&](UnitCampaign& f) {
             unit_at(f, 0, 1).set_level_2(3);
             unit_at(f, 0, 1).set_cost(999);
             unit_at(f, 0, 1).set_name("Victor");
         }},
        {"a record two units share",
         [&](UnitCampaign& f) { unit_at(f, 1, 1).set_combat_target_info(unit_at(f, 0, 0).combat_target_info()); },
         [&](UnitCampaign& f) { unit_at(f, 0, 0).combat_target_info()->set_sa(2.25f); }},
        {"a combat target entry replaced by a copy",
         [](UnitCampaign& f) {
             auto& table = *country(f.c, 2).combat_target_info();
             table.put(model::deep_copy(table.item(3)), 3);
         },
         [](UnitCampaign& f) { country(f.c, 2).combat_target_info()->item(3)->set_ta(7.5f); }},
        {"a name list replaced by a copy",
         [](UnitCampaign& f) {
             auto& lists = *country(f.c, 2).unit_build_info()->name_array();
             lists.put(model::deep_copy(lists.item(3)), 3);
         },
         [&](UnitCampaign& f) { names(f).remove_i_th(place_of(f, "Xray").value()); }},
        {"the research replaced by a copy",
         [](UnitCampaign& f) { country(f.c, 2).set_research(model::deep_copy(country(f.c, 2).research())); },
         [](UnitCampaign& f) { f.set_research(2, 9, 0); }},
        {"a name filed by the checks",
         [&](UnitCampaign& f) { unit_at(f, 0, 0).set_name("Zulu"); },
         // Only the build information check files names.
         [&](UnitCampaign& f) {
             if (const auto filed = place_of(f, "Zulu")) names(f).i_th(*filed)->set_text(E::encoded_string("Yankee"));
         }},
    };
    for (const auto& edit : cases)
        for (const NamedCheck& c : checks) {
            SCOPED_TRACE(std::string(edit.what) + ", " + c.name);
            UnitCampaign f;
            Edits edits(f, 5);
            fill(f, edits);
            auto named = f.place(0, 0, land, 3, 2);
            named->set_level_2(2);
            named->set_name("Xray");
            names(f).extend(STRING_8::make(E::encoded_string("Xray")));
            f.place(1, 1, land, 3, 3)->set_level_2(2);
            model::ChangeJournal journal;
            journal.track(f.c);
            const model::JournalState kept = model::JournalState::keep(journal);
            Engine whole(model::deep_copy(f.c));
            c.check(f.game());
            for (const Edit* step : {&edit.take_on, &edit.change}) {
                (*step)(f);
                whole->set_campaign(model::deep_copy(f.c));
                c.check(*whole);
                c.check(f.game());
                ASSERT_TRUE(model::deep_equal(f.c, whole->campaign()));
            }
        }
}

// A tile of the sea under a resource gains a controller in place (the tile
// object changed, its cell not put again): the followed check lowers the
// resource to the new controller's research, as a whole run does.
TEST(ResourceResearchFollowingTheEdits, ATileOfTheSeaGainingAControllerInPlaceIsFollowed) {
    UnitCampaign f;
    tile(f.c, 2, 2).set_control_id(0);
    auto r = make_ref<RESOURCE>();
    r->set_level(4);
    f.c->resource_map()->put_at(r, 2, 2);
    f.set_research(3, 12, 1);
    model::ChangeJournal journal;
    journal.track(f.c);
    const model::JournalState kept = model::JournalState::keep(journal);
    campaign_files::verify_integrity_of_resource_research_values(f.game());
    EXPECT_EQ(r->level(), 4);
    tile(f.c, 2, 2).set_control_id(3);
    campaign_files::verify_integrity_of_resource_research_values(f.game());
    EXPECT_EQ(r->level(), 1);
}

// A unit holding its country's own table entry, as a stored file may give
// it: the cost and research checks' rebuild of it writes into the table,
// which another unit of the country and type then copies or is rebuilt
// from. Every run of each check, and a close, leaves what its whole run
// leaves (and a close what the checks one after another leave), also when
// it is run again with nothing touched in between.
TEST(UnitValueChecksFollowingTheEdits, AUnitHoldingItsCountrysEntryIsNeverPassedOver) {
    for (const NamedCheck& c : checks) {
        SCOPED_TRACE(c.name);
        UnitCampaign f;
        Edits edits(f, 7);
        fill(f, edits);
        f.place<LAND_UNIT>(1, 1, land, 3, 2)->set_level_2(1);
        f.place<LAND_UNIT>(4, 4, land, 3, 2)->set_level_2(1);
        model::ChangeJournal journal;
        journal.track(f.c);
        const model::JournalState kept = model::JournalState::keep(journal);
        c.check(f.game());
        edits.unit_at(1, 1)->set_combat_target_info(country(f.c, 2).combat_target_info()->item(3));
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(run);
            Engine whole(model::deep_copy(f.c));
            Engine apart(model::deep_copy(f.c));
            c.check(*whole);
            one_after_another(*apart);
            c.check(f.game());
            ASSERT_TRUE(model::deep_equal(f.c, whole->campaign()));
            if (c.check == campaign_files::verify_integrity_after_country_data) {
                ASSERT_TRUE(model::deep_equal(f.c, apart->campaign()));
            }
        }
    }
}
