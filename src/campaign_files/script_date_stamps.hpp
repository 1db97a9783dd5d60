// The date stamps of a campaign's script kinds: per kind, the modification
// time of the kind's script file when its records were last loaded from it,
// or 0 when the next check must verify and load the file again. These carry
// the stamps over when the campaign's folder is prepared for a new file name.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "campaign_files/campaign_folders.hpp"
#include "model/records/campaign.hpp"

namespace campaign_files {

// For each AI kind (ids 0 to 10): when the kind's file in the campaign
// folder of current_file_name still has the time of its stamp, the stamp
// becomes the time of the kind's file in the campaign folder of
// new_file_name; otherwise, or when either file is missing, it becomes 0.
// A script changed since it was loaded is thus always read again.
void set_ai_date_stamps(model::CAMPAIGN& campaign, const CampaignFolders& folders,
                        const std::string& current_file_name, const std::string& new_file_name);
// The same for the event kinds (ids 0 to 19).
void set_event_date_stamps(model::CAMPAIGN& campaign, const CampaignFolders& folders,
                           const std::string& current_file_name, const std::string& new_file_name);

// Every stamp of the family becomes 0.
void reset_ai_date_stamps(model::CAMPAIGN& campaign);
void reset_event_date_stamps(model::CAMPAIGN& campaign);
// The stamps of the listed kinds become 0, in the order given, so that the
// next script check reads those kinds again.
void reset_date_stamps(model::CAMPAIGN& campaign, std::span<const std::int32_t> ai_kinds,
                       std::span<const std::int32_t> event_kinds);

}  // namespace campaign_files
