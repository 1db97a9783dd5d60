// What the campaign-file routines work with: the main window's services, its
// texts, its error log and the folders of the program.
#pragma once

#include <exception>
#include <string>

#include "campaign_files/campaign_files_host.hpp"
#include "campaign_files/campaign_folders.hpp"
#include "support/error_log_line.hpp"
#include "texts/localization_text.hpp"

namespace campaign_files {

struct CampaignFilesContext {
    CampaignFilesHost& host;
    // The texts in force (a campaign may overlay them with its own).
    texts::LOCALIZATION_TEXT& texts;
    support::ErrorReporter& log;
    const CampaignFolders& folders;
};

// Runs f; a failure inside it is written to the error log and shown under
// the routine's name, and the program goes on. Answers whether f completed.
template <class F>
bool guarded(support::ErrorReporter& log, const std::string& routine, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        log.log_error(routine, e.what());
    }
    return false;
}

}  // namespace campaign_files
