// The reader's shortcuts (the read programs of record types, the type arrays
// remembered from the record before, items read a run at a time) against the
// plain reading, value by value as the type header describes them: the same
// graph from every file, the same refusal, with the same message, of every
// damaged one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "full_campaign.hpp"
#include "model/deep.hpp"
#include "store/store_error.hpp"
#include "store/streams.hpp"
#include "store_fixtures.hpp"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

struct Outcome {
    std::string failure;  // "" when a root came back
    Ref<Object> root;
};

Outcome read(const Bytes& bytes, bool plain) {
    Outcome out;
    try {
        store::MemorySource source(bytes);
        out.root = plain ? store::retrieved_plainly(source) : store::retrieved(source);
    } catch (const store::StoreError& e) {
        out.failure = e.what();
    }
    return out;
}

// What the graph comparison leaves out, compared too when both readings gave
// a root.
using AlsoCompared = void (*)(const Object& fast, const Object& plain, const std::string& what);

// Both readings of the bytes end alike; answers whether they gave a root.
bool read_alike(const Bytes& bytes, const std::string& what, AlsoCompared also = nullptr) {
    Outcome fast = read(bytes, false);
    Outcome plain = read(bytes, true);
    EXPECT_EQ(fast.failure, plain.failure) << what;
    EXPECT_EQ(fast.root == nullptr, plain.root == nullptr) << what;
    if (fast.root && plain.root) {
        EXPECT_TRUE(deep_equal(fast.root, plain.root)) << what;
        if (also) also(*fast.root, *plain.root, what);
    }
    const bool read = fast.root != nullptr;
    if (fast.root) release_graph(fast.root);
    if (plain.root) release_graph(plain.root);
    return read;
}

// A graph whose file spans several blocks and chunks: records of every kind
// of value, lists and arrays of thousands of items, and strings of lengths
// that cut the records at ever other places at the ends of blocks.
Ref<SAMPLE> large_sample() {
    auto s = filled_sample();
    s->names = ARRAY<Ref<STRING_8>>::make(1, 6000);
    for (std::int32_t i = 1; i <= 6000; ++i) s->names->put(STRING_8::make(std::string(std::size_t(i % 37), static_cast<char>('a' + i % 26))), i);
    for (std::int32_t i = 0; i < 20000; ++i) s->positions->extend(MAP_POSITION::make(i % 512, i / 512));
    for (std::int32_t i = 0; i < 3000; ++i) s->reals->extend(static_cast<float>(i) / 7.0f);
    s->grid = MAP<std::int32_t>::make(300, 200);
    for (std::int32_t y = 0; y < 200; y += 7)
        for (std::int32_t x = 0; x < 300; x += 3) s->grid->put_at(x * y - 5000, x, y);
    return s;
}

// Records of one class that refer to each other both ways (a reference to a
// record read before, and one to a record still to come), some of them with
// empty containers, and containers sharing their items.
Ref<SAMPLE> chained_samples() {
    std::vector<Ref<SAMPLE>> chain;
    for (int i = 0; i < 5; ++i) chain.push_back(filled_sample());
    for (std::size_t i = 0; i < chain.size(); ++i) chain[i]->next = chain[(i + 1) % chain.size()];
    chain[1]->names = ARRAY<Ref<STRING_8>>::make(1, 0);
    chain[1]->grid = MAP<std::int32_t>::make(0, 0);
    chain[1]->label = STRING_8::make("");
    chain[2]->names = chain[3]->names;
    chain[2]->positions = chain[0]->positions;
    chain[4]->label_again = chain[0]->label;
    return chain.front();
}

// The values of a general-kind file as the reader takes them: its chunks
// unpacked one after another, and the length of each.
struct ValueStream {
    Bytes bytes;
    std::vector<std::size_t> chunks;
};

ValueStream value_stream(const Bytes& file) {
    ValueStream out;
    Bytes chunk(store::buffer_size);
    for (std::size_t at = 1; at + 6 <= file.size();) {
        const std::size_t length = store::get_be32(file.data() + at + 1);
        const std::size_t n = store::unpack_chunk(file.data() + at, file.data() + at + 6, chunk.data());
        out.bytes.insert(out.bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
        out.chunks.push_back(n);
        at += 6 + length;
    }
    return out;
}

// A general-kind file of the kind byte and the values, packed in chunks of
// the stream's lengths.
Bytes general_file(std::uint8_t kind, const ValueStream& stream) {
    Bytes out{kind};
    Bytes block(6 + store::packed_payload_limit);
    std::size_t from = 0;
    for (const std::size_t n : stream.chunks) {
        const std::size_t size = store::pack_chunk(stream.bytes.data() + from, n, block.data());
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(size));
        from += n;
    }
    return out;
}

Bytes file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(PlainReading, GraphsOfEveryKindOfValueReadAlikeInBothKinds) {
    struct Case {
        const char* what;
        Ref<SAMPLE> (*make)();
    };
    const Case cases[] = {
        {"sample", &filled_sample}, {"large sample", &large_sample}, {"chained samples", &chained_samples}};
    for (const Case& c : cases) {
        Ref<SAMPLE> original = c.make();
        for (std::uint8_t kind : {store::independent_kind, store::general_kind}) {
            const Bytes bytes = store_bytes(*original, kind);
            const std::string what = std::string(c.what) + ", kind " + std::to_string(kind);
            Outcome fast = read(bytes, false);
            ASSERT_TRUE(fast.root) << what << ": " << fast.failure;
            EXPECT_TRUE(deep_equal(fast.root, original)) << what;
            release_graph(fast.root);
            EXPECT_TRUE(read_alike(bytes, what));
        }
        release_graph(original);
    }
}

// The general kind's file of a sample that holds every container, with each
// byte damaged in turn three ways: record headers, container and cell
// linkage (flags with values other than 0 and 1 among them), list items and
// pointer fields are read alike by the record programs and the plain
// reading, or refused alike.
TEST(PlainReading, DamagedGeneralFilesOfEveryContainerAreReadAlike) {
    Ref<SAMPLE> sample = filled_sample();
    const Bytes whole = store_bytes(*sample, store::general_kind);
    release_graph(sample);
    ASSERT_TRUE(read_alike(whole, "whole"));
    std::size_t read = 0;
    for (std::size_t at = 1; at < whole.size(); ++at) {
        for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x05}, std::uint8_t(whole[at] ^ 0x80)}) {
            if (value == whole[at]) continue;
            Bytes damaged = whole;
            damaged[at] = value;
            if (read_alike(damaged, "byte " + std::to_string(at) + " = " + std::to_string(value))) ++read;
        }
    }
    // A damaged packed byte mostly spoils what follows it; enough files
    // still read for whole graphs to be compared.
    EXPECT_GT(read, 100u);
}

namespace {

// A sample that holds every container, its lists with the cursor on an
// inner cell (numbers), before two cells (reals), after none (positions), on
// the first cell (table) and on the last (dates).
Ref<SAMPLE> sample_of_every_list_state() {
    Ref<SAMPLE> s = filled_sample();
    s->reals->go_i_th(0);
    s->positions = LINKED_LIST<Ref<MAP_POSITION>>::make();
    s->positions->forth();
    return s;
}

// The cursors of a sample's lists, which are not part of its value.
void same_cursors(const Object& fast, const Object& plain, const std::string& what) {
    const auto* a = dynamic_cast<const SAMPLE*>(&fast);
    const auto* b = dynamic_cast<const SAMPLE*>(&plain);
    ASSERT_EQ(a == nullptr, b == nullptr) << what;
    if (a == nullptr) return;
    auto same = [&](const auto& x, const auto& y, const char* list) {
        ASSERT_EQ(x == nullptr, y == nullptr) << what << ", " << list;
        if (x) {
            EXPECT_EQ(x->index(), y->index()) << what << ", " << list;
        }
    };
    same(a->numbers, b->numbers, "numbers");
    same(a->reals, b->reals, "reals");
    same(a->positions, b->positions, "positions");
    same(a->table, b->table, "table");
    same(a->dates, b->dates, "dates");
}

// Every object placed on one tile of a campaign, in one list.
Ref<LINKED_LIST<Ref<Object>>> objects_placed_on_one_tile(const CAMPAIGN& campaign) {
    auto placed = LINKED_LIST<Ref<Object>>::make();
    for (const auto& map : {campaign.tile_map(), campaign.river_map(), campaign.terrain_map(),
                            campaign.resource_map(), campaign.symbol_map(), campaign.unit_map(),
                            campaign.naval_map(), campaign.raider_map(), campaign.intelligence_map()})
        placed->extend(map->item_at(1, 1));
    placed->extend(campaign.text_map()->item_at(1, 1));
    placed->extend(campaign.waypoint_map()->item_at(1, 1));
    return placed;
}

// A campaign's file of one kind reads whole as the campaign and as the
// plain reading does, and so do its objects placed on one tile, whole and
// cut short at every third length: their file, for the damage to follow.
Bytes placed_objects_read_alike_whole_and_cut(const Ref<CAMPAIGN>& campaign, const Bytes& whole_campaign,
                                              std::uint8_t kind) {
    Outcome fast = read(whole_campaign, false);
    EXPECT_TRUE(fast.root) << fast.failure;
    if (fast.root) {
        EXPECT_TRUE(deep_equal(fast.root, campaign));
        release_graph(fast.root);
    }
    EXPECT_TRUE(read_alike(whole_campaign, "campaign"));

    auto placed = objects_placed_on_one_tile(*campaign);
    Bytes whole = store_bytes(*placed, kind);
    release_graph(placed);
    EXPECT_TRUE(read_alike(whole, "placed objects"));
    for (std::size_t length = 0; length < whole.size(); length += 3)
        read_alike(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)),
                   "placed objects cut at " + std::to_string(length));
    return whole;
}

}  // namespace

// Its independent kind's file, with each byte damaged in turn (to 0, to 255,
// or its lowest bit flipped, by turns): linkage that names another record
// (an area, a cell, a list's ends), items of another class, counts and
// bounds that disagree, are read alike by the assembly at once and the
// plain reading, or refused alike.
TEST(PlainReading, DamagedIndependentFilesOfEveryContainerAreReadAlike) {
    Ref<SAMPLE> sample = sample_of_every_list_state();
    const Bytes whole = store_bytes(*sample, store::independent_kind);
    release_graph(sample);
    ASSERT_TRUE(read_alike(whole, "whole", &same_cursors));
    std::size_t read = 0;
    for (std::size_t at = 1; at < whole.size(); ++at) {
        Bytes damaged = whole;
        damaged[at] = at % 3 == 0 ? 0x00 : at % 3 == 1 ? 0xFF : whole[at] ^ 0x01;
        if (damaged[at] == whole[at]) continue;
        if (read_alike(damaged, "byte " + std::to_string(at) + " = " + std::to_string(damaged[at]), &same_cursors))
            ++read;
    }
    // Values that any value fits still read, for whole graphs to be compared.
    EXPECT_GT(read, 100u);
}

// The inputs of the fuzzer's corpus and regressions (every kind the reader
// takes, tuples, old headers, NaNs): each whole, and the small ones with each
// byte damaged in turn and cut short at every third length (the larger ones
// hold nothing the small ones lack, and take long under the address
// checker). The cases are taken in eight slices, a test each, so that the
// runner can spread them.
struct DamagedCase {
    std::string what;
    Bytes bytes;
};

const std::vector<DamagedCase>& damaged_cases() {
    static const std::vector<DamagedCase> cases = [] {
        std::vector<DamagedCase> out;
        const fs::path data(HARKMOOR_TEST_DATA);
        constexpr std::size_t small = 2000;
        for (const char* folder : {"store_corpus", "fuzz_regressions"}) {
            for (const auto& entry : fs::directory_iterator(data / folder)) {
                const Bytes whole = file_bytes(entry.path());
                if (whole.empty()) continue;
                const std::string name = entry.path().filename().string();
                out.push_back({name, whole});
                if (whole.size() > small) continue;
                for (std::size_t length = 0; length < whole.size(); length += 3)
                    out.push_back({name + " cut at " + std::to_string(length),
                                   Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))});
                for (std::size_t at = 0; at < whole.size(); ++at) {
                    Bytes damaged = whole;
                    damaged[at] = at % 3 == 0 ? 0x00 : at % 3 == 1 ? 0xFF : whole[at] ^ 0x01;
                    out.push_back({name + " damaged at " + std::to_string(at), std::move(damaged)});
                }
            }
        }
        return out;
    }();
    return cases;
}

class DamagedFiles : public ::testing::TestWithParam<int> {
protected:
    static constexpr int slices = 8;
};

TEST_P(DamagedFiles, AreReadAndRefusedAlike) {
    const auto& cases = damaged_cases();
    ASSERT_GT(cases.size(), 1000u);
    const std::size_t from = cases.size() * std::size_t(GetParam()) / slices;
    const std::size_t to = cases.size() * std::size_t(GetParam() + 1) / slices;
    for (std::size_t i = from; i < to; ++i) read_alike(cases[i].bytes, cases[i].what);
}

INSTANTIATE_TEST_SUITE_P(Slices, DamagedFiles, ::testing::Range(0, 8));

// The records of a campaign's placed objects, their parts and the containers
// that hold them are read by decoders compiled for their classes' values:
// a campaign reads as the plain reading does, and so do the objects of one
// tile with each byte of their file damaged in turn and the file cut short
// at every third length (a sized word's width among them, which those
// decoders leave to the general loop to read or refuse).
TEST(PlainReading, PlacedObjectsReadAlikeWholeAndDamaged) {
    auto campaign = full_campaign(3, 2);
    const Bytes whole_campaign = store_bytes(*campaign, store::independent_kind);
    const Bytes whole = placed_objects_read_alike_whole_and_cut(campaign, whole_campaign, store::independent_kind);
    // A sized word's width becomes 0, 8 (a wider word) or 255 somewhere.
    constexpr std::uint8_t values[] = {0x00, 0x08, 0xFF};
    for (std::size_t at = 0; at < whole.size(); ++at) {
        Bytes damaged = whole;
        damaged[at] = values[at % 3];
        read_alike(damaged, "placed objects damaged at " + std::to_string(at));
    }
    release_graph(campaign);
}

// The same objects in the general kind, whose records are read by the
// packed stream's compiled decoders: a campaign whose records lie across
// the ends of chunks (where a chunk does not hold a record's values whole)
// reads as the plain reading does, and so do the objects of one tile with
// each byte of their values damaged two ways (flags that are neither 0
// nor 1, references to nothing or to records the file lacks) and their
// file cut short at every third length.
TEST(PlainReading, PlacedObjectsOfTheGeneralKindReadAlikeWholeAndDamaged) {
    auto campaign = full_campaign(12, 12);
    const Bytes whole_campaign = store_bytes(*campaign, store::general_kind);
    ASSERT_GT(value_stream(whole_campaign).chunks.size(), 2u);
    const Bytes whole = placed_objects_read_alike_whole_and_cut(campaign, whole_campaign, store::general_kind);
    const ValueStream values = value_stream(whole);
    ASSERT_EQ(general_file(whole[0], values), whole);
    std::size_t read = 0;
    for (std::size_t at = 0; at < values.bytes.size(); ++at) {
        for (const std::uint8_t value : {std::uint8_t{0x05}, std::uint8_t{0xFF}}) {
            if (value == values.bytes[at]) continue;
            ValueStream damaged = values;
            damaged.bytes[at] = value;
            if (read_alike(general_file(whole[0], damaged),
                           "placed objects, value byte " + std::to_string(at) + " = " + std::to_string(value)))
                ++read;
        }
    }
    // Most damaged values still read, for whole graphs to be compared.
    EXPECT_GT(read, values.bytes.size());
    release_graph(campaign);
}

// A record of a class that an earlier record named the same way (no type
// array, or the array the class's last record gave, and the same flags)
// is read a shorter way: a later record whose identity is 0 or one read
// before, whose flags make it a special, a tuple or an object, whose type
// array comes or goes, or whose type is another, is refused or read as the
// plain reading does. Each byte of the values takes values that spell such
// headers (identities and types of this small graph fit in a byte), in a
// file of either general kind (the later one also checks that a special's
// capacity holds its items).
TEST(PlainReading, LaterRecordsOfAKnownTypeOfTheGeneralKindAreCheckedAsTheFirst) {
    auto list = LINKED_LIST<Ref<Object>>::make();
    for (std::int32_t i = 0; i < 3; ++i) {
        list->extend(MAP_POSITION::make(i, i + 1));
        list->extend(STRING_8::make(std::string(std::size_t(i + 1), 'k')));
    }
    for (std::int32_t i = 0; i < 2; ++i) {
        auto positions = LINKED_LIST<Ref<MAP_POSITION>>::make();
        positions->extend(MAP_POSITION::make(i, 0));
        list->extend(positions);
    }
    const Bytes whole = store_bytes(*list, store::general_kind);
    release_graph(list);
    ASSERT_TRUE(read_alike(whole, "whole"));
    const ValueStream values = value_stream(whole);
    std::size_t read = 0;
    for (std::size_t at = 0; at < values.bytes.size(); ++at) {
        for (const std::uint8_t value : {0x00, 0x01, 0x02, 0x40}) {
            if (value == values.bytes[at]) continue;
            ValueStream damaged = values;
            damaged.bytes[at] = value;
            for (const std::uint8_t kind : {whole[0], std::uint8_t{17}})
                if (read_alike(general_file(kind, damaged), "kind " + std::to_string(kind) + ", value byte " +
                                                                std::to_string(at) + " = " + std::to_string(value)) &&
                    kind == whole[0])
                    ++read;
        }
    }
    // Most damaged values still read in the file's own kind, for whole
    // graphs to be compared.
    EXPECT_GT(read, values.bytes.size() / 2);
}
