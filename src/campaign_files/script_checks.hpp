// The checks and reloads of a campaign's scripts before it is stored: every
// script file of a family must be in the campaign's script folder, and every
// file whose modification time differs from its kind's date stamp is checked
// by its kind and loaded into the campaign, its stamp taking the file's time.
// A file whose time equals its stamp is neither checked nor read.
//
// All of them work on the campaign of the host (`host.campaign()`), in the
// script folders of the campaign folder of `file_name`, and walk the kinds of
// the registry. Each ends by emptying the host's progress text, also when it
// fails.
//
// A file that cannot be read, or a failure inside a kind, leaves the routine
// by an exception (support::Failure for a file); kinds handled before it
// stay as they were handled. The caller reports it under the routine's name.
#pragma once

#include <string>

#include "campaign_files/campaign_folders.hpp"
#include "scripts/frame/host.hpp"
#include "scripts/frame/kind_registry.hpp"
#include "scripts/script_kinds.hpp"

namespace campaign_files {

// The script folder of a family: the campaign folder of the file name, then
// "Scripts\AI\" or "Scripts\Events\".
std::string script_folder(const CampaignFolders& folders, const std::string& file_name, scripts::ScriptFamily family);

// Whether every kind of the family passes, walking the kinds by id and
// stopping at the first that does not: a changed file that passes is loaded
// and its stamp set; the failing kind (a missing file, or a changed file that
// fails its check) gets stamp 0 and keeps its list; the kinds after it are
// not looked at.
bool ai_script_integrity_verified(scripts::ScriptHost& host, const CampaignFolders& folders,
                                  const std::string& file_name,
                                  const scripts::KindRegistry& kinds = scripts::script_kinds());
bool event_script_integrity_verified(scripts::ScriptHost& host, const CampaignFolders& folders,
                                     const std::string& file_name,
                                     const scripts::KindRegistry& kinds = scripts::script_kinds());

// Loads every changed file of the family without checking it, and sets every
// stamp to its file's time. Meant to follow two checks that passed; a file
// that is missing by now is a failure.
void reload_ai_scripts(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
                       const scripts::KindRegistry& kinds = scripts::script_kinds());
void reload_event_scripts(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
                          const scripts::KindRegistry& kinds = scripts::script_kinds());

// Walks every kind of the family: a changed file that passes its check is
// loaded and its stamp set; a kind whose changed file fails, or whose file is
// missing, has its list emptied and stamp 0, without a word (the user chose
// to save anyway). The file stays as it is, so the next check finds the
// error again.
void reload_and_wipe_out_problem_ai_scripts(scripts::ScriptHost& host, const CampaignFolders& folders,
                                            const std::string& file_name,
                                            const scripts::KindRegistry& kinds = scripts::script_kinds());
void reload_and_wipe_out_problem_event_scripts(scripts::ScriptHost& host, const CampaignFolders& folders,
                                               const std::string& file_name,
                                               const scripts::KindRegistry& kinds = scripts::script_kinds());

}  // namespace campaign_files
