/*
 * Tests how a campaign's own bitmaps and localization texts are applied from its campaign.ini, and
 * how protected campaign names are read from editor.ini. The fixture builds a program folder in a
 * temporary directory, writes the ini into the campaign's folder, and calls set_customizations
 * with the program context, a bitmap list and that folder. The tests then read the bitmap paths,
 * the localized texts, and the message boxes the host collected. Each test resets the bitmap list
 * before applying again, so a result shows only that one application.
 */
#include <gtest/gtest.h>

#include "campaign_files/customizations.hpp"
#include "fixture.hpp"

using namespace campaign_files;
using campaign_files::testing::ProgramFolder;

namespace {

// Takes its constructors from TitleAndBitmapPath and makes set_window_caption do nothing, so
// applying customisations sets no caption in these tests.
class Bitmaps : public texts::TitleAndBitmapPath {
public:
    using TitleAndBitmapPath::TitleAndBitmapPath;

protected:
    void set_window_caption(const std::string&) override {}
};

class CustomizationTest : public ::testing::Test {
protected:
    // The bitmap list is built on the program's texts. The reset puts the program's own bitmap
    // paths in the list, which the first test keeps as its state before customising.
    CustomizationTest() : bitmaps(p.texts) { bitmaps.reset_bitmap_path_list(); }

    // Writes the four switches with CRLF line ends. Interface and sound stay 0, and each switch
    // value goes in exactly as written after "= ", so a value such as "1.5" reaches the parser
    // unchanged.
    void ini(const std::string& bitmaps_switch, const std::string& localization_switch) {
        t.write("Campaigns/_Spring/campaign.ini", "#CUSTOM_BITMAPS= " + bitmaps_switch +
                                                      "\r\n#CUSTOM_INTERFACE= 0\r\n#CUSTOM_SOUND= 0\r\n"
                                                      "#CUSTOM_LOCALIZATION= " +
                                                      localization_switch + "\r\n");
    }
    void customize() { set_customizations(p.context(), bitmaps, folder); }
    // value() takes the path as present. Every test asks it for tile_sprites.bmp, which the
    // program's list holds as Bitmaps\tile_sprites.bmp.
    std::string tile_path() const { return bitmaps.bitmap_path("tile_sprites.bmp").value(); }

    // p comes first because bitmaps and folder are both initialised from it, and members are built
    // in declaration order.
    ProgramFolder p;
    TempFolder& t = p.temp;
    Bitmaps bitmaps;
    std::string folder = p.folders.campaign_folder("/home/user/Spring.cgn");
};

}  // namespace

TEST_F(CustomizationTest, CampaignBitmapsReplaceProgramBitmapsOfTheirName) {
    ini("1", "0");
    // Only tile_sprites.bmp names a bitmap already in the list. extra.bmp has no entry to replace,
    // and road_sprites.BMP differs in case from its entry, so neither changes the list.
    t.write("Campaigns/_Spring/Bitmaps/tile_sprites.bmp", "BM");
    t.write("Campaigns/_Spring/Bitmaps/extra.bmp", "BM");
    t.write("Campaigns/_Spring/Bitmaps/road_sprites.BMP", "BM");
    const auto before = bitmaps.bitmap_path_list();
    customize();

    // The expected list is the old one in the same order, with one entry rewritten to the
    // campaign's path using backslash separators.
    auto expected = before;
    for (auto& path : expected)
        if (path == "Bitmaps\\tile_sprites.bmp") path = "Campaigns\\_Spring\\Bitmaps\\tile_sprites.bmp";
    EXPECT_EQ(bitmaps.bitmap_path_list(), expected) << "extra.bmp and an upper-case extension are ignored";
    EXPECT_TRUE(p.host.boxes.empty());
}

TEST_F(CustomizationTest, SwitchIsOnWhenItTruncatesToOne) {
    t.write("Campaigns/_Spring/Bitmaps/tile_sprites.bmp", "BM");
    // The switch is read as a number and truncated. 1.5 and 1.9 become 1 and turn it on; 0.9
    // becomes 0 and 2 stays 2, and both leave it off.
    const std::pair<std::string, bool> cases[] = {{"1", true}, {"1.5", true}, {"1.9", true},
                                                  {"2", false}, {"0.9", false}, {"0", false}};
    for (const auto& [value, on] : cases) {
        // Reset first, or the campaign path left by an earlier "on" case would make a later "off"
        // case look on.
        bitmaps.reset_bitmap_path_list();
        ini(value, "0");
        customize();
        EXPECT_EQ(tile_path() != "Bitmaps\\tile_sprites.bmp", on) << value;
    }
}

TEST_F(CustomizationTest, CampaignTextsOverlayTheProgramsButNeverMoveTheCampaignsFolder) {
    ini("1", "1");
    // The campaign's text tries to point #CAMPAIGNS two folders up. The last check shows that
    // value is not used to find campaign folders.
    t.write("Campaigns/_Spring/localization.txt",
            "#EDITOR_TITLE= Spring Editor\r\n#CAMPAIGNS= ..\\..\\Elsewhere\r\n");
    t.write("Campaigns/_Spring/Bitmaps/tile_sprites.bmp", "BM");
    customize();
    EXPECT_EQ(p.texts.localized_text("#EDITOR_TITLE="), "Spring Editor");
    EXPECT_EQ(p.texts.localized_text("#WARNING="), "Warning") << "keys the file lacks keep their texts";

    // Applied again under the overlaid texts: the folders come from the
    // program's own text, kept since start-up.
    bitmaps.reset_bitmap_path_list();
    // A second application, now that the campaign's title is in the texts; the bitmap is still
    // found under the program's Campaigns folder.
    customize();
    EXPECT_EQ(tile_path(), "Campaigns\\_Spring\\Bitmaps\\tile_sprites.bmp");
    EXPECT_EQ(p.folders.campaign_folder("Spring.cgn"), t.folder() + "Campaigns\\_Spring\\");
}

TEST_F(CustomizationTest, MissingLocalizationFileIsNoError) {
    // Localization is switched on but no localization.txt is written. The texts stay as they were,
    // and neither the host nor the log reports anything.
    ini("0", "1");
    customize();
    EXPECT_EQ(p.texts.localized_text("#EDITOR_TITLE="), "Test Editor");
    EXPECT_TRUE(p.host.boxes.empty());
    EXPECT_TRUE(p.log_host.error_boxes.empty());
}

TEST_F(CustomizationTest, BadOrMissingIniWarnsAndCustomisesNothing) {
    t.write("Campaigns/_Spring/Bitmaps/tile_sprites.bmp", "BM");
    t.write("Campaigns/_Spring/localization.txt", "#EDITOR_TITLE= Spring Editor\r\n");
    // Each case breaks the ini differently: a missing #CUSTOM_SOUND= key, a switch that is no
    // number, and no file at all. Each gives one warning and applies neither the bitmap nor the
    // text written above, even though the first case switches both on.
    const std::pair<std::string, std::string> cases[] = {
        {"#CUSTOM_BITMAPS= 1\r\n#CUSTOM_INTERFACE= 0\r\n#CUSTOM_LOCALIZATION= 1\r\n",
         "campaign.ini:  Could not find #CUSTOM_SOUND="},
        {"#CUSTOM_BITMAPS= on\r\n#CUSTOM_INTERFACE= 0\r\n#CUSTOM_SOUND= 0\r\n#CUSTOM_LOCALIZATION= 1\r\n",
         "campaign.ini:  #CUSTOM_BITMAPS is not a valid number"},
        {"", "campaign.ini:  Could not find " + t.path().string() + "/Campaigns/_Spring/campaign.ini"},
    };
    for (const auto& [content, problem] : cases) {
        // Removing first makes the empty case run with no ini at all, rather than with the file
        // left by the previous case.
        std::filesystem::remove(t.host("Campaigns/_Spring/campaign.ini"));
        if (!content.empty()) t.write("Campaigns/_Spring/campaign.ini", content);
        // Cleared in each case, so the size check counts only this call's boxes.
        p.host.boxes.clear();
        customize();
        ASSERT_EQ(p.host.boxes.size(), 1u) << problem;
        EXPECT_EQ(p.host.boxes[0].text,
                  "Warning:  " + problem + "\t\n\nThe campaign's own bitmaps and texts are not used.\t");
        // The caption is the program's editor title, Test Editor, because the campaign's title was
        // not applied.
        EXPECT_EQ(p.host.boxes[0].caption, "Test Editor");
        EXPECT_EQ(p.host.boxes[0].style, box::ok_warning);
        EXPECT_EQ(tile_path(), "Bitmaps\\tile_sprites.bmp");
        EXPECT_EQ(p.texts.localized_text("#EDITOR_TITLE="), "Test Editor");
    }
    EXPECT_TRUE(p.log_host.error_boxes.empty());
}

TEST(ProtectedName, EveryProtectedLineCountsWhateverComesBeforeTheKey) {
    ProgramFolder p;
    // Four lines. #GRID is no protected line. Spaces around a name are dropped, and leading spaces
    // or any text before the key still count.
    p.temp.write("editor.ini",
                 "#GRID= 1\r\n"
                 "#PROTECTED=   Spring.cgn  \r\n"
                 "  #PROTECTED= Summer.cgn\r\n"
                 "x#PROTECTED=Autumn.cgn\r\n");
    // A name matches by the file name at the end of a Windows or Unix path, with exact case and
    // with its extension.
    const std::pair<std::string, bool> cases[] = {
        {"C:\\Game\\Campaigns\\Spring.cgn", true},
        {"/home/user/Spring.cgn", true},
        {"Spring.cgn", true},
        {"Summer.cgn", true},
        {"Autumn.cgn", true},
        {"spring.cgn", false},
        {"Spring", false},
        {"Winter.cgn", false},
    };
    for (const auto& [name, result] : cases) EXPECT_EQ(protected_name(p.folders, name), result) << name;
}

TEST(ProtectedName, UnreadableEditorIniIsReportedNotFatal) {
    ProgramFolder p;
    // The folders overload throws support::Failure when editor.ini is absent. The context overload
    // instead answers false and writes FAILED(protected_name) to the error log.
    EXPECT_THROW(protected_name(p.folders, "Spring.cgn"), support::Failure);
    EXPECT_FALSE(protected_name(p.context(), "Spring.cgn"));
    EXPECT_NE(p.error_log().find("FAILED(protected_name)"), std::string::npos);
}

// Open of another campaign: the program's own bitmaps and texts come back
// first, then the other campaign's customisation applies alone.
TEST_F(CustomizationTest, ResetThenAnotherCampaignKeepsNothingOfTheFirst) {
    ini("1", "1");
    t.write("Campaigns/_Spring/Bitmaps/tile_sprites.bmp", "BM");
    t.write("Campaigns/_Spring/localization.txt", "#EDITOR_TITLE= Spring Editor\r\n");
    customize();
    // An ASSERT, because the later checks mean nothing unless Spring's bitmap was applied first.
    ASSERT_EQ(tile_path(), "Campaigns\\_Spring\\Bitmaps\\tile_sprites.bmp");

    t.write("Campaigns/_Summer/campaign.ini",
            "#CUSTOM_BITMAPS= 0\r\n#CUSTOM_INTERFACE= 0\r\n#CUSTOM_SOUND= 0\r\n#CUSTOM_LOCALIZATION= 1\r\n");
    t.write("Campaigns/_Summer/Bitmaps/road_sprites.bmp", "BM");
    t.write("Campaigns/_Summer/localization.txt", "#WARNING= Careful\r\n");
    // Resetting the bitmaps and reloading the program's localization.txt undo Spring's
    // customisation before Summer's is applied.
    bitmaps.reset_bitmap_path_list();
    p.texts.load_localization_text(t.file("localization.txt"));
    // Summer's ini switches bitmaps off and localization on.
    set_customizations(p.context(), bitmaps, p.folders.campaign_folder("Summer.cgn"));

    // The tile bitmap is back at the program's path. Summer's road_sprites.bmp goes unused because
    // its switch is off.
    EXPECT_EQ(tile_path(), "Bitmaps\\tile_sprites.bmp");
    EXPECT_EQ(bitmaps.bitmap_path("road_sprites.bmp"), "Bitmaps\\road_sprites.bmp") << "bitmaps switched off";
    // The title comes from the reloaded program text, since Summer's file lacks that key; the
    // warning text comes from Summer.
    EXPECT_EQ(p.texts.localized_text("#EDITOR_TITLE="), "Test Editor");
    EXPECT_EQ(p.texts.localized_text("#WARNING="), "Careful");
}
