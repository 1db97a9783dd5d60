// Faults of the reader that fuzzing and crafted files found: REAL_32 values
// that must come back bit for bit, and records that nothing reaches but that
// were kept alive in cycles. Each has a reproducer among the fuzzer's
// regression inputs; the disabled test writes them anew (run it with
// --gtest_also_run_disabled_tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>

#include "hand_files.hpp"
#include "model/records/country.hpp"
#include "model/deep.hpp"
#include "model/records/map_edge.hpp"
#include "store/store_error.hpp"
#include "store_fixtures.hpp"

using namespace fixtures;
using hand::Attr;
using hand::Kind16;
using hand::Type;
namespace fs = std::filesystem;

namespace {

const fs::path regressions = fs::path(HARKMOOR_TEST_DATA) / "fuzz_regressions";

// A record that counts its live instances: records that a retrieve keeps
// alive though nothing reaches them show here, without a leak checker.
class TALLY : public Object {
    MODEL_RECORD(TALLY)
public:
    TALLY() { ++live; }
    TALLY(const TALLY& other) : Object(other), held(other.held) { ++live; }
    ~TALLY() override { --live; }

    static inline int live = 0;
    Ref<Object> held;
};

const TypeInfo& TALLY::type_info() {
    static const TypeInfo& info = keep_type(RecordBuilder<TALLY>("TALLY").attribute<&TALLY::held>("held").build());
    return info;
}

std::uint32_t bits_of(float f) { return std::bit_cast<std::uint32_t>(f); }
float real_of(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// REAL_32 bit patterns: numbers at the edges, infinities, and NaNs of both
// signs, quiet and signalling, with payloads at both ends of the fraction.
const std::uint32_t patterns[] = {
    0x3FC00000,  // 1.5
    0x80000000,  // -0
    0x00000001,  // the smallest subnormal
    0x807FFFFF,  // the largest negative subnormal
    0x7F7FFFFF,  // the largest number
    0x7F800000,  // +infinity
    0xFF800000,  // -infinity
    0x7FC00000,  // the standard quiet NaN
    0xFFC00000,  // 0.0f / 0.0f on this machine
    0xFF8F0000,  // a negative signalling NaN (found by the fuzzer)
    0x7F800001,  // the signalling NaN of the lowest payload
    0x7FBFFFFF,  // the signalling NaN of the highest payload
    0xFFFFFFFF,  // a negative quiet NaN with every payload bit
};

Bytes read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The regression inputs, by file name, as the disabled test writes them.
Bytes array_of_reals_with_a_negative_nan() {
    auto reals = ARRAY<float>::make(1, 2);
    reals->put(1.5f, 1);
    reals->put(real_of(0xFFC00000), 2);
    return store_bytes(*reals, 7);
}

Bytes country_with_a_signalling_nan() {
    auto country = COUNTRY::make(1, 2);
    const auto& increments = country->research()->combat_target_values_increment_array();
    increments->put(real_of(0xFF8F0000), increments->lower());
    Bytes bytes = store_bytes(*country, 7);
    release_graph(country);
    return bytes;
}

// The program's types that a list of objects of any class takes, under the
// stored ids of the crafted files below.
namespace id {
enum : std::uint16_t { INTEGER_32 = 1, BOOLEAN, ANY, DATE, LINKABLE, LINKED_LIST, TALLY, BI_LINKABLE, SORTED };
}

std::vector<Type> list_types() {
    constexpr std::uint8_t I = hand::I, R = hand::R, B = hand::B;
    constexpr std::uint16_t G = hand::G;
    return {
        {"INTEGER_32", id::INTEGER_32, 0x0308, {}, {{"item", I, {id::INTEGER_32}}}},
        {"BOOLEAN", id::BOOLEAN, 0x0301, {}, {{"item", B, {id::BOOLEAN}}}},
        {"ANY", id::ANY, 0, {}, {}},
        {"DATE", id::DATE, 0, {}, {{"ordered_compact_date", I, {id::INTEGER_32}}}},
        {"LINKABLE", id::LINKABLE, 0, {0xF8000000}, {{"item", R, {G, 1}}, {"right", R, {id::LINKABLE, G, 1}}}},
        {"LINKED_LIST", id::LINKED_LIST, 0, {0xF8000000},
         {{"active", R, {id::LINKABLE, G, 1}},
          {"first_element", R, {id::LINKABLE, G, 1}},
          {"object_comparison", B, {id::BOOLEAN}},
          {"before", B, {id::BOOLEAN}},
          {"after", B, {id::BOOLEAN}},
          {"count", I, {id::INTEGER_32}}}},
        {"TALLY", id::TALLY, 0, {}, {{"held", R, {id::ANY}}}},
        {"BI_LINKABLE", id::BI_LINKABLE, 0, {0xF8000000},
         {{"item", R, {G, 1}}, {"right", R, {id::BI_LINKABLE, G, 1}}, {"left", R, {id::BI_LINKABLE, G, 1}}}},
        {"SORTED_TWO_WAY_LIST", id::SORTED, 0, {0xF8000000},
         {{"active", R, {id::BI_LINKABLE, G, 1}},
          {"first_element", R, {id::BI_LINKABLE, G, 1}},
          {"sublist", R, {id::SORTED, G, 1}},
          {"last_element", R, {id::BI_LINKABLE, G, 1}},
          {"object_comparison", B, {id::BOOLEAN}},
          {"before", B, {id::BOOLEAN}},
          {"after", B, {id::BOOLEAN}},
          {"count", I, {id::INTEGER_32}}}},
    };
}

// Records of the crafted files, their values in reverse layout order.
struct Crafted {
    Kind16 file;
    explicit Crafted(std::vector<Type> types = list_types()) : file(std::move(types)) {}

    void date(std::uint32_t identity) {
        file.head(identity, id::DATE);
        file.w().put_int32(19410622);
    }
    void tally(std::uint32_t identity, std::uint32_t held) {
        file.head(identity, id::TALLY);
        file.w().put_identity(held);
    }
    // A cell of LINKABLE [ANY].
    void cell(std::uint32_t identity, std::uint32_t item, std::uint32_t right) {
        file.head(identity, id::LINKABLE, 0, {id::LINKABLE, id::ANY});
        file.w().put_identity(right);
        file.w().put_identity(item);
    }
    // A LINKED_LIST [ANY].
    void list(std::uint32_t identity, std::uint32_t first, std::int32_t count, std::uint32_t active, bool after,
              bool before = false) {
        file.head(identity, id::LINKED_LIST, 0, {id::LINKED_LIST, id::ANY});
        file.w().put_int32(static_cast<std::uint32_t>(count));
        file.w().put_u8(after);
        file.w().put_u8(before);
        file.w().put_u8(0);
        file.w().put_identity(first);
        file.w().put_identity(active);
    }
    // A cell of BI_LINKABLE [TALLY].
    void bi_cell(std::uint32_t identity, std::uint32_t item, std::uint32_t right, std::uint32_t left) {
        file.head(identity, id::BI_LINKABLE, 0, {id::BI_LINKABLE, id::TALLY});
        file.w().put_identity(left);
        file.w().put_identity(right);
        file.w().put_identity(item);
    }
    // A SORTED_TWO_WAY_LIST [TALLY], its cursor before the first cell.
    void sorted(std::uint32_t identity, std::uint32_t first, std::uint32_t last, std::int32_t count) {
        file.head(identity, id::SORTED, 0, {id::SORTED, id::TALLY});
        file.w().put_int32(static_cast<std::uint32_t>(count));
        file.w().put_u8(0);
        file.w().put_u8(1);
        file.w().put_u8(0);
        file.w().put_identity(last);
        file.w().put_identity(0);
        file.w().put_identity(first);
        file.w().put_identity(first);
    }
};

// A list that holds itself, which nothing else reaches: its cursor is after
// the end and its `active` names the list, not a cell. The root is a date.
Bytes unreachable_list_whose_active_names_itself() {
    auto types = list_types();
    types.resize(id::LINKED_LIST);  // the program's own types only
    Crafted f(types);
    f.file.count(3);
    f.cell(1, 2, 0);
    f.list(2, 1, 1, 2, true);
    f.date(3);
    return f.file.bytes();
}

// The reader's check of a graph it answers, as the fuzzer makes it: written
// again in both kinds, it reads back equal.
void expect_reads_back_equal(const Ref<Object>& root, const std::string& what) {
    for (std::uint8_t kind : {16, 7}) {
        Ref<Object> again = retrieve_bytes(store_bytes(*root, kind));
        EXPECT_TRUE(deep_equal(root, again)) << what << " in kind " << int(kind);
        release_graph(again);
    }
}

}  // namespace

TEST(RealBits, EveryReal32PatternComesBackBitForBitInBothKinds) {
    const auto n = static_cast<std::int32_t>(std::size(patterns));
    auto sample = make_ref<SAMPLE>();
    sample->reals = LINKED_LIST<float>::make();
    sample->weights = MAP<float>::make(n, 1);
    auto array = ARRAY<float>::make(1, n);
    for (std::int32_t i = 0; i < n; ++i) {
        const float f = real_of(patterns[i]);
        sample->reals->extend(f);
        sample->weights->put_at(f, i, 0);
        array->put(f, i + 1);
    }
    for (std::uint8_t kind : {16, 7}) {
        for (std::uint32_t bits : patterns) {
            sample->r32 = real_of(bits);
            auto back = ref_cast<SAMPLE>(retrieve_bytes(store_bytes(*sample, kind)));
            ASSERT_TRUE(back);
            EXPECT_EQ(bits_of(back->r32), bits) << "a field, kind " << int(kind) << std::hex << ", bits " << bits;
            release_graph(back);
        }
        auto back = ref_cast<SAMPLE>(retrieve_bytes(store_bytes(*sample, kind)));
        auto array_back = ref_cast<ARRAY<float>>(retrieve_bytes(store_bytes(*array, kind)));
        ASSERT_TRUE(back);
        ASSERT_TRUE(array_back);
        for (std::int32_t i = 0; i < n; ++i) {
            EXPECT_EQ(bits_of(back->reals->i_th(i + 1)), patterns[i]) << "a list cell, kind " << int(kind) << ", " << i;
            EXPECT_EQ(bits_of(back->weights->item_at(i, 0)), patterns[i]) << "a map item, kind " << int(kind) << ", " << i;
            EXPECT_EQ(bits_of(array_back->item(i + 1)), patterns[i]) << "an array item, kind " << int(kind) << ", " << i;
        }
        EXPECT_TRUE(deep_equal(sample, back));
        release_graph(back);
    }
}

TEST(RealBits, TheIndependentKindWidensANanByItsBits) {
    // The REAL_64 of a REAL_32 NaN keeps its sign, its quiet bit and its
    // payload in the fraction's top bits.
    const struct {
        std::uint32_t single;
        std::uint64_t stored;
    } cases[] = {
        {0xFF8F0000, 0xFFF1E00000000000},
        {0x7F800001, 0x7FF0000020000000},
        {0xFFC00000, 0xFFF8000000000000},
        {0x3FC00000, 0x3FF8000000000000},
    };
    for (const auto& c : cases) {
        auto array = ARRAY<float>::make(1, 1);
        array->put(real_of(c.single), 1);
        const Bytes bytes = store_bytes(*array, 16);
        Bytes stored(8);
        for (int i = 0; i < 8; ++i) stored[i] = static_cast<std::uint8_t>(c.stored >> (8 * i));
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end()), bytes.end())
            << std::hex << c.single;
    }
}

TEST(RealBits, AStoredReal64NarrowsToTheNearestReal32KeepingANansSign) {
    // What another writer may store for a REAL_32 attribute (an edge's
    // weight): a NaN keeps its sign and the top of its payload, and stays a
    // NaN when its payload lies wholly in the bits a REAL_32 lacks.
    const struct {
        std::uint64_t stored;
        std::uint32_t read;
    } cases[] = {
        {0x3FF8000000000000, 0x3FC00000},  // 1.5
        {0x47EFFFFFE0000000, 0x7F7FFFFF},  // the largest REAL_32
        {0xC7EFFFFFE0000000, 0xFF7FFFFF},
        {0x47EFFFFFE0000001, 0x7F800000},  // just beyond it, though it would round to it
        {0xC7EFFFFFE0000001, 0xFF800000},
        {0x8000000000000000, 0x80000000},  // negative zero
        {0x36A0000000000000, 0x00000001},  // the smallest REAL_32
        {0x0000000000000001, 0x00000000},  // below it
        {0x7FF0000000000000, 0x7F800000},  // +infinity
        {0x54B249AD2594C37D, 0x7F800000},  // 1e100: beyond the range
        {0xD4B249AD2594C37D, 0xFF800000},  // -1e100
        {0xFFF8000000000000, 0xFFC00000},  // a negative quiet NaN
        {0x7FF4000020000000, 0x7FA00001},  // a signalling NaN
        {0x7FF0000000000001, 0x7FC00000},  // a payload below the REAL_32's bits
        {0xFFF000001FFFFFFF, 0xFFC00000},
    };
    for (const auto& c : cases) {
        Kind16 f;
        f.count(2);
        f.position(1, 0, 0);
        f.head(2, hand::MAP_EDGE);
        f.w().put_real64(std::bit_cast<double>(c.stored));
        f.w().put_identity(1);
        f.w().put_identity(1);
        auto edge = ref_cast<MAP_EDGE>(retrieve_bytes(f.bytes()));
        ASSERT_TRUE(edge);
        EXPECT_EQ(bits_of(edge->weight()), c.read) << std::hex << c.stored;
    }
}

TEST(UnreachableRecords, AreReleasedHoweverTheFileLinksThem) {
    (void)TALLY::type_info();
    (void)LINKED_LIST<Ref<Object>>::type_info();
    (void)SORTED_TWO_WAY_LIST<Ref<TALLY>>::type_info();
    // In each file a tally that nothing reaches sits in a cycle, and a
    // reference that does not end in the graph (or that a record makes to
    // itself) marks it as reached.
    struct Case {
        const char* what;
        std::function<void(Crafted&)> write;
    };
    const Case cases[] = {
        {"a list holding itself and the tally, whose active names the list, after the end",
         [](Crafted& f) {
             f.file.count(5);
             f.tally(1, 0);
             f.cell(2, 1, 0);
             f.cell(3, 4, 2);
             f.list(4, 3, 2, 4, true);
             f.date(5);
         }},
        {"a list holding itself and the tally, whose active names the list, before the start",
         [](Crafted& f) {
             f.file.count(5);
             f.tally(1, 0);
             f.cell(2, 1, 0);
             f.cell(3, 4, 2);
             f.list(4, 3, 2, 4, false, true);
             f.date(5);
         }},
        {"a list holding itself and the tally, whose cell the root list's active names",
         [](Crafted& f) {
             f.file.count(7);
             f.list(1, 4, 2, 0, false);
             f.tally(2, 0);
             f.cell(3, 2, 0);
             f.cell(4, 1, 3);
             f.date(5);
             f.cell(6, 5, 0);
             f.list(7, 6, 1, 4, false);
         }},
        {"a tally that holds itself",
         [](Crafted& f) {
             f.file.count(2);
             f.tally(1, 1);
             f.date(2);
         }},
        {"a sorted list sharing its last cell with the root's, whose left then names the tally's cell",
         [](Crafted& f) {
             f.file.count(5);
             f.sorted(1, 3, 4, 2);
             f.tally(2, 1);
             f.bi_cell(3, 2, 4, 0);
             f.bi_cell(4, 0, 0, 3);
             f.sorted(5, 4, 4, 1);
         }},
    };
    for (const Case& c : cases) {
        Crafted f;
        c.write(f);
        {
            Ref<Object> root;
            ASSERT_NO_THROW(root = retrieve_bytes(f.file.bytes())) << c.what;
            ASSERT_TRUE(root) << c.what;
            release_graph(root);
        }
        EXPECT_EQ(TALLY::live, 0) << c.what;
        TALLY::live = 0;
    }
}

// The marks of many records are checked eight at a time: a tally that holds
// itself, which nothing else reaches, among a chain of tallies the root
// reaches, at every place of files of several lengths, is released.
TEST(UnreachableRecords, OneAmongManyMarkedRecordsIsReleased) {
    (void)TALLY::type_info();
    for (std::uint32_t n : {8u, 9u, 16u, 17u, 24u}) {
        for (std::uint32_t alone = 1; alone < n; ++alone) {
            Crafted f;
            f.file.count(n);
            std::uint32_t before = 0;  // the last tally of the chain so far
            for (std::uint32_t i = 1; i <= n; ++i) {
                if (i == alone) {
                    f.tally(i, i);
                    continue;
                }
                f.tally(i, before);
                before = i;
            }
            {
                Ref<Object> root;
                ASSERT_NO_THROW(root = retrieve_bytes(f.file.bytes())) << n << " records, " << alone;
                ASSERT_TRUE(root);
                EXPECT_EQ(TALLY::live, static_cast<int>(n - 1)) << n << " records, " << alone;
                release_graph(root);
            }
            EXPECT_EQ(TALLY::live, 0) << n << " records, " << alone;
            TALLY::live = 0;
        }
    }
}

TEST(UnreachableRecords, AFieldGivenTwiceMarksOnlyTheValueItKeeps) {
    (void)TALLY::type_info();
    // The stored TALLY gives `held` twice; values come last attribute
    // first, so the second tally's field takes the first tally, then the
    // root, which holds it back.
    auto types = list_types();
    for (Type& t : types)
        if (t.id == id::TALLY) t.attributes.push_back(t.attributes.front());
    Crafted f(types);
    f.file.count(3);
    f.file.head(1, id::TALLY);
    f.file.w().put_identity(1);
    f.file.w().put_identity(1);
    f.file.head(2, id::TALLY);
    f.file.w().put_identity(1);
    f.file.w().put_identity(3);
    f.file.head(3, id::TALLY);
    f.file.w().put_identity(2);
    f.file.w().put_identity(2);
    {
        Ref<Object> root = retrieve_bytes(f.file.bytes());
        auto tally = ref_cast<TALLY>(root);
        ASSERT_TRUE(tally);
        auto second = ref_cast<TALLY>(tally->held);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->held, root);
        EXPECT_EQ(TALLY::live, 2);
        release_graph(root);
    }
    EXPECT_EQ(TALLY::live, 0);
    TALLY::live = 0;
}

TEST(UnreachableRecords, ARecordAFieldGivenTwiceLetsGoOfLivesWhileLaterRecordsReferToIt) {
    (void)TALLY::type_info();
    // The third tally's field takes the first tally, then the second: the
    // first is then held by nothing of the graph, yet the root refers to it
    // before it too takes another value. The graph is 4 -> 3 -> 2.
    auto types = list_types();
    for (Type& t : types)
        if (t.id == id::TALLY) t.attributes.push_back(t.attributes.front());
    Crafted f(types);
    f.file.count(4);
    const std::uint32_t values[4][2] = {{0, 0}, {0, 0}, {1, 2}, {1, 3}};
    for (std::uint32_t i = 0; i < 4; ++i) {
        f.file.head(i + 1, id::TALLY);
        f.file.w().put_identity(values[i][0]);
        f.file.w().put_identity(values[i][1]);
    }
    {
        Ref<Object> root = retrieve_bytes(f.file.bytes());
        auto tally = ref_cast<TALLY>(root);
        ASSERT_TRUE(tally);
        auto third = ref_cast<TALLY>(tally->held);
        ASSERT_TRUE(third);
        auto second = ref_cast<TALLY>(third->held);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->held, nullptr);
        EXPECT_EQ(TALLY::live, 3);
        release_graph(root);
    }
    EXPECT_EQ(TALLY::live, 0);
    TALLY::live = 0;
}

TEST(Regressions, EveryInputReadsBackEqualOrFailsCleanly) {
    ASSERT_TRUE(fs::is_directory(regressions));
    for (const auto& entry : fs::directory_iterator(regressions)) {
        Ref<Object> root;
        try {
            root = retrieve_bytes(read_file(entry.path()));
        } catch (const store::StoreError&) {
            continue;
        }
        ASSERT_TRUE(root) << entry.path();
        expect_reads_back_equal(root, entry.path().filename().string());
        release_graph(root);
    }
}

TEST(Regressions, DISABLED_WriteInputs) {
    fs::create_directories(regressions);
    auto write = [](const std::string& name, const Bytes& bytes) {
        std::ofstream(regressions / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // Inputs use the program's own classes only (the fuzzer knows no other).
    write("real32_negative_nan_7", array_of_reals_with_a_negative_nan());
    write("real32_signalling_nan_country_7", country_with_a_signalling_nan());
    write("list_active_names_itself_16", unreachable_list_whose_active_names_itself());
}
