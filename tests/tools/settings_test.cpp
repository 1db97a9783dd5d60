// The generated editor.ini, read back by the editor's settings table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "texts/application_settings_text.hpp"
#include "support/files.hpp"
#include "texts/text_directory_file_support.hpp"
#include "tools/program_folder.hpp"

namespace {

using tools::testing::program_file;
using Files = texts::TEXT_DIRECTORY_FILE_SUPPORT;

// Verification runs before loading, and a failure prints the verifier's last error. The values
// checked after loading are the generated display defaults: 1024 by 768 at 32 bits, windowed, with
// all three styles at 0.
TEST(Settings, PassTheStartUpCheck) {
    const std::string ini = program_file("editor.ini");
    // Start-up appends the acceleration switch when neither form of its line
    // is there; the generated file must not need it.
    EXPECT_TRUE(Files::file_has_text("#VIDEO_ACCELERATION= 0", ini) || Files::file_has_text("#VIDEO_ACCELERATION= 1", ini));
    texts::APPLICATION_SETTINGS_TEXT settings;
    ASSERT_TRUE(settings.settings_text_verified(ini)) << settings.last_settings_text_error_string();
    settings.load_settings_text(ini);

    EXPECT_EQ(settings.setting_integer("#WINDOW_WIDTH="), 1024);
    EXPECT_EQ(settings.setting_integer("#WINDOW_HEIGHT="), 768);
    EXPECT_EQ(settings.setting_integer("#BIT_DEPTH="), 32);
    EXPECT_EQ(settings.setting_integer("#FULL_SCREEN="), 0);
    for (const char* style : {"#BORDER_STYLE=", "#LAND_COUNTER_STYLE=", "#NAVAL_COUNTER_STYLE="})
        EXPECT_EQ(settings.setting_integer(style), 0) << style;
}

TEST(Settings, EverySwitchIsWrittenInTheFormTheEditorChanges) {
    // A switch flips by replacing "key 1" with "key 0" or back; each must
    // stand on its own line in exactly that form.
    const std::string ini = program_file("editor.ini");
    texts::APPLICATION_SETTINGS_TEXT settings;
    settings.load_settings_text(ini);
    // For each key the settings table lists, the expected line is rebuilt from the loaded value
    // with setting_line and must appear verbatim in the file.
    for (std::string_view key : texts::APPLICATION_SETTINGS_TEXT::keys)
        EXPECT_TRUE(Files::file_has_text(texts::SETTINGS_TEXT::setting_line(key, settings.setting_integer(key)), ini)) << key;
}

TEST(Settings, FlippingASwitchTwiceRestoresTheFileByteForByte) {
    // The test works on a copy in a folder named after the process id, so the generated file stays
    // untouched and concurrent runs do not share a path.
    const auto folder = std::filesystem::temp_directory_path() / ("harkmoor_settings_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string copy = (folder / "editor.ini").string();
    std::filesystem::copy_file(program_file("editor.ini"), copy, std::filesystem::copy_options::overwrite_existing);
    const std::string before = support::read_file_bytes(copy);
    Files::replace_text_in_file("#GRID= 1", "#GRID= 0", copy);
    // The first replacement must change the bytes; otherwise a file without "#GRID= 1" would pass
    // the round trip without doing anything.
    EXPECT_NE(support::read_file_bytes(copy), before);
    Files::replace_text_in_file("#GRID= 0", "#GRID= 1", copy);
    // Identical bytes after the reverse replacement show that nothing beyond the matched text was
    // rewritten.
    EXPECT_EQ(support::read_file_bytes(copy), before);
    std::filesystem::remove_all(folder);
}

TEST(Settings, ScriptEditorAndHelpPage) {
    const std::string ini = program_file("editor.ini");
    // The returned value keeps the space that follows the key, hence " xdg-open" here and
    // substr(1) for the help path.
    EXPECT_EQ(Files::value_of_key("#SHELL=", ini).value_or(""), " xdg-open");
    const auto help = Files::value_of_key("#EDITOR_HELP_FILE=", ini);
    ASSERT_TRUE(help);
    EXPECT_TRUE(std::filesystem::is_regular_file(tools::testing::program_folder() / std::string(help->substr(1))));
    // The generated file must not carry the "#PROTECTED=" key in any form.
    EXPECT_FALSE(Files::file_has_key("#PROTECTED=", ini));
}

}  // namespace
