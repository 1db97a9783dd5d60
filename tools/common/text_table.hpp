// The editor's texts as the generator keeps them: a text file of key lines,
// one per distinct localisation key, in key-list order. A line is the key and
// its text (the rest of the line, white space trimmed); blank lines and lines
// that begin with "//" are notes for the reader of the data and are left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct TextEntry {
    std::string key;
    std::string text;
    int line = 0;  // line of the data file, for messages
};

// The entries of the data, in file order. Throws std::runtime_error on a line
// that does not begin with a key.
std::vector<TextEntry> read_text_table(std::string_view data);

// What is wrong with the entries as the editor's text table, or the empty
// string: every distinct key of the editor's list exactly once, in the order
// of its first place in the list; no text holding a number sign (a text that
// quoted a key would become that key's line); a campaigns folder name that is
// a plain folder name.
std::string text_table_problem(const std::vector<TextEntry>& entries);

// The localization.txt made from checked entries: a title line, then one line
// per entry, with line feeds (the caller writes the editor's line ends).
std::string localization_file_text(const std::vector<TextEntry>& entries);

// The text of a key in the entries; throws std::out_of_range when absent.
const std::string& text_of(const std::vector<TextEntry>& entries, std::string_view key);

}  // namespace tools
