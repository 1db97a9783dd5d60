// The files a campaign folder must hold before the campaign opens: its AI and
// event scripts and its "campaign.ini". Only their existence counts.
#pragma once

#include <array>

#include "texts/support_file_info.hpp"

namespace texts {

class CAMPAIGN_SUPPORT_FILE_INFO : public SUPPORT_FILE_INFO {
public:
    static const std::array<std::string_view, 31>& files();

    std::span<const std::string_view> support_file_list() const override { return files(); }

    // Fails with "Could not find " and the host path (folder and entry) of
    // the first missing file.
    bool support_files_verified(const std::string& folder) override;
};

}  // namespace texts
