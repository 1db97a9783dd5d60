#include "store/store.hpp"

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "model/all_types.hpp"
#include "model/deep.hpp"
#include "store/bulk_memory.hpp"
#include "store/reals.hpp"
#include "store/streams.hpp"

static_assert(std::endian::native == std::endian::little, "raw values are written as the memory holds them");

namespace store {

namespace {

using model::Object;
using model::TypeCode;
using model::TypeInfo;
using model::TypeKind;

// One stored object: a model object itself, or one of the objects that only
// exist in files: the SPECIAL that holds a container's items, or cell k of a
// list.
constexpr std::int32_t self_part = -1;
constexpr std::int32_t area_part = -2;

struct Node {
    const Object* object;
    std::int32_t part;
    std::uint32_t type = 0;  // in the walk's order: the walk's number for the object's type
};

bool is_list(TypeKind k) {
    return k == TypeKind::linked_list || k == TypeKind::game_list || k == TypeKind::sorted_two_way_list;
}
bool has_area(TypeKind k) { return k == TypeKind::array || k == TypeKind::map || k == TypeKind::string; }

std::int32_t read_int(const Object& o, const model::Attribute* a, std::int32_t otherwise) {
    return a ? *static_cast<const std::int32_t*>(a->address_in(o)) : otherwise;
}
bool read_bool(const Object& o, const model::Attribute* a) {
    return a ? *static_cast<const bool*>(a->address_in(o)) : false;
}

// The graphs stored are larger than the processor's caches and their objects
// lie wherever they were made: the walk and the writers ask for an object's
// memory this many objects before they read it.
constexpr std::size_t prefetch_distance = 16;

void prefetch(const void* p) {
    if (p != nullptr) __builtin_prefetch(p);
}

// The object that a reference slot holds, read as the pointer it is, for
// hints only: a slot of another layout gives some other address, never a
// wrong result.
const Object* raw_target(const void* slot) {
    const Object* target;
    std::memcpy(&target, slot, sizeof target);
    return target;
}

// Asks for the object that a reference slot holds.
void prefetch_target(const void* slot) { prefetch(raw_target(slot)); }

// An object's walk mark. Stores running at once in bands (StoreOptions)
// read and set the marks of objects another one may be claiming: every
// access is atomic, which costs nothing over a plain one except the claim.
inline std::uint32_t mark_of(const Object& o) { return __atomic_load_n(&o.walk_mark, __ATOMIC_RELAXED); }
inline void clear_mark(const Object& o) { __atomic_store_n(&o.walk_mark, 0, __ATOMIC_RELAXED); }

// A walk's marks hold the objects' identities, plus a number that their top
// bits choose: a walk shared out between threads numbers the objects each
// thread reaches in a band of marks of its own (see Walk::run_parallel).
struct Identities {
    static constexpr unsigned band_shift = 26;
    std::uint32_t delta[std::size_t(1) << (32 - band_shift)];

    explicit Identities(std::uint32_t offset) { std::fill(std::begin(delta), std::end(delta), offset); }
    std::uint32_t of(std::uint32_t mark) const { return mark - delta[mark >> band_shift]; }
};

// The identity of an object reached by a walk, or 0 for none.
inline std::uint32_t marked_identity(const Object* o, const Identities& identities) {
    return o ? identities.of(mark_of(*o)) : 0;
}

// The graph's nodes in the order their records are written, appended one at
// a time by the walk. Each node is written field by field where it goes: a
// node built aside and copied in whole was read back before its fields had
// all been stored, which held up every append.
//
// Stores of one graph follow each other, and its order is some tens of
// megabytes: its memory is a bulk block that the thread keeps for its next
// store (or retrieve), so a store neither waits for fresh pages nor has the
// system clear them. Fresh blocks outgrown while the order grows are freed
// at once: kept, they would crowd out the blocks worth keeping.
class Order {
public:
    Order() = default;
    ~Order() { release(); }
    Order(const Order&) = delete;
    Order& operator=(const Order&) = delete;

    // Whether the last room is kept for the thread's next store (not for a
    // part of a shared-out walk, whose thread goes with the walk).
    void keep(bool keep) { keep_ = keep; }

    // Room for n nodes in all.
    void reserve(std::size_t n) {
        if (n > capacity()) move_to(n, true);
    }
    void push(const Object* object, std::int32_t part, std::uint32_t type) {
        if (end_ == last_) grow();
        end_->object = object;
        end_->part = part;
        end_->type = type;
        ++end_;
    }

    // The first n nodes only.
    void truncate(std::size_t n) { end_ = first_ + n; }
    void swap(Order& other) noexcept {
        std::swap(first_, other.first_);
        std::swap(end_, other.end_);
        std::swap(last_, other.last_);
        std::swap(bytes_, other.bytes_);
        std::swap(source_, other.source_);
        std::swap(keep_, other.keep_);
    }
    // Empty, filling the room for n nodes at `room` (another order's) until
    // it outgrows it.
    void use(Node* room, std::size_t n) {
        free_room();
        first_ = end_ = room;
        last_ = room + n;
        bytes_ = n * sizeof(Node);
        source_ = Source::lent;
    }
    // The nodes are still where `use` put them.
    bool in(const Node* room) const { return source_ == Source::lent && first_ == room; }
    Node* data() { return first_; }
    // Room for n more nodes at the end, to be filled by the caller.
    Node* extend(std::size_t n) {
        reserve(size() + n);
        Node* at = end_;
        end_ += n;
        return at;
    }

    std::size_t size() const { return static_cast<std::size_t>(end_ - first_); }
    const Node& operator[](std::size_t i) const { return first_[i]; }
    const Node* data() const { return first_; }

private:
    std::size_t capacity() const { return static_cast<std::size_t>(last_ - first_); }

    [[gnu::noinline]] void grow() { move_to(std::max<std::size_t>(1024, 2 * capacity()), false); }

    // New room for n nodes, the nodes so far moved there. `kept`: the room
    // may be a block the thread kept (the room is asked for once, at the
    // size the graph's last store needed).
    void move_to(std::size_t n, bool kept) {
        if (n > std::size_t(-1) / sizeof(Node)) throw std::bad_alloc();
        std::size_t bytes = n * sizeof(Node);
        void* room;
        Source source = Source::heap;
        if (bytes < huge_page) {
            room = ::operator new(bytes);
        } else {
            bytes = (bytes + huge_page - 1) & ~(huge_page - 1);
            source = kept ? Source::kept : Source::fresh;
            room = kept ? take_bulk_block(bytes) : new_bulk_block(bytes);
            if (room == nullptr) throw std::bad_alloc();
        }
        Node* first = static_cast<Node*>(room);
        const std::size_t count = size();
        if (count > 0) std::memcpy(static_cast<void*>(first), first_, count * sizeof(Node));
        // The old room goes back as it came: only a kept block returns to
        // the thread's spares.
        free_room();
        first_ = first;
        end_ = first + count;
        last_ = first + bytes / sizeof(Node);
        bytes_ = bytes;
        source_ = source;
    }

    void free_room() noexcept {
        if (first_ == nullptr) return;
        switch (source_) {
            case Source::heap: ::operator delete(first_); break;
            case Source::kept: give_bulk_block(first_, bytes_); break;
            case Source::fresh: std::free(first_); break;
            case Source::lent: break;
        }
        first_ = end_ = last_ = nullptr;
    }

    void release() noexcept {
        if (first_ != nullptr && source_ == Source::fresh && keep_) source_ = Source::kept;
        free_room();
    }

    enum class Source : std::uint8_t { heap, kept, fresh, lent };
    Node* first_ = nullptr;
    Node* end_ = nullptr;
    Node* last_ = nullptr;
    std::size_t bytes_ = 0;
    Source source_ = Source::heap;
    bool keep_ = true;
};

// What the last store of a root found: how many records it wrote, and how
// its walk may be shared out between threads. Only a hint (a root's memory
// may since hold another object).
struct StoreHint {
    std::size_t records = 0;
    // The root's references, in layout order, whose graphs are walked at
    // once on threads of their own (0: none); the graphs of the others are
    // small and walked after them.
    std::uint32_t shared_out = 0;
    // Sharing the walk out met an object that the graphs of two of those
    // references reach: the root is walked on one thread from then on.
    bool refused = false;
    // The records that the graph of each of the root's references added, by
    // the reference's place in the root's layout.
    std::vector<std::size_t> added;
};

struct LastRecords {
    std::mutex mutex;
    std::array<std::pair<const Object*, StoreHint>, 64> roots{};
    std::size_t next = 0;
};
LastRecords& last_records_table() {
    static LastRecords table;
    return table;
}
StoreHint last_store(const Object* root) {
    LastRecords& t = last_records_table();
    const std::lock_guard<std::mutex> lock(t.mutex);
    for (const auto& [r, hint] : t.roots)
        if (r == root) return hint;
    return {};
}
void note_store(const Object* root, const StoreHint& hint) {
    LastRecords& t = last_records_table();
    const std::lock_guard<std::mutex> lock(t.mutex);
    for (auto& entry : t.roots)
        if (entry.first == root) {
            entry.second = hint;
            return;
        }
    t.roots[t.next] = {root, hint};
    t.next = (t.next + 1) % t.roots.size();
}

// Thrown within a walk shared out between threads when it cannot give what
// one walk would: it is then walked again on one thread.
struct WalkConflict {};

// Identities a band holds.
constexpr std::uint64_t band_size = std::uint64_t(1) << 28;
static_assert(band_size * mark_bands <= std::uint64_t(1) << 32);

// The graph in the order its records are written (post-order from the
// root), with each object's identity in its walk mark and the types present.
// No recursion: lists as long as any campaign holds are walked with an
// explicit stack.
class Walk {
public:
    explicit Walk(const StoreOptions& options) : first_(options.first_identity), next_(options.first_identity) {
        if (!options.marks_held) guard_.emplace();
        if (first_ == 0) fail("Store: identities start at 1 or above.");
        if (options.band >= 0) {
            if (!options.marks_held || options.band >= mark_bands) fail("Store: no band of walk marks.");
            shared_ = true;
            offset_ = static_cast<std::uint32_t>(static_cast<std::uint64_t>(options.band) * band_size);
            limit_ = band_size;
        }
        identities_ = Identities(offset_);
    }
    // A part of a walk shared out between threads (see run_parallel): the
    // graphs of some of the root's references, numbered in band `band` of
    // the marks; the types are the whole walk's.
    Walk(Walk& whole, std::uint32_t band, const std::atomic<bool>& stop)
        : first_(1),
          next_(1),
          offset_(band << Identities::band_shift),
          limit_(std::uint64_t(1) << Identities::band_shift),
          identities_(band << Identities::band_shift),
          band_(band),
          whole_(&whole),
          stop_(&stop) {
        order_.keep(false);
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // The walk sets the objects' marks itself and clears them here, in the
    // order the records were written and asking for each object's memory
    // ahead (the guard then has none to clear): every object marked is in
    // the order, on the stack of a walk cut short, or the one just marked.
    ~Walk() {
        if (!order_cleared_) clear_marks(0, order_.size());
        for (const Frame& f : stack_)
            if (f.node.part == self_part) clear_mark(*f.node.object);
        if (just_marked_ != nullptr) clear_mark(*just_marked_);
    }

    // Walks the graph on up to `threads` threads (see run_parallel), or on
    // the calling thread alone.
    void run(const Object& root, unsigned threads) {
        // Stores of one graph follow each other (each save of a campaign,
        // each export of its parts, on whichever thread): room for as many
        // records as the last store of it wrote saves growing the order
        // record by record.
        StoreHint hint = last_store(&root);
        if (hint.records) order_.reserve(hint.records);
        if (threads > 1 && !shared_ && hint.shared_out > 0 && !hint.refused) {
            if (run_parallel(root, hint, threads)) {
                hint.records = order_.size();
                note_store(&root, hint);
                return;
            }
            hint.refused = true;
        }
        std::vector<Frame>& stack = stack_;
        WalkType* type = nullptr;
        discover({&root, self_part}, nullptr, type);
        stack.push_back(frame({&root, self_part}, *type));
        just_marked_ = nullptr;
        // The records the graph of each of the root's references added, by
        // the reference's place in the root's layout.
        std::vector<std::size_t> added;
        std::size_t before = 0;
        const bool record_root = stack[0].type->info->kind == TypeKind::record;
        auto note_added = [&] {
            added.resize(stack[0].next, 0);
            added[stack[0].next - 1] = order_.size() - before;
        };
        while (!stack.empty()) {
            Node child;
            if (next_child(stack.back(), child)) {
                if (discover(child, stack.back().type, type)) {
                    if (stack.size() == 1) before = order_.size();
                    if (!put_leaf(child, *type))
                        stack.push_back(frame(child, *type));
                    else if (stack.size() == 1 && record_root)
                        note_added();
                    just_marked_ = nullptr;
                }
            } else {
                order_.push(stack.back().node.object, stack.back().node.part, stack.back().type->number);
                stack.pop_back();
                if (stack.size() == 1 && record_root) note_added();
            }
        }
        if (order_.size() > 0x7FFFFFFF) fail("Store: too many objects.");
        hint.records = order_.size();
        hint.shared_out = shared_out(added, order_.size());
        hint.added = std::move(added);
        note_store(&root, hint);
    }

    // A part of a shared-out walk: the graphs of `starts` in turn.
    void run_part(const std::vector<const Object*>& starts) {
        std::vector<Frame>& stack = stack_;
        WalkType* type = nullptr;
        for (const Object* start : starts) {
            const Node node{start, self_part};
            if (discover(node, nullptr, type) && !put_leaf(node, *type)) stack.push_back(frame(node, *type));
            just_marked_ = nullptr;
            while (!stack.empty()) {
                Node child;
                if (next_child(stack.back(), child)) {
                    if (discover(child, stack.back().type, type)) {
                        if (!put_leaf(child, *type)) stack.push_back(frame(child, *type));
                        just_marked_ = nullptr;
                    }
                } else {
                    order_.push(stack.back().node.object, stack.back().node.part, stack.back().type->number);
                    stack.pop_back();
                    if (stop_->load(std::memory_order_relaxed)) throw WalkConflict();
                }
            }
        }
    }

    // How many of the root's references to share out, from the records the
    // graph of each added: up to the last of those that hold a good share
    // of the records (the graphs after it are walked after the others), when
    // at least two do.
    static std::uint32_t shared_out(const std::vector<std::size_t>& added, std::size_t records) {
        std::size_t large = 0;
        std::uint32_t last = 0;
        for (std::size_t k = 0; k < added.size(); ++k)
            if (added[k] > 0 && added[k] * 64 >= records) {
                ++large;
                last = static_cast<std::uint32_t>(k + 1);
            }
        return large >= 2 ? last : 0;
    }

    // A walk shared out between threads: the graph of each of the root's
    // first `hint.shared_out` references is walked on a thread of its own,
    // numbered in a band of marks of its own, then the graphs of the others
    // on the calling thread, as one walk would have taken them in turn. Where
    // one graph reaches an object of another, one walk gives it to the
    // graph walked first: an object found in the band of a graph walked
    // later in turn (or one taken first by it) makes the walks stop and
    // leave no mark (false), and the graph is walked again on one thread.
    bool run_parallel(const Object& root, StoreHint& hint, unsigned threads);

    // The types present, once every type of the graph is known (reaching an
    // object may make its type known for the first time).
    void mark_types(const TypeTable& types, bool binary, const char* unknown_type) {
        types_ = &types;
        binary_ = binary;
        unknown_type_ = unknown_type;
        present_.assign(types.static_type_count(), false);
        for (const auto& [type, part] : reached_types_) mark_types(entry(*type), part);
    }

    const TypeEntry& entry(const TypeInfo& t) {
        // Objects of a few types alternate: a small direct-mapped cache in
        // front of the table's hash lookup.
        auto& slot = cache_[(reinterpret_cast<std::uintptr_t>(&t) >> 4) % std::size(cache_)];
        if (slot.first == &t) return *slot.second;
        const TypeEntry* e = types_->entry(t);
        if (e == nullptr) fail(unknown_type_);
        slot = {&t, e};
        return *e;
    }

    // Clears the marks of the objects of the order from `first` to before
    // `last`: stretches of the order may be cleared on several threads at
    // once, once nothing reads the marks any more.
    void clear_marks(std::size_t first, std::size_t last) const {
        for (std::size_t i = first; i < last; ++i) {
            if (i + prefetch_distance < last) prefetch(order_[i + prefetch_distance].object);
            if (order_[i].part == self_part) clear_mark(*order_[i].object);
        }
    }
    // Every mark of the order has been cleared.
    void order_cleared() { order_cleared_ = true; }

    // Writers go through the order asking for the memory of a record's
    // object well ahead (all of it that the record reads: an object may lie
    // on several cache lines), and half as far ahead, once the object has
    // come, for what the record reads through it: the marks of the objects
    // it refers to, or a container's items.
    void prefetch_record(const Node& n) const {
        prefetch_object_lines(n.object, walk_types_[n.type]->extent);
    }
    void prefetch_record_targets(const Node& n) const {
        const WalkType& w = *walk_types_[n.type];
        const Object& o = *n.object;
        if (n.part == self_part) {
            const auto* base = reinterpret_cast<const std::uint8_t*>(&o);
            for (const auto& [offset, slot] : w.references) prefetch(raw_target(base + offset));
            return;
        }
        const TypeInfo& t = *w.info;
        if (n.part == area_part && t.count(o) != 0) prefetch(t.element_address(const_cast<Object&>(o), 0));
    }

    // Every type's table entry looked up now: `entry_of` then only reads,
    // so records may be made on several threads at once.
    void resolve_entries() {
        for (const auto& w : walk_types_)
            if (w->entry == nullptr) w->entry = &entry(*w->info);
    }

    // The type of a node of the order, and its table entry.
    const TypeInfo& info_of(const Node& n) const { return *walk_types_[n.type]->info; }
    const TypeEntry& entry_of(const Node& n) {
        WalkType& w = *walk_types_[n.type];
        if (w.entry == nullptr) w.entry = &entry(*w.info);
        return *w.entry;
    }

    std::uint32_t identity(const Node& n) const {
        const std::uint32_t base = identities_.of(mark_of(*n.object));
        if (n.part == self_part) return base;
        if (n.part == area_part) return base + 1;
        return base + 1 + static_cast<std::uint32_t>(n.part);
    }
    std::uint32_t identity_of(const Object* o) const { return marked_identity(o, identities_); }
    // How the objects' marks give their identities.
    const Identities& identities() const { return identities_; }

    const Order& order() const { return order_; }
    const std::vector<bool>& present() const { return present_; }

    // The list cursor in memory: 0 before, 1..count on an item, count + 1
    // after.
    static std::int32_t cursor(const Object& o, const TypeEntry& e) { return read_int(o, e.cursor, 0); }
    // The cell at the cursor (the first when before, the last when after).
    static std::size_t active_cell(std::int32_t cursor, std::size_t count) {
        if (cursor <= 0) return 0;
        if (static_cast<std::size_t>(cursor) > count) return count - 1;
        return static_cast<std::size_t>(cursor) - 1;
    }

private:
    // What the walk needs of a type, worked out at its first object: the
    // reference attributes that come first in a record's layout, by their
    // distance from the object's start (a class keeps each attribute at the
    // same distance in every object), and whether the type was noted.
    struct WalkType {
        const TypeInfo* info = nullptr;
        std::vector<std::pair<std::uint32_t, const model::Slot*>> references;
        const model::Attribute* index = nullptr;  // lists: the cursor
        std::uint32_t number = 0;                  // in the order types were met
        const TypeEntry* entry = nullptr;          // once asked for
        // The bytes from the object's start that the walk reads of it: its
        // header, and for a record the reference slots.
        std::uint32_t reach = 2 * sizeof(void*);
        // The bytes from the object's start that its record reads: for a
        // record every attribute, else the container's own fields.
        std::uint32_t extent = 2 * sizeof(void*);
    };

    static std::size_t hash(const TypeInfo* t) {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(t) * 0x9E3779B97F4A7C15ull) >> 40);
    }

    // The facts of the type of an object of it, found by the type's address
    // in an open-addressed table kept at most half full.
    [[gnu::always_inline]] WalkType& walk_type(const Object& o) {
        const TypeInfo* t = &o.type();
        const std::size_t mask = types_by_info_.size() - 1;
        std::size_t at = hash(t) & mask;
        for (; types_by_info_[at] != nullptr; at = (at + 1) & mask)
            if (types_by_info_[at]->info == t) return *types_by_info_[at];
        return new_walk_type(o, at);
    }

    // The facts of the type of an object of it when the type has been met
    // before, or null.
    const WalkType* known_walk_type(const Object& o) const {
        const TypeInfo* t = &o.type();
        const std::size_t mask = types_by_info_.size() - 1;
        for (std::size_t at = hash(t) & mask; types_by_info_[at] != nullptr; at = (at + 1) & mask)
            if (types_by_info_[at]->info == t) return types_by_info_[at];
        return nullptr;
    }

    // Asks for the memory the walk will read once it reaches `o`, whose own
    // memory was asked for a while ago: the objects its references hold, or
    // the items of a container of references. An object reached before is
    // not walked again, and a type not yet met is left to the walk (the
    // walk numbers types in the order it meets them). Gives the object's
    // type, or null.
    const WalkType* prefetch_children(const Object* o) const {
        if (o == nullptr || mark_of(*o) != 0) return nullptr;
        const WalkType* w = known_walk_type(*o);
        if (w == nullptr) return nullptr;
        const auto* base = reinterpret_cast<const std::uint8_t*>(o);
        for (const auto& [offset, slot] : w->references) prefetch_object(raw_target(base + offset), nullptr);
        const TypeInfo& t = *w->info;
        if (t.is_container() && t.element.is_reference() && t.count(*o) != 0)
            prefetch(t.element_address(const_cast<Object&>(*o), 0));
        return w;
    }

    static void prefetch_object_lines(const Object* o, std::uint32_t bytes) {
        constexpr std::uintptr_t line = 64;
        const auto first = reinterpret_cast<std::uintptr_t>(o);
        const std::uintptr_t last = first + bytes - 1;
        for (std::uintptr_t at = first & ~(line - 1); at <= last; at += line)
            __builtin_prefetch(reinterpret_cast<const void*>(at));
    }

    // Asks for the memory of an object that the walk reads, as far as the
    // type it most likely has (`guess`, or none) says; objects do not keep
    // to cache lines, so its header alone may lie on two.
    static void prefetch_object(const Object* o, const WalkType* guess) {
        if (o == nullptr) return;
        constexpr std::uintptr_t line = 64;
        const auto first = reinterpret_cast<std::uintptr_t>(o);
        const std::uintptr_t last = first + (guess ? guess->reach : 2 * sizeof(void*)) - 1;
        for (std::uintptr_t at = first & ~(line - 1); at <= last; at += line)
            __builtin_prefetch(reinterpret_cast<const void*>(at));
    }

    // The facts of a type met for the first time; `at`: its free place in
    // the table.
    [[gnu::noinline]] WalkType& new_walk_type(const Object& o, std::size_t at) {
        WalkType* made;
        if (whole_ != nullptr) {
            const std::lock_guard<std::mutex> lock(whole_->types_mutex_);
            made = &whole_->walk_type(o);
        } else {
            made = &make_walk_type(o);
        }
        known_.push_back(made);
        // Every object the walk reaches is of a type it met.
        note_type(*made, false);
        if (known_.size() * 2 > types_by_info_.size()) {
            types_by_info_.assign(types_by_info_.size() * 2, nullptr);
            const std::size_t mask = types_by_info_.size() - 1;
            for (WalkType* k : known_) {
                std::size_t i = hash(k->info) & mask;
                while (types_by_info_[i] != nullptr) i = (i + 1) & mask;
                types_by_info_[i] = k;
            }
        } else {
            types_by_info_[at] = made;
        }
        return *made;
    }

    // The facts of a type, worked out from an object of it.
    WalkType& make_walk_type(const Object& o) {
        const TypeInfo* t = &o.type();
        auto w = std::make_unique<WalkType>();
        w->info = t;
        w->number = static_cast<std::uint32_t>(walk_types_.size());
        if (t->kind == TypeKind::record) {
            for (const model::Attribute& a : t->attributes) {
                const auto offset = static_cast<std::uint32_t>(static_cast<const char*>(a.address_in(o)) -
                                                               reinterpret_cast<const char*>(&o));
                const std::size_t width = model::is_basic(a.slot.code) ? model::memory_width(a.slot.code) : 0;
                w->extent = std::max<std::uint32_t>(
                    w->extent, offset + static_cast<std::uint32_t>(std::max<std::size_t>(width, sizeof(void*))));
            }
            for (const model::Attribute& a : t->attributes) {
                if (!a.slot.is_reference()) break;
                const auto offset = static_cast<std::uint32_t>(static_cast<const char*>(a.address_in(o)) -
                                                               reinterpret_cast<const char*>(&o));
                w->references.emplace_back(offset, &a.slot);
                w->reach = std::max<std::uint32_t>(w->reach, offset + sizeof(void*));
            }
        }
        if (is_list(t->kind)) w->index = t->attribute("index");
        if (t->kind != TypeKind::record) w->extent = 64;
        walk_types_.push_back(std::move(w));
        return *walk_types_.back();
    }

    // A node on the walk's stack, with what its children need of its type.
    struct Frame {
        Node node;
        WalkType* type;
        std::size_t count;  // items of a container
        std::size_t next;   // the next child to look at
        // Of the items of an area of references: the type of the last one
        // whose children were asked for; the items ahead are most likely of
        // it too.
        const WalkType* item_type = nullptr;
    };
    Frame frame(const Node& n, WalkType& w) {
        const TypeInfo* t = w.info;
        if (n.part == self_part) {
            const auto* base = reinterpret_cast<const std::uint8_t*>(n.object);
            for (const auto& [offset, slot] : w.references) prefetch_target(base + offset);
        }
        return {n, &w, t->count ? t->count(*n.object) : 0, 0, nullptr};
    }

    bool next_child(Frame& f, Node& child) {
        const Node& n = f.node;
        std::size_t& next = f.next;
        const Object& o = *n.object;
        Object& mo = const_cast<Object&>(o);
        const WalkType& w = *f.type;
        const TypeInfo& t = *w.info;
        if (n.part == self_part) {
            if (t.kind == TypeKind::record) {
                // References come first in layout order.
                const auto* base = reinterpret_cast<const std::uint8_t*>(&o);
                while (next < w.references.size()) {
                    const auto& [offset, slot] = w.references[next++];
                    if (Object* target = slot->get_ref(base + offset)) {
                        child = {target, self_part};
                        return true;
                    }
                }
                return false;
            }
            if (has_area(t.kind)) {
                if (next++ != 0) return false;
                child = {&o, area_part};
                return true;
            }
            if (!is_list(t.kind)) return false;
            const std::size_t count = f.count;
            if (count == 0) return false;
            // active, first_element, and for a two-way list last_element.
            const std::size_t slots = t.kind == TypeKind::sorted_two_way_list ? 3 : 2;
            if (next >= slots) return false;
            const std::size_t k = next++;
            const std::size_t cell =
                k == 0 ? active_cell(read_int(o, w.index, 0), count) : k == 1 ? 0 : count - 1;
            child = {&o, static_cast<std::int32_t>(cell)};
            return true;
        }
        if (n.part == area_part) {
            if (!t.element.is_reference()) return false;
            const std::size_t count = f.count;
            while (next < count) {
                if (next + prefetch_distance < count)
                    prefetch_object(raw_target(t.element_address(mo, next + prefetch_distance)), f.item_type);
                // Half way there the item's own memory has come: ask for
                // what the walk reads of it next, its references' targets.
                if (next + prefetch_distance / 2 < count)
                    if (const WalkType* w =
                            prefetch_children(t.element.get_ref(t.element_address(mo, next + prefetch_distance / 2))))
                        f.item_type = w;
                if (Object* target = t.element.get_ref(t.element_address(mo, next++))) {
                    child = {target, self_part};
                    return true;
                }
            }
            return false;
        }
        // A cell: item (references only), right, and for a two-way cell left.
        const std::size_t k = static_cast<std::size_t>(n.part);
        const std::size_t count = f.count;
        const bool references = t.element.is_reference();
        const bool two_way = t.kind == TypeKind::sorted_two_way_list;
        for (;;) {
            const std::size_t step = next++ + (references ? 0 : 1);
            if (step == 0) {
                if (Object* target = t.element.get_ref(t.element_address(mo, k))) {
                    child = {target, self_part};
                    return true;
                }
            } else if (step == 1) {
                if (k + 1 < count) {
                    child = {&o, static_cast<std::int32_t>(k + 1)};
                    return true;
                }
            } else if (step == 2 && two_way) {
                if (k > 0) {
                    child = {&o, static_cast<std::int32_t>(k - 1)};
                    return true;
                }
            } else {
                return false;
            }
        }
    }

    // Puts a node just discovered in the order at once when it has no
    // children, or only the area of a container of basic items (a string's
    // characters): most nodes of a graph are such, and need no frame.
    // False when the node has children to walk.
    bool put_leaf(const Node& n, WalkType& w) {
        const TypeInfo& t = *w.info;
        if (n.part == self_part) {
            if (t.kind == TypeKind::record) {
                if (!w.references.empty()) return false;
            } else if (has_area(t.kind)) {
                if (t.element.is_reference()) return false;
                // The area is reached first from its owner, and has no
                // children of its own.
                const Node area{n.object, area_part, w.number};
                WalkType* area_type = nullptr;
                discover(area, &w, area_type);
                order_.push(area.object, area.part, area.type);
            } else if (is_list(t.kind)) {
                if (t.count(*n.object) != 0) return false;
            }
            order_.push(n.object, n.part, w.number);
            return true;
        }
        // `w`: a part's owner type.
        if (n.part == area_part && !t.element.is_reference()) {
            order_.push(n.object, n.part, w.number);
            return true;
        }
        return false;
    }

    // Each type of a reached object, and of the parts of reached containers,
    // once.
    void note_type(WalkType& w, bool part) {
        if (w.number >= noted_.size()) noted_.resize(w.number + 1, 0);
        const std::uint8_t bit = part ? 2 : 1;
        if (noted_[w.number] & bit) return;
        noted_[w.number] |= bit;
        reached_types_.emplace_back(w.info, part);
    }

    // Gives the node its identity the first time it is reached (its type's
    // facts in `type`); false when it was reached before. `owner`: the type
    // of the node on top of the stack, whose part a part node is.
    bool discover(const Node& n, WalkType* owner, WalkType*& type) {
        const Object& o = *n.object;
        if (n.part == self_part) {
            if (const std::uint32_t mark = mark_of(o); mark != 0) {
                // A part of a shared-out walk takes what the parts walked
                // before it in turn hold as reached before.
                if (whole_ != nullptr) {
                    if ((mark >> Identities::band_shift) > band_) throw WalkConflict();
                    return false;
                }
                // Reached before, unless another store's band holds it.
                if (shared_ && (mark < offset_ + first_ || mark >= offset_ + next_)) throw SharedObjects();
                return false;
            }
            WalkType& w = walk_type(o);
            type = &w;
            const TypeInfo& t = *w.info;
            std::uint64_t extra = 0;
            if (has_area(t.kind)) extra = 1;
            if (is_list(t.kind)) extra = t.count(o);
            if (next_ + 1 + extra > limit_) {
                if (whole_ != nullptr) throw WalkConflict();
                if (shared_) throw SharedObjects();
                fail("Store: too many objects.");
            }
            const auto mark = static_cast<std::uint32_t>(next_ + offset_);
            if (shared_ || whole_ != nullptr) {
                std::uint32_t unmarked = 0;
                if (!__atomic_compare_exchange_n(&o.walk_mark, &unmarked, mark, false, __ATOMIC_RELAXED,
                                                 __ATOMIC_RELAXED)) {
                    if (whole_ == nullptr) throw SharedObjects();
                    // Another part took it meanwhile.
                    if ((unmarked >> Identities::band_shift) > band_) throw WalkConflict();
                    return false;
                }
            } else {
                __atomic_store_n(&o.walk_mark, mark, __ATOMIC_RELAXED);
            }
            just_marked_ = &o;
            next_ += 1 + extra;
            if (is_list(t.kind) && extra > 0) seen_.resize((next_ - first_ + 63) / 64, 0);
            return true;
        }
        // Parts are reached from their owner, whose frame is on top of the
        // stack.
        type = owner;
        note_type(*owner, true);
        if (n.part != area_part) {
            const std::uint64_t bit = (mark_of(o) - offset_) + 1 + static_cast<std::uint64_t>(n.part) - first_;
            std::uint64_t& word = seen_[bit / 64];
            const std::uint64_t mask = std::uint64_t(1) << (bit % 64);
            if (word & mask) return false;
            word |= mask;
        }
        return true;
    }

    void mark_types(const TypeEntry& e, bool part) {
        if (e.index >= marked_.size()) marked_.resize(e.index + 1, 0);
        std::uint8_t& done = marked_[e.index];
        const std::uint8_t bit = part ? 2 : 1;
        if (done & bit) return;
        done |= bit;
        const StaticType* st = part ? e.part : e.self;
        present_[st->id] = true;
        for (std::uint16_t id : part ? e.part_full : e.full) present_[id] = true;
        if (!binary_) return;
        // The binary header also describes the static types of the
        // attributes of every stored object's type.
        for (const LayoutAttribute& a : st->attributes) {
            const auto& array = a.type_array;
            for (std::size_t i = 0; i < array.size(); ++i) {
                const std::uint16_t entry = array[i];
                if (entry == formal_entry || entry == tuple_entry) {
                    ++i;
                    continue;
                }
                if (entry >= 0xFF00) continue;
                present_[entry] = true;
            }
        }
    }

    std::uint64_t first_;
    std::uint64_t next_;
    // Alone, the marks are the identities; in a band, the identities plus
    // the band's offset, and the identities end below the band's size.
    bool shared_ = false;
    std::uint32_t offset_ = 0;
    std::uint64_t limit_ = 0xFFFFFFFFu;
    const TypeTable* types_ = nullptr;
    bool binary_ = false;
    const char* unknown_type_ = "";
    std::optional<model::WalkMarks> guard_;  // no other walk runs meanwhile
    std::vector<Frame> stack_;
    const Object* just_marked_ = nullptr;
    bool order_cleared_ = false;
    Order order_;
    std::vector<bool> present_;
    std::vector<std::uint64_t> seen_;
    std::vector<std::uint8_t> marked_;  // by entry index: 1 type marked, 2 part type marked
    std::vector<std::pair<const TypeInfo*, bool>> reached_types_;
    Identities identities_{0};
    // A part of a shared-out walk: its band, the whole walk (which holds the
    // types), and whether the walk is to stop.
    std::uint32_t band_ = 0;
    Walk* whole_ = nullptr;
    const std::atomic<bool>* stop_ = nullptr;
    std::mutex types_mutex_;                           // of the whole walk's types
    std::vector<std::unique_ptr<WalkType>> walk_types_;  // by number: the whole walk's
    std::vector<std::uint8_t> noted_;                  // by number: 1 as an object's type, 2 as a part's owner
    std::vector<WalkType*> known_;                     // the types this walk met
    std::vector<WalkType*> types_by_info_ = std::vector<WalkType*>(64, nullptr);
    std::pair<const TypeInfo*, const TypeEntry*> cache_[64] = {};
};

// What the record of one node is made of, worked out once per node.
struct RecordPlan {
    const TypeInfo* info;
    const TypeEntry* entry;
    const StaticType* type;
    const std::vector<std::uint16_t>* full;
    std::uint16_t flags;
    bool special;
    std::size_t count;          // items in memory (containers)
    std::size_t stored_count;   // special items as stored
    std::uint32_t code;         // special item code
    std::int32_t cursor;        // lists
    const Identities* identities;  // of the walk's marks
};

[[gnu::always_inline]] inline RecordPlan plan(Walk& walk, const Node& n) {
    const TypeInfo& t = walk.info_of(n);
    const TypeEntry& e = walk.entry_of(n);
    RecordPlan p{};
    p.identities = &walk.identities();
    p.info = &t;
    p.entry = &e;
    p.count = t.count ? t.count(*n.object) : 0;
    if (is_list(t.kind)) p.cursor = Walk::cursor(*n.object, e);
    if (n.part == self_part) {
        p.type = e.self;
        p.full = &e.full;
        return p;
    }
    p.type = e.part;
    p.full = &e.part_full;
    if (p.type->shape == Shape::special) {
        p.special = true;
        p.code = p.type->generic_code;
        p.flags = static_cast<std::uint16_t>(special_flag | (p.code == reference_code ? reference_items_flag : 0));
        // A string's characters are followed by a terminating zero.
        p.stored_count = p.count + (t.kind == TypeKind::string ? 1 : 0);
    }
    return p;
}

// The value of a container's or a cell's layout attribute.
struct Derived {
    std::uint32_t identity = 0;    // references
    std::int32_t integer = 0;      // INTEGER_32
    bool flag = false;             // BOOLEAN
    const void* memory = nullptr;  // a cell's basic item
};

[[gnu::always_inline]] inline Derived derive(const RecordPlan& p, Role role, const Node& n) {
    const Object& o = *n.object;
    Object& mo = const_cast<Object&>(o);
    const TypeInfo& t = *p.info;
    const TypeEntry& e = *p.entry;
    const std::uint32_t base = p.identities->of(mark_of(o));
    const std::size_t count = p.count;
    const std::int32_t cursor = p.cursor;
    const std::size_t k = n.part >= 0 ? static_cast<std::size_t>(n.part) : 0;
    auto cell = [&](std::size_t c) { return base + 1 + static_cast<std::uint32_t>(c); };
    Derived d;
    switch (role) {
        case Role::area: d.identity = base + 1; break;
        case Role::object_comparison: d.flag = read_bool(o, e.object_comparison); break;
        case Role::lower: d.integer = t.kind == TypeKind::map ? 1 : read_int(o, e.lower, 1); break;
        case Role::upper:
            d.integer = t.kind == TypeKind::map ? static_cast<std::int32_t>(count) : read_int(o, e.upper, 0);
            break;
        case Role::width: d.integer = read_int(o, e.width, 0); break;
        case Role::height: d.integer = read_int(o, e.height, 0); break;
        case Role::count: d.integer = static_cast<std::int32_t>(count); break;
        case Role::internal_hash_code: d.integer = 0; break;
        case Role::before: d.flag = cursor <= 0; break;
        case Role::after: d.flag = cursor > 0 && static_cast<std::size_t>(cursor) > count; break;
        case Role::active: d.identity = count ? cell(Walk::active_cell(cursor, count)) : 0; break;
        case Role::first_element: d.identity = count ? cell(0) : 0; break;
        case Role::last_element: d.identity = count ? cell(count - 1) : 0; break;
        case Role::sublist: d.identity = 0; break;
        case Role::item:
            if (t.element.is_reference())
                d.identity = marked_identity(t.element.get_ref(t.element_address(mo, k)), *p.identities);
            else
                d.memory = t.element_address(mo, k);
            break;
        case Role::right: d.identity = k + 1 < count ? cell(k + 1) : 0; break;
        case Role::left: d.identity = k > 0 ? cell(k - 1) : 0; break;
        case Role::field: break;
    }
    return d;
}

// The item bytes of a special of basic items; a string's area ends in a
// zero byte that is not in memory.
const std::uint8_t* items_memory(const Node& n, const RecordPlan& p) {
    if (p.count == 0) return nullptr;
    return static_cast<const std::uint8_t*>(p.info->element_address(const_cast<Object&>(*n.object), 0));
}

// What the writers of both kinds share: the records in the walk's order, and
// the values of a record's attributes. A writer gives `record (node)`,
// `identity (number)` and `value (code, memory)`; the kinds differ in how a
// record's parts are written, not in which parts and in what order.
template <class Writer>
class RecordWriter {
protected:
    explicit RecordWriter(Walk& walk) : walk_(walk) {}

    // The records from `first` to before `last` in the walk's order, asking
    // for the memory of an object a little ahead of its record.
    void each_record(std::size_t first, std::size_t last) {
        const auto& order = walk_.order();
        for (std::size_t i = first; i < last; ++i) {
            if (i + prefetch_distance < last) walk_.prefetch_record(order[i + prefetch_distance]);
            if (i + prefetch_distance / 2 < last) walk_.prefetch_record_targets(order[i + prefetch_distance / 2]);
            writer().record(order[i]);
        }
    }

    // The value of one attribute of node n's record: a field's identity or
    // value, or what a container's or a cell's layout attribute derives.
    void attribute(const RecordPlan& p, const Node& n, const LayoutAttribute& a) {
        Writer& w = writer();
        if (a.role == Role::field) {
            const void* slot = a.field->address_in(*n.object);
            if (a.code == reference_code)
                w.identity(walk_.identity_of(a.field->slot.get_ref(slot)));
            else
                w.value(a.code, slot);
            return;
        }
        const Derived d = derive(p, a.role, n);
        if (a.code == reference_code)
            w.identity(d.identity);
        else if (d.memory != nullptr)
            w.value(a.code, d.memory);
        else if (a.code == static_cast<std::uint32_t>(TypeCode::BOOLEAN))
            w.value(a.code, &d.flag);
        else
            w.value(a.code, &d.integer);
    }

    // How many types the header describes: those the walk reached.
    std::size_t described_count() const {
        std::size_t described = 0;
        for (bool p : walk_.present()) described += p;
        return described;
    }

    // Each type the header describes, by id.
    template <class Describe>
    void each_described_type(const TypeTable& types, Describe&& describe) const {
        const auto& present = walk_.present();
        for (std::size_t id = 0; id < present.size(); ++id)
            if (present[id]) describe(*types.by_id(static_cast<std::uint16_t>(id)));
    }

    Walk& walk_;

private:
    Writer& writer() { return static_cast<Writer&>(*this); }
};

// ---------------------------------------------------------------------------
// Records made on several threads.
//
// Once the walk has given every object its identity, the bytes of a record
// depend only on its object and the identities: stretches of the walk's
// order are made on threads of their own, each into bytes of its own, and
// the calling thread joins them in order, cutting the blocks (independent
// kind) or the chunks (general kind) exactly where one writer going through
// the records in turn would cut them.

// Threads that run the tasks given to them in turn (an urgent one first),
// and tell whoever waits when a task has run.
class Crew {
public:
    // Up to `threads` threads: fewer when the system refuses one.
    explicit Crew(unsigned threads) {
        for (unsigned i = 0; i < threads; ++i) {
            try {
                threads_.emplace_back([this] { run(); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    // Tasks not begun are dropped; those running end first.
    ~Crew() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            tasks_.clear();
        }
        work_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    std::size_t size() const { return threads_.size(); }

    // Runs the task (which throws nothing) on a thread of the crew; `done`
    // becomes true once it has run.
    void add(std::function<void()> task, bool& done, bool urgent = false) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done = false;
            if (urgent)
                tasks_.push_front({std::move(task), &done});
            else
                tasks_.push_back({std::move(task), &done});
        }
        work_.notify_one();
    }
    void wait(const bool& done) {
        std::unique_lock<std::mutex> lock(mutex_);
        ended_.wait(lock, [&] { return done; });
    }
    bool finished(const bool& done) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return done;
    }

private:
    struct Task {
        std::function<void()> run;
        bool* done = nullptr;
    };

    void run() {
        for (;;) {
            Task task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                work_.wait(lock, [&] { return stop_ || !tasks_.empty(); });
                if (stop_) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task.run();
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                *task.done = true;
            }
            ended_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable ended_;
    std::deque<Task> tasks_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

// Graphs of fewer records are made on the calling thread: starting threads
// and joining their bytes costs more than it saves.
constexpr std::size_t threaded_records = 65536;
// Threads that make records at most: past a few, the walk and the joining
// on the calling thread take the time.
constexpr unsigned most_encoding_threads = 4;

unsigned encoding_threads(const StoreOptions& options, std::size_t records) {
    if (options.threads != 0) return options.threads;
    if (records < threaded_records) return 1;
    return std::min(usable_processors(), most_encoding_threads);
}

bool Walk::run_parallel(const Object& root, StoreHint& hint, unsigned threads) {
    WalkType& root_type = walk_type(root);
    if (root_type.info->kind != TypeKind::record || mark_of(root) != 0) return false;
    // The root's references in layout order: those shared out, each the
    // start of a part of its own (a few in a row together when there are
    // more than bands), then the others, one part walked last.
    std::vector<std::vector<const Object*>> parts;
    std::vector<std::size_t> sizes;  // records each part added last time
    std::vector<std::vector<std::size_t>> slots;  // the places of its references in the root's layout
    std::vector<const Object*> rest;
    std::vector<std::size_t> rest_slots;
    std::size_t rest_size = 0;
    std::vector<const Object*> starts;
    const auto* base = reinterpret_cast<const std::uint8_t*>(&root);
    const std::size_t shared = std::min<std::size_t>(hint.shared_out, root_type.references.size());
    for (std::size_t k = 0; k < root_type.references.size(); ++k) {
        const auto& [offset, slot] = root_type.references[k];
        const Object* target = slot->get_ref(base + offset);
        // A graph reached before is not walked again.
        if (target == nullptr || target == &root || std::find(starts.begin(), starts.end(), target) != starts.end())
            continue;
        starts.push_back(target);
        if (k >= hint.added.size()) hint.added.resize(k + 1, 0);
        const std::size_t added = hint.added[k];
        if (k < shared) {
            parts.push_back({target});
            sizes.push_back(added);
            slots.push_back({k});
        } else {
            rest.push_back(target);
            rest_slots.push_back(k);
            rest_size += added;
        }
    }
    constexpr std::size_t bands = std::size_t(1) << (32 - Identities::band_shift);
    // Band 0 holds the root, the last band the part walked last.
    constexpr std::size_t most_parts = bands - 2;
    if (parts.size() > most_parts) {
        const std::size_t per = (parts.size() + most_parts - 1) / most_parts;
        std::vector<std::vector<const Object*>> joined;
        std::vector<std::size_t> joined_sizes;
        std::vector<std::vector<std::size_t>> joined_slots;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i % per == 0) {
                joined.emplace_back();
                joined_sizes.push_back(0);
                joined_slots.emplace_back();
            }
            joined.back().push_back(parts[i].front());
            joined_sizes.back() += sizes[i];
            joined_slots.back().push_back(slots[i].front());
        }
        parts = std::move(joined);
        sizes = std::move(joined_sizes);
        slots = std::move(joined_slots);
    }
    if (parts.size() < 2) return false;
    const std::size_t at_once = parts.size();
    if (!rest.empty()) {
        parts.push_back(std::move(rest));
        sizes.push_back(rest_size);
        slots.push_back(std::move(rest_slots));
    }

    Crew crew(std::min<std::size_t>(threads, at_once));
    if (crew.size() == 0) return false;
    std::atomic<bool> stop{false};
    // Each part fills its own stretch of the walk's order, as large as the
    // records it added last time: when none of them changed, the parts'
    // nodes are in place at the end. A part that outgrows its stretch goes
    // on in memory of its own. While the parts fill it, the walk's order
    // holds no node of its own.
    struct Lent {
        Order* order;
        ~Lent() {
            if (order != nullptr) order->truncate(0);
        }
    } lent{&order_};
    std::size_t expected = 1;
    bool known = true;
    for (std::size_t size : sizes) {
        expected += size;
        known = known && size > 0;
    }
    Node* const room = known ? order_.extend(expected) : nullptr;
    std::vector<std::unique_ptr<Walk>> walks;
    for (std::size_t i = 0, at = 0; i < parts.size(); at += sizes[i], ++i) {
        walks.push_back(std::make_unique<Walk>(*this, static_cast<std::uint32_t>(i + 1), stop));
        if (room != nullptr) walks[i]->order_.use(room + at, sizes[i]);
    }
    // The root is the walk's until it is in the order.
    __atomic_store_n(&root.walk_mark, 1u, __ATOMIC_RELAXED);
    just_marked_ = &root;
    // Tasks on the crew refer to the parts' walks: each ends, whatever
    // happens, before the walks go.
    std::unique_ptr<bool[]> done(new bool[parts.size()]());
    struct WaitAll {
        Crew& crew;
        std::vector<const bool*> begun;
        ~WaitAll() { wait(); }
        void wait() {
            for (const bool* d : begun) crew.wait(*d);
            begun.clear();
        }
    } tasks{crew, {}};
    auto on_crew = [&](std::size_t i, std::function<void()> task) {
        tasks.begun.reserve(tasks.begun.size() + 1);
        crew.add(std::move(task), done[i]);
        tasks.begun.push_back(&done[i]);
    };
    auto walk_part = [&](std::size_t i) {
        try {
            walks[i]->run_part(parts[i]);
        } catch (...) {
            // A failure of the walk itself comes again on one thread.
            stop.store(true);
        }
    };
    // The largest parts first, so that no thread is left with a large one
    // at the end while the others wait.
    std::vector<std::size_t> by_size(at_once);
    for (std::size_t i = 0; i < at_once; ++i) by_size[i] = i;
    std::stable_sort(by_size.begin(), by_size.end(), [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
    for (const std::size_t i : by_size) on_crew(i, [&walk_part, i] { walk_part(i); });
    tasks.wait();
    if (!stop.load() && at_once < parts.size()) walk_part(at_once);

    // Identities in the order one walk gives them: the root's, then each
    // part's in turn.
    std::uint64_t next = first_ + 1;
    std::size_t records = 1;
    for (const auto& w : walks) {
        next += w->next_ - 1;
        records += w->order_.size();
    }
    if (stop.load() || next > limit_ || records > 0x7FFFFFFF) {
        // Each part clears the marks it set as it goes.
        for (std::size_t i = 0; i < at_once; ++i) on_crew(i, [&walks, i] { walks[i].reset(); });
        tasks.wait();
        walks.clear();
        clear_mark(root);
        just_marked_ = nullptr;
        return false;
    }
    next = first_ + 1;
    identities_.delta[0] = static_cast<std::uint32_t>(1 - first_);
    for (std::size_t i = 0; i < walks.size(); ++i) {
        const auto band = static_cast<std::uint32_t>(i + 1);
        identities_.delta[band] = static_cast<std::uint32_t>((std::uint64_t(band) << Identities::band_shift) + 1 - next);
        next += walks[i]->next_ - 1;
    }

    // Unless every part's nodes are in place, the parts' orders are joined
    // on the crew. Until every node is in the walk's order, each part keeps
    // clearing its own marks.
    bool in_place = room != nullptr && records == expected;
    for (std::size_t i = 0, at = 0; in_place && i < walks.size(); at += sizes[i], ++i)
        in_place = walks[i]->order_.in(room + at) && walks[i]->order_.size() == sizes[i];
    Order joined;
    Node* into = room;
    if (!in_place) {
        into = joined.extend(records);
        std::size_t at = 0;
        for (std::size_t i = 0; i < walks.size(); ++i) {
            const std::size_t n = walks[i]->order_.size();
            if (n > 0)
                on_crew(i, [from = walks[i]->order_.data(), to = into + at, n] {
                    std::memcpy(static_cast<void*>(to), from, n * sizeof(Node));
                });
            at += n;
        }
        tasks.wait();
        joined.swap(order_);
    }
    order_.truncate(records);
    into[records - 1] = {&root, self_part, root_type.number};
    just_marked_ = nullptr;
    for (const auto& w : walks) {
        for (const auto& r : w->reached_types_) reached_types_.push_back(r);
        w->order_cleared_ = true;
    }
    lent.order = nullptr;
    // What each part added, for the next store: with the first reference of
    // its own.
    for (std::size_t i = 0; i < walks.size(); ++i) {
        for (const std::size_t k : slots[i]) hint.added[k] = 0;
        hint.added[slots[i].front()] = walks[i]->order_.size();
    }
    note_type(root_type, false);
    next_ = next;
    // The parts' memory given back on the crew as well.
    try {
        for (std::size_t i = 0; i < walks.size(); ++i) on_crew(i, [&walks, i] { walks[i].reset(); });
    } catch (...) {
        // The rest goes below.
    }
    tasks.wait();
    return true;
}

// Threads that walk the graph, once its size is known from the last store
// of it: every processor the process may use, up to a few more than make
// its records. Unlike the records, which are joined in turn on the calling
// thread, the parts of a walk are independent and each waits on memory
// object after object: more threads keep more of it coming, and nothing of
// a save reaches the disk before the walk has ended.
constexpr unsigned most_walking_threads = 8;

unsigned walking_threads(const StoreOptions& options, const Object& root) {
    if (options.threads != 0) return options.threads;
    if (last_store(&root).records < threaded_records) return 1;
    return std::min(usable_processors(), most_walking_threads);
}

// Records per stretch: enough stretches to share the work out evenly, each
// large enough that handing it over costs little.
std::size_t stretch_records(const StoreOptions& options, std::size_t records, unsigned threads) {
    if (options.range_records != 0) return options.range_records;
    return std::clamp<std::size_t>(records / (threads * 8), 2048, 16384);
}

// The stretches of a graph, made on a crew at most a few ahead of the one
// being joined. `Bytes`: where a stretch's records are made.
template <class Bytes>
class Stretches {
public:
    Stretches(Crew& crew, std::size_t records, std::size_t per_stretch)
        : crew_(crew),
          records_(records),
          per_(per_stretch),
          count_((records + per_stretch - 1) / per_stretch),
          slots_(2 * crew.size() + 2) {}
    // A stretch begun refers to its slot: after a failure, the stretches
    // still on the crew end first.
    ~Stretches() { wait_begun(); }
    Stretches(const Stretches&) = delete;
    Stretches& operator=(const Stretches&) = delete;

    // `make (bytes, first, last)` makes the records from `first` to before
    // `last` into `bytes` on a thread of the crew; `join (bytes)` takes each
    // stretch's bytes on the calling thread, in order. A stretch that failed
    // is joined up to where it failed, and its failure is then raised.
    template <class Make, class Join>
    void run(Make make, Join join) {
        try {
            for (std::size_t i = 0; i < count_ && i < slots_.size(); ++i) start(i, make);
            for (std::size_t i = 0; i < count_; ++i) {
                Slot& slot = slots_[i % slots_.size()];
                crew_.wait(slot.done);
                join(slot.bytes);
                if (slot.failure) std::rethrow_exception(slot.failure);
                slot.bytes.clear();
                if (i + slots_.size() < count_) start(i + slots_.size(), make);
            }
        } catch (...) {
            // The stretches on the crew refer to `make`.
            wait_begun();
            throw;
        }
    }

    // Once every record is made: the walk's marks cleared on the crew while
    // `meanwhile` runs on the calling thread.
    template <class Meanwhile>
    void clear_marks(Walk& walk, Meanwhile meanwhile) {
        std::vector<Slot> parts(std::min(count_, crew_.size() * 4));
        const std::size_t per = (records_ + parts.size() - 1) / std::max<std::size_t>(parts.size(), 1);
        // The tasks refer to `parts`: waited for whatever happens.
        struct WaitAll {
            Crew& crew;
            std::vector<Slot>& parts;
            ~WaitAll() {
                for (Slot& slot : parts)
                    if (slot.begun) crew.wait(slot.done);
            }
        } wait_all{crew_, parts};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::size_t first = std::min(records_, i * per);
            const std::size_t last = std::min(records_, first + per);
            crew_.add([&walk, first, last] { walk.clear_marks(first, last); }, parts[i].done);
            parts[i].begun = true;
        }
        meanwhile();
        for (Slot& slot : parts) crew_.wait(slot.done);
        walk.order_cleared();
    }

private:
    struct Slot {
        Bytes bytes;
        std::exception_ptr failure;
        bool done = false;
        bool begun = false;
    };

    void wait_begun() {
        for (Slot& slot : slots_)
            if (slot.begun) crew_.wait(slot.done);
    }

    template <class Make>
    void start(std::size_t i, Make& make) {
        Slot& slot = slots_[i % slots_.size()];
        slot.failure = nullptr;
        const std::size_t first = i * per_;
        const std::size_t last = std::min(records_, first + per_);
        crew_.add(
            [&slot, &make, first, last] {
                try {
                    make(slot.bytes, first, last);
                } catch (...) {
                    slot.failure = std::current_exception();
                }
            },
            slot.done);
        slot.begun = true;
    }

    Crew& crew_;
    std::size_t records_;
    std::size_t per_;
    std::size_t count_;
    std::vector<Slot> slots_;
};

// The records from `first` to before `last`, made by a writer of one kind
// into `bytes`. The bytes come back even when a record fails, so that the
// join writes what came before the failure, as one writer would.
template <class Writer, class Bytes>
void make_stretch(Walk& walk, Bytes& bytes, std::size_t first, std::size_t last) {
    Writer writer(walk, std::move(bytes));
    struct GiveBack {
        Bytes& bytes;
        Writer& writer;
        ~GiveBack() { bytes = std::move(writer.out()); }
    } give_back{bytes, writer};
    writer.records(first, last);
}

// ---------------------------------------------------------------------------
// Kind 16.

template <class T>
T load(const std::uint8_t* m) {
    T v;
    std::memcpy(&v, m, sizeof(T));
    return v;
}

// Big-endian words appended to bytes kept aside.
struct BlockBytes {
    std::vector<std::uint8_t>& bytes;
    explicit BlockBytes(std::vector<std::uint8_t>& b) : bytes(b) {}
    void word(std::uint32_t v) {
        bytes.resize(bytes.size() + 4);
        put_be32(bytes.data() + bytes.size() - 4, v);
    }
};

// How the record of an object of one record class is written when the
// pending block has room for all of it: the bytes that every such record
// shares after its identity, then each attribute's value, read at its
// distance from the object's start (a class keeps each attribute at the same
// distance in every object).
struct RecordProgram {
    enum class Op : std::uint8_t { byte, be16, be32, be64, real32, real64, reference, pointer, derived };
    struct Step {
        Op op;
        // Derived values (a container's or a cell's attributes): what they
        // derive from, and how the value is written.
        Role role;
        Op value;
        bool flag;  // a BOOLEAN
        std::uint32_t offset;
        const model::Slot* slot;  // references
    };
    // Steps of one operation in a row, written in one loop.
    struct Run {
        Op op;
        std::uint32_t first, count;
    };
    std::vector<std::uint8_t> shared;
    std::vector<Step> steps;  // in the order written
    std::vector<Run> runs;
    std::size_t most = 0;     // bytes of the record
    bool usable = true;       // false: a value this program cannot write
    // A bit for each byte of the record, set where one of its units begins.
    std::vector<std::uint64_t> starts;
};

// The bytes every record of a type shares: a fixed width for the common
// length, so that copying them is not a call.
inline void copy_shared(std::uint8_t* q, const std::vector<std::uint8_t>& shared) {
    switch (shared.size()) {
        case 6: std::memcpy(q, shared.data(), 6); break;
        case 8: std::memcpy(q, shared.data(), 8); break;
        default: std::memcpy(q, shared.data(), shared.size()); break;
    }
}

// `Out`: a BlockWriter, or UnitBytes for a stretch of records made on a
// thread of its own.
template <class Out>
class IndependentWriter : public RecordWriter<IndependentWriter<Out>> {
    using Base = RecordWriter<IndependentWriter<Out>>;
    using Base::attribute;
    using Base::described_count;
    using Base::each_described_type;
    using Base::each_record;
    using Base::walk_;

public:
    template <class... Arguments>
    explicit IndependentWriter(Walk& walk, Arguments&&... arguments)
        : Base(walk), out_(std::forward<Arguments>(arguments)...) {}

    void header(const TypeTable& types) {
        out_.put_int16(12);
        out_.put_int16(types.static_type_count());
        out_.put_int16(static_cast<std::uint16_t>(described_count()));
        each_described_type(types, [&](const StaticType& st) {
            name(st.class_name);
            out_.put_int32(st.flags);
            out_.put_int16(st.id);
            out_.put_int16(st.generic ? 1 : 0);
            if (st.generic) out_.put_int32(st.generic_code);
            out_.put_int16(static_cast<std::uint16_t>(st.attributes.size()));
            for (const LayoutAttribute& a : st.attributes) {
                name(a.name);
                out_.put_u8(static_cast<std::uint8_t>(a.code >> 24));
                out_.put_int16(static_cast<std::uint16_t>(a.type_array.size()));
                for (std::uint16_t entry : a.type_array) out_.put_int16(entry);
            }
        });
        out_.put_int32(static_cast<std::uint32_t>(walk_.order().size()));
    }

    void records() {
        each_record(0, walk_.order().size());
        out_.end_write();
    }

    // The records from `first` to before `last`.
    void records(std::size_t first, std::size_t last) { each_record(first, last); }
    Out& out() { return out_; }

    // The header and the records, the records made on up to `threads`
    // threads; false, with nothing written, when no thread could start.
    bool write_on(const TypeTable& types, unsigned threads, std::size_t per_stretch) {
        Crew crew(threads);
        if (crew.size() == 0) return false;
        header(types);
        Stretches<UnitBytes> stretches(crew, walk_.order().size(), per_stretch);
        stretches.run(
            [this](UnitBytes& bytes, std::size_t first, std::size_t last) {
                make_stretch<IndependentWriter<UnitBytes>>(walk_, bytes, first, last);
            },
            [this](UnitBytes& bytes) { out_.put_units(bytes.data(), bytes.starts(), bytes.size()); });
        stretches.clear_marks(walk_, [this] { out_.end_write(); });
        return true;
    }

private:
    friend class RecordWriter<IndependentWriter>;

    void name(const std::string& text) {
        out_.put_int16(static_cast<std::uint16_t>(text.size()));
        out_.put_bytes(text.data(), text.size());
    }

    const RecordProgram& program_for(const RecordPlan& p, const Node& n) {
        const Object& o = *n.object;
        const std::uint32_t index = p.entry->index * 2 + (n.part != self_part);
        if (index >= programs_.size()) programs_.resize(index + 1);
        if (programs_[index]) return *programs_[index];
        auto program = std::make_unique<RecordProgram>();
        using Op = RecordProgram::Op;
        BlockBytes shared(program->shared);
        shared.word((std::uint32_t(p.flags) << 16) | p.type->id);
        shared.word(static_cast<std::uint32_t>(p.full->size()));
        if (p.full->size() > 1)
            for (std::uint16_t entry : *p.full) shared.word(entry);
        program->most = 5 + program->shared.size();
        const auto& attributes = p.type->attributes;
        for (std::size_t i = attributes.size(); i-- > 0;) {
            const LayoutAttribute& a = attributes[i];
            const bool field = a.role == Role::field;
            const auto offset =
                field ? static_cast<std::uint32_t>(static_cast<const char*>(a.field->address_in(o)) -
                                                   reinterpret_cast<const char*>(&o))
                      : 0;
            Op op = Op::byte;
            std::size_t size = 1;
            switch (static_cast<TypeCode>(a.code)) {
                case TypeCode::BOOLEAN:
                case TypeCode::CHARACTER_8:
                case TypeCode::INTEGER_8:
                case TypeCode::NATURAL_8: break;
                case TypeCode::INTEGER_16:
                case TypeCode::NATURAL_16: op = Op::be16, size = 2; break;
                case TypeCode::INTEGER_32:
                case TypeCode::NATURAL_32:
                case TypeCode::CHARACTER_32: op = Op::be32, size = 4; break;
                case TypeCode::REAL_32: op = Op::real32, size = 8; break;
                case TypeCode::REAL_64: op = Op::real64, size = 8; break;
                case TypeCode::INTEGER_64:
                case TypeCode::NATURAL_64: op = Op::be64, size = 8; break;
                case TypeCode::POINTER: op = Op::pointer, size = 5; break;
                case TypeCode::REFERENCE: op = Op::reference, size = 5; break;
                default: program->usable = false; break;
            }
            const bool flag = a.code == static_cast<std::uint32_t>(TypeCode::BOOLEAN);
            if (field)
                program->steps.push_back({op, Role::field, op, flag, offset, &a.field->slot});
            else
                program->steps.push_back({Op::derived, a.role, op, flag, 0, nullptr});
            program->most += size;
        }
        for (std::uint32_t i = 0; i < program->steps.size(); ++i) {
            const Op op = program->steps[i].op;
            if (!program->runs.empty() && program->runs.back().op == op)
                ++program->runs.back().count;
            else
                program->runs.push_back({op, i, 1});
        }
        mark_units(*program);
        programs_[index] = std::move(program);
        return *programs_[index];
    }

    // Where the units of a record written at once begin: those that one
    // call of `unit` per value would make.
    static void mark_units(RecordProgram& program) {
        using Op = RecordProgram::Op;
        program.starts.assign((program.most + 63) / 64, 0);
        auto mark = [&](std::size_t at) { program.starts[at / 64] |= std::uint64_t(1) << (at % 64); };
        std::size_t at = 0;
        auto unit = [&](std::size_t n) {
            mark(at);
            at += n;
        };
        unit(1);  // the identity: its width, then its word
        unit(4);
        for (std::size_t i = 0; i < program.shared.size(); i += 4) unit(4);
        for (const RecordProgram::Step& step : program.steps) {
            switch (step.op == Op::derived ? step.value : step.op) {
                case Op::byte: unit(1); break;
                case Op::be16: unit(2); break;
                case Op::be32: unit(4); break;
                case Op::be64:
                case Op::real32:
                case Op::real64: unit(8); break;
                case Op::pointer:
                case Op::reference:
                    unit(1);
                    unit(4);
                    break;
                case Op::derived: break;
            }
        }
        if (at != program.most) program.usable = false;
    }

    // One derived value, as `attribute` writes it.
    static std::uint8_t* put_derived(std::uint8_t* q, const RecordProgram::Step& step, const RecordPlan& p,
                                     const Node& n) {
        using Op = RecordProgram::Op;
        const Derived d = derive(p, step.role, n);
        if (step.value == Op::reference) {
            *q = 4;
            put_be32(q + 1, d.identity);
            return q + 5;
        }
        const auto* m = static_cast<const std::uint8_t*>(
            d.memory ? d.memory : step.flag ? static_cast<const void*>(&d.flag) : static_cast<const void*>(&d.integer));
        switch (step.value) {
            case Op::byte: *q = *m; return q + 1;
            case Op::be16: put_be16(q, load<std::uint16_t>(m)); return q + 2;
            case Op::be32: put_be32(q, load<std::uint32_t>(m)); return q + 4;
            case Op::be64: {
                const auto x = load<std::uint64_t>(m);
                put_be32(q, static_cast<std::uint32_t>(x));
                put_be32(q + 4, static_cast<std::uint32_t>(x >> 32));
                return q + 8;
            }
            case Op::real32: {
                const std::uint64_t bits = widened_real32(load<std::uint32_t>(m));
                std::memcpy(q, &bits, 8);
                return q + 8;
            }
            case Op::real64: std::memcpy(q, m, 8); return q + 8;
            case Op::pointer:
                *q = 4;
                put_be32(q + 1, static_cast<std::uint32_t>(load<std::uintptr_t>(m)));
                return q + 5;
            default: return q;  // not made: references are written above
        }
    }

    // The record of an object of a record class, at once when the pending
    // block has room for it; false when it has not (or when a value needs
    // the general path).
    bool record_at_once(const Node& n, const RecordPlan& p) {
        const Object& o = *n.object;
        const RecordProgram& program = program_for(p, n);
        std::uint8_t* const start = program.usable ? out_.room(program.most) : nullptr;
        if (start == nullptr) return false;
        std::uint8_t* q = start;
        *q = 4;
        put_be32(q + 1, walk_.identity(n));
        q += 5;
        copy_shared(q, program.shared);
        q += program.shared.size();
        const auto* base = reinterpret_cast<const std::uint8_t*>(&o);
        using Op = RecordProgram::Op;
        const RecordProgram::Step* const steps = program.steps.data();
        for (const RecordProgram::Run& run : program.runs) {
            const RecordProgram::Step* step = steps + run.first;
            const RecordProgram::Step* const last = step + run.count;
            switch (run.op) {
                case Op::byte:
                    for (; step != last; ++step) *q++ = base[step->offset];
                    break;
                case Op::be16:
                    for (; step != last; ++step, q += 2) put_be16(q, load<std::uint16_t>(base + step->offset));
                    break;
                case Op::be32:
                    for (; step != last; ++step, q += 4) put_be32(q, load<std::uint32_t>(base + step->offset));
                    break;
                case Op::be64:
                    for (; step != last; ++step, q += 8) {
                        const auto x = load<std::uint64_t>(base + step->offset);
                        put_be32(q, static_cast<std::uint32_t>(x));
                        put_be32(q + 4, static_cast<std::uint32_t>(x >> 32));
                    }
                    break;
                case Op::real32:
                    for (; step != last; ++step, q += 8) {
                        const std::uint64_t bits = widened_real32(load<std::uint32_t>(base + step->offset));
                        std::memcpy(q, &bits, 8);
                    }
                    break;
                case Op::real64:
                    for (; step != last; ++step, q += 8) std::memcpy(q, base + step->offset, 8);
                    break;
                case Op::pointer:
                    for (; step != last; ++step, q += 5) {
                        *q = 4;
                        put_be32(q + 1, static_cast<std::uint32_t>(load<std::uintptr_t>(base + step->offset)));
                    }
                    break;
                case Op::reference:
                    for (; step != last; ++step, q += 5) {
                        *q = 4;
                        put_be32(q + 1, walk_.identity_of(step->slot->get_ref(base + step->offset)));
                    }
                    break;
                case Op::derived:
                    for (; step != last; ++step) q = put_derived(q, *step, p, n);
                    break;
            }
        }
        out_.wrote(static_cast<std::size_t>(q - start), program.starts.data());
        return true;
    }

    void record(const Node& n) {
        const RecordPlan p = plan(walk_, n);
        if (!p.special && record_at_once(n, p)) return;
        out_.put_identity(walk_.identity(n));
        out_.put_word((std::uint32_t(p.flags) << 16) | p.type->id);
        out_.put_word(static_cast<std::uint32_t>(p.full->size()));
        if (p.full->size() > 1)
            for (std::uint16_t entry : *p.full) out_.put_word(entry);
        if (p.special) {
            out_.put_word(static_cast<std::uint32_t>(p.stored_count));
            out_.put_word(static_cast<std::uint32_t>(stored_width(p.code)));
            items(n, p);
            return;
        }
        const auto& attributes = p.type->attributes;
        for (std::size_t i = attributes.size(); i-- > 0;) attribute(p, n, attributes[i]);
    }

    void identity(std::uint32_t v) { out_.put_identity(v); }

    void value(std::uint32_t code, const void* memory) {
        const auto* m = static_cast<const std::uint8_t*>(memory);
        switch (static_cast<TypeCode>(code)) {
            case TypeCode::BOOLEAN:
            case TypeCode::CHARACTER_8:
            case TypeCode::INTEGER_8:
            case TypeCode::NATURAL_8: out_.put_u8(*m); break;
            case TypeCode::INTEGER_16:
            case TypeCode::NATURAL_16: out_.put_int16(load<std::uint16_t>(m)); break;
            case TypeCode::INTEGER_32:
            case TypeCode::NATURAL_32:
            case TypeCode::CHARACTER_32: out_.put_int32(load<std::uint32_t>(m)); break;
            case TypeCode::REAL_32: put_real64_bits(widened_real32(load<std::uint32_t>(m))); break;
            case TypeCode::REAL_64: put_real64_bits(load<std::uint64_t>(m)); break;
            case TypeCode::INTEGER_64:
            case TypeCode::NATURAL_64: out_.put_int64(load<std::uint64_t>(m)); break;
            case TypeCode::POINTER: out_.put_identity(static_cast<std::uint32_t>(load<std::uintptr_t>(m))); break;
            default: fail("Basic store: not an Quenor object.");
        }
    }

    // The REAL_64 of these bits, least significant byte first.
    void put_real64_bits(std::uint64_t bits) {
        std::uint8_t* p = out_.unit(8);
        std::memcpy(p, &bits, 8);
    }

    // Fixed-size encodings of a run of basic items, as many per block as fit.
    template <std::size_t UnitSize, class Encode>
    void run(const std::uint8_t* memory, std::size_t stride, std::size_t count, Encode encode) {
        while (count > 0) {
            std::size_t got;
            std::uint8_t* p = out_.units(UnitSize, count, got);
            for (std::size_t i = 0; i < got; ++i, memory += stride) encode(p + i * UnitSize, memory);
            count -= got;
        }
    }

    void items(const Node& n, const RecordPlan& p) {
        const TypeInfo& t = n.object->type();
        Object& mo = const_cast<Object&>(*n.object);
        if (p.code == reference_code) {
            out_.put_u8(4);
            std::size_t i = 0;
            while (i < p.count) {
                std::size_t got;
                std::uint8_t* q = out_.units(4, p.count - i, got);
                // One run is at most buffer_size bytes: the whole pending
                // block when it starts empty.
                for (std::size_t j = 0; j < got; ++j, ++i) {
                    if (i + prefetch_distance < p.count) prefetch_target(t.element_address(mo, i + prefetch_distance));
                    put_be32(q + 4 * j, walk_.identity_of(t.element.get_ref(t.element_address(mo, i))));
                }
            }
            return;
        }
        const std::uint8_t* m = items_memory(n, p);
        const std::size_t in_memory = p.count;
        const std::size_t stride = model::memory_width(static_cast<TypeCode>(p.code));
        switch (static_cast<TypeCode>(p.code)) {
            case TypeCode::BOOLEAN:
            case TypeCode::CHARACTER_8: {
                // One byte string of count bytes, cut into units of
                // buffer_size bytes.
                std::size_t done = 0;
                do {
                    const std::size_t take = std::min(p.stored_count - done, buffer_size);
                    std::uint8_t* q = take ? out_.unit(take) : nullptr;
                    const std::size_t held = done < in_memory ? std::min(take, in_memory - done) : 0;
                    if (held > 0) std::memcpy(q, m + done, held);
                    if (take > held) std::memset(q + held, 0, take - held);
                    done += take;
                } while (done < p.stored_count);
                break;
            }
            case TypeCode::INTEGER_8:
            case TypeCode::NATURAL_8:
                run<1>(m, stride, p.count, [](std::uint8_t* q, const std::uint8_t* v) { *q = *v; });
                break;
            case TypeCode::INTEGER_16:
            case TypeCode::NATURAL_16:
                run<2>(m, stride, p.count,
                       [](std::uint8_t* q, const std::uint8_t* v) { put_be16(q, load<std::uint16_t>(v)); });
                break;
            case TypeCode::INTEGER_32:
            case TypeCode::NATURAL_32:
            case TypeCode::CHARACTER_32:
                run<4>(m, stride, p.count,
                       [](std::uint8_t* q, const std::uint8_t* v) { put_be32(q, load<std::uint32_t>(v)); });
                break;
            case TypeCode::REAL_32:
            case TypeCode::REAL_64:
                run<8>(m, stride, p.count, [code = p.code](std::uint8_t* q, const std::uint8_t* v) {
                    const std::uint64_t bits = code == static_cast<std::uint32_t>(TypeCode::REAL_32)
                                                   ? widened_real32(load<std::uint32_t>(v))
                                                   : load<std::uint64_t>(v);
                    std::memcpy(q, &bits, 8);
                });
                break;
            case TypeCode::INTEGER_64:
            case TypeCode::NATURAL_64:
                run<8>(m, stride, p.count, [](std::uint8_t* q, const std::uint8_t* v) {
                    const auto x = load<std::uint64_t>(v);
                    put_be32(q, static_cast<std::uint32_t>(x));
                    put_be32(q + 4, static_cast<std::uint32_t>(x >> 32));
                });
                break;
            case TypeCode::POINTER:
                out_.put_u8(4);
                run<4>(m, stride, p.count, [](std::uint8_t* q, const std::uint8_t* v) {
                    put_be32(q, static_cast<std::uint32_t>(load<std::uintptr_t>(v)));
                });
                break;
            default: fail("Basic store: not an Quenor object.");
        }
    }

    Out out_;
    std::vector<std::unique_ptr<RecordProgram>> programs_;  // by type entry
};

// ---------------------------------------------------------------------------
// Kind 7.

// How the record of an object of one record class is written: the
// bytes every such record shares after its identity, then each value,
// copied from its distance from the object's start.
struct GeneralProgram {
    enum class Op : std::uint8_t { copy, pointer, reference };
    struct Step {
        Op op;
        std::uint8_t width;
        std::uint32_t offset;
        const model::Slot* slot;  // references
    };
    // Steps of one operation and width in a row, written in one loop.
    struct Run {
        Op op;
        std::uint8_t width;
        std::uint32_t first, count;
    };
    std::vector<std::uint8_t> shared;
    std::vector<Step> steps;  // in the order written
    std::vector<Run> runs;
    std::size_t bytes = 0;    // of the whole record
    bool usable = true;       // false: a value this program cannot write
};

// `Out`: a PackedWriter, or FlatBytes for a stretch of records made on a
// thread of its own.
template <class Out>
class GeneralWriter : public RecordWriter<GeneralWriter<Out>> {
    using Base = RecordWriter<GeneralWriter<Out>>;
    using Base::attribute;
    using Base::described_count;
    using Base::each_described_type;
    using Base::each_record;
    using Base::walk_;
    using Program = GeneralProgram;

public:
    template <class... Arguments>
    explicit GeneralWriter(Walk& walk, Arguments&&... arguments)
        : Base(walk), out_(std::forward<Arguments>(arguments)...) {}

    void header(const TypeTable& types) {
        out_.put_text(std::to_string(types.static_type_count()) + "\n");
        out_.put_text(std::to_string(described_count()) + "\n");
        each_described_type(types, [&](const StaticType& st) {
            std::string line = std::to_string(st.id) + " " + st.class_name + " " + std::to_string(st.object_size);
            if (st.generic)
                line += " 1 " + std::to_string(static_cast<std::int32_t>(st.generic_code));
            else
                line += " 0";
            out_.put_text(line + "\n");
        });
        out_.template put_le<std::uint32_t>(static_cast<std::uint32_t>(walk_.order().size()));
    }

    void records() {
        each_record(0, walk_.order().size());
        out_.finish();
    }

    // The records from `first` to before `last`.
    void records(std::size_t first, std::size_t last) { each_record(first, last); }
    Out& out() { return out_; }

    // The header and the records, the records made and the chunks packed on
    // up to `threads` threads; false, with nothing written, when no thread
    // could start.
    bool write_on(const TypeTable& types, unsigned threads, std::size_t per_stretch) {
        Crew crew(threads);
        if (crew.size() == 0) return false;
        Chunks chunks(crew, out_.sink());
        {
            GeneralWriter<FlatBytes> head(walk_);
            head.header(types);
            chunks.add(head.out().data(), head.out().size());
        }
        Stretches<FlatBytes> stretches(crew, walk_.order().size(), per_stretch);
        try {
            stretches.run(
                [this](FlatBytes& bytes, std::size_t first, std::size_t last) {
                    make_stretch<GeneralWriter<FlatBytes>>(walk_, bytes, first, last);
                },
                [&chunks](const FlatBytes& bytes) { chunks.add(bytes.data(), bytes.size()); });
        } catch (const StoreError&) {
            // The chunks filled before the failure are written, as one
            // writer going through the records in turn writes them.
            chunks.write_packed();
            throw;
        }
        stretches.clear_marks(walk_, [&chunks] { chunks.finish(); });
        return true;
    }

private:
    friend class RecordWriter<GeneralWriter>;

    // The value stream cut into chunks of buffer_size bytes as it comes,
    // each packed on the crew and written in order. A full chunk is packed
    // only once a byte after it comes, or at the end, as PackedWriter does.
    class Chunks {
    public:
        Chunks(Crew& crew, ByteSink& sink) : crew_(crew), sink_(sink), most_(2 * crew.size() + 2) {
            filling_ = take();
        }
        // A chunk being packed is the crew's until it is done.
        ~Chunks() {
            for (Chunk* c : packing_) crew_.wait(c->done);
        }
        Chunks(const Chunks&) = delete;
        Chunks& operator=(const Chunks&) = delete;

        void add(const std::uint8_t* data, std::size_t n) {
            while (n > 0) {
                if (filling_->length == buffer_size) {
                    pack(filling_);
                    filling_ = take();
                }
                const std::size_t take = std::min(n, buffer_size - filling_->length);
                std::memcpy(filling_->raw.get() + filling_->length, data, take);
                filling_->length += take;
                data += take;
                n -= take;
            }
        }
        // Writes every chunk given to the crew, unless a write failed.
        void write_packed() {
            while (!failed_ && !packing_.empty()) write_first();
        }
        // Writes them all, the last chunk too.
        void finish() {
            write_packed();
            if (filling_->length == 0) return;
            const std::size_t n = pack_chunk(filling_->raw.get(), filling_->length, filling_->block.get());
            filling_->length = 0;
            write_packed_block(sink_, filling_->block.get(), n);
        }

    private:
        struct Chunk {
            std::unique_ptr<std::uint8_t[]> raw = std::make_unique_for_overwrite<std::uint8_t[]>(buffer_size);
            std::unique_ptr<std::uint8_t[]> block =
                std::make_unique_for_overwrite<std::uint8_t[]>(6 + packed_payload_limit);
            std::size_t length = 0;
            std::size_t packed = 0;
            bool done = false;
        };

        Chunk* take() {
            if (idle_.empty()) {
                if (packing_.size() < most_) {
                    all_.push_back(std::make_unique<Chunk>());
                    return all_.back().get();
                }
                write_first();
            }
            Chunk* c = idle_.back();
            idle_.pop_back();
            return c;
        }
        void pack(Chunk* c) {
            crew_.add([c] { c->packed = pack_chunk(c->raw.get(), c->length, c->block.get()); }, c->done, true);
            packing_.push_back(c);
            while (!packing_.empty() && crew_.finished(packing_.front()->done)) write_first();
        }
        void write_first() {
            Chunk* c = packing_.front();
            crew_.wait(c->done);
            packing_.pop_front();
            idle_.push_back(c);
            c->length = 0;
            try {
                write_packed_block(sink_, c->block.get(), c->packed);
            } catch (...) {
                failed_ = true;  // nothing is written after it
                throw;
            }
        }

        Crew& crew_;
        ByteSink& sink_;
        std::size_t most_;  // chunks being packed at most
        std::vector<std::unique_ptr<Chunk>> all_;
        std::deque<Chunk*> packing_;
        std::vector<Chunk*> idle_;
        Chunk* filling_ = nullptr;
        bool failed_ = false;
    };

    const Program& program_for(const RecordPlan& p, const Object& o) {
        const std::uint32_t index = p.entry->index;
        if (index >= programs_.size()) programs_.resize(index + 1);
        if (programs_[index]) return *programs_[index];
        auto program = std::make_unique<Program>();
        auto shared = [&](const void* data, std::size_t n) {
            const auto* b = static_cast<const std::uint8_t*>(data);
            for (std::size_t k = 0; k < n; ++k) program->shared.push_back(b[k]);
        };
        const std::uint32_t word = (std::uint32_t(p.flags) << 16) | p.type->id;
        shared(&word, 4);
        const auto entries = static_cast<std::uint16_t>(p.full->size());
        shared(&entries, 2);
        if (p.full->size() > 1)
            for (std::uint16_t entry : *p.full) shared(&entry, 2);
        program->bytes = 4 + program->shared.size();
        const StaticType& st = *p.type;
        for (std::size_t i = st.canonical.size(); i-- > 0;) {
            const LayoutAttribute& a = st.attributes[st.canonical[i]];
            if (a.role != Role::field) {
                program->usable = false;
                break;
            }
            Program::Step step{Program::Op::copy, 4, 0, nullptr};
            step.offset = static_cast<std::uint32_t>(static_cast<const char*>(a.field->address_in(o)) -
                                                     reinterpret_cast<const char*>(&o));
            if (a.code == reference_code) {
                step.op = Program::Op::reference;
                step.slot = &a.field->slot;
            } else if (a.code == static_cast<std::uint32_t>(TypeCode::POINTER)) {
                step.op = Program::Op::pointer;
            } else {
                step.width = static_cast<std::uint8_t>(stored_width(a.code));
                if (step.width == 0) program->usable = false;
            }
            program->bytes += step.width;
            program->steps.push_back(step);
        }
        for (std::uint32_t i = 0; i < program->steps.size(); ++i) {
            const Program::Step& step = program->steps[i];
            auto& runs = program->runs;
            if (!runs.empty() && runs.back().op == step.op && runs.back().width == step.width)
                ++runs.back().count;
            else
                runs.push_back({step.op, step.width, i, 1});
        }
        programs_[index] = std::move(program);
        return *programs_[index];
    }

    // The record of an object of a record class, at once when the pending
    // chunk has room for all of it; false when it has not (or when a value
    // needs the general path).
    bool record_at_once(const Node& n, const RecordPlan& p) {
        const Object& o = *n.object;
        const Program& program = program_for(p, o);
        std::uint8_t* const start = program.usable ? out_.room(program.bytes) : nullptr;
        if (start == nullptr) return false;
        std::uint8_t* q = start;
        const std::uint32_t identity = walk_.identity(n);
        std::memcpy(q, &identity, 4);
        copy_shared(q + 4, program.shared);
        q += 4 + program.shared.size();
        const auto* base = reinterpret_cast<const std::uint8_t*>(&o);
        const Program::Step* const steps = program.steps.data();
        for (const Program::Run& run : program.runs) {
            const Program::Step* step = steps + run.first;
            const Program::Step* const last = step + run.count;
            switch (run.op) {
                case Program::Op::copy:
                    switch (run.width) {
                        case 1:
                            for (; step != last; ++step) *q++ = base[step->offset];
                            break;
                        case 2:
                            for (; step != last; ++step, q += 2) std::memcpy(q, base + step->offset, 2);
                            break;
                        case 4:
                            for (; step != last; ++step, q += 4) std::memcpy(q, base + step->offset, 4);
                            break;
                        case 8:
                            for (; step != last; ++step, q += 8) std::memcpy(q, base + step->offset, 8);
                            break;
                        default:
                            for (; step != last; ++step, q += run.width) std::memcpy(q, base + step->offset, run.width);
                            break;
                    }
                    break;
                case Program::Op::pointer:
                    for (; step != last; ++step, q += 4) {
                        std::uintptr_t v;
                        std::memcpy(&v, base + step->offset, sizeof v);
                        const auto low = static_cast<std::uint32_t>(v);
                        std::memcpy(q, &low, 4);
                    }
                    break;
                case Program::Op::reference:
                    for (; step != last; ++step, q += 4) {
                        const std::uint32_t id = walk_.identity_of(step->slot->get_ref(base + step->offset));
                        std::memcpy(q, &id, 4);
                    }
                    break;
            }
        }
        out_.wrote(static_cast<std::size_t>(q - start));
        return true;
    }

    void record(const Node& n) {
        const RecordPlan p = plan(walk_, n);
        if (p.info->kind == TypeKind::record && !p.special && record_at_once(n, p)) return;
        out_.template put_le<std::uint32_t>(walk_.identity(n));
        out_.template put_le<std::uint32_t>((std::uint32_t(p.flags) << 16) | p.type->id);
        out_.template put_le<std::uint16_t>(static_cast<std::uint16_t>(p.full->size()));
        if (p.full->size() > 1)
            for (std::uint16_t entry : *p.full) out_.template put_le<std::uint16_t>(entry);
        if (p.special) {
            out_.template put_le<std::uint32_t>(static_cast<std::uint32_t>(p.stored_count));
            out_.template put_le<std::uint32_t>(static_cast<std::uint32_t>(stored_width(p.code)));
            items(n, p);
            return;
        }
        const StaticType& st = *p.type;
        for (std::size_t i = st.canonical.size(); i-- > 0;) attribute(p, n, st.attributes[st.canonical[i]]);
    }

    void identity(std::uint32_t v) { out_.template put_le<std::uint32_t>(v); }

    void value(std::uint32_t code, const void* memory) {
        const std::size_t width = stored_width(code);
        if (width == 0) fail("General store: not an Quenor object.");
        if (code == static_cast<std::uint32_t>(TypeCode::POINTER)) {
            std::uintptr_t v;
            std::memcpy(&v, memory, sizeof v);
            out_.template put_le<std::uint32_t>(static_cast<std::uint32_t>(v));
            return;
        }
        // Values as the machine keeps them: the fixed widths copy without a
        // call.
        switch (width) {
            case 1: return out_.template write_fixed<1>(memory);
            case 2: return out_.template write_fixed<2>(memory);
            case 4: return out_.template write_fixed<4>(memory);
            case 8: return out_.template write_fixed<8>(memory);
            default: return out_.write(memory, width);
        }
    }

    void items(const Node& n, const RecordPlan& p) {
        const TypeInfo& t = n.object->type();
        Object& mo = const_cast<Object&>(*n.object);
        if (p.code == reference_code) {
            // As many identities at a time as the pending chunk has room for.
            std::size_t i = 0;
            while (i < p.count) {
                const std::size_t want = std::min<std::size_t>(p.count - i, 1024);
                std::uint8_t* q = out_.room(want * 4);
                if (q == nullptr) {
                    out_.template put_le<std::uint32_t>(walk_.identity_of(t.element.get_ref(t.element_address(mo, i))));
                    ++i;
                    continue;
                }
                for (std::size_t j = 0; j < want; ++j, ++i) {
                    if (i + prefetch_distance < p.count) prefetch_target(t.element_address(mo, i + prefetch_distance));
                    const std::uint32_t id = walk_.identity_of(t.element.get_ref(t.element_address(mo, i)));
                    std::memcpy(q + 4 * j, &id, 4);
                }
                out_.wrote(want * 4);
            }
            return;
        }
        const std::size_t in_memory = p.count;
        const std::size_t stride = model::memory_width(static_cast<TypeCode>(p.code));
        if (!is_value_code(p.code)) fail("General store: not an Quenor object.");
        if (p.code == static_cast<std::uint32_t>(TypeCode::POINTER)) {
            for (std::size_t i = 0; i < p.count; ++i) value(p.code, t.element_address(mo, i));
            return;
        }
        if (in_memory > 0) out_.write(items_memory(n, p), in_memory * stride);
        // A string's terminating zero.
        for (std::size_t i = in_memory; i < p.stored_count; ++i) out_.template put_le<std::uint8_t>(0);
    }

    Out out_;
    std::vector<std::unique_ptr<Program>> programs_;  // by type entry
};

void write_kind(ByteSink& out, std::uint8_t kind) {
    if (out.write(&kind, 1) < 1) fail("Store: unable to write the kind of storable.");
}

const TypeTable& table_of(const StoreOptions& options) {
    model::register_all_types();
    return options.types ? *options.types : TypeTable::current();
}

// A file of one kind: its kind byte, then the walk of the graph, the types it
// reached (`binary` for the independent kind; `failure`: the message for a
// type that cannot be stored), the header and the records.
template <class Writer>
void store_as(ByteSink& out, const model::Object& root, const StoreOptions& options, std::uint8_t kind, bool binary,
              const char* failure) {
    Walk walk(options);
    Writer writer(walk, out);
    write_kind(out, kind);
    walk.run(root, walking_threads(options, root));
    const TypeTable& types = table_of(options);
    walk.mark_types(types, binary, failure);
    const std::size_t records = walk.order().size();
    if (const unsigned threads = encoding_threads(options, records); threads > 1) {
        walk.resolve_entries();
        if (writer.write_on(types, threads, stretch_records(options, records, threads))) return;
    }
    writer.header(types);
    writer.records();
}

}  // namespace

void independent_store(ByteSink& out, const model::Object& root, const StoreOptions& options) {
    store_as<IndependentWriter<BlockWriter>>(out, root, options, independent_kind, true,
                                             "Basic store: not an Quenor object.");
}

void general_store(ByteSink& out, const model::Object& root, const StoreOptions& options) {
    store_as<GeneralWriter<PackedWriter>>(out, root, options, general_kind, false,
                                          "General store: not an Quenor object.");
}

}  // namespace store
