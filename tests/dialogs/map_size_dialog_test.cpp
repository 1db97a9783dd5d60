// The map size dialog: two arrow-only bars hold the new width and height,
// OK resizes (asking first when the map would lose tiles) or ends with Cancel
// when nothing would change.
#include "dialogs/map_tools/map_size_dialog.hpp"
#include "map_reshaping_fake.hpp"

namespace dialogs_test {
namespace {

namespace sc = platform::scroll_code;
using platform::answer::cancel;
using platform::answer::no;
using platform::answer::ok;
using platform::answer::yes;

class MapSize : public DialogTest {
protected:
    MapSize() : DialogTest(32, 32) {}
    std::pair<std::string, std::string> shown() {
        return {driver.control<platform::EditBox>("map_size_dialog", 1201).text(),
                driver.control<platform::EditBox>("map_size_dialog", 1202).text()};
    }
    FakeReshaping reshaping{editor};
};

TEST_F(MapSize, ArrowsStepTheSizeWithinTheLimitsOfAMap) {
    driver.then([](platform::Dialog& d) {
              EXPECT_EQ(d.title(), "MAP_SIZE");
              EXPECT_EQ(d.control<platform::PushButton>(1).text(), "OK");
              EXPECT_EQ(d.control<platform::EditBox>(1201).text(), "32");
              EXPECT_EQ(d.control<platform::EditBox>(1202).text(), "32");
              EXPECT_TRUE(d.control<platform::EditBox>(1201).read_only());
              EXPECT_TRUE(d.control<platform::ScrollBar>(1203).arrows_only());
          })
        .step(1203, sc::line_up)
        .then([](platform::Dialog& d) { EXPECT_EQ(d.control<platform::EditBox>(1201).text(), "33"); })
        .step(1203, sc::line_down, 2)
        .then([](platform::Dialog& d) { EXPECT_EQ(d.control<platform::EditBox>(1201).text(), "31"); })
        .press_escape();
    EXPECT_EQ(driver.open(cmd::edit_map_size), cancel);
    EXPECT_TRUE(reshaping.calls.empty());

    // At each limit the arrow that would leave it changes nothing; the other
    // codes a bar sends step nothing either.
    struct Row {
        int bar, edit, at, code;
        const char* shown;
    };
    for (const Row& r : {Row{1203, 1201, 512, sc::line_up, "512"}, Row{1203, 1201, 10, sc::line_down, "10"},
                         Row{1204, 1202, 256, sc::line_up, "256"}, Row{1204, 1202, 10, sc::line_down, "10"},
                         Row{1204, 1202, 40, sc::page_up, "40"}, Row{1203, 1201, 40, sc::thumb_track, "40"}}) {
        driver.then([r](platform::Dialog& d) {
                  d.control<platform::ScrollBar>(r.bar).set_position(r.at);
                  d.control<platform::EditBox>(r.edit).set_text(std::to_string(r.at));
              })
            .step(r.bar, r.code)
            .then([r](platform::Dialog& d) {
                EXPECT_EQ(d.control<platform::EditBox>(r.edit).text(), r.shown) << r.bar << " at " << r.at;
                EXPECT_EQ(d.control<platform::ScrollBar>(r.bar).position(), r.at);
            })
            .press_escape();
        driver.open(cmd::edit_map_size);
    }
}

TEST_F(MapSize, OkResizesAskingFirstWhenTheMapWouldLoseTiles) {
    // Unchanged: the Cancel result, nothing asked or resized.
    driver.press_ok();
    EXPECT_EQ(driver.open(cmd::edit_map_size), cancel);
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(reshaping.calls.empty());

    // Wider, as high: resized without a question.
    driver.step(1203, sc::line_up, 3).press_ok();
    EXPECT_EQ(driver.open(cmd::edit_map_size), ok);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(reshaping.calls, (std::vector<std::string>{"resize 35 32"}));
    EXPECT_EQ(campaign()->tile_map()->width(), 35);
    EXPECT_EQ(shown(), (std::pair<std::string, std::string>{"35", "32"}));

    // Lower: asked; No keeps the dialog open with its values, Yes resizes.
    reshaping.calls.clear();
    driver.then([](platform::Dialog& d) { EXPECT_EQ(d.control<platform::EditBox>(1201).text(), "35"); })
        .step(1204, sc::line_down, 2)
        .step(1203, sc::line_up)
        .answer_next_box(no)
        .press_ok()
        .then([&](platform::Dialog& d) {
            EXPECT_FALSE(d.ended());
            EXPECT_EQ(d.control<platform::EditBox>(1202).text(), "30");
            EXPECT_TRUE(reshaping.calls.empty());
        })
        .answer_next_box(yes)
        .press_ok();
    EXPECT_EQ(driver.open(cmd::edit_map_size), ok);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, warning("#MAP_SIZE_WARNING="));
    EXPECT_EQ(boxes()[0].caption, editor.main.localized_text("#EDITOR_TITLE="));
    EXPECT_EQ(boxes()[0].style, platform::box_style::yes_no | platform::box_style::icon_exclamation);
    EXPECT_EQ(reshaping.calls, (std::vector<std::string>{"resize 36 30"}));
    EXPECT_EQ(campaign()->tile_map()->height(), 30);

    // The next showing starts from the new size.
    driver.press_escape();
    driver.open(cmd::edit_map_size);
    EXPECT_EQ(shown(), (std::pair<std::string, std::string>{"36", "30"}));
}

}  // namespace
}  // namespace dialogs_test
