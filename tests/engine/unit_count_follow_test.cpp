// The unit counts and name searches, which keep the map's units counted
// through the campaign's journal, answer what a scan of the map, the
// production queue and the loop circuits answers, after every step of random
// edits: units placed, removed, moved and shared, changed in place (owner,
// type, name, a name's text, a transport's cargo and the cargo itself),
// queued units, loop circuits, a replaced unit map, and undo and redo. A
// few seeds in the gate, a range of them in a long run.
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "fixture.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/journal.hpp"
#include "model/records/production_struct.hpp"
#include "reach_table.hpp"
#include "seed_sweep.hpp"

using namespace engine_test;

namespace {

constexpr std::int32_t W = 12, H = 8;

struct Random {
    std::mt19937 engine;
    std::int32_t operator()(std::uint32_t n) { return static_cast<std::int32_t>(engine() % n); }
};

const char* const some_names[] = {"1st Corps", "2nd Corps", "Rommel", "Convoy", "Bismarck", "1st corps", ""};

std::string some_name(Random& draw) { return some_names[draw(7)]; }
// Mostly the countries asked about, sometimes one without a record.
std::int32_t some_country(Random& draw) { return draw(10) == 0 ? 66 + draw(3) : 1 + draw(4); }
std::int32_t some_type(Random& draw) { return draw(12) == 0 ? 22 + draw(3) : draw(22); }

Ref<UNIT> some_unit(Random& draw) {
    Ref<UNIT> u;
    if (draw(3) == 0) {
        auto t = TRANSPORT::make(2, draw(2) == 0 ? 20 : some_type(draw), some_country(draw), 1, 0, 1);
        if (draw(4) != 0) t->set_unit(UNIT::make(1, some_type(draw), some_country(draw), 1, 0, 1));
        u = t;
    } else {
        u = UNIT::make(1, some_type(draw), some_country(draw), 1, 0, 1);
    }
    u->set_name(some_name(draw));
    if (auto* t = dynamic_cast<TRANSPORT*>(u.get()); t && t->unit()) t->unit()->set_name(some_name(draw));
    return u;
}

// The name object of a unit, to change its text in place.
STRING_8* name_object(UNIT& u) {
    for (const auto& a : u.type().attributes)
        if (a.name == "name_e") return static_cast<STRING_8*>(a.slot.get_ref(a.address_in(u)));
    return nullptr;
}

// The scan as the counts define it: the unit map row by row, the country's
// queue, the loop circuits; a transport of the country stands for its cargo
// when the cargo is of the type, else for itself. One walk gives every
// country's and type's answer.
struct Scan {
    std::int32_t count = 0;
    std::unordered_set<std::string> names;
};
using Scans = std::array<std::array<Scan, 22>, 5>;  // by country 1 to 4, type 0 to 21
void scan(const CAMPAIGN& c, Scans& out) {
    for (auto& by_type : out)
        for (Scan& s : by_type) s = Scan{};
    const auto count = [&](std::int32_t k, const UNIT& picked) {
        const std::int32_t t = picked.id();
        if (k < 1 || k > 4 || t < 0 || t >= 22) return;
        Scan& s = out[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)];
        ++s.count;
        s.names.insert(picked.name());
    };
    const auto take = [&](const UNIT& u) {
        // A transport stands for its cargo for the cargo's type, and for
        // itself for every other.
        const auto* transport = dynamic_cast<const TRANSPORT*>(&u);
        const UNIT* cargo = transport ? transport->unit().get() : nullptr;
        if (cargo) count(u.country_id(), *cargo);
        if (!cargo || cargo->id() != u.id()) count(u.country_id(), u);
    };
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x)
            if (const auto* u = dynamic_cast<const UNIT*>(c.unit_map()->item_at(x, y).get())) take(*u);
    for (std::int32_t k = 1; k <= 4; ++k)
        for (const auto& entry : c.country_array()->item(k)->production_list()->items())
            if (entry->unit()->country_id() == k) count(k, *entry->unit());
    for (const auto& circuit : c.loop_list()->items())
        for (const auto& travelling : circuit->unit_list()->items()) take(*travelling->unit());
}

UNIT* unit_at(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
    return dynamic_cast<UNIT*>(c->unit_map()->item_at(x, y).get());
}

// The kinds of edit the generator draws, by the number it draws.
const char* const kind_names[] = {"unit placed", "unit placed", "unit removed", "unit moved or on a second cell",
                                  "unit's country", "unit's type", "unit's name", "name's text in place",
                                  "transport's cargo", "cargo changed in place", "queued unit added or dropped",
                                  "unit on a loop circuit", "unit map replaced", "undo or redo", "undo or redo",
                                  "state kept"};

harkmoor_test::ReachTable new_reach() {
    harkmoor_test::ReachTable reach("unit counts");
    reach.declare_all(kind_names);
    return reach;
}

// One seed: 60 steps of one to three random edits, after each of which the
// counts and names of countries 1 to 4 answer as the scan does; `reach`
// counts the edits. The first answer that differs, in words; none when all
// agreed.
std::optional<std::string> difference_of_seed(std::uint32_t seed, harkmoor_test::ReachTable& reach) {
    Random draw{std::mt19937(seed)};
    auto c = campaign_of(W, H);
    for (std::int32_t n = 0; n < 30; ++n) c->unit_map()->put_at(some_unit(draw), draw(W), draw(H));
    Engine e(c);
    model::ChangeJournal journal;
    journal.track(c);
    std::vector<model::JournalState> states;
    states.push_back(model::JournalState::keep(journal));
    // Opened where the newest state was kept.
    model::JournalMark since_kept = model::JournalMark::open(journal);
    Scans scans;
    for (int step = 0; step < 60; ++step) {
        for (std::int32_t edits = 1 + draw(3); edits > 0; --edits) {
            const std::int32_t x = draw(W), y = draw(H);
            UNIT* here = unit_at(c, x, y);
            auto* transport = dynamic_cast<TRANSPORT*>(here);
            const std::int32_t drawn = draw(16);
            model::JournalMark mark = model::JournalMark::open(journal);
            // Set by the edits whose effect is an object put in another's
            // place (an equal copy, which a mark counts as no change) or a
            // state kept: whether it took effect.
            std::optional<bool> effect;
            switch (drawn) {
                case 0:
                case 1: c->unit_map()->put_at(some_unit(draw), x, y); break;
                case 2: c->unit_map()->put_at(nullptr, x, y); break;
                case 3:
                    // Moved, or standing on two cells.
                    if (here) {
                        const Ref<GAME_OBJECT> held = c->unit_map()->item_at(x, y);
                        if (draw(2) == 0) c->unit_map()->put_at(nullptr, x, y);
                        const std::int32_t to_x = draw(W), to_y = draw(H);
                        effect = c->unit_map()->item_at(to_x, to_y) != held || !c->unit_map()->item_at(x, y);
                        c->unit_map()->put_at(held, to_x, to_y);
                    }
                    break;
                case 4:
                    if (here) here->set_country_id(some_country(draw));
                    break;
                case 5:
                    if (here) here->set_id(some_type(draw));
                    break;
                case 6:
                    if (here) here->set_name(some_name(draw));
                    break;
                case 7:
                    if (here)
                        if (STRING_8* name = name_object(*here)) name->set_text(E::encoded_string(some_name(draw)));
                    break;
                case 8:
                    if (transport)
                        transport->set_unit(draw(4) == 0 ? Ref<UNIT>{} : UNIT::make(1, some_type(draw), 1, 1, 0, 1));
                    break;
                case 9:
                    if (transport && transport->unit()) {
                        UNIT& cargo = *transport->unit();
                        if (draw(2) == 0) cargo.set_id(some_type(draw));
                        else if (STRING_8* name = name_object(cargo)) name->set_text(E::encoded_string(some_name(draw)));
                        else cargo.set_name(some_name(draw));
                    }
                    break;
                case 10: {
                    auto& queue = *country(c, 1 + draw(4)).production_list();
                    if (queue.is_empty() || draw(2) == 0) {
                        Ref<UNIT> queued = UNIT::make(1, some_type(draw), some_country(draw), 1, 0, 1);
                        queued->set_name(some_name(draw));
                        queue.extend(PRODUCTION_STRUCT::make(queued, DATE::make(1940, 1, 1), false, at(1, 1)));
                    } else {
                        queue.remove_i_th(1);
                    }
                    break;
                }
                case 11:
                    if (draw(3) == 0) add_loop_unit(c, some_unit(draw));
                    break;
                case 12:
                    // An equal copy: the counts follow the map object.
                    effect = draw(4) == 0;
                    if (*effect) c->set_unit_map(model::deep_copy(c->unit_map()));
                    break;
                case 13:
                case 14: states[static_cast<std::size_t>(draw(static_cast<std::uint32_t>(states.size())))].restore(); break;
                default:
                    // A state kept adds one to undo to when something
                    // changed since the last.
                    effect = since_kept.differs();
                    states.push_back(model::JournalState::keep(journal));
                    since_kept = model::JournalMark::open(journal);
                    break;
            }
            reach.add(kind_names[drawn], effect ? *effect : mark.differs());
        }
        scan(*c, scans);
        for (std::int32_t k = 1; k <= 4; ++k) {
            const std::array<std::int32_t, 22> counts = e->numbers_of_unit_types(k);
            for (std::int32_t t = 0; t < 22; ++t) {
                const Scan& s = scans[static_cast<std::size_t>(k)][static_cast<std::size_t>(t)];
                const std::string at =
                    "step " + std::to_string(step) + ", country " + std::to_string(k) + ", type " + std::to_string(t) + ": ";
                if (counts[static_cast<std::size_t>(t)] != s.count)
                    return at + "the counts give " + std::to_string(counts[static_cast<std::size_t>(t)]) + ", the scan " +
                           std::to_string(s.count);
                if (e->number_of_unit_type(k, t) != s.count)
                    return at + "the count gives " + std::to_string(e->number_of_unit_type(k, t)) + ", the scan " +
                           std::to_string(s.count);
                if (e->unit_names_in_use(k, t) != s.names) return at + "the names in use differ from the scan's";
                for (const char* name : some_names)
                    if (e->has_unit_name(k, t, name) != (s.names.count(name) == 1))
                        return at + "the name \"" + name + "\" is answered otherwise than by the scan";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// A few seeds here, many in a long run; every kind of edit takes effect
// over them.
TEST(UnitCountsFollowingEdits, AnswerAsTheScanAfterEveryStep) {
    harkmoor_test::ReachTable reach = new_reach();
    for (const std::uint32_t seed : {1u, 2u, 3u, 6u})
        sweep_test::expect_no_difference([&](std::uint32_t s) { return difference_of_seed(s, reach); }, seed);
    std::cout << reach.table();
    EXPECT_EQ(reach.every_kind_took_effect(), "");
}

// The long run's seeds (HARKMOOR_SWEEP_SEEDS=first:count); every kind of
// edit takes effect over them.
TEST(UnitCountsFollowingEdits, SweptSeeds) {
    harkmoor_test::ReachTable reach = new_reach();
    sweep_test::sweep("unit counts", [&](std::uint32_t s) { return difference_of_seed(s, reach); });
    if (IsSkipped()) return;
    std::cout << reach.table();
    EXPECT_EQ(reach.every_kind_took_effect(), "");
}

// Seeds of the long run that once found a fault: a unit map replaced by a
// copy, an undo that put the one before back, and another copy, which took
// the address of the first copy; the counts took it for the map they had
// counted.
TEST(UnitCountsFollowingEdits, SeedsThatOnceFoundAFault) {
    harkmoor_test::ReachTable reach = new_reach();
    for (const std::uint32_t seed : {806752u, 819000u})
        sweep_test::expect_no_difference([&](std::uint32_t s) { return difference_of_seed(s, reach); }, seed);
}
