// The program version, the editor title and the window caption that names the
// open campaign file, and the list of sprite-sheet bitmap paths through which
// a campaign may bring its own bitmaps.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/localization_text.hpp"

namespace texts {

// The program version; it ends the editor title and stands in every error-log line.
inline constexpr std::string_view program_version = "v1.01";

class TitleAndBitmapPath {
public:
    // The titles take their texts from `texts`, which must outlive this object.
    explicit TitleAndBitmapPath(const LOCALIZATION_TEXT& texts) : texts_(texts) {}
    virtual ~TitleAndBitmapPath() = default;

    static std::string version() { return std::string(program_version); }

    // The text of "#EDITOR_TITLE=", a blank and the version, built at the first
    // call (before any campaign brings its own texts) and the same afterwards.
    const std::string& editor_title();

    // The caption for the open campaign: the editor title, " - " and the file
    // name, or the current text of "#UNTITLED=" when there is no file name.
    std::string title_text();
    // Sets that caption as the window's text.
    void set_title_text() { set_window_caption(title_text()); }

    // The name of the open campaign file; empty for a campaign never saved.
    const std::string& file_name() const { return file_name_; }
    void set_file_name(std::string name) { file_name_ = std::move(name); }

    // Paths of the sprite-sheet bitmaps, relative to the program's folder.
    const std::vector<std::string>& bitmap_path_list() const { return bitmap_path_list_; }
    // The program's own sheets: every entry of the application support list
    // that lies under "Bitmaps\" and ends in ".bmp", in list order.
    void reset_bitmap_path_list();
    // Replaces, in place, every entry whose file name is `file_name` by `path`.
    void replace_bitmap_path(std::string_view file_name, const std::string& path);

    // The first entry whose file name (after its last backslash) equals
    // `name`, case included; none when no entry matches.
    std::optional<std::string> bitmap_path(std::string_view name) const;

protected:
    virtual void set_window_caption(const std::string& caption) = 0;

private:
    const LOCALIZATION_TEXT& texts_;
    std::optional<std::string> editor_title_;
    std::string file_name_;
    std::vector<std::string> bitmap_path_list_;
};

}  // namespace texts
