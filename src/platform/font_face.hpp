// Glyphs of one font file at one size, rendered by FreeType as monochrome
// masks (hinted, no smoothing), so that text is the same on every machine
// that has the same font files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct LogFont;

class FontFace {
public:
    struct Glyph {
        std::int32_t left = 0;  // from the pen position to the mask's left edge
        std::int32_t top = 0;   // from the baseline up to the mask's top edge
        std::int32_t width = 0;
        std::int32_t rows = 0;
        std::int32_t advance = 0;
        std::vector<std::uint8_t> mask;  // width × rows, 1 where ink is
    };

    // The face for a LOGFONT (shared between fonts of the same file and size).
    static std::shared_ptr<const FontFace> for_log_font(const LogFont& log_font);
    // The file that a LOGFONT is drawn with.
    static std::string file_for(const LogFont& log_font);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    std::int32_t ascent() const { return ascent_; }
    std::int32_t descent() const { return descent_; }
    std::int32_t height() const { return ascent_ + descent_; }
    const Glyph& glyph(char32_t code) const;
    std::int32_t text_width(std::string_view utf8) const;

private:
    FontFace(const std::string& file, std::int32_t log_height);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::int32_t ascent_ = 0;
    std::int32_t descent_ = 0;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

// A font family text can be drawn in, as an enumeration of a device
// context's families reports it: its face name and its font type.
struct FontFamily {
    std::string face_name;
    int font_type = 0;
};
// The font type of an outline (TrueType) family.
inline constexpr int truetype_font_type = 4;
// The families of the installed font files text is drawn with, one report
// per file (a family with several style files is reported several times).
std::vector<FontFamily> font_families();

// The code points of a UTF-8 text; a byte that does not start a valid
// sequence stands for itself (Latin-1).
std::u32string decode_utf8(std::string_view text);

}  // namespace platform
