/*
 * Supplies the text table's key list and each key's position, both taken from the fixed list in
 * the texts module.
 */
#include "shell/application_text.hpp"

#include "texts/localization_keys.hpp"

namespace shell {

std::span<const std::string_view> APPLICATION_TEXT::localization_keys() const { return texts::localization_keys(); }

std::int32_t APPLICATION_TEXT::first_key_position(std::string_view key) const {
    return texts::localization_key_position(key);
}

}  // namespace shell
