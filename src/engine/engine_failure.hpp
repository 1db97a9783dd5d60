// The failure that engine operations raise for data they cannot work with: a
// missing record where the campaign promises one, a country id the campaign
// does not hold, an invalid date. Guarded operations log it and pass it on.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class EngineFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& text);

}  // namespace engine
