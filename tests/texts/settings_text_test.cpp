/*
 * Checks the settings texts of the editor and of a campaign against a sample editor.ini with CRLF
 * line ends. The tests cover when a value text counts as a number, which keys each text requires,
 * the messages a failed check leaves, and how load_settings_text fills the table that
 * setting_value and setting_integer answer from. They also cover how change_setting rewrites one
 * line of the file. A change reaches the table only through the next load, unless the write fails
 * and the value is held.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

#include "texts/application_settings_text.hpp"
#include "texts/campaign_settings_text.hpp"
#include "support/failure.hpp"
#include "support/files.hpp"
#include "shell/temp_folder.hpp"

using namespace texts;

namespace {

// Apart from #PROTECTED and #SHELL, which the check does not require, the 17 lines hold every
// editor settings key. #GRID= has two blanks before its value and one after, and several values
// (0.5, 1.9, -1.9, +2e0) are not whole numbers, to test reading and truncation.
const char* const editor_ini =
    "#ORIGINAL_SCREEN_WIDTH= 1280\r\n"
    "#ORIGINAL_SCREEN_HEIGHT= 1024\r\n"
    "#WINDOW_WIDTH= 1024\r\n"
    "#WINDOW_HEIGHT= 768\r\n"
    "#FULL_SCREEN= 0\r\n"
    "#BIT_DEPTH= 32\r\n"
    "#VIDEO_ACCELERATION= 1\r\n"
    "#MINI_MAP= 0.5\r\n"
    "#GRID=  1 \r\n"
    "#ALL_LAYERS= 1\r\n"
    "#NATIONAL_COLORS= 1\r\n"
    "#BORDERS= 1\r\n"
    "#BORDER_STYLE= 1.9\r\n"
    "#3D_UNITS= -1.9\r\n"
    "#LAND_COUNTER_STYLE= 2\r\n"
    "#NAVAL_COUNTER_STYLE= +2e0\r\n"
    "#INTERNATIONAL_DATE_FORMAT= 1\r\n"
    "#PROTECTED= Spring\r\n"
    "#SHELL= xdg-open\r\n";

// Replaces only the first occurrence. old_text must occur: otherwise find returns npos and
// std::string::replace throws std::out_of_range.
std::string replaced(std::string text, const std::string& old_text, const std::string& new_text) {
    text.replace(text.find(old_text), old_text.size(), new_text);
    return text;
}

}  // namespace

TEST(SettingsNumber, Form) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // Blanks may surround the number but tabs may not. A sign, a decimal point with digits on
    // either side and an exponent are accepted. Hexadecimal, inf, nan, an exponent without digits
    // and a value too large for a float give no value.
    const Case cases[] = {
        {" 1", 1.0f},     {"  1 ", 1.0f},  {"0.5", 0.5f},    {" -3", -3.0f},     {"+2", 2.0f},
        {"1e3", 1000.0f}, {"2.5E-1", 0.25f}, {"5.", 5.0f},   {".5", 0.5f},       {"-0", 0.0f},
        {"", {}},         {"   ", {}},     {"on", {}},       {"1 2", {}},        {"1a", {}},
        {"0x10", {}},     {"inf", {}},     {"nan", {}},      {"\t1", {}},        {"1\t", {}},
        {"1e", {}},       {"e5", {}},      {".", {}},        {"-", {}},          {"+-1", {}},
        {"1e40", {}},  // beyond a 32-bit real
    };
    for (const auto& c : cases) EXPECT_EQ(settings_number(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(SettingsText, KeyLists) {
    texts::APPLICATION_SETTINGS_TEXT editor;
    texts::CAMPAIGN_SETTINGS_TEXT campaign;
    // The editor list holds 17 keys and the campaign list 4. Indexes are zero-based, so [8]
    // matches the ninth line of the sample and [16] the seventeenth.
    ASSERT_EQ(editor.settings_keys().size(), 17u);
    EXPECT_EQ(editor.settings_keys()[0], "#ORIGINAL_SCREEN_WIDTH=");
    EXPECT_EQ(editor.settings_keys()[8], "#GRID=");
    EXPECT_EQ(editor.settings_keys()[16], "#INTERNATIONAL_DATE_FORMAT=");
    ASSERT_EQ(campaign.settings_keys().size(), 4u);
    EXPECT_EQ(campaign.settings_keys()[3], "#CUSTOM_LOCALIZATION=");
}

TEST(SettingsText, CheckMessages) {
    struct Case {
        std::string file;
        const char* old_text;
        const char* new_text;
        std::string message;  // empty: passes
    };
    // A check fails exactly when message is non-empty, and each message starts with the file name
    // and two blanks. The value text is the line with the key's length cut from its start, so
    // x#GRID= 1 leaves "= 1", which is not a number. A negative screen width passes, as only the
    // number form is tested.
    const Case cases[] = {
        {"editor.ini", "#GRID=  1 ", "#GRID= 1", ""},
        {"editor.ini", "#GRID=  1 \r\n", "", "editor.ini:  Could not find #GRID="},
        {"editor.ini", "#GRID=  1 ", "#GRID= on", "editor.ini:  #GRID is not a valid number"},
        {"editor.ini", "#GRID=  1 ", "#GRID=   ", "editor.ini:  #GRID is not a valid number"},
        // Other characters before the key: the value text begins inside the key.
        {"editor.ini", "#GRID=  1 ", "x#GRID= 1", "editor.ini:  #GRID is not a valid number"},
        // Every key is found before any value is read.
        {"editor.ini", "#WINDOW_WIDTH= 1024\r\n#WINDOW_HEIGHT= 768", "#WINDOW_WIDTH= wide\r\n",
         "editor.ini:  Could not find #WINDOW_HEIGHT="},
        // A later line with the key is never read.
        {"editor.ini", "#SHELL= xdg-open", "#GRID= 1", ""},
        {"editor.ini", "#ORIGINAL_SCREEN_WIDTH= 1280", "#ORIGINAL_SCREEN_WIDTH= -1280", ""},
    };
    for (const auto& c : cases) {
        TempFolder t;
        t.write(c.file, replaced(editor_ini, c.old_text, c.new_text));
        texts::APPLICATION_SETTINGS_TEXT settings;
        // A fresh object per case, so the message compared is the one this check left.
        EXPECT_EQ(settings.settings_text_verified(t.file(c.file)), c.message.empty()) << c.new_text;
        EXPECT_EQ(settings.last_settings_text_error_string(), c.message) << c.new_text;
    }
}

TEST(SettingsText, CampaignSwitches) {
    TempFolder t;
    t.write("_Spring/campaign.ini",
            "#CUSTOM_BITMAPS= 1\n#CUSTOM_INTERFACE= 0\n#CUSTOM_SOUND= loud\n#CUSTOM_LOCALIZATION= 1\n");
    texts::CAMPAIGN_SETTINGS_TEXT settings;
    // The file is written with a forward slash and checked through a backslash path. The message
    // names the file alone, without its folder.
    EXPECT_FALSE(settings.settings_text_verified(t.file("_Spring\\campaign.ini")));
    EXPECT_EQ(settings.last_settings_text_error_string(), "campaign.ini:  #CUSTOM_SOUND is not a valid number");

    t.write("_Spring/campaign.ini",
            "#CUSTOM_BITMAPS= 1\n#CUSTOM_INTERFACE= 0\n#CUSTOM_SOUND= 0\n#CUSTOM_LOCALIZATION= 1\n");
    ASSERT_TRUE(settings.settings_text_verified(t.file("_Spring\\campaign.ini")));
    settings.load_settings_text(t.file("_Spring\\campaign.ini"));
    EXPECT_EQ(settings.setting_integer("#CUSTOM_BITMAPS="), 1);
    EXPECT_EQ(settings.setting_integer("#CUSTOM_SOUND="), 0);
    EXPECT_EQ(settings.last_settings_text_error_string(), "campaign.ini:  #CUSTOM_SOUND is not a valid number")
        << "a passing check leaves the last message";
}

TEST(SettingsText, LoadAndValues) {
    TempFolder t;
    t.write("editor.ini", editor_ini);
    texts::APPLICATION_SETTINGS_TEXT settings;
    EXPECT_EQ(settings.setting_value("#GRID="), 0.0f) << "nothing before the first load";
    ASSERT_TRUE(settings.settings_text_verified(t.file("editor.ini")));
    settings.load_settings_text(t.file("editor.ini"));
    // One entry per settings key, not one per line of the file.
    ASSERT_EQ(settings.settings_list().size(), 17u);

    struct Case {
        const char* key;
        float value;
        std::int32_t integer;
    };
    // setting_integer truncates toward zero: 0.5 gives 0, 1.9 gives 1 and -1.9 gives -1, while
    // +2e0 reads as 2.
    const Case cases[] = {
        {"#WINDOW_WIDTH=", 1024.0f, 1024},  {"#GRID=", 1.0f, 1},          {"#MINI_MAP=", 0.5f, 0},
        {"#BORDER_STYLE=", 1.9f, 1},        {"#3D_UNITS=", -1.9f, -1},    {"#NAVAL_COUNTER_STYLE=", 2.0f, 2},
        {"#PROTECTED=", 1280.0f, 1280},  // not a settings key: the value of position 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settings.setting_value(c.key), c.value) << c.key;
        EXPECT_EQ(settings.setting_integer(c.key), c.integer) << c.key;
    }

    // Loading a file that changed after its check fails instead of guessing.
    t.write("editor.ini", replaced(editor_ini, "#GRID=  1 \r\n", ""));
    // A missing key and a value that is not a number both make the load throw, although this
    // object loaded the file before.
    EXPECT_THROW(settings.load_settings_text(t.file("editor.ini")), support::Failure);
    t.write("editor.ini", replaced(editor_ini, "#GRID=  1 ", "#GRID= on"));
    EXPECT_THROW(settings.load_settings_text(t.file("editor.ini")), support::Failure);
}

TEST(SettingsText, ChangingRule) {
    // setting_line joins the key, one blank and the value. A float prints with six significant
    // digits, so 1234567 becomes 1.23457e+06, and an integer prints in full with its sign.
    EXPECT_EQ(texts::SETTINGS_TEXT::setting_line("#WINDOW_WIDTH=", 1024.0f), "#WINDOW_WIDTH= 1024");
    EXPECT_EQ(texts::SETTINGS_TEXT::setting_line("#MINI_MAP=", 0.5f), "#MINI_MAP= 0.5");
    EXPECT_EQ(texts::SETTINGS_TEXT::setting_line("#X=", 1234567.0f), "#X= 1.23457e+06");
    EXPECT_EQ(texts::SETTINGS_TEXT::setting_line("#GRID=", std::int32_t{0}), "#GRID= 0");
    EXPECT_EQ(texts::SETTINGS_TEXT::setting_line("#X=", std::int32_t{-5}), "#X= -5");

    TempFolder t;
    t.write("editor.ini", editor_ini);
    texts::APPLICATION_SETTINGS_TEXT settings;
    settings.load_settings_text(t.file("editor.ini"));
    // Only the key's line changes and the sample's CRLF line ends survive, as the expected text is
    // the sample with one value replaced.
    settings.change_setting("#WINDOW_WIDTH=", 800, t.file("editor.ini"));
    EXPECT_EQ(t.read("editor.ini"), replaced(editor_ini, "#WINDOW_WIDTH= 1024", "#WINDOW_WIDTH= 800"));
    EXPECT_EQ(settings.setting_value("#WINDOW_WIDTH="), 1024.0f) << "the table waits for a reload";
    settings.load_settings_text(t.file("editor.ini"));
    EXPECT_EQ(settings.setting_value("#WINDOW_WIDTH="), 800.0f);

    // The line is found by its key, as reading finds it, however it is
    // written (here with two blanks before and one after the value); a line
    // that already reads so, and a file without the key, stay as they are.
    settings.change_setting("#GRID=", 0, t.file("editor.ini"));
    EXPECT_EQ(t.read("editor.ini"), replaced(replaced(editor_ini, "#WINDOW_WIDTH= 1024", "#WINDOW_WIDTH= 800"),
                                             "#GRID=  1 ", "#GRID= 0"));
    const std::string before = t.read("editor.ini");
    settings.change_setting("#GRID=", 0, t.file("editor.ini"));
    settings.change_setting("#NOT_THERE=", 3, t.file("editor.ini"));
    EXPECT_EQ(t.read("editor.ini"), before);

    // A file that cannot take the value: the failure goes to the caller, and
    // the value holds in the table, also through reloads, until a write
    // succeeds.
    {
        // While this object lives, writes to editor.ini fail with ENOSPC; the braces end it before
        // the next writes.
        support::InjectedWriteFault full("editor.ini", ENOSPC);
        EXPECT_THROW(settings.change_setting("#GRID=", 1, t.file("editor.ini")), support::Failure);
    }
    EXPECT_EQ(t.read("editor.ini"), before);
    EXPECT_EQ(settings.setting_integer("#GRID="), 1);
    settings.load_settings_text(t.file("editor.ini"));
    EXPECT_EQ(settings.setting_integer("#GRID="), 1) << "held over the file's 0";
    // A successful write of the held value ends the hold, so after the file is restored with GRID
    // 0, the reload reads 0.
    settings.change_setting("#GRID=", 1, t.file("editor.ini"));
    t.write("editor.ini", before);
    settings.load_settings_text(t.file("editor.ini"));
    EXPECT_EQ(settings.setting_integer("#GRID="), 0) << "the file speaks again";
}
