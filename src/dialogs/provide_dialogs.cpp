/*
 * Registers each of the layer's dialog types with the shell's registry under a string accessor,
 * pairing the name with a factory that builds that type on demand. The factories hold only a
 * reference to the shared dialog context, so every dialog they make reads and writes the same
 * context the editor's window passed in.
 */
#include "dialogs/provide_dialogs.hpp"

#include "dialogs/map_tools/add_unit_dialog.hpp"
#include "dialogs/rule_tables/combat_dialog.hpp"
#include "dialogs/per_country/combat_target_dialog.hpp"
#include "dialogs/per_country/cost_dialog.hpp"
#include "dialogs/per_country/delay_dialog.hpp"
#include "dialogs/parts/export_data_dialog.hpp"
#include "dialogs/parts/import_data_dialog.hpp"
#include "dialogs/country/country_data_dialog.hpp"
#include "dialogs/rule_tables/movement_cost_dialog.hpp"
#include "dialogs/rule_tables/naval_damage_dialog.hpp"
#include "dialogs/rule_tables/reinforce_reformation_dialog.hpp"
#include "dialogs/map_tools/rename_dialog.hpp"
#include "dialogs/map_tools/select_map_position_dialog.hpp"
#include "dialogs/rule_tables/resource_dialog.hpp"
#include "dialogs/map_tools/set_owner_controller_dialog.hpp"
#include "dialogs/rule_tables/terrain_dialog.hpp"
#include "dialogs/map_tools/text_dialog.hpp"
#include "dialogs/map_tools/map_size_dialog.hpp"
#include "dialogs/map_tools/shift_map_dialog.hpp"
#include "dialogs/map_tools/properties_dialog.hpp"
#include "dialogs/rule_tables/economy_dialog.hpp"
#include "dialogs/campaign/campaign_data_dialog.hpp"
#include "dialogs/rule_tables/morale_dialog.hpp"
#include "dialogs/map_tools/select_weather_zone_dialog.hpp"
#include "dialogs/per_country/unit_build_dialog.hpp"
#include "dialogs/weather/weather_zone_dialog.hpp"
#include "dialogs/script_lists/script_list_dialog.hpp"

namespace dialogs {

namespace {

// Turns a dialog type into a registry factory, so each registration below is one line and every
// dialog is built the same way. D must be constructible from a parent window pointer and a
// DialogContext reference.
template <class D>
void provide(shell::DialogRegistry& registry, std::string_view accessor, DialogContext& context) {
    // The lambda captures the caller's context by reference, not a copy, so the context must stay
    // alive as long as the registry can call this factory. Each call yields a new unique_ptr, and
    // ownership passes to whoever the registry hands it to.
    registry.provide(accessor, [&context](platform::Window* parent) { return std::make_unique<D>(parent, context); });
}

}  // namespace

// Makes one registration per accessor, 28 in all, each with a distinct string. The accessor is the
// key callers use to ask for a dialog. Nothing here checks that a string matches its type, so
// renaming either side means editing that line by hand.
void provide_dialogs(shell::DialogRegistry& registry, DialogContext& context) {
    provide<SET_OWNER_CONTROLLER_DIALOG>(registry, "set_owner_controller_dialog", context);
    provide<RENAME_DIALOG>(registry, "rename_dialog", context);
    provide<SELECT_MAP_POSITION_DIALOG>(registry, "select_map_position_dialog", context);
    provide<COMBAT_DIALOG>(registry, "combat_dialog", context);
    provide<TERRAIN_DIALOG>(registry, "terrain_dialog", context);
    provide<RESOURCE_DIALOG>(registry, "resource_dialog", context);
    provide<MOVEMENT_COST_DIALOG>(registry, "movement_cost_dialog", context);
    provide<NAVAL_DAMAGE_DIALOG>(registry, "naval_damage_dialog", context);
    provide<REINFORCE_REFORMATION_DIALOG>(registry, "reinforce_reformation_dialog", context);
    provide<ADD_UNIT_DIALOG>(registry, "add_unit_dialog", context);
    provide<TEXT_DIALOG>(registry, "text_dialog", context);
    provide<IMPORT_DATA_DIALOG>(registry, "import_data_dialog", context);
    provide<EXPORT_DATA_DIALOG>(registry, "export_data_dialog", context);
    provide<MAP_SIZE_DIALOG>(registry, "map_size_dialog", context);
    provide<SHIFT_MAP_DIALOG>(registry, "shift_map_dialog", context);
    provide<PROPERTIES_DIALOG>(registry, "properties_dialog", context);
    provide<CAMPAIGN_DATA_DIALOG>(registry, "campaign_data_dialog", context);
    provide<ECONOMY_DIALOG>(registry, "economy_dialog", context);
    provide<MORALE_DIALOG>(registry, "morale_dialog", context);
    provide<SELECT_WEATHER_ZONE_DIALOG>(registry, "select_weather_zone_dialog", context);
    provide<COUNTRY_DATA_DIALOG>(registry, "country_data_dialog", context);
    provide<COST_DIALOG>(registry, "cost_dialog", context);
    provide<DELAY_DIALOG>(registry, "delay_dialog", context);
    provide<UNIT_BUILD_DIALOG>(registry, "unit_build_dialog", context);
    provide<COMBAT_TARGET_DIALOG>(registry, "combat_target_dialog", context);
    provide<WEATHER_ZONE_DIALOG>(registry, "weather_zone_dialog", context);
    // The two script dialogs are separate types with separate accessors, though their header is
    // included only once above.
    provide<AI_SCRIPT_DIALOG>(registry, "ai_script_dialog", context);
    provide<EVENT_SCRIPT_DIALOG>(registry, "event_script_dialog", context);
}

}  // namespace dialogs
