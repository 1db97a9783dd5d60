// Which countries changed, while the country data dialog was open, in a way
// the map must follow: a snapshot of every country taken when the dialog
// opens, compared with the live records after it has closed.
#pragma once

#include <cstdint>
#include <vector>

#include "model/containers/array.hpp"
#include "model/records/campaign.hpp"

namespace dialogs {

using CountryArray = model::ARRAY<model::Ref<model::COUNTRY>>;

// A deep copy of the campaign's countries: later edits of the live records
// do not reach it.
model::Ref<CountryArray> original_country_array(const model::CAMPAIGN& campaign);

// The countries 1 to 65, ascending, whose mobilisation crossed 100, whose
// surrender, annexation or occupier changed, or whose parent changed while
// it is fully mobilised now. Empty without a snapshot.
std::vector<std::int32_t> set_update_list(const CountryArray* original, const model::CAMPAIGN& campaign);

}  // namespace dialogs
