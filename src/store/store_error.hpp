// The failure of a store or a retrieve.
#pragma once

#include <stdexcept>
#include <string>

namespace store {

// Every failure ends the whole store or retrieve. The text is the failure
// message; a plain input/output failure of the byte writer or reader carries
// none of its own and is marked as such.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message, bool io = false) : std::runtime_error(message), io_(io) {}
    bool is_io_failure() const noexcept { return io_; }

private:
    bool io_;
};

[[noreturn]] void fail(const std::string& message);
[[noreturn]] void fail_io();

}  // namespace store
