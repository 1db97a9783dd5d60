// What each record becomes, and its references. A record's object (or the
// container or cell data it fills) is made before its values arrive, and
// each value goes to its field or to the container's linkage. A reference
// field takes its object at once when that record came earlier, and after
// the last record otherwise; every reference must name a record of the file
// whose type fits the slot. Which records are referred to is marked as the
// records arrive, so that the end of the retrieve can tell, mostly without a
// search, that every record is reachable from the root.
#include <cstring>
#include <string>

#include "store/retriever.hpp"

namespace store::retrieval {


// A record that is not an object of a class this program makes (see
// make): a cell, or a fault.
Retriever::Target Retriever::make_other(std::uint32_t identity, const Running& r, bool special) {
    const Shape shape = r.type->shape;
    if (special != (shape == Shape::special)) fail(damaged);
    Target t;
    t.type = r.type;
    t.maker = r.info;
    switch (shape) {
        case Shape::record:
        case Shape::array:
        case Shape::map:
        case Shape::string:
        case Shape::linked_list:
        case Shape::game_list:
        case Shape::sorted_list: fail(damaged);  // a class that cannot be made here
        case Shape::linkable:
        case Shape::bi_linkable: {
            CellData& c = cells_.emplace_back();
            c.shape = shape;
            c.code = r.type->generic_code;
            t.link = &c.link;
            enter(identity, What::cell, static_cast<std::uint32_t>(cells_.size() - 1));
            last_is_object_ = false;
            return t;
        }
        case Shape::special:
        case Shape::basic: break;
    }
    fail(damaged);
}

// A value for a record's field, a container's or a cell's attribute.
void Retriever::put(const Target& t, const LayoutAttribute& a, std::uint64_t v) {
    if (a.role != Role::field) {
        put_role(*t.link, a.role, v);
        return;
    }
    void* slot = a.field->address_in(*t.object);
    if (a.code == reference_code) {
        const auto identity = static_cast<std::uint32_t>(v);
        if (identity != 0) refer(t.object, a.field, identity);
        return;
    }
    if (a.code == code_value(TypeCode::POINTER)) return;  // never meaningful across a store
    std::memcpy(slot, &v, a.memory_width);
}

// A record's reference field: resolved now when its object has been
// read, at the end otherwise.
void Retriever::refer_other(Object* holder, const model::Attribute* field, void* address, std::uint32_t identity) {
    What what;
    std::uint32_t index;
    if (!identities_.find(identity, what, index)) {
        pending_.push_back({holder, field, identity});
        return;
    }
    if (what != What::object) set_field(holder, field, what, index);  // fails
    Object* o = objects_[index];
    const model::Slot& slot = field->slot;
    if (address == nullptr) address = field->address_in(*holder);
    keep_held(slot, address);
    // An object of a class already found to fit the slot's goes in at once.
    const TypeInfo* actual = &o->type();
    if (known_to_conform(slot.static_type, actual))
        slot.put_ref(address, o);
    else
        put_object(slot, address, o);
    // A record that refers to itself is not reached by that, nor does it
    // take the table's count.
    if (o == holder) return;
    std::uint8_t& flags = object_referenced_[index];
    const std::uint8_t was = flags;
    flags = was | referenced_mark | count_handed_over;
    if (!(was & count_handed_over)) o->release();  // the slot's count remains
}

void Retriever::set_field(Object* holder, const model::Attribute* field, What what, std::uint32_t index) {
    if (what == What::absent) fail(absent_name(index));
    if (what != What::object) fail(wrong_type);
    Object* o = objects_[index];
    void* address = field->address_in(*holder);
    keep_held(field->slot, address);
    put_object(field->slot, address, o);
    hand_over(holder, o, index);
}

void Retriever::keep(Object* o) {
    o->retain();
    kept_.push_back(o);
}

// Every count handed over to the graph goes back to the table, which then
// holds one of each object again, as at its making.
void Retriever::take_counts_back() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!(object_referenced_[i] & count_handed_over)) continue;
        objects_[i]->retain();
        object_referenced_[i] &= static_cast<std::uint8_t>(~count_handed_over);
    }
}

// Puts an object into a reference slot, failing when its class does not
// conform to the slot's.
void Retriever::put_object(const model::Slot& slot, void* address, Object* o) {
    if (!put_object_if_it_fits(slot, address, o)) fail(wrong_type);
}

// The object fits the slot: true, and it is put there. Otherwise false and
// nothing is put (an assembly at once then waits for the end).
bool Retriever::put_object_if_it_fits(const model::Slot& slot, void* address, Object* o) {
    if (o == nullptr) {
        slot.put_ref(address, nullptr);
        return true;
    }
    const TypeInfo* actual = &o->type();
    if (known_to_conform(slot.static_type, actual)) {
        slot.put_ref(address, o);
        return true;
    }
    if (!slot.set_ref(address, o)) return false;
    note_conforming(slot.static_type, actual);
    return true;
}

// The references of a container's or a cell's record.
void Retriever::mark_links(const Target& t) {
    const Linkage& l = *t.link;
    mark_referenced(l.area, What::special);
    // Most containers are arrays and strings, whose records link no cell.
    if ((l.active | l.first | l.last | l.right | l.left) != 0)
        for (std::uint32_t id : {l.active, l.first, l.last, l.right, l.left}) mark_referenced(id, What::cell);
    if (is_part(t.type->shape) && t.type->generic_code == reference_code) mark_referenced(l.item, What::object);
}

// True when the marks show every record reachable. Items of a special
// beyond its container's bounds, cells outside every chain, and links or
// fields that the assembled graph does not keep (see marks_unproven_) are
// marked but do not enter the graph: then the marks prove nothing.
bool Retriever::all_referenced() const {
    if (marks_unproven_) return false;
    // Eight flags at a time, where all eight are marked (mostly).
    const std::size_t n = object_referenced_.size();
    const std::uint8_t* const flags = object_referenced_.data();
    constexpr std::uint64_t all_marked = 0x0101010101010101u * referenced_mark;
    for (std::size_t i = 0; i < n;) {
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, flags + i, 8);
            if ((word & all_marked) == all_marked) {
                i += 8;
                continue;
            }
        }
        if (!(flags[i] & referenced_mark) && objects_[i] != root_.get()) return false;
        ++i;
    }
    for (const SpecialData& sd : specials_)
        if (!sd.referenced) return false;
    for (const CellData& c : cells_)
        if (!c.referenced || c.visited_by < 0) return false;
    return true;
}

std::string Retriever::absent_name(std::uint32_t stored_id) const {
    const StoredType* st = stored(stored_id);
    return st ? st->name : std::string("unknown type");
}

void Retriever::resolve_pending() {
    for (const Pending& p : pending_) {
        What what;
        std::uint32_t index;
        if (!identities_.find(p.identity, what, index)) fail(undefined_identity);
        set_field(p.holder, p.field, what, index);
    }
    pending_.clear();
}

}  // namespace store::retrieval
