// Work shared among the calling thread and helpers: every item once, on any
// count and with any number of helpers (none included), the first failure in
// item order, and never more threads than the process may run on.
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/share_work.hpp"

namespace {

struct Record {
    explicit Record(std::size_t count) : runs(new std::atomic<int>[count]{}) {}
    std::unique_ptr<std::atomic<int>[]> runs;
    std::mutex mutex;
    std::set<unsigned> workers;
    std::vector<std::size_t> order;  // as the items began
    std::thread::id first_item_thread;
};

void run_recorded(std::size_t count, unsigned most_threads, Record& r) {
    const std::thread::id caller = std::this_thread::get_id();
    support::share_work(count, most_threads, [&](std::size_t item, unsigned worker) {
        ++r.runs[item];
        const std::lock_guard lock(r.mutex);
        r.workers.insert(worker);
        r.order.push_back(item);
        if (item == 0) r.first_item_thread = std::this_thread::get_id();
        EXPECT_EQ(worker == 0, std::this_thread::get_id() == caller) << "worker 0 is the calling thread";
    });
}

TEST(ShareWork, EveryItemRunsOnceOnAtMostTheThreadsAllowed) {
    const std::thread::id caller = std::this_thread::get_id();
    for (const std::size_t count : {0u, 1u, 2u, 3u, 7u, 200u}) {
        for (const unsigned most : {0u, 1u, 2u, 4u, 64u}) {
            SCOPED_TRACE("count " + std::to_string(count) + ", at most " + std::to_string(most));
            Record r(count);
            run_recorded(count, most, r);
            for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(r.runs[i].load(), 1) << "item " << i;
            EXPECT_EQ(r.order.size(), count);
            const std::size_t allowed =
                std::min<std::size_t>({std::max(count, std::size_t(1)), std::max(most, 1u), support::usable_processors()});
            for (const unsigned w : r.workers) EXPECT_LT(w, allowed);
            if (count > 0) {
                EXPECT_EQ(r.first_item_thread, caller) << "the first item is the caller's";
            }
        }
    }
}

TEST(ShareWork, WithoutHelpersTheCallerDoesEveryItemInTurn) {
    const support::RefusedHelpers refused;
    Record r(9);
    run_recorded(9, 8, r);
    EXPECT_EQ(r.order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(r.workers, std::set<unsigned>{0});
}

// The process may run on one processor: no helper starts, however many are
// allowed, and the answer is the same.
TEST(ShareWork, HelpersAreCappedByTheProcessorsTheProcessMayUse) {
    cpu_set_t before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    int one = 0;
    while (!CPU_ISSET(one, &before)) ++one;
    cpu_set_t single;
    CPU_ZERO(&single);
    CPU_SET(one, &single);
    ASSERT_EQ(::sched_setaffinity(0, sizeof single, &single), 0);
    const unsigned usable = support::usable_processors();
    Record r(50);
    run_recorded(50, 16, r);
    ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);

    EXPECT_EQ(usable, 1u);
    EXPECT_EQ(r.workers, std::set<unsigned>{0});
    for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(r.runs[i].load(), 1) << "item " << i;
    EXPECT_GE(support::usable_processors(), 1u);
}

// Whatever thread meets its failure first, the caller sees the failure of
// the lowest item that failed, as doing the items in turn would; no item is
// skipped because another failed. Alike for helpers started for the call
// and for a crew's parked helpers, which then serve the next call as before.
TEST(ShareWork, TheFirstFailureInItemOrderReachesTheCaller) {
    struct Row {
        std::vector<std::size_t> failing;
        std::size_t reported;
    };
    const Row rows[] = {{{0}, 0}, {{5}, 5}, {{39}, 39}, {{3, 5, 9}, 3}, {{30, 2, 31}, 2}, {{1, 0, 39}, 0}};
    support::Crew crew;
    for (const bool on_crew : {false, true})
        for (const bool helpers : {true, false})
            for (const Row& row : rows) {
                SCOPED_TRACE(std::string(on_crew ? "crew " : "share_work ") + (helpers ? "with" : "without") +
                             " helpers, first failing " + std::to_string(row.reported));
                std::unique_ptr<support::RefusedHelpers> refused;
                if (!helpers) refused = std::make_unique<support::RefusedHelpers>();
                std::atomic<int> ran{0};
                std::string caught;
                const auto work = [&](std::size_t item, unsigned) {
                    ++ran;
                    for (const std::size_t f : row.failing)
                        if (f == item) throw std::runtime_error("item " + std::to_string(item));
                };
                try {
                    if (on_crew)
                        crew.share(40, 4, work);
                    else
                        support::share_work(40, 4, work);
                } catch (const std::runtime_error& e) {
                    caught = e.what();
                }
                EXPECT_EQ(caught, "item " + std::to_string(row.reported));
                EXPECT_EQ(ran.load(), 40);
                if (on_crew) {
                    std::atomic<int> after{0};
                    crew.share(40, 4, [&](std::size_t, unsigned) { ++after; });
                    EXPECT_EQ(after.load(), 40);
                }
            }
}

// The caller's first item fails only after a helper's later item has: the
// caller still sees the failure of item 0.
TEST(ShareWork, AFailureMetFirstInTimeLosesToAnEarlierItem) {
    if (support::usable_processors() < 2) GTEST_SKIP() << "no helper can run beside the caller";
    std::atomic<bool> later_failed{false};
    std::string caught;
    try {
        support::share_work(8, 2, [&](std::size_t item, unsigned) {
            if (item == 0) {
                while (!later_failed.load()) std::this_thread::yield();
                throw std::runtime_error("item 0");
            }
            if (item == 3) {
                later_failed.store(true);
                throw std::runtime_error("item 3");
            }
        });
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    EXPECT_EQ(caught, "item 0");
}

}  // namespace
