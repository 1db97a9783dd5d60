// A help viewer that writes down the arguments it was started with, one a
// line, found first on the search path while the object lives. Waiting for
// it waits for the process to end, so no test depends on how fast it runs.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "shell/temp_folder.hpp"

class FakeViewer {
public:
    // It ends with `exit_status`: 3 is how a viewer says it found no program
    // for the file.
    explicit FakeViewer(int exit_status = 0) : saved_path_(getenv("PATH") ? getenv("PATH") : "") {
        bin_.write("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args\"\nexit " +
                                   std::to_string(exit_status) + "\n");
        std::filesystem::permissions(bin_.host("xdg-open"), std::filesystem::perms::owner_all);
        setenv("PATH", bin_.path().c_str(), 1);
    }
    ~FakeViewer() { setenv("PATH", saved_path_.c_str(), 1); }
    FakeViewer(const FakeViewer&) = delete;
    FakeViewer& operator=(const FakeViewer&) = delete;

    // What the viewer was given, once it has ended; empty when it was never
    // started.
    std::string arguments() {
        int status = 0;
        while (waitpid(-1, &status, 0) > 0) {
        }
        return bin_.exists("xdg-open.args") ? bin_.read("xdg-open.args") : std::string();
    }

private:
    TempFolder bin_;
    std::string saved_path_;
};
