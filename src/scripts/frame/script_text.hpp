// A script file taken into memory once, as the lines of the script grammar.
//
// Every script kind reads its file through this: the brace check, the key
// lookups of every check phase, the loader and the position shift all work on
// the same lines, so a file is read once per operation however many blocks
// and keys it has.
//
// Lines: a line feed ends a line; one carriage return right before it belongs
// to the line end. The last line needs no line end, so a file that ends with a
// line end has one more, empty, line, and an empty file is one empty line.
// The bytes are kept as they are (no code-page conversion), together with
// each line's own end, so that a rewrite can give back every untouched line
// byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scripts {

class ScriptText {
public:
    ScriptText() : ScriptText(std::string()) {}
    explicit ScriptText(std::string bytes);

    // Reads the whole file (an editor path, "\" allowed). A file that cannot
    // be read raises the shell's Failure, which reaches the caller of the
    // script operation.
    static ScriptText read(const std::string& file_name);

    // Number of lines, at least 1.
    std::int32_t line_count() const { return static_cast<std::int32_t>(lines_.size()); }

    // Line n (1 to line_count) without its line end.
    std::string_view line(std::int32_t n) const {
        const Line& l = lines_[static_cast<std::size_t>(n - 1)];
        return std::string_view(bytes_).substr(l.offset, l.length);
    }
    // The line end of line n as it stands in the file: "\r\n", "\n" or "" for
    // the last line.
    std::string_view line_end(std::int32_t n) const {
        const Line& l = lines_[static_cast<std::size_t>(n - 1)];
        return std::string_view(bytes_).substr(l.offset + l.length, l.end_length);
    }

    const std::string& bytes() const { return bytes_; }

private:
    struct Line {
        std::size_t offset;
        std::size_t length;
        std::size_t end_length;
    };
    std::string bytes_;
    std::vector<Line> lines_;
};

}  // namespace scripts
