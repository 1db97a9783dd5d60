// The exact texts that script checks leave in `last_error_string`, and the
// progress texts of the status bar. Every kind builds its texts from these,
// so that one wording is written once.
//
// A block error is: event prefix, block number, ")\t", message, "\t" (no
// second tab when the message already ends in one). Every
// message begins with "\n\n". A brace error begins with the file's short name
// instead of the prefix and block number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace scripts::messages {

// The frame of an error.
std::string block_error(std::string_view event_prefix, std::int32_t block, std::string_view message);
std::string brace_error_at_line(std::string_view short_name, std::int32_t line, bool found_opening);
std::string brace_error_at_end(std::string_view short_name);

// The key without its final "=": "#SIZE" for "#SIZE=".
std::string_view short_key(std::string_view key);

// Messages shared by every kind.
std::string could_not_find(std::string_view key);
std::string not_a_valid_number(std::string_view key);
std::string invalid_value(std::string_view key);  // a number out of its range
// "\n\nInvalid " key " " text detail: a value of the wrong form or outside
// the map or the campaign. The key keeps its "=".
std::string invalid_entry(std::string_view key, std::string_view text, std::string_view detail);

// Format texts: what follows the value in the message of a failed format.
// ";  expected format ", the key, " x,y".
std::string expected_position(std::string_view key);
inline constexpr std::string_view expected_date = ";  expected format #DATE=yyyy/mm/dd";
inline constexpr std::string_view expected_global_variable = ";  expected format #GV=v[min,max]";
inline constexpr std::string_view expected_link = ";  expected format #LINK=decision[flag]";
inline constexpr std::string_view expected_variable_condition =
    "\nExpected format #VARIABLE_CONDITION= country_id [political_alignment, mobilization%] [surrendered_flag]";
inline constexpr std::string_view expected_tactical_condition =
    "\nExpected format #TACTICAL_CONDITION= x,y [tactical_id]";
// "\nExpected format ", the key, " x,y [min_range, max_range] [min_units, max_units] [alignment]".
std::string expected_area_condition(std::string_view key);

// Details of the value checks.
inline constexpr std::string_view out_of_map_range = ";  out of map range";
inline constexpr std::string_view must_be_land_tile = ";  must be a valid land tile";
inline constexpr std::string_view must_be_land_or_coastal_tile = ";  must be a valid land or coastal tile";
inline constexpr std::string_view invalid_country_id = ";  invalid country_id value";
inline constexpr std::string_view invalid_political_alignment = ";  invalid political_alignment value";
inline constexpr std::string_view invalid_mobilization = ";  invalid mobilization%;  expected range [0, 100]";
inline constexpr std::string_view invalid_surrendered_flag = ";  invalid surrendered_flag;  expected range [0, 1]";
inline constexpr std::string_view invalid_tactical_id = ";  invalid tactical_id";
inline constexpr std::string_view map_resource_not_found = ";  map resource not found";
inline constexpr std::string_view resource_port_village_city_capital_fortress =
    ";  resource must be: port, village, city, capital, fortress";
inline constexpr std::string_view resource_village_city_capital_fortress =
    ";  resource must be: village, city, capital, fortress";
inline constexpr std::string_view invalid_alignment = ";  invalid alignment value";
inline constexpr std::string_view invalid_plain_value = ";  invalid value";
inline constexpr std::string_view cannot_be_resource_position = ";  cannot be a resource position";
inline constexpr std::string_view invalid_edge_combination = "\n\nInvalid #EDGE= combination of values";

// The event kinds' texts.
// ";  expected format ", the date key, "yyyy/mm/dd".
std::string expected_date_of(std::string_view key);
inline constexpr std::string_view must_be_a_land_tile = ";  must be a LAND tile";
inline constexpr std::string_view cannot_be_a_capital = ";  cannot be a capital";
// The territory kind names the key twice.
inline constexpr std::string_view invalid_country_id_twice = "\n\nInvalid #COUNTRY_ID value.  #COUNTRY_ID value";
// The annexed country: no "=" and no value before the reason.
inline constexpr std::string_view must_be_inactive_minor = "\n\nInvalid #COUNTRY_ID must be an inactive minor";
inline constexpr std::string_view must_have_capital = "\n\nInvalid #COUNTRY_ID must have a capital";

// Progress text of status bar part 0: the localised title, the operation and
// a line or block number.
enum class Operation { verify, extract };
std::string progress(std::string_view title, Operation operation, std::int32_t number);

// Details of the sea plans' position checks. The two that end in a tab close
// the message themselves: block_error adds no tab after them.
inline constexpr std::string_view resource_near_coast = ";  resource must be: <= 3 tiles from coast";
inline constexpr std::string_view must_be_sea_tile = ";  must be a sea tile \t";
inline constexpr std::string_view cannot_be_map_resource = ";  cannot be map resource";
inline constexpr std::string_view coastal_near_goal = ";  coastal position must be: <= 3 tiles from goal position";
inline constexpr std::string_view resource_port = ";  resource must be: port";
inline constexpr std::string_view must_be_sea_or_coastal_tile = ";  must be a sea or coastal tile \t";
inline constexpr std::string_view must_be_coastal_tile = ";  must be a valid coastal tile";

// Texts of the AI purchase and research plans' "percent [max]" tables, built
// from the key and the name of the maximum ("max_units", "max_chits"):
// "\nExpected format ", the key, " % [", the name, "]";
std::string expected_percent_max(std::string_view key, std::string_view max_name);
// "\n\nInvalid ", the short key, " ", the value, " % value;  expected range [0, 100]";
std::string invalid_percent(std::string_view key, std::string_view value);
// "\n\nInvalid ", the short key, " ", the value, " [", the name, "];  expected >= 0".
std::string invalid_max(std::string_view key, std::string_view value, std::string_view max_name);
// Details of the AI purchase plans. The destination's text names the city
// alone although a capital is accepted too.
inline constexpr std::string_view must_be_city = ";  must be either a city";
inline constexpr std::string_view resource_port_city_capital_fortress =
    ";  resource must be: port, city, capital, fortress";
// The condition texts of the later event kinds.
inline constexpr std::string_view expected_condition_position =
    "\nExpected format #CONDITION_POSITION= x,y [min_range, max_range] [min_units, max_units] [alignment] "
    "[aligned_country_id]";
inline constexpr std::string_view expected_belligerence_condition =
    "\nExpected format #BELLIGERENCE_CONDITION= [country_id1, country_id2]";
inline constexpr std::string_view invalid_aligned_country_id = ";  invalid aligned_country_id value";
inline constexpr std::string_view invalid_country_id1 = ";  invalid country_id1 value";
inline constexpr std::string_view invalid_country_id2 = ";  invalid country_id2 value";
// "\n\nInvalid ", the key, " value;  must be 0 for a minor #COUNTRY_ID": the
// word "value" stands where a value would.
std::string must_be_zero_for_minor(std::string_view key);

}  // namespace scripts::messages

namespace scripts::messages {

// The mobilization form of the event kinds. Its format message has no blank
// between the key and the value; its range messages have one.
inline constexpr std::string_view invalid_mobilization_lead_in = "\n\nInvalid #MOBILIZATION=";
inline constexpr std::string_view expected_mobilization =
    "\nExpected format #MOBILIZATION= [min%, max%] [political_direction]";
inline constexpr std::string_view invalid_min_percent = ";  invalid min% value;  expected >= 0";
inline constexpr std::string_view invalid_max_percent = ";  invalid max% value;  expected <= 200";
inline constexpr std::string_view invalid_political_direction = ";  invalid political_direction value";

}  // namespace scripts::messages
