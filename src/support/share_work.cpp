#include "support/share_work.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace support {

namespace {

std::atomic<bool> helpers_refused{false};

}  // namespace

unsigned usable_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int n = CPU_COUNT(&set);
    return n > 0 ? static_cast<unsigned>(n) : 1;
}

void share_work(std::size_t count, unsigned most_threads,
                const std::function<void(std::size_t item, unsigned worker)>& work) {
    if (count == 0) return;
    std::mutex failing;
    std::size_t failed_item = count;
    std::exception_ptr failure;
    auto run = [&](std::size_t item, unsigned worker) {
        try {
            work(item, worker);
        } catch (...) {
            const std::lock_guard lock(failing);
            if (item < failed_item) {
                failed_item = item;
                failure = std::current_exception();
            }
        }
    };
    // Item 0 is the calling thread's; the others go to whoever is free.
    std::atomic<std::size_t> next{1};
    auto take_the_rest = [&](unsigned worker) {
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) run(i, worker);
    };

    const std::size_t threads =
        std::min<std::size_t>({count, std::max(most_threads, 1u), usable_processors()});
    std::vector<std::thread> helpers;
    if (!helpers_refused.load()) {
        try {
            helpers.reserve(threads - 1);
            for (std::size_t k = 1; k < threads; ++k)
                helpers.emplace_back(take_the_rest, static_cast<unsigned>(k));
        } catch (const std::exception&) {
            // The items left are done by the threads that run.
        }
    }
    run(0, 0);
    take_the_rest(0);
    for (std::thread& h : helpers) h.join();
    if (failure) std::rethrow_exception(failure);
}

RefusedHelpers::RefusedHelpers() { helpers_refused.store(true); }
RefusedHelpers::~RefusedHelpers() { helpers_refused.store(false); }

}  // namespace support
