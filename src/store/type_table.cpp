/*
 * Builds the store's type table in four steps: it gathers every known running type, makes one
 * static type per class or generic derivation (adding the SPECIAL, LINKABLE or BI_LINKABLE part
 * that holds each container's items), numbers them, spells each running type's full type array
 * into a TypeEntry, and then gives every static type its attributes, offsets, object size and
 * canonical order. The code-facts table drives the width and tuple-element queries. current()
 * keeps a cached table and rebuilds it when the registry's count changes, while with_fixed_ids
 * builds a separate table on every call.
 */
#include "store/type_table.hpp"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <stdexcept>

namespace store {

namespace {

using model::TypeCode;
using model::TypeInfo;
using model::TypeKind;

// One row per value code the store knows: the code with only its top byte set, its width in a
// stored record, and its tuple element number.
struct CodeFacts {
    std::uint32_t code;
    std::size_t width;
    int tuple_element;
};

// Both facts() and the byte-indexed table in stored_width come from these rows, so a code missing
// here has width 0 and is not a value code. Each tuple element number appears in only one row.
constexpr CodeFacts code_facts[] = {
    {0xF8000000u, 4, 0},  {0x04000000u, 1, 1}, {0x08000000u, 1, 2}, {0x20000000u, 8, 3},
    {0x18000000u, 4, 4},  {0x40000000u, 4, 5}, {0x0C000000u, 1, 6}, {0x14000000u, 2, 7},
    {0x10000000u, 4, 8},  {0x24000000u, 8, 9}, {0x30000000u, 1, 10}, {0x34000000u, 2, 11},
    {0x38000000u, 4, 12}, {0x3C000000u, 8, 13}, {0x1C000000u, 4, 14},
};

// A linear search on the code's top byte, so the low 24 bits of `code` never affect the match;
// null when no row has that top byte.
const CodeFacts* facts(std::uint32_t code) {
    const std::uint32_t top = code_top(code);
    for (const auto& f : code_facts)
        if (f.code == top) return &f;
    return nullptr;
}

// Every enumerator has a case; the return after the switch only catches a value outside the
// enumeration, which it treats as a record.
Shape shape_of(TypeKind kind) {
    switch (kind) {
        case TypeKind::basic: return Shape::basic;
        case TypeKind::record: return Shape::record;
        case TypeKind::array: return Shape::array;
        case TypeKind::linked_list: return Shape::linked_list;
        case TypeKind::game_list: return Shape::game_list;
        case TypeKind::sorted_two_way_list: return Shape::sorted_list;
        case TypeKind::map: return Shape::map;
        case TypeKind::string: return Shape::string;
    }
    return Shape::record;
}

// The part that holds a container's items in a file.
Shape part_shape_of(Shape container) {
    // build only passes container shapes here; any other shape comes back unchanged.
    switch (container) {
        case Shape::array:
        case Shape::map:
        case Shape::string: return Shape::special;
        case Shape::linked_list:
        case Shape::game_list: return Shape::linkable;
        case Shape::sorted_list: return Shape::bi_linkable;
        default: return container;
    }
}

// The empty name for a non-part shape is never used, since add_part is only called with part
// shapes.
const char* part_class_name(Shape part) {
    switch (part) {
        case Shape::special: return "SPECIAL";
        case Shape::linkable: return "LINKABLE";
        case Shape::bi_linkable: return "BI_LINKABLE";
        default: return "";
    }
}

// For example, "LINKED_LIST" with reference_code gives "LINKED_LIST [reference]", and "SPECIAL"
// with a basic code gives that basic type's name in brackets. Numbering later sorts on these keys
// byte by byte.
std::string derivation_key(const std::string& class_name, std::uint32_t code) {
    return class_name + " [" + (code == reference_code ? std::string("reference") : model::basic_type_name(TypeCode(code))) +
           "]";
}

// `to` must be above zero. For example, round_up(5, 4) = 8 and round_up(8, 4) = 8.
std::uint32_t round_up(std::uint32_t n, std::uint32_t to) { return (n + to - 1) / to * to; }

// Each offset is aligned to the value's width but never beyond 4. For widths 1, 8 and 2 the
// offsets are 0, 4 and 12, the end is 14 and object_size is 16. memory_width is set only for basic
// codes and keeps 0 for references.
void lay_out(StaticType& st) {
    std::uint32_t end = 0;
    for (LayoutAttribute& a : st.attributes) {
        if (model::is_basic(static_cast<TypeCode>(a.code)))
            a.memory_width = static_cast<std::uint8_t>(model::memory_width(static_cast<TypeCode>(a.code)));
        const auto width = static_cast<std::uint32_t>(stored_width(a.code));
        a.offset = round_up(end, std::min<std::uint32_t>(width, 4));
        end = a.offset + width;
    }
    st.object_size = round_up(end, 4);
    // Canonical order: within each run of neighbours with one type code,
    // the names in byte order; repeated passes of neighbour swaps.
    st.canonical.clear();
    for (std::size_t i = 0; i < st.attributes.size(); ++i) st.canonical.push_back(static_cast<std::uint16_t>(i));
    // Only neighbours with the same code are swapped, so attributes of different codes never pass
    // each other and the runs keep their layout order. For example, codes A, A, B named "z", "a",
    // "m" give canonical [1, 0, 2]. The loop stops after the first pass with no swap.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < st.canonical.size(); ++i) {
            const LayoutAttribute& a = st.attributes[st.canonical[i]];
            const LayoutAttribute& b = st.attributes[st.canonical[i + 1]];
            if (a.code == b.code && a.name > b.name) {
                std::swap(st.canonical[i], st.canonical[i + 1]);
                swapped = true;
            }
        }
    }
}

}  // namespace

// The reference code counts here too, since its top byte is in the table.
bool is_value_code(std::uint32_t code) { return facts(code) != nullptr; }

// Asked for every value stored or read: a table by the code's top byte.
std::size_t stored_width(std::uint32_t code) {
    // A 256-entry table indexed by the top byte, built at compile time, so this per-value query
    // needs no search; a top byte without a row reads 0.
    static constexpr auto widths = [] {
        std::array<std::uint8_t, 256> w{};
        for (const auto& f : code_facts) w[f.code >> 24] = static_cast<std::uint8_t>(f.width);
        return w;
    }();
    return widths[code >> 24];
}

// -1 for a code whose top byte has no row.
int tuple_element_code(std::uint32_t code) {
    const CodeFacts* f = facts(code);
    return f ? f->tuple_element : -1;
}

// 0 when no row carries that element number.
std::uint32_t code_of_tuple_element(int element) {
    for (const auto& f : code_facts)
        if (f.tuple_element == element) return f.code;
    return 0;
}

std::vector<const TypeInfo*> known_types() {
    // Every basic type is always known.
    (void)model::basic_type(TypeCode::INTEGER_32);
    // `seen` lists a type reached by several paths, or through a cycle of attributes, only once.
    // The order of `all` follows the pending stack; build numbers the types by key, not by this
    // order.
    std::set<const TypeInfo*> seen;
    std::vector<const TypeInfo*> pending = model::registered_types();
    std::vector<const TypeInfo*> all;
    while (!pending.empty()) {
        const TypeInfo* t = pending.back();
        pending.pop_back();
        if (!seen.insert(t).second) continue;
        all.push_back(t);
        for (const model::Attribute& a : t->attributes)
            if (a.slot.static_type) pending.push_back(&a.slot.static_type());
        if (t->is_container() && t->element.static_type) pending.push_back(&t->element.static_type());
    }
    return all;
}

// The lock is held across the build, so threads that find the table out of date together wait and
// then share one new table. A returned reference stays valid because no table is ever freed.
const TypeTable& TypeTable::current() {
    // Earlier tables stay alive: a caller may still hold one. Files are read
    // on several threads at once, which may find the table out of date
    // together.
    static std::mutex guard;
    static std::vector<std::unique_ptr<TypeTable>> tables;
    static std::size_t registered = 0;
    const std::lock_guard<std::mutex> lock(guard);
    const std::size_t now = model::registered_type_count();
    // The first call always builds, because `tables` starts empty.
    if (tables.empty() || now != registered) {
        auto fresh = std::unique_ptr<TypeTable>(new TypeTable());
        // No fixed ids and a count of 0: ids run from 0 in key order and the count is the highest
        // id + 1.
        fresh->build(known_types(), {}, 0);
        tables.push_back(std::move(fresh));
        // The count from before the build: a type registered meanwhile on
        // another thread, which the build may have missed, makes the next
        // call build again instead of going unknown for good.
        registered = now;
    }
    return *tables.back();
}

// Not cached: every call builds a new table, and the shared_ptr owns it.
std::shared_ptr<const TypeTable> TypeTable::with_fixed_ids(const std::map<std::string, std::uint16_t>& fixed,
                                                           std::uint16_t count) {
    auto table = std::shared_ptr<TypeTable>(new TypeTable());
    table->build(known_types(), fixed, count);
    return table;
}

// Null beyond the count, and also for an id inside the count that no static type took (gaps left
// by fixed ids or a larger `count`).
const StaticType* TypeTable::by_id(std::uint16_t id) const { return id < by_id_.size() ? by_id_[id] : nullptr; }

const StaticType* TypeTable::by_key(std::string_view key) const {
    auto it = by_key_.find(key);
    return it == by_key_.end() ? nullptr : it->second;
}

// The static empty vector lets an unknown name still return a reference.
const std::vector<const StaticType*>& TypeTable::derivations(std::string_view class_name) const {
    static const std::vector<const StaticType*> none;
    auto it = by_class_.find(class_name);
    return it == by_class_.end() ? none : it->second;
}

const TypeEntry* TypeTable::entry(const TypeInfo& t) const {
    auto it = entries_.find(&t);
    return it == entries_.end() ? nullptr : &it->second;
}

// Null unless the parameter's generic code matches the one the derivation was built for. For
// example, "SPECIAL [INTEGER_32]" with parameter INTEGER_32 returns the parameter itself, while
// "LINKED_LIST [reference]" with a record type looks up the running list type by name. That type
// must be in this table and have this very static type as its `self`.
const TypeInfo* TypeTable::compose(const StaticType& generic, const TypeInfo& parameter) const {
    if (!generic.generic) return nullptr;
    const std::uint32_t code =
        parameter.kind == TypeKind::basic ? static_cast<std::uint32_t>(parameter.basic_code) : reference_code;
    if (code != generic.generic_code) return nullptr;
    if (is_part(generic.shape)) return &parameter;
    const TypeInfo* t = model::find_type(generic.class_name + " [" + parameter.full_name + "]");
    if (t == nullptr) return nullptr;
    const TypeEntry* e = entry(*t);
    return e != nullptr && e->self == &generic ? t : nullptr;
}

void TypeTable::build(const std::vector<const TypeInfo*>& types, const std::map<std::string, std::uint16_t>& fixed,
                      std::uint16_t count) {
    // 1. The static types: classes and derivations.
    auto add = [&](const std::string& key, const std::string& class_name, Shape shape, bool generic,
                   std::uint32_t code, const TypeInfo* info) -> StaticType* {
        // Keys are shared, so the first caller's fields win. All containers with one class and
        // generic code share one derivation, and every string shares "SPECIAL [CHARACTER_8]".
        if (auto it = by_key_.find(key); it != by_key_.end()) return const_cast<StaticType*>(it->second);
        auto st = std::make_unique<StaticType>();
        st->key = key;
        st->class_name = class_name;
        st->shape = shape;
        st->generic = generic;
        st->generic_code = code;
        st->info = info;
        // A type without a create function counts as deferred, as does one whose descriptor says
        // so.
        if (info != nullptr) st->deferred = info->deferred || info->create == nullptr;
        // Basic types always come with `info`. Their flags join the two expanded bits with the
        // tuple element code in the low bits.
        if (shape == Shape::basic)
            st->flags = static_cast<std::uint16_t>(declared_expanded_flag | expanded_form_flag |
                                                   tuple_element_code(static_cast<std::uint32_t>(info->basic_code)));
        StaticType* raw = st.get();
        by_key_.emplace(key, raw);
        types_.push_back(std::move(st));
        return raw;
    };
    auto add_part = [&](Shape part, std::uint32_t code) {
        add(derivation_key(part_class_name(part), code), part_class_name(part), part, true, code, nullptr);
    };
    for (const TypeInfo* t : types) {
        const Shape shape = shape_of(t->kind);
        switch (shape) {
            case Shape::basic:
            case Shape::record: add(t->class_name, t->class_name, shape, false, 0, t); break;
            case Shape::string:
                add(t->class_name, t->class_name, shape, false, 0, t);
                add_part(Shape::special, static_cast<std::uint32_t>(TypeCode::CHARACTER_8));
                break;
            default: {
                // Containers are keyed by class and item code, not by item type. For example,
                // lists of any two record types both map to "LINKED_LIST [reference]", which has
                // no `info`.
                const std::uint32_t code = generic_code_of(t->element);
                add(derivation_key(t->class_name, code), t->class_name, shape, true, code, nullptr);
                add_part(part_shape_of(shape), code);
            }
        }
    }

    // 2. Numbering: fixed ids first, the others in key order.
    std::set<std::uint16_t> used;
    // Fixed ids are reserved first, so the free numbering skips them.
    for (const auto& [key, id] : fixed) used.insert(id);
    std::uint16_t next = 0;
    std::size_t highest = 0;
    // by_key_ is an ordered map, so keys without a fixed id take the free ids in byte order of
    // their keys.
    for (const auto& [key, st] : by_key_) {
        StaticType* s = const_cast<StaticType*>(st);
        if (auto it = fixed.find(key); it != fixed.end()) {
            s->id = it->second;
        } else {
            while (used.count(next)) ++next;
            // Free ids stop 0x100 short of formal_entry, which keeps them clear of the special
            // type-array entries; fixed ids are not checked here.
            if (next >= formal_entry - 0x100) throw std::length_error("store: too many types");
            s->id = next++;
        }
        highest = std::max<std::size_t>(highest, s->id);
    }
    // The count is the larger of `count` and the highest id + 1. For example, ids 0 to 9 with
    // count 20 give 20, and ids 10 to 19 then read null.
    count_ = static_cast<std::uint16_t>(std::max<std::size_t>(count, by_key_.empty() ? 0 : highest + 1));
    by_id_.assign(count_, nullptr);
    for (const auto& st : types_) by_id_[st->id] = st.get();
    // Each class's list is in creation order, not id order.
    for (const auto& st : types_) by_class_[st->class_name].push_back(st.get());

    // 3. Full type arrays of the running types.
    auto id_of = [&](const std::string& key) { return by_key_.at(key)->id; };
    // Memoises each running type's array. References returned from the unordered_map stay valid as
    // later entries are added, which the recursion relies on.
    std::unordered_map<const TypeInfo*, std::vector<std::uint16_t>> spelled;
    // Prefix order: the type's own id, then its item type's array. A list of record R gives [id of
    // "LINKED_LIST [reference]", id of R], and nesting adds one id per level.
    auto spell = [&](auto&& self, const TypeInfo& t) -> const std::vector<std::uint16_t>& {
        if (auto it = spelled.find(&t); it != spelled.end()) return it->second;
        std::vector<std::uint16_t> out;
        const Shape shape = shape_of(t.kind);
        if (shape == Shape::basic || shape == Shape::record || shape == Shape::string) {
            out.push_back(id_of(t.class_name));
        } else {
            out.push_back(id_of(derivation_key(t.class_name, generic_code_of(t.element))));
            const auto& inner = self(self, t.element.static_type());
            out.insert(out.end(), inner.begin(), inner.end());
        }
        return spelled.emplace(&t, std::move(out)).first->second;
    };
    // Each entry's `self` is the same static type that comes first in its `full` array.
    for (const TypeInfo* t : types) {
        TypeEntry e;
        e.full = spell(spell, *t);
        const Shape shape = shape_of(t->kind);
        if (shape == Shape::basic || shape == Shape::record || shape == Shape::string)
            e.self = by_key_.at(t->class_name);
        else
            e.self = by_key_.at(derivation_key(t->class_name, generic_code_of(t->element)));
        // A string's part array is fixed: SPECIAL [CHARACTER_8] followed by CHARACTER_8.
        if (shape == Shape::string) {
            e.part = by_key_.at(derivation_key("SPECIAL", static_cast<std::uint32_t>(TypeCode::CHARACTER_8)));
            e.part_full = {e.part->id, id_of("CHARACTER_8")};
        } else if (t->is_container()) {
            e.part = by_key_.at(derivation_key(part_class_name(part_shape_of(shape)), generic_code_of(t->element)));
            e.part_full = {e.part->id};
            const auto& inner = spell(spell, t->element.static_type());
            e.part_full.insert(e.part_full.end(), inner.begin(), inner.end());
        }
        // Each lookup stays null when the container type has no attribute of that name.
        if (t->is_container()) {
            e.object_comparison = t->attribute("object_comparison");
            e.cursor = t->attribute("index");
            e.lower = t->attribute("lower");
            e.upper = t->attribute("upper");
            e.width = t->attribute("width");
            e.height = t->attribute("height");
        }
        // Numbered in insertion order; emplace keeps the first entry for a type, and known_types
        // never repeats one.
        e.index = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace(t, std::move(e));
    }

    // 4. Layouts.
    const std::uint32_t boolean = static_cast<std::uint32_t>(TypeCode::BOOLEAN);
    const std::uint32_t integer = static_cast<std::uint32_t>(TypeCode::INTEGER_32);
    const std::vector<std::uint16_t> boolean_array{id_of("BOOLEAN")}, integer_array{id_of("INTEGER_32")};
    for (const auto& owned : types_) {
        StaticType& st = *owned;
        auto attr = [&](const char* name, std::uint32_t code, std::vector<std::uint16_t> array, Role role) {
            LayoutAttribute a;
            a.name = name;
            a.code = code;
            a.type_array = std::move(array);
            a.role = role;
            st.attributes.push_back(std::move(a));
        };
        // The array of a reference to the part class's derivation with this type's generic code
        // and the first formal as its parameter: [part id, formal_entry, 1].
        auto formal_of = [&](const char* part_class) {
            return std::vector<std::uint16_t>{id_of(derivation_key(part_class, st.generic_code)), formal_entry, 1};
        };
        auto flag = [&](const char* name, Role role) { attr(name, boolean, boolean_array, role); };
        auto number = [&](const char* name, Role role) { attr(name, integer, integer_array, role); };
        switch (st.shape) {
            case Shape::basic:
                // The single attribute holds the value itself: its own basic code, and a type
                // array that is its own id.
                attr("item", static_cast<std::uint32_t>(st.info->basic_code), {st.id}, Role::item);
                break;
            case Shape::record:
                for (const model::Attribute& a : st.info->attributes) {
                    LayoutAttribute la;
                    la.name = a.name;
                    la.code = static_cast<std::uint32_t>(a.slot.code);
                    la.type_array = spell(spell, a.slot.static_type());
                    la.field = &a;
                    st.attributes.push_back(std::move(la));
                }
                break;
            case Shape::string:
                attr("area", reference_code,
                     {id_of(derivation_key("SPECIAL", static_cast<std::uint32_t>(TypeCode::CHARACTER_8))),
                      id_of("CHARACTER_8")},
                     Role::area);
                flag("object_comparison", Role::object_comparison);
                number("internal_hash_code", Role::internal_hash_code);
                number("count", Role::count);
                break;
            case Shape::array:
            case Shape::map:
                attr("area", reference_code, formal_of("SPECIAL"), Role::area);
                flag("object_comparison", Role::object_comparison);
                number("lower", Role::lower);
                number("upper", Role::upper);
                if (st.shape == Shape::map) {
                    number("height", Role::height);
                    number("width", Role::width);
                }
                break;
            case Shape::linked_list:
            case Shape::game_list:
                attr("active", reference_code, formal_of("LINKABLE"), Role::active);
                attr("first_element", reference_code, formal_of("LINKABLE"), Role::first_element);
                flag("object_comparison", Role::object_comparison);
                flag("before", Role::before);
                flag("after", Role::after);
                number("count", Role::count);
                break;
            case Shape::sorted_list:
                attr("active", reference_code, formal_of("BI_LINKABLE"), Role::active);
                attr("first_element", reference_code, formal_of("BI_LINKABLE"), Role::first_element);
                attr("sublist", reference_code, formal_of("SORTED_TWO_WAY_LIST"), Role::sublist);
                attr("last_element", reference_code, formal_of("BI_LINKABLE"), Role::last_element);
                flag("object_comparison", Role::object_comparison);
                flag("before", Role::before);
                flag("after", Role::after);
                number("count", Role::count);
                break;
            // A SPECIAL has no attributes, so lay_out gives it object size 0.
            case Shape::special: break;
            case Shape::linkable:
                // With reference items the item comes before `right`; with basic items it comes
                // after. This changes the offsets, and BI_LINKABLE follows the same rule below.
                if (st.generic_code == reference_code) {
                    attr("item", reference_code, {formal_entry, 1}, Role::item);
                    attr("right", reference_code, formal_of("LINKABLE"), Role::right);
                } else {
                    attr("right", reference_code, formal_of("LINKABLE"), Role::right);
                    attr("item", st.generic_code, {formal_entry, 1}, Role::item);
                }
                break;
            case Shape::bi_linkable:
                if (st.generic_code == reference_code) attr("item", reference_code, {formal_entry, 1}, Role::item);
                attr("right", reference_code, formal_of("BI_LINKABLE"), Role::right);
                attr("left", reference_code, formal_of("BI_LINKABLE"), Role::left);
                if (st.generic_code != reference_code) attr("item", st.generic_code, {formal_entry, 1}, Role::item);
                break;
        }
        // Runs once the attribute list is complete, since offsets, object size and canonical order
        // depend on all the attributes.
        lay_out(st);
    }
}

}  // namespace store
