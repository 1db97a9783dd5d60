/*
 * Finds a key's place in the kind's keyword list by linear search; the first match wins, and an
 * unknown key throws std::logic_error.
 */
#include "scripts/frame/kind.hpp"

#include <stdexcept>

namespace scripts {

KeyId ScriptKind::key(std::string_view text) const {
    for (std::size_t i = 0; i < keywords.size(); ++i)
        if (keywords[i] == text) return static_cast<KeyId>(i);
    throw std::logic_error(class_name + " has no key " + std::string(text));
}

}  // namespace scripts
