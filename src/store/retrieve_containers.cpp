// Containers assembled from their records. A container's record gives only
// its linkage: an ARRAY, MAP or STRING_8 takes its items from the SPECIAL its
// area names, a list follows its chain of cells from the first, which must be
// exactly as long as its count says and never run in a circle; the bounds,
// sizes and cursor kept in memory come from the linkage too.
//
// Nothing obliges the area and the cells to come before their container in
// the file, so a container is assembled at once only when everything it
// takes is already read and sound (writers put it first, and the container's
// memory is then still at hand); otherwise it waits for the end, where any
// fault fails the retrieve. Either way it ends the same.
#include <algorithm>
#include <cstring>
#include <vector>

#include "store/retriever.hpp"

namespace store::retrieval {

// Reference items are filled a slot after another at this stride.
static_assert(sizeof(Ref<Object>) == sizeof(Object*));

// A check that failed: at the end the retrieve fails with `message`; an
// assembly at once gives up and leaves the container for the end.
bool Retriever::refuse(const char* message) {
    if (!at_once_) fail(message);
    return false;
}

// The index of the record of `identity`, which must be in the file, in this
// program, and of the kind `expected`.
bool Retriever::find_part(std::uint32_t identity, What expected, std::uint32_t& index) {
    What what;
    if (!identities_.find(identity, what, index)) return refuse(undefined_identity);
    if (what == What::absent) {
        if (!at_once_) fail(absent_name(index));
        return false;
    }
    if (what != expected) return refuse(wrong_type);
    return true;
}

bool Retriever::area_of(const Linkage& l, std::uint32_t code, const SpecialData*& sd) {
    sd = nullptr;
    if (l.area == 0) return true;
    std::uint32_t index;
    if (l.area == newest_special_ && !plain_) {
        // Writers put a container's area just before it: the special read
        // last, entered under this identity, which no record can take again.
        index = static_cast<std::uint32_t>(specials_.size() - 1);
    } else if (!find_part(l.area, What::special, index)) {
        return false;
    }
    sd = &specials_[index];
    return sd->code == code || refuse(wrong_type);
}

Retriever::KnownEntry Retriever::known_entry(const TypeInfo& t) const {
    KnownEntry k;
    k.type = &t;
    k.entry = types_.entry(t);
    k.code = generic_code_of(t.element);
    k.width = t.element.is_reference() ? 0 : static_cast<std::uint32_t>(model::memory_width(t.element.code));
    return k;
}

// Puts the object of `identity` (none for 0) into a reference slot of a
// container, checking everything that put_item takes for granted.
bool Retriever::put_item_checked(const Object* holder, const model::Slot& slot, void* address,
                                 std::uint32_t identity) {
    if (identity == 0) {
        keep_held(slot, address);
        slot.put_ref(address, nullptr);
        return true;
    }
    std::uint32_t index;
    if (!find_part(identity, What::object, index)) return false;
    Object* o = objects_[index];
    keep_held(slot, address);
    if (at_once_) {
        if (!put_object_if_it_fits(slot, address, o)) return false;
    } else {
        put_object(slot, address, o);
    }
    hand_over(holder, o, index);
    return true;
}

// Fills items first..first+n of a container from a special.
bool Retriever::fill_from(Object& o, const TypeInfo& t, const KnownEntry& k, const SpecialData* sd, std::size_t n) {
    if (n == 0) {
        if (sd != nullptr && sd->count > 0 && sd->code == reference_code) marks_unproven_ = true;
        // At once the container is as its class made it, empty.
        if (!at_once_ || plain_) t.resize(o, 0);
        return true;
    }
    if (sd == nullptr || n > sd->count) return refuse(damaged);
    if (n < sd->count && sd->code == reference_code) marks_unproven_ = true;
    if (k.width != 0) {
        const std::uint8_t* items = item_bytes_.data() + sd->first;
        if (!plain_ && t.assign_items != nullptr) {
            t.assign_items(o, items, n);
        } else {
            t.resize(o, n);
            std::memcpy(t.element_address(o, 0), items, n * k.width);
        }
        return true;
    }
    t.resize(o, n);
    // The items lie one after another, as a vector keeps them.
    auto* const slots = static_cast<std::uint8_t*>(t.element_address(o, 0));
    const std::uint32_t* identities = item_identities_.data() + sd->first;
    constexpr std::size_t ahead = 16;
    if (plain_) {
        for (std::size_t i = 0; i < n; ++i) {
            if (i + ahead < n) identities_.prefetch(identities[i + ahead]);
            if (!put_item(&o, t.element, slots + i * sizeof(Ref<Object>), identities[i])) return false;
        }
        return true;
    }
    // As put_item, but the items of a map's layer are mostly of one class or
    // a few: the class last found to fit is asked first.
    const model::Slot& slot = t.element;
    const TypeInfo* fitting = nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + ahead < n) identities_.prefetch(identities[i + ahead]);
        void* const address = slots + i * sizeof(Ref<Object>);
        const std::uint32_t identity = identities[i];
        What what;
        std::uint32_t index;
        if (identity != 0 && identities_.find(identity, what, index) && what == What::object) [[likely]] {
            Object* item = objects_[index];
            const TypeInfo* actual = &item->type();
            if (actual == fitting || known_to_conform(slot.static_type, actual)) {
                fitting = actual;
                keep_held(slot, address);
                slot.put_ref(address, item);
                hand_over(&o, item, index);
                continue;
            }
        }
        if (!put_item_checked(&o, slot, address, identity)) return false;
    }
    return true;
}

void Retriever::set_int(Object& o, const model::Attribute* a, std::int32_t v) {
    if (a) *static_cast<std::int32_t*>(a->address_in(o)) = v;
}

void Retriever::set_bool(Object& o, const model::Attribute* a, bool v) {
    if (a) *static_cast<bool*>(a->address_in(o)) = v;
}

// The container whose record was just read, at once when it can be.
void Retriever::assemble_at_once() {
    const ContainerData& c = containers_.back();
    at_once_ = true;
    const bool done = assemble_container(c);
    at_once_ = false;
    if (done) containers_.pop_back();
}

void Retriever::assemble() {
    for (const ContainerData& c : containers_) assemble_container(c);
}

bool Retriever::assemble_container(const ContainerData& c) {
    Object& o = *c.object;
    const Linkage& l = c.link;
    const TypeInfo& t = o.type();
    const KnownEntry& k = entry_of(t);
    const TypeEntry& e = *k.entry;
    const std::uint32_t code = k.code;
    const SpecialData* sd = nullptr;
    switch (t.kind) {
        case TypeKind::string: {
            if (l.count < 0) return refuse(damaged);
            if (!area_of(l, code, sd) || !fill_from(o, t, k, sd, static_cast<std::size_t>(l.count))) return false;
            break;
        }
        case TypeKind::array: {
            const std::int64_t n = std::int64_t(l.upper) - l.lower + 1;
            if (n < 0) return refuse(damaged);
            if (!area_of(l, code, sd) || !fill_from(o, t, k, sd, static_cast<std::size_t>(n))) return false;
            set_int(o, e.lower, l.lower);
            set_int(o, e.upper, l.upper);
            break;
        }
        case TypeKind::map: {
            const std::int64_t n = std::int64_t(l.width) * l.height;
            if (l.width < 0 || l.height < 0 || std::int64_t(l.upper) - l.lower + 1 != n) return refuse(damaged);
            if (!area_of(l, code, sd) || !fill_from(o, t, k, sd, static_cast<std::size_t>(n))) return false;
            set_int(o, e.width, l.width);
            set_int(o, e.height, l.height);
            break;
        }
        default:
            if (l.count == 0 && l.first == 0 && l.active == 0 && l.last == 0 && !plain_) {
                // Empty, as most lists of a campaign are: no chain, and no
                // link that would have to lead into one.
                if (!at_once_) t.resize(o, 0);
                set_int(o, e.cursor, l.after ? 1 : 0);
            } else if (!assemble_list(o, t, k, l, c.ordinal)) {
                return false;
            }
            break;
    }
    set_bool(o, e.object_comparison, l.object_comparison);
    return true;
}

bool Retriever::cell_of(std::uint32_t identity, Shape shape, std::uint32_t code, CellData*& cell) {
    std::uint32_t index;
    if (!find_part(identity, What::cell, index)) return false;
    cell = &cells_[index];
    return (cell->shape == shape && cell->code == code) || refuse(wrong_type);
}

// True for no link, or a link to a cell of the chain of the list `me`.
bool Retriever::in_chain_of(std::uint32_t identity, std::int64_t me) const {
    if (identity == 0) return true;
    What what;
    std::uint32_t index;
    return identities_.find(identity, what, index) && what == What::cell && cells_[index].visited_by == me;
}

// At once, a list's chain is first followed without marking it: as far as
// its count goes, every cell read and of the list's kind, and no further.
// Each cell is looked up once; the chain and its cells' identities are kept
// for the marking that follows.
bool Retriever::chain_is_sound(const Linkage& l, Shape shape, std::uint32_t code) {
    const auto count = static_cast<std::size_t>(l.count);
    chain_.clear();
    chain_identities_.clear();
    for (std::uint32_t at = l.first; at != 0;) {
        CellData* cell;
        if (chain_.size() == count || !cell_of(at, shape, code, cell)) return false;
        chain_.push_back(cell);
        chain_identities_.push_back(at);
        at = cell->link.right;
    }
    return chain_.size() == count;
}

// True when `identity` is known to be a cell of the chain just followed
// without a look-up: none, the first, or the last.
bool Retriever::ends_of_chain(std::uint32_t identity) const {
    return identity == 0 ||
           (!chain_identities_.empty() && (identity == chain_identities_.front() || identity == chain_identities_.back()));
}

bool Retriever::assemble_list(Object& o, const TypeInfo& t, const KnownEntry& k, const Linkage& l, std::int64_t me) {
    if (l.count < 0) return refuse(damaged);
    const Shape shape = t.kind == TypeKind::sorted_two_way_list ? Shape::bi_linkable : Shape::linkable;
    const std::uint32_t code = k.code;
    const auto count = static_cast<std::size_t>(l.count);
    chain_visits_.clear();
    // The chain is as long as the count says: no longer, no shorter, no
    // cycle.
    const bool followed = at_once_ && !plain_;
    if (followed) {
        // Sound, so without a cycle: a chain that came back to a cell would
        // have run past its count.
        if (!chain_is_sound(l, shape, code)) return false;
        for (std::size_t i = 0; i < count; ++i) {
            CellData* cell = chain_[i];
            if (cell->visited_by >= 0) marks_unproven_ = true;
            chain_visits_.push_back(cell->visited_by);
            cell->visited_by = me;
            cell->position = static_cast<std::uint32_t>(i);
        }
    } else {
        if (at_once_ && !chain_is_sound(l, shape, code)) return false;
        chain_.clear();
        chain_identities_.clear();
        for (std::uint32_t at = l.first; at != 0;) {
            CellData* cell = nullptr;
            cell_of(at, shape, code, cell);
            if (cell->visited_by == me || chain_.size() == count) fail(damaged);
            // A cell in two chains: a link to it within one chain does not
            // reach it through the other list.
            if (cell->visited_by >= 0) marks_unproven_ = true;
            chain_visits_.push_back(cell->visited_by);
            cell->visited_by = me;
            cell->position = static_cast<std::uint32_t>(chain_.size());
            chain_.push_back(cell);
            chain_identities_.push_back(at);
            at = cell->link.right;
        }
        if (chain_.size() != count) fail(damaged);
    }
    // An assembly at once that gives up leaves the chain unmarked.
    auto give_up = [&] {
        for (std::size_t i = 0; i < chain_.size(); ++i) chain_[i]->visited_by = chain_visits_[i];
        return false;
    };
    if (!at_once_ || count > 0 || plain_) t.resize(o, count);
    if (count > 0) {
        // The items lie one after another, as a vector keeps them.
        auto* const slots = static_cast<std::uint8_t*>(t.element_address(o, 0));
        if (k.width == 0) {
            for (std::size_t i = 0; i < count; ++i)
                if (!put_item(&o, t.element, slots + i * sizeof(Ref<Object>), chain_[i]->link.item))
                    return give_up();
        } else {
            for (std::size_t i = 0; i < count; ++i) std::memcpy(slots + i * k.width, &chain_[i]->link.item_bits, k.width);
        }
    }
    // The cursor: after, before, or on the active cell.
    std::int32_t cursor = 0;
    if (l.after) {
        cursor = static_cast<std::int32_t>(count) + 1;
    } else if (!l.before && l.active != 0) {
        if (!plain_ && count > 0 && l.active == chain_identities_.front()) {
            cursor = 1;
        } else {
            CellData* active;
            if (!cell_of(l.active, shape, code, active)) return give_up();
            if (active->visited_by == me) cursor = static_cast<std::int32_t>(active->position) + 1;
        }
    }
    // The links that the marks counted but the chain does not follow must
    // lead into the chain, or the cells they name may not be reached. A
    // link to the cell before, or to an end of the chain, does.
    const bool known = !plain_;
    if (!(known && ends_of_chain(l.active)) && !in_chain_of(l.active, me)) marks_unproven_ = true;
    if (!(known && ends_of_chain(l.last)) && !in_chain_of(l.last, me)) marks_unproven_ = true;
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        const std::uint32_t left = chain_[i]->link.left;
        if (known && (left == 0 || (i > 0 && left == chain_identities_[i - 1]))) continue;
        if (!in_chain_of(left, me)) marks_unproven_ = true;
    }
    set_int(o, k.entry->cursor, cursor);
    return true;
}

}  // namespace store::retrieval
