// The registry of script kinds: the AI kinds (ids 0 to 10) and the event
// kinds (ids 0 to 19) registered in it, each with its table, its file, the
// localised title of its progress text and the campaign list its records go
// to. Whatever walks all kinds (the checks on save, the reloads) walks this
// registry, so a kind is handled everywhere by registering it once.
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
    // The kind's table (never null in a registry's kinds).
    const ScriptKind* kind = nullptr;
    // The names of the records in the campaign's list of the kind, in list
    // order (none for a campaign without the list).
    std::vector<std::string> (*record_names)(const model::CAMPAIGN&) = nullptr;
};

class KindRegistry {
public:
    // A registry with no kind registered yet.
    KindRegistry();

    // Registers a kind. A table whose family and id name no kind, whose file
    // or title differ from the kind's, or a kind registered twice is a fault
    // of the program and throws std::logic_error.
    void add(const ScriptKind& kind);

    // The registered kinds of a family, by id.
    std::span<const RegisteredKind> family(ScriptFamily family) const;
    // A registered kind; std::out_of_range when none of the family has the id.
    const RegisteredKind& kind(ScriptFamily family, std::int32_t id) const;

private:
    // Every kind of each family, by id, without its table.
    std::vector<RegisteredKind> ai_rows_;
    std::vector<RegisteredKind> event_rows_;
    // The registered kinds, by id.
    std::vector<RegisteredKind> ai_;
    std::vector<RegisteredKind> event_;
};

// The folder of a family inside a campaign folder: "Scripts\AI\" or
// "Scripts\Events\".
std::string_view family_folder(ScriptFamily family);

}  // namespace scripts
