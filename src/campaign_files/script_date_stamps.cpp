/*
 * Carries over or clears the per-kind date stamps held in the campaign's AI and event stamp
 * arrays, using kind ids as indexes into the family's file-name table. set_stamps compares each
 * kind's file in the old and new script folders. It keeps a stamp only when the old file's time
 * still matches it, moving it to the new file's time. The reset routines write 0. A null array Ref
 * leaves the campaign untouched, and ids outside the array are skipped.
 */
#include "campaign_files/script_date_stamps.hpp"

#include <span>
#include <string_view>

#include "texts/ai_script_id_constants.hpp"
#include "texts/event_script_id_constants.hpp"

namespace campaign_files {

namespace {

// The size of each name table sets how many ids set_stamps and reset_stamps visit.
constexpr auto& ai_names = texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names;
constexpr auto& event_names = texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names;

void set_stamps(const model::Ref<model::ARRAY<std::int32_t>>& array, std::span<const std::string_view> file_names,
                const std::string& family, const CampaignFolders& folders, const std::string& current_file_name,
                const std::string& new_file_name) {
    if (!array) return;
    model::ARRAY<std::int32_t>& stamps = *array;
    const std::string current = folders.campaign_folder(current_file_name) + "Scripts\\" + family + "\\";
    const std::string next = folders.campaign_folder(new_file_name) + "Scripts\\" + family + "\\";
    // Ids run to the table's size; any the array is too short for are skipped by valid_index.
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(file_names.size()); ++id) {
        if (!stamps.valid_index(id)) continue;
        const std::string name(file_names[static_cast<std::size_t>(id)]);
        // A missing file gives no value, which forces stamp 0. Example: stamp 1000 with old time
        // 1000 and new time 1200 gives 1200; old time 1100 gives 0.
        const auto loaded = file_modification_time(current + name);
        std::int32_t stamp = 0;
        // A stamp of 0 stays 0: the kind was never loaded, or failed.
        if (stamps.item(id) != 0 && loaded && *loaded == stamps.item(id))
            stamp = file_modification_time(next + name).value_or(0);
        // An unchanged stamp causes no put call.
        if (stamps.item(id) != stamp) stamps.put(stamp, id);
    }
}

void reset_stamps(const model::Ref<model::ARRAY<std::int32_t>>& stamps, std::span<const std::string_view> kinds) {
    if (!stamps) return;
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(kinds.size()); ++id)
        if (stamps->valid_index(id) && stamps->item(id) != 0) stamps->put(0, id);
}

}  // namespace

void set_ai_date_stamps(model::CAMPAIGN& campaign, const CampaignFolders& folders,
                        const std::string& current_file_name, const std::string& new_file_name) {
    set_stamps(campaign.ai_script_stamp_array(), ai_names, "AI", folders, current_file_name, new_file_name);
}

void set_event_date_stamps(model::CAMPAIGN& campaign, const CampaignFolders& folders,
                           const std::string& current_file_name, const std::string& new_file_name) {
    set_stamps(campaign.event_script_stamp_array(), event_names, "Events", folders, current_file_name,
               new_file_name);
}

void reset_ai_date_stamps(model::CAMPAIGN& campaign) { reset_stamps(campaign.ai_script_stamp_array(), ai_names); }

void reset_event_date_stamps(model::CAMPAIGN& campaign) {
    reset_stamps(campaign.event_script_stamp_array(), event_names);
}

// Ids come from the caller here and may repeat or lie outside the array; valid_index skips the
// latter, and a repeated id finds 0 and is left alone.
void reset_date_stamps(model::CAMPAIGN& campaign, std::span<const std::int32_t> ai_kinds,
                       std::span<const std::int32_t> event_kinds) {
    // The pairs only borrow the campaign's Refs for the length of this call.
    const std::pair<const model::Ref<model::ARRAY<std::int32_t>>*, std::span<const std::int32_t>> families[] = {
        {&campaign.ai_script_stamp_array(), ai_kinds}, {&campaign.event_script_stamp_array(), event_kinds}};
    for (const auto& [stamps, kinds] : families)
        if (*stamps)
            for (std::int32_t id : kinds)
                if ((*stamps)->valid_index(id) && (*stamps)->item(id) != 0) (*stamps)->put(0, id);
}

}  // namespace campaign_files
