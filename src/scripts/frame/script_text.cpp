/*
 * Splits the bytes into line records once, at construction, so that `line` and `line_end` only
 * slice the kept buffer.
 */
#include "scripts/frame/script_text.hpp"

#include "support/files.hpp"

namespace scripts {

ScriptText::ScriptText(std::string bytes) : bytes_(std::move(bytes)) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = bytes_.find('\n', start);
        if (lf == std::string::npos) {
            // The text after the last line feed becomes the final line, with no line end. It is
            // empty when the file ends in a feed or has no bytes.
            lines_.push_back({start, bytes_.size() - start, 0});
            break;
        }
        const bool cr = lf > start && bytes_[lf - 1] == '\r';
        // For "ab\r\nc", this gives {0, 2, 2} and then, from the branch above, {4, 1, 0}.
        lines_.push_back({start, lf - start - (cr ? 1 : 0), cr ? std::size_t{2} : std::size_t{1}});
        start = lf + 1;
    }
}

ScriptText ScriptText::read(const std::string& file_name) { return ScriptText(support::read_file_bytes(file_name)); }

}  // namespace scripts
