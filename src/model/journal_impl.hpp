// The change journal's own parts, shared by its three files: the tree of
// kept states (journal.cpp), the marks (journal_mark.cpp) and the comparison
// of a mark with the graph now (journal_compare.cpp). Only they include it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/deep.hpp"
#include "model/journal.hpp"
#include "model/journal_index.hpp"

namespace model {

namespace journal_detail {

// ---------------------------------------------------------------------------
// The value of one object as a whole: its attributes and items, references
// held.

struct ObjectValue {
    std::vector<unsigned char> fields;       // basic attributes, in attribute order
    std::vector<Ref<Object>> field_refs;     // reference attributes, in attribute order
    std::vector<unsigned char> item_bytes;   // basic items
    std::vector<Ref<Object>> item_refs;      // reference items
    std::size_t count = 0;
};

inline Object& writable(const Object& o) { return const_cast<Object&>(o); }

// The value of o as it is now.
ObjectValue value_of(const Object& o);

// One cell of a map as it was: a reference or a basic value's bytes.
struct CellValue {
    Ref<Object> ref;
    std::uint64_t bits = 0;
    bool differs = false;
    bool queued = false;
    // In a map's table of every cell (`Touched::dense`): the cell changed
    // since the mark, and this is its value then.
    bool captured = false;
};

constexpr std::uint32_t whole_place = 0xFFFFFFFFu;
// A place that is one attribute of an object: the bit, and the attribute's
// number in its type's attribute list (never the whole place's value).
constexpr std::uint32_t field_place = 0x80000000u;

// One attribute of an object as it was at a mark, while only single fields
// of the object changed (a tile's owner and controller, not the whole tile).
struct FieldValue {
    std::uint32_t attribute = 0;
    CellValue value;
};

// Where each attribute of a type lies: in the object (a byte offset) and in
// the type's `ObjectValue` (a reference's number among the references, or a
// basic value's first byte).
struct FieldLayout {
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> in_value;
};

// The single attributes of one record captured at a mark. A record's
// attributes change a few at a time (a tile's owner and controller), and
// an edit may touch ten thousand records: the first two are held in place,
// not in memory of their own, and only a record with more spills them all
// to the heap.
class FieldValues {
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    FieldValue* begin() { return spilled_.empty() ? held_ : spilled_.data(); }
    FieldValue* end() { return begin() + size_; }
    const FieldValue* begin() const { return const_cast<FieldValues*>(this)->begin(); }
    const FieldValue* end() const { return const_cast<FieldValues*>(this)->end(); }
    FieldValue& emplace_back(FieldValue&& value) {
        if (size_ < held_count && spilled_.empty()) {
            held_[size_] = std::move(value);
            return held_[size_++];
        }
        if (spilled_.empty()) {
            spilled_.reserve(2 * held_count);
            for (FieldValue& f : held_) spilled_.push_back(std::move(f));
        }
        ++size_;
        return spilled_.emplace_back(std::move(value));
    }

private:
    static constexpr std::size_t held_count = 2;
    FieldValue held_[held_count];
    std::vector<FieldValue> spilled_;
    std::uint32_t size_ = 0;
};

// A map's cells at a mark, while only single cells changed: the values in
// the order first changed, found by cell through the index. Once a large
// share of a map's cells changed (a whole layer written cell by cell), a
// table of every cell instead: a changed cell costs a write in place, not
// an index entry and a list entry.
struct CellValues {
    std::vector<std::pair<std::uint32_t, CellValue>> cells;
    FlatIndex<std::uint32_t> cell_at;
    std::vector<CellValue> dense;
};

// What a mark knows of one object touched since it was opened (that was in
// the graph then).
struct Touched {
    Ref<Object> object;
    // Its value at the mark, once a change reached the whole object. Held
    // apart: most touched objects are cells' maps or records whose single
    // fields changed, and the mark keeps one entry per touched object.
    std::unique_ptr<ObjectValue> whole;
    bool whole_differs = false;
    bool whole_queued = false;
    // A map's changed cells (null until one changed): few objects are maps,
    // and the entries of the many records stay small.
    std::unique_ptr<CellValues> map;
    // Single attributes at the mark, while no change reached the whole
    // object: few, searched in turn.
    FieldValues fields;

    const ObjectValue* whole_value() const { return whole.get(); }
    CellValues& cells() {
        if (!map) map = std::make_unique<CellValues>();
        return *map;
    }
    CellValue* cell(std::uint32_t where) {
        if (!map) return nullptr;
        if (!map->dense.empty())
            return where < map->dense.size() && map->dense[where].captured ? &map->dense[where] : nullptr;
        const std::uint32_t* i = map->cell_at.find(where);
        return i ? &map->cells[*i].second : nullptr;
    }
    // Calls f(storage index, value at the mark) for every changed cell.
    template <class F>
    void for_each_cell(F&& f) {
        if (!map) return;
        if (!map->dense.empty()) {
            for (std::size_t i = 0; i < map->dense.size(); ++i)
                if (map->dense[i].captured) f(static_cast<std::uint32_t>(i), map->dense[i]);
            return;
        }
        for (auto& [where, cell] : map->cells) f(where, cell);
    }
    template <class F>
    void for_each_cell(F&& f) const {
        const_cast<Touched*>(this)->for_each_cell([&](std::uint32_t where, CellValue& cell) {
            f(where, static_cast<const CellValue&>(cell));
        });
    }
    // Attribute number `attribute` at the mark, when it was captured alone.
    const CellValue* field(std::uint32_t attribute) const {
        for (const FieldValue& f : fields)
            if (f.attribute == attribute) return &f.value;
        return nullptr;
    }
    CellValue* field(std::uint32_t attribute) {
        return const_cast<CellValue*>(static_cast<const Touched*>(this)->field(attribute));
    }
};

struct Place {
    const Object* object;
    std::uint32_t where;

    bool operator==(const Place&) const = default;
};

struct Mark {
    // The objects touched since the mark that were in the graph then, in
    // the order first touched, found by address through the index. A deque:
    // an entry is large, and one edit may add ten thousand, which a vector
    // would move again at each growth.
    std::deque<Touched> touched;
    FlatIndex<const Object*> touched_at;
    // The object captured last, and its entry: a layer written cell by cell
    // finds its entry without a look-up per cell.
    const Object* last_touched = nullptr;
    std::uint32_t last_touched_at = 0;
    // The objects that joined the graph after the mark: they have no value
    // at the mark. Held, so that no other object takes their address.
    std::vector<Ref<Object>> fresh;
    // The index covers the first `fresh_indexed` of them and takes in the
    // rest when asked: a layer's objects entering one by one cost an append
    // each, and the index is built once, at its full size.
    mutable FlatIndex<const Object*> fresh_at;
    mutable std::size_t fresh_indexed = 0;
    // The size at which the fresh objects are next swept for those that
    // only the marks hold.
    std::size_t sweep_fresh_at = 4096;
    std::vector<Place> queue;  // places whose answer is to be worked out again
    // The places whose answer compared an object (a reference now to another
    // object than at the mark), by that object: its next change asks again.
    std::unordered_map<const Object*, std::vector<Place>> dependents;
    std::size_t differing = 0;
    std::uint64_t evaluations = 0;

    Touched* find(const Object* o) {
        const std::uint32_t* i = touched_at.find(o);
        return i ? &touched[*i] : nullptr;
    }
    const Touched* find(const Object* o) const { return const_cast<Mark*>(this)->find(o); }
    bool is_fresh(const Object* o) const {
        if (fresh_indexed < fresh.size()) {
            fresh_at.reserve(fresh.size());
            for (; fresh_indexed < fresh.size(); ++fresh_indexed)
                fresh_at.try_emplace(fresh[fresh_indexed].get(), static_cast<std::uint32_t>(fresh_indexed));
        }
        return fresh_at.contains(o);
    }
};

// ---------------------------------------------------------------------------
// The tree of changes.

// Deques: the oldest step's changes leave from the front of the root
// segment whenever the history drops a step, which in a vector would move
// every later change (the whole history) each time.
struct Segment {
    std::deque<Change> changes;
    // For each change, what the objects only it keeps alive take, as counted
    // in the journal's held bytes (0 while not yet worked out).
    std::deque<std::uint32_t> retained;
    Segment* parent = nullptr;
    std::size_t parent_length = 0;  // the parent's changes in effect where this segment starts
    // Pruning's scratch.
    std::size_t needed = 0;
    bool alive = false;
};

struct Position {
    Segment* segment = nullptr;
    std::size_t length = 0;

    bool operator==(const Position&) const = default;
};

// A change whose retained objects are to be counted.
struct Unsized {
    Segment* segment;
    std::size_t index;
};

struct Kept {
    Position at;
    bool used = false;
};

// A type's static closure: every type an object can have somewhere below an
// object held by a slot of that static type.
struct Closure {
    std::uint64_t version = 0;
    std::unordered_set<const TypeInfo*> types;
};

// The types of the items of one large container of references, kept from
// one comparison to the next: a comparison that finds none of them touched
// or able to hold something touched need not look at the items one by one.
// Every type of an item is listed; a type listed may have left (a superset
// only makes a comparison walk more).
struct Census {
    // Compared, never followed; the entry goes when another object joins
    // the graph at its address.
    const Object* container = nullptr;
    // Brought up to date from the touched places since this point.
    ChangeJournal::TouchPoint at;
    std::vector<const TypeInfo*> types;
};

struct Answer {
    bool differs = false;
    // The objects the answer compared: a change of one of them may change it.
    std::vector<const Object*> depends;
};

}  // namespace journal_detail

struct ChangeJournal::Impl {
    ChangeJournal& journal;
    std::vector<std::unique_ptr<journal_detail::Segment>> segments;
    journal_detail::Position live;
    std::vector<journal_detail::Kept> kept;
    std::vector<std::uint32_t> free_kept;
    std::size_t kept_count = 0;
    std::vector<std::unique_ptr<journal_detail::Mark>> marks;
    std::size_t open_marks = 0;
    struct Settle {
        Ref<Object> holder;
        void (*settle)(Object&, std::uint32_t);
        std::uint32_t where;
    };
    std::vector<Settle> settles;
    std::unordered_map<const TypeInfo*, journal_detail::Closure> closures, exact_closures;
    // The censuses of the large containers compared lately, oldest first.
    std::vector<journal_detail::Census> censuses;
    static constexpr std::size_t census_from = 4096;
    static constexpr std::size_t census_room = 8;
    std::uint64_t census_passes = 0;
    // The census of o's items, up to date; null when o is no container of
    // references at least `census_from` long.
    const std::vector<const TypeInfo*>* census_of(const Object& o);
    // An object joined the graph: a census kept at its address is of
    // another object that lived there before.
    void joined(const Object& o) {
        if (censuses.empty()) return;
        for (std::size_t i = 0; i < censuses.size(); ++i)
            if (censuses[i].container == &o) {
                censuses.erase(censuses.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    // Changes recorded or exchanged since their retained objects were last
    // counted. Their count waits until the edit or the restore is complete
    // (while a setter runs, the value it overwrites is still held by its
    // place). Nothing is pruned while one waits: the positions stay valid.
    std::vector<journal_detail::Unsized> unsized;
    // How many kept changes hold each object as their holder: those
    // references are the journal's own, not the graph's.
    journal_detail::FlatIndex<const Object*> holder_refs;
    // The holder of the change recorded last and its count there: a
    // record's fields are set one after another (a tile's owner, then its
    // controller), so one look-up serves them all. Cleared whenever a key
    // leaves, which may move the counts.
    const Object* last_holder = nullptr;
    std::uint32_t* last_holder_count = nullptr;
    // The record of touched places (`ChangeJournal::touched_since`): a ring
    // of the last `touch_capacity` touches, the count of every touch noted,
    // and the epoch, which moves on whenever recording stops.
    static constexpr std::size_t touch_capacity = std::size_t{1} << 17;
    std::vector<ChangeJournal::Touch> touches;
    std::uint64_t touch_count = 0;
    std::uint64_t touch_epoch = 1;
    bool recording_now = false;
    // The changes let go of while retiring (`ChangeJournal::set_retiring`),
    // oldest first. They still hold their holders and values, and their
    // holders still count in `holder_refs`, so that an object they hold is
    // not taken for one that only a kept change holds.
    bool retiring = false;
    std::vector<Change> retired;
    static constexpr std::size_t retired_room_kept = 4096;
    void note_touch(const Change& c) {
        if (touches.empty()) touches.resize(touch_capacity);
        touches[static_cast<std::size_t>(touch_count % touch_capacity)] = {c.holder, c.where, c.kind->map_cell};
        ++touch_count;
    }

    explicit Impl(ChangeJournal& j) : journal(j) { reset_tree(); }

    // --- the tree of kept states (journal.cpp) --------------------------------

    static std::size_t bytes_of(const Change& c) noexcept { return sizeof(Change) + c.kind->held_bytes(c); }
    void update_recording();
    void dispose(Change& c) noexcept;
    void settle_all();
    void record(Change& c);
    void branch();
    // Exchanges one change with its place, as undo or redo. The change then
    // holds what its place held: its retained objects are counted again.
    void apply(journal_detail::Segment& s, std::size_t n);
    // Nothing holds o but one reference and the changes it is the holder of.
    bool held_once(const Object& o) const;
    // What the objects that only the change keeps alive take, estimated. An
    // object counts when nothing else held it as the change was counted:
    // neither the graph nor another change's value, a mark or the program.
    std::uint32_t retained_by(const Change& c) const;
    void count_retained();
    // The held bytes worked out from scratch, by walking every kept change.
    std::size_t walked_held_bytes() const;
    void reset_tree();
    std::uint32_t keep();
    void release(std::uint32_t id);
    // The chain of (segment, length) from p up to the root.
    static std::vector<journal_detail::Position> chain(journal_detail::Position p);
    void restore(std::uint32_t id);
    // Lets go of the changes that neither the live state nor a kept one
    // needs, and starts the tree at the oldest state still needed.
    void prune();
    void forget(journal_detail::Segment& s, std::size_t n) noexcept;
    // The kept changes' count of holder o goes down by one.
    void drop_holder_ref(const Object* o) noexcept;
    void release_retired() noexcept;
    // The objects below o that nothing outside keeps alive, estimated. o
    // and every object walked have one holder, so none is met twice.
    // `pending` is the walk's scratch, handed in so that a change holding
    // many objects (a resize's dropped tiles) reuses one.
    std::size_t estimated_size(const Object& o, std::vector<const Object*>& pending) const;

    // --- marks (journal_mark.cpp) ---------------------------------------------

    journal_detail::Mark* mark(std::uint32_t id) { return id < marks.size() ? marks[id].get() : nullptr; }
    std::uint32_t open_mark();
    void close_mark(std::uint32_t id);
    static journal_detail::CellValue cell_value(const Object& map, std::uint32_t where);
    // The layout of a type's attributes, worked out at its first use.
    std::unordered_map<const TypeInfo*, journal_detail::FieldLayout> layouts;
    const TypeInfo* last_layout_type = nullptr;
    const journal_detail::FieldLayout* last_layout = nullptr;
    const journal_detail::FieldLayout& layout_of(const Object& o);
    // The number of the attribute that lies `offset` bytes into o, or
    // whole_place when none does.
    std::uint32_t attribute_at(const Object& o, std::uint32_t offset);
    // The first change of a place since the mark: its value now is its value
    // at the mark.
    void capture(journal_detail::Mark& m, Object& holder, const ChangeKind& kind, std::uint32_t where);
    static constexpr std::size_t dense_from = 1024;
    static void make_dense(journal_detail::CellValues& c, std::size_t count);
    // The answers that compared the object are worked out again.
    static void ask_again(journal_detail::Mark& m, const Object& o);
    static void queue(journal_detail::Mark& m, const journal_detail::Place& p);
    // Objects that joined the graph have no value at the open marks.
    void entered(Object& o);
    // Lets go of the fresh objects that nothing but the open marks holds.
    void sweep_fresh(journal_detail::Mark& m);
};

namespace journal_detail {

// Whether the object o, in whole, differs from its value at the mark (was).
Answer whole_answer(ChangeJournal::Impl& journal, const Mark& m, const Object& o, const ObjectValue& was);
// Whether one cell of a map differs from its value at the mark.
Answer cell_answer(ChangeJournal::Impl& journal, const Mark& m, const Object& map, std::uint32_t where,
                   const CellValue& was);
// Whether one attribute of o differs from its value at the mark.
Answer field_answer(ChangeJournal::Impl& journal, const Mark& m, const Object& o, std::uint32_t attribute,
                    const CellValue& was);

}  // namespace journal_detail

}  // namespace model
