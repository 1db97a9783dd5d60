// Containers assembled once every record is read. A container's record
// gives only its linkage: an ARRAY, MAP or STRING_8 takes its items from the
// SPECIAL its area names, a list follows its chain of cells from the first,
// which must be exactly as long as its count says and never run in a circle;
// the bounds, sizes and cursor kept in memory come from the linkage too.
// This waits for the end because nothing obliges the area and the cells to
// come before their container in the file.
#include <algorithm>
#include <cstring>
#include <vector>

#include "store/retriever.hpp"

namespace store::retrieval {

const SpecialData* Retriever::area_of(const Linkage& l, std::uint32_t code) {
    if (l.area == 0) return nullptr;
    const SpecialData& sd = specials_[index_of(l.area, What::special)];
    if (sd.code != code) fail(wrong_type);
    return &sd;
}

// Fills items first..first+n of a container from a special.
void Retriever::fill_from(Object& o, const TypeInfo& t, const SpecialData* sd, std::size_t n) {
    if (n == 0) {
        if (sd != nullptr && sd->count > 0 && sd->code == reference_code) marks_unproven_ = true;
        t.resize(o, 0);
        return;
    }
    if (sd == nullptr || n > sd->count) fail(damaged);
    if (n < sd->count && sd->code == reference_code) marks_unproven_ = true;
    t.resize(o, n);
    if (t.element.is_reference()) {
        const std::uint32_t* identities = item_identities_.data() + sd->first;
        for (std::size_t i = 0; i < n; ++i) put_object(t.element, t.element_address(o, i), object_of(identities[i]));
    } else {
        std::memcpy(t.element_address(o, 0), item_bytes_.data() + sd->first, n * model::memory_width(t.element.code));
    }
}

void Retriever::set_int(Object& o, const model::Attribute* a, std::int32_t v) {
    if (a) *static_cast<std::int32_t*>(a->address_in(o)) = v;
}

void Retriever::set_bool(Object& o, const model::Attribute* a, bool v) {
    if (a) *static_cast<bool*>(a->address_in(o)) = v;
}

void Retriever::assemble() {
    for (std::size_t c = 0; c < containers_.size(); ++c) {
        Object& o = *containers_[c].object;
        const Linkage& l = containers_[c].link;
        const TypeInfo& t = o.type();
        if (&t != last_container_type_) {
            last_container_type_ = &t;
            last_container_entry_ = types_.entry(t);
        }
        const TypeEntry& e = *last_container_entry_;
        const std::uint32_t code = generic_code_of(t.element);
        set_bool(o, e.object_comparison, l.object_comparison);
        switch (t.kind) {
            case TypeKind::string: {
                if (l.count < 0) fail(damaged);
                fill_from(o, t, area_of(l, code), static_cast<std::size_t>(l.count));
                break;
            }
            case TypeKind::array: {
                const std::int64_t n = std::int64_t(l.upper) - l.lower + 1;
                if (n < 0) fail(damaged);
                fill_from(o, t, area_of(l, code), static_cast<std::size_t>(n));
                set_int(o, e.lower, l.lower);
                set_int(o, e.upper, l.upper);
                break;
            }
            case TypeKind::map: {
                const std::int64_t n = std::int64_t(l.width) * l.height;
                if (l.width < 0 || l.height < 0 || std::int64_t(l.upper) - l.lower + 1 != n) fail(damaged);
                fill_from(o, t, area_of(l, code), static_cast<std::size_t>(n));
                set_int(o, e.width, l.width);
                set_int(o, e.height, l.height);
                break;
            }
            default: assemble_list(o, t, e, l, static_cast<std::int64_t>(c)); break;
        }
    }
}

CellData* Retriever::cell_of(std::uint32_t identity, Shape shape, std::uint32_t code) {
    CellData& cell = cells_[index_of(identity, What::cell)];
    if (cell.shape != shape || cell.code != code) fail(wrong_type);
    return &cell;
}

// True for no link, or a link to a cell of the chain of the list `me`.
bool Retriever::in_chain_of(std::uint32_t identity, std::int64_t me) const {
    if (identity == 0) return true;
    What what;
    std::uint32_t index;
    return identities_.find(identity, what, index) && what == What::cell && cells_[index].visited_by == me;
}

void Retriever::assemble_list(Object& o, const TypeInfo& t, const TypeEntry& e, const Linkage& l, std::int64_t me) {
    if (l.count < 0) fail(damaged);
    const Shape shape = t.kind == TypeKind::sorted_two_way_list ? Shape::bi_linkable : Shape::linkable;
    const std::uint32_t code = generic_code_of(t.element);
    const auto count = static_cast<std::size_t>(l.count);
    // The chain is as long as the count says: no longer, no shorter, no
    // cycle.
    std::vector<CellData*> chain;
    chain.reserve(std::min(count, reserve_limit));
    for (std::uint32_t at = l.first; at != 0;) {
        CellData* cell = cell_of(at, shape, code);
        if (cell->visited_by == me || chain.size() == count) fail(damaged);
        // A cell in two chains: a link to it within one chain does not
        // reach it through the other list.
        if (cell->visited_by >= 0) marks_unproven_ = true;
        cell->visited_by = me;
        cell->position = static_cast<std::uint32_t>(chain.size());
        chain.push_back(cell);
        at = cell->link.right;
    }
    if (chain.size() != count) fail(damaged);
    // The links that the marks counted but the chain does not follow must
    // lead into the chain, or the cells they name may not be reached.
    if (!in_chain_of(l.active, me) || !in_chain_of(l.last, me)) marks_unproven_ = true;
    for (const CellData* cell : chain)
        if (!in_chain_of(cell->link.left, me)) marks_unproven_ = true;
    t.resize(o, count);
    const std::size_t width = t.element.is_reference() ? 0 : model::memory_width(t.element.code);
    for (std::size_t i = 0; i < count; ++i) {
        void* slot = t.element_address(o, i);
        if (t.element.is_reference()) {
            put_object(t.element, slot, object_of(chain[i]->link.item));
        } else {
            std::memcpy(slot, &chain[i]->link.item_bits, width);
        }
    }
    // The cursor: after, before, or on the active cell.
    std::int32_t cursor = 0;
    if (l.after) {
        cursor = static_cast<std::int32_t>(count) + 1;
    } else if (!l.before && l.active != 0) {
        CellData* active = cell_of(l.active, shape, code);
        if (active->visited_by == me) cursor = static_cast<std::int32_t>(active->position) + 1;
    }
    set_int(o, e.cursor, cursor);
}

}  // namespace store::retrieval
