/*
 * Finds blocks by their lone-brace lines and indexes the key lines of each block. check_braces and
 * scan_blocks fill a BlockTable in one pass over the text. BlockIndex then walks each block once,
 * recording for each key the lines that hold it and, per block, the slice of that list. BlockView
 * reads values through that slice. The index and its views keep pointers to the text, the table
 * and the key list, so all three must outlive them.
 */
#include "scripts/frame/block_view.hpp"

#include <cstring>

#include "scripts/frame/messages.hpp"
#include "scripts/frame/values.hpp"
#include "support/files.hpp"

namespace scripts {

namespace {
enum class Brace { none, opening, closing };
// Only a line whose trimmed text is the single character "{" or "}" counts. "  {  " is an opening
// line, while "{}" or "} x" is none.
Brace brace_of(std::string_view line) {
    const std::string_view t = trim(line);
    if (t.size() != 1) return Brace::none;
    return t[0] == '{' ? Brace::opening : t[0] == '}' ? Brace::closing : Brace::none;
}
}  // namespace

std::optional<std::string> check_braces(const ScriptText& text, const std::string& file_name,
                                        const LineProgress& progress, BlockTable& table) {
    // The table is reset first, so one that is reused holds only this file's braces.
    table = BlockTable{};
    const std::int32_t lines = text.line_count();
    for (std::int32_t n = 1; n <= lines; ++n) {
        if (progress) progress(n);
        switch (brace_of(text.line(n))) {
            case Brace::opening: table.opening.push_back(n); break;
            case Brace::closing: table.closing.push_back(n); break;
            case Brace::none: break;
        }
        if (table.opening.size() >= table.closing.size() + 2)
            return messages::brace_error_at_line(support::short_file_name(file_name), n, true);
        if (table.closing.size() > table.opening.size())
            return messages::brace_error_at_line(support::short_file_name(file_name), n, false);
    }
    // A last block left open is reported at the end of the file rather than at a line.
    if (table.opening.size() != table.closing.size()) return messages::brace_error_at_end(support::short_file_name(file_name));
    return std::nullopt;
}

// Records every brace line as read, nested or unbalanced, so well_formed can judge the table
// afterwards.
BlockTable scan_blocks(const ScriptText& text, const LineProgress& progress) {
    BlockTable table;
    const std::int32_t lines = text.line_count();
    for (std::int32_t n = 1; n <= lines; ++n) {
        if (progress) progress(n);
        switch (brace_of(text.line(n))) {
            case Brace::opening: table.opening.push_back(n); break;
            case Brace::closing: table.closing.push_back(n); break;
            case Brace::none: break;
        }
    }
    return table;
}

bool well_formed(const BlockTable& t) {
    if (t.opening.size() != t.closing.size()) return false;
    for (std::size_t i = 0; i < t.opening.size(); ++i) {
        // Each block must close after it opens, and the next block must open after that close.
        // Opening {1, 5} with closing {3, 8} passes. Opening {1, 2} with closing {3, 4} fails,
        // because 2 <= 3.
        if (t.closing[i] <= t.opening[i]) return false;
        if (i + 1 < t.opening.size() && t.opening[i + 1] <= t.closing[i]) return false;
    }
    return true;
}

BlockIndex::BlockIndex(const ScriptText& text, const BlockTable& table, const std::vector<std::string>& keys)
    : text_(&text), table_(&table), keys_(&keys), lines_of_key_(keys.size()) {
    const std::size_t key_count = keys.size();
    const std::int32_t blocks = table.count();
    // A flat grid of blocks times keys. Entry b * keys + k holds the start and end of block b's
    // part of lines_of_key_[k].
    ranges_.resize(static_cast<std::size_t>(blocks) * key_count);
    for (std::int32_t b = 0; b < blocks; ++b) {
        const std::int32_t first = table.opening[static_cast<std::size_t>(b)];
        // A table the brace check refused may lack closing lines; such a
        // block has no key lines.
        const std::int32_t last =
            static_cast<std::size_t>(b) < table.closing.size() ? table.closing[static_cast<std::size_t>(b)] : first - 1;
        // The start is taken before the block's lines are scanned and the end after. A key absent
        // from the block therefore gets equal bounds, and has_key is false for it.
        for (std::size_t k = 0; k < key_count; ++k)
            ranges_[static_cast<std::size_t>(b) * key_count + k][0] =
                static_cast<std::int32_t>(lines_of_key_[k].size());
        // When last is first - 1 the loop is empty. The line_count bound keeps the scan within the
        // text.
        for (std::int32_t n = first; n <= last && n <= text.line_count(); ++n) {
            const std::string_view line = text.line(n);
            // Every key begins with "#": a line without one holds no key.
            if (std::memchr(line.data(), '#', line.size()) == nullptr) continue;
            // A line counts for every key whose text occurs in it, so one line can be a key line
            // for several keys.
            for (std::size_t k = 0; k < key_count; ++k)
                if (line_has_key(line, keys[k])) lines_of_key_[k].push_back(n);
        }
        for (std::size_t k = 0; k < key_count; ++k)
            ranges_[static_cast<std::size_t>(b) * key_count + k][1] =
                static_cast<std::int32_t>(lines_of_key_[k].size());
    }
}

const std::vector<std::string>& BlockView::keys() const { return *index_->keys_; }

// number_ counts from 1, so block n sits at index n - 1 of the table.
std::int32_t BlockView::opening_line() const { return index_->table_->opening[static_cast<std::size_t>(number_ - 1)]; }
std::int32_t BlockView::closing_line() const { return index_->table_->closing[static_cast<std::size_t>(number_ - 1)]; }

std::array<std::int32_t, 2> BlockView::range(std::int32_t key) const {
    return index_->ranges_[static_cast<std::size_t>(number_ - 1) * index_->keys_->size() + static_cast<std::size_t>(key)];
}

std::int32_t BlockView::entry_line(std::int32_t key, std::int32_t i) const {
    // Entry i is offset from the block's start in the key's list. i must be below
    // entry_count(key).
    return index_->lines_of_key_[static_cast<std::size_t>(key)][static_cast<std::size_t>(range(key)[0] + i)];
}

std::optional<std::string_view> BlockView::value_of(std::int32_t key) const {
    if (!has_key(key)) return std::nullopt;
    // Uses the first key line only; any later lines for a single key are ignored here.
    return key_line_value(index_->text_->line(entry_line(key, 0)), (*index_->keys_)[static_cast<std::size_t>(key)]);
}

std::string_view BlockView::entry(std::int32_t key, std::int32_t i) const {
    return trim(
        key_line_value(index_->text_->line(entry_line(key, i)), (*index_->keys_)[static_cast<std::size_t>(key)]));
}

std::vector<std::string_view> BlockView::entries(std::int32_t key) const {
    std::vector<std::string_view> out;
    const std::int32_t n = entry_count(key);
    out.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) out.push_back(entry(key, i));
    return out;
}

}  // namespace scripts
