// The map text dialog: the prepared text it builds from its controls, its
// spinners, the colour chooser and the default resource labels.
#include "dialogs/map_tools/text_dialog.hpp"
#include "fading_fixture.hpp"
#include "platform/font_face.hpp"

namespace dialogs_test {
namespace {

using dialogs::TEXT_DIALOG;
using namespace platform;

// The dialog comes from the editor's registry by name, so every call to dialog() returns the same
// instance; the dynamic_cast throws if that entry is some other type.
class MapTextDialog : public FadingDialogTest {
protected:
    TEXT_DIALOG& dialog() { return dynamic_cast<TEXT_DIALOG&>(editor.registry.dialog("text_dialog")); }
    TEXT_DIALOG& open() {
        // activate_dialog with an empty argument opens the dialog for a new text rather than a
        // picked-up one.
        dialog().activate_dialog({});
        return dialog();
    }
    static void arrow(ScrollBar& bar, int code, int times = 1) {
        // Each request passes the bar's current position along with the code, and the call is
        // repeated times times.
        for (int i = 0; i < times; ++i) bar.user_request(code, bar.position());
    }
};

TEST_F(MapTextDialog, FirstOpeningPreparesNothingAndCentresBothWays) {
    TEXT_DIALOG& d = open();
    EXPECT_EQ(d.title(), "MAP_TEXT");
    EXPECT_EQ(d.text_check5.text(), "MAP_TEXT_10");
    ASSERT_GT(d.text_list1.count(), 0);
    // No face of that name is installed: the first is chosen.
    EXPECT_EQ(d.text_list1.selection(), 0);
    // Both centre boxes start checked, which is why the two position edits and their bars below
    // are disabled.
    EXPECT_TRUE(d.text_check4.checked());
    EXPECT_TRUE(d.text_check5.checked());
    for (Control* c : std::initializer_list<Control*>{&d.text_edit4, &d.text_scrollbar3, &d.text_edit5, &d.text_scrollbar4})
        EXPECT_FALSE(c->enabled());
    EXPECT_EQ(d.text_edit2.text(), "16");
    EXPECT_EQ(d.text_edit3.text(), "400");
    const Size sample = TEXT_DIALOG::text_extent("Sample", "Times New Roman", 16, 400, false);
    // Centring places the text's middle at (192, 96): the vertical position is 96 minus half the
    // sample's height, and the horizontal position is 192 minus half its width.
    EXPECT_EQ(d.text_edit4.text(), std::to_string(96 - sample.height / 2));
    EXPECT_EQ(d.text_edit5.text(), std::to_string(192 - sample.width / 2));
    EXPECT_FALSE(d.map_text()) << "nothing is prepared until a string is typed";
    // The text box takes at most 30 characters.
    EXPECT_EQ(d.text_edit1.text_limit(), 30);
}

TEST_F(MapTextDialog, OnlyOutlineFamiliesAreListedOnceInOrder) {
    TEXT_DIALOG& d = open();
    const int before = d.text_list1.count();
    // action is fed font families as they are enumerated; only truetype_font_type entries are
    // listed, so the bitmap family and the second Alpha Serif add nothing, which gives before + 2.
    d.action("Zeta Sans", truetype_font_type);
    d.action("Alpha Serif", truetype_font_type);
    d.action("Alpha Serif", truetype_font_type);
    d.action("Bitmap Fixed", 1);
    ASSERT_EQ(d.text_list1.count(), before + 2);
    // The list is kept sorted, so Alpha Serif comes first and Zeta Sans last, whatever order the
    // families arrived in.
    EXPECT_EQ(d.text_list1.entry_text(0), "Alpha Serif");
    EXPECT_EQ(d.text_list1.entry_text(d.text_list1.count() - 1), "Zeta Sans");
}

TEST_F(MapTextDialog, ATypedStringIsCentredInItsFont) {
    TEXT_DIALOG& d = open();
    d.text_edit1.user_type_over("Berlin");
    ASSERT_TRUE(d.map_text());
    // The expected extent is measured in whatever face is selected, because Times New Roman may
    // not be installed.
    const std::string face = d.text_list1.entry_text(d.text_list1.selection());
    const Size extent = TEXT_DIALOG::text_extent("Berlin", face, 16, 400, false);
    const MAP_TEXT& t = *d.map_text();
    EXPECT_EQ(t.text(), "Berlin");
    EXPECT_EQ(t.font()->face_name(), face);
    EXPECT_EQ(t.vertical(), 96 - extent.height / 2);
    EXPECT_EQ(t.horizontal(), 192 - extent.width / 2);
    EXPECT_TRUE(t.center_vertical());
    // A new text starts white on a black background.
    EXPECT_EQ(t.color()->item(), 0xFFFFFF);
    EXPECT_EQ(t.background()->item(), 0);

    // A bigger, bolder font measures again.
    arrow(d.text_scrollbar1, scroll_code::line_up, 8);
    arrow(d.text_scrollbar2, scroll_code::line_up);
    const Size bigger = TEXT_DIALOG::text_extent("Berlin", face, 24, 500, false);
    EXPECT_EQ(d.map_text()->font()->size(), 24);
    EXPECT_EQ(d.map_text()->font()->weight(), 500);
    EXPECT_EQ(d.map_text()->horizontal(), 192 - bigger.width / 2);

    // Unchecking a centre box keeps the value and frees its controls.
    d.text_check5.user_click();
    EXPECT_TRUE(d.text_edit5.enabled());
    EXPECT_EQ(d.map_text()->horizontal(), 192 - bigger.width / 2);
    EXPECT_FALSE(d.map_text()->center_horizontal());
    // A value outside 0 to 384 is not taken, so the position stays where the centring left it.
    d.text_edit5.user_edit("400");  // pasted whole
    EXPECT_EQ(d.current_horizontal(), 192 - bigger.width / 2) << "outside 0 to 384";
    d.text_edit5.user_edit("384");
    EXPECT_EQ(d.map_text()->horizontal(), 384);
    // A line_down step lowers the position by one, so four steps from 384 give 380.
    arrow(d.text_scrollbar4, scroll_code::line_down, 4);
    EXPECT_EQ(d.map_text()->horizontal(), 380);
}

TEST_F(MapTextDialog, SpinnersStepWithinTheirRanges) {
    TEXT_DIALOG& d = open();
    std::vector<std::string> weights;
    for (int i = 0; i < 4; ++i) {
        arrow(d.text_scrollbar2, scroll_code::line_up);
        weights.push_back(d.text_edit3.text());
    }
    // The weight moves in steps of 100 and stops at 700.
    EXPECT_EQ(weights, (std::vector<std::string>{"500", "600", "700", "700"}));
    // Five steps down from 700 stop at 400, the lowest weight the bar offers.
    arrow(d.text_scrollbar2, scroll_code::line_down, 5);
    EXPECT_EQ(d.text_edit3.text(), "400");
    // The size stays between 8 and 48 however far it is stepped.
    arrow(d.text_scrollbar1, scroll_code::line_down, 20);
    EXPECT_EQ(d.current_size(), 8);
    arrow(d.text_scrollbar1, scroll_code::line_up, 60);
    EXPECT_EQ(d.current_size(), 48);
    // A picked-up text of weight 450 shows it, and its up arrow gives 550.
    auto text = MAP_TEXT::make(STRING_8::make("Rome"), FONT::make(STRING_8::make("No Such Face"), 20, 450, true), 30, 40,
                               KRO_COLOR_REF::make_rgb(1, 2, 3), KRO_COLOR_REF::make_rgb(4, 5, 6), false, true, false, false);
    d.set_map_text(text);
    // show_previously_entered_info fills the controls from the picked-up text; since that text is
    // not centred vertically, the vertical edit is enabled.
    d.show_previously_entered_info();
    EXPECT_EQ(d.text_edit3.text(), "450");
    EXPECT_EQ(d.text_list1.selection(), 0) << "a face not installed falls back";
    EXPECT_TRUE(d.text_check2.checked()) << "heavy shade checks shade";
    EXPECT_FALSE(d.text_check2.enabled());
    EXPECT_TRUE(d.text_edit4.enabled());
    EXPECT_EQ(d.map_text().get(), text.get()) << "loading rebuilds nothing";
    // The step adds 100 to the loaded 450 without snapping to a multiple of 100, and it builds a
    // new text that keeps the position and the colour.
    arrow(d.text_scrollbar2, scroll_code::line_up);
    EXPECT_EQ(d.text_edit3.text(), "550");
    ASSERT_NE(d.map_text().get(), text.get());
    EXPECT_EQ(d.map_text()->vertical(), 30);
    EXPECT_EQ(d.map_text()->color()->item(), text->color()->item());
}

TEST_F(MapTextDialog, HeavyShadeHoldsShade) {
    TEXT_DIALOG& d = open();
    d.text_edit1.user_type_over("Paris");
    // Checking heavy shade also checks shade and locks it; unchecking heavy shade unlocks shade
    // but leaves it checked.
    d.text_check3.user_click();
    EXPECT_TRUE(d.text_check2.checked());
    EXPECT_FALSE(d.text_check2.enabled());
    EXPECT_TRUE(d.map_text()->heavy_shade());
    d.text_check3.user_click();
    EXPECT_TRUE(d.text_check2.enabled());
    EXPECT_TRUE(d.text_check2.checked());
    EXPECT_TRUE(d.map_text()->shade());
    EXPECT_FALSE(d.map_text()->heavy_shade());
}

TEST_F(MapTextDialog, TheColourChooserKeepsTheCampaignsColoursBothWays) {
    auto kept = LINKED_LIST<Ref<KRO_COLOR_REF>>::make();
    // Colour i has red i, so the custom colours handed to the chooser can be told apart by slot.
    for (int i = 0; i < 16; ++i) kept->extend(KRO_COLOR_REF::make_rgb(i, 0, 0));
    campaign()->set_text_color_list(kept);
    TEXT_DIALOG& d = open();
    d.text_edit1.user_type_over("Oslo");
    ColorChoice choice;
    choice.color = 0x102030;  // red 0x10, green 0x20, blue 0x30
    choice.custom_colors.fill(0x0000FF);
    // The queued answer is returned by the next colour chooser; std::nullopt below stands for a
    // cancelled chooser.
    headless.answer_color(choice);
    d.text_button1.user_click();
    ASSERT_EQ(headless.color_choosers().size(), 1u);
    EXPECT_EQ(headless.color_choosers()[0].initial, 0xFFFFFFu);
    EXPECT_EQ(headless.color_choosers()[0].custom_colors[5], 0x050000u) << "slot 6 holds red 5";
    // The chooser's 0x102030 is stored with its outer bytes swapped, as 0x302010.
    EXPECT_EQ(d.color(), 0x302010);
    EXPECT_EQ(d.map_text()->color()->item(), 0x302010);
    // The chooser's custom colours are written back into the campaign's list, which keeps its 16
    // entries.
    ASSERT_EQ(campaign()->text_color_list()->count(), 16);
    EXPECT_EQ(campaign()->text_color_list()->i_th(1)->item(), 0xFF0000) << "blue, as a colour reference";

    headless.answer_color(std::nullopt);
    d.text_button2.user_click();
    // A cancelled choice leaves the background at black, and the list still holds what the first
    // choice wrote.
    EXPECT_EQ(d.background(), 0) << "a cancel keeps the colour";
    EXPECT_EQ(campaign()->text_color_list()->count(), 16);
    EXPECT_EQ(campaign()->text_color_list()->i_th(16)->item(), 0xFF0000);
}

TEST_F(MapTextDialog, DefaultResourceTextsLabelNamedPlacesWithoutText) {
    const auto named = [&](std::int32_t x, std::int32_t y, std::int32_t id, const char* name) {
        place_resource(campaign(), x, y, id)->set_name(name);
    };
    // Ids 0, 3, 4, 5 and 7 get labels; ids 1 and 6, the empty name and Minsk, which already has a
    // text, get none.
    named(2, 2, 0, "Dover");
    named(3, 2, 3, "Tobruk");
    named(4, 2, 4, "Kiev");
    named(5, 2, 5, "London");
    named(6, 2, 7, "Sevastopol");
    named(7, 2, 1, "Ploesti");
    named(8, 2, 6, "Maginot");
    named(9, 2, 4, "");
    named(10, 2, 4, "Minsk");
    auto existing = MAP_TEXT::make(STRING_8::make("kept"), FONT::make(STRING_8::make("x"), 8, 400, false), 1, 1,
                                   KRO_COLOR_REF::make(0), KRO_COLOR_REF::make(0), false, false, false, false);
    campaign()->text_map()->put_at(existing, 10, 2);
    campaign()->set_center_position(MAP_POSITION::make(12, 7));
    TEXT_DIALOG& d = open();
    d.text_button3.user_click();
    // The undo history is emptied once, and the view is centred once on the campaign's centre
    // position.
    EXPECT_EQ(tools.history_emptied, 1) << "no undo can take the labels silently";
    EXPECT_EQ(tools.centred, (std::vector<std::tuple<std::int32_t, std::int32_t, bool>>{{12, 7, true}}));
    const auto label = [&](std::int32_t x) { return campaign()->text_map()->item_at(x, 2); };
    for (std::int32_t x : {2, 3, 4, 6}) {
        ASSERT_TRUE(label(x)) << x;
        // Most labels are light grey, 211 in each channel.
        EXPECT_EQ(label(x)->color()->item(), static_cast<std::int32_t>(colorref(211, 211, 211)));
    }
    ASSERT_TRUE(label(5));
    const MAP_TEXT& london = *label(5);
    // Id 5 is drawn brighter, at 230, in weight 600 with heavy shade; it sits at vertical position
    // 122 and is centred only horizontally.
    EXPECT_EQ(london.color()->item(), static_cast<std::int32_t>(colorref(230, 230, 230)));
    EXPECT_EQ(london.text(), "London");
    EXPECT_EQ(london.vertical(), 122);
    EXPECT_EQ(london.horizontal(), 192 - TEXT_DIALOG::text_extent("London", "Times New Roman", 16, 600, false).width / 2);
    EXPECT_EQ(london.font()->weight(), 600);
    EXPECT_TRUE(london.shade() && london.heavy_shade() && london.center_horizontal() && !london.center_vertical());
    for (std::int32_t x : {7, 8, 9}) EXPECT_FALSE(label(x)) << x;
    // The text already at Minsk is kept as the same object, not replaced.
    EXPECT_EQ(label(10).get(), existing.get());
}

}  // namespace
}  // namespace dialogs_test
