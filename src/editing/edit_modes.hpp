// Scroll lock, edit modes and edit layers. These settings have no variables
// of their own: they are the check marks of the main menu, mirrored on the
// tool bar's three check groups. Choosing a layer points the window's current
// layer at that layer's map and palette, closes the modeless dialog of
// another layer, sets which modes the layer allows and redraws map and
// palette.
//
// The window supplies what the commands act on through EditModesHost, so
// the rules here are tested without a window.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/campaign.hpp"
#include "model/game_object.hpp"
#include "model/linked_list.hpp"
#include "model/map.hpp"
#include "platform/menu.hpp"

namespace editing {

namespace command {
inline constexpr int lock_scroll = 40021;
inline constexpr int unlock_scroll = 40022;
inline constexpr int draw = 40023;
inline constexpr int select_items = 40024;
inline constexpr int remove_items = 40025;
inline constexpr int edit_tile_layer = 40026;
inline constexpr int edit_river_layer = 40027;
inline constexpr int edit_terrain_layer = 40028;
inline constexpr int edit_road_layer = 40029;
inline constexpr int edit_rail_layer = 40030;
inline constexpr int edit_resource_layer = 40031;
inline constexpr int edit_symbol_layer = 40032;
inline constexpr int edit_text_layer = 40033;
inline constexpr int edit_unit_layer = 40034;
inline constexpr int edit_weather_layer = 40035;
}  // namespace command

enum class EditLayer { tile, river, terrain, road, rail, resource, symbol, text, unit, weather };

using ObjectMap = model::MAP<model::Ref<model::GAME_OBJECT>>;

// What choosing a layer does.
struct LayerRules {
    int command = 0;
    EditLayer layer = EditLayer::tile;
    // The layer has a palette (and a sprite sheet and prototypes).
    bool palette = false;
    // Choosing the layer brings the maps into line first.
    bool map_checks = false;
    bool closes_add_unit_dialog = true;
    bool closes_text_dialog = true;
};

// The rules of the layers, in command order.
const std::array<LayerRules, 10>& layer_rules();
// The rules of a layer command (40026 to 40035); null for any other id.
const LayerRules* layer_rules_of(int command);

// The campaign's map that the mouse edits in the layer: the text layer edits
// on the resource map and the weather layer on the tile map.
model::Ref<ObjectMap> layer_map(const model::CAMPAIGN& campaign, EditLayer layer);
// The checked layer command of the menu, or 0 when none is checked.
int checked_edit_layer(const platform::Menu& menu);

class EditModesHost {
public:
    virtual ~EditModesHost() = default;

    virtual platform::Menu& main_menu() = 0;
    // The tool bar's buttons, by command id.
    virtual void check_button(int command, bool pressed) = 0;
    virtual void enable_button(int command, bool enabled) = 0;
    virtual bool is_button_checked(int command) = 0;
    virtual void set_status_text(const std::string& text) = 0;
    virtual std::string localized_text(std::string_view key) = 0;
    virtual void change_cursot_to_wait() = 0;
    virtual void change_cursor_to_default() = 0;

    // The two modeless dialogs. Showing one makes its window when it has none
    // and shows it when it is hidden (never a second window). Closing one
    // happens only when it has a window that is visible; it answers whether
    // it did.
    virtual void show_add_unit_dialog() = 0;
    virtual bool close_add_unit_dialog() = 0;
    virtual void show_text_dialog() = 0;
    virtual bool close_text_dialog() = 0;
    // The text dialog has a window that is hidden.
    virtual bool text_dialog_hidden() = 0;

    virtual void erase_selection_list_on_map_surface() = 0;
    virtual void draw_map_layers_on_map_surface() = 0;
    virtual void draw_map_to_screen() = 0;
    // The palette's scroll bar: its range for the current palette, and
    // whether the user may move it.
    virtual void set_scroll_bar() = 0;
    virtual void enable_scroll_bar(bool enabled) = 0;
    // The current-sprite box with the palette cell of the entry, or empty.
    virtual void draw_current_sprite(const model::Ref<model::GAME_OBJECT>& entry) = 0;
    // The palette from the scroll bar's position, or its empty frame.
    virtual void draw_sprite_array() = 0;
    virtual void draw_sprite_array_box_to_screen() = 0;

    virtual void clear_selection() = 0;
    virtual model::Ref<model::GAME_OBJECT> last_sprite_selected() = 0;
    virtual void set_last_sprite_selected(const model::Ref<model::GAME_OBJECT>& entry) = 0;
    // Points the current map, sprite surface, sprite array and palette
    // prototypes at the layer's (none of the last three for the text, unit
    // and weather layers' palettes, as their rules say).
    virtual void set_current_layer(EditLayer layer) = 0;
    // The first prototype of the layer's palette, or null.
    virtual model::Ref<model::GAME_OBJECT> first_prototype(EditLayer layer) = 0;
    // The six map checks, in their order.
    virtual void run_map_checks() = 0;
};

class EditModes {
public:
    explicit EditModes(EditModesHost& host) : host_(host) {}

    void lock_scroll();
    void unlock_scroll();
    void draw_mode();
    void select_mode();
    void remove_mode();
    // A layer command, 40026 to 40035.
    void edit_layer(int command);

    // The editing state a new or opened campaign starts in: scrolling
    // unlocked and draw mode, on menu and tool bar.
    void set_initial_state();

    bool checked(int command) { return host_.main_menu().is_checked(command); }

private:
    // Menu and tool bar of the mode group: `mode` checked, the others not.
    void check_mode(int mode);
    void enable_mode(int mode, bool enabled);
    void for_help();

    EditModesHost& host_;
};

}  // namespace editing
