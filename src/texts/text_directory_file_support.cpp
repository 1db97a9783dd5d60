/*
 * Applies the line and key rules of the text-file support. Files are read whole through
 * support::read_file_bytes, then split by file_lines or normalised by whole_text, and searched
 * with key_position and line_has_key. first_line_with_key is the shared search behind the file,
 * value and block lookups. replace_text_in_file and replace_line rebuild the whole text in memory
 * and write only at the end, so a failing check leaves the file as it was. Writes get carriage
 * return and line feed ends through with_line_ends.
 */
#include "texts/text_directory_file_support.hpp"

#include <algorithm>
#include <filesystem>

#include "support/failure.hpp"
#include "support/files.hpp"

namespace texts {

namespace {

// Every line feed written as carriage return and line feed.
std::string with_line_ends(std::string_view text) {
    std::string out;
    // The extra reserve allows about one added carriage return per 16 characters.
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        // The input is expected to use bare line feeds, as whole_text produces; each one gets a
        // carriage return before it.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::optional<std::string> value_of_line(const std::string& line, std::string_view key) {
    // The value is everything after the first key.size() characters, untrimmed: "#GRID= 1" with
    // key "#GRID=" gives " 1".
    return line.substr(key.size());
}

}  // namespace

bool TEXT_DIRECTORY_FILE_SUPPORT::line_has_key(std::string_view line, std::string_view key) {
    // A key longer than the line cannot occur in it.
    if (key.size() > line.size()) return false;
    return key_position(line, key, 1) > 0;
}

std::int32_t TEXT_DIRECTORY_FILE_SUPPORT::key_position(std::string_view line, std::string_view key,
                                                       std::int32_t start) {
    if (start < 1) start = 1;
    // A start one past the end is still searched, where only an empty key matches; any later start
    // finds nothing.
    if (static_cast<std::size_t>(start) > line.size() + 1) return 0;
    auto found = line.find(key, static_cast<std::size_t>(start - 1));
    // Converts the 0-based find result to a 1-based position so that 0 can mean none: "ab#X=" with
    // key "#X=" gives 3.
    return found == std::string_view::npos ? 0 : static_cast<std::int32_t>(found + 1);
}

std::vector<std::string> TEXT_DIRECTORY_FILE_SUPPORT::file_lines(const std::string& file_name) {
    const std::string bytes = support::read_file_bytes(file_name);
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (;;) {
        auto end = bytes.find('\n', begin);
        if (end == std::string::npos) {
            // The remainder after the last line feed is always added, so "a\n" gives "a" and "",
            // and an empty file gives one empty line.
            lines.emplace_back(bytes, begin);
            return lines;
        }
        auto length = end - begin;
        // Only one carriage return directly before the line feed is dropped.
        if (length > 0 && bytes[end - 1] == '\r') --length;
        lines.emplace_back(bytes, begin, length);
        begin = end + 1;
    }
}

std::string TEXT_DIRECTORY_FILE_SUPPORT::whole_text(const std::string& file_name) {
    const std::string bytes = support::read_file_bytes(file_name);
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A carriage return not followed by a line feed stays in the text.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text += bytes[i];
    }
    return text;
}

std::optional<std::size_t> TEXT_DIRECTORY_FILE_SUPPORT::first_line_with_key(const std::vector<std::string>& lines,
                                                                            std::string_view key) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (line_has_key(lines[i], key)) return i;
    return std::nullopt;
}

bool TEXT_DIRECTORY_FILE_SUPPORT::file_has_key(std::string_view key, const std::string& file_name) {
    return first_line_with_key(file_lines(file_name), key).has_value();
}

std::optional<std::string> TEXT_DIRECTORY_FILE_SUPPORT::value_of_key(std::string_view key,
                                                                     const std::string& file_name) {
    const auto lines = file_lines(file_name);
    const auto found = first_line_with_key(lines, key);
    if (!found) return std::nullopt;
    return value_of_line(lines[*found], key);
}

std::optional<std::string> TEXT_DIRECTORY_FILE_SUPPORT::block_value_of_key(std::string_view key,
                                                                           const std::string& file_name,
                                                                           std::int32_t first_line,
                                                                           std::int32_t last_line) {
    const auto lines = file_lines(file_name);
    if (first_line < 1) first_line = 1;
    // Clamping to the line count keeps indexing in range, and first_line was raised to at least 1,
    // so n - 1 is never negative.
    const auto last = std::min<std::int64_t>(last_line, static_cast<std::int64_t>(lines.size()));
    // Lines past the end read as empty and never hold a key.
    for (std::int64_t n = first_line; n <= last; ++n) {
        const auto& line = lines[static_cast<std::size_t>(n - 1)];
        if (line_has_key(line, key)) return value_of_line(line, key);
    }
    return std::nullopt;
}

bool TEXT_DIRECTORY_FILE_SUPPORT::block_has_key(std::string_view key, const std::string& file_name,
                                                std::int32_t first_line, std::int32_t last_line) {
    return block_value_of_key(key, file_name, first_line, last_line).has_value();
}

bool TEXT_DIRECTORY_FILE_SUPPORT::file_has_text(std::string_view text, const std::string& file_name) {
    const auto lines = file_lines(file_name);
    // Whole-line equality: a line that merely contains the text does not match.
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

void TEXT_DIRECTORY_FILE_SUPPORT::append_text_to_file(std::string_view text, const std::string& file_name) {
    support::append_to_file(file_name, with_line_ends(text));
}

void TEXT_DIRECTORY_FILE_SUPPORT::replace_text_in_file(std::string_view old_text, std::string_view new_text,
                                                       const std::string& file_name) {
    const std::string text = whole_text(file_name);
    std::string result;
    // An empty old_text would match at every position, so the text is written back unchanged.
    if (old_text.empty()) {
        result = text;
    } else {
        result.reserve(text.size());
        std::size_t begin = 0;
        // The search resumes after each replacement, so replacing "a" with "aa" in "aa" gives
        // "aaaa", not an endless loop.
        for (auto found = text.find(old_text); found != std::string::npos; found = text.find(old_text, begin)) {
            result.append(text, begin, found - begin);
            result += new_text;
            begin = found + old_text.size();
        }
        result.append(text, begin);
    }
    support::write_file_replacing(file_name, with_line_ends(result));
}

void TEXT_DIRECTORY_FILE_SUPPORT::replace_line(std::string_view old_line, std::string_view new_line,
                                               const std::string& file_name, std::int32_t line_number) {
    const std::string text = whole_text(file_name);
    // Find where line line_number starts: one past the line feed of the line before it.
    std::size_t start = 0;
    for (std::int32_t n = 1; n < line_number && start != std::string::npos; ++n) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    // A file that ends with a line feed still has the empty line after it, matching file_lines.
    if (line_number < 1 || start == std::string::npos)
        throw support::Failure("replace_line: " + support::host_path(file_name) + " has no line " + std::to_string(line_number));
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // The comparison uses whole_text's line, whose carriage return before the line feed is already
    // gone, just as in file_lines.
    if (std::string_view(text).substr(start, end - start) != old_line)
        throw support::Failure("replace_line: line " + std::to_string(line_number) + " of " + support::host_path(file_name) +
                      " no longer reads \"" + std::string(old_line) + "\"");
    std::string result = text.substr(0, start);
    result += new_line;
    // Appending from end keeps the line's own line feed and everything after it.
    result.append(text, end);
    support::write_file_replacing(file_name, with_line_ends(result));
}

bool TEXT_DIRECTORY_FILE_SUPPORT::directory_has_file(const std::string& directory_name,
                                                     std::string_view file_name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder(support::host_path(directory_name));
    if (!fs::is_directory(folder, ec)) return false;
    // Directory listings never include "." or "..", so these names are answered by the directory
    // test alone.
    if (file_name == "." || file_name == "..") return true;
    // A listing error stops the loop, and the answer is then false.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string() == file_name) return true;
    return false;
}

}  // namespace texts
