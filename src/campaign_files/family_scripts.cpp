/*
 * Each kind's stamp check runs in one order: `has_file` against the listing taken at construction,
 * then `time_of`, then `stamp`, then `verify_script`, and only after a pass `extract` and
 * `set_stamp`. The stamps array is fetched once from the host's campaign, so every object reads
 * and writes the campaign's stamps directly. Stamps are read and written by the kind's id.
 */
#include "campaign_files/family_scripts.hpp"

#include <algorithm>

#include "campaign_files/script_checks.hpp"
#include "model/records/campaign.hpp"
#include "scripts/frame/engine.hpp"
#include "support/failure.hpp"
#include "support/files.hpp"

namespace campaign_files {

using scripts::RegisteredKind;

FamilyScripts::FamilyScripts(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
                             scripts::ScriptFamily family)
    : host_(host), folder_(script_folder(folders, file_name, family)), entries_(folder_entries(folder_)) {
    model::CAMPAIGN& campaign = host.campaign();
    // Any family other than `ai` takes the event stamps.
    stamps_ = family == scripts::ScriptFamily::ai ? campaign.ai_script_stamp_array().get()
                                                  : campaign.event_script_stamp_array().get();
    if (!stamps_) throw support::Failure("the campaign has no script date stamps");
}

bool FamilyScripts::has_file(const RegisteredKind& k) const {
    // The listing is taken once, so a file added to the folder after construction is not seen
    // here.
    return std::find(entries_.begin(), entries_.end(), k.file_name) != entries_.end();
}

std::int32_t FamilyScripts::time_of(const RegisteredKind& k) const {
    if (const std::optional<std::int32_t> t = file_modification_time(path(k))) return *t;
    throw support::Failure("the script file " + support::host_path(path(k)) + " cannot be opened");
}

std::int32_t FamilyScripts::stamp(const RegisteredKind& k) const {
    // An id outside the stamps array reads as 0, the same as an unstamped kind.
    return stamps_->valid_index(k.id) ? stamps_->item(k.id) : 0;
}

void FamilyScripts::set_stamp(const RegisteredKind& k, std::int32_t value) {
    // Out-of-range ids are ignored, and a stamp equal to `value` is not written again.
    if (stamps_->valid_index(k.id) && stamps_->item(k.id) != value) stamps_->put(value, k.id);
}

KindCheck FamilyScripts::check(const RegisteredKind& k, Reading reading) {
    KindCheck result;
    if (!has_file(k)) {
        set_stamp(k, 0);
        result.outcome = KindOutcome::missing;
        return result;
    }
    // The time is read before the check: an edit saved meanwhile has a newer
    // time than the stamp set below, and is read the next time.
    const std::int32_t t = time_of(k);
    const std::int32_t s = stamp(k);
    // With `Reading::every`, a time equal to its stamp is still read again.
    if (reading != Reading::every && t == s) {
        result.outcome = KindOutcome::unchanged;
        return result;
    }
    // For example, a present file with stamp 0 is reported broken unread, and its stamp stays 0.
    if (reading == Reading::changed_unless_unstamped && s == 0) {
        result.outcome = KindOutcome::broken;
        return result;
    }
    // A failure leaves its message in `result.error` and zeroes the stamp, so the next check reads
    // the file again.
    if (!scripts::verify_script(*k.kind, host_, path(k), result.error)) {
        set_stamp(k, 0);
        result.outcome = KindOutcome::broken;
        return result;
    }
    extract(k);
    set_stamp(k, t);
    result.outcome = KindOutcome::loaded;
    return result;
}

void FamilyScripts::extract(const RegisteredKind& k) { scripts::extract_script(*k.kind, host_, path(k)); }

void FamilyScripts::wipe_out(const RegisteredKind& k) {
    k.wipe_out_list(host_.campaign());
    set_stamp(k, 0);
}

}  // namespace campaign_files
