#include "model/all_types.hpp"

#include <set>
#include <vector>

#include "model/country.hpp"
#include "model/damage_struct.hpp"
#include "model/data_map_entry.hpp"
#include "model/date.hpp"
#include "model/economy.hpp"
#include "model/kro_color_ref.hpp"
#include "model/linked_list.hpp"
#include "model/map.hpp"
#include "model/map_edge.hpp"
#include "model/map_object.hpp"
#include "model/map_path_position.hpp"
#include "model/map_position.hpp"
#include "model/map_text.hpp"
#include "model/morale.hpp"
#include "model/reinforce_reformation_struct.hpp"
#include "model/resource_struct.hpp"
#include "model/sprite.hpp"
#include "model/string_8.hpp"
#include "model/terrain_struct.hpp"
#include "model/unit.hpp"
#include "model/weather.hpp"

namespace model {

namespace {

// Every record class and container derivation reachable from these roots is
// registered. A class that no other type names is listed here itself.
std::vector<TypeGetter> roots() {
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
    };
}

void visit(const TypeInfo& t, std::set<const TypeInfo*>& seen) {
    if (!seen.insert(&t).second) return;
    for (const Attribute& a : t.attributes) visit(a.slot.static_type(), seen);
    if (t.is_container() && t.element.static_type) visit(t.element.static_type(), seen);
}

}  // namespace

void register_all_types() {
    static const bool done = [] {
        std::set<const TypeInfo*> seen;
        for (TypeGetter get : roots()) visit(get(), seen);
        return true;
    }();
    (void)done;
}

}  // namespace model
