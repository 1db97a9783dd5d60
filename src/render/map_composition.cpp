// Composition of the visible map on the map surface: the passes in their
// order, the work per tile of a layer pass, and the two view operations that
// end in a composition. Every cell goes through the placing of one cell; the
// grid, selection marks and texts are drawn by the passes of their own.
#include <algorithm>

#include "model/records/country.hpp"
#include "model/ids.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "model/records/unit.hpp"
#include "render/map_objects.hpp"
#include "render/map_view.hpp"
#include "render/sheet_layout.hpp"

namespace render {

using namespace platform;
using model::CAMPAIGN;

namespace {

// The cells of the sheets that the work per tile counts on.
constexpr std::int32_t national_cells_per_country = sheets::national_cells_per_country;  // 72, from country 1
constexpr std::int32_t capital_mark_cell = 6;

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

// Keeps the cell copies of a whole composition, to be made band by band as
// it ends. A redraw of a part copies into that part alone, without bands.
class Banding {
public:
    Banding(BandedCopies& copies, DirectDrawSurface* target, BandedCopies::Report report) : copies_(copies) {
        if (!target || copies.keeping()) return;
        copies.start(*target, std::move(report));
        started_ = true;
    }
    // Makes the copies kept.
    void end() {
        if (!started_) return;
        started_ = false;
        copies_.stop();
    }
    // A composition that fails still makes the copies it asked for before.
    ~Banding() {
        if (!started_) return;
        try {
            copies_.stop();
        } catch (...) {
        }
    }
    Banding(const Banding&) = delete;
    Banding& operator=(const Banding&) = delete;

private:
    BandedCopies& copies_;
    bool started_ = false;
};

bool minor_hq(const model::UNIT& u) {
    namespace countries = model::COUNTRY_ID_CONSTANTS;
    return u.id() == model::UNIT_ID_CONSTANTS::hq && u.country_id() >= countries::first_minor &&
           u.country_id() <= countries::last_country;
}

bool lists_capital(const model::COUNTRY* country, std::int32_t x, std::int32_t y) {
    if (!country || !country->capitals_list()) return false;
    const auto& items = country->capitals_list()->items();
    return std::any_of(items.begin(), items.end(), [&](const auto& p) { return p && p->x() == x && p->y() == y; });
}

}  // namespace

void MapView::draw_map_layers_on_map_surface() {
    guard("draw_map_layers_on_map_surface", [&] {
        CAMPAIGN* c = campaign();
        if (!c) return;
        const ViewSwitches v = ViewSwitches::read([this](int id) { return menu_item_checked(id); });
        clear_past_the_map();
        Composing composing(composing_, v);
        Banding banding(banded_, redraw_area_ ? nullptr : map_surface_.get(),
                        [this](const std::string& routine, HRESULT code) { log_directx_failure(routine, code); });
        // Each pass draws over the picture before it; nothing clears it.
        draw_map_layer_on_map_surface(c->tile_map(), tile_sprite_array_, tile_surface_);
        draw_weather_border_on_map_surface();
        if (v.national_colors) draw_map_layer_on_map_surface(c->tile_map(), national_tile_sprite_array_, national_tile_surface_);
        if (v.select_mode) draw_selection_list_on_map_surface();
        draw_pointed_tile_on_map_surface(v.select_mode);
        if (v.all_layers || v.editing_between(command::edit_river_layer, command::edit_unit_layer))
            draw_map_layer_on_map_surface(c->river_map(), river_sprite_array_, river_surface_);
        if (v.all_layers || v.editing_between(command::edit_terrain_layer, command::edit_unit_layer))
            draw_map_layer_on_map_surface(c->terrain_map(), terrain_sprite_array_, terrain_surface_);
        if (v.all_layers || v.editing_between(command::edit_road_layer, command::edit_unit_layer))
            draw_map_layer_on_map_surface(c->road_map(), road_sprite_array_, road_surface_);
        if (v.all_layers || v.editing_between(command::edit_rail_layer, command::edit_unit_layer))
            draw_map_layer_on_map_surface(c->rail_map(), rail_sprite_array_, rail_surface_);
        draw_convoy_paths_on_map_surface();
        if (v.grid) draw_grid_on_map_surface();
        if (v.borders) draw_border_on_map_surface();
        // Resources, symbols and texts also come with the unit pass; these
        // passes show them while their own layer, or the next one, is edited.
        if (v.editing(command::edit_resource_layer) || v.editing(command::edit_symbol_layer))
            draw_map_layer_on_map_surface(c->resource_map(), resource_sprite_array_, resource_surface_);
        if (v.editing(command::edit_symbol_layer) || v.editing(command::edit_text_layer))
            draw_map_layer_on_map_surface(c->symbol_map(), symbol_sprite_array_, symbol_surface_);
        if (v.editing(command::edit_text_layer)) draw_text_layer_on_map_surface();
        if (v.all_layers || v.editing(command::edit_unit_layer))
            draw_map_layer_on_map_surface(c->unit_map(), unit_sprite_array_, unit_surface_);
        if (v.editing(command::edit_weather_layer)) draw_weather_zone_values_on_map_surface();
        banding.end();
    });
}

void MapView::clear_past_the_map() {
    if (!map_surface_) return;
    // No pass draws past the map's last column or row (the empty column the
    // view of an odd-width map ends with), so that part would keep whatever
    // an earlier view, or an object since removed, drew there: it is cleared
    // as a new surface is, within the part redrawn. The passes then draw the
    // last column's and row's tiles over its edge.
    const std::int32_t width = map_surface_->width(), height = map_surface_->height();
    const std::int32_t right = std::max(half_tile_width * (map_width() - map_offset_x()), 0);
    const std::int32_t below = std::max(tile_height * (map_height() - map_offset_y()), 0);
    if (right >= width && below >= height) return;
    banded_.make();
    const auto clear = [&](const Rect& part) {
        const Rect r = redraw_area_ ? part.intersect(*redraw_area_) : part;
        if (!r.empty()) log_directx_failure("clear_past_the_map", map_surface_->blt_color_fill(r, 0));
    };
    if (right < width) clear(Rect{right, 0, width, height});
    if (below < height && right > 0) clear(Rect{0, below, std::min(right, width), height});
}

HRESULT MapView::copy_to_map_surface(DirectDrawSurface& from, const Rect& source, std::int32_t x, std::int32_t y,
                                     const std::string& routine) {
    return banded_.copy(*map_surface_, from, source, x, y, routine);
}

DeviceContext* MapView::map_surface_dc() {
    banded_.make();
    return map_surface_->get_dc();
}

void MapView::draw_map_layer_on_map_surface(const model::Ref<ObjectMap>& map, const model::Ref<model::SPRITE_ARRAY>& sprite_array,
                                            const SurfaceRef& surface) {
    guard("draw_map_layer_on_map_surface", [&] {
        CAMPAIGN* c = campaign();
        if (!c || !map) return;
        const ViewSwitches v = view_switches();
        const VisibleBlock b = visible_block();
        const bool unit_pass = map.get() == c->unit_map().get();
        // Row by row, the even columns first: the odd tiles, half a tile
        // lower, overlap the even ones beside them.
        for (std::int32_t y = b.first_y; y < b.end_y; ++y) {
            const bool row_reaches = row_reaches_redraw_area(y);
            if (!row_reaches && !unit_pass) continue;
            for (std::int32_t parity = 0; parity < 2; ++parity) {
                if (parity == 1 && y == b.last_row) continue;
                for (std::int32_t x = b.first_x + ((b.first_x % 2) != parity ? 1 : 0); x < b.end_x; x += 2) {
                    if (row_reaches && reaches_redraw_area(x, y)) {
                        draw_layer_tile(*c, v, *map, sprite_array, surface, x, y);
                    } else if (unit_pass && text_at(*c, x, y)) {
                        // A text may stand far from its tile: in its turn.
                        draw_text_on_map_surface(x, y);
                    }
                }
            }
        }
    });
}

void MapView::draw_layer_tile(const CAMPAIGN& c, const ViewSwitches& v, const ObjectMap& map,
                              const model::Ref<model::SPRITE_ARRAY>& sprite_array, const SurfaceRef& surface, std::int32_t x,
                              std::int32_t y) {
    const bool unit_pass = &map == c.unit_map().get();
    const bool resource_pass = &map == c.resource_map().get();
    const bool national_pass = v.national_colors && surface && surface == national_tile_surface_;
    // Looked up only by the passes that ask for them.
    const model::TILE* T = unit_pass || national_pass ? tile_at(c, x, y) : nullptr;
    const model::UNIT* U = unit_pass || resource_pass ? unit_at(c, x, y) : nullptr;
    if (unit_pass) {
        if (const model::RESOURCE* R = resource_at(c, x, y)) {
            if (c.objectives() && T && lists_capital(country_of(c, T->country_id()), x, y))
                draw_sprite_on_map_surface(selection_surface_, cell(selection_sprite_array_, capital_mark_cell), x, y);
            draw_sprite_on_map_surface(resource_surface_, cell(resource_sprite_array_, R->index()), x, y);
            draw_resource_resource_flag_on_map_surface(x, y);
            if (!U) draw_resource_level_on_map_surface(x, y);
        }
        if (const model::GAME_OBJECT* S = object_at(c.symbol_map(), x, y))
            draw_sprite_on_map_surface(symbol_surface_, cell(symbol_sprite_array_, S->index()), x, y);
        if (text_at(c, x, y)) draw_text_on_map_surface(x, y);
    }
    const model::GAME_OBJECT* O = layer_object_at(c, map, x, y);
    if (national_pass) {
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
        // The composition drew the selection's marks under the grid.
        if (main_window_has_focus()) draw_map_position_text_to_screen(position.x(), position.y());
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
