// The convoys' sea routes over the map: a line from tile centre to tile
// centre for every step, silver for the convoys that may sail later, blue
// (Axis) or red for those that sail now, and a small filled arrow head where
// each step ends. The routes come from the rules engine's convoy lists.
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include "engine/game.hpp"
#include "model/events/convoy_event.hpp"
#include "render/editor_view.hpp"
#include "render/gdi_helpers.hpp"
#include "render/map_objects.hpp"

namespace render {

using namespace platform;

namespace {

constexpr std::int32_t neutral_country = 7;
constexpr std::int32_t axis = 1;
constexpr std::int32_t port = 0;
constexpr int route_pen_width = 2;
constexpr std::int32_t arrow_wing = 5;

const COLORREF silver = colorref(192, 192, 192);
const COLORREF blue = colorref(0, 0, 255);
const COLORREF red = colorref(255, 0, 0);

struct Tile {
    std::int32_t x, y;
    friend bool operator==(const Tile&, const Tile&) = default;
};

// The arrow heads of one kind of route, one per end tile, in the order they
// were made.
struct ArrowHead {
    Tile end;
    std::array<Point, 4> polygon;
    COLORREF colour;
};
using ArrowHeads = std::vector<ArrowHead>;

bool has_arrow_head(const ArrowHeads& heads, const Tile& t) {
    for (const ArrowHead& h : heads)
        if (h.end == t) return true;
    return false;
}

// Rounds halves away from zero.
std::int32_t rounded(double v) { return static_cast<std::int32_t>(std::lround(v)); }

// The direction of a step in whole degrees, counted from east toward north
// (screen y grows downward).
std::int32_t direction_angle(std::int32_t dx, std::int32_t dy) {
    if (dy == 0) return dx > 0 ? 0 : 180;
    if (dx == 0) return dy < 0 ? 90 : 270;
    const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
    const std::int32_t a = rounded(180.0 * std::acos(std::abs(dx) / length) / std::numbers::pi);
    if (dx > 0 && dy < 0) return a;
    if (dx < 0 && dy < 0) return 180 - a;
    if (dx < 0) return 180 + a;
    return 360 - a;
}

std::array<Point, 4> arrow_polygon(std::int32_t ex, std::int32_t ey, std::int32_t angle) {
    auto wing = [&](std::int32_t turn) {
        const double r = (angle + turn) * std::numbers::pi / 180.0;
        return Point{ex + static_cast<std::int32_t>(std::floor(arrow_wing * std::cos(r))),
                     ey - static_cast<std::int32_t>(std::floor(arrow_wing * std::sin(r)))};
    };
    return {Point{ex, ey}, wing(135), wing(225), Point{ex, ey}};
}

// The pixel offset from a tile's centre to the centre of the neighbour q,
// or none when q is not one of its eight neighbours on the route grid.
std::optional<Point> step_offset(const Tile& p, const Tile& q) {
    const std::int32_t dx = q.x - p.x, dy = q.y - p.y;
    if (dx == 0 && (dy == -1 || dy == 1)) return Point{0, 64 * dy};
    if (dy == 0 && (dx == -2 || dx == 2)) return Point{64 * dx, 0};
    if (dx == -1 || dx == 1) {
        // Odd columns lie half a tile lower: the row above and the row below
        // a tile's centre depend on its column.
        const bool odd = p.x % 2 != 0;
        const std::int32_t upper = odd ? p.y : p.y - 1, lower = odd ? p.y + 1 : p.y;
        if (q.y == upper) return Point{64 * dx, -32};
        if (q.y == lower) return Point{64 * dx, 32};
    }
    return std::nullopt;
}

// The part of the map the map surface shows.
struct View {
    std::int32_t ox, oy, columns, rows;
    bool shows(const Tile& t) const { return t.x >= ox && t.x <= ox + columns - 1 && t.y >= oy && t.y <= oy + rows - 1; }
    Point centre(const Tile& t) const {
        return {64 + 64 * (t.x - ox), 32 + 64 * (t.y - oy) + (t.x % 2 != 0 ? 32 : 0)};
    }
};

struct Line {
    Point from, to;
};

// The lines of one route's steps in their order, recording the arrow heads
// of its kind.
std::vector<Line> route_lines(const View& view, const std::vector<Tile>& route, ArrowHeads& heads, COLORREF colour) {
    std::vector<Line> lines;
    auto line = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
        lines.push_back({{x0, y0}, {x1, y1}});
    };
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Tile& p = route[i - 1];
        const Tile& q = route[i];
        if (!view.shows(p) || !view.shows(q)) continue;
        // Routes are chains of neighbours; any other pair is left out.
        const std::optional<Point> offset = step_offset(p, q);
        if (!offset) continue;
        const Point c = view.centre(p);
        const std::int32_t ex = c.x + offset->x, ey = c.y + offset->y;
        line(c.x, c.y, ex, ey);
        if (!has_arrow_head(heads, q)) heads.push_back({q, arrow_polygon(ex, ey, direction_angle(offset->x, offset->y)), colour});

        // Stubs toward neighbours just outside the view, so that a route
        // that leaves the view is seen to go on.
        const Tile* prev = i >= 2 ? &route[i - 2] : nullptr;
        const Tile* next = i + 1 < route.size() ? &route[i + 1] : nullptr;
        const std::int32_t left = view.ox + 1, right = view.ox + view.columns - 2;
        if (prev) {
            if (p.x == left && p.x % 2 != 0 && *prev == Tile{p.x - 2, p.y}) line(c.x - 64, c.y, c.x, c.y);
            if (p.x == right && p.x % 2 == 0 && *prev == Tile{p.x + 2, p.y}) line(c.x + 64, c.y, c.x, c.y);
            if (p.y == view.oy && p.x % 2 != 0 && prev->x == p.x && prev->y < p.y) line(c.x, c.y - 32, c.x, c.y);
        }
        if (next) {
            if (q.x == left && q.x % 2 != 0 && *next == Tile{q.x - 2, q.y} && p.x > q.x) line(ex, ey, ex - 64, ey);
            if (q.x == right && q.x % 2 == 0 && *next == Tile{q.x + 2, q.y} && p.x < q.x) line(ex, ey, ex + 64, ey);
            if (q.y == view.oy && q.x % 2 != 0 && next->x == q.x && p.y > next->y) line(ex, ey, ex, ey - 32);
        }
    }
    return lines;
}

// The pixels a pen of route_pen_width may paint around the points: it
// reaches less than its width from each.
Rect pen_reach(std::span<const Point> points) {
    Rect reach;
    for (const Point& p : points)
        reach = reach.unite({p.x - route_pen_width, p.y - route_pen_width, p.x + route_pen_width + 1, p.y + route_pen_width + 1});
    return reach;
}

Rect pen_reach(const std::vector<Line>& lines) {
    Rect reach;
    for (const Line& l : lines) reach = reach.unite(pen_reach(std::array<Point, 2>{l.from, l.to}));
    return reach;
}

// The route's tiles that lie on the map; a position off the map (left by a
// shrink of the map) is skipped.
std::vector<Tile> tiles_of(const engine::PositionList* route, std::int32_t width, std::int32_t height) {
    std::vector<Tile> tiles;
    if (!route) return tiles;
    for (const auto& p : route->items())
        if (p && p->x() >= 0 && p->y() >= 0 && p->x() < width && p->y() < height) tiles.push_back({p->x(), p->y()});
    return tiles;
}

bool known_country(const model::CAMPAIGN& c, std::int32_t id) { return id == 0 || country_of(c, id) != nullptr; }

// An active convoy sails for the Axis when its first tile is held by the
// Axis, or, held by the neutral country, owned by an Axis country.
bool axis_route(const model::CAMPAIGN& c, const engine::GAME& game, const Tile& first) {
    const model::TILE* t = tile_at(c, first.x, first.y);
    if (!t) return false;
    if (t->control_id() != neutral_country) return known_country(c, t->control_id()) && game.axis_tile(*t);
    const model::COUNTRY* owner = country_of(c, t->country_id());
    return owner && owner->alignment() == axis;
}

bool list_has_convoy(const engine::ConvoyEventList* list, std::int32_t country_id) {
    if (!list) return false;
    for (const auto& e : list->items())
        if (e && e->country_id() == country_id) return true;
    return false;
}

}  // namespace

void EditorView::draw_convoy_paths_on_map_surface() {
    guard("draw_convoy_paths_on_map_surface", [&] {
        const model::CAMPAIGN* c = campaign();
        engine::GAME* g = game();
        if (!c || !g || !map_surface_ || lost_surfaces()) return;
        const View view{map_offset_x(), map_offset_y(), max_visible_horizontal_tiles(), max_visible_vertical_tiles()};

        // Each route and each arrow head takes the device context for
        // itself and gives it back.
        auto with_dc = [&](auto&& draw) {
            DeviceContext* hdc = map_surface_dc();
            DIRECTX_SURFACE_DC dc = DIRECTX_SURFACE_DC::make(hdc);
            try {
                draw(dc);
            } catch (...) {
                map_surface_->release_dc(hdc);
                throw;
            }
            dc.destroy_item();
            map_surface_->release_dc(hdc);
        };
        auto draw_route = [&](const std::vector<Tile>& route, ArrowHeads& heads, COLORREF colour) {
            const PenHandle pen = create_pen(PS_SOLID, route_pen_width, colour);
            const std::vector<Line> lines = route_lines(view, route, heads, colour);
            paint_in_redraw_area(pen_reach(lines), [&] {
                with_dc([&](DIRECTX_SURFACE_DC& dc) {
                    dc.set_pen(pen);
                    for (const Line& l : lines) {
                        dc.item()->move_to(l.from.x, l.from.y);
                        dc.item()->line_to(l.to.x, l.to.y);
                    }
                    dc.remove_pen();
                });
            });
        };
        auto draw_arrow_head = [&](const ArrowHead& head) {
            const PenHandle pen = create_pen(PS_SOLID, route_pen_width, head.colour);
            const BrushHandle brush = create_solid_brush(head.colour);
            const RegionHandle region = create_polygon_rgn(head.polygon, ALTERNATE);
            paint_in_redraw_area(pen_reach(head.polygon), [&] {
                with_dc([&](DIRECTX_SURFACE_DC& dc) {
                    dc.set_pen(pen);
                    dc.set_brush(brush);
                    dc.item()->polygon(head.polygon);
                    dc.item()->fill_region(*region, brush);
                    dc.remove_brush();
                    dc.remove_pen();
                });
            });
        };

        ArrowHeads inactive_heads, active_heads;
        if (const auto& routes = g->inactive_convoy_event_path_list())
            for (const auto& route : routes->items()) draw_route(tiles_of(route.get(), map_width(), map_height()), inactive_heads, silver);
        if (const auto& routes = g->active_convoy_event_path_list())
            for (const auto& route : routes->items()) {
                const std::vector<Tile> tiles = tiles_of(route.get(), map_width(), map_height());
                // A convoy that sails now is shown only when its route ends
                // in a port.
                if (tiles.empty()) continue;
                const model::RESOURCE* end = resource_at(*c, tiles.back().x, tiles.back().y);
                if (!end || end->id() != port) continue;
                draw_route(tiles, active_heads, axis_route(*c, *g, tiles.front()) ? blue : red);
            }
        // Where both kinds of route end on one tile, the active head shows.
        for (const ArrowHead& head : inactive_heads)
            if (!has_arrow_head(active_heads, head.end)) draw_arrow_head(head);
        for (const ArrowHead& head : active_heads) draw_arrow_head(head);
    });
}

Rect EditorView::tile_redraw_area(std::int32_t x, std::int32_t y) const {
    const Rect area = MapView::tile_redraw_area(x, y);
    const model::CAMPAIGN* c = campaign();
    const engine::GAME* g = game();
    if (!c || !g || !map_surface_) return area;
    // Whether a convoy that sails now shows, and in which colour, follows
    // the tiles at its route's ends: an edit there may change the whole
    // route, and the arrow heads of others where it passes.
    if (const auto& routes = g->active_convoy_event_path_list())
        for (const auto& route : routes->items()) {
            const std::vector<Tile> tiles = tiles_of(route.get(), map_width(), map_height());
            if (!tiles.empty() && (tiles.front() == Tile{x, y} || tiles.back() == Tile{x, y})) return map_surface_->pixels().bounds();
        }
    return area;
}

Rect EditorView::box_redraw_area(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) const {
    const Rect area = MapView::box_redraw_area(left, top, right, bottom);
    const model::CAMPAIGN* c = campaign();
    const engine::GAME* g = game();
    if (!c || !g || !map_surface_ || area.empty()) return area;
    const auto in_box = [&](const Tile& t) { return t.x >= left && t.x <= right && t.y >= top && t.y <= bottom; };
    // As for one tile: a route's end in the box may change the whole route.
    if (const auto& routes = g->active_convoy_event_path_list())
        for (const auto& route : routes->items()) {
            const std::vector<Tile> tiles = tiles_of(route.get(), map_width(), map_height());
            if (!tiles.empty() && (in_box(tiles.front()) || in_box(tiles.back()))) return map_surface_->pixels().bounds();
        }
    return area;
}

bool EditorView::active_convoy_event_list_has_convoy(std::int32_t country_id) {
    bool found = false;
    guard("active_convoy_event_list_has_convoy", [&] {
        if (engine::GAME* g = game()) found = list_has_convoy(g->active_convoy_event_list().get(), country_id);
    });
    return found;
}

bool EditorView::inactive_convoy_event_list_has_convoy(std::int32_t country_id) {
    bool found = false;
    guard("inactive_convoy_event_list_has_convoy", [&] {
        if (engine::GAME* g = game()) found = list_has_convoy(g->inactive_convoy_event_list().get(), country_id);
    });
    return found;
}

}  // namespace render
