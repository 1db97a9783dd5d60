// Counters, flags, strength, level and mode markers of units, and the flags
// and level boxes of resources, as cells placed on the map surface.
#include <gtest/gtest.h>

#include <functional>

#include "editor_view_fixture.hpp"

using namespace render_test;

namespace {

// An 8 by 6 land map of country 1; countries 1 to 6 are majors of their
// sides below, 20 an Axis minor and 30 an Allied one, all fully mobilised.
Ref<CAMPAIGN> land_map() {
    auto c = engine_test::campaign_of(8, 6);
    draw(c, {"LLLLLLLL", "LLLLLLLL", "LLLLLLLL", "LLLLLLLL", "LLLLLLLL", "LLLLLLLL"});
    // Countries 1 to 4 take side 2, and 5, 6 and 20 take side 1, all at full mobilisation since no
    // percentage is given.
    for (std::int32_t id : {1, 2, 3, 4}) side(c, id, 2);
    for (std::int32_t id : {5, 6, 20}) side(c, id, 1);
    side(c, 30, 2);
    return c;
}

// The unit placed at (2, 1): its tile box is at (128, 64) of the map surface.
constexpr std::int32_t X = 2, Y = 1, BX = 128, BY = 64;

// Places a unit of class U at (X, Y) on the view's campaign, passing type_id, id, country and
// controller on to place_unit in that order.
template <class U = UNIT>
Ref<U> unit_at(ViewUnderTest& v, std::int32_t type_id, std::int32_t id, std::int32_t country_id, std::int32_t control_id) {
    return place_unit<U>(v.opened(), X, Y, type_id, id, country_id, control_id);
}

// Builds an expected drawn entry from the cell name and the absolute map-surface point, so
// at("flag 8", 30, -12) gives "flag 8 @158,52".
std::string at(const std::string& cell, std::int32_t dx, std::int32_t dy) {
    return cell + " @" + std::to_string(BX + dx) + "," + std::to_string(BY + dy);
}

}  // namespace

TEST(UnitCounters, CellByStyleAndColourForLandAndNavalUnits) {
    struct Case {
        const char* what;
        std::int32_t type_id, country_id, control_id, land_style, naval_style;
        const char* cell;  // empty: no counter
    };
    // The what strings give land style 0 as full, 1 as partial and 2 as none. Cells match the
    // controller in full style and the controller plus 8 in partial style: 3 gives 11, 4 gives 12,
    // and the neutral 7 gives 15. An Axis minor uses cell 8, an Allied minor 7, and a controller
    // without a colour draws nothing.
    const Case cases[] = {
        {"major's unit shows its controller, full style", 1, 1, 3, 0, 2, "counter 3"},
        {"partial style", 1, 1, 3, 1, 2, "counter 11"},
        {"land style none", 1, 1, 3, 2, 0, ""},
        {"naval unit follows the naval style", 2, 1, 1, 2, 0, "counter 1"},
        {"naval partial", 2, 4, 4, 0, 1, "counter 12"},
        {"naval none", 2, 4, 4, 0, 2, ""},
        {"Axis minor, fully mobilised", 1, 20, 20, 0, 0, "counter 8"},
        {"Allied minor", 1, 30, 30, 0, 0, "counter 7"},
        {"neutral country", 1, 7, 7, 1, 0, "counter 15"},
        {"major controlled by a country without a colour", 1, 2, 12, 0, 0, ""},
    };
    ViewUnderTest v(land_map());
    for (const Case& k : cases) {
        // Each case loads a fresh map so the previous case's unit is gone; the styles are set
        // after placing.
        v.use(land_map());
        unit_at(v, k.type_id, 1, k.country_id, k.control_id);
        v.land_style = k.land_style;
        v.naval_style = k.naval_style;
        v.draw_counter_on_map_surface(X, Y);
        const std::vector<std::string> expected =
            *k.cell ? std::vector<std::string>{at(k.cell, 0, 0)} : std::vector<std::string>{};
        EXPECT_EQ(v.drawn(), expected) << k.what;
        EXPECT_TRUE(v.fatal.empty()) << k.what;
    }
}

TEST(UnitCounters, MinorColourNeedsFullMobilisation) {
    ViewUnderTest v(land_map());
    // At 99 %, country 20 no longer gets the Axis minor cell 8 and draws cell 7.
    side(v.opened(), 20, 1, 99);
    unit_at(v, 1, 1, 20, 20);
    v.draw_counter_on_map_surface(X, Y);
    EXPECT_EQ(v.drawn(), std::vector<std::string>{at("counter 7", 0, 0)});
}

TEST(UnitFlags, ThreeDMilitaryAndMirroredFlags) {
    struct Case {
        std::int32_t country_id;
        bool mirrored, three_d;
        std::string cell;
    };
    // Edge id 32 marks a mirrored unit. A 3D flag sits at (30, -12) and moves to (58, -12) when
    // mirrored, with a mirrored cell whose number differs from the country id. A military flag
    // stays at (48, -2) with the country id as its cell.
    const Case cases[] = {
        {8, false, true, at("flag 8", 30, -12)},
        {7, true, true, at("flag_mirrored 9", 58, -12)},
        {5, true, true, at("flag_mirrored 1", 58, -12)},
        {65, true, true, at("flag_mirrored 61", 58, -12)},
        {12, true, true, at("flag_mirrored 14", 58, -12)},
        {40, false, false, at("military_flag 40", 48, -2)},
        // The military style never mirrors a flag.
        {40, true, false, at("military_flag 40", 48, -2)},
    };
    ViewUnderTest v(land_map());
    for (const Case& k : cases) {
        v.use(land_map());
        // The checked set is replaced, not extended, so only one of the two unit styles is on.
        v.checked = {command::edit_unit_layer, command::three_d_units};
        if (!k.three_d) v.checked = {command::edit_unit_layer, command::military_units};
        auto u = unit_at(v, 1, 0, k.country_id, k.country_id);
        u->set_edge_id(k.mirrored ? 32 : 0);
        v.draw_unit_flag_on_map_surface(X, Y);
        EXPECT_EQ(v.drawn(), std::vector<std::string>{k.cell}) << k.country_id;
    }
}

TEST(UnitFlags, ACountryIdWithoutARecordHasNoFlag) {
    ViewUnderTest v(land_map());
    // Country 66 has no record, so drawing its flag skips the blit without a fatal error.
    auto u = unit_at(v, 1, 0, 66, 66);
    u->set_edge_id(32);
    v.draw_unit_flag_on_map_surface(X, Y);
    EXPECT_TRUE(v.drawn().empty());
    EXPECT_TRUE(v.fatal.empty());
}

TEST(ResourceFlags, CapitalFlagsWithAndWithoutObjectives) {
    struct Case {
        const char* what;
        bool objectives;
        std::int32_t resource, owner, controller, listed;  // times the owner lists the tile
        std::vector<std::string> cells;
    };
    // All resource flags sit at (24, -12) of the tile box, with the cell of the country shown.
    const std::string flag_of_1 = at("flag 1", 24, -12), flag_of_5 = at("flag 5", 24, -12), flag_of_6 = at("flag 6", 24, -12);
    // Resource 5 is the capital and 4 another resource. Without objectives only a capital shows a
    // flag, whatever the list holds. With objectives, one flag is drawn for each time the owner
    // lists the tile, and none when it is not listed.
    const Case cases[] = {
        {"Axis capital held by the Allies shows the controller", false, 5, 5, 1, 0, {flag_of_1}},
        {"held by another Axis country shows the owner", false, 5, 5, 6, 0, {flag_of_5}},
        {"the neutral controller never shows", false, 5, 5, 7, 0, {flag_of_5}},
        {"only capitals without objectives", false, 4, 5, 1, 1, {}},
        {"objective of a major held by an ally shows the controller", true, 4, 5, 6, 1, {flag_of_6}},
        {"one flag per listing", true, 5, 5, 5, 2, {flag_of_5, flag_of_5}},
        {"an unlisted capital shows nothing with objectives", true, 5, 5, 1, 0, {}},
    };
    ViewUnderTest v(land_map());
    for (const Case& k : cases) {
        v.use(land_map());
        auto c = v.opened();
        c->set_objectives(k.objectives);
        set_tile(c, X, Y, 1, k.owner, k.controller);
        place_resource(c, X, Y, k.resource);
        for (std::int32_t i = 0; i < k.listed; ++i) country(c, k.owner).capitals_list()->extend(engine_test::at(X, Y));
        // Each owner also lists the neighbouring cell, so its list is never empty and an entry for
        // another tile must be skipped.
        country(c, k.owner).capitals_list()->extend(engine_test::at(X + 1, Y));
        v.draw_resource_resource_flag_on_map_surface(X, Y);
        EXPECT_EQ(v.drawn(), k.cells) << k.what;
    }
}

TEST(UnitStrength, BoxByColourAndDigitsFromTheValueSheet) {
    ViewUnderTest v(land_map());
    auto u = unit_at(v, 1, 1, 2, 2);
    u->set_strength(0);
    v.draw_unit_strength_on_map_surface(X, Y);
    // The box cell follows the unit's country 2.
    EXPECT_EQ(v.drawn(), std::vector<std::string>{at("strength 2", 55, 31)});
    // Strength 0 shows cell 2 of the values, over the box.
    EXPECT_EQ(cell_mismatches(v, "strength_values_sprites.bmp", 2, BX + 55, BY + 31), 0);

    // The military style puts both six pixels higher.
    v.checked = {command::edit_unit_layer, command::military_units};
    // Clears the recorded blits so the next drawn() shows only the second drawing.
    v.blits.clear();
    u->set_strength(12);
    v.draw_unit_strength_on_map_surface(X, Y);
    EXPECT_EQ(v.drawn(), std::vector<std::string>{at("strength 2", 55, 25)});
    // The digit cell is the strength plus 2: 0 gives 2 and 12 gives 14.
    EXPECT_EQ(cell_mismatches(v, "strength_values_sprites.bmp", 14, BX + 55, BY + 25), 0);
    EXPECT_TRUE(v.directx.empty());
}

TEST(UnitStrength, CarrierShowsItsAircraftAndItsOwnStrength) {
    ViewUnderTest v(land_map());
    auto u = unit_at<CARRIER>(v, 2, 17, 3, 3);
    u->set_carrier_strength(3);
    u->set_strength(5);
    v.draw_unit_strength_on_map_surface(X, Y);
    // A carrier's box stands 8 pixels further left, at (47, 31). The aircraft strength 3 shows
    // cell 5 there, and the ship's strength 5 shows cell 7 16 pixels to the right.
    EXPECT_EQ(v.drawn(), std::vector<std::string>{at("carrier_strength 3", 47, 31)});
    EXPECT_EQ(cell_mismatches(v, "strength_values_sprites.bmp", 5, BX + 47, BY + 31), 0);
    EXPECT_EQ(cell_mismatches(v, "strength_values_sprites.bmp", 7, BX + 63, BY + 31), 0);
}

TEST(UnitStrength, AValueBeyondTheSheetShowsTheBoxOnly) {
    ViewUnderTest v(land_map());
    auto u = unit_at(v, 1, 1, 2, 2);
    // 29 is past the sheet, so the box must be drawn with no digit over it.
    u->set_strength(29);  // the sheet holds values up to 28
    // The black fill gives a known background, so the box pixels compared below come only from the
    // box.
    v.fill_map(colorref(0, 0, 0));
    v.draw_unit_strength_on_map_surface(X, Y);
    EXPECT_EQ(v.drawn(), std::vector<std::string>{at("strength 2", 55, 31)});
    EXPECT_EQ(cell_mismatches(v, "strength_sprites.bmp", 2, BX + 55, BY + 31), 0);
    EXPECT_TRUE(v.fatal.empty());
}

TEST(UnitLevels, ThreeBandsAndTheAmphibiousResearchLevel) {
    struct Case {
        const char* what;
        std::int32_t id, l1, l2, l3, research;
        std::vector<std::string> cells;
    };
    // The expected cells fit band starts 0, 40 and 80 for the three levels, plus the colour 4,
    // plus 8 for each level above 1: a third level of 5 gives 80 + 4 + 32 = 116. The bands stand
    // at (44, 40), (35, 37) and (29, 31), and a level of 0 draws nothing there.
    const Case cases[] = {
        {"levels 2, 0, 5 of colour 4", 1, 2, 0, 5, 0, {at("unit_level 12", 44, 40), at("unit_level 116", 29, 31)}},
        {"second level in its band", 1, 0, 3, 0, 0, {at("unit_level 60", 35, 37)}},
        {"amphibious transport without a first level shows the research", 21, 0, 0, 0, 2, {at("unit_level 12", 44, 40)}},
        {"no research, no marker", 21, 0, 0, 0, 0, {}},
        {"its own first level wins", 21, 1, 0, 0, 2, {at("unit_level 4", 44, 40)}},
        {"a level above 5 has no marker", 1, 6, 0, 0, 0, {}},
    };
    ViewUnderTest v(land_map());
    for (const Case& k : cases) {
        v.use(land_map());
        // Id 21 is placed as a type 2 unit and all others as type 1, with country and controller
        // 4.
        auto u = unit_at(v, k.id == 21 ? 2 : 1, k.id, 4, 4);
        u->set_level_1(k.l1);
        u->set_level_2(k.l2);
        u->set_level_3(k.l3);
        // Every case writes its research value into country 4's level array. For id 21 without a
        // first level, research 2 shows cell 12, the same as a first level of 2 would.
        country(v.opened(), 4).research()->level_array()->put(k.research, 13);
        v.draw_unit_level_on_map_surface(X, Y);
        EXPECT_EQ(v.drawn(), k.cells) << k.what;
    }
}

TEST(UnitLevels, MirroredCarrierLevelsStandOnTheOtherSide) {
    ViewUnderTest v(land_map());
    auto u = unit_at<CARRIER>(v, 2, 17, 1, 1);
    u->set_edge_id(32);
    u->set_level_1(1);
    u->set_level_2(1);
    u->set_level_3(1);
    // Mirrored, each level moves to 125 minus its usual x (44 to 81, 35 to 90, 29 to 96) while y
    // stays.
    v.draw_unit_level_on_map_surface(X, Y);
    EXPECT_EQ(v.drawn(), (std::vector<std::string>{at("unit_level 1", 81, 40), at("unit_level 41", 90, 37),
                                                   at("unit_level 81", 96, 31)}));
}

namespace {

// Whether white pixels of a letter stand inside the rectangle (relative to
// the tile box) and none around it.
void expect_letter_in(const ViewUnderTest& v, Rect r, const char* what) {
    // Moves the rectangle from tile-box to absolute surface coordinates, then scans it grown by 4
    // pixels on every side. The map must first be filled with a non-white colour, or old white
    // pixels would count as outside.
    r = r.offset(BX, BY);
    const COLORREF white = colorref(255, 255, 255);
    int inside = 0, outside = 0;
    for (std::int32_t y = r.top - 4; y < r.bottom + 4; ++y)
        for (std::int32_t x = r.left - 4; x < r.right + 4; ++x)
            if (v.map_pixel(x, y) == white) (r.contains({x, y}) ? inside : outside)++;
    EXPECT_GT(inside, 0) << what;
    EXPECT_EQ(outside, 0) << what;
}

template <class U>
Ref<U> kind_at(ViewUnderTest& v, std::int32_t type_id, std::int32_t id) {
    // All mode units belong to, and are controlled by, country 2.
    return unit_at<U>(v, type_id, id, 2, 2);
}

}  // namespace

TEST(UnitModes, MarkerCellOfEachKind) {
    struct Case {
        const char* what;
        std::function<void(ViewUnderTest&)> place;
        std::string cell;  // empty: none
    };
    // A silent sub takes cell 4, and air fleet modes 1 to 3 take their own number while 9 takes
    // nothing. A carrier shows its planes' mode only when its own mode is 0. Paratroops with index
    // 90 need no marker. Engineers show cell 3 once they hold a fortification start date. HQ mode
    // 1 gives cell 5, 2 gives 3 and 0 nothing.
    const Case cases[] = {
        {"silent sub", [](ViewUnderTest& v) { kind_at<SUB>(v, 2, 18)->set_mode(1); }, "mode 4"},
        {"sub in its other mode", [](ViewUnderTest& v) { kind_at<SUB>(v, 2, 18)->set_mode(0); }, ""},
        {"intercepting air fleet", [](ViewUnderTest& v) { kind_at<AIR_FLEET>(v, 1, 11)->set_mode(1); }, "mode 1"},
        {"escorting air fleet", [](ViewUnderTest& v) { kind_at<AIR_FLEET>(v, 1, 11)->set_mode(2); }, "mode 2"},
        {"air fleet on ground support", [](ViewUnderTest& v) { kind_at<AIR_FLEET>(v, 1, 11)->set_mode(3); }, "mode 3"},
        {"air fleet in a mode without a picture", [](ViewUnderTest& v) { kind_at<AIR_FLEET>(v, 1, 11)->set_mode(9); }, ""},
        {"carrier's planes escorting", [](ViewUnderTest& v) {
             auto u = kind_at<CARRIER>(v, 2, 17);
             u->set_cap_mode(2);
             u->set_mode(0);
         }, "mode 2"},
        {"carrier in mode 1 shows no plane mode", [](ViewUnderTest& v) {
             auto u = kind_at<CARRIER>(v, 2, 17);
             u->set_cap_mode(2);
             u->set_mode(1);
         }, ""},
        {"prepared paratroops", [](ViewUnderTest& v) {
             auto u = kind_at<PARATROOPS>(v, 1, 5);
             u->set_prepared(true);
             u->set_index(6);
         }, "mode 3"},
        {"paratroops ready to jump need no marker", [](ViewUnderTest& v) {
             auto u = kind_at<PARATROOPS>(v, 1, 5);
             u->set_prepared(true);
             u->set_index(90);  // the last picture of country 2's block
         }, ""},
        {"fortifying engineers", [](ViewUnderTest& v) {
             auto u = kind_at<ENGINEERS>(v, 1, 4);
             const Attribute* date = ENGINEERS::type_info().attribute("fortification_start_date");
             // The date is written through the attribute named fortification_start_date in the
             // type info, straight into the unit's slot.
             date->slot.set_ref(date->address_in(*u), DATE::make(1940, 5, 10).get());
         }, "mode 3"},
        {"engineers without a date", [](ViewUnderTest& v) { kind_at<ENGINEERS>(v, 1, 4); }, ""},
        {"auto-assisted HQ", [](ViewUnderTest& v) { kind_at<HQ>(v, 1, 0)->set_mode(1); }, "mode 5"},
        {"manual HQ", [](ViewUnderTest& v) { kind_at<HQ>(v, 1, 0)->set_mode(2); }, "mode 3"},
        {"HQ left alone", [](ViewUnderTest& v) { kind_at<HQ>(v, 1, 0)->set_mode(0); }, ""},
    };
    ViewUnderTest v(land_map());
    for (const Case& k : cases) {
        v.use(land_map());
        k.place(v);
        // A black background so that expect_letter_in finds only the letter's white pixels.
        v.fill_map(colorref(0, 0, 0));
        v.draw_unit_mode_on_map_surface(X, Y);
        // The placed unit decides the column: a carrier's marker stands at 81, any other at 75.
        const bool carrier = dynamic_cast<CARRIER*>(v.open().unit_map()->item_at(X, Y).get()) != nullptr;
        const std::int32_t x0 = carrier ? 81 : 75;
        if (k.cell.empty()) {
            EXPECT_TRUE(v.drawn().empty()) << k.what;
        } else {
            EXPECT_EQ(v.drawn(), std::vector<std::string>{at(k.cell, x0, 37)}) << k.what;
            // The letter must lie in the box starting one pixel right of the cell, 14 wide and 12
            // high.
            expect_letter_in(v, {x0 + 1, 36, x0 + 15, 48}, k.what);
        }
    }
}

TEST(UnitModes, MirroredAndMilitaryPlaces) {
    ViewUnderTest v(land_map());
    v.checked = {command::edit_unit_layer, command::military_units};
    auto u = kind_at<HQ>(v, 1, 0);
    u->set_mode(1);
    u->set_edge_id(32);
    v.fill_map(colorref(0, 0, 0));
    v.draw_unit_mode_on_map_surface(X, Y);
    // Mirrored in the military style, the HQ marker moves to (39, 30) and its letter with it.
    EXPECT_EQ(v.drawn(), std::vector<std::string>{at("mode 5", 39, 30)});
    expect_letter_in(v, {40, 29, 54, 41}, "mirrored HQ, military style");
}

TEST(UnitModes, NoLetterWhileASurfaceIsLost) {
    ViewUnderTest v(land_map());
    kind_at<HQ>(v, 1, 0)->set_mode(1);
    v.fill_map(colorref(0, 0, 0));
    // With the counter surface lost, drawing the mode value must leave the area around the marker
    // black and report no fatal error.
    v.counter_surface()->force_lost();
    v.draw_mode_value_on_map_surface(X, Y);
    for (std::int32_t y = BY + 30; y < BY + 50; ++y)
        for (std::int32_t x = BX + 70; x < BX + 95; ++x) ASSERT_EQ(v.map_pixel(x, y), colorref(0, 0, 0));
    EXPECT_TRUE(v.fatal.empty());
}

TEST(CarrierModes, CellByMode) {
    ViewUnderTest v(land_map());
    // Carrier mode n takes cell n + 1 at (37, 31).
    for (const auto& [mode, cell] : std::vector<std::pair<std::int32_t, std::string>>{{0, "carrier_mode 1"}, {1, "carrier_mode 2"}, {2, "carrier_mode 3"}}) {
        v.use(land_map());
        kind_at<CARRIER>(v, 2, 17)->set_mode(mode);
        v.draw_carrier_mode_on_map_surface(X, Y);
        EXPECT_EQ(v.drawn(), std::vector<std::string>{at(cell, 37, 31)}) << mode;
    }
    v.use(land_map());
    // Type 2 with id 14 is a plain unit, not a carrier.
    kind_at<UNIT>(v, 2, 14);
    v.draw_carrier_mode_on_map_surface(X, Y);
    EXPECT_TRUE(v.drawn().empty()) << "only carriers";
}

TEST(ResourceLevels, BoxByTheTileColourAndTheLevelNumber) {
    struct Case {
        const char* what;
        std::int32_t owner, controller, level;
        bool unit;
        std::string cell;  // empty: nothing
    };
    // The box takes the tile controller's colour for a major and for an occupied minor, 8 for an
    // Axis minor, and 7 for an Allied minor or a neutral tile. A unit on the tile, level 0 or a
    // controller without a colour draws nothing.
    const Case cases[] = {
        {"a major's tile shows its controller", 2, 3, 3, false, "resource_level 3"},
        {"an Axis minor's tile", 20, 20, 3, false, "resource_level 8"},
        {"an Allied minor's tile", 30, 30, 3, false, "resource_level 7"},
        {"a neutral tile", 7, 7, 3, false, "resource_level 7"},
        {"an occupied minor's tile shows the occupier", 20, 3, 3, false, "resource_level 3"},
        {"a unit on the tile hides the box", 2, 2, 3, true, ""},
        {"level 0 has no box", 2, 2, 0, false, ""},
        {"a controller without a colour", 2, 40, 3, false, ""},
    };
    ViewUnderTest v(land_map());
    for (const Case& k : cases) {
        v.use(land_map());
        auto c = v.opened();
        set_tile(c, X, Y, 1, k.owner, k.controller);
        place_resource(c, X, Y, 4)->set_level(k.level);
        // The unit belongs to the tile's owner; its presence alone hides the box.
        if (k.unit) unit_at(v, 1, 1, k.owner, k.owner);
        v.fill_map(colorref(0, 0, 0));
        v.draw_resource_level_on_map_surface(X, Y);
        if (k.cell.empty()) {
            EXPECT_TRUE(v.drawn().empty()) << k.what;
        } else {
            // The level box stands at (75, 47), and its digit fills the 14 by 12 area starting one
            // pixel right of it.
            EXPECT_EQ(v.drawn(), std::vector<std::string>{at(k.cell, 75, 47)}) << k.what;
            expect_letter_in(v, {76, 46, 90, 58}, k.what);
        }
        EXPECT_TRUE(v.fatal.empty()) << k.what;
    }
}
