// The journal's open-addressing index against a plain map, for the key
// layouts that strain it: objects packed 16 bytes apart fill whole runs of
// slots, and keys taken out of those runs must leave every other key
// findable.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/journal_index.hpp"

namespace {

using model::journal_detail::FlatIndex;

struct Layout {
    const char* name;
    std::size_t stride;  // bytes between neighbouring keys
    std::size_t count;
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class FlatIndexLayouts : public testing::TestWithParam<Layout> {};

TEST_P(FlatIndexLayouts, FindsWhatWasAddedAndNothingTakenOut) {
    const Layout layout = GetParam();
    // Addresses are only compared, never followed.
    std::vector<const char*> keys;
    const auto base = reinterpret_cast<const char*>(std::uintptr_t{0x7f0000000000});
    for (std::size_t i = 0; i < layout.count; ++i) keys.push_back(base + i * layout.stride);

    FlatIndex<const char*> index;
    std::unordered_map<const char*, std::uint32_t> expected;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto [value, added] = index.try_emplace(keys[i], static_cast<std::uint32_t>(i));
        ASSERT_TRUE(added) << i;
        ASSERT_EQ(*value, i);
        expected[keys[i]] = static_cast<std::uint32_t>(i);
    }
    // A second add finds the first.
    EXPECT_FALSE(index.try_emplace(keys.front(), 99).second);
    EXPECT_EQ(*index.find(keys.front()), 0u);

    // Every third key leaves, and every one that stays moves up into the
    // gaps its run left.
    for (std::size_t i = 0; i < keys.size(); i += 3) {
        index.erase(keys[i]);
        expected.erase(keys[i]);
    }
    EXPECT_EQ(index.size(), expected.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint32_t* found = index.find(keys[i]);
        if (i % 3 == 0) {
            EXPECT_EQ(found, nullptr) << i;
        } else {
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(*found, expected.at(keys[i])) << i;
        }
    }
    // Keys between the added ones were never there.
    for (std::size_t i = 0; i + 1 < keys.size(); i += 7) EXPECT_FALSE(index.contains(keys[i] + 8));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FlatIndexLayouts,
    testing::Values(Layout{"packed", 16, 5000}, Layout{"tiles", 48, 5000}, Layout{"block_apart", 1024, 3000},
                    Layout{"pages_apart", 4096, 3000}, Layout{"few", 16, 5}),
    [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

TEST(FlatIndex, CellNumbersInRunsAndAfterClear) {
    FlatIndex<std::uint32_t> index;
    for (std::uint32_t cell = 0; cell < 4000; ++cell) index.try_emplace(cell * 2, cell);
    for (std::uint32_t cell = 0; cell < 4000; cell += 2) index.erase(cell * 2);
    for (std::uint32_t cell = 0; cell < 4000; ++cell) {
        const std::uint32_t* found = index.find(cell * 2);
        if (cell % 2 == 0)
            EXPECT_EQ(found, nullptr) << cell;
        else
            EXPECT_TRUE(found != nullptr && *found == cell) << cell;
    }
    index.clear();
    EXPECT_TRUE(index.empty());
    EXPECT_EQ(index.find(2), nullptr);
    index.reserve(100);
    EXPECT_TRUE(index.try_emplace(2, 7).second);
    EXPECT_EQ(*index.find(2), 7u);
}

}  // namespace
