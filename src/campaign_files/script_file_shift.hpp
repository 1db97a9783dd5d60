// The map shift of the script files: the positions written in the campaign's
// AI and event scripts follow the tiles the layer shift moves. Each kind
// with position keys has its file rewritten by the script framework's shift,
// once; kinds without position keys are never opened.
#pragma once

#include <string>
#include <vector>

#include "campaign_files/context.hpp"
#include "campaign_files/map_layer_shift.hpp"
#include "scripts/frame/kind_registry.hpp"
#include "scripts/script_kinds.hpp"

namespace campaign_files {

// Shifts the files of one family in the script folder of the campaign file
// `file_name`, in id order. A file that is missing is reported in an error
// box naming it, once, and the next file is treated. Answers the kinds whose
// files were handed to the shift.
std::vector<const scripts::RegisteredKind*> shift_script_files(
    const CampaignFilesContext& context, const std::string& file_name, scripts::ScriptFamily family,
    const MapShift& shift, const scripts::KindRegistry& kinds = scripts::script_kinds());

std::vector<const scripts::RegisteredKind*> shift_ai_script_data(
    const CampaignFilesContext& context, const std::string& file_name, const MapShift& shift,
    const scripts::KindRegistry& kinds = scripts::script_kinds());
std::vector<const scripts::RegisteredKind*> shift_event_script_data(
    const CampaignFilesContext& context, const std::string& file_name, const MapShift& shift,
    const scripts::KindRegistry& kinds = scripts::script_kinds());

}  // namespace campaign_files
