// Blocks and keys of a script file.
//
// A block is the run of lines from an opening line (trimmed text exactly "{")
// to the next closing line (trimmed text exactly "}"), both included. Inside a
// block, a line is a key line for a key when the key's text occurs anywhere in
// it, compared with case; the key's value on that line is the line less as
// many characters from its front as the key has, untrimmed. A single key has
// the value of its first key line; a list key has one entry per key line, its
// value trimmed.
//
// The index finds every key line of every block once, so that each lookup of
// a check or a loader is a look at a short list.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/frame/script_text.hpp"
#include "texts/text_directory_file_support.hpp"

namespace scripts {

// The line numbers of the opening and of the closing lines, in file order.
// Block n runs from opening[n - 1] to closing[n - 1].
struct BlockTable {
    std::vector<std::int32_t> opening;
    std::vector<std::int32_t> closing;
    std::int32_t count() const { return static_cast<std::int32_t>(opening.size()); }
};

// Called with each line number before that line is read.
using LineProgress = std::function<void(std::int32_t line)>;

// The brace check with which every verification begins: fills the table and
// answers no error, or answers the error text (short name, the line or "End of
// File", the message). At every line the opening count exceeds the closing
// count by 0 or 1.
std::optional<std::string> check_braces(const ScriptText& text, const std::string& file_name,
                                        const LineProgress& progress, BlockTable& table);

// The same scan without checks, as the loader builds its table.
BlockTable scan_blocks(const ScriptText& text, const LineProgress& progress);

// Whether a table is one the brace check accepts: as many closing lines as
// opening lines, each block closed before the next one opens.
bool well_formed(const BlockTable& table);

// Whether a line is a key line for the key: the key's text occurs in it.
inline bool line_has_key(std::string_view line, std::string_view key) {
    return texts::TEXT_DIRECTORY_FILE_SUPPORT::line_has_key(line, key);
}

// The value of a key line: the line less its first key-length characters.
inline std::string_view key_line_value(std::string_view line, std::string_view key) {
    return line.size() >= key.size() ? line.substr(key.size()) : std::string_view();
}

class BlockIndex;

// One block of an indexed file. Keys are given by their place in the key
// list the index was built for (0-based).
class BlockView {
public:
    std::int32_t number() const { return number_; }
    // The key list the view's keys are places in.
    const std::vector<std::string>& keys() const;
    std::int32_t opening_line() const;
    std::int32_t closing_line() const;

    bool has_key(std::int32_t key) const { return range(key)[0] != range(key)[1]; }
    // The untrimmed value of the first key line; none when the key is absent.
    std::optional<std::string_view> value_of(std::int32_t key) const;
    // The number of key lines of the key in this block.
    std::int32_t entry_count(std::int32_t key) const { return range(key)[1] - range(key)[0]; }
    // Entry i (0-based): the value of the i-th key line, trimmed, and its line.
    std::string_view entry(std::int32_t key, std::int32_t i) const;
    std::int32_t entry_line(std::int32_t key, std::int32_t i) const;
    // Every entry, in file order.
    std::vector<std::string_view> entries(std::int32_t key) const;

private:
    friend class BlockIndex;
    BlockView(const BlockIndex& index, std::int32_t number) : index_(&index), number_(number) {}
    std::array<std::int32_t, 2> range(std::int32_t key) const;

    const BlockIndex* index_;
    std::int32_t number_;
};

class BlockIndex {
public:
    BlockIndex(const ScriptText& text, const BlockTable& table, const std::vector<std::string>& keys);

    std::int32_t block_count() const { return table_->count(); }
    BlockView block(std::int32_t number) const { return BlockView(*this, number); }
    const std::vector<std::string>& keys() const { return *keys_; }
    const ScriptText& text() const { return *text_; }

private:
    friend class BlockView;
    const ScriptText* text_;
    const BlockTable* table_;
    const std::vector<std::string>* keys_;
    std::vector<std::vector<std::int32_t>> lines_of_key_;   // key lines of each key, block after block
    std::vector<std::array<std::int32_t, 2>> ranges_;       // [block * keys + key]: part of lines_of_key_
};

}  // namespace scripts
