// The unit counts and name searches, which keep the map's units counted
// through the campaign's journal, answer what a scan of the map, the
// production queue and the loop circuits answers, after every step of random
// edits: units placed, removed, moved and shared, changed in place (owner,
// type, name, a name's text, a transport's cargo and the cargo itself),
// queued units, loop circuits, a replaced unit map, and undo and redo.
#include <random>

#include "fixture.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/journal.hpp"
#include "model/records/production_struct.hpp"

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
// when the cargo is of the type, else for itself.
struct Scan {
    std::int32_t count = 0;
    std::unordered_set<std::string> names;
};
Scan scan(const CAMPAIGN& c, std::int32_t k, std::int32_t t) {
    Scan s;
    const auto take = [&](const UNIT& u) {
        if (u.country_id() != k) return;
        const UNIT* picked = nullptr;
        if (const auto* transport = dynamic_cast<const TRANSPORT*>(&u); transport && transport->unit() &&
                                                                       transport->unit()->id() == t)
            picked = transport->unit().get();
        else if (u.id() == t)
            picked = &u;
        if (!picked) return;
        ++s.count;
        s.names.insert(picked->name());
    };
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x)
            if (const auto* u = dynamic_cast<const UNIT*>(c.unit_map()->item_at(x, y).get())) take(*u);
    for (const auto& entry : c.country_array()->item(k)->production_list()->items())
        if (entry->unit()->country_id() == k && entry->unit()->id() == t) {
            ++s.count;
            s.names.insert(entry->unit()->name());
        }
    for (const auto& circuit : c.loop_list()->items())
        for (const auto& travelling : circuit->unit_list()->items()) take(*travelling->unit());
    return s;
}

UNIT* unit_at(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
    return dynamic_cast<UNIT*>(c->unit_map()->item_at(x, y).get());
}

}  // namespace

TEST(UnitCountsFollowingEdits, AnswerAsTheScanAfterEveryStep) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random draw{std::mt19937(seed)};
        auto c = campaign_of(W, H);
        for (std::int32_t n = 0; n < 30; ++n) c->unit_map()->put_at(some_unit(draw), draw(W), draw(H));
        Engine e(c);
        model::ChangeJournal journal;
        journal.track(c);
        std::vector<model::JournalState> states;
        states.push_back(model::JournalState::keep(journal));
        for (int step = 0; step < 60; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            for (std::int32_t edits = 1 + draw(3); edits > 0; --edits) {
                const std::int32_t x = draw(W), y = draw(H);
                UNIT* here = unit_at(c, x, y);
                auto* transport = dynamic_cast<TRANSPORT*>(here);
                switch (draw(16)) {
                    case 0:
                    case 1: c->unit_map()->put_at(some_unit(draw), x, y); break;
                    case 2: c->unit_map()->put_at(nullptr, x, y); break;
                    case 3:
                        // Moved, or standing on two cells.
                        if (here) {
                            const Ref<GAME_OBJECT> held = c->unit_map()->item_at(x, y);
                            if (draw(2) == 0) c->unit_map()->put_at(nullptr, x, y);
                            c->unit_map()->put_at(held, draw(W), draw(H));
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
                        if (draw(4) == 0) c->set_unit_map(model::deep_copy(c->unit_map()));
                        break;
                    case 13:
                    case 14: states[static_cast<std::size_t>(draw(static_cast<std::uint32_t>(states.size())))].restore(); break;
                    default: states.push_back(model::JournalState::keep(journal)); break;
                }
            }
            for (std::int32_t k = 1; k <= 4; ++k) {
                const std::array<std::int32_t, 22> counts = e->numbers_of_unit_types(k);
                for (std::int32_t t = 0; t < 22; ++t) {
                    const Scan s = scan(*c, k, t);
                    ASSERT_EQ(counts[static_cast<std::size_t>(t)], s.count) << k << " " << t;
                    ASSERT_EQ(e->number_of_unit_type(k, t), s.count) << k << " " << t;
                    ASSERT_EQ(e->unit_names_in_use(k, t), s.names) << k << " " << t;
                    for (const char* name : some_names)
                        ASSERT_EQ(e->has_unit_name(k, t, name), s.names.count(name) == 1) << k << " " << t << name;
                }
            }
        }
    }
}
