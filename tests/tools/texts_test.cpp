// The generated localization.txt, read back by the editor's own text table.
#include <gtest/gtest.h>

#include <string>

#include "shell/application_text.hpp"
#include "texts/localization_keys.hpp"
#include "texts/text_directory_file_support.hpp"
#include "common/program_files.hpp"
#include "common/text_table.hpp"
#include "tools/program_folder.hpp"

namespace {

using tools::testing::program_file;

// The start-up check must pass before loading; after loading, the list must hold exactly one text
// per key, and an empty text fails with its key named.
TEST(Texts, PassTheStartUpCheckAndLoadEveryKey) {
    shell::APPLICATION_TEXT table;
    ASSERT_TRUE(table.localization_text_verified(program_file("localization.txt")))
        << table.last_localization_text_error_string();
    table.load_localization_text(program_file("localization.txt"));
    ASSERT_EQ(table.localized_text_list().size(), texts::localization_key_count);
    for (std::size_t i = 0; i < texts::localization_key_count; ++i)
        EXPECT_FALSE(table.localized_text_list()[i].empty()) << texts::localization_keys()[i];
}

// first_line_with_key returns the index of the first line that holds the key, or nothing; that
// line must begin with the key.
TEST(Texts, EveryKeyIsServedByItsOwnLine) {
    // The first line that holds a key is that key's line: no text quotes
    // another key, so no key takes its text from a neighbour.
    const auto lines = texts::TEXT_DIRECTORY_FILE_SUPPORT::file_lines(program_file("localization.txt"));
    for (std::string_view key : texts::localization_keys()) {
        const auto line = texts::TEXT_DIRECTORY_FILE_SUPPORT::first_line_with_key(lines, key);
        ASSERT_TRUE(line) << key;
        EXPECT_TRUE(lines[*line].starts_with(key)) << key << " is found in: " << lines[*line];
    }
}

// Keys carry their equals sign, as in the data; these rows pin sample texts across several dialogs
// and messages.
TEST(Texts, CaptionsAndMessagesFromTheData) {
    shell::APPLICATION_TEXT table;
    table.load_localization_text(program_file("localization.txt"));
    struct Row {
        const char* key;
        const char* text;
    };
    const Row rows[] = {
        {"#EDITOR_TITLE=", "Harkmoor Campaign Editor"},
        {"#OK=", "OK"},
        {"#EXIT=", "Exit"},
        {"#CAMPAIGNS=", "Campaigns"},
        {"#COUNTRY_DATA_TEXT_16=", "Initial Military Production Points (MPP)"},
        {"#COMBAT_TARGET_TEXT_29=", "Demoralization (%)"},
        {"#ECONOMY_TEXT_4=", "Days per Turn"},
        {"#SCRIPT_TEXT_3=", "*Script contains errors.  Click Update for more information"},
        {"#DESERT=", "Desert"},
        {"#PROPERTIES=", "Properties"},
        {"#LEVEL=", "Level"},
    };
    for (const Row& row : rows) EXPECT_EQ(table.localized_text(row.key), row.text) << row.key;
}

// The diplomacy dialog's cost lines of a major read as those of a minor.
TEST(Texts, TheMajorsInfluenceCostsNameTheirMinorsWords) {
    shell::APPLICATION_TEXT table;
    table.load_localization_text(program_file("localization.txt"));
    // Replaces the seven characters of the first "(Minor)" with "(Major)", so a minor's line "Cost
    // (Minor)" must equal the major's line "Cost (Major)".
    const auto major_of = [](std::string minor) { return minor.replace(minor.find("(Minor)"), 7, "(Major)"); };
    EXPECT_EQ(table.localized_text("#DIPLOMACY_TEXT_12="), major_of(table.localized_text("#DIPLOMACY_TEXT_10=")));
    EXPECT_EQ(table.localized_text("#DIPLOMACY_TEXT_13="), major_of(table.localized_text("#DIPLOMACY_TEXT_11=")));
}

TEST(Texts, PiecesReadAsSentencesWhenPutTogether) {
    // Texts the editor joins with its own separators must not bring their own.
    shell::APPLICATION_TEXT table;
    table.load_localization_text(program_file("localization.txt"));
    auto t = [&](const char* key) { return table.localized_text(key); };
    // Each line joins texts with the editor's separators and compares the whole result, so a stray
    // blank or colon in any one text shows up.
    EXPECT_EQ(t("#ECONOMY_TEXT_4=") + " (" + t("#SPRING=") + ")", "Days per Turn (Spring)");
    EXPECT_EQ(t("#LEVEL=") + "-1 (%)", "Level-1 (%)");
    EXPECT_EQ(t("#DIPLOMACY_TEXT_4=") + ":  " + t("#PA_AXIS="), "Alignment:  Axis");
    EXPECT_EQ(t("#PROPERTIES_TEXT_2=") + " (" + t("#PROPERTIES_TEXT_6=") + ")", "Strength (Aircraft)");
    EXPECT_EQ(t("#LEFT_CLICK_TO_REMOVE=") + ", " + t("#RIGHT_CLICK_TO_CANCEL="),
              "Left click to remove, Right click to cancel");
    // These texts are shown with a colon that the editor adds, so none may end in one itself.
    for (const char* key : {"#OWNER=", "#CONTROLLER=", "#BRUSH=", "#TYPE=", "#MOVEMENT_COST=", "#ERROR=", "#WARNING=",
                            "#DIPLOMACY_TEXT_4=", "#DIPLOMACY_TEXT_5="})
        EXPECT_NE(t(key).back(), ':') << key << " is followed by the editor's own colon";
}

// Each mutation of the clean data must produce a message naming its problem: swapped first entries
// name the first expected key, a number sign in a text is reported, a missing last entry names
// that key, and a ".." campaigns folder names "#CAMPAIGNS=".
TEST(Texts, DataProblemsAreNamed) {
    auto entries = tools::read_text_table(tools::read_source_file(tools::testing::tools_data() / "localization_en.txt"));
    ASSERT_EQ(tools::text_table_problem(entries), "");

    auto swapped = entries;
    std::swap(swapped[0], swapped[1]);
    EXPECT_NE(tools::text_table_problem(swapped).find("expected #EDITOR_TITLE="), std::string::npos);

    auto quoting = entries;
    quoting[5].text = "See #EXIT= first";
    EXPECT_NE(tools::text_table_problem(quoting).find("number sign"), std::string::npos);

    auto short_of_one = entries;
    short_of_one.pop_back();
    EXPECT_NE(tools::text_table_problem(short_of_one).find("#SETTINGS_MENU_TEXT_3="), std::string::npos);

    auto folder = entries;
    for (auto& e : folder)
        if (e.key == "#CAMPAIGNS=") e.text = "..";
    EXPECT_NE(tools::text_table_problem(folder).find("#CAMPAIGNS="), std::string::npos);

    // The second line does not begin with a number sign, so parsing throws rather than skipping
    // it.
    EXPECT_THROW(tools::read_text_table("#OK= OK\nnot a key line\n"), std::runtime_error);
}

// The generated program folder must hold both the Campaigns and ERROR folders.
TEST(Texts, CampaignsFolderIsMade) {
    EXPECT_TRUE(std::filesystem::is_directory(tools::testing::program_folder() / "Campaigns"));
    EXPECT_TRUE(std::filesystem::is_directory(tools::testing::program_folder() / "ERROR"));
}

}  // namespace
