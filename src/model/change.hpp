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
    // The object the change holds, if any: what it keeps alive may be a whole
    // graph taken out of the campaign.
    const Object* (*held_object)(const Change& change) noexcept = nullptr;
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

namespace journal_detail {
// A journal tracks a graph and keeps changes: setters of journaled objects
// build and hand over their changes only while this is set.
inline bool recording = false;
// Objects made now are born journaled (a graph read from a file enters the
// journal without a walk).
inline bool born_journaled = false;
}  // namespace journal_detail

inline bool journal_recording() noexcept { return journal_detail::recording; }

// Hands the change over to the journal, which keeps it or lets it go.
void journal_record(Change& change);

// `target` was stored into a journaled object: it and everything it reaches
// become journaled too.
void journal_enter_graph(Object& target);

// A reference into the holder was handed out for writing: `settle` (holder,
// where) brings what was written into the graph when the journal next looks.
void journal_settle_later(Object& holder, void (*settle)(Object&, std::uint32_t), std::uint32_t where);

}  // namespace model
