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

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>

#include "../model/largest_campaign.hpp"
#include "fresh_start.hpp"
#include "dialogs/parts/campaign_parts.hpp"
#include "model/records/resource_struct.hpp"
#include "model/records/terrain_struct.hpp"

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

// The largest campaign, with rule tables of the lengths the import accepts,
// so that every part of the folder is offered.
const CAMPAIGN& exported_campaign() {
    static const Ref<CAMPAIGN> c = [] {
        Ref<CAMPAIGN> campaign = bench_campaign::campaign();
        auto terrain = LINKED_LIST<Ref<TERRAIN_STRUCT>>::make();
        for (int i = 0; i < 20; ++i) terrain->extend(make_ref<TERRAIN_STRUCT>());
        auto resources = LINKED_LIST<Ref<RESOURCE_STRUCT>>::make();
        for (int i = 0; i < 7; ++i) resources->extend(make_ref<RESOURCE_STRUCT>());
        auto moves = LINKED_LIST<std::int32_t>::make();
        for (int i = 0; i < 22; ++i) moves->extend(1);
        auto combat = LINKED_LIST<float>::make();
        for (int i = 0; i < 18; ++i) combat->extend(0.5f);
        campaign->set_terrain_defence_list(terrain);
        campaign->set_resource_list(resources);
        campaign->set_movement_cost_list(moves);
        campaign->set_combat_list(combat);
        return campaign;
    }();
    return *c;
}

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
