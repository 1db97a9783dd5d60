// The default rule tables of the program folder (Inf\*.inf): each a GAME_LIST
// counted from 1, built here with values of our own for a Second World War
// campaign, inside every range the rule dialogs and checks enforce.
#pragma once

#include <string>
#include <vector>

#include "model/object.hpp"

namespace tools {

struct RuleTableFile {
    std::string file;  // "Inf\build.inf"
    model::Ref<model::Object> root;
};

// The eleven tables, in the order of the program's support-file list. The
// per-country tables (build, cost, delay, target) hold 65 entries, entry k for
// country k; cost and delay repeat the costs and delays of the build table.
std::vector<RuleTableFile> default_rule_tables();

}  // namespace tools
