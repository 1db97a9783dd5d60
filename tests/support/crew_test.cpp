// A crew of parked helpers shares work as share_work does, call after call:
// every item once, the first item on the calling thread, no more threads
// than allowed, and no helper at all while helpers are refused. Its helpers
// are started once and kept. (Its failures are checked in one table with
// share_work's.)
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/share_work.hpp"

namespace {

struct Calls {
    std::size_t count;
    unsigned most_threads;
};

}  // namespace

TEST(ShareWork, ACrewRunsEveryItemOnceCallAfterCallOnTheHelpersItKeeps) {
    const std::thread::id caller = std::this_thread::get_id();
    support::Crew crew;
    EXPECT_EQ(crew.helpers(), 0u) << "no helper before a call needs one";
    // Calls of every size, the same crew for all, some after a call that
    // needed no helper or fewer.
    const Calls calls[] = {{1, 4}, {0, 4}, {7, 2}, {200, 4}, {3, 1}, {64, 3}, {2, 64}, {200, 4}, {5, 0}, {40, 4}};
    unsigned most_helpers = 0;
    for (int round = 0; round < 20; ++round)
        for (const Calls& c : calls) {
            SCOPED_TRACE("round " + std::to_string(round) + ", count " + std::to_string(c.count) + ", at most " +
                         std::to_string(c.most_threads));
            std::unique_ptr<std::atomic<int>[]> runs(new std::atomic<int>[c.count + 1]{});
            std::mutex mutex;
            std::set<unsigned> workers;
            std::thread::id first_item_thread;
            crew.share(c.count, c.most_threads, [&](std::size_t item, unsigned worker) {
                ++runs[item];
                const std::lock_guard lock(mutex);
                workers.insert(worker);
                if (item == 0) first_item_thread = std::this_thread::get_id();
                EXPECT_EQ(worker == 0, std::this_thread::get_id() == caller) << "worker 0 is the calling thread";
            });
            for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i].load(), 1) << "item " << i;
            const std::size_t allowed =
                std::min<std::size_t>({std::max(c.count, std::size_t(1)), std::max(c.most_threads, 1u), support::usable_processors()});
            for (const unsigned w : workers) EXPECT_LT(w, allowed);
            if (c.count > 0) {
                EXPECT_EQ(first_item_thread, caller);
            }
            most_helpers = std::max<unsigned>(most_helpers, static_cast<unsigned>(allowed - 1));
            EXPECT_LE(crew.helpers(), most_helpers) << "helpers are kept, not started anew";
        }
}

TEST(ShareWork, ACrewWithoutHelpersDoesEveryItemInTurnOnTheCaller) {
    support::Crew crew;
    for (int call = 0; call < 3; ++call) {
        const support::RefusedHelpers refused;
        std::vector<std::size_t> order;
        std::set<unsigned> workers;
        crew.share(9, 8, [&](std::size_t item, unsigned worker) {
            order.push_back(item);
            workers.insert(worker);
        });
        EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(workers, std::set<unsigned>{0});
    }
    EXPECT_EQ(crew.helpers(), 0u);
}

// Lanes begun on a crew run beside the calling thread, each once on a
// helper of its own, taking work handed over through a count as it comes;
// the calling thread waits for a lane's count of work done, and lets the
// lanes end. The crew then shares work as before; no lane runs while
// helpers are refused.
TEST(ShareWork, ACrewsLanesRunBesideTheCallingThreadUntilItLetsThemEnd) {
    const std::thread::id caller = std::this_thread::get_id();
    constexpr std::uint32_t closing = std::uint32_t{1} << 31;
    constexpr std::uint32_t items = 600;
    support::Crew crew;
    for (int round = 0; round < 10; ++round)
        for (const unsigned most_helpers : {1u, 2u, 3u, 8u})
            for (const bool refused : {false, true}) {
                SCOPED_TRACE("round " + std::to_string(round) + ", at most " + std::to_string(most_helpers) + " helpers" +
                             (refused ? ", refused" : ""));
                std::unique_ptr<support::RefusedHelpers> no_helpers;
                if (refused) no_helpers = std::make_unique<support::RefusedHelpers>();
                std::vector<std::uint32_t> values;
                values.reserve(items);
                support::Progress handed;
                support::Progress done[8];
                std::uint64_t sums[9] = {};
                std::atomic<int> runs[9] = {};
                // Lane l adds up the values handed over that are l - 1
                // modulo the count of lanes.
                const std::function<void(unsigned, unsigned)> job = [&](unsigned lane, unsigned lanes) {
                    ++runs[lane];
                    EXPECT_NE(std::this_thread::get_id(), caller);
                    std::uint32_t seen = 0;
                    for (;;) {
                        std::uint32_t word = handed.value();
                        while (word == seen) word = handed.wait_change(word);
                        for (std::uint32_t i = seen; i < (word & ~closing); ++i)
                            if (values[i] % lanes == lane - 1) sums[lane] += values[i];
                        seen = word & ~closing;
                        done[lane - 1].set(seen);
                        if (word & closing) return;
                    }
                };
                const unsigned lanes = crew.begin(most_helpers, job);
                const unsigned expected_lanes =
                    refused ? 0 : std::min(most_helpers, support::usable_processors() - 1);
                ASSERT_EQ(lanes, expected_lanes);
                auto expected_sum = [&](unsigned lane, std::uint32_t upto) {
                    std::uint64_t sum = 0;
                    for (std::uint32_t i = 0; i < upto; ++i)
                        if (values[i] % lanes == lane - 1) sum += values[i];
                    return sum;
                };
                for (std::uint32_t i = 0; i < items; ++i) {
                    values.push_back(i * 7 + 3);
                    if (i % 16 == 15) handed.set(i + 1);
                    // Now and then the calling thread waits for every lane
                    // to have done all that it handed over.
                    if (i % 150 == 149) {
                        handed.set(i + 1);
                        for (unsigned l = 1; l <= lanes; ++l) {
                            for (std::uint32_t d = done[l - 1].value(); d != i + 1;) d = done[l - 1].wait_change(d);
                            EXPECT_EQ(sums[l], expected_sum(l, i + 1)) << "lane " << l << " after " << i + 1;
                        }
                    }
                }
                handed.set(items | closing);
                crew.finish();
                for (unsigned l = 1; l <= 8; ++l) {
                    EXPECT_EQ(runs[l].load(), l <= lanes ? 1 : 0) << "lane " << l;
                    if (l <= lanes) {
                        EXPECT_EQ(sums[l], expected_sum(l, items)) << "lane " << l;
                    }
                }
                EXPECT_EQ(runs[0].load(), 0);
                // The crew shares work again.
                std::atomic<int> shared{0};
                crew.share(12, 4, [&](std::size_t, unsigned) { ++shared; });
                EXPECT_EQ(shared.load(), 12);
            }
}
