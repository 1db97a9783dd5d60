/*
 * Carries out a map shift on the campaign of a script host: shift_map_data moves the layers,
 * shift_position_lists moves the countries' lists, and the two script-file shifts rewrite the AI
 * and event files, each answering the kinds it rewrote. Those kinds get stamp 0 before the
 * integrity checks run, so the checks verify and load them again.
 */
#include "campaign_files/map_shift.hpp"

#include <vector>

#include "campaign_files/position_list_shift.hpp"
#include "campaign_files/script_checks.hpp"
#include "campaign_files/script_file_shift.hpp"
#include "model/containers/array.hpp"
#include "model/records/campaign.hpp"

namespace campaign_files {

namespace {

// A stamp of 0 makes the next check verify and load the kind whatever its
// file's time: a rewrite within the second of the last load would otherwise
// go unnoticed.
void forget_stamps(model::CAMPAIGN& campaign, const std::vector<const scripts::RegisteredKind*>& kinds) {
    for (const scripts::RegisteredKind* k : kinds) {
        // A kind not of the AI family has its stamp in the event array.
        model::ARRAY<std::int32_t>* stamps = k->family == scripts::ScriptFamily::ai
                                                 ? campaign.ai_script_stamp_array().get()
                                                 : campaign.event_script_stamp_array().get();
        if (stamps && stamps->valid_index(k->id)) stamps->put(0, k->id);
    }
}

}  // namespace

bool shift_map(const CampaignFilesContext& context, scripts::ScriptHost& script_host, const ShiftedMap& map,
               const MapShift& shift, const scripts::KindRegistry& kinds) {
    model::CAMPAIGN& campaign = script_host.campaign();
    shift_map_data(campaign, map.map_width, map.map_height, map.default_tile, shift);
    shift_position_lists(campaign, shift);
    forget_stamps(campaign, shift_ai_script_data(context, map.file_name, shift, kinds));
    forget_stamps(campaign, shift_event_script_data(context, map.file_name, shift, kinds));
    const bool ai = ai_script_integrity_verified(script_host, context.folders, map.file_name, kinds);
    // Both checks run even when the first one fails, and their results are joined only afterwards.
    const bool events = event_script_integrity_verified(script_host, context.folders, map.file_name, kinds);
    return ai && events;
}

}  // namespace campaign_files
