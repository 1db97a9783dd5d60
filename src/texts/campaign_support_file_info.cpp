/*
 * Checks that a campaign folder holds 31 files (19 event scripts, 11 AI scripts and campaign.ini),
 * each as a regular file. It stops at the first one absent and records that file's host path as
 * the error.
 */
#include "texts/campaign_support_file_info.hpp"

#include <sys/stat.h>

#include "support/files.hpp"

namespace texts {

namespace {

// The event part holds 19 of the 20 event script names, because belligerence.txt is not required.
// Changing the count here needs the same change in the header's declaration.
constexpr std::array<std::string_view, 31> list = {
    "Scripts\\Events\\convoy.txt",
    "Scripts\\Events\\resource.txt",
    "Scripts\\Events\\supply.txt",
    "Scripts\\Events\\strength.txt",
    "Scripts\\Events\\unit.txt",
    "Scripts\\Events\\free_unit.txt",
    "Scripts\\Events\\partisan.txt",
    "Scripts\\Events\\territory.txt",
    "Scripts\\Events\\annexation.txt",
    "Scripts\\Events\\surrender_1.txt",
    "Scripts\\Events\\surrender_2.txt",
    "Scripts\\Events\\war_entry.txt",
    "Scripts\\Events\\mobilization_1.txt",
    "Scripts\\Events\\mobilization_2.txt",
    "Scripts\\Events\\mobilization_3.txt",
    "Scripts\\Events\\loop.txt",
    "Scripts\\Events\\victory.txt",
    "Scripts\\Events\\popup.txt",
    "Scripts\\Events\\decision.txt",
    "Scripts\\AI\\garrison.txt",
    "Scripts\\AI\\fortification.txt",
    "Scripts\\AI\\offensive.txt",
    "Scripts\\AI\\amphibious.txt",
    "Scripts\\AI\\transport.txt",
    "Scripts\\AI\\amphibious_minor.txt",
    "Scripts\\AI\\transport_minor.txt",
    "Scripts\\AI\\fleet.txt",
    "Scripts\\AI\\purchase.txt",
    "Scripts\\AI\\diplomacy.txt",
    "Scripts\\AI\\research.txt",
    "campaign.ini",
};

}  // namespace

const std::array<std::string_view, 31>& CAMPAIGN_SUPPORT_FILE_INFO::files() { return list; }

bool CAMPAIGN_SUPPORT_FILE_INFO::support_files_verified(const std::string& folder) {
    for (std::string_view entry : list) {
        const std::string host = support::host_path(folder + std::string(entry));
        struct stat st {};
        // stat follows links, so a link to a regular file passes. A directory or other non-regular
        // entry under the name fails as if it were missing.
        if (::stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            // The message names the file where the user looks for it.
            set_last_support_file_error_string("Could not find " + host);
            return false;
        }
    }
    return true;
}

}  // namespace texts
