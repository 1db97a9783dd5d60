// The line of one production queue entry: unit type, values, levels, name
// and arrival date, as the queue list shows it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/production_struct.hpp"

namespace dialogs {

// The month names of January to December, at indexes 0 to 11.
std::vector<std::string> month_names(const std::function<std::string(std::string_view key)>& text);

// An experience in its shortest form, as "%g" writes it: 0, 1.5, 2.25.
std::string experience_text(float experience);

// The date's text: day first ("1. September 1939") when the setting of
// "#INTERNATIONAL_DATE_FORMAT=", truncated toward zero, is 1; month first
// ("September 1, 1939") for any other value. A month outside 1 to 12 has an
// empty name.
std::string production_date_text(const model::DATE& date, const std::vector<std::string>& month_names,
                                 double date_setting);

// The entry's line (unit type names indexed by type), for example
//   "Corps (10,0) (1,2,0) -> 1. September 1939"
//   "Carrier (5,8,1.5) (-,-,-) (Able) -> September 1, 1939"
// A carrier shows its aircraft strength before its own; an entry that
// arrives at the highest researched levels shows dashes for them; an empty
// name is left out. An entry without a unit or a date shows what it has.
std::string production_line(const model::PRODUCTION_STRUCT& entry, const std::vector<std::string>& unit_type_names,
                            const std::vector<std::string>& month_names, double date_setting);

}  // namespace dialogs
