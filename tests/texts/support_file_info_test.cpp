/*
 * Checks the fixed lists of support files that a program folder and a campaign folder must hold,
 * and the checks that walk them. files() gives each list, and the two id-constant tables give the
 * script names that must appear in them. support_files_verified walks a list in order, stops at
 * the first entry it cannot find and leaves a "Could not find" message naming that path with
 * forward slashes. One test overrides n to record the paths passed to it without touching the
 * disk; the others build real folders in a TempFolder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "texts/ai_script_id_constants.hpp"
#include "texts/application_support_file_info.hpp"
#include "texts/campaign_support_file_info.hpp"
#include "texts/event_script_id_constants.hpp"
#include "shell/temp_folder.hpp"

using namespace texts;

namespace {

// Compares whole entries exactly, case included.
bool contains(std::span<const std::string_view> list, std::string_view entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

// A program folder with every file of the list except the libraries.
void make_program_folder(const TempFolder& t) {
    // Entries keep the list's backslash separators. The .dll libraries are left out because the
    // check does not ask for them.
    for (std::string_view entry : texts::APPLICATION_SUPPORT_FILE_INFO::files())
        if (!entry.ends_with(".dll")) t.write(std::string(entry), "x");
}

// Refuses the files whose full paths end in one of the given entries, and
// records what it was asked.
class RefusingSupportFiles : public texts::APPLICATION_SUPPORT_FILE_INFO {
public:
    explicit RefusingSupportFiles(std::set<std::string> refused) : refused_(std::move(refused)) {}
    // Records every path received, in order, and refuses a path that ends with any refused entry;
    // an empty set accepts all.
    bool n(const std::string& full_path) override {
        asked.push_back(full_path);
        for (const auto& r : refused_)
            if (full_path.ends_with(r)) return false;
        return true;
    }
    std::vector<std::string> asked;

private:
    std::set<std::string> refused_;
};

}  // namespace

TEST(SupportFileLists, Shape) {
    const auto& app = texts::APPLICATION_SUPPORT_FILE_INFO::files();
    const auto& campaign = texts::CAMPAIGN_SUPPORT_FILE_INFO::files();
    // Counts distinct entries: 98 in the program list and 31 in the campaign list.
    EXPECT_EQ(std::set<std::string_view>(app.begin(), app.end()).size(), 98u);
    EXPECT_EQ(std::set<std::string_view>(campaign.begin(), campaign.end()).size(), 31u);
    for (std::size_t i = 0; i < app.size(); ++i) {
        const bool sheet = app[i].starts_with("Bitmaps\\") && app[i].ends_with(".bmp");
        EXPECT_EQ(sheet, i < texts::APPLICATION_SUPPORT_FILE_INFO::sprite_sheet_count) << app[i];
    }
    EXPECT_EQ(app[49], "Snf\\unit.snf");
    EXPECT_EQ(app[61], "localization.txt");
    EXPECT_EQ(app[92], "editor.ini");
    EXPECT_EQ(app[97], "zlib1.dll");
    EXPECT_EQ(campaign[30], "campaign.ini");
}

TEST(ScriptFileNames, ByIdAndInTheLists) {
    using texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names;
    using texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names;
    EXPECT_EQ(ai_script_file_names[8], "purchase.txt");
    EXPECT_EQ(ai_script_file_names[9], "diplomacy.txt");
    EXPECT_EQ(ai_script_file_names[10], "research.txt");
    EXPECT_EQ(event_script_file_names[15], "belligerence.txt");
    EXPECT_EQ(event_script_file_names[19], "decision.txt");

    const auto& app = texts::APPLICATION_SUPPORT_FILE_INFO::files();
    const auto& campaign = texts::CAMPAIGN_SUPPORT_FILE_INFO::files();
    for (auto name : ai_script_file_names) {
        EXPECT_TRUE(contains(app, "Templates\\AI\\" + std::string(name))) << name;
        EXPECT_TRUE(contains(campaign, "Scripts\\AI\\" + std::string(name))) << name;
    }
    for (auto name : event_script_file_names) {
        const bool listed = name != "belligerence.txt";  // no list requires it
        EXPECT_EQ(contains(app, "Templates\\Events\\" + std::string(name)), listed) << name;
        EXPECT_EQ(contains(campaign, "Scripts\\Events\\" + std::string(name)), listed) << name;
    }
}

TEST(ApplicationSupportFiles, CheckOfTheProgramFolder) {
    TempFolder t;
    make_program_folder(t);
    texts::APPLICATION_SUPPORT_FILE_INFO info;
    EXPECT_TRUE(info.support_files_verified(t.folder())) << info.last_support_file_error_string();
    EXPECT_EQ(info.last_support_file_error_string(), "") << "a passing check sets nothing";

    // A folder in place of a file counts as missing. Both files are gone, but the message names
    // the bitmap because the walk stops at the first miss and the sprite sheets come first, while
    // editor.ini is at index 92.
    std::filesystem::remove(t.host("Bitmaps/tile_outline.bmp"));
    std::filesystem::create_directory(t.host("Bitmaps/tile_outline.bmp"));  // a folder is no file
    std::filesystem::remove(t.host("editor.ini"));
    EXPECT_FALSE(info.support_files_verified(t.folder()));
    EXPECT_EQ(info.last_support_file_error_string(),
              "Could not find " + t.path().string() + "/Bitmaps/tile_outline.bmp");
}

TEST(ApplicationSupportFiles, StopsAtTheFirstRefusalInListOrder) {
    RefusingSupportFiles info({"Inf\\build.inf", "Snf\\rail.snf"});
    EXPECT_FALSE(info.support_files_verified("C:\\Game\\"));
    EXPECT_EQ(info.last_support_file_error_string(), "Could not find C:/Game/Snf/rail.snf");
    ASSERT_EQ(info.asked.size(), 43u);
    EXPECT_EQ(info.asked.front(), "C:\\Game\\Bitmaps\\activation_sprites.bmp");
    EXPECT_EQ(info.asked.back(), "C:\\Game\\Snf\\rail.snf");

    RefusingSupportFiles all_accepted({});
    EXPECT_TRUE(all_accepted.support_files_verified("C:\\Game\\"));
    EXPECT_EQ(all_accepted.asked.size(), 93u) << "the five libraries are part of the platform";
}

TEST(CampaignSupportFiles, CheckOfACampaignFolder) {
    TempFolder t;
    for (std::string_view entry : texts::CAMPAIGN_SUPPORT_FILE_INFO::files())
        t.write("Campaigns/_MyCampaign/" + std::string(entry), "");
    // The folder is given with backslashes and a trailing separator; the cases below also give it
    // with the host's forward slashes.
    const std::string folder = t.file("Campaigns\\_MyCampaign\\");
    texts::CAMPAIGN_SUPPORT_FILE_INFO info;
    EXPECT_TRUE(info.support_files_verified(folder)) << "belligerence.txt is not required";

    struct Case {
        std::vector<std::string> removed;
        std::string message;
    };
    const std::string shown = t.path().string() + "/Campaigns/_MyCampaign/";
    // Each message names the removed file that comes first in list order:
    // Scripts\Events\convoy.txt before Scripts\AI\garrison.txt, and purchase.txt before
    // diplomacy.txt.
    const Case cases[] = {
        {{"campaign.ini"}, "Could not find " + shown + "campaign.ini"},
        {{"Scripts/AI/garrison.txt", "Scripts/Events/convoy.txt"}, "Could not find " + shown + "Scripts/Events/convoy.txt"},
        {{"Scripts/AI/purchase.txt", "Scripts/AI/diplomacy.txt"}, "Could not find " + shown + "Scripts/AI/purchase.txt"},
    };
    for (const auto& c : cases) {
        // Removed files are moved aside to kept, replacing the one moved there before, and are
        // written again empty after the case, so each case starts from a complete folder.
        for (const auto& r : c.removed) std::filesystem::rename(t.host("Campaigns/_MyCampaign/" + r), t.host("kept"));
        texts::CAMPAIGN_SUPPORT_FILE_INFO check;
        EXPECT_FALSE(check.support_files_verified(folder));
        EXPECT_EQ(check.last_support_file_error_string(), c.message);
        // The host's own separators name the same folder.
        EXPECT_FALSE(check.support_files_verified(t.path().string() + "/Campaigns/_MyCampaign/"));
        EXPECT_EQ(check.last_support_file_error_string(), c.message);
        for (const auto& r : c.removed) t.write("Campaigns/_MyCampaign/" + r, "");
    }
}
