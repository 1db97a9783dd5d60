// The object store at the level of whole files, as the rest of the editor
// uses it. File names may be written as the editor writes paths, with
// backslashes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "model/type_info.hpp"
#include "support/files.hpp"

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

// Several graphs stored as one safe write of several files: each store call
// writes its file's temporary (false and `failure` when that one could not
// be written, the others staying pending); finish() flushes them all and
// replaces the targets by their places (the order written, unless a store
// call gives its file's place; see support::ReplacingWrites). When finish()
// fails it answers the rank, in that order, of the file that failed: the
// files before it hold their graphs, that one and those after it are as they
// were. abandon_from() gives up the files of a place and later ones.
class StoreWrites {
public:
    StoreWrites();
    ~StoreWrites();
    bool independent_store(const model::Object& root, const std::string& file_name, StoreFailure* failure = nullptr,
                           std::optional<std::size_t> place = std::nullopt);
    bool general_store(const model::Object& root, const std::string& file_name, StoreFailure* failure = nullptr,
                       std::optional<std::size_t> place = std::nullopt);
    void abandon_from(std::size_t place) { writes_.abandon_from(place); }
    std::optional<std::size_t> finish(StoreFailure* failure = nullptr);

private:
    support::ReplacingWrites writes_;
};

// The graph stored in the file, or no object. The companion library's check
// comes first; any failure (a refused, missing, unreadable or damaged file)
// answers no object, and nothing is shown or logged here.
model::Ref<model::Object> retrieve(const std::string& file_name);

}  // namespace store
