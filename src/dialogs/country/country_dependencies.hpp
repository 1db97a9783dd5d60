// How the countries of a campaign depend on one another (who occupies whom,
// who is whose parent, who is at war with whom), and the releases and
// restorations the country data dialog makes when a tie ends. Plain
// functions over the live records, so the dialog and its tests call the same
// code. Lists are country ids in the order they were found.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/game.hpp"
#include "model/records/campaign.hpp"

namespace dialogs {

using CountryIds = std::vector<std::int32_t>;

// The majors of each side that are fully mobilised.
std::int32_t number_of_axis_majors(const model::CAMPAIGN& campaign);
std::int32_t number_of_allied_majors(const model::CAMPAIGN& campaign);

// Who is at war with the major x: its own entries at 100, then the minors
// with an entry at 100 for x. Empty for a country that is not a major.
CountryIds belligerence_dependancy_list(const model::CAMPAIGN& campaign, std::int32_t x);
// The minors whose parent is the major x and that have any entry at 100.
CountryIds minor_belligerence_dependancy_list(const model::CAMPAIGN& campaign, std::int32_t x);
CountryIds occupier_dependancy_list(const model::CAMPAIGN& campaign, std::int32_t x, bool without_annexed,
                                    bool without_minors);
// Every other country whose parent of any kind is x.
CountryIds parent_dependancy_list(const model::CAMPAIGN& campaign, std::int32_t x);
// Whether a war between a and b is already recorded, directly or through a's
// parent; the entries' values do not matter.
bool has_belligerence_entry(const model::CAMPAIGN& campaign, std::int32_t a, std::int32_t b);

void reset_occupier_dependancy_list(model::CAMPAIGN& campaign, std::int32_t x, bool without_annexed,
                                    bool without_minors);
void reset_parent_dependancy_list(model::CAMPAIGN& campaign, std::int32_t x);
void reset_belligerence_dependancy_list(model::CAMPAIGN& campaign, std::int32_t x, const CountryIds& countries);
void restore_belligerence_dependancy_list(model::CAMPAIGN& campaign, std::int32_t x, const CountryIds& countries);
// Brings every belligerence list in line with the alignments, mobilisation
// and annexation of all countries.
void reset_belligerence_lists(model::CAMPAIGN& campaign, const engine::GAME& game);

}  // namespace dialogs
