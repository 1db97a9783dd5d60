/*
 * Starts programs with posix_spawnp and keeps a static list of the children, each with its start
 * time and failure callback. Each start, and each poll from a backend, reaps finished children
 * with waitpid. A child that ended with a failure within the soon window has its callback run
 * after the list is updated. The window is process-wide, and tests can swap it.
 */
#include "platform/process.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

// Passed to posix_spawnp so that the child gets this process's environment.
extern char** environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
    pid_t pid = 0;
    std::string program;
    Clock::time_point started;
    EarlyFailure on_early_failure;
};

std::vector<Child>& children() {
    static std::vector<Child> c;
    return c;
}

std::chrono::milliseconds& soon_window() {
    // Long enough for a viewer or an editor to find out it cannot show the
    // file; short enough that closing an editor later is not a failure.
    static std::chrono::milliseconds w{30'000};
    return w;
}

std::string status_text(const std::string& program, int status) {
    if (WIFEXITED(status)) return program + " ended with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return program + " was ended by signal " + std::to_string(WTERMSIG(status));
    return program + " ended";
}

// Death by a signal counts as a failure, as does a non-zero exit status.
bool failed(int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }

void reap(int options) {
    // The reports run after the list is settled: one may show a box whose
    // event loop reaps again.
    std::vector<std::pair<EarlyFailure, std::string>> reports;
    auto& c = children();
    for (auto it = c.begin(); it != c.end();) {
        int status = 0;
        // With WNOHANG, a child still running answers 0 and stays listed; with 0 as the options,
        // each child is waited for in list order.
        pid_t r = waitpid(it->pid, &status, options);
        if (r == it->pid) {
            if (failed(status) && it->on_early_failure && Clock::now() - it->started <= soon_window())
                reports.emplace_back(std::move(it->on_early_failure), status_text(it->program, status));
            it = c.erase(it);
        } else if (r < 0) {
            it = c.erase(it);  // reaped by someone else
        } else {
            ++it;
        }
    }
    for (auto& [report, text] : reports) report(text);
}

}  // namespace

StartResult start_program(const std::string& program, const std::vector<std::string>& arguments,
                          EarlyFailure on_early_failure) {
    // Clears finished children first, so each start also keeps the list short.
    reap_started_programs();
    if (program.empty()) return {false, "no program is named"};
    std::vector<std::string> words;
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers point into words, which lives until the spawn returns.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp answers the error number itself rather than setting errno.
    if (error != 0) return {false, program + ": " + std::strerror(error)};
    children().push_back({pid, program, Clock::now(), std::move(on_early_failure)});
    return {true, {}};
}

void reap_started_programs() { reap(WNOHANG); }

void wait_for_started_programs() { reap(0); }

std::chrono::milliseconds set_soon_after_start(std::chrono::milliseconds window) {
    std::chrono::milliseconds before = soon_window();
    soon_window() = window;
    return before;
}

std::size_t started_programs_running() { return children().size(); }

}  // namespace platform
