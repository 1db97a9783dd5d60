#include "model/deep.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>

#include "model/object_arena.hpp"

namespace model {

// How the walks visit an object of one type. Every object of a type keeps each
// attribute at the same distance from its start (records inherit singly), so
// the plan holds byte offsets instead of calling the attributes' accessors.
struct WalkPlan {
    struct Span {
        std::size_t offset, size;
    };
    struct Reference {
        std::size_t offset;
        const Slot* slot;
        bool compared;
    };
    std::vector<Span> compared_values;  // basic attributes that are part of the value
    std::vector<Span> all_values;       // every basic attribute (a list's cursor too)
    std::vector<Reference> references;
    std::vector<std::size_t> offsets;  // of each attribute, in layout order
    // The type can reach no other object: neither a reference attribute nor
    // reference items. Such an object is a plain value once it is known to be
    // unshared.
    bool leaf = false;
};

namespace {

// A walk holds the marks of the objects it meets, so walks do not nest; walks
// on other threads meet other graphs (those read apart from the campaign).
thread_local bool walk_running = false;

bool basic_slots_equal(TypeCode code, const void* a, const void* b) {
    return std::memcmp(a, b, memory_width(code)) == 0;
}

// Basic items of a container lie contiguously: one comparison or copy for all.
const void* first_item(const TypeInfo& t, const Object& o) { return t.element_address(const_cast<Object&>(o), 0); }

std::size_t offset_in(const Object& o, const Attribute& a) {
    return static_cast<std::size_t>(static_cast<const char*>(a.address_in(o)) - reinterpret_cast<const char*>(&o));
}

// Sorts the spans by offset and joins the ones that touch.
std::vector<WalkPlan::Span> joined(std::vector<WalkPlan::Span> spans) {
    std::sort(spans.begin(), spans.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
    std::vector<WalkPlan::Span> out;
    for (const auto& s : spans) {
        if (!out.empty() && out.back().offset + out.back().size == s.offset)
            out.back().size += s.size;
        else
            out.push_back(s);
    }
    return out;
}

// A type's plan is made once, by whichever walk meets the type first: walks
// of graphs that threads read apart from the open campaign may meet it at
// the same time.
const WalkPlan* known_plan(const TypeInfo& t) {
    return std::atomic_ref<const WalkPlan*>(t.walk_plan).load(std::memory_order_acquire);
}

const WalkPlan& plan_of(const Object& o) {
    const TypeInfo& t = o.type();
    if (known_plan(t) == nullptr) {
        static std::mutex making;
        const std::lock_guard lock(making);
        if (const WalkPlan* made = known_plan(t)) return *made;
        static std::deque<WalkPlan> plans;
        WalkPlan& plan = plans.emplace_back();
        std::vector<WalkPlan::Span> compared, all;
        for (const Attribute& a : t.attributes) {
            const std::size_t offset = offset_in(o, a);
            plan.offsets.push_back(offset);
            if (a.slot.is_reference()) {
                plan.references.push_back({offset, &a.slot, a.compared});
            } else {
                all.push_back({offset, memory_width(a.slot.code)});
                if (a.compared) compared.push_back({offset, memory_width(a.slot.code)});
            }
        }
        plan.compared_values = joined(std::move(compared));
        plan.all_values = joined(std::move(all));
        plan.leaf = plan.references.empty() && !(t.is_container() && t.element.is_reference());
        std::atomic_ref<const WalkPlan*>(t.walk_plan).store(&plan, std::memory_order_release);
        return plan;
    }
#ifndef NDEBUG
    // The offsets hold for every object of the type.
    for (std::size_t i = 0; i < t.attributes.size(); ++i)
        assert(t.walk_plan->offsets[i] == offset_in(o, t.attributes[i]));
#endif
    return *t.walk_plan;
}

const char* base_of(const Object& o) { return reinterpret_cast<const char*>(&o); }
char* base_of(Object& o) { return reinterpret_cast<char*>(&o); }

bool values_equal(const WalkPlan& plan, const Object& x, const Object& y) {
    for (const auto& s : plan.compared_values)
        if (std::memcmp(base_of(x) + s.offset, base_of(y) + s.offset, s.size) != 0) return false;
    return true;
}

void copy_values(const WalkPlan& plan, const Object& from, Object& to) {
    for (const auto& s : plan.all_values) std::memcpy(base_of(to) + s.offset, base_of(from) + s.offset, s.size);
}

// Compares the basic items of two containers of one type; the counts are
// already equal.
bool basic_items_equal(const TypeInfo& t, const Object& x, const Object& y, std::size_t n) {
    return n == 0 || std::memcmp(first_item(t, x), first_item(t, y), n * memory_width(t.element.code)) == 0;
}

void copy_basic_items(const TypeInfo& t, const Object& from, Object& to, std::size_t n) {
    t.resize(to, n);
    if (n > 0) std::memcpy(t.element_address(to, 0), first_item(t, from), n * memory_width(t.element.code));
}

// An object that only one reference anywhere holds is met once by a walk from
// any root (the root aside): it needs no mark to be recognised again.
bool unshared(const Object& o) { return o.reference_count() == 1; }

}  // namespace

WalkMarks::WalkMarks() {
    if (walk_running) throw std::logic_error("object graph walk started inside another walk");
    walk_running = true;
}

WalkMarks::~WalkMarks() {
    for (const Object* o : marked_) o->walk_mark = 0;
    walk_running = false;
}

void WalkMarks::mark(const Object* o, std::uint32_t value) {
    assert(value != 0);
    o->walk_mark = value;
    marked_.push_back(o);
}

bool standard_is_equal(const Object& a, const Object& b) {
    const TypeInfo& t = a.type();
    if (&t != &b.type()) return false;
    for (const Attribute& attr : t.attributes) {
        if (!attr.compared) continue;
        const void* sa = attr.address_in(a);
        const void* sb = attr.address_in(b);
        if (attr.slot.is_reference()) {
            if (attr.slot.get_ref(sa) != attr.slot.get_ref(sb)) return false;
        } else if (!basic_slots_equal(attr.slot.code, sa, sb)) {
            return false;
        }
    }
    if (!t.is_container()) return true;
    const std::size_t n = t.count(a);
    if (n != t.count(b)) return false;
    if (n == 0) return true;
    if (!t.element.is_reference()) return basic_items_equal(t, a, b, n);
    Object& ma = const_cast<Object&>(a);
    Object& mb = const_cast<Object&>(b);
    for (std::size_t i = 0; i < n; ++i)
        if (t.element.get_ref(t.element_address(ma, i)) != t.element.get_ref(t.element_address(mb, i))) return false;
    return true;
}

namespace {

// Items of a container of references lie in a vector of counted pointers.
static_assert(sizeof(Ref<Object>) == sizeof(Object*));

// How far ahead of the item being visited a walk through a container of
// references asks for the next items' objects: the walks are bound by the
// memory latency of objects spread over the heap.
constexpr std::size_t prefetch_distance = 8;

// A walk goes depth first with a stack of its own (graphs may be deep) and
// finishes each object's references while the object is still in the cache.
struct Frame {
    const Object* x;
    const Object* y;  // the partner compared, or the copy being filled
    const TypeInfo* type;
    const WalkPlan* plan;
    std::size_t next_reference = 0;
    std::size_t next_item = 0;
    std::size_t items = 0;  // reference items still to visit: their count
    const char* x_items = nullptr;
    char* y_items = nullptr;
};

Frame frame_for(const Object* x, const Object* y, const TypeInfo& t, const WalkPlan& plan) {
    Frame f{x, y, &t, &plan};
    if (t.is_container() && t.element.is_reference()) {
        f.items = t.count(*x);
        if (f.items > 0) {
            f.x_items = static_cast<const char*>(first_item(t, *x));
            f.y_items = static_cast<char*>(t.element_address(const_cast<Object&>(*y), 0));
        }
    }
    return f;
}

const Object* item_of(const Frame& f, const char* items, std::size_t i) {
    return f.type->element.get_ref(items + i * sizeof(Object*));
}

void prefetch(const Object* o) {
    if (o != nullptr) __builtin_prefetch(o);
}

// Asks for the objects that o refers to (o itself asked for earlier).
void prefetch_references(const Object* o) {
    if (o == nullptr) return;
    const WalkPlan* plan = known_plan(o->type());
    if (plan == nullptr) return;
    for (const auto& r : plan->references) prefetch(r.slot->get_ref(base_of(*o) + r.offset));
}

// Items ahead of item i: their objects at twice the distance, the objects
// these refer to at the distance.
void prefetch_ahead(const Frame& f, const char* items, std::size_t i) {
    if (i + 2 * prefetch_distance < f.items) prefetch(item_of(f, items, i + 2 * prefetch_distance));
    if (i + prefetch_distance < f.items) prefetch_references(item_of(f, items, i + prefetch_distance));
}

}  // namespace

Ref<Object> deep_copy_object(const Object* root) {
    if (root == nullptr) return {};
    // A record that reaches no other object is its values alone: copied at
    // once, without the marks and the stack of a graph's walk (a layer
    // imported cell by cell copies one such record per cell).
    if (const TypeInfo& t = root->type(); !t.is_container() && t.create != nullptr) {
        const WalkPlan& plan = plan_of(*root);
        if (plan.leaf) {
            if (walk_running) throw std::logic_error("object graph walk started inside another walk");
            Ref<Object> copy(t.create());
            copy_values(plan, *root, *copy);
            return copy;
        }
    }
    // The copies lie side by side in the order of the walk, which a walk of
    // the copy then follows through memory.
    const ObjectBatch batch;
    WalkMarks marks;
    // Copies of the objects met more than once, by their mark.
    std::vector<Object*> shared;
    std::vector<Frame> stack;

    // The copy of o: made at the first meeting, its values copied at once and
    // its references as soon as the copy is in place.
    auto copy_of = [&](const Object* o) -> Object* {
        if (o->walk_mark != 0) return shared[o->walk_mark - 1];
        const TypeInfo& t = o->type();
        if (t.create == nullptr) throw std::logic_error("deep copy: no constructor for " + t.full_name);
        const WalkPlan& plan = plan_of(*o);
        Object* copy = t.create();
        if (o == root || !unshared(*o)) {
            shared.push_back(copy);
            marks.mark(o, static_cast<std::uint32_t>(shared.size()));
        }
        copy_values(plan, *o, *copy);
        if (t.is_container()) {
            const std::size_t n = t.count(*o);
            if (!t.element.is_reference())
                copy_basic_items(t, *o, *copy, n);
            else
                t.resize(*copy, n);
        }
        if (!plan.leaf) stack.push_back(frame_for(o, copy, t, plan));
        return copy;
    };

    Ref<Object> result(copy_of(root));
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next_reference < f.plan->references.size()) {
            const auto& r = f.plan->references[f.next_reference++];
            char* to = const_cast<char*>(base_of(*f.y)) + r.offset;
            const Object* target = r.slot->get_ref(base_of(*f.x) + r.offset);
            r.slot->put_ref(to, target ? copy_of(target) : nullptr);  // may grow the stack
            continue;
        }
        if (f.next_item < f.items) {
            const std::size_t i = f.next_item++;
            prefetch_ahead(f, f.x_items, i);
            const Slot& slot = f.type->element;
            char* to = f.y_items + i * sizeof(Object*);
            const Object* target = item_of(f, f.x_items, i);
            slot.put_ref(to, target ? copy_of(target) : nullptr);  // may grow the stack
            continue;
        }
        stack.pop_back();
    }
    return result;
}

bool deep_equal(const Object* a, const Object* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    WalkMarks marks;
    // The partners of the objects of a met more than once, by their mark.
    std::vector<const Object*> partners;
    std::vector<Frame> stack;

    // Pairs x with y, or checks an earlier pairing of x; compares their values
    // and, when they reach other objects, opens a frame for those.
    auto pair_up = [&](const Object* x, const Object* y) -> bool {
        if (x == y) return true;
        if (x == nullptr || y == nullptr) return false;
        if (x->walk_mark != 0) return partners[x->walk_mark - 1] == y;
        const TypeInfo& t = x->type();
        if (&t != &y->type()) return false;
        const WalkPlan& plan = plan_of(*x);
        if (x == a || !unshared(*x)) {
            partners.push_back(y);
            marks.mark(x, static_cast<std::uint32_t>(partners.size()));
        }
        if (!values_equal(plan, *x, *y)) return false;
        if (t.is_container()) {
            const std::size_t n = t.count(*x);
            if (n != t.count(*y)) return false;
            if (!t.element.is_reference() && !basic_items_equal(t, *x, *y, n)) return false;
        }
        if (!plan.leaf) stack.push_back(frame_for(x, y, t, plan));
        return true;
    };

    if (!pair_up(a, b)) return false;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next_reference < f.plan->references.size()) {
            const auto& r = f.plan->references[f.next_reference++];
            if (r.compared &&
                !pair_up(r.slot->get_ref(base_of(*f.x) + r.offset), r.slot->get_ref(base_of(*f.y) + r.offset)))
                return false;
            continue;
        }
        if (f.next_item < f.items) {
            const std::size_t i = f.next_item++;
            prefetch_ahead(f, f.x_items, i);
            prefetch_ahead(f, f.y_items, i);
            if (!pair_up(item_of(f, f.x_items, i), item_of(f, f.y_items, i))) return false;
            continue;
        }
        stack.pop_back();
    }
    return true;
}

void release_graph(const Ref<Object>& root) {
    std::vector<Ref<Object>> all;
    for_each_reachable(root.get(), [&](const Object& o) { all.emplace_back(const_cast<Object*>(&o)); });
    for (const Ref<Object>& o : all) {
        const TypeInfo& t = o->type();
        for (const Attribute& attr : t.attributes)
            if (attr.slot.is_reference()) attr.slot.put_ref(attr.address_in(*o), nullptr);
        if (t.is_container() && t.element.is_reference()) t.resize(*o, 0);
    }
}

}  // namespace model
