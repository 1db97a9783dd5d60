// A table of numeric settings read from a text file of key lines ("#GRID= 1").
// The line of a key is the first line that holds it anywhere; its value text
// is the rest of the line after the first (length of key) characters, and
// must read as a decimal number with blanks around it allowed. Values are kept
// as 32-bit reals; users truncate them toward zero.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "texts/text_directory_file_support.hpp"

namespace texts {

class SETTINGS_TEXT : public TEXT_DIRECTORY_FILE_SUPPORT {
public:
    virtual ~SETTINGS_TEXT() = default;

    // The class's ordered key list.
    virtual std::span<const std::string_view> settings_keys() const = 0;

    // True when every key has a line (all checked first, in list order) and
    // every value reads as a number (then checked in list order). Otherwise
    // the first failure's message is in last_settings_text_error_string.
    bool settings_text_verified(const std::string& file_name);

    // A new table from the file. Raises Failure when a key has no line or its
    // value is not a number (the file changed since it was checked).
    void load_settings_text(const std::string& file_name);

    // The loaded value of the key; a key not in the list answers the value of
    // position 1; before the first load every answer is 0.
    float setting_value(std::string_view key) const;
    // The same truncated toward zero, as every user takes it (held within the
    // range of a 32-bit integer).
    std::int32_t setting_integer(std::string_view key) const;

    const std::vector<float>& settings_list() const { return settings_list_; }
    const std::string& last_settings_text_error_string() const { return last_settings_text_error_string_; }

    // The changing rule. The line of a value read from the table: the key,
    // one blank and the value in the general "%g" form (1024, 0.5).
    static std::string setting_line(std::string_view key, float value);
    // The line the editor writes: the key, one blank and the integer.
    static std::string setting_line(std::string_view key, std::int32_t value);
    // Writes the value into the key's line: the line reading finds for the
    // key (the first that holds it) becomes the key, one blank and the value,
    // whatever its spacing or form was ("#GRID=1", "#GRID= 01"); a line that
    // already reads so is left alone, and a file without the key gets no
    // line. The rest of the file keeps its text. When the file cannot be read
    // or written, the value is held for this run: this table and every later
    // load take it over the file's; the failure (support::Failure) then goes
    // to the caller, who tells the user. A write that succeeds lets the file
    // speak for the key again.
    void change_setting(std::string_view key, std::int32_t new_value, const std::string& file_name);

private:
    std::vector<float> settings_list_;
    std::string last_settings_text_error_string_;
    // Choices of this run that the file could not take, by key.
    std::vector<std::pair<std::string, float>> held_;
};

// The number a value text stands for: optional blanks, an optional sign,
// digits with an optional decimal point and fraction (or a point and a
// fraction), an optional exponent, optional blanks. None for any other text
// and for numbers beyond the range of a 32-bit real.
std::optional<float> settings_number(std::string_view text);

}  // namespace texts
