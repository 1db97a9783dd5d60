// The engine guard: runs an operation's body; on a failure it logs one line
// naming the operation and passes the same failure on. Included only by the
// engine's own sources.
#pragma once

#include <exception>

#include "engine/engine_failure.hpp"
#include "engine/game.hpp"

namespace engine {

template <class Body>
auto GAME::guarded(const char* operation, Body&& body) const -> decltype(body()) {
    try {
        return body();
    } catch (const std::exception& failure) {
        write_error_log(operation, failure.what());
        throw;
    } catch (...) {
        write_error_log(operation, "unknown failure");
        throw;
    }
}

}  // namespace engine
