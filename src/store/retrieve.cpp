// The retrieve as a whole: the stages in the order each kind of file needs
// them (type header, records, references left waiting, containers), and the
// release of what a retrieve leaves unreachable or, failing, leaves behind.
// The stages themselves are in the retrieve_*.cpp files; retriever.hpp names
// them.
#include "store/retrieve.hpp"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "model/all_types.hpp"
#include "model/deep.hpp"
#include "model/object_arena.hpp"
#include "store/retriever.hpp"

namespace store {

namespace retrieval {

void fail(const char* message) { store::fail(std::string(message)); }

namespace {
constexpr std::size_t record_bytes_estimate = 52;

// The sizes the tables of the last retrieve on this thread reached. Files
// are read one after another and are mostly about as large as the last: the
// next retrieve reserves as much ahead (within what its own input can
// hold), so that its tables never grow by copying into fresh memory and
// take the blocks the last one left.
struct TableSizes {
    std::size_t specials = 0, cells = 0, item_identities = 0, item_bytes = 0;
};
thread_local TableSizes last_sizes;
}  // namespace

// A failed retrieve leaves nothing behind: the objects made so far may
// refer to each other in cycles, which are broken here.
Retriever::~Retriever() {
    if (done_) {
        remember_sizes();
    } else {
        take_counts_back();
        for (Object* o : objects_) release_references(*o);
    }
    // The counts the table still holds are given up in file order. After a
    // retrieve that kept every record, the graph holds all but the root's,
    // and whole words of the flags say so at once.
    const std::size_t n = objects_.size();
    const std::uint8_t* const flags = object_referenced_.data();
    constexpr std::uint64_t all_handed_over = 0x0202020202020202u;
    for (std::size_t i = 0; i < n;) {
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, flags + i, 8);
            if ((word & all_handed_over) == all_handed_over) {
                i += 8;
                continue;
            }
        }
        if (!(flags[i] & count_handed_over)) objects_[i]->release();
        ++i;
    }
    for (Object* o : kept_) o->release();
}

Ref<Object> Retriever::run() {
    // The records are made one after another, in the order a store of them
    // will visit them again.
    const model::ObjectBatch batch;
    std::uint8_t kind = 0;
    if (source_.read(&kind, 1) <= 0) fail("Retrieve: unable to read type of storable.");
    kind_ = kind;
    switch (kind_) {
        case 6: {
            PackedReader in(source_);
            packed_ = &in;
            basic_records(in.get_le<std::uint32_t>());
            break;
        }
        case 7:
        case 17: {
            PackedReader in(source_);
            packed_ = &in;
            read_general_header();
            const auto count = in.get_le<std::uint32_t>();
            // A record takes at least 10 bytes of the value stream, which
            // packs to as little as an eighth of it.
            reserve_for(count, in.size_hint() * 8 / 10, in.size_hint());
            general_records(count);
            break;
        }
        case 9:
        case 10:
        case 11:
        case 12:
        case 14:
        case 15:
        case 16:
        case 18: {
            BlockReader in(source_);
            block_ = &in;
            if (kind_ <= 11)
                read_independent_header();
            else
                read_binary_header();
            const std::uint32_t count = kind_ <= 10 ? in.get_identity() : in.get_int32();
            // A record takes at least 13 bytes of the value stream.
            reserve_for(count, in.size_hint() / 13, in.size_hint());
            block_records(count);
            correct_mismatches();
            break;
        }
        default: fail("invalid retrieve type");
    }
    if (last_is_object_) root_ = Ref<Object>(objects_.back());
    resolve_pending();
    assemble();
    if (!root_) fail(damaged);
    drop_unreachable();
    done_ = true;
    return root_;
}

// Room for the records that the file says it holds, as far as the rest
// of the input (`remaining` bytes, which can hold `possible` records) can
// hold them. The reader answers for the input: a reader that reads ahead
// is the only one to ask the source.
void Retriever::reserve_for(std::uint32_t count, std::size_t possible, std::size_t remaining) {
    const std::size_t n = std::min<std::size_t>(count, possible);
    objects_.reserve(n);
    object_referenced_.reserve(n);
    identities_.reserve(n + 1);
    // The objects' own memory: a large campaign takes some 52 bytes of it
    // per record of its file (tiles, positions and strings; the cells and
    // specials of containers take none), and less than four times the
    // file's size (a packed file of the general kind is the densest, at a
    // third), so a file that claims more records than it holds reserves no
    // more.
    model::reserve_object_memory(std::min(n * record_bytes_estimate, remaining * 4));
    // Every special and cell is a record; every item takes at least one bit
    // of the input.
    const std::size_t item_bound = remaining * 8;
    specials_.reserve(std::min(last_sizes.specials, n));
    cells_.reserve(std::min(last_sizes.cells, n));
    item_identities_.reserve(std::min(last_sizes.item_identities, item_bound));
    item_bytes_.reserve(std::min(last_sizes.item_bytes, item_bound));
}

void Retriever::remember_sizes() const {
    last_sizes = {specials_.size(), cells_.size(), item_identities_.size(), item_bytes_.size()};
}

void Retriever::release_references(Object& o) {
    const TypeInfo& t = o.type();
    for (const model::Attribute& a : t.attributes)
        if (a.slot.is_reference()) a.slot.put_ref(a.address_in(o), nullptr);
    if (t.is_container() && t.element.is_reference()) t.resize(o, 0);
}

// Records that the root does not reach are dropped; those among them
// that refer to each other in a cycle would otherwise never be freed.
void Retriever::drop_unreachable() {
    if (all_referenced()) return;
    std::size_t reached = 0;
    model::for_each_reachable(root_.get(), [&](const Object&) { ++reached; });
    if (reached == objects_.size()) return;
    take_counts_back();
    std::unordered_set<const Object*> reachable;
    model::for_each_reachable(root_.get(), [&](const Object& o) { reachable.insert(&o); });
    for (Object* o : objects_)
        if (!reachable.count(o)) release_references(*o);
}

}  // namespace retrieval

model::Ref<model::Object> retrieved(ByteSource& in, const TypeTable& types) {
    retrieval::Retriever r(in, types);
    return r.run();
}

model::Ref<model::Object> retrieved(ByteSource& in) {
    model::register_all_types();
    return retrieved(in, TypeTable::current());
}

model::Ref<model::Object> retrieved_plainly(ByteSource& in) {
    model::register_all_types();
    retrieval::Retriever r(in, TypeTable::current(), true);
    return r.run();
}

}  // namespace store
