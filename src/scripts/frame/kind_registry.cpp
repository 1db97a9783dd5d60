/*
 * Keeps a fixed row for every AI and event script id, pairing its file name and title key with two
 * functions bound to one CAMPAIGN list through member-pointer templates. The constructor builds
 * these rows and leaves both registered lists empty. add checks a kind's table against the row of
 * its id and inserts a copy of that row, now carrying the table's address, into its family's list,
 * which is kept sorted by id. family and kind read only registered kinds, so an id with a row but
 * no added table is not found.
 */
#include "scripts/frame/kind_registry.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "model/records/campaign.hpp"
#include "texts/ai_script_id_constants.hpp"
#include "texts/event_script_id_constants.hpp"

namespace scripts {

namespace {

// list is a pointer to a CAMPAIGN member function; its result is tested before use, so a campaign
// without the list is skipped.
template <auto list>
void wipe_out(model::CAMPAIGN& campaign) {
    if (const auto& l = (campaign.*list)()) l->wipe_out();
}

template <auto list>
std::vector<std::string> names(const model::CAMPAIGN& campaign) {
    std::vector<std::string> result;
    // A null record still adds an empty name, so the names stay aligned with the list positions.
    if (const auto& l = (campaign.*list)())
        for (const auto& record : l->items()) result.push_back(record ? record->name() : std::string());
    return result;
}

using model::CAMPAIGN;

// Plain function pointers let the arrays be filled with template instances at static
// initialisation, without captures or heap state.
struct Row {
    std::string_view title_key;
    void (*wipe_out_list)(CAMPAIGN&);
    std::vector<std::string> (*record_names)(const CAMPAIGN&);
};

// The row of a kind: its title key and its campaign list.
template <auto list>
constexpr Row row(std::string_view title_key) {
    return {title_key, wipe_out<list>, names<list>};
}

// By id; the file names are the program's lists of script files.
const Row ai_rows[] = {
    row<&CAMPAIGN::master_garrison_event_list>("#SCRIPT_GARRISON="),
    row<&CAMPAIGN::master_fortification_event_list>("#SCRIPT_FORTIFICATION="),
    row<&CAMPAIGN::master_offensive_event_list>("#SCRIPT_OFFENSIVE="),
    row<&CAMPAIGN::master_amphibious_event_list>("#SCRIPT_AMPHIBIOUS="),
    row<&CAMPAIGN::master_transport_event_list>("#SCRIPT_TRANSPORT="),
    row<&CAMPAIGN::master_amphibious_minor_event_list>("#SCRIPT_AMPHIBIOUS_MINOR="),
    row<&CAMPAIGN::master_transport_minor_event_list>("#SCRIPT_TRANSPORT_MINOR="),
    row<&CAMPAIGN::master_fleet_event_list>("#SCRIPT_FLEET="),
    row<&CAMPAIGN::master_purchase_event_list>("#SCRIPT_PURCHASE="),
    row<&CAMPAIGN::master_diplomacy_event_list>("#SCRIPT_DIPLOMACY="),
    row<&CAMPAIGN::master_research_event_list>("#SCRIPT_RESEARCH="),
};

// Each row's place is its event script id (0 to 19), so this order must match
// event_script_file_names.
const Row event_rows[] = {
    row<&CAMPAIGN::convoy_event_list>("#SCRIPT_CONVOY="),
    row<&CAMPAIGN::resource_event_list>("#SCRIPT_RESOURCE="),
    row<&CAMPAIGN::supply_event_list>("#SCRIPT_SUPPLY="),
    row<&CAMPAIGN::strength_event_list>("#SCRIPT_STRENGTH="),
    row<&CAMPAIGN::unit_event_list>("#SCRIPT_UNIT="),
    row<&CAMPAIGN::free_unit_event_list>("#SCRIPT_FREE_UNIT="),
    row<&CAMPAIGN::partisan_event_list>("#SCRIPT_PARTISAN="),
    row<&CAMPAIGN::territory_event_list>("#SCRIPT_TERRITORY="),
    row<&CAMPAIGN::annexation_event_list>("#SCRIPT_ANNEXATION="),
    row<&CAMPAIGN::surrender_1_event_list>("#SCRIPT_SURRENDER_#1="),
    row<&CAMPAIGN::surrender_2_event_list>("#SCRIPT_SURRENDER_#2="),
    row<&CAMPAIGN::war_entry_event_list>("#SCRIPT_WAR_ENTRY="),
    row<&CAMPAIGN::mobilization_1_event_list>("#SCRIPT_MOBILIZATION_#1="),
    row<&CAMPAIGN::mobilization_2_event_list>("#SCRIPT_MOBILIZATION_#2="),
    row<&CAMPAIGN::mobilization_3_event_list>("#SCRIPT_MOBILIZATION_#3="),
    row<&CAMPAIGN::belligerence_event_list>("#SCRIPT_BELLIGERENCE="),
    // The loop kind fills the event list, not the campaign's loop circuits.
    row<&CAMPAIGN::loop_event_list>("#SCRIPT_LOOP="),
    row<&CAMPAIGN::victory_event_list>("#SCRIPT_VICTORY="),
    row<&CAMPAIGN::popup_event_list>("#SCRIPT_POPUP="),
    row<&CAMPAIGN::decision_event_list>("#SCRIPT_DECISION="),
};

template <std::size_t N, std::size_t M>
std::vector<RegisteredKind> family_of(ScriptFamily family, const Row (&rows)[N],
                                      const std::array<std::string_view, M>& file_names) {
    // A row added without a file name, or the reverse, fails to compile instead of pairing ids
    // with the wrong files.
    static_assert(N == M, "one row per script file");
    std::vector<RegisteredKind> kinds;
    for (std::size_t i = 0; i < N; ++i)
        kinds.push_back({family, static_cast<std::int32_t>(i), file_names[i], rows[i].title_key,
                         rows[i].wipe_out_list, nullptr, rows[i].record_names});
    return kinds;
}

}  // namespace

KindRegistry::KindRegistry()
    : ai_rows_(family_of(ScriptFamily::ai, ai_rows, texts::AI_SCRIPT_ID_CONSTANTS::ai_script_file_names)),
      event_rows_(
          family_of(ScriptFamily::event, event_rows, texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names)) {}

void KindRegistry::add(const ScriptKind& kind) {
    const std::vector<RegisteredKind>& rows = kind.family == ScriptFamily::ai ? ai_rows_ : event_rows_;
    std::vector<RegisteredKind>& kinds = kind.family == ScriptFamily::ai ? ai_ : event_;
    // The id must index an existing row, e.g. an AI table with script_id 11 against the 11 AI rows
    // throws.
    if (kind.script_id < 0 || static_cast<std::size_t>(kind.script_id) >= rows.size())
        throw std::logic_error(kind.class_name + " has a script id that names no kind");
    RegisteredKind entry = rows[static_cast<std::size_t>(kind.script_id)];
    // The file and title must match the row of the id, which catches a table given the wrong
    // script_id.
    if (entry.file_name != kind.file_name || entry.title_key != kind.title_key)
        throw std::logic_error(kind.class_name + " does not match the kind of its id");
    // lower_bound on id finds the sorted insertion place, e.g. with ids 0 and 2 registered, id 1
    // goes between them.
    const auto at = std::lower_bound(kinds.begin(), kinds.end(), entry.id,
                                     [](const RegisteredKind& k, std::int32_t id) { return k.id < id; });
    // An entry already at that place with the same id means the kind was added twice.
    if (at != kinds.end() && at->id == entry.id) throw std::logic_error(kind.class_name + " is registered twice");
    // Only the address of kind is kept, so the table must outlive the registry.
    entry.kind = &kind;
    kinds.insert(at, entry);
}

std::span<const RegisteredKind> KindRegistry::family(ScriptFamily family) const {
    return family == ScriptFamily::ai ? std::span<const RegisteredKind>(ai_) : std::span<const RegisteredKind>(event_);
}

// A linear search over registered kinds only, so an id that has a row but was never added throws
// std::out_of_range.
const RegisteredKind& KindRegistry::kind(ScriptFamily family, std::int32_t id) const {
    for (const RegisteredKind& k : this->family(family))
        if (k.id == id) return k;
    throw std::out_of_range("no script kind of that id");
}

std::string_view family_folder(ScriptFamily family) {
    return family == ScriptFamily::ai ? "Scripts\\AI\\" : "Scripts\\Events\\";
}

}  // namespace scripts
