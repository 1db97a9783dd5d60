// The editor's own text table, over the fixed list of 877 localisation keys.
#pragma once

#include "texts/localization_text.hpp"

namespace shell {

class APPLICATION_TEXT : public texts::LOCALIZATION_TEXT {
public:
    std::span<const std::string_view> localization_keys() const override;

protected:
    std::int32_t first_key_position(std::string_view key) const override;
};

}  // namespace shell
