// The files the program folder must hold before the editor runs: sprite
// sheets, sprite data lists, default rule tables, texts, script templates,
// settings and libraries. Each is put to the companion library's check.
#pragma once

#include <array>

#include "texts/support_file_info.hpp"

namespace texts {

class APPLICATION_SUPPORT_FILE_INFO : public SUPPORT_FILE_INFO {
public:
    static const std::array<std::string_view, 98>& files();

    // The first 42 entries are the sprite sheets, in the order the program's
    // sprite-sheet paths follow.
    static constexpr std::size_t sprite_sheet_count = 42;

    std::span<const std::string_view> support_file_list() const override { return files(); }

    // Fails with "Could not find " and the host path (folder and entry) of
    // the first file that the companion library refuses. The five library files are parts
    // of the platform here and always pass.
    bool support_files_verified(const std::string& folder) override;

    // The companion library's answer for one file (a full path).
    virtual bool n(const std::string& full_path);
};

}  // namespace texts
