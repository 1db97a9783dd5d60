/*
 * Checks and applies the campaign.ini switches of a campaign folder, and looks up protected file
 * names in editor.ini. Applying the switches points program bitmaps at the folder's own .bmp files
 * and overlays the texts with its localization.txt. The routines that take a context run inside
 * guarded, so a thrown std::exception is logged under their name and the program continues.
 */
#include "campaign_files/customizations.hpp"

#include "texts/campaign_settings_text.hpp"
#include "support/files.hpp"
#include "texts/text_directory_file_support.hpp"

namespace campaign_files {

namespace {

constexpr std::string_view protected_key = "#PROTECTED=";

// The folder's last component between separators: "\_Spring\" of
// "...\Campaigns\_Spring\".
std::string last_component_with_separators(const std::string& folder) {
    // Drops the trailing separator so that find_last_of lands on the separator before the name.
    // The answer uses backslashes even when the folder used slashes. A folder without any
    // separator is used whole.
    const std::string without_end = folder.substr(0, folder.size() - 1);
    const auto separator = without_end.find_last_of("\\/");
    const std::string name = separator == std::string::npos ? without_end : without_end.substr(separator + 1);
    return "\\" + name + "\\";
}

void customize_bitmaps(const CampaignFilesContext& context, texts::TitleAndBitmapPath& bitmaps,
                       const std::string& campaign_folder) {
    const std::string bitmap_folder = campaign_folder + "Bitmaps";
    // A campaign without a Bitmaps subfolder keeps every program bitmap.
    if (!folder_exists(bitmap_folder)) return;
    const std::string prefix =
        context.folders.campaigns_folder_name() + last_component_with_separators(campaign_folder) + "Bitmaps\\";
    // The ".bmp" match is case-sensitive, so a file named "MAP.BMP" is passed over.
    for (const std::string& entry : folder_entries(bitmap_folder))
        if (entry.size() >= 4 && entry.ends_with(".bmp")) bitmaps.replace_bitmap_path(entry, prefix + entry);
}

}  // namespace

void set_customizations(const CampaignFilesContext& context, texts::TitleAndBitmapPath& bitmaps,
                        const std::string& campaign_folder) {
    guarded(context.log, "set_customizations", [&] {
        const std::string ini = campaign_folder + "campaign.ini";
        texts::CAMPAIGN_SETTINGS_TEXT settings;
        std::string problem;
        // A missing file and a failed verification both end in the same warning. The settings are
        // loaded only after verification passes.
        if (!file_exists(ini))
            problem = support::short_file_name(ini) + ":  Could not find " + support::host_path(ini);
        else if (!settings.settings_text_verified(ini))
            problem = settings.last_settings_text_error_string();
        if (!problem.empty()) {
            const auto& texts = context.texts;
            context.host.message_box(texts.localized_text("#WARNING=") + ":  " + problem + "\t" + "\n\n" +
                                         texts.localized_text("#NO_CUSTOMIZATION=") + "\t",
                                     texts.localized_text("#EDITOR_TITLE="), box::ok_warning);
            return;
        }
        settings.load_settings_text(ini);
        if (settings.setting_integer("#CUSTOM_BITMAPS=") == 1) customize_bitmaps(context, bitmaps, campaign_folder);
        const std::string localization = campaign_folder + "localization.txt";
        // A missing localization.txt is skipped silently, even with the switch on.
        if (settings.setting_integer("#CUSTOM_LOCALIZATION=") == 1 && file_exists(localization))
            context.texts.set_custom_localization_text(localization);
    });
}

bool protected_name(const CampaignFolders& folders, const std::string& file_name) {
    const std::string name = support::short_file_name(file_name);
    // editor.ini is read afresh on every call.
    for (const std::string& line :
         texts::TEXT_DIRECTORY_FILE_SUPPORT::file_lines(folders.execution_path() + "editor.ini")) {
        const auto key = line.find(protected_key);
        if (key == std::string::npos) continue;
        // The name is the text after the key, however the line begins.
        if (texts::trimmed_text_of_line(std::string_view(line).substr(key), protected_key) == name) return true;
    }
    return false;
}

bool protected_name(const CampaignFilesContext& context, const std::string& file_name) {
    bool result = false;
    // result stays false when the lookup throws and the failure is logged.
    guarded(context.log, "protected_name", [&] { result = protected_name(context.folders, file_name); });
    return result;
}

}  // namespace campaign_files
