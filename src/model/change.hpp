// One recorded change of a journaled object: what a setter or a container
// operation overwrote, kept so that it can be put back.
//
// A change holds the value that its place does not hold now. Exchanging the
// two undoes the change, and exchanging them again redoes it, so undo and
// redo are one step (`ChangeKind::exchange`). The journal (journal.hpp) keeps
// the changes; setters and containers only build them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace model {

class Object;
struct Change;

// How the changes of one kind are put back and let go.
struct ChangeKind {
    // Exchanges the value the change holds with the live value of its place.
    void (*exchange)(Change& change);
    // Releases what the change holds (its holder is released by the journal).
    void (*dispose)(Change& change) noexcept;
    // The memory the change holds outside itself, in bytes (the objects it
    // holds aside).
    std::size_t (*held_bytes)(const Change& change) noexcept;
    // The place is one cell of a MAP (`Change::where` is its storage index);
    // any other change may touch the whole of its holder.
    bool map_cell = false;
    // Calls visit(object, context) for each object the change holds (none
    // for a kind that holds no objects): what they keep alive may be a whole
    // graph taken out of the campaign, or every tile a resize dropped.
    using HeldVisit = void (*)(const Object& held, void* context);
    void (*held_objects)(const Change& change, HeldVisit visit, void* context) = nullptr;
};

struct Change {
    Object* holder = nullptr;  // retained while the change is kept
    const ChangeKind* kind = nullptr;
    std::uint32_t where = 0;  // a field's byte offset in its holder, or an item's position
    std::uint32_t extra = 0;  // the kind's own (a list's cursor, an item's presence)
    union Value {
        std::uint64_t bits;  // a basic value's bytes
        Object* object;      // a reference, retained
        void* block;         // memory of the kind's own, owned
    } value{0};
};

class ChangeJournal;

namespace journal_detail {
// The live journals, by the number each journaled object carries in its
// reference word (object.hpp): a setter finds the journal of its object
// from the object alone. Number 0 is no journal. A journal takes a free
// number when made and gives it back when it goes; the table holds nothing
// else of the program's.
inline constexpr std::uint32_t journal_numbers = 32;
struct LiveJournal {
    ChangeJournal* journal = nullptr;
    // The journal keeps changes or has marks open: the setters of its
    // objects build and hand over their changes only while this is set.
    bool recording = false;
};
inline LiveJournal live_journals[journal_numbers];

// The number of the journal whose graph objects made on this thread now
// join as they are made (a graph read from a file enters its journal
// without a walk); 0 outside such a reading. Set by `BornJournaled`.
inline constinit thread_local std::uint32_t born_into = 0;
}  // namespace journal_detail

// The journal numbered `journal` records the changes of its objects now.
inline bool journal_recording(std::uint32_t journal) noexcept {
    return journal_detail::live_journals[journal].recording;
}

// Hands the change over to the journal of its holder, which keeps it or
// lets it go.
void journal_record(Change& change);

// `target` was stored into `holder`, an object of a journaled graph: target
// and everything it reaches join that graph's journal.
void journal_enter_graph(const Object& holder, Object& target);

// A reference into the holder was handed out for writing: `settle` (holder,
// where) brings what was written into the graph when the journal next looks.
void journal_settle_later(Object& holder, void (*settle)(Object&, std::uint32_t), std::uint32_t where);

}  // namespace model
