/*
 * Makes COMBAT_TARGET_STRUCT records and builds their type descriptor. `make` returns a record
 * with each field at the default the header's attribute list gives. `type_info` builds a
 * descriptor of 31 attributes on its first call only. They are the 14 integer `_e` fields, then
 * `o` and `d`, then the 15 real `_e` fields, in the order the attribute list declares them.
 */
#include "model/combat_target_struct.hpp"

namespace model {

Ref<COMBAT_TARGET_STRUCT> COMBAT_TARGET_STRUCT::make() {
    auto r = make_ref<COMBAT_TARGET_STRUCT>();
    return r;
}

const TypeInfo& COMBAT_TARGET_STRUCT::type_info() {
    // Each attribute points at a stored member, so for every `_e` field the descriptor reads and
    // writes the encoded value, not what the decoding getters return. Each name is the member's
    // name without its trailing underscore: "sl_e" names sl_e_ and "o" names o_. Only the fields
    // listed here are attributes. A field added to COMBAT_TARGET_STRUCT_ATTRIBUTES stays unknown
    // to the descriptor until it gets its own line in this chain.
    static const TypeInfo& info = keep_type(RecordBuilder<COMBAT_TARGET_STRUCT>("COMBAT_TARGET_STRUCT")
                                                .attribute<&COMBAT_TARGET_STRUCT::tt_e_>("tt_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::sl_e_>("sl_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::sn_e_>("sn_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::rm_e_>("rm_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::ap_e_>("ap_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::sr_e_>("sr_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::srk_e_>("srk_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::opr_e_>("opr_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::de_e_>("de_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::dm_e_>("dm_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::spla_e_>("spla_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::spld_e_>("spld_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::spna_e_>("spna_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::spnd_e_>("spnd_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::o_>("o")
                                                .attribute<&COMBAT_TARGET_STRUCT::d_>("d")
                                                .attribute<&COMBAT_TARGET_STRUCT::sa_e_>("sa_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::ta_e_>("ta_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::aa_e_>("aa_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::ba_e_>("ba_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::na_e_>("na_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::ca_e_>("ca_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::ua_e_>("ua_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::ra_e_>("ra_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::sd_e_>("sd_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::td_e_>("td_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::ad_e_>("ad_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::bd_e_>("bd_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::nd_e_>("nd_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::cd_e_>("cd_e")
                                                .attribute<&COMBAT_TARGET_STRUCT::ud_e_>("ud_e")
                                                .build());
    return info;
}

}  // namespace model
