// Composition of the visible map on the map surface: the passes in their
// order, the work per tile of a layer pass, and the placing of one cell with
// its sheet's offsets and cuts and its weather and mirrored variants.
#include <algorithm>

#include "model/country.hpp"
#include "model/map_object.hpp"
#include "model/map_text.hpp"
#include "model/unit.hpp"
#include "model/weather.hpp"
#include "render/drawing_routines.hpp"
#include "render/map_view.hpp"
#include "render/map_objects.hpp"
#include "render/sheet_layout.hpp"

namespace render {

using namespace platform;
using model::CAMPAIGN;
using model::SPRITE;

namespace {

// The cell runs of the sheets that the placing rules count on.
constexpr std::int32_t national_cells_per_country = sheets::national_cells_per_country;  // 72, from country 1
constexpr std::int32_t capital_mark_cell = 6;
constexpr std::int32_t tile_cells_per_zone = sheets::tiles_per_climate;            // 80
constexpr std::int32_t frozen_river_cells = sheets::rivers_per_climate;            // 56
constexpr std::int32_t frozen_terrain_cells = sheets::terrain_per_climate;         // 168
constexpr std::int32_t frozen_resource_cells = sheets::resources_per_climate;      // 100
constexpr std::int32_t unit_cells_per_row = sheets::units_per_row;                 // 45
constexpr std::int32_t unit_cells_per_zone = sheets::units_per_climate;            // 360
constexpr std::int32_t frozen = 1, desert = 2;
constexpr std::int32_t hq = 0, carrier = 17;
constexpr std::int32_t first_minor = 8, last_minor = 65;

// Keeps the check marks of one composition for the passes it runs.
class Composing {
public:
    Composing(std::optional<ViewSwitches>& slot, const ViewSwitches& v) : slot_(slot) { slot_ = v; }
    ~Composing() { slot_.reset(); }
    Composing(const Composing&) = delete;
    Composing& operator=(const Composing&) = delete;

private:
    std::optional<ViewSwitches>& slot_;
};

bool minor_hq(const model::UNIT& u) { return u.id() == hq && u.country_id() >= first_minor && u.country_id() <= last_minor; }

bool lists_capital(const model::COUNTRY* country, std::int32_t x, std::int32_t y) {
    if (!country || !country->capitals_list()) return false;
    const auto& items = country->capitals_list()->items();
    return std::any_of(items.begin(), items.end(), [&](const auto& p) { return p && p->x() == x && p->y() == y; });
}

}  // namespace

ViewSwitches MapView::view_switches() const {
    if (composing_) return *composing_;
    return ViewSwitches::read([this](int id) { return menu_item_checked(id); });
}

void MapView::draw_map_layers_on_map_surface() {
    guard("draw_map_layers_on_map_surface", [&] {
        CAMPAIGN* c = campaign();
        if (!c) return;
        const ViewSwitches v = ViewSwitches::read([this](int id) { return menu_item_checked(id); });
        Composing composing(composing_, v);
        // Each pass draws over the picture before it; nothing clears it.
        draw_map_layer_on_map_surface(c->tile_map(), tile_sprite_array, tile_surface);
        draw_weather_border_on_map_surface();
        if (v.national_colors) draw_map_layer_on_map_surface(c->tile_map(), national_tile_sprite_array, national_tile_surface);
        if (v.select_mode) draw_selection_list_on_map_surface();
        if (v.all_layers || v.editing_between(command::edit_river_layer, command::edit_unit_layer))
            draw_map_layer_on_map_surface(c->river_map(), river_sprite_array, river_surface);
        if (v.all_layers || v.editing_between(command::edit_terrain_layer, command::edit_unit_layer))
            draw_map_layer_on_map_surface(c->terrain_map(), terrain_sprite_array, terrain_surface);
        if (v.all_layers || v.editing_between(command::edit_road_layer, command::edit_unit_layer))
            draw_map_layer_on_map_surface(c->road_map(), road_sprite_array, road_surface);
        if (v.all_layers || v.editing_between(command::edit_rail_layer, command::edit_unit_layer))
            draw_map_layer_on_map_surface(c->rail_map(), rail_sprite_array, rail_surface);
        draw_convoy_paths_on_map_surface();
        if (v.grid) draw_grid_on_map_surface();
        if (v.borders) draw_border_on_map_surface();
        // Resources, symbols and texts also come with the unit pass; these
        // passes show them while their own layer, or the next one, is edited.
        if (v.editing(command::edit_resource_layer) || v.editing(command::edit_symbol_layer))
            draw_map_layer_on_map_surface(c->resource_map(), resource_sprite_array, resource_surface);
        if (v.editing(command::edit_symbol_layer) || v.editing(command::edit_text_layer))
            draw_map_layer_on_map_surface(c->symbol_map(), symbol_sprite_array, symbol_surface);
        if (v.editing(command::edit_text_layer)) draw_text_layer_on_map_surface();
        if (v.all_layers || v.editing(command::edit_unit_layer))
            draw_map_layer_on_map_surface(c->unit_map(), unit_sprite_array, unit_surface);
        if (v.editing(command::edit_weather_layer)) draw_weather_zone_values_on_map_surface();
    });
}

void MapView::draw_map_layer_on_map_surface(const model::Ref<ObjectMap>& map, const model::Ref<model::SPRITE_ARRAY>& sprite_array,
                                            const SurfaceRef& surface) {
    guard("draw_map_layer_on_map_surface", [&] {
        CAMPAIGN* c = campaign();
        if (!c || !map) return;
        const ViewSwitches v = view_switches();
        const VisibleBlock b = visible_block();
        // Row by row, the even columns first: the odd tiles, half a tile
        // lower, overlap the even ones beside them.
        for (std::int32_t y = b.first_y; y < b.end_y; ++y)
            for (std::int32_t parity = 0; parity < 2; ++parity) {
                if (parity == 1 && y == b.last_row) continue;
                for (std::int32_t x = b.first_x + ((b.first_x % 2) != parity ? 1 : 0); x < b.end_x; x += 2)
                    draw_layer_tile(*c, v, *map, sprite_array, surface, x, y);
            }
    });
}

void MapView::draw_layer_tile(const CAMPAIGN& c, const ViewSwitches& v, const ObjectMap& map,
                              const model::Ref<model::SPRITE_ARRAY>& sprite_array, const SurfaceRef& surface, std::int32_t x,
                              std::int32_t y) {
    const bool unit_pass = &map == c.unit_map().get();
    const bool resource_pass = &map == c.resource_map().get();
    const model::TILE* T = tile_at(c, x, y);
    const model::UNIT* U = unit_at(c, x, y);
    if (unit_pass) {
        if (const model::RESOURCE* R = resource_at(c, x, y)) {
            if (c.objectives() && T && lists_capital(country_of(c, T->country_id()), x, y))
                draw_sprite_on_map_surface(selection_surface, cell(selection_sprite_array, capital_mark_cell), x, y);
            draw_sprite_on_map_surface(resource_surface, cell(resource_sprite_array, R->index()), x, y);
            draw_resource_resource_flag_on_map_surface(x, y);
            if (!U) draw_resource_level_on_map_surface(x, y);
        }
        if (const model::GAME_OBJECT* S = object_at(c.symbol_map(), x, y))
            draw_sprite_on_map_surface(symbol_surface, cell(symbol_sprite_array, S->index()), x, y);
        if (text_at(c, x, y)) draw_text_on_map_surface(x, y);
    }
    const model::GAME_OBJECT* O = layer_object_at(c, map, x, y);
    if (v.national_colors && surface && surface == national_tile_surface) {
        // 72 cells per controlling country from id 1. A tile without a
        // controller, or a picture beyond the 72 of a country's run, has no
        // national colour: it would take another country's cell or none.
        if (O && T && T->country_id() != 0 && T->control_id() >= 1 && T->index() >= 1 &&
            T->index() <= national_cells_per_country)
            draw_sprite_on_map_surface(
                surface, cell(sprite_array, T->index() + national_cells_per_country * (T->control_id() - 1)), x, y);
        return;
    }
    if (unit_pass && U) {
        draw_counter_on_map_surface(x, y);
        // A minor country's headquarters stands on its flag.
        if (v.three_d && minor_hq(*U)) draw_unit_flag_on_map_surface(x, y);
    }
    if (O) draw_sprite_on_map_surface(surface, cell(sprite_array, O->index()), x, y);
    if (resource_pass && O) {
        draw_resource_resource_flag_on_map_surface(x, y);
        if (!U) draw_resource_level_on_map_surface(x, y);
    }
    if (unit_pass && U) {
        if (v.military && minor_hq(*U)) draw_unit_flag_on_map_surface(x, y);
        draw_unit_strength_on_map_surface(x, y);
        draw_unit_level_on_map_surface(x, y);
        draw_unit_mode_on_map_surface(x, y);
        draw_carrier_mode_on_map_surface(x, y);
    }
}

std::optional<std::int32_t> MapView::zone_type(const CAMPAIGN& c, std::int32_t x, std::int32_t y) const {
    const auto& weather = c.weather_map();
    if (!weather || !weather->valid(x, y)) return std::nullopt;
    const std::int32_t number = weather->item_at(x, y);
    const auto& zones = c.weather_zone_list();
    // A number that names no zone of the list counts as no zone.
    if (number <= 0 || !zones || number > zones->count()) return std::nullopt;
    const auto& zone = zones->i_th(number);
    if (!zone) return std::nullopt;
    return zone->zone();
}

const SPRITE* MapView::chosen_cell(const CAMPAIGN& c, const ViewSwitches& v, const SurfaceRef& surface, const SPRITE* sprite,
                                   std::int32_t x, std::int32_t y) const {
    const std::optional<std::int32_t> z = zone_type(c, x, y);
    auto index_in = [&](const model::Ref<ObjectMap>& map) -> std::optional<std::int32_t> {
        if (const model::GAME_OBJECT* o = object_at(map, x, y)) return o->index();
        return std::nullopt;
    };
    if (surface == tile_surface) {
        if (z && (*z == frozen || *z == desert))
            if (auto n = index_in(c.tile_map())) return cell(tile_sprite_array, *n + tile_cells_per_zone * *z);
    } else if (surface == river_surface || surface == terrain_surface || surface == resource_surface) {
        if (z && *z == frozen) {
            if (surface == river_surface) {
                if (auto n = index_in(c.river_map())) return cell(river_sprite_array, *n + frozen_river_cells);
            } else if (surface == terrain_surface) {
                if (auto n = index_in(c.terrain_map())) return cell(terrain_sprite_array, *n + frozen_terrain_cells);
            } else if (auto n = index_in(c.resource_map())) {
                return cell(resource_sprite_array, *n + frozen_resource_cells);
            }
        }
    } else if (surface == unit_surface && v.three_d) {
        if (auto n = index_in(c.unit_map())) {
            // Without a zone, or in a temperate one, the first set.
            const std::int32_t set = z && *z != 0 ? *z : 0;
            const model::UNIT* u = unit_at(c, x, y);
            if (u && mirrored(*u)) {
                // The mirrored sheet holds each row reversed: column k of a
                // row is column 46 − k there.
                const std::int32_t r = (*n - 1) / unit_cells_per_row, k = *n - unit_cells_per_row * r;
                return cell(unit_sprite_array, unit_cells_per_row * r + unit_cells_per_zone * set + unit_cells_per_row + 1 - k);
            }
            return cell(unit_sprite_array, *n + unit_cells_per_zone * set);
        }
    }
    return sprite;
}

void MapView::draw_sprite_on_map_surface(const SurfaceRef& surface, const SPRITE* sprite, std::int32_t x, std::int32_t y) {
    guard("draw_sprite_on_map_surface", [&] {
        CAMPAIGN* c = campaign();
        if (!c || !surface || !sprite || !map_surface) return;
        const ViewSwitches v = view_switches();
        const std::int32_t ox = map_offset_x(), oy = map_offset_y();
        const std::int32_t rows = max_visible_vertical_tiles();
        const bool odd = x % 2 != 0;
        const bool top_row = !odd && y == oy;
        const bool last_row = !odd && y - oy == rows - 1;
        std::int32_t px = (128 - half_tile_width) * (x - ox);
        std::int32_t py = 64 * (y - oy) + (odd ? 64 - half_tile_height : 0);

        const model::UNIT* u = unit_at(*c, x, y);
        const bool is_mirrored = u && mirrored(*u);
        const bool is_carrier = u && u->id() == carrier;
        const std::int32_t given_y = sprite->source_y();
        std::int32_t lift = 0;
        bool short_in_last_row = false;
        const DirectDrawSurface* s = surface.get();
        if (s == resource_surface.get()) {
            lift = 13;
            short_in_last_row = true;
        } else if (s == resource_flag_surface.get()) {
            px += 24;
            lift = 12;
        } else if (s == three_d_flag_surface.get()) {
            px += is_mirrored ? 58 : 30;
            lift = 12;
        } else if (s == military_flag_surface.get()) {
            px += 48;
            lift = 2;
        } else if (s == unit_surface.get()) {
            px += 24;
            lift = 12;
            short_in_last_row = true;
        } else if (s == strength_surface.get()) {
            px += 55;
            py += v.three_d ? 31 : 25;
        } else if (s == carrier_strength_surface.get()) {
            px += 47;
            py += v.three_d ? 31 : 25;
        } else if (s == resource_level_surface.get()) {
            px += 75;
            py += 47;
        } else if (s == unit_level_surface.get()) {
            // By the level cell's row band: low, middle or high rows.
            const int band = given_y < 45 ? 0 : given_y < 90 ? 1 : 2;
            static constexpr std::int32_t table[4][3] = {{37, 28, 22}, {44, 35, 29}, {81, 90, 96}, {74, 83, 89}};
            px += table[(is_mirrored ? 2 : 0) + (is_carrier ? 0 : 1)][band];
            py += band == 2 ? 31 : band == 1 ? 37 : 40;
        } else if (s == mode_surface.get()) {
            px += is_mirrored ? (is_carrier ? 32 : 39) : (is_carrier ? 81 : 75);
            py += v.three_d ? 37 : 30;
        } else if (s == carrier_mode_surface.get()) {
            px += is_mirrored ? (given_y < 9 ? 81 : 90) : (given_y < 9 ? 37 : 28);
            py += given_y < 9 ? 31 : 28;
        }

        const SPRITE* chosen = chosen_cell(*c, v, surface, sprite, x, y);
        if (!chosen) return;
        Rect source = Rect::from_size(chosen->source_x(), chosen->source_y(), chosen->width(), chosen->height());
        if (lift != 0) {
            // In the top row the box starts at the surface's edge: the cell
            // loses its top rows instead of rising.
            if (top_row) source.top += lift;
            else py -= lift;
        }
        if (short_in_last_row && last_row && !top_row) source.bottom = source.top + 64;

        SurfaceRef from = surface;
        if (v.three_d && is_mirrored) {
            if (s == unit_surface.get()) from = unit_mirrored_surface;
            else if (s == three_d_flag_surface.get()) from = three_d_flag_mirrored_surface;
        }
        if (!from || source.empty()) return;
        if (blit_log_) blit_log_->push_back({from.get(), source, px, py});
        log_directx_failure("draw_sprite_on_map_surface",
                            DRAWING_ROUTINES::blit_sprite_to_surface(*map_surface, px, py, *from, source, true, true));
    });
}

void MapView::erase_selection_list_on_map_surface() {
    guard("erase_selection_list_on_map_surface", [&] {
        if (PositionList* selection = selection_list()) selection->wipe_out();
        draw_map_layers_on_map_surface();
    });
}

void MapView::center_map_on_map_position(const model::MAP_POSITION& position, bool redraw) {
    guard("center_map_on_map_position", [&] {
        const model::Ref<model::MAP_POSITION> offsets = scaled_map_offsets(position);
        set_map_offsets(offsets->x(), offsets->y());
        if (!redraw) return;
        draw_map_layers_on_map_surface();
        if (main_window_has_focus()) draw_map_position_text_to_screen(position.x(), position.y());
        if (menu_item_checked(command::select_items)) draw_selection_list_on_map_surface();
        draw_map_to_screen();
    });
}

// Drawn by the unit-marker and overlay drawing.
void MapView::draw_counter_on_map_surface(std::int32_t, std::int32_t) {}
void MapView::draw_unit_flag_on_map_surface(std::int32_t, std::int32_t) {}
void MapView::draw_resource_resource_flag_on_map_surface(std::int32_t, std::int32_t) {}
void MapView::draw_resource_level_on_map_surface(std::int32_t, std::int32_t) {}
void MapView::draw_unit_strength_on_map_surface(std::int32_t, std::int32_t) {}
void MapView::draw_unit_level_on_map_surface(std::int32_t, std::int32_t) {}
void MapView::draw_unit_mode_on_map_surface(std::int32_t, std::int32_t) {}
void MapView::draw_carrier_mode_on_map_surface(std::int32_t, std::int32_t) {}
void MapView::draw_convoy_paths_on_map_surface() {}
void MapView::draw_weather_zone_values_on_map_surface() {}

}  // namespace render
