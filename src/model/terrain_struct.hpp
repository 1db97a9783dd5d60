// TERRAIN_STRUCT: the defence bonuses that one terrain or resource type gives a
// unit standing on it. Entries come from the default tables, never built here.
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/e.hpp"

// Each entry gives a field's type and name; MODEL_FIELDS expands the list into the members tdb_e_
// through me_e_, and a field added here is stored only once type_info also lists it.
#define TERRAIN_STRUCT_ATTRIBUTES(A) \
    A(std::int32_t, tdb_e, 0, none)  \
    A(std::int32_t, sdb_e, 0, none)  \
    A(std::int32_t, adb_e, 0, none)  \
    A(std::int32_t, bdb_e, 0, none)  \
    A(std::int32_t, ndb_e, 0, none)  \
    A(std::int32_t, cdb_e, 0, none)  \
    A(std::int32_t, udb_e, 0, none)  \
    A(std::int32_t, me_e, 0, none)

namespace model {

// Eight integer values, each kept only in its _e field and reached through a getter and setter
// pair.
class TERRAIN_STRUCT : public Object {
    MODEL_RECORD(TERRAIN_STRUCT)
public:
    TERRAIN_STRUCT() = default;

    // Each getter returns E::decoded_integer of its field; read the values this way, never from
    // the fields directly.
    std::int32_t tdb() const { return E::decoded_integer(tdb_e_); }
    std::int32_t sdb() const { return E::decoded_integer(sdb_e_); }
    std::int32_t adb() const { return E::decoded_integer(adb_e_); }
    std::int32_t bdb() const { return E::decoded_integer(bdb_e_); }
    std::int32_t ndb() const { return E::decoded_integer(ndb_e_); }
    std::int32_t cdb() const { return E::decoded_integer(cdb_e_); }
    std::int32_t udb() const { return E::decoded_integer(udb_e_); }
    std::int32_t me() const { return E::decoded_integer(me_e_); }

    // Each setter stores E::encoded_integer of the value, so set_tdb(v) followed by tdb() passes v
    // through both E functions.
    void set_tdb(std::int32_t v) { assign(tdb_e_, E::encoded_integer(v)); }
    void set_sdb(std::int32_t v) { assign(sdb_e_, E::encoded_integer(v)); }
    void set_adb(std::int32_t v) { assign(adb_e_, E::encoded_integer(v)); }
    void set_bdb(std::int32_t v) { assign(bdb_e_, E::encoded_integer(v)); }
    void set_ndb(std::int32_t v) { assign(ndb_e_, E::encoded_integer(v)); }
    void set_cdb(std::int32_t v) { assign(cdb_e_, E::encoded_integer(v)); }
    void set_udb(std::int32_t v) { assign(udb_e_, E::encoded_integer(v)); }
    void set_me(std::int32_t v) { assign(me_e_, E::encoded_integer(v)); }

private:
    MODEL_FIELDS(TERRAIN_STRUCT_ATTRIBUTES)
};

}  // namespace model
