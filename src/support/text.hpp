// Small text helpers that every reader of the editor's text files needs.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace support {

// The white space that the text files ignore around values.
constexpr bool is_white(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

// The text without white space at either end.
constexpr std::string_view trim(std::string_view text) {
    while (!text.empty() && is_white(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_white(text.back())) text.remove_suffix(1);
    return text;
}

// A whole 32-bit number and nothing else (an optional sign, then digits),
// or none.
inline std::optional<std::int32_t> whole_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::size_t first = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (first == text.size()) return std::nullopt;
    for (std::size_t k = first; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    const std::string digits(text);
    errno = 0;
    const long long v = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

}  // namespace support
