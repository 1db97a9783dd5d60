#include "campaign_files/script_checks.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "model/campaign.hpp"
#include "scripts/frame/engine.hpp"
#include "support/failure.hpp"

namespace campaign_files {

namespace {

using scripts::RegisteredKind;
using scripts::ScriptFamily;

// One walk over the kinds of a family: the script folder listed once and the
// campaign's stamps of the family.
class FamilyWalk {
public:
    FamilyWalk(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
               ScriptFamily family)
        : host_(host), folder_(script_folder(folders, file_name, family)), entries_(folder_entries(folder_)) {
        model::CAMPAIGN& campaign = host.campaign();
        stamps_ = family == ScriptFamily::ai ? campaign.ai_script_stamp_array().get()
                                             : campaign.event_script_stamp_array().get();
        if (!stamps_) throw support::Failure("the campaign has no script date stamps");
    }
    std::string path(const RegisteredKind& k) const { return folder_ + std::string(k.file_name); }

    // Whether the folder holds the kind's file under exactly its name.
    bool has_file(const RegisteredKind& k) const {
        return std::find(entries_.begin(), entries_.end(), k.file_name) != entries_.end();
    }
    // The file's modification time; a file that cannot be found is a failure.
    std::int32_t time_of(const RegisteredKind& k) const {
        if (const std::optional<std::int32_t> t = file_modification_time(path(k))) return *t;
        throw support::Failure("the script file " + path(k) + " cannot be opened");
    }

    std::int32_t stamp(const RegisteredKind& k) const {
        return stamps_->valid_index(k.id) ? stamps_->item(k.id) : 0;
    }
    void set_stamp(const RegisteredKind& k, std::int32_t value) {
        if (stamps_->valid_index(k.id) && stamps_->item(k.id) != value) stamps_->put(value, k.id);
    }

    bool verify(const RegisteredKind& k) {
        std::optional<std::string> error;
        return scripts::verify_script(*k.kind, host_, path(k), error);
    }
    void extract(const RegisteredKind& k) { scripts::extract_script(*k.kind, host_, path(k)); }
    void wipe_out(const RegisteredKind& k) {
        k.wipe_out_list(host_.campaign());
        set_stamp(k, 0);
    }

private:
    scripts::ScriptHost& host_;
    std::string folder_;
    std::vector<std::string> entries_;
    model::ARRAY<std::int32_t>* stamps_ = nullptr;
};

bool integrity_verified(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
                        const scripts::KindRegistry& kinds, ScriptFamily family) {
    FamilyWalk walk(host, folders, file_name, family);
    for (const RegisteredKind& k : kinds.family(family)) {
        if (!walk.has_file(k)) {
            walk.set_stamp(k, 0);
            return false;
        }
        if (!k.built()) continue;
        const std::int32_t t = walk.time_of(k);
        if (t == walk.stamp(k)) continue;
        if (!walk.verify(k)) {
            walk.set_stamp(k, 0);
            return false;
        }
        walk.extract(k);
        walk.set_stamp(k, t);
    }
    return true;
}

void reload(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
            const scripts::KindRegistry& kinds, ScriptFamily family) {
    FamilyWalk walk(host, folders, file_name, family);
    for (const RegisteredKind& k : kinds.family(family)) {
        if (!k.built()) continue;
        const std::int32_t t = walk.time_of(k);
        if (t != walk.stamp(k)) walk.extract(k);
        walk.set_stamp(k, t);
    }
}

void reload_and_wipe_out_problems(scripts::ScriptHost& host, const CampaignFolders& folders,
                                  const std::string& file_name, const scripts::KindRegistry& kinds,
                                  ScriptFamily family) {
    FamilyWalk walk(host, folders, file_name, family);
    for (const RegisteredKind& k : kinds.family(family)) {
        if (!walk.has_file(k)) {
            walk.wipe_out(k);
            continue;
        }
        if (!k.built()) continue;
        const std::int32_t t = walk.time_of(k);
        if (t == walk.stamp(k)) continue;
        if (!walk.verify(k)) {
            walk.wipe_out(k);
            continue;
        }
        walk.extract(k);
        walk.set_stamp(k, t);
    }
}

// Runs a walk; the progress text is emptied at its end, also when it fails.
template <class Walk>
auto progress_cleared(scripts::ScriptHost& host, Walk&& walk) {
    try {
        auto result = walk();
        host.show_progress("");
        return result;
    } catch (...) {
        host.show_progress("");
        throw;
    }
}

}  // namespace

std::string script_folder(const CampaignFolders& folders, const std::string& file_name, ScriptFamily family) {
    return folders.campaign_folder(file_name) + std::string(scripts::family_folder(family));
}

bool ai_script_integrity_verified(scripts::ScriptHost& host, const CampaignFolders& folders,
                                  const std::string& file_name, const scripts::KindRegistry& kinds) {
    return progress_cleared(host, [&] { return integrity_verified(host, folders, file_name, kinds, ScriptFamily::ai); });
}

bool event_script_integrity_verified(scripts::ScriptHost& host, const CampaignFolders& folders,
                                     const std::string& file_name, const scripts::KindRegistry& kinds) {
    return progress_cleared(host,
                            [&] { return integrity_verified(host, folders, file_name, kinds, ScriptFamily::event); });
}

void reload_ai_scripts(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
                       const scripts::KindRegistry& kinds) {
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
