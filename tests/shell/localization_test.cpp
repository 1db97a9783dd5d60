/*
 * Exercises the fixed list of localization keys and APPLICATION_TEXT, which checks
 * localization.txt for every key, loads one text per list position and lets a campaign's file
 * override single keys. It also covers the name tables indexed by model ids. full_text_file builds
 * the test input: each key's text is the key's own name without the # and the =, so an expected
 * text can be read off its key, and leaving keys out makes the check fail. Each test writes its
 * files into its own temporary folder.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/ids.hpp"
#include "shell/application_text.hpp"
#include "support/failure.hpp"
#include "texts/localization_keys.hpp"
#include "texts/localized_id_names.hpp"
#include "temp_folder.hpp"

using namespace shell;

namespace {

// "#CHINA=" -> "CHINA"
std::string name_of(std::string_view key) { return std::string(key.substr(1, key.size() - 2)); }

// A text file with one line per distinct key, its text the key's name, in
// reverse list order (the order of the lines does not matter), with the
// given line end.
std::string full_text_file(const std::string& line_end = "\n", const std::set<std::string_view>& leave_out = {}) {
    std::string text = "Editor texts" + line_end + line_end;
    std::set<std::string_view> written;
    const auto keys = texts::localization_keys();
    // Walking the list backwards makes the file's order differ from the list's, so a check that
    // names the first missing key in list order can be told apart from one that follows the file.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        // The second place of a doubled key is skipped, so each key gets one line, and leave_out
        // drops keys so that the check fails.
        if (leave_out.count(*it) || !written.insert(*it).second) continue;
        text += std::string(*it) + " " + name_of(*it) + line_end;
    }
    return text;
}

}  // namespace

TEST(LocalizationKeys, ListShape) {
    const auto keys = texts::localization_keys();
    // ASSERT stops the test here, because the position checks below depend on the full list.
    ASSERT_EQ(keys.size(), 877u);
    struct Case {
        std::int32_t position;
        std::string_view key;
    };
    // Positions count from 1 to 877. Four keys stand twice: 409 and 634, 501 and 561, 502 and 562,
    // 736 and 801.
    const Case cases[] = {
        {1, "#EDITOR_TITLE="},   {59, "#PROTECTED="},       {60, "#ABOUT="},     {62, "#VELDRAN="},
        {66, "#VIDEO_MODE="},    {409, "#PROPERTIES="},     {501, "#IMPORT="},   {502, "#EXPORT="},
        {555, "#APPLY_DATA_TEXT_3="}, {556, "#FILE="},      {561, "#IMPORT="},   {562, "#EXPORT="},
        {634, "#PROPERTIES="},   {660, "#UNTITLED="},       {662, "#SEA="},      {665, "#USSR="},
        {666, "#CHINA="},        {736, "#DESERT="},         {769, "#AMPHIBIOUS_TRANSPORT="},
        {770, "#TRANSPORT="},    {801, "#DESERT="},         {845, "#SCRIPT_GARRISON="},
        {866, "#SCRIPT_SURRENDER_#2="}, {877, "#SETTINGS_MENU_TEXT_3="},
    };
    for (const auto& c : cases) EXPECT_EQ(texts::localization_key(c.position), c.key) << c.position;
    EXPECT_THROW(texts::localization_key(0), std::out_of_range);
    EXPECT_THROW(texts::localization_key(878), std::out_of_range);
}

TEST(LocalizationKeys, FourKeysStandTwiceAndNoKeyIsPartOfAnother) {
    const auto keys = texts::localization_keys();
    std::set<std::string_view> distinct(keys.begin(), keys.end());
    // The four doubled keys leave 877 - 4 = 873 distinct keys. Because no key lies inside another,
    // finding a key in a line can never be a false hit on a longer key.
    EXPECT_EQ(distinct.size(), 873u);

    // 100 is only a starting bound above the length of any key.
    std::size_t shortest = 100, longest = 0;
    for (std::string_view a : distinct) {
        EXPECT_TRUE(a.size() > 2 && a.front() == '#' && a.back() == '=') << a;
        shortest = std::min(shortest, a.size());
        longest = std::max(longest, a.size());
        for (std::string_view b : distinct)
            if (a != b) {
                EXPECT_EQ(b.find(a), std::string_view::npos) << a << " inside " << b;
            }
    }
    EXPECT_EQ(shortest, 4u);
    EXPECT_EQ(longest, 41u);

    struct Case {
        std::string_view key;
        std::int32_t first;
    };
    // A doubled key answers its first position, and an unknown key, or one without the closing =,
    // answers 0.
    for (const auto& c : {Case{"#PROPERTIES=", 409}, Case{"#IMPORT=", 501}, Case{"#EXPORT=", 502},
                          Case{"#DESERT=", 736}, Case{"#EDITOR_TITLE=", 1}, Case{"#SETTINGS_MENU_TEXT_3=", 877},
                          Case{"#NOT_A_KEY=", 0}, Case{"#DESERT", 0}})
        EXPECT_EQ(texts::localization_key_position(c.key), c.first) << c.key;
}

// Each failing check names the missing key that comes first in the list, whatever the file's
// order, so #EXIT= stands before #NEW= in the list. The message starts with the file's name, a
// colon and two spaces.
TEST(LocalizationText, CheckNamesTheFirstMissingKeyInListOrder) {
    TempFolder t;
    APPLICATION_TEXT table;
    t.write("localization.txt", full_text_file());
    EXPECT_TRUE(table.localization_text_verified(t.file("localization.txt")));
    EXPECT_EQ(table.last_localization_text_error_string(), "");

    struct Case {
        std::set<std::string_view> missing;
        std::string message;
    };
    const Case cases[] = {
        {{"#NEW=", "#EXIT="}, "localization.txt:  Could not find #EXIT="},
        {{"#SETTINGS_MENU_TEXT_3="}, "localization.txt:  Could not find #SETTINGS_MENU_TEXT_3="},
        {{"#DESERT="}, "localization.txt:  Could not find #DESERT="},
    };
    for (const auto& c : cases) {
        t.write("localization.txt", full_text_file("\n", c.missing));
        EXPECT_FALSE(table.localization_text_verified(t.file("localization.txt")));
        EXPECT_EQ(table.last_localization_text_error_string(), c.message);
    }
    // A passing check leaves the last message.
    t.write("localization.txt", full_text_file());
    EXPECT_TRUE(table.localization_text_verified(t.file("localization.txt")));
    EXPECT_EQ(table.last_localization_text_error_string(), "localization.txt:  Could not find #DESERT=");
    // Only presence counts: a file of bare keys passes.
    std::string bare;
    for (auto key : texts::localization_keys()) bare += std::string(key) + "\n";
    t.write("localization.txt", bare);
    EXPECT_TRUE(table.localization_text_verified(t.file("localization.txt")));
    // A file that does not exist throws instead of answering false.
    EXPECT_THROW(table.localization_text_verified(t.file("absent.txt")), support::Failure);
}

TEST(LocalizationText, LoadAndLookupRules) {
    // Both line ends must give the same texts. A line counts for every key it contains, and when a
    // key appears on several lines the earliest line wins. The text is the line minus as many
    // leading characters as the key is long, trimmed of spaces and tabs, so the #SAVE= line loses
    // six characters and gives the text for #OPEN=.
    for (const std::string line_end : {"\n", "\r\n"}) {
        SCOPED_TRACE(line_end.size() == 1 ? "LF" : "CRLF");
        TempFolder t;
        // Lines placed first win over the full file's own lines.
        const std::string first_lines = "Menu #EXIT= Quit" + line_end +      // key not at the start
                                        "#OK=" + line_end +                   // empty text
                                        "#CANCEL=\tCancel it\t " + line_end +  // trimmed
                                        "#SAVE= Save (not \"#OPEN=\")" + line_end;  // a key quoted in a text
        t.write("localization.txt", first_lines + full_text_file(line_end));
        APPLICATION_TEXT table;
        EXPECT_EQ(table.localized_text("#NEW="), "") << "nothing before the first load";
        ASSERT_TRUE(table.localization_text_verified(t.file("localization.txt")));
        table.load_localization_text(t.file("localization.txt"));
        // The list has one entry per position, doubled keys included, and index p - 1 holds
        // position p, as the pairs below show.
        EXPECT_EQ(table.localized_text_list().size(), 877u);

        struct Case {
            std::string_view key;
            std::string text;
        };
        const Case cases[] = {
            {"#NEW=", "NEW"},
            {"#EXIT=", "EXIT= Quit"},  // the first six characters go, not the key
            {"#OK=", ""},
            {"#CANCEL=", "Cancel it"},
            {"#OPEN=", "Save (not \"#OPEN=\")"},  // from the earlier line that quotes it
            {"#DESERT=", "DESERT"},
            {"#NO_SUCH_KEY=", "EDITOR_TITLE"},  // not a key: the text of position 1
            {"", "EDITOR_TITLE"},
        };
        for (const auto& c : cases) EXPECT_EQ(table.localized_text(c.key), c.text) << c.key;
        EXPECT_EQ(table.localized_text_list()[735], table.localized_text_list()[800]) << "both #DESERT= places";
        EXPECT_EQ(table.localized_text_list()[408], table.localized_text_list()[633]) << "both #PROPERTIES= places";

        // trimmed_value_of_key tells an empty text, given as an empty string, apart from an absent
        // key, given as nullopt.
        EXPECT_EQ(texts::LOCALIZATION_TEXT::trimmed_value_of_key("#OK=", t.file("localization.txt")), "");
        EXPECT_EQ(texts::LOCALIZATION_TEXT::trimmed_value_of_key("#NO_SUCH_KEY=", t.file("localization.txt")), std::nullopt);
    }
}

// Loading does not need a verified file, and keys the file lacks read as empty.
TEST(LocalizationText, UncheckedFileLeavesMissingKeysEmpty) {
    TempFolder t;
    t.write("localization.txt", "#NEW= New\n");
    APPLICATION_TEXT table;
    table.load_localization_text(t.file("localization.txt"));
    EXPECT_EQ(table.localized_text("#NEW="), "New");
    EXPECT_EQ(table.localized_text("#OPEN="), "");
}

// Campaign keys replace both places of a doubled key and leave every other key with the program's
// text. The campaign path is given with backslashes.
TEST(LocalizationText, CampaignTextsReplaceOnlyTheirKeys) {
    TempFolder t;
    t.write("localization.txt", full_text_file());
    t.write("Campaigns/_Spring/localization.txt", "Campaign texts\n#NEW= Neu\n#DESERT= Wueste\n");
    APPLICATION_TEXT table;
    table.load_localization_text(t.file("localization.txt"));
    table.set_custom_localization_text(t.file("Campaigns\\_Spring\\localization.txt"));

    EXPECT_EQ(table.localized_text("#NEW="), "Neu");
    EXPECT_EQ(table.localized_text("#OPEN="), "OPEN");
    EXPECT_EQ(table.localized_text_list()[735], "Wueste");
    EXPECT_EQ(table.localized_text_list()[800], "Wueste") << "both places of a doubled key";

    // Restoring the program's texts drops the campaign's.
    table.load_localization_text(t.file("localization.txt"));
    EXPECT_EQ(table.localized_text("#NEW="), "NEW");
}

// The tables look texts up by key, so their indexes follow the model's ids. Countries cover 0 to
// 65 with 0 as SEA, surfaces start at 1, and an index outside a table reads as empty.
TEST(LocalizedIdNames, TablesFollowIdsNotTheKeyList) {
    TempFolder t;
    t.write("localization.txt", full_text_file());
    APPLICATION_TEXT table;
    table.load_localization_text(t.file("localization.txt"));

    const auto countries = texts::country_name(table);
    EXPECT_EQ(countries.lower(), 0);
    EXPECT_EQ(countries.upper(), 65);
    struct Case {
        const texts::NameArray& names;
        std::int32_t id;
        std::string text;
    };
    const auto terrain = texts::terrain_name(table);
    const auto resources = texts::resource_name(table);
    const auto units = texts::unit_type_name(table);
    const auto alignments = texts::alignment_name(table);
    const auto surfaces = texts::surface_type_name(table);
    const Case cases[] = {
        {countries, 0, "SEA"},
        {countries, model::COUNTRY_ID_CONSTANTS::uk, "UK"},
        {countries, model::COUNTRY_ID_CONSTANTS::china, "CHINA"},
        {countries, model::COUNTRY_ID_CONSTANTS::usa, "USA"},
        {countries, model::COUNTRY_ID_CONSTANTS::ussr, "USSR"},
        {countries, 28, "HUNGARY"},
        {countries, 29, "HONG_KONG"},
        {countries, 37, "NANJING"},
        {countries, 38, "MEXICO"},
        {countries, 65, "YUGOSLAVIA"},
        {countries, 66, ""},  // outside the table
        {terrain, model::TERRAIN_ID_CONSTANTS::river, "RIVER"},
        {terrain, model::TERRAIN_ID_CONSTANTS::desert, "DESERT"},
        {terrain, model::TERRAIN_ID_CONSTANTS::rail, "RAIL"},
        {resources, model::RESOURCE_ID_CONSTANTS::port, "PORT"},
        {resources, model::RESOURCE_ID_CONSTANTS::oil, "OIL"},
        {resources, model::RESOURCE_ID_CONSTANTS::mine, "MINE"},
        {resources, model::RESOURCE_ID_CONSTANTS::fortress, "FORTRESS"},
        {units, model::UNIT_ID_CONSTANTS::hq, "HQ"},
        {units, model::UNIT_ID_CONSTANTS::transport, "TRANSPORT"},
        {units, model::UNIT_ID_CONSTANTS::amphibious_transport, "AMPHIBIOUS_TRANSPORT"},
        {alignments, model::POLITICAL_ALIGNMENT_CONSTANTS::axis, "PA_AXIS"},
        {alignments, model::POLITICAL_ALIGNMENT_CONSTANTS::allied, "PA_ALLIED"},
        {surfaces, 0, ""},  // there is no surface type 0
        {surfaces, model::SURFACE_ID_CONSTANTS::land, "LAND"},
        {surfaces, model::SURFACE_ID_CONSTANTS::land_and_water, "LAND_+_WATER"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.names[c.id], c.text) << c.text << " " << c.id;
    EXPECT_EQ(terrain.count(), 13);
    EXPECT_EQ(resources.count(), 8);
    EXPECT_EQ(units.count(), 22);
    EXPECT_EQ(alignments.count(), 3);
    EXPECT_EQ(surfaces.lower(), 1);
    EXPECT_EQ(surfaces.upper(), 3);

    // Every key of the id tables is a key of the list.
    for (auto keys : {std::span<const std::string_view>(texts::country_name_keys), std::span<const std::string_view>(texts::terrain_name_keys),
                      std::span<const std::string_view>(texts::resource_name_keys), std::span<const std::string_view>(texts::unit_type_name_keys),
                      std::span<const std::string_view>(texts::alignment_name_keys), std::span<const std::string_view>(texts::surface_type_name_keys)})
        for (auto key : keys) EXPECT_GT(texts::localization_key_position(key), 0) << key;
}

// Diagonal names are built from the two cardinal texts joined by a space, and each call builds
// them again from the current texts. So a campaign's NORTH and EAST give Nord Ost, and they give
// Nord WEST where WEST is not overridden.
TEST(LocalizedIdNames, DirectionsAndCampaignTexts) {
    TempFolder t;
    t.write("localization.txt", full_text_file());
    t.write("campaign.txt", "#NORTH= Nord\n#EAST= Ost\n#CHINA= Reich der Mitte\n");
    APPLICATION_TEXT table;
    table.load_localization_text(t.file("localization.txt"));

    const auto directions = texts::direction_names(table);
    const model::DirectionNames expected = {"NORTH", "NORTH EAST", "EAST", "SOUTH EAST",
                                            "SOUTH", "SOUTH WEST", "WEST", "NORTH WEST"};
    EXPECT_EQ(directions, expected);
    // The value 3 yields the first two names joined by a plus sign with a space on each side.
    EXPECT_EQ(model::joined_direction_names(3, directions), "NORTH + NORTH EAST");

    // The next call after a campaign's texts were applied shows them.
    table.set_custom_localization_text(t.file("campaign.txt"));
    EXPECT_EQ(texts::direction_names(table)[1], "Nord Ost");
    EXPECT_EQ(texts::direction_names(table)[7], "Nord WEST");
    EXPECT_EQ(texts::country_name(table)[2], "Reich der Mitte");
}
