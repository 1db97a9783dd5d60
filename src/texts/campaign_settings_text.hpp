// The customisation switches of a campaign's "campaign.ini".
#pragma once

#include <array>

#include "texts/settings_text.hpp"

namespace texts {

class CAMPAIGN_SETTINGS_TEXT : public SETTINGS_TEXT {
public:
    // In list order.
    static constexpr std::array<std::string_view, 4> keys = {
        "#CUSTOM_BITMAPS=",       // 1: the campaign's own Bitmaps folder supplies sprite sheets
        "#CUSTOM_INTERFACE=",     // kept for the game; checked, not used by the editor
        "#CUSTOM_SOUND=",         // kept for the game; checked, not used by the editor
        "#CUSTOM_LOCALIZATION=",  // 1: the campaign's own localization.txt replaces texts
    };

    std::span<const std::string_view> settings_keys() const override { return keys; }
};

}  // namespace texts
