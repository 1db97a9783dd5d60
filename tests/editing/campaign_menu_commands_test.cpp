// The campaign menu's dialog commands around their dialogs: each empties the
// undo history first, whatever the dialog answers, and runs its steps after
// it; the script commands refuse a campaign that was never saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "dialogs/country/country_update_list.hpp"
#include "editing/campaign_dialog_commands.hpp"
#include "model/records/map_position.hpp"
#include "shell/dialog_registry.hpp"
#include "window_commands_fixture.hpp"

using namespace editing_test;
namespace cmd = texts::command;
namespace answer = platform::answer;

namespace {

// A country data dialog that reports one changed country.
class CountryDialog : public StepDialog, public dialogs::CountryUpdateList {
public:
    using StepDialog::StepDialog;
    // Counts each computation and always reports country 3 as the single changed country, so a
    // test can tell how often the command asked for the list.
    void set_update_list() override {
        ++computed;
        list = {3};
    }
    const std::vector<std::int32_t>& update_list() const override { return list; }
    // Counted so the country data test can check that the command renews the original country
    // array once per showing.
    void reset_original_country_array() override { ++renewed; }
    std::vector<std::int32_t> list;
    int computed = 0;
    int renewed = 0;
};

}  // namespace

// Each round makes its own edit, so emptied history is observable for every command in the table,
// not only the first.
TEST_F(WindowCommandsTest, EveryCampaignDialogCommandEmptiesTheHistoryBeforeItsDialogAlsoOnEscape) {
    session->answer_save_file(program.path() + test_text("#CAMPAIGNS=") + "/Baltic.cgn");
    // Saving first gives the campaign a file name, so the script commands reach their dialogs
    // instead of refusing with a warning box.
    window->on_menu_command(cmd::save);
    ASSERT_FALSE(window->commands().file_name().empty());

    for (const editing::CampaignDialogCommand& row : editing::campaign_dialog_commands()) {
        const shell::RegisteredDialog* entry = shell::registered_dialog_for_command(row.id);
        ASSERT_TRUE(entry) << row.id;
        // The registry entry for each command id must name the same accessor as the command's row,
        // or the command would open a different dialog.
        EXPECT_EQ(entry->accessor, row.accessor) << row.id;

        edit();
        ASSERT_TRUE(enabled(cmd::undo)) << row.id;
        // Starts true, so a dialog that never shows leaves the expectation below failing.
        bool history_when_shown = true;
        // Dialogs the registry can build are shown for real and closed with cancel by a script;
        // the others are supplied through provide() as a callback.
        if (window->dialog_registry().provided(row.accessor)) {
            // A new campaign's first country has no capital: showing it warns.
            if (row.accessor == "country_data_dialog") session->answer_box(answer::ok);
            // A built dialog, closed with Escape.
            session->script_dialog([&](platform::Dialog& d) {
                // Read while the dialog is on screen, which is the moment the history must already
                // be empty.
                history_when_shown = window->commands().history().can_undo();
                static_cast<platform::ModalDialog&>(d).terminate(answer::cancel);
            });
        } else {
            provide(row.accessor, [&] { history_when_shown = window->commands().history().can_undo(); });
        }
        window->on_menu_command(row.id);
        EXPECT_FALSE(history_when_shown) << row.id << ": emptied before the dialog";
        EXPECT_FALSE(enabled(cmd::undo)) << row.id;
        EXPECT_FALSE(enabled(cmd::redo)) << row.id;
    }
    // Every scripted box answer and dialog script was consumed, so no expected dialog or warning
    // was skipped.
    EXPECT_TRUE(session->scripts_used_up());
}

// Without a save the campaign has no file name, so each script command shows only the warning box
// and opens no dialog.
TEST_F(WindowCommandsTest, TheScriptCommandsRefuseACampaignNeverSaved) {
    for (int id : {cmd::edit_ai_scripts, cmd::edit_event_scripts}) {
        edit();
        session->answer_box(answer::ok);
        window->on_menu_command(id);
        // The expected text is the localized warning, ":  ", the localized campaign name warning
        // and a trailing tab.
        EXPECT_EQ(session->boxes().back().text,
                  test_text("#WARNING=") + ":  " + test_text("#CAMPAIGN_NAME_WARNING=") + "\t")
            << id;
        EXPECT_TRUE(enabled(cmd::undo)) << id << ": no dialog, the history stays";
    }
    EXPECT_TRUE(session->scripts_used_up());
}

// The view moves only when the campaign data dialog changes the centre. On the first run moved_to
// is empty, so the centre stays at (5,5) and both offsets stay 0. On the second run the dialog
// moves the centre to (100,60) on the large map, so both offsets must become positive.
TEST_F(WindowCommandsTest, TheCampaignDataCommandCentresTheViewOnlyWhenTheDialogMovedTheCentre) {
    large_map();
    window->campaign()->set_center_position(model::MAP_POSITION::make(5, 5));
    window->set_map_offsets(0, 0);
    model::Ref<model::MAP_POSITION> moved_to;
    provide("campaign_data_dialog", [&] {
        if (moved_to) window->campaign()->set_center_position(moved_to);
    });
    window->on_menu_command(cmd::edit_campaign_data);
    EXPECT_EQ(window->map_offset_x(), 0);
    EXPECT_EQ(window->map_offset_y(), 0);

    moved_to = model::MAP_POSITION::make(100, 60);
    window->on_menu_command(cmd::edit_campaign_data);
    EXPECT_GT(window->map_offset_x(), 0);
    EXPECT_GT(window->map_offset_y(), 0);
}

// The countdown start is clamped to the turns remaining. For example, with left turns remaining, a
// start of left+5 comes back as left, while left-1 is already within range and stays.
TEST_F(WindowCommandsTest, TheEconomyCommandHoldsTheCountdownWithinTheTurnsLeft) {
    provide("economy_dialog", {});
    const std::int32_t left = window->commands().game()->turns_remaining();
    window->campaign()->set_countdown_start(left + 5);
    window->on_menu_command(cmd::edit_economy_data);
    EXPECT_EQ(window->campaign()->countdown_start(), left);
    window->campaign()->set_countdown_start(left - 1);
    window->on_menu_command(cmd::edit_economy_data);
    EXPECT_EQ(window->campaign()->countdown_start(), left - 1);
}

// The factory records the built dialog, so the test can read the dialog's counters after the
// command has run.
TEST_F(WindowCommandsTest, TheCountryDataCommandAppliesTheChangedCountriesAndEndsWithTheHelpPrompt) {
    CountryDialog* dialog = nullptr;
    window->dialog_registry().provide("country_data_dialog", [&](platform::Window* parent) {
        auto d = std::make_unique<CountryDialog>(parent, [] {});
        dialog = d.get();
        return d;
    });
    window->on_menu_command(cmd::edit_country_data);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->computed, 1);
    EXPECT_EQ(dialog->renewed, 1);
    // After the update, part 0 of the status bar is back at the localized help prompt, and the
    // window is no longer updating.
    EXPECT_EQ(window->status_bar().part_text(0), test_text("#FOR_HELP="));
    EXPECT_FALSE(window->updating());

    // Every showing, whatever its answer, runs the whole update again.
    window->on_menu_command(cmd::edit_country_data);
    EXPECT_EQ(dialog->computed, 2);
}

// A file name holding a backslash is refused with exactly one box. No file name is recorded, and
// neither the whole name nor any piece of it appears in the campaigns folder.
TEST_F(WindowCommandsTest, ANameHoldingABackslashIsRefusedBeforeAnythingIsMade) {
    namespace fs = std::filesystem;
    const std::string campaigns = program.path() + test_text("#CAMPAIGNS=");
    const std::size_t boxes = session->boxes().size();
    session->answer_save_file(campaigns + "/My\\Spring.cgn");
    session->answer_box(answer::ok);
    window->on_menu_command(cmd::save);
    ASSERT_EQ(session->boxes().size(), boxes + 1);
    EXPECT_NE(session->boxes().back().text.find("'My\\Spring.cgn' cannot be used"), std::string::npos)
        << session->boxes().back().text;
    EXPECT_EQ(window->commands().file_name(), "");
    for (const char* made : {"My", "_Spring", "_My\\Spring", "My\\Spring.cgn", "Spring.cgn"})
        EXPECT_FALSE(fs::exists(fs::path(campaigns) / made)) << made;

    // The text exports refuse it alike.
    session->answer_save_file(program.path() + "My\\DATES.txt");
    session->answer_box(answer::ok);
    window->on_menu_command(cmd::export_dates);
    // The dates export adds a second box and creates neither a folder nor the file.
    EXPECT_EQ(session->boxes().size(), boxes + 2);
    EXPECT_FALSE(fs::exists(program.path() + "My"));
    EXPECT_FALSE(fs::exists(program.path() + "My\\DATES.txt"));
    EXPECT_TRUE(session->scripts_used_up());
}
