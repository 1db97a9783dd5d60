#include "store/byte_io.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/store_error.hpp"

namespace store {

void fail(const std::string& message) { throw StoreError(message); }
void fail_io() { throw StoreError("input/output failure", true); }

namespace {
constexpr std::size_t largest_call = std::size_t(1) << 30;
// How much a file sink writes before it sends it on to the disk.
constexpr std::uint64_t writeback_step = std::uint64_t(8) << 20;
}  // namespace

long FileSink::write(const void* data, std::size_t n) {
    if (n == 0) return 0;
    for (;;) {
        const ssize_t done = ::write(fd_, data, std::min(n, largest_call));
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) {
            error_ = errno;
            return -1;
        }
        written_ += static_cast<std::uint64_t>(done);
        if (written_ - sent_ >= writeback_step) {
            // Only a hint: a file that cannot take it (a pipe) is written all
            // the same.
            (void)::sync_file_range(fd_, static_cast<off_t>(sent_), static_cast<off_t>(written_ - sent_),
                                    SYNC_FILE_RANGE_WRITE);
            sent_ = written_;
        }
        return static_cast<long>(done);
    }
}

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
    const std::size_t done = std::min({n, left, largest_call});
    if (done == 0) return 0;
    std::memcpy(data, bytes_.data() + position_, done);
    position_ += done;
    return static_cast<long>(done);
}

}  // namespace store
