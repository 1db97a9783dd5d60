#include "support/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "support/failure.hpp"
#include "support/share_work.hpp"

namespace support {

namespace fs = std::filesystem;

namespace {

std::string reason(int error) { return std::string(" (") + std::strerror(error) + ")"; }

[[noreturn]] void fail(const std::string& what, const std::string& path, int error) {
    throw Failure(what + " " + host_path(path) + reason(error));
}

// Removes the temporaries of `target` that a killed write left behind: names
// of the pattern below whose process no longer runs (or is this one, whose
// writes always clean up).
void remove_stale_temporaries(const fs::path& folder, const std::string& stem_prefix) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, stem_prefix.size(), stem_prefix) != 0) continue;
        const std::string rest = name.substr(stem_prefix.size());  // "<pid>-<attempt>"
        const auto dash = rest.find('-');
        if (dash == std::string::npos || dash == 0 || rest.find_first_not_of("0123456789-") != std::string::npos)
            continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        const bool gone = pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (gone) ::unlink(it->path().c_str());
    }
}

struct WriteFault {
    std::string path_part;
    int error;
    InjectedWriteFault::At at;

    bool hits(const std::string& path, const fs::path& target, InjectedWriteFault::At when) const {
        return at == when && (path.find(path_part) != std::string::npos ||
                              target.string().find(path_part) != std::string::npos);
    }
};

std::optional<WriteFault>& injected_fault() {
    static std::optional<WriteFault> fault;
    return fault;
}

// A fingerprint of a name that stays the same from one run to the next, so
// that a later process finds the temporaries of a killed one (FNV-1a).
std::string fingerprint(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) hex[static_cast<std::size_t>(i)] = digits[h & 15];
    return hex;
}

// Makes the rename itself durable; the file is complete either way.
void flush_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A reference to the file a rename is about to replace, or -1. While it is
// held the rename only unlinks the old file; freeing its blocks waits for the
// reference to go.
int hold_replaced(const fs::path& target) { return ::open(target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC); }

// Freeing the blocks of a large replaced file takes a good part of the time
// that writing it did (the file system also discards them): the last
// reference is dropped on a thread of its own so that the save need not wait.
// A process that ends first has its references dropped by the system.
void release_replaced(int fd) {
    if (fd < 0) return;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

}  // namespace

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

std::string host_path(std::string_view path) {
    std::string result(path);
    for (char& c : result)
        if (c == '\\') c = '/';
    return result;
}

std::string short_file_name(std::string_view path) {
    auto last = path.find_last_of("\\/");
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string read_file_bytes(const std::string& path) {
    const std::string host = host_path(path);
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("Cannot open for reading", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        fail("Cannot open for reading", path, error);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            fail("Cannot read", path, error);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

std::size_t file_name_limit(const std::string& folder) {
    const std::string host = folder.empty() ? std::string(".") : host_path(folder);
    const long limit = ::pathconf(host.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

std::string temporary_name_prefix(std::string_view file_name, std::size_t limit) {
    // Room for the process id (at most ten digits), a dash and the attempt.
    constexpr std::size_t tail = 16;
    const std::string plain = "." + std::string(file_name) + ".tmp-";
    if (plain.size() + tail <= limit) return plain;
    constexpr std::size_t fixed = 1 + 1 + 16 + 5 + tail;  // ".", "~", the fingerprint, ".tmp-"
    std::size_t keep = limit > fixed ? std::min(file_name.size(), limit - fixed) : 0;
    // Whole characters only: a name cut inside one would not read back.
    while (keep > 0 && (static_cast<unsigned char>(file_name[keep]) & 0xC0) == 0x80) --keep;
    return "." + std::string(file_name.substr(0, keep)) + "~" + fingerprint(file_name) + ".tmp-";
}

std::optional<std::string> file_name_refusal(const std::string& path) {
    const fs::path host(host_path(path));
    const std::string name = host.filename().string();
    const std::string folder = host.has_parent_path() ? host.parent_path().string() : std::string(".");
    if (name.size() > file_name_limit(folder)) return std::string(std::strerror(ENAMETOOLONG));
    return std::nullopt;
}

InjectedWriteFault::InjectedWriteFault(std::string path_part, int error, At at) {
    injected_fault() = WriteFault{std::move(path_part), error, at};
}

InjectedWriteFault::~InjectedWriteFault() { injected_fault().reset(); }

struct ReplacingWrites::Pending {
    std::string path;  // as the caller gave it, for messages
    fs::path target;
    std::string temporary;
    int fd = -1;
    bool exists = false;
    std::size_t place = 0;
};

// The flushes ahead: one thread flushes the files in the order they were
// completed. The disk writes back what it is given as it comes, but makes
// it durable only when flushed, and that takes about as long as the bytes
// not yet flushed: flushed as the files come, the flush of the last ones
// waits for little more than their own bytes.
struct ReplacingWrites::Flusher {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<int> waiting;
    std::vector<std::pair<int, int>> flushed;  // descriptor, 0 or why its flush failed
    int running = -1;                          // the descriptor being flushed
    bool stopping = false;
    std::thread thread;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || !waiting.empty(); });
            if (stopping) return;
            const int fd = running = waiting.front();
            waiting.pop_front();
            lock.unlock();
            const int error = ::fsync(fd) != 0 ? errno : 0;
            lock.lock();
            flushed.emplace_back(fd, error);
            running = -1;
            changed.notify_all();
        }
    }

    // The result of a finished flush of `fd`, which then counts no more.
    std::optional<int> take(int fd) {
        const std::lock_guard lock(mutex);
        const auto it = std::find_if(flushed.begin(), flushed.end(), [&](const auto& f) { return f.first == fd; });
        if (it == flushed.end()) return std::nullopt;
        const int error = it->second;
        flushed.erase(it);
        return error;
    }
};

ReplacingWrites::ReplacingWrites() : flusher_(std::make_unique<Flusher>()) {}

ReplacingWrites::~ReplacingWrites() { drop_from(0); }

void ReplacingWrites::flush_ahead(int fd) {
    Flusher& f = *flusher_;
    {
        const std::lock_guard lock(f.mutex);
        if (f.stopping) return;
        if (!f.thread.joinable()) {
            try {
                f.thread = std::thread([&f] { f.run(); });
            } catch (const std::exception&) {
                return;  // finish() flushes it
            }
        }
        f.waiting.push_back(fd);
    }
    f.changed.notify_all();
}

void ReplacingWrites::written_again(int fd) {
    Flusher& f = *flusher_;
    {
        std::unique_lock lock(f.mutex);
        std::erase(f.waiting, fd);
        f.changed.wait(lock, [&] { return f.running != fd; });
    }
    (void)f.take(fd);
}

void ReplacingWrites::stop_flushing_ahead() {
    Flusher& f = *flusher_;
    {
        const std::lock_guard lock(f.mutex);
        f.stopping = true;
        f.waiting.clear();
    }
    f.changed.notify_all();
    if (f.thread.joinable()) f.thread.join();
    const std::lock_guard lock(f.mutex);
    f.stopping = false;
}

void ReplacingWrites::drop_from(std::size_t first) {
    stop_flushing_ahead();
    for (std::size_t i = first; i < pending_.size(); ++i) {
        if (pending_[i].fd >= 0) {
            (void)flusher_->take(pending_[i].fd);
            ::close(pending_[i].fd);
        }
        ::unlink(pending_[i].temporary.c_str());
    }
    pending_.resize(std::min(first, pending_.size()));
}

void ReplacingWrites::abandon_from(std::size_t place) {
    stop_flushing_ahead();
    const auto abandoned = std::stable_partition(pending_.begin(), pending_.end(),
                                                 [&](const Pending& p) { return p.place < place; });
    for (auto p = abandoned; p != pending_.end(); ++p) {
        if (p->fd >= 0) {
            (void)flusher_->take(p->fd);
            ::close(p->fd);
        }
        ::unlink(p->temporary.c_str());
    }
    pending_.erase(abandoned, pending_.end());
}

void ReplacingWrites::write(const std::string& path, const std::function<void(int fd)>& write_contents,
                            std::optional<std::size_t> place) {
    fs::path target(host_path(path));
    std::error_code ec;
    // Replace the file a link points to, not the link.
    if (fs::is_symlink(target, ec)) {
        target = fs::canonical(target, ec);
        if (ec) throw WriteFailure(path, std::strerror(ec.value()), true);
    }

    struct stat st {};
    const bool exists = !target.empty() && ::stat(target.c_str(), &st) == 0;
    auto refuse = [&](int error) { throw WriteFailure(path, std::strerror(error), exists); };
    if (target.empty() || !target.has_filename()) refuse(EISDIR);
    if (exists) {
        if (!S_ISREG(st.st_mode)) refuse(EISDIR);
        if (::access(target.c_str(), W_OK) != 0) refuse(errno);
    }

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // A name the file system cannot hold is refused before anything is made.
    const std::size_t limit = file_name_limit(folder.string());
    if (target.filename().string().size() > limit) refuse(ENAMETOOLONG);
    const std::string stem_prefix = temporary_name_prefix(target.filename().string(), limit);
    remove_stale_temporaries(folder, stem_prefix);
    const std::string stem = stem_prefix + std::to_string(::getpid()) + "-";
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = (folder / (stem + std::to_string(attempt))).string();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt > 1000)) refuse(errno);
    }

    auto give_up = [&](const std::string& reason) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw WriteFailure(path, reason, exists);
    };
    try {
        const std::optional<WriteFault>& fault = injected_fault();
        if (fault && fault->hits(path, target, InjectedWriteFault::At::writing))
            throw Failure(std::strerror(fault->error));
        write_contents(fd);
    } catch (const std::exception& e) {
        give_up(e.what());
    }
    if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) give_up(std::strerror(errno));
    // The disk starts on these bytes now, while later files are written;
    // only a hint, the flush in finish() is what counts.
    (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    const std::size_t at = place.value_or(next_place_);
    next_place_ = std::max(next_place_, at + 1);
    pending_.push_back(Pending{path, std::move(target), std::move(temporary), fd, exists, at});
}

namespace {

// Flushes and closes the file, unless it was flushed already with the
// result `flushed`; 0, or why it failed.
int flush_and_close(int& fd, std::optional<int> flushed) {
    int error = flushed ? *flushed : ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && errno != EINTR && error == 0) error = errno;
    fd = -1;
    return error;
}

// Flushes several files at once: the file system then commits them together
// instead of once per file, one after another. Answers each file's result.
std::vector<int> flush_and_close_all(std::vector<int*> fds, const std::vector<std::optional<int>>& flushed) {
    std::vector<int> errors(fds.size(), 0);
    constexpr unsigned most_threads = 16;
    share_work(fds.size(), most_threads,
               [&](std::size_t i, unsigned) { errors[i] = flush_and_close(*fds[i], flushed[i]); });
    return errors;
}

}  // namespace

void ReplacingWrites::finish() {
    // Every file is on the disk before any is renamed over its target; the
    // results are taken in order, so that a failure leaves the files before
    // it replaced and the one that failed and those after it as they were.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b) { return a.place < b.place; });
    stop_flushing_ahead();
    std::vector<int*> fds;
    std::vector<std::optional<int>> flushed;
    for (Pending& p : pending_) {
        fds.push_back(&p.fd);
        flushed.push_back(flusher_->take(p.fd));
    }
    const std::vector<int> errors = flush_and_close_all(std::move(fds), flushed);
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        int error = errors[i];
        const std::optional<WriteFault>& fault = injected_fault();
        if (error == 0 && fault && fault->hits(p.path, p.target, InjectedWriteFault::At::flushing))
            error = fault->error;
        if (error != 0) {
            const WriteFailure failure(p.path, std::strerror(error), p.exists);
            rename_and_flush(i);  // leaves only the files from this one on
            drop_from(0);
            throw failure;
        }
    }
    rename_and_flush(pending_.size());
}

void ReplacingWrites::rename_and_flush(std::size_t count) {
    std::vector<fs::path> folders;
    std::vector<int> replaced;
    std::optional<WriteFailure> failure;
    std::size_t done = 0;
    for (; done < count; ++done) {
        Pending& p = pending_[done];
        const int old = p.exists ? hold_replaced(p.target) : -1;
        if (::rename(p.temporary.c_str(), p.target.c_str()) != 0) {
            failure.emplace(p.path, std::strerror(errno), p.exists);
            if (old >= 0) ::close(old);
            break;
        }
        if (old >= 0) replaced.push_back(old);
        ++replaced_;
        const fs::path folder = p.target.has_parent_path() ? p.target.parent_path() : fs::path(".");
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    // Makes the renames durable; each file is complete either way.
    for (const fs::path& folder : folders) flush_folder(folder);
    for (int fd : replaced) release_replaced(fd);
    // Renamed files have no temporary left to remove.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
    if (failure) {
        drop_from(0);
        throw *failure;
    }
}

void write_file_replacing(const std::string& path, const std::function<void(int fd)>& write_contents) {
    ReplacingWrites write;
    write.write(path, write_contents);
    write.finish();
}

void write_file_replacing(const std::string& path, std::string_view bytes) {
    write_file_replacing(path, [&](int fd) {
        if (!write_all(fd, bytes)) throw Failure(std::strerror(errno));
    });
}

void append_to_file(const std::string& path, std::string_view bytes) {
    const std::string host = host_path(path);
    int fd = ::open(host.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) fail("Cannot open for appending", path, errno);
    if (!write_all(fd, bytes)) {
        int error = errno;
        ::close(fd);
        fail("Cannot write", path, error);
    }
    if (::close(fd) != 0) fail("Cannot write", path, errno);
}

}  // namespace support
