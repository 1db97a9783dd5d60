/*
 * Turns a logical font request into a FreeType face at a pixel size and renders its glyphs as
 * monochrome masks. for_log_font maps the request's weight and italic flag to one of four
 * Liberation Sans style files, which file_for finds once per style. It then limits the height and
 * shares one FontFace for each file and height. The constructor turns the requested height into an
 * em size from the OS/2 Windows ascent and descent, and from that size works out the face's ascent
 * and descent in pixels. glyph renders each code point once and keeps it in the face's map, and
 * text_width sums advances over the code points that decode_utf8 yields.
 */
#include "platform/font_face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/gdi.hpp"

namespace platform {

namespace {

// Starts FreeType on the first call and keeps it in a function-local static, which shuts it down
// at program exit. If starting fails, the throw leaves the static unbuilt, so the next call tries
// again.
FT_Library library() {
    struct Holder {
        FT_Library lib = nullptr;
        Holder() {
            if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("Cannot start the font engine");
        }
        ~Holder() { FT_Done_FreeType(lib); }
    };
    static Holder holder;
    return holder.lib;
}

// Folders searched in this order for the style files; the first folder that holds a file wins.
const char* const font_folders[] = {"/usr/share/fonts/truetype/liberation/", "/usr/share/fonts/truetype/liberation2/"};

}  // namespace

struct FontFace::Impl {
    FT_Face face = nullptr;
};

std::string FontFace::file_for(const LogFont& log_font) {
    // Weights from 600 up count as bold, so 700 picks a Bold file and 400 a Regular one. Any
    // nonzero italic value means italic.
    const bool bold = log_font.weight >= 600;
    const bool italic = log_font.italic != 0;
    const char* style = bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
    // Every text drawn asks for its font: the file found for a style is
    // kept, so that a redraw of the map does not ask the file system again
    // for each of its texts. A style not found is looked for again.
    static std::array<std::string, 4> found;
    // Slot index: bold adds 2 and italic adds 1, so Regular is 0, Italic 1, Bold 2 and BoldItalic
    // 3. An empty slot means the file has not been found yet.
    std::string& kept = found[(bold ? 2u : 0u) + (italic ? 1u : 0u)];
    if (!kept.empty()) return kept;
    const std::string name = std::string("LiberationSans-") + style + ".ttf";
    for (const char* folder : font_folders) {
        const std::string path = std::string(folder) + name;
        // Assigns and returns the path in one step, so later calls for this style return at the
        // check above.
        if (std::filesystem::exists(path)) return kept = path;
    }
    // The throw reaches for_log_font and so the Font constructor, which means a missing style file
    // fails when the font is made.
    throw std::runtime_error("Cannot find the font file " + name);
}

// Adds one Liberation Sans entry for each style file found in either folder. The break keeps a
// file present in both folders from counting twice, so the result holds zero to four identical
// entries.
std::vector<FontFamily> font_families() {
    std::vector<FontFamily> families;
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"})
        for (const char* folder : font_folders)
            if (std::filesystem::exists(std::string(folder) + "LiberationSans-" + style + ".ttf")) {
                families.push_back({"Liberation Sans", truetype_font_type});
                break;
            }
    return families;
}

std::shared_ptr<const FontFace> FontFace::for_log_font(const LogFont& log_font) {
    // The engine starts before the cache, so it is shut down after the
    // cached faces are gone.
    library();
    // Faces are keyed by file and limited height, so LOGFONTs that differ only in other fields,
    // such as face name, share one face. Cached faces live until program exit.
    static std::map<std::pair<std::string, std::int32_t>, std::shared_ptr<const FontFace>> faces;
    const std::string file = file_for(log_font);
    // Heights beyond any use on a screen are held to a sane size.
    std::int32_t height = log_font.height;
    if (height > 1000) height = 1000;
    if (height < -1000) height = -1000;
    // operator[] makes an empty slot on a miss. If the constructor throws, the slot stays empty
    // and a later call fills it.
    auto& slot = faces[{file, height}];
    // The constructor is private, so make_shared cannot reach it and the face is built with new.
    if (!slot) slot = std::shared_ptr<const FontFace>(new FontFace(file, height));
    return slot;
}

FontFace::FontFace(const std::string& file, std::int32_t log_height) : impl_(std::make_unique<Impl>()) {
    if (FT_New_Face(library(), file.c_str(), 0, &impl_->face) != 0)
        throw std::runtime_error("Cannot read the font file " + file);
    FT_Face face = impl_->face;
    // A positive height is the character cell (ascent plus descent), a
    // negative one the em size, 0 a default cell of 16 pixels.
    std::int32_t win_ascent = face->ascender, win_descent = -face->descender;
    // When the OS/2 table is present, its Windows ascent and descent replace the face's own
    // ascender and descender as the measure of the cell.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        win_ascent = os2->usWinAscent;
        win_descent = os2->usWinDescent;
    }
    const std::int64_t units = face->units_per_EM;
    const std::int64_t cell_units = win_ascent + win_descent;
    std::int64_t em_26_6;  // em size in 1/64 pixel
    // Adding cell_units / 2 rounds to the nearest value. With 2048 units per em and a 2500-unit
    // cell, height 20 gives (20*64*2048 + 1250) / 2500 = 1049, about 16.4 pixels. Height -20 gives
    // exactly 20*64 = 1280.
    if (log_height > 0)
        em_26_6 = (static_cast<std::int64_t>(log_height) * 64 * units + cell_units / 2) / cell_units;
    else if (log_height < 0)
        em_26_6 = static_cast<std::int64_t>(-log_height) * 64;
    else
        em_26_6 = (16 * 64 * units + cell_units / 2) / cell_units;
    // At 72 dpi a point is a pixel, so the 26.6 value is the em size in pixels; a width of 0 takes
    // the height.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(em_26_6), 72, 72);
    // Scales to 26.6 pixels, then rounds to whole pixels (+32 then /64). With the numbers above
    // and a 1854-unit ascent: 1854*1049/2048 = 949, and (949+32)/64 = 15.
    ascent_ = static_cast<std::int32_t>((win_ascent * em_26_6 / units + 32) / 64);
    descent_ = static_cast<std::int32_t>((win_descent * em_26_6 / units + 32) / 64);
}

FontFace::~FontFace() {
    // Releases the face only when one was made.
    if (impl_ && impl_->face) FT_Done_Face(impl_->face);
}

// Checks the face's map first, so each code point is rendered once per face. The map is mutable so
// that const faces can fill it. Returned references stay valid because unordered_map never moves
// its elements on rehash.
const FontFace::Glyph& FontFace::glyph(char32_t code) const {
    auto found = glyphs_.find(code);
    if (found != glyphs_.end()) return found->second;
    // A default glyph has zero size and zero advance, so it draws nothing and adds no width.
    // Control characters and characters FreeType fails to load keep it.
    Glyph g;
    // Control characters take no room and draw nothing.
    if (code >= 0x20 && FT_Load_Char(impl_->face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
        const FT_GlyphSlot slot = impl_->face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<std::int32_t>(bm.width);
        g.rows = static_cast<std::int32_t>(bm.rows);
        // The advance is in 26.6 units; adding 32 and shifting right by 6 rounds to whole pixels,
        // so 577 becomes 9.
        g.advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
        // One byte per pixel, row after row with no padding, unlike FreeType's bitmap, whose rows
        // are pitch bytes apart.
        g.mask.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows), 0);
        for (std::int32_t y = 0; y < g.rows; ++y) {
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            // Mono bitmaps pack eight pixels per byte, high bit first: pixel 10 is bit 5 of byte
            // 1. A grey bitmap counts a pixel as ink from 128 up.
            for (std::int32_t x = 0; x < g.width; ++x)
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] >> (7 - x % 8)) & 1 : row[x] >= 128)
                    g.mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] = 1;
        }
    }
    // Stores blank glyphs too, so code points that fail to load are not tried again.
    return glyphs_.emplace(code, std::move(g)).first->second;
}

std::int32_t FontFace::text_width(std::string_view utf8) const {
    std::int32_t w = 0;
    // Sum of rounded advances, with no kerning.
    for (char32_t c : decode_utf8(utf8)) w += glyph(c).advance;
    return w;
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < text.size()) {
        const unsigned char c = byte(i);
        std::size_t extra = 0;
        // Lead bytes C2–DF start two-byte sequences, E0–EF three-byte and F0–F4 four-byte ones.
        // ASCII, continuation bytes, C0, C1 and F5 and above get 0 here and stand for themselves.
        if (c >= 0xC2 && c < 0xE0) extra = 1;
        else if (c >= 0xE0 && c < 0xF0) extra = 2;
        else if (c >= 0xF0 && c < 0xF5) extra = 3;
        char32_t cp = c;
        // Decoding is tried only when all continuation bytes lie inside the text; a lead byte at
        // the last index stands for itself.
        bool ok = extra > 0 && i + extra < text.size();
        if (ok) {
            // Keeps the lead byte's payload bits: 0x3F >> 1 is 0x1F, >> 2 is 0x0F and >> 3 is
            // 0x07. For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            cp = c & (0x3Fu >> extra);
            for (std::size_t k = 1; k <= extra; ++k) {
                // A byte not of the form 10xxxxxx ends the try. Only the lead byte is used up, so
                // the breaking byte is read again as a new start.
                if ((byte(i + k) & 0xC0) != 0x80) {
                    ok = false;
                    break;
                }
                cp = (cp << 6) | (byte(i + k) & 0x3Fu);
            }
        }
        if (ok) {
            out.push_back(cp);
            i += extra + 1;
        } else {
            // The lead byte becomes a code point of its own value, so a lone 0xE9 gives U+00E9.
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

}  // namespace platform
