// The spare blocks kept between the large tables of one store or retrieve
// and the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "store/bulk_memory.hpp"

using namespace store;

namespace {

constexpr std::size_t mib = std::size_t(1) << 20;

// A table's room, taken without writing to it.
UnclearedBulkVector<std::uint8_t> table(std::size_t bytes) {
    UnclearedBulkVector<std::uint8_t> t;
    t.reserve(bytes);
    return t;
}

// Each case starts and ends without spares.
class BulkMemory : public ::testing::Test {
protected:
    void SetUp() override { trim_bulk_memory(); }
    void TearDown() override { trim_bulk_memory(); }
};

}  // namespace

TEST_F(BulkMemory, ATableOfTheSameSizeTakesTheBlockOfTheLast) {
    const std::uint8_t* first;
    {
        const auto last = table(5 * mib);
        first = last.data();
    }
    EXPECT_EQ(spare_bulk_bytes(), 6 * mib);  // whole huge pages
    const auto again = table(5 * mib + 1);
    EXPECT_EQ(again.data(), first);
    EXPECT_EQ(spare_bulk_bytes(), 0u);
    // A filled table is filled whatever the block held.
    BulkVector<std::uint32_t> filled;
    {
        BulkVector<std::uint32_t> dirty(mib, 0xFFFFFFFFu);
    }
    filled.resize(mib);
    EXPECT_EQ(std::count(filled.begin(), filled.end(), 0u), static_cast<std::ptrdiff_t>(mib));
}

TEST_F(BulkMemory, SparesStayWithinTheirLimitAndFitTheirTable) {
    const std::uint8_t* large_block;
    {
        const auto large = table(bulk_spare_limit - 4 * mib);
        large_block = large.data();
        const auto small = table(8 * mib);
    }
    // Both together would pass the limit: the older one went back.
    EXPECT_EQ(spare_bulk_bytes(), bulk_spare_limit - 4 * mib);
    {
        // A table a little smaller takes the large block and gives it back
        // whole.
        const auto most = table(bulk_spare_limit - 40 * mib);
        EXPECT_EQ(most.data(), large_block);
        EXPECT_EQ(spare_bulk_bytes(), 0u);
    }
    EXPECT_EQ(spare_bulk_bytes(), bulk_spare_limit - 4 * mib);
    {
        // Far smaller than the block: new memory.
        const auto small = table(8 * mib);
        EXPECT_EQ(spare_bulk_bytes(), bulk_spare_limit - 4 * mib);
    }
    // The newest is kept.
    EXPECT_EQ(spare_bulk_bytes(), 8 * mib);
    trim_bulk_memory();
    EXPECT_EQ(spare_bulk_bytes(), 0u);
}
