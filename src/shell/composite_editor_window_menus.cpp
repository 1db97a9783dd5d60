// The menus of the main window: the short bar shown before any campaign is
// open, the full bar, their drop-down menus, the four pop-up menus and the
// unit command menus hung into the item pop-up.
#include <initializer_list>

#include "texts/command_ids.hpp"
#include "shell/composite_editor_window.hpp"
#include "shell/composite_editor_window_parts.hpp"

namespace shell {

namespace {

// One entry of a menu: a command with its label key (and the key shown after
// a tab), or a separator (id 0).
struct MenuEntry {
    // A default-built entry has id 0, and append treats id 0 as a separator.
    constexpr MenuEntry() = default;
    constexpr MenuEntry(int id_, std::string_view key_, std::string_view shown_key_ = {})
        : id(id_), key(key_), shown_key(shown_key_) {}
    int id = 0;
    std::string_view key;
    std::string_view shown_key;
};
// Shared constant used wherever a menu list needs a divider line.
constexpr MenuEntry separator{};

}  // namespace

// The menu is built into a local and moved into slot only after build returns. If build throws,
// slot stays empty, the half-built menu is destroyed, and the next call tries again. Later calls
// return the same object, so a submenu such as help_menu is one shared Menu wherever it is
// appended.
template <class Build>
platform::Menu& COMPOSITE_EDITOR_WINDOW::once(std::unique_ptr<platform::Menu>& slot, Build&& build) {
    if (!slot) {
        auto menu = std::make_unique<platform::Menu>();
        build(*menu);
        slot = std::move(menu);
    }
    return *slot;
}

namespace {

// A label: the key's text, and a tab and the key's name when a key is shown.
std::string label_of(const COMPOSITE_EDITOR_WINDOW& window, std::string_view key, std::string_view shown_key) {
    // For key "#UNDO=" with shown key "Ctrl+Z", the result is the localized text, a tab, then
    // "Ctrl+Z". An empty shown key leaves just the localized text.
    std::string text = window.localized_text(key);
    if (!shown_key.empty()) text += "\t" + std::string(shown_key);
    return text;
}

// Entries are appended in list order. Any entry with id 0 becomes a separator even if it carries a
// key.
void append(platform::Menu& menu, const COMPOSITE_EDITOR_WINDOW& window, std::initializer_list<MenuEntry> items) {
    for (const MenuEntry& item : items) {
        if (item.id == 0)
            menu.append_separator();
        else
            menu.append_item(item.id, label_of(window, item.key, item.shown_key));
    }
}

}  // namespace

// Used for submenu titles, which never show a key.
std::string COMPOSITE_EDITOR_WINDOW::label(std::string_view key) const {
    return label_of(*this, key, {});
}

// The short bar has only File and Help. Its Help is the same Menu object that main_menu later
// appends.
platform::Menu& COMPOSITE_EDITOR_WINDOW::first_menu_bar() {
    return once(menus_->first_menu_bar, [&](platform::Menu& m) {
        m.append_submenu(label("#FILE="), first_file_menu());
        m.append_submenu(label("#HELP="), help_menu());
    });
}

// This is a separate object from file_menu, holding only New, Open and Exit, so editing one leaves
// the other unchanged.
platform::Menu& COMPOSITE_EDITOR_WINDOW::first_file_menu() {
    return once(menus_->first_file_menu, [&](platform::Menu& m) {
        append(m, *this, {{texts::command::new_campaign, "#NEW="}, {texts::command::open, "#OPEN="}, separator,
                          {texts::command::exit, "#EXIT="}});
    });
}

// The first call builds all eight drop-downs and their nested submenus, through their own once
// accessors, in the order shown.
platform::Menu& COMPOSITE_EDITOR_WINDOW::main_menu() {
    return once(menus_->main_menu, [&](platform::Menu& m) {
        m.append_submenu(label("#FILE="), file_menu());
        m.append_submenu(label("#EDIT="), edit_menu());
        m.append_submenu(label("#MAP="), map_menu());
        m.append_submenu(label("#CAMPAIGN="), campaign_menu());
        m.append_submenu(label("#GO_TO="), go_to_menu());
        m.append_submenu(label("#VIEW="), view_menu());
        m.append_submenu(label("#PREFERENCES="), preferences_menu());
        m.append_submenu(label("#HELP="), help_menu());
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::file_menu() {
    return once(menus_->file_menu, [&](platform::Menu& m) {
        // The F5, F6 and F7 strings are only appended to the labels here; nothing in this call
        // binds those keys.
        append(m, *this,
               {{texts::command::new_campaign, "#NEW="},
                {texts::command::open, "#OPEN="},
                separator,
                {texts::command::save, "#SAVE="},
                {texts::command::save_as, "#SAVE_AS="},
                separator,
                {texts::command::import_data, "#IMPORT="},
                {texts::command::export_data, "#EXPORT="},
                separator,
                {texts::command::import_map_indexes, "#IMPORT_MAP_INDEXES=", "F5"},
                {texts::command::export_map_positions, "#EXPORT_MAP_POSITIONS=", "F6"},
                {texts::command::export_dates, "#EXPORT_DATES=", "F7"},
                separator,
                {texts::command::exit, "#EXIT="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::edit_menu() {
    return once(menus_->edit_menu, [&](platform::Menu& m) {
        // The video acceleration entry takes its label from "#SETTINGS_MENU_TEXT_3=", a key
        // unrelated to its command id, so a label change goes through that key.
        append(m, *this,
               {{texts::command::undo, "#UNDO=", "Ctrl+Z"},
                {texts::command::redo, "#REDO=", "Ctrl+Y"},
                separator,
                {texts::command::lock_scroll, "#LOCK_SCROLL="},
                {texts::command::unlock_scroll, "#UNLOCK_SCROLL="},
                separator,
                {texts::command::refresh_bitmaps, "#REFRESH_BITMAPS=", "F3"},
                {texts::command::change_video_mode, "#CHANGE_VIDEO_MODE=", "F4"},
                {texts::command::video_acceleration, "#SETTINGS_MENU_TEXT_3=", "F8"}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::map_menu() {
    return once(menus_->map_menu, [&](platform::Menu& m) {
        // The ten layer commands and draw, select and remove use the same command ids as the tool
        // bar's check-group buttons, so a menu pick and a button press reach the same handler.
        append(m, *this,
               {{texts::command::edit_tile_layer, "#EDIT_TILE_LAYER="},
                {texts::command::edit_river_layer, "#EDIT_RIVER_LAYER="},
                {texts::command::edit_terrain_layer, "#EDIT_TERRAIN_LAYER="},
                {texts::command::edit_road_layer, "#EDIT_ROAD_LAYER="},
                {texts::command::edit_rail_layer, "#EDIT_RAIL_LAYER="},
                {texts::command::edit_resource_layer, "#EDIT_RESOURCE_LAYER="},
                {texts::command::edit_symbol_layer, "#EDIT_SYMBOL_LAYER="},
                {texts::command::edit_text_layer, "#EDIT_TEXT_LAYER="},
                {texts::command::edit_unit_layer, "#EDIT_UNIT_LAYER="},
                {texts::command::edit_weather_layer, "#EDIT_WEATHER_LAYER="},
                separator,
                {texts::command::edit_map_size, "#EDIT_MAP_SIZE="},
                {texts::command::shift_contents, "#SHIFT_CONTENTS="},
                separator,
                {texts::command::draw, "#DRAW="},
                {texts::command::select_items, "#SELECT_ITEMS="},
                {texts::command::remove_items, "#REMOVE_ITEMS="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::campaign_menu() {
    return once(menus_->campaign_menu, [&](platform::Menu& m) {
        // Separators group the entries: campaign and country, weather and economy, terrain and
        // resource, the five combat tables, then the two script kinds.
        append(m, *this,
               {{texts::command::edit_campaign_data, "#EDIT_CAMPAIGN_DATA="},
                {texts::command::edit_country_data, "#EDIT_COUNTRY_DATA="},
                separator,
                {texts::command::edit_weather_data, "#EDIT_WEATHER_DATA="},
                {texts::command::edit_economy_data, "#EDIT_ECONOMY_DATA="},
                separator,
                {texts::command::edit_terrain_data, "#EDIT_TERRAIN_DATA="},
                {texts::command::edit_resource_data, "#EDIT_RESOURCE_DATA="},
                separator,
                {texts::command::edit_movement_cost_data, "#EDIT_MOVEMENT_COST_DATA="},
                {texts::command::edit_combat_data, "#EDIT_COMBAT_DATA="},
                {texts::command::edit_naval_damage_data, "#EDIT_NAVAL_DAMAGE_DATA="},
                {texts::command::edit_reinforce_reformation_data, "#EDIT_REINFORCE_REFORMATION_DATA="},
                {texts::command::edit_morale_data, "#EDIT_MORALE_DATA="},
                separator,
                {texts::command::edit_ai_scripts, "#EDIT_AI_SCRIPTS="},
                {texts::command::edit_event_scripts, "#EDIT_EVENT_SCRIPTS="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::go_to_menu() {
    return once(menus_->go_to_menu, [&](platform::Menu& m) {
        // The single entry sends select_map_position.
        append(m, *this, {{texts::command::select_map_position, "#SELECT_MAP_POSITION="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::view_menu() {
    // Borders stands before All layers, as on the tool bar.
    return once(menus_->view_menu, [&](platform::Menu& m) {
        append(m, *this,
               {{texts::command::mini_map, "#MINI_MAP="},
                {texts::command::grid, "#GRID="},
                {texts::command::borders, "#BORDERS="},
                {texts::command::all_layers, "#ALL_LAYERS="},
                {texts::command::national_colors, "#NATIONAL_COLORS="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::preferences_menu() {
    // Preferences holds only submenus. Its first call also builds border_style_menu, which in turn
    // builds the red and black style menus.
    return once(menus_->preferences_menu, [&](platform::Menu& m) {
        m.append_submenu(label("#BORDER_STYLE="), border_style_menu());
        m.append_submenu(label("#UNIT_STYLE="), unit_style_menu());
        m.append_submenu(label("#COUNTER_STYLE="), counter_style_menu());
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::help_menu() {
    return once(menus_->help_menu, [&](platform::Menu& m) {
        // F1 is label text only; About sends texts::command::about.
        append(m, *this, {{texts::command::help_topics, "#HELP_TOPICS=", "F1"}, {texts::command::about, "#ABOUT="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::border_style_menu() {
    // Only submenus here: the red and black choices are built by their own accessors below.
    return once(menus_->border_style_menu, [&](platform::Menu& m) {
        m.append_submenu(label("#RED="), red_border_style_menu());
        m.append_submenu(label("#BLACK="), black_border_style_menu());
    });
}

// The border styles are numbered, not named: their labels are not localised.
platform::Menu& COMPOSITE_EDITOR_WINDOW::red_border_style_menu() {
    // The labels "1" and "2" go straight to append_item without localized_text, unlike entries
    // added through append.
    return once(menus_->red_border_style_menu, [&](platform::Menu& m) {
        m.append_item(texts::command::red_border_style_1, "1");
        m.append_item(texts::command::red_border_style_2, "2");
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::black_border_style_menu() {
    // The same "1" and "2" labels as the red menu, but with the black commands' own ids.
    return once(menus_->black_border_style_menu, [&](platform::Menu& m) {
        m.append_item(texts::command::black_border_style_1, "1");
        m.append_item(texts::command::black_border_style_2, "2");
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::unit_style_menu() {
    return once(menus_->unit_style_menu, [&](platform::Menu& m) {
        // Two entries, 3D and military, each with its own command id.
        append(m, *this, {{texts::command::three_d_units, "#3D="}, {texts::command::military_units, "#MILITARY="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::counter_style_menu() {
    // Land and naval submenus each hold their own full, partial and none choices.
    return once(menus_->counter_style_menu, [&](platform::Menu& m) {
        m.append_submenu(label("#LAND="), land_counter_style_menu());
        m.append_submenu(label("#NAVAL="), naval_counter_style_menu());
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::land_counter_style_menu() {
    return once(menus_->land_counter_style_menu, [&](platform::Menu& m) {
        // The land entries use the shared "#FULL=", "#PARTIAL=" and "#NONE=" keys; only the
        // command ids tell them from the naval ones.
        append(m, *this,
               {{texts::command::land_counter_full, "#FULL="},
                {texts::command::land_counter_partial, "#PARTIAL="},
                {texts::command::land_counter_none, "#NONE="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::naval_counter_style_menu() {
    return once(menus_->naval_counter_style_menu, [&](platform::Menu& m) {
        // Same label keys as the land menu, but with naval command ids.
        append(m, *this,
               {{texts::command::naval_counter_full, "#FULL="},
                {texts::command::naval_counter_partial, "#PARTIAL="},
                {texts::command::naval_counter_none, "#NONE="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::tile_popup_menu() {
    return once(menus_->tile_popup_menu, [&](platform::Menu& m) {
        // Cancel is an ordinary command entry, so choosing it sends texts::command::cancel like
        // any other item.
        append(m, *this,
               {{texts::command::set_tile_owner_controller, "#SET_TILE_OWNER_CONTROLLER="}, separator,
                {texts::command::cancel, "#CANCEL="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::item_popup_menu() {
    return once(menus_->item_popup_menu, [&](platform::Menu& m) {
        // Unlike the tile, unit and weather pop-ups, this one has no Cancel entry.
        append(m, *this,
               {{texts::command::move, "#MOVE="},
                {texts::command::delete_item, "#DELETE="},
                {texts::command::rename, "#RENAME="},
                {texts::command::properties, "#PROPERTIES="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::unit_popup_menu() {
    return once(menus_->unit_popup_menu, [&](platform::Menu& m) {
        // Two transport choices, a separator, then Cancel.
        append(m, *this,
               {{texts::command::transport, "#TRANSPORT="}, {texts::command::amphibious_transport, "#AMPHIBIOUS_TRANSPORT="},
                separator, {texts::command::cancel, "#CANCEL="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::weather_popup_menu() {
    return once(menus_->weather_popup_menu, [&](platform::Menu& m) {
        // One command, a separator, then Cancel, the same layout as the tile pop-up.
        append(m, *this,
               {{texts::command::set_weather_zone, "#SET_WEATHER_ZONE="}, separator, {texts::command::cancel, "#CANCEL="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::hunt_silent_menu() {
    return once(menus_->hunt_silent_menu, [&](platform::Menu& m) {
        // Each of the unit command menus from here on is built once on first request and then kept
        // in menus_ like the rest.
        append(m, *this, {{texts::command::cmd_hunt, "#CMD_HUNT="}, {texts::command::cmd_silent, "#CMD_SILENT="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::fighter_naval_tactical_mix_menu() {
    return once(menus_->fighter_naval_tactical_mix_menu, [&](platform::Menu& m) {
        // Three entries: fighter, naval tactical and mix.
        append(m, *this,
               {{texts::command::cmd_fighter, "#CMD_FIGHTER="},
                {texts::command::cmd_naval_tactical, "#CMD_NAVAL_TACTICAL="},
                {texts::command::cmd_mix, "#CMD_MIX="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::auto_intercept_escort_ground_menu() {
    return once(menus_->auto_intercept_escort_ground_menu, [&](platform::Menu& m) {
        // Four entries in the order auto, intercept, escort, ground.
        append(m, *this,
               {{texts::command::cmd_auto, "#CMD_AUTO="},
                {texts::command::cmd_intercept, "#CMD_INTERCEPT="},
                {texts::command::cmd_escort, "#CMD_ESCORT="},
                {texts::command::cmd_ground, "#CMD_GROUND="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::hq_auto_assisted_manual_menu() {
    return once(menus_->hq_auto_assisted_manual_menu, [&](platform::Menu& m) {
        // The first entry uses the command id texts::command::cmd_auto with the label key
        // "#CMD_HQ_AUTO=".
        append(m, *this,
               {{texts::command::cmd_auto, "#CMD_HQ_AUTO="},
                {texts::command::cmd_hq_auto_assisted, "#CMD_HQ_AUTO_ASSISTED="},
                {texts::command::cmd_hq_manual, "#CMD_HQ_MANUAL="}});
    });
}

platform::Menu& COMPOSITE_EDITOR_WINDOW::prepare_menu() {
    return once(menus_->prepare_menu, [&](platform::Menu& m) {
        // A one-entry menu that sends cmd_prepare.
        append(m, *this, {{texts::command::cmd_prepare, "#CMD_PREPARE="}});
    });
}

}  // namespace shell
