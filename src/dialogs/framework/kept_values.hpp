// The values of one object as a dialog found them, to put back on Cancel.
//
// Taken at set-up, field by field over the record descriptors: every basic
// field and every reference of the object, and the same for each record it
// refers to (a unit's combat values, for instance), once each. Putting them
// back writes into the same objects, so whatever refers to them (a country's
// initial-unit entries, the map) stays valid. Containers are kept by
// reference only: a dialog that changes a list's items keeps that list
// itself.
//
// The writes bypass the setters: the dialogs that keep values for Cancel
// empty the undo history before they open, and what the journal compares for
// Save is the value of each place, which is the one found at set-up again.
#pragma once

#include <cstddef>
#include <vector>

#include "model/object.hpp"

namespace dialogs {

class KeptValues {
public:
    KeptValues() = default;
    static KeptValues keep(const model::Ref<model::Object>& object);

    // Writes the kept values back into their objects.
    void put_back() const;
    bool empty() const { return records_.empty(); }

private:
    struct Field {
        std::size_t attribute = 0;
        std::vector<std::byte> bytes;   // a basic field
        model::Ref<model::Object> reference;  // a reference field
    };
    struct Record {
        model::Ref<model::Object> object;
        std::vector<Field> fields;
    };
    std::vector<Record> records_;
};

}  // namespace dialogs
