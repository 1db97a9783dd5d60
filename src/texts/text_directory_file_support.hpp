// Reading and changing the editor's text files: settings, texts, campaign
// switches and scripts, all made of lines that begin with a key ("#", a name
// and "=") followed by a value.
//
// Lines: a line ends at a line feed, which is not part of it; one carriage
// return directly before the line feed is dropped; a last line without a line
// feed is still a line, and a file that ends with a line feed has one further,
// empty line after it. Files the editor writes get carriage return and line
// feed line ends. Keys, lines and texts are single-byte strings compared
// exactly; positions in a string and line numbers count from 1.
//
// Every operation opens the files it names afresh and closes them before it
// returns. A file that cannot be read or written raises Failure; an absent key
// or line is a false or empty answer, never a failure. File names are editor
// paths (backslashes allowed).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace texts {

class TEXT_DIRECTORY_FILE_SUPPORT {
public:
    // True when the key occurs in the line.
    static bool line_has_key(std::string_view line, std::string_view key);
    // Position of the first occurrence of the key at or after `start`; 0 when none.
    static std::int32_t key_position(std::string_view line, std::string_view key, std::int32_t start);

    static bool file_has_key(std::string_view key, const std::string& file_name);
    // The first line holding the key without its first (length of key)
    // characters, untrimmed; none when no line holds the key.
    static std::optional<std::string> value_of_key(std::string_view key, const std::string& file_name);

    // The same over the lines numbered first_line to last_line; lines past the
    // end of the file count as empty.
    static bool block_has_key(std::string_view key, const std::string& file_name, std::int32_t first_line,
                              std::int32_t last_line);
    static std::optional<std::string> block_value_of_key(std::string_view key, const std::string& file_name,
                                                         std::int32_t first_line, std::int32_t last_line);

    // True when some line equals the text exactly.
    static bool file_has_text(std::string_view text, const std::string& file_name);

    // Adds the text at the end of the file (created when missing); line feeds
    // are written as line ends, nothing is added before or after.
    static void append_text_to_file(std::string_view text, const std::string& file_name);

    // Replaces every occurrence of old_text, left to right, and writes the
    // whole file back.
    static void replace_text_in_file(std::string_view old_text, std::string_view new_text,
                                     const std::string& file_name);

    // Replaces line line_number, which must still read old_line exactly, by
    // new_line; its line end is kept. Raises Failure when the line is missing
    // or has changed since the caller read it, leaving the file untouched.
    static void replace_line(std::string_view old_line, std::string_view new_line, const std::string& file_name,
                             std::int32_t line_number);

    // True when the directory holds an entry (file, folder, "." or "..")
    // named exactly file_name; false for a directory that cannot be listed.
    static bool directory_has_file(const std::string& directory_name, std::string_view file_name);

    // The lines of a file by the rules above.
    static std::vector<std::string> file_lines(const std::string& file_name);
    // The whole file with every line end as a single line feed.
    static std::string whole_text(const std::string& file_name);
    // The first of the lines holding the key (its index), or none.
    static std::optional<std::size_t> first_line_with_key(const std::vector<std::string>& lines,
                                                          std::string_view key);
};

}  // namespace texts
