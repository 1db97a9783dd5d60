#include "model/journal.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/deep.hpp"

namespace model {

namespace {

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

Object& writable(const Object& o) { return const_cast<Object&>(o); }

ObjectValue value_of(const Object& o) {
    ObjectValue v;
    const TypeInfo& t = o.type();
    for (const Attribute& a : t.attributes) {
        if (a.slot.is_reference()) {
            v.field_refs.emplace_back(a.slot.get_ref(a.address_in(o)));
        } else {
            const auto* p = static_cast<const unsigned char*>(a.address_in(o));
            v.fields.insert(v.fields.end(), p, p + memory_width(a.slot.code));
        }
    }
    if (t.is_container()) {
        v.count = t.count(o);
        if (t.element.is_reference()) {
            v.item_refs.reserve(v.count);
            for (std::size_t i = 0; i < v.count; ++i)
                v.item_refs.emplace_back(t.element.get_ref(t.element_address(writable(o), i)));
        } else if (v.count > 0) {
            const auto* p = static_cast<const unsigned char*>(t.element_address(writable(o), 0));
            v.item_bytes.assign(p, p + v.count * memory_width(t.element.code));
        }
    }
    return v;
}

// One cell of a map as it was: a reference or a basic value's bytes.
struct CellValue {
    Ref<Object> ref;
    std::uint64_t bits = 0;
    bool differs = false;
    bool queued = false;
};

constexpr std::uint32_t whole_place = 0xFFFFFFFFu;

// What a mark knows of one object touched since it was opened.
struct Touched {
    Ref<Object> object;
    // Joined the graph after the mark: it has no value at the mark.
    bool fresh = false;
    // Its value at the mark, once a change reached the whole object.
    std::unique_ptr<ObjectValue> whole;
    bool whole_differs = false;
    bool whole_queued = false;
    // A map's cells at the mark, while only single cells changed.
    std::unordered_map<std::uint32_t, CellValue> cells;
};

struct Place {
    const Object* object;
    std::uint32_t where;

    bool operator==(const Place&) const = default;
};

struct Mark {
    std::unordered_map<const Object*, Touched> touched;
    std::vector<Place> queue;  // places whose answer is to be worked out again
    // The places whose answer compared an object (a reference now to another
    // object than at the mark), by that object: its next change asks again.
    std::unordered_map<const Object*, std::vector<Place>> dependents;
    std::size_t differing = 0;
    std::uint64_t evaluations = 0;
};

// ---------------------------------------------------------------------------
// The tree of changes.

struct Segment {
    std::vector<Change> changes;
    // For each change, what the objects only it keeps alive take, as counted
    // in the journal's held bytes (0 while not yet worked out).
    std::vector<std::uint32_t> retained;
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

std::uint64_t registry_size() { return registered_types().size(); }

std::vector<const TypeInfo*> conforming(const TypeInfo& s, const std::vector<const TypeInfo*>& all) {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* t : all)
        if (t->kind != TypeKind::basic && !t->deferred && t->conforms_to(s)) out.push_back(t);
    return out;
}

}  // namespace

struct ChangeJournal::Impl {
    ChangeJournal& journal;
    std::vector<std::unique_ptr<Segment>> segments;
    Position live;
    std::vector<Kept> kept;
    std::vector<std::uint32_t> free_kept;
    std::size_t kept_count = 0;
    std::vector<std::unique_ptr<Mark>> marks;
    std::size_t open_marks = 0;
    struct Settle {
        Ref<Object> holder;
        void (*settle)(Object&, std::uint32_t);
        std::uint32_t where;
    };
    std::vector<Settle> settles;
    std::unordered_map<const TypeInfo*, Closure> closures, exact_closures;
    // Changes recorded or exchanged since their retained objects were last
    // counted. Their count waits until the edit or the restore is complete
    // (while a setter runs, the value it overwrites is still held by its
    // place). Nothing is pruned while one waits: the positions stay valid.
    std::vector<Unsized> unsized;
    // How many kept changes hold each object as their holder: those
    // references are the journal's own, not the graph's.
    std::unordered_map<const Object*, std::uint32_t> holder_refs;

    explicit Impl(ChangeJournal& j) : journal(j) { reset_tree(); }

    // --- recording ---------------------------------------------------------

    void update_recording() {
        journal_detail::recording = journal.root_ && (kept_count > 0 || open_marks > 0);
    }

    void dispose(Change& c) noexcept {
        c.kind->dispose(c);
        if (c.holder) c.holder->release();
        c.holder = nullptr;
    }

    static std::size_t bytes_of(const Change& c) noexcept { return sizeof(Change) + c.kind->held_bytes(c); }

    void settle_all() {
        while (!settles.empty()) {
            std::vector<Settle> now;
            now.swap(settles);
            for (Settle& s : now) s.settle(*s.holder, s.where);
        }
    }

    void record(Change& c) {
        settle_all();
        for (auto& m : marks)
            if (m) capture(*m, *c.holder, c.kind->map_cell, c.where);
        if (kept_count == 0) {
            dispose(c);
            return;
        }
        if (live.length != live.segment->changes.size()) branch();
        live.segment->changes.push_back(c);
        live.segment->retained.push_back(0);
        ++holder_refs[c.holder];
        ++live.length;
        journal.held_bytes_ += bytes_of(c);
        if (c.kind->held_object != nullptr) unsized.push_back({live.segment, live.length - 1});
    }

    void branch() {
        auto s = std::make_unique<Segment>();
        s->parent = live.segment;
        s->parent_length = live.length;
        live = {s.get(), 0};
        segments.push_back(std::move(s));
    }

    // Exchanges one change with its place, as undo or redo. The change then
    // holds what its place held: its retained objects are counted again.
    void apply(Segment& s, std::size_t n) {
        Change& c = s.changes[n];
        for (auto& m : marks)
            if (m) capture(*m, *c.holder, c.kind->map_cell, c.where);
        const std::size_t before = c.kind->held_bytes(c);
        c.kind->exchange(c);
        journal.held_bytes_ = journal.held_bytes_ - before + c.kind->held_bytes(c);
        if (c.kind->held_object != nullptr) {
            journal.held_bytes_ -= std::exchange(s.retained[n], 0);
            unsized.push_back({&s, n});
        }
    }

    // Nothing holds o but one reference and the changes it is the holder of.
    bool held_once(const Object& o) const {
        const std::uint32_t refs = o.reference_count();
        if (refs == 1) return true;
        auto it = holder_refs.find(&o);
        return it != holder_refs.end() && refs == 1 + it->second;
    }

    // What the objects that only the change keeps alive take, estimated. An
    // object counts when nothing else held it as the change was counted:
    // neither the graph nor another change's value, a mark or the program.
    std::uint32_t retained_by(const Change& c) const {
        if (c.kind->held_object == nullptr) return 0;
        const Object* o = c.kind->held_object(c);
        if (o == nullptr || !held_once(*o)) return 0;
        return static_cast<std::uint32_t>(std::min<std::size_t>(estimated_size(*o), UINT32_MAX));
    }

    void count_retained() {
        for (const Unsized& u : unsized) {
            std::uint32_t& counted = u.segment->retained[u.index];
            const std::uint32_t now = retained_by(u.segment->changes[u.index]);
            journal.held_bytes_ = journal.held_bytes_ - counted + now;
            counted = now;
        }
        unsized.clear();
    }

    // The held bytes worked out from scratch, by walking every kept change.
    std::size_t walked_held_bytes() const {
        std::size_t total = 0;
        for (const auto& s : segments)
            for (const Change& c : s->changes) total += bytes_of(c) + retained_by(c);
        return total;
    }

    // --- the tree ------------------------------------------------------------

    void reset_tree() {
        for (auto& s : segments)
            for (Change& c : s->changes) dispose(c);
        segments.clear();
        unsized.clear();
        segments.push_back(std::make_unique<Segment>());
        live = {segments.front().get(), 0};
        kept.clear();
        free_kept.clear();
        kept_count = 0;
        journal.held_bytes_ = 0;
        holder_refs.clear();
    }

    std::uint32_t keep() {
        settle_all();
        std::uint32_t id;
        if (!free_kept.empty()) {
            id = free_kept.back();
            free_kept.pop_back();
        } else {
            id = static_cast<std::uint32_t>(kept.size());
            kept.emplace_back();
        }
        kept[id] = {live, true};
        ++kept_count;
        update_recording();
        return id;
    }

    void release(std::uint32_t id) {
        if (id >= kept.size() || !kept[id].used) return;
        kept[id].used = false;
        free_kept.push_back(id);
        --kept_count;
        prune();
        update_recording();
    }

    // The chain of (segment, length) from p up to the root.
    static std::vector<Position> chain(Position p) {
        std::vector<Position> out;
        while (p.segment != nullptr) {
            out.push_back(p);
            p = {p.segment->parent, p.segment->parent_length};
        }
        return out;
    }

    void restore(std::uint32_t id) {
        if (id >= kept.size() || !kept[id].used) return;
        settle_all();
        const Position target = kept[id].at;
        if (target == live) return;
        const std::vector<Position> from = chain(live), to = chain(target);
        // The lowest segment both chains pass through.
        std::size_t i = 0, j = 0;
        bool met = false;
        for (i = 0; i < from.size() && !met; ++i)
            for (j = 0; j < to.size(); ++j)
                if (from[i].segment == to[j].segment) {
                    met = true;
                    break;
                }
        if (!met) throw std::logic_error("change journal: a kept state lies outside the tree");
        --i;
        // Back to where the chains meet, then forward to the target.
        for (std::size_t k = 0; k < i; ++k)
            for (std::size_t n = from[k].length; n-- > 0;) apply(*from[k].segment, n);
        Segment* common = from[i].segment;
        for (std::size_t n = from[i].length; n-- > to[j].length;) apply(*common, n);
        for (std::size_t n = from[i].length; n < to[j].length; ++n) apply(*common, n);
        for (std::size_t k = j; k-- > 0;)
            for (std::size_t n = 0; n < to[k].length; ++n) apply(*to[k].segment, n);
        live = target;
        note_edit();
        prune();
    }

    // Lets go of the changes that neither the live state nor a kept one
    // needs, and starts the tree at the oldest state still needed.
    void prune() {
        count_retained();
        for (auto& s : segments) {
            s->needed = 0;
            s->alive = false;
        }
        auto need = [](Position p) {
            while (p.segment != nullptr) {
                p.segment->needed = std::max(p.segment->needed, p.length);
                p.segment->alive = true;
                p = {p.segment->parent, p.segment->parent_length};
            }
        };
        need(live);
        for (const Kept& k : kept)
            if (k.used) need(k.at);

        std::vector<std::unique_ptr<Segment>> alive;
        for (auto& s : segments) {
            if (!s->alive) {
                for (std::size_t n = 0; n < s->changes.size(); ++n) forget(*s, n);
                continue;
            }
            for (std::size_t n = s->needed; n < s->changes.size(); ++n) forget(*s, n);
            s->changes.resize(s->needed);
            s->retained.resize(s->needed);
            alive.push_back(std::move(s));
        }
        segments = std::move(alive);

        // The changes before every position still needed are never crossed.
        for (;;) {
            Segment* root = nullptr;
            for (auto& s : segments)
                if (s->parent == nullptr) root = s.get();
            std::size_t first = root->changes.size();
            std::size_t children = 0;
            Segment* child = nullptr;
            for (auto& s : segments)
                if (s->parent == root) {
                    first = std::min(first, s->parent_length);
                    ++children;
                    child = s.get();
                }
            auto positions_in_root = [&](auto&& f) {
                if (live.segment == root) f(live);
                for (Kept& k : kept)
                    if (k.used && k.at.segment == root) f(k.at);
            };
            positions_in_root([&](Position& p) { first = std::min(first, p.length); });
            if (first > 0) {
                for (std::size_t n = 0; n < first; ++n) forget(*root, n);
                root->changes.erase(root->changes.begin(), root->changes.begin() + static_cast<std::ptrdiff_t>(first));
                root->retained.erase(root->retained.begin(),
                                     root->retained.begin() + static_cast<std::ptrdiff_t>(first));
                positions_in_root([&](Position& p) { p.length -= first; });
                for (auto& s : segments)
                    if (s->parent == root) s->parent_length -= first;
            }
            // An empty root with one branch: the branch becomes the root.
            if (!root->changes.empty() || children != 1) break;
            positions_in_root([&](Position& p) { p = {child, 0}; });
            child->parent = nullptr;
            child->parent_length = 0;
            segments.erase(std::find_if(segments.begin(), segments.end(),
                                        [&](const auto& s) { return s.get() == root; }));
        }
    }

    void forget(Segment& s, std::size_t n) noexcept {
        Change& c = s.changes[n];
        journal.held_bytes_ -= bytes_of(c) + s.retained[n];
        auto it = holder_refs.find(c.holder);
        if (it != holder_refs.end() && --it->second == 0) holder_refs.erase(it);
        dispose(c);
    }

    // The objects below o that nothing outside keeps alive, estimated. o
    // and every object walked have one holder, so none is met twice.
    std::size_t estimated_size(const Object& o) const {
        constexpr std::size_t bytes_per_object = 96, bytes_per_item = 8;
        std::size_t bytes = 0;
        std::vector<const Object*> pending{&o};
        while (!pending.empty()) {
            const Object* x = pending.back();
            pending.pop_back();
            const TypeInfo& t = x->type();
            bytes += bytes_per_object + (t.is_container() ? bytes_per_item * t.count(*x) : 0);
            for_each_reference(*x, [&](Object* target) {
                if (held_once(*target)) pending.push_back(target);
            });
        }
        return bytes;
    }

    // --- marks ------------------------------------------------------------

    Mark* mark(std::uint32_t id) { return id < marks.size() ? marks[id].get() : nullptr; }

    std::uint32_t open_mark() {
        settle_all();
        std::uint32_t id = 0;
        while (id < marks.size() && marks[id]) ++id;
        if (id == marks.size()) marks.emplace_back();
        marks[id] = std::make_unique<Mark>();
        ++open_marks;
        update_recording();
        return id;
    }

    void close_mark(std::uint32_t id) {
        if (!mark(id)) return;
        marks[id].reset();
        --open_marks;
        update_recording();
    }

    static CellValue cell_value(const Object& map, std::uint32_t where) {
        const TypeInfo& t = map.type();
        CellValue v;
        const void* place = t.element_address(writable(map), where);
        if (t.element.is_reference())
            v.ref = Ref<Object>(t.element.get_ref(place));
        else
            std::memcpy(&v.bits, place, memory_width(t.element.code));
        return v;
    }

    // The first change of a place since the mark: its value now is its value
    // at the mark.
    void capture(Mark& m, Object& holder, bool map_cell, std::uint32_t where) {
        ask_again(m, holder);
        auto [it, inserted] = m.touched.try_emplace(&holder);
        Touched& t = it->second;
        if (inserted) t.object = Ref<Object>(&holder);
        if (t.fresh) return;
        if (!map_cell || t.whole) {
            if (!t.whole) {
                t.whole = std::make_unique<ObjectValue>(value_of(holder));
                // Cells changed before keep their values at the mark; their
                // answers fold into the whole object's.
                const TypeInfo& type = holder.type();
                const std::size_t width = type.element.is_reference() ? 0 : memory_width(type.element.code);
                for (auto& [index, cell] : t.cells) {
                    if (type.element.is_reference())
                        t.whole->item_refs[index] = cell.ref;
                    else
                        std::memcpy(t.whole->item_bytes.data() + index * width, &cell.bits, width);
                    if (cell.differs) --m.differing;
                }
                t.cells.clear();
            }
            if (!t.whole_queued) {
                t.whole_queued = true;
                m.queue.push_back({&holder, whole_place});
            }
            return;
        }
        auto [cell, new_cell] = t.cells.try_emplace(where);
        if (new_cell) {
            CellValue v = cell_value(holder, where);
            cell->second.ref = std::move(v.ref);
            cell->second.bits = v.bits;
        }
        if (!cell->second.queued) {
            cell->second.queued = true;
            m.queue.push_back({&holder, where});
        }
    }

    // The answers that compared the object are worked out again.
    static void ask_again(Mark& m, const Object& o) {
        if (m.dependents.empty()) return;
        auto found = m.dependents.find(&o);
        if (found == m.dependents.end()) return;
        const std::vector<Place> places = std::move(found->second);
        m.dependents.erase(found);
        for (const Place& p : places) queue(m, p);
    }

    static void queue(Mark& m, const Place& p) {
        auto t = m.touched.find(p.object);
        if (t == m.touched.end()) return;
        bool* queued = nullptr;
        if (p.where == whole_place) {
            if (t->second.whole) queued = &t->second.whole_queued;
        } else {
            auto cell = t->second.cells.find(p.where);
            if (cell != t->second.cells.end()) queued = &cell->second.queued;
        }
        if (queued == nullptr || *queued) return;
        *queued = true;
        m.queue.push_back(p);
    }

    // Objects that joined the graph have no value at the open marks.
    void entered(Object& o) {
        for (auto& m : marks)
            if (m) {
                auto [it, inserted] = m->touched.try_emplace(&o);
                if (inserted) {
                    it->second.object = Ref<Object>(&o);
                    it->second.fresh = true;
                }
            }
    }
};

// ---------------------------------------------------------------------------
// Comparing the graph at a mark with the graph now.

namespace {

// One side of a comparison: an object as it was at the mark.
class AtMark {
public:
    AtMark(const Mark& m, const Object& o) {
        auto it = m.touched.find(&o);
        if (it != m.touched.end() && !it->second.fresh) t_ = &it->second;
    }
    bool touched() const { return t_ != nullptr; }
    const ObjectValue* whole() const { return t_ ? t_->whole.get() : nullptr; }
    const Touched* entry() const { return t_; }

private:
    const Touched* t_ = nullptr;
};

// Compares objects as they were at a mark (x) with objects now (y), pairing
// them as a deep comparison of a copy taken at the mark would.
class Comparison {
public:
    // budget: how many objects the comparison may look at before it gives up
    // and answers "differs" (0: no limit). exact: the places that share an
    // object on both sides are walked too, for changes below them.
    Comparison(ChangeJournal::Impl& journal, const Mark& m, std::size_t budget, bool exact)
        : journal_(journal), mark_(m), budget_(budget), exact_(exact) {
        if (exact_) {
            for (const auto& [o, t] : m.touched)
                if (!t.fresh) {
                    touched_objects_.push_back(o);
                    touched_types_.insert(&o->type());
                }
            std::sort(touched_objects_.begin(), touched_objects_.end());
        }
    }

    // The objects compared are added to `looked_at`.
    void collect(std::vector<const Object*>& looked_at) { collected_ = &looked_at; }

    // x at the mark equals y now.
    bool equal(const Object* x, const Object* y) {
        if (!pair(x, y, nullptr)) return false;
        while (!pending_.empty()) {
            const auto [a, b] = pending_.back();
            pending_.pop_back();
            if (!contents_equal(*a, *b)) return false;
        }
        return true;
    }

private:
    bool rebound(const Object* o) const {
        if (rebound_.empty() || o < rebound_low_ || o > rebound_high_) return false;
        return rebound_.count(o) != 0;
    }

    bool is_touched(const Object* o) const {
        return std::binary_search(touched_objects_.begin(), touched_objects_.end(), o);
    }

    // Whether something touched may lie below an object held by a slot of
    // static type s (exact_type: an object of exactly the type s).
    bool reaches_touched(const TypeInfo* s, bool exact_type) {
        if (s == nullptr) return true;
        auto& cache = exact_type ? reach_exact_ : reach_;
        auto cached = cache.find(s);
        if (cached != cache.end()) return cached->second;
        const auto& below = closure(*s, exact_type);
        bool reaches = false;
        for (const TypeInfo* t : touched_types_)
            if (below.count(t)) {
                reaches = true;
                break;
            }
        cache.emplace(s, reaches);
        return reaches;
    }

    // The same object o on both sides, held by a slot of static type s: a
    // change may hide below it. The static type answers first, without
    // looking at the object.
    bool may_hide_change(const Object& o, const TypeInfo* s) {
        return reaches_touched(s, false) && reaches_touched(&o.type(), true);
    }

    // Every type an object may have somewhere below an object of type s (or
    // of a type conforming to s).
    const std::unordered_set<const TypeInfo*>& closure(const TypeInfo& s, bool exact_type) {
        const std::uint64_t version = registry_size();
        Closure& c = (exact_type ? journal_.exact_closures : journal_.closures)[&s];
        if (c.version == version && version != 0) return c.types;
        const std::vector<const TypeInfo*> all = registered_types();
        c.types.clear();
        std::vector<const TypeInfo*> frontier =
            exact_type ? std::vector<const TypeInfo*>{&s} : conforming(s, all);
        std::unordered_set<const TypeInfo*> seen(frontier.begin(), frontier.end());
        while (!frontier.empty()) {
            const TypeInfo* t = frontier.back();
            frontier.pop_back();
            auto reach = [&](const Slot& slot) {
                if (!slot.is_reference()) return;
                for (const TypeInfo* u : conforming(slot.static_type(), all)) {
                    c.types.insert(u);
                    if (seen.insert(u).second) frontier.push_back(u);
                }
            };
            for (const Attribute& a : t->attributes) reach(a.slot);
            if (t->is_container()) reach(t->element);
        }
        c.version = version;
        return c.types;
    }

    // Pairs x (at the mark) with y (now). `slot_type` is the static type of
    // the slot that holds both when they are one object.
    bool pair(const Object* x, const Object* y, const TypeInfo* slot_type) {
        if (x == nullptr || y == nullptr) return x == y;
        auto [it, inserted] = partners_.try_emplace(x, y);
        if (!inserted) return it->second == y;
        if (x != y) {
            rebound_.insert(x);
            rebound_low_ = std::min(rebound_low_, x);
            rebound_high_ = std::max(rebound_high_, x);
        }
        if (x == y) {
            // One object on both sides: unchanged itself unless touched; below
            // it, changes may hide.
            if (is_touched(x) || (exact_ && may_hide_change(*x, slot_type))) return push(x, y);
            if (!exact_ && AtMark(mark_, *x).touched()) return push(x, y);
            return true;
        }
        if (&x->type() != &y->type()) return false;
        return push(x, y);
    }

    bool push(const Object* x, const Object* y) {
        if (collected_ != nullptr) {
            collected_->push_back(x);
            if (y != x) collected_->push_back(y);
        }
        if (budget_ != 0 && ++looked_at_ > budget_) return false;
        pending_.emplace_back(x, y);
        return true;
    }

    bool contents_equal(const Object& x, const Object& y) {
        const AtMark at(mark_, x);
        const TypeInfo& t = y.type();
        const ObjectValue* was = at.whole();
        std::size_t field_at = 0, ref_at = 0;
        for (const Attribute& a : t.attributes) {
            if (a.slot.is_reference()) {
                const Object* then = was ? was->field_refs[ref_at].get() : a.slot.get_ref(a.address_in(x));
                ++ref_at;
                if (!a.compared) continue;
                if (!pair(then, a.slot.get_ref(a.address_in(y)), &a.slot.static_type())) return false;
            } else {
                const std::size_t n = memory_width(a.slot.code);
                const void* then = was ? static_cast<const void*>(was->fields.data() + field_at) : a.address_in(x);
                field_at += n;
                if (a.compared && std::memcmp(then, a.address_in(y), n) != 0) return false;
            }
        }
        if (!t.is_container()) return true;

        const std::size_t count = t.count(y);
        const Touched* entry = at.entry();
        if ((was ? was->count : t.count(x)) != count) return false;
        const bool refs = t.element.is_reference();
        const TypeInfo* element_type = refs ? &t.element.static_type() : nullptr;
        const std::size_t width = refs ? 0 : memory_width(t.element.code);
        auto now = [&](std::size_t i) { return t.element_address(writable(y), i); };

        if (was) {
            if (!refs) return count == 0 || std::memcmp(was->item_bytes.data(), now(0), count * width) == 0;
            for (std::size_t i = 0; i < count; ++i)
                if (!pair(was->item_refs[i].get(), t.element.get_ref(now(i)), element_type)) return false;
            return true;
        }
        // Live items, with the cells changed since the mark put back.
        std::vector<std::uint32_t> changed;
        if (entry != nullptr) {
            for (const auto& [index, cell] : entry->cells) {
                changed.push_back(index);
                if (refs) {
                    if (!pair(cell.ref.get(), t.element.get_ref(now(index)), element_type)) return false;
                } else if (std::memcmp(&cell.bits, now(index), width) != 0) {
                    return false;
                }
            }
            std::sort(changed.begin(), changed.end());
        }
        if (&x != &y) {
            // Two objects: every other item pairs up too.
            auto then = [&](std::size_t i) { return t.element_address(writable(x), i); };
            auto next_changed = changed.begin();
            for (std::size_t i = 0; i < count; ++i) {
                if (next_changed != changed.end() && *next_changed == i) {
                    ++next_changed;
                    continue;
                }
                if (refs) {
                    if (!pair(t.element.get_ref(then(i)), t.element.get_ref(now(i)), element_type)) return false;
                } else if (std::memcmp(then(i), now(i), width) != 0) {
                    return false;
                }
            }
            return true;
        }
        // One object: the items not changed are the same on both sides; walk
        // below those that may hide a change.
        if (!refs || !exact_ || count == 0) return true;
        const bool below = reaches_touched(element_type, false);
        // Most items share a type: its answer is kept at hand.
        const TypeInfo* last_type = nullptr;
        bool last_reaches = false;
        auto hides_change = [&](const Object& o) {
            const TypeInfo* type = &o.type();
            if (type != last_type) {
                last_type = type;
                last_reaches = reaches_touched(type, true);
            }
            return last_reaches;
        };
        const char* items = static_cast<const char*>(now(0));
        auto next_changed = changed.begin();
        for (std::size_t i = 0; i < count; ++i) {
            if (next_changed != changed.end() && *next_changed == i) {
                ++next_changed;
                continue;
            }
            const Object* o = t.element.get_ref(items + i * sizeof(Object*));
            if (o == nullptr) continue;
            if (!is_touched(o) && !(below && hides_change(*o))) {
                // Left alone: the same object on both sides, unless it was
                // paired with another one elsewhere (a shared object
                // replaced at one of its places).
                if (rebound(o)) return false;
                continue;
            }
            if (!pair(o, o, element_type)) return false;
        }
        return true;
    }

    ChangeJournal::Impl& journal_;
    const Mark& mark_;
    std::size_t budget_;
    bool exact_;
    std::size_t looked_at_ = 0;
    std::vector<const Object*>* collected_ = nullptr;
    std::vector<const Object*> touched_objects_;
    std::unordered_set<const TypeInfo*> touched_types_;
    std::unordered_map<const TypeInfo*, bool> reach_, reach_exact_;
    std::unordered_map<const Object*, const Object*> partners_;
    // Objects at the mark paired with another object now.
    std::unordered_set<const Object*> rebound_;
    const Object* rebound_low_ = reinterpret_cast<const Object*>(UINTPTR_MAX);
    const Object* rebound_high_ = nullptr;
    std::vector<std::pair<const Object*, const Object*>> pending_;
};

// How many objects the answer of Save enabling looks at below one changed
// reference before it counts the reference as changed.
constexpr std::size_t reference_budget = 256;

struct Answer {
    bool differs = false;
    // The objects the answer compared: a change of one of them may change it.
    std::vector<const Object*> depends;
};

// Two objects referred to from one place, the first at the mark and the
// second now.
void compare_references(ChangeJournal::Impl& journal, const Mark& m, const Object* then, const Object* now,
                        Answer& answer) {
    if (then == now) return;
    Comparison c(journal, m, reference_budget, false);
    c.collect(answer.depends);
    if (!c.equal(then, now)) answer.differs = true;
}

Answer whole_answer(ChangeJournal::Impl& journal, const Mark& m, const Object& o, const ObjectValue& was) {
    const TypeInfo& t = o.type();
    Answer answer;
    std::size_t field_at = 0, ref_at = 0;
    for (const Attribute& a : t.attributes) {
        if (a.slot.is_reference()) {
            const Object* then = was.field_refs[ref_at++].get();
            if (a.compared) compare_references(journal, m, then, a.slot.get_ref(a.address_in(o)), answer);
        } else {
            const std::size_t n = memory_width(a.slot.code);
            if (a.compared && std::memcmp(was.fields.data() + field_at, a.address_in(o), n) != 0) return {true, {}};
            field_at += n;
        }
    }
    if (t.is_container()) {
        const std::size_t count = t.count(o);
        if (count != was.count) return {true, {}};
        if (!t.element.is_reference()) {
            if (count > 0 && std::memcmp(was.item_bytes.data(), t.element_address(writable(o), 0),
                                         count * memory_width(t.element.code)) != 0)
                return {true, {}};
        } else {
            for (std::size_t i = 0; i < count; ++i)
                compare_references(journal, m, was.item_refs[i].get(),
                                   t.element.get_ref(t.element_address(writable(o), i)), answer);
        }
    }
    return answer;
}

Answer cell_answer(ChangeJournal::Impl& journal, const Mark& m, const Object& map, std::uint32_t where,
                   const CellValue& was) {
    const TypeInfo& t = map.type();
    const void* place = t.element_address(writable(map), where);
    Answer answer;
    if (t.element.is_reference())
        compare_references(journal, m, was.ref.get(), t.element.get_ref(place), answer);
    else
        answer.differs = std::memcmp(&was.bits, place, memory_width(t.element.code)) != 0;
    return answer;
}

}  // namespace

// ---------------------------------------------------------------------------

ChangeJournal& ChangeJournal::instance() {
    static ChangeJournal journal;
    return journal;
}

ChangeJournal::ChangeJournal() : impl_(new Impl(*this)) {}

std::size_t ChangeJournal::held_bytes() const {
    impl_->count_retained();
    return held_bytes_;
}

std::size_t ChangeJournal::walked_held_bytes() const { return impl_->walked_held_bytes(); }

ChangeJournal::~ChangeJournal() {
    journal_detail::recording = false;
    delete impl_;
}

namespace {

// Sets or clears the journaled flag of every object reachable from root whose
// flag differs, stopping at those that already have it.
template <class Set>
void flag_graph(Object& root, bool on, Set&& set) {
    std::vector<Object*> pending{&root};
    while (!pending.empty()) {
        Object* o = pending.back();
        pending.pop_back();
        if (o->journaled() == on) continue;
        set(*o);
        for_each_reference(*o, [&](Object* target) {
            if (target->journaled() != on) pending.push_back(target);
        });
    }
}

}  // namespace

void ChangeJournal::track(const Ref<Object>& root) {
    impl_->settle_all();
    if (root.get() == root_.get()) return;
    for (auto& m : impl_->marks) m.reset();
    impl_->open_marks = 0;
    impl_->reset_tree();
    ++generation_;
    // The old graph's objects, where something else still holds them, no
    // longer belong to the graph the journal records.
    Ref<Object> old = std::move(root_);
    if (old && old->reference_count() > 1)
        flag_graph(*old, false, [](Object& o) { o.set_journaled(false); });
    old.reset();
    root_ = root;
    if (root_) flag_graph(*root_, true, [](Object& o) { o.set_journaled(true); });
    impl_->update_recording();
}

void journal_record(Change& change) {
    ChangeJournal& j = ChangeJournal::instance();
    if (!j.root_) {
        j.impl_->dispose(change);
        return;
    }
    j.impl_->record(change);
}

void journal_enter_graph(Object& target) {
    ChangeJournal& j = ChangeJournal::instance();
    const bool notify = j.impl_->open_marks > 0;
    flag_graph(target, true, [&](Object& o) {
        o.set_journaled(true);
        if (notify) j.impl_->entered(o);
    });
}

void journal_settle_later(Object& holder, void (*settle)(Object&, std::uint32_t), std::uint32_t where) {
    ChangeJournal& j = ChangeJournal::instance();
    j.impl_->settles.push_back({Ref<Object>(&holder), settle, where});
}

// --- states and marks ----------------------------------------------------------

void journal_detail::release_state(std::uint32_t id) noexcept { ChangeJournal::instance().impl_->release(id); }

void journal_detail::close_mark(std::uint32_t id) noexcept { ChangeJournal::instance().impl_->close_mark(id); }

JournalState JournalState::keep() {
    ChangeJournal& j = ChangeJournal::instance();
    if (!j.root_) return {};
    return JournalState(j.generation_, j.impl_->keep());
}

void JournalState::restore() const {
    if (valid()) ChangeJournal::instance().impl_->restore(id_);
}

JournalMark JournalMark::open() {
    ChangeJournal& j = ChangeJournal::instance();
    if (!j.root_) return {};
    return JournalMark(j.generation_, j.impl_->open_mark());
}

std::uint64_t JournalMark::evaluations() const {
    if (!valid()) return 0;
    const Mark* m = ChangeJournal::instance().impl_->mark(id_);
    return m ? m->evaluations : 0;
}

bool JournalMark::differs() {
    if (!valid()) return false;
    ChangeJournal::Impl& j = *ChangeJournal::instance().impl_;
    j.settle_all();
    Mark& m = *j.mark(id_);
    ++m.evaluations;

    std::vector<Place> queue;
    queue.swap(m.queue);
    for (const Place& p : queue) {
        Touched& t = m.touched.at(p.object);
        if (t.fresh) continue;
        bool* differs = nullptr;
        Answer a;
        if (p.where == whole_place) {
            if (!t.whole) continue;
            t.whole_queued = false;
            a = whole_answer(j, m, *t.object, *t.whole);
            differs = &t.whole_differs;
        } else {
            auto cell = t.cells.find(p.where);
            if (cell == t.cells.end()) continue;  // folded into the whole object's answer
            cell->second.queued = false;
            a = cell_answer(j, m, *t.object, p.where, cell->second);
            differs = &cell->second.differs;
        }
        if (a.differs != *differs) {
            if (a.differs)
                ++m.differing;
            else
                --m.differing;
            *differs = a.differs;
        }
        for (const Object* o : a.depends) {
            std::vector<Place>& places = m.dependents[o];
            if (places.empty() || !(places.back() == p)) places.push_back(p);
        }
    }
    return m.differing > 0;
}

namespace {

// The mark, ready to be asked about o; null when o joined the graph after it
// (it has no value at the mark).
const Mark* asked_about(ChangeJournal::Impl& j, std::uint32_t id, const Object& o) {
    j.settle_all();
    const Mark* m = j.mark(id);
    auto it = m->touched.find(&o);
    return it != m->touched.end() && it->second.fresh ? nullptr : m;
}

}  // namespace

bool JournalMark::changed(const Object& root) {
    if (!valid()) return true;
    ChangeJournal::Impl& j = *ChangeJournal::instance().impl_;
    const Mark* m = asked_about(j, id_, root);
    if (m == nullptr) return true;
    Comparison c(j, *m, 0, true);
    return !c.equal(&root, &root);
}

bool JournalMark::changed(const Object& holder, std::string_view name) {
    const Attribute* a = holder.type().attribute(name);
    if (a == nullptr) throw std::logic_error("JournalMark::changed: no attribute " + std::string(name));
    if (!valid()) return true;
    ChangeJournal::Impl& j = *ChangeJournal::instance().impl_;
    const Mark* mark = asked_about(j, id_, holder);
    if (mark == nullptr) return true;
    const Mark& m = *mark;
    auto it = m.touched.find(&holder);
    const ObjectValue* was = it != m.touched.end() ? it->second.whole.get() : nullptr;
    const TypeInfo& t = holder.type();
    std::size_t field_at = 0, ref_at = 0;
    for (const Attribute& b : t.attributes) {
        const bool this_one = &b == a;
        if (b.slot.is_reference()) {
            const Object* now = b.slot.get_ref(b.address_in(holder));
            const Object* then = was ? was->field_refs[ref_at].get() : now;
            ++ref_at;
            if (!this_one) continue;
            Comparison c(j, m, 0, true);
            return !c.equal(then, now);
        }
        const std::size_t n = memory_width(b.slot.code);
        if (this_one) return was && std::memcmp(was->fields.data() + field_at, b.address_in(holder), n) != 0;
        field_at += n;
    }
    return false;
}

}  // namespace model
