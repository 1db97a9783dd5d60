#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "document/dialog_commands.hpp"
#include "document/document.hpp"
#include "editing/fixture.hpp"
#include "model/deep.hpp"
#include "platform/codes.hpp"
#include "texts/command_ids.hpp"

using namespace editing_test;

namespace {

namespace c = texts::command;

struct DialogCommandTest : ::testing::Test {
    document::Document doc;

    void SetUp() override {
        auto game = std::make_unique<engine::GAME>(
            engine::EngineServices{[] { return engine::LocalTime{2010, 4, 22, 14, 5, 9}; }, [](const std::string&) {}});
        const model::Ref<engine::OPTIONS> options = engine::OPTIONS::make();
        game->make(campaign_of(6, 5), options, "/nonexistent\\");
        doc.replace_game(std::move(game), options);
        // One edit the user made before the dialog, and a saved state.
        doc.begin_edit();
        tile(campaign(), 0, 0).set_country_id(3);
        doc.commit_edit();
    }
    Ref<CAMPAIGN> campaign() const { return doc.campaign(); }
    Ref<UNIT> unit_at(std::int32_t x, std::int32_t y) {
        auto unit = UNIT::make(1, 1, 1, 1, 0, 1);
        campaign()->unit_map()->put_at(unit, x, y);
        unit->set_name("First");
        unit->set_combat_target_info(COMBAT_TARGET_STRUCT::make());
        return unit;
    }
    // What a properties dialog writes while it is open: a value of a unit,
    // of the record it refers to, and of the tile map.
    void write_as_a_dialog(const Ref<UNIT>& unit) {
        unit->set_name("Changed");
        unit->set_level_1(3);
        unit->combat_target_info()->set_sa(9.0f);
        tile(campaign(), 1, 1).set_country_id(4);
    }
};

// The commands whose dialogs change the campaign without undo steps of their
// own empty the history before the dialog; the owner and controller dialog
// records its own steps and the go-to dialog changes nothing.
TEST(DialogCommands, TheHistoryIsEmptiedBeforeTheDialogsThatAskForIt) {
    const std::set<int> emptying{c::edit_campaign_data,   c::edit_country_data,
                                 c::edit_weather_data,    c::edit_economy_data,
                                 c::edit_terrain_data,    c::edit_resource_data,
                                 c::edit_movement_cost_data, c::edit_combat_data,
                                 c::edit_naval_damage_data, c::edit_reinforce_reformation_data,
                                 c::edit_morale_data,     c::edit_ai_scripts,
                                 c::edit_event_scripts,   c::edit_map_size,
                                 c::shift_contents,       c::rename,
                                 c::properties};
    for (int command : emptying) EXPECT_TRUE(document::dialog_command(command).empties_history) << command;
    for (int command : {c::set_tile_owner_controller, c::select_map_position})
        EXPECT_FALSE(document::dialog_command(command).empties_history) << command;
    for (const document::DialogCommand& row : document::dialog_commands())
        EXPECT_EQ(row.cancel_puts_back, row.command == c::properties) << row.command;
}

TEST_F(DialogCommandTest, CancelOfThePropertiesPutsBackWhatItWroteAndLeavesNoStep) {
    auto unit = unit_at(2, 2);
    doc.saved_state().mark_saved(campaign());
    ASSERT_TRUE(doc.history().can_undo());
    const Ref<CAMPAIGN> open = campaign();
    const Ref<CAMPAIGN> before = deep_copy(open);
    const Ref<COMBAT_TARGET_STRUCT> target = unit->combat_target_info();

    const int answer = doc.run_dialog(c::properties, [&] {
        write_as_a_dialog(unit);
        return platform::answer::cancel;
    });
    EXPECT_EQ(answer, platform::answer::cancel);
    EXPECT_EQ(campaign().get(), open.get());
    EXPECT_TRUE(deep_equal(before, campaign()));
    EXPECT_EQ(unit->combat_target_info().get(), target.get()) << "the same record, its values back";
    EXPECT_EQ(doc.history().undo_count(), 0u) << "the step before the dialog went with the emptying";
    EXPECT_EQ(doc.history().redo_count(), 0u);
    EXPECT_FALSE(doc.unsaved_changes()) << "Save stays as it was";
}

TEST_F(DialogCommandTest, OkOfThePropertiesKeepsWhatItWroteWithoutAStep) {
    auto unit = unit_at(2, 2);
    doc.saved_state().mark_saved(campaign());
    ASSERT_TRUE(doc.history().can_undo());

    doc.run_dialog(c::properties, [&] {
        write_as_a_dialog(unit);
        return platform::answer::ok;
    });
    EXPECT_EQ(unit->name(), "Changed");
    EXPECT_FLOAT_EQ(unit->combat_target_info()->sa(), 9.0f);
    EXPECT_EQ(tile(campaign(), 1, 1).country_id(), 4);
    EXPECT_EQ(doc.history().undo_count(), 0u);
    EXPECT_EQ(doc.history().redo_count(), 0u);
    EXPECT_FALSE(doc.undo()) << "Undo never takes back the dialog's values";
    EXPECT_TRUE(doc.unsaved_changes());
}

// A dialog of an emptying command without a transaction keeps what it wrote
// on Cancel too (Escape on the apply dialogs restores nothing); a command
// outside the table keeps the history and its dialog's own steps.
TEST_F(DialogCommandTest, OtherCommandsKeepWhatTheirDialogWroteOnCancel) {
    doc.run_dialog(c::edit_weather_data, [&] {
        campaign()->weather_map()->put_at(2, 1, 1);
        return platform::answer::cancel;
    });
    EXPECT_EQ(campaign()->weather_map()->item_at(1, 1), 2);
    EXPECT_EQ(doc.history().undo_count(), 0u);

    doc.begin_edit();
    tile(campaign(), 0, 0).set_country_id(5);
    doc.commit_edit();
    doc.run_dialog(c::set_tile_owner_controller, [&] {
        doc.begin_edit();
        tile(campaign(), 0, 0).set_country_id(6);
        doc.commit_edit();
        return platform::answer::cancel;
    });
    EXPECT_EQ(owner(campaign()), 6);
    EXPECT_EQ(doc.history().undo_count(), 2u);
    ASSERT_TRUE(doc.undo());
    EXPECT_EQ(owner(campaign()), 5);
}

TEST(DialogCommands, WithoutACampaignTheDialogIsShownAndNothingRecorded) {
    document::Document doc;
    int shown = 0;
    EXPECT_EQ(doc.run_dialog(c::properties, [&] { return ++shown, platform::answer::cancel; }), platform::answer::cancel);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(doc.history().undo_count(), 0u);
}

}  // namespace
