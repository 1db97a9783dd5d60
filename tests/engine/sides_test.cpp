// Sides, ownership and belligerence.
#include "engine/engine_failure.hpp"
#include "fixture.hpp"

using namespace engine_test;

namespace {

// Countries 1 and 3 axis, 2 and 4 allied, 13 a neutral minor; all fully
// mobilized.
Ref<CAMPAIGN> sides_campaign() {
    auto c = campaign_of(8, 6);
    side(c, 1, 1);
    side(c, 3, 1);
    side(c, 2, 2);
    side(c, 4, 2);
    side(c, 13, 0);
    return c;
}

}  // namespace

TEST(SideQueries, TilesUnitsAndResourcesBySide) {
    auto c = sides_campaign();
    Engine e(c);
    set_tile(c, 1, 1, 1, 13, 1);  // neutral owner, axis controller
    set_tile(c, 2, 1, 1, 2, 4);   // two allied countries
    set_tile(c, 3, 1, 1, 1, 13);  // controlled by a neutral country
    EXPECT_TRUE(e->axis_tile(tile(c, 1, 1)));
    EXPECT_FALSE(e->allied_tile(tile(c, 1, 1)));
    EXPECT_TRUE(e->occupied_tile(tile(c, 1, 1)));
    EXPECT_FALSE(e->occupied_tile(tile(c, 2, 1)));
    EXPECT_FALSE(e->axis_tile(tile(c, 3, 1)));
    EXPECT_FALSE(e->allied_tile(tile(c, 3, 1)));
    for (bool axis_turn : {true, false}) {
        c->set_axis_turn(axis_turn);
        EXPECT_FALSE(e->enemy_tile(tile(c, 3, 1)));
        EXPECT_EQ(e->enemy_tile(tile(c, 2, 1)), axis_turn);
    }
    // The sea: a tile of the sea country belongs to neither side.
    EXPECT_FALSE(e->axis_tile(tile(c, 0, 0)));
    EXPECT_FALSE(e->occupied_tile(tile(c, 0, 0)));

    // Units by controller: allied-owned but axis-controlled is axis.
    auto u = place_unit(c, 4, 2, 1, 1, 2, 1);
    auto neutral = place_unit(c, 5, 2, 1, 1, 13);
    EXPECT_TRUE(e->axis_unit(*u));
    EXPECT_FALSE(e->allied_unit(*u));
    c->set_axis_turn(true);
    EXPECT_TRUE(e->friendly_unit(*u));
    EXPECT_FALSE(e->enemy_unit(*u));
    c->set_axis_turn(false);
    EXPECT_FALSE(e->friendly_unit(*u));
    EXPECT_TRUE(e->enemy_unit(*u));
    EXPECT_FALSE(e->friendly_unit(*neutral));
    EXPECT_FALSE(e->enemy_unit(*neutral));

    // Resources: the tile under the position decides, not the argument.
    EXPECT_TRUE(e->has_unit(*at(4, 2)));
    EXPECT_FALSE(e->has_unit(*at(4, 3)));
    auto r = place_resource(c, 1, 1, 4);
    auto terrain = make_ref<TERRAIN>();
    c->resource_map()->put_at(terrain, 2, 1);
    c->resource_map()->put_at(make_ref<FORTIFICATION>(), 3, 1);
    EXPECT_TRUE(e->has_resource(*at(1, 1)));
    EXPECT_FALSE(e->has_resource(*at(2, 1)));
    EXPECT_TRUE(e->has_resource(*at(3, 1)));
    EXPECT_TRUE(e->axis_resource(r.get(), *at(1, 1)));
    EXPECT_TRUE(e->axis_resource(nullptr, *at(1, 1)));
    EXPECT_TRUE(e->allied_resource(r.get(), *at(2, 1)));
    EXPECT_TRUE(e->enemy_resource(r.get(), *at(1, 1)));     // allied turn
    EXPECT_TRUE(e->friendly_resource(r.get(), *at(2, 1)));
}

TEST(Belligerence, CountriesAtWar) {
    auto c = sides_campaign();
    Engine e(c);
    // Minor 20 with parent 3; major 1 at war with 3.
    country(c, 20).set_parent_id(3);
    at_war(c, 1, 3);
    EXPECT_TRUE(e->countries_at_war(1, 20));  // 1's own list names 20's parent
    EXPECT_TRUE(e->countries_at_war(20, 1));
    EXPECT_FALSE(e->countries_at_war(1, 2));
    // Only exactly 100 is war; an entry of another value does not end a scan.
    at_war(c, 2, 4, 99);
    EXPECT_FALSE(e->countries_at_war(2, 4));
    at_war(c, 2, 4, 100);
    EXPECT_TRUE(e->countries_at_war(2, 4));
    EXPECT_TRUE(e->countries_at_war(4, 2));
    // Through the parents' lists: 21's parent 5 lists 22's parent 6.
    country(c, 21).set_parent_id(5);
    country(c, 22).set_parent_id(6);
    at_war(c, 5, 6);
    EXPECT_TRUE(e->countries_at_war(21, 22));
    EXPECT_TRUE(e->countries_at_war(22, 21));
    EXPECT_TRUE(e->country_at_war(21));  // its parent holds an entry at war
    EXPECT_FALSE(e->country_at_war(23));
}

TEST(Belligerence, MinorBelligerenceAndCommonBelligerent) {
    auto c = sides_campaign();
    Engine e(c);
    at_war(c, 1, 2);
    at_war(c, 7, 1);
    EXPECT_FALSE(e->valid_minor_belligerence(1, 2));  // two majors
    EXPECT_FALSE(e->valid_minor_belligerence(7, 1));  // the neutral country
    at_war(c, 1, 30);
    EXPECT_TRUE(e->valid_minor_belligerence(1, 30));
    EXPECT_TRUE(e->valid_minor_belligerence(30, 1));
    at_war(c, 31, 32);
    EXPECT_TRUE(e->valid_minor_belligerence(31, 32));

    // Both parents at war with one same country, both mobilized.
    at_war(c, 3, 2);
    EXPECT_TRUE(e->common_belligerent(1, 3));
    side(c, 3, 1, 90);
    EXPECT_FALSE(e->common_belligerent(1, 3));
}

TEST(Belligerence, EnemyUnitAndEnemyTileOfACountry) {
    auto c = sides_campaign();
    Engine e(c);
    at_war(c, 1, 2);
    auto u = place_unit(c, 2, 2, 1, 1, 1, 4);  // owner 1, controller 4
    EXPECT_TRUE(e->enemy_unit(*u, 2));
    side(c, 1, 1, 90);
    EXPECT_FALSE(e->enemy_unit(*u, 2));  // the owner's mobilization, not the controller's
    side(c, 1, 1, 100);

    // The owner's mobilization, the controller's belligerence.
    set_tile(c, 3, 3, 1, 4, 1);  // owned by 4 (mobilized), controlled by 1 (at war with 2)
    EXPECT_TRUE(e->enemy_tile(tile(c, 3, 3), 2));
    side(c, 4, 2, 50);
    EXPECT_FALSE(e->enemy_tile(tile(c, 3, 3), 2));
    // Otherwise a controller of another side and a minor owner at war.
    side(c, 4, 2, 100);
    set_tile(c, 4, 3, 1, 30, 3);
    side(c, 30, 1);
    at_war(c, 30, 2);
    EXPECT_TRUE(e->enemy_tile(tile(c, 4, 3), 2));
    side(c, 3, 2);  // same side as 2: no longer
    EXPECT_FALSE(e->enemy_tile(tile(c, 4, 3), 2));
}

TEST(Belligerence, UnitTileAlignmentMatch) {
    auto c = sides_campaign();
    Engine e(c);
    set_tile(c, 2, 2, 1, 1, 1);
    auto own = place_unit(c, 2, 2, 1, 1, 1);
    EXPECT_TRUE(e->unit_tile_alignment_match(*own, tile(c, 2, 2)));
    side(c, 1, 1, 40);
    EXPECT_TRUE(e->unit_tile_alignment_match(*own, tile(c, 2, 2)));  // owner of both
    side(c, 1, 1);

    // Controllers of different sides never match.
    auto allied = place_unit(c, 3, 2, 1, 1, 2);
    EXPECT_FALSE(e->unit_tile_alignment_match(*allied, tile(c, 2, 2)));

    // A surrendered minor occupied by the unit's controller.
    side(c, 30, 2);
    country(c, 30).set_surrendered(true);
    country(c, 30).set_occupier_id(1);
    set_tile(c, 4, 2, 1, 30, 1);
    EXPECT_TRUE(e->unit_tile_alignment_match(*own, tile(c, 4, 2)));
    country(c, 30).set_occupier_id(3);
    EXPECT_FALSE(e->unit_tile_alignment_match(*own, tile(c, 4, 2)));
    // At war with the owner, which is not surrendered.
    country(c, 30).set_surrendered(false);
    at_war(c, 1, 30);
    EXPECT_TRUE(e->unit_tile_alignment_match(*own, tile(c, 4, 2)));
}

TEST(Belligerence, ActiveMinor) {
    auto c = sides_campaign();
    Engine e(c);
    EXPECT_FALSE(e->has_active_minor(1));
    side(c, 40, 1);
    country(c, 40).set_parent_id(1);
    EXPECT_TRUE(e->has_active_minor(1));
    for (auto change : {+[](COUNTRY& m) { m.set_annexed(true); }, +[](COUNTRY& m) { m.set_alignment(2); },
                        +[](COUNTRY& m) { m.set_mobilization(99); }, +[](COUNTRY& m) { m.set_surrendered(true); }}) {
        auto again = sides_campaign();
        Engine other(again);
        side(again, 40, 1);
        country(again, 40).set_parent_id(1);
        change(country(again, 40));
        EXPECT_FALSE(other->has_active_minor(1));
    }
}
