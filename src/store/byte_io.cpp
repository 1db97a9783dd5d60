/*
 * Implements the file and memory sinks and sources the store reads and writes through. A FileSink
 * copies bytes into 4 MiB blocks; the first full block starts a writer thread, and full blocks
 * then pass to it through a queue guarded by one mutex and condition variable, coming back empty
 * for reuse. A file that never fills a block is written on the caller's thread by finish. The
 * first failed write is kept in an atomic error that every later write and finish reports.
 */
#include "store/byte_io.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/store_error.hpp"

namespace store {

void fail(const std::string& message) { throw StoreError(message); }
void fail_io() { throw StoreError("input/output failure", true); }

namespace {
// Caps each system call at 1 GiB, so a count always fits the long that read and write answer.
constexpr std::size_t largest_call = std::size_t(1) << 30;
// How much a file sink writes before it sends it on to the disk.
constexpr std::uint64_t writeback_step = std::uint64_t(8) << 20;
}  // namespace

// ---- Writing a file ------------------------------------------------------------

namespace {
// Bytes gathered before a write, and the blocks that may wait for the
// writing thread.
constexpr std::size_t block_bytes = std::size_t(4) << 20;
// The caller waits once four blocks are queued, so about six blocks (24 MiB) exist at most: four
// queued, one being written, one being filled.
constexpr std::size_t blocks_waiting = 4;
}  // namespace

struct FileSink::Writer {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Block> full;    // for the thread, in order
    std::vector<Block> empty;  // for the caller to fill again
    bool closing = false;
    std::thread thread;
};

FileSink::FileSink(int fd) : fd_(fd) {}

FileSink::~FileSink() {
    if (!writer_) return;
    {
        const std::lock_guard<std::mutex> lock(writer_->mutex);
        // Queued blocks are dropped; the thread ends after the block it is writing, if any.
        writer_->full.clear();
        writer_->closing = true;
    }
    writer_->changed.notify_all();
    writer_->thread.join();
}

int FileSink::error() const { return error_.load(); }

int FileSink::write_all(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (n > 0) {
        const ssize_t done = ::write(fd_, p, std::min(n, largest_call));
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) return errno;
        // A write that takes no bytes counts as EIO, so the loop cannot spin.
        if (done == 0) return EIO;
        p += done;
        n -= static_cast<std::size_t>(done);
        written_ += static_cast<std::uint64_t>(done);
        // With 4 MiB blocks the range is sent every second block: at 8 MiB, sent_ becomes 8 MiB
        // and the next range starts at 16 MiB.
        if (written_ - sent_ >= writeback_step) {
            // Only a hint: a file that cannot take it (a pipe) is written all
            // the same.
            (void)::sync_file_range(fd_, static_cast<off_t>(sent_), static_cast<off_t>(written_ - sent_),
                                    SYNC_FILE_RANGE_WRITE);
            sent_ = written_;
        }
    }
    return 0;
}

long FileSink::write(const void* data, std::size_t n) {
    if (n == 0) return 0;
    // Nothing is copied after an earlier failure.
    if (error_.load() != 0) return -1;
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::size_t left = n;
    while (left > 0) {
        if (!block_.bytes) {
            block_.bytes.reset(static_cast<std::uint8_t*>(std::malloc(block_bytes)));
            if (!block_.bytes) throw std::bad_alloc();
            block_.size = 0;
        }
        // With 3 MiB already held and 2 MiB left, 1 MiB is copied, the block is full and goes to
        // the thread.
        const std::size_t take = std::min(left, block_bytes - block_.size);
        std::memcpy(block_.bytes.get() + block_.size, p, take);
        block_.size += take;
        p += take;
        left -= take;
        if (block_.size == block_bytes) {
            hand_over();
            // The thread may have failed while this call waited, though some of the n bytes were
            // taken.
            if (error_.load() != 0) return -1;
        }
    }
    return static_cast<long>(n);
}

void FileSink::hand_over() {
    if (!writer_) {
        writer_ = std::make_unique<Writer>();
        // Once the thread exists only it calls write_all, so written_ and sent_ are never touched
        // by two threads.
        writer_->thread = std::thread([this] {
            Writer& w = *writer_;
            std::unique_lock<std::mutex> lock(w.mutex);
            for (;;) {
                w.changed.wait(lock, [&] { return !w.full.empty() || w.closing; });
                // Ends only when closing with nothing queued, so blocks queued before finish are
                // all written.
                if (w.full.empty()) return;
                Block block = std::move(w.full.front());
                w.full.pop_front();
                lock.unlock();
                // After a failure the rest is only dropped.
                if (error_.load() == 0)
                    if (const int e = write_all(block.bytes.get(), block.size)) error_.store(e);
                block.size = 0;
                lock.lock();
                w.empty.push_back(std::move(block));
                w.changed.notify_all();
            }
        });
    }
    Writer& w = *writer_;
    std::unique_lock<std::mutex> lock(w.mutex);
    // After a failure the caller no longer waits for room.
    w.changed.wait(lock, [&] { return w.full.size() < blocks_waiting || error_.load() != 0; });
    w.full.push_back(std::move(block_));
    if (!w.empty.empty()) {
        block_ = std::move(w.empty.back());
        w.empty.pop_back();
    } else {
        // A null block makes the next write allocate a new one.
        block_ = {};
    }
    lock.unlock();
    w.changed.notify_all();
}

bool FileSink::finish() {
    if (error_.load() == 0) {
        if (writer_) {
            // The partial block goes behind the queued ones, keeping the file's byte order.
            if (block_.size != 0) hand_over();
            {
                const std::lock_guard<std::mutex> lock(writer_->mutex);
                writer_->closing = true;
            }
            writer_->changed.notify_all();
            writer_->thread.join();
            // A later write starts a fresh thread.
            writer_.reset();
        } else if (block_.size != 0) {
            if (const int e = write_all(block_.bytes.get(), block_.size)) error_.store(e);
        }
    }
    // After a failure the held bytes are dropped as well.
    block_.size = 0;
    return error_.load() == 0;
}

// ---- Reading a file ------------------------------------------------------------

FileSource::FileSource(int fd) : fd_(fd) {
    (void)::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    (void)::posix_fadvise(fd_, 0, 0, POSIX_FADV_WILLNEED);
}

long FileSource::read(void* data, std::size_t n) {
    if (n == 0) return 0;
    for (;;) {
        const ssize_t done = ::read(fd_, data, std::min(n, largest_call));
        if (done < 0 && errno == EINTR) continue;
        return done < 0 ? -1 : static_cast<long>(done);
    }
}

std::size_t FileSource::size_hint() const {
    struct stat st {};
    // Pipes and failed stat calls give 0; a 10 MiB file read from 4 MiB gives 6 MiB, a position
    // past the end 0.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    return at >= 0 && at < st.st_size ? static_cast<std::size_t>(st.st_size - at) : 0;
}

long MemorySink::write(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
    return static_cast<long>(n);
}

long MemorySource::read(void* data, std::size_t n) {
    const std::size_t left = bytes_.size() - position_;
    // With 100 bytes at position 90 and n of 50, ten are copied; the next call answers 0, the end.
    const std::size_t done = std::min({n, left, largest_call});
    if (done == 0) return 0;
    std::memcpy(data, bytes_.data() + position_, done);
    position_ += done;
    return static_cast<long>(done);
}

}  // namespace store
