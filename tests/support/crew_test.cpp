// A crew of parked helpers shares work as share_work does, call after call:
// every item once, the first item on the calling thread, no more threads
// than allowed, and no helper at all while helpers are refused. Its helpers
// are started once and kept. (Its failures are checked in one table with
// share_work's.)
#include <gtest/gtest.h>

#include <atomic>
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
