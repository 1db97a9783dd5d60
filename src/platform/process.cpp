#include "platform/process.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

extern char** environ;

namespace platform {

namespace {
// Children are reaped when the next one starts, so finished ones do not
// linger as zombies for long.
std::vector<pid_t>& children() {
    static std::vector<pid_t> c;
    return c;
}

void reap() {
    auto& c = children();
    for (auto it = c.begin(); it != c.end();) {
        int status = 0;
        pid_t r = waitpid(*it, &status, WNOHANG);
        if (r == *it || r < 0) it = c.erase(it);
        else ++it;
    }
}
}  // namespace

StartResult start_program(const std::string& program, const std::vector<std::string>& arguments) {
    reap();
    if (program.empty()) return {false, "no program is named"};
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) return {false, program + ": " + std::strerror(error)};
    children().push_back(pid);
    return {true, {}};
}

}  // namespace platform
