// Creating and filling campaign folders. A campaign's folder holds what its
// file does not: "campaign.ini" with the customisation switches, the AI and
// event scripts under "Scripts", and optionally the campaign's own bitmaps
// and texts.
#pragma once

#include <cstdint>
#include <string>

#include "campaign_files/context.hpp"
#include "model/records/campaign.hpp"

namespace campaign_files {

// The four lines of a first "campaign.ini", in order.
inline constexpr const char* initial_campaign_ini_lines[] = {
    "#CUSTOM_BITMAPS= 0",
    "#CUSTOM_INTERFACE= 0",
    "#CUSTOM_SOUND= 0",
    "#CUSTOM_LOCALIZATION= 0",
};

// Prepares the campaign folder of new_file_name for a campaign about to be
// stored under that name; old_file_name is the campaign's current file name,
// empty when it was never stored.
//   - Both names in one campaign folder: only the script stamps are carried
//     over (nothing is created or copied, so a folder is never copied onto
//     itself).
//   - A campaign never stored: a new folder gets a first campaign.ini and the
//     script templates; an existing folder is taken over as it is. The
//     stamps are reset.
//   - A campaign stored under another title: the old folder is copied into
//     the new one (asking first when the new one exists; after No nothing is
//     copied and the stamps are reset).
// Every folder that becomes the campaign's gets a first campaign.ini if it
// has none. A failure is reported under the name of the routine in which it
// happened and answers false; the stamps are then unchanged.
bool set_campaign_file_directory_structure(const CampaignFilesContext& context, model::CAMPAIGN& campaign,
                                           const std::string& new_file_name, const std::string& old_file_name);

// Copies every file and sub-folder of source into target (both existing
// folders), overwriting files of the same name and leaving other files of
// target alone; "Thumbs.db" (any letter case) is never copied. Shows each
// entry in the status bar, and clears it at the end. A source that does not
// exist copies nothing. Throws support::Failure when a file cannot be copied.
void recursive_directory_copy(CampaignFilesHost& host, const std::string& source, const std::string& target);

// Writes the first campaign.ini into the folder (a path ending with a
// backslash) unless it has one. Throws support::Failure when it cannot.
void set_campaign_ini_file(const std::string& folder);

}  // namespace campaign_files
