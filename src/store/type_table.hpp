// The store's view of the program's types: one static type per class and
// per generic derivation, numbered by our own rule, each with its stored
// layout (attribute names, type codes and static type arrays in layout
// order), its object size and its canonical attribute order.
//
// Record classes take their layout from their model descriptor. Containers
// are vectors in memory but are stored in the linked forms other programs
// read: an ARRAY or MAP keeps its items in a SPECIAL, a list is a chain of
// LINKABLE (or BI_LINKABLE) cells, a STRING_8 keeps its characters in a
// SPECIAL [CHARACTER_8]. Their layouts are defined here, by container kind.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/type_info.hpp"

namespace store {

inline constexpr std::uint32_t reference_code = 0xF8000000u;
inline constexpr std::uint32_t embedded_code = 0x80000000u;
inline constexpr std::uint32_t bit_code = 0x28000000u;

// Special entries of type arrays.
inline constexpr std::uint16_t formal_entry = 0xFFF8;
inline constexpr std::uint16_t tuple_entry = 0xFFF9;
inline constexpr std::uint16_t none_entry = 0xFFFE;

// Flags of object records.
inline constexpr std::uint16_t special_flag = 0x0100;
inline constexpr std::uint16_t reference_items_flag = 0x0080;
inline constexpr std::uint16_t embedded_items_flag = 0x0001;
inline constexpr std::uint16_t tuple_flag = 0x4000;
inline constexpr std::uint16_t embedded_object_flag = 0x0002;
// Flags of type descriptions.
inline constexpr std::uint16_t declared_expanded_flag = 0x0100;
inline constexpr std::uint16_t expanded_form_flag = 0x0200;

// The code with only its top byte kept, as the store identifies types.
inline std::uint32_t code_top(std::uint32_t code) { return code & 0xFF000000u; }
// A basic type code (or the reference code) that the store knows.
bool is_value_code(std::uint32_t code);
// Width of a value in a stored record and in the writer's layout: 1, 2, 4 or
// 8 (references and POINTER 4); 0 for an unknown code.
std::size_t stored_width(std::uint32_t code);
// The tuple element code of a type code, or -1.
int tuple_element_code(std::uint32_t code);
// The type code of a tuple element code, or 0.
std::uint32_t code_of_tuple_element(int element);
// The generic code of a slot: the basic code, or reference_code.
inline std::uint32_t generic_code_of(const model::Slot& slot) {
    return slot.is_reference() ? reference_code : static_cast<std::uint32_t>(slot.code);
}

enum class Shape : std::uint8_t {
    basic,
    record,
    array,
    linked_list,
    game_list,
    sorted_list,
    map,
    string,
    special,
    linkable,
    bi_linkable,
};
// Special, linkable, bi_linkable: exist only in files.
inline bool is_part(Shape s) { return s == Shape::special || s == Shape::linkable || s == Shape::bi_linkable; }

// What a layout attribute of a container shape stands for.
enum class Role : std::uint8_t {
    field,  // an attribute of a record (see `field`)
    area,
    object_comparison,
    lower,
    upper,
    count,
    before,
    after,
    active,
    first_element,
    last_element,
    sublist,
    width,
    height,
    internal_hash_code,
    item,
    right,
    left,
};

struct LayoutAttribute {
    std::string name;
    std::uint32_t code = 0;                 // type code
    std::vector<std::uint16_t> type_array;  // static type as written
    Role role = Role::field;
    const model::Attribute* field = nullptr;  // records
    std::uint32_t offset = 0;                 // in the writer's object layout
    std::uint8_t memory_width = 0;            // of a basic value in memory
};

struct StaticType {
    std::uint16_t id = 0;
    std::string key;         // "MAP_POSITION", "LINKED_LIST [reference]", "SPECIAL [INTEGER_32]"
    std::string class_name;  // "MAP_POSITION", "LINKED_LIST"
    Shape shape = Shape::record;
    std::uint16_t flags = 0;
    bool generic = false;
    std::uint32_t generic_code = 0;          // of the one formal parameter
    const model::TypeInfo* info = nullptr;   // records, STRING_8 and basic types
    std::vector<LayoutAttribute> attributes;  // layout order
    std::vector<std::uint16_t> canonical;     // attribute indexes in canonical order
    std::uint32_t object_size = 0;
    bool deferred = false;
};

// What the writer needs of one running type.
struct TypeEntry {
    std::uint32_t index = 0;  // from 0, in the order the table made them
    const StaticType* self = nullptr;
    std::vector<std::uint16_t> full;  // full type array in prefix order
    // Containers and STRING_8: the SPECIAL or cell type that holds the items.
    const StaticType* part = nullptr;
    std::vector<std::uint16_t> part_full;
    // The scalars that containers keep in memory, where they have them.
    const model::Attribute* object_comparison = nullptr;
    const model::Attribute* cursor = nullptr;  // lists: 0 before, 1..count, count + 1 after
    const model::Attribute* lower = nullptr;
    const model::Attribute* upper = nullptr;
    const model::Attribute* width = nullptr;
    const model::Attribute* height = nullptr;
};

class TypeTable {
public:
    // Every type the program knows (the registry, closed over attribute and
    // item types), numbered in the byte order of their keys from 0. Rebuilt
    // when more types have become known.
    static const TypeTable& current();

    // The same types with some keys given fixed ids; the others take the
    // free ids in key order. The count of static types is at least `count`.
    static std::shared_ptr<const TypeTable> with_fixed_ids(const std::map<std::string, std::uint16_t>& fixed,
                                                           std::uint16_t count);

    std::uint16_t static_type_count() const { return count_; }
    const StaticType* by_id(std::uint16_t id) const;
    const StaticType* by_key(std::string_view key) const;
    // The static types of a class name: its derivations when generic.
    const std::vector<const StaticType*>& derivations(std::string_view class_name) const;

    // Null for a type that the table does not hold.
    const TypeEntry* entry(const model::TypeInfo& t) const;

    // The running type made of a generic static type and its actual
    // parameter (for containers; the parameter itself for cells and
    // specials), or null.
    const model::TypeInfo* compose(const StaticType& generic, const model::TypeInfo& parameter) const;

private:
    TypeTable() = default;
    void build(const std::vector<const model::TypeInfo*>& types, const std::map<std::string, std::uint16_t>& fixed,
               std::uint16_t count);

    std::vector<std::unique_ptr<StaticType>> types_;
    std::vector<const StaticType*> by_id_;
    std::map<std::string, const StaticType*, std::less<>> by_key_;
    std::map<std::string, std::vector<const StaticType*>, std::less<>> by_class_;
    std::unordered_map<const model::TypeInfo*, TypeEntry> entries_;
    std::uint16_t count_ = 0;
};

// Every type reachable from the registry through attribute and item types.
std::vector<const model::TypeInfo*> known_types();

}  // namespace store
