// Rivers, roads, rails and terrain: pictures that join their neighbours.
#include <cmath>

#include "sheets/palette.hpp"
#include "sheets/sheets.hpp"

namespace sheets {

namespace rs = render::sheets;

namespace {

// Where a way leaves the tile toward compass direction d (0 N ... 7 NW): the
// corners for N, E, S, W and the middles of the edges between them, which
// are the points the neighbour's way starts from.
PointF exit_point(int d) {
    // The table has no bounds check, so d must lie in 0..7. Odd d are the midpoints of the
    // diamond's edges, e.g. d = 1 is (96, 16), halfway between N (64, 0) and E (128, 32).
    static const PointF points[8] = {{64, -0.5}, {96, 16}, {128, 32}, {96, 48}, {64, 64.5}, {32, 48}, {-0.5, 32}, {32, 16}};
    return points[d];
}
constexpr PointF middle{64, 32};

// Draws one stroke from the cell centre to the exit point of each direction whose bit d is set in
// mask; bits above 7 are ignored. For example, mask 5 sets bits 0 and 2, which gives a bend from N
// to E.
void way(Canvas& c, std::int32_t ox, std::int32_t oy, int mask, double width, COLORREF colour) {
    for (int d = 0; d < 8; ++d)
        if (mask & (1 << d)) {
            const PointF e = exit_point(d);
            c.line(ox + middle.x, oy + middle.y, ox + e.x, oy + e.y, width, colour);
        }
    // A round cap of the stroke's own width covers the joins where several strokes meet at the
    // centre. A zero mask draws nothing at all.
    if (mask) c.ellipse(ox + middle.x, oy + middle.y, width / 2, width / 2, colour);
}

// Draws cross ties along each set direction. Call it before the rail line so that the line is
// painted over them.
void rail_ties(Canvas& c, std::int32_t ox, std::int32_t oy, int mask) {
    for (int d = 0; d < 8; ++d)
        if (mask & (1 << d)) {
            const PointF e = exit_point(d);
            const double dx = e.x - middle.x, dy = e.y - middle.y, len = std::hypot(dx, dy);
            // (nx, ny) is the unit normal of the segment, so each tie runs across the track.
            const double nx = -dy / len, ny = dx / len;
            // Ties sit 7 px apart, starting 3 px out from the centre, and each is 8 px long. For N
            // (len 32.5) that gives ties at s = 3, 10, 17, 24, 31, which is five ties; for E (len
            // 64) it gives nine.
            for (double s = 3; s < len; s += 7) {
                const double px = middle.x + dx * s / len, py = middle.y + dy * s / len;
                c.line(ox + px - nx * 4, oy + py - ny * 4, ox + px + nx * 4, oy + py + ny * 4, 2, colorref(110, 76, 44));
            }
        }
}

}  // namespace

Canvas road_sheet() {
    const auto& l = layout("road_sprites.bmp");
    Canvas c = blank(l);
    for (int cell = 1; cell <= l.count(); ++cell) {
        const CellOrigin o = cell_origin(l, cell);
        // Cells 1..255 use their own number as the direction mask, so each non-empty 8-bit mask
        // appears exactly once. Cell 256 stands for mask 0 and gets a separate picture.
        const int mask = cell == 256 ? 0 : cell;
        if (mask == 0) {
            c.ellipse(o.x + 64, o.y + 32, 9, 6, colorref(90, 64, 36));
            c.ellipse(o.x + 64, o.y + 32, 6, 4, colorref(196, 156, 96));
            continue;
        }
        // The wide dark pass followed by the narrow light pass leaves a dark border about 1.25 px
        // wide on each side of the road.
        way(c, o.x, o.y, mask, 6, colorref(96, 68, 38));
        way(c, o.x, o.y, mask, 3.5, colorref(206, 168, 104));
    }
    return c;
}

Canvas rail_sheet() {
    const auto& l = layout("rail_sprites.bmp");
    Canvas c = blank(l);
    for (int cell = 1; cell <= l.count(); ++cell) {
        const CellOrigin o = cell_origin(l, cell);
        const int mask = cell == 256 ? 0 : cell;
        if (mask == 0) {
            c.fill_rect(o.x + 56, o.y + 27, o.x + 72, o.y + 37, colorref(60, 60, 66));
            c.fill_rect(o.x + 58, o.y + 29, o.x + 70, o.y + 35, colorref(200, 60, 50));
            continue;
        }
        // Ties are drawn first, then a thin dark line over them as the track.
        rail_ties(c, o.x, o.y, mask);
        way(c, o.x, o.y, mask, 2.2, colorref(40, 40, 46));
    }
    return c;
}

Canvas river_sheet() {
    const auto& l = layout("river_sprites.bmp");
    Canvas c = blank(l);
    for (int climate = 0; climate < 2; ++climate) {
        // Climate 1 uses paler bank and water colours; everything else is drawn the same way for
        // both climates.
        const COLORREF bank = climate == 1 ? colorref(120, 150, 180) : colorref(30, 70, 130);
        const COLORREF water = climate == 1 ? colorref(196, 222, 240) : colorref(70, 134, 214);
        for (std::int32_t n = 1; n <= rs::rivers_per_climate; ++n) {
            // The cells of climate 1 follow the whole block of climate 0, so river n of climate 1
            // lands at cell n + rivers_per_climate.
            const CellOrigin o = cell_origin(l, n + rs::rivers_per_climate * climate);
            const int mask = rs::river_direction_mask(n);
            if (n <= 45) {
                // Rivers 16..30 are drawn 9 px wide and the others 5 px. The bank pass is 2 px
                // wider, which leaves a 1 px bank on each side.
                const double width = (n >= 16 && n <= 30) ? 9 : 5;
                way(c, o.x, o.y, mask, width + 2, bank);
                way(c, o.x, o.y, mask, width, water);
            } else if (n <= 53) {
                // A mouth: the river widens toward the sea side.
                const int d = n - 46;
                // d = n − 46 maps cells 46..53 onto directions 0..7, so cell 46 opens toward N.
                const PointF e = exit_point(d);
                const double dx = e.x - middle.x, dy = e.y - middle.y, len = std::hypot(dx, dy);
                const double nx = -dy / len, ny = dx / len;
                // The fan is a quadrilateral 6 px wide at the centre and 24 px wide at the exit
                // point, measured along the segment's normal.
                const std::vector<PointF> fan = {{o.x + middle.x + nx * 3, o.y + middle.y + ny * 3},
                                                 {o.x + e.x + nx * 12, o.y + e.y + ny * 12},
                                                 {o.x + e.x - nx * 12, o.y + e.y - ny * 12},
                                                 {o.x + middle.x - nx * 3, o.y + middle.y - ny * 3}};
                c.polygon(fan, water);
                // The river itself enters from the opposite side. For d = 0 (N), (0 + 4) % 8 = 4
                // gives mask 16, which is S.
                way(c, o.x, o.y, 1 << ((d + 4) % 8), 7, bank);
                way(c, o.x, o.y, 1 << ((d + 4) % 8), 5, water);
            } else {
                // Cells 54 and up are drawn as ellipses, with rx 30 for 54, 18 for 55 and 8 for
                // the rest. ry = rx / 2 keeps the 2:1 shape of the diamond.
                const double rx = n == 54 ? 30 : n == 55 ? 18 : 8, ry = rx / 2;
                c.ellipse(o.x + 64, o.y + 32, rx + 2, ry + 1.5, bank);
                c.ellipse(o.x + 64, o.y + 32, rx, ry, water);
                // Cell 55 adds six short slanted strokes at x = 44, 52, …, 84.
                if (n == 55)
                    for (int i = 0; i < 6; ++i)
                        c.line(o.x + 44 + i * 8, o.y + 28, o.x + 46 + i * 8, o.y + 20, 1.5, colorref(70, 110, 50));
            }
        }
    }
    return c;
}

namespace {

// The area of a terrain cell: a patch in the middle, reaching toward the
// middles of the edges of the mask so that it meets the same terrain there.
bool terrain_area(int edges, std::int32_t x, std::int32_t y, int seed) {
    // Pixels outside the cell's diamond never belong to the area.
    if (!in_diamond(x, y)) return false;
    const double px = x + 0.5, py = y + 0.5;
    // The wobble lies within ±5 and depends on both the position and the seed, so each seed gives
    // a different irregular outline.
    const double wobble = 3 * std::sin(px * 0.3 + seed) + 2 * std::cos(py * 0.5 + seed);
    const double ex = (px - 64) / 28, ey = (py - 32) / 14;
    // The central patch is an ellipse with radii 28 × 14. The wobble moves its threshold between
    // 5/6 and 7/6.
    if (ex * ex + ey * ey <= 1 + wobble / 30) return true;
    static const PointF middles[4] = {{96, 16}, {96, 48}, {32, 48}, {32, 16}};
    for (int e = 0; e < 4; ++e) {
        if (!(edges & (1 << e))) continue;
        const PointF m = middles[e];
        const double dx = m.x - 64, dy = m.y - 32, len2 = dx * dx + dy * dy;
        double t = ((px - 64) * dx + (py - 32) * dy) / len2;
        // t is the pixel's projection onto the segment from the centre toward the edge middle.
        // Clamping to 1.3 lets the arm run 30% past the edge middle, where the diamond test then
        // cuts it off.
        t = std::clamp(t, 0.0, 1.3);
        // The vertical distance is doubled so that the arm's width is measured on the 2:1
        // isometric grid; the arm's radius is 17 ± wobble.
        const double qx = px - (64 + t * dx), qy = (py - (32 + t * dy)) * 2;
        if (qx * qx + qy * qy <= (17 + wobble) * (17 + wobble)) return true;
    }
    return false;
}

COLORREF snowy(COLORREF c, int climate, std::int32_t x, std::int32_t y) {
    if (climate == 0) return c;
    // Climate 0 keeps the colour unchanged. Otherwise noise decides per pixel between a heavy
    // blend toward near-white (0.75) and a light blend with white (0.3).
    return noise(x / 2, y, 5) > 0.35 ? mix(c, colorref(240, 244, 250), 0.75) : mix(c, white, 0.3);
}

void terrain_cell(Canvas& c, std::int32_t ox, std::int32_t oy, int kind, int edges, int climate) {
    // The seed differs for each kind and edge combination, so neighbouring cells do not repeat the
    // same outline or noise.
    const int seed = kind * 17 + edges;
    for (std::int32_t y = 0; y < 64; ++y)
        for (std::int32_t x = 0; x < 128; ++x) {
            if (!terrain_area(edges, x, y, seed)) continue;
            const double v = noise(x / 2, y / 2, seed);
            COLORREF p = black;
            switch (kind) {
                case 1: {  // forest: tree crowns
                    // The crowns are elliptical blobs on a 10 × 6 grid. The integer terms make
                    // them about 8 px wide and 6 px tall, and the noise leaves some grid places
                    // bare.
                    const bool crown = noise(x / 5, y / 3, 1) > 0.15 && ((x % 10) - 5) * ((x % 10) - 5) / 2 + ((y % 6) - 3) * ((y % 6) - 3) < 9;
                    p = crown ? (v > 0.5 ? colorref(46, 110, 40) : colorref(34, 88, 32)) : colorref(58, 96, 44);
                    break;
                }
                case 2:  // marsh: water streaks and reeds
                    p = (y % 5 == 0 && v > 0.3) ? colorref(80, 130, 170) : (x % 6 == 0 && v > 0.6) ? colorref(60, 90, 40) : colorref(112, 134, 92);
                    break;
                case 3:  // fields: furrows
                    p = ((x + 2 * y) % 8 < 3) ? colorref(150, 164, 64) : colorref(196, 196, 96);
                    break;
                case 4:  // bocage: hedged fields
                    p = (x % 16 == 0 || y % 10 == 0) ? colorref(40, 80, 34) : colorref(120, 164, 80);
                    break;
                case 5: {  // hills: shaded bumps
                    const double bump = std::sin(x * 0.25) * std::cos(y * 0.45);
                    p = bump > 0.3 ? colorref(176, 160, 104) : bump < -0.3 ? colorref(120, 106, 70) : colorref(150, 136, 88);
                    break;
                }
                case 6: {  // mountains: peaks with snow tips
                    // cx is the centre of each 20 px column. peak is negative above the slope of
                    // the peak there, a snow band lies 0..5 px below it, and below that the left
                    // flank is lit and the right flank is shaded.
                    const int cx = (x / 20) * 20 + 10, peak = (y - 8) - std::abs(x - cx) / 1;
                    p = peak < 0 ? colorref(110, 98, 86) : peak < 6 ? colorref(246, 246, 250) : (x < cx ? colorref(150, 134, 118) : colorref(106, 94, 82));
                    break;
                }
                case 7: {  // oasis: palms round a pool
                    // x is halved so that the rings look round on the 2:1 grid: pool within 7,
                    // green ring within 13, sand outside.
                    const double r = std::hypot((x - 64) / 2.0, y - 32.0);
                    p = r < 7 ? colorref(60, 140, 200) : r < 13 ? colorref(40, 130, 50) : colorref(222, 196, 130);
                    break;
                }
                case 8:  // desert: dunes
                    p = (static_cast<int>(y + 4 * std::sin(x * 0.15)) % 7 == 0) ? colorref(190, 150, 90) : colorref(232, 204, 140);
                    break;
                case 9:  // jungle: dense dark canopy
                    p = v > 0.55 ? colorref(20, 84, 30) : v > 0.2 ? colorref(30, 110, 40) : colorref(14, 60, 24);
                    break;
                default:  // depression: low, hatched
                    p = ((x - y) % 6 == 0) ? colorref(96, 78, 56) : colorref(136, 114, 84);
                    break;
            }
            // The coordinates inside the cell are passed to snowy, so the snow pattern repeats
            // identically in every climate-1 cell.
            c.set(ox + x, oy + y, snowy(p, climate, x, y));
        }
}

void special_terrain(Canvas& c, std::int32_t ox, std::int32_t oy, int which, int climate) {
    for (std::int32_t y = 0; y < 64; ++y)
        for (std::int32_t x = 0; x < 128; ++x) {
            // An edge mask of 0 leaves only the central patch, and which serves as the wobble
            // seed.
            if (!terrain_area(0, x, y, which)) continue;
            COLORREF p;
            switch (which) {
                case 0: p = (y < 24 - std::abs(x % 24 - 12)) ? white : colorref(90, 80, 74); break;     // peaks
                case 1: p = ((x + y) % 9 == 0) ? colorref(170, 210, 236) : colorref(220, 236, 248); break;  // glacier
                case 2: p = ((x * y) % 11 == 0) ? colorref(210, 210, 200) : colorref(240, 238, 226); break;  // salt flat
                case 3: p = (x % 7 < 2) ? colorref(140, 90, 60) : colorref(180, 120, 80); break;            // badlands
                case 4: p = (y % 4 == 0) ? colorref(90, 150, 210) : colorref(100, 140, 100); break;         // flooded
                case 5: p = ((x % 12 == 6) && (y % 8 == 4)) ? colorref(200, 30, 30) : colorref(120, 120, 90); break;  // mines
                case 6: p = ((x % 10 < 3) && (y % 8 < 5)) ? colorref(120, 110, 100) : colorref(160, 150, 130); break;  // ruins
                default: p = (static_cast<int>(y + 3 * std::sin(x * 0.3)) % 5 == 0) ? colorref(200, 160, 100) : colorref(240, 214, 150); break;
            }
            c.set(ox + x, oy + y, snowy(p, climate, x, y));
        }
}

}  // namespace

Canvas terrain_sheet() {
    const auto& l = layout("terrain_sprites.bmp");
    Canvas c = blank(l);
    for (int climate = 0; climate < 2; ++climate)
        for (std::int32_t n = 1; n <= rs::terrain_per_climate; ++n) {
            const CellOrigin o = cell_origin(l, n + rs::terrain_per_climate * climate);
            // (n − 1) % 16 cycles each run of 16 cells through edge masks 0..15; for example, n =
            // 17 gives 0 and n = 32 gives 15. Cells 161 and up map to special grounds 0, 1, ….
            if (n <= 160) terrain_cell(c, o.x, o.y, rs::terrain_kind(n), (n - 1) % 16, climate);
            else special_terrain(c, o.x, o.y, static_cast<int>(n - 161), climate);
        }
    return c;
}

}  // namespace sheets
