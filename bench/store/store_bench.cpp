// Storing and retrieving the largest campaign (512 by 256 tiles, every layer
// filled on every tile) in both stored kinds.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "../../tests/store/full_campaign.hpp"
#include "model/all_types.hpp"
#include "model/deep.hpp"
#include "store/retrieve.hpp"
#include "store/store.hpp"

namespace {

// Output kept in one buffer that is reused from run to run.
class BufferSink : public store::ByteSink {
public:
    long write(const void* data, std::size_t n) override {
        const std::size_t at = bytes.size();
        bytes.resize(at + n);
        std::memcpy(bytes.data() + at, data, n);
        return static_cast<long>(n);
    }
    std::vector<std::uint8_t> bytes;
};

const model::Ref<model::CAMPAIGN>& largest_campaign() {
    static const model::Ref<model::CAMPAIGN> campaign = [] {
        model::register_all_types();
        return fixtures::full_campaign(512, 256);
    }();
    return campaign;
}

const std::vector<std::uint8_t>& stored(std::uint8_t kind) {
    static std::vector<std::uint8_t> files[2];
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

void store_campaign(benchmark::State& state, std::uint8_t kind) {
    const auto& campaign = largest_campaign();
    BufferSink sink;
    sink.bytes.reserve(stored(kind).size());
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
}

void retrieve_campaign(benchmark::State& state, std::uint8_t kind) {
    const auto& file = stored(kind);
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

void BM_IndependentStore(benchmark::State& state) { store_campaign(state, store::independent_kind); }
void BM_GeneralStore(benchmark::State& state) { store_campaign(state, store::general_kind); }
void BM_IndependentRetrieve(benchmark::State& state) { retrieve_campaign(state, store::independent_kind); }
void BM_GeneralRetrieve(benchmark::State& state) { retrieve_campaign(state, store::general_kind); }

}  // namespace

BENCHMARK(BM_IndependentStore)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GeneralStore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_IndependentRetrieve)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GeneralRetrieve)->Unit(benchmark::kMillisecond)->Iterations(3);
