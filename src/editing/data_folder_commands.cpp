/*
 * Carries out the Import and Export commands around a folder of data files. Both make the Data
 * folder under the execution path, let the user pick a folder, record it through
 * set_import_export_path and show the matching modal dialog. Import asks for confirmation and
 * refuses a folder holding none of the known data file names. It brackets the dialog in one
 * document edit, then brings the map size, view, centre and mini map up to date. Export needs a
 * saved campaign, offers a subfolder named after the campaign file and removes that subfolder
 * again if it ends up empty and unchosen.
 */
#include "editing/data_folder_commands.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "platform/choosers.hpp"
#include "platform/codes.hpp"
#include "support/files.hpp"
#include "texts/command_ids.hpp"

namespace editing {

namespace {

namespace fs = std::filesystem;
namespace c = texts::command;

// A folder holding one of these can be imported from.
constexpr std::array<std::string_view, 28> data_file_names = {
    "tile_map.dat",     "river_map.dat", "terrain_map.dat", "road_map.dat",    "rail_map.dat",     "resource_map.dat",
    "symbol_map.dat",   "text_map.dat",  "unit_map.dat",    "weather_map.dat", "flags.dat",        "status.dat",
    "orientation.dat",  "modifiers.dat", "capitals.dat",    "industrial.dat",  "build.dat",        "cost.dat",
    "delay.dat",        "combat.dat",    "research.dat",    "diplomacy.dat",   "campaign.dat",     "advanced.dat",
    "weather.dat",      "economy.dat",   "terrain.dat",     "resource.dat",
};

// Paths are turned into the host's form before std::filesystem sees them.
fs::path host(const std::string& path) { return fs::path(support::host_path(path)); }

// A folder that is missing or cannot be read sets the error, so it counts as not empty.
bool empty_folder(const fs::path& folder) {
    std::error_code e;
    return fs::is_empty(folder, e) && !e;
}

// Importable means not empty and holding at least one of the listed names; a failed check counts
// as the file missing, so a missing folder is refused.
bool importable_folder(const fs::path& folder) {
    if (empty_folder(folder)) return false;
    std::error_code e;
    return std::any_of(data_file_names.begin(), data_file_names.end(),
                       [&](std::string_view name) { return fs::exists(folder / name, e); });
}

// Makes the folder when it is missing. One that cannot be made is reported,
// and the command goes on: the chooser still offers every other folder.
bool make_folder(shell::MainWindowServices& window, const fs::path& folder) {
    std::error_code e;
    if (fs::is_directory(folder, e)) return true;
    // create_directories also makes missing parents; the second is_directory check catches a path
    // that exists but is not a folder.
    fs::create_directories(folder, e);
    if (!e && fs::is_directory(folder, e)) return true;
    // The reason in brackets is added only when the error code is set.
    window.log_error("on_menu_command",
                     "Cannot create the folder " + folder.string() + (e ? " (" + e.message() + ")" : ""));
    return false;
}

// The form two folder paths are compared in: the host's, without a final
// separator.
std::string folder_text(const std::string& path) {
    std::string p = support::host_path(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

}  // namespace

void DataFolderCommands::warning_box(std::string_view key) {
    prompts_.message_box(prompts_.localized_text("#WARNING=") + ":  " + prompts_.localized_text(key) + "\t",
                         prompts_.localized_text("#EDITOR_TITLE="),
                         platform::box_style::ok | platform::box_style::icon_exclamation);
}

void DataFolderCommands::import_data() {
    // Any answer but Yes ends the command before any folder is made or any setting is touched.
    if (prompts_.message_box(prompts_.localized_text("#WARNING=") + ":  " + prompts_.localized_text("#IMPORT_WARNING=") +
                                 "\t",
                             prompts_.localized_text("#EDITOR_TITLE="),
                             platform::box_style::yes_no | platform::box_style::icon_exclamation) !=
        platform::answer::yes)
        return;
    const std::string data_folder = services_.execution_path() + "Data";
    make_folder(services_, host(data_folder));
    const std::string ini = services_.execution_path() + "editor.ini";

    prompts_.change_cursot_to_wait();
    // The settings are loaded from editor.ini first, so the full-screen test reads the value in
    // that file.
    services_.settings().load_settings_text(ini);
    const bool left_full_screen = services_.settings().setting_integer("#FULL_SCREEN=") == 1;
    // Full screen is left only when the setting is exactly 1: before the chooser appears, the
    // setting is written as 0 and the cooperative level is changed.
    if (left_full_screen) {
        services_.write_setting("on_menu_command", "#FULL_SCREEN=", 0);
        frame_.change_cooperative_level();
    }
    prompts_.change_cursor_to_default();
    // Writes 1 back only when the setting was cleared above; the catch below and the normal path
    // both use it.
    const auto back_to_full_screen = [&] {
        if (left_full_screen)
            services_.write_setting("on_menu_command", "#FULL_SCREEN=", 1);
    };

    try {
        platform::FolderChooser chooser;
        chooser.owner = &frame_.main_window();
        chooser.title = prompts_.localized_text("#CHOOSE_IMPORT_FOLDER=");
        chooser.initial_folder = data_folder;
        // The chooser offers no new-folder button for import, unlike export, so an existing folder
        // must be picked.
        chooser.new_folder_button = false;
        if (const std::optional<std::string> folder = platform::choose_folder(chooser)) {
            if (!importable_folder(host(*folder))) {
                warning_box("#IMPORT_DIRECTORY_WARNING=");
            } else {
                // The selection is erased before begin_edit, and the import path is recorded
                // before the dialog is shown.
                viewport_.erase_selection_list_on_map_surface();
                commands_.document().begin_edit();
                state_.set_import_export_path(*folder);
                const model::Ref<model::CAMPAIGN> before = commands_.campaign();
                // A new position is made from the old x and y, so the comparison below uses the
                // values from before the dialog.
                const model::Ref<model::MAP_POSITION> old_center =
                    before && before->center_position()
                        ? model::MAP_POSITION::make(before->center_position()->x(), before->center_position()->y())
                        : model::Ref<model::MAP_POSITION>();
                dialogs_.modal_dialog("import_data_dialog").activate();
                // The parts read may bring another map size and other maps:
                // the window, the engine and the edit layer's map follow.
                commands_.follow_map_size();
                viewport_.campaign_replaced();
                const model::Ref<model::MAP_POSITION>& centre = commands_.campaign()->center_position();
                // Recentres when there was no centre before or when its x or y changed.
                if (centre && drawing_ &&
                    (!old_center || old_center->x() != centre->x() || old_center->y() != centre->y()))
                    drawing_->center_map_on_map_position(*centre, true);
                viewport_.mini_map_for_new_campaign();
                mini_map_.reset_map_surface_data();
                // commit_edit comes after the view and mini map are updated, closing the edit that
                // begin_edit opened.
                commands_.document().commit_edit();
            }
        }
    } catch (...) {
        // On an exception only the setting is written back before rethrowing; the cooperative
        // level is restored only on the normal path below.
        back_to_full_screen();
        throw;
    }

    prompts_.change_cursot_to_wait();
    if (left_full_screen) {
        back_to_full_screen();
        frame_.change_cooperative_level();
    }
    prompts_.change_cursor_to_default();
}

void DataFolderCommands::export_data() {
    const std::string& file = commands_.file_name();
    // Export is refused with the campaign-name warning while the campaign has no file.
    if (file.empty()) {
        warning_box("#CAMPAIGN_NAME_WARNING=");
        return;
    }
    const std::string data_folder = services_.execution_path() + "Data";
    const bool data_folder_made = make_folder(services_, host(data_folder));
    std::string name = support::short_file_name(file);
    // Drops the last four characters: "war.cmp" gives "war", and a name shorter than four
    // characters becomes empty.
    name = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    const std::string default_folder = data_folder + "\\" + name;
    // The campaign's subfolder is made only when the Data folder itself exists.
    if (data_folder_made) make_folder(services_, host(default_folder));

    platform::FolderChooser chooser;
    chooser.owner = &frame_.main_window();
    chooser.title = prompts_.localized_text("#CHOOSE_EXPORT_FOLDER=");
    chooser.initial_folder = support::host_path(default_folder);
    chooser.new_folder_button = true;
    const std::optional<std::string> folder = platform::choose_folder(chooser);
    if (folder) {
        state_.set_import_export_path(*folder);
        dialogs_.modal_dialog("export_data_dialog").activate();
    }
    // The campaign's own folder stays only when it was chosen or holds
    // something.
    std::error_code e;
    const fs::path own = host(default_folder);
    // Removed only when it exists, is not the chosen folder (both compared in host form without
    // trailing slashes) and is empty; a cancelled chooser counts as not chosen, so an empty
    // Data\war left behind when the user picks another folder is removed here.
    if (fs::is_directory(own, e) && (!folder || folder_text(*folder) != folder_text(default_folder)) &&
        empty_folder(own))
        fs::remove(own, e);
}

}  // namespace editing
