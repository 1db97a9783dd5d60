// Tiles and the pictures that take the tile's shape.
#include <array>
#include <cmath>

#include "sheets/palette.hpp"
#include "sheets/sheets.hpp"

namespace sheets {

namespace rs = render::sheets;

Canvas blank(const rs::SheetLayout& l) { return Canvas(l.width(), l.height()); }

CellOrigin cell_origin(const rs::SheetLayout& l, std::int32_t cell) {
    return {((cell - 1) % l.columns) * l.cell_width, ((cell - 1) / l.columns) * l.cell_height};
}

const rs::SheetLayout& layout(std::string_view file) { return *rs::find(file); }

namespace {

// Distance of a point of the tile box from each diamond edge, scaled so that
// the edge is 0 and the middle 1: NE, SE, SW, NW.
std::array<double, 4> edge_distances(double x, double y) {
    const double dx = (x + 0.5 - 64) / 64, dy = (y + 0.5 - 32) / 32;
    return {1 - (dx - dy), 1 - (dx + dy), 1 - (-dx + dy), 1 - (-dx - dy)};
}

// Whether a point of tile cell n (1 to 80) is land: the nearest diamond edge
// decides, with a wavy coast that leaves the edges themselves exact.
bool land_at(std::int32_t n, std::int32_t x, std::int32_t y) {
    const int mask = rs::tile_land_edges(n);
    if (mask == 0) return false;
    const auto d = edge_distances(x, y);
    double land = 9, sea = 9;
    for (int e = 0; e < 4; ++e) (mask & (1 << e) ? land : sea) = std::min(mask & (1 << e) ? land : sea, d[static_cast<std::size_t>(e)]);
    if (mask == 15) {
        // Land all round: a bay (coasts) or a lake (inland water) in the middle.
        if (n >= 46) return true;
        const double r = std::hypot((x + 0.5 - 64) / 64, (y + 0.5 - 32) / 32);
        return r > 0.42 + 0.06 * std::sin(std::atan2(y - 32.0, x - 64.0) * 5);
    }
    const double wobble = 0.09 * std::sin(x * 0.21 + n) * std::min(1.0, std::min(land, sea) * 4);
    return land < sea + wobble;
}

// How near a point of a coast tile is to the coast line (0 on it).
double coast_distance(std::int32_t n, std::int32_t x, std::int32_t y) {
    for (int r = 1; r <= 6; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if ((std::abs(dx) == r || std::abs(dy) == r) && in_diamond(x + dx, y + dy) &&
                    land_at(n, x + dx, y + dy) != land_at(n, x, y))
                    return r;
    return 99;
}

COLORREF textured(COLORREF base, std::int32_t x, std::int32_t y, int seed, double amount) {
    const double v = noise(x / 3, y / 2, seed);
    const int level = static_cast<int>(v * 4);  // four steps keep the colours few
    return shade(base, 1 - amount / 2 + amount * level / 3.0);
}

COLORREF sea_pixel(int climate, COLORREF base, std::int32_t x, std::int32_t y, int seed) {
    // Short wave crests on the water, and floes on the frozen sea.
    if (climate == 1 && noise(x / 10, y / 5, seed + 7) > 0.95) return colorref(214, 228, 240);
    if (noise(x / 6, y, seed) > 0.95) return shade(base, 1.18);
    return textured(base, x, y, seed, 0.08);
}

void draw_tile(Canvas& c, std::int32_t ox, std::int32_t oy, int climate, std::int32_t n) {
    const COLORREF ground = ground_colour(climate);
    for (std::int32_t y = 0; y < 64; ++y)
        for (std::int32_t x = 0; x < 128; ++x) {
            if (!in_diamond(x, y)) continue;
            COLORREF p;
            const bool land = land_at(n, x, y);
            if (n >= 73) {
                p = sea_pixel(climate, n <= 76 ? deep_sea_colour(climate) : sea_colour(climate), x, y, static_cast<int>(n));
            } else if (n >= 46) {
                const double tone = n <= 66 ? 0.88 + 0.012 * (n - 46) : 1.0;
                p = textured(shade(ground, tone), x, y, static_cast<int>(n), n >= 67 ? 0.10 : 0.06);
            } else if (land) {
                p = textured(ground, x, y, 3, 0.08);
                if (n >= 16 && n <= 30 && coast_distance(n, x, y) <= 3) p = beach_colour(climate);
            } else {
                const COLORREF water = n >= 31 ? lake_colour(climate) : sea_colour(climate);
                p = sea_pixel(climate, water, x, y, 11);
                if (n >= 16 && n <= 30 && coast_distance(n, x, y) <= 5) p = shallow_colour(climate);
            }
            c.set(ox + x, oy + y, p);
        }
    // A thin darker line along coasts makes the shore easy to see.
    if (n <= 45)
        for (std::int32_t y = 0; y < 64; ++y)
            for (std::int32_t x = 0; x < 128; ++x)
                if (in_diamond(x, y) && land_at(n, x, y) && in_diamond(x + 1, y) && !land_at(n, x + 1, y))
                    c.set(ox + x, oy + y, shade(ground, 0.6));
}

// The point at parameter t of a diamond edge, walked clockwise: NE from the
// top corner, SE from the right, SW from the bottom, NW from the left.
PointF edge_point(int edge, double t) {
    static const PointF corners[5] = {{64, 0}, {127.5, 32}, {64, 63.5}, {0.5, 32}, {64, 0}};
    const PointF a = corners[edge], b = corners[edge + 1];
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The part of an edge that an edge bit stands for: 0 the whole edge, then
// the four parts of the partial bits (first half, first quarter, second
// half, last quarter).
void edge_part(int part, double& t0, double& t1) {
    static const double parts[5][2] = {{0, 1}, {0, 0.5}, {0, 0.25}, {0.5, 1}, {0.75, 1}};
    t0 = parts[part][0];
    t1 = parts[part][1];
}

// A line along part of an edge, just inside the tile.
void edge_line(Canvas& c, std::int32_t ox, std::int32_t oy, int edge, int part, double width, COLORREF colour, bool dashed) {
    double t0, t1;
    edge_part(part, t0, t1);
    const PointF a = edge_point(edge, t0), b = edge_point(edge, t1);
    // Inward normal of the edge, in pixels.
    const double nx = 64 - (a.x + b.x) / 2, ny = 32 - (a.y + b.y) / 2;
    const double len = std::hypot(nx, ny);
    const double inset = width / 2 + 0.5;
    const double ix = nx / len * inset, iy = ny / len * inset * 0.5;
    if (!dashed) {
        c.line(ox + a.x + ix, oy + a.y + iy, ox + b.x + ix, oy + b.y + iy, width, colour);
        return;
    }
    const int steps = 10;
    for (int i = 0; i < steps; i += 2) {
        const double s0 = static_cast<double>(i) / steps, s1 = static_cast<double>(i + 1) / steps;
        c.line(ox + a.x + (b.x - a.x) * s0 + ix, oy + a.y + (b.y - a.y) * s0 + iy, ox + a.x + (b.x - a.x) * s1 + ix,
               oy + a.y + (b.y - a.y) * s1 + iy, width, colour);
    }
}

void diamond_ring(Canvas& c, std::int32_t ox, std::int32_t oy, int thickness, COLORREF colour, bool dotted = false) {
    for (std::int32_t y = 0; y < 64; ++y)
        for (std::int32_t x = 0; x < 128; ++x) {
            if (!in_diamond(x, y)) continue;
            const auto d = edge_distances(x, y);
            const double m = std::min(std::min(d[0], d[1]), std::min(d[2], d[3]));
            if (m * 32 < thickness && (!dotted || ((x / 4 + y / 2) % 2 == 0))) c.set(ox + x, oy + y, colour);
        }
}

void star(Canvas& c, double cx, double cy, double r, COLORREF fill, COLORREF edge) {
    auto points = [&](double radius) {
        std::vector<PointF> p;
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double rr = (i % 2 == 0) ? radius : radius * 0.45;
            p.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a) * 0.8});
        }
        return p;
    };
    c.polygon(points(r + 1.5), edge);
    c.polygon(points(r), fill);
}

}  // namespace

Canvas tile_sheet() {
    const auto& l = layout("tile_sprites.bmp");
    Canvas c = blank(l);
    for (int climate = 0; climate < 3; ++climate)
        for (std::int32_t n = 1; n <= rs::tiles_per_climate; ++n) {
            const CellOrigin o = cell_origin(l, n + rs::tiles_per_climate * climate);
            draw_tile(c, o.x, o.y, climate, n);
        }
    return c;
}

Canvas national_tile_sheet() {
    const auto& l = layout("national_tile_sprites.bmp");
    Canvas c = blank(l);
    // The land of each tile shape, worked out once.
    std::vector<std::vector<bool>> land(rs::national_cells_per_country + 1, std::vector<bool>(128 * 64));
    std::vector<std::vector<bool>> rim(rs::national_cells_per_country + 1, std::vector<bool>(128 * 64));
    for (std::int32_t n = 1; n <= rs::national_cells_per_country; ++n)
        for (std::int32_t y = 0; y < 64; ++y)
            for (std::int32_t x = 0; x < 128; ++x) {
                const bool in = in_diamond(x, y) && land_at(n, x, y);
                land[static_cast<std::size_t>(n)][static_cast<std::size_t>(y * 128 + x)] = in;
                if (!in) continue;
                const auto d = edge_distances(x, y);
                const double m = std::min(std::min(d[0], d[1]), std::min(d[2], d[3]));
                rim[static_cast<std::size_t>(n)][static_cast<std::size_t>(y * 128 + x)] = m * 32 < 2.5;
            }
    for (int country = 1; country <= rs::country_count; ++country) {
        const COLORREF colour = national_colour(country);
        const COLORREF edge = shade(colour, 0.7);
        for (std::int32_t n = 1; n <= rs::national_cells_per_country; ++n) {
            const CellOrigin o = cell_origin(l, n + rs::national_cells_per_country * (country - 1));
            const auto& in = land[static_cast<std::size_t>(n)];
            const auto& border = rim[static_cast<std::size_t>(n)];
            for (std::int32_t y = 0; y < 64; ++y)
                for (std::int32_t x = 0; x < 128; ++x) {
                    const auto i = static_cast<std::size_t>(y * 128 + x);
                    if (!in[i]) continue;
                    // A solid rim and a half-tone inside let the ground show.
                    if (border[i]) c.set(o.x + x, o.y + y, edge);
                    else if (x % 2 == 0 && (x / 2 + y) % 2 == 0) c.set(o.x + x, o.y + y, colour);
                }
        }
    }
    return c;
}

Canvas mini_tile_sheet() {
    const auto& l = layout("mini_tile_sprites.bmp");
    Canvas c(l.width(), l.height(), sea_colour(0));
    for (int country = 1; country <= rs::country_count; ++country) {
        const CellOrigin o = cell_origin(l, country);
        c.fill_rect(o.x, o.y, o.x + 4, o.y + 2, national_colour(country));
    }
    const CellOrigin sea = cell_origin(l, l.count());
    c.fill_rect(sea.x, sea.y, sea.x + 4, sea.y + 2, sea_colour(0));
    return c;
}

Canvas tile_outline_sheet() {
    Canvas c(128, 64);
    diamond_ring(c, 0, 0, 1, colorref(40, 40, 40));
    return c;
}

Canvas yellow_tile_outline_sheet() {
    Canvas c(128, 64);
    diamond_ring(c, 0, 0, 3, colorref(255, 226, 0));
    return c;
}

Canvas filled_tile_sheet() {
    // Copied without a key behind every palette entry and the chosen one:
    // white outside the diamond, as the boxes are, and inside the plain
    // temperate land the full-land tiles are shaded from, so that a unit, a
    // road or a resource shows on it as it will on the map.
    Canvas c(128, 64, white);
    for (std::int32_t y = 0; y < 64; ++y)
        for (std::int32_t x = 0; x < 128; ++x)
            if (in_diamond(x, y)) c.set(x, y, ground_colour(0));
    return c;
}

Canvas counter_sheet() {
    const auto& l = layout("counter_sprites.bmp");
    Canvas c = blank(l);
    for (int style = 0; style < 2; ++style)
        for (int colour = 1; colour <= 8; ++colour) {
            const CellOrigin o = cell_origin(l, style * 8 + colour);
            // Lighter than the unit pictures, which stand out on it.
            const COLORREF fill = mix(side_colour(colour), white, 0.4);
            for (std::int32_t y = 0; y < 64; ++y)
                for (std::int32_t x = 0; x < 128; ++x) {
                    if (!in_diamond(x, y)) continue;
                    const auto d = edge_distances(x, y);
                    const double m = std::min(std::min(d[0], d[1]), std::min(d[2], d[3]));
                    if (style == 0) {
                        // Full: the whole tile, with a darker rim.
                        c.set(o.x + x, o.y + y, m * 32 < 3 ? shade(fill, 0.6) : fill);
                    } else if (m > 0.35) {
                        // Partial: a smaller plate under the unit.
                        c.set(o.x + x, o.y + y, m < 0.42 ? shade(fill, 0.6) : fill);
                    }
                }
        }
    return c;
}

Canvas selection_sheet() {
    const auto& l = layout("selection_sprites.bmp");
    Canvas c = blank(l);
    const COLORREF colours[8] = {colorref(255, 226, 0),  colorref(220, 40, 40),   colorref(60, 200, 80),
                                 colorref(255, 140, 0),  colorref(60, 140, 240),  colorref(255, 200, 40),
                                 colorref(250, 250, 250), colorref(170, 80, 220)};
    for (int cell = 1; cell <= 8; ++cell) {
        const CellOrigin o = cell_origin(l, cell);
        const COLORREF colour = colours[cell - 1];
        switch (cell) {
            case 2:
                diamond_ring(c, o.x, o.y, 2, colour);
                c.line(o.x + 44, o.y + 32, o.x + 84, o.y + 32, 2, colour);
                c.line(o.x + 64, o.y + 20, o.x + 64, o.y + 44, 2, colour);
                break;
            case 3: diamond_ring(c, o.x, o.y, 3, colour, true); break;
            case 4:
                diamond_ring(c, o.x, o.y, 2, colour);
                c.line(o.x + 50, o.y + 22, o.x + 78, o.y + 42, 3, colour);
                c.line(o.x + 78, o.y + 22, o.x + 50, o.y + 42, 3, colour);
                break;
            case 6:
                // The capital mark: a gold ring with a star at the tile's foot.
                diamond_ring(c, o.x, o.y, 4, colour);
                diamond_ring(c, o.x, o.y, 1, shade(colour, 0.55));
                star(c, o.x + 64, o.y + 53, 7, colour, shade(colour, 0.45));
                break;
            case 8: diamond_ring(c, o.x, o.y, 2, colour, true); break;
            default: diamond_ring(c, o.x, o.y, cell == 7 ? 2 : 3, colour); break;
        }
    }
    return c;
}

Canvas border_sheet() {
    const auto& l = layout("border_sprites.bmp");
    Canvas c = blank(l);
    // k: odd along NE, even along SE; the part of the edge by the bit order
    // of the border rule (NE: 16, 1, 0, 3, 2; SE: 17, 7, 6, 5, 4).
    static const int ne_part[5] = {0, 2, 1, 4, 3};  // k 1, 3, 5, 7, 9
    static const int se_part[5] = {0, 4, 3, 2, 1};  // k 2, 4, 6, 8, 10
    struct Style {
        COLORREF colour;
        double width;
        bool dashed;
    };
    const Style styles[4] = {{colorref(20, 20, 20), 2, false},
                             {colorref(210, 30, 30), 3, false},
                             {colorref(250, 250, 250), 3, true},
                             {colorref(110, 40, 150), 4, false}};
    for (int style = 0; style < 4; ++style)
        for (int k = 1; k <= 10; ++k) {
            const CellOrigin o = cell_origin(l, style * 10 + k);
            const bool ne = k % 2 == 1;
            const int part = ne ? ne_part[(k - 1) / 2] : se_part[(k - 2) / 2];
            if (styles[style].dashed) edge_line(c, o.x, o.y, ne ? 0 : 1, part, styles[style].width + 2, black, false);
            edge_line(c, o.x, o.y, ne ? 0 : 1, part, styles[style].width, styles[style].colour, styles[style].dashed);
        }
    return c;
}

Canvas weather_border_sheet() {
    const auto& l = layout("weather_border_sprites.bmp");
    Canvas c = blank(l);
    // k -> (edge, part) of the weather rule's bit pairs.
    struct EdgePart {
        int edge;
        int part;
    };
    std::array<EdgePart, 21> by_k{};
    const int ne[5][2] = {{1, 0}, {5, 4}, {7, 2}, {17, 3}, {19, 1}};
    const int se[5][2] = {{2, 0}, {10, 4}, {12, 2}, {14, 3}, {16, 1}};
    const int nw[5][2] = {{4, 0}, {6, 2}, {8, 4}, {18, 1}, {20, 3}};
    const int sw[5][2] = {{3, 0}, {9, 2}, {11, 4}, {13, 1}, {15, 3}};
    for (int i = 0; i < 5; ++i) {
        by_k[static_cast<std::size_t>(ne[i][0])] = {0, ne[i][1]};
        by_k[static_cast<std::size_t>(se[i][0])] = {1, se[i][1]};
        by_k[static_cast<std::size_t>(sw[i][0])] = {2, sw[i][1]};
        by_k[static_cast<std::size_t>(nw[i][0])] = {3, nw[i][1]};
    }
    const COLORREF run_colour[2] = {colorref(150, 214, 255), colorref(236, 150, 40)};
    for (int run = 0; run < 2; ++run)
        for (int k = 1; k <= 20; ++k) {
            const CellOrigin o = cell_origin(l, run * 24 + k);
            const EdgePart ep = by_k[static_cast<std::size_t>(k)];
            edge_line(c, o.x, o.y, ep.edge, ep.part, 5, shade(run_colour[run], 0.6), false);
            edge_line(c, o.x, o.y, ep.edge, ep.part, 3, run_colour[run], false);
        }
    return c;
}

Canvas activation_sheet() {
    const auto& l = layout("activation_sprites.bmp");
    Canvas c = blank(l);
    for (int cell = 1; cell <= l.count(); ++cell) {
        const CellOrigin o = cell_origin(l, cell);
        diamond_ring(c, o.x, o.y, 5, shade(side_colour(cell), 1.3));
        diamond_ring(c, o.x, o.y, 2, side_colour(cell));
    }
    return c;
}

Canvas storm_sheet() {
    const auto& l = layout("storm_sprites.bmp");
    Canvas c = blank(l);
    for (int cell = 1; cell <= l.count(); ++cell) {
        const CellOrigin o = cell_origin(l, cell);
        for (int i = 0; i < 5; ++i)
            c.ellipse(o.x + 40 + i * 12 + (cell % 3) * 2, o.y + 26 + (i % 2) * 6, 16, 9, colorref(150 - i * 8, 150 - i * 8, 160));
        for (int i = 0; i < cell % 4 + 2; ++i) c.line(o.x + 48 + i * 10, o.y + 38, o.x + 44 + i * 10, o.y + 50, 1.5, colorref(120, 160, 220));
    }
    return c;
}

Canvas explosion_sheet() {
    const auto& l = layout("explosion_sprites.bmp");
    Canvas c = blank(l);
    for (int cell = 1; cell <= l.count(); ++cell) {
        const CellOrigin o = cell_origin(l, cell);
        const double r = 4 + cell * 3.2;
        c.ellipse(o.x + 64, o.y + 32, r * 1.6, r, colorref(200, 60, 20));
        c.ellipse(o.x + 64, o.y + 32, r * 1.1, r * 0.7, colorref(250, 160, 30));
        c.ellipse(o.x + 64, o.y + 32, r * 0.5, r * 0.35, colorref(255, 240, 150));
    }
    return c;
}

}  // namespace sheets
