// A failure inside an operation of the editor, as the failure guards and the
// error log see it. File routines of every layer raise it, so that the guard
// around a window or dialog operation reports them all alike.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace support {

enum class FailureKind {
    raised,    // raised by the program itself with a message
    run_time,  // detected while running: a file that cannot be opened, a violated check
    com,       // a failed call into the platform that carries a result code
};

class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& text, FailureKind kind = FailureKind::run_time, std::uint32_t code = 0)
        : std::runtime_error(text), kind_(kind), code_(code) {}

    FailureKind kind() const { return kind_; }
    // The result code of a failed platform call; 0 for the other kinds.
    std::uint32_t code() const { return code_; }

private:
    FailureKind kind_;
    std::uint32_t code_;
};

}  // namespace support
