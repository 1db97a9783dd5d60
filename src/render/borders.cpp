// National borders and weather-zone borders. Each is a tile-sized cell
// drawn at a tile's place, its line along one edge of the tile's diamond;
// the edge masks of the two tiles say which piece of the edge the line takes.
#include <array>
#include <initializer_list>
#include <optional>

#include "model/records/country.hpp"
#include "model/records/weather.hpp"
#include "render/map_objects.hpp"
#include "render/map_view.hpp"

namespace render {

namespace {

enum Edge { NE, SE, SW, NW };

// A tile bit, the neighbour's partner bit, and the cell number k they give.
struct BitPair {
    int tile_bit;
    int neighbour_bit;
    std::int32_t k;
};
using EdgePairs = std::array<BitPair, 5>;

constexpr EdgePairs national_ne{{{16, 18, 1}, {3, 9, 7}, {2, 8, 9}, {1, 11, 3}, {0, 10, 5}}};
constexpr EdgePairs national_se{{{17, 19, 2}, {5, 15, 8}, {4, 14, 10}, {7, 13, 4}, {6, 12, 6}}};

constexpr EdgePairs weather_ne{{{16, 18, 1}, {3, 9, 5}, {1, 11, 7}, {2, 8, 17}, {0, 10, 19}}};
constexpr EdgePairs weather_se{{{17, 19, 2}, {7, 13, 10}, {5, 15, 12}, {6, 12, 14}, {4, 14, 16}}};
constexpr EdgePairs weather_nw{{{19, 17, 4}, {13, 7, 6}, {15, 5, 8}, {12, 6, 18}, {14, 4, 20}}};
constexpr EdgePairs weather_sw{{{18, 16, 3}, {9, 3, 9}, {11, 1, 11}, {8, 2, 13}, {10, 0, 15}}};

constexpr std::int32_t national_cells_per_style = 10;
constexpr std::int32_t weather_cells_per_zone_type = 24;

// The first pair whose two bits are both set, or 0.
std::int32_t first_pair(const EdgePairs& pairs, std::int32_t tile_mask, std::int32_t neighbour_mask) {
    for (const BitPair& p : pairs)
        if ((tile_mask >> p.tile_bit & 1) && (neighbour_mask >> p.neighbour_bit & 1)) return p.k;
    return 0;
}

struct Neighbour {
    bool inside;
    std::int32_t x, y;
};

// The neighbour across an edge, when it lies inside the map.
Neighbour across(Edge e, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    const bool odd = x % 2 != 0;
    switch (e) {
        case NE: return {x + 1 <= width - 1 && (odd || y - 1 >= 0), x + 1, odd ? y : y - 1};
        case SE: return {x + 1 <= width - 1 && (!odd || y + 1 <= height - 1), x + 1, odd ? y + 1 : y};
        case SW: return {x - 1 >= 0 && (!odd || y + 1 <= height - 1), x - 1, odd ? y + 1 : y};
        case NW: return {x - 1 >= 0 && (odd || y - 1 >= 0), x - 1, odd ? y : y - 1};
    }
    return {false, 0, 0};
}

bool same_nation(const model::CAMPAIGN& c, std::int32_t a, std::int32_t b) {
    if (a == b) return true;
    const model::COUNTRY* ka = country_of(c, a);
    const model::COUNTRY* kb = country_of(c, b);
    const bool a_annexed = ka && ka->annexed(), b_annexed = kb && kb->annexed();
    if (a_annexed && ka->occupier_id() == b) return true;
    if (b_annexed && kb->occupier_id() == a) return true;
    return a_annexed && b_annexed && ka->occupier_id() == kb->occupier_id();
}

}  // namespace

// Both passes visit the visible tiles row by row, skipping empty and sea
// tiles and the odd columns of the last visible row, and look at the edges
// toward owned neighbours inside the map.
// `visits` leaves out tiles whose cells cannot matter (outside the part of
// the map being redrawn).
// `visits_row` leaves out whole rows of such tiles.
template <class VisitsRow, class Visits, class Draw>
static void for_each_land_edge(const model::CAMPAIGN& c, std::int32_t first_x, std::int32_t first_y, std::int32_t end_x,
                               std::int32_t end_y, std::int32_t last_row, std::int32_t width, std::int32_t height,
                               std::initializer_list<Edge> edges, VisitsRow&& visits_row, Visits&& visits, Draw&& draw) {
    for (std::int32_t y = first_y; y < end_y; ++y) {
        if (!visits_row(y)) continue;
        for (std::int32_t x = first_x; x < end_x; ++x) {
            if (x % 2 != 0 && y == last_row) continue;
            if (!visits(x, y)) continue;
            const model::TILE* t = tile_at(c, x, y);
            if (!t || t->country_id() == 0) continue;
            for (Edge e : edges) {
                const Neighbour n = across(e, x, y, width, height);
                if (!n.inside) continue;
                const model::TILE* m = tile_at(c, n.x, n.y);
                if (!m || m->country_id() == 0) continue;
                draw(e, x, y, *t, n.x, n.y, *m);
            }
        }
    }
}

void MapView::draw_border_on_map_surface() {
    guard("draw_border_on_map_surface", [&] {
        const model::CAMPAIGN* c = campaign();
        if (!c) return;
        const VisibleBlock b = visible_block();
        auto visits_row = [this](std::int32_t y) { return row_reaches_redraw_area(y); };
        auto visits = [this](std::int32_t x, std::int32_t y) { return reaches_redraw_area(x, y); };
        // Each shared edge is looked at once, by the tile on its left.
        for_each_land_edge(*c, b.first_x, b.first_y, b.end_x, b.end_y, b.last_row, map_width(), map_height(), {NE, SE}, visits_row, visits,
                           [&](Edge e, std::int32_t x, std::int32_t y, const model::TILE& t, std::int32_t, std::int32_t,
                               const model::TILE& n) {
                               if (same_nation(*c, t.country_id(), n.country_id())) return;
                               const std::int32_t k = first_pair(e == NE ? national_ne : national_se, t.edge_id(), n.edge_id());
                               if (k == 0) return;
                               draw_sprite_on_map_surface(
                                   border_surface_, cell(border_sprite_array_, border_style() * national_cells_per_style + k), x, y);
                           });
    });
}

void MapView::draw_weather_border_on_map_surface() {
    guard("draw_weather_border_on_map_surface", [&] {
        const model::CAMPAIGN* c = campaign();
        if (!c) return;
        const VisibleBlock b = visible_block();
        auto visits_row = [this](std::int32_t y) { return row_reaches_redraw_area(y); };
        auto visits = [this](std::int32_t x, std::int32_t y) { return reaches_redraw_area(x, y); };
        // A tile draws only its own side: the border shows on the tile of the
        // lower zone type, in the colour of the neighbour's.
        for_each_land_edge(*c, b.first_x, b.first_y, b.end_x, b.end_y, b.last_row, map_width(), map_height(), {NE, SE, NW, SW},
                           visits_row, visits, [&](Edge e, std::int32_t x, std::int32_t y, const model::TILE& t, std::int32_t nx, std::int32_t ny,
                               const model::TILE& n) {
                               const std::optional<std::int32_t> tz = zone_type(*c, x, y), nz = zone_type(*c, nx, ny);
                               const bool drawn = ((!tz || *tz == 0) && nz && *nz != 0) || (tz && *tz == 1 && nz && *nz == 2);
                               if (!drawn) return;
                               const EdgePairs& pairs = e == NE ? weather_ne : e == SE ? weather_se : e == NW ? weather_nw : weather_sw;
                               const std::int32_t k = first_pair(pairs, t.edge_id(), n.edge_id());
                               if (k == 0) return;
                               draw_sprite_on_map_surface(weather_border_surface_,
                                                          cell(weather_border_sprite_array_,
                                                               (*nz - 1) * weather_cells_per_zone_type + k),
                                                          x, y);
                           });
    });
}

}  // namespace render
