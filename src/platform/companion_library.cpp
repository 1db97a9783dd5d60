#include "platform/companion_library.hpp"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool n(const std::string& file_name) {
    std::string host = file_name;
    std::replace(host.begin(), host.end(), '\\', '/');
    struct stat st {};
    return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(host.c_str(), R_OK) == 0;
}

}  // namespace platform
