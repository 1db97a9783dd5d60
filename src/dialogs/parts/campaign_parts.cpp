/*
 * Describes each importable and exportable piece of a campaign as one table entry, which can build
 * the piece's object graph from a CAMPAIGN, judge whether a graph read from file is complete, and
 * install that graph into a campaign through PartImport. campaign_part finds an entry by its box
 * number, counting from 1. read_part and usable accept a file's graph only if its type conforms
 * and its completeness check passes, and part_door_fault then checks the graph against the bounds
 * that import_bounds prepares. write_parts builds all requested graphs first, then queues them on
 * store::StoreWrites and reports the first failure in the caller's order. available_parts reads a
 * folder's part files on several threads, each helper in its own ObjectArena under one mutex, and
 * answers in availability_order.
 */
#include "dialogs/parts/campaign_parts.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <mutex>
#include <span>
#include <typeinfo>

#include "campaign_files/campaign_file_store.hpp"
#include "dialogs/parts/part_import.hpp"
#include "model/unit_rules.hpp"
#include "model/records/advanced_data_struct.hpp"
#include "model/containers/array.hpp"
#include "model/records/belligerence_data_struct.hpp"
#include "model/records/campaign_data_struct.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/records/damage_struct.hpp"
#include "model/all_types.hpp"
#include "model/deep.hpp"
#include "model/records/diplomacy.hpp"
#include "model/records/economy.hpp"
#include "model/records/flags_data_struct.hpp"
#include "model/records/hqs_data_struct.hpp"
#include "model/object_arena.hpp"
#include "model/records/kro_color_ref.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "model/records/mobilization_data_struct.hpp"
#include "model/records/modifiers_data_struct.hpp"
#include "model/records/morale.hpp"
#include "model/records/orientation_data_struct.hpp"
#include "model/records/production_struct.hpp"
#include "model/records/reinforce_reformation_struct.hpp"
#include "model/records/research.hpp"
#include "model/records/resource_struct.hpp"
#include "model/containers/sorted_two_way_list.hpp"
#include "model/records/status_data_struct.hpp"
#include "model/records/terrain_struct.hpp"
#include "model/records/unit.hpp"
#include "model/records/unit_build_struct.hpp"
#include "model/records/weather.hpp"
#include "store/files.hpp"
#include "store/type_table.hpp"
#include "support/failure.hpp"
#include "support/files.hpp"
#include "support/share_work.hpp"

namespace dialogs {

using namespace model;

namespace {

using ObjectMap = MAP<Ref<GAME_OBJECT>>;
using TextMap = MAP<Ref<MAP_TEXT>>;
using IntegerMap = MAP<std::int32_t>;
using Positions = LINKED_LIST<Ref<MAP_POSITION>>;
using IntegerArray = ARRAY<std::int32_t>;
using Targets = ARRAY<Ref<COMBAT_TARGET_STRUCT>>;
using Production = SORTED_TWO_WAY_LIST<Ref<PRODUCTION_STRUCT>>;
// A linked list of references to T. It is the root type of the per-country parts and of several
// rule-table parts, and every_country and records_present cast to it.
template <class T>
using ListOf = LINKED_LIST<Ref<T>>;

// ---- Building the graphs -------------------------------------------------------

const COUNTRY& country_of(const CAMPAIGN& campaign, std::int32_t id) {
    // A missing country array, an id outside its bounds or an empty slot each end in a Failure.
    // build_part turns that Failure into the reason the part could not be written.
    const auto& countries = campaign.country_array();
    if (!countries || !countries->valid_index(id) || !countries->item(id))
        throw support::Failure("the campaign holds no country " + std::to_string(id));
    return *countries->item(id);
}

// A new list of one entry per country, ids 1 to 65 in order.
template <class Entry, class Make>
Ref<Object> per_country(const CAMPAIGN& campaign, Make make) {
    // Entries are appended in id order, so the list's nth entry, counting from one, was made from
    // country n.
    auto list = LINKED_LIST<Ref<Entry>>::make();
    // One country missing from the campaign stops the whole build through country_of's Failure, so
    // no list is returned with a gap in it.
    for (std::int32_t id = 1; id <= countries_in_parts; ++id) list->extend(make(country_of(campaign, id)));
    return list;
}

// The record copies seven COUNTRY values. install_flags sets the same seven back by name, so a
// value added here also needs its setter there.
Ref<Object> flags_of(const CAMPAIGN& c) {
    return per_country<FLAGS_DATA_STRUCT>(c, [](const COUNTRY& k) {
        return FLAGS_DATA_STRUCT::make(k.alignment(), k.parent_id(), k.allied_parent_id(), k.axis_parent_id(),
                                       k.build_flag(), k.scorched_earth_flag(), k.aircraft_operation_flag());
    });
}
// install_status restores these seven values by name and in a different order, so only
// STATUS_DATA_STRUCT::make depends on the argument order here.
Ref<Object> status_of(const CAMPAIGN& c) {
    return per_country<STATUS_DATA_STRUCT>(c, [](const COUNTRY& k) {
        return STATUS_DATA_STRUCT::make(k.occupier_id(), k.cooperative_flag(), k.surrendered(), k.surrendered_once(),
                                        k.prepared_for_war(), k.annexed(), k.cooperative());
    });
}
Ref<Object> orientation_of(const CAMPAIGN& c) {
    return per_country<ORIENTATION_DATA_STRUCT>(
        c, [](const COUNTRY& k) { return ORIENTATION_DATA_STRUCT::make(k.mirrored_units()); });
}
// Eight values per country, read through the country's getters. install_modifiers writes each one
// back through the matching setter.
Ref<Object> modifiers_of(const CAMPAIGN& c) {
    return per_country<MODIFIERS_DATA_STRUCT>(c, [](const COUNTRY& k) {
        return MODIFIERS_DATA_STRUCT::make(k.mpp(), k.industrial_modifier(), k.max_occupational_efficiency(),
                                           k.build_penalty(), k.fortification_delay(), k.paratroops_supply(),
                                           k.max_hq_attachments(), k.max_hq_attachment_range());
    });
}
Ref<Object> mobilization_of(const CAMPAIGN& c) {
    return per_country<MOBILIZATION_DATA_STRUCT>(
        c, [](const COUNTRY& k) { return MOBILIZATION_DATA_STRUCT::make(k.mobilization()); });
}
Ref<Object> belligerence_of(const CAMPAIGN& c) {
    return per_country<BELLIGERENCE_DATA_STRUCT>(
        c, [](const COUNTRY& k) { return BELLIGERENCE_DATA_STRUCT::make(k.belligerence_list()); });
}
Ref<Object> hqs_of(const CAMPAIGN& c) {
    return per_country<HQS_DATA_STRUCT>(c, [](const COUNTRY& k) { return HQS_DATA_STRUCT::make(k.attachable_minors()); });
}
// The entry is whatever capitals_list returns. A null list becomes a null entry, and every_country
// rejects such an entry when the file is read back.
Ref<Object> capitals_of(const CAMPAIGN& c) {
    return per_country<Positions>(c, [](const COUNTRY& k) { return k.capitals_list(); });
}
Ref<Object> industrial_of(const CAMPAIGN& c) {
    return per_country<Positions>(c, [](const COUNTRY& k) { return k.industrial_centers_list(); });
}
Ref<Object> supply_of(const CAMPAIGN& c) {
    return per_country<Positions>(c, [](const COUNTRY& k) { return k.supply_centers_list(); });
}
// Unlike the cost and delay parts, a country without build data gives a null entry here rather
// than a Failure.
Ref<Object> build_of(const CAMPAIGN& c) {
    return per_country<UNIT_BUILD_STRUCT>(c, [](const COUNTRY& k) { return k.unit_build_info(); });
}
const UNIT_BUILD_STRUCT& build_info(const COUNTRY& k) {
    // The cost and delay parts use this, so a country without build data stops their build with a
    // Failure instead of failing later on a null dereference.
    if (!k.unit_build_info()) throw support::Failure("country " + std::to_string(k.id()) + " has no unit build data");
    return *k.unit_build_info();
}
Ref<Object> cost_of(const CAMPAIGN& c) {
    return per_country<IntegerArray>(c, [](const COUNTRY& k) { return build_info(k).cost_array(); });
}
Ref<Object> delay_of(const CAMPAIGN& c) {
    return per_country<IntegerArray>(c, [](const COUNTRY& k) { return build_info(k).delay_array(); });
}
Ref<Object> target_of(const CAMPAIGN& c) {
    return per_country<Targets>(c, [](const COUNTRY& k) { return k.combat_target_info(); });
}
Ref<Object> research_of(const CAMPAIGN& c) {
    return per_country<RESEARCH>(c, [](const COUNTRY& k) { return k.research(); });
}
Ref<Object> diplomacy_of(const CAMPAIGN& c) {
    return per_country<DIPLOMACY>(c, [](const COUNTRY& k) { return k.diplomacy(); });
}
Ref<Object> production_of(const CAMPAIGN& c) {
    return per_country<Production>(c, [](const COUNTRY& k) { return k.production_list(); });
}
// A single record for the whole campaign, not a per-country list. install_campaign_data reads it
// back and also derives the start date from its date.
Ref<Object> campaign_data_of(const CAMPAIGN& c) {
    return CAMPAIGN_DATA_STRUCT::make(c.date(), c.end_date(), c.description_string(), c.author_string(),
                                      c.center_position(), c.axis_turn(), c.scenario());
}
// The argument order follows ADVANCED_DATA_STRUCT::make and differs from the order in which
// install_advanced sets the values. The two sides are matched by name, not by position.
Ref<Object> advanced_of(const CAMPAIGN& c) {
    return ADVANCED_DATA_STRUCT::make(
        c.countdown_start(), c.objectives(), c.borders(), c.show_convoy_map(), c.show_war_map(), c.show_countdown(),
        c.research(), c.diplomacy(), c.purchases(), c.reinforcement(), c.elite_reinforcement(), c.upgrades(),
        c.operational_movement_land(), c.operational_movement_air(), c.rail_operational_movement(),
        c.min_land_operational_supply(), c.min_land_connection_operational_supply(), c.min_air_operational_supply(),
        c.min_air_connection_operational_supply(), c.transports(), c.amphibious_transports(), c.disbanding(),
        c.rebasing(), c.consumable_research_chits(), c.consumable_diplomacy_chits(), c.unit_placement_variation(),
        c.randomized_tiles(), c.rail_resource_supply());
}

// ---- What a usable root holds ----------------------------------------------------

template <class Container>
bool no_missing_item(const Container& c) {
    // Only a null item counts as missing, so an empty container passes.
    for (const auto& item : c.items())
        if (!item) return false;
    return true;
}

// A per-country list: an entry for every country, none missing, each one
// passing `check`.
template <class Entry, class Check>
bool every_country(const Object& root, Check check) {
    // The cast is sound only once usable has checked the root's type. That is why usable tests
    // conformance before it calls a part's completeness check.
    const auto& list = static_cast<const ListOf<Entry>&>(root);
    // More entries than countries are accepted, and each extra entry must pass `check` as well. A
    // list one entry short of countries_in_parts fails.
    if (list.count() < countries_in_parts) return false;
    for (const auto& entry : list.items())
        if (!entry || !check(*entry)) return false;
    return true;
}

// The check for per-country records that need nothing beyond being present and non-null.
template <class Entry>
bool every_country_present(const Object& root) {
    return every_country<Entry>(root, [](const Entry&) { return true; });
}

// An array of unit values indexed 0 to n - 1, as the campaign's own are.
bool unit_values(const Ref<IntegerArray>& a, std::int32_t n) { return a && a->lower() == 0 && a->count() == n; }

// One more than the index of the last type, because these arrays start at index 0. If the last
// built type has index k, the limit and cost arrays hold k + 1 values, and unit_values requires
// exactly that count with a lower bound of 0.
constexpr std::int32_t unit_types = model::last_built_type + 1;            // limits and costs
constexpr std::int32_t delayed_unit_types = model::last_delayed_type + 1;  // delays

template <class T>
bool records_present(const Object& root, std::int32_t count = -1) {
    // With no count given, any length passes, including an empty list. The terrain and resource
    // tables pass 20 and 7, which must match exactly. In every case no item may be null.
    const auto& list = static_cast<const ListOf<T>&>(root);
    return (count < 0 || list.count() == count) && no_missing_item(list);
}

// The completeness check for parts whose graph needs nothing beyond the right root type: the
// weather map, advanced options, economy, morale and the text map.
bool every_item(const Object&) { return true; }

// A layer holds only objects of its kind, which the code that draws and
// edits it takes them for; the tile map has a tile at every position.
// A layer's items are of a few classes: a class once found to be of the
// kind is known by its type identity, without a cast per item.
template <class Kind, bool everywhere = false>
bool layer_of(const Object& root) {
    const auto& map = static_cast<const ObjectMap&>(root);
    // of_kind caches the dynamic types already shown to derive from Kind. Once eight distinct
    // types are known, a ninth type is still checked with dynamic_cast on each of its items but is
    // no longer cached.
    std::array<const std::type_info*, 8> of_kind{};
    std::size_t known = 0;
    for (const auto& item : map.items()) {
        // A null item is an empty position. Every layer allows one except a layer checked with
        // everywhere set, which the table uses only for the tile map.
        if (!item) {
            if (everywhere) return false;
            continue;
        }
        const std::type_info* type = &typeid(*item);
        // A type already in of_kind has been shown to derive from Kind, so its items skip the
        // dynamic_cast.
        if (std::find(of_kind.begin(), of_kind.begin() + known, type) != of_kind.begin() + known) continue;
        // A single item that is not of the kind rejects the whole layer.
        if (!dynamic_cast<const Kind*>(item.get())) return false;
        if (known < of_kind.size()) of_kind[known++] = type;
    }
    return true;
}

// ---- Installing ------------------------------------------------------------------

template <class T>
Ref<T> as(const Ref<Object>& root) {
    // This downcast tests nothing. Its precondition is that root's dynamic type is T, which
    // usable's conformance check establishes before any installer runs.
    return Ref<T>(static_cast<T*>(root.get()));
}

// Replaces the campaign's whole layer object rather than copying into it, then has the import
// follow the layer being edited. The text and weather maps do the same with their own map types.
template <void (CAMPAIGN::*set)(Ref<ObjectMap>)>
void install_object_map(PartImport& import, const Ref<Object>& root) {
    (import.campaign().*set)(as<ObjectMap>(root));
    import.follow_edited_layer();
}

// Given to filter_positions for the capital, industrial and supply centre lists. It keeps ids 3, 4
// and 5, and keeps 7 only when the flag it is passed is true.
bool centre_kept(std::int32_t id, bool objectives) { return id == 3 || id == 4 || id == 5 || (id == 7 && objectives); }
// Given to filter_positions for the planning exclusion lists. It keeps every id above 2 except 6
// and ignores the flag, so ids 1, 2 and 6 are dropped.
bool exclusion_kept(std::int32_t id, bool) { return id > 2 && id != 6; }

// Each country's list from the file goes through filter_positions before the country takes it, so
// positions the filter drops never reach the country.
template <void (COUNTRY::*set)(Ref<Positions>)>
void install_centres(PartImport& import, const Ref<Object>& root) {
    import.each_country<Ref<Positions>>(*root, [&](COUNTRY& k, const Ref<Positions>& list) {
        import.filter_positions(*list, centre_kept);
        (k.*set)(list);
    });
}

template <void (CAMPAIGN::*set)(Ref<Positions>)>
void install_exclusion(PartImport& import, const Ref<Object>& root) {
    // The same as install_centres, but for a single campaign-wide list.
    Ref<Positions> list = as<Positions>(root);
    import.filter_positions(*list, exclusion_kept);
    (import.campaign().*set)(list);
}

// Copies elements 0 to n - 1 into the country's array, which stays the same
// object. An element the country's array lacks is not copied.
template <const Ref<IntegerArray>& (UNIT_BUILD_STRUCT::*array)() const>
void install_unit_values(PartImport& import, const Ref<Object>& root) {
    import.each_country<Ref<IntegerArray>>(*root, [](COUNTRY& k, const Ref<IntegerArray>& from) {
        // A country without build data, or without the array that `array` names, takes nothing
        // from the file and raises no failure.
        if (!k.unit_build_info()) return;
        const Ref<IntegerArray>& to = (*k.unit_build_info().*array)();
        if (!to) return;
        // Indices follow the file's bounds. With a file array of 0 to 5 and a country array of 0
        // to 4, elements 0 to 4 are overwritten and index 5 is skipped. With a file array of 0 to
        // 2, elements 3 and 4 keep their values.
        for (std::int32_t i = from->lower(); i <= from->upper(); ++i)
            if (to->valid_index(i)) to->put(from->item(i), i);
    });
}

// Each country is handed the file's entry object itself, replacing whatever it held before.
template <class Entry, void (COUNTRY::*set)(Ref<Entry>)>
void install_per_country(PartImport& import, const Ref<Object>& root) {
    import.each_country<Ref<Entry>>(*root, [](COUNTRY& k, const Ref<Entry>& entry) { (k.*set)(entry); });
}

// The campaign takes the file's root object itself, replacing its own.
template <class T, void (CAMPAIGN::*set)(Ref<T>)>
void install_whole(PartImport& import, const Ref<Object>& root) {
    (import.campaign().*set)(as<T>(root));
}

// Copies the seven values one by one into the existing country, rather than replacing any object
// of the country's.
void install_flags(PartImport& import, const Ref<Object>& root) {
    import.each_country<Ref<FLAGS_DATA_STRUCT>>(*root, [](COUNTRY& k, const Ref<FLAGS_DATA_STRUCT>& r) {
        k.set_alignment(r->alignment());
        k.set_parent_id(r->parent_id());
        k.set_allied_parent_id(r->allied_parent_id());
        k.set_axis_parent_id(r->axis_parent_id());
        k.set_build_flag(r->build_flag());
        k.set_scorched_earth_flag(r->scorched_earth_flag());
        k.set_aircraft_operation_flag(r->aircraft_operation_flag());
    });
}
void install_mobilization(PartImport& import, const Ref<Object>& root) {
    import.each_country<Ref<MOBILIZATION_DATA_STRUCT>>(
        *root, [](COUNTRY& k, const Ref<MOBILIZATION_DATA_STRUCT>& r) { k.set_mobilization(r->mobilization()); });
}
void install_belligerence(PartImport& import, const Ref<Object>& root) {
    import.each_country<Ref<BELLIGERENCE_DATA_STRUCT>>(
        *root, [](COUNTRY& k, const Ref<BELLIGERENCE_DATA_STRUCT>& r) { k.set_belligerence_list(r->belligerence()); });
}
void install_status(PartImport& import, const Ref<Object>& root) {
    import.each_country<Ref<STATUS_DATA_STRUCT>>(*root, [](COUNTRY& k, const Ref<STATUS_DATA_STRUCT>& r) {
        k.set_occupier_id(r->occupier_id());
        k.set_surrendered(r->surrendered());
        k.set_surrendered_once(r->surrendered_once());
        k.set_prepared_for_war(r->prepared_for_war());
        k.set_annexed(r->annexed());
        k.set_cooperative(r->cooperative());
        k.set_cooperative_flag(r->cooperative_flag());
    });
}
void install_hqs(PartImport& import, const Ref<Object>& root) {
    import.each_country<Ref<HQS_DATA_STRUCT>>(
        *root, [](COUNTRY& k, const Ref<HQS_DATA_STRUCT>& r) { k.set_attachable_minors(r->attachable_minors()); });
}
void install_orientation(PartImport& import, const Ref<Object>& root) {
    import.each_country<Ref<ORIENTATION_DATA_STRUCT>>(
        *root, [](COUNTRY& k, const Ref<ORIENTATION_DATA_STRUCT>& r) { k.set_mirrored_units(r->mirrored_units()); });
}
void install_modifiers(PartImport& import, const Ref<Object>& root) {
    // The plain values pass through the country's encoding setters; the
    // stored forms are never copied across.
    import.each_country<Ref<MODIFIERS_DATA_STRUCT>>(*root, [](COUNTRY& k, const Ref<MODIFIERS_DATA_STRUCT>& r) {
        k.set_mpp(r->mpp());
        k.set_industrial_modifier(r->industrial_modifier());
        k.set_max_occupational_efficiency(r->max_occupational_efficiency());
        k.set_build_penalty(r->build_penalty());
        k.set_fortification_delay(r->fortification_delay());
        k.set_paratroops_supply(r->paratroops_supply());
        k.set_max_hq_attachments(r->max_hq_attachments());
        k.set_max_hq_attachment_range(r->max_hq_attachment_range());
    });
}

// keep_maps_before_tile_map is called while the campaign still holds its previous tile map.
// Calling it after install_object_map would see the imported map instead.
void install_tile_map(PartImport& import, const Ref<Object>& root) {
    import.keep_maps_before_tile_map();
    install_object_map<&CAMPAIGN::set_tile_map>(import, root);
}
// As with the tile map, the terrain map is kept before it is replaced, and the resource map below
// follows the same order.
void install_terrain_map(PartImport& import, const Ref<Object>& root) {
    import.keep_terrain_map();
    install_object_map<&CAMPAIGN::set_terrain_map>(import, root);
}
void install_resource_map(PartImport& import, const Ref<Object>& root) {
    import.keep_resource_map();
    install_object_map<&CAMPAIGN::set_resource_map>(import, root);
}
// The text and weather maps have map types of their own, so they cannot go through
// install_object_map's ObjectMap cast. They set the map directly and then follow the edited layer
// in the same way.
void install_text_map(PartImport& import, const Ref<Object>& root) {
    import.campaign().set_text_map(as<TextMap>(root));
    import.follow_edited_layer();
}
void install_weather_map(PartImport& import, const Ref<Object>& root) {
    import.campaign().set_weather_map(as<IntegerMap>(root));
    import.follow_edited_layer();
}

void install_campaign_data(PartImport& import, const Ref<Object>& root) {
    // The static_cast relies on usable having accepted the root as a CAMPAIGN_DATA_STRUCT.
    const auto& r = static_cast<const CAMPAIGN_DATA_STRUCT&>(*root);
    CAMPAIGN& c = import.campaign();
    c.set_date(r.date());
    // Equal to the date, and independent of it.
    c.set_start_date(deep_copy(r.date()));
    c.set_end_date(r.end_date());
    c.set_description_string(r.description_string());
    c.set_author_string(r.author_string());
    // center_position cannot be null here, because this part's completeness check demands it.
    const MAP_POSITION& p = *r.center_position();
    // The centre is taken only if it lies inside the importing campaign's map. With a map width of
    // 100, x from 0 to 99 passes, while x = 100 leaves the campaign's current centre in place.
    if (p.x() >= 0 && p.x() < import.settings().map_width && p.y() >= 0 && p.y() < import.settings().map_height)
        c.set_center_position(r.center_position());
    c.set_axis_turn(r.axis_turn());
    c.set_scenario(r.scenario());
}

void install_advanced(PartImport& import, const Ref<Object>& root) {
    // Sets back every value that advanced_of reads, all twenty-eight of them, though in another
    // order. A new option needs a line both there and here.
    const auto& r = static_cast<const ADVANCED_DATA_STRUCT&>(*root);
    CAMPAIGN& c = import.campaign();
    c.set_countdown_start(r.countdown_start());
    c.set_objectives(r.objectives());
    c.set_borders(r.borders());
    c.set_show_convoy_map(r.show_convoy_map());
    c.set_show_war_map(r.show_war_map());
    c.set_show_countdown(r.show_countdown());
    c.set_research(r.research());
    c.set_diplomacy(r.diplomacy());
    c.set_purchases(r.purchases());
    c.set_reinforcement(r.reinforcement());
    c.set_elite_reinforcement(r.elite_reinforcement());
    c.set_upgrades(r.upgrades());
    c.set_operational_movement_land(r.operational_movement_land());
    c.set_operational_movement_air(r.operational_movement_air());
    c.set_rail_operational_movement(r.rail_operational_movement());
    c.set_transports(r.transports());
    c.set_amphibious_transports(r.amphibious_transports());
    c.set_disbanding(r.disbanding());
    c.set_rebasing(r.rebasing());
    c.set_consumable_diplomacy_chits(r.consumable_diplomacy_chits());
    c.set_consumable_research_chits(r.consumable_research_chits());
    c.set_unit_placement_variation(r.unit_placement_variation());
    c.set_randomized_tiles(r.randomized_tiles());
    c.set_rail_resource_supply(r.rail_resource_supply());
    c.set_min_land_operational_supply(r.min_land_operational_supply());
    c.set_min_land_connection_operational_supply(r.min_land_connection_operational_supply());
    c.set_min_air_operational_supply(r.min_air_operational_supply());
    c.set_min_air_connection_operational_supply(r.min_air_connection_operational_supply());
}

// ---- The table -----------------------------------------------------------------

template <class T>
const TypeInfo& type_of() {
    // Each table entry holds a pointer to this function rather than a descriptor, so a type's
    // descriptor is reached only when root_type is called.
    return T::type_info();
}

constexpr auto map = PartGroup::map;
constexpr auto country = PartGroup::country;
constexpr auto general = PartGroup::general;

// Entries are listed by box number, and campaign_part finds box n at index n - 1, so each entry's
// first field must equal its position plus one. An entry pairs a builder from the campaign, a
// completeness check run on a graph read from file, and an installer. Its last two fields name a
// class and attribute for door checks, or are null and empty when the graph is checked on its own.
std::array<CampaignPart, part_count> make_table() {
    using B = Ref<Object> (*)(const CAMPAIGN&);
    using C = bool (*)(const Object&);
    return {{
        {1, 3305, "#IMPORT_EXPORT_TEXT_5=", "Tile Map", "tile_map.dat", map, &type_of<ObjectMap>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.tile_map(); }), &layer_of<TILE, true>, &install_tile_map, nullptr, {}},
        {2, 3306, "#IMPORT_EXPORT_TEXT_6=", "River Map", "river_map.dat", map, &type_of<ObjectMap>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.river_map(); }), &layer_of<TERRAIN>,
         &install_object_map<&CAMPAIGN::set_river_map>, &type_of<CAMPAIGN>, "river_map"},
        {3, 3307, "#IMPORT_EXPORT_TEXT_7=", "Terrain Map", "terrain_map.dat", map, &type_of<ObjectMap>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.terrain_map(); }), &layer_of<TERRAIN>, &install_terrain_map, &type_of<CAMPAIGN>, "terrain_map"},
        {4, 3308, "#IMPORT_EXPORT_TEXT_10=", "Resource Map", "resource_map.dat", map, &type_of<ObjectMap>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.resource_map(); }), &layer_of<RESOURCE>, &install_resource_map, &type_of<CAMPAIGN>, "resource_map"},
        {5, 3309, "#IMPORT_EXPORT_TEXT_12=", "Unit Map", "unit_map.dat", map, &type_of<ObjectMap>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.unit_map(); }), &layer_of<UNIT>,
         &install_object_map<&CAMPAIGN::set_unit_map>, &type_of<CAMPAIGN>, "unit_map"},
        {6, 3310, "#IMPORT_EXPORT_TEXT_13=", "Weather Map", "weather_map.dat", map, &type_of<IntegerMap>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.weather_map(); }), &every_item, &install_weather_map, &type_of<CAMPAIGN>, "weather_map"},
        {7, 3311, "#IMPORT_EXPORT_TEXT_14=", "Flags", "flags.dat", country, &type_of<ListOf<FLAGS_DATA_STRUCT>>,
         &flags_of, &every_country_present<FLAGS_DATA_STRUCT>, &install_flags, nullptr, {}},
        {8, 3312, "#IMPORT_EXPORT_TEXT_15=", "Status", "status.dat", country, &type_of<ListOf<STATUS_DATA_STRUCT>>,
         &status_of, &every_country_present<STATUS_DATA_STRUCT>, &install_status, nullptr, {}},
        {9, 3313, "#IMPORT_EXPORT_TEXT_16=", "Unit Orientation", "orientation.dat", country,
         &type_of<ListOf<ORIENTATION_DATA_STRUCT>>, &orientation_of, &every_country_present<ORIENTATION_DATA_STRUCT>,
         &install_orientation, nullptr, {}},
        {10, 3314, "#IMPORT_EXPORT_TEXT_17=", "Modifiers", "modifiers.dat", country,
         &type_of<ListOf<MODIFIERS_DATA_STRUCT>>, &modifiers_of, &every_country_present<MODIFIERS_DATA_STRUCT>,
         &install_modifiers, nullptr, {}},
        {11, 3315, "#IMPORT_EXPORT_TEXT_18=", "Capitals Lists", "capitals.dat", country, &type_of<ListOf<Positions>>,
         &capitals_of, C([](const Object& r) { return every_country<Positions>(r, no_missing_item<Positions>); }),
         &install_centres<&COUNTRY::set_capitals_list>, nullptr, {}},
        {12, 3316, "#IMPORT_EXPORT_TEXT_19=", "Industrial Centers Lists", "industrial.dat", country,
         &type_of<ListOf<Positions>>, &industrial_of,
         C([](const Object& r) { return every_country<Positions>(r, no_missing_item<Positions>); }),
         &install_centres<&COUNTRY::set_industrial_centers_list>, nullptr, {}},
        {13, 3317, "#IMPORT_EXPORT_TEXT_20=", "Unit Build Data", "build.dat", country,
         &type_of<ListOf<UNIT_BUILD_STRUCT>>, &build_of, C([](const Object& r) {
             // Each build record needs limit and cost arrays for every built type, a delay array
             // for every delayed type, and a non-null name array and HQ list.
             return every_country<UNIT_BUILD_STRUCT>(r, [](const UNIT_BUILD_STRUCT& b) {
                 return unit_values(b.limit_array(), unit_types) && unit_values(b.cost_array(), unit_types) &&
                        unit_values(b.delay_array(), delayed_unit_types) && b.name_array() && b.hq_list();
             });
         }),
         &install_per_country<UNIT_BUILD_STRUCT, &COUNTRY::set_unit_build_info>, &type_of<COUNTRY>, "unit_build_info"},
        {14, 3318, "#IMPORT_EXPORT_TEXT_21=", "Unit Cost Data", "cost.dat", country, &type_of<ListOf<IntegerArray>>,
         &cost_of, C([](const Object& r) {
             // A cost file must match the unit_types shape exactly, even though
             // install_unit_values would copy from arrays of other bounds.
             return every_country<IntegerArray>(r, [](const IntegerArray& a) { return a.lower() == 0 && a.count() == unit_types; });
         }),
         &install_unit_values<&UNIT_BUILD_STRUCT::cost_array>, &type_of<UNIT_BUILD_STRUCT>, "cost_array"},
        {15, 3319, "#IMPORT_EXPORT_TEXT_22=", "Production Delay", "delay.dat", country, &type_of<ListOf<IntegerArray>>,
         &delay_of, C([](const Object& r) {
             return every_country<IntegerArray>(
                 r, [](const IntegerArray& a) { return a.lower() == 0 && a.count() == delayed_unit_types; });
         }),
         &install_unit_values<&UNIT_BUILD_STRUCT::delay_array>, &type_of<UNIT_BUILD_STRUCT>, "delay_array"},
        {16, 3320, "#IMPORT_EXPORT_TEXT_23=", "Combat Target Data", "target.dat", country, &type_of<ListOf<Targets>>,
         &target_of, C([](const Object& r) { return every_country<Targets>(r, no_missing_item<Targets>); }),
         &install_per_country<Targets, &COUNTRY::set_combat_target_info>, &type_of<COUNTRY>, "combat_target_info"},
        {17, 3321, "#IMPORT_EXPORT_TEXT_24=", "Research", "research.dat", country, &type_of<ListOf<RESEARCH>>,
         &research_of, &every_country_present<RESEARCH>, &install_per_country<RESEARCH, &COUNTRY::set_research>, &type_of<COUNTRY>, "research"},
        {18, 3322, "#IMPORT_EXPORT_TEXT_25=", "Diplomacy", "diplomacy.dat", country, &type_of<ListOf<DIPLOMACY>>,
         &diplomacy_of, &every_country_present<DIPLOMACY>, &install_per_country<DIPLOMACY, &COUNTRY::set_diplomacy>, &type_of<COUNTRY>, "diplomacy"},
        {19, 3323, "#IMPORT_EXPORT_TEXT_26=", "Production Queue", "production.dat", country,
         &type_of<ListOf<Production>>, &production_of,
         C([](const Object& r) { return every_country<Production>(r, no_missing_item<Production>); }),
         &install_per_country<Production, &COUNTRY::set_production_list>, nullptr, {}},
        {20, 3324, "#IMPORT_EXPORT_TEXT_27=", "Campaign Data", "campaign.dat", general, &type_of<CAMPAIGN_DATA_STRUCT>,
         &campaign_data_of, C([](const Object& root) {
             // The fields that install_campaign_data hands over or dereferences must all be
             // present. It dereferences center_position directly.
             const auto& r = static_cast<const CAMPAIGN_DATA_STRUCT&>(root);
             return r.date() && r.end_date() && r.description_string() && r.author_string() && r.center_position();
         }),
         &install_campaign_data, nullptr, {}},
        {21, 3325, "#IMPORT_EXPORT_TEXT_28=", "Advanced Options", "advanced.dat", general,
         &type_of<ADVANCED_DATA_STRUCT>, &advanced_of, &every_item, &install_advanced, nullptr, {}},
        {22, 3326, "#IMPORT_EXPORT_TEXT_29=", "Weather Zones", "weather.dat", general, &type_of<ListOf<WEATHER>>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.weather_zone_list(); }),
         C([](const Object& r) { return records_present<WEATHER>(r); }),
         &install_whole<ListOf<WEATHER>, &CAMPAIGN::set_weather_zone_list>, &type_of<CAMPAIGN>, "weather_zone_list"},
        {23, 3327, "#IMPORT_EXPORT_TEXT_30=", "Economy", "economy.dat", general, &type_of<ECONOMY>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.economy(); }), &every_item,
         &install_whole<ECONOMY, &CAMPAIGN::set_economy>, &type_of<CAMPAIGN>, "economy"},
        {24, 3328, "#IMPORT_EXPORT_TEXT_31=", "Terrain Defense Bonuses", "terrain.dat", general,
         &type_of<ListOf<TERRAIN_STRUCT>>, B([](const CAMPAIGN& c) -> Ref<Object> { return c.terrain_defence_list(); }),
         C([](const Object& r) { return records_present<TERRAIN_STRUCT>(r, 20); }),
         &install_whole<ListOf<TERRAIN_STRUCT>, &CAMPAIGN::set_terrain_defence_list>, &type_of<CAMPAIGN>, "terrain_defence_list"},
        {25, 3329, "#IMPORT_EXPORT_TEXT_32=", "Resource MPP Values", "resource.dat", general,
         &type_of<ListOf<RESOURCE_STRUCT>>, B([](const CAMPAIGN& c) -> Ref<Object> { return c.resource_list(); }),
         C([](const Object& r) { return records_present<RESOURCE_STRUCT>(r, 7); }),
         &install_whole<ListOf<RESOURCE_STRUCT>, &CAMPAIGN::set_resource_list>, &type_of<CAMPAIGN>, "resource_list"},
        {26, 3330, "#IMPORT_EXPORT_TEXT_33=", "Movement Costs", "movement.dat", general,
         &type_of<LINKED_LIST<std::int32_t>>, B([](const CAMPAIGN& c) -> Ref<Object> { return c.movement_cost_list(); }),
         C([](const Object& r) { return static_cast<const LINKED_LIST<std::int32_t>&>(r).count() == 22; }),
         &install_whole<LINKED_LIST<std::int32_t>, &CAMPAIGN::set_movement_cost_list>, &type_of<CAMPAIGN>, "movement_cost_list"},
        {27, 3332, "#IMPORT_EXPORT_TEXT_34=", "Combat Data", "combat.dat", general, &type_of<LINKED_LIST<float>>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.combat_list(); }),
         C([](const Object& r) { return static_cast<const LINKED_LIST<float>&>(r).count() == 18; }),
         &install_whole<LINKED_LIST<float>, &CAMPAIGN::set_combat_list>, &type_of<CAMPAIGN>, "combat_list"},
        {28, 3333, "#IMPORT_EXPORT_TEXT_35=", "Naval Damage Data", "damage.dat", general,
         &type_of<ListOf<DAMAGE_STRUCT>>, B([](const CAMPAIGN& c) -> Ref<Object> { return c.damage_list(); }),
         C([](const Object& r) { return records_present<DAMAGE_STRUCT>(r); }),
         &install_whole<ListOf<DAMAGE_STRUCT>, &CAMPAIGN::set_damage_list>, &type_of<CAMPAIGN>, "damage_list"},
        {29, 3334, "#IMPORT_EXPORT_TEXT_36=", "Reinforce/Reformation Data", "reinforce.dat", general,
         &type_of<ListOf<REINFORCE_REFORMATION_STRUCT>>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.reinforce_reformation_list(); }),
         C([](const Object& r) { return records_present<REINFORCE_REFORMATION_STRUCT>(r); }),
         &install_whole<ListOf<REINFORCE_REFORMATION_STRUCT>, &CAMPAIGN::set_reinforce_reformation_list>, &type_of<CAMPAIGN>, "reinforce_reformation_list"},
        {30, 3335, "#IMPORT_EXPORT_TEXT_8=", "Road Map", "road_map.dat", map, &type_of<ObjectMap>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.road_map(); }), &layer_of<TERRAIN>,
         &install_object_map<&CAMPAIGN::set_road_map>, &type_of<CAMPAIGN>, "road_map"},
        {31, 3336, "#IMPORT_EXPORT_TEXT_9=", "Rail Map", "rail_map.dat", map, &type_of<ObjectMap>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.rail_map(); }), &layer_of<TERRAIN>,
         &install_object_map<&CAMPAIGN::set_rail_map>, &type_of<CAMPAIGN>, "rail_map"},
        {32, 3337, "#IMPORT_EXPORT_TEXT_37=", "Morale Data", "morale.dat", general, &type_of<MORALE>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.morale(); }), &every_item,
         &install_whole<MORALE, &CAMPAIGN::set_morale>, &type_of<CAMPAIGN>, "morale"},
        {33, 3338, "#IMPORT_EXPORT_TEXT_38=", "Text Color Data", "text.dat", general, &type_of<ListOf<KRO_COLOR_REF>>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.text_color_list(); }),
         C([](const Object& r) { return records_present<KRO_COLOR_REF>(r); }),
         &install_whole<ListOf<KRO_COLOR_REF>, &CAMPAIGN::set_text_color_list>, nullptr, {}},
        {34, 3339, "#IMPORT_EXPORT_TEXT_11=", "Text Map", "text_map.dat", map, &type_of<TextMap>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.text_map(); }), &every_item, &install_text_map, &type_of<CAMPAIGN>, "text_map"},
        {35, 3340, "#IMPORT_EXPORT_TEXT_39=", "Arrow Map", "symbol_map.dat", map, &type_of<ObjectMap>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.symbol_map(); }), &layer_of<TERRAIN>,
         &install_object_map<&CAMPAIGN::set_symbol_map>, &type_of<CAMPAIGN>, "symbol_map"},
        {36, 3341, "#IMPORT_EXPORT_TEXT_40=", "Axis Planning Exclusion", "axis.dat", general, &type_of<Positions>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.axis_exclusion_position_list(); }),
         C([](const Object& r) { return records_present<MAP_POSITION>(r); }),
         &install_exclusion<&CAMPAIGN::set_axis_exclusion_position_list>, nullptr, {}},
        {37, 3342, "#IMPORT_EXPORT_TEXT_41=", "Allied Planning Exclusion", "allied.dat", general, &type_of<Positions>,
         B([](const CAMPAIGN& c) -> Ref<Object> { return c.allied_exclusion_position_list(); }),
         C([](const Object& r) { return records_present<MAP_POSITION>(r); }),
         &install_exclusion<&CAMPAIGN::set_allied_exclusion_position_list>, nullptr, {}},
        {38, 3343, "#IMPORT_EXPORT_TEXT_42=", "Supply Centers Lists", "supply.dat", country, &type_of<ListOf<Positions>>,
         &supply_of, C([](const Object& r) { return every_country<Positions>(r, no_missing_item<Positions>); }),
         &install_centres<&COUNTRY::set_supply_centers_list>, nullptr, {}},
        {39, 3344, "#IMPORT_EXPORT_TEXT_43=", "Mobilization", "mobilization.dat", country,
         &type_of<ListOf<MOBILIZATION_DATA_STRUCT>>, &mobilization_of,
         &every_country_present<MOBILIZATION_DATA_STRUCT>, &install_mobilization, nullptr, {}},
        {40, 3345, "#IMPORT_EXPORT_TEXT_44=", "Belligerence", "belligerence.dat", country,
         &type_of<ListOf<BELLIGERENCE_DATA_STRUCT>>, &belligerence_of, C([](const Object& r) {
             // A belligerence record needs its list, and that list may hold no null entry. An
             // empty list passes.
             return every_country<BELLIGERENCE_DATA_STRUCT>(r, [](const BELLIGERENCE_DATA_STRUCT& b) {
                 return b.belligerence() && no_missing_item(*b.belligerence());
             });
         }),
         &install_belligerence, nullptr, {}},
        {41, 3346, "#IMPORT_EXPORT_TEXT_45=", "HQs", "hqs.dat", country, &type_of<ListOf<HQS_DATA_STRUCT>>, &hqs_of,
         &every_country_present<HQS_DATA_STRUCT>, &install_hqs, nullptr, {}},
    }};
}

}  // namespace

const std::array<CampaignPart, part_count>& campaign_parts() {
    // Built once, on the first call. C++ initialises a function's statics in a thread-safe way, so
    // concurrent first callers all see one table.
    static const std::array<CampaignPart, part_count> table = [] {
        auto t = make_table();
        // Every root type is known to the store's registry before a file
        // that holds one is read.
        for (const CampaignPart& p : t) (void)p.root_type();
        return t;
    }();
    return table;
}

const CampaignPart& campaign_part(int box) {
    // Box numbers start at 1, so 0 or any value past part_count throws rather than reading outside
    // the table.
    if (box < 1 || box > part_count) throw support::Failure("there is no campaign part " + std::to_string(box));
    return campaign_parts()[static_cast<std::size_t>(box - 1)];
}

// Box numbers in the order parts are written out, each box once. availability_order differs only
// in putting 41 before 9.
const std::array<int, part_count> export_order{1,  2,  3,  30, 31, 4,  35, 34, 5,  6,  7,  39, 40, 8,
                                               9,  41, 10, 11, 12, 38, 13, 14, 15, 16, 17, 18, 19, 20,
                                               21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 33, 36, 37};
// available_parts depends on box 7 coming before 8, 11 and 12 here, because each of those parts
// looks up whether the flags part was already offered.
const std::array<int, part_count> availability_order{1,  2,  3,  30, 31, 4,  35, 34, 5,  6,  7,  39, 40, 8,
                                                     41, 9,  10, 11, 12, 38, 13, 14, 15, 16, 17, 18, 19, 20,
                                                     21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 33, 36, 37};
// The ten map-group boxes, in the order they appear at the head of the two lists above.
const std::array<int, 10> map_examination_order{1, 2, 3, 30, 31, 4, 35, 34, 5, 6};

std::string part_path(const std::string& folder, const CampaignPart& part) {
    // A folder that already ends in a backslash or slash is used as it is; otherwise a backslash
    // is added. So C:\camp with flags.dat gives C:\camp\flags.dat. An empty folder would give
    // \flags.dat, which is why read_part and build_part refuse an empty folder first.
    const bool separated = !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
    return folder + (separated ? "" : "\\") + std::string(part.file_name);
}

namespace {

// A type conforms to the part's root type, or is a GAME_LIST of its item
// type where it wants a LINKED_LIST: a GAME_LIST is a LINKED_LIST (the rule
// tables a new campaign copies from the defaults are such lists).
bool conforms(const TypeInfo& t, const TypeInfo& wanted) {
    // The fallback needs equal element codes and both element descriptors present and the same
    // descriptor object, so a GAME_LIST of another item type is refused.
    if (t.conforms_to(wanted)) return true;
    return t.kind == TypeKind::game_list && wanted.kind == TypeKind::linked_list &&
           t.element.code == wanted.element.code && t.element.static_type && wanted.element.static_type &&
           &t.element.static_type() == &wanted.element.static_type();
}

}  // namespace

bool usable(const CampaignPart& part, const Ref<Object>& root) {
    // The order matters. A null root is refused first, and the part's completeness check, which
    // casts without testing, runs only after the type conforms.
    return root && conforms(root->type(), part.root_type()) && part.complete(*root);
}

campaign_files::DoorBounds import_bounds(const CAMPAIGN& campaign, std::int32_t map_width, std::int32_t map_height,
                                         const Object* imported_zones) {
    // Starts from the limits the campaign itself implies, marks them as the bounds of a single
    // part, and replaces the map size with the importing one.
    campaign_files::DoorBounds bounds = campaign_files::door_bounds(campaign);
    bounds.map_width = map_width;
    bounds.map_height = map_height;
    bounds.part = true;
    // When a weather zone list is being imported, its element count, taken through the root's type
    // descriptor, replaces the campaign's zone count in the bounds.
    if (imported_zones) bounds.weather_zones = static_cast<std::int32_t>(imported_zones->type().count(*imported_zones));
    return bounds;
}

std::optional<campaign_files::DoorFault> part_door_fault(const CampaignPart& part, const Object& root,
                                                         const campaign_files::DoorBounds& bounds,
                                                         const CAMPAIGN& campaign, bool weather_map_imported) {
    constexpr int weather_zones_box = 22;
    std::optional<campaign_files::DoorFault> fault =
        part.field_class ? campaign_files::door_fault_as(root, bounds, part.field_class(), part.field_attribute,
                                                         part.group == PartGroup::country)
                         : campaign_files::door_fault(root, bounds);
    // A weather zone file that passes on its own is also measured against the campaign's current
    // weather map, unless a weather map comes in with the same import. The existing map is checked
    // under the same bounds, whose zone count import_bounds may have taken from the imported list.
    if (!fault && part.box == weather_zones_box && !weather_map_imported && campaign.weather_map())
        fault = campaign_files::door_fault_as(*campaign.weather_map(), bounds, CAMPAIGN::type_info(), "weather_map",
                                              false);
    return fault;
}

Ref<Object> read_part(const std::string& folder, const CampaignPart& part) {
    // An empty folder returns a null reference before part_path could turn the file name into a
    // path at the file system's root.
    if (folder.empty()) return {};
    (void)campaign_parts();
    Ref<Object> root = campaign_files::retrieve(part_path(folder, part));
    // Any root that usable rejects, a null one included, comes back as a null reference.
    return usable(part, root) ? root : Ref<Object>{};
}

std::optional<std::pair<std::int32_t, std::int32_t>> map_size(const Object& root) {
    // Tries the three map types the table uses. Any other root, such as a per-country list, has no
    // size.
    if (const auto* m = dynamic_cast<const ObjectMap*>(&root)) return std::pair{m->width(), m->height()};
    if (const auto* m = dynamic_cast<const TextMap*>(&root)) return std::pair{m->width(), m->height()};
    if (const auto* m = dynamic_cast<const IntegerMap*>(&root)) return std::pair{m->width(), m->height()};
    return std::nullopt;
}

namespace {

// The part's graph, or why there is none.
std::optional<std::string> build_part(const CAMPAIGN& campaign, const std::string& folder, const CampaignPart& part,
                                      Ref<Object>& root) {
    // Without a folder the name would lead to the file system's root.
    if (folder.empty()) return "no folder was chosen for " + std::string(part.file_name);
    try {
        // A Failure from country_of or build_info, or any other std::exception thrown while
        // building, becomes the part's reason instead of escaping.
        root = part.build(campaign);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    // A null root is a failure too, because write_into would have nothing to store.
    if (!root) return "the campaign has no " + std::string(part.caption);
    return std::nullopt;
}

// Queues the part's graph for its temporary file in `writes`, to be replaced
// at `place`; why it failed, or none.
std::optional<std::string> write_into(store::StoreWrites& writes, const std::string& folder, const CampaignPart& part,
                                      const Object& root, std::size_t place) {
    const std::string path = part_path(folder, part);
    store::StoreFailure failure;
    // Map parts are queued as independent stores and all other parts as general ones. place is the
    // part's index in the caller's list, which finish reports and abandon_from compares against.
    const bool written = part.is_map() ? writes.queue_independent_store(root, path, &failure, place)
                                       : writes.queue_general_store(root, path, &failure, place);
    if (written) return std::nullopt;
    return "Cannot write " + support::host_path(path) + " (" + failure.reason + ")";
}

// How much of a part's file the disk has yet to take when the last file is
// flushed: the unit and text maps hold most of the bytes of a campaign's
// parts (a record or more per unit and text), the other maps one object per
// tile, the rest little.
int bulk(const CampaignPart& part) {
    // Boxes 5 and 34 are the unit and text maps. Only the relative values matter: they set the
    // order in which write_parts makes files, and equal values keep the caller's order.
    if (part.box == 5 || part.box == 34) return 2;
    return part.is_map() ? 1 : 0;
}

}  // namespace

std::optional<std::string> write_part(const CAMPAIGN& campaign, const std::string& folder, const CampaignPart& part) {
    // A single part is written as a one-element batch, so it takes the same build, queue and
    // finish path and reports failure in the same way as several parts.
    const std::optional<PartFailure> failure = write_parts(campaign, folder, std::span(&part.box, 1));
    if (failure) return failure->reason;
    return std::nullopt;
}

std::optional<PartFailure> write_parts(const CAMPAIGN& campaign, const std::string& folder,
                                       std::span<const int> boxes) {
    // The files are made largest first, so that the disk writes the large
    // ones while the others are made rather than after the last; they are
    // still replaced in the caller's order, and a failure is the first in
    // that order, as if they had been written one by one.
    std::vector<std::size_t> making(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) making[i] = i;
    // making holds caller positions ordered by bulk, and the stable sort keeps the caller's order
    // where bulk is equal. For boxes {7, 5, 20}, making is {1, 0, 2}, so the files are made as 5,
    // 7, 20.
    std::stable_sort(making.begin(), making.end(), [&](std::size_t a, std::size_t b) {
        return bulk(campaign_part(boxes[a])) > bulk(campaign_part(boxes[b]));
    });
    // Every graph is built before any is stored: the stores run on several
    // threads, and nothing of the campaign changes while they do.
    std::vector<Ref<Object>> roots(boxes.size());
    std::optional<PartFailure> failure;
    // failed_at is a position in the caller's list; boxes.size() means no failure so far.
    std::size_t failed_at = boxes.size();
    for (std::size_t i : making) {
        // making is not in caller order, so parts earlier in the caller's list are still built
        // after a failure, and a failure found among them moves failed_at back. With {7, 5, 20}, a
        // failure building box 5 sets failed_at to 1: box 7 is still built, box 20 is not.
        if (i > failed_at) continue;  // after a failure: never written
        if (std::optional<std::string> why = build_part(campaign, folder, campaign_part(boxes[i]), roots[i])) {
            failed_at = i;
            failure = PartFailure{boxes[i], std::move(*why)};
        }
    }
    store::StoreWrites writes;
    for (std::size_t i : making) {
        // Only parts before the first failure are queued. A queueing failure at a smaller position
        // moves failed_at back again.
        if (i >= failed_at) continue;
        if (std::optional<std::string> why = write_into(writes, folder, campaign_part(boxes[i]), *roots[i], i)) {
            failed_at = i;
            failure = PartFailure{boxes[i], std::move(*why)};
        }
    }
    // Drops every queued store at or after failed_at. These can include stores queued before an
    // earlier-placed failure was found.
    writes.abandon_from(failed_at);
    // The parts before a failure are kept, as if written one by one: those
    // pending are the places before it, in order; a store that fails as the
    // files are made or flushed is the first failure when it comes earlier.
    store::StoreFailure finishing;
    // finish reports the position of a store that failed. Later positions were abandoned, so that
    // position comes before any failure recorded above and replaces it.
    if (const std::optional<std::size_t> at = writes.finish(&finishing)) {
        const int box = boxes[*at];
        return PartFailure{box, "Cannot write " + support::host_path(part_path(folder, campaign_part(box))) + " (" + finishing.reason + ")"};
    }
    return failure;
}

std::vector<std::string> folder_entries(const std::string& folder) {
    // A folder that cannot be opened gives an empty list, so every part then counts as absent.
    // Callers compare these names exactly, including case.
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(support::host_path(folder), error);
    if (error) return names;
    for (const auto& entry : it) names.push_back(entry.path().filename().string());
    return names;
}

namespace {

// The availability check reads every part file present, and the graphs it
// reads serve nothing but the answer: files are read side by side, each by
// one thread from start to end (its objects made, checked and freed there),
// the largest first so that no thread starts a large file last. The calling
// thread takes part too, in the process's arena; each helper makes its
// objects in an arena of its own, which no other thread touches meanwhile.
constexpr std::size_t checking_helpers = 3;
// One arena per helper thread, used by worker n at index n - 1. constinit makes them exist before
// any dynamic initialisation, and they are reused from one check to the next.
constinit std::array<ObjectArena, checking_helpers> helper_arenas{};
// One check at a time uses the helpers' arenas.
std::mutex checking;

struct PartReading {
    explicit PartReading(const std::string& from) : folder(from) {}

    // folder is held by reference, so the string must outlive the PartReading. available_parts
    // keeps both in one scope.
    const std::string& folder;
    std::vector<const CampaignPart*> parts;  // largest file first
    // Each box appears once in parts, so every slot here and in failed is written by one read
    // only, and threads never share an element.
    std::array<bool, part_count> usable{};   // by box - 1
    std::array<std::exception_ptr, part_count> failed{};

    void read(std::size_t i) {
        const CampaignPart& part = *parts[i];
        const auto at = static_cast<std::size_t>(part.box - 1);
        try {
            // A null result from read_part, for a file that cannot be used, becomes false. An
            // exception is kept so that the caller can rethrow it in availability order, rather
            // than losing it on a helper thread.
            usable[at] = static_cast<bool>(read_part(folder, part));
        } catch (...) {
            failed[at] = std::current_exception();
        }
    }
};

std::uintmax_t size_of_file(const std::string& folder, const CampaignPart& part) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(support::host_path(part_path(folder, part)), error);
    // A file whose size cannot be read counts as 0, so it sorts last.
    return error ? 0 : size;
}

}  // namespace

std::array<bool, part_count> available_parts(const std::string& folder) {
    constexpr int flags = 7;
    // Boxes 8, 11 and 12 count only together with the flags part, box 7.
    auto gated = [](int n) { return n == 8 || n == 11 || n == 12; };
    const std::vector<std::string> names = folder_entries(folder);
    std::array<bool, part_count> present{};
    // A part is present when the folder holds an entry whose name equals its file name exactly.
    for (int n : availability_order)
        present[static_cast<std::size_t>(n - 1)] =
            std::find(names.begin(), names.end(), campaign_part(n).file_name) != names.end();

    // Every present file is read, each on its own, whatever the others hold;
    // those that count only with the flags part are skipped without its file.
    PartReading reading(folder);
    std::vector<std::pair<std::uintmax_t, const CampaignPart*>> by_size;
    for (int n : availability_order) {
        // A gated file is read whenever the flags file exists, even if that file later proves
        // unusable. Its answer is then discarded in the loop below.
        if (!present[static_cast<std::size_t>(n - 1)] || (gated(n) && !present[flags - 1])) continue;
        const CampaignPart& part = campaign_part(n);
        by_size.emplace_back(size_of_file(folder, part), &part);
    }
    // Largest first. Files of equal size keep their order from availability_order.
    std::stable_sort(by_size.begin(), by_size.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [size, part] : by_size) reading.parts.push_back(part);

    if (!reading.parts.empty() && !folder.empty()) {
        // What the readers look up but never change is made before they start.
        model::register_all_types();
        (void)store::TypeTable::current();
        // Held for the whole parallel read and the arena trim, so a check on another thread waits
        // rather than sharing the helper arenas.
        const std::lock_guard lock(checking);
        // The first, largest file is the calling thread's: its arena has the
        // memory of earlier reads at hand.
        support::share_work(reading.parts.size(), checking_helpers + 1, [&reading](std::size_t i, unsigned worker) {
            // Worker 0 reads in whatever arena is current. The other workers each install
            // helper_arenas[worker - 1] through UseObjectArena for the length of one read.
            if (worker == 0) {
                reading.read(i);
            } else {
                const UseObjectArena own(helper_arenas[worker - 1]);
                reading.read(i);
            }
        });
        // Their objects are all gone: their memory goes back to the system
        // rather than lie idle until the next check.
        for (ObjectArena& arena : helper_arenas) arena.trim();
    }

    // The answers in the order the dialog examines the parts: the gated parts
    // count only when the flags part was found available before them, and a
    // failure is the one a read of one file after another would meet first.
    std::array<bool, part_count> offered{};
    for (int n : availability_order) {
        const auto at = static_cast<std::size_t>(n - 1);
        // offered[flags - 1] is already final here, because box 7 comes before 8, 11 and 12 in
        // availability_order.
        if (!present[at] || (gated(n) && !offered[flags - 1])) continue;
        // The first stored failure in availability_order is rethrown and every answer is
        // discarded. A failure in a gated part whose flags part was not offered is never rethrown,
        // because the gate skips it first.
        if (reading.failed[at]) std::rethrow_exception(reading.failed[at]);
        offered[at] = reading.usable[at];
    }
    return offered;
}

bool folder_offers_import(const std::string& folder) {
    // A folder offers import if it holds the file of any box listed here. A folder holding only
    // files of unlisted boxes, such as 16, 19 or 36 to 41, offers nothing.
    static constexpr int counted[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17,
                                      18, 20, 21, 22, 23, 24, 25, 27, 30, 31, 34, 35};
    const std::vector<std::string> names = folder_entries(folder);
    // Each listed box is compared with every folder entry by exact name, and the search returns at
    // the first match.
    for (int box : counted)
        for (const std::string& name : names)
            if (name == campaign_part(box).file_name) return true;
    return false;
}

}  // namespace dialogs
