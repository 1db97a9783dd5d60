// Seeds for the generators of random edits. The gate runs each generator on
// a fixed handful of seeds and on every seed that once found a fault; a long
// run outside the gate (tests/fuzz/checks_long.sh and the like) names a
// range of seeds in HARKMOOR_SWEEP_SEEDS, "first:count", and is told every
// seed that fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace sweep_test {

struct SeedRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// The range the environment names; none when it names none or names it
// badly.
inline std::optional<SeedRange> swept_seeds() {
    const char* text = std::getenv("HARKMOOR_SWEEP_SEEDS");
    if (!text) return std::nullopt;
    const std::string s(text);
    const auto colon = s.find(':');
    // Digits only: the library's reading would take a sign or blanks, and
    // wrap "-1" to a huge count.
    if (colon == std::string::npos || s.find_first_not_of("0123456789:") != std::string::npos) return std::nullopt;
    try {
        std::size_t used = 0;
        const unsigned long first = std::stoul(s.substr(0, colon), &used);
        if (used != colon) return std::nullopt;
        const std::string rest = s.substr(colon + 1);
        const unsigned long count = std::stoul(rest, &used);
        if (used != rest.size() || count == 0 || first > UINT32_MAX || count > UINT32_MAX - first) return std::nullopt;
        return SeedRange{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count)};
    } catch (...) {
        return std::nullopt;
    }
}

// A generator's run of one seed: the first difference it found, in words,
// or none.
using SeedRun = std::function<std::optional<std::string>(std::uint32_t)>;

// Runs `run` for every seed of the range the environment names and fails
// naming each seed that found a difference (one line "failing seed N: ..."
// per seed, which the long run's script collects); skipped when the
// environment names none, failed when it names them badly (a long run that
// ran nothing must not pass).
inline void sweep(const char* generator, const SeedRun& run) {
    const std::optional<SeedRange> range = swept_seeds();
    if (!range && std::getenv("HARKMOOR_SWEEP_SEEDS"))
        GTEST_FAIL() << "HARKMOOR_SWEEP_SEEDS=\"" << std::getenv("HARKMOOR_SWEEP_SEEDS")
                     << "\" does not read as first:count (count at least 1)";
    if (!range) GTEST_SKIP() << "HARKMOOR_SWEEP_SEEDS names no seeds (first:count)";
    std::vector<std::uint32_t> failing;
    for (std::uint32_t i = 0; i < range->count; ++i) {
        const std::uint32_t seed = range->first + i;
        std::optional<std::string> fault;
        try {
            fault = run(seed);
        } catch (const std::exception& e) {
            fault = std::string("the generator stopped: ") + e.what();
        }
        if (fault) {
            failing.push_back(seed);
            std::cout << "failing seed " << seed << " (" << generator << "): " << *fault << std::endl;
        }
    }
    std::cout << generator << ": " << range->count << " seeds from " << range->first << ", " << failing.size()
              << " failing" << std::endl;
    EXPECT_TRUE(failing.empty());
}

// For a generator that checks with the test framework's assertions: runs
// `run` and answers, as a seed's run does, whether it added a failure to
// the running test (the failures themselves are reported as they come).
inline std::optional<std::string> failures_of(const std::function<void()>& run) {
    const auto failed_parts = [] {
        const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
        int failed = 0;
        for (int i = 0; i < result.total_part_count(); ++i) failed += result.GetTestPartResult(i).failed() ? 1 : 0;
        return failed;
    };
    const int before = failed_parts();
    run();
    if (failed_parts() == before) return std::nullopt;
    return std::string("the checks failed (the failures above)");
}

// For the gate's rows: the seed's run finds no difference.
inline void expect_no_difference(const SeedRun& run, std::uint32_t seed) {
    std::optional<std::string> fault;
    try {
        fault = run(seed);
    } catch (const std::exception& e) {
        fault = std::string("the generator stopped: ") + e.what();
    }
    EXPECT_FALSE(fault) << "seed " << seed << ": " << *fault;
}

}  // namespace sweep_test
