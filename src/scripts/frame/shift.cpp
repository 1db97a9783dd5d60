// The map shift of script positions.
//
// Every line of the file is looked at, inside a block or not. A line's key is
// the first of the kind's position keys that occurs in it; its value is the
// line less the key's length of characters from its front, trimmed. The x
// text runs to the value's first ","; the y text runs from there to the end
// (a plain key) or to the value's first "[" (a tailed key). When both are
// numbers the position is moved and the value is written anew in its standard
// form: one blank, x, ",", y, and for a tailed key one blank and the line's
// text from that "[" to its end, unchanged. Everything before the value and
// every other line stays as it was, byte for byte. A file that is rewritten
// has every line end written as CR LF, as every rewrite of a text file in
// this program writes them, so an LF file comes back as CR LF whole; the last
// line keeps having none when it had none. The file is written once, through
// a temporary file, and only when a line changed: one in which nothing moved
// keeps its bytes, line ends included.
//
// A column shift by an odd amount moves a tile of an even column up one row,
// as the map layers do; the tile in row 0 of an even column stays where it is
// on the map, so a position there stays too and keeps naming the same tile.
#include <string>

#include "scripts/frame/engine.hpp"
#include "scripts/frame/values.hpp"
#include "support/files.hpp"

namespace scripts {

namespace {

bool fits(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The moved position, or none when it would leave the 32-bit range (such a
// line is left as it is).
std::optional<Position> moved(Position p, Axis axis, std::int32_t shift, std::int32_t low, std::int32_t high) {
    if (axis == Axis::y) {
        if (p.y < low || p.y > high) return p;
        const std::int64_t y = std::int64_t{p.y} + shift;
        if (!fits(y)) return std::nullopt;
        return Position{p.x, static_cast<std::int32_t>(y)};
    }
    if (p.x < low || p.x > high) return p;
    std::int64_t y = p.y;
    if (shift % 2 != 0 && p.x % 2 == 0) {
        if (p.y == 0) return p;
        if (p.y >= 1) --y;
    }
    const std::int64_t x = std::int64_t{p.x} + shift;
    if (!fits(x)) return std::nullopt;
    return Position{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

// The line with its position value rewritten, or none when the line is not a
// position line that reads as two numbers.
std::optional<std::string> shifted_line(std::string_view line, const std::vector<ShiftKey>& keys, Axis axis,
                                        std::int32_t shift, std::int32_t low, std::int32_t high) {
    const ShiftKey* key = nullptr;
    for (const ShiftKey& k : keys)
        if (line_has_key(line, k.key)) {
            key = &k;
            break;
        }
    if (!key) return std::nullopt;
    const std::string_view raw = key_line_value(line, key->key);
    const std::string_view value = trim(raw);
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view y_text = value.substr(comma + 1);
    if (key->form == ShiftForm::tailed) {
        const std::size_t bracket = value.find('[');
        if (bracket == std::string_view::npos || bracket <= comma) return std::nullopt;
        y_text = value.substr(comma + 1, bracket - comma - 1);
    }
    const auto x = parse_number(value.substr(0, comma));
    const auto y = parse_number(y_text);
    if (!x || !y) return std::nullopt;
    const auto p = moved(Position{*x, *y}, axis, shift, low, high);
    if (!p) return std::nullopt;

    std::string out(line.substr(0, key->key.size()));
    out += ' ';
    out += std::to_string(p->x);
    out += ',';
    out += std::to_string(p->y);
    if (key->form == ShiftForm::tailed) {
        out += ' ';
        out += raw.substr(raw.find('['));
    }
    return out;
}

}  // namespace

void shift_script_positions(const ScriptKind& kind, const std::string& file_name, Axis axis, std::int32_t shift,
                            std::int32_t low, std::int32_t high) {
    const ScriptText text = ScriptText::read(file_name);
    std::string out;
    out.reserve(text.bytes().size() + 64);
    bool changed = false;
    for (std::int32_t n = 1; n <= text.line_count(); ++n) {
        const std::string_view line = text.line(n);
        const auto rewritten = shifted_line(line, kind.shift_keys, axis, shift, low, high);
        if (rewritten && *rewritten != line) {
            out += *rewritten;
            changed = true;
        } else {
            out += line;
        }
        if (!text.line_end(n).empty()) out += "\r\n";
    }
    if (changed) support::write_file_replacing(file_name, out);
}

}  // namespace scripts
