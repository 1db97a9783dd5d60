// Descriptors of the stored types.
//
// Every stored class has one TypeInfo: its stored class name, its attributes
// in stored layout order (name, type code, static type) and typed access to
// each. The object store, deep copy and deep comparison work from these
// descriptors alone, so no record has hand-written store, copy or compare code.
//
// Containers (ARRAY, LINKED_LIST, GAME_LIST, SORTED_TWO_WAY_LIST, MAP,
// STRING_8) keep their items in a vector in memory. Their TypeInfo says which
// container kind they are, gives their element slot and item access, and lists
// as `attributes` the scalar fields they keep in memory (bounds, cursor,
// comparison mode). How a container is laid out in a file (linked cells, a
// SPECIAL of items) is the object store's business, by container kind.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/object.hpp"

namespace model {

// Type codes of the stored values; only the top byte identifies a type.
enum class TypeCode : std::uint32_t {
    BOOLEAN = 0x04000000,
    CHARACTER_8 = 0x08000000,
    INTEGER_8 = 0x0C000000,
    INTEGER_32 = 0x10000000,
    INTEGER_16 = 0x14000000,
    REAL_32 = 0x18000000,
    CHARACTER_32 = 0x1C000000,
    REAL_64 = 0x20000000,
    INTEGER_64 = 0x24000000,
    NATURAL_8 = 0x30000000,
    NATURAL_16 = 0x34000000,
    NATURAL_32 = 0x38000000,
    NATURAL_64 = 0x3C000000,
    POINTER = 0x40000000,
    REFERENCE = 0xF8000000,
};

// Width of a basic value in memory (the stored width of POINTER is 4, but in
// memory it is a native pointer-sized integer).
std::size_t memory_width(TypeCode code);
const char* basic_type_name(TypeCode code);
bool is_basic(TypeCode code);

// A POINTER value: kept for completeness of the type set; never meaningful
// across a store (it reads back as 0).
struct Pointer {
    std::uintptr_t value = 0;
    bool operator==(const Pointer&) const = default;
};

enum class TypeKind {
    basic,                // INTEGER_32, REAL_32, BOOLEAN ...
    record,               // a class with attributes
    array,                // ARRAY [G]
    linked_list,          // LINKED_LIST [G]
    game_list,            // GAME_LIST [G]: stored exactly like LINKED_LIST
    sorted_two_way_list,  // SORTED_TWO_WAY_LIST [G]
    map,                  // MAP [G]
    string,               // STRING_8
};

struct TypeInfo;
struct WalkPlan;
using TypeGetter = const TypeInfo& (*)();

// How one value sits in memory: an attribute of a record or an item of a
// container.
struct Slot {
    TypeCode code = TypeCode::INTEGER_32;
    // Basic slots: the basic type. Reference slots: the static target type.
    // Resolved lazily because types refer to each other.
    TypeGetter static_type = nullptr;
    // Reference slots only.
    Object* (*get_ref)(const void* slot) = nullptr;
    // Stores the object, or fails (false) when its type does not conform to
    // the slot's static type; null is always accepted.
    bool (*set_ref)(void* slot, Object* value) = nullptr;
    // Stores an object already known to conform (a copy of an object that the
    // slot held), without the type test.
    void (*put_ref)(void* slot, Object* value) = nullptr;

    bool is_reference() const { return code == TypeCode::REFERENCE; }
};

struct Attribute {
    std::string name;
    Slot slot;
    void* (*address)(Object& object) = nullptr;
    // False for state that is not part of the value (a list's cursor): copied,
    // stored, but not compared.
    bool compared = true;

    const void* address_in(const Object& object) const { return address(const_cast<Object&>(object)); }
    void* address_in(Object& object) const { return address(object); }
};

struct TypeInfo {
    TypeKind kind = TypeKind::record;
    std::string class_name;                     // "LINKED_LIST", "MAP_POSITION", "INTEGER_32"
    std::string full_name;                      // "LINKED_LIST [MAP_POSITION]"
    TypeCode basic_code = TypeCode::REFERENCE;  // basic types only
    const TypeInfo* parent = nullptr;           // records: the class inherited from
    bool deferred = false;                      // no object of exactly this type exists
    std::vector<Attribute> attributes;
    Object* (*create)() = nullptr;  // a new default object

    // Containers only.
    Slot element;
    std::size_t (*count)(const Object&) = nullptr;
    void (*resize)(Object&, std::size_t) = nullptr;
    void* (*element_address)(Object&, std::size_t) = nullptr;
    // Containers of basic items: the items become the n that `items` holds
    // in memory form (at any alignment), in one step; null for containers
    // of references. Readers fill whole containers with it.
    void (*assign_items)(Object&, const void* items, std::size_t n) = nullptr;

    // How the graph walks (copy, comparison) visit an object of this type,
    // worked out at the first walk that meets one; owned by those walks.
    mutable const WalkPlan* walk_plan = nullptr;

    bool is_container() const { return kind != TypeKind::record && kind != TypeKind::basic; }
    bool conforms_to(const TypeInfo& other) const;
    const Attribute* attribute(std::string_view name) const;
};

// The TypeInfo of each basic type.
const TypeInfo& basic_type(TypeCode code);

// ANY: the deferred class to which every record and container conforms; the
// static type of a slot that may hold an object of any class.
const TypeInfo& any_type();

// The registry of every type the program knows, by full name ("MAP_POSITION",
// "LINKED_LIST [MAP_POSITION]", "INTEGER_32").
void register_type(const TypeInfo& type);
const TypeInfo* find_type(std::string_view full_name);
std::vector<const TypeInfo*> registered_types();
// How many there are, without listing them: asked at every read of a file.
std::size_t registered_type_count();

// ---------------------------------------------------------------------------
// Slot traits: what a C++ member type means as a stored slot.

template <class T>
struct SlotTraits;

#define MODEL_BASIC_SLOT(CPP, CODE)                                                                  \
    template <>                                                                                      \
    struct SlotTraits<CPP> {                                                                         \
        static constexpr TypeCode code = TypeCode::CODE;                                             \
        static const TypeInfo& static_type() { return basic_type(TypeCode::CODE); }                  \
        static Slot slot() { return Slot{TypeCode::CODE, &static_type, nullptr, nullptr, nullptr}; } \
    };
MODEL_BASIC_SLOT(bool, BOOLEAN)
MODEL_BASIC_SLOT(char, CHARACTER_8)
MODEL_BASIC_SLOT(std::int8_t, INTEGER_8)
MODEL_BASIC_SLOT(std::int16_t, INTEGER_16)
MODEL_BASIC_SLOT(std::int32_t, INTEGER_32)
MODEL_BASIC_SLOT(std::int64_t, INTEGER_64)
MODEL_BASIC_SLOT(std::uint8_t, NATURAL_8)
MODEL_BASIC_SLOT(std::uint16_t, NATURAL_16)
MODEL_BASIC_SLOT(std::uint32_t, NATURAL_32)
MODEL_BASIC_SLOT(std::uint64_t, NATURAL_64)
MODEL_BASIC_SLOT(float, REAL_32)
MODEL_BASIC_SLOT(double, REAL_64)
MODEL_BASIC_SLOT(char32_t, CHARACTER_32)
MODEL_BASIC_SLOT(Pointer, POINTER)
#undef MODEL_BASIC_SLOT

template <class T>
struct SlotTraits<Ref<T>> {
    static constexpr TypeCode code = TypeCode::REFERENCE;
    static const TypeInfo& static_type() { return T::type_info(); }
    static Object* get(const void* slot) { return static_cast<const Ref<T>*>(slot)->get(); }
    static bool set(void* slot, Object* value) {
        if (value == nullptr) {
            *static_cast<Ref<T>*>(slot) = nullptr;
            return true;
        }
        T* typed = dynamic_cast<T*>(value);
        if (typed == nullptr) return false;
        *static_cast<Ref<T>*>(slot) = Ref<T>(typed);
        return true;
    }
    static void put(void* slot, Object* value) { *static_cast<Ref<T>*>(slot) = Ref<T>(static_cast<T*>(value)); }
    static Slot slot() { return Slot{TypeCode::REFERENCE, &static_type, &get, &set, &put}; }
};

// A reference to an object of any class (static type ANY).
template <>
struct SlotTraits<Ref<Object>> {
    static constexpr TypeCode code = TypeCode::REFERENCE;
    static const TypeInfo& static_type() { return any_type(); }
    static Object* get(const void* slot) { return static_cast<const Ref<Object>*>(slot)->get(); }
    static bool set(void* slot, Object* value) {
        *static_cast<Ref<Object>*>(slot) = Ref<Object>(value);
        return true;
    }
    static void put(void* slot, Object* value) { *static_cast<Ref<Object>*>(slot) = Ref<Object>(value); }
    static Slot slot() { return Slot{TypeCode::REFERENCE, &static_type, &get, &set, &put}; }
};

template <class T>
constexpr bool is_ref_v = false;
template <class T>
constexpr bool is_ref_v<Ref<T>> = true;

// ---------------------------------------------------------------------------
// Building the descriptor of a record class.

template <auto MemberPointer>
struct MemberTraits;
template <class C, class F, F C::*MP>
struct MemberTraits<MP> {
    using Class = C;
    using Field = F;
    static void* address(Object& object) { return &(static_cast<C&>(object).*MP); }
};

// Puts attributes into the writer's layout order: references first, then by
// basic type in a fixed order; within one type, the class's own order (which
// lists inherited attributes first).
void sort_into_layout_order(std::vector<Attribute>& attributes);

template <class C>
class RecordBuilder {
public:
    explicit RecordBuilder(std::string class_name) {
        info_.kind = TypeKind::record;
        info_.class_name = class_name;
        info_.full_name = std::move(class_name);
    }

    // Takes over the attributes of the class inherited from.
    RecordBuilder& inherit(const TypeInfo& parent) {
        info_.parent = &parent;
        info_.attributes = parent.attributes;
        return *this;
    }

    template <auto MemberPointer>
    RecordBuilder& attribute(std::string name) {
        using Traits = MemberTraits<MemberPointer>;
        static_assert(std::is_base_of_v<typename Traits::Class, C>);
        Attribute a;
        a.name = std::move(name);
        a.slot = SlotTraits<typename Traits::Field>::slot();
        a.address = &Traits::address;
        info_.attributes.push_back(std::move(a));
        return *this;
    }

    // Gives an inherited attribute the stored name that this class uses for
    // it (a subclass may name an inherited slot differently).
    RecordBuilder& rename(std::string_view inherited, std::string name) {
        for (Attribute& a : info_.attributes)
            if (a.name == inherited) {
                a.name = std::move(name);
                return *this;
            }
        throw std::logic_error("RecordBuilder::rename: no attribute " + std::string(inherited));
    }

    RecordBuilder& deferred() {
        info_.deferred = true;
        return *this;
    }

    TypeInfo build() {
        sort_into_layout_order(info_.attributes);
        if constexpr (!std::is_abstract_v<C>) {
            if (!info_.deferred) info_.create = [] { return static_cast<Object*>(new C()); };
        }
        return std::move(info_);
    }

private:
    TypeInfo info_;
};

// Registers a built descriptor and keeps it for the rest of the run.
const TypeInfo& keep_type(TypeInfo&& built);

// Declares the descriptor accessors of a record class, and `This`, the class
// itself (for the attribute lists of attributes.hpp). The class defines
// `type_info()` in its source file with a RecordBuilder.
#define MODEL_RECORD(C)                          \
public:                                          \
    using This = C;                              \
    static const ::model::TypeInfo& type_info(); \
    const ::model::TypeInfo& type() const override { return type_info(); }

// For deferred (abstract) record classes: only the static descriptor.
#define MODEL_DEFERRED_RECORD(C) \
public:                          \
    using This = C;              \
    static const ::model::TypeInfo& type_info();

}  // namespace model
