// Damaged files fail cleanly, and a failed write is never taken for one
// that happened.
#include <gtest/gtest.h>

#include "model/deep.hpp"
#include "store/store_error.hpp"
#include "store_fixtures.hpp"

using namespace fixtures;

namespace {

// A small graph with every container shape, in both kinds.
const Bytes& sample_file(std::uint8_t kind) {
    static const std::pair<Bytes, Bytes> files = [] {
        auto sample = filled_sample();
        std::pair<Bytes, Bytes> both{store_bytes(*sample, 16), store_bytes(*sample, 7)};
        release_graph(sample);
        return both;
    }();
    return kind == 16 ? files.first : files.second;
}

// Retrieves the bytes: true when they gave a root; a StoreError is a clean
// failure; anything else (a crash, another exception, a sanitizer report)
// fails the test.
bool retrieves(const Bytes& bytes) {
    try {
        Ref<Object> root = retrieve_bytes(bytes);
        if (root) release_graph(root);
        return static_cast<bool>(root);
    } catch (const store::StoreError&) {
        return false;
    }
}

// A sink that accepts `limit` bytes and then fails, or writes only part of
// what it is given.
class FailingSink : public store::ByteSink {
public:
    explicit FailingSink(std::size_t limit) : limit_(limit) {}
    long write(const void*, std::size_t n) override {
        if (written_ >= limit_) return -1;
        const std::size_t done = std::min(n, limit_ - written_);
        written_ += done;
        return static_cast<long>(done);
    }

private:
    std::size_t limit_;
    std::size_t written_ = 0;
};

}  // namespace

TEST(Damage, EveryTruncationFailsCleanly) {
    for (std::uint8_t kind : {16, 7}) {
        const Bytes& whole = sample_file(kind);
        ASSERT_TRUE(retrieves(whole));
        for (std::size_t length = 0; length < whole.size(); ++length)
            EXPECT_FALSE(retrieves(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))))
                << "kind " << int(kind) << ", " << length << " bytes";
    }
}

// Each byte replaced in turn (by 0, by 0xFF or with its lowest bit flipped):
// the read may succeed (a changed value) or fail, but only with a
// StoreError and without any sanitizer report. The bytes of each kind's file
// are taken in eight slices, a test each, so that the runner can spread them.
class CorruptedBytes : public ::testing::TestWithParam<int> {
protected:
    static constexpr int slices = 8;
    std::uint8_t kind() const { return GetParam() < slices ? 16 : 7; }
    int slice() const { return GetParam() % slices; }
};

TEST_P(CorruptedBytes, NeverCrashTheReader) {
    const Bytes& whole = sample_file(kind());
    const std::size_t from = whole.size() * std::size_t(slice()) / slices;
    const std::size_t to = whole.size() * std::size_t(slice() + 1) / slices;
    int failed = 0;
    for (std::size_t at = from; at < to; ++at) {
        Bytes damaged = whole;
        damaged[at] = at % 3 == 0 ? 0x00 : at % 3 == 1 ? 0xFF : whole[at] ^ 0x01;
        failed += !retrieves(damaged);
    }
    // Damage to the header and the first records is always seen.
    if (slice() == 0) {
        EXPECT_GT(failed, 0) << int(kind());
    }
}

INSTANTIATE_TEST_SUITE_P(Slices, CorruptedBytes, ::testing::Range(0, 2 * 8));

TEST(Damage, AFailedWriteIsReportedAndLeavesNoMarks) {
    auto sample = filled_sample();
    for (std::uint8_t kind : {16, 7}) {
        const Bytes whole = store_bytes(*sample, kind);
        for (std::size_t limit : {std::size_t(0), std::size_t(1), std::size_t(7), whole.size() / 2, whole.size() - 1}) {
            FailingSink sink(limit);
            auto write = [&] {
                if (kind == 16)
                    store::independent_store(sink, *sample);
                else
                    store::general_store(sink, *sample);
            };
            EXPECT_THROW(write(), store::StoreError) << int(kind) << " " << limit;
        }
        // Nothing of the failed walks remains on the objects: the next store
        // is the same as the first.
        EXPECT_EQ(store_bytes(*sample, kind), whole);
    }
    release_graph(sample);
}
