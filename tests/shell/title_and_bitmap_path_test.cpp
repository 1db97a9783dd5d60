/*
 * Tests texts::TitleAndBitmapPath through a small subclass that records the caption rather than
 * setting a real one. The caption is built from the editor title, which is taken from the
 * localization text once with the version added, then " - " and either the untitled text or the
 * file name. The bitmap path list starts empty, is filled with 42 program sheets by
 * reset_bitmap_path_list, is searched by exact file name, and can have single entries swapped for
 * campaign paths until the next reset.
 */
#include <gtest/gtest.h>

#include "shell/application_text.hpp"
#include "texts/title_and_bitmap_path.hpp"
#include "temp_folder.hpp"

using namespace shell;

namespace {

// Stores the last text given to set_window_caption, so a test can read what set_title_text
// produced.
class Window : public texts::TitleAndBitmapPath {
public:
    explicit Window(const texts::LOCALIZATION_TEXT& texts) : texts::TitleAndBitmapPath(texts) {}
    std::string caption;

protected:
    void set_window_caption(const std::string& text) override { caption = text; }
};

}  // namespace

TEST(Title, EditorTitleIsBuiltOnceAndTheCaptionFollowsTheTexts) {
    TempFolder t;
    t.write("localization.txt", "#EDITOR_TITLE= Harkmoor Editor\n#UNTITLED= Untitled\n");
    t.write("campaign.txt", "#EDITOR_TITLE= Other Title\n#UNTITLED= Ohne Titel\n");
    APPLICATION_TEXT texts;
    texts.load_localization_text(t.file("localization.txt"));
    Window window(texts);

    EXPECT_EQ(texts::TitleAndBitmapPath::version(), "v1.01");
    EXPECT_EQ(window.editor_title(), "Harkmoor Editor v1.01");
    window.set_title_text();
    EXPECT_EQ(window.caption, "Harkmoor Editor v1.01 - Untitled");

    // The custom text has another #EDITOR_TITLE, yet the caption keeps "Harkmoor Editor": the
    // title part was fixed when the window was made. Only the untitled text follows the new texts.
    texts.set_custom_localization_text(t.file("campaign.txt"));
    window.set_title_text();
    EXPECT_EQ(window.caption, "Harkmoor Editor v1.01 - Ohne Titel") << "the title part stays";

    // Once a file name is set, it takes the place of the untitled text.
    window.set_file_name("spring.cgn");
    window.set_title_text();
    EXPECT_EQ(window.caption, "Harkmoor Editor v1.01 - spring.cgn");
}

TEST(BitmapPath, ProgramSheetsAndCampaignReplacements) {
    APPLICATION_TEXT texts;
    Window window(texts);
    // Before any reset the list is empty, so every lookup answers no path.
    EXPECT_EQ(window.bitmap_path("tile_outline.bmp"), std::nullopt) << "an empty list";

    window.reset_bitmap_path_list();
    ASSERT_EQ(window.bitmap_path_list().size(), 42u);
    EXPECT_EQ(window.bitmap_path_list().front(), "Bitmaps\\activation_sprites.bmp");
    EXPECT_EQ(window.bitmap_path_list().back(), "Bitmaps\\yellow_tile_outline.bmp");

    struct Case {
        const char* name;
        std::optional<std::string> path;
    };
    // Only an exact match of the file name after "Bitmaps\\" is found. A different letter case, a
    // bare suffix of an entry or a full path answers no path.
    const Case cases[] = {
        {"tile_outline.bmp", "Bitmaps\\tile_outline.bmp"},
        {"yellow_tile_outline.bmp", "Bitmaps\\yellow_tile_outline.bmp"},
        {"Tile_Outline.bmp", std::nullopt},  // case matters
        {"outline.bmp", std::nullopt},
        {"Bitmaps\\tile_outline.bmp", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(window.bitmap_path(c.name), c.path) << c.name;

    // The replacement stays at the entry's index (31). yellow_tile_outline.bmp, whose name ends in
    // the same text, is left as it was.
    window.replace_bitmap_path("tile_outline.bmp", "Campaigns\\_Spring\\Bitmaps\\tile_outline.bmp");
    EXPECT_EQ(window.bitmap_path("tile_outline.bmp"), "Campaigns\\_Spring\\Bitmaps\\tile_outline.bmp");
    EXPECT_EQ(window.bitmap_path_list()[31], "Campaigns\\_Spring\\Bitmaps\\tile_outline.bmp") << "in its place";
    EXPECT_EQ(window.bitmap_path("yellow_tile_outline.bmp"), "Bitmaps\\yellow_tile_outline.bmp");

    // A reset brings back the program path in place of the campaign one.
    window.reset_bitmap_path_list();
    EXPECT_EQ(window.bitmap_path("tile_outline.bmp"), "Bitmaps\\tile_outline.bmp");
}
