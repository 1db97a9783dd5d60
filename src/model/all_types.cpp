/*
 * Makes every model type's description get fetched, by walking outward from a fixed list of root
 * types. roots gives the getters to start from. visit follows each description's attribute slots
 * and, for a container, its element type, and a shared set of seen descriptions stops the walk at
 * any type met before. register_all_types runs the walk once per process, and later calls return
 * at once. The set is dropped when the walk ends, so the only lasting effect lies in the getters
 * being called.
 */
#include "model/all_types.hpp"

#include <set>
#include <vector>

#include "model/records/advanced_data_struct.hpp"
#include "model/records/belligerence_data_struct.hpp"
#include "model/records/campaign.hpp"
#include "model/records/campaign_data_struct.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/records/country.hpp"
#include "model/records/damage_struct.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/containers/date.hpp"
#include "model/records/economy.hpp"
#include "model/records/flags_data_struct.hpp"
#include "model/records/hqs_data_struct.hpp"
#include "model/records/kro_color_ref.hpp"
#include "model/containers/linked_list.hpp"
#include "model/containers/map.hpp"
#include "model/records/map_edge.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_path_position.hpp"
#include "model/records/map_position.hpp"
#include "model/records/map_text.hpp"
#include "model/records/mobilization_data_struct.hpp"
#include "model/records/modifiers_data_struct.hpp"
#include "model/records/morale.hpp"
#include "model/records/orientation_data_struct.hpp"
#include "model/records/reinforce_reformation_struct.hpp"
#include "model/records/resource_struct.hpp"
#include "model/records/sprite.hpp"
#include "model/records/status_data_struct.hpp"
#include "model/events/strength_event_struct.hpp"
#include "model/containers/string_8.hpp"
#include "model/events/supply_event_struct.hpp"
#include "model/records/terrain_struct.hpp"
#include "model/records/unit_build_struct.hpp"
#include "model/records/unit.hpp"
#include "model/records/weather.hpp"

namespace model {

namespace {

// Every record class and container derivation reachable from these roots is
// registered. A class that no other type names is listed here itself.
std::vector<TypeGetter> roots() {
    // A type reached from more than one root, or listed twice, costs only one more set lookup,
    // since visit returns at the first repeat. The walk follows static types only, so a type held
    // only through a slot whose static type is a base class, such as GAME_OBJECT, is never reached
    // from that slot and must be listed here itself.
    return {
        &STRING_8::type_info,
        &DATE::type_info,
        &KRO_COLOR_REF::type_info,
        &MAP_POSITION::type_info,
        &DATA_MAP_ENTRY::type_info,
        &MAP_EDGE::type_info,
        &MAP_PATH_POSITION::type_info,
        &SPRITE::type_info,
        &SPRITE_ARRAY::type_info,
        &FONT::type_info,
        &MAP_TEXT::type_info,
        &MAP<std::int32_t>::type_info,
        &MAP<float>::type_info,
        &MAP<Ref<GAME_OBJECT>>::type_info,
        &MAP<Ref<MAP_TEXT>>::type_info,
        &LINKED_LIST<Ref<MAP_POSITION>>::type_info,
        &any_type,
        // Placed objects, reached only through GAME_OBJECT slots.
        &TILE::type_info,
        &TERRAIN::type_info,
        &RESOURCE::type_info,
        &FORTIFICATION::type_info,
        &UNIT::type_info,
        &TRANSPORT::type_info,
        &CARRIER::type_info,
        &SUB::type_info,
        &LAND_UNIT::type_info,
        &ENGINEERS::type_info,
        &PARATROOPS::type_info,
        &HQ::type_info,
        &AIR_FLEET::type_info,
        // Countries, weather zones and the campaign rule records.
        &COUNTRY::type_info,
        &WEATHER::type_info,
        &LINKED_LIST<Ref<WEATHER>>::type_info,
        &ECONOMY::type_info,
        &MORALE::type_info,
        &LINKED_LIST<Ref<TERRAIN_STRUCT>>::type_info,
        &LINKED_LIST<Ref<RESOURCE_STRUCT>>::type_info,
        &LINKED_LIST<Ref<DAMAGE_STRUCT>>::type_info,
        &LINKED_LIST<Ref<REINFORCE_REFORMATION_STRUCT>>::type_info,
        &LINKED_LIST<std::int32_t>::type_info,
        &LINKED_LIST<float>::type_info,
        // The campaign and, through it, every event and AI record.
        &CAMPAIGN::type_info,
        // Held only in an event's list of objects of any class.
        &STRENGTH_EVENT_STRUCT::type_info,
        &SUPPLY_EVENT_STRUCT::type_info,
        // The exported campaign parts: lists of one record per country, and
        // two single records.
        &LINKED_LIST<Ref<FLAGS_DATA_STRUCT>>::type_info,
        &LINKED_LIST<Ref<MOBILIZATION_DATA_STRUCT>>::type_info,
        &LINKED_LIST<Ref<BELLIGERENCE_DATA_STRUCT>>::type_info,
        &LINKED_LIST<Ref<STATUS_DATA_STRUCT>>::type_info,
        &LINKED_LIST<Ref<ORIENTATION_DATA_STRUCT>>::type_info,
        &LINKED_LIST<Ref<HQS_DATA_STRUCT>>::type_info,
        &LINKED_LIST<Ref<MODIFIERS_DATA_STRUCT>>::type_info,
        &CAMPAIGN_DATA_STRUCT::type_info,
        &ADVANCED_DATA_STRUCT::type_info,
        // The program's default rule tables and sprite data lists.
        &GAME_LIST<Ref<UNIT_BUILD_STRUCT>>::type_info,
        &GAME_LIST<Ref<TERRAIN_STRUCT>>::type_info,
        &GAME_LIST<Ref<RESOURCE_STRUCT>>::type_info,
        &GAME_LIST<std::int32_t>::type_info,
        &GAME_LIST<Ref<ARRAY<Ref<COMBAT_TARGET_STRUCT>>>>::type_info,
        &GAME_LIST<float>::type_info,
        &GAME_LIST<Ref<DAMAGE_STRUCT>>::type_info,
        &GAME_LIST<Ref<REINFORCE_REFORMATION_STRUCT>>::type_info,
        &GAME_LIST<Ref<ARRAY<std::int32_t>>>::type_info,
        &GAME_LIST<Ref<GAME_OBJECT>>::type_info,
    };
}

// Depth-first: a type goes into seen before its attributes are followed, so a type whose
// attributes lead back to itself stops at the second meeting instead of recursing without end. For
// example, with A holding a B slot and B holding an A slot, the walk visits A, then B, then
// returns at A. Each attribute's static_type is called unchecked, while a container's element
// getter may be null and is then skipped.
void visit(const TypeInfo& t, std::set<const TypeInfo*>& seen) {
    if (!seen.insert(&t).second) return;
    for (const Attribute& a : t.attributes) visit(a.slot.static_type(), seen);
    if (t.is_container() && t.element.static_type) visit(t.element.static_type(), seen);
}

}  // namespace

// The function-local static runs the lambda once, even with concurrent callers, as C++ guarantees
// for static initialisation. If the walk throws, done stays uninitialised and the next call tries
// again. The cast to void only marks done as used.
void register_all_types() {
    static const bool done = [] {
        std::set<const TypeInfo*> seen;
        for (TypeGetter get : roots()) visit(get(), seen);
        return true;
    }();
    (void)done;
}

}  // namespace model
