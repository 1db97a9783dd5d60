#include <gtest/gtest.h>

#include "campaign_files/country_occupier.hpp"
#include "repairs_fixture.hpp"

using namespace repairs_test;
using namespace campaign_files;

namespace {

std::vector<std::int32_t> majors_and_minors() {
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 1; id <= 65; ++id)
        if (id != 7) ids.push_back(id);
    return ids;
}

// The tile-control steps as the rules give them, one country of the list
// after the other, each walking the whole map: what the single pass must
// equal.
class Literal {
public:
    Literal(const Ref<CAMPAIGN>& c, engine::GAME& game, bool keep) : c_(c), game_(game), keep_(keep) {}

    void run(const std::vector<std::int32_t>& ids, std::int32_t w, std::int32_t h) {
        for (std::int32_t n : ids) {
            COUNTRY* listed = record(n);
            if (!listed) continue;
            for (std::int32_t y = 0; y < h; ++y)
                for (std::int32_t x = 0; x < w; ++x) {
                    TILE& t = tile(c_, x, y);
                    if (t.country_id() == n) {
                        t.set_control_id(owners(*listed, n, t));
                    } else if (t.control_id() == n && (listed->surrendered() || listed->mobilization() != 100)) {
                        if (COUNTRY* owner = record(t.country_id())) t.set_control_id(reverted(*owner, t.country_id()));
                    }
                }
            for (std::int32_t k = 1; k <= 65; ++k) {
                COUNTRY& annexed = country(c_, k);
                if (!annexed.annexed() || annexed.occupier_id() != n) continue;
                for (std::int32_t y = 0; y < h; ++y)
                    for (std::int32_t x = 0; x < w; ++x) {
                        TILE& t = tile(c_, x, y);
                        if (t.country_id() != k) continue;
                        const std::int32_t to = listed->surrendered() ? listed->occupier_id() : n;
                        t.set_control_id(kept(t, to) ? t.control_id() : to);
                    }
            }
        }
    }

private:
    COUNTRY* record(std::int32_t id) { return id >= 1 && id <= 65 ? &country(c_, id) : nullptr; }
    bool kept(const TILE& t, std::int32_t against) {
        COUNTRY* k = record(t.control_id());
        COUNTRY* x = record(against);
        return keep_ && k && x && k->mobilization() == 100 && !k->surrendered() && !k->annexed() &&
               k->alignment() != x->alignment() && game_.countries_at_war(t.control_id(), against);
    }
    std::int32_t owners(COUNTRY& listed, std::int32_t n, const TILE& t) {
        std::int32_t to = 0, against = -1;
        if (listed.occupier_id() == 0) {
            if (listed.mobilization() == 100) to = listed.parent_id(), against = n;
            else if (n <= 6) to = listed.parent_id();
            else to = 7;
        } else {
            COUNTRY* o = record(listed.occupier_id());
            if (!listed.annexed() || !o || !o->surrendered()) to = listed.occupier_id(), against = to;
            else to = o->occupier_id(), against = to;
        }
        return against >= 0 && kept(t, against) ? t.control_id() : to;
    }
    std::int32_t reverted(COUNTRY& w, std::int32_t id) {
        if (w.occupier_id() == 0) return id <= 6 || w.mobilization() == 100 ? w.parent_id() : 7;
        COUNTRY* o = record(w.occupier_id());
        if (!w.annexed() || !o || !o->surrendered()) return w.occupier_id();
        return o->occupier_id();
    }

    Ref<CAMPAIGN> c_;
    engine::GAME& game_;
    bool keep_;
};

// Countries in every state the tables tell apart: occupied, surrendered,
// annexed by a surrendered or a standing annexer, not mobilised, at war.
void varied_countries(const Ref<CAMPAIGN>& c) {
    country(c, 2).set_occupier_id(1);                 // occupied major
    country(c, 2).set_surrendered(true);
    country(c, 3).set_mobilization(60);               // major not mobilised
    country(c, 4).set_annexed(true);                  // annexed by 2, which surrendered
    country(c, 4).set_occupier_id(2);
    country(c, 9).set_annexed(true);                  // minor annexed by 1
    country(c, 9).set_occupier_id(1);
    country(c, 10).set_alignment(2);                  // mobilised allied minor
    country(c, 10).set_parent_id(2);
    country(c, 10).set_mobilization(100);
    country(c, 11).set_alignment(1);                  // axis minor occupied by 6
    country(c, 11).set_parent_id(1);
    country(c, 11).set_mobilization(100);
    country(c, 11).set_occupier_id(6);
    country(c, 6).set_surrendered(true);              // a surrendered controller
    at_war(c, 1, 2);
    at_war(c, 1, 4);
    at_war(c, 5, 10);
    at_war(c, 1, 12);
}

// Every owner with every controller, one tile each.
const std::vector<std::int32_t> owners_drawn = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

Ref<CAMPAIGN> every_owner_and_controller() {
    const auto n = static_cast<std::int32_t>(owners_drawn.size());
    auto c = campaign_of(n, n);
    varied_countries(c);
    for (std::int32_t y = 0; y < n; ++y)
        for (std::int32_t x = 0; x < n; ++x) {
            tile(c, x, y).set_country_id(owners_drawn[static_cast<std::size_t>(y)]);
            tile(c, x, y).set_control_id(owners_drawn[static_cast<std::size_t>(x)]);
        }
    return c;
}

std::vector<std::int32_t> controllers(const Ref<CAMPAIGN>& c) {
    std::vector<std::int32_t> out;
    for (const auto& t : c->tile_map()->items()) out.push_back(static_cast<TILE&>(*t).control_id());
    return out;
}

TEST(CountryOccupier, OnePassGivesWhatTheListOrderGives) {
    const std::vector<std::vector<std::int32_t>> lists = {
        majors_and_minors(), {2}, {4, 2, 1}, {9, 1, 9}, {12, 3, 3, 6, 11}, {0, 7, 66, 5}, {}};
    const auto n = static_cast<std::int32_t>(owners_drawn.size());
    for (bool keep : {true, false})
        for (const auto& ids : lists) {
            SCOPED_TRACE(::testing::PrintToString(ids) + (keep ? " keeping" : ""));
            auto fast = every_owner_and_controller();
            auto literal = every_owner_and_controller();
            Engine e_fast(fast), e_literal(literal);
            update_country_occupier(*e_fast, n, n, ids, keep);
            Literal(literal, *e_literal, keep).run(ids, n, n);
            EXPECT_EQ(controllers(fast), controllers(literal));
            EXPECT_TRUE(e_fast.log.empty());
        }
}

TEST(CountryOccupier, ControllersFollowTheOwnersState) {
    auto c = every_owner_and_controller();
    Engine e(c);
    verify_integrity_of_tile_map(*e, 13, 13);
    const auto control = [&](std::int32_t owner, std::int32_t controller) {
        return tile(c, controller, owner).control_id();  // rows are owners, columns controllers
    };
    // A minor neither occupied nor mobilised: the neutral country; a major
    // not mobilised: its parent.
    EXPECT_EQ(control(12, 1), 7);
    EXPECT_EQ(control(3, 5), 3);
    // Occupied: the occupier.
    EXPECT_EQ(control(2, 2), 1);
    // Annexed by a surrendered annexer: the annexer's occupier.
    EXPECT_EQ(control(4, 4), 1);
    // Annexed by a standing annexer.
    EXPECT_EQ(control(9, 9), 1);
    // Held by an enemy at war with the owner's side: kept under the full
    // check ...
    EXPECT_EQ(control(10, 5), 5);
    // ... but not when the caller does not keep enemy control.
    auto c2 = every_owner_and_controller();
    Engine e2(c2);
    update_country_occupier(*e2, 13, 13, majors_and_minors(), false);
    EXPECT_EQ(tile(c2, 5, 10).control_id(), 2);
    // The sea's tiles never change, even under a surrendered controller.
    for (std::int32_t x = 0; x < 13; ++x) EXPECT_EQ(control(0, owners_drawn[static_cast<std::size_t>(x)]), owners_drawn[static_cast<std::size_t>(x)]);
    // The neutral country's tile held by the surrendered 6 goes back to 7.
    EXPECT_EQ(control(7, 6), 7);
    EXPECT_EQ(control(7, 1), 1);
}

TEST(CountryOccupier, AnAnnexedCountrysCapitalBecomesACityAndItsListsEmpty) {
    for (bool resource_there : {true, false}) {
        SCOPED_TRACE(resource_there ? "capital on the map" : "no resource at the capital");
        auto c = campaign_of();
        draw_tiles(c, {"", "", "..m"});
        country(c, 12).set_annexed(true);
        country(c, 12).set_occupier_id(1);
        if (resource_there) c->resource_map()->put_at(resource(5), 2, 2);
        for (const auto* list : {&country(c, 12).capitals_list(), &country(c, 12).industrial_centers_list(),
                                 &country(c, 12).supply_centers_list()})
            (*list)->extend(MAP_POSITION::make(2, 2));
        Engine e(c);
        verify_integrity_of_tile_map(*e, W, H);
        EXPECT_TRUE(e.log.empty());
        if (resource_there) EXPECT_EQ(static_cast<RESOURCE&>(*c->resource_map()->item_at(2, 2)).id(), 4);
        else EXPECT_FALSE(c->resource_map()->item_at(2, 2));
        EXPECT_TRUE(country(c, 12).capitals_list()->is_empty());
        EXPECT_TRUE(country(c, 12).industrial_centers_list()->is_empty());
        EXPECT_TRUE(country(c, 12).supply_centers_list()->is_empty());
        EXPECT_EQ(tile(c, 2, 2).control_id(), 1);
    }
}

TEST(CountryOccupier, TheUnitMapIsRepairedAfterwards) {
    auto c = campaign_of();
    c->unit_map()->put_at(unit(1, 1), 0, 2);  // on the border ring
    Engine e(c);
    update_country_occupier(*e, W, H, {}, false);
    EXPECT_FALSE(c->unit_map()->item_at(0, 2));
}

}  // namespace
