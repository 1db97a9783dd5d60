/*
 * Tells whether a named file, once turned into a host path, exists as a regular file that the
 * process may read.
 */
#include "platform/companion_library.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include "support/files.hpp"

namespace platform {

bool n(const std::string& file_name) {
    const std::string host = support::host_path(file_name);
    struct stat st {};
    return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(host.c_str(), R_OK) == 0;
}

}  // namespace platform
