// The menus of the main window: both bars with every entry, id and label,
// the pop-ups and unit command menus, and the states the entries carry.
#include <gtest/gtest.h>

#include "main_window_fixture.hpp"
#include "texts/command_ids.hpp"

using namespace shell;
namespace cmd = texts::command;

namespace {

// An entry as the test expects it: a command (id and label), a separator
// (id 0, no label) or a sub-menu (id -1 and its label).
struct Entry {
    // Holds the command id, 0 for a separator or sub for a sub-menu, so one field tells all three
    // kinds apart in a comparison.
    int id;
    // Empty for a separator; for a command or sub-menu it is the text built by t, including any
    // tab and shortcut.
    std::string label;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of entries member by member.
    bool operator==(const Entry&) const = default;
};
// Marker id for a sub-menu entry; the sub-menu object itself is checked separately by pointer
// through entry(i).submenu.
constexpr int sub = -1;
// A separator is compared only by position: entries_of drops whatever id and label the menu holds
// for it.
const Entry sep{0, ""};

// Flattens one level of a menu into Entry values, in menu order; sub-menus are not descended into,
// so each test checks a nested menu by calling entries_of on that menu directly.
std::vector<Entry> entries_of(const platform::Menu& menu) {
    std::vector<Entry> out;
    for (const platform::Menu::Entry& e : menu.entries()) {
        switch (e.kind) {
        case platform::Menu::EntryKind::command: out.push_back({e.id, e.label}); break;
        case platform::Menu::EntryKind::separator: out.push_back(sep); break;
        // A sub-menu keeps its label but its id is replaced by sub, so the test asserts the text
        // shown on the parent bar.
        case platform::Menu::EntryKind::submenu: out.push_back({sub, e.label}); break;
        }
    }
    return out;
}

// The label of a key in the test folder, with the key shown after a tab.
std::string t(std::string_view key, std::string_view shown = {}) {
    // Without a shown key this is the bare label; t("#UNDO=", "Ctrl+Z") gives the Undo text, a
    // tab, then Ctrl+Z.
    std::string text = test_text(key);
    if (!shown.empty()) text += "\t" + std::string(shown);
    return text;
}

// The first bar is the menu the window carries right after start-up; it offers only New, Open and
// Exit beside Help.
TEST_F(MainWindowTest, TheFirstBarHoldsFileAndHelp) {
    TestMainWindow& w = started();
    EXPECT_EQ(entries_of(w.first_menu_bar()), (std::vector<Entry>{{sub, t("#FILE=")}, {sub, t("#HELP=")}}));
    // Pointer comparison proves the bar links to the very menu objects the accessors return.
    EXPECT_EQ(w.first_menu_bar().entry(0).submenu, &w.first_file_menu());
    EXPECT_EQ(w.first_menu_bar().entry(1).submenu, &w.help_menu());
    EXPECT_EQ(entries_of(w.first_file_menu()),
              (std::vector<Entry>{{cmd::new_campaign, t("#NEW=")}, {cmd::open, t("#OPEN=")}, sep, {cmd::exit, t("#EXIT=")}}));
    // Help topics carries the F1 shortcut after a tab; this same Help object is also entry 7 of
    // the full bar.
    EXPECT_EQ(entries_of(w.help_menu()),
              (std::vector<Entry>{{50003, t("#HELP_TOPICS=", "F1")}, {40075, t("#ABOUT=")}}));
}

TEST_F(MainWindowTest, TheFullBarHoldsItsEightMenusWithEveryEntry) {
    TestMainWindow& w = started();
    EXPECT_EQ(entries_of(w.main_menu()),
              (std::vector<Entry>{{sub, t("#FILE=")},
                                  {sub, t("#EDIT=")},
                                  {sub, t("#MAP=")},
                                  {sub, t("#CAMPAIGN=")},
                                  {sub, t("#GO_TO=")},
                                  {sub, t("#VIEW=")},
                                  {sub, t("#PREFERENCES=")},
                                  {sub, t("#HELP=")}}));
    // Listed in bar order, so index i of this vector matches entry i of the main menu.
    const std::vector<platform::Menu*> drop_downs = {&w.file_menu(),     &w.edit_menu(),     &w.map_menu(),
                                                     &w.campaign_menu(), &w.go_to_menu(),    &w.view_menu(),
                                                     &w.preferences_menu(), &w.help_menu()};
    // Each of the eight bar entries must link to its accessor's menu object; a reordered bar fails
    // here as well as above.
    for (std::size_t i = 0; i < drop_downs.size(); ++i) EXPECT_EQ(w.main_menu().entry(int(i)).submenu, drop_downs[i]);

    // Ids run 40001 to 40006, then jump to 40091 to 40093 and 40018; the range 40007 to 40017
    // stays unused, as the last test checks.
    EXPECT_EQ(entries_of(w.file_menu()),
              (std::vector<Entry>{{40001, t("#NEW=")},
                                  {40002, t("#OPEN=")},
                                  sep,
                                  {40003, t("#SAVE=")},
                                  {40004, t("#SAVE_AS=")},
                                  sep,
                                  {40005, t("#IMPORT=")},
                                  {40006, t("#EXPORT=")},
                                  sep,
                                  {40091, t("#IMPORT_MAP_INDEXES=", "F5")},
                                  {40092, t("#EXPORT_MAP_POSITIONS=", "F6")},
                                  {40093, t("#EXPORT_DATES=", "F7")},
                                  sep,
                                  {40018, t("#EXIT=")}}));
    // Entries with a shortcut show it after a tab; the three function-key entries use 5000x ids
    // rather than 400xx.
    EXPECT_EQ(entries_of(w.edit_menu()),
              (std::vector<Entry>{{40019, t("#UNDO=", "Ctrl+Z")},
                                  {40020, t("#REDO=", "Ctrl+Y")},
                                  sep,
                                  {40021, t("#LOCK_SCROLL=")},
                                  {40022, t("#UNLOCK_SCROLL=")},
                                  sep,
                                  {50001, t("#REFRESH_BITMAPS=", "F3")},
                                  {50002, t("#CHANGE_VIDEO_MODE=", "F4")},
                                  {50004, t("#SETTINGS_MENU_TEXT_3=", "F8")}}));
    // The ten layer entries come first with ids 40026 to 40035, while Draw, Select and Remove come
    // last with the lower ids 40023 to 40025, so menu order does not follow id order.
    EXPECT_EQ(entries_of(w.map_menu()),
              (std::vector<Entry>{{40026, t("#EDIT_TILE_LAYER=")},
                                  {40027, t("#EDIT_RIVER_LAYER=")},
                                  {40028, t("#EDIT_TERRAIN_LAYER=")},
                                  {40029, t("#EDIT_ROAD_LAYER=")},
                                  {40030, t("#EDIT_RAIL_LAYER=")},
                                  {40031, t("#EDIT_RESOURCE_LAYER=")},
                                  {40032, t("#EDIT_SYMBOL_LAYER=")},
                                  {40033, t("#EDIT_TEXT_LAYER=")},
                                  {40034, t("#EDIT_UNIT_LAYER=")},
                                  {40035, t("#EDIT_WEATHER_LAYER=")},
                                  sep,
                                  {40066, t("#EDIT_MAP_SIZE=")},
                                  {40067, t("#SHIFT_CONTENTS=")},
                                  sep,
                                  {40023, t("#DRAW=")},
                                  {40024, t("#SELECT_ITEMS=")},
                                  {40025, t("#REMOVE_ITEMS=")}}));
    // Separators group the campaign data editors; their ids run without a gap from 40036 to 40048.
    EXPECT_EQ(entries_of(w.campaign_menu()),
              (std::vector<Entry>{{40036, t("#EDIT_CAMPAIGN_DATA=")},
                                  {40037, t("#EDIT_COUNTRY_DATA=")},
                                  sep,
                                  {40038, t("#EDIT_WEATHER_DATA=")},
                                  {40039, t("#EDIT_ECONOMY_DATA=")},
                                  sep,
                                  {40040, t("#EDIT_TERRAIN_DATA=")},
                                  {40041, t("#EDIT_RESOURCE_DATA=")},
                                  sep,
                                  {40042, t("#EDIT_MOVEMENT_COST_DATA=")},
                                  {40043, t("#EDIT_COMBAT_DATA=")},
                                  {40044, t("#EDIT_NAVAL_DAMAGE_DATA=")},
                                  {40045, t("#EDIT_REINFORCE_REFORMATION_DATA=")},
                                  {40046, t("#EDIT_MORALE_DATA=")},
                                  sep,
                                  {40047, t("#EDIT_AI_SCRIPTS=")},
                                  {40048, t("#EDIT_EVENT_SCRIPTS=")}}));
    // Go to holds a single entry.
    EXPECT_EQ(entries_of(w.go_to_menu()), (std::vector<Entry>{{40078, t("#SELECT_MAP_POSITION=")}}));
    // Borders stands before All layers.
    EXPECT_EQ(entries_of(w.view_menu()),
              (std::vector<Entry>{{40049, t("#MINI_MAP=")},
                                  {40050, t("#GRID=")},
                                  {40053, t("#BORDERS=")},
                                  {40051, t("#ALL_LAYERS=")},
                                  {40052, t("#NATIONAL_COLORS=")}}));
}

// Preferences nests two levels deep: border style and counter style each split again into
// sub-menus, while unit style holds its commands directly.
TEST_F(MainWindowTest, ThePreferencesHoldTheStyleSubMenus) {
    TestMainWindow& w = started();
    EXPECT_EQ(entries_of(w.preferences_menu()),
              (std::vector<Entry>{{sub, t("#BORDER_STYLE=")}, {sub, t("#UNIT_STYLE=")}, {sub, t("#COUNTER_STYLE=")}}));
    EXPECT_EQ(w.preferences_menu().entry(0).submenu, &w.border_style_menu());
    EXPECT_EQ(w.preferences_menu().entry(1).submenu, &w.unit_style_menu());
    EXPECT_EQ(w.preferences_menu().entry(2).submenu, &w.counter_style_menu());
    EXPECT_EQ(entries_of(w.border_style_menu()), (std::vector<Entry>{{sub, t("#RED=")}, {sub, t("#BLACK=")}}));
    EXPECT_EQ(w.border_style_menu().entry(0).submenu, &w.red_border_style_menu());
    EXPECT_EQ(w.border_style_menu().entry(1).submenu, &w.black_border_style_menu());
    // The border styles are numbered, not localised.
    EXPECT_EQ(entries_of(w.red_border_style_menu()), (std::vector<Entry>{{40054, "1"}, {40055, "2"}}));
    // Black border styles continue the id run after red, 40056 and 40057, with the same numbered
    // labels.
    EXPECT_EQ(entries_of(w.black_border_style_menu()), (std::vector<Entry>{{40056, "1"}, {40057, "2"}}));
    EXPECT_EQ(entries_of(w.unit_style_menu()), (std::vector<Entry>{{40058, t("#3D=")}, {40059, t("#MILITARY=")}}));
    EXPECT_EQ(entries_of(w.counter_style_menu()), (std::vector<Entry>{{sub, t("#LAND=")}, {sub, t("#NAVAL=")}}));
    EXPECT_EQ(w.counter_style_menu().entry(0).submenu, &w.land_counter_style_menu());
    EXPECT_EQ(w.counter_style_menu().entry(1).submenu, &w.naval_counter_style_menu());
    // Land and naval counter menus share the same three labels but use separate ids, 40060 to
    // 40062 and 40063 to 40065, so the two groups are told apart only by id.
    EXPECT_EQ(entries_of(w.land_counter_style_menu()),
              (std::vector<Entry>{{40060, t("#FULL=")}, {40061, t("#PARTIAL=")}, {40062, t("#NONE=")}}));
    EXPECT_EQ(entries_of(w.naval_counter_style_menu()),
              (std::vector<Entry>{{40063, t("#FULL=")}, {40064, t("#PARTIAL=")}, {40065, t("#NONE=")}}));
}

// Three of the four pop-ups end with Cancel, which shares the id 40070 across them.
TEST_F(MainWindowTest, ThePopUpsAndTheUnitCommandMenus) {
    TestMainWindow& w = started();
    EXPECT_EQ(entries_of(w.tile_popup_menu()),
              (std::vector<Entry>{{40068, t("#SET_TILE_OWNER_CONTROLLER=")}, sep, {40070, t("#CANCEL=")}}));
    EXPECT_EQ(entries_of(w.item_popup_menu()),
              (std::vector<Entry>{{40071, t("#MOVE=")},
                                  {40072, t("#DELETE=")},
                                  {40073, t("#RENAME=")},
                                  {40074, t("#PROPERTIES=")}}));
    EXPECT_EQ(entries_of(w.unit_popup_menu()), (std::vector<Entry>{{40076, t("#TRANSPORT=")},
                                                                   {40077, t("#AMPHIBIOUS_TRANSPORT=")},
                                                                   sep,
                                                                   {40070, t("#CANCEL=")}}));
    EXPECT_EQ(entries_of(w.weather_popup_menu()),
              (std::vector<Entry>{{40069, t("#SET_WEATHER_ZONE=")}, sep, {40070, t("#CANCEL=")}}));
    EXPECT_EQ(entries_of(w.hunt_silent_menu()),
              (std::vector<Entry>{{40079, t("#CMD_HUNT=")}, {40080, t("#CMD_SILENT=")}}));
    EXPECT_EQ(entries_of(w.auto_intercept_escort_ground_menu()),
              (std::vector<Entry>{{40081, t("#CMD_AUTO=")},
                                  {40082, t("#CMD_INTERCEPT=")},
                                  {40083, t("#CMD_ESCORT=")},
                                  {40084, t("#CMD_GROUND=")}}));
    EXPECT_EQ(entries_of(w.fighter_naval_tactical_mix_menu()),
              (std::vector<Entry>{{40088, t("#CMD_FIGHTER=")},
                                  {40089, t("#CMD_NAVAL_TACTICAL=")},
                                  {40090, t("#CMD_MIX=")}}));
    // 40081 is the automatic mode of the HQ as well as of the air fleet.
    EXPECT_EQ(entries_of(w.hq_auto_assisted_manual_menu()),
              (std::vector<Entry>{{40081, t("#CMD_HQ_AUTO=")},
                                  {40085, t("#CMD_HQ_AUTO_ASSISTED=")},
                                  {40086, t("#CMD_HQ_MANUAL=")}}));
    // The prepare menu holds the single entry 40087.
    EXPECT_EQ(entries_of(w.prepare_menu()), (std::vector<Entry>{{40087, t("#CMD_PREPARE=")}}));
}

// Each accessor returns the same object on every call, so a state set on a menu persists instead
// of being rebuilt.
TEST_F(MainWindowTest, MenusAreMadeOnceAndHelpIsOneMenuInBothBars) {
    TestMainWindow& w = started();
    EXPECT_EQ(&w.main_menu(), &w.main_menu());
    EXPECT_EQ(&w.item_popup_menu(), &w.item_popup_menu());
    // Entry 1 of the first bar and entry 7 of the full bar are both Help and point to one menu
    // object.
    EXPECT_EQ(w.first_menu_bar().entry(1).submenu, w.main_menu().entry(7).submenu);
    // Disabling About through the first bar must show through the full bar, which holds because
    // the Help menu is shared.
    w.first_menu_bar().enable(cmd::about, false);
    EXPECT_FALSE(w.main_menu().is_enabled(cmd::about)) << "a state set in one bar shows in the other";
    // A menu built after the texts changed keeps the texts it was built with.
    w.texts().load_localization_text(program.folder.file("localization.txt"));
    EXPECT_EQ(w.first_file_menu().entry(0).label, t("#NEW="));
}

// Walks every reachable entry and asserts the start state: enabled everywhere, checked exactly
// when the id is one of the ticked settings.
TEST_F(MainWindowTest, EveryEntryStartsEnabledAndOnlyTheSettingsAreChecked) {
    TestMainWindow& w = started();
    // These eight ids are the entries ticked by the fixture's editor.ini (see
    // ViewSettingsCheckTheFullMenuBar); any other checked entry fails.
    const std::set<int> settings = {cmd::grid, cmd::national_colors, cmd::borders, cmd::black_border_style_1,
                                    cmd::three_d_units, cmd::land_counter_partial, cmd::naval_counter_none,
                                    cmd::video_acceleration};
    // A std::function lets the lambda call itself for sub-menus; separators are skipped because
    // they carry no state.
    std::function<void(const platform::Menu&)> walk = [&](const platform::Menu& m) {
        for (const platform::Menu::Entry& e : m.entries()) {
            if (e.kind == platform::Menu::EntryKind::submenu) {
                walk(*e.submenu);
            } else if (e.kind == platform::Menu::EntryKind::command) {
                EXPECT_TRUE(e.enabled) << e.id;
                EXPECT_EQ(e.checked, settings.count(e.id) == 1) << e.id;
            }
        }
    };
    walk(w.main_menu());
    // The first bar is walked too, so its own File menu is covered; the shared Help menu is simply
    // visited a second time.
    walk(w.first_menu_bar());
    // The four pop-ups are walked here; the unit command menus are not part of this walk.
    for (platform::Menu* popup : {&w.tile_popup_menu(), &w.item_popup_menu(), &w.unit_popup_menu(),
                                  &w.weather_popup_menu()})
        walk(*popup);
    // No entry uses the ids 40007 to 40017.
    for (int id = 40007; id <= 40017; ++id) EXPECT_FALSE(w.main_menu().has_command(id)) << id;
}

}  // namespace
