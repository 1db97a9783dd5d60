#include "model/deep.hpp"

#include <cassert>
#include <cstring>
#include <stdexcept>

namespace model {

namespace {

bool walk_running = false;

bool basic_slots_equal(TypeCode code, const void* a, const void* b) {
    return std::memcmp(a, b, memory_width(code)) == 0;
}

// Basic items of a container lie contiguously: one comparison or copy for all.
const void* first_item(const TypeInfo& t, const Object& o) {
    return t.element_address(const_cast<Object&>(o), 0);
}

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
    if (!t.element.is_reference())
        return std::memcmp(first_item(t, a), first_item(t, b), n * memory_width(t.element.code)) == 0;
    Object& ma = const_cast<Object&>(a);
    Object& mb = const_cast<Object&>(b);
    for (std::size_t i = 0; i < n; ++i)
        if (t.element.get_ref(t.element_address(ma, i)) != t.element.get_ref(t.element_address(mb, i))) return false;
    return true;
}

Ref<Object> deep_copy_object(const Object* root) {
    if (root == nullptr) return {};
    WalkMarks marks;
    std::vector<const Object*> originals;
    std::vector<Ref<Object>> copies;

    auto copy_of = [&](const Object* o) -> Object* {
        if (o->walk_mark == 0) {
            const TypeInfo& t = o->type();
            if (t.create == nullptr) throw std::logic_error("deep copy: no constructor for " + t.full_name);
            copies.emplace_back(t.create());
            originals.push_back(o);
            marks.mark(o, static_cast<std::uint32_t>(copies.size()));
        }
        return copies[o->walk_mark - 1].get();
    };
    auto copy_slot = [&](const Slot& slot, const void* from, void* to) {
        if (slot.is_reference()) {
            const Object* target = slot.get_ref(from);
            slot.put_ref(to, target ? copy_of(target) : nullptr);
        } else {
            std::memcpy(to, from, memory_width(slot.code));
        }
    };

    copy_of(root);
    for (std::size_t k = 0; k < originals.size(); ++k) {
        const Object& from = *originals[k];
        Object& to = *copies[k];
        const TypeInfo& t = from.type();
        for (const Attribute& attr : t.attributes) copy_slot(attr.slot, attr.address_in(from), attr.address_in(to));
        if (!t.is_container()) continue;
        const std::size_t n = t.count(from);
        t.resize(to, n);
        if (n == 0) continue;
        Object& source = const_cast<Object&>(from);
        if (!t.element.is_reference()) {
            std::memcpy(t.element_address(to, 0), t.element_address(source, 0), n * memory_width(t.element.code));
        } else {
            for (std::size_t i = 0; i < n; ++i)
                copy_slot(t.element, t.element_address(source, i), t.element_address(to, i));
        }
    }
    return copies.front();
}

bool deep_equal(const Object* a, const Object* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    WalkMarks marks;
    std::vector<std::pair<const Object*, const Object*>> pairs;

    // Pairs x with y, or checks an earlier pairing of x.
    auto pair_up = [&](const Object* x, const Object* y) -> bool {
        if (x == y) return true;
        if (x == nullptr || y == nullptr) return false;
        if (x->walk_mark != 0) return pairs[x->walk_mark - 1].second == y;
        if (&x->type() != &y->type()) return false;
        pairs.emplace_back(x, y);
        marks.mark(x, static_cast<std::uint32_t>(pairs.size()));
        return true;
    };

    if (!pair_up(a, b)) return false;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const Object& x = *pairs[k].first;
        const Object& y = *pairs[k].second;
        const TypeInfo& t = x.type();
        for (const Attribute& attr : t.attributes) {
            if (!attr.compared) continue;
            const void* sx = attr.address_in(x);
            const void* sy = attr.address_in(y);
            if (attr.slot.is_reference()) {
                if (!pair_up(attr.slot.get_ref(sx), attr.slot.get_ref(sy))) return false;
            } else if (!basic_slots_equal(attr.slot.code, sx, sy)) {
                return false;
            }
        }
        if (!t.is_container()) continue;
        const std::size_t n = t.count(x);
        if (n != t.count(y)) return false;
        if (n == 0) continue;
        Object& mx = const_cast<Object&>(x);
        Object& my = const_cast<Object&>(y);
        if (!t.element.is_reference()) {
            if (std::memcmp(t.element_address(mx, 0), t.element_address(my, 0), n * memory_width(t.element.code)) != 0)
                return false;
        } else {
            for (std::size_t i = 0; i < n; ++i)
                if (!pair_up(t.element.get_ref(t.element_address(mx, i)), t.element.get_ref(t.element_address(my, i))))
                    return false;
        }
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
