// The placing of one cell on the map surface, which every drawing of the map
// goes through: the tile's box, the sheet's offsets and cuts, the weather and
// mirrored variants of the cell, and the copy with the sheet's key colour.
#include "model/records/unit.hpp"
#include "model/records/weather.hpp"
#include "render/cell_placing.hpp"
#include "render/drawing_routines.hpp"
#include "render/map_objects.hpp"
#include "render/map_view.hpp"
#include "render/sheet_layout.hpp"

namespace render {

using namespace platform;
using model::CAMPAIGN;
using model::SPRITE;

namespace {

// The cell runs of the sheets that the weather and mirrored variants count on.
constexpr std::int32_t tile_cells_per_zone = sheets::tiles_per_climate;            // 80
constexpr std::int32_t frozen_river_cells = sheets::rivers_per_climate;            // 56
constexpr std::int32_t frozen_terrain_cells = sheets::terrain_per_climate;         // 168
constexpr std::int32_t frozen_resource_cells = sheets::resources_per_climate;      // 100
constexpr std::int32_t unit_cells_per_row = sheets::units_per_row;                 // 45
constexpr std::int32_t unit_cells_per_zone = sheets::units_per_climate;            // 360
constexpr std::int32_t frozen = 1, desert = 2;

}  // namespace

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
    // Only the layer sheets have variants for the zones.
    const bool variants = surface == tile_surface_ || surface == river_surface_ || surface == terrain_surface_ ||
                          surface == resource_surface_ || (surface == unit_surface_ && v.three_d);
    if (!variants) return sprite;
    const std::optional<std::int32_t> z = zone_type(c, x, y);
    auto index_in = [&](const model::Ref<ObjectMap>& map) -> std::optional<std::int32_t> {
        if (const model::GAME_OBJECT* o = object_at(map, x, y)) return o->index();
        return std::nullopt;
    };
    if (surface == tile_surface_) {
        if (z && (*z == frozen || *z == desert))
            if (auto n = index_in(c.tile_map())) return cell(tile_sprite_array_, *n + tile_cells_per_zone * *z);
    } else if (surface == river_surface_ || surface == terrain_surface_ || surface == resource_surface_) {
        if (z && *z == frozen) {
            if (surface == river_surface_) {
                if (auto n = index_in(c.river_map())) return cell(river_sprite_array_, *n + frozen_river_cells);
            } else if (surface == terrain_surface_) {
                if (auto n = index_in(c.terrain_map())) return cell(terrain_sprite_array_, *n + frozen_terrain_cells);
            } else if (auto n = index_in(c.resource_map())) {
                return cell(resource_sprite_array_, *n + frozen_resource_cells);
            }
        }
    } else if (surface == unit_surface_ && v.three_d) {
        if (auto n = index_in(c.unit_map())) {
            // Without a zone, or in a temperate one, the first set.
            const std::int32_t set = z && *z != 0 ? *z : 0;
            const model::UNIT* u = unit_at(c, x, y);
            if (u && mirrored(*u)) {
                // The mirrored sheet holds each row reversed: column k of a
                // row is column 46 − k there.
                const std::int32_t r = (*n - 1) / unit_cells_per_row, k = *n - unit_cells_per_row * r;
                return cell(unit_sprite_array_, unit_cells_per_row * r + unit_cells_per_zone * set + unit_cells_per_row + 1 - k);
            }
            return cell(unit_sprite_array_, *n + unit_cells_per_zone * set);
        }
    }
    return sprite;
}

void MapView::draw_sprite_on_map_surface(const SurfaceRef& surface, const SPRITE* sprite, std::int32_t x, std::int32_t y) {
    guard("draw_sprite_on_map_surface", [&] {
        CAMPAIGN* c = campaign();
        if (!c || !surface || !sprite || !map_surface_) return;
        const ViewSwitches v = view_switches();
        const std::int32_t oy = map_offset_y();
        const std::int32_t rows = max_visible_vertical_tiles();
        const bool odd = x % 2 != 0;
        const bool top_row = !odd && y == oy;
        const bool last_row = !odd && y - oy == rows - 1;

        // The offsets follow the cell as given; a variant chosen below takes
        // the same offsets and cuts.
        const CellPlacing& placing = cell_placing(*this, surface.get(), sprite->source_y());
        // Only the sheets placed after the unit on the tile look for it.
        const model::UNIT* u = placing.right.follows_unit() || placing.mirrored_sheet ? unit_at(*c, x, y) : nullptr;
        const bool is_mirrored = u && mirrored(*u);
        const bool is_carrier = u && u->id() == model::UNIT_ID_CONSTANTS::carrier;
        Point at = tile_box_corner(x, y);
        at.x += placing.right.of(is_mirrored, is_carrier);
        at.y += placing.drop.of(v.three_d);

        const SPRITE* chosen = chosen_cell(*c, v, surface, sprite, x, y);
        if (!chosen) return;
        Rect source = Rect::from_size(chosen->source_x(), chosen->source_y(), chosen->width(), chosen->height());
        if (placing.lift != 0) {
            if (top_row) source.top += placing.lift;
            else at.y -= placing.lift;
        }
        if (placing.tile_high_in_last_row && last_row && !top_row) source.bottom = source.top + tile_height;

        // Not a shared pointer's copy: its count lies beside the sheet's
        // fields, which helper threads read while they make the copies kept.
        DirectDrawSurface* from = surface.get();
        if (v.three_d && is_mirrored && placing.mirrored_sheet) from = (this->*placing.mirrored_sheet)().get();
        if (!from || source.empty()) return;
        if (blit_log_) blit_log_->push_back({from, source, at.x, at.y});
        // Made once: this runs for every cell of every composition.
        static const std::string routine = "draw_sprite_on_map_surface";
        log_directx_failure(routine, copy_to_map_surface(*from, source, at.x, at.y, routine));
    });
}

}  // namespace render
