/*
 * Keeps every type descriptor for the whole run and looks them up by full name. keep_type moves a
 * built descriptor into a deque and records it in a name-keyed map, both under one mutex;
 * basic_type and any_type build theirs lazily through it. A fixed table gives each basic code its
 * name, width and layout rank, which sort_into_layout_order uses.
 */
#include "model/type_info.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>

namespace model {

namespace {

struct BasicEntry {
    TypeCode code;
    const char* name;
    std::size_t width;
    int layout_rank;  // position in the writer's layout rule
};

// The layout rule places attributes in this order of type: references;
// CHARACTER_8; BOOLEAN; NATURAL_8; INTEGER_8; NATURAL_16; INTEGER_16;
// CHARACTER_32; NATURAL_32; INTEGER_32; REAL_32; POINTER; NATURAL_64;
// INTEGER_64; REAL_64.
constexpr BasicEntry basic_entries[] = {
    {TypeCode::CHARACTER_8, "CHARACTER_8", 1, 1},
    {TypeCode::BOOLEAN, "BOOLEAN", 1, 2},
    {TypeCode::NATURAL_8, "NATURAL_8", 1, 3},
    {TypeCode::INTEGER_8, "INTEGER_8", 1, 4},
    {TypeCode::NATURAL_16, "NATURAL_16", 2, 5},
    {TypeCode::INTEGER_16, "INTEGER_16", 2, 6},
    {TypeCode::CHARACTER_32, "CHARACTER_32", 4, 7},
    {TypeCode::NATURAL_32, "NATURAL_32", 4, 8},
    {TypeCode::INTEGER_32, "INTEGER_32", 4, 9},
    {TypeCode::REAL_32, "REAL_32", 4, 10},
    {TypeCode::POINTER, "POINTER", sizeof(Pointer), 11},
    {TypeCode::NATURAL_64, "NATURAL_64", 8, 12},
    {TypeCode::INTEGER_64, "INTEGER_64", 8, 13},
    {TypeCode::REAL_64, "REAL_64", 8, 14},
};

// Linear search of the table; returns null for REFERENCE or any code not listed.
const BasicEntry* entry_of(TypeCode code) {
    for (const auto& e : basic_entries)
        if (e.code == code) return &e;
    return nullptr;
}

int layout_rank(TypeCode code) {
    if (code == TypeCode::REFERENCE) return 0;
    const BasicEntry* e = entry_of(code);
    // REFERENCE ranks 0 so references sort first; an unknown code gets 99 and sorts last.
    return e ? e->layout_rank : 99;
}

std::map<std::string, const TypeInfo*, std::less<>>& registry() {
    // std::less<> lets find_type search with a string_view without building a std::string.
    static std::map<std::string, const TypeInfo*, std::less<>> table;
    return table;
}

// A type is made known the first time its descriptor is asked for, which may
// be on a thread that stores a graph while another one does.
std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}

}  // namespace

std::size_t memory_width(TypeCode code) {
    const BasicEntry* e = entry_of(code);
    if (e == nullptr) throw std::logic_error("memory_width: not a basic type code");
    return e->width;
}

const char* basic_type_name(TypeCode code) {
    const BasicEntry* e = entry_of(code);
    return e ? e->name : "";
}

bool is_basic(TypeCode code) { return entry_of(code) != nullptr; }

const TypeInfo& basic_type(TypeCode code) {
    // Built once, on the first call, in table order, so types[i] belongs to basic_entries[i]; each
    // is also registered under its name, such as INTEGER_32.
    static const std::vector<const TypeInfo*> types = [] {
        std::vector<const TypeInfo*> all;
        for (const auto& e : basic_entries) {
            TypeInfo t;
            t.kind = TypeKind::basic;
            t.class_name = e.name;
            t.full_name = e.name;
            t.basic_code = e.code;
            all.push_back(&keep_type(std::move(t)));
        }
        return all;
    }();
    for (std::size_t i = 0; i < std::size(basic_entries); ++i)
        if (basic_entries[i].code == code) return *types[i];
    throw std::logic_error("basic_type: not a basic type code");
}

const TypeInfo& any_type() {
    static const TypeInfo& any = [] () -> const TypeInfo& {
        TypeInfo t;
        t.kind = TypeKind::record;
        t.class_name = "ANY";
        t.full_name = "ANY";
        t.deferred = true;
        return keep_type(std::move(t));
    }();
    return any;
}

bool TypeInfo::conforms_to(const TypeInfo& other) const {
    // ANY accepts every record and container but no basic type; any other target must be this type
    // or one of its parents, compared by address, so only the single kept descriptor of a class
    // matches.
    if (&other == &any_type()) return kind != TypeKind::basic;
    for (const TypeInfo* t = this; t != nullptr; t = t->parent)
        if (t == &other) return true;
    return false;
}

const Attribute* TypeInfo::attribute(std::string_view name) const {
    for (const auto& a : attributes)
        if (a.name == name) return &a;
    return nullptr;
}

void sort_into_layout_order(std::vector<Attribute>& attributes) {
    // Stable, so attributes of equal rank keep the class's order: [INTEGER_32 a, Ref b, BOOLEAN c]
    // becomes [b, c, a], ranks 0, 2 and 9.
    std::stable_sort(attributes.begin(), attributes.end(), [](const Attribute& a, const Attribute& b) {
        return layout_rank(a.slot.code) < layout_rank(b.slot.code);
    });
}

const TypeInfo& keep_type(TypeInfo&& built) {
    // A deque keeps earlier elements in place when one is added at the end, so references returned
    // before stay valid.
    static std::deque<TypeInfo> kept;
    const std::lock_guard<std::mutex> lock(registry_mutex());
    kept.push_back(std::move(built));
    // A second descriptor with the same full name replaces the first in the registry; the first
    // stays kept.
    registry()[kept.back().full_name] = &kept.back();
    return kept.back();
}

void register_type(const TypeInfo& type) {
    const std::lock_guard<std::mutex> lock(registry_mutex());
    registry()[type.full_name] = &type;
}

const TypeInfo* find_type(std::string_view full_name) {
    const std::lock_guard<std::mutex> lock(registry_mutex());
    auto& table = registry();
    auto it = table.find(full_name);
    return it == table.end() ? nullptr : it->second;
}

std::size_t registered_type_count() {
    const std::lock_guard<std::mutex> lock(registry_mutex());
    return registry().size();
}

std::vector<const TypeInfo*> registered_types() {
    const std::lock_guard<std::mutex> lock(registry_mutex());
    std::vector<const TypeInfo*> all;
    // Map order, so the list is sorted by full name; it is a snapshot taken under the lock.
    for (const auto& [name, type] : registry()) all.push_back(type);
    return all;
}

}  // namespace model
