// COMBAT_TARGET_STRUCT: the combat values of one unit type or target (a
// country keeps one per unit type and resource type, a unit its own).
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

// Each entry gives a field's type, its name, its default and a flag, and the stored member is the
// name with a trailing underscore (tt_e becomes tt_e_). Only o and d are flagged rw. The only
// fields with no hand-written accessors in the class are tt_e, o and d. Defaults apply to the
// stored value, so a fresh record's decoding getters return whatever E::decoded_integer or
// E::decoded_real give for zero.
#define COMBAT_TARGET_STRUCT_ATTRIBUTES(A) \
    A(std::int32_t, tt_e, 0, none)         \
    A(std::int32_t, sl_e, 0, none)         \
    A(std::int32_t, sn_e, 0, none)         \
    A(std::int32_t, rm_e, 0, none)         \
    A(std::int32_t, ap_e, 0, none)         \
    A(std::int32_t, sr_e, 0, none)         \
    A(std::int32_t, srk_e, 0, none)        \
    A(std::int32_t, opr_e, 0, none)        \
    A(std::int32_t, de_e, 0, none)         \
    A(std::int32_t, dm_e, 0, none)         \
    A(std::int32_t, spla_e, 0, none)       \
    A(std::int32_t, spld_e, 0, none)       \
    A(std::int32_t, spna_e, 0, none)       \
    A(std::int32_t, spnd_e, 0, none)       \
    A(float, o, 0.0f, rw)                  \
    A(float, d, 0.0f, rw)                  \
    A(float, sa_e, 0.0f, none)             \
    A(float, ta_e, 0.0f, none)             \
    A(float, aa_e, 0.0f, none)             \
    A(float, ba_e, 0.0f, none)             \
    A(float, na_e, 0.0f, none)             \
    A(float, ca_e, 0.0f, none)             \
    A(float, ua_e, 0.0f, none)             \
    A(float, ra_e, 0.0f, none)             \
    A(float, sd_e, 0.0f, none)             \
    A(float, td_e, 0.0f, none)             \
    A(float, ad_e, 0.0f, none)             \
    A(float, bd_e, 0.0f, none)             \
    A(float, nd_e, 0.0f, none)             \
    A(float, cd_e, 0.0f, none)             \
    A(float, ud_e, 0.0f, none)

namespace model {

// tt_e is carried with the record only: nothing reads or writes it on its own.
class COMBAT_TARGET_STRUCT : public Object {
    MODEL_RECORD(COMBAT_TARGET_STRUCT)
public:
    COMBAT_TARGET_STRUCT() = default;
    // Returns a record with every field at its list default; it takes no values, so the fields are
    // filled afterwards through the setters.
    static Ref<COMBAT_TARGET_STRUCT> make() { return make_ref<COMBAT_TARGET_STRUCT>(); }

    // Each integer getter returns E::decoded_integer of its stored `_e` field, and the matching
    // setter below stores E::encoded_integer of its argument. Code that touches an `_e` member
    // directly sees the encoded form and must encode before writing.
    std::int32_t sl() const { return E::decoded_integer(sl_e_); }
    std::int32_t sn() const { return E::decoded_integer(sn_e_); }
    std::int32_t rm() const { return E::decoded_integer(rm_e_); }
    std::int32_t ap() const { return E::decoded_integer(ap_e_); }
    std::int32_t sr() const { return E::decoded_integer(sr_e_); }
    std::int32_t srk() const { return E::decoded_integer(srk_e_); }
    std::int32_t opr() const { return E::decoded_integer(opr_e_); }
    std::int32_t de() const { return E::decoded_integer(de_e_); }
    std::int32_t dm() const { return E::decoded_integer(dm_e_); }
    std::int32_t spla() const { return E::decoded_integer(spla_e_); }
    std::int32_t spld() const { return E::decoded_integer(spld_e_); }
    std::int32_t spna() const { return E::decoded_integer(spna_e_); }
    std::int32_t spnd() const { return E::decoded_integer(spnd_e_); }
    // Expands the attribute list; the hand-written getter and setter pairs around it cover every
    // field but tt_e, o and d.
    MODEL_ACCESSORS(COMBAT_TARGET_STRUCT_ATTRIBUTES)
    float sa() const { return E::decoded_real(sa_e_); }
    float ta() const { return E::decoded_real(ta_e_); }
    float aa() const { return E::decoded_real(aa_e_); }
    float ba() const { return E::decoded_real(ba_e_); }
    float na() const { return E::decoded_real(na_e_); }
    float ca() const { return E::decoded_real(ca_e_); }
    float ua() const { return E::decoded_real(ua_e_); }
    float ra() const { return E::decoded_real(ra_e_); }
    float sd() const { return E::decoded_real(sd_e_); }
    float td() const { return E::decoded_real(td_e_); }
    float ad() const { return E::decoded_real(ad_e_); }
    float bd() const { return E::decoded_real(bd_e_); }
    float nd() const { return E::decoded_real(nd_e_); }
    float cd() const { return E::decoded_real(cd_e_); }
    float ud() const { return E::decoded_real(ud_e_); }

    // Each setter encodes first and passes the encoded value to assign, so assign works only on
    // the stored form. Setting x and reading it back gives
    // E::decoded_integer(E::encoded_integer(x)).
    void set_sl(std::int32_t v) { assign(sl_e_, E::encoded_integer(v)); }
    void set_sn(std::int32_t v) { assign(sn_e_, E::encoded_integer(v)); }
    void set_rm(std::int32_t v) { assign(rm_e_, E::encoded_integer(v)); }
    void set_ap(std::int32_t v) { assign(ap_e_, E::encoded_integer(v)); }
    void set_sr(std::int32_t v) { assign(sr_e_, E::encoded_integer(v)); }
    void set_srk(std::int32_t v) { assign(srk_e_, E::encoded_integer(v)); }
    void set_opr(std::int32_t v) { assign(opr_e_, E::encoded_integer(v)); }
    void set_de(std::int32_t v) { assign(de_e_, E::encoded_integer(v)); }
    void set_dm(std::int32_t v) { assign(dm_e_, E::encoded_integer(v)); }
    void set_spla(std::int32_t v) { assign(spla_e_, E::encoded_integer(v)); }
    void set_spld(std::int32_t v) { assign(spld_e_, E::encoded_integer(v)); }
    void set_spna(std::int32_t v) { assign(spna_e_, E::encoded_integer(v)); }
    void set_spnd(std::int32_t v) { assign(spnd_e_, E::encoded_integer(v)); }
    // For the real fields, set_sa(x) followed by sa() gives E::decoded_real(E::encoded_real(x)).
    // That equals x only as far as that pair of calls preserves it.
    void set_sa(float v) { assign(sa_e_, E::encoded_real(v)); }
    void set_ta(float v) { assign(ta_e_, E::encoded_real(v)); }
    void set_aa(float v) { assign(aa_e_, E::encoded_real(v)); }
    void set_ba(float v) { assign(ba_e_, E::encoded_real(v)); }
    void set_na(float v) { assign(na_e_, E::encoded_real(v)); }
    void set_ca(float v) { assign(ca_e_, E::encoded_real(v)); }
    void set_ua(float v) { assign(ua_e_, E::encoded_real(v)); }
    void set_ra(float v) { assign(ra_e_, E::encoded_real(v)); }
    void set_sd(float v) { assign(sd_e_, E::encoded_real(v)); }
    void set_td(float v) { assign(td_e_, E::encoded_real(v)); }
    void set_ad(float v) { assign(ad_e_, E::encoded_real(v)); }
    void set_bd(float v) { assign(bd_e_, E::encoded_real(v)); }
    void set_nd(float v) { assign(nd_e_, E::encoded_real(v)); }
    void set_cd(float v) { assign(cd_e_, E::encoded_real(v)); }
    void set_ud(float v) { assign(ud_e_, E::encoded_real(v)); }

private:
    // Declares all 31 members from the attribute list, each with the default its entry gives. The
    // descriptor in the .cpp names these members one by one, so renaming or adding an entry means
    // changing that chain too.
    MODEL_FIELDS(COMBAT_TARGET_STRUCT_ATTRIBUTES)
};

}  // namespace model
