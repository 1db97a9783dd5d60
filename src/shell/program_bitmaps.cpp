/*
 * Draws the about dialog's banner in code and registers it with the platform layer as bitmap 105.
 * A small table of five-by-seven letter glyphs feeds draw_word, which paints each lit cell as a
 * scaled square. about_banner_bitmap paints a shaded background, a diamond lattice, a shadowed
 * title and a one-pixel frame, in that order, so each layer covers the ones before it.
 */
#include "shell/program_bitmaps.hpp"

#include <array>
#include <string_view>

#include "platform/static_controls.hpp"

namespace shell {

using platform::rgb;
using platform::RgbImage;

namespace {

// Capital letters of the program's name, five by seven cells each.
struct Glyph {
    char letter;
    std::array<std::string_view, 7> rows;
};

// Only these six letters can be drawn; any other character in a word leaves a blank gap one letter
// wide.
constexpr std::array<Glyph, 6> glyphs = {{
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'K', {"10001", "10010", "10100", "11000", "10100", "10010", "10001"}},
    {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
}};

void draw_word(RgbImage& image, std::string_view word, int x, int y, int scale, std::uint32_t colour) {
    for (char letter : word) {
        for (const Glyph& g : glyphs) {
            if (g.letter != letter) continue;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g.rows[std::size_t(row)][std::size_t(col)] == '1')
                        image.fill_rect(platform::Rect::from_size(x + col * scale, y + row * scale, scale, scale),
                                        colour);
        }
        // Each letter advances six cells, five for the glyph and one of spacing; at scale 2 that
        // is 12 pixels.
        x += 6 * scale;
    }
}

}  // namespace

RgbImage about_banner_bitmap() {
    const int width = 166, height = 33;
    RgbImage image(width, height);
    // A dusk of olive drab, darker toward the bottom.
    for (int y = 0; y < height; ++y) {
        // Row 0 gets shade 70 and row 32 gets 38, so the bottom row is rgb(38, 48, 29): green
        // stays 10 above red, and blue is half the shade plus 10.
        int shade = 70 - y;
        image.fill_rect({0, y, width, y + 1}, rgb(shade, shade + 10, shade / 2 + 10));
    }
    // The staggered columns of the map's tiles, as a faint lattice of
    // diamonds 16 by 8 pixels, every other column half a tile down.
    const std::uint32_t lattice = rgb(92, 104, 62);
    for (int column = 0; column * 8 < width + 16; ++column) {
        int cx = column * 8;
        int offset = (column % 2) * 4;
        for (int cy = offset - 8; cy < height + 8; cy += 8) {
            for (int d = 0; d < 8; ++d) {
                int px[4] = {cx - 8 + d, cx + d, cx - 8 + d, cx + d};
                int py[4] = {cy + d / 2, cy + 4 - d / 2, cy + 8 - d / 2, cy + 4 + d / 2};
                for (int k = 0; k < 4; ++k)
                    if (px[k] >= 0 && px[k] < width && py[k] >= 0 && py[k] < height)
                        image.set_pixel(px[k], py[k], lattice);
            }
        }
    }
    // The name, in brass with a shadow, inside a brass frame.
    const std::string_view name = "HARKMOOR";
    const int scale = 2;
    // Eight letters at scale 2 give 8*12-2 = 94 pixels, leaving out the last trailing gap; then x
    // = (166-94)/2 = 36 and y = (33-14)/2 = 9.
    const int word_width = int(name.size()) * 6 * scale - scale;
    const int x = (width - word_width) / 2, y = (height - 7 * scale) / 2;
    // The shadow is drawn first, one pixel down and right, so the brass letters drawn over it
    // leave only its edge showing.
    draw_word(image, name, x + 1, y + 1, scale, rgb(20, 22, 12));
    draw_word(image, name, x, y, scale, rgb(232, 204, 122));
    const std::uint32_t brass = rgb(176, 148, 80);
    image.fill_rect({0, 0, width, 1}, brass);
    image.fill_rect({0, height - 1, width, height}, brass);
    image.fill_rect({0, 0, 1, height}, brass);
    image.fill_rect({width - 1, 0, width, height}, brass);
    return image;
}

void register_program_bitmaps() {
    platform::register_program_bitmap(105, about_banner_bitmap());
}

}  // namespace shell
