// The change journal: what the setters and container operations of a tracked
// graph overwrote, so that edits cost what they change.
//
// A journal is an object its owner makes (the owner of an open campaign);
// several live side by side, each tracking one graph at a time. The objects
// of its graph are journaled (`Object::journaled`) and carry its number, so
// a setter finds the journal of its object from the object alone; whatever
// is stored into one of them joins the graph (and leaves any other journal's).
// Each change (change.hpp) holds the value its place does not hold now, so the
// same exchange undoes and redoes it.
//
// Two things are built on the changes:
//
// - States. `JournalState::keep` names the graph as it is now; `restore` puts
//   it back, by exchanging the changes between the live state and the kept
//   one. The changes form a tree: a change made after going back to an older
//   state starts a branch, so every kept state stays reachable. Changes that
//   no kept state needs any more are let go. The undo history is a list of
//   such states.
//
// - Marks. `JournalMark::open` remembers, for every place touched from then
//   on, the value it held at the mark (an object as a whole, or one cell of a
//   map). `differs` tells whether a touched place now holds another value;
//   `changed` whether the part of the graph below an object differs, by value
//   and through every reference, from what it was at the mark. The last saved
//   state is a mark; so are the before-and-after questions of edits.
//
// Writes that bypass setters and container operations (the descriptors' raw
// access) are for filling objects that belong to no graph yet: the object
// store's reading and deep copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "model/object.hpp"

namespace model {

namespace journal_detail {
void release_state(ChangeJournal& journal, std::uint32_t id) noexcept;
void close_mark(ChangeJournal& journal, std::uint32_t id) noexcept;
}  // namespace journal_detail

class ChangeJournal {
public:
    // Takes a free journal number; throws std::length_error when as many
    // journals as there are numbers live already.
    ChangeJournal();
    // The objects of its graph leave it; its states and marks stop being
    // valid.
    ~ChangeJournal();
    ChangeJournal(const ChangeJournal&) = delete;
    ChangeJournal& operator=(const ChangeJournal&) = delete;

    // The journal whose graph holds member, or null.
    static ChangeJournal* of(const Object& member) noexcept;

    // Tracks the graph rooted at root: every object it reaches becomes
    // journaled in this journal (one that belonged to another journal's graph
    // moves to this one). Tracking another graph forgets the kept states and
    // the marks of the one before (their handles see a new generation) and
    // takes the journaled flag off its objects.
    void track(const Ref<Object>& root);
    const Ref<Object>& root() const { return root_; }
    // Changes whenever the journal starts over with another graph; no two
    // journals share one.
    std::uint64_t generation() const { return generation_; }
    // The number its objects carry.
    std::uint32_t number() const { return number_; }

    // The memory the kept changes take, in bytes: the changes, and an
    // estimate of the objects that only they keep alive (a layer an import
    // replaced, a tile a click replaced). A running sum: each change is
    // counted once its edit or restore is complete, and taken off when it is
    // let go, so asking costs what changed since the last answer. An object
    // counts as only a change keeps it when the change is counted.
    std::size_t held_bytes() const;
    // The same figure worked out from scratch by walking every kept change,
    // to check the running sum against.
    std::size_t walked_held_bytes() const;

    // Changes that no kept state needs any more are let go at once, or, while
    // retiring, set aside ("retired") until `release_retired`: letting go of
    // what an edit replaced may be a cascade of releases (whole layers), which
    // the caller then moves out of the moment the states go (an undo point)
    // to a moment of its choosing. Their memory leaves `held_bytes` at once
    // either way. Tracking another graph and the journal's end let the
    // retired ones go too; turning retiring off does not.
    void set_retiring(bool retiring);
    // How many changes wait to be let go.
    std::size_t retired_count() const;
    // Lets go of the retired changes, in the order they were retired.
    void release_retired() noexcept;

    // The places touched from a point on, for work kept in step with the
    // graph (a result that only a few places can change is worked out again
    // for those places alone). Every change the journal records, and every
    // undo or redo of one, notes its holder and place in a bounded record;
    // the record says nothing when it no longer reaches back to the point:
    // the journal tracked another graph, stopped recording meanwhile (its
    // setters then note nothing), or more places were touched than it holds.
    struct TouchPoint {
        std::uint64_t generation = 0;
        std::uint64_t epoch = 0;
        std::uint64_t at = 0;
        bool usable = false;
    };
    struct Touch {
        const Object* holder;  // compared, never followed: it may be gone
        std::uint32_t where;   // a map cell's storage index, or a field's place
        bool map_cell;
    };
    // The point now.
    TouchPoint touch_point() const;
    // Calls visit(touch) for the places touched since `since`, oldest first,
    // and answers true; answers false and visits nothing when the record
    // does not reach back to it. A holder may be met many times.
    template <class Visit>
    bool touched_since(const TouchPoint& since, Visit&& visit) const {
        const Touch* first = nullptr;
        std::size_t count = 0, capacity = 0;
        if (!touched_span(since, first, count, capacity)) return false;
        const std::size_t start = static_cast<std::size_t>(since.at % capacity);
        for (std::size_t i = 0; i < count; ++i) visit(first[(start + i) % capacity]);
        return true;
    }

    // How many times a comparison below a mark passed over the items of a
    // large container by the types they have, without looking at each.
    std::uint64_t census_passes() const;

    struct Impl;

private:
    friend class JournalState;
    friend class JournalMark;
    friend void journal_detail::release_state(ChangeJournal& journal, std::uint32_t id) noexcept;
    friend void journal_detail::close_mark(ChangeJournal& journal, std::uint32_t id) noexcept;
    friend void journal_record(Change& change);
    friend void journal_enter_graph(const Object& holder, Object& target);
    friend void journal_settle_later(Object& holder, void (*settle)(Object&, std::uint32_t), std::uint32_t where);

    // The objects reachable from root join this journal (stopping at those
    // in it already), or leave it (stopping at those not in it).
    void join(Object& root);
    void leave(Object& root);
    bool touched_span(const TouchPoint& since, const Touch*& ring, std::size_t& count,
                      std::size_t& capacity) const;

    Impl* impl_ = nullptr;
    Ref<Object> root_;
    std::uint64_t generation_;
    std::uint32_t number_ = 0;
    std::size_t held_bytes_ = 0;
};

namespace journal_detail {

// What a journal keeps for the graph it tracks, held while the handle
// lives. A handle stops being valid when its journal starts over with
// another graph or goes; what it held went then.
template <void (*LetGo)(ChangeJournal&, std::uint32_t) noexcept>
class Handle {
public:
    Handle() = default;
    Handle(Handle&& other) noexcept
        : generation_(std::exchange(other.generation_, 0)), id_(other.id_), journal_(other.journal_) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            let_go();
            generation_ = std::exchange(other.generation_, 0);
            id_ = other.id_;
            journal_ = other.journal_;
        }
        return *this;
    }
    ~Handle() { let_go(); }

    // It belongs to the graph its journal tracks now.
    bool valid() const { return journal() != nullptr; }

protected:
    Handle(const ChangeJournal& journal, std::uint32_t id)
        : generation_(journal.generation()), id_(id), journal_(journal.number()) {}
    // Its journal, while the handle is valid.
    ChangeJournal* journal() const {
        if (generation_ == 0) return nullptr;
        ChangeJournal* j = live_journals[journal_].journal;
        return j != nullptr && j->generation() == generation_ ? j : nullptr;
    }
    void let_go() noexcept {
        if (ChangeJournal* j = journal()) LetGo(*j, id_);
        generation_ = 0;
    }

    std::uint64_t generation_ = 0;
    std::uint32_t id_ = 0;
    std::uint32_t journal_ = 0;
};
}  // namespace journal_detail

// A state of the tracked graph, kept in the journal while the handle lives.
class JournalState : public journal_detail::Handle<&journal_detail::release_state> {
public:
    JournalState() = default;
    // The graph the journal tracks, as it is now.
    static JournalState keep(ChangeJournal& journal);
    // The graph that holds member, in its journal; not valid when member
    // belongs to no journal's graph.
    static JournalState keep(const Object& member);
    // Brings the tracked graph back to this state (nothing when not valid).
    void restore() const;

private:
    using Handle::Handle;
};

// The values that the places of the tracked graph held when the mark was
// opened, kept from the first change of each place on.
class JournalMark : public journal_detail::Handle<&journal_detail::close_mark> {
public:
    JournalMark() = default;
    static JournalMark open(ChangeJournal& journal);
    // A mark on the graph that holds member, in its journal; not valid when
    // member belongs to no journal's graph.
    static JournalMark open(const Object& member);

    // Some place touched since the mark holds a value other than the one it
    // held then. A reference counts as the same value when the object it
    // refers to now equals, field by field and through its references, the
    // one it referred to (so placing an equal copy changes nothing); objects
    // that joined the graph after the mark count only through the places
    // that refer to them. Costs what was touched since the last answer.
    bool differs();
    // The graph below root (root and everything it reaches) differs, by value
    // and through every reference, from what it was at the mark: the answer
    // of comparing with a deep copy taken at the mark. Walks only what can
    // hold a change. An object that joined the graph after the mark has no
    // earlier value: the answer is then true.
    bool changed(const Object& root);
    // The attribute `name` of holder refers to (or holds) something else, or
    // something that differs, than at the mark.
    bool changed(const Object& holder, std::string_view name);

    // How many times `differs` worked out its answer.
    std::uint64_t evaluations() const;

private:
    using Handle::Handle;
};

// While one lives, the objects this thread makes are born into the journal:
// a graph read from a file for the journal to track needs no walk to join
// it. Everything the thread makes meanwhile must belong to that graph.
class BornJournaled {
public:
    explicit BornJournaled(const ChangeJournal& journal) : was_(journal_detail::born_into) {
        journal_detail::born_into = journal.number();
    }
    ~BornJournaled() { journal_detail::born_into = was_; }
    BornJournaled(const BornJournaled&) = delete;
    BornJournaled& operator=(const BornJournaled&) = delete;

private:
    std::uint32_t was_;
};

}  // namespace model
