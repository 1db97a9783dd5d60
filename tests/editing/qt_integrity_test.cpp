// A campaign saved with faults, opened in the editor as the program runs it,
// on the Qt backend off screen: Open mends the unit map and the tile
// control, the river layer's map checks mend the river layer, Save refuses
// while a country owns land without a capital, and once it has one Save
// writes full tiles with their picture variants.
#include <gtest/gtest.h>

#include "editing/qt_window_fixture.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "platform/codes.hpp"
#include "store/files.hpp"

using namespace model;
using editing_test::answer_when_shown;
using editing_test::command_with_file;
namespace cmd = texts::command;

namespace {

TILE& tile(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
    return static_cast<TILE&>(*c->tile_map()->item_at(x, y));
}

constexpr std::int32_t full_edges = 0xF << 16;

// The new campaign (10 by 10, all sea) with faults: land of country 2 in
// rows 1 to 8 of columns 1 to 8, one of its tiles left under no controller;
// a ship of country 2 on the border ring; a land river on the sea; no
// capital for country 2. Random tile pictures are on; the sea shows full
// sea tiles and row 2's land has full edges.
Ref<CAMPAIGN> faulty(const Ref<CAMPAIGN>& fresh) {
    Ref<CAMPAIGN> c = deep_copy(fresh);
    COUNTRY& allied = *c->country_array()->item(2);
    allied.set_alignment(2);
    allied.set_parent_id(2);
    allied.set_mobilization(100);
    allied.set_occupier_id(0);
    allied.set_surrendered(false);
    allied.set_annexed(false);
    allied.capitals_list()->wipe_out();
    c->set_randomized_tiles(true);
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 10; ++x) {
            TILE& t = tile(c, x, y);
            const bool land = x >= 1 && x <= 8 && y >= 1 && y <= 8;
            t.set_type_id(land ? 1 : 2);
            t.set_country_id(land ? 2 : 0);
            t.set_control_id(land ? 2 : 0);
            t.set_index(land ? 12 : 77);
            t.set_edge_id(land && y == 2 ? full_edges : 0);
        }
    tile(c, 3, 3).set_control_id(0);
    c->unit_map()->put_at(UNIT::make(2, 15, 2, 2, 0, 16), 0, 4);
    auto river = make_ref<TERRAIN>();
    river->set_type_id(1);
    c->river_map()->put_at(river, 0, 0);
    return c;
}

class QtIntegrity : public editing_test::QtWindowTest {};

}  // namespace

TEST_F(QtIntegrity, OpenMendsSaveRefusesWithoutCapitalThenWritesTileVariants) {
    const std::string file = program.path() + test_text("#CAMPAIGNS=") + "/Faulty.cgn";
    bool done = false;
    platform::qt::post([&] {
        ASSERT_TRUE(window->runable());
        editing_test::leave_map_size_unchanged(*window);
        window->on_menu_command(cmd::new_campaign);
        // The campaign folder comes from a first Save As of the new campaign;
        // then the faulty campaign is written over its file.
        command_with_file(*window, cmd::save, file);
        ASSERT_TRUE(store::independent_store(*faulty(window->campaign()), file));

        command_with_file(*window, cmd::open, file);
        const Ref<CAMPAIGN> c = window->campaign();
        ASSERT_EQ(c->tile_map()->width(), 10);
        EXPECT_FALSE(c->unit_map()->item_at(0, 4)) << "the ship on the border ring is gone";
        EXPECT_EQ(tile(c, 3, 3).control_id(), 2) << "the tile has its owner's controller";
        EXPECT_TRUE(window->commands().unsaved_changes()) << "Open's mends count as changes";
        EXPECT_TRUE(c->river_map()->item_at(0, 0)) << "Open does not check the river layer";
        window->on_menu_command(cmd::edit_river_layer);
        EXPECT_FALSE(c->river_map()->item_at(0, 0)) << "the river layer's map checks removed it";

        // Country 2 owns land and has no capital: Save warns and writes nothing.
        answer_when_shown([] { return platform::qt::answer_message_box(platform::answer::ok); });
        window->on_menu_command(cmd::save);
        EXPECT_TRUE(window->commands().unsaved_changes());
        EXPECT_TRUE(static_cast<bool>(ref_cast<CAMPAIGN>(store::retrieve(file))->unit_map()->item_at(0, 4)))
            << "the file is as it was";

        c->country_array()->item(2)->capitals_list()->extend(MAP_POSITION::make(4, 4));
        window->on_menu_command(cmd::save);
        EXPECT_FALSE(window->commands().unsaved_changes());
        done = true;
        editing_test::close_answering(*window, platform::answer::yes);
    });
    app.make();

    ASSERT_TRUE(done);
    const Ref<CAMPAIGN> stored = ref_cast<CAMPAIGN>(store::retrieve(file));
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->unit_map()->item_at(0, 4));
    EXPECT_EQ(tile(stored, 3, 3).control_id(), 2);
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 10; ++x) {
            const TILE& t = tile(stored, x, y);
            if (t.country_id() == 0) {
                EXPECT_GE(t.index(), 77) << x << "," << y;
                EXPECT_LE(t.index(), 80) << x << "," << y;
            } else if (y == 2) {
                EXPECT_GE(t.index(), 67) << x << "," << y;
                EXPECT_LE(t.index(), 72) << x << "," << y;
            } else {
                EXPECT_EQ(t.index(), 12) << x << "," << y;
            }
        }
}
