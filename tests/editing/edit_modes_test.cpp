/*
 * Checks how the edit modes switch layers and modes by running them against a fake window that
 * records menu checks, tool bar buttons, dialog windows and drawing calls. FakeHost implements
 * every host interface the modes take, and EditModesTest hands that one object in for each of them
 * together with a document holding a game built from a small campaign. SetUp runs the initial
 * state and the tile layer and then empties the log, so each test sees only the calls of its own
 * steps. The tests read the results back through mode(), mode_enabled() and logged().
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editing/edit_modes.hpp"
#include "model/records/unit.hpp"
#include "fixture.hpp"
#include "null_viewport.hpp"

using namespace editing_test;
using namespace editing;
namespace cmd = editing::command;

namespace {

// A window without a screen: a real menu, the tool bar's buttons, the two
// dialogs' windows and a log of the drawing calls.
class FakeHost : public Prompts,
                 public NullViewport,
                 public WindowBars,
                 public WindowPalette,
                 public WindowDialogs {
public:
    FakeHost() {
        // Appends an item for each command id from lock_scroll through edit_weather_layer, so the
        // modes' check and enable calls on the menu always find an item.
        for (int id = cmd::lock_scroll; id <= cmd::edit_weather_layer; ++id) menu.append_item(id, "");
        tile_prototype = make_ref<TILE>();
        // The tests compare host.last with this object, to tell a copy of the prototype from the
        // prototype itself.
        static_cast<TILE&>(*tile_prototype).set_index(1);
    }

    platform::Menu menu;
    // Reading a button with operator[] inserts false for an id that was never set, so an unpressed
    // button reads false without a prior call.
    std::map<int, bool> pressed, enabled_buttons;
    std::string status;
    std::vector<std::string> log;
    // The dialogs: no window, a visible window or a hidden one.
    enum class Window { none, visible, hidden };
    Window add_unit = Window::none, text = Window::none;
    // Counts only changes from no window to a window; the remove and draw test expects 2 after
    // show, close, show, show.
    int add_unit_windows_made = 0;
    bool scroll_bar_enabled = true;
    EditLayer current = EditLayer::tile;
    Ref<GAME_OBJECT> last;
    Ref<GAME_OBJECT> tile_prototype;
    // Starts true, so a test can see that an erase or a clear happened.
    bool selection = true;

    platform::Menu& main_menu() override { return menu; }
    void check_button(int c, bool p) override { pressed[c] = p; }
    void enable_button(int c, bool e) override { enabled_buttons[c] = e; }
    bool is_button_checked(int c) override { return pressed[c]; }
    void set_status_text(const std::string& t) override { status = t; }
    std::string localized_text(std::string_view key) const override { return "text of " + std::string(key); }
    // Logged as "wait" and "arrow", so a test can check the cursor order.
    void change_cursot_to_wait() override { log.push_back("wait"); }
    void change_cursor_to_default() override { log.push_back("arrow"); }
    // What the modes never ask.
    void change_cursor_to_no() override {}
    void change_cursor_to_draw() override {}
    void change_cursor_to_select() override {}
    void change_cursor_to_remove() override {}
    void delay(std::int32_t) override {}
    int message_box(const std::string&, const std::string&, std::uint32_t) override { return 0; }
    std::optional<std::string> open_file_name(const FileRequest&) override { return {}; }
    std::optional<std::string> save_file_name(const FileRequest&) override { return {}; }
    void log_error(const std::string&, const std::string&) override {}
    void set_title_text(const std::string&) override {}
    void set_tool_bar() override {}
    void set_editing_state() override {}
    void on_menu_command(int) override {}
    // Showing a hidden or visible dialog reuses its window; only showing from none counts a new
    // window.
    void show_add_unit_dialog() override {
        if (add_unit == Window::none) ++add_unit_windows_made;
        add_unit = Window::visible;
    }
    // Returns false and leaves the state unchanged unless the window is visible; a hidden dialog
    // is not closed.
    bool close_add_unit_dialog() override {
        if (add_unit != Window::visible) return false;
        add_unit = Window::none;
        return true;
    }
    void show_text_dialog() override { text = Window::visible; }
    bool close_text_dialog() override {
        if (text != Window::visible) return false;
        text = Window::none;
        return true;
    }
    bool text_dialog_hidden() override { return text == Window::hidden; }
    void erase_selection_list_on_map_surface() override {
        selection = false;
        log.push_back("erase");
    }
    void draw_map_layers_on_map_surface() override { log.push_back("compose"); }
    void draw_map_to_screen() override { log.push_back("screen"); }
    void set_scroll_bar() override { log.push_back("scroll bar"); }
    void enable_scroll_bar(bool e) override { scroll_bar_enabled = e; }
    // A null object logs "current empty", which the unit layer's remove test looks for.
    void draw_current_sprite(const GAME_OBJECT* e) override { log.push_back(e ? "current" : "current empty"); }
    void draw_sprite_array() override { log.push_back("palette"); }
    void draw_sprite_array_box_to_screen() override { log.push_back("palette frame"); }
    void clear_selection() override { selection = false; }
    GAME_OBJECT* last_sprite_selected() const override { return last.get(); }
    void set_last_sprite_selected(const Ref<GAME_OBJECT>& e) override { last = e; }
    void set_current_layer(EditLayer l) override { current = l; }
    // The unit, text and weather layers get no prototype, so choosing them leaves host.last empty;
    // every other layer shares the one tile prototype.
    Ref<GAME_OBJECT> first_prototype(EditLayer l) override {
        return l == EditLayer::unit || l == EditLayer::text || l == EditLayer::weather ? Ref<GAME_OBJECT>{}
                                                                                          : tile_prototype;
    }

    bool logged(const std::string& what) const {
        for (const auto& l : log)
            if (l == what) return true;
        return false;
    }
    // Menu and tool bar agree on the mode, and exactly one is checked.
    int mode() {
        // Returns the last checked mode, or 0 if none is checked; the EXPECTs inside report any
        // disagreement between menu and buttons, or any count other than one.
        int checked = 0, found = 0;
        for (int m = cmd::draw; m <= cmd::remove_items; ++m) {
            EXPECT_EQ(menu.is_checked(m), pressed[m]) << "mode " << m;
            if (menu.is_checked(m)) {
                ++checked;
                found = m;
            }
        }
        EXPECT_EQ(checked, 1);
        return found;
    }
    bool mode_enabled(int m) {
        // A button the modes never enabled or disabled counts as enabled, so the menu alone
        // decides for it.
        EXPECT_EQ(menu.is_enabled(m), enabled_buttons.count(m) ? enabled_buttons[m] : true) << "mode " << m;
        return menu.is_enabled(m);
    }
};


struct EditModesTest : ::testing::Test {
    FakeHost host;
    // A campaign of water tiles, open in its rules engine.
    Ref<CAMPAIGN> campaign = campaign_of(6, 6);
    document::Document doc;
    // The same host fills each of the five interfaces the modes need; the document is passed by
    // pointer and outlives the modes as a member declared before it.
    EditModes modes{host, host, host, host, host, &doc};
    void SetUp() override {
        auto game = std::make_unique<engine::GAME>();
        const Ref<engine::OPTIONS> options = engine::OPTIONS::make();
        // The game must be made before the document takes it, since replace_game consumes the
        // pointer.
        game->make(campaign, options, "/nowhere/");
        doc.replace_game(std::move(game), options);
        modes.set_initial_state();
        modes.edit_layer(cmd::edit_tile_layer);
        // Clears the calls made by the setup, so logged() in a test sees only that test's steps.
        host.log.clear();
    }
};

}  // namespace

TEST_F(EditModesTest, InitialStateIsUnlockedDrawModeOnTheTileLayer) {
    EXPECT_TRUE(host.menu.is_checked(cmd::unlock_scroll));
    EXPECT_FALSE(host.menu.is_checked(cmd::lock_scroll));
    EXPECT_EQ(host.mode(), cmd::draw);
    EXPECT_EQ(checked_edit_layer(host.menu), cmd::edit_tile_layer);
    EXPECT_TRUE(host.pressed[cmd::edit_tile_layer]);
    ASSERT_TRUE(host.last);
    // The initial state stores a copy of the tile layer's first prototype, not the shared object.
    EXPECT_NE(host.last.get(), host.tile_prototype.get()) << "a copy of the first prototype";
    modes.lock_scroll();
    EXPECT_TRUE(host.menu.is_checked(cmd::lock_scroll));
    EXPECT_FALSE(host.menu.is_checked(cmd::unlock_scroll));
    EXPECT_TRUE(host.pressed[cmd::lock_scroll]);
    EXPECT_FALSE(host.pressed[cmd::unlock_scroll]);
}

// The weather layer has no prototype and no palette: host.last stays empty, the scroll bar is off,
// and only select mode stays enabled.
TEST_F(EditModesTest, WeatherLayerIsSelectOnlyAndLeavingItReturnsToDraw) {
    modes.edit_layer(cmd::edit_weather_layer);
    EXPECT_EQ(host.mode(), cmd::select_items);
    EXPECT_FALSE(host.mode_enabled(cmd::draw));
    EXPECT_FALSE(host.mode_enabled(cmd::remove_items));
    EXPECT_TRUE(host.mode_enabled(cmd::select_items));
    EXPECT_FALSE(host.scroll_bar_enabled);
    EXPECT_TRUE(host.logged("palette frame"));
    EXPECT_FALSE(host.last);

    // A land river on water, which the river layer's map checks remove.
    auto river = make_ref<TERRAIN>();
    river->set_type_id(1);
    campaign->river_map()->put_at(river, 2, 2);
    // Leaving weather for the river layer brings back draw mode and runs that layer's map checks,
    // which clear the river put at (2, 2).
    modes.edit_layer(cmd::edit_river_layer);
    EXPECT_EQ(host.mode(), cmd::draw);
    EXPECT_TRUE(host.mode_enabled(cmd::draw));
    EXPECT_TRUE(host.mode_enabled(cmd::remove_items));
    EXPECT_TRUE(host.scroll_bar_enabled) << "a palette layer makes its scroll bar usable again";
    EXPECT_FALSE(campaign->river_map()->item_at(2, 2));
}

// Select mode is on before the switch, so the text layer must replace it by draw mode, which shows
// the text dialog.
TEST_F(EditModesTest, TextLayerReplacesSelectByDrawAndGreysSelect) {
    modes.select_mode();
    ASSERT_EQ(host.mode(), cmd::select_items);
    modes.edit_layer(cmd::edit_text_layer);
    EXPECT_EQ(host.mode(), cmd::draw);
    EXPECT_FALSE(host.mode_enabled(cmd::select_items));
    EXPECT_EQ(host.text, FakeHost::Window::visible) << "draw mode shows the text dialog";
    EXPECT_EQ(host.current, EditLayer::text);

    modes.edit_layer(cmd::edit_tile_layer);
    EXPECT_TRUE(host.mode_enabled(cmd::select_items));
    EXPECT_EQ(host.text, FakeHost::Window::none) << "the tile layer closes the text dialog";
}

// Checks select is enabled on the unit layer after each of the symbol, text and tile layers.
TEST_F(EditModesTest, SymbolGreysSelectAndTheUnitLayerOffersItWhateverCameBefore) {
    modes.edit_layer(cmd::edit_symbol_layer);
    EXPECT_FALSE(host.mode_enabled(cmd::select_items));
    modes.edit_layer(cmd::edit_unit_layer);
    EXPECT_TRUE(host.mode_enabled(cmd::select_items)) << "after the symbol layer, as a fresh window on the unit layer";
    modes.edit_layer(cmd::edit_text_layer);
    modes.edit_layer(cmd::edit_unit_layer);
    EXPECT_TRUE(host.mode_enabled(cmd::select_items)) << "after the text layer";
    modes.edit_layer(cmd::edit_tile_layer);
    modes.edit_layer(cmd::edit_unit_layer);
    EXPECT_TRUE(host.mode_enabled(cmd::select_items));
    EXPECT_EQ(host.add_unit, FakeHost::Window::visible);
}

// The first call enters select mode and clears the selection without a screen redraw; the second
// returns to draw, redraws the screen and sets the status to the localized help text, here "text
// of #FOR_HELP=".
TEST_F(EditModesTest, SelectTwiceReturnsToDrawAndRedrawsOnlyTheSecondTime) {
    modes.select_mode();
    EXPECT_EQ(host.mode(), cmd::select_items);
    EXPECT_FALSE(host.selection);
    EXPECT_FALSE(host.logged("screen"));
    EXPECT_EQ(host.status, "");
    modes.select_mode();
    EXPECT_EQ(host.mode(), cmd::draw);
    EXPECT_TRUE(host.logged("screen"));
    EXPECT_EQ(host.status, "text of #FOR_HELP=");
}

// The log is cleared after the first call, so the checks cover only the return to draw mode.
TEST_F(EditModesTest, RemoveTwiceReturnsToDrawWithoutRecomposing) {
    modes.remove_mode();
    EXPECT_EQ(host.mode(), cmd::remove_items);
    host.log.clear();
    modes.remove_mode();
    EXPECT_EQ(host.mode(), cmd::draw);
    EXPECT_FALSE(host.logged("erase"));
    EXPECT_FALSE(host.logged("compose"));
}

// Remove mode closes the add-unit dialog, clears host.last and draws an empty current sprite; draw
// mode shows the dialog again.
TEST_F(EditModesTest, RemoveModeInTheUnitLayerClosesTheDialogAndDrawShowsItAgain) {
    modes.edit_layer(cmd::edit_unit_layer);
    host.last = make_ref<TILE>();  // the unit the dialog offered
    ASSERT_EQ(host.add_unit, FakeHost::Window::visible);
    modes.remove_mode();
    EXPECT_EQ(host.add_unit, FakeHost::Window::none);
    EXPECT_FALSE(host.last);
    EXPECT_TRUE(host.logged("current empty"));
    modes.draw_mode();
    EXPECT_EQ(host.add_unit, FakeHost::Window::visible);
    modes.draw_mode();
    EXPECT_EQ(host.add_unit_windows_made, 2) << "showing a shown dialog makes no second window";
}

// Each pass puts the river and the unit back, so every layer rule is checked on the same two
// items, whatever the rule before it removed.
TEST_F(EditModesTest, LayersWithChecksRunThemAndPointTheCurrentMap) {
    for (const LayerRules& r : layer_rules()) {
        host.log.clear();
        // A land river on water and a unit on the border ring: the map
        // checks remove both.
        auto river = make_ref<TERRAIN>();
        river->set_type_id(1);
        campaign->river_map()->put_at(river, 2, 2);
        campaign->unit_map()->put_at(UNIT::make(2, 15, 1, 1, 0, 1), 0, 3);
        modes.edit_layer(r.command);
        EXPECT_EQ(!campaign->river_map()->item_at(2, 2), r.map_checks) << r.command;
        EXPECT_EQ(!campaign->unit_map()->item_at(0, 3), r.map_checks) << r.command;
        EXPECT_EQ(host.current, r.layer);
        EXPECT_EQ(host.scroll_bar_enabled, r.palette) << r.command;
        EXPECT_EQ(checked_edit_layer(host.menu), r.command);
    }
    // Checked once after all layers were chosen, so no layer choice in the loop added an undo
    // point.
    EXPECT_EQ(doc.history().undo_count(), 0u) << "choosing a layer records no undo point";
    auto c = campaign_of(2, 2);
    // The text layer's map is the resource map and the weather layer's is the tile map, on a fresh
    // 2 by 2 campaign.
    EXPECT_EQ(layer_map(*c, EditLayer::text).get(), c->resource_map().get());
    EXPECT_EQ(layer_map(*c, EditLayer::weather).get(), c->tile_map().get());
    EXPECT_EQ(layer_map(*c, EditLayer::unit).get(), c->unit_map().get());
    // An id with no layer rule gives a null rule rather than a default one.
    EXPECT_EQ(layer_rules_of(40036), nullptr);
}
