// The script files of one family (AI or event) of the open campaign against
// the campaign's date stamps of that family. Whatever checks and loads
// scripts by their stamps (the checks before a save, the script dialogs'
// activation, Update and Update All) runs each kind through `check`, so the
// stamp rules live here and nowhere else:
//
//   - a kind whose file is not in the folder gets stamp 0: its records can
//     no longer be trusted, and a file that comes back with its old time is
//     read again;
//   - a file whose time equals its stamp is not read (unless the caller
//     asks for every file);
//   - a file that fails its check gets stamp 0;
//   - a file that passes is loaded and gets the time read before the check,
//     so that an edit saved while the check ran is read the next time.
//
// The folder is listed once, when the object is made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "campaign_files/campaign_folders.hpp"
#include "model/containers/array.hpp"
#include "scripts/frame/host.hpp"
#include "scripts/frame/kind_registry.hpp"

namespace campaign_files {

// Which files `check` reads.
enum class Reading {
    // Files changed since their stamp (the checks before a save).
    changed,
    // Files changed since their stamp; a stamp of 0 with the file present
    // marks the kind broken without reading it (the script dialogs'
    // activation: such a kind waits for Update or Update All).
    changed_unless_unstamped,
    // Every file, whatever its stamp (Update and Update All).
    every,
};

enum class KindOutcome {
    missing,    // no file: stamp 0
    unchanged,  // the file's time equals the stamp: not read, stamp kept
    loaded,     // checked and loaded: stamp = the file's time
    broken,     // failed its check (or unstamped, see Reading): stamp 0
};

struct KindCheck {
    KindOutcome outcome = KindOutcome::missing;
    // The first error of a file that failed its check.
    std::optional<std::string> error;

    // Whether the campaign's records of the kind stand for its file.
    bool sound() const {
        return outcome == KindOutcome::unchanged || outcome == KindOutcome::loaded;
    }
};

class FamilyScripts {
public:
    // The family's script folder of the campaign file `file_name`, listed
    // now, and the stamps of the host's campaign. A campaign without stamps
    // is a failure.
    FamilyScripts(scripts::ScriptHost& host, const CampaignFolders& folders, const std::string& file_name,
                  scripts::ScriptFamily family);

    const std::string& folder() const { return folder_; }
    std::string path(const scripts::RegisteredKind& k) const { return folder_ + std::string(k.file_name); }
    // Whether the folder holds the kind's file under exactly its name.
    bool has_file(const scripts::RegisteredKind& k) const;
    // The file's modification time; a file that cannot be found is a failure.
    std::int32_t time_of(const scripts::RegisteredKind& k) const;

    std::int32_t stamp(const scripts::RegisteredKind& k) const;
    void set_stamp(const scripts::RegisteredKind& k, std::int32_t value);

    // The kind's file checked and loaded by the rules above. A file that
    // cannot be read, or a failure inside the kind, throws.
    KindCheck check(const scripts::RegisteredKind& k, Reading reading);
    // Loads the file without checking it (after checks that passed).
    void extract(const scripts::RegisteredKind& k);
    // Empties the kind's list in the campaign and sets its stamp to 0.
    void wipe_out(const scripts::RegisteredKind& k);

private:
    scripts::ScriptHost& host_;
    std::string folder_;
    std::vector<std::string> entries_;
    model::ARRAY<std::int32_t>* stamps_ = nullptr;
};

}  // namespace campaign_files
