// The object store at the level of whole files, as the rest of the editor
// uses it. File names may be written as the editor writes paths, with
// backslashes.
#pragma once

#include <string>

#include "model/type_info.hpp"

namespace store {

// Writes the graph of `root` as kind 16 (independent) or kind 7 (general)
// into a temporary file in the target's folder and renames it over the
// target only when the whole graph has been written and flushed, so a
// failure leaves the previous file as it was. A target that exists but may
// not be written is refused and nothing is written. True when the file now
// holds the graph; otherwise `failure`, when given, receives why (the
// system's reason and whether a previous file is still there).
struct StoreFailure {
    std::string reason;
    bool target_existed = false;
};
bool independent_store(const model::Object& root, const std::string& file_name, StoreFailure* failure = nullptr);
bool general_store(const model::Object& root, const std::string& file_name, StoreFailure* failure = nullptr);

// The graph stored in the file, or no object. The companion library's check
// comes first; any failure (a refused, missing, unreadable or damaged file)
// answers no object, and nothing is shown or logged here.
model::Ref<model::Object> retrieve(const std::string& file_name);

}  // namespace store
