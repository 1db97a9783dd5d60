// Where a campaign's folder lies. Every campaign file has a folder of its own
// under the program's campaigns folder, found by the title of the file name
// only: execution path + campaigns folder name + "\_" + title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace campaign_files {

// The title of a campaign file name: its part after the last separator
// without the last four characters (".cgn", or whatever they are); empty for
// a shorter name.
std::string campaign_title(std::string_view file_name);

class CampaignFolders {
public:
    // `execution_path` ends with a separator. `campaigns_folder_name` is the
    // text of "#CAMPAIGNS=" in the program's own texts, taken once at
    // start-up: a campaign's own texts never move the campaigns folder.
    // Throws support::Failure for a name that is refused.
    CampaignFolders(std::string execution_path, std::string campaigns_folder_name);

    // A name holding a path separator or ".." could lead the folders out of
    // the program's folder, and is refused.
    static bool campaigns_folder_name_accepted(std::string_view name);

    const std::string& execution_path() const { return execution_path_; }
    const std::string& campaigns_folder_name() const { return campaigns_folder_name_; }

    // The campaign folder of a title relative to the execution path:
    // campaigns folder name + "\_" + title.
    std::string relative_campaign_folder(std::string_view title) const;
    // The campaign folder of a campaign file, by its title, with the
    // execution path before it and a backslash after it.
    std::string campaign_folder(std::string_view file_name) const;
    // The program's script templates.
    std::string templates_folder() const { return execution_path_ + "Templates"; }

private:
    std::string execution_path_;
    std::string campaigns_folder_name_;
};

// --- the file system, by editor paths (backslashes allowed) -----------------

bool folder_exists(const std::string& path);
bool file_exists(const std::string& path);
// Creates the folder (and any missing folder above it); throws support::Failure
// when that is not possible.
void create_folder(const std::string& path);
// The names of the folder's entries in the order the file system gives them;
// none for a folder that does not exist or cannot be listed.
std::vector<std::string> folder_entries(const std::string& path);
// The last-modification time of a file in whole seconds since 1970 (UTC),
// taken as a 32-bit signed integer (its low 32 bits); none when the file
// cannot be found.
std::optional<std::int32_t> file_modification_time(const std::string& path);

}  // namespace campaign_files
