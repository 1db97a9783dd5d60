// The three engines every script kind runs on its table: verify, extract and
// the position shift.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scripts/frame/kind.hpp"

namespace scripts {

// Checks the file: the brace check, then the kind's phases in order, each
// over every block, with the progress text before every line of the brace
// check and before every block of every phase. Answers true when everything
// passed (last_error is then left as it was); false at the first failure,
// whose text goes to last_error. Changes neither the file nor the campaign.
// A file that cannot be read throws the shell's Failure.
bool verify_script(const ScriptKind& kind, ScriptHost& host, const std::string& file_name,
                   std::optional<std::string>& last_error);

// Loads the file: one record per block, in file order, replacing the kind's
// list in the campaign. Meant for a file that passed `verify_script`; a file
// whose braces do not pair up into blocks loads nothing and leaves the list
// as it was, and a file that cannot be read throws the shell's Failure before
// anything changes.
void extract_script(const ScriptKind& kind, ScriptHost& host, const std::string& file_name);

// The map shift: moves the positions of the kind's position keys whose
// column (x) or row (y) lies in low..high by shift, and rewrites the file
// once. See shift.cpp for the rules.
enum class Axis { x, y };
void shift_script_positions(const ScriptKind& kind, const std::string& file_name, Axis axis, std::int32_t shift,
                            std::int32_t low, std::int32_t high);

}  // namespace scripts
