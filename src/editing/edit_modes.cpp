/*
 * Turns the layer, mode and scroll commands into check marks and enabled states on the main menu
 * and their mirror on the tool bar, with a table of per-layer rules looked up by command id. The
 * layer commands form one consecutive id range, so a command's rules sit at its offset from the
 * first layer command, and the checked layer is found by scanning that range. Every mode change
 * goes through check_mode or enable_mode, which set menu and tool bar together so the two never
 * disagree. edit_layer runs a fixed order: settle the mode the old layer left, move the check
 * marks, close dialogs, offer modes, then reset the palette, repair maps, redraw and reopen the
 * new layer's dialog.
 */
#include "editing/edit_modes.hpp"

#include "campaign_files/map_repairs.hpp"
#include "model/deep.hpp"

namespace editing {

namespace {

// The ten rows of layer_rules must follow these ids in the same order, because a command's row is
// found by subtracting first_layer.
constexpr int first_layer = command::edit_tile_layer;
constexpr int last_layer = command::edit_weather_layer;

}  // namespace

// Built once, on the first call, as a function-local static. The text row keeps its own dialog
// open (closes_text_dialog false) and the unit row keeps the add-unit dialog, while every other
// row closes both.
const std::array<LayerRules, 10>& layer_rules() {
    //                                  command                        layer                  palette checks add-unit text
    static const std::array<LayerRules, 10> rules{{
        {command::edit_tile_layer, EditLayer::tile, true, false, true, true},
        {command::edit_river_layer, EditLayer::river, true, true, true, true},
        {command::edit_terrain_layer, EditLayer::terrain, true, true, true, true},
        {command::edit_road_layer, EditLayer::road, true, true, true, true},
        {command::edit_rail_layer, EditLayer::rail, true, true, true, true},
        {command::edit_resource_layer, EditLayer::resource, true, true, true, true},
        {command::edit_symbol_layer, EditLayer::symbol, true, false, true, true},
        {command::edit_text_layer, EditLayer::text, false, false, true, false},
        {command::edit_unit_layer, EditLayer::unit, false, true, false, true},
        {command::edit_weather_layer, EditLayer::weather, false, false, true, true},
    }};
    return rules;
}

// Any id outside the range gives null, so edit_layer ignores it. For example, edit_terrain_layer
// is the third command, offset 2, and gets the terrain row.
const LayerRules* layer_rules_of(int command) {
    if (command < first_layer || command > last_layer) return nullptr;
    return &layer_rules()[static_cast<std::size_t>(command - first_layer)];
}

// Returns the lowest checked layer command, or 0 with none checked, which layer_rules_of turns
// into null.
int checked_edit_layer(const platform::Menu& menu) {
    for (int c = first_layer; c <= last_layer; ++c)
        if (menu.is_checked(c)) return c;
    return 0;
}

// Assumes draw, select_items and remove_items are consecutive ids: one pass checks `mode` and
// unchecks the others, and a mode outside that range leaves every one unchecked.
void EditModes::check_mode(int mode) {
    platform::Menu& menu = bars_.main_menu();
    for (int m = command::draw; m <= command::remove_items; ++m) {
        menu.check(m, m == mode);
        bars_.check_button(m, m == mode);
    }
}

// The result: text offers draw and remove only, weather offers select only, symbol offers draw and
// remove, and each other layer offers all three.
void EditModes::offer_modes(EditLayer layer) {
    switch (layer) {
        case EditLayer::text:
            enable_mode(command::draw, true);
            enable_mode(command::remove_items, true);
            enable_mode(command::select_items, false);
            break;
        case EditLayer::weather:
            enable_mode(command::select_items, true);
            enable_mode(command::draw, false);
            enable_mode(command::remove_items, false);
            break;
        default:
            enable_mode(command::draw, true);
            enable_mode(command::remove_items, true);
            // Every layer offers its modes whatever layer came before, so a
            // window shows what a fresh one on the same layer shows (the unit
            // layer once left Select as the previous layer had it).
            enable_mode(command::select_items, layer != EditLayer::symbol);
            break;
    }
}

// With no layer checked nothing is enabled or greyed.
void EditModes::offer_modes_of_edit_layer() {
    if (const LayerRules* rules = layer_rules_of(checked_edit_layer(bars_.main_menu()))) offer_modes(rules->layer);
}

void EditModes::enable_mode(int mode, bool enabled) {
    bars_.main_menu().enable(mode, enabled);
    bars_.enable_button(mode, enabled);
}

void EditModes::for_help() {
    prompts_.set_status_text(prompts_.localized_text("#FOR_HELP="));
}

// Both the menu and the tool bar keep exactly one of the two scroll commands checked.
void EditModes::lock_scroll() {
    platform::Menu& menu = bars_.main_menu();
    menu.check(command::unlock_scroll, false);
    menu.check(command::lock_scroll, true);
    bars_.check_button(command::unlock_scroll, false);
    bars_.check_button(command::lock_scroll, true);
}

void EditModes::unlock_scroll() {
    platform::Menu& menu = bars_.main_menu();
    menu.check(command::lock_scroll, false);
    menu.check(command::unlock_scroll, true);
    bars_.check_button(command::lock_scroll, false);
    bars_.check_button(command::unlock_scroll, true);
}

// Touches no layer: the checked layer stays as it is.
void EditModes::set_initial_state() {
    unlock_scroll();
    check_mode(command::draw);
}

// The current layer's dialog is shown before the redraw, and the erased selection means no
// selected cell survives the switch.
void EditModes::draw_mode() {
    if (checked(command::edit_unit_layer)) dialogs_.show_add_unit_dialog();
    if (checked(command::edit_text_layer)) dialogs_.show_text_dialog();
    prompts_.change_cursot_to_wait();
    viewport_.erase_selection_list_on_map_surface();
    viewport_.draw_map_to_screen();
    check_mode(command::draw);
    // check_mode leaves select enabled; the text layer takes it away again.
    if (checked(command::edit_text_layer)) enable_mode(command::select_items, false);
    for_help();
    prompts_.change_cursor_to_default();
}

void EditModes::select_mode() {
    if (checked(command::select_items) && checked(command::edit_weather_layer)) {
        // The weather layer is edited in select mode only: pressed again,
        // the mode stays and the selection is emptied.
        prompts_.change_cursot_to_wait();
        viewport_.erase_selection_list_on_map_surface();
        viewport_.draw_map_to_screen();
        check_mode(command::select_items);
        prompts_.change_cursor_to_default();
        return;
    }
    if (checked(command::select_items)) {
        // Pressed again: back to draw mode.
        if (checked(command::edit_unit_layer)) dialogs_.show_add_unit_dialog();
        prompts_.change_cursot_to_wait();
        viewport_.erase_selection_list_on_map_surface();
        viewport_.draw_map_to_screen();
        check_mode(command::draw);
        for_help();
        prompts_.change_cursor_to_default();
        return;
    }
    // When close_add_unit_dialog returns true, the palette's last sprite and the drawn current
    // sprite are both cleared, so no unit stays armed in select mode.
    if (dialogs_.close_add_unit_dialog()) {
        palette_.set_last_sprite_selected({});
        viewport_.draw_current_sprite({});
    }
    check_mode(command::select_items);
    // Select mode starts with no palette entry chosen.
    palette_.clear_selection();
}

void EditModes::remove_mode() {
    if (checked(command::remove_items)) {
        // Pressed again: back to draw mode, without recomposing the map.
        if (checked(command::edit_unit_layer)) dialogs_.show_add_unit_dialog();
        if (checked(command::edit_text_layer) && dialogs_.text_dialog_hidden()) dialogs_.show_text_dialog();
        check_mode(command::draw);
        if (checked(command::edit_text_layer)) enable_mode(command::select_items, false);
        for_help();
        prompts_.change_cursor_to_default();
        return;
    }
    // Each dialog that reports it closed clears the chosen sprite, just as select mode does.
    if (dialogs_.close_add_unit_dialog()) {
        palette_.set_last_sprite_selected({});
        viewport_.draw_current_sprite({});
    }
    if (dialogs_.close_text_dialog()) {
        palette_.set_last_sprite_selected({});
        viewport_.draw_current_sprite({});
    }
    prompts_.change_cursot_to_wait();
    viewport_.erase_selection_list_on_map_surface();
    viewport_.draw_map_to_screen();
    check_mode(command::remove_items);
    for_help();
    prompts_.change_cursor_to_default();
}

void EditModes::edit_layer(int id) {
    const LayerRules* rules = layer_rules_of(id);
    if (!rules) return;
    platform::Menu& menu = bars_.main_menu();

    // Leaving the weather layer returns to draw mode; leaving the text layer
    // makes select mode available again.
    if (id != command::edit_weather_layer && checked(command::edit_weather_layer)) check_mode(command::draw);
    if (id != command::edit_text_layer && checked(command::edit_text_layer)) enable_mode(command::select_items, true);

    // The old layer's menu mark is cleared in the same pass that sets the new one.
    for (int c = first_layer; c <= last_layer; ++c) menu.check(c, c == id);
    // The rules table decides which dialogs close, so a layer keeps its own dialog open.
    if (rules->closes_add_unit_dialog) dialogs_.close_add_unit_dialog();
    if (rules->closes_text_dialog) dialogs_.close_text_dialog();
    for (int c = first_layer; c <= last_layer; ++c) bars_.check_button(c, c == id);

    // The weather layer is edited in select mode only, the text layer never in it.
    if (rules->layer == EditLayer::text && bars_.is_button_checked(command::select_items)) check_mode(command::draw);
    // Checked after the text case, so the weather layer always ends in select mode, whatever mode
    // it came from.
    if (rules->layer == EditLayer::weather) check_mode(command::select_items);
    offer_modes(rules->layer);

    viewport_.erase_selection_list_on_map_surface();
    prompts_.change_cursot_to_wait();

    palette_.set_current_layer(rules->layer);
    model::Ref<model::GAME_OBJECT> first;
    // The chosen sprite stays null for a layer without a palette or a palette without a first
    // prototype. Otherwise it is a deep copy of the first prototype rather than the prototype
    // itself.
    if (rules->palette)
        if (model::Ref<model::GAME_OBJECT> prototype = palette_.first_prototype(rules->layer))
            first = model::deep_copy(prototype);
    palette_.set_last_sprite_selected(first);

    // Choosing a layer is no edit: no undo point is recorded.
    if (rules->map_checks && document_) document_->repair({campaign_files::EditKind::edit_layer_chosen});

    // The map layers are composed after the repair, so the surface shows the repaired maps.
    viewport_.draw_map_layers_on_map_surface();
    if (rules->palette) {
        palette_.set_scroll_bar();
        // A layer without a palette disabled the bar; a palette needs it back.
        palette_.enable_scroll_bar(true);
    } else {
        palette_.enable_scroll_bar(false);
    }
    viewport_.draw_map_to_screen();

    // A palette layer shows its chosen sprite and sprite array; the others show an empty sprite
    // and just the box.
    if (rules->palette) {
        viewport_.draw_current_sprite(palette_.last_sprite_selected());
        viewport_.draw_sprite_array();
    } else {
        viewport_.draw_current_sprite({});
        viewport_.draw_sprite_array_box_to_screen();
    }

    // The layer's dialog opens last, after the redraw, and only in draw mode.
    if (rules->layer == EditLayer::text && checked(command::draw)) dialogs_.show_text_dialog();
    if (rules->layer == EditLayer::unit && checked(command::draw)) dialogs_.show_add_unit_dialog();
    prompts_.change_cursor_to_default();
}

}  // namespace editing
