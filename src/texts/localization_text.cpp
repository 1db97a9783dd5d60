/*
 * Builds and queries a table of texts, one per key position of the table's list, from the key
 * lines that first_line_with_key finds in what file_lines reads. Verifying, loading and custom
 * loading each read the file again. localized_text answers from the table built by the last load,
 * as changed by any later custom load.
 */
#include "texts/localization_text.hpp"

#include "support/files.hpp"
#include "support/text.hpp"

namespace texts {

std::string trimmed_text_of_line(std::string_view line, std::string_view key) {
    // The min keeps substr from throwing on a line shorter than the key. The first key.size()
    // characters go wherever the key sits: key "#KEY=" (5) and line " #KEY=x" give "=x".
    return std::string(support::trim(line.substr(std::min(key.size(), line.size()))));
}

std::optional<std::string> LOCALIZATION_TEXT::trimmed_value_of_key(std::string_view key,
                                                                    const std::string& file_name) {
    const auto lines = file_lines(file_name);
    const auto found = first_line_with_key(lines, key);
    if (!found) return std::nullopt;
    return trimmed_text_of_line(lines[*found], key);
}

bool LOCALIZATION_TEXT::localization_text_verified(const std::string& file_name) {
    const auto lines = file_lines(file_name);
    for (std::string_view key : localization_keys()) {
        if (!first_line_with_key(lines, key)) {
            last_localization_text_error_string_ =
                support::short_file_name(file_name) + ":  Could not find " + std::string(key);
            return false;
        }
    }
    return true;
}

void LOCALIZATION_TEXT::load_localization_text(const std::string& file_name) {
    // Cleared first so that, should reading or a lookup throw, the table is left empty rather than
    // stale.
    localized_text_list_.clear();
    const auto lines = file_lines(file_name);
    const auto keys = localization_keys();
    std::vector<std::string> texts;
    texts.reserve(keys.size());
    for (std::string_view key : keys) {
        const auto found = first_line_with_key(lines, key);
        // A key listed twice finds the same first line, so both of its positions get the same
        // text.
        texts.push_back(found ? trimmed_text_of_line(lines[*found], key) : std::string());
    }
    localized_text_list_ = std::move(texts);
}

void LOCALIZATION_TEXT::set_custom_localization_text(const std::string& file_name) {
    const auto lines = file_lines(file_name);
    const auto keys = localization_keys();
    // Also bounded by the table's size, so before any load the table is empty and nothing changes.
    for (std::size_t i = 0; i < keys.size() && i < localized_text_list_.size(); ++i) {
        if (const auto found = first_line_with_key(lines, keys[i]))
            localized_text_list_[i] = trimmed_text_of_line(lines[*found], keys[i]);
    }
}

std::int32_t LOCALIZATION_TEXT::first_key_position(std::string_view key) const {
    const auto keys = localization_keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<std::int32_t>(i + 1);
    return 0;
}

std::string LOCALIZATION_TEXT::localized_text(std::string_view key) const {
    std::int32_t position = first_key_position(key);
    // A key not in the list falls back to position 1; the bound check gives the empty text while
    // the table is empty.
    if (position == 0) position = 1;
    const auto index = static_cast<std::size_t>(position - 1);
    return index < localized_text_list_.size() ? localized_text_list_[index] : std::string();
}

}  // namespace texts
