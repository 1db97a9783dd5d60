// Writing the whole object graph reachable from one root object.
//
// `independent_store` writes kind 16: the block stream, a binary type header
// that names every attribute, and values in a byte order independent of the
// machine. `general_store` writes kind 7: the packed stream, a short text
// header and raw little-endian values in each type's canonical attribute
// order. Both fail with a StoreError (the file then holds whatever had been
// written: the file-level wrappers write through a temporary file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "model/type_info.hpp"
#include "store/byte_io.hpp"
#include "store/type_table.hpp"
#include "support/share_work.hpp"

namespace store {

struct StoreOptions {
    // The type numbering; the program's own when null.
    const TypeTable* types = nullptr;
    // Identities are given in the order objects are first reached, from this
    // number on.
    std::uint32_t first_identity = 1;
    // A store takes the objects' walk marks for itself (no other walk may
    // run meanwhile) unless its caller holds them: then several stores may
    // run at once on threads, each in a band of mark values of its own (0 to
    // `mark_bands` - 1), and one that reaches an object another store is
    // walking stops with SharedObjects; run alone afterwards (band -1) it
    // succeeds.
    bool marks_held = false;
    int band = -1;
    // Threads that make the records: 0 for as many as the graph's size and
    // the processors make worth it, 1 for the calling thread alone. The
    // bytes are the same whatever the number.
    unsigned threads = 0;
    // Records each thread takes at a time: 0 for a share that suits the
    // graph's size.
    std::size_t range_records = 0;
};

// The processors this process may run on.
using support::usable_processors;

inline constexpr int mark_bands = 16;

// A store run in a band met an object of another store running at once, or
// more objects than a band holds. Nothing of it is to be kept.
class SharedObjects : public std::exception {
public:
    const char* what() const noexcept override { return "Store: objects shared with another store."; }
};

inline constexpr std::uint8_t independent_kind = 16;
inline constexpr std::uint8_t general_kind = 7;

void independent_store(ByteSink& out, const model::Object& root, const StoreOptions& options = {});
void general_store(ByteSink& out, const model::Object& root, const StoreOptions& options = {});

}  // namespace store
