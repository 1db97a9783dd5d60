// BELLIGERENCE_DATA_STRUCT: a country's belligerence list, as exported (the list itself).
#pragma once

#include <cstdint>

#include "model/belligerence_struct.hpp"
#include "model/linked_list.hpp"
#include "model/type_info.hpp"

namespace model {

class BELLIGERENCE_DATA_STRUCT : public Object {
    MODEL_RECORD(BELLIGERENCE_DATA_STRUCT)
public:
    BELLIGERENCE_DATA_STRUCT() = default;
    // Keeps the list it is given as the record's only content.
    static Ref<BELLIGERENCE_DATA_STRUCT> make(Ref<LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>> belligerence);

    // The class declares no setter for this field, so outside code can read the list reference but
    // cannot swap in another one; make fills it.
    const Ref<LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>>& belligerence() const { return belligerence_; }

private:
    // Stays default-constructed on a record made with the default constructor until something
    // fills it.
    Ref<LINKED_LIST<Ref<BELLIGERENCE_STRUCT>>> belligerence_;
};

}  // namespace model
