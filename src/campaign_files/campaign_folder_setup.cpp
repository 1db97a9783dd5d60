/*
 * Sets up campaign folders on disk: it writes a first campaign.ini, copies folders recursively,
 * and picks among the cases a save under a new name can meet. Every step that can throw is run
 * through guarded, which reports the failure under a routine name and answers false. This lets the
 * steps be chained with && so that they stop at the first failure. Script date stamps are set or
 * reset only as the last step of a path that succeeded, so any failure leaves them unchanged.
 */
#include "campaign_files/campaign_folder_setup.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "campaign_files/script_date_stamps.hpp"
#include "support/failure.hpp"
#include "support/files.hpp"

namespace campaign_files {

namespace {

// Only the entry name is lowercased; the constant is already lowercase, so "Thumbs.DB" matches.
// The size test comes first, so std::equal never reads past the constant.
bool is_thumbnail_cache(const std::string& name) {
    static constexpr std::string_view thumbs = "thumbs.db";
    return name.size() == thumbs.size() && std::equal(name.begin(), name.end(), thumbs.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// A real folder, not a link to one: a link could lead the copy round in a
// circle.
bool is_real_folder(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a link to a folder is not S_ISDIR here. Since file_exists
    // accepts regular files only, such a link is then skipped entirely.
    return ::lstat(support::host_path(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void set_campaign_ini_file(const std::string& folder) {
    const std::string file_name = folder + "campaign.ini";
    // An existing campaign.ini is left untouched, so its switches survive.
    if (file_exists(file_name)) return;
    std::string text;
    // Each line, the last one included, ends with CRLF.
    for (const char* line : initial_campaign_ini_lines) text += std::string(line) + "\r\n";
    support::write_file_replacing(file_name, text);
}

void recursive_directory_copy(CampaignFilesHost& host, const std::string& source, const std::string& target) {
    try {
        for (const std::string& name : folder_entries(source)) {
            const std::string from = source + "\\" + name;
            const std::string to = target + "\\" + name;
            // The status is shown before the skip test, so a thumbnail cache is also shown
            // briefly.
            host.set_status_text(support::host_path(from));
            if (is_thumbnail_cache(name)) continue;
            if (is_real_folder(from)) {
                // The target folder is made before recursing, because the copy into it expects it
                // to exist.
                if (!folder_exists(to)) create_folder(to);
                recursive_directory_copy(host, from, to);
            } else if (file_exists(from)) {
                // Read whole before the target is replaced, so that even a
                // file copied onto itself keeps its content.
                support::write_file_replacing(to, support::read_file_bytes(from));
            }
        }
    } catch (...) {
        // The status bar is cleared on failure too, and the exception is then rethrown for the
        // caller to report.
        host.set_status_text("");
        throw;
    }
    host.set_status_text("");
}

bool set_campaign_file_directory_structure(const CampaignFilesContext& context, model::CAMPAIGN& campaign,
                                           const std::string& new_file_name, const std::string& old_file_name) {
    const CampaignFolders& folders = context.folders;
    support::ErrorReporter& log = context.log;
    const std::string new_folder = folders.campaign_folder(new_file_name);  // ends with a backslash
    // Strips the trailing backslash, for example "...\_Title\" becomes "...\_Title", which is the
    // form the folder tests and create_folder are given.
    const std::string new_folder_path = new_folder.substr(0, new_folder.size() - 1);

    auto set_stamps = [&] {
        set_ai_date_stamps(campaign, folders, old_file_name, new_file_name);
        set_event_date_stamps(campaign, folders, old_file_name, new_file_name);
        return true;
    };
    auto reset_stamps = [&] {
        reset_ai_date_stamps(campaign);
        reset_event_date_stamps(campaign);
        return true;
    };
    auto ini = [&] { return guarded(log, "set_campaign_ini_file", [&] { set_campaign_ini_file(new_folder); }); };
    auto copy = [&](const std::string& source, const std::string& target) {
        return guarded(log, "recursive_directory_copy",
                       [&] { recursive_directory_copy(context.host, source, target); });
    };
    auto create = [&](const std::string& folder) {
        return guarded(log, "set_campaign_file_directory_structure", [&] { create_folder(folder); });
    };

    // The folder depends on the title only: two names of one title share it.
    if (!old_file_name.empty() && folders.campaign_folder(old_file_name) == new_folder) return set_stamps();

    if (old_file_name.empty()) {
        if (!folder_exists(new_folder_path)) {
            // The order is: folder, ini, Scripts, then the templates into Scripts.
            // Short-circuiting stops at the first failure and leaves the stamps untouched.
            if (!create(new_folder_path) || !ini() || !create(new_folder + "Scripts") ||
                !copy(folders.templates_folder(), new_folder + "Scripts"))
                return false;
        } else if (!ini()) {
            return false;
        }
        return reset_stamps();
    }

    const std::string old_folder = folders.campaign_folder(old_file_name);
    const std::string old_folder_path = old_folder.substr(0, old_folder.size() - 1);
    if (folder_exists(new_folder_path)) {
        const int answer = context.host.message_box(
            context.texts.localized_text("#CAMPAIGN_SUBDIRECTORY_OVERWRITE_WARNING=") + "\t\n",
            context.texts.localized_text("#EDITOR_TITLE="), box::yes_no_warning);
        // Any answer other than Yes copies nothing. The existing new folder still gets an ini if
        // it has none, and the stamps are reset.
        if (answer != box::yes) return ini() && reset_stamps();
    } else if (!create(new_folder_path)) {
        return false;
    }
    // The old folder is copied into the new one first, then the ini is added if the old folder had
    // none, and only then are the stamps carried over.
    return copy(old_folder_path, new_folder_path) && ini() && set_stamps();
}

}  // namespace campaign_files
