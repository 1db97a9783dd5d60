#include "support/share_work.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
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

// Crew ----------------------------------------------------------------------

struct Crew::State {
    std::mutex lock;
    std::condition_variable wake;  // helpers wait here for a call
    std::condition_variable done;  // the caller waits here for its helpers
    std::vector<std::thread> threads;
    std::uint64_t call = 0;  // counts the calls that woke helpers
    unsigned called = 0;     // helpers that the last call wants
    bool open = false;       // while the last call's items may be left
    unsigned busy = 0;       // helpers taking the last call's items
    bool ending = false;
    // The call's work, read by the helpers it wakes.
    std::size_t count = 0;
    const std::function<void(std::size_t, unsigned)>* work = nullptr;
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::size_t failed_item = 0;
    std::exception_ptr failure;

    void run(std::size_t item, unsigned worker) {
        try {
            (*work)(item, worker);
        } catch (...) {
            const std::lock_guard guard(failing);
            if (item < failed_item) {
                failed_item = item;
                failure = std::current_exception();
            }
        }
    }
    void take_the_rest(unsigned worker) {
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) run(i, worker);
    }
    void helper(unsigned worker) {
        std::uint64_t seen = 0;
        std::unique_lock guard(lock);
        for (;;) {
            // A helper woken after its caller took the last item has
            // nothing to do and is not waited for.
            wake.wait(guard, [&] { return ending || (call != seen && open && worker <= called); });
            if (ending) return;
            seen = call;
            ++busy;
            guard.unlock();
            take_the_rest(worker);
            guard.lock();
            if (--busy == 0) done.notify_one();
        }
    }
};

Crew::Crew() : state_(std::make_unique<State>()) {}

Crew::~Crew() {
    {
        const std::lock_guard guard(state_->lock);
        state_->ending = true;
    }
    state_->wake.notify_all();
    for (std::thread& t : state_->threads) t.join();
}

unsigned Crew::helpers() const {
    const std::lock_guard guard(state_->lock);
    return static_cast<unsigned>(state_->threads.size());
}

void Crew::share(std::size_t count, unsigned most_threads,
                 const std::function<void(std::size_t item, unsigned worker)>& work) {
    if (count == 0) return;
    State& s = *state_;
    const std::size_t threads = std::min<std::size_t>({count, std::max(most_threads, 1u), usable_processors()});
    s.count = count;
    s.work = &work;
    s.next.store(1, std::memory_order_relaxed);
    s.failed_item = count;
    s.failure = nullptr;
    unsigned called = 0;
    if (threads > 1 && !helpers_refused.load()) {
        const std::lock_guard guard(s.lock);
        try {
            while (s.threads.size() < threads - 1) {
                const auto worker = static_cast<unsigned>(s.threads.size() + 1);
                s.threads.emplace_back([&s, worker] { s.helper(worker); });
            }
        } catch (const std::exception&) {
            // The items are shared among the helpers that run.
        }
        called = static_cast<unsigned>(std::min<std::size_t>(s.threads.size(), threads - 1));
        if (called > 0) {
            ++s.call;
            s.called = called;
            s.open = true;
        }
    }
    if (called > 0) s.wake.notify_all();
    s.run(0, 0);
    s.take_the_rest(0);
    if (called > 0) {
        // Every item is taken: only the helpers at work are waited for.
        std::unique_lock guard(s.lock);
        s.open = false;
        s.done.wait(guard, [&] { return s.busy == 0; });
    }
    s.work = nullptr;
    if (s.failure) std::rethrow_exception(std::exchange(s.failure, nullptr));
}

RefusedHelpers::RefusedHelpers() { helpers_refused.store(true); }
RefusedHelpers::~RefusedHelpers() { helpers_refused.store(false); }

}  // namespace support
