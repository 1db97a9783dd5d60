#include "store/byte_io.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "store/store_error.hpp"

namespace store {

void fail(const std::string& message) { throw StoreError(message); }
void fail_io() { throw StoreError("input/output failure", true); }

namespace {
constexpr std::size_t largest_call = std::size_t(1) << 30;
}

long FileSink::write(const void* data, std::size_t n) {
    if (n == 0) return 0;
    for (;;) {
        const ssize_t done = ::write(fd_, data, std::min(n, largest_call));
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) error_ = errno;
        return done < 0 ? -1 : static_cast<long>(done);
    }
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
