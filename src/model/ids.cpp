/*
 * Holds the fixed English names for unit types and compass directions, and joins the names of the
 * directions set in an edge mask.
 */
#include "model/ids.hpp"

namespace model {

const std::array<std::string, 22>& unit_names() {
    static const std::array<std::string, 22> names = {
        "HQ",           "Corps",      "Army",     "Commando",         "Engineers",         "Paratroops",
        "Anti-Tank",    "Anti-Air",   "Artillery", "Rockets",         "Tank Group",        "Air Fleet",
        "Tactical Bombers", "Strategic Bombers", "Battleship", "Cruiser", "Destroyer",     "Carrier",
        "Sub",          "Partisans",  "Transport", "Amphibious Transport"};
    return names;
}

const DirectionNames& english_direction_names() {
    static const DirectionNames names = {"North", "North East", "East", "South East",
                                         "South", "South West", "West", "North West"};
    return names;
}

std::string joined_direction_names(std::int32_t mask, const DirectionNames& names) {
    std::string result;
    // Example: mask 5 (bits 0 and 2) gives "North + East"; mask 0 gives an empty string.
    for (int i = 0; i < 8; ++i) {
        if ((mask & (1 << i)) == 0) continue;
        // The separator goes only between names, never before the first.
        if (!result.empty()) result += " + ";
        result += names[static_cast<std::size_t>(i)];
    }
    return result;
}

}  // namespace model
