/*
 * Builds the text of production queue lines: month names from their text keys, experience in "%g"
 * form, the arrival date in day-first or month-first order, and the whole line from an entry's
 * unit and date. Each part is appended only when the entry has it, so a missing unit or date
 * leaves the rest of the line in place.
 */
#include "dialogs/production/production_line.hpp"

#include <array>
#include <cstdio>

#include "model/ids.hpp"

namespace dialogs {

namespace {

constexpr std::int32_t carrier = model::UNIT_ID_CONSTANTS::carrier;

// Index 0 is January; production_date_text reads month m at index m - 1.
constexpr std::array<const char*, 12> month_keys = {"#JANUARY=", "#FEBRUARY=", "#MARCH=",     "#APRIL=",
                                                    "#MAY=",     "#JUNE=",     "#JULY=",      "#AUGUST=",
                                                    "#SEPTEMBER=", "#OCTOBER=", "#NOVEMBER=", "#DECEMBER="};

}  // namespace

std::string experience_text(float experience) {
    char text[64];
    // "%g" keeps at most six significant digits and drops trailing zeros: 1.5f gives "1.5" and
    // 2.0f gives "2".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(experience));
    return text;
}

std::vector<std::string> month_names(const std::function<std::string(std::string_view key)>& text) {
    std::vector<std::string> names;
    for (const char* key : month_keys) names.push_back(text(key));
    return names;
}

std::string production_date_text(const model::DATE& date, const std::vector<std::string>& month_names,
                                 double date_setting) {
    const std::int32_t m = date.month();
    // Month 0, 13 or any other month out of range gives an empty name, while the day and year are
    // still written.
    const std::string month =
        m >= 1 && static_cast<std::size_t>(m) <= month_names.size() ? month_names[static_cast<std::size_t>(m - 1)] : "";
    const std::string day = std::to_string(date.day()), year = std::to_string(date.year());
    // Truncated toward zero: 1.9 is day first, -0.5 is not.
    if (static_cast<long long>(date_setting) == 1) return day + ". " + month + " " + year;
    return month + " " + day + ", " + year;
}

std::string production_line(const model::PRODUCTION_STRUCT& entry, const std::vector<std::string>& unit_type_names,
                            const std::vector<std::string>& month_names, double date_setting) {
    std::string line;
    if (const model::UNIT* unit = entry.unit().get()) {
        const std::int32_t type = unit->id();
        // An unknown type leaves the line without a type name, but its values still follow.
        if (type >= 0 && static_cast<std::size_t>(type) < unit_type_names.size())
            line = unit_type_names[static_cast<std::size_t>(type)];
        const std::string strength = std::to_string(unit->strength());
        const std::string experience = experience_text(unit->experience());
        const auto* carrier_unit = dynamic_cast<const model::CARRIER*>(unit);
        // The aircraft strength is shown only when the type id is the carrier and the record
        // really is a CARRIER; otherwise the unit shows like any other.
        if (unit->id() == carrier && carrier_unit)
            line += " (" + std::to_string(carrier_unit->carrier_strength()) + "," + strength + "," + experience + ")";
        else
            line += " (" + strength + "," + experience + ")";
        if (entry.max_research())
            line += " (-,-,-)";
        else
            line += " (" + std::to_string(unit->level_1()) + "," + std::to_string(unit->level_2()) + "," +
                    std::to_string(unit->level_3()) + ")";
        const std::string name = unit->name();
        // Empty names add nothing, so an unnamed unit ends at its levels.
        if (!name.empty()) line += " (" + name + ")";
    }
    if (entry.date()) line += " -> " + production_date_text(*entry.date(), month_names, date_setting);
    return line;
}

}  // namespace dialogs
