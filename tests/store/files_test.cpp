// Whole files: written through a temporary file, read after the companion
// check; any failure answers no object.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "full_campaign.hpp"
#include "model/deep.hpp"
#include "store/byte_io.hpp"
#include "store/files.hpp"
#include "store/store.hpp"
#include "store_fixtures.hpp"
#include "support/file_size_limit.hpp"
#include "support/share_work.hpp"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("store_files_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_);
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {})); }
    static void write_text(const std::string& file, const std::string& text) { std::ofstream(file) << text; }

    fs::path folder_;
};

}  // namespace

TEST_F(Files, StoreAndRetrieveInBothKinds) {
    auto sample = filled_sample();
    ASSERT_TRUE(store::independent_store(*sample, path("campaign.cgn")));
    ASSERT_TRUE(store::general_store(*sample, path("part.dat")));
    EXPECT_EQ(entries(), 2u) << "no temporary file is left";
    for (const char* name : {"campaign.cgn", "part.dat"}) {
        auto back = ref_cast<SAMPLE>(store::retrieve(path(name)));
        ASSERT_TRUE(back) << name;
        EXPECT_TRUE(deep_equal(sample, back)) << name;
        release_graph(back);
    }
    // Editor paths with backslashes name the same file.
    std::string editor_path = path("campaign.cgn");
    std::replace(editor_path.begin(), editor_path.end(), '/', '\\');
    auto again = store::retrieve(editor_path);
    EXPECT_TRUE(again);
    release_graph(again);
    // Writing over an existing file replaces it whole.
    auto position = MAP_POSITION::make(1, 2);
    ASSERT_TRUE(store::independent_store(*position, path("campaign.cgn")));
    EXPECT_TRUE(ref_cast<MAP_POSITION>(store::retrieve(path("campaign.cgn"))));
    EXPECT_EQ(entries(), 2u);
    release_graph(sample);
}

TEST_F(Files, WritesThatCannotHappenAnswerFailureAndChangeNothing) {
    auto position = MAP_POSITION::make(1, 2);
    EXPECT_FALSE(store::independent_store(*position, path("missing/folder.cgn")));
    fs::create_directories(path("a_folder"));
    EXPECT_FALSE(store::independent_store(*position, path("a_folder")));
    EXPECT_FALSE(store::general_store(*position, path("")));
    EXPECT_EQ(entries(), 1u);
    if (::geteuid() != 0) {
        // A protected file stays as it is (a superuser may write any file).
        write_text(path("protected.cgn"), "old");
        fs::permissions(path("protected.cgn"), fs::perms::owner_read);
        EXPECT_FALSE(store::independent_store(*position, path("protected.cgn")));
        EXPECT_EQ(fs::file_size(path("protected.cgn")), 3u);
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(store::independent_store(*position, path("new.cgn"))) << "a folder that may not be written";
    }
}

TEST_F(Files, RetrieveAnswersNoObjectForAnyFailure) {
    write_text(path("text.cgn"), "not a stored graph");
    write_text(path("empty.cgn"), "");
    auto position = MAP_POSITION::make(1, 2);
    ASSERT_TRUE(store::independent_store(*position, path("good.cgn")));
    const auto size = fs::file_size(path("good.cgn"));
    fs::copy_file(path("good.cgn"), path("short.cgn"));
    fs::resize_file(path("short.cgn"), size - 1);
    for (const char* name : {"missing.cgn", "text.cgn", "empty.cgn", "short.cgn", ""})
        EXPECT_FALSE(store::retrieve(path(name))) << name;
    EXPECT_FALSE(store::retrieve(folder_.string())) << "a folder is refused by the companion check";
    EXPECT_TRUE(store::retrieve(path("good.cgn")));
}

namespace {

std::vector<std::uint8_t> file_bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A file of many megabytes is handed to the system by the sink's own
// thread while the store goes on; its bytes are those of a store to memory.
TEST_F(Files, ALargeFileHoldsTheBytesOfAStoreToMemory) {
    auto campaign = full_campaign(128, 64);
    store::MemorySink memory;
    store::independent_store(memory, *campaign);
    ASSERT_GT(memory.bytes().size(), std::size_t(12) << 20) << "large enough for several blocks";
    ASSERT_TRUE(store::independent_store(*campaign, path("large.cgn")));
    EXPECT_TRUE(file_bytes(path("large.cgn")) == memory.bytes());
    EXPECT_EQ(entries(), 1u);
    release_graph(campaign);
}

// Writes of odd sizes, some larger than the sink's blocks, arrive whole and
// in order: a small file, large ones that end on a disk block and off one
// (whose last block cannot bypass the system's cache), and one that starts
// after bytes already in the file (off a disk block, so nothing bypasses it).
TEST_F(Files, AFileSinkKeepsEveryByteInOrder) {
    struct Case {
        std::size_t before;  // bytes in the file before the sink takes it
        std::size_t total;
    };
    for (const Case c : {Case{0, 1000}, Case{0, std::size_t(13) << 20}, Case{0, (std::size_t(13) << 20) + 1000},
                         Case{100, (std::size_t(9) << 20) + 77}}) {
        std::vector<std::uint8_t> bytes(c.before + c.total);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
        const int fd = ::open(path("sink.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), c.before), static_cast<ssize_t>(c.before));
        {
            store::FileSink sink(fd);
            const std::size_t pieces[] = {1, 300001, 5u << 20, 17, 262144};
            std::size_t at = c.before;
            for (std::size_t k = 0; at < bytes.size(); ++k) {
                const std::size_t n = std::min(pieces[k % std::size(pieces)], bytes.size() - at);
                ASSERT_EQ(sink.write(bytes.data() + at, n), static_cast<long>(n));
                at += n;
            }
            EXPECT_TRUE(sink.finish());
            EXPECT_EQ(sink.error(), 0);
        }
        ::close(fd);
        EXPECT_TRUE(file_bytes(path("sink.bin")) == bytes) << c.before << " + " << c.total;
    }
}

// A write the system refuses part way through a large file fails the save
// with the system's reason, whichever thread met it, and leaves the old file.
TEST_F(Files, ALargeFileThatTheDiskRefusesFailsWithTheReason) {
    auto campaign = full_campaign(128, 64);
    auto position = MAP_POSITION::make(1, 2);
    ASSERT_TRUE(store::independent_store(*position, path("large.cgn")));
    const auto old_bytes = file_bytes(path("large.cgn"));

    store::StoreFailure failure;
    bool stored = false;
    {
        const test_support::FileSizeLimit disk(std::size_t(9) << 20);
        stored = store::independent_store(*campaign, path("large.cgn"), &failure);
    }

    EXPECT_FALSE(stored);
    EXPECT_EQ(failure.reason, "File too large");
    EXPECT_TRUE(file_bytes(path("large.cgn")) == old_bytes);
    EXPECT_EQ(entries(), 1u) << "no temporary file is left";
    release_graph(campaign);
}

// Stores queued together are made on several threads; each file holds the
// bytes of its graph stored alone, whatever the number of threads, also
// where the graphs share objects (the maps lie inside the campaign's graph,
// and two files hold the same graph): a store that meets objects another
// one is walking is made again alone.
TEST_F(Files, QueuedStoresHoldTheBytesOfEachGraphStoredAlone) {
    auto campaign = full_campaign(12, 6);
    auto sample = filled_sample();
    struct Graph {
        const char* name;
        const Object* root;
        std::uint8_t kind;
    };
    const Graph graphs[] = {
        {"campaign.cgn", campaign.get(), store::independent_kind},
        {"tiles.dat", campaign->tile_map().get(), store::independent_kind},
        {"units.dat", campaign->unit_map().get(), store::general_kind},
        {"again.cgn", campaign.get(), store::independent_kind},
        {"sample.dat", sample.get(), store::general_kind},
        {"sample.cgn", sample.get(), store::independent_kind},
    };
    // The types a store first meets number the types anew: every type of
    // these graphs is met before the bytes are taken.
    for (const Graph& g : graphs) (void)store_bytes(*g.root, g.kind);
    std::vector<Bytes> alone;
    for (const Graph& g : graphs) alone.push_back(store_bytes(*g.root, g.kind));
    // Also six threads allowed and none started: the calling thread makes
    // them all in its one band.
    for (const auto& [threads, refused] :
         {std::pair{1u, false}, std::pair{2u, false}, std::pair{6u, false}, std::pair{6u, true}}) {
        SCOPED_TRACE(std::to_string(threads) + (refused ? " threads allowed, none started" : " threads"));
        std::optional<support::RefusedHelpers> no_helpers;
        if (refused) no_helpers.emplace();
        store::StoreWrites writes;
        writes.set_threads(threads);
        for (const Graph& g : graphs)
            ASSERT_TRUE(g.kind == store::independent_kind ? writes.queue_independent_store(*g.root, path(g.name))
                                                          : writes.queue_general_store(*g.root, path(g.name)));
        EXPECT_FALSE(writes.finish());
        for (std::size_t i = 0; i < std::size(graphs); ++i)
            EXPECT_TRUE(file_bytes(path(graphs[i].name)) == alone[i]) << graphs[i].name;
        EXPECT_EQ(entries(), std::size(graphs)) << "no temporary file is left";
        // No mark is left behind: a store alone gives the same bytes again.
        EXPECT_TRUE(store_bytes(*campaign, store::independent_kind) == alone[0]);
    }
    release_graph(sample);
    release_graph(campaign);
}

// A queued store that fails as its file is made is the failure at its place:
// the files of earlier places are written, those of later ones are as they
// were, and no temporary is left.
TEST_F(Files, AQueuedStoreThatFailsIsTheFailureAtItsPlace) {
    auto campaign = full_campaign(128, 64);
    auto position = MAP_POSITION::make(1, 2);
    ASSERT_TRUE(store::independent_store(*position, path("after.dat")));
    const auto old_bytes = file_bytes(path("after.dat"));

    store::StoreWrites writes;
    writes.set_threads(3);
    store::StoreFailure failure;
    bool queued = false;
    std::optional<std::size_t> failed;
    {
        const test_support::FileSizeLimit disk(std::size_t(9) << 20);
        // Given out of order: the places decide.
        queued = writes.queue_general_store(*position, path("after.dat"), nullptr, 2) &&
                 writes.queue_independent_store(*campaign, path("large.cgn"), nullptr, 1) &&
                 writes.queue_general_store(*position, path("before.dat"), nullptr, 0);
        failed = writes.finish(&failure);
    }

    ASSERT_TRUE(queued);
    EXPECT_EQ(failed, std::optional<std::size_t>(1));
    EXPECT_EQ(failure.reason, "File too large");
    EXPECT_TRUE(fs::exists(path("before.dat")));
    EXPECT_FALSE(fs::exists(path("large.cgn")));
    EXPECT_TRUE(file_bytes(path("after.dat")) == old_bytes);
    EXPECT_EQ(entries(), 2u) << "no temporary file is left";
    release_graph(campaign);
}

// Stores running at once each mark objects in a band of their own. A store
// that reaches an object of another band stops and leaves no mark of its own
// behind; one whose graph does not fit its band stops too; alone, both give
// the bytes of an ordinary store.
TEST(Bands, AStoreStopsAtAnotherBandsObjectAndLeavesNoMark) {
    auto sample = filled_sample();
    const Bytes alone[] = {store_bytes(*sample, store::independent_kind), store_bytes(*sample, store::general_kind)};
    store::StoreOptions late;
    late.first_identity = (1u << 28) - 2;
    const Bytes late_alone = store_bytes(*sample, store::independent_kind, late);

    {
        model::WalkMarks marks;  // held as queued stores hold them
        store::StoreOptions band;
        band.marks_held = true;
        band.band = 3;
        EXPECT_TRUE(store_bytes(*sample, store::independent_kind, band) == alone[0]);
        EXPECT_TRUE(store_bytes(*sample, store::general_kind, band) == alone[1]);

        const std::uint32_t other_band = (5u << 28) + 1;
        sample->dates->walk_mark = other_band;
        for (const std::uint8_t kind : {store::independent_kind, store::general_kind})
            EXPECT_THROW(store_bytes(*sample, kind, band), store::SharedObjects);
        EXPECT_EQ(sample->dates->walk_mark, other_band);
        const Object* unmarked[] = {sample.get(), sample->label.get(), sample->names.get(), sample->positions.get(),
                                    sample->texts.get()};
        for (const Object* o : unmarked)
            EXPECT_EQ(o->walk_mark, 0u) << o->type().full_name;
        sample->dates->walk_mark = 0;

        store::StoreOptions held_alone;
        held_alone.marks_held = true;
        EXPECT_TRUE(store_bytes(*sample, store::independent_kind, held_alone) == alone[0]);
        store::StoreOptions late_band = band;
        late_band.first_identity = late.first_identity;
        EXPECT_THROW(store_bytes(*sample, store::independent_kind, late_band), store::SharedObjects);
        late_band.band = -1;
        EXPECT_TRUE(store_bytes(*sample, store::independent_kind, late_band) == late_alone);
    }
    release_graph(sample);
}
