/*
 * Keeps the one process-wide backend in a function-local static, giving access that throws when
 * none is installed, a presence check, and a swap that hands back the previous backend.
 */
#include "platform/backend.hpp"

#include <stdexcept>

namespace platform {

namespace {
std::unique_ptr<Backend>& installed() {
    static std::unique_ptr<Backend> b;
    return b;
}
}  // namespace

Backend& backend() {
    if (!installed()) throw std::logic_error("no platform backend is installed");
    return *installed();
}

bool has_backend() {
    return installed() != nullptr;
}

std::unique_ptr<Backend> install_backend(std::unique_ptr<Backend> next) {
    std::unique_ptr<Backend> before = std::move(installed());
    installed() = std::move(next);
    return before;
}

}  // namespace platform
