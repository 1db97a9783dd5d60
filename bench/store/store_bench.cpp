// Storing and retrieving the largest campaign (512 by 256 tiles, every layer
// filled on every tile) in both stored kinds, in memory, and as the editor
// opens and saves it: a campaign file of the independent kind read whole, and
// written to a temporary file that is flushed to the disk and renamed over
// the campaign.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../bench_size.hpp"
#include "../../tests/store/full_campaign.hpp"
#include "model/all_types.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"
#include "model/deep.hpp"
#include "store/bulk_memory.hpp"
#include "store/byte_io.hpp"
#include "store/files.hpp"
#include "store/retrieve.hpp"
#include "store/store.hpp"
#include "store/streams.hpp"
#include "support/files.hpp"
#include "support/share_work.hpp"

namespace {

// Output kept in one buffer that is reused from run to run; its room is not
// cleared before the bytes are copied in, so the figures are the store's.
class BufferSink : public store::ByteSink {
public:
    long write(const void* data, std::size_t n) override {
        const std::size_t at = bytes.size();
        bytes.resize(at + n);
        std::memcpy(bytes.data() + at, data, n);
        return static_cast<long>(n);
    }
    store::UnclearedVector<std::uint8_t> bytes;
};

const model::Ref<model::CAMPAIGN>& largest_campaign() {
    static const model::Ref<model::CAMPAIGN> campaign = [] {
        model::register_all_types();
        return fixtures::full_campaign(bench::bench_size(512), bench::bench_size(256));
    }();
    return campaign;
}

const store::UnclearedVector<std::uint8_t>& stored(std::uint8_t kind) {
    static store::UnclearedVector<std::uint8_t> files[2];
    auto& file = files[kind == store::independent_kind ? 0 : 1];
    if (file.empty()) {
        BufferSink sink;
        if (kind == store::independent_kind)
            store::independent_store(sink, *largest_campaign());
        else
            store::general_store(sink, *largest_campaign());
        file = std::move(sink.bytes);
    }
    return file;
}

// The file's 64-bit FNV-1a hash in hexadecimal: two builds that write the
// same bytes print the same hash.
std::string fnv1a(const store::UnclearedVector<std::uint8_t>& bytes) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3u;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

void store_campaign(benchmark::State& state, std::uint8_t kind) {
    const auto& campaign = largest_campaign();
    BufferSink sink;
    // The room stands for the file: its pages are mapped before the clock
    // runs, as a file's are by the system.
    sink.bytes.resize(stored(kind).size());
    std::memset(sink.bytes.data(), 0, sink.bytes.size());
    for (auto _ : state) {
        sink.bytes.clear();
        if (kind == store::independent_kind)
            store::independent_store(sink, *campaign);
        else
            store::general_store(sink, *campaign);
        benchmark::DoNotOptimize(sink.bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sink.bytes.size()));
    state.counters["file_MB"] = static_cast<double>(sink.bytes.size()) / 1e6;
    state.SetLabel("FNV-1a " + fnv1a(sink.bytes));
}

// One retrieve before the clock runs, its graph freed: the timed ones find
// the memory of the one before them, as every read but a process's first
// does (BM_OpenFirst measures that one).
void read_once_before(const std::function<model::Ref<model::Object>()>& read) {
    model::Ref<model::Object> root = read();
    if (root) model::release_graph(root);
}

void retrieve_campaign(benchmark::State& state, std::uint8_t kind) {
    const auto& file = stored(kind);
    read_once_before([&] {
        store::MemorySource source(file);
        return store::retrieved(source);
    });
    for (auto _ : state) {
        store::MemorySource source(file);
        model::Ref<model::Object> root = store::retrieved(source);
        state.PauseTiming();
        model::release_graph(root);
        root = nullptr;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}

// The campaign file, saved once into a folder of its own that goes at exit;
// its pages leave the system's cache when `cold` (a first open after the
// machine started, or after other work took the memory).
const std::string& campaign_file(bool cold) {
    struct Saved {
        std::filesystem::path folder;
        std::string file;
        Saved() {
            folder = std::filesystem::temp_directory_path() / ("harkmoor_bench_" + std::to_string(::getpid()));
            std::filesystem::create_directories(folder);
            file = (folder / "LARGEST.CAM").string();
            if (!store::independent_store(*largest_campaign(), file)) std::abort();
        }
        ~Saved() {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    };
    static const Saved saved;
    if (cold) {
        const int fd = ::open(saved.file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fdatasync(fd);
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
    return saved.file;
}

double file_bytes(const std::string& path) { return static_cast<double>(std::filesystem::file_size(path)); }

void open_campaign(benchmark::State& state, bool cold) {
    const std::string& path = campaign_file(cold);
    if (!cold) read_once_before([&] { return store::retrieve(path); });
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            campaign_file(true);
            state.ResumeTiming();
        }
        model::Ref<model::Object> root = store::retrieve(path);
        if (!root) state.SkipWithError("the campaign did not open");
        state.PauseTiming();
        model::release_graph(root);
        root = nullptr;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes(path)));
}

// The first open in a fresh process: the file is not in the system's cache
// and no memory freed before can be taken again. It runs first.
void BM_OpenFirst(benchmark::State& state) { open_campaign(state, true); }
// Open again: the file in the cache, memory from the previous open freed.
void BM_OpenWarm(benchmark::State& state) { open_campaign(state, false); }

void BM_Save(benchmark::State& state) {
    const std::string& path = campaign_file(false);
    for (auto _ : state)
        if (!store::independent_store(*largest_campaign(), path)) state.SkipWithError("the campaign was not saved");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes(path)));
}

// Waits, before the clock, until the file system has committed what came
// before, the freeing of the file that a save replaced among it. Where freed
// blocks are also discarded on the disk (as here), the disk discards as many
// bytes as a save writes, and without this those discards fall within the
// time of the save after it.
void settle(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::syncfs(fd);
    ::close(fd);
}

// The save as above, each one from a disk that is done with the one before:
// the save's own time, as a designer who saves now and then meets it.
void BM_SaveSettled(benchmark::State& state) {
    const std::string& path = campaign_file(false);
    for (auto _ : state) {
        state.PauseTiming();
        settle(path);
        state.ResumeTiming();
        if (!store::independent_store(*largest_campaign(), path)) state.SkipWithError("the campaign was not saved");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes(path)));
}

// The disk's share of a save: the campaign file's bytes, made once and kept
// in memory, written as a save writes them (through a file sink into the
// one safe write: flushed, renamed over the file, the folder flushed),
// settled before each write or not (argument 1 or 0): what a save would
// take if its bytes cost nothing to make.
void BM_SaveBytesAlone(benchmark::State& state) {
    const std::string& path = campaign_file(false);
    const auto& bytes = stored(store::independent_kind);
    for (auto _ : state) {
        if (state.range(0) != 0) {
            state.PauseTiming();
            settle(path);
            state.ResumeTiming();
        }
        try {
            support::write_file_replacing(path, [&](int fd) {
                store::FileSink sink(fd);
                if (sink.write(bytes.data(), bytes.size()) < 0 || !sink.finish())
                    throw support::Failure(std::strerror(sink.error()));
            });
        } catch (const support::WriteFailure& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// A list of n positions, 2n + 1 records, in either kind, its records made
// on the calling thread alone or on four threads: where threads start to
// pay for themselves.
void store_list(benchmark::State& state, std::uint8_t kind) {
    model::register_all_types();
    auto list = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>::make();
    for (std::int64_t i = 0; i < state.range(0); ++i)
        list->extend(model::MAP_POSITION::make(static_cast<std::int32_t>(i % 512), static_cast<std::int32_t>(i / 512)));
    store::StoreOptions options;
    options.threads = static_cast<unsigned>(state.range(1));
    BufferSink sink;
    for (auto _ : state) {
        sink.bytes.clear();
        if (kind == store::independent_kind)
            store::independent_store(sink, *list, options);
        else
            store::general_store(sink, *list, options);
        benchmark::DoNotOptimize(sink.bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * (2 * state.range(0) + 1));
    model::release_graph(list);
}

void BM_IndependentStoreOfList(benchmark::State& state) { store_list(state, store::independent_kind); }
void BM_GeneralStoreOfList(benchmark::State& state) { store_list(state, store::general_kind); }

// The unpacking of every chunk of the general kind's file, as the reading
// thread does it ahead of the records: the bound of the general kind's read
// when it takes longer than making the records.
void BM_GeneralUnpack(benchmark::State& state) {
    const auto& file = stored(store::general_kind);
    std::vector<std::uint8_t> chunk(store::buffer_size);
    std::size_t unpacked = 0;
    for (auto _ : state) {
        unpacked = 0;
        for (std::size_t at = 1; at + 6 <= file.size();) {
            const std::uint8_t* header = file.data() + at;
            const std::size_t length = store::get_be32(header + 1);
            if (at + 6 + length > file.size()) break;
            unpacked += store::unpack_chunk(header, header + 6, chunk.data());
            at += 6 + length;
        }
        benchmark::DoNotOptimize(chunk.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.counters["unpacked_MB"] = static_cast<double>(unpacked) / 1e6;
}

// The same unpacking as a reader meets it: the file read ahead and its
// chunks unpacked by the reader's threads, every byte taken in order by the
// calling thread; with the argument 0 no helper thread starts, and the
// reader's one thread reads and unpacks alone. Wall-clock time: the threads
// do the work.
void BM_GeneralUnpackAhead(benchmark::State& state) {
    const auto& file = stored(store::general_kind);
    std::optional<support::RefusedHelpers> alone;
    if (state.range(0) == 0) alone.emplace();
    rusage before {};
    ::getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        store::MemorySource source(std::span(file.data(), file.size()));
        std::uint8_t kind = 0;
        source.read(&kind, 1);
        store::PackedReader reader(source, store::Reading::ahead);
        try {
            for (;;) reader.skip(store::buffer_size);
        } catch (const store::StoreError&) {
            // The end of the file.
        }
    }
    rusage after {};
    ::getrusage(RUSAGE_SELF, &after);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    // The processor time of every thread, per file.
    state.counters["all_threads_ms"] =
        (seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) - seconds(before.ru_stime)) *
        1e3 / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// The packing of every chunk of the general kind's file, as the crew does it
// behind the records: one thread's share of the general kind's write.
void BM_GeneralPack(benchmark::State& state) {
    const auto& file = stored(store::general_kind);
    std::vector<std::vector<std::uint8_t>> chunks;
    for (std::size_t at = 1; at + 6 <= file.size();) {
        const std::uint8_t* header = file.data() + at;
        const std::size_t length = store::get_be32(header + 1);
        if (at + 6 + length > file.size()) break;
        std::vector<std::uint8_t> chunk(store::buffer_size);
        chunk.resize(store::unpack_chunk(header, header + 6, chunk.data()));
        chunks.push_back(std::move(chunk));
        at += 6 + length;
    }
    std::vector<std::uint8_t> block(6 + store::packed_payload_limit);
    std::size_t packed = 0;
    std::size_t unpacked = 0;
    for (const auto& chunk : chunks) unpacked += chunk.size();
    for (auto _ : state) {
        packed = 0;
        for (const auto& chunk : chunks) packed += store::pack_chunk(chunk.data(), chunk.size(), block.data());
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * unpacked));
    state.counters["packed_MB"] = static_cast<double>(packed) / 1e6;
}

void BM_IndependentStore(benchmark::State& state) { store_campaign(state, store::independent_kind); }
void BM_GeneralStore(benchmark::State& state) { store_campaign(state, store::general_kind); }
void BM_IndependentRetrieve(benchmark::State& state) { retrieve_campaign(state, store::independent_kind); }
void BM_GeneralRetrieve(benchmark::State& state) { retrieve_campaign(state, store::general_kind); }

}  // namespace

// Open and Save wait for the disk, a writer thread works beside the save's
// walk, threads walk the graph (from its second store on) and make the
// records of a large store, and a reader thread reads a large file ahead of
// the records made from it: their time and rates are wall-clock time.
BENCHMARK(BM_OpenFirst)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_OpenWarm)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(5))->UseRealTime();
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(5))->UseRealTime();
BENCHMARK(BM_SaveSettled)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(5))->UseRealTime();
BENCHMARK(BM_SaveBytesAlone)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::bench_iterations(5))
    ->UseRealTime();
BENCHMARK(BM_IndependentStore)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(5))->UseRealTime();
BENCHMARK(BM_GeneralStore)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(3))->UseRealTime();
BENCHMARK(BM_IndependentStoreOfList)
    ->ArgsProduct({{bench::bench_area(8192), bench::bench_area(32768), bench::bench_area(131072)}, {1, 4}})
    ->UseRealTime();
BENCHMARK(BM_GeneralStoreOfList)
    ->ArgsProduct({{bench::bench_area(8192), bench::bench_area(32768), bench::bench_area(131072)}, {1, 4}})
    ->UseRealTime();
BENCHMARK(BM_IndependentRetrieve)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(3))->UseRealTime();
BENCHMARK(BM_GeneralUnpack)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(3));
BENCHMARK(BM_GeneralUnpackAhead)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::bench_iterations(3))
    ->UseRealTime();
BENCHMARK(BM_GeneralPack)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(3));
BENCHMARK(BM_GeneralRetrieve)->Unit(benchmark::kMillisecond)->Iterations(bench::bench_iterations(3))->UseRealTime();
