// Random edit sequences on the editor's window: the campaign passes the
// check at the door after every step and opens again as it was saved. The
// gate runs a few fixed seeds and every seed that once found a fault;
// tests/fuzz/edits_long.sh runs many more (the disabled test below).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "edit_sequences.hpp"

using namespace editing_test;

namespace {

struct Row {
    std::uint64_t seed;
    int steps;
    // What the seed once found, for the reader; empty for a plain row.
    const char* found;
};

TEST(EditSequences, EveryStepLeavesACampaignTheDoorAcceptsAndSaveOpensIt) {
    const Row rows[] = {
        {1, 60, ""},
        {2, 60, ""},
        {3, 60, ""},
    };
    for (const Row& row : rows) {
        EditSequence sequence(row.seed);
        const std::string failure = sequence.run(row.steps);
        EXPECT_EQ(failure, "") << (row.found[0] ? std::string("(once: ") + row.found + ")\n" : std::string())
                               << sequence.step_list();
    }
}

std::uint64_t number(const char* name, std::uint64_t otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : otherwise;
}

// Many seeds, for tests/fuzz/edits_long.sh: HARKMOOR_EDIT_FIRST_SEED,
// HARKMOOR_EDIT_SEEDS (how many), HARKMOOR_EDIT_STEPS (per seed) and
// HARKMOOR_EDIT_SECONDS (no seed starts after them).
TEST(EditSequences, DISABLED_ManySeeds) {
    const std::uint64_t first = number("HARKMOOR_EDIT_FIRST_SEED", 1000);
    const std::uint64_t seeds = number("HARKMOOR_EDIT_SEEDS", 100);
    const int steps = int(number("HARKMOOR_EDIT_STEPS", 200));
    const auto seconds = std::chrono::seconds(number("HARKMOOR_EDIT_SECONDS", 3600));
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t run = 0, failed = 0;
    std::size_t total_steps = 0;
    for (std::uint64_t seed = first; seed < first + seeds; ++seed) {
        if (std::chrono::steady_clock::now() - start > seconds) break;
        EditSequence sequence(seed);
        const std::string failure = sequence.run(steps);
        ++run;
        total_steps += sequence.steps().size();
        if (!failure.empty()) {
            ++failed;
            ADD_FAILURE() << "seed " << seed << ": " << failure << "\n" << sequence.step_list();
        }
    }
    const auto spent = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    std::printf("edit sequences: %llu seeds from %llu, %zu steps, %llu failed, %lld s\n",
                static_cast<unsigned long long>(run), static_cast<unsigned long long>(first), total_steps,
                static_cast<unsigned long long>(failed), static_cast<long long>(spent.count()));
}

}  // namespace
