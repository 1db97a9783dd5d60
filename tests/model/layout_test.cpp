// The stored class names, attribute names, attribute types and their order
// are part of the file format: a reader maps attributes by them. Each row
// below is written from the record's field table, independently of the code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/all_types.hpp"
#include "model/type_info.hpp"

using namespace model;

namespace {

using Names = std::vector<std::string>;

// "name:TYPE" for each name.
Names typed(std::initializer_list<const char*> names, const std::string& type) {
    Names out;
    for (const char* n : names) out.push_back(std::string(n) + ":" + type);
    return out;
}
Names I(std::initializer_list<const char*> names) { return typed(names, "INTEGER_32"); }
Names B(std::initializer_list<const char*> names) { return typed(names, "BOOLEAN"); }
Names R(std::initializer_list<const char*> names) { return typed(names, "REAL_32"); }
Names S(std::initializer_list<const char*> names) { return typed(names, "STRING_8"); }

Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Names layout_of(const TypeInfo& t) {
    Names out;
    for (const Attribute& a : t.attributes) out.push_back(a.name + ":" + a.slot.static_type().full_name);
    return out;
}

struct Row {
    const char* class_name;
    Names expected;
};

const char* const positions = "LINKED_LIST [MAP_POSITION]";
const char* const int_array = "ARRAY [INTEGER_32]";

// The common head of every unit kind: references, booleans, integers, reals,
// with the kind's own additions at the end of each group.
Names unit_layout(const Names& refs, const Names& booleans, const Names& integers) {
    return typed({"kills"}, "KILLS_STRUCT") + typed({"battle_honours"}, "LINKED_LIST [STRING_8]") +
           typed({"combat_target_info"}, "COMBAT_TARGET_STRUCT") + S({"name_e"}) + refs + B({"asleep"}) + booleans +
           I({"type_id", "index", "id", "country_id", "control_id", "edge_id", "strength_e", "action_points_e",
              "strikes_e", "supply_e", "level_1_e", "level_2_e", "level_3_e", "exceeded_builds_e", "cost_e"}) +
           integers + R({"experience_e", "morale_e"});
}

std::vector<Row> rows() {
    const Names land_refs = typed({"hq_position"}, "MAP_POSITION");
    const Names land_ints = I({"entrenchment_e", "hq_rating_e"});
    return {
        {"TILE", I({"type_id", "index", "movement_cost", "country_id", "control_id", "edge_id"})},
        {"TERRAIN", S({"name"}) + I({"type_id", "index", "movement_cost", "id", "edge_id"})},
        {"RESOURCE", S({"name"}) + I({"type_id", "index", "movement_cost", "id", "edge_id", "strength_e", "level_e"})},
        {"FORTIFICATION", S({"name"}) + B({"destroy_on_overrun"}) +
                              I({"type_id", "index", "movement_cost", "id", "edge_id", "strength_e", "level_e"})},
        {"UNIT", unit_layout({}, {}, {})},
        {"TRANSPORT", unit_layout(typed({"unit"}, "UNIT"), B({"moved"}), {})},
        {"CARRIER", unit_layout({}, {}, I({"mode", "cap_mode", "carrier_strength_e"}))},
        {"SUB", unit_layout({}, {}, I({"mode"}))},
        {"LAND_UNIT", unit_layout(land_refs, B({"unloaded"}), land_ints)},
        {"ENGINEERS", unit_layout(land_refs + typed({"fortification_start_date"}, "DATE"), B({"unloaded"}),
                                  land_ints + I({"fortification_edge_id"}))},
        {"PARATROOPS", unit_layout(land_refs, B({"unloaded", "prepared"}), land_ints)},
        {"HQ", unit_layout(land_refs + typed({"attached_unit_list", "attachment_range_list"}, positions),
                           B({"unloaded"}), land_ints + I({"mode"}))},
        {"AIR_FLEET", unit_layout(land_refs, B({"unloaded"}), land_ints + I({"mode"}))},

        {"KILLS_STRUCT", I({"hq_kills", "corps_kills", "army_kills", "tank_kills", "engineers_kills",
                            "paratroops_kills", "partisans_kills", "rocket_detachment_kills", "air_fleet_kills",
                            "strategic_bombers_kills", "battleship_kills", "cruiser_kills", "carrier_kills",
                            "sub_kills", "amphibious_transport_kills", "transport_kills"})},
        {"COMBAT_TARGET_STRUCT",
         I({"tt_e", "sl_e", "sn_e", "rm_e", "ap_e", "sr_e", "srk_e", "opr_e", "de_e", "dm_e", "spla_e", "spld_e",
            "spna_e", "spnd_e"}) +
             R({"o", "d", "sa_e", "ta_e", "aa_e", "ba_e", "na_e", "ca_e", "ua_e", "ra_e", "sd_e", "td_e", "ad_e",
                "bd_e", "nd_e", "cd_e", "ud_e"})},
        {"UNIT_BUILD_STRUCT", typed({"limit_array", "cost_array", "delay_array"}, int_array) +
                                  typed({"name_array"}, "ARRAY [SORTED_TWO_WAY_LIST [STRING_8]]") +
                                  typed({"hq_list"}, "SORTED_TWO_WAY_LIST [HQ_STRUCT]")},
        {"HQ_STRUCT", S({"name"}) + I({"rating"})},
        {"PRODUCTION_STRUCT", typed({"unit"}, "UNIT") + typed({"date"}, "DATE") +
                                  typed({"destination_position"}, "MAP_POSITION") + B({"max_research"})},

        {"RESEARCH", typed({"cost_array", "level_array", "max_level_array", "chit_array", "max_chits_array"},
                           int_array) +
                         typed({"combat_target_values_increment_array"}, "ARRAY [REAL_32]") +
                         typed({"increment_array", "progression_array"}, int_array) +
                         typed({"upgrade_list"}, "LINKED_LIST [ARRAY [INTEGER_32]]") + B({"upgradeable_minors"}) +
                         I({"max_mpp", "initial_dive", "raid_multiplier", "initial_bombardment",
                            "artillery_accuracy_loss", "rockets_accuracy_loss", "relative_cost"})},
        {"DIPLOMACY", typed({"chit_array"}, int_array) +
                          I({"max_chits", "minor_friendly_cost", "minor_enemy_cost", "major_friendly_cost",
                             "major_enemy_cost", "influence", "effect_min", "effect_max", "bonus", "bonus_min",
                             "bonus_max"})},
        {"LOSSES_STRUCT",
         typed({"unit_losses_array"}, int_array) +
             typed({"mpp_collected_list", "mpp_units_spent_list", "mpp_reinforcements_spent_list",
                    "mpp_upgrades_spent_list", "mpp_units_lost_list", "mpp_convoy_losses_list",
                    "mpp_convoy_gains_list", "mpp_naval_losses_list", "mpp_sub_losses_list",
                    "mpp_resource_losses_list", "mpp_bomber_losses_list", "mpp_research_spent_list",
                    "mpp_diplomacy_spent_list", "mpp_plunder_list"},
                   "LINKED_LIST [INTEGER_32]")},
        {"BELLIGERENCE_STRUCT", I({"id", "belligerence"})},
        {"MPP_TURNS_STRUCT", S({"string"}) + I({"mpp", "turns"})},

        {"ECONOMY", B({"seasonal", "alternate", "collect", "normalized"}) +
                        I({"turn_length", "spring_length", "summer_length", "fall_length", "winter_length",
                           "normalization_period"})},
        {"MORALE", I({"liberation_land_min_bonus", "liberation_land_max_bonus", "liberation_land_min_loss",
                      "liberation_land_max_loss", "surrender_land_min_bonus", "surrender_land_max_bonus",
                      "surrender_land_min_loss", "surrender_land_max_loss", "liberation_naval_min_bonus",
                      "liberation_naval_max_bonus", "liberation_naval_min_loss", "liberation_naval_max_loss",
                      "surrender_naval_min_bonus", "surrender_naval_max_bonus", "surrender_naval_min_loss",
                      "surrender_naval_max_loss", "operational_min_loss", "operational_max_loss",
                      "initial_morale"})},
        {"TERRAIN_STRUCT", I({"tdb_e", "sdb_e", "adb_e", "bdb_e", "ndb_e", "cdb_e", "udb_e", "me_e"})},
        {"RESOURCE_STRUCT", I({"value_e", "max_strength_e"})},
        {"DAMAGE_STRUCT", I({"trigger_e", "min_strength_loss_e", "max_strength_loss_e"})},
        {"REINFORCE_REFORMATION_STRUCT", B({"reformable"}) + I({"reinforce_cost_e", "elite_reinforce_cost_e",
                                                                "min_supply_e", "reformation_cost_e",
                                                                "reformation_delay_e"})},

        {"COUNTRY",
         typed({"belligerence_list"}, "LINKED_LIST [BELLIGERENCE_STRUCT]") +
             typed({"mpp_turns_list"}, "LINKED_LIST [MPP_TURNS_STRUCT]") + typed({"losses"}, "LOSSES_STRUCT") +
             typed({"unit_build_info"}, "UNIT_BUILD_STRUCT") + typed({"research"}, "RESEARCH") +
             typed({"diplomacy"}, "DIPLOMACY") + typed({"combat_target_info"}, "ARRAY [COMBAT_TARGET_STRUCT]") +
             typed({"capitals_list", "industrial_centers_list", "supply_centers_list"}, positions) +
             typed({"initial_units_list"}, "LINKED_LIST [DATA_MAP_ENTRY]") +
             typed({"production_list"}, "SORTED_TWO_WAY_LIST [PRODUCTION_STRUCT]") +
             B({"surrendered", "surrendered_once", "prepared_for_war", "annexed", "cooperative", "independent",
                "mirrored_units", "attachable_minors"}) +
             I({"id", "parent_id", "allied_parent_id", "axis_parent_id", "occupier_id", "alignment", "build_flag",
                "scorched_earth_flag", "aircraft_operation_flag", "cooperative_flag", "mpp_e",
                "industrial_modifier_e", "mobilization_e", "max_occupational_efficiency_e", "build_penalty_e",
                "fortification_delay_e", "paratroops_supply_e", "max_hq_attachments_e",
                "max_hq_attachment_range_e"})},
        {"WEATHER", S({"name"}) +
                        typed({"primary_seasonal_array", "secondary_seasonal_array", "sea_seasonal_array"},
                              "ARRAY [ARRAY [INTEGER_32]]") +
                        typed({"adjacent_zone_list"}, "LINKED_LIST [INTEGER_32]") +
                        I({"zone", "primary", "secondary", "sea"})},
    };
}

}  // namespace

TEST(Layout, EveryRecordHasItsStoredAttributesInOrder) {
    register_all_types();
    for (const Row& row : rows()) {
        const TypeInfo* t = find_type(row.class_name);
        ASSERT_NE(t, nullptr) << row.class_name << " is not registered";
        EXPECT_EQ(t->class_name, row.class_name);
        EXPECT_EQ(layout_of(*t), row.expected) << row.class_name;
    }
}

TEST(Layout, ClassTreeAndAbstractClasses) {
    register_all_types();
    struct Parent {
        const char* child;
        const char* parent;
    };
    for (Parent p : {Parent{"MAP_OBJECT", "GAME_OBJECT"}, Parent{"TILE", "MAP_OBJECT"}, Parent{"TERRAIN", "MAP_OBJECT"},
                     Parent{"RESOURCE", "TERRAIN"}, Parent{"FORTIFICATION", "RESOURCE"}, Parent{"UNIT", "GAME_OBJECT"},
                     Parent{"TRANSPORT", "UNIT"}, Parent{"CARRIER", "UNIT"}, Parent{"SUB", "UNIT"},
                     Parent{"LAND_UNIT", "UNIT"}, Parent{"ENGINEERS", "LAND_UNIT"}, Parent{"PARATROOPS", "LAND_UNIT"},
                     Parent{"HQ", "LAND_UNIT"}, Parent{"AIR_FLEET", "LAND_UNIT"}}) {
        const TypeInfo* t = find_type(p.child);
        ASSERT_NE(t, nullptr) << p.child;
        ASSERT_NE(t->parent, nullptr) << p.child;
        EXPECT_EQ(t->parent->class_name, p.parent) << p.child;
        EXPECT_TRUE(t->conforms_to(*find_type("GAME_OBJECT"))) << p.child;
    }
    EXPECT_TRUE(find_type("MAP_OBJECT")->deferred);
    EXPECT_EQ(find_type("MAP_OBJECT")->create, nullptr);
    for (const char* concrete : {"TILE", "UNIT", "LAND_UNIT", "HQ", "COUNTRY", "WEATHER", "TERRAIN_STRUCT"})
        EXPECT_NE(find_type(concrete)->create, nullptr) << concrete;
}

TEST(Layout, EveryObjectConformsToAny) {
    register_all_types();
    const TypeInfo* any = find_type("ANY");
    ASSERT_NE(any, nullptr);
    EXPECT_TRUE(find_type("COUNTRY")->conforms_to(*any));
    EXPECT_TRUE(find_type("LINKED_LIST [MAP_POSITION]")->conforms_to(*any));
    EXPECT_FALSE(find_type("INTEGER_32")->conforms_to(*any));
    EXPECT_FALSE(find_type("COUNTRY")->conforms_to(*find_type("UNIT")));
}
