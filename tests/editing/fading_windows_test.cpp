// The fading tool windows on the editor's window: units placed as the add
// unit dialog prepares them, texts as the map text dialog does, and the
// floating mini-map moving the main view.
#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "dialogs/map_tools/text_dialog.hpp"
#include "editing/map_window.hpp"
#include "map_editing_fixture.hpp"
#include "model/e.hpp"
#include "model/deep.hpp"
#include "whole_redraw_probe.hpp"

namespace editing_test {
namespace {

using dialogs::ADD_UNIT_DIALOG;
using dialogs::TEXT_DIALOG;
using editing::MAP_WINDOW;

class FadingWindowsTest : public MapEditingTest {
protected:
    ADD_UNIT_DIALOG& add_unit() { return dynamic_cast<ADD_UNIT_DIALOG&>(window->add_unit_dialog()); }
    TEXT_DIALOG& text_dialog() { return dynamic_cast<TEXT_DIALOG&>(window->text_dialog()); }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int i = 0; i < add_unit().add_unit_list2.count(); ++i) out.push_back(add_unit().add_unit_list2.entry_text(i));
        return out;
    }
};

TEST_F(FadingWindowsTest, UnitsArePlacedAsTheAddUnitDialogPreparesThem) {
    layer(cmd::edit_unit_layer);
    ADD_UNIT_DIALOG& d = add_unit();
    ASSERT_TRUE(d.exists() && d.visible());
    d.add_unit_list1.user_click(3);  // country 4
    d.add_unit_combo1.user_select(1);  // corps
    const std::vector<std::string> offered = names();
    ASSERT_GE(offered.size(), 2u);
    const std::string type_line = d.add_unit_combo1.entry_text(1);
    const Ref<GAME_OBJECT> held = window->last_sprite_selected();
    ASSERT_TRUE(held);
    EXPECT_EQ(d.name(), offered[0]);

    const std::size_t undo_count = window->commands().history().undo_count();
    click(2, 2);
    const auto* placed = dynamic_cast<const UNIT*>(at("unit_map", 2, 2));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed, held.get());
    EXPECT_EQ(placed->country_id(), 4);
    EXPECT_EQ(placed->name(), offered[0]);
    EXPECT_EQ(window->commands().history().undo_count(), undo_count + 1);
    // The dialog prepared the next unit: the placed name is no longer free.
    ASSERT_TRUE(window->last_sprite_selected());
    EXPECT_NE(window->last_sprite_selected().get(), held.get());
    EXPECT_EQ(names(), std::vector<std::string>(offered.begin() + 1, offered.end()));
    EXPECT_NE(d.add_unit_combo1.entry_text(1), type_line) << "one fewer to place";

    // Undo takes the unit away, and the dialog offers its name again.
    window->on_menu_command(cmd::undo);
    EXPECT_FALSE(at("unit_map", 2, 2));
    EXPECT_EQ(names(), offered);
    EXPECT_EQ(d.add_unit_combo1.entry_text(1), type_line);
    const auto* next = dynamic_cast<const UNIT*>(window->last_sprite_selected().get());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->name(), offered[0]);

    // Leaving the unit layer closes the dialog; coming back opens it with the
    // same choices.
    layer(cmd::edit_tile_layer);
    EXPECT_FALSE(d.exists());
    layer(cmd::edit_unit_layer);
    EXPECT_TRUE(d.exists());
    EXPECT_EQ(d.current_country(), 4);
    EXPECT_EQ(d.add_unit_combo1.selection(), 1);
}

// The country data command brings the shown add-unit dialog up to date: a
// build limit lowered while the country data dialog was open shows in its
// unit list afterwards, and the chosen unit type stays chosen.
TEST_F(FadingWindowsTest, TheCountryDataCommandRefreshesTheShownAddUnitDialog) {
    layer(cmd::edit_unit_layer);
    ADD_UNIT_DIALOG& d = add_unit();
    ASSERT_TRUE(d.exists() && d.visible());
    d.add_unit_list1.user_click(3);  // country 4
    d.add_unit_combo1.user_select(1);  // corps
    const std::string before = d.add_unit_combo1.entry_text(1);
    // Showing the first country, which has no capital, warns.
    session->answer_box(platform::answer::ok);
    session->script_dialog([&](platform::Dialog& dialog) {
        campaign().country_array()->item(4)->unit_build_info()->limit_array()->put(model::E::encoded_integer(0), 1);
        dialog.user_press_escape();
    });
    window->on_menu_command(cmd::edit_country_data);
    EXPECT_TRUE(session->scripts_used_up());
    EXPECT_NE(d.add_unit_combo1.entry_text(1), before);
    EXPECT_EQ(d.add_unit_combo1.entry_text(1).substr(d.add_unit_combo1.entry_text(1).size() - 4), " (0)");
    EXPECT_EQ(d.add_unit_combo1.selection(), 1);
}

// Undo and Redo fill the shown add-unit dialog again from the state they
// put back, and its unit with it: a build cost that an undoable edit raised
// (as an Import of the unit costs writes it) shows in no line the dialog
// lists, only in the unit it holds for the next click.
TEST_F(FadingWindowsTest, UndoAndRedoPrepareTheAddUnitDialogsUnitFromTheStateTheyPutBack) {
    layer(cmd::edit_unit_layer);
    ADD_UNIT_DIALOG& d = add_unit();
    ASSERT_TRUE(d.exists() && d.visible());
    d.add_unit_list1.user_click(3);  // country 4
    d.add_unit_combo1.user_select(1);  // corps
    const auto held_cost = [&] {
        const auto* unit = dynamic_cast<const UNIT*>(window->last_sprite_selected().get());
        return unit ? unit->cost() : -1;
    };
    const std::int32_t cost = held_cost();
    ASSERT_GT(cost, 0);
    const std::int32_t type = dynamic_cast<const UNIT&>(*window->last_sprite_selected()).id();
    ARRAY<std::int32_t>& costs = *campaign().country_array()->item(4)->unit_build_info()->cost_array();
    document::Document& doc = window->commands().document();
    doc.begin_edit();
    costs.put(E::encoded_integer(E::decoded_integer(costs.item(type)) + 100), type);
    doc.commit_edit();
    d.add_unit_combo1.user_select(1);  // the type chosen again: the dearer corps
    const std::int32_t raised = held_cost();
    ASSERT_GT(raised, cost);

    window->on_menu_command(cmd::undo);
    EXPECT_EQ(held_cost(), cost) << "the corps as the state put back prices it";
    EXPECT_EQ(d.add_unit_combo1.selection(), 1);
    window->on_menu_command(cmd::redo);
    EXPECT_EQ(held_cost(), raised);
    EXPECT_EQ(d.add_unit_combo1.selection(), 1);
    click(2, 2);
    const auto* placed = dynamic_cast<const UNIT*>(at("unit_map", 2, 2));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->cost(), raised) << "the unit placed carries the campaign's cost";
}

// The shown add-unit dialog follows every change of the campaign's units,
// not only its own placements, undo and redo: a corps that a smaller map
// cuts off is no longer counted, and its name is offered again.
TEST_F(FadingWindowsTest, TheShownAddUnitDialogFollowsAMapThatCutsOffAUnit) {
    // The map's width through the map size dialog, by its arrows.
    const auto map_width_to = [&](std::int32_t width, bool shrinks) {
        session->script_dialog([width](platform::Dialog& dialog) {
            auto& bar = dialog.control<platform::ScrollBar>(1203);
            while (bar.position() != width)
                bar.user_request(bar.position() < width ? platform::scroll_code::line_up : platform::scroll_code::line_down,
                                 bar.position());
            dialog.control<platform::PushButton>(1).user_click();
        });
        if (shrinks) session->answer_box(answer::yes);
        window->on_menu_command(cmd::edit_map_size);
        ASSERT_TRUE(session->scripts_used_up());
        ASSERT_EQ(campaign().unit_map()->width(), width);
    };
    map_width_to(13, false);
    TILE& land = static_cast<TILE&>(*campaign().tile_map()->item_at(11, 3));
    land.set_type_id(1);
    land.set_country_id(4);
    land.set_control_id(4);

    layer(cmd::edit_unit_layer);
    ADD_UNIT_DIALOG& d = add_unit();
    ASSERT_TRUE(d.exists() && d.visible());
    d.add_unit_list1.user_click(3);  // country 4
    d.add_unit_combo1.user_select(1);  // corps
    const std::string type_line = d.add_unit_combo1.entry_text(1);
    const std::vector<std::string> offered = names();
    click(11, 3);
    ASSERT_TRUE(at("unit_map", 11, 3));
    ASSERT_NE(d.add_unit_combo1.entry_text(1), type_line);

    // Back to 10 columns: the corps in column 11 goes with the column.
    map_width_to(10, true);
    EXPECT_EQ(d.add_unit_combo1.entry_text(1), type_line);
    EXPECT_EQ(names(), offered);
    EXPECT_EQ(d.add_unit_combo1.selection(), 1);
}

TEST_F(FadingWindowsTest, TextsArePlacedAsTheMapTextDialogPreparesThem) {
    layer(cmd::edit_text_layer);
    TEXT_DIALOG& d = text_dialog();
    ASSERT_TRUE(d.exists() && d.visible());
    d.text_edit1.user_type_over("Moscow");
    ASSERT_TRUE(d.map_text());
    const std::size_t undo_count = window->commands().history().undo_count();
    click(3, 3);
    const Ref<MAP_TEXT> placed = campaign().text_map()->item_at(3, 3);
    ASSERT_TRUE(placed);
    EXPECT_NE(placed.get(), d.map_text().get()) << "the tile holds a copy";
    EXPECT_TRUE(deep_equal(placed, d.map_text()));
    EXPECT_EQ(window->commands().history().undo_count(), undo_count + 1);
    // Not on the border ring.
    click(0, 4);
    EXPECT_FALSE(campaign().text_map()->item_at(0, 4));

    // The default labels cannot be undone by accident.
    d.text_button3.user_click();
    const Ref<MAP_TEXT> harbin = campaign().text_map()->item_at(7, 3);
    ASSERT_TRUE(harbin);
    EXPECT_EQ(harbin->text(), "Harbin");
    EXPECT_FALSE(window->commands().history().can_undo());
    window->on_menu_command(cmd::undo);
    EXPECT_TRUE(campaign().text_map()->item_at(7, 3));
    EXPECT_TRUE(campaign().text_map()->item_at(3, 3));
}

// A place name runs over the tiles beside its own: what Undo and Redo draw
// when they put a text back or take it away, after a click that placed it
// and one that removed it, is what a whole redraw draws, on the map, the
// mini map and the screen.
TEST_F(FadingWindowsTest, UndoAndRedoOfATextDrawWhatAWholeRedrawDraws) {
    layer(cmd::edit_text_layer);
    TEXT_DIALOG& d = text_dialog();
    ASSERT_TRUE(d.exists() && d.visible());
    d.text_edit1.user_type_over("Novo-Nikolayevsk Junction");
    // The size and the weight up by their arrows.
    for (platform::ScrollBar* bar : {&d.text_scrollbar1, &d.text_scrollbar2})
        for (int step = 0; step < 40 && bar->position() < bar->maximum(); ++step)
            bar->user_request(platform::scroll_code::line_up, bar->position());
    ASSERT_TRUE(d.map_text());
    const FONT& font = *d.map_text()->font();
    // Wider than what an edit of one tile draws again: its own box and half
    // a neighbour's on either side.
    ASSERT_GT(TEXT_DIALOG::text_extent(d.map_text()->text(), font.face_name(), font.size(), font.weight(), font.italic())
                  .width,
              2 * 128);
    differences_from_whole_redraw(*window);  // from pictures drawn whole
    const auto undo_redo = [&](const char* edit) {
        for (const int command : {cmd::undo, cmd::redo}) {
            SCOPED_TRACE(std::string(edit) + (command == cmd::undo ? ", then Undo" : ", then Redo"));
            ASSERT_TRUE(window->commands().history().can_undo() || command == cmd::redo);
            window->on_menu_command(command);
            EXPECT_EQ(describe(differences_from_whole_redraw(*window)), "");
        }
    };
    click(4, 3);
    ASSERT_TRUE(campaign().text_map()->item_at(4, 3));
    ASSERT_EQ(describe(differences_from_whole_redraw(*window)), "") << "the click";
    undo_redo("a text placed");
    window->on_menu_command(cmd::remove_items);
    click(4, 3);
    ASSERT_FALSE(campaign().text_map()->item_at(4, 3));
    ASSERT_EQ(describe(differences_from_whole_redraw(*window)), "") << "the removal";
    undo_redo("a text removed");
}

// A right press on a text in draw mode loads a copy of it into the dialog,
// whether the dialog is shown or hidden; a tile without a text loads nothing.
TEST_F(FadingWindowsTest, ARightPressPicksUpTheTextOfATile) {
    layer(cmd::edit_text_layer);
    TEXT_DIALOG& d = text_dialog();
    d.text_edit1.user_type_over("Moscow");
    click(3, 3);
    const Ref<MAP_TEXT> placed = campaign().text_map()->item_at(3, 3);
    ASSERT_TRUE(placed);
    for (bool hidden : {false, true}) {
        d.text_edit1.user_type_over("Riga");
        if (hidden) d.show(false);
        window->user_right_button_down(0, tile_point(*window, 3, 3));
        EXPECT_TRUE(d.exists() && d.visible()) << hidden;
        EXPECT_EQ(d.text_edit1.text(), "Moscow") << hidden;
        ASSERT_TRUE(d.map_text());
        EXPECT_NE(d.map_text().get(), placed.get()) << "the dialog holds a copy";
        EXPECT_EQ(d.map_text()->text(), "Moscow");
    }
    window->user_right_button_down(0, tile_point(*window, 4, 4));
    EXPECT_EQ(d.text_edit1.text(), "Moscow") << "no text at the press: nothing";
}

TEST_F(FadingWindowsTest, TheMiniMapMovesTheViewAndTellsWhenClosed) {
    window->map_commands().resize_maps(120, 80);  // wider and taller than the view
    window->mini_map().show();
    MAP_WINDOW* mini = window->mini_map().map_window();
    ASSERT_TRUE(mini && mini->exists() && mini->visible());
    EXPECT_EQ(mini->client_size().width, window->drawing()->mini_map_pixel_width());
    EXPECT_EQ(mini->client_size().height, window->drawing()->mini_map_pixel_height());
    EXPECT_EQ(mini->title(), test_text("#MINI_MAP="));
    mini->deliver_paint();
    const auto white_at = [&](const platform::Point& p) {
        return (mini->client_picture()->row(p.y)[p.x] & 0xFFFFFF) == 0xFFFFFF;
    };
    EXPECT_TRUE(white_at(mini->scroll_box(0, 0).top_left())) << "the box of the view at (0, 0)";

    // A click near the right edge centres the main view there.
    const platform::Size c = mini->client_size();
    const platform::Point p{c.width - 3, c.height / 2};
    const Ref<MAP_POSITION> tile = mini->scaled_map_mouse_position(p.x, p.y);
    const Ref<MAP_POSITION> offsets = window->drawing()->scaled_map_offsets(*tile);
    ASSERT_GT(offsets->x(), 0);
    mini->user_left_button_down(0, p);
    EXPECT_EQ(window->map_offset_x(), offsets->x());
    EXPECT_EQ(window->map_offset_y(), offsets->y());
    const platform::Rect box = mini->scroll_box(offsets->x(), offsets->y());
    EXPECT_TRUE(white_at(box.top_left())) << "the box follows the view";
    EXPECT_EQ(box.left, (2 * offsets->x() + 2) * c.width / window->drawing()->mini_map_pixel_width());
    // The first pixel column does nothing.
    mini->user_left_button_down(0, {0, c.height / 2});
    EXPECT_EQ(window->map_offset_x(), offsets->x());
    // Moving over it tells the main window's help line; with the button
    // held, the view follows the drag.
    mini->user_mouse_move(0, {5, 5});
    EXPECT_EQ(window->status_bar().part_text(0), "For Help, press F1");
    EXPECT_EQ(window->map_offset_x(), offsets->x()) << "no button held";
    session->set_key_down(platform::virtual_key::left_button, true);
    mini->user_mouse_move(0, {5, 5});
    session->set_key_down(platform::virtual_key::left_button, false);
    EXPECT_EQ(window->map_offset_x(), 0);
    EXPECT_TRUE(white_at(mini->scroll_box(0, window->map_offset_y()).top_left()));

    EXPECT_FALSE(window->mini_map().take_closed_by_user());
    mini->user_close();
    EXPECT_FALSE(mini->exists());
    EXPECT_TRUE(window->mini_map().take_closed_by_user());
    EXPECT_FALSE(window->mini_map().take_closed_by_user()) << "told once";
    window->mini_map().show();
    window->mini_map().hide();
    EXPECT_FALSE(window->mini_map().visible());
    EXPECT_FALSE(window->mini_map().take_closed_by_user()) << "hidden by the editor, not closed by the user";
}

// Surfaces lost while the mini map was away come back when it takes the
// focus: the main window is drawn again and put on top, under the mini map,
// which keeps the focus.
TEST_F(FadingWindowsTest, TheMiniMapTakingTheFocusRestoresLostSurfacesAndRaisesTheMainWindow) {
    window->mini_map().show();
    MAP_WINDOW* mini = window->mini_map().map_window();
    ASSERT_TRUE(mini && mini->exists());
    window->set_focus();
    const int raised = session->raises_of(*window);
    mini->set_focus();
    EXPECT_EQ(session->raises_of(*window), raised) << "nothing was lost";

    window->set_focus();
    window->dd()->lose_surfaces();
    mini->set_focus();
    EXPECT_FALSE(window->drawing()->lost_surfaces());
    EXPECT_EQ(session->raises_of(*window), raised + 1);
    EXPECT_EQ(session->raises().back().how, "top, no activation");
    EXPECT_TRUE(mini->has_focus());
    EXPECT_TRUE(mini->needs_paint());
}

}  // namespace
}  // namespace editing_test
