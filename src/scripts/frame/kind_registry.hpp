// The registry of script kinds: every AI kind (ids 0 to 10) and every event
// kind (ids 0 to 19) with its file, the localised title of its progress text
// and the campaign list its records go to, and the kind's table once the
// kind is built. Whatever walks all kinds (the checks on save, the reloads)
// walks this registry, so a kind that gets built is handled everywhere by
// registering it once.
//
// The frame knows no kind: each kind's code adds its table (see
// scripts/script_kinds.hpp for the program's registry).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/frame/kind.hpp"

namespace model {
class CAMPAIGN;
}

namespace scripts {

struct RegisteredKind {
    ScriptFamily family = ScriptFamily::ai;
    std::int32_t id = 0;          // script id: the index into its family's stamp array
    std::string_view file_name;   // "garrison.txt"
    std::string_view title_key;   // "#SCRIPT_GARRISON="
    // Empties the campaign's list of the kind, keeping the list itself (a
    // campaign without the list is left as it is).
    void (*wipe_out_list)(model::CAMPAIGN&) = nullptr;
    // The kind's table, or none while the kind is not built.
    const ScriptKind* kind = nullptr;
    // The names of the records in the campaign's list of the kind, in list
    // order (none for a campaign without the list).
    std::vector<std::string> (*record_names)(const model::CAMPAIGN&) = nullptr;

    bool built() const { return kind != nullptr; }
};

class KindRegistry {
public:
    // Every kind of both families, none built yet.
    KindRegistry();

    // Makes the kind built. A table whose family and id name no kind, whose
    // file or title differ from the kind's, or a kind registered twice is a
    // fault of the program and throws std::logic_error.
    void add(const ScriptKind& kind);

    // The kinds of a family, by id.
    std::span<const RegisteredKind> family(ScriptFamily family) const;
    const RegisteredKind& kind(ScriptFamily family, std::int32_t id) const;

private:
    std::vector<RegisteredKind> ai_;
    std::vector<RegisteredKind> event_;
};

// The folder of a family inside a campaign folder: "Scripts\AI\" or
// "Scripts\Events\".
std::string_view family_folder(ScriptFamily family);

}  // namespace scripts
