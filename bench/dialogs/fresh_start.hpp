// Every benchmark of the shared largest campaign starts from the same state,
// whatever ran before it: the journal keeps the campaign as the program built
// it and, per benchmark file, as that file's editor set it up, and puts it
// back in place before each benchmark (editors and engines keep pointing at
// the same campaign object).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "../model/largest_campaign.hpp"
#include "model/journal.hpp"

namespace dialogs_bench {

// Brings the campaign back to where the benchmarks of `file` start; the first
// time, to the campaign as built, then `set_up` runs (the file's editor made)
// and the result is kept as the file's start.
template <class SetUp>
void start_from_the_built_campaign(const std::string& file, SetUp&& set_up) {
    static model::JournalState built = [] {
        bench_campaign::journal().track(bench_campaign::campaign());
        return model::JournalState::keep(bench_campaign::journal());
    }();
    static std::map<std::string, model::JournalState> starts;
    if (!built.valid()) {
        std::fprintf(stderr, "a benchmark made the journal track another graph: the campaign cannot be put back\n");
        std::abort();
    }
    auto found = starts.find(file);
    if (found != starts.end()) {
        found->second.restore();
        return;
    }
    built.restore();
    set_up();
    starts[file] = model::JournalState::keep(bench_campaign::journal());
}

}  // namespace dialogs_bench
