// BELLIGERENCE_DATA_STRUCT: a country's belligerence list, as exported (the list itself).
#pragma once

#include <cstdint>

#include "model/attributes.hpp"
#include "model/records/belligerence_struct.hpp"
#include "model/containers/linked_list.hpp"

// The only attribute is the list of per-country entries. It defaults to an empty Ref, so a
// default-constructed record has no list at all.
#define BELLIGERENCE_DATA_STRUCT_ATTRIBUTES(A) A(Ref<LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>>, belligerence, nullptr, ro)

namespace model {

class BELLIGERENCE_DATA_STRUCT : public Object {
    MODEL_RECORD(BELLIGERENCE_DATA_STRUCT)
public:
    BELLIGERENCE_DATA_STRUCT() = default;
    // Generated from the attribute list, like the accessors and fields, unlike the hand-written
    // makes elsewhere.
    MODEL_MAKE(BELLIGERENCE_DATA_STRUCT_ATTRIBUTES)

    MODEL_ACCESSORS(BELLIGERENCE_DATA_STRUCT_ATTRIBUTES)

private:
    MODEL_FIELDS(BELLIGERENCE_DATA_STRUCT_ATTRIBUTES)
};

}  // namespace model
