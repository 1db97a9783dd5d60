// Stored graphs written by hand, field by field, as another writer (or a
// damaged file) could present them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/streams.hpp"

namespace hand {

using Bytes = std::vector<std::uint8_t>;

// One stored attribute as the type header lists it. The Kind16 constructor writes its name with a
// 16-bit length, then `top` as a single byte, then the number of entries in `array` and each entry
// as a 16-bit value.
struct Attr {
    std::string name;
    std::uint8_t top;                  // type code's top byte
    std::vector<std::uint16_t> array;  // static type
};

// One stored type of the header. Kind16 writes its fields in this order: name, then `flags` (only
// for kinds 14 and up), then id, then `codes` (a count followed by 32-bit words), then
// `attributes` (a count followed by each attribute).
struct Type {
    std::string name;
    std::uint16_t id;
    std::uint32_t flags;
    std::vector<std::uint32_t> codes;
    std::vector<Attr> attributes;  // layout order
};

// Stored ids of the hand files.
enum : std::uint16_t {
    // The stored ids count up from 1 in declaration order, so SPECIAL_INTEGER_32 is 11. Each entry
    // of standard_types uses one of them as its id.
    INTEGER_32 = 1,
    MAP_POSITION,
    REAL_32,
    MAP_EDGE,
    GHOST,
    DATE,
    BOOLEAN,
    CHARACTER_8,
    SPECIAL_CHARACTER_8,
    STRING_8,
    SPECIAL_INTEGER_32,
    ARRAY_INTEGER_32,
    MAP_INTEGER_32,
    LINKABLE_REFERENCE,
    LINKED_LIST_REFERENCE,
    TUPLE,
};

constexpr std::uint8_t I = 0x10, R = 0xF8, B = 0x04, F = 0x18;
constexpr std::uint16_t G = 0xFFF8;

// The types the hand files describe, as the program's own writer would.
inline std::vector<Type> standard_types() {
    // The list has one type per stored id, in id order. Two entries share the name "SPECIAL" and
    // differ only in id and code. TUPLE has no attributes, and each attribute list follows layout
    // order.
    return {
        {"INTEGER_32", INTEGER_32, 0x0308, {}, {{"item", I, {INTEGER_32}}}},
        {"MAP_POSITION", MAP_POSITION, 0, {}, {{"x", I, {INTEGER_32}}, {"y", I, {INTEGER_32}}}},
        {"REAL_32", REAL_32, 0x0304, {}, {{"item", F, {REAL_32}}}},
        {"MAP_EDGE", MAP_EDGE, 0, {},
         {{"node1", R, {MAP_POSITION}}, {"node2", R, {MAP_POSITION}}, {"weight", F, {REAL_32}}}},
        {"GHOST", GHOST, 0, {}, {{"a", I, {INTEGER_32}}}},
        {"DATE", DATE, 0, {}, {{"ordered_compact_date", I, {INTEGER_32}}}},
        {"BOOLEAN", BOOLEAN, 0x0301, {}, {{"item", B, {BOOLEAN}}}},
        {"CHARACTER_8", CHARACTER_8, 0x0302, {}, {{"item", 0x08, {CHARACTER_8}}}},
        {"SPECIAL", SPECIAL_CHARACTER_8, 0, {0x08000000}, {}},
        {"STRING_8", STRING_8, 0, {},
         {{"area", R, {SPECIAL_CHARACTER_8, CHARACTER_8}},
          {"object_comparison", B, {BOOLEAN}},
          {"internal_hash_code", I, {INTEGER_32}},
          {"count", I, {INTEGER_32}}}},
        {"SPECIAL", SPECIAL_INTEGER_32, 0, {0x10000000}, {}},
        {"ARRAY", ARRAY_INTEGER_32, 0, {0x10000000},
         {{"area", R, {SPECIAL_INTEGER_32, G, 1}},
          {"object_comparison", B, {BOOLEAN}},
          {"lower", I, {INTEGER_32}},
          {"upper", I, {INTEGER_32}}}},
        {"MAP", MAP_INTEGER_32, 0, {0x10000000},
         {{"area", R, {SPECIAL_INTEGER_32, G, 1}},
          {"object_comparison", B, {BOOLEAN}},
          {"lower", I, {INTEGER_32}},
          {"upper", I, {INTEGER_32}},
          {"height", I, {INTEGER_32}},
          {"width", I, {INTEGER_32}}}},
        {"LINKABLE", LINKABLE_REFERENCE, 0, {0xF8000000},
         {{"item", R, {G, 1}}, {"right", R, {LINKABLE_REFERENCE, G, 1}}}},
        {"LINKED_LIST", LINKED_LIST_REFERENCE, 0, {0xF8000000},
         {{"active", R, {LINKABLE_REFERENCE, G, 1}},
          {"first_element", R, {LINKABLE_REFERENCE, G, 1}},
          {"object_comparison", B, {BOOLEAN}},
          {"before", B, {BOOLEAN}},
          {"after", B, {BOOLEAN}},
          {"count", I, {INTEGER_32}}}},
        {"TUPLE", TUPLE, 0, {}, {}},
    };
}

// A kind-16 style file (kinds 12 to 18: `kind` decides whether flag words
// are written): the binary header, the object count, then records written
// by the caller through `w`.
class Kind16 {
public:
    // The constructor writes the whole header at once. Callers must then call count() once, write
    // their records with head() and the writers below, and call bytes() last.
    explicit Kind16(std::vector<Type> types = standard_types(), std::uint8_t kind = 16)
        : kind_(kind), w_(sink_) {
        // The kind byte goes straight to the sink before anything passes through `w_`, so it
        // precedes everything the block writer writes.
        const std::uint8_t k = kind;
        sink_.write(&k, 1);
        w_.put_int16(12);
        w_.put_int16(100);
        // Counts are cast to 16 bits, so a list of more than 65535 types wraps around.
        w_.put_int16(static_cast<std::uint16_t>(types.size()));
        for (const Type& t : types) {
            name(t.name);
            // Kinds 12 and 13 leave out each type's flag word.
            if (kind >= 14) w_.put_int32(t.flags);
            w_.put_int16(t.id);
            w_.put_int16(static_cast<std::uint16_t>(t.codes.size()));
            for (std::uint32_t c : t.codes) w_.put_int32(c);
            w_.put_int16(static_cast<std::uint16_t>(t.attributes.size()));
            for (const Attr& a : t.attributes) {
                name(a.name);
                w_.put_u8(a.top);
                w_.put_int16(static_cast<std::uint16_t>(a.array.size()));
                for (std::uint16_t e : a.array) w_.put_int16(e);
            }
        }
    }

    // Callers use this to write record values that no helper below spells, such as a REAL_64
    // weight for an edge.
    store::BlockWriter& w() { return w_; }
    void count(std::uint32_t n) { w_.put_int32(n); }

    // identity, flags and type, full type array.
    void head(std::uint32_t identity, std::uint16_t type, std::uint16_t flags = 0,
              std::vector<std::uint16_t> full = {}) {
        w_.put_identity(identity);
        // Flags fill the top 16 bits and the type id the low 16. For example, flags 0x0100 with
        // type SPECIAL_INTEGER_32 (11) give the word 0x0100000B.
        w_.put_word((std::uint32_t(flags) << 16) | type);
        // An empty type array and a one-entry array both write a length of 1 with no entries after
        // it.
        w_.put_word(full.empty() ? 1 : static_cast<std::uint32_t>(full.size()));
        if (full.size() > 1)
            for (std::uint16_t e : full) w_.put_word(e);
    }

    // Each record writer puts its values after head() in reverse layout order. For a position,
    // that means y before x.
    void position(std::uint32_t identity, std::int32_t x, std::int32_t y) {
        head(identity, MAP_POSITION);
        w_.put_int32(static_cast<std::uint32_t>(y));
        w_.put_int32(static_cast<std::uint32_t>(x));
    }
    void edge(std::uint32_t identity, std::uint32_t node1, std::uint32_t node2, float weight) {
        head(identity, MAP_EDGE);
        w_.put_real64(weight);
        w_.put_identity(node2);
        w_.put_identity(node1);
    }
    void ghost(std::uint32_t identity) {
        head(identity, GHOST);
        w_.put_int32(7);
    }
    void date(std::uint32_t identity, std::int32_t compact) {
        head(identity, DATE);
        w_.put_int32(static_cast<std::uint32_t>(compact));
    }
    // `count` is written as given and need not equal items.size(), so a file can show a special
    // whose count disagrees with its items.
    void special_of_integers(std::uint32_t identity, std::uint32_t count, const std::vector<std::int32_t>& items) {
        head(identity, SPECIAL_INTEGER_32, 0x0100, {SPECIAL_INTEGER_32, INTEGER_32});
        w_.put_word(count);
        w_.put_word(4);
        for (std::int32_t v : items) w_.put_int32(static_cast<std::uint32_t>(v));
    }
    void characters(std::uint32_t identity, const std::string& text, std::uint32_t count, std::uint32_t second = 1) {
        // Passing 1 means "same as count", so a second value of exactly 1 is only possible when
        // count is 1. For example, text "ab" with count 5 writes 5 and 5, then 'a', 'b', 0, 0, 0;
        // a text longer than count is cut.
        if (second == 1) second = count;
        head(identity, SPECIAL_CHARACTER_8, 0x0100, {SPECIAL_CHARACTER_8, CHARACTER_8});
        w_.put_word(count);
        w_.put_word(second);
        std::string bytes = text;
        bytes.resize(count, '\0');  // the items: the text, then zeros
        w_.put_bytes(bytes.data(), bytes.size());
    }
    // The values go in this order: count, internal_hash_code 0, object_comparison 0, then the
    // area's identity.
    void string(std::uint32_t identity, std::uint32_t area, std::int32_t count) {
        head(identity, STRING_8);
        w_.put_int32(static_cast<std::uint32_t>(count));
        w_.put_int32(0);
        w_.put_u8(0);
        w_.put_identity(area);
    }
    void array(std::uint32_t identity, std::uint32_t area, std::int32_t lower, std::int32_t upper) {
        head(identity, ARRAY_INTEGER_32, 0, {ARRAY_INTEGER_32, INTEGER_32});
        w_.put_int32(static_cast<std::uint32_t>(upper));
        w_.put_int32(static_cast<std::uint32_t>(lower));
        w_.put_u8(0);
        w_.put_identity(area);
    }
    // After width, height and upper, the writer puts `lower` as 1 and object_comparison as 0, then
    // the area's identity.
    void map(std::uint32_t identity, std::uint32_t area, std::int32_t width, std::int32_t height, std::int32_t upper) {
        head(identity, MAP_INTEGER_32, 0, {MAP_INTEGER_32, INTEGER_32});
        w_.put_int32(static_cast<std::uint32_t>(width));
        w_.put_int32(static_cast<std::uint32_t>(height));
        w_.put_int32(static_cast<std::uint32_t>(upper));
        w_.put_int32(1);
        w_.put_u8(0);
        w_.put_identity(area);
    }
    void cell(std::uint32_t identity, std::uint32_t item, std::uint32_t right) {
        head(identity, LINKABLE_REFERENCE, 0, {LINKABLE_REFERENCE, MAP_POSITION});
        w_.put_identity(right);
        w_.put_identity(item);
    }
    // The values go in this order: count, after 0, before 1, object_comparison 0, then `first`
    // twice, once for first_element and once for active.
    void list(std::uint32_t identity, std::uint32_t first, std::int32_t count) {
        head(identity, LINKED_LIST_REFERENCE, 0, {LINKED_LIST_REFERENCE, MAP_POSITION});
        w_.put_int32(static_cast<std::uint32_t>(count));
        w_.put_u8(0);
        w_.put_u8(1);
        w_.put_u8(0);
        w_.put_identity(first);
        w_.put_identity(first);
    }

    // Call this after the last record, because end_write finishes what the block writer holds
    // before the sink's bytes are taken.
    Bytes bytes() {
        w_.end_write();
        return sink_.bytes();
    }

private:
    // A name is written as its 16-bit length followed by its raw bytes, with no terminator.
    void name(const std::string& text) {
        w_.put_int16(static_cast<std::uint16_t>(text.size()));
        w_.put_bytes(text.data(), text.size());
    }

    std::uint8_t kind_;
    // `sink_` must stay declared before `w_`, since `w_` is constructed bound to it.
    store::MemorySink sink_;
    store::BlockWriter w_;
};

// The type list with one type replaced.
inline std::vector<Type> with(std::vector<Type> types, Type changed) {
    // The caller's list is taken by copy and left unchanged. When no type has the changed type's
    // id, the copy comes back unaltered.
    for (Type& t : types)
        if (t.id == changed.id) t = std::move(changed);
    return types;
}

}  // namespace hand
