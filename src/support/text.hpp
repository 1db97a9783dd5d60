// Small text helpers that every reader of the editor's text files needs.
#pragma once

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

}  // namespace support
