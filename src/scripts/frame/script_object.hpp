// The object that callers make of a script kind for one operation: the
// operations every kind class offers, run by the frame on the kind's table.
//
// A caller makes a new object of each kind it needs, calls `verify` and reads
// `last_error_string` only after `verify` answered false, calls `extract`
// only on a file that passed, and calls the shifts on their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scripts/frame/engine.hpp"
#include "scripts/frame/kind.hpp"

namespace scripts {

class ScriptObject {
public:
    explicit ScriptObject(const ScriptKind& kind) : kind_(&kind) {}

    const ScriptKind& kind() const { return *kind_; }

    // The kind's key list: the same list for every object of the kind.
    const std::vector<std::string>& keywords() const { return kind_->keywords; }

    bool verify(ScriptHost& main_window, const std::string& file_name) {
        return verify_script(*kind_, main_window, file_name, last_error_string_);
    }
    void extract(ScriptHost& main_window, const std::string& file_name) {
        extract_script(*kind_, main_window, file_name);
    }
    void x_shift_positions(const std::string& file_name, std::int32_t shift, std::int32_t low, std::int32_t high) {
        shift_script_positions(*kind_, file_name, Axis::x, shift, low, high);
    }
    void y_shift_positions(const std::string& file_name, std::int32_t shift, std::int32_t low, std::int32_t high) {
        shift_script_positions(*kind_, file_name, Axis::y, shift, low, high);
    }

    // The text of the failure that made the last failed `verify` answer
    // false; none on a new object. A passing `verify` leaves it as it was.
    const std::optional<std::string>& last_error_string() const { return last_error_string_; }

private:
    const ScriptKind* kind_;
    std::optional<std::string> last_error_string_;
};

}  // namespace scripts
