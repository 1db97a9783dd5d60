// The spare blocks kept between the large tables of one store or retrieve
// and the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "store/bulk_memory.hpp"

using namespace store;

namespace {

constexpr std::size_t mib = std::size_t(1) << 20;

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
        UnclearedBulkVector<std::uint8_t> table(5 * mib);
        first = table.data();
    }
    EXPECT_EQ(spare_bulk_bytes(), 6 * mib);  // whole huge pages
    UnclearedBulkVector<std::uint8_t> again(5 * mib + 1);
    EXPECT_EQ(again.data(), first);
    EXPECT_EQ(spare_bulk_bytes(), 0u);
    // A filled table is filled whatever the block held.
    BulkVector<std::uint32_t> filled;
    {
        UnclearedBulkVector<std::uint32_t> dirty(mib, 0xFFFFFFFFu);
    }
    filled.resize(mib);
    EXPECT_EQ(std::count(filled.begin(), filled.end(), 0u), static_cast<std::ptrdiff_t>(mib));
}

TEST_F(BulkMemory, SparesStayWithinTheirLimitAndFitTheirTable) {
    const std::uint8_t* large_block;
    {
        UnclearedBulkVector<std::uint8_t> large(bulk_spare_limit - 4 * mib);
        large_block = large.data();
        UnclearedBulkVector<std::uint8_t> small(8 * mib);
    }
    // Both together would pass the limit: the older one went back.
    EXPECT_EQ(spare_bulk_bytes(), bulk_spare_limit - 4 * mib);
    {
        // A table a little smaller takes the large block and gives it back
        // whole.
        UnclearedBulkVector<std::uint8_t> most(bulk_spare_limit - 40 * mib);
        EXPECT_EQ(most.data(), large_block);
        EXPECT_EQ(spare_bulk_bytes(), 0u);
    }
    EXPECT_EQ(spare_bulk_bytes(), bulk_spare_limit - 4 * mib);
    {
        // Far smaller than the block: new memory.
        UnclearedBulkVector<std::uint8_t> small(8 * mib);
        EXPECT_EQ(spare_bulk_bytes(), bulk_spare_limit - 4 * mib);
    }
    // The newest is kept.
    EXPECT_EQ(spare_bulk_bytes(), 8 * mib);
    {
        UnclearedBulkVector<std::uint8_t> beyond(bulk_spare_limit + 2 * mib);
    }
    EXPECT_EQ(spare_bulk_bytes(), 8 * mib);  // never kept
    trim_bulk_memory();
    EXPECT_EQ(spare_bulk_bytes(), 0u);
}
