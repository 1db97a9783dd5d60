// Starting other programs (the script editor, the help viewer). The program
// is found on the search path when its name has no slash, and receives its
// arguments as they are: nothing passes through a shell, so blanks and quotes
// in a path need no care. The editor does not wait for it.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct StartResult {
    bool started = false;
    // Why the program could not be started, when it could not.
    std::string failure;
};

StartResult start_program(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace platform
