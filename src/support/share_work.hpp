// Work shared among a few threads: the calling thread and helpers it starts
// for the while (or keeps parked between calls, in a crew), each taking the
// next item until none is left.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace support {

// The processors this process may run on; at least 1.
unsigned usable_processors();

// Runs work(item, worker) once for every item from 0 to count - 1 and
// returns when all are done. The calling thread is worker 0 and takes item 0
// first (it may have memory at hand that the first, largest item needs);
// helpers, numbered from 1, are started only while there are items for
// them, at most most_threads - 1 of them and never more threads in all than
// the processors the process may use. A helper the system refuses leaves its
// share to the threads that run, so the work is done even when none starts.
// An item that throws stops no other item: once all are done the exception
// of the lowest item that threw is rethrown, as a caller doing the items in
// turn would meet it first.
void share_work(std::size_t count, unsigned most_threads,
                const std::function<void(std::size_t item, unsigned worker)>& work);

// Helper threads kept parked between calls, for work that comes often and
// lasts little (the bands of a frame): starting and joining threads on
// every call, as share_work does, would cost a good part of it. The
// helpers start at the first call that has items for them and wait, asleep,
// until a call wakes them; the crew's end stops and joins them.
class Crew {
public:
    Crew();
    ~Crew();
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    // As share_work: work(item, worker) once for every item from 0 to
    // count - 1, the calling thread worker 0 taking item 0 first, at most
    // most_threads threads in all and never more than the processors the
    // process may use; returns when all are done, rethrowing the exception
    // of the lowest item that threw. No helper takes part while a
    // RefusedHelpers lives or where the system refuses threads. One call
    // at a time.
    void share(std::size_t count, unsigned most_threads,
               const std::function<void(std::size_t item, unsigned worker)>& work);

    // Work that goes on beside the calling thread: job(lane, lanes) once
    // for every lane from 1 to `lanes` (the lanes given to helpers), each
    // on a helper of its own, and returns at once, answering `lanes`. At
    // most most_helpers lanes, fewer where the processors or the helpers
    // that start are fewer; none (0, and job never runs) while a
    // RefusedHelpers lives or where the system refuses threads. `finish`
    // returns once every lane's job has returned (a job whose helper has
    // not yet taken it runs there, on the calling thread), rethrowing the
    // exception of the lowest lane that threw: a job must end by itself
    // once the calling thread lets it, before `finish`. Neither `share`
    // nor another `begin` until then; the job must outlive `finish`.
    unsigned begin(unsigned most_helpers, const std::function<void(unsigned lane, unsigned lanes)>& job);
    void finish();

    // The helpers started so far.
    unsigned helpers() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A count that one thread raises and others watch, waiting for it to
// change: a short spin first (the count of work handed over while a frame
// is made moves every few microseconds), then asleep, so that a watcher
// costs nothing while nothing comes. A value set happens before whatever
// a watcher does once it sees that value.
class Progress {
public:
    std::uint32_t value() const { return value_.load(std::memory_order_acquire); }
    // Sets the value and wakes the watchers asleep, or (`wake` false, for
    // a count raised often) leaves them asleep until a later set wakes
    // them: the watchers still spinning see it at once.
    void set(std::uint32_t value, bool wake = true);
    // Returns the value once it differs from `from`.
    std::uint32_t wait_change(std::uint32_t from) const;

private:
    std::atomic<std::uint32_t> value_{0};
    mutable std::atomic<std::uint32_t> sleepers_{0};
};

// For tests: while one lives, share_work starts no helper, as when the
// system refuses every thread.
class RefusedHelpers {
public:
    RefusedHelpers();
    ~RefusedHelpers();
    RefusedHelpers(const RefusedHelpers&) = delete;
    RefusedHelpers& operator=(const RefusedHelpers&) = delete;
};

}  // namespace support
