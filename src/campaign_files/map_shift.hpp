// The whole map shift, as the shift-map dialog runs it: the layers, then the
// countries' position lists, then the AI and event script files, then the
// rewritten kinds loaded again, so that the campaign the dialog stores next
// never holds script records that still name the old tiles. The dialog has
// checked that the campaign file can be written and that every script
// verifies before it calls this.
#pragma once

#include <cstdint>
#include <string>

#include "campaign_files/context.hpp"
#include "campaign_files/map_layer_shift.hpp"
#include "model/records/game_object.hpp"
#include "scripts/frame/host.hpp"
#include "scripts/frame/kind_registry.hpp"
#include "scripts/script_kinds.hpp"

namespace campaign_files {

struct ShiftedMap {
    // The campaign file whose folder holds the scripts.
    std::string file_name;
    std::int32_t map_width = 0;
    std::int32_t map_height = 0;
    model::Ref<model::GAME_OBJECT> default_tile;
};

// Shifts the campaign of script_host. Answers whether every rewritten kind
// passed its check and was loaded; a kind that fails keeps its records and
// has stamp 0, so the next save checks it again.
bool shift_map(const CampaignFilesContext& context, scripts::ScriptHost& script_host, const ShiftedMap& map,
               const MapShift& shift, const scripts::KindRegistry& kinds = scripts::script_kinds());

}  // namespace campaign_files
