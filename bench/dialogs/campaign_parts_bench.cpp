// The export and import of campaign parts on the largest campaign, 512 by
// 256 tiles with every layer filled (bench/model/largest_campaign.hpp).
//
// Goals: exporting all 41 parts into a folder under 0.4 s; the import
// dialog's availability check of a folder that holds all 41 parts (each file
// read once) under 0.1 s. The export makes its files on up to four threads,
// each large file is handed to the system by a thread of its own, and the
// export waits for the disk; the availability check reads files on several
// threads: read the wall-clock column, and pin the program to at least four
// processors to see both as an editor runs them. The rows of one part show
// which files these two spend their time on (the unit and text maps are most
// of the bytes).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../model/largest_campaign.hpp"
#include "fresh_start.hpp"
#include "dialogs/parts/campaign_parts.hpp"
#include "model/records/resource_struct.hpp"
#include "model/records/terrain_struct.hpp"
#include "store/byte_io.hpp"
#include "support/files.hpp"

using namespace model;

namespace {

// A folder of its own, removed at the end of the run.
class Folder {
public:
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "harkmoor-parts-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The largest campaign: its rule tables have the lengths the import
// accepts, so every part of the folder is offered.
const CAMPAIGN& exported_campaign() { return *bench_campaign::campaign(); }

// Each benchmark starts from the campaign with the tables above.
void start_afresh(const benchmark::State&) {
    dialogs_bench::start_from_the_built_campaign("campaign parts", [] { exported_campaign(); });
}

// As the export dialog writes them with every box ticked.
void export_all(const std::string& folder) {
    if (dialogs::write_parts(exported_campaign(), folder, dialogs::export_order))
        throw std::runtime_error("export failed");
}

// The 64-bit FNV-1a hash of the files, in the order of the export, in
// hexadecimal: two builds that write the same bytes print the same hash.
std::string files_hash(const std::string& folder) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const int box : dialogs::export_order) {
        std::ifstream in(std::filesystem::path(folder) / dialogs::campaign_part(box).file_name, std::ios::binary);
        for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
            h = (h ^ static_cast<unsigned char>(*it)) * 0x100000001b3u;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

void BM_ExportEveryPart(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) export_all(folder.path());
    state.SetLabel("FNV-1a " + files_hash(folder.path()));
}
BENCHMARK(BM_ExportEveryPart)->Unit(benchmark::kMillisecond)->UseRealTime()->Setup(start_afresh);

// Waits, before the clock, until the file system has committed what came
// before, the freeing of the files that an export replaced among it. Where
// freed blocks are also discarded on the disk (as here), the disk discards
// as many bytes as an export writes, and without this those discards fall
// within the time of the export after it.
void settle(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::syncfs(fd);
    ::close(fd);
}

// The export as above, each one from a disk that is done with the one
// before: the export's own time, as a designer who exports once meets it.
void BM_ExportEveryPartSettled(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) {
        state.PauseTiming();
        settle(folder.path());
        state.ResumeTiming();
        export_all(folder.path());
    }
    state.SetLabel("FNV-1a " + files_hash(folder.path()));
}
BENCHMARK(BM_ExportEveryPartSettled)->Unit(benchmark::kMillisecond)->UseRealTime()->Setup(start_afresh);

// The disk's share of the export: the bytes of the 41 files, made once and
// kept in memory, written as the export writes them (one safe write of
// several files, each file's temporary flushed as soon as it is complete,
// every one flushed before any is renamed over its target), settled before
// each write or not (argument 1 or 0): what the export would take if its
// files cost nothing to make.
void BM_ExportBytesAlone(benchmark::State& state) {
    Folder folder;
    export_all(folder.path());
    std::vector<std::pair<std::string, std::string>> files;
    std::int64_t bytes = 0;
    for (const int box : dialogs::export_order) {
        const std::string path = dialogs::part_path(folder.path(), dialogs::campaign_part(box));
        files.emplace_back(path, support::read_file_bytes(path));
        bytes += static_cast<std::int64_t>(files.back().second.size());
    }
    // Largest first, as the export makes them.
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    for (auto _ : state) {
        if (state.range(0) != 0) {
            state.PauseTiming();
            settle(folder.path());
            state.ResumeTiming();
        }
        try {
            support::ReplacingWrites writes;
            for (const auto& [path, contents] : files) {
                int made = -1;
                writes.write(path, [&](int fd) {
                    store::FileSink sink(fd);
                    if (sink.write(contents.data(), contents.size()) < 0 || !sink.finish())
                        throw support::Failure(std::strerror(sink.error()));
                    made = fd;
                });
                writes.flush_ahead(made);
            }
            writes.finish();
        } catch (const support::WriteFailure& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ExportBytesAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Setup(start_afresh);

void BM_AvailabilityOfEveryPart(benchmark::State& state) {
    Folder folder;
    export_all(folder.path());
    // The export writes its large files past the system's cache: checked
    // once untimed, every iteration reads the files from memory alike,
    // rather than the first alone from the disk.
    (void)dialogs::available_parts(folder.path());
    for (auto _ : state) {
        const auto offered = dialogs::available_parts(folder.path());
        for (bool o : offered)
            if (!o) state.SkipWithError("a part is not offered");
        benchmark::DoNotOptimize(offered);
    }
}
BENCHMARK(BM_AvailabilityOfEveryPart)->Unit(benchmark::kMillisecond)->UseRealTime()->Setup(start_afresh);

// The boxes of the largest parts, and one per-country part.
void largest_parts(benchmark::internal::Benchmark* b) {
    for (int box : {5, 34, 31, 3, 1, 13}) b->Arg(box);
}

std::int64_t file_bytes(const std::string& folder, const dialogs::CampaignPart& part) {
    return static_cast<std::int64_t>(std::filesystem::file_size(std::filesystem::path(folder) / part.file_name));
}

// The export of one part, as the export dialog writes it with one box
// ticked: building its graph, the store, the flush and the rename.
void BM_ExportOnePart(benchmark::State& state) {
    Folder folder;
    const int box = static_cast<int>(state.range(0));
    const dialogs::CampaignPart& part = dialogs::campaign_part(box);
    for (auto _ : state)
        if (dialogs::write_parts(exported_campaign(), folder.path(), std::span(&box, 1)))
            state.SkipWithError("export failed");
    state.SetLabel(std::string(part.file_name));
    state.SetBytesProcessed(state.iterations() * file_bytes(folder.path(), part));
}
BENCHMARK(BM_ExportOnePart)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(largest_parts)->Setup(start_afresh);

// The read of one part as the availability check reads it: the whole file
// made into objects, its completeness checked, and the objects freed.
void BM_ReadOnePart(benchmark::State& state) {
    Folder folder;
    const int box = static_cast<int>(state.range(0));
    const dialogs::CampaignPart& part = dialogs::campaign_part(box);
    if (dialogs::write_parts(exported_campaign(), folder.path(), std::span(&box, 1))) {
        state.SkipWithError("export failed");
        return;
    }
    for (auto _ : state)
        if (!dialogs::read_part(folder.path(), part)) state.SkipWithError("the part is not usable");
    state.SetLabel(std::string(part.file_name));
    state.SetBytesProcessed(state.iterations() * file_bytes(folder.path(), part));
}
BENCHMARK(BM_ReadOnePart)->Unit(benchmark::kMillisecond)->Apply(largest_parts)->Setup(start_afresh);

}  // namespace
