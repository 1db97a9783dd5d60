// A main window stand-in for the map view's tests: sheets made in memory whose
// every cell is one flat colour naming its sheet and cell number, a small
// campaign built in code, the menu's check marks as a set, and a record of
// what the view drew (the cells placed, and the calls of the marker and
// overlay routines, in their order).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/records/campaign.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "model/records/unit.hpp"
#include "model/records/weather.hpp"
#include "platform/direct_draw.hpp"
#include "platform/gdi.hpp"
#include "render/map_view.hpp"

namespace render_test {

using namespace platform;
using namespace render;
using namespace model;

// The sheets of the fixture, numbered. Each has a colour of its own whose
// channels are multiples of 16; a cell's colour adds its number to it, four
// bits in each channel, so that cells can be told apart on a picture and
// decoded from a pixel.
enum SheetId : int {
    // Ids start at 1 so that a Cell whose sheet is 0 can mean "no cell".
    tile_sheet = 1,
    national_sheet,
    river_sheet,
    terrain_sheet,
    road_sheet,
    rail_sheet,
    resource_sheet,
    symbol_sheet,
    unit_sheet,
    unit_mirrored_sheet,
    border_sheet,
    weather_border_sheet,
    outline_sheet,
    yellow_outline_sheet,
    selection_sheet,
    resource_flag_sheet,
    three_d_flag_sheet,
    three_d_flag_mirrored_sheet,
    military_flag_sheet,
    strength_sheet,
    carrier_strength_sheet,
    resource_level_sheet,
    unit_level_sheet,
    mode_sheet,
    carrier_mode_sheet,
};

// None is the key colour magenta in any cell.
constexpr COLORREF key_colour = colorref(255, 0, 255);

// Every base colour has zero low nibbles in all three channels; cell_colour and decode rely on
// that.
inline const std::map<int, COLORREF>& sheet_colours() {
    static const std::map<int, COLORREF> colours = {
        {tile_sheet, colorref(0x40, 0x90, 0x40)},          {national_sheet, colorref(0xD0, 0x60, 0x20)},
        {river_sheet, colorref(0x30, 0x60, 0xE0)},         {terrain_sheet, colorref(0x80, 0x60, 0x30)},
        {road_sheet, colorref(0xA0, 0xA0, 0xA0)},          {rail_sheet, colorref(0x30, 0x30, 0x30)},
        {resource_sheet, colorref(0xE0, 0xD0, 0x40)},      {symbol_sheet, colorref(0xF0, 0x40, 0x80)},
        {unit_sheet, colorref(0x60, 0x20, 0x90)},          {unit_mirrored_sheet, colorref(0x90, 0x20, 0x60)},
        {border_sheet, colorref(0xF0, 0x00, 0x00)},        {weather_border_sheet, colorref(0x00, 0xE0, 0xE0)},
        {outline_sheet, colorref(0x00, 0x00, 0x00)},       {yellow_outline_sheet, colorref(0xF0, 0xF0, 0x00)},
        {selection_sheet, colorref(0xF0, 0xF0, 0xF0)},     {resource_flag_sheet, colorref(0x70, 0xB0, 0xF0)},
        {three_d_flag_sheet, colorref(0xB0, 0x70, 0xF0)},  {three_d_flag_mirrored_sheet, colorref(0xB0, 0xF0, 0x70)},
        {military_flag_sheet, colorref(0x50, 0xF0, 0x50)}, {strength_sheet, colorref(0xF0, 0x90, 0x90)},
        {carrier_strength_sheet, colorref(0x90, 0xF0, 0x90)}, {resource_level_sheet, colorref(0x90, 0x90, 0xF0)},
        {unit_level_sheet, colorref(0x60, 0x60, 0x00)},    {mode_sheet, colorref(0x00, 0x60, 0x60)},
        {carrier_mode_sheet, colorref(0x60, 0x00, 0x60)},
    };
    return colours;
}

// Spreads the cell number over the low four bits of each channel: red takes bits 8 to 11, green 4
// to 7, blue 0 to 3. Tile cell 46 (0x02E) on base (0x40, 0x90, 0x40) gives (0x40, 0x92, 0x4E).
// at() throws for an unknown sheet.
inline COLORREF cell_colour(int sheet, std::int32_t n) {
    const COLORREF base = sheet_colours().at(sheet);
    return colorref(colorref_red(base) | ((n >> 8) & 0xF), colorref_green(base) | ((n >> 4) & 0xF),
                    colorref_blue(base) | (n & 0xF));
}

// The sheet and cell of a cell's colour; {0, 0} for any other colour.
struct Cell {
    int sheet = 0;
    std::int32_t n = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};
inline Cell decode(COLORREF c) {
    // The high nibbles give the base and the low nibbles give the number, the reverse of
    // cell_colour.
    const COLORREF base = colorref(colorref_red(c) & 0xF0, colorref_green(c) & 0xF0, colorref_blue(c) & 0xF0);
    const std::int32_t n = (colorref_red(c) & 0xF) << 8 | (colorref_green(c) & 0xF) << 4 | (colorref_blue(c) & 0xF);
    // Cells are numbered from 1, so a zero number is no cell. This is why black, the cleared
    // surface, decodes to nothing even though it is the outline sheet's base.
    if (n == 0) return {};
    // The base must equal a sheet's colour exactly; magenta's base (0xF0, 0, 0xF0) matches none.
    for (const auto& [sheet, colour] : sheet_colours())
        if (colour == base) return {sheet, n};
    return {};
}
// Lets gtest print Cells in failed comparisons.
inline std::ostream& operator<<(std::ostream& o, const Cell& c) { return o << "sheet " << c.sheet << " cell " << c.n; }

// What a cell shows on the key colour: the whole cell, a tile's diamond, the
// diamond's outline, or (border cells) the outline's right half: its upper
// edge for odd cells, its lower edge for even ones.
enum class Shape { whole, diamond, outline, edge };

// A sheet's layout: cells of cell_width by cell_height in a grid of columns by rows, numbered row
// by row from 1, each showing one shape.
struct SheetSpec {
    SheetId id;
    const char* name;
    std::int32_t cell_width, cell_height, columns, rows;
    Shape shape;
};

// Enough cells for every variant the tests reach (national colours for
// controllers 1 to 4, units up to the desert set).
inline const std::vector<SheetSpec>& sheet_specs() {
    static const std::vector<SheetSpec> specs = {
        {tile_sheet, "tile", 128, 64, 10, 24, Shape::diamond},
        {national_sheet, "national", 128, 64, 8, 36, Shape::diamond},
        {river_sheet, "river", 128, 64, 8, 14, Shape::diamond},
        {terrain_sheet, "terrain", 128, 64, 8, 23, Shape::diamond},
        {road_sheet, "road", 128, 64, 8, 2, Shape::diamond},
        {rail_sheet, "rail", 128, 64, 8, 2, Shape::diamond},
        {resource_sheet, "resource", 128, 77, 10, 11, Shape::whole},
        {symbol_sheet, "symbol", 128, 64, 8, 1, Shape::diamond},
        {unit_sheet, "unit", 77, 71, 45, 18, Shape::whole},
        {unit_mirrored_sheet, "unit_mirrored", 77, 71, 45, 18, Shape::whole},
        {border_sheet, "border", 128, 64, 10, 4, Shape::edge},
        {weather_border_sheet, "weather_border", 128, 64, 12, 4, Shape::edge},
        {outline_sheet, "outline", 128, 64, 1, 1, Shape::outline},
        {yellow_outline_sheet, "yellow_outline", 128, 64, 1, 1, Shape::outline},
        {selection_sheet, "selection", 128, 64, 8, 1, Shape::outline},
        {resource_flag_sheet, "resource_flag", 37, 36, 5, 2, Shape::whole},
        {three_d_flag_sheet, "three_d_flag", 37, 36, 5, 2, Shape::whole},
        {three_d_flag_mirrored_sheet, "three_d_flag_mirrored", 37, 36, 5, 2, Shape::whole},
        {military_flag_sheet, "military_flag", 34, 22, 5, 2, Shape::whole},
        {strength_sheet, "strength", 18, 17, 8, 1, Shape::whole},
        {carrier_strength_sheet, "carrier_strength", 34, 19, 8, 1, Shape::whole},
        {resource_level_sheet, "resource_level", 14, 12, 8, 1, Shape::whole},
        {unit_level_sheet, "unit_level", 10, 9, 8, 15, Shape::whole},
        {mode_sheet, "mode", 14, 12, 5, 1, Shape::whole},
        {carrier_mode_sheet, "carrier_mode", 10, 9, 3, 3, Shape::whole},
    };
    return specs;
}

// Uses the view's own filled_tile_inside test, so the test sheets and the view agree on which
// pixels belong to a tile's diamond.
inline bool on_diamond(std::int32_t x, std::int32_t y) { return filled_tile_inside(x, y); }

inline bool shows(Shape shape, std::int32_t n, std::int32_t x, std::int32_t y) {
    // An outline pixel lies on the diamond with at least one of its four neighbours off it.
    auto on_outline = [](std::int32_t x, std::int32_t y) {
        return on_diamond(x, y) && (!on_diamond(x - 1, y) || !on_diamond(x + 1, y) || !on_diamond(x, y - 1) || !on_diamond(x, y + 1));
    };
    switch (shape) {
        case Shape::whole: return true;
        case Shape::diamond: return on_diamond(x, y);
        case Shape::outline: return on_outline(x, y);
        // Keeps only the outline's right half (x ≥ 64): odd cells keep the upper edge (y < 32) and
        // even cells the lower, so an odd and an even cell never share a pixel.
        case Shape::edge: return on_outline(x, y) && x >= 64 && (n % 2 == 1 ? y < 32 : y >= 32);
    }
    return false;
}

// The picture of a sheet, made once per run.
inline const PixelBuffer& sheet_picture(const SheetSpec& s) {
    // Built on first use for each sheet id and kept for the whole run, so every TestView copies
    // the same picture.
    static std::map<int, std::unique_ptr<PixelBuffer>> pictures;
    auto& slot = pictures[s.id];
    if (!slot) {
        slot = std::make_unique<PixelBuffer>(s.cell_width * s.columns, s.cell_height * s.rows, PixelFormat::xrgb8888);
        const std::uint32_t key = to_pixel(PixelFormat::xrgb8888, key_colour);
        // The key colour goes in first: pixels a cell's shape leaves out stay magenta and are
        // skipped by keyed copies.
        slot->fill(slot->bounds(), key);
        for (std::int32_t r = 0; r < s.rows; ++r)
            for (std::int32_t c = 0; c < s.columns; ++c) {
                // Numbered row-major from 1: in the 10-column tile sheet, cell 46 is row 4, column
                // 5.
                const std::int32_t n = r * s.columns + c + 1;
                const std::uint32_t v = to_pixel(PixelFormat::xrgb8888, cell_colour(s.id, n));
                for (std::int32_t y = 0; y < s.cell_height; ++y) {
                    // Points at the cell's row y inside the sheet, at the cell's left edge.
                    std::uint32_t* row = slot->row(r * s.cell_height + y) + c * s.cell_width;
                    for (std::int32_t x = 0; x < s.cell_width; ++x)
                        if (shows(s.shape, n, x, y)) row[x] = v;
                }
            }
    }
    return *slot;
}

inline Ref<CAMPAIGN> campaign_of(std::int32_t w, std::int32_t h) {
    // 65 countries, ids 1 to 65, each stored in the slot of its own id.
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) countries->put(COUNTRY::make(id, 0), id);
    auto om = [&] { return MAP<Ref<GAME_OBJECT>>::make(w, h); };
    auto im = [&] { return MAP<std::int32_t>::make(w, h); };
    // Every layer map is built empty at w by h; the remaining arguments are fixed values.
    auto c = CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                            MAP<Ref<MAP_TEXT>>::make(w, h), im(), im(), im(), im(), im(), im(),
                            MAP<Ref<PLAN_EVENT>>::make(w, h), MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(w, h),
                            DATE::make(1939, 9, 1), DATE::make(1939, 9, 1), DATE::make(1945, 12, 31),
                            STRING_8::make("test"), STRING_8::make(""), STRING_8::make(""), MAP_POSITION::make(0, 0));
    // Plain land of country 1, land on all four edges.
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            // Each tile is its own object, so editing one tile through tile() leaves the others
            // unchanged.
            auto t = make_ref<TILE>();
            t->set_type_id(1);
            t->set_index(46);
            t->set_country_id(1);
            t->set_control_id(1);
            t->set_edge_id(0xF0000);
            c->tile_map()->put_at(t, x, y);
        }
    return c;
}

inline TILE& tile(const Ref<CAMPAIGN>& c, std::int32_t x, std::int32_t y) {
    // The tile map holds GAME_OBJECTs; campaign_of stores TILEs there, and this cast relies on
    // that.
    return static_cast<TILE&>(*c->tile_map()->item_at(x, y));
}

inline Ref<GAME_OBJECT> piece(std::int32_t index) {
    // A TERRAIN object serves as the piece for any object layer; only its index is set.
    auto t = make_ref<TERRAIN>();
    t->set_index(index);
    return t;
}

inline Ref<RESOURCE> resource(std::int32_t index) {
    auto r = make_ref<RESOURCE>();
    r->set_index(index);
    return r;
}

inline Ref<UNIT> unit(std::int32_t type, std::int32_t country, std::int32_t index, bool mirrored = false) {
    // The country is passed as both owner and controller; mirrored passes 32 instead of 0.
    return UNIT::make(1, type, country, country, mirrored ? 32 : 0, index);
}

inline Ref<MAP_TEXT> map_text(const std::string& text, std::int32_t size, std::int32_t horizontal, std::int32_t vertical) {
    // MAP_TEXT::make takes vertical before horizontal, the reverse of this function's parameters.
    // Every text is bold (weight 700) Arial in yellow with black as its second colour.
    return MAP_TEXT::make(STRING_8::make(text), FONT::make(STRING_8::make("Arial"), size, 700, false), vertical, horizontal,
                          KRO_COLOR_REF::make_rgb(255, 255, 0), KRO_COLOR_REF::make_rgb(0, 0, 0), true, false, false, false);
}

// Adds zones of the given types to the campaign's list and answers their
// numbers (1-based positions).
inline std::int32_t add_zone(const Ref<CAMPAIGN>& c, std::int32_t type) {
    auto w = WEATHER::make();
    w->set_zone(type);
    c->weather_zone_list()->extend(w);
    // The count after extending is the new zone's 1-based position: 1 for the first zone added, 2
    // for the second.
    return c->weather_zone_list()->count();
}

// Stands in for the main window around MapView. It answers the view's queries from public fields a
// test sets, and loads the in-memory sheets into the view's surfaces. It records instead of
// drawing: cells placed go to blits through the blit log, and marker routines go to calls, each
// tagged with the blit count at that moment.
class TestView : public MapView {
public:
    // A game rectangle of 832 by 576 pixels (14 by 10 visible tiles on a
    // large map) unless given another. Tests of the geometry alone go
    // without the sheets.
    explicit TestView(Ref<CAMPAIGN> c, Rect game = {9, 45, 841, 621}, bool with_sheets = true)
        : display(1024, 768, 32), screen(DeviceContext::on_buffer(display.buffer())), game(game) {
        // The DirectDraw object must exist before any surface is initialized.
        dd_ = std::make_shared<DirectDraw>(display);
        initialize_primary_surface();
        initialize_map_surface();
        initialize_filled_tile_dc();
        set_blit_log(&blits);
        // use() clears the map surface, so it has to come after initialize_map_surface.
        use(std::move(c));
        // Geometry tests stop here, and every sheet surface stays unset.
        if (!with_sheets) return;
        auto sheet = [&](SheetId id, SurfaceRef& surface, Ref<SPRITE_ARRAY>* array) {
            // Looks the spec up by id; every id passed below is listed in sheet_specs.
            const SheetSpec& s = *std::find_if(sheet_specs().begin(), sheet_specs().end(), [&](const SheetSpec& x) { return x.id == id; });
            const PixelBuffer& picture = sheet_picture(s);
            surface = dd_->create_surface({DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, picture.width(), picture.height(),
                                          DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY});
            surface->pixels().pixels() = picture.pixels();
            // The copied pixels are marked changed over the whole picture.
            surface->pixels().changed(picture.bounds());
            const std::uint32_t key = to_pixel(surface->format(), key_colour);
            // Magenta is both ends of the source key range, so keyed copies skip exactly that
            // colour.
            surface->set_color_key(DDCKEY_SRCBLT, {key, key});
            surface->index_keyed_cells(s.cell_width, s.cell_height);
            // A sprite array is made only when the caller gives a slot for one.
            if (array) *array = SPRITE_ARRAY::make(picture.width(), picture.height(), s.cell_width, s.cell_height);
            // Recorded so that describe() can turn a placement back into a sheet name and cell
            // number.
            names[surface.get()] = {s.name, s.id, s.cell_width, s.cell_height, s.columns};
        };
        sheet(tile_sheet, tile_surface_, &tile_sprite_array_);
        sheet(national_sheet, national_tile_surface_, &national_tile_sprite_array_);
        sheet(river_sheet, river_surface_, &river_sprite_array_);
        sheet(terrain_sheet, terrain_surface_, &terrain_sprite_array_);
        sheet(road_sheet, road_surface_, &road_sprite_array_);
        sheet(rail_sheet, rail_surface_, &rail_sprite_array_);
        sheet(resource_sheet, resource_surface_, &resource_sprite_array_);
        sheet(symbol_sheet, symbol_surface_, &symbol_sprite_array_);
        sheet(unit_sheet, unit_surface_, &unit_sprite_array_);
        // The mirrored unit and mirrored 3D flag sheets get no array of their own.
        sheet(unit_mirrored_sheet, unit_mirrored_surface_, nullptr);
        sheet(border_sheet, border_surface_, &border_sprite_array_);
        sheet(weather_border_sheet, weather_border_surface_, &weather_border_sprite_array_);
        sheet(outline_sheet, tile_outline_surface_, nullptr);
        // Each outline sheet is one 128 by 64 cell, shown through a single sprite at its origin.
        tile_outline_sprite_ = SPRITE::make(128, 64, 0, 0);
        sheet(yellow_outline_sheet, yellow_tile_outline_surface_, nullptr);
        yellow_tile_outline_sprite_ = SPRITE::make(128, 64, 0, 0);
        sheet(selection_sheet, selection_surface_, &selection_sprite_array_);
        sheet(resource_flag_sheet, resource_flag_surface_, &resource_flag_sprite_array_);
        sheet(three_d_flag_sheet, three_d_flag_surface_, &three_d_flag_sprite_array_);
        sheet(three_d_flag_mirrored_sheet, three_d_flag_mirrored_surface_, nullptr);
        sheet(military_flag_sheet, military_flag_surface_, &military_flag_sprite_array_);
        sheet(strength_sheet, strength_surface_, &strength_sprite_array_);
        sheet(carrier_strength_sheet, carrier_strength_surface_, &carrier_strength_sprite_array_);
        sheet(resource_level_sheet, resource_level_surface_, &resource_level_sprite_array_);
        sheet(unit_level_sheet, unit_level_surface_, &unit_level_sprite_array_);
        sheet(mode_sheet, mode_surface_, &mode_sprite_array_);
        sheet(carrier_mode_sheet, carrier_mode_surface_, &carrier_mode_sprite_array_);
    }
    // Releases the surfaces in the body, before the member display they were made from is
    // destroyed.
    ~TestView() override { release_surfaces(); }

    Display display;
    std::unique_ptr<DeviceContext> screen;
    // The campaign shown; null when use() was given none.
    Ref<CAMPAIGN> open;
    Rect game;
    // The window's map size, view offsets, border style and selection.
    std::int32_t width = 32, height = 32, offset_x = 0, offset_y = 0, style = 0;
    Ref<PositionList> selection = [] {
        auto list = PositionList::make();
        list->compare_objects();
        return list;
    }();
    Point client_origin{0, 0};
    std::set<int> checked;
    bool focus = true;
    std::int32_t scroll_position = 1;
    Ref<GAME_LIST<Ref<GAME_OBJECT>>> palette;
    // Routine names passed to log_fatal_error; tests expect this to stay empty.
    std::vector<std::string> fatal;
    // Only DirectX results other than DD_OK are kept.
    std::vector<std::pair<std::string, HRESULT>> directx;
    // Every cell placement the view makes, in order, filled through set_blit_log.
    std::vector<Placement> blits;

    struct SheetName {
        std::string name;
        int id;
        std::int32_t cell_width, cell_height, columns;
    };
    // Maps each sheet surface to its layout, filled by the constructor; names.at throws for a
    // surface missing from it.
    std::map<const DirectDrawSurface*, SheetName> names;

    // What was drawn, in order: "tile 46 @0,0" for a cell placed at (0, 0)
    // of the map surface (the cell of the rectangle's top-left corner), and
    // "counter 3,4" for a marker routine called for map position (3, 4).
    std::vector<std::string> drawn() const {
        std::vector<std::string> out;
        std::size_t e = 0;
        // i runs one past the last blit so that calls recorded after the final blit still appear.
        for (std::size_t i = 0; i <= blits.size(); ++i) {
            // Calls recorded when i blits had been made come before blit i: a counter call made
            // after two tiles lands between the second and third tile entries.
            for (; e < calls.size() && calls[e].first == i; ++e) out.push_back(calls[e].second);
            if (i < blits.size()) out.push_back(describe(blits[i]));
        }
        return out;
    }
    // Only the cells placed from one sheet.
    std::vector<std::string> drawn_from(const std::string& sheet) const {
        std::vector<std::string> out;
        for (const Placement& p : blits)
            if (names.at(p.source).name == sheet) out.push_back(describe(p));
        return out;
    }
    std::string describe(const Placement& p) const {
        const SheetName& s = names.at(p.source);
        // Inverts sheet_picture's numbering: a source rectangle at (640, 256) in the 10-column
        // tile sheet is row 4, column 5, which is cell 46.
        const std::int32_t n = (p.source_rect.top / s.cell_height) * s.columns + p.source_rect.left / s.cell_width + 1;
        return s.name + " " + std::to_string(n) + " @" + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    // Forgets what was drawn, but keeps the fatal and DirectX logs.
    void clear() {
        blits.clear();
        calls.clear();
    }
    // Shows another campaign (or none) from a fresh start: offsets 0,
    // the default check marks, nothing selected and nothing drawn yet.
    void use(Ref<CAMPAIGN> c) {
        open = std::move(c);
        width = open ? open->tile_map()->width() : 32;
        height = open ? open->tile_map()->height() : 32;
        offset_x = offset_y = 0;
        // The default check marks are the tile layer edited and units in 3D.
        checked = {command::edit_tile_layer, command::three_d_units};
        selection->wipe_out();
        clear();
        fatal.clear();
        directx.clear();
        // The map surface is cleared to colour 0, which decode reads as no cell.
        map_surface_->blt_color_fill(std::nullopt, 0);
    }
    Cell map_cell(std::int32_t x, std::int32_t y) const {
        // Reads the pixel at (x, y) and names the sheet and cell whose colour it is, or {0, 0}.
        return decode(to_colorref(map_surface_->format(), map_surface_->pixels().pixel(x, y)));
    }
    // Exposes the protected map_rect to tests.
    Rect map_rect_for_test() const { return map_rect(); }
    std::int32_t map_width() const override { return width; }
    std::int32_t map_height() const override { return height; }
    std::int32_t map_offset_x() const override { return offset_x; }
    std::int32_t map_offset_y() const override { return offset_y; }
    std::int32_t border_style() const override { return style; }
    PositionList* selection_list() const override { return selection.get(); }
    using MapView::visible_block;

protected:
    bool video_acceleration() const override { return false; }
    std::int32_t main_window_width() const override { return 1024; }
    std::int32_t main_window_height() const override { return 768; }
    Rect game_rect() const override { return game; }
    bool initialized() const override { return true; }
    std::uintptr_t window_handle() const override { return 7; }
    std::string execution_path() const override { return "/nonexistent/"; }
    std::string bitmap_path(const std::string& name) const override { return "Bitmaps\\" + name; }
    // Check marks are read from the public set, so a test ticks a menu item by inserting its
    // command id.
    bool menu_item_checked(int id) const override { return checked.count(id) != 0; }
    DeviceContext& client_dc() override { return *screen; }
    // Only the routine name is kept.
    void log_fatal_error(const std::string& routine, const std::string&, support::FailureKind) override { fatal.push_back(routine); }
    void log_error(const std::string&, const std::string&) override {}
    bool window_visible() const override { return true; }
    bool die_error_raised() const override { return false; }
    void draw_current_sprite(const GAME_OBJECT*) override {}
    void draw_sprite_array() override {}
    std::int32_t palette_scroll_position() const override { return scroll_position; }
    GAME_OBJECT* last_sprite_selected() const override { return nullptr; }
    void draw_map_position_text_to_screen(std::int32_t x, std::int32_t y) override { call("position text", x, y); }
    Point last_map_position() const override { return {0, 0}; }

    // The map rectangle as the window lays it out: 9 pixels from the left,
    // below a 40-pixel tool bar, as large as the game rectangle or the map.
    Rect map_rect() const override {
        // A map with more tiles than the view can show fills the game rectangle. Otherwise the
        // rectangle is the map's own size, 64 pixels per tile less one tile: 384 by 256 for a 7 by
        // 5 map, the same as whole(7, 5).
        const std::int32_t w = max_visible_horizontal_tiles() < width ? game.width() : 64 * width - 64;
        const std::int32_t h = max_visible_vertical_tiles() < height ? game.height() : 64 * height - 64;
        return {9, 45, 9 + w, 45 + h};
    }
    void set_map_offsets(std::int32_t x, std::int32_t y) override {
        // Scroll requests land in offset_x and offset_y, which map_offset_x and map_offset_y then
        // answer.
        offset_x = x;
        offset_y = y;
    }
    CAMPAIGN* campaign() const override { return open.get(); }
    Point client_origin_on_screen() const override { return client_origin; }
    Rect current_sprite_box_rectangle() const override { return {870, 44, 1000, 136}; }
    Rect sprite_array_box_rectangle() const override { return {870, 300, 1000, 623}; }
    const GAME_LIST<Ref<GAME_OBJECT>>* current_sprite_data_list() const override { return palette.get(); }
    bool main_window_has_focus() const override { return focus; }
    void log_directx_failure(const std::string& routine, HRESULT code) override {
        if (code != DD_OK) directx.emplace_back(routine, code);
    }

    // Marker routines draw nothing here; each is recorded as its name and map position, such as
    // "counter 3,4".
    void draw_counter_on_map_surface(std::int32_t x, std::int32_t y) override { call("counter", x, y); }
    void draw_unit_flag_on_map_surface(std::int32_t x, std::int32_t y) override { call("unit flag", x, y); }
    void draw_resource_resource_flag_on_map_surface(std::int32_t x, std::int32_t y) override { call("resource flag", x, y); }
    void draw_resource_level_on_map_surface(std::int32_t x, std::int32_t y) override { call("resource level", x, y); }
    void draw_unit_strength_on_map_surface(std::int32_t x, std::int32_t y) override { call("strength", x, y); }
    void draw_unit_level_on_map_surface(std::int32_t x, std::int32_t y) override { call("level", x, y); }
    void draw_unit_mode_on_map_surface(std::int32_t x, std::int32_t y) override { call("mode", x, y); }
    void draw_carrier_mode_on_map_surface(std::int32_t x, std::int32_t y) override { call("carrier mode", x, y); }
    // Passes over the whole map have no position, so only their name is recorded.
    void draw_convoy_paths_on_map_surface() override { calls.emplace_back(blits.size(), "convoy paths"); }
    void draw_weather_zone_values_on_map_surface() override { calls.emplace_back(blits.size(), "weather values"); }

private:
    void call(const std::string& what, std::int32_t x, std::int32_t y) {
        // Tags the entry with the number of blits so far, which is where drawn() places it.
        calls.emplace_back(blits.size(), what + " " + std::to_string(x) + "," + std::to_string(y));
    }
    // Pairs of blit count and text in call order, so the counts never decrease between two clears.
    std::vector<std::pair<std::size_t, std::string>> calls;
};

}  // namespace render_test
