/*
 * Accepts a file only when its host path names an existing regular file that this process may
 * read.
 */
#include "shell/companion_library.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include "shell/host_files.hpp"

namespace shell {

bool companion_file_accepted(const std::string& full_path) {
    const std::string host = host_path(full_path);
    struct stat st {};
    return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(host.c_str(), R_OK) == 0;
}

}  // namespace shell
