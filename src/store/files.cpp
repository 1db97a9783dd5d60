#include "store/files.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/companion_library.hpp"
#include "store/retrieve.hpp"
#include "store/store.hpp"

namespace store {

namespace {

std::string host_path(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool close_checked(int fd) {
    return ::close(fd) == 0 || errno == EINTR;
}

template <class Write>
bool write_replacing(const std::string& file_name, Write write) {
    const std::string target = host_path(file_name);
    if (target.empty() || target.back() == '/') return false;
    struct stat existing {};
    mode_t mode = new_file_mode();
    if (::stat(target.c_str(), &existing) == 0) {
        // An existing file that may not be written stays as it is.
        if (!S_ISREG(existing.st_mode) || ::access(target.c_str(), W_OK) != 0) return false;
        mode = existing.st_mode & 07777;
    }
    std::string temporary = target + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0;
    if (ok) {
        try {
            FileSink sink(fd);
            write(sink);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    ok = ok && ::fsync(fd) == 0;
    ok = close_checked(fd) && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; the file is complete either way.
    const int folder = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace

bool independent_store(const model::Object& root, const std::string& file_name) {
    return write_replacing(file_name, [&](ByteSink& sink) { independent_store(sink, root); });
}

bool general_store(const model::Object& root, const std::string& file_name) {
    return write_replacing(file_name, [&](ByteSink& sink) { general_store(sink, root); });
}

model::Ref<model::Object> retrieve(const std::string& file_name) {
    if (!platform::n(file_name)) return {};
    const int fd = ::open(host_path(file_name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    model::Ref<model::Object> root;
    try {
        FileSource source(fd);
        root = retrieved(source);
    } catch (const std::exception&) {
        root = nullptr;
    }
    ::close(fd);
    return root;
}

}  // namespace store
