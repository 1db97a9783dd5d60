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
    // The lanes of a begin: item l is lane l's job.
    std::function<void(std::size_t, unsigned)> lanes_work;
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::size_t failed_item = 0;
    std::exception_ptr failure;

    // Wakes up to `wanted` helpers, starting those missing; answers how
    // many were called. `ready(n)` sets the call's work for n helpers
    // before any can see the call.
    template <class Ready>
    unsigned call_helpers(std::size_t wanted, Ready ready) {
        if (wanted == 0 || helpers_refused.load()) return 0;
        const std::lock_guard guard(lock);
        try {
            while (threads.size() < wanted) {
                const auto worker = static_cast<unsigned>(threads.size() + 1);
                threads.emplace_back([this, worker] { helper(worker); });
            }
        } catch (const std::exception&) {
            // The items are shared among the helpers that run.
        }
        const auto n = static_cast<unsigned>(std::min<std::size_t>(threads.size(), wanted));
        if (n > 0) {
            ready(n);
            ++call;
            called = n;
            open = true;
        }
        return n;
    }
    // Once every item is taken: waits for the helpers at work.
    void close_call() {
        std::unique_lock guard(lock);
        open = false;
        done.wait(guard, [&] { return busy == 0; });
    }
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
    const unsigned called = threads > 1 ? s.call_helpers(threads - 1, [](unsigned) {}) : 0;
    if (called > 0) s.wake.notify_all();
    s.run(0, 0);
    s.take_the_rest(0);
    // Every item is taken: only the helpers at work are waited for.
    if (called > 0) s.close_call();
    s.work = nullptr;
    if (s.failure) std::rethrow_exception(std::exchange(s.failure, nullptr));
}

unsigned Crew::begin(unsigned most_helpers, const std::function<void(unsigned lane, unsigned lanes)>& job) {
    State& s = *state_;
    const std::size_t processors = usable_processors();
    const std::size_t wanted = std::min<std::size_t>(most_helpers, processors > 1 ? processors - 1 : 0);
    const unsigned lanes = s.call_helpers(wanted, [&](unsigned n) {
        s.lanes_work = [&job, n](std::size_t lane, unsigned) { job(static_cast<unsigned>(lane), n); };
        s.work = &s.lanes_work;
        s.count = std::size_t{n} + 1;
        s.next.store(1, std::memory_order_relaxed);
        s.failed_item = s.count;
        s.failure = nullptr;
    });
    if (lanes > 0) s.wake.notify_all();
    return lanes;
}

void Crew::finish() {
    State& s = *state_;
    if (!s.work) return;
    // A lane that no helper has taken yet runs here.
    s.take_the_rest(0);
    s.close_call();
    s.work = nullptr;
    s.lanes_work = nullptr;
    if (s.failure) std::rethrow_exception(std::exchange(s.failure, nullptr));
}

// Progress --------------------------------------------------------------------

void Progress::set(std::uint32_t value, bool wake) {
    if (!wake) {
        value_.store(value, std::memory_order_release);
        return;
    }
    // Either the watcher counted as a sleeper sees the new value before it
    // sleeps, or this sees the sleeper and wakes it.
    value_.store(value, std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) != 0) value_.notify_all();
}

std::uint32_t Progress::wait_change(std::uint32_t from) const {
    // A few microseconds of spinning, about the time a batch of copies
    // takes to come, then some turns given to other threads, then asleep:
    // the watcher sleeps through a pause of the frame, and all the time
    // between frames. A longer spin gains nothing on a quiet machine and,
    // on a busy one, takes the core that the thread to wait for needs.
    constexpr int spins = 1 << 10, turns = 16;
    for (int i = 0; i < spins + turns; ++i) {
        if (const std::uint32_t v = value_.load(std::memory_order_acquire); v != from) return v;
        if (i < spins) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        } else {
            std::this_thread::yield();
        }
    }
    sleepers_.fetch_add(1, std::memory_order_seq_cst);
    std::uint32_t v;
    while ((v = value_.load(std::memory_order_seq_cst)) == from) value_.wait(from, std::memory_order_acquire);
    sleepers_.fetch_sub(1, std::memory_order_relaxed);
    return v;
}

RefusedHelpers::RefusedHelpers() { helpers_refused.store(true); }
RefusedHelpers::~RefusedHelpers() { helpers_refused.store(false); }

}  // namespace support
