// The commands of the Map menu and of the map's pop-up menus, and their own
// work that needs no window: which prototypes a unit's country takes its
// transports from, and the boarding of a land unit onto a new transport on
// the water.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "campaign_files/map_shift.hpp"
#include "editing/campaign_commands.hpp"
#include "editing/map_editing.hpp"
#include "editing/window_roles.hpp"
#include "model/records/campaign.hpp"
#include "model/records/country.hpp"
#include "model/records/game_object.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_position.hpp"
#include "model/records/unit.hpp"
#include "platform/dialog.hpp"
#include "shell/dialog_registry.hpp"
#include "texts/command_ids.hpp"

namespace editing {

// The menus the Move command greys and its end enables again: every entry
// of the File menu but its last, every entry of the Map and Campaign menus,
// and the tool-bar buttons of New, Open, Save, the three edit modes and the
// ten edit layers (in the order they are enabled).
inline constexpr int move_buttons[] = {
    texts::command::new_campaign,        texts::command::open,
    texts::command::save,                texts::command::edit_tile_layer,
    texts::command::edit_river_layer,    texts::command::edit_terrain_layer,
    texts::command::edit_road_layer,     texts::command::edit_rail_layer,
    texts::command::edit_resource_layer, texts::command::edit_symbol_layer,
    texts::command::edit_text_layer,     texts::command::edit_unit_layer,
    texts::command::edit_weather_layer,  texts::command::draw,
    texts::command::select_items,        texts::command::remove_items};

// The row of the unit prototypes a country's transports come from: a major
// country's own (1 to 6), 7 for a country aligned with the allies, 8 for one
// aligned with the axis; none for a neutral country that is no major.
std::optional<std::int32_t> prototype_row(std::int32_t country_id, const model::COUNTRY& country);

using PrototypeList = model::GAME_LIST<model::Ref<model::GAME_OBJECT>>;

// What a transport is made from.
struct Boarding {
    model::Ref<model::UNIT> land_unit;
    const model::COUNTRY& country;
    const PrototypeList& prototypes;
    // The amphibious transport (else the plain one).
    bool amphibious;
    // The localised name of the land unit's type.
    std::string type_name;
};

// The transport that carries the land unit: a copy of the row's transport
// (or amphibious transport) prototype with the unit aboard, its country,
// controller, strength and experience, supply 10 (9 for the amphibious
// one), the country's combat-target values of its type with their attack
// and defence averages, and the unit's name followed by its type's name.
// The land unit's entrenchment becomes 0. Null when the country has no row
// or the prototype is missing; nothing is changed then.
model::Ref<model::TRANSPORT> make_transport(const Boarding& boarding);

// Keeps the initial units of a transport's country: the country is neutral
// or a minor one.
bool transport_keeps_initial_units(std::int32_t country_id, const model::COUNTRY& country);

// The map size and the shift of the map's contents with the checks that
// follow them, the weather zone of the selected tiles, the pop-ups' Cancel,
// Move and Delete, and the boarding of a land unit onto a transport (the
// Move's drop on the water offers it). The other pop-up entries show map
// tool dialogs (map_tool_dialog_commands.hpp).
class MapCommands {
public:
    MapCommands(CampaignCommands& commands, Prompts& prompts, Viewport& viewport, WindowBars& bars,
                WindowFiles& files, MapEditHost& map, shell::DialogRegistry& dialogs, WindowFrame& frame)
        : commands_(commands), prompts_(prompts), viewport_(viewport), bars_(bars), files_(files), map_(map),
          dialogs_(dialogs), frame_(frame) {}

    // The command of the id; another id does nothing.
    void run(int id);

    // The whole map shift the shift-map dialog runs, before it stores the
    // campaign: layers, position lists, script files and the reload of the
    // rewritten kinds. Answers whether those kinds passed their checks.
    // A failure is fatal under "shift_map".
    bool shift_map(const campaign_files::MapShift& shift);
    // The new map size of the map-size dialog and the map-index import:
    // the window's size and rectangles, the layers and the engine. A size
    // outside the limits is refused with the non-fatal error box under
    // "resize_maps", changing nothing, and answers false; another failure
    // is fatal under that name.
    bool resize_maps(std::int32_t width, std::int32_t height);
    // The shift map dialog of the shift command, made anew for each use and
    // kept until the next replaces it.
    platform::ModalDialog& make_shift_map_dialog();
    platform::ModalDialog* shift_map_dialog();

private:
    void shift_contents();
    void board_transport(bool amphibious);
    // The standard warning box.
    void warning(const std::string& text);

    CampaignCommands& commands_;
    Prompts& prompts_;
    Viewport& viewport_;
    WindowBars& bars_;
    WindowFiles& files_;
    MapEditHost& map_;
    shell::DialogRegistry& dialogs_;
    WindowFrame& frame_;
};

}  // namespace editing
