#include "model/all_types.hpp"

#include <set>
#include <vector>

#include "model/data_map_entry.hpp"
#include "model/date.hpp"
#include "model/kro_color_ref.hpp"
#include "model/linked_list.hpp"
#include "model/map.hpp"
#include "model/map_edge.hpp"
#include "model/map_path_position.hpp"
#include "model/map_position.hpp"
#include "model/map_text.hpp"
#include "model/sprite.hpp"
#include "model/string_8.hpp"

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
