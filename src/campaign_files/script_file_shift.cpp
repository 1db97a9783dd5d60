/*
 * Shifts the map positions stored in one family's script files, for the kinds that declare shift
 * keys, and returns the kinds it rewrote. The family's script folder is listed once. Each kind
 * with shift keys either gets a localized error box when its file is not listed, or has
 * scripts::shift_script_positions applied to its file with the shift's axis, amount and low and
 * high bounds. Two thin wrappers fix the family to AI or events.
 */
#include "campaign_files/script_file_shift.hpp"

#include <algorithm>

#include "campaign_files/script_checks.hpp"
#include "scripts/frame/engine.hpp"

namespace campaign_files {

namespace {

constexpr std::uint32_t ok_error = 0x10;  // OK button, error icon

// Any axis other than x maps to y.
scripts::Axis axis_of(ShiftAxis axis) { return axis == ShiftAxis::x ? scripts::Axis::x : scripts::Axis::y; }

void report_missing(const CampaignFilesContext& context, std::string_view file) {
    auto& texts = context.texts;
    // Message text: the error label, part one, the file name, then part two and a trailing tab.
    const std::string text = texts.localized_text("#ERROR=") + ":  " +
                             texts.localized_text("#SCRIPT_UPDATE_ERROR_PART_1=") + "  " + std::string(file) + " " +
                             texts.localized_text("#SCRIPT_UPDATE_ERROR_PART_2=") + "\t";
    context.host.message_box(text, texts.localized_text("#EDITOR_TITLE="), ok_error);
}

}  // namespace

std::vector<const scripts::RegisteredKind*> shift_script_files(const CampaignFilesContext& context,
                                                               const std::string& file_name,
                                                               scripts::ScriptFamily family, const MapShift& shift,
                                                               const scripts::KindRegistry& kinds) {
    std::vector<const scripts::RegisteredKind*> shifted;
    const std::string folder = script_folder(context.folders, file_name, family);
    // An empty folder path returns an empty result without any message.
    if (folder.empty()) return shifted;
    // The one listing serves every kind; presence is an exact name match against its entries.
    const std::vector<std::string> entries = folder_entries(folder);
    for (const scripts::RegisteredKind& k : kinds.family(family)) {
        // Kinds without shift keys are skipped before the presence test, so their missing files
        // raise no message.
        if (k.kind->shift_keys.empty()) continue;
        if (std::find(entries.begin(), entries.end(), k.file_name) == entries.end()) {
            report_missing(context, k.file_name);
            // A missing file does not stop the remaining kinds.
            continue;
        }
        scripts::shift_script_positions(*k.kind, folder + std::string(k.file_name), axis_of(shift.axis), shift.shift,
                                        shift.low, shift.high);
        // A kind is added only after its shift returned; an exception from the shift leaves this
        // function and the list is lost.
        shifted.push_back(&k);
    }
    return shifted;
}

std::vector<const scripts::RegisteredKind*> shift_ai_script_data(const CampaignFilesContext& context,
                                                                 const std::string& file_name,
                                                                 const MapShift& shift,
                                                                 const scripts::KindRegistry& kinds) {
    return shift_script_files(context, file_name, scripts::ScriptFamily::ai, shift, kinds);
}

std::vector<const scripts::RegisteredKind*> shift_event_script_data(const CampaignFilesContext& context,
                                                                    const std::string& file_name,
                                                                    const MapShift& shift,
                                                                    const scripts::KindRegistry& kinds) {
    return shift_script_files(context, file_name, scripts::ScriptFamily::event, shift, kinds);
}

}  // namespace campaign_files
