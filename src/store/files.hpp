// The object store at the level of whole files, as the rest of the editor
// uses it. File names may be written as the editor writes paths, with
// backslashes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/type_info.hpp"
#include "support/files.hpp"

namespace store {

class TypeTable;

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
// fails it answers the place of the file that failed: the files of earlier
// places hold their graphs, that one and those after it are as they were.
// abandon_from() gives up the files of a place and later ones.
//
// A queued store only makes its file's temporary at once (false and
// `failure` when the target is refused); the graph is written when the
// writes finish or abandon, on up to `threads` threads at once, so its
// objects must stay alive and unchanged until then, and the caller's thread
// may start no other walk of objects meanwhile. A queued store that fails
// counts as a file that failed at its place. Stores that turn out to share
// objects with one running at the same time are made again alone, so the
// files are the same as if each were stored in turn.
class StoreWrites {
public:
    StoreWrites();
    ~StoreWrites();
    bool independent_store(const model::Object& root, const std::string& file_name, StoreFailure* failure = nullptr,
                           std::optional<std::size_t> place = std::nullopt);
    bool general_store(const model::Object& root, const std::string& file_name, StoreFailure* failure = nullptr,
                       std::optional<std::size_t> place = std::nullopt);
    bool queue_independent_store(const model::Object& root, const std::string& file_name,
                                 StoreFailure* failure = nullptr, std::optional<std::size_t> place = std::nullopt);
    bool queue_general_store(const model::Object& root, const std::string& file_name, StoreFailure* failure = nullptr,
                             std::optional<std::size_t> place = std::nullopt);
    // At most this many threads (the caller's among them) make the queued
    // files; 1 makes them all on the caller's thread.
    void set_threads(unsigned threads) { threads_ = threads == 0 ? 1 : threads; }
    void abandon_from(std::size_t place);
    std::optional<std::size_t> finish(StoreFailure* failure = nullptr);

private:
    struct Queued;
    // `types`: the numbering, or none for the one after the store's walk.
    void make_file(Queued& q, const TypeTable* types, int band);
    bool queue(const model::Object& root, const std::string& file_name, bool independent, StoreFailure* failure,
               std::optional<std::size_t> place);
    // Makes every queued file not yet made.
    void make_queued();
    std::optional<std::size_t> next_place_of(std::optional<std::size_t> place);

    support::ReplacingWrites writes_;
    std::vector<Queued> queued_;
    std::vector<std::size_t> places_;  // of the files written or queued without failure
    std::size_t next_place_ = 0;
    unsigned threads_;
};

// The graph stored in the file, or no object. The companion library's check
// comes first; any failure (a refused, missing, unreadable or damaged file)
// answers no object, and nothing is shown or logged here.
model::Ref<model::Object> retrieve(const std::string& file_name);

}  // namespace store
