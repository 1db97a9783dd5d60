// Records made on several threads: the bytes are those of one thread going
// through the records in turn, whatever the number of threads and wherever
// their stretches of records begin and end, and a failure is the same one at
// the same place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "full_campaign.hpp"
#include "model/deep.hpp"
#include "store/files.hpp"
#include "store/store_error.hpp"
#include "store/streams.hpp"
#include "store_fixtures.hpp"
#include "support/file_size_limit.hpp"

using namespace fixtures;

namespace {

// A sample whose containers are larger than a block and a chunk: long
// strings, arrays of every width and a table of references.
Ref<Object> large_sample() {
    auto s = filled_sample();
    std::string text(600000, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = i % 7 == 0 ? '\0' : static_cast<char>('a' + i % 26);
    s->label = STRING_8::make(text);
    s->shorts = ARRAY<std::int16_t>::make(-5, 200000);
    for (std::int32_t i = -5; i <= 200000; ++i) s->shorts->put(static_cast<std::int16_t>(i * 7), i);
    s->doubles = ARRAY<double>::make(1, 70000);
    for (std::int32_t i = 1; i <= 70000; ++i) s->doubles->put(i / 3.0, i);
    s->names = ARRAY<Ref<STRING_8>>::make(0, 100000);
    for (std::int32_t i = 0; i <= 100000; ++i) s->names->put(i % 3 == 0 ? s->label : s->label_again, i);
    return s;
}

// Many small records of a few classes: cells, positions and dates, with
// references to records made before and after them.
Ref<Object> long_lists() {
    auto s = filled_sample();
    for (std::int32_t i = 0; i < 8000; ++i) {
        s->positions->extend(i % 5 == 0 ? s->positions->i_th(1) : MAP_POSITION::make(i % 512, i / 512));
        s->dates->items().push_back(DATE::make_by_compact_date(i));
    }
    s->positions->go_i_th(4321);
    return s;
}

struct Graph {
    const char* name;
    std::function<Ref<Object>()> make;
};

const Graph graphs[] = {
    {"one record", [] { return Ref<Object>(MAP_POSITION::make(3, 4)); }},
    {"every value type and container shape", [] { return Ref<Object>(filled_sample()); }},
    {"containers larger than a block", large_sample},
    {"long lists of small records", long_lists},
    {"a small campaign of many classes", [] { return Ref<Object>(full_campaign(12, 6)); }},
};

Bytes stored(const Object& root, std::uint8_t kind, unsigned threads, std::size_t range_records) {
    store::StoreOptions options;
    options.threads = threads;
    options.range_records = range_records;
    return store_bytes(root, kind, options);
}

// A sink that takes `room` bytes and refuses the rest.
class ShortSink : public store::ByteSink {
public:
    explicit ShortSink(std::size_t room) : room_(room) {}
    long write(const void* data, std::size_t n) override {
        if (bytes.size() + n > room_) return -1;
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
        return static_cast<long>(n);
    }
    Bytes bytes;

private:
    std::size_t room_;
};

struct Outcome {
    Bytes written;
    std::string failure;
};

Outcome store_into_short_sink(const Object& root, std::uint8_t kind, std::size_t room, unsigned threads) {
    store::StoreOptions options;
    options.threads = threads;
    options.range_records = threads > 1 ? 7 : 0;
    ShortSink sink(room);
    Outcome outcome;
    try {
        if (kind == store::independent_kind)
            store::independent_store(sink, root, options);
        else
            store::general_store(sink, root, options);
    } catch (const store::StoreError& e) {
        outcome.failure = e.what();
    }
    outcome.written = std::move(sink.bytes);
    return outcome;
}

}  // namespace

TEST(ThreadedStore, EveryThreadCountWritesTheBytesOfOneThread) {
    for (const Graph& graph : graphs) {
        const Ref<Object> root = graph.make();
        for (const std::uint8_t kind : {store::independent_kind, store::general_kind}) {
            const Bytes alone = stored(*root, kind, 1, 0);
            // Threads, and records each takes at a time (0: as the graph's
            // size suits).
            const std::pair<unsigned, std::size_t> ways[] = {{2, 1}, {2, 0}, {3, 5}, {6, 1}, {6, 0}};
            for (const auto& [threads, range_records] : ways)
                EXPECT_TRUE(stored(*root, kind, threads, range_records) == alone)
                    << graph.name << ", kind " << int(kind) << ", " << threads << " threads, " << range_records
                    << " records at a time";
        }
        release_graph(root);
    }
}

TEST(ThreadedStore, OneThreadWritesWhatItAlwaysWrote) {
    // The bytes of one thread are the file format itself: what the round
    // trip reads back.
    const Ref<Object> root = large_sample();
    for (const std::uint8_t kind : {store::independent_kind, store::general_kind}) {
        const Ref<Object> back = retrieve_bytes(stored(*root, kind, 3, 5));
        ASSERT_TRUE(back) << int(kind);
        EXPECT_TRUE(deep_equal(root, back)) << int(kind);
        release_graph(back);
    }
    release_graph(root);
}

// A sink that fails part way: the same failure, after the same bytes, as
// when one thread makes every record.
TEST(ThreadedStore, AWriteThatFailsFailsAtTheSamePlace) {
    const Ref<Object> root = large_sample();
    for (const std::uint8_t kind : {store::independent_kind, store::general_kind}) {
        const std::size_t whole = stored(*root, kind, 1, 0).size();
        for (const std::size_t room : {std::size_t(0), std::size_t(1), std::size_t(5000), store::buffer_size + 4,
                                       store::buffer_size * 2 + 17, whole - 1}) {
            const Outcome alone = store_into_short_sink(*root, kind, room, 1);
            ASSERT_FALSE(alone.failure.empty()) << int(kind) << ", room " << room;
            for (const unsigned threads : {2u, 3u, 6u}) {
                const Outcome threaded = store_into_short_sink(*root, kind, room, threads);
                EXPECT_EQ(threaded.failure, alone.failure) << int(kind) << ", room " << room << ", " << threads;
                EXPECT_TRUE(threaded.written == alone.written) << int(kind) << ", room " << room << ", " << threads;
            }
        }
    }
    release_graph(root);
}

// Units made apart and joined cut the blocks where one writer taking the
// units one by one cuts them: wherever the pieces begin and end, also at a
// block's edge, and after a block already part full.
TEST(ThreadedStore, UnitsJoinedAreCutAsUnitsWrittenInTurn) {
    // Unit sizes in a fixed pattern: small ones, one that fills a block
    // exactly, one nearly as large.
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < 3000; ++i) sizes.push_back(1 + (i * 37 + i / 5) % 9);
    sizes.push_back(store::buffer_size);
    for (std::size_t i = 0; i < 500; ++i) sizes.push_back(i % 2 ? 4 : 5);
    sizes.push_back(store::buffer_size - 3);
    for (std::size_t i = 0; i < 70000; ++i) sizes.push_back(4);
    sizes.push_back(3);
    auto byte = [](std::size_t unit, std::size_t k) { return static_cast<std::uint8_t>(unit * 31 + k); };

    for (const std::size_t lead : {std::size_t(0), std::size_t(1), std::size_t(4), store::buffer_size - 6}) {
        store::MemorySink reference;
        {
            store::BlockWriter w(reference);
            for (std::size_t k = 0; k < lead; ++k) w.put_u8(0xEE);
            for (std::size_t u = 0; u < sizes.size(); ++u) {
                std::uint8_t* p = w.unit(sizes[u]);
                for (std::size_t k = 0; k < sizes[u]; ++k) p[k] = byte(u, k);
            }
            w.end_write();
        }
        for (const std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(777), sizes.size()}) {
            store::MemorySink joined;
            {
                store::BlockWriter w(joined);
                for (std::size_t k = 0; k < lead; ++k) w.put_u8(0xEE);
                store::UnitBytes units;
                for (std::size_t u = 0; u < sizes.size(); ++u) {
                    std::uint8_t* p = units.unit(sizes[u]);
                    for (std::size_t k = 0; k < sizes[u]; ++k) p[k] = byte(u, k);
                    if ((u + 1) % piece == 0 || u + 1 == sizes.size()) {
                        w.put_units(units.data(), units.starts(), units.size());
                        units.clear();
                    }
                }
                w.end_write();
            }
            EXPECT_TRUE(joined.bytes() == reference.bytes()) << "lead " << lead << ", " << piece << " units a piece";
        }
    }
}

namespace {

// How the graphs of a wide sample's references reach into each other.
enum class Link {
    none,
    later_reaches_earlier,        // the table holds an item of the positions
    earlier_reaches_later_start,  // `next` leads to the table list itself
    earlier_reaches_later_deep,   // the positions hold an item of the table
    earlier_reaches_root,         // `next` leads back to the root; a null among the names
};

// A root whose references lead to graphs of thousands of records each, as a
// campaign's lead to its layers and lists: a walk of it is shared out
// between threads.
Ref<SAMPLE> wide_sample(Link link) {
    auto s = filled_sample();
    s->names = ARRAY<Ref<STRING_8>>::make(1, 3000);
    for (std::int32_t i = 1; i <= 3000; ++i) s->names->put(STRING_8::make(std::to_string(i)), i);
    for (std::int32_t i = 0; i < 3000; ++i) s->positions->extend(MAP_POSITION::make(i % 512, i / 512));
    for (std::int32_t i = 0; i < 3000; ++i) s->table->extend(MAP_POSITION::make(i / 512, i % 512));
    for (std::int32_t i = 0; i < 2000; ++i) s->dates->items().push_back(DATE::make_by_compact_date(i));
    switch (link) {
        case Link::none: break;
        case Link::later_reaches_earlier: s->table->extend(s->positions->i_th(1500)); break;
        case Link::earlier_reaches_later_start: {
            auto other = make_ref<SAMPLE>();
            other->table = s->table;
            s->next = other;
            break;
        }
        case Link::earlier_reaches_later_deep: s->positions->extend(s->table->i_th(2000)); break;
        case Link::earlier_reaches_root: {
            auto other = make_ref<SAMPLE>();
            other->next = s;
            s->names->put(nullptr, 2000);
            s->positions->extend(MAP_POSITION::make(1, 1));
            s->next = other;
            break;
        }
    }
    return s;
}

}  // namespace

// The walk of a large graph is shared out between threads from its second
// store on; wherever the graphs of the root's references reach into each
// other, the bytes are those of one thread, store after store, and no walk
// leaves a mark behind.
TEST(ThreadedStore, AWalkSharedOutGivesTheBytesOfOneWalk) {
    const Link links[] = {Link::none, Link::later_reaches_earlier, Link::earlier_reaches_later_start,
                          Link::earlier_reaches_later_deep, Link::earlier_reaches_root};
    for (const Link link : links) {
        const Ref<SAMPLE> root = wide_sample(link);
        for (const std::uint8_t kind : {store::independent_kind, store::general_kind}) {
            const Bytes alone = stored(*root, kind, 1, 0);
            for (const unsigned threads : {2u, 4u})
                for (int store = 0; store < 3; ++store)
                    EXPECT_TRUE(stored(*root, kind, threads, 0) == alone)
                        << "link " << int(link) << ", kind " << int(kind) << ", " << threads << " threads, store "
                        << store;
            const Ref<Object> back = retrieve_bytes(alone);
            ASSERT_TRUE(back);
            EXPECT_TRUE(deep_equal(Ref<Object>(root), back)) << "link " << int(link) << ", kind " << int(kind);
            release_graph(back);
            // Edited between two stores: one graph grows, another shrinks.
            for (std::int32_t i = 0; i < 500; ++i) root->positions->extend(MAP_POSITION::make(i % 7, i % 11));
            for (int i = 0; i < 100; ++i) root->dates->remove_i_th(1);
            const Bytes edited = stored(*root, kind, 4, 0);
            EXPECT_TRUE(edited == stored(*root, kind, 1, 0)) << "link " << int(link) << ", kind " << int(kind);
        }
        release_graph(root);
    }
}

// A large graph, made on threads as the editor saves it, that the disk
// refuses part way: the save fails with the system's reason and leaves no
// temporary file.
TEST(ThreadedStore, AFileThatCannotBeWrittenLeavesNoTemporary) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("threaded_store_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    auto list = LINKED_LIST<Ref<MAP_POSITION>>::make();
    for (std::int32_t i = 0; i < 100000; ++i) list->extend(MAP_POSITION::make(i % 512, i / 512));
    for (const bool independent : {true, false}) {
        const std::string file = (folder / "list.dat").string();
        store::StoreFailure failure;
        bool stored_it = true;
        {
            const test_support::FileSizeLimit disk(std::size_t(1) << 20);
            stored_it = independent ? store::independent_store(*list, file, &failure)
                                    : store::general_store(*list, file, &failure);
        }
        EXPECT_FALSE(stored_it) << independent;
        EXPECT_EQ(failure.reason, "File too large") << independent;
        EXPECT_TRUE(fs::is_empty(folder)) << independent << ": no temporary file is left";
    }
    release_graph(list);
    fs::remove_all(folder);
}
