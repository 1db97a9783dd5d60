#include "store/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>

#include "model/all_types.hpp"
#include "model/deep.hpp"

#include "platform/companion_library.hpp"
#include "store/retrieve.hpp"
#include "store/store.hpp"
#include "store/type_table.hpp"
#include "support/files.hpp"
#include "support/share_work.hpp"

namespace store {

namespace {

// Runs one step of the safe write; whether it succeeded, and why not in
// `failure`.
template <class Step>
bool reported(StoreFailure* failure, Step&& step) {
    try {
        step();
        return true;
    } catch (const support::WriteFailure& e) {
        if (failure) *failure = {e.reason(), e.target_existed()};
    } catch (const std::exception& e) {
        if (failure) *failure = {e.what(), true};
    }
    return false;
}

// Writes one graph into its temporary in `writes`.
bool write_into(support::ReplacingWrites& writes, const std::string& file_name,
                const std::function<void(ByteSink&)>& write, StoreFailure* failure,
                std::optional<std::size_t> place = std::nullopt) {
    return reported(failure, [&] {
        writes.write(file_name, [&](int fd) {
            FileSink sink(fd);
            try {
                write(sink);
                if (!sink.finish()) throw support::Failure(std::strerror(sink.error()));
            } catch (const std::exception&) {
                // The store says only that a write failed; the system knows why.
                if (sink.error() != 0) throw support::Failure(std::strerror(sink.error()));
                throw;
            }
        }, place);
    });
}

// Makes the temporary of a file whose graph is written into `fd` later.
bool make_temporary(support::ReplacingWrites& writes, const std::string& file_name, int& fd, StoreFailure* failure,
                    std::size_t place) {
    return reported(failure, [&] { writes.write(file_name, [&](int made) { fd = made; }, place); });
}

bool finish(support::ReplacingWrites& writes, StoreFailure* failure) {
    return reported(failure, [&] { writes.finish(); });
}

bool write_replacing(const std::string& file_name, const std::function<void(ByteSink&)>& write,
                     StoreFailure* failure) {
    support::ReplacingWrites writes;
    return write_into(writes, file_name, write, failure) && finish(writes, failure);
}

}  // namespace

bool independent_store(const model::Object& root, const std::string& file_name, StoreFailure* failure) {
    return write_replacing(file_name, [&](ByteSink& sink) { independent_store(sink, root); }, failure);
}

bool general_store(const model::Object& root, const std::string& file_name, StoreFailure* failure) {
    return write_replacing(file_name, [&](ByteSink& sink) { general_store(sink, root); }, failure);
}

namespace {

// Threads that make queued files at most: a store mostly waits for the
// memory of the objects it walks, and each large file has a thread of its
// own that hands its bytes to the system.
constexpr unsigned most_store_threads = 4;

}  // namespace

struct StoreWrites::Queued {
    const model::Object* root;
    bool independent;
    int fd;  // the temporary's, kept open by writes_
    std::size_t place;
    bool existed;
    bool made = false;
    bool shared = false;  // met the objects of a store running at the same time
    std::optional<StoreFailure> failure;
};

StoreWrites::StoreWrites() : threads_(std::min(usable_processors(), most_store_threads)) {}
StoreWrites::~StoreWrites() = default;

std::optional<std::size_t> StoreWrites::next_place_of(std::optional<std::size_t> place) {
    const std::size_t at = place.value_or(next_place_);
    next_place_ = std::max(next_place_, at + 1);
    return at;
}

bool StoreWrites::independent_store(const model::Object& root, const std::string& file_name, StoreFailure* failure,
                                    std::optional<std::size_t> place) {
    place = next_place_of(place);
    if (!write_into(
            writes_, file_name, [&](ByteSink& sink) { store::independent_store(sink, root); }, failure, place))
        return false;
    places_.push_back(*place);
    return true;
}

bool StoreWrites::general_store(const model::Object& root, const std::string& file_name, StoreFailure* failure,
                                std::optional<std::size_t> place) {
    place = next_place_of(place);
    if (!write_into(
            writes_, file_name, [&](ByteSink& sink) { store::general_store(sink, root); }, failure, place))
        return false;
    places_.push_back(*place);
    return true;
}

bool StoreWrites::queue_independent_store(const model::Object& root, const std::string& file_name,
                                          StoreFailure* failure, std::optional<std::size_t> place) {
    return queue(root, file_name, true, failure, place);
}

bool StoreWrites::queue_general_store(const model::Object& root, const std::string& file_name,
                                      StoreFailure* failure, std::optional<std::size_t> place) {
    return queue(root, file_name, false, failure, place);
}

bool StoreWrites::queue(const model::Object& root, const std::string& file_name, bool independent,
                        StoreFailure* failure, std::optional<std::size_t> place) {
    place = next_place_of(place);
    struct stat st {};
    const bool existed = ::stat(support::host_path(file_name).c_str(), &st) == 0;
    int fd = -1;
    // Only the temporary now: the graph is written into it later.
    if (!make_temporary(writes_, file_name, fd, failure, *place)) return false;
    queued_.push_back(Queued{&root, independent, fd, *place, existed, false, false, std::nullopt});
    places_.push_back(*place);
    return true;
}

void StoreWrites::make_queued() {
    std::vector<Queued*> todo;
    for (Queued& q : queued_)
        if (!q.made) todo.push_back(&q);
    if (todo.empty()) return;
    model::register_all_types();
    const std::size_t known = model::registered_types().size();
    const TypeTable& types = TypeTable::current();
    // The stores below hold the walk marks together.
    std::optional<model::WalkMarks> marks;
    try {
        marks.emplace();
    } catch (const std::exception& e) {
        for (Queued* q : todo) {
            q->made = true;
            q->failure = StoreFailure{e.what(), q->existed};
        }
        return;
    }
    if (todo.size() == 1 || threads_ <= 1) {
        for (Queued* q : todo) make_file(*q, nullptr, -1);
        return;
    }
    // Largest first, as queued; each thread stores in a band of its own.
    support::share_work(todo.size(), std::min<unsigned>(threads_, mark_bands), [&](std::size_t i, unsigned worker) {
        make_file(*todo[i], &types, static_cast<int>(worker));
    });
    // A type first met by one of the stores numbers the types anew, as it
    // would have for the stores after it one by one: all are made again.
    const bool types_met = model::registered_types().size() != known;
    // Those made again are made alone, from the start, in their order.
    for (Queued* q : todo) {
        if (!q->shared && !types_met) continue;
        q->failure.reset();
        writes_.written_again(q->fd);
        if (::ftruncate(q->fd, 0) != 0 || ::lseek(q->fd, 0, SEEK_SET) != 0) {
            q->failure = StoreFailure{std::strerror(errno), q->existed};
            continue;
        }
        make_file(*q, nullptr, -1);
    }
}

void StoreWrites::abandon_from(std::size_t place) {
    std::erase_if(queued_, [&](const Queued& q) { return q.place >= place; });
    std::erase_if(places_, [&](std::size_t p) { return p >= place; });
    writes_.abandon_from(place);
}

std::optional<std::size_t> StoreWrites::finish(StoreFailure* failure) {
    make_queued();
    // The queued file that failed first, in the order of places.
    const Queued* failed = nullptr;
    for (const Queued& q : queued_)
        if (q.failure && (failed == nullptr || q.place < failed->place)) failed = &q;
    std::optional<std::size_t> failed_at;
    StoreFailure why;
    if (failed != nullptr) {
        failed_at = failed->place;
        why = *failed->failure;
        abandon_from(*failed_at);
    }
    queued_.clear();
    std::sort(places_.begin(), places_.end());
    const std::size_t before = writes_.replaced();
    if (!store::finish(writes_, failure)) {
        const std::size_t rank = writes_.replaced() - before;
        return rank < places_.size() ? places_[rank] : places_.empty() ? 0 : places_.back();
    }
    if (failed_at && failure) *failure = why;
    return failed_at;
}

void StoreWrites::make_file(Queued& q, const TypeTable* types, int band) {
    q.made = true;
    q.shared = false;
    FileSink sink(q.fd);
    StoreOptions options;
    options.types = types;
    options.marks_held = true;
    options.band = band;
    try {
        if (q.independent)
            store::independent_store(sink, *q.root, options);
        else
            store::general_store(sink, *q.root, options);
        if (!sink.finish()) throw support::Failure(std::strerror(sink.error()));
        // The disk starts on the bytes still in the cache now, and the
        // file is flushed while the other files are made.
        (void)::sync_file_range(q.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        writes_.flush_ahead(q.fd);
    } catch (const SharedObjects&) {
        if (band >= 0) {
            q.shared = true;
            return;
        }
        q.failure = StoreFailure{"Store: objects shared with another store.", q.existed};
    } catch (const std::exception& e) {
        // The store says only that a write failed; the system knows why.
        q.failure = StoreFailure{sink.error() != 0 ? std::strerror(sink.error()) : e.what(), q.existed};
    } catch (...) {
        q.failure = StoreFailure{"Store: unknown failure.", q.existed};
    }
}

model::Ref<model::Object> retrieve(const std::string& file_name) {
    if (!platform::n(file_name)) return {};
    const int fd = ::open(support::host_path(file_name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    model::Ref<model::Object> root;
    try {
        FileSource source(fd);
        root = retrieved(source);
    } catch (const std::exception&) {
        root = nullptr;
    }
    ::close(fd);
    return root;
}

}  // namespace store
