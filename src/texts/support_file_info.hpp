// A fixed list of files that a folder must hold, and the check of a folder
// against it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace texts {

class SUPPORT_FILE_INFO {
public:
    virtual ~SUPPORT_FILE_INFO() = default;

    // The required files, paths relative to the folder checked; position i
    // (from 1) is element i - 1.
    virtual std::span<const std::string_view> support_file_list() const = 0;

    // True when every file of the list passes, checked in list order; the
    // first file that fails stops the check and is named in
    // last_support_file_error_string. `folder` is a full folder path ending in
    // a separator.
    virtual bool support_files_verified(const std::string& folder) = 0;

    // The message of the last failed check; a passing check leaves it as it was.
    const std::string& last_support_file_error_string() const { return last_support_file_error_string_; }

protected:
    void set_last_support_file_error_string(std::string message) {
        last_support_file_error_string_ = std::move(message);
    }

private:
    std::string last_support_file_error_string_;
};

}  // namespace texts
