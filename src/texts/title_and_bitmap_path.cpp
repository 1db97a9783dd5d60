/*
 * Builds the window title from localised texts and keeps a list of bitmap paths taken from the
 * application's support file list. Callers can redirect entries by file name and look them up by
 * file name.
 */
#include "texts/title_and_bitmap_path.hpp"

#include "texts/application_support_file_info.hpp"

namespace texts {

namespace {

// Everything after the last backslash, or the whole path when there is none.
std::string_view file_part(std::string_view path) {
    const auto last = path.rfind('\\');
    return last == std::string_view::npos ? path : path.substr(last + 1);
}

}  // namespace

const std::string& TitleAndBitmapPath::editor_title() {
    // Computed once per object on the first call; later changes to the texts do not alter it.
    if (!editor_title_) editor_title_ = texts_.localized_text("#EDITOR_TITLE=") + " " + version();
    return *editor_title_;
}

std::string TitleAndBitmapPath::title_text() {
    return editor_title() + " - " + (file_name_.empty() ? texts_.localized_text("#UNTITLED=") : file_name_);
}

void TitleAndBitmapPath::reset_bitmap_path_list() {
    std::vector<std::string> list;
    // Keeps entries that contain "Bitmaps\\" and end in ".bmp", compared case-sensitively, in
    // support-list order.
    for (std::string_view entry : APPLICATION_SUPPORT_FILE_INFO::files())
        if (entry.find("Bitmaps\\") != std::string_view::npos && entry.ends_with(".bmp")) list.emplace_back(entry);
    bitmap_path_list_ = std::move(list);
}

void TitleAndBitmapPath::replace_bitmap_path(std::string_view file_name, const std::string& path) {
    // Every entry with a matching file part is replaced, not only the first; later lookups compare
    // against the new path's own file part.
    for (auto& entry : bitmap_path_list_)
        if (file_part(entry) == file_name) entry = path;
}

std::optional<std::string> TitleAndBitmapPath::bitmap_path(std::string_view name) const {
    for (const auto& entry : bitmap_path_list_)
        if (file_part(entry) == name) return entry;
    return std::nullopt;
}

}  // namespace texts
