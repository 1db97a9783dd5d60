// COUNTRY: everything a campaign keeps about one country (ids 1 to 65).
#pragma once

#include <cstdint>

#include "model/array.hpp"
#include "model/belligerence_struct.hpp"
#include "model/combat_target_struct.hpp"
#include "model/data_map_entry.hpp"
#include "model/diplomacy.hpp"
#include "model/e.hpp"
#include "model/linked_list.hpp"
#include "model/losses_struct.hpp"
#include "model/map_position.hpp"
#include "model/mpp_turns_struct.hpp"
#include "model/production_struct.hpp"
#include "model/research.hpp"
#include "model/sorted_two_way_list.hpp"
#include "model/type_info.hpp"
#include "model/unit_build_struct.hpp"

namespace model {

// Holds three kinds of field: Refs to owned sub-records and lists, plain flags and ids, and
// integers kept in E's encoded form. Only the getters and setters of those integers convert them.
class COUNTRY : public Object {
    MODEL_RECORD(COUNTRY)
public:
    // Leaves every Ref null and every number 0, so id() returns 0 here, outside the 1 to 65 range.
    // make is the way to get a country whose lists and records exist.
    COUNTRY() = default;
    // A country with empty lists (searched by value), new losses, build, research and
    // diplomacy records, 30 empty combat target entries and every other value 0.
    static Ref<COUNTRY> make(std::int32_t id, std::int32_t alignment);

    // Each Ref getter returns a const reference to the stored field, not a copy. A reference kept
    // by a caller therefore shows whatever a later setter puts in that field.
    const Ref<LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>>& belligerence_list() const { return belligerence_list_; }
    const Ref<LINKED_LIST<Ref<MPP_TURNS_STRUCT>>>& mpp_turns_list() const { return mpp_turns_list_; }
    const Ref<LOSSES_STRUCT>& losses() const { return losses_; }
    const Ref<UNIT_BUILD_STRUCT>& unit_build_info() const { return unit_build_info_; }
    const Ref<RESEARCH>& research() const { return research_; }
    const Ref<DIPLOMACY>& diplomacy() const { return diplomacy_; }
    // Indexed 0 to 29: unit types 0 to 21, then resource types 0 to 7 at 22 to 29.
    const Ref<ARRAY<Ref<COMBAT_TARGET_STRUCT>>>& combat_target_info() const { return combat_target_info_; }
    // The capital, industrial centre and supply centre lists hold MAP_POSITION records. The
    // production list is a SORTED_TWO_WAY_LIST, and its order comes from that type.
    const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& capitals_list() const { return capitals_list_; }
    const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& industrial_centers_list() const { return industrial_centers_list_; }
    const Ref<LINKED_LIST<Ref<MAP_POSITION>>>& supply_centers_list() const { return supply_centers_list_; }
    // Units placed for the country while it is not fully mobilised.
    const Ref<LINKED_LIST<Ref<DATA_MAP_ENTRY>>>& initial_units_list() const { return initial_units_list_; }
    const Ref<SORTED_TWO_WAY_LIST<Ref<PRODUCTION_STRUCT>>>& production_list() const { return production_list_; }
    // The flags are stored and returned as they are, and every one of them starts false.
    bool surrendered() const { return surrendered_; }
    bool surrendered_once() const { return surrendered_once_; }
    bool prepared_for_war() const { return prepared_for_war_; }
    bool annexed() const { return annexed_; }
    bool cooperative() const { return cooperative_; }
    bool independent() const { return independent_; }
    bool mirrored_units() const { return mirrored_units_; }
    bool attachable_minors() const { return attachable_minors_; }
    // The ids and flags in this group are plain integers, read and written without any encoding.
    std::int32_t id() const { return id_; }
    std::int32_t parent_id() const { return parent_id_; }
    std::int32_t allied_parent_id() const { return allied_parent_id_; }
    std::int32_t axis_parent_id() const { return axis_parent_id_; }
    std::int32_t occupier_id() const { return occupier_id_; }
    std::int32_t alignment() const { return alignment_; }
    std::int32_t build_flag() const { return build_flag_; }
    std::int32_t scorched_earth_flag() const { return scorched_earth_flag_; }
    std::int32_t aircraft_operation_flag() const { return aircraft_operation_flag_; }
    std::int32_t cooperative_flag() const { return cooperative_flag_; }
    // These getters decode their field on every call with E::decoded_integer. The matching setters
    // store E::encoded_integer of the value. A field and its getter agree only while the field is
    // written through its setter.
    std::int32_t mpp() const { return E::decoded_integer(mpp_e_); }
    std::int32_t industrial_modifier() const { return E::decoded_integer(industrial_modifier_e_); }
    std::int32_t mobilization() const { return E::decoded_integer(mobilization_e_); }
    std::int32_t max_occupational_efficiency() const { return E::decoded_integer(max_occupational_efficiency_e_); }
    std::int32_t build_penalty() const { return E::decoded_integer(build_penalty_e_); }
    std::int32_t fortification_delay() const { return E::decoded_integer(fortification_delay_e_); }
    std::int32_t paratroops_supply() const { return E::decoded_integer(paratroops_supply_e_); }
    std::int32_t max_hq_attachments() const { return E::decoded_integer(max_hq_attachments_e_); }
    std::int32_t max_hq_attachment_range() const { return E::decoded_integer(max_hq_attachment_range_e_); }

    // Ref setters take their argument by value and move it into assign, so passing a temporary Ref
    // hands it over without another copy.
    void set_belligerence_list(Ref<LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>> v) {
        assign(belligerence_list_, std::move(v));
    }
    void set_unit_build_info(Ref<UNIT_BUILD_STRUCT> v) { assign(unit_build_info_, std::move(v)); }
    void set_research(Ref<RESEARCH> v) { assign(research_, std::move(v)); }
    void set_diplomacy(Ref<DIPLOMACY> v) { assign(diplomacy_, std::move(v)); }
    void set_combat_target_info(Ref<ARRAY<Ref<COMBAT_TARGET_STRUCT>>> v) { assign(combat_target_info_, std::move(v)); }
    void set_capitals_list(Ref<LINKED_LIST<Ref<MAP_POSITION>>> v) { assign(capitals_list_, std::move(v)); }
    void set_industrial_centers_list(Ref<LINKED_LIST<Ref<MAP_POSITION>>> v) {
        assign(industrial_centers_list_, std::move(v));
    }
    void set_supply_centers_list(Ref<LINKED_LIST<Ref<MAP_POSITION>>> v) { assign(supply_centers_list_, std::move(v)); }
    void set_production_list(Ref<SORTED_TWO_WAY_LIST<Ref<PRODUCTION_STRUCT>>> v) {
        assign(production_list_, std::move(v));
    }
    // Flag and id setters pass the value to assign unchanged with no range check. A parent,
    // occupier or other id outside 1 to 65 is stored exactly as given.
    void set_surrendered(bool v) { assign(surrendered_, v); }
    void set_surrendered_once(bool v) { assign(surrendered_once_, v); }
    void set_prepared_for_war(bool v) { assign(prepared_for_war_, v); }
    void set_annexed(bool v) { assign(annexed_, v); }
    void set_cooperative(bool v) { assign(cooperative_, v); }
    void set_mirrored_units(bool v) { assign(mirrored_units_, v); }
    void set_attachable_minors(bool v) { assign(attachable_minors_, v); }
    void set_parent_id(std::int32_t v) { assign(parent_id_, v); }
    void set_allied_parent_id(std::int32_t v) { assign(allied_parent_id_, v); }
    void set_axis_parent_id(std::int32_t v) { assign(axis_parent_id_, v); }
    void set_occupier_id(std::int32_t v) { assign(occupier_id_, v); }
    void set_alignment(std::int32_t v) { assign(alignment_, v); }
    void set_build_flag(std::int32_t v) { assign(build_flag_, v); }
    void set_scorched_earth_flag(std::int32_t v) { assign(scorched_earth_flag_, v); }
    void set_aircraft_operation_flag(std::int32_t v) { assign(aircraft_operation_flag_, v); }
    void set_cooperative_flag(std::int32_t v) { assign(cooperative_flag_, v); }
    // Each of these setters encodes the value before storing it, with no clamp or range check,
    // unlike set_mpp below. For example, set_build_penalty(-5) stores E::encoded_integer(-5).
    void set_industrial_modifier(std::int32_t v) { assign(industrial_modifier_e_, E::encoded_integer(v)); }
    void set_mobilization(std::int32_t v) { assign(mobilization_e_, E::encoded_integer(v)); }
    void set_max_occupational_efficiency(std::int32_t v) {
        assign(max_occupational_efficiency_e_, E::encoded_integer(v));
    }
    void set_build_penalty(std::int32_t v) { assign(build_penalty_e_, E::encoded_integer(v)); }
    void set_fortification_delay(std::int32_t v) { assign(fortification_delay_e_, E::encoded_integer(v)); }
    void set_paratroops_supply(std::int32_t v) { assign(paratroops_supply_e_, E::encoded_integer(v)); }
    void set_max_hq_attachments(std::int32_t v) { assign(max_hq_attachments_e_, E::encoded_integer(v)); }
    void set_max_hq_attachment_range(std::int32_t v) { assign(max_hq_attachment_range_e_, E::encoded_integer(v)); }

    // Stores at most 9999; there is no lower bound.
    void set_mpp(std::int32_t v) { assign(mpp_e_, E::encoded_integer(v < 9999 ? v : 9999)); }

private:
    // Each Ref field stays null until make or a setter fills it. Code that reads a
    // default-constructed COUNTRY must expect null lists and records.
    Ref<LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>> belligerence_list_;
    Ref<LINKED_LIST<Ref<MPP_TURNS_STRUCT>>> mpp_turns_list_;
    Ref<LOSSES_STRUCT> losses_;
    Ref<UNIT_BUILD_STRUCT> unit_build_info_;
    Ref<RESEARCH> research_;
    Ref<DIPLOMACY> diplomacy_;
    Ref<ARRAY<Ref<COMBAT_TARGET_STRUCT>>> combat_target_info_;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> capitals_list_;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> industrial_centers_list_;
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> supply_centers_list_;
    Ref<LINKED_LIST<Ref<DATA_MAP_ENTRY>>> initial_units_list_;
    Ref<SORTED_TWO_WAY_LIST<Ref<PRODUCTION_STRUCT>>> production_list_;
    bool surrendered_ = false;
    bool surrendered_once_ = false;
    bool prepared_for_war_ = false;
    bool annexed_ = false;
    bool cooperative_ = false;
    bool independent_ = false;
    bool mirrored_units_ = false;
    bool attachable_minors_ = false;
    std::int32_t id_ = 0;
    std::int32_t parent_id_ = 0;
    std::int32_t allied_parent_id_ = 0;
    std::int32_t axis_parent_id_ = 0;
    std::int32_t occupier_id_ = 0;
    std::int32_t alignment_ = 0;
    std::int32_t build_flag_ = 0;
    std::int32_t scorched_earth_flag_ = 0;
    std::int32_t aircraft_operation_flag_ = 0;
    std::int32_t cooperative_flag_ = 0;
    // Fields ending in _e_ hold encoded values. Writing a plain number into one directly would
    // make its getter return E::decoded_integer of that number instead of the number itself. Their
    // default of 0 is the raw stored value, not a decoded one.
    std::int32_t mpp_e_ = 0;
    std::int32_t industrial_modifier_e_ = 0;
    std::int32_t mobilization_e_ = 0;
    std::int32_t max_occupational_efficiency_e_ = 0;
    std::int32_t build_penalty_e_ = 0;
    std::int32_t fortification_delay_e_ = 0;
    std::int32_t paratroops_supply_e_ = 0;
    std::int32_t max_hq_attachments_e_ = 0;
    std::int32_t max_hq_attachment_range_e_ = 0;
};

}  // namespace model
