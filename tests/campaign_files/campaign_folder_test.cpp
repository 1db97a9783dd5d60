/*
 * Tests for setting up the per-campaign folder Campaigns\_<title> and for carrying script date
 * stamps across a save. CampaignFolderTest calls set_campaign_file_directory_structure with a new
 * file name and the previous one, where an empty previous name means a campaign never stored. The
 * ProgramFolder host records message boxes, answers them from a scripted queue and records
 * status-bar texts. Stamps holds a small campaign whose AI and event stamp arrays the routines
 * either clear to 0, carry over or leave alone on failure. DateStampTest fills _Spring with
 * scripts dated 1000 and _Summer with the same scripts dated 2000, so a carried stamp shows up as
 * 2000.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "campaign_files/campaign_folder_setup.hpp"
#include "campaign_files/script_date_stamps.hpp"
#include "script_files.hpp"
#include "fixture.hpp"
#include "test_tables.hpp"

using namespace campaign_files;
using campaign_files::testing::ProgramFolder;
using campaign_files::testing::set_time;
using model::ARRAY;
using model::Ref;

namespace {

// The campaign.ini that a new or taken-over folder receives: four keys, each set to 0, with CRLF
// line ends.
const std::string initial_ini =
    "#CUSTOM_BITMAPS= 0\r\n#CUSTOM_INTERFACE= 0\r\n#CUSTOM_SOUND= 0\r\n#CUSTOM_LOCALIZATION= 0\r\n";

// Lists every file and folder below relative, recursively, as paths relative to it, sorted so the
// order is fixed.
std::vector<std::string> tree(const TempFolder& t, const std::string& relative) {
    std::vector<std::string> names;
    const auto root = t.host(relative);
    for (auto& e : std::filesystem::recursive_directory_iterator(root))
        names.push_back(std::filesystem::relative(e.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

// The campaign whose stamps the routines set.
struct Stamps {
    // A 2-by-2 map is enough, because only the stamp arrays matter here.
    Ref<model::CAMPAIGN> campaign = campaign_files::testing::new_test_campaign(campaign_files::testing::small_default_tables(), 2, 2);
    Ref<ARRAY<std::int32_t>> ai = campaign->ai_script_stamp_array();
    Ref<ARRAY<std::int32_t>> event = campaign->event_script_stamp_array();
    // Puts v at every index from lower to upper inclusive, in both arrays.
    void fill(std::int32_t v) {
        for (std::int32_t i = ai->lower(); i <= ai->upper(); ++i) ai->put(v, i);
        for (std::int32_t i = event->lower(); i <= event->upper(); ++i) event->put(v, i);
    }
    bool all(std::int32_t v) const {
        for (auto i : ai->items())
            if (i != v) return false;
        for (auto i : event->items())
            if (i != v) return false;
        return true;
    }
};

class CampaignFolderTest : public ::testing::Test {
protected:
    // Call it with an empty old_name for a campaign that was never stored.
    bool prepare(const std::string& new_name, const std::string& old_name) {
        return set_campaign_file_directory_structure(p.context(), *stamps.campaign, new_name, old_name);
    }
    // A campaign file name in some folder of the user's; only its title counts.
    std::string user_file(const std::string& name) const { return "/home/user/maps/" + name; }

    ProgramFolder p;
    TempFolder& t = p.temp;
    Stamps stamps;
};

}  // namespace

// The title is what follows the last separator, slash or backslash, minus its last four
// characters, whatever they are. "Springxcgn" gives "Spring", and "a.c" is only three characters
// long, so it gives "".
TEST(CampaignTitle, DropsFolderAndLastFourCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Game\\Campaigns\\Spring.cgn", "Spring"},
        {"Springxcgn", "Spring"},
        {"/home/user/Spring.cgn", "Spring"},
        {"Spring.cgn", "Spring"},
        {"a.c", ""},
    };
    for (const auto& [name, title] : cases) EXPECT_EQ(campaign_title(name), title) << name;
}

TEST(CampaignFolders, NameFromTheProgramTextsOnly) {
    // The folder joins the program folder, the campaigns folder name, "\_" and the title with
    // backslashes. The relative form leaves out the program folder.
    CampaignFolders folders("/opt/editor/", "Campaigns");
    EXPECT_EQ(folders.campaign_folder("D:\\A\\Spring.cgn"), "/opt/editor/Campaigns\\_Spring\\");
    EXPECT_EQ(folders.relative_campaign_folder("Spring"), "Campaigns\\_Spring");
    // Refused names: parent references, either separator, an absolute path, and "x..y", which
    // contains ".." without any separator. "." is accepted.
    for (const char* refused : {"..", "..\\..", "a/b", "Camp\\aigns", "x..y", "/tmp"}) {
        EXPECT_FALSE(CampaignFolders::campaigns_folder_name_accepted(refused)) << refused;
        EXPECT_THROW(CampaignFolders("/opt/editor/", refused), support::Failure) << refused;
    }
    for (const char* accepted : {"Campaigns", "My Campaigns", "."})
        EXPECT_TRUE(CampaignFolders::campaigns_folder_name_accepted(accepted)) << accepted;
}

TEST_F(CampaignFolderTest, NeverStoredCampaignGetsIniAndTemplates) {
    t.write("Templates/AI/garrison.txt", "#GARRISON\r\n");
    t.write("Templates/Events/convoy.txt", "#CONVOY\r\n");
    t.write("Templates/Events/Thumbs.db", "x");
    t.write("Templates/Events/THUMBS.DB", "x");
    t.write("Templates/Events/Thumbs.db.txt", "kept");
    // The campaigns folder exists but _Spring does not, so the folder counts as new.
    t.write("Campaigns/.keep", "");
    // The non-zero stamps must come out 0 once a new folder is set up.
    stamps.fill(77);

    ASSERT_TRUE(prepare(user_file("Spring.cgn"), ""));

    EXPECT_EQ(t.read("Campaigns/_Spring/campaign.ini"), initial_ini);
    EXPECT_EQ(tree(t, "Campaigns/_Spring"),
              (std::vector<std::string>{"Scripts", "Scripts/AI", "Scripts/AI/garrison.txt", "Scripts/Events",
                                        "Scripts/Events/Thumbs.db.txt", "Scripts/Events/convoy.txt", "campaign.ini"}));
    EXPECT_EQ(t.read("Campaigns/_Spring/Scripts/AI/garrison.txt"), "#GARRISON\r\n");
    EXPECT_TRUE(stamps.all(0));
    EXPECT_TRUE(p.host.boxes.empty());
    ASSERT_FALSE(p.host.status.empty());
    // Texts are shown during the copy, and the last one clears the bar.
    EXPECT_EQ(p.host.status.back(), "") << "the status bar is cleared after the copy";
    // The file being copied, as a host path.
    EXPECT_NE(std::find(p.host.status.begin(), p.host.status.end(), t.path().string() + "/Templates/AI/garrison.txt"),
              p.host.status.end());
}

TEST_F(CampaignFolderTest, ExistingFolderIsTakenOverAndGetsMissingIniOnly) {
    t.write("Templates/AI/garrison.txt", "template");
    t.write("Campaigns/_Spring/Scripts/AI/garrison.txt", "own");
    stamps.fill(5);
    ASSERT_TRUE(prepare(user_file("Spring.cgn"), ""));
    // An existing _Spring is taken over as it is: the template is not copied over its own script.
    EXPECT_EQ(t.read("Campaigns/_Spring/Scripts/AI/garrison.txt"), "own") << "no templates over a taken-over folder";
    EXPECT_EQ(t.read("Campaigns/_Spring/campaign.ini"), initial_ini) << "a folder without campaign.ini gets one";
    EXPECT_TRUE(p.host.boxes.empty());
    EXPECT_TRUE(stamps.all(0));

    // An existing campaign.ini is never rewritten, even when it lacks keys.
    t.write("Campaigns/_Summer/campaign.ini", "#CUSTOM_BITMAPS= 1\r\n");
    ASSERT_TRUE(prepare(user_file("Summer.cgn"), ""));
    EXPECT_EQ(t.read("Campaigns/_Summer/campaign.ini"), "#CUSTOM_BITMAPS= 1\r\n");
}

// The folder depends on the title only: saving under the same name, or under
// the same name in another folder, creates and copies nothing.
TEST_F(CampaignFolderTest, SameTitleCopiesNothing) {
    // The script's time (1000) equals its AI stamp, so a stamp that was kept stays 1000.
    t.write("Campaigns/_Spring/campaign.ini", "#CUSTOM_BITMAPS= 0\r\n");
    t.write("Campaigns/_Spring/Scripts/AI/garrison.txt", "#GARRISON= 1\r\n");
    set_time(t, "Campaigns/_Spring/Scripts/AI/garrison.txt", 1000);
    stamps.ai->put(1000, 0);
    for (const auto& [new_name, old_name] :
         {std::pair{"D:\\A\\Spring.cgn", "D:\\A\\Spring.cgn"}, std::pair{"D:\\B\\Spring.cgn", "D:\\A\\Spring.cgn"}}) {
        ASSERT_TRUE(prepare(new_name, old_name));
        EXPECT_TRUE(p.host.boxes.empty()) << new_name;
        EXPECT_EQ(t.read("Campaigns/_Spring/Scripts/AI/garrison.txt"), "#GARRISON= 1\r\n");
        EXPECT_EQ(tree(t, "Campaigns"),
                  (std::vector<std::string>{"_Spring", "_Spring/Scripts", "_Spring/Scripts/AI",
                                            "_Spring/Scripts/AI/garrison.txt", "_Spring/campaign.ini"}));
        EXPECT_EQ(stamps.ai->item(0), 1000) << "an unchanged script stays loaded";
    }
}

TEST_F(CampaignFolderTest, NewTitleCopiesTheWholeFolder) {
    t.write("Campaigns/_Spring/campaign.ini", "#CUSTOM_BITMAPS= 1\r\n");
    t.write("Campaigns/_Spring/Scripts/AI/fleet.txt", "fleet");
    // Built with an explicit length of 4 so the NUL byte stays part of the content.
    t.write("Campaigns/_Spring/Bitmaps/tile_sprites.bmp", std::string("BM\0\1", 4));
    t.write("Campaigns/_Spring/localization.txt", "#UK= Britain\r\n");
    // A new title with an old one copies the whole old folder, bitmaps and ini included, so both
    // trees are equal.
    ASSERT_TRUE(prepare(user_file("Summer.cgn"), user_file("Spring.cgn")));
    EXPECT_EQ(tree(t, "Campaigns/_Summer"), tree(t, "Campaigns/_Spring"));
    EXPECT_EQ(t.read("Campaigns/_Summer/Bitmaps/tile_sprites.bmp"), std::string("BM\0\1", 4));
    EXPECT_EQ(t.read("Campaigns/_Summer/campaign.ini"), "#CUSTOM_BITMAPS= 1\r\n");
    EXPECT_EQ(t.read("Campaigns/_Spring/Scripts/AI/fleet.txt"), "fleet") << "the old folder stays";
    EXPECT_TRUE(p.host.boxes.empty());
}

TEST_F(CampaignFolderTest, ExistingFolderOfNewTitleAsksFirst) {
    t.write("Campaigns/_Spring/campaign.ini", initial_ini);
    t.write("Campaigns/_Spring/Scripts/AI/fleet.txt", "short");
    // Rebuilds _Summer with a fleet.txt whose text differs from _Spring's "short", so a copy over
    // it can be seen.
    auto make_summer = [&] {
        std::filesystem::remove_all(t.host("Campaigns/_Summer"));
        t.write("Campaigns/_Summer/Scripts/AI/fleet.txt", "a much longer fleet script");
        t.write("Campaigns/_Summer/Scripts/AI/own.txt", "own");
    };

    make_summer();
    stamps.fill(9);
    // Answering no keeps the existing files, yet the stamps are still cleared and a missing
    // campaign.ini is added.
    p.host.answers = {box::no};
    ASSERT_TRUE(prepare(user_file("Summer.cgn"), user_file("Spring.cgn")));
    ASSERT_EQ(p.host.boxes.size(), 1u);
    // The text ends in a tab and a newline, and the caption is the test program's title.
    EXPECT_EQ(p.host.boxes[0].text, "The campaign folder exists. Overwrite its files?\t\n");
    EXPECT_EQ(p.host.boxes[0].caption, "Test Editor");
    EXPECT_EQ(p.host.boxes[0].style, box::yes_no_warning);
    EXPECT_EQ(t.read("Campaigns/_Summer/Scripts/AI/fleet.txt"), "a much longer fleet script");
    EXPECT_EQ(t.read("Campaigns/_Summer/campaign.ini"), initial_ini) << "the folder it keeps gets a campaign.ini";
    EXPECT_TRUE(stamps.all(0));

    make_summer();
    // Answering yes copies _Spring's fleet.txt over _Summer's but leaves own.txt, so the copy does
    // not delete extra files.
    p.host.answers = {box::yes};
    ASSERT_TRUE(prepare(user_file("Summer.cgn"), user_file("Spring.cgn")));
    // The count is cumulative: the first box plus this one.
    EXPECT_EQ(p.host.boxes.size(), 2u);
    EXPECT_EQ(t.read("Campaigns/_Summer/Scripts/AI/fleet.txt"), "short");
    EXPECT_EQ(t.read("Campaigns/_Summer/Scripts/AI/own.txt"), "own");
    EXPECT_EQ(t.read("Campaigns/_Summer/campaign.ini"), initial_ini);
}

TEST_F(CampaignFolderTest, FailureIsReportedAndLeavesStamps) {
    // The campaigns folder is a file: no campaign folder can be made in it.
    t.write("Campaigns", "not a folder");
    // The stamps must stay at 3 after each failure.
    stamps.fill(3);
    EXPECT_FALSE(prepare(user_file("Spring.cgn"), ""));
    EXPECT_TRUE(stamps.all(3));
    EXPECT_NE(p.error_log().find("FAILED(set_campaign_file_directory_structure)"), std::string::npos);
    EXPECT_EQ(p.log_host.error_boxes.size(), 1u);

    // A file that cannot be copied over (a folder of that name is in the way).
    std::filesystem::remove(t.host("Campaigns"));
    t.write("Campaigns/_Spring/Scripts/AI/fleet.txt", "fleet");
    // A folder named fleet.txt in the target blocks the copy of the file of that name.
    t.write("Campaigns/_Summer/Scripts/AI/fleet.txt/inner", "x");
    p.host.answers = {box::yes};
    EXPECT_FALSE(prepare(user_file("Summer.cgn"), user_file("Spring.cgn")));
    EXPECT_TRUE(stamps.all(3));
    EXPECT_NE(p.error_log().find("FAILED(recursive_directory_copy)"), std::string::npos);
    // The status bar is cleared even when the copy fails.
    EXPECT_EQ(p.host.status.back(), "");
}

TEST_F(CampaignFolderTest, CopyOfAMissingFolderCopiesNothing) {
    create_folder(t.file("target"));
    // A missing source raises no failure.
    recursive_directory_copy(p.host, t.file("missing"), t.file("target"));
    EXPECT_TRUE(tree(t, "target").empty());
}

TEST_F(CampaignFolderTest, LinkedFoldersAreNotFollowed) {
    t.write("source/a.txt", "a");
    // A link back to its own parent would make the copy recurse forever if it were followed. It is
    // not even copied as a link.
    std::filesystem::create_directory_symlink(t.host("source"), t.host("source/loop"));
    create_folder(t.file("target"));
    recursive_directory_copy(p.host, t.file("source"), t.file("target"));
    EXPECT_EQ(tree(t, "target"), std::vector<std::string>{"a.txt"});
}

// --- script date stamps ------------------------------------------------------

class DateStampTest : public CampaignFolderTest {
protected:
    void SetUp() override {
        for (const char* family : {"AI", "Events"}) {
            const auto& names = std::string(family) == "AI"
                                    ? std::vector<std::string>{"garrison.txt", "offensive.txt", "fleet.txt"}
                                    : std::vector<std::string>{"convoy.txt", "belligerence.txt"};
            for (const auto& name : names) {
                for (const char* folder : {"_Spring", "_Summer"}) {
                    const std::string path = std::string("Campaigns/") + folder + "/Scripts/" + family + "/" + name;
                    t.write(path, name);
                    // _Spring's scripts are dated 1000 and _Summer's 2000.
                    set_time(t, path, std::string(folder) == "_Spring" ? 1000 : 2000);
                }
            }
        }
    }
};

TEST_F(DateStampTest, CarriedOverOnlyForUnchangedScripts) {
    stamps.ai->put(1000, 0);  // garrison.txt unchanged since it was loaded
    stamps.ai->put(999, 7);   // fleet.txt changed since
    stamps.ai->put(1000, 1);  // fortification.txt: no file at all
    stamps.event->put(1000, 0);
    // The old file name comes first and the new one second: stamps are compared with the old
    // folder and take their times from the new one.
    set_ai_date_stamps(*stamps.campaign, p.folders, user_file("Spring.cgn"), user_file("Summer.cgn"));
    // Stamp 1000 equals garrison.txt's time in _Spring, so it becomes the copy's time in _Summer,
    // 2000.
    EXPECT_EQ(stamps.ai->item(0), 2000) << "the time of the copy in the new folder";
    // 999 differs from the old folder's 1000, so the script will be read again.
    EXPECT_EQ(stamps.ai->item(7), 0);
    EXPECT_EQ(stamps.ai->item(1), 0) << "a missing script is read again, and is no failure";
    EXPECT_EQ(stamps.ai->item(2), 0) << "0 stays 0";
    EXPECT_EQ(stamps.event->item(0), 1000) << "the event stamps are another family";

    set_event_date_stamps(*stamps.campaign, p.folders, user_file("Spring.cgn"), user_file("Summer.cgn"));
    EXPECT_EQ(stamps.event->item(0), 2000);
}

TEST_F(DateStampTest, ChangedScriptUnderTheSameNameIsReadAgain) {
    stamps.ai->put(900, 2);   // offensive.txt changed after it was loaded
    stamps.ai->put(1000, 0);  // garrison.txt did not
    // Same old and new name: 900 differs from the file's 1000 and is cleared, while 1000 is kept.
    set_ai_date_stamps(*stamps.campaign, p.folders, user_file("Spring.cgn"), user_file("Spring.cgn"));
    EXPECT_EQ(stamps.ai->item(2), 0);
    EXPECT_EQ(stamps.ai->item(0), 1000);
}

TEST_F(DateStampTest, ResetTouchesOneFamily) {
    stamps.fill(4);
    reset_ai_date_stamps(*stamps.campaign);
    // The AI array has 11 entries and the event array 20, and only the AI ones are cleared.
    EXPECT_EQ(stamps.ai->items(), std::vector<std::int32_t>(11, 0));
    EXPECT_EQ(stamps.event->items(), std::vector<std::int32_t>(20, 4));
    reset_event_date_stamps(*stamps.campaign);
    EXPECT_TRUE(stamps.all(0));
}
