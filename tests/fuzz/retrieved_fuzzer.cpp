// Any bytes given to the reader: it answers a graph or fails with a
// StoreError, and never crashes, leaks, overruns a buffer or allocates
// without bound. A graph it answers is written again in both kinds and
// must read back equal.
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/deep.hpp"
#include "store/retrieve.hpp"
#include "store/store.hpp"
#include "store/store_error.hpp"

namespace {

model::Ref<model::Object> read(std::span<const std::uint8_t> bytes) {
    store::MemorySource source(bytes);
    return store::retrieved(source);
}

void check_round_trip(const model::Ref<model::Object>& root) {
    for (int kind : {16, 7}) {
        store::MemorySink sink;
        if (kind == 16)
            store::independent_store(sink, *root);
        else
            store::general_store(sink, *root);
        model::Ref<model::Object> again = read(sink.bytes());
        if (!model::deep_equal(root, again)) __builtin_trap();
        model::release_graph(again);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    model::Ref<model::Object> root;
    try {
        root = read({data, size});
    } catch (const store::StoreError&) {
        return 0;
    }
    check_round_trip(root);
    model::release_graph(root);
    return 0;
}
