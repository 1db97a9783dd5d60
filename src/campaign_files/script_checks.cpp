/*
 * Carries out the public script checks and reloads with three private walks over one script
 * family's registered kinds. Each public routine runs its walk inside progress_cleared, which
 * empties the host's progress text when the walk returns or throws. Each walk builds its own
 * FamilyScripts for the host, folders, file name and family, then visits kinds.family(family) in
 * the registry's order. integrity_verified stops at the first kind whose check is not sound.
 * reload re-extracts only kinds whose file time differs from their stamp.
 * reload_and_wipe_out_problems wipes every unsound kind and carries on.
 */
#include "campaign_files/script_checks.hpp"

#include "campaign_files/family_scripts.hpp"

namespace campaign_files {

namespace {

using scripts::RegisteredKind;
using scripts::ScriptFamily;

bool integrity_verified(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
                        const scripts::KindRegistry& kinds, ScriptFamily family) {
    FamilyScripts walk(host, folders, file_name, family);
    for (const RegisteredKind& k : kinds.family(family))
        if (!walk.check(k, Reading::changed).sound()) return false;
    return true;
}

void reload(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
            const scripts::KindRegistry& kinds, ScriptFamily family) {
    FamilyScripts walk(host, folders, file_name, family);
    for (const RegisteredKind& k : kinds.family(family)) {
        // The time is read once and used both for the comparison and as the new stamp, so the
        // stored stamp is exactly the time that was compared. Example: stamp 0 and file time 5
        // means an extract, then stamp 5.
        const std::int32_t t = walk.time_of(k);
        if (t != walk.stamp(k)) walk.extract(k);
        // Runs for unchanged kinds too, where it rewrites the same value.
        walk.set_stamp(k, t);
    }
}

void reload_and_wipe_out_problems(scripts::ScriptHost& host, const CampaignFolders& folders,
                                  const std::string& file_name, const scripts::KindRegistry& kinds,
                                  ScriptFamily family) {
    FamilyScripts walk(host, folders, file_name, family);
    for (const RegisteredKind& k : kinds.family(family))
        if (!walk.check(k, Reading::changed).sound()) walk.wipe_out(k);
}

// Runs a walk; the progress text is emptied at its end, also when it fails.
template <class Walk>
auto progress_cleared(scripts::ScriptHost& host, Walk&& walk) {
    // The walk's result type is deduced, so walks that return nothing are wrapped in lambdas
    // returning true: `auto result` cannot hold void.
    try {
        auto result = walk();
        host.show_progress("");
        return result;
    } catch (...) {
        host.show_progress("");
        // A bare rethrow passes the original exception, with its type, on to the caller.
        throw;
    }
}

}  // namespace

std::string script_folder(const CampaignFolders& folders, const std::string& file_name, ScriptFamily family) {
    // Plain concatenation with no separator inserted between the two parts.
    return folders.campaign_folder(file_name) + std::string(scripts::family_folder(family));
}

bool ai_script_integrity_verified(scripts::ScriptHost& host, const CampaignFolders& folders,
                                  const std::string& file_name, const scripts::KindRegistry& kinds) {
    // The lambda captures by reference and runs synchronously inside progress_cleared, so the
    // arguments outlive it.
    return progress_cleared(host, [&] { return integrity_verified(host, folders, file_name, kinds, ScriptFamily::ai); });
}

bool event_script_integrity_verified(scripts::ScriptHost& host, const CampaignFolders& folders,
                                     const std::string& file_name, const scripts::KindRegistry& kinds) {
    return progress_cleared(host,
                            [&] { return integrity_verified(host, folders, file_name, kinds, ScriptFamily::event); });
}

void reload_ai_scripts(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
                       const scripts::KindRegistry& kinds) {
    // The true is only there to give progress_cleared a value and is discarded.
    progress_cleared(host, [&] {
        reload(host, folders, file_name, kinds, ScriptFamily::ai);
        return true;
    });
}

void reload_event_scripts(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
                          const scripts::KindRegistry& kinds) {
    progress_cleared(host, [&] {
        reload(host, folders, file_name, kinds, ScriptFamily::event);
        return true;
    });
}

void reload_and_wipe_out_problem_ai_scripts(scripts::ScriptHost& host, const CampaignFolders& folders,
                                            const std::string& file_name, const scripts::KindRegistry& kinds) {
    progress_cleared(host, [&] {
        reload_and_wipe_out_problems(host, folders, file_name, kinds, ScriptFamily::ai);
        return true;
    });
}

void reload_and_wipe_out_problem_event_scripts(scripts::ScriptHost& host, const CampaignFolders& folders,
                                               const std::string& file_name, const scripts::KindRegistry& kinds) {
    progress_cleared(host, [&] {
        reload_and_wipe_out_problems(host, folders, file_name, kinds, ScriptFamily::event);
        return true;
    });
}

}  // namespace campaign_files
