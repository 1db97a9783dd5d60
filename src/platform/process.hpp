// Starting other programs (the script editor, the help viewer). The program
// is found on the search path when its name has no slash, and receives its
// arguments as they are: nothing passes through a shell, so blanks and quotes
// in a path need no care. The editor does not wait for it.
//
// Every started program is reaped once it ends, so none lingers as a zombie.
// A program that ends with a failure status soon after it started (a viewer
// that finds no way to show the file, an editor that cannot open it) is as
// much a failure as one that cannot start: its caller gives a function that
// is told, later, from the event loop.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct StartResult {
    bool started = false;
    // Why the program could not be started, when it could not.
    std::string failure;
};

// Told why a started program failed: "xdg-open ended with status 3".
using EarlyFailure = std::function<void(const std::string& failure)>;

StartResult start_program(const std::string& program, const std::vector<std::string>& arguments,
                          EarlyFailure on_early_failure = {});

// Reaps every started program that has ended, and tells the callers of those
// that failed soon after their start. The backends call it from their event
// loop; it never waits.
void reap_started_programs();
// Waits until every started program has ended, then does as
// `reap_started_programs` (for tests, which must not depend on how fast a
// program runs).
void wait_for_started_programs();
// How long after its start an ending with a failure status counts as the
// program's failure; answers the value it replaces.
std::chrono::milliseconds set_soon_after_start(std::chrono::milliseconds window);
// The number of started programs not reaped yet.
std::size_t started_programs_running();

}  // namespace platform
