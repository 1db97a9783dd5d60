/*
 * Parses the generator's key-line data into entries, checks them against the editor's key list and
 * renders localization.txt from them. make_texts calls read_text_table, then text_table_problem,
 * and only when that returns an empty string goes on to localization_file_text and text_of.
 */
#include "common/text_table.hpp"

#include <algorithm>
#include <stdexcept>

#include "texts/localization_keys.hpp"
#include "support/text.hpp"

namespace tools {

namespace {

using support::trim;

}  // namespace

std::vector<TextEntry> read_text_table(std::string_view data) {
    std::vector<TextEntry> entries;
    int number = 0;
    while (!data.empty()) {
        const auto end = data.find('\n');
        std::string_view line = data.substr(0, end);
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 1);
        ++number;
        // Data saved with carriage-return line-feed ends reads the same as data with line feeds.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Skipped lines still advance the line number, so messages match the data file; the "//"
        // test looks at the untrimmed line, so an indented note is read as a key line and throws.
        if (trim(line).empty() || line.starts_with("//")) continue;
        const auto equals = line.find('=');
        if (!line.starts_with('#') || equals == std::string_view::npos)
            throw std::runtime_error("line " + std::to_string(number) + " does not begin with a key");
        // The key keeps its equals sign, matching the editor's key list: "#OK=  OK " gives key
        // "#OK=", text "OK".
        entries.push_back({std::string(line.substr(0, equals + 1)), std::string(trim(line.substr(equals + 1))), number});
    }
    return entries;
}

std::string text_table_problem(const std::vector<TextEntry>& entries) {
    // Each key once, at its first place: a key that stands twice in the
    // list is served by one line.
    std::vector<std::string_view> expected;
    // Duplicates are dropped at their later places, so the expected order follows each key's first
    // appearance in the list.
    for (std::string_view key : texts::localization_keys())
        if (std::find(expected.begin(), expected.end(), key) == expected.end()) expected.push_back(key);

    // Runs to the longer of the two lists, so data that is one short reports the first missing key
    // and data that is one long reports the first extra.
    for (std::size_t i = 0; i < entries.size() || i < expected.size(); ++i) {
        if (i >= entries.size()) return "the data ends before key " + std::string(expected[i]);
        const TextEntry& e = entries[i];
        const std::string where = "line " + std::to_string(e.line) + ": ";
        if (i >= expected.size()) return where + "more keys than the editor knows (" + e.key + ")";
        if (e.key != expected[i])
            return where + "expected " + std::string(expected[i]) + " but found " + e.key;
        if (e.text.find('#') != std::string::npos) return where + "the text of " + e.key + " holds a number sign";
    }
    const std::string& campaigns = text_of(entries, "#CAMPAIGNS=");
    // Rejects an empty name, any slash, backslash or colon, and "..", so the folder make_texts
    // creates stays inside the program folder.
    if (campaigns.empty() || campaigns.find_first_of("/\\:") != std::string::npos || campaigns.find("..") != std::string::npos)
        return "the text of #CAMPAIGNS= is not a plain folder name";
    return {};
}

std::string localization_file_text(const std::vector<TextEntry>& entries) {
    std::string out = "Harkmoor campaign editor: English texts, one line per key\n\n";
    for (const TextEntry& e : entries) {
        out += e.key;
        // A key with empty text is written alone, with no trailing blank.
        if (!e.text.empty()) {
            out += ' ';
            out += e.text;
        }
        out += '\n';
    }
    return out;
}

const std::string& text_of(const std::vector<TextEntry>& entries, std::string_view key) {
    for (const TextEntry& e : entries)
        if (e.key == key) return e.text;
    throw std::out_of_range("no text for " + std::string(key));
}

}  // namespace tools
