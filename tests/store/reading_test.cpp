// Reading files that another writer, an older program version or damage
// produced: type and attribute mapping, mismatches, references, and sizes
// that must not be trusted.
#include <gtest/gtest.h>

#include "hand_files.hpp"
#include "model/records/map_edge.hpp"
#include "model/records/map_path_position.hpp"
#include <cstring>
#include "store/store_error.hpp"
#include "store_fixtures.hpp"

using namespace fixtures;
using hand::Kind16;

namespace {

// The failure message of a retrieve, or "" when it succeeded.
std::string failure_of(const Bytes& bytes) {
    // Only store::StoreError is caught, so any other exception escapes and fails the test. The
    // empty string for success lets the case tables give "" as the expected failure.
    try {
        retrieve_bytes(bytes);
    } catch (const store::StoreError& e) {
        return e.what();
    }
    return "";
}

// The tables below compare these texts exactly against what the store throws, so any change to the
// store's wording must be made here too.
const char* const undefined = "Retrieve: reference to an object that the file does not hold.";
const char* const wrong_type = "Retrieve: reference to an object of the wrong type.";
const char* const damaged = "Retrieve: the file is damaged.";

}  // namespace

TEST(AttributeMapping, ByNameTypeCodeAndStaticType) {
    using hand::Attr;
    using hand::Type;
    const std::vector<Attr> int_array{{"x", hand::I, {hand::INTEGER_32}}};
    // The failure text is "" when the case must read back as a MAP_POSITION with x 3 and y 5.
    struct Case {
        const char* what;
        std::vector<Attr> stored;  // MAP_POSITION's attributes as stored
        const char* failure;
    };
    // An extra stored attribute is read and its value discarded. A missing attribute, a renamed
    // one, or one whose type code or static type differs makes the whole retrieve fail with
    // "Mismatch: MAP_POSITION".
    const Case cases[] = {
        {"same", {{"x", hand::I, {hand::INTEGER_32}}, {"y", hand::I, {hand::INTEGER_32}}}, ""},
        {"one more, dropped",
         {{"x", hand::I, {hand::INTEGER_32}}, {"y", hand::I, {hand::INTEGER_32}}, {"z", hand::I, {hand::INTEGER_32}}},
         ""},
        {"one missing", {{"x", hand::I, {hand::INTEGER_32}}, {"z", hand::I, {hand::INTEGER_32}}},
         "Mismatch: MAP_POSITION"},
        {"renamed", {{"x", hand::I, {hand::INTEGER_32}}, {"why", hand::I, {hand::INTEGER_32}}}, "Mismatch: MAP_POSITION"},
        {"other type code", {{"x", hand::I, {hand::INTEGER_32}}, {"y", hand::F, {hand::REAL_32}}},
         "Mismatch: MAP_POSITION"},
        {"other static type", {{"x", hand::I, {hand::INTEGER_32}}, {"y", hand::I, {hand::REAL_32}}},
         "Mismatch: MAP_POSITION"},
    };
    for (const Case& c : cases) {
        // The file's own type table replaces only MAP_POSITION's description with c.stored, so
        // each case differs from the standard layout only in that attribute list.
        Kind16 f(hand::with(hand::standard_types(), Type{"MAP_POSITION", hand::MAP_POSITION, 0, {}, c.stored}));
        f.count(1);
        f.head(5, hand::MAP_POSITION);
        // Values are written from the last stored attribute to the first. For "same" (x, y) this
        // writes y's 5 and then x's 3. An attribute not named x or y gets 99, and a real-typed one
        // gets 1.5 as an eight-byte real.
        for (std::size_t i = c.stored.size(); i-- > 0;) {
            if (c.stored[i].top == hand::F)
                f.w().put_real64(1.5);
            else
                f.w().put_int32(c.stored[i].name == "x" ? 3 : c.stored[i].name == "y" ? 5 : 99);
        }
        const Bytes file = f.bytes();
        EXPECT_EQ(failure_of(file), c.failure) << c.what;
        // *c.failure == 0 tests for the empty string, so only the cases expected to succeed are
        // retrieved again and checked value by value.
        if (*c.failure == 0) {
            auto p = ref_cast<MAP_POSITION>(retrieve_bytes(file));
            ASSERT_TRUE(p) << c.what;
            EXPECT_EQ(p->x(), 3) << c.what;
            EXPECT_EQ(p->y(), 5) << c.what;
        }
    }
}

TEST(AttributeMapping, OldBasicNamesAndStringsThatLackAnAttribute) {
    // A stored "INTEGER" is INTEGER_32.
    auto types = hand::with(hand::standard_types(), {"INTEGER", hand::INTEGER_32, 0x0308, {}, {{"item", hand::I, {hand::INTEGER_32}}}});
    // The table that maps the old name "INTEGER" onto INTEGER_32 must still read the position
    // (identity 9, x 4, y 2) with y intact.
    Kind16 f(types);
    f.count(1);
    f.position(9, 4, 2);
    auto p = ref_cast<MAP_POSITION>(retrieve_bytes(f.bytes()));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->y(), 2);

    // STRING_8 accepts a stored form without its hash code.
    auto strings = hand::with(hand::standard_types(),
                              {"STRING_8", hand::STRING_8, 0, {},
                               {{"area", hand::R, {hand::SPECIAL_CHARACTER_8, hand::CHARACTER_8}},
                                {"count", hand::I, {hand::INTEGER_32}}}});
    // This STRING_8 description has area and count but no hash code attribute, and the reader must
    // still accept it.
    Kind16 g(strings);
    g.count(2);
    g.characters(1, "Minsk", 6);
    // The string's values follow the same last-to-first order: count 5, then a reference to the
    // characters record with identity 1.
    g.head(2, hand::STRING_8);
    g.w().put_int32(5);
    g.w().put_identity(1);
    auto s = ref_cast<STRING_8>(retrieve_bytes(g.bytes()));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text(), "Minsk");
}

TEST(AttributeMapping, BitAttributesAreRefused) {
    // The described BITS type is never used by any record; the root is a plain position.
    // Describing a type with this attribute is therefore enough to make the retrieve fail.
    auto types = hand::standard_types();
    types.push_back({"BITS", 41, 0, {}, {{"bits", 0x28, {}}}});
    Kind16 f(types);
    f.count(1);
    f.position(1, 0, 0);
    EXPECT_EQ(failure_of(f.bytes()), "BIT type unsupported");
}

TEST(Records, UnknownClassesAreSkippedUnlessNeeded) {
    {
        // The last record is the root. An unknown record before it that nothing references is
        // skipped, and the retrieve succeeds.
        Kind16 f;  // an unknown record nobody refers to
        f.count(2);
        f.ghost(1);
        f.position(2, 1, 1);
        EXPECT_EQ(failure_of(f.bytes()), "");
    }
    {
        // With the unknown class as the last record, the root cannot be built, and the failure
        // message is just the class name.
        Kind16 f;  // the root of an unknown class
        f.count(2);
        f.position(1, 1, 1);
        f.ghost(2);
        EXPECT_EQ(failure_of(f.bytes()), "GHOST");
    }
    // The edge references the unknown record with identity 1. This fails with the class name
    // whether that record comes before or after the edge, so a forward reference to a skipped
    // record is also caught.
    for (bool ghost_first : {true, false}) {
        Kind16 f;  // a known record that refers to an unknown one, read before or after it
        f.count(4);
        if (ghost_first) f.ghost(1);
        f.position(2, 0, 0);
        f.edge(3, 1, 2, 1.0f);
        if (!ghost_first) f.ghost(1);
        f.position(4, 0, 0);
        EXPECT_EQ(failure_of(f.bytes()), "GHOST") << ghost_first;
    }
}

TEST(Records, ReferencesMustBeDefinedAndFit) {
    struct Case {
        const char* what;
        std::function<void(Kind16&)> write;
        const char* failure;
    };
    // In order, the cases cover: a reference to an identity never written, a reference to a date
    // where a position is required, a reused identity, identity 0, a type code the header does not
    // describe, a zero object count, and a count of 3 with only one record.
    const Case cases[] = {
        {"resolved", [](Kind16& f) { f.count(2); f.position(1, 2, 3); f.edge(2, 1, 1, 0.5f); }, ""},
        {"undefined identity", [](Kind16& f) { f.count(2); f.position(1, 2, 3); f.edge(2, 1, 999, 0.5f); }, undefined},
        {"object of the wrong class", [](Kind16& f) { f.count(2); f.date(1, 5); f.edge(2, 1, 1, 0.5f); }, wrong_type},
        {"two records of one identity", [](Kind16& f) { f.count(2); f.position(1, 2, 3); f.edge(1, 1, 1, 0.5f); }, damaged},
        {"identity 0", [](Kind16& f) { f.count(1); f.position(0, 2, 3); }, damaged},
        {"type not described", [](Kind16& f) { f.count(1); f.head(1, 77); }, "Independent retrieve: unknown type."},
        {"no records", [](Kind16& f) { f.count(0); }, damaged},
        {"fewer records than counted", [](Kind16& f) { f.count(3); f.position(1, 2, 3); },
         "Independent retrieve: unable to read buffer size."},
    };
    for (const Case& c : cases) {
        Kind16 f;
        c.write(f);
        EXPECT_EQ(failure_of(f.bytes()), c.failure) << c.what;
    }
    // The resolved case is rebuilt because node1 == node2 must hold as pointer equality. Both ends
    // of the edge must resolve to the single object with identity 1, not to two copies.
    Kind16 ok;
    cases[0].write(ok);
    auto edge = ref_cast<MAP_EDGE>(retrieve_bytes(ok.bytes()));
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->node1(), edge->node2());
    EXPECT_EQ(edge->weight(), 0.5f);
}

// A record whose stored type an earlier record named the same way (with no
// type array, or with the array the type's last record gave) is read a
// shorter way: it is refused as the first such record would be, and as the
// plain reading refuses it.
TEST(Records, ALaterRecordOfAKnownTypeIsCheckedAsTheFirst) {
    struct Case {
        const char* what;
        // Kind 18 is used for the characters cases, whose fourth argument is the capacity that
        // kind checks against the count.
        std::uint8_t kind;
        std::function<void(Kind16&)> write;
        const char* failure;
    };
    const Case cases[] = {
        {"positions and edges", 16,
         [](Kind16& f) { f.count(4); f.position(1, 2, 3); f.position(2, 4, 5); f.edge(3, 1, 2, 0.5f); f.edge(4, 2, 1, 0.25f); }, ""},
        {"a later identity 0", 16, [](Kind16& f) { f.count(2); f.position(1, 2, 3); f.position(0, 4, 5); }, damaged},
        {"a later identity read before", 16, [](Kind16& f) { f.count(2); f.position(1, 2, 3); f.position(1, 4, 5); }, damaged},
        {"a later edge to an undefined identity", 16,
         [](Kind16& f) { f.count(3); f.position(1, 2, 3); f.edge(2, 1, 1, 0.5f); f.edge(3, 1, 999, 0.5f); }, undefined},
        {"a later edge to an object of the wrong class", 16,
         [](Kind16& f) { f.count(4); f.position(1, 2, 3); f.date(2, 5); f.edge(3, 1, 1, 0.5f); f.edge(4, 1, 2, 0.5f); },
         wrong_type},
        {"a later record cut short", 16, [](Kind16& f) { f.count(2); f.position(1, 2, 3); f.head(2, hand::MAP_POSITION); },
         "Independent retrieve: unable to read buffer size."},
        {"later characters", 18,
         [](Kind16& f) { f.count(3); f.characters(1, "Oder", 4); f.characters(2, "Kursk", 5); f.string(3, 2, 5); }, ""},
        {"later characters whose capacity is below their count", 18,
         [](Kind16& f) { f.count(3); f.characters(1, "Oder", 4); f.characters(2, "Kursk", 5, 4); f.string(3, 2, 5); },
         damaged},
        {"later characters of an identity read before", 16,
         [](Kind16& f) { f.count(3); f.characters(1, "Oder", 4); f.characters(1, "Kursk", 5); f.string(3, 1, 4); }, damaged},
    };
    for (const Case& c : cases) {
        Kind16 f(hand::standard_types(), c.kind);
        c.write(f);
        const Bytes bytes = f.bytes();
        EXPECT_EQ(failure_of(bytes), c.failure) << c.what;
        // The same bytes are also read by store::retrieved_plainly, which must throw the identical
        // text. The shorter path for repeated types must refuse exactly what the plain path
        // refuses.
        std::string plain;
        try {
            store::MemorySource source(bytes);
            (void)store::retrieved_plainly(source);
        } catch (const store::StoreError& e) {
            plain = e.what();
        }
        EXPECT_EQ(plain, c.failure) << c.what;
    }
    // The root is the last edge, (4, 2→1, 0.25). Its node1 is position 2 at (4, 5) and its node2
    // is position 1 at (2, 3), which the checks below trace.
    Kind16 ok;
    cases[0].write(ok);
    auto edge = ref_cast<MAP_EDGE>(retrieve_bytes(ok.bytes()));
    ASSERT_TRUE(edge);
    ASSERT_TRUE(edge->node1() && edge->node2());
    EXPECT_EQ(edge->weight(), 0.25f);
    EXPECT_EQ(edge->node1()->x(), 4);
    EXPECT_EQ(edge->node1()->y(), 5);
    EXPECT_EQ(edge->node2()->x(), 2);
    EXPECT_EQ(edge->node2()->y(), 3);
}

// A record whose values do not all fit into the rest of a block goes on in
// the next, each unit whole: cut at each place that matters, with
// identities in eight-byte words (the widest), the values come back as
// written.
TEST(Records, ValuesCutByTheEndOfABlockAreReadWhole) {
    // With twenty edges, the records run past the end of the first block, so one edge's values are
    // always split.
    constexpr std::uint32_t edges = 20;
    // A characters record of `filler` length shifts where the edges start relative to the block's
    // end.
    auto start = [](Kind16& f, std::size_t filler) {
        f.count(3 + edges);
        f.position(1, 2, 3);
        f.position(2, 4, 5);
        f.characters(3, "", static_cast<std::uint32_t>(filler));
    };
    Kind16 probe;
    start(probe, 0);
    // With zero filler, this is the number of bytes before the edges within the first block.
    const std::size_t before = probe.bytes().size() - 5;  // the kind, the block's length
    // An edge's record is its 13-byte head, then its values: a real (8) and
    // two wide words (9 each). Ten fill the block after the filler; of the
    // eleventh the head fits and `room` bytes for its values.
    constexpr std::size_t record = 13 + 26;
    // Each room value is a unit boundary or a cut inside one. For example, 0 leaves only the head,
    // 8 ends right after the real, 9 splits the first identity word after its width byte, 17 ends
    // after the first word, and 26 holds all the values.
    for (std::size_t room : {0, 1, 8, 9, 12, 17, 18, 25, 26}) {
        Kind16 f;
        // Subtracting ten whole records and the eleventh's 13-byte head leaves exactly `room`
        // bytes for that edge's values. This assumes each filler byte lengthens the characters
        // record by one.
        start(f, store::buffer_size - before - 10 * record - 13 - room);
        for (std::uint32_t e = 0; e < edges; ++e) {
            f.head(4 + e, hand::MAP_EDGE);
            f.w().put_real64(0.5 + e);
            // Identities are written as 2 then 1. Because values go last-to-first, node2 reads
            // position 2 and node1 reads position 1, as the checks below confirm.
            for (std::uint32_t node : {2u, 1u}) {
                f.w().put_u8(8);
                f.w().put_int64(node);  // the first four bytes count
            }
        }
        // The root is edge 19, whose weight was written as 19.5 and must come back as that float.
        auto edge = ref_cast<MAP_EDGE>(retrieve_bytes(f.bytes()));
        ASSERT_TRUE(edge) << room;
        EXPECT_EQ(edge->node1()->x(), 2) << room;
        EXPECT_EQ(edge->node2()->y(), 5) << room;
        EXPECT_EQ(edge->weight(), 0.5f + (edges - 1)) << room;
    }
}

TEST(Records, ContainerSizesAreCheckedAgainstTheItemsTheFileHolds) {
    struct Case {
        const char* what;
        std::function<void(Kind16&)> write;
        const char* failure;
    };
    // A count or size is refused when it exceeds the items its area holds, is negative, or
    // overflows. For example, INT32_MIN to INT32_MAX, and 65536 × 32768 for a map with 4 items,
    // both fail as damaged. A 3 × 2 map with size 6 matches and succeeds.
    const Case cases[] = {
        {"a string", [](Kind16& f) { f.count(2); f.characters(1, "Oder", 5); f.string(2, 1, 4); }, ""},
        {"a string longer than its area", [](Kind16& f) { f.count(2); f.characters(1, "Oder", 4); f.string(2, 1, 1000); }, damaged},
        {"a negative string count", [](Kind16& f) { f.count(2); f.characters(1, "Oder", 4); f.string(2, 1, -1); }, damaged},
        {"an area of another item type", [](Kind16& f) { f.count(2); f.special_of_integers(1, 1, {7}); f.string(2, 1, 1); }, wrong_type},
        {"an array", [](Kind16& f) { f.count(2); f.special_of_integers(1, 3, {1, 2, 3}); f.array(2, 1, -1, 1); }, ""},
        {"an array with the widest bounds",
         [](Kind16& f) { f.count(2); f.special_of_integers(1, 3, {1, 2, 3}); f.array(2, 1, INT32_MIN, INT32_MAX); }, damaged},
        {"an array with upper < lower - 1", [](Kind16& f) { f.count(2); f.special_of_integers(1, 0, {}); f.array(2, 1, 5, 1); }, damaged},
        {"an array without area", [](Kind16& f) { f.count(1); f.array(1, 0, 1, 2); }, damaged},
        {"a map", [](Kind16& f) { f.count(2); f.special_of_integers(1, 6, {1, 2, 3, 4, 5, 6}); f.map(2, 1, 3, 2, 6); }, ""},
        {"a map larger than its area",
         [](Kind16& f) { f.count(2); f.special_of_integers(1, 4, {1, 2, 3, 4}); f.map(2, 1, 65536, 32768, 0); }, damaged},
        {"a map whose bounds disagree with its size",
         [](Kind16& f) { f.count(2); f.special_of_integers(1, 6, {1, 2, 3, 4, 5, 6}); f.map(2, 1, 3, 2, 5); }, damaged},
        {"a map of negative width", [](Kind16& f) { f.count(2); f.special_of_integers(1, 0, {}); f.map(2, 1, -2, -3, 6); }, damaged},
        {"a special counting more items than the file holds",
         [](Kind16& f) { f.count(2); f.special_of_integers(1, 0xFFFFFFF0u, {1, 2}); f.array(2, 1, 1, 2); },
         "Independent retrieve: unable to read buffer size."},
        {"a list", [](Kind16& f) { f.count(4); f.position(1, 1, 1); f.cell(2, 1, 0); f.cell(3, 1, 2); f.list(4, 3, 2); }, ""},
        {"a list counting more cells than its chain",
         [](Kind16& f) { f.count(3); f.position(1, 1, 1); f.cell(2, 1, 0); f.list(3, 2, 2); }, damaged},
        {"a list counting fewer cells than its chain",
         [](Kind16& f) { f.count(4); f.position(1, 1, 1); f.cell(2, 1, 0); f.cell(3, 1, 2); f.list(4, 3, 1); }, damaged},
        {"a chain that runs in a circle",
         [](Kind16& f) { f.count(4); f.position(1, 1, 1); f.cell(2, 1, 3); f.cell(3, 1, 2); f.list(4, 3, 1000); }, damaged},
        {"a chain through a position", [](Kind16& f) { f.count(3); f.position(1, 1, 1); f.cell(2, 1, 1); f.list(3, 2, 2); }, wrong_type},
        {"an object count far beyond the records", [](Kind16& f) { f.count(0xFFFFFFFFu); f.position(1, 1, 1); },
         "Independent retrieve: unable to read buffer size."},
    };
    for (const Case& c : cases) {
        Kind16 f;
        c.write(f);
        EXPECT_EQ(failure_of(f.bytes()), c.failure) << c.what;
    }
}

TEST(Records, TuplesAndEmbeddedObjectsOfOtherProgramsAreReadPast) {
    auto types = hand::standard_types();
    types.push_back({"BOX", 40, 0, {}, {{"inner", 0x80, {hand::MAP_POSITION}}, {"n", hand::I, {hand::INTEGER_32}}}});
    Kind16 f(types);
    f.count(3);
    // This is a tuple of three items, each a tag byte followed by a value of that tag's width. The
    // reader must skip it even though nothing in this program holds tuples.
    f.head(1, hand::TUPLE, 0x4100);
    f.w().put_word(3);   // items
    f.w().put_word(16);  // item size
    f.w().put_u8(8);
    f.w().put_int32(42);
    f.w().put_u8(0);
    f.w().put_identity(0);
    f.w().put_u8(3);
    f.w().put_real64(2.0);
    // BOX has no class here. Its n value comes first, and then its embedded position is written as
    // a nested record with identity 0, which is accepted in this place.
    f.head(2, 40);
    f.w().put_int32(1);  // n
    f.head(0, hand::MAP_POSITION);  // the embedded position, nested
    f.w().put_int32(8);
    f.w().put_int32(9);
    // The root is this last position, which must read back (6, 7) after everything before it has
    // been read past.
    f.position(3, 6, 7);
    auto p = ref_cast<MAP_POSITION>(retrieve_bytes(f.bytes()));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x(), 6);
}

TEST(Kinds, EveryKindByteIsDispatched) {
    // Each kind byte gets its own message. Kind 16 and kind 7 with nothing after them fail while
    // reading their headers. The two longer kind-16 inputs announce a block that the bytes do not
    // fill, or a length the reader refuses.
    EXPECT_EQ(failure_of({}), "Retrieve: unable to read type of storable.");
    for (std::uint8_t kind : {0, 1, 5, 8, 13, 19, 255}) EXPECT_EQ(failure_of({kind}), "invalid retrieve type") << int(kind);
    EXPECT_EQ(failure_of({16}), "Independent retrieve: unable to read buffer size.");
    EXPECT_EQ(failure_of({7}), "Retrieve: compression header mismatch.");
    EXPECT_EQ(failure_of({16, 0, 0, 0, 4, 0, 12, 0}), "input/output failure") << "a block cut short";
    EXPECT_EQ(failure_of({16, 0x00, 0x04, 0x00, 0x01}), "Independent retrieve: block length out of range.");
}

TEST(Kinds, BinaryHeadersOfKinds12To18) {
    for (std::uint8_t kind : {12, 14, 15, 16, 18}) {
        auto types = hand::standard_types();
        if (kind < 14) {
            // The older numbering: -4 is INTEGER_32, -33 the first formal.
            for (hand::Type& t : types)
                for (hand::Attr& a : t.attributes)
                    for (std::uint16_t& e : a.array) {
                        if (e == hand::INTEGER_32) e = static_cast<std::uint16_t>(-4);
                        else if (e == hand::G) e = static_cast<std::uint16_t>(-32 - 1);
                    }
        }
        Kind16 f(types, kind);
        f.count(3);
        // Kind 18 needs a capacity at least the count, so it gets 10. Other kinds take a different
        // meaning for that word and get 1.
        f.characters(1, "Kursk", 10, kind == 18 ? 10 : 1);
        f.string(2, 1, 5);
        // Both ends of the edge are identity 0, so the root is read with empty references, and
        // only its weight is checked.
        f.head(3, hand::MAP_EDGE);
        f.w().put_real64(0.25);
        f.w().put_identity(0);
        f.w().put_identity(0);
        (void)f.bytes();
        auto edge = ref_cast<MAP_EDGE>(retrieve_bytes(f.bytes()));
        ASSERT_TRUE(edge) << int(kind);
        EXPECT_EQ(edge->weight(), 0.25f) << int(kind);
    }
    // Kind 18's second word is a capacity, which cannot be below the count.
    Kind16 f(hand::standard_types(), 18);
    f.count(1);
    f.characters(1, "Kursk", 5, 4);
    EXPECT_EQ(failure_of(f.bytes()), damaged);
}

TEST(Kinds, IndependentTextHeaderOfKinds9To11) {
    for (std::uint8_t kind : {9, 10, 11}) {
        store::MemorySink sink;
        sink.write(&kind, 1);
        {
            store::BlockWriter w(sink);
            // The text header describes two types, each followed by its attributes with their type
            // codes. The values below follow the attribute order listed here.
            const std::string header =
                "100\n12\n2\n"
                "3 MAP_PATH_POSITION 0 3\n 402653184 distance\n 268435456 y\n 268435456 x\n"
                "4 GHOST 0 1\n 268435456 a\n";
            w.put_bytes(header.data(), header.size());
            // In kinds 9 and 10, each integer is preceded by a width byte of 4. Kind 11 writes the
            // bare value.
            auto int32 = [&](std::uint32_t v) {
                if (kind <= 10) w.put_u8(4);
                w.put_int32(v);
            };
            // Kinds 9 and 10 store a real as length-prefixed text, such as 8 then "2.500000". Kind
            // 11 stores an eight-byte real.
            auto real32 = [&](const char* text) {
                if (kind <= 10) {
                    w.put_u8(static_cast<std::uint8_t>(std::strlen(text)));
                    w.put_bytes(text, std::strlen(text));
                } else {
                    w.put_real64(std::strtod(text, nullptr));
                }
            };
            // The object count is followed by the GHOST record (identity 1, a = 5) and then the
            // root MAP_PATH_POSITION (identity 2). The GHOST record is skipped because nothing
            // references it.
            int32(2);  // objects
            w.put_identity(1);
            w.put_word(4);
            w.put_word(1);
            int32(5);
            w.put_identity(2);
            w.put_word(3);
            w.put_word(1);
            // Written in header order (distance, y, x), these give 2.5, 7 and 6. The checks then
            // expect x 6 and y 7.
            real32("2.500000");
            int32(7);
            int32(6);
            // The block must be ended before its scope closes so that the sink holds the whole
            // record before it is retrieved.
            w.end_write();
        }
        auto p = ref_cast<MAP_PATH_POSITION>(retrieve_bytes(sink.bytes()));
        ASSERT_TRUE(p) << int(kind);
        EXPECT_EQ(p->x(), 6) << int(kind);
        EXPECT_EQ(p->y(), 7) << int(kind);
        EXPECT_EQ(p->distance(), 2.5f) << int(kind);
    }
}

TEST(Kinds, GeneralKind17AndBasicKind6) {
    // Kind 17: the general format with a capacity in place of the item size.
    store::MemorySink sink17;
    const std::uint8_t k17 = 17;
    sink17.write(&k17, 1);
    {
        store::PackedWriter w(sink17);
        // The text header describes CHARACTER_8, a SPECIAL over it, and STRING_8. The binary
        // records follow, one per type.
        w.put_text("100\n3\n2 CHARACTER_8 4 0\n5 SPECIAL 0 1 134217728\n6 STRING_8 16 0\n");
        w.put_le<std::uint32_t>(2);
        w.put_le<std::uint32_t>(1);
        w.put_le<std::uint32_t>((0x0100u << 16) | 5);
        w.put_le<std::uint16_t>(2);
        w.put_le<std::uint16_t>(5);
        w.put_le<std::uint16_t>(2);
        // In kind 17, the word after the count is a capacity (16 here) where other kinds store an
        // item size. The four characters follow.
        w.put_le<std::uint32_t>(4);   // count
        w.put_le<std::uint32_t>(16);  // capacity
        w.put_text("Lodz");
        w.put_le<std::uint32_t>(2);
        w.put_le<std::uint32_t>(6);
        w.put_le<std::uint16_t>(1);
        // internal_hash_code, count, object_comparison, area: the canonical
        // order from its last attribute.
        w.put_le<std::int32_t>(0);
        w.put_le<std::int32_t>(4);
        w.put_le<std::uint8_t>(0);
        w.put_le<std::uint32_t>(1);
        w.finish();
    }
    auto s = ref_cast<STRING_8>(retrieve_bytes(sink17.bytes()));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text(), "Lodz");

    // Kind 6: memory images, type ids as this program numbers them.
    const auto& types = store::TypeTable::current();
    // Kind 6 stores this program's own type ids, so the id is taken from the current type table
    // rather than fixed.
    const std::uint16_t id = types.entry(MAP_POSITION::type_info())->self->id;
    store::MemorySink sink6;
    const std::uint8_t k6 = 6;
    sink6.write(&k6, 1);
    {
        store::PackedWriter w(sink6);
        w.put_le<std::uint32_t>(1);
        w.put_le<std::uint32_t>(1234);
        w.put_le<std::uint16_t>(0);
        w.put_le<std::uint16_t>(id);
        w.put_le<std::uint16_t>(1);
        // The values are laid out as in memory: x at offset 0 and y at offset 4, giving -4 and 9.
        w.put_le<std::int32_t>(-4);  // x at offset 0
        w.put_le<std::int32_t>(9);   // y at offset 4
        w.finish();
    }
    auto p = ref_cast<MAP_POSITION>(retrieve_bytes(sink6.bytes()));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x(), -4);
    EXPECT_EQ(p->y(), 9);
}

TEST(Kinds, GeneralHeaderNeedsIdenticalLayouts) {
    // Each header is followed by a zero object count. Any failure must therefore come from reading
    // or matching the header itself.
    auto header_failure = [](const std::string& header) {
        store::MemorySink sink;
        const std::uint8_t k = 7;
        sink.write(&k, 1);
        store::PackedWriter w(sink);
        w.put_text(header);
        w.put_le<std::uint32_t>(0);
        w.finish();
        return failure_of(sink.bytes());
    };
    // A description differing in object size, naming an unknown class, or giving a derivation this
    // program lacks fails with only the class name.
    EXPECT_EQ(header_failure("100\n1\n3 MAP_POSITION 12 0\n"), "MAP_POSITION") << "another object size";
    EXPECT_EQ(header_failure("100\n1\n3 NO_SUCH_CLASS 8 0\n"), "NO_SUCH_CLASS");
    EXPECT_EQ(header_failure("100\n1\n3 LINKED_LIST 16 1 201326592\n"), "LINKED_LIST") << "no such derivation";
    // Cutting a description short yields a message naming the part the reader could not read.
    EXPECT_EQ(header_failure("100\n1\n3 MAP_POSITION 8\n"), "General retrieve: unable to read type description.");
    EXPECT_EQ(header_failure("x\n"), "General retrieve: unable to read number of different Quenor types.");
    EXPECT_EQ(header_failure("100\n1\n3 LINKED_LIST 16 1\n"), "General retrieve: unable to read generic information.");
}
