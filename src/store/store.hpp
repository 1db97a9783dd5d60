// Writing the whole object graph reachable from one root object.
//
// `independent_store` writes kind 16: the block stream, a binary type header
// that names every attribute, and values in a byte order independent of the
// machine. `general_store` writes kind 7: the packed stream, a short text
// header and raw little-endian values in each type's canonical attribute
// order. Both fail with a StoreError (the file then holds whatever had been
// written: the file-level wrappers write through a temporary file).
#pragma once

#include <cstdint>

#include "model/type_info.hpp"
#include "store/byte_io.hpp"
#include "store/type_table.hpp"

namespace store {

struct StoreOptions {
    // The type numbering; the program's own when null.
    const TypeTable* types = nullptr;
    // Identities are given in the order objects are first reached, from this
    // number on.
    std::uint32_t first_identity = 1;
};

inline constexpr std::uint8_t independent_kind = 16;
inline constexpr std::uint8_t general_kind = 7;

void independent_store(ByteSink& out, const model::Object& root, const StoreOptions& options = {});
void general_store(ByteSink& out, const model::Object& root, const StoreOptions& options = {});

}  // namespace store
