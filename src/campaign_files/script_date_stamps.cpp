#include "campaign_files/script_date_stamps.hpp"

#include <span>
#include <string_view>

#include "shell/ai_script_id_constants.hpp"
#include "shell/event_script_id_constants.hpp"

namespace campaign_files {

namespace {

void set_stamps(model::ARRAY<std::int32_t>& stamps, std::span<const std::string_view> file_names,
                const std::string& family, const CAMPAIGN_FOLDERS& folders, const std::string& current_file_name,
                const std::string& new_file_name) {
    const std::string current = folders.campaign_folder(current_file_name) + "Scripts\\" + family + "\\";
    const std::string next = folders.campaign_folder(new_file_name) + "Scripts\\" + family + "\\";
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(file_names.size()); ++id) {
        if (!stamps.valid_index(id)) continue;
        const std::string name(file_names[static_cast<std::size_t>(id)]);
        const auto loaded = file_modification_time(current + name);
        std::int32_t stamp = 0;
        // A stamp of 0 stays 0: the kind was never loaded, or failed.
        if (stamps.item(id) != 0 && loaded && *loaded == stamps.item(id))
            stamp = file_modification_time(next + name).value_or(0);
        if (stamps.item(id) != stamp) stamps.put(stamp, id);
    }
}

void reset_stamps(model::ARRAY<std::int32_t>& stamps, std::int32_t count) {
    for (std::int32_t id = 0; id < count; ++id)
        if (stamps.valid_index(id) && stamps.item(id) != 0) stamps.put(0, id);
}

}  // namespace

void set_ai_date_stamps(model::ARRAY<std::int32_t>& stamps, const CAMPAIGN_FOLDERS& folders,
                        const std::string& current_file_name, const std::string& new_file_name) {
    set_stamps(stamps, shell::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names, "AI", folders, current_file_name,
               new_file_name);
}

void set_event_date_stamps(model::ARRAY<std::int32_t>& stamps, const CAMPAIGN_FOLDERS& folders,
                           const std::string& current_file_name, const std::string& new_file_name) {
    set_stamps(stamps, shell::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names, "Events", folders,
               current_file_name, new_file_name);
}

void reset_ai_date_stamps(model::ARRAY<std::int32_t>& stamps) {
    reset_stamps(stamps, static_cast<std::int32_t>(shell::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names.size()));
}

void reset_event_date_stamps(model::ARRAY<std::int32_t>& stamps) {
    reset_stamps(stamps,
                 static_cast<std::int32_t>(shell::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names.size()));
}

}  // namespace campaign_files
