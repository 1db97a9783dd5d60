/*
 * Hands the registry each event kind's table, one add call per kind, through the kind's accessor.
 * Accessors such as free_unit_kind and loop_kind build their table once, on first call, and return
 * the same reference after that. The registry therefore receives shared tables and never a copy
 * built here. To add an event kind, include its header and add one call below.
 */
#include "scripts/event/event_kinds.hpp"

#include "scripts/event/annexation_script.hpp"
#include "scripts/event/belligerence_script.hpp"
#include "scripts/event/decision_script.hpp"
#include "scripts/event/popup_script.hpp"
#include "scripts/event/surrender_2_script.hpp"
#include "scripts/event/territory_script.hpp"
#include "scripts/event/victory_script.hpp"
#include "scripts/event/war_entry_script.hpp"
// The convoy, free unit, loop, first mobilization, partisan and first
// surrender kinds.
#include "scripts/event/convoy_script.hpp"
#include "scripts/event/free_unit_script.hpp"
#include "scripts/event/loop_script.hpp"
#include "scripts/event/mobilization_1_script.hpp"
#include "scripts/event/partisan_script.hpp"
#include "scripts/event/surrender_1_script.hpp"

#include "scripts/event/mobilization_2_script.hpp"
#include "scripts/event/mobilization_3_script.hpp"
#include "scripts/event/resource_script.hpp"
#include "scripts/event/strength_script.hpp"
#include "scripts/event/supply_script.hpp"
#include "scripts/event/unit_script.hpp"

namespace scripts {

// The registry receives the kinds in this order: fourteen calls in the first group, then six more.
void register_event_kinds(KindRegistry& registry) {
    registry.add(territory_kind());
    registry.add(annexation_kind());
    registry.add(war_entry_kind());
    registry.add(victory_kind());
    registry.add(surrender_2_kind());
    registry.add(belligerence_kind());
    registry.add(popup_kind());
    registry.add(decision_kind());
    registry.add(convoy_kind());
    registry.add(free_unit_kind());
    registry.add(loop_kind());
    registry.add(mobilization_1_kind());
    registry.add(partisan_kind());
    registry.add(surrender_1_kind());

    // The resource, supply, strength, unit and second and third mobilization kinds follow as a
    // separate group.
    registry.add(resource_kind());
    registry.add(supply_kind());
    registry.add(strength_kind());
    registry.add(unit_kind());
    registry.add(mobilization_2_kind());
    registry.add(mobilization_3_kind());
}

}  // namespace scripts
