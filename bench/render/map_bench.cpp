// Composition of the visible map at 1920 by 1080 pixels on the largest
// campaign (512 by 256 tiles) with every layer filled and every view item
// on, as the editor redraws it after each change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "../bench_size.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "model/records/unit.hpp"
#include "model/records/weather.hpp"
#include "platform/direct_draw.hpp"
#include "render/map_view.hpp"

using namespace platform;
using namespace render;
using namespace model;

namespace {

// Colour written to every pixel that opaque() rejects, and then set as each sheet's source colour
// key, so those pixels are left out when cells are copied onto the map surface.
constexpr std::uint32_t key = 0xFF00FF;
// Every size and position in this file goes through bench::bench_size, so the map, the view corner
// and the selection all scale together.
const std::int32_t map_w = bench::bench_size(512), map_h = bench::bench_size(256);
// The view's top left tile.
const std::int32_t view_x = bench::bench_size(240), view_y = bench::bench_size(120);

// The single diamond test behind the ground, tint, hills, river, way, edge and ring looks; x and y
// are coordinates inside one cell.
bool in_diamond(int x, int y) { return filled_tile_inside(x, y); }

// One value per kind of sheet picture. Together with the cell size and grid it keys the cache in
// sheet(), so sheets that share all of these also share their pixels.
enum class Look { ground, tint, hills, river, way, building, symbol, unit, edge, ring };

// Which pixels of a cell carry a picture, roughly as the program's sheets
// have them: whole diamonds for the ground, thin lines for rivers, ways and
// borders, blobs for hills, buildings, symbols and units.
bool opaque(Look look, int x, int y, int n) {
    // x and y are taken inside the cell (0 to cw-1, 0 to ch-1), and n is the cell's 1-based number
    // on its sheet. Only the edge look uses n.
    switch (look) {
        case Look::ground:
        case Look::tint: return in_diamond(x, y);
        case Look::hills:
            // Two ellipses with centres (40,30) and (80,36). The x distance is quartered, so each
            // one is wider than it is tall: (40,30) is inside, while (40,41) gives 121, which is
            // not below 100.
            return in_diamond(x, y) && ((x - 40) * (x - 40) / 4 + (y - 30) * (y - 30) < 100 || (x - 80) * (x - 80) / 4 + (y - 36) * (y - 36) < 80);
        // A thin line along x = 2y; at y = 16 it covers x from 29 to 35.
        case Look::river: return in_diamond(x, y) && std::abs(x - 2 * y) < 4;
        // A horizontal band (y 31 to 33) and a vertical band (x 62 to 66) crossing in the middle
        // of the diamond.
        case Look::way: return in_diamond(x, y) && (std::abs(y - 32) < 2 || std::abs(x - 64) < 3);
        // A box with x from 40 to 87 and y from 4 to 59 whose top narrows to a point. At y = 4
        // only x from 57 to 71 pass, and below y = 20 the full width passes.
        case Look::building: return x >= 40 && x < 88 && y >= 4 && y < 60 && (y > 20 || std::abs(x - 64) < y + 4);
        // An ellipse around (64,32) with the y distance weighted four times, so it reaches about
        // 14 pixels sideways and 7 up and down.
        case Look::symbol: return (x - 64) * (x - 64) + 4 * (y - 32) * (y - 32) < 200;
        // An ellipse around (38,40), cut off at y = 12 and above.
        case Look::unit: return (x - 38) * (x - 38) / 2 + (y - 40) * (y - 40) < 500 && y > 12;
        case Look::edge:
            // Pixels on the diamond's right outline, on its right half only. Odd cells keep the
            // upper half and even cells keep the lower half.
            return in_diamond(x, y) && !in_diamond(x + 1, y) && x >= 64 && (n % 2 ? y < 32 : y >= 32);
        // The diamond's left and right outline pixels only; interior pixels with diamond on both
        // sides are left out.
        case Look::ring: return in_diamond(x, y) && (!in_diamond(x - 1, y) || !in_diamond(x + 1, y));
    }
    // Reached only by a value outside the enum.
    return false;
}

// A MapView whose overrides answer from public fields, which compose(), show_every_item() and the
// benchmarks set directly before drawing. Its sheets are painted in memory instead of loaded from
// bitmaps.
class BenchView : public MapView {
public:
    // dd_ has to be made before the first sheet() call, because sheet() creates every sheet
    // surface through it. The primary surface, map surface and filled tile DC are also set up
    // before any sheet is painted.
    explicit BenchView(Ref<CAMPAIGN> c) : display(1920, 1080, 32), open(std::move(c)) {
        screen = DeviceContext::on_buffer(display.buffer());
        dd_ = std::make_shared<DirectDraw>(display);
        initialize_primary_surface();
        initialize_map_surface();
        initialize_filled_tile_dc();
        // The arguments after the sprite array are cell width, cell height, columns and rows. This
        // tile sheet has 10 by 24 = 240 cells of 128 by 64, which makes a 1280 by 1536 surface.
        sheet(tile_surface_, &tile_sprite_array_, 128, 64, 10, 24, Look::ground);
        sheet(national_tile_surface_, &national_tile_sprite_array_, 128, 64, 72, 8, Look::tint);
        sheet(river_surface_, &river_sprite_array_, 128, 64, 8, 14, Look::river);
        sheet(terrain_surface_, &terrain_sprite_array_, 128, 64, 16, 21, Look::hills);
        sheet(road_surface_, &road_sprite_array_, 128, 64, 16, 16, Look::way);
        sheet(rail_surface_, &rail_sprite_array_, 128, 64, 16, 16, Look::way);
        sheet(resource_surface_, &resource_sprite_array_, 128, 77, 10, 20, Look::building);
        sheet(symbol_surface_, &symbol_sprite_array_, 128, 64, 8, 5, Look::symbol);
        sheet(unit_surface_, &unit_sprite_array_, 77, 71, 45, 24, Look::unit);
        // The mirrored unit sheet and the two outline sheets get no sprite array (nullptr); the
        // outlines instead get a SPRITE made right after them.
        sheet(unit_mirrored_surface_, nullptr, 77, 71, 45, 24, Look::unit);
        sheet(border_surface_, &border_sprite_array_, 128, 64, 10, 4, Look::edge);
        sheet(weather_border_surface_, &weather_border_sprite_array_, 128, 64, 12, 4, Look::edge);
        sheet(tile_outline_surface_, nullptr, 128, 64, 1, 1, Look::ring);
        // The outline sprite covers the one 128 by 64 cell at the sheet's origin.
        tile_outline_sprite_ = SPRITE::make(128, 64, 0, 0);
        sheet(yellow_tile_outline_surface_, nullptr, 128, 64, 1, 1, Look::ring);
        yellow_tile_outline_sprite_ = SPRITE::make(128, 64, 0, 0);
        sheet(selection_surface_, &selection_sprite_array_, 128, 64, 8, 1, Look::ring);
    }
    // Runs before display and the base class's members are destroyed, so the surfaces go back
    // while dd_ still exists.
    ~BenchView() override { release_surfaces(); }

    Display display;
    std::unique_ptr<DeviceContext> screen;
    Ref<CAMPAIGN> open;
    // Menu ids that menu_item_checked reports as checked; the benchmarks choose the drawn layers
    // and view items through this set.
    std::set<int> checked;
    std::int32_t offset_x = 0, offset_y = 0, style = 0;
    // Tiles the selection pass outlines. compose() and show_every_item() append 200 positions to
    // it.
    Ref<PositionList> selection = PositionList::make();

    std::int32_t map_width() const override { return map_w; }
    std::int32_t map_height() const override { return map_h; }
    std::int32_t map_offset_x() const override { return offset_x; }
    std::int32_t map_offset_y() const override { return offset_y; }
    std::int32_t border_style() const override { return style; }
    PositionList* selection_list() const override { return selection.get(); }

protected:
    bool video_acceleration() const override { return false; }
    std::int32_t main_window_width() const override { return 1920; }
    std::int32_t main_window_height() const override { return 1080; }
    // The game and map rectangles both equal the whole 1920 by 1080 display, so the full display
    // is map area.
    Rect game_rect() const override { return {0, 0, 1920, 1080}; }
    bool initialized() const override { return true; }
    std::uintptr_t window_handle() const override { return 1; }
    std::string execution_path() const override { return "./"; }
    std::string bitmap_path(const std::string& name) const override { return "Bitmaps\\" + name; }
    bool menu_item_checked(int id) const override { return checked.count(id) != 0; }
    DeviceContext& client_dc() override { return *screen; }
    // All error reports are dropped, so a failing draw does not end the benchmark.
    void log_fatal_error(const std::string&, const std::string&, support::FailureKind) override {}
    void log_error(const std::string&, const std::string&) override {}
    bool window_visible() const override { return true; }
    bool die_error_raised() const override { return false; }
    void draw_current_sprite(const GAME_OBJECT*) override {}
    void draw_sprite_array() override {}
    std::int32_t palette_scroll_position() const override { return 1; }
    model::GAME_OBJECT* last_sprite_selected() const override { return nullptr; }
    void draw_map_position_text_to_screen(std::int32_t, std::int32_t) override {}
    Point last_map_position() const override { return {0, 0}; }
    Rect map_rect() const override { return {0, 0, 1920, 1080}; }
    // Stores into the same fields that map_offset_x and map_offset_y return, so an offset set by
    // the base class is seen on the next draw.
    void set_map_offsets(std::int32_t x, std::int32_t y) override {
        offset_x = x;
        offset_y = y;
    }
    CAMPAIGN* campaign() const override { return open.get(); }
    Point client_origin_on_screen() const override { return {0, 0}; }
    Rect current_sprite_box_rectangle() const override { return {}; }
    Rect sprite_array_box_rectangle() const override { return {}; }
    const GAME_LIST<Ref<GAME_OBJECT>>* current_sprite_data_list() const override { return nullptr; }
    bool main_window_has_focus() const override { return true; }
    void log_directx_failure(const std::string&, HRESULT) override {}

private:
    // Creates an offscreen system-memory surface of cw*columns by ch*rows pixels. It fills the
    // surface (painting it or copying a cached copy), reports it changed, sets the colour key and
    // indexes its cells. When array is not null it also makes a sprite array with the same
    // geometry.
    void sheet(SurfaceRef& surface, Ref<SPRITE_ARRAY>* array, int cw, int ch, int columns, int rows, Look look) {
        surface = dd_->create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, cw * columns, ch * rows,
                                      DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY});
        PixelBuffer& p = surface->pixels();
        // Each kind of sheet is drawn once per program and copied into the
        // views made after.
        static std::map<std::tuple<int, int, int, int, Look>, PixelStore> drawn;
        // try_emplace inserts an empty store only for a key not yet seen, and first says whether
        // the pixels still have to be painted.
        auto [kept, first] = drawn.try_emplace({cw, ch, columns, rows, look});
        if (first) {
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.width(); ++x) {
                    // Row-major cell number starting at 1. For the tile sheet, pixel (300,70) is
                    // in row 1 and column 2, so n = 1*10 + 2 + 1 = 13.
                    const int n = (y / ch) * columns + x / cw + 1;
                    // Opaque pixels are shifted by n*0x010305 so that each cell has its own
                    // colour; cell 1 gives 0x00214365.
                    p.set_pixel(x, y,
                                opaque(look, x % cw, y % ch, n) ? 0x00204060u + static_cast<std::uint32_t>(n * 0x010305)
                                                                : key);
                }
            // Keeps this sheet's pixels so that later views with the same key copy them instead of
            // painting them.
            kept->second = p.pixels();
        } else {
            // Copies back in full; the sizes match because the key holds every dimension that sets
            // the surface size.
            std::copy(kept->second.begin(), kept->second.end(), p.pixels().begin());
        }
        // Reports the whole sheet as written, in both the painted and the copied case.
        p.changed(p.bounds());
        surface->set_color_key(DDCKEY_SRCBLT, {key, key});
        surface->index_keyed_cells(cw, ch);
        // Same width, height and cell size as the surface, so sprite indices line up with the
        // cells that index_keyed_cells found.
        if (array) *array = SPRITE_ARRAY::make(p.width(), p.height(), cw, ch);
    }
};

// The largest campaign with every layer filled: land of eight nations in
// three climates, every tile with rivers, terrain, roads and rails on some,
// resources, symbols, units (a third of them mirrored) and texts.
Ref<CAMPAIGN> largest_campaign() {
    // Countries 1 to 65, each put at its own id in an array starting at 1.
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) countries->put(COUNTRY::make(id, 0), id);
    // Each call makes a new empty map of the campaign size, so CAMPAIGN::make gets separate maps
    // for each of its object and integer layers.
    auto om = [] { return MAP<Ref<GAME_OBJECT>>::make(map_w, map_h); };
    auto im = [] { return MAP<std::int32_t>::make(map_w, map_h); };
    auto c = CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                            MAP<Ref<MAP_TEXT>>::make(map_w, map_h), im(), im(), im(), im(), im(), im(),
                            MAP<Ref<PLAN_EVENT>>::make(map_w, map_h),
                            MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(map_w, map_h), DATE::make(1939, 9, 1),
                            DATE::make(1939, 9, 1), DATE::make(1945, 12, 31), STRING_8::make("largest"), STRING_8::make(""),
                            STRING_8::make(""), MAP_POSITION::make(0, 0));
    // Three weather zones, of types 0, 1 and 2.
    for (std::int32_t type : {0, 1, 2}) {
        auto w = WEATHER::make();
        w->set_zone(type);
        c->weather_zone_list()->extend(w);
    }
    // A TERRAIN with only its index set, used for the river, terrain, road, rail and symbol
    // pieces.
    auto piece = [](std::int32_t index) {
        auto t = make_ref<TERRAIN>();
        t->set_index(index);
        return t;
    };
    for (std::int32_t y = 0; y < map_h; ++y)
        for (std::int32_t x = 0; x < map_w; ++x) {
            auto t = make_ref<TILE>();
            t->set_type_id(1);
            // Tile pictures 46 to 72, changing from tile to tile in both directions.
            t->set_index(46 + (x * 7 + y * 3) % 27);
            // Eight nations in blocks of 9 columns by 7 rows. For example, x = 20 and y = 15 give
            // 1 + (2 + 2) % 8 = 5.
            t->set_country_id(1 + (x / 9 + y / 7) % 8);
            // Control follows a different 11 by 5 grid, so control differs from the owning country
            // on many tiles.
            t->set_control_id(1 + (x / 11 + y / 5) % 8);
            t->set_edge_id(0xFFFFF);
            c->tile_map()->put_at(t, x, y);
            c->weather_map()->put_at((x / 13 + y / 11) % 4, x, y);
            // A river on one tile in three, along diagonals.
            if ((x + y) % 3 == 0) c->river_map()->put_at(piece(1 + (x + y) % 15), x, y);
            c->terrain_map()->put_at(piece(1 + (x * 5 + y) % 160), x, y);
            // Roads on every fourth row and every sixth column, and rails below on every seventh
            // row.
            if (y % 4 == 0 || x % 6 == 0) c->road_map()->put_at(piece(1 + (x + 3 * y) % 255), x, y);
            if (y % 7 == 0) c->rail_map()->put_at(piece(1 + (2 * x + y) % 255), x, y);
            // A resource on one tile in five, with indices 1 to 8.
            if ((x * 3 + y) % 5 == 0) {
                auto r = make_ref<RESOURCE>();
                r->set_index(1 + (x + y) % 8);
                c->resource_map()->put_at(r, x, y);
            }
            if ((x + 2 * y) % 9 == 0) c->symbol_map()->put_at(piece(1 + x % 40), x, y);
            // Units go on the tiles where x + y is even, which is half the map in a chequer
            // pattern.
            if ((x + y) % 2 == 0)
                c->unit_map()->put_at(UNIT::make(1, (x + y) % 22, 1 + x % 12, 1 + x % 12, y % 3 == 0 ? 32 : 0, 1 + (x * 3 + y) % 360), x, y);
            // Since 7 has an inverse modulo 40, each row gets exactly one text column in every 40.
            if ((x * 7 + y * 13) % 40 == 0)
                c->text_map()->put_at(MAP_TEXT::make(STRING_8::make("Place"), FONT::make(STRING_8::make("Arial"), 14, 700, false), 70,
                                                     140, KRO_COLOR_REF::make_rgb(255, 255, 255), KRO_COLOR_REF::make_rgb(0, 0, 0),
                                                     true, false, false, false),
                                      x, y);
        }
    return c;
}

// Built once, on the first call, which comes from an untimed constructor; every BenchView after
// that shares the same campaign.
const Ref<CAMPAIGN>& campaign() {
    static const Ref<CAMPAIGN> c = largest_campaign();
    return c;
}

// Sets up one view, draws it once untimed with a blit log to count the cells in a frame, then
// times full redraws. When band_rows and band_threads are left empty, the view's own defaults
// apply.
void compose(benchmark::State& state, std::set<int> checked, std::optional<std::int32_t> band_rows = std::nullopt,
             std::optional<unsigned> band_threads = std::nullopt) {
    BenchView v(campaign());
    v.set_band_rows(band_rows);
    v.set_band_threads(band_threads);
    v.checked = std::move(checked);
    v.offset_x = view_x;
    v.offset_y = view_y;
    // Border style 2 for every compose run; show_every_item leaves style unchanged.
    v.style = 2;
    // Positions within a 31 by 17 block from the view corner. Because 31 and 17 are coprime, all
    // 200 pairs (i % 31, i % 17) are different.
    for (std::int32_t i = 0; i < 200; ++i) v.selection->extend(MAP_POSITION::make(view_x + i % 31, view_y + i % 17));
    std::vector<Placement> log;
    v.set_blit_log(&log);
    // An untimed first frame that fills the log; cells_per_frame is its length.
    v.draw_map_layers_on_map_surface();
    state.counters["cells_per_frame"] = static_cast<double>(log.size());
    // Detached before the loop, so the timed frames run without logging.
    v.set_blit_log(nullptr);
    for (auto _ : state) {
        v.draw_map_layers_on_map_surface();
        // Stops the compiler from dropping the surface writes as unused.
        benchmark::ClobberMemory();
    }
    // Read once, after the untimed frame and all the timed ones.
    state.counters["clipped"] = static_cast<double>(v.map_surface()->clipped_copies());
}

void every_layer_and_item(benchmark::State& state) {
    using namespace command;
    compose(state, {edit_symbol_layer, all_layers, grid, national_colors, borders, select_items, three_d_units});
}

// The same frame with its bands made by at most this many threads (1: one
// band after another on the calling thread).
void every_layer_and_item_on_threads(benchmark::State& state) {
    using namespace command;
    // state.range(0) is 1 to 4 from DenseRange, and band_rows is left at the view's default.
    compose(state, {edit_symbol_layer, all_layers, grid, national_colors, borders, select_items, three_d_units}, std::nullopt,
            static_cast<unsigned>(state.range(0)));
}

// The same frame with each cell copied as it is asked for, pass after pass
// over the whole surface, for comparison with the bands.
void every_layer_and_item_without_bands(benchmark::State& state) {
    using namespace command;
    // band_rows is 0, and band_threads is left at its default.
    compose(state, {edit_symbol_layer, all_layers, grid, national_colors, borders, select_items, three_d_units}, 0);
}

void texts_edited_with_every_item(benchmark::State& state) {
    using namespace command;
    // The same set as every_layer_and_item, with the text layer edited in place of the symbol
    // layer.
    compose(state, {edit_text_layer, all_layers, grid, national_colors, borders, select_items, three_d_units});
}

void all_layers_only(benchmark::State& state) {
    using namespace command;
    // Drops grid, national colours, borders and the selection from the full set.
    compose(state, {edit_tile_layer, all_layers, three_d_units});
}

void tiles_only(benchmark::State& state) {
    using namespace command;
    compose(state, {edit_tile_layer, three_d_units});
}

// Every layer and view item on, the view in the middle of the map, 200
// tiles selected.
void show_every_item(BenchView& v) {
    using namespace command;
    // The same set as compose() uses, but style is not set here; one_tile_redraw sets it itself.
    v.checked = {edit_symbol_layer, all_layers, grid, national_colors, borders, select_items, three_d_units};
    v.offset_x = view_x;
    v.offset_y = view_y;
    for (std::int32_t i = 0; i < 200; ++i) v.selection->extend(MAP_POSITION::make(view_x + i % 31, view_y + i % 17));
}

// One layer pass at a time (0 tiles, 1 national colours, 2 rivers,
// 3 terrain, 4 roads, 5 rails, 6 resources, 7 symbols, 8 units, 9 grid,
// 10 borders, 11 weather borders, 12 selection).
void one_pass(benchmark::State& state) {
    BenchView v(campaign());
    show_every_item(v);
    const auto& c = *campaign();
    // Each pass draws over what the previous iteration left, without composing the layers below it
    // first.
    for (auto _ : state) {
        switch (state.range(0)) {
            // Cases 0 and 1 both read the tile map, through the ground sheet and the national tint
            // sheet.
            case 0: v.draw_map_layer_on_map_surface(c.tile_map(), v.tile_sprite_array(), v.tile_surface()); break;
            case 1: v.draw_map_layer_on_map_surface(c.tile_map(), v.national_tile_sprite_array(), v.national_tile_surface()); break;
            case 2: v.draw_map_layer_on_map_surface(c.river_map(), v.river_sprite_array(), v.river_surface()); break;
            case 3: v.draw_map_layer_on_map_surface(c.terrain_map(), v.terrain_sprite_array(), v.terrain_surface()); break;
            case 4: v.draw_map_layer_on_map_surface(c.road_map(), v.road_sprite_array(), v.road_surface()); break;
            case 5: v.draw_map_layer_on_map_surface(c.rail_map(), v.rail_sprite_array(), v.rail_surface()); break;
            case 6: v.draw_map_layer_on_map_surface(c.resource_map(), v.resource_sprite_array(), v.resource_surface()); break;
            case 7: v.draw_map_layer_on_map_surface(c.symbol_map(), v.symbol_sprite_array(), v.symbol_surface()); break;
            case 8: v.draw_map_layer_on_map_surface(c.unit_map(), v.unit_sprite_array(), v.unit_surface()); break;
            case 9: v.draw_grid_on_map_surface(); break;
            case 10: v.draw_border_on_map_surface(); break;
            case 11: v.draw_weather_border_on_map_surface(); break;
            case 12: v.draw_selection_list_on_map_surface(); break;
        }
        benchmark::ClobberMemory();
    }
}

// A one-tile edit of the view's middle, its edge and its corner, redrawn
// where it changed (the tile, its neighbours and what overlaps them) on a
// map composed with every layer and item.
void one_tile_redraw(benchmark::State& state) {
    BenchView v(campaign());
    show_every_item(v);
    v.style = 2;
    // The full map is composed untimed, so each redraw works on a finished frame.
    v.draw_map_layers_on_map_surface();
    // Offsets of the edited tile from the view corner, given in the registration: (15,8), (0,8)
    // and (29,16).
    const std::int32_t x = view_x + static_cast<std::int32_t>(state.range(0)),
                       y = view_y + static_cast<std::int32_t>(state.range(1));
    const Ref<MAP_POSITION> at = MAP_POSITION::make(x, y);
    std::vector<Placement> log;
    v.set_blit_log(&log);
    // An untimed first redraw that logs the cells it copies; its count becomes the cells counter.
    v.redraw_tile(*at);
    state.counters["cells"] = static_cast<double>(log.size());
    v.set_blit_log(nullptr);
    for (auto _ : state) {
        v.redraw_tile(*at);
        benchmark::ClobberMemory();
    }
}

// Copying the composed map to the screen.
void copy_to_screen(benchmark::State& state) {
    BenchView v(campaign());
    // Only the tile layer is checked, and the map is composed once, so only the copy to the screen
    // is timed.
    v.checked = {command::edit_tile_layer};
    v.draw_map_layers_on_map_surface();
    for (auto _ : state) {
        v.draw_map_to_screen();
        benchmark::ClobberMemory();
    }
}

}  // namespace

// Wall-clock time: helper threads make the bands beside the calling one.
BENCHMARK(every_layer_and_item)->Unit(benchmark::kMillisecond)->UseRealTime();
// 1 to 4 helper threads, timed by wall clock.
BENCHMARK(every_layer_and_item_on_threads)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
// This one and the ones below are timed by CPU time, with no UseRealTime.
BENCHMARK(every_layer_and_item_without_bands)->Unit(benchmark::kMillisecond);
BENCHMARK(texts_edited_with_every_item)->Unit(benchmark::kMillisecond);
BENCHMARK(all_layers_only)->Unit(benchmark::kMillisecond);
BENCHMARK(tiles_only)->Unit(benchmark::kMillisecond);
// Passes 0 to 12, matching the cases in one_pass.
BENCHMARK(one_pass)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);
BENCHMARK(one_tile_redraw)->Args({15, 8})->Args({0, 8})->Args({29, 16})->Unit(benchmark::kMillisecond);
BENCHMARK(copy_to_screen)->Unit(benchmark::kMillisecond);
