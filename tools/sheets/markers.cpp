// Flags, marker boxes, figures, resources and symbols.
#include <cmath>
#include <string>

#include "sheets/palette.hpp"
#include "sheets/sheets.hpp"

namespace sheets {

namespace rs = render::sheets;

namespace {

// Picks a dark or a light second colour by a weighted brightness that counts green most and blue
// least. For the yellow (230, 196, 40): (690 + 1176 + 40) / 10 = 190, above 140, so the dark
// colour is used. For the red (196, 64, 52): 1024 / 10 = 102, so the light one is used.
COLORREF contrast(COLORREF c) {
    const int luminance = (colorref_red(c) * 3 + colorref_green(c) * 6 + colorref_blue(c)) / 10;
    return luminance > 140 ? colorref(30, 30, 40) : colorref(246, 246, 240);
}

// A flag cloth from (l, t) to (r, b): a design chosen by the country id in
// the country's colour with a contrasting second colour.
void flag_cloth(Canvas& c, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, int id) {
    // The third colour lies halfway between the cloth colour and its contrast, so the mark stays
    // visible on both.
    const COLORREF a = national_colour(id), second = contrast(a), third = mix(a, second, 0.5);
    const std::int32_t w = r - l, h = b - t;
    c.fill_rect(l, t, r, b, a);
    // The design repeats every seven ids. Ids 1 to 6 take designs 1 to 6 and id 7 takes design 0,
    // so the first seven ids all differ; id 8 repeats id 1's design.
    switch (id % 7) {
        case 0: c.fill_rect(l + w / 3, t, l + 2 * w / 3, b, second); break;             // vertical tricolour
        case 1: c.fill_rect(l, t + h / 3, r, t + 2 * h / 3, second); break;             // horizontal tricolour
        case 2:                                                                          // cross
            c.fill_rect(l + w / 3 - 1, t, l + w / 3 + 2, b, second);
            c.fill_rect(l, t + h / 2 - 1, r, t + h / 2 + 2, second);
            break;
        case 3: c.fill_rect(l, t, l + w / 2, t + h / 2, second); break;                  // canton
        case 4: c.line(l, b, r, t, 3, second); break;                                    // diagonal
        case 5: c.ellipse(l + w / 2.0, t + h / 2.0, h / 3.5, h / 3.5, second); break;     // disc
        default: c.fill_rect(l, t + h / 2, r, b, second); break;                         // bicolour
    }
    // A small mark in the third colour keeps flags of one design apart.
    if (id > 7) c.fill_rect(r - 4 - (id % 3) * 2, b - 4, r - 1 - (id % 3) * 2, b - 1, third);
    // The frame is drawn last so that the design and the mark never cover the outline.
    c.frame_rect(l, t, r, b, outline);
}

// A box with cut corners: the corner pixels stay transparent, so that the
// top-left pixel of a sheet of boxes is its key colour.
void box(Canvas& c, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, COLORREF fill) {
    // The frame is drawn over the fill's outer pixels, and the corners are set after it, so they
    // end as key and not as frame.
    c.fill_rect(l, t, r, b, fill);
    c.frame_rect(l, t, r, b, shade(fill, 0.45));
    for (const auto& corner : {std::pair{l, t}, std::pair{r - 1, t}, std::pair{l, b - 1}, std::pair{r - 1, b - 1}})
        c.set(corner.first, corner.second, key);
}

}  // namespace

// Cell n holds country id n, from 1 to rs::country_count, so a country's flag is found by its id
// with no table. Each cell has a staff from row 3 to row 34 with a gold knob at its top, and the
// cloth beside it from x+6 to x+34 and y+4 to y+22.
Canvas flag_sheet() {
    const auto& l = layout("flag_sprites.bmp");
    Canvas c = blank(l);
    for (int id = 1; id <= rs::country_count; ++id) {
        const CellOrigin o = cell_origin(l, id);
        c.line(o.x + 5, o.y + 3, o.x + 5, o.y + 34, 2, colorref(90, 80, 70));  // the staff
        c.ellipse(o.x + 5, o.y + 3, 1.6, 1.6, colorref(210, 180, 60));
        flag_cloth(c, o.x + 6, o.y + 4, o.x + 34, o.y + 22, id);
    }
    return c;
}

// The same cloths as flag_sheet, without staff or knob, 30 by 18 pixels, starting 2 pixels in from
// the cell corner.
Canvas military_flag_sheet() {
    const auto& l = layout("military_flag_sprites.bmp");
    Canvas c = blank(l);
    for (int id = 1; id <= rs::country_count; ++id) {
        const CellOrigin o = cell_origin(l, id);
        flag_cloth(c, o.x + 2, o.y + 2, o.x + 32, o.y + 20, id);
    }
    return c;
}

// Cells 1 to 8 hold the eight side colours in side_colour's order, as 18 by 17 boxes.
Canvas strength_sheet() {
    const auto& l = layout("strength_sprites.bmp");
    Canvas c = blank(l);
    for (int colour = 1; colour <= 8; ++colour) {
        const CellOrigin o = cell_origin(l, colour);
        box(c, o.x, o.y, o.x + 18, o.y + 17, side_colour(colour));
    }
    return c;
}

// The darker ellipse is drawn first and the smaller fill over it, so about a pixel of it is left
// as a ring. Reversing the two calls would hide the ring.
Canvas resource_strength_sheet() {
    const auto& l = layout("resource_strength_sprites.bmp");
    Canvas c = blank(l);
    for (int colour = 1; colour <= 8; ++colour) {
        const CellOrigin o = cell_origin(l, colour);
        c.ellipse(o.x + 9, o.y + 8.5, 9, 8.5, shade(side_colour(colour), 0.45));
        c.ellipse(o.x + 9, o.y + 8.5, 7.8, 7.3, side_colour(colour));
    }
    return c;
}

// A 34 by 19 box split by a one-pixel line in a darker shade at x+16, running from row 2 to row
// 17.
Canvas carrier_strength_sheet() {
    const auto& l = layout("carrier_strength_sprites.bmp");
    Canvas c = blank(l);
    for (int colour = 1; colour <= 8; ++colour) {
        const CellOrigin o = cell_origin(l, colour);
        box(c, o.x, o.y, o.x + 34, o.y + 19, side_colour(colour));
        c.fill_rect(o.x + 16, o.y + 2, o.x + 17, o.y + 17, shade(side_colour(colour), 0.45));
    }
    return c;
}

// Cell 1 holds "-" and cell n the number n - 2: cell 2 shows "0" and cell 12 shows "10". Two-digit
// figures drop from size 12 to size 10 so that they fit the 18-pixel box.
Canvas strength_values_sheet() {
    const auto& l = layout("strength_values_sprites.bmp");
    Canvas c = blank(l);
    for (int cell = 1; cell <= l.count(); ++cell) {
        const CellOrigin o = cell_origin(l, cell);
        const std::string s = cell == 1 ? "-" : std::to_string(cell - 2);
        // White figures with a dark outline read on every box colour.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) c.text(s, o.x + dx, o.y + dy, o.x + 18 + dx, o.y + 17 + dy, outline, s.size() > 1 ? 10 : 12, true);
        c.text(s, o.x, o.y, o.x + 18, o.y + 17, white, s.size() > 1 ? 10 : 12, true);
    }
    return c;
}

// Cells 1 to 8 hold 14 by 12 boxes in the side colours, darkened to 0.8.
Canvas resource_level_sheet() {
    const auto& l = layout("resource_level_sprites.bmp");
    Canvas c = blank(l);
    for (int colour = 1; colour <= 8; ++colour) {
        const CellOrigin o = cell_origin(l, colour);
        box(c, o.x, o.y, o.x + 14, o.y + 12, shade(side_colour(colour), 0.8));
    }
    return c;
}

// Cells are grouped first by level, then by value, then by colour, 40 to a level and 8 to a value.
// Level 2, value 3, colour 5 goes to cell 40 + 16 + 5 = 61, and the last cell is 120.
Canvas unit_level_sheet() {
    const auto& l = layout("unit_level_sprites.bmp");
    Canvas c = blank(l);
    for (int level = 1; level <= 3; ++level)
        for (int value = 1; value <= 5; ++value)
            for (int colour = 1; colour <= 8; ++colour) {
                const CellOrigin o = cell_origin(l, 40 * (level - 1) + 8 * (value - 1) + colour);
                const COLORREF fill = shade(side_colour(colour), 0.75), edge = outline;
                // Level 1 square, level 2 round, level 3 diamond; the value
                // as a figure.
                if (level == 1) {
                    box(c, o.x, o.y, o.x + 10, o.y + 9, fill);
                } else if (level == 2) {
                    c.ellipse(o.x + 5, o.y + 4.5, 5, 4.5, edge);
                    c.ellipse(o.x + 5, o.y + 4.5, 4, 3.6, fill);
                } else {
                    // The edge diamond reaches half a pixel past the 10 by 9 cell on each side.
                    // The fill diamond inside it leaves an outline about a pixel wide.
                    c.polygon({{o.x + 5.0, o.y - 0.5}, {o.x + 10.5, o.y + 4.5}, {o.x + 5.0, o.y + 9.5}, {o.x - 0.5, o.y + 4.5}}, edge);
                    c.polygon({{o.x + 5.0, o.y + 0.8}, {o.x + 9.2, o.y + 4.5}, {o.x + 5.0, o.y + 8.2}, {o.x + 0.8, o.y + 4.5}}, fill);
                }
                // The value is drawn last so it lies on top of whichever shape the level chose.
                c.text(std::to_string(value), o.x, o.y, o.x + 10, o.y + 9, white, 8, true);
            }
    return c;
}

// Five boxes in fixed colours, cell n in colours[n - 1].
Canvas mode_sheet() {
    const auto& l = layout("mode_sprites.bmp");
    Canvas c = blank(l);
    const COLORREF colours[5] = {colorref(40, 90, 200), colorref(30, 140, 60), colorref(200, 110, 20), colorref(50, 50, 60),
                                 colorref(130, 50, 170)};
    for (int cell = 1; cell <= 5; ++cell) {
        const CellOrigin o = cell_origin(l, cell);
        box(c, o.x, o.y, o.x + 14, o.y + 12, colours[cell - 1]);
    }
    return c;
}

// Three pictures, one per cell: a green triangle, a blue box set one pixel in, and an orange
// ellipse.
Canvas carrier_mode_sheet() {
    const auto& l = layout("carrier_mode_sprites.bmp");
    Canvas c = blank(l);
    const CellOrigin a = cell_origin(l, 1), b = cell_origin(l, 2), d = cell_origin(l, 3);
    c.polygon({{a.x + 0.5, a.y + 8.5}, {a.x + 5.0, a.y + 0.5}, {a.x + 9.5, a.y + 8.5}}, colorref(40, 160, 70));
    box(c, b.x + 1, b.y + 1, b.x + 9, b.y + 8, colorref(40, 90, 200));
    c.ellipse(d.x + 5, d.y + 4.5, 4.5, 4, colorref(220, 120, 20));
    return c;
}

namespace {

// Resource pictures stand on the tile, whose box starts 13 rows down the
// 77-row cell; (64, 45) is the tile's middle.
constexpr double rx = 64, ry = 45;

// (x, y) is the left end of the ground line. The wall rises h above it, and the roof overhangs by
// a pixel on each side with its peak w/2 above the wall. The frame is drawn after the roof so that
// the wall's edge stays dark.
void house(Canvas& c, double x, double y, double w, double h, COLORREF wall, COLORREF roof) {
    c.fill_rect(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y - h), static_cast<std::int32_t>(x + w),
                static_cast<std::int32_t>(y), wall);
    c.polygon({{x - 1, y - h}, {x + w / 2, y - h - w / 2}, {x + w + 1, y - h}}, roof);
    c.frame_rect(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y - h), static_cast<std::int32_t>(x + w),
                 static_cast<std::int32_t>(y), shade(wall, 0.5));
}

// Draws resource picture id, 0 to 6, with any other id falling to the fortress. Look enlarges some
// parts by 6 percent a step: look 0 gives s = 1 and look 2 gives s = 1.12. The village, the
// capital and most of the port and the mine ignore s.
void resource(Canvas& c, std::int32_t ox, std::int32_t oy, int id, int look) {
    const double x = ox + rx, y = oy + ry;
    const double s = 1 + look * 0.06;
    switch (id) {
        case 0:  // port: pier and anchor
            c.fill_rect(static_cast<std::int32_t>(x - 24 * s), static_cast<std::int32_t>(y + 4), static_cast<std::int32_t>(x + 24 * s),
                        static_cast<std::int32_t>(y + 9), colorref(140, 100, 60));
            c.line(x, y - 16, x, y + 2, 3, colorref(30, 40, 70));
            c.line(x - 8, y - 12, x + 8, y - 12, 2.5, colorref(30, 40, 70));
            c.line(x - 9, y - 3, x, y + 3, 2.5, colorref(30, 40, 70));
            c.line(x + 9, y - 3, x, y + 3, 2.5, colorref(30, 40, 70));
            break;
        case 1:  // oil: derrick and tank
            c.line(x - 10, y + 6, x - 2, y - 26 * s, 2, colorref(40, 40, 40));
            c.line(x + 6, y + 6, x - 2, y - 26 * s, 2, colorref(40, 40, 40));
            for (int i = 0; i < 4; ++i) c.line(x - 8 + i * 1.6, y - i * 7.0, x + 4 - i * 1.6, y - i * 7.0, 1.2, colorref(40, 40, 40));
            c.ellipse(x + 18, y, 9, 6, colorref(70, 70, 70));
            c.ellipse(x + 18, y - 2, 9, 3, colorref(110, 110, 110));
            break;
        case 2:  // mine: shaft head and spoil heap
            c.polygon({{x - 26, y + 8}, {x - 12, y - 10}, {x + 2, y + 8}}, colorref(90, 80, 70));
            c.line(x + 10, y + 8, x + 10, y - 20 * s, 2.5, colorref(60, 40, 30));
            c.line(x + 24, y + 8, x + 10, y - 20 * s, 2.5, colorref(60, 40, 30));
            c.ellipse(x + 12, y - 18 * s, 4, 4, colorref(60, 40, 30));
            c.ellipse(x + 12, y - 18 * s, 2, 2, colorref(200, 190, 170));
            break;
        case 3:  // village: three houses
            house(c, x - 24, y + 4, 12, 8, colorref(220, 200, 160), colorref(170, 60, 40));
            house(c, x - 6, y, 14, 10, colorref(230, 214, 180), colorref(150, 50, 36));
            house(c, x + 12, y + 6, 11, 8, colorref(214, 196, 150), colorref(170, 60, 40));
            break;
        case 4:  // city: blocks of several heights
            for (int i = 0; i < 5; ++i) {
                // Heights differ per block and per look. For i = 2, look 0 gives 12 + 14 = 26.
                // Look 1 gives 12 + 17 % 16 = 13, times 1.06, so about 13.8.
                const double h = (12 + (i * 7 + look * 3) % 16) * s;
                c.fill_rect(static_cast<std::int32_t>(x - 30 + i * 12), static_cast<std::int32_t>(y + 6 - h),
                            static_cast<std::int32_t>(x - 20 + i * 12), static_cast<std::int32_t>(y + 6), colorref(150 + i * 12, 150 + i * 8, 160));
                c.frame_rect(static_cast<std::int32_t>(x - 30 + i * 12), static_cast<std::int32_t>(y + 6 - h),
                             static_cast<std::int32_t>(x - 20 + i * 12), static_cast<std::int32_t>(y + 6), colorref(60, 60, 70));
                // Window rows start 4 pixels below the block's top and repeat every 4 pixels down
                // to y + 2, so taller blocks get more windows.
                for (double wy = y + 2 - h + 4; wy < y + 2; wy += 4)
                    c.fill_rect(static_cast<std::int32_t>(x - 27 + i * 12), static_cast<std::int32_t>(wy), static_cast<std::int32_t>(x - 24 + i * 12),
                                static_cast<std::int32_t>(wy + 2), colorref(250, 230, 120));
            }
            break;
        case 5:  // capital: domed hall with a flag
            c.fill_rect(static_cast<std::int32_t>(x - 22), static_cast<std::int32_t>(y - 8), static_cast<std::int32_t>(x + 22),
                        static_cast<std::int32_t>(y + 8), colorref(236, 226, 200));
            for (int i = 0; i < 6; ++i)
                c.fill_rect(static_cast<std::int32_t>(x - 19 + i * 7), static_cast<std::int32_t>(y - 6), static_cast<std::int32_t>(x - 17 + i * 7),
                            static_cast<std::int32_t>(y + 8), colorref(180, 170, 150));
            c.ellipse(x, y - 10, 13, 11, colorref(120, 170, 160));
            c.ellipse(x, y - 10, 11, 9, colorref(150, 200, 190));
            c.line(x, y - 22, x, y - 34, 1.5, colorref(60, 60, 60));
            c.polygon({{x + 1, y - 34}, {x + 12, y - 31}, {x + 1, y - 28}}, colorref(220, 40, 40));
            break;
        case 6:  // fortification: a bunker
            c.ellipse(x, y + 2, 18 * s, 9 * s, colorref(110, 110, 100));
            c.ellipse(x, y, 15 * s, 7 * s, colorref(150, 150, 138));
            c.fill_rect(static_cast<std::int32_t>(x - 8), static_cast<std::int32_t>(y - 1), static_cast<std::int32_t>(x + 8),
                        static_cast<std::int32_t>(y + 2), colorref(30, 30, 30));
            break;
        default: {  // fortress: a star-shaped fort
            std::vector<PointF> star;
            for (int i = 0; i < 10; ++i) {
                // Ten points alternate between radius 26 and 16 times s, starting straight up. The
                // vertical offsets are squeezed to 0.55 so the star lies flat on the tile.
                const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2 == 0 ? 26 : 16) * s;
                star.push_back({x + r * std::cos(a), y + r * std::sin(a) * 0.55});
            }
            c.polygon(star, colorref(90, 86, 76));
            // Each point is pulled 20 percent toward the middle, so the lighter second polygon
            // leaves a dark rim.
            for (auto& p : star) p = {x + (p.x - x) * 0.8, y + (p.y - y) * 0.8};
            c.polygon(star, colorref(160, 150, 130));
            c.fill_rect(static_cast<std::int32_t>(x - 5), static_cast<std::int32_t>(y - 12), static_cast<std::int32_t>(x + 5),
                        static_cast<std::int32_t>(y), colorref(120, 110, 96));
            break;
        }
    }
}

// A wide dark stroke under a narrower light one gives the wall its edges. Then 3 by 3 crenels
// stand 2 to 5 pixels above the line, every 8 pixels from 4 pixels along it. A wall shorter than 4
// pixels gets no crenels.
void wall(Canvas& c, double x0, double y0, double x1, double y1) {
    c.line(x0, y0, x1, y1, 6, colorref(80, 78, 70));
    c.line(x0, y0, x1, y1, 3.5, colorref(150, 146, 130));
    const double len = std::hypot(x1 - x0, y1 - y0);
    for (double s = 4; s < len; s += 8) {
        const double px = x0 + (x1 - x0) * s / len, py = y0 + (y1 - y0) * s / len;
        c.fill_rect(static_cast<std::int32_t>(px - 1), static_cast<std::int32_t>(py - 5), static_cast<std::int32_t>(px + 2),
                    static_cast<std::int32_t>(py - 2), colorref(80, 78, 70));
    }
}

// Bit i of mask stands for NE, SE, SW, NW in turn, the same order as corner_points. Mask 5 draws
// the NE and SW walls.
void fortification_lines(Canvas& c, std::int32_t ox, std::int32_t oy, int mask, bool corners) {
    // Along edges: a wall just inside each edge of the mask. Toward corners:
    // a wall from the middle to each corner of the mask.
    static const PointF edge_ends[4][2] = {{{64, 13}, {127, 45}}, {{127, 45}, {64, 76}}, {{64, 76}, {1, 45}}, {{1, 45}, {64, 13}}};
    static const PointF corner_points[4] = {{64, 13}, {127, 45}, {64, 76}, {1, 45}};
    for (int i = 0; i < 4; ++i) {
        if (!(mask & (1 << i))) continue;
        if (corners) {
            wall(c, ox + rx, oy + ry, ox + corner_points[i].x, oy + corner_points[i].y);
        } else {
            const PointF a = edge_ends[i][0], b = edge_ends[i][1];
            // Edge walls move 12 percent of the way toward the middle and lose 10 percent at each
            // end. For NE the midpoint is (95.5, 29), so the offset is (-3.78, 1.92) and the wall
            // starts near (66.5, 18.1).
            const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2, nx = (rx - mx) * 0.12, ny = (ry - my) * 0.12;
            wall(c, ox + a.x + nx + (b.x - a.x) * 0.1, oy + a.y + ny + (b.y - a.y) * 0.1, ox + b.x + nx - (b.x - a.x) * 0.1,
                 oy + b.y + ny - (b.y - a.y) * 0.1);
        }
    }
}

// Moves a colour 40 percent of the way toward a near-white.
COLORREF snow_cap(COLORREF c) { return mix(c, colorref(244, 246, 250), 0.4); }

}  // namespace

// Cells 1 to 8 hold the eight base pictures (ids 0 to 7) at look 0. Cells 9 to 23 hold edge walls
// for masks 1 to 15, and cells 24 to 38 hold corner walls for masks 1 to 15. Later cells take
// their id from rs::resource_id_of_cell and a look that rises every 8 cells: cells 39 to 46 use
// look 1 and cells 47 to 54 use look 2.
Canvas resource_sheet() {
    const auto& l = layout("resource_sprites.bmp");
    Canvas c = blank(l);
    for (std::int32_t n = 1; n <= rs::resources_per_climate; ++n) {
        const CellOrigin o = cell_origin(l, n);
        if (n <= 8) resource(c, o.x, o.y, static_cast<int>(n - 1), 0);
        else if (n <= 23) fortification_lines(c, o.x, o.y, static_cast<int>(n - 8), false);
        else if (n <= 38) fortification_lines(c, o.x, o.y, static_cast<int>(n - 23), true);
        else resource(c, o.x, o.y, rs::resource_id_of_cell(n), 1 + static_cast<int>((n - 39) / 8));
    }
    // The frozen half: the same pictures under snow.
    const CellOrigin frozen = cell_origin(l, rs::resources_per_climate + 1);
    // Copies every non-key pixel above the first frozen row down by frozen.y pixels, snow-capped.
    // Pixels equal to key are skipped and so stay as blank left them in the lower half. This has
    // to run after the loop above so that every picture is already drawn.
    for (std::int32_t y = 0; y < frozen.y; ++y)
        for (std::int32_t x = 0; x < c.width(); ++x)
            if (c.get(x, y) != key) c.set(x, frozen.y + y, snow_cap(c.get(x, y)));
    return c;
}

// Five colours by eight shapes, in cell 8 * colour + shape + 1: colour 2 with shape 3 is cell 20.
// Most shapes draw the outline colour first and a smaller fill over it, leaving a rim. Shapes 5
// and 6 are drawn in the fill colour only.
Canvas symbol_sheet() {
    const auto& l = layout("symbol_sprites.bmp");
    Canvas c = blank(l);
    const COLORREF colours[5] = {colorref(210, 40, 40), colorref(40, 90, 210), colorref(240, 200, 30), colorref(40, 160, 70),
                                 colorref(245, 245, 245)};
    for (int colour = 0; colour < 5; ++colour)
        for (int shape = 0; shape < 8; ++shape) {
            const CellOrigin o = cell_origin(l, 8 * colour + shape + 1);
            const double x = o.x + 64, y = o.y + 32;
            const COLORREF f = colours[colour], e = outline;
            switch (shape) {
                case 0: {
                    std::vector<PointF> outer, inner;
                    for (int i = 0; i < 10; ++i) {
                        const double a = -M_PI / 2 + i * M_PI / 5;
                        // Five-pointed stars whose points alternate between 15 and 6.5 outside and
                        // 12.5 and 5 inside, with heights squeezed to 0.8. The inner star is drawn
                        // over the outer one to leave its rim.
                        outer.push_back({x + (i % 2 ? 6.5 : 15) * std::cos(a), y + (i % 2 ? 6.5 : 15) * std::sin(a) * 0.8});
                        inner.push_back({x + (i % 2 ? 5 : 12.5) * std::cos(a), y + (i % 2 ? 5 : 12.5) * std::sin(a) * 0.8});
                    }
                    c.polygon(outer, e);
                    c.polygon(inner, f);
                    break;
                }
                case 1: c.ellipse(x, y, 13, 10, e); c.ellipse(x, y, 11, 8, f); break;
                case 2:
                    c.polygon({{x, y - 13}, {x + 14, y + 10}, {x - 14, y + 10}}, e);
                    c.polygon({{x, y - 10}, {x + 11, y + 8}, {x - 11, y + 8}}, f);
                    break;
                case 3: c.fill_rect(static_cast<std::int32_t>(x - 12), static_cast<std::int32_t>(y - 10), static_cast<std::int32_t>(x + 12), static_cast<std::int32_t>(y + 10), e);
                    c.fill_rect(static_cast<std::int32_t>(x - 10), static_cast<std::int32_t>(y - 8), static_cast<std::int32_t>(x + 10), static_cast<std::int32_t>(y + 8), f);
                    break;
                case 4:
                    c.line(x - 8, y - 14, x - 8, y + 12, 2, e);
                    c.polygon({{x - 7, y - 14}, {x + 12, y - 8}, {x - 7, y - 2}}, f);
                    break;
                case 5:
                    c.line(x, y - 12, x, y + 10, 3, f);
                    c.line(x - 8, y - 7, x + 8, y - 7, 3, f);
                    c.line(x - 10, y + 3, x, y + 11, 3, f);
                    c.line(x + 10, y + 3, x, y + 11, 3, f);
                    break;
                case 6:
                    c.line(x - 14, y, x + 14, y, 4, f);
                    c.line(x - 2, y - 11, x + 3, y + 11, 4, f);
                    c.line(x - 12, y - 5, x - 12, y + 3, 3, f);
                    break;
                default:
                    c.line(x - 10, y - 9, x + 10, y + 9, 5, e);
                    c.line(x + 10, y - 9, x - 10, y + 9, 5, e);
                    c.line(x - 10, y - 9, x + 10, y + 9, 3, f);
                    c.line(x + 10, y - 9, x - 10, y + 9, 3, f);
                    break;
            }
        }
    return c;
}

// Each colour the recolouring hands in is moved 35 percent of the way toward white.
Canvas lightened(const Canvas& c) {
    return c.recoloured([](COLORREF p) { return mix(p, white, 0.35); });
}

// The lambda ignores its input and returns one dark grey for every colour the recolouring hands
// in, so only the shape is kept.
Canvas silhouette(const Canvas& c) {
    return c.recoloured([](COLORREF) { return colorref(48, 48, 52); });
}

}  // namespace sheets
