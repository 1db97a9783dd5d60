// Numbers written over the tiles of the map surface: a resource's level on
// its level box, and every visible tile's weather-zone number in its zone's
// colour with a black outline while the weather layer is edited.
#include <stdexcept>
#include <string>

#include "render/cell_placing.hpp"
#include "render/editor_view.hpp"
#include "render/gdi_helpers.hpp"
#include "render/map_objects.hpp"

namespace render {

using namespace platform;

namespace {

// The colour of zone number z (z ≥ 0): black for no zone, else one of ten
// colours by z mod 10.
COLORREF zone_colour(std::int32_t z) {
    if (z == 0) return colorref(0, 0, 0);
    static const COLORREF colours[10] = {
        colorref(255, 255, 255),       colorref(0, 255, 0),     colorref(255, 0, 0),
        CUSTOM_COLORS::deep_pink(),    CUSTOM_COLORS::medium_purple(), colorref(0, 255, 255),
        colorref(192, 192, 192),       CUSTOM_COLORS::orange(), colorref(255, 255, 0),
        colorref(255, 0, 255),
    };
    const std::int32_t entry = z % 10 == 0 ? 10 : z % 10;
    return colours[entry - 1];
}

FontHandle zone_font() {
    LogFont lf;
    lf.height = 24;
    lf.weight = 700;
    lf.char_set = DEFAULT_CHARSET;
    lf.face_name = "Arial";
    return create_font_indirect(lf);
}

}  // namespace

void EditorView::draw_resource_level_value_on_map_surface(std::int32_t x, std::int32_t y) {
    guard("draw_resource_level_value_on_map_surface", [&] {
        const model::CAMPAIGN* c = campaign();
        const model::RESOURCE* r = c ? resource_at(*c, x, y) : nullptr;
        if (!r) throw std::logic_error("no resource at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        const CellPlacing& level_box = placing_of(&WindowSurfaces::resource_level_surface);
        const Rect rect = value_rect_in_box(tile_box_corner(x, y), level_box, level_box.right.of(false, false),
                                            level_box.drop.of(false));
        write_on_map_surface(std::to_string(r->level()), rect, FONTS::value_font(), colorref(255, 255, 255), false);
    });
}

void EditorView::draw_weather_zone_values_on_map_surface() {
    guard("draw_weather_zone_values_on_map_surface", [&] {
        const model::CAMPAIGN* c = campaign();
        if (!c || !c->weather_map() || !map_surface_ || lost_surfaces()) return;
        const FontHandle font = zone_font();
        const model::MAP<std::int32_t>& zones = *c->weather_map();
        // The block stops at the map's edge: the view of an odd-width map
        // reaches one column past it, which has no numbers.
        const VisibleBlock b = visible_block();
        DeviceContext* hdc = map_surface_dc();
        DIRECTX_SURFACE_DC dc = DIRECTX_SURFACE_DC::make(hdc);
        try {
            for (std::int32_t y = b.first_y; y < b.end_y; ++y)
                for (std::int32_t x = b.first_x; x < b.end_x; ++x) {
                    if (x % 2 != 0 && y == b.last_row) continue;
                    if (!reaches_redraw_area(x, y)) continue;
                    if (!zones.valid(x, y)) continue;
                    const std::int32_t z = zones.item_at(x, y);
                    // Zone numbers are never negative; such a number has no
                    // colour and is not shown.
                    if (z < 0) continue;
                    const Point box = tile_box_corner(x, y);
                    const Rect rect{box.x + 53, box.y + 22, box.x + 77, box.y + 44};
                    // The outline lies a pixel off the number on every side.
                    paint_in_redraw_area({rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1}, [&] {
                        DRAW_TEXT_ROUTINES::draw_text(*dc.item(), dc.item(), std::to_string(z), rect, DT_CENTER, font,
                                                      zone_colour(z), colorref(0, 0, 0), false, false, true);
                    });
                }
        } catch (...) {
            map_surface_->release_dc(hdc);
            throw;
        }
        dc.destroy_item();
        map_surface_->release_dc(hdc);
    });
}

}  // namespace render
