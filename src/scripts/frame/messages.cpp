/*
 * Builds the error and progress texts declared in the header by joining fixed pieces with the
 * keys, values and numbers the callers pass in. Each builder goes through `cat`, which sizes the
 * result once before appending. `not_a_valid_number`, `invalid_value`, `invalid_percent` and
 * `invalid_max` drop a final "=" from the key through `short_key`. `could_not_find`,
 * `invalid_entry`, `must_be_zero_for_minor` and the format builders keep the key as given.
 * `block_error` wraps a finished message with the event prefix and the block number.
 */
#include "scripts/frame/messages.hpp"

namespace scripts::messages {

namespace {
// Adds up the parts' sizes first so the result is allocated once. For example, {"a", "bc"}
// reserves 3 and yields "abc".
std::string cat(std::initializer_list<std::string_view> parts) {
    std::size_t n = 0;
    for (auto p : parts) n += p.size();
    std::string out;
    out.reserve(n);
    for (auto p : parts) out += p;
    return out;
}
}  // namespace

// The prefix is used as given and then ")\t" follows, so prefix "P", block 4 and message "\n\nx"
// give "P4)\t\n\nx\t".
std::string block_error(std::string_view event_prefix, std::int32_t block, std::string_view message) {
    // A detail that ends in its own tab (";  must be a sea tile \t") closes
    // the message itself.
    return cat({event_prefix, std::to_string(block), ")\t", message, message.ends_with('\t') ? "" : "\t"});
}

std::string brace_error_at_line(std::string_view name, std::int32_t line, bool found_opening) {
    // When found_opening is true, a "{" turned up where a "}" was due; when it is false, the
    // reverse happened.
    return cat({name, "\n\nLine(", std::to_string(line),
                found_opening ? "):  found {;  expected }" : "):  found };  expected {", "\t"});
}

std::string brace_error_at_end(std::string_view name) { return cat({name, "\n\n(End of File):  expected }", "\t"}); }

std::string_view short_key(std::string_view key) {
    // Removes at most one "=": "#SIZE==" becomes "#SIZE=", and an empty key stays empty.
    if (!key.empty() && key.back() == '=') key.remove_suffix(1);
    return key;
}

std::string could_not_find(std::string_view key) { return cat({"\n\nCould not find ", key}); }

std::string not_a_valid_number(std::string_view key) { return cat({"\n\n", short_key(key), " is not a valid number"}); }

std::string invalid_value(std::string_view key) { return cat({"\n\nInvalid ", short_key(key), " value"}); }

std::string invalid_entry(std::string_view key, std::string_view text, std::string_view detail) {
    return cat({"\n\nInvalid ", key, " ", text, detail});
}

std::string expected_position(std::string_view key) { return cat({";  expected format ", key, " x,y"}); }

std::string expected_area_condition(std::string_view key) {
    return cat({"\nExpected format ", key, " x,y [min_range, max_range] [min_units, max_units] [alignment]"});
}

// The key and "yyyy/mm/dd" are joined with no blank, so "#DATE=" gives ";  expected format
// #DATE=yyyy/mm/dd".
std::string expected_date_of(std::string_view key) { return cat({";  expected format ", key, "yyyy/mm/dd"}); }

std::string progress(std::string_view title, Operation operation, std::int32_t number) {
    // Any operation other than verify is written as EXTRACT.
    return cat({title, operation == Operation::verify ? "  (VERIFY):  " : "  (EXTRACT):  ", std::to_string(number)});
}

std::string expected_percent_max(std::string_view key, std::string_view max_name) {
    return cat({"\nExpected format ", key, " % [", max_name, "]"});
}

std::string invalid_percent(std::string_view key, std::string_view value) {
    return cat({"\n\nInvalid ", short_key(key), " ", value, " % value;  expected range [0, 100]"});
}

std::string invalid_max(std::string_view key, std::string_view value, std::string_view max_name) {
    return cat({"\n\nInvalid ", short_key(key), " ", value, " [", max_name, "];  expected >= 0"});
}

std::string must_be_zero_for_minor(std::string_view key) {
    return cat({"\n\nInvalid ", key, " value;  must be 0 for a minor #COUNTRY_ID"});
}

}  // namespace scripts::messages
