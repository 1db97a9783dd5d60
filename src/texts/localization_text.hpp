// A table of localised texts read from a text file of key lines. The line of a
// key is the first line that holds it anywhere; its text is that line without
// its first (length of key) characters, with white space trimmed from both
// ends. A concrete table supplies its ordered key list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texts/text_directory_file_support.hpp"

namespace texts {

class LOCALIZATION_TEXT : public TEXT_DIRECTORY_FILE_SUPPORT {
public:
    virtual ~LOCALIZATION_TEXT() = default;

    // The ordered key list; position i (from 1) is element i - 1.
    virtual std::span<const std::string_view> localization_keys() const = 0;

    // True when the file holds every key of the list. Otherwise names the
    // first missing key, in list order, in last_localization_text_error_string.
    bool localization_text_verified(const std::string& file_name);

    // A new table from the file, one text per key position. A key the file
    // lacks gets the empty text.
    void load_localization_text(const std::string& file_name);

    // Replaces the text of every key that the file holds; the others keep
    // their current texts. The file is not checked.
    void set_custom_localization_text(const std::string& file_name);

    // The current text of the key, answered from its first position. A key
    // that is not in the list answers the text of position 1; before the
    // first load every answer is empty.
    std::string localized_text(std::string_view key) const;

    // The trimmed text of one key in one file, or none when no line holds it.
    static std::optional<std::string> trimmed_value_of_key(std::string_view key, const std::string& file_name);

    const std::vector<std::string>& localized_text_list() const { return localized_text_list_; }
    const std::string& last_localization_text_error_string() const {
        return last_localization_text_error_string_;
    }

protected:
    // The first position of the key in the list, 0 when it is not there.
    // A table with an index may answer faster; the answers must not change.
    virtual std::int32_t first_key_position(std::string_view key) const;

private:
    std::vector<std::string> localized_text_list_;
    std::string last_localization_text_error_string_;
};

// The text of a key line by the table's rule: the line without its first
// (length of key) characters, trimmed of blanks, tabs, vertical tabs, form
// feeds, carriage returns and line feeds.
std::string trimmed_text_of_line(std::string_view line, std::string_view key);

}  // namespace texts
