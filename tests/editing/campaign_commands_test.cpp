#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "campaign_files/map_repairs.hpp"
#include "command_fixture.hpp"
#include "fixture.hpp"
#include "model/deep.hpp"
#include "platform/codes.hpp"
#include "store/files.hpp"
#include "support/files.hpp"

using namespace editing_test;
namespace answer = platform::answer;

namespace {

struct Commands : ::testing::Test {
    Window w;
    editing::CampaignCommands c{w, w, w, w};
    void SetUp() override { w.attach(c); }

    // One whole edit, as a mouse stroke makes it.
    void edit(std::int32_t new_owner) {
        c.document().begin_edit();
        tile(c.campaign(), 0, 0).set_country_id(new_owner);
        // As a map edit leaves it: the tile's controller follows its owner.
        campaign_files::verify_integrity_of_tile_map(*c.game(), c.game()->map_width(), c.game()->map_height());
        c.document().commit_edit();
    }
    std::int32_t owner_now() { return owner(c.campaign()); }
    // A new campaign saved under a title.
    void new_and_save_as(const std::string& title) {
        c.new_campaign();
        w.chooser.push_back(w.campaign_file(title));
        c.save();
        ASSERT_FALSE(c.unsaved_changes());
    }
    Ref<CAMPAIGN> stored(const std::string& file) { return ref_cast<CAMPAIGN>(store::retrieve(file)); }
    bool asked(const std::string& key) {
        const std::string text = w.texts.localized_text(key);
        for (const Box& b : w.boxes)
            if (b.text.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(Commands, NewMakesATenByTenCampaignOfTheFirstTileAndEndsInTheMapSizeDialog) {
    c.new_campaign();
    EXPECT_TRUE(w.boxes.empty()) << "no question before the first campaign";
    EXPECT_EQ(w.tool_bars_made, 1);
    EXPECT_EQ(w.issued, (std::vector<int>{40026, 40066}));
    EXPECT_EQ(w.title, "");
    EXPECT_EQ(c.file_name(), "");
    const auto campaign = c.campaign();
    ASSERT_TRUE(campaign);
    EXPECT_EQ(c.game()->campaign().get(), campaign.get());
    ASSERT_EQ(campaign->tile_map()->width(), 10);
    ASSERT_EQ(campaign->tile_map()->height(), 10);
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 10; ++x) {
            const auto& t = campaign->tile_map()->item_at(x, y);
            ASSERT_TRUE(deep_equal(t, w.prototype));
            ASSERT_NE(t.get(), w.prototype.get());
        }
    EXPECT_EQ(campaign->date()->year(), 1939);
    EXPECT_EQ(campaign->end_date()->year(), 1947);
    EXPECT_NE(campaign->date().get(), campaign->start_date().get());
    EXPECT_TRUE(campaign->axis_turn());
    EXPECT_TRUE(campaign->axis_started());
    EXPECT_FALSE(c.unsaved_changes());

    // The second New on an unchanged campaign asks nothing and keeps the bar.
    c.new_campaign();
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_EQ(w.tool_bars_made, 1);
}

TEST_F(Commands, WhatTheMapSizeDialogChangesIsPartOfTheNewCampaign) {
    w.map_size_dialog = [&] { tile(c.campaign(), 3, 3).set_country_id(5); };
    c.new_campaign();
    EXPECT_FALSE(c.unsaved_changes());
}

TEST_F(Commands, EditUndoRedoSaveAndReopenGiveTheSameCampaign) {
    c.new_campaign();
    edit(1);
    edit(2);
    EXPECT_TRUE(c.unsaved_changes());
    c.undo();
    EXPECT_EQ(owner_now(), 1);
    c.undo();
    EXPECT_EQ(owner_now(), 0);
    EXPECT_FALSE(c.unsaved_changes()) << "back to the state of New";
    c.redo();
    c.redo();
    EXPECT_EQ(owner_now(), 2);
    EXPECT_TRUE(c.unsaved_changes());

    const std::string file = w.campaign_file("Atlantic");
    w.chooser.push_back(file);
    c.save();
    ASSERT_EQ(w.issued.back(), 40004) << "an unnamed campaign is saved as";
    EXPECT_EQ(c.file_name(), file);
    EXPECT_EQ(w.title, file);
    EXPECT_EQ(c.campaign()->name(), "Atlantic");
    EXPECT_TRUE(c.campaign()->c());
    EXPECT_FALSE(c.unsaved_changes());
    EXPECT_EQ(c.history().undo_count(), 0u);
    c.undo();
    EXPECT_EQ(owner_now(), 2) << "undo after a save does nothing";
    EXPECT_TRUE(w.temp.exists("Campaigns/_Atlantic/campaign.ini")) << "the campaign folder was made";
    const Ref<CAMPAIGN> saved = deep_copy(c.campaign());
    EXPECT_TRUE(deep_equal(stored(file), saved));

    // Reopen.
    c.new_campaign();
    w.chooser.push_back(file);
    c.open();
    ASSERT_TRUE(w.boxes.empty()) << w.boxes.front().text;
    EXPECT_EQ(c.file_name(), file);
    EXPECT_EQ(w.title, file);
    EXPECT_EQ(owner_now(), 2);
    EXPECT_FALSE(c.unsaved_changes());
    EXPECT_EQ(c.campaign()->decision_variables_array()->lower(), 1);
    EXPECT_GE(c.campaign()->decision_variables_array()->upper(), 1000);

    // An edit and a plain Save write the same file again.
    edit(9);
    c.save();
    EXPECT_FALSE(c.unsaved_changes());
    EXPECT_EQ(owner(stored(file)), 9);
    // Both saves loaded the scripts: the stored stamps are the files' times.
    EXPECT_EQ(stored(file)->ai_script_stamp_array()->item(0), w.script_file_time("Atlantic", "AI/garrison.txt"));
}

TEST_F(Commands, EveryAnswerToSaveFirstKeepsOrSavesTheChanges) {
    // Cancel: nothing happens.
    new_and_save_as("First");
    edit(4);
    w.answers = {answer::cancel};
    c.new_campaign();
    EXPECT_TRUE(asked("#SAVE_FILE_BEFORE_CONTINUING="));
    EXPECT_EQ(owner_now(), 4);
    EXPECT_EQ(c.file_name(), w.campaign_file("First"));
    EXPECT_TRUE(c.unsaved_changes());

    // Yes: saved, then the command goes on.
    w.answers = {answer::yes};
    c.new_campaign();
    EXPECT_EQ(owner(stored(w.campaign_file("First"))), 4);
    EXPECT_EQ(c.file_name(), "");
    EXPECT_EQ(owner_now(), 0);

    // Yes on a never-saved campaign whose Save As is cancelled: the command
    // stops and the changes stay.
    edit(5);
    w.answers = {answer::yes};
    w.chooser.push_back(std::nullopt);
    c.new_campaign();
    EXPECT_EQ(owner_now(), 5);
    EXPECT_TRUE(c.unsaved_changes());

    // Yes, and the save refused at the script question: the command stops.
    w.answers = {answer::no};
    new_and_save_as("Second");
    edit(6);
    w.break_ai_scripts("Second");
    for (int refusal : {answer::cancel, answer::no}) {
        w.answers = {answer::yes, refusal};
        c.new_campaign();
        EXPECT_EQ(owner_now(), 6);
        EXPECT_TRUE(c.unsaved_changes());
    }
    w.mend_ai_scripts("Second");

    // No: the command goes on without saving.
    w.answers = {answer::no};
    c.new_campaign();
    EXPECT_EQ(owner_now(), 0);
    EXPECT_EQ(owner(stored(w.campaign_file("Second"))), 0) << "the change was not saved";
    EXPECT_TRUE(w.answers.empty());
}

TEST_F(Commands, FailingScriptsAskAndEachAnswerDoesItsOwnThing) {
    struct Row {
        bool ai_fails;
        int answer;
        bool saved;
        std::vector<std::string> script_log;
    };
    const Row rows[] = {
        {true, answer::yes, true, {}},
        {true, answer::no, false, {"ai dialog"}},
        {true, answer::cancel, false, {}},
        {false, answer::yes, true, {}},
        {false, answer::no, false, {"event dialog"}},
        {false, answer::cancel, false, {}},
    };
    new_and_save_as("Scripts");
    // A plan loaded and stored, which a save answered Yes empties.
    auto city = make_ref<RESOURCE>();
    city->set_id(4);
    c.campaign()->resource_map()->put_at(city, 2, 2);
    w.write_script("Scripts", "AI/garrison.txt", campaign_files::testing::garrison_plan("Hold"));
    c.save();
    ASSERT_EQ(stored(w.campaign_file("Scripts"))->master_garrison_event_list()->count(), 1);

    std::int32_t n = 10;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.ai_fails ? "ai" : "event") + " answer " + std::to_string(r.answer));
        edit(++n);
        if (r.ai_fails) {
            w.break_ai_scripts("Scripts");
            w.restore_event_script("Scripts");
        } else {
            w.mend_ai_scripts("Scripts");
            w.remove_event_script("Scripts");
        }
        w.answers = {r.answer};
        w.script_log.clear();
        w.boxes.clear();
        c.save();
        EXPECT_TRUE(asked("#SCRIPT_ERROR_PART_1="));
        EXPECT_EQ(w.script_log, r.script_log);
        EXPECT_EQ(c.unsaved_changes(), !r.saved);
        const Ref<CAMPAIGN> file = stored(w.campaign_file("Scripts"));
        EXPECT_EQ(owner(file) == n, r.saved);
        if (r.saved) {
            // The failing kind is stored empty, with stamp 0.
            if (r.ai_fails) {
                EXPECT_EQ(file->master_garrison_event_list()->count(), 0);
                EXPECT_EQ(file->ai_script_stamp_array()->item(0), 0);
            } else {
                EXPECT_EQ(file->event_script_stamp_array()->item(0), 0);
                EXPECT_EQ(file->ai_script_stamp_array()->item(0), w.script_file_time("Scripts", "AI/garrison.txt"));
            }
        }
        if (!r.saved) {
            EXPECT_GT(c.history().undo_count(), 0u) << "a refused save keeps the history";
        }
    }
}

TEST_F(Commands, AScriptThatCannotBeReadStopsTheSaveWithAnErrorBox) {
    new_and_save_as("Locked");
    edit(3);
    const Ref<CAMPAIGN> before = deep_copy(c.campaign());
    w.temp.write("ERROR/errorlog.txt", "");
    // A folder where the garrison plans should be: listed, but no file.
    std::filesystem::remove(w.temp.host(w.script("Locked", "AI/garrison.txt")));
    std::filesystem::create_directory(w.temp.host(w.script("Locked", "AI/garrison.txt")));
    c.save();
    EXPECT_NE(w.error_log().find("ai_script_integrity_verified"), std::string::npos);
    EXPECT_EQ(w.log_host.error_boxes.size(), 1u);
    EXPECT_TRUE(c.unsaved_changes());
    EXPECT_EQ(owner(stored(w.campaign_file("Locked"))), 0) << "nothing was stored";
    EXPECT_TRUE(deep_equal(c.campaign(), before)) << "the campaign is as it was";

    // Save As reloads into the new folder, whose script it cannot read: the
    // Save As is undone.
    std::filesystem::remove(w.temp.host(w.script("Locked", "AI/garrison.txt")));
    w.mend_ai_scripts("Locked");
    w.write_script("Copy", "AI/offensive.txt", "; no plans\n");
    std::filesystem::create_directories(w.temp.host(w.script("Copy", "AI/garrison.txt")));
    w.answers = {answer::no};  // keep the folder that is there
    w.chooser.push_back(w.campaign_file("Copy"));
    w.temp.write("ERROR/errorlog.txt", "");
    w.log_host.error_boxes.clear();
    c.save_as();
    EXPECT_NE(w.error_log().find("reload_and_wipe_out_problem_ai_scripts"), std::string::npos) << w.error_log();
    EXPECT_EQ(w.log_host.error_boxes.size(), 1u);
    EXPECT_FALSE(w.temp.exists("Campaigns/Copy.cgn"));
    EXPECT_EQ(c.file_name(), w.campaign_file("Locked"));
    EXPECT_EQ(c.campaign()->name(), "Locked");
}

TEST_F(Commands, AnUnreadableScriptStopsTheSaveWithAnErrorBox) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    new_and_save_as("Unreadable");
    edit(3);
    const Ref<CAMPAIGN> before = deep_copy(c.campaign());
    w.write_script("Unreadable", "AI/garrison.txt", "; no plans\n");
    std::filesystem::permissions(w.temp.host(w.script("Unreadable", "AI/garrison.txt")),
                                 std::filesystem::perms::none);
    c.save();
    EXPECT_NE(w.error_log().find("ai_script_integrity_verified"), std::string::npos);
    EXPECT_EQ(w.log_host.error_boxes.size(), 1u);
    EXPECT_EQ(owner(stored(w.campaign_file("Unreadable"))), 0) << "nothing was stored";
    EXPECT_TRUE(deep_equal(c.campaign(), before)) << "the campaign is as it was";
}

TEST_F(Commands, ProtectedNamesAndMissingCapitalsAreRefused) {
    new_and_save_as("Guarded");
    edit(3);

    // A country without a capital: both commands refuse before anything
    // else, Save As before its chooser.
    // Country 2 owns a tile and has no capital.
    const auto capitals_of_2 = [&] { return c.campaign()->country_array()->item(2)->capitals_list(); };
    capitals_of_2()->wipe_out();
    tile(c.campaign(), 1, 0).set_country_id(2);
    for (bool as : {false, true}) {
        w.boxes.clear();
        w.answers = {answer::ok};
        const std::size_t choosers = w.requests.size();
        as ? c.save_as() : c.save();
        ASSERT_EQ(w.boxes.size(), 1u);
        EXPECT_NE(w.boxes[0].text.find(w.texts.localized_text("#COUNTRY_CAPITAL_WARNING=")), std::string::npos);
        EXPECT_NE(w.boxes[0].text.find(w.texts.localized_text("#CHINA=")), std::string::npos);
        EXPECT_EQ(w.requests.size(), choosers);
    }
    EXPECT_TRUE(c.unsaved_changes());
    capitals_of_2()->extend(MAP_POSITION::make(5, 5));

    {
        std::ofstream ini(w.temp.host("editor.ini"), std::ios::app);
        ini << "\r\n#PROTECTED= Guarded.cgn\r\n";
    }
    w.answers = {answer::ok};
    w.boxes.clear();
    c.save();
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_NE(w.boxes[0].text.find("'Guarded.cgn' " + w.texts.localized_text("#PROTECTED=")), std::string::npos);
    EXPECT_TRUE(c.unsaved_changes());
    EXPECT_EQ(owner(stored(w.campaign_file("Guarded"))), 0);

    // Save As refuses the protected name after its chooser.
    w.answers = {answer::ok};
    w.chooser.push_back(w.campaign_file("Guarded"));
    w.boxes.clear();
    c.save_as();
    EXPECT_EQ(w.boxes.size(), 1u);
    EXPECT_TRUE(c.unsaved_changes());
    EXPECT_EQ(owner(stored(w.campaign_file("Guarded"))), 0);
}

TEST_F(Commands, AFailedWriteKeepsHistoryStateAndName) {
    new_and_save_as("Kept");
    edit(7);
    // Save As into a folder that does not exist: nothing can be written.
    const std::string unwritable = w.folders->execution_path() + "Missing\\Elsewhere.cgn";
    w.chooser.push_back(unwritable);
    c.save_as();
    EXPECT_EQ(c.file_name(), w.campaign_file("Kept"));
    EXPECT_EQ(w.title, w.campaign_file("Kept"));
    EXPECT_TRUE(c.unsaved_changes());
    EXPECT_EQ(c.history().undo_count(), 1u);
    EXPECT_NE(w.error_log().find("independent_store"), std::string::npos);

    // A plain Save whose folder went away.
    std::filesystem::remove_all(w.temp.host("Campaigns"));
    w.answers = {answer::yes};  // save without the scripts that went with it
    c.save();
    EXPECT_TRUE(c.unsaved_changes());
    EXPECT_EQ(c.history().undo_count(), 1u);
    c.undo();
    EXPECT_EQ(owner_now(), 0) << "the edit can still be undone";
}

TEST_F(Commands, SaveAsAsksBeforeReplacingAnotherFile) {
    new_and_save_as("Taken");
    c.new_campaign();
    edit(8);
    for (int a : {answer::no, answer::yes}) {
        w.chooser.push_back(w.campaign_file("Taken"));
        w.answers = {a};
        w.boxes.clear();
        c.save_as();
        ASSERT_EQ(w.boxes.size(), 1u);
        EXPECT_NE(w.boxes[0].text.find("'Taken.cgn'"), std::string::npos);
        EXPECT_EQ(owner(stored(w.campaign_file("Taken"))), a == answer::yes ? 8 : 0);
        EXPECT_EQ(c.unsaved_changes(), a == answer::no);
    }
    // Saving as the campaign's own file asks nothing.
    edit(9);
    w.chooser.push_back(w.campaign_file("Taken"));
    w.boxes.clear();
    w.answers = {answer::yes};  // the folder question of a campaign saved under its own name, if any
    c.save_as();
    EXPECT_FALSE(c.unsaved_changes());
    for (const Box& b : w.boxes) EXPECT_EQ(b.text.find("replace"), std::string::npos);
}

TEST_F(Commands, AFailedSaveAsLeavesEverythingAsItWas) {
    // Saved and unchanged, then saved again under a name whose file cannot be
    // written (its folder is missing); the campaign folder of that name
    // would be made in the campaigns folder first.
    new_and_save_as("Kept");
    const std::string title_before = w.title;
    const std::string name_before = c.campaign()->name();
    const auto failing = w.temp.host("Elsewhere/missing/Failing.cgn").string();
    const auto failing_folder = w.temp.host("Campaigns/_Failing");
    w.chooser.push_back(failing);
    c.save_as();
    const auto& reported = w.log_host.error_boxes;
    ASSERT_FALSE(reported.empty()) << "the failure is reported";
    EXPECT_NE(reported.back().text.find("was not created"), std::string::npos) << reported.back().text;
    EXPECT_EQ(w.title, title_before);
    EXPECT_EQ(c.file_name(), w.campaign_file("Kept"));
    EXPECT_EQ(c.campaign()->name(), name_before);
    EXPECT_FALSE(std::filesystem::exists(failing_folder)) << "no campaign folder is left behind";
    EXPECT_FALSE(c.unsaved_changes()) << "nothing was edited, so Exit asks nothing";

    // An edited campaign stays edited and keeps its own folder.
    edit(4);
    w.chooser.push_back(failing);
    c.save_as();
    EXPECT_TRUE(c.unsaved_changes());
    EXPECT_EQ(owner_now(), 4);
    EXPECT_TRUE(std::filesystem::exists(w.temp.host("Campaigns/_Kept/campaign.ini")));
}

TEST_F(Commands, AFailedSaveAsRemovesOnlyWhatItMade) {
    // A file of the designer's where the campaign folder would go, for a
    // first save and for a save under a new name.
    for (const bool first : {true, false}) {
        const std::string title = first ? "Mine" : "Theirs";
        c.new_campaign();
        if (!first) new_and_save_as("Older");
        w.temp.write("Campaigns/_" + title, "the designer's notes");
        const std::string name_before = c.file_name();
        const std::size_t errors = w.log_host.error_boxes.size();
        w.chooser.push_back(w.campaign_file(title));
        c.save_as();
        ASSERT_EQ(w.log_host.error_boxes.size(), errors + 1) << title;
        EXPECT_NE(w.log_host.error_boxes.back().text.find("_" + title), std::string::npos)
            << w.log_host.error_boxes.back().text;
        EXPECT_EQ(w.temp.read("Campaigns/_" + title), "the designer's notes") << title;
        EXPECT_FALSE(std::filesystem::exists(w.temp.host("Campaigns/" + title + ".cgn"))) << title;
        EXPECT_EQ(c.file_name(), name_before) << title;
    }

    // A folder of the name holding a file of the designer's: the Save As
    // copies into it (asked first), then cannot store (a folder stands in
    // the campaign file's place). What it added goes; the designer's file
    // stays.
    new_and_save_as("Kept");
    w.temp.write("Campaigns/_Shared/notes.txt", "mine");
    std::filesystem::create_directories(w.temp.host("Campaigns/Shared.cgn"));
    w.chooser.push_back(w.campaign_file("Shared"));
    w.answers = {answer::yes};
    c.save_as();
    EXPECT_EQ(c.file_name(), w.campaign_file("Kept"));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(w.temp.host("Campaigns/_Shared")))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(w.temp.read("Campaigns/_Shared/notes.txt"), "mine");
    EXPECT_TRUE(w.answers.empty());
}

TEST_F(Commands, ACampaignsFolderThatCannotBeMadeIsReportedAndNothingElseHappens) {
    c.new_campaign();
    edit(3);
    // A file in the campaigns folder's place: neither the superuser nor
    // anyone else can make the folder.
    w.temp.write("Campaigns", "not a folder");
    w.answers = {answer::no};  // Open's "save first?"
    c.save_as();
    c.open();
    ASSERT_EQ(w.log_host.error_boxes.size(), 2u);
    for (const Box& b : w.log_host.error_boxes) EXPECT_NE(b.text.find("Cannot create the folder"), std::string::npos) << b.text;
    EXPECT_TRUE(w.requests.empty()) << "no chooser was shown";
    EXPECT_EQ(owner_now(), 3);
    EXPECT_TRUE(c.unsaved_changes());
    EXPECT_EQ(w.temp.read("Campaigns"), "not a folder");
}

TEST_F(Commands, NamesUpToTheFileSystemsLimitSaveAndLongerOnesAreRefusedBeforeAnything) {
    const std::size_t limit = support::file_name_limit(w.temp.folder());
    // A title whose temporary name (name and suffix) would pass the limit.
    const std::string long_title(limit - 4 - 2, 't');
    c.new_campaign();
    edit(5);
    w.chooser.push_back(w.campaign_file(long_title));
    c.save_as();
    EXPECT_FALSE(c.unsaved_changes());
    EXPECT_EQ(owner(stored(w.campaign_file(long_title))), 5);
    EXPECT_TRUE(std::filesystem::is_directory(w.temp.host("Campaigns/_" + long_title)));

    const std::string too_long(limit - 4 + 1, 'u');
    edit(6);
    w.chooser.push_back(w.campaign_file(too_long));
    w.answers = {answer::ok};
    w.boxes.clear();
    c.save_as();
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_NE(w.boxes[0].text.find("File name too long"), std::string::npos) << w.boxes[0].text;
    EXPECT_TRUE(w.log_host.error_boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(w.temp.host("Campaigns/_" + too_long)));
    EXPECT_EQ(c.file_name(), w.campaign_file(long_title));
    EXPECT_TRUE(c.unsaved_changes());
}

TEST_F(Commands, OpenRefusalsKeepTheOpenCampaign) {
    new_and_save_as("Good");
    edit(2);
    // Save first? No, each time; OK to the error box.
    w.answers = {answer::no, answer::no, answer::ok, answer::no, answer::no};

    // Cancelled chooser.
    w.chooser.push_back(std::nullopt);
    c.open();
    EXPECT_EQ(owner_now(), 2);

    // A support file missing from the campaign folder.
    const auto ini = w.temp.host("Campaigns/_Good/campaign.ini");
    std::filesystem::rename(ini, ini.string() + ".away");
    w.chooser.push_back(w.campaign_file("Good"));
    w.boxes.clear();
    c.open();
    ASSERT_EQ(w.boxes.size(), 2u);
    EXPECT_NE(w.boxes[1].text.find("campaign.ini"), std::string::npos);
    EXPECT_NE(w.boxes[1].text.find(w.texts.localized_text("#CAMPAIGN_COULD_NOT_BE_LOADED=")), std::string::npos);
    EXPECT_EQ(owner_now(), 2);
    std::filesystem::rename(ini.string() + ".away", ini);

    // A file that holds no campaign.
    w.temp.write("Campaigns/Good.cgn", "not a campaign");
    w.chooser.push_back(w.campaign_file("Good"));
    c.open();
    EXPECT_NE(w.error_log().find("retrieve"), std::string::npos);
    EXPECT_EQ(owner_now(), 2);
    EXPECT_EQ(c.file_name(), w.campaign_file("Good"));
    EXPECT_TRUE(c.unsaved_changes());

    // A campaign whose tile map has a hole: the rules engine cannot take it.
    auto holed = campaign_of(3, 3);
    holed->tile_map()->items()[4] = Ref<GAME_OBJECT>{};
    ASSERT_TRUE(store::independent_store(*holed, w.campaign_file("Good")));
    w.temp.write("ERROR/errorlog.txt", "");
    w.chooser.push_back(w.campaign_file("Good"));
    c.open();
    EXPECT_NE(w.error_log().find("retrieve"), std::string::npos);
    EXPECT_EQ(owner_now(), 2);
    EXPECT_EQ(c.campaign()->tile_map()->width(), 10);
    EXPECT_TRUE(w.answers.empty());
}

