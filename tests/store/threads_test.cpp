// Files read on several threads at once, each thread making its objects in
// an arena of its own, as the check of a folder's part files does: the
// reader's shared tables (types, record plans) are set up once and then only
// read, and each thread's graphs stay its own. The thread-checked build runs
// this test to see that no two threads touch the same memory unguarded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "full_campaign.hpp"
#include "model/deep.hpp"
#include "model/object_arena.hpp"
#include "store/byte_io.hpp"
#include "store/files.hpp"
#include "store/store.hpp"
#include "store_fixtures.hpp"

using namespace fixtures;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> bytes_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Stored {
    std::string path;
    bool independent;
    std::vector<std::uint8_t> bytes;  // empty: a file the reader refuses
    std::vector<std::uint8_t> again;  // what the graph read back stores as
};

// What a graph read back stores as, in the kind of its file (a graph's
// pointers read back as zero, so a campaign read back need not store as the
// file it came from).
std::vector<std::uint8_t> stored_again(const model::Object& root, bool independent) {
    store::MemorySink sink;
    if (independent)
        store::independent_store(sink, root);
    else
        store::general_store(sink, root);
    return sink.take();
}

}  // namespace

TEST(ReadingSideBySide, ThreadsWithArenasOfTheirOwnReadFilesAsOneAfterAnother) {
    const fs::path folder = fs::temp_directory_path() / ("store_threads_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<Stored> files;
    {
        auto campaign = full_campaign(12, 6);
        auto sample = filled_sample();
        const auto add = [&](const model::Object& root, const std::string& name, bool independent) {
            const std::string path = (folder / name).string();
            ASSERT_TRUE(independent ? store::independent_store(root, path) : store::general_store(root, path)) << name;
            files.push_back({path, independent, bytes_of(path), {}});
        };
        add(*campaign, "campaign.cgn", true);
        add(*campaign, "campaign.dat", false);
        add(*sample, "sample.cgn", true);
        add(*sample, "sample.dat", false);
        model::release_graph(campaign);
        model::release_graph(sample);
        // A file cut short is refused on any thread.
        auto cut = files[0].bytes;
        cut.resize(cut.size() / 2);
        const std::string cut_path = (folder / "cut.cgn").string();
        std::ofstream(cut_path, std::ios::binary).write(reinterpret_cast<const char*>(cut.data()),
                                                        static_cast<std::streamsize>(cut.size()));
        files.push_back({cut_path, true, {}, {}});
    }
    // One after another on this thread first: what each file reads as.
    for (Stored& f : files) {
        auto back = store::retrieve(f.path);
        if (f.bytes.empty()) {
            EXPECT_FALSE(back) << f.path;
            continue;
        }
        ASSERT_TRUE(back) << f.path;
        f.again = stored_again(*back, f.independent);
        ASSERT_FALSE(f.again.empty()) << f.path;
        model::release_graph(back);
    }

    constexpr std::size_t threads = 4;
    std::array<model::ObjectArena, threads> arenas;
    std::array<std::vector<std::string>, threads> wrong;
    {
        std::vector<std::jthread> running;
        for (std::size_t k = 0; k < threads; ++k)
            running.emplace_back([&, k] {
                const model::UseObjectArena use(arenas[k]);
                // Each thread starts at another file, so that different
                // files and kinds are read at the same moment.
                for (std::size_t i = 0; i < files.size() * 2; ++i) {
                    const Stored& f = files[(i + k) % files.size()];
                    auto back = store::retrieve(f.path);
                    if (f.bytes.empty() ? bool(back) : !back || stored_again(*back, f.independent) != f.again)
                        wrong[k].push_back(f.path);
                    if (back) model::release_graph(back);
                }
            });
    }
    for (std::size_t k = 0; k < threads; ++k) {
        EXPECT_TRUE(wrong[k].empty()) << "thread " << k << " read " << wrong[k].front() << " otherwise";
        EXPECT_EQ(arenas[k].statistics().live_objects, 0u) << "thread " << k;
    }
    fs::remove_all(folder);
}
