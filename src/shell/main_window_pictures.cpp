/*
 * Builds the tool-bar images, the editing cursors and the window icon in memory. from_art turns a
 * 16-row text picture into a 16 by 16 image, mapping each letter to one colour through colour_of.
 * tile_image draws the diamond tiles by arithmetic. tool_bar_bitmap lays the tool-bar images side
 * by side into one sheet in list order. The cursors paint an arrow at the hot spot and a sign at a
 * fixed offset on a 32 by 32 image; the Cursor::drawn call is given that image's background
 * colour. A letter missing from colour_of throws std::logic_error, as does a row of the wrong
 * width.
 */
#include "shell/main_window_pictures.hpp"

#include <array>
#include <stdexcept>
#include <string_view>

namespace shell {

using platform::rgb;
using platform::RgbImage;

namespace {

using Art = std::array<std::string_view, 16>;

// The 16-colour palette of the images, one letter per colour; '.' is the
// background.
std::uint32_t colour_of(char c) {
    // Any letter missing from the switch throws, so a bad picture fails the first time its image
    // is built.
    switch (c) {
    case '.': return tool_bar_image_background;
    case 'k': return rgb(0, 0, 0);
    case 'w': return rgb(255, 255, 255);
    case 'g': return rgb(128, 128, 128);
    case 'y': return rgb(255, 255, 0);
    case 'Y': return rgb(128, 128, 0);
    case 'r': return rgb(255, 0, 0);
    case 'R': return rgb(128, 0, 0);
    case 'G': return rgb(0, 128, 0);
    case 'l': return rgb(0, 255, 0);
    case 'b': return rgb(0, 0, 255);
    case 'B': return rgb(0, 0, 128);
    case 't': return rgb(0, 128, 128);
    case 'c': return rgb(0, 255, 255);
    default: throw std::logic_error(std::string("no colour for '") + c + "'");
    }
}

RgbImage from_art(const Art& art) {
    // The image starts filled with the background, and every one of its 256 pixels is then set
    // from the art.
    RgbImage image(16, 16, tool_bar_image_background);
    for (int y = 0; y < 16; ++y) {
        const std::string_view row = art[std::size_t(y)];
        // Each row must be exactly 16 characters; the Art array type already fixes the count of
        // rows at 16.
        if (row.size() != 16) throw std::logic_error("a tool-bar image row is not 16 pixels wide");
        for (int x = 0; x < 16; ++x) image.set_pixel(x, y, colour_of(row[std::size_t(x)]));
    }
    return image;
}

// The images of the sheet, in slot order where drawn by hand.
constexpr Art open_padlock = {{
    "......kkkkk.....",
    ".....k.....k....",
    ".....k.....k....",
    ".....k.....k....",
    ".....k..........",
    ".....k..........",
    "..kkkkkkkkkk....",
    "..kyyyyyyyyk....",
    "..kyYYYYYYyk....",
    "..kyyyykyyyk....",
    "..kyyyykyyyk....",
    "..kyyyykyyyk....",
    "..kyYYYYYYyk....",
    "..kyyyyyyyyk....",
    "..kkkkkkkkkk....",
    "................",
}};
// Like every Art, this picture may use only the letters handled in colour_of's switch.
constexpr Art closed_padlock = {{
    "................",
    "....kkkkkk......",
    "...k......k.....",
    "...k......k.....",
    "...k......k.....",
    "...k......k.....",
    "..kkkkkkkkkk....",
    "..kyyyyyyyyk....",
    "..kyYYYYYYyk....",
    "..kyyyykyyyk....",
    "..kyyyykyyyk....",
    "..kyyyykyyyk....",
    "..kyYYYYYYyk....",
    "..kyyyyyyyyk....",
    "..kkkkkkkkkk....",
    "................",
}};
constexpr Art pencil = {{
    "................",
    "............kk..",
    "...........krrk.",
    "..........kwrrk.",
    ".........kywwk..",
    "........kyyyk...",
    ".......kyyyk....",
    "......kyyyk.....",
    ".....kyyyk......",
    "....kyyyk.......",
    "...kYyyk........",
    "...kwYk.........",
    "..kwwk..........",
    "..kkk...........",
    "................",
    "................",
}};
// The black outline of a tile as art; tile_image builds the filled tiles that follow it in
// tool_bar_images.
constexpr Art tile_outline = {{
    "................",
    "................",
    "................",
    "................",
    ".......kk.......",
    ".....kk..kk.....",
    "...kk......kk...",
    ".kk..........kk.",
    ".kk..........kk.",
    "...kk......kk...",
    ".....kk..kk.....",
    ".......kk.......",
    "................",
    "................",
    "................",
    "................",
}};
constexpr Art four_red_arrows = {{
    ".......r........",
    "......rrr.......",
    ".....rrrrr......",
    ".......r........",
    ".......r........",
    "..r....r....r...",
    ".rr....r....rr..",
    "rrrrrrrrrrrrrrr.",
    ".rr....r....rr..",
    "..r....r....r...",
    ".......r........",
    ".......r........",
    ".....rrrrr......",
    "......rrr.......",
    ".......r........",
    "................",
}};
constexpr Art palette_with_a = {{
    "......kk........",
    ".....kkkk.......",
    ".....k..k.......",
    "....kk..kk......",
    "....k....k......",
    "...kkkkkkkk.....",
    "...k......k.....",
    "..kk......kk....",
    "..k....YYYYk....",
    "......YwrrwwY...",
    ".....YwGGwwbbY..",
    ".....YwwwwwbbY..",
    ".....YwyywwwwY..",
    "......YyywwwY...",
    ".......YYYYY....",
    "................",
}};
constexpr Art unit_counter = {{
    "................",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "..kggggggggggk..",
    "..kgwwwwwwwwgk..",
    "..kgwkwwwwkwgk..",
    "..kgwwkwwkwwgk..",
    "..kgwwwkkwwwgk..",
    "..kgwwkwwkwwgk..",
    "..kgwkwwwwkwgk..",
    "..kgwwwwwwwwgk..",
    "..kggggggggggk..",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
}};
constexpr Art lightning_bolt = {{
    ".........kkkk...",
    "........kyyyk...",
    ".......kyyyk....",
    "......kyyyk.....",
    ".....kyyyk......",
    "....kyyyykkkk...",
    "...kyyyyyyyyk...",
    "...kkkkyyyyk....",
    "......kyyyk.....",
    ".....kyyyk......",
    "....kyyk........",
    "...kyyk.........",
    "...kyk..........",
    "..kyk...........",
    "..kk............",
    "................",
}};
constexpr Art small_map = {{
    "................",
    ".cccccccccccccc.",
    ".cccccccccccccc.",
    ".cccGGGccccccc..",
    ".ccGGGGGcccbcc..",
    ".ccGGGGGGccccc..",
    ".cccGGGGGcccccc.",
    ".ccccGGGcccGGcc.",
    ".cccccGcccGGGGc.",
    ".ccccccccGGGGGc.",
    ".cccRccccGGGGcc.",
    ".ccRRRccccGGccc.",
    ".cccRcccccccccc.",
    ".cccccccccccccc.",
    ".cccccccccccccc.",
    "................",
}};
constexpr Art grid = {{
    "................",
    ".kkkkkkkkkkkkkk.",
    ".k...k....k...k.",
    ".k...k....k...k.",
    ".k...k....k...k.",
    ".kkkkkkkkkkkkkk.",
    ".k...k....k...k.",
    ".k...k....k...k.",
    ".k...k....k...k.",
    ".k...k....k...k.",
    ".kkkkkkkkkkkkkk.",
    ".k...k....k...k.",
    ".k...k....k...k.",
    ".k...k....k...k.",
    ".kkkkkkkkkkkkkk.",
    "................",
}};
constexpr Art border_line = {{
    "................",
    "..k.............",
    "..kk............",
    "...k............",
    "...kk...........",
    "....kk..........",
    ".....kkk........",
    ".......kk.......",
    "........kk......",
    ".........kk.....",
    "..........kkk...",
    "............kk..",
    ".............k..",
    ".............kk.",
    "..............k.",
    "................",
}};
constexpr Art layer_stack = {{
    "................",
    ".......kk.......",
    ".....kkrrkk.....",
    "...kkrrrrrrkk...",
    ".kkrrrrrrrrrrkk.",
    "...kkrrrrrrkk...",
    ".kk..kkrrkk..kk.",
    ".kGkk..kk..kkGk.",
    "...kkGGGGGGkk...",
    ".kk..kkGGkk..kk.",
    ".kbkk..kk..kkbk.",
    "...kkbbbbbbkk...",
    ".....kkbbkk.....",
    ".......kk.......",
    "................",
    "................",
}};
constexpr Art four_squares = {{
    "................",
    ".kkkkkkkkkkkkkk.",
    ".krrrrrkklllllk.",
    ".krrrrrkklllllk.",
    ".krrrrrkklllllk.",
    ".krrrrrkklllllk.",
    ".krrrrrkklllllk.",
    ".kkkkkkkkkkkkkk.",
    ".kkkkkkkkkkkkkk.",
    ".kbbbbbkkYYYYYk.",
    ".kbbbbbkkYYYYYk.",
    ".kbbbbbkkYYYYYk.",
    ".kbbbbbkkYYYYYk.",
    ".kbbbbbkkYYYYYk.",
    ".kkkkkkkkkkkkkk.",
    "................",
}};
constexpr Art undo = {{
    "................",
    "................",
    "....k...........",
    "...kk...........",
    "..kbkkkkkk......",
    ".kbbbbbbbbkk....",
    "..kbkkkkkkbbk...",
    "...kk.....kbbk..",
    "....k......kbk..",
    "...........kbk..",
    "...........kbk..",
    "..........kbbk..",
    ".......kkkbbk...",
    ".......kbbbk....",
    ".......kkkk.....",
    "................",
}};
constexpr Art redo = {{
    "................",
    "................",
    "...........k....",
    "...........kk...",
    "......kkkkkkbk..",
    "....kkbbbbbbbbk.",
    "...kbbkkkkkkbk..",
    "..kbbk.....kk...",
    "..kbk......k....",
    "..kbk...........",
    "..kbk...........",
    "..kbbk..........",
    "...kbbkkk.......",
    "....kbbbk.......",
    ".....kkkk.......",
    "................",
}};
constexpr Art delete_mark = {{
    "................",
    "................",
    "..RR........RR..",
    "..RRR......RRR..",
    "...RRR....RRR...",
    "....RRR..RRR....",
    ".....RRRRRR.....",
    "......RRRR......",
    "......RRRR......",
    ".....RRRRRR.....",
    "....RRR..RRR....",
    "...RRR....RRR...",
    "..RRR......RRR..",
    "..RR........RR..",
    "................",
    "................",
}};
constexpr Art new_file = {{
    "................",
    "...kkkkkkk......",
    "...kwwwwwkk.....",
    "...kwwwwwkwk....",
    "...kwwwwwkkkk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
    "................",
}};
constexpr Art open_file = {{
    "................",
    "................",
    "..........kkk...",
    ".........k...k.k",
    "..............kk",
    ".kkk.........kkk",
    "kyYykkkkkkk.....",
    "kYyYyYyYyYk.....",
    "kyYyYyYyYyk.....",
    "kYyYykkkkkkkkkk.",
    "kyYykYYYYYYYYYk.",
    "kYykYYYYYYYYYk..",
    "kykYYYYYYYYYk...",
    "kkYYYYYYYYYk....",
    "kkkkkkkkkkk.....",
    "................",
}};
constexpr Art save_file = {{
    "................",
    ".kkkkkkkkkkkkk..",
    ".kBkwwwwwwwkBk..",
    ".kBkwwwwwwwkkk..",
    ".kBkwwwwwwwkBk..",
    ".kBkwwwwwwwkBk..",
    ".kBkkkkkkkkkBk..",
    ".kBBBBBBBBBBBk..",
    ".kBBkkkkkkkBBk..",
    ".kBBkwwkkwkBBk..",
    ".kBBkwwkkwkBBk..",
    ".kBBkwwkkwkBBk..",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
    "................",
}};

// A tile of the map in small: a diamond twice as wide as high, outlined in
// black, filled with `fill` (the background for the outline alone).
RgbImage tile_image(std::uint32_t fill) {
    // The image is 16 wide, and the diamond covers rows 4 to 11, 8 rows high.
    RgbImage image(16, 16, tool_bar_image_background);
    constexpr std::array<int, 8> half = {1, 3, 5, 7, 7, 5, 3, 1};
    for (int r = 0; r < 8; ++r) {
        // Row r spans columns 7 - half[r] to 8 + half[r], symmetric about the line between columns
        // 7 and 8. For example, r = 3 gives columns 0 to 15, and r = 0 gives columns 6 to 9.
        const int y = 4 + r, left = 8 - half[std::size_t(r)] - 1, right = 7 + half[std::size_t(r)] + 1;
        for (int x = left; x <= right; ++x) {
            // The two outermost pixels at each end of a row are black, making the slanted sides
            // two pixels thick. On rows 0 and 7 all four pixels are edge, which closes the top and
            // bottom points.
            const bool edge = x <= left + 1 || x >= right - 1;
            image.set_pixel(x, y, edge ? rgb(0, 0, 0) : fill);
        }
    }
    return image;
}

// Cursors: 32 by 32 on a colour that is not drawn.
constexpr std::uint32_t cursor_background = rgb(255, 0, 255);

// Nineteen rows of 12 characters, so this is a plain array rather than an Art; paint takes rows of
// any width.
constexpr std::array<std::string_view, 19> arrow_art = {{
    "k...........",
    "kk..........",
    "kwk.........",
    "kwwk........",
    "kwwwk.......",
    "kwwwwk......",
    "kwwwwwk.....",
    "kwwwwwwk....",
    "kwwwwwwwk...",
    "kwwwwwwwwk..",
    "kwwwwwwwwwk.",
    "kwwwwwwkkkkk",
    "kwwwkwwk....",
    "kwwk.kwwk...",
    "kwk..kwwk...",
    "kk....kwwk..",
    "k.....kwwk..",
    ".......kwwk.",
    ".......kkk..",
}};

// Each sign uses only '.', 'k' and 'w', the characters that paint treats as transparent, black and
// white.
constexpr Art pencil_sign = {{
    "................",
    "...........kk...",
    "..........kwwk..",
    ".........kwwwk..",
    "........kwwwk...",
    ".......kwwwk....",
    "......kwwwk.....",
    ".....kwwwk......",
    "....kwwwk.......",
    "...kwwwk........",
    "..kkwwk.........",
    "..kkkk..........",
    "..kk............",
    "................",
    "................",
    "................",
}};

// It is painted from (14, 14), so its 16 rows fill pixels 14 to 29 of the 32 by 32 cursor.
constexpr Art cross_sign = {{
    "................",
    "..kk.......kk...",
    ".kwwk.....kwwk..",
    ".kwwwk...kwwwk..",
    "..kwwwk.kwwwk...",
    "...kwwwkwwwk....",
    "....kwwwwwk.....",
    ".....kwwwk......",
    "....kwwwwwk.....",
    "...kwwwkwwwk....",
    "..kwwwk.kwwwk...",
    ".kwwwk...kwwwk..",
    ".kwwk.....kwwk..",
    "..kk.......kk...",
    "................",
    "................",
}};

constexpr Art tile_sign = {{
    "................",
    "................",
    "................",
    "................",
    ".......kk.......",
    ".....kkwwkk.....",
    "...kkww..wwkk...",
    ".kkww......wwkk.",
    ".kkww......wwkk.",
    "...kkww..wwkk...",
    ".....kkwwkk.....",
    ".......kk.......",
    "................",
    "................",
    "................",
    "................",
}};

// '.' leaves the pixel as it was, 'k' paints black, and any other character paints white. Unlike
// colour_of, paint throws for no character.
void paint(RgbImage& image, int at_x, int at_y, std::string_view row, int y) {
    for (int x = 0; x < int(row.size()); ++x) {
        const char c = row[std::size_t(x)];
        if (c == '.') continue;
        image.set_pixel(at_x + x, at_y + y, c == 'k' ? rgb(0, 0, 0) : rgb(255, 255, 255));
    }
}

platform::Cursor editing_cursor(const char* name, const Art& sign, platform::Point hot_spot) {
    RgbImage image(32, 32, cursor_background);
    // The arrow's top-left corner goes at the hot spot, so draw's hot spot {1, 1} puts it at pixel
    // (1, 1). The arrow reaches at most column 12 + 1 and row 18 + 1, which keeps it clear of the
    // sign's columns from 14.
    for (int y = 0; y < int(arrow_art.size()); ++y) paint(image, hot_spot.x, hot_spot.y, arrow_art[std::size_t(y)], y);
    for (int y = 0; y < 16; ++y) paint(image, 14, 14, sign[std::size_t(y)], y);
    // cursor_background is handed to Cursor::drawn along with the image, so the pixels left
    // unpainted are the ones in that colour.
    return platform::Cursor::drawn(name, std::move(image), cursor_background, hot_spot);
}

}  // namespace

std::vector<RgbImage> tool_bar_images() {
    // The list order is the slot order of the sheet: the four drawn pictures, then six tiles in
    // six fills, then the nine remaining pictures, 19 images in all.
    return {
        from_art(open_padlock),
        from_art(closed_padlock),
        from_art(pencil),
        from_art(tile_outline),
        tile_image(rgb(0, 128, 0)),
        tile_image(rgb(0, 0, 255)),
        tile_image(rgb(128, 0, 0)),
        tile_image(rgb(128, 128, 0)),
        tile_image(rgb(0, 128, 128)),
        tile_image(rgb(128, 128, 128)),
        from_art(four_red_arrows),
        from_art(palette_with_a),
        from_art(unit_counter),
        from_art(lightning_bolt),
        from_art(small_map),
        from_art(grid),
        from_art(border_line),
        from_art(layer_stack),
        from_art(four_squares),
    };
}

RgbImage tool_bar_bitmap() {
    const std::vector<RgbImage> images = tool_bar_images();
    // With 19 images the sheet is 304 by 16. Image i starts at x = 16 * i, so the first filled
    // tile, index 4, starts at x = 64.
    RgbImage sheet(16 * int(images.size()), 16, tool_bar_image_background);
    for (std::size_t i = 0; i < images.size(); ++i) sheet.copy_from(images[i].view(), {16 * int(i), 0});
    return sheet;
}

std::vector<RgbImage> standard_tool_bar_images() {
    // Three blank slots come first, so undo, redo and delete land at slots 3, 4 and 5, and the
    // new, open and save images at 6 to 8.
    const RgbImage unused(16, 16, tool_bar_image_background);
    return {unused, unused, unused, from_art(undo), from_art(redo), from_art(delete_mark),
            from_art(new_file), from_art(open_file), from_art(save_file)};
}

// The draw cursor's hot spot and arrow sit one pixel in from the corner; remove and select put
// both at (0, 0).
platform::Cursor draw_cursor() { return editing_cursor("draw", pencil_sign, {1, 1}); }
platform::Cursor remove_cursor() { return editing_cursor("remove", cross_sign, {0, 0}); }
platform::Cursor select_cursor() { return editing_cursor("select", tile_sign, {0, 0}); }

RgbImage window_icon() {
    // Four tiles of the staggered map on a dark olive ground, in the colours
    // of the tile layer's buttons.
    RgbImage image(32, 32, rgb(48, 56, 32));
    const std::array<std::uint32_t, 4> fills = {rgb(0, 128, 0), rgb(0, 0, 255), rgb(128, 128, 0), rgb(128, 0, 0)};
    // A tile's diamond covers rows 4 to 11 of its image. The offsets therefore put the left tiles
    // at rows 6 to 13 and 18 to 25, and the right tiles at rows 10 to 17 and 22 to 29, staggered
    // by four rows.
    const std::array<platform::Point, 4> places = {{{0, 2}, {16, 6}, {0, 14}, {16, 18}}};
    for (std::size_t i = 0; i < fills.size(); ++i) {
        const RgbImage tile = tile_image(fills[i]);
        // Only the diamond's pixels are copied, so the olive ground shows through the corners of
        // each tile image.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (tile.pixel(x, y) != tool_bar_image_background)
                    image.set_pixel(places[i].x + x, places[i].y + y, tile.pixel(x, y));
    }
    return image;
}

}  // namespace shell
