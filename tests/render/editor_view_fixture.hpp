// A main window stand-in for the editor view's tests: the program folder's
// generated sheets loaded by the window's own loaders, a small campaign built
// in code with its rules engine, texts that are their keys' names, a frame
// window with the status bar and the palette's scroll bar, the menu's check
// marks as a set, and a record of the cells placed on the map surface.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/fixture.hpp"
#include "picture_files.hpp"
#include "platform/bmp.hpp"
#include "platform/frame_window.hpp"
#include "platform/headless_backend.hpp"
#include "render/editor_view.hpp"
#include "render/sheet_layout.hpp"
#include "shell/application_text.hpp"
#include "texts/localization_keys.hpp"

namespace render_test {

using namespace platform;
using namespace render;
using namespace model;
using engine_test::at;
using engine_test::country;
using engine_test::draw;
using engine_test::place_resource;
using engine_test::place_unit;
using engine_test::set_tile;
using engine_test::side;
using engine_test::tile;

// The editor's texts with every key's text its name: "#FOR_HELP=" reads
// "FOR_HELP".
inline const shell::APPLICATION_TEXT& key_name_texts() {
    // Built once per test program and shared by every view. The lambda writes each localization
    // key to a temporary file as the key followed by its text, loads that file through the
    // window's own loader, then deletes it, so the texts come from the real parsing path.
    static const shell::APPLICATION_TEXT texts = [] {
        // The process id in the file name gives test processes running at the same time separate
        // files, so none reads or deletes another's.
        const auto file = std::filesystem::temp_directory_path() / ("harkmoor_render_texts_" + std::to_string(getpid()) + ".txt");
        {
            // The inner scope closes the stream, which flushes the file, before
            // load_localization_text opens it.
            std::ofstream out(file);
            // The text is the key without its first and last characters: "#FOR_HELP=" has 10
            // characters, and substr(1, 8) gives "FOR_HELP".
            for (std::string_view key : texts::localization_keys())
                out << key << " " << key.substr(1, key.size() - 2) << "\n";
        }
        shell::APPLICATION_TEXT t;
        t.load_localization_text(file.string());
        // The file is removed once loaded; the returned object holds the texts on its own.
        std::filesystem::remove(file);
        return t;
    }();
    return texts;
}

// A frame window that hands its scroll bar's requests on, as the main
// window does.
// The editor's English texts, as the program folder gets them.
inline const shell::APPLICATION_TEXT& english_texts() {
    // Read once, on first use, from the tools data folder found relative to the test data folder.
    static const shell::APPLICATION_TEXT texts = [] {
        shell::APPLICATION_TEXT t;
        t.load_localization_text(std::string(HARKMOOR_TEST_DATA) + "/../../tools/data/localization_en.txt");
        return t;
    }();
    return texts;
}

// Vertical scroll requests go to the scrolled callback; with no callback set, the request is
// dropped.
class Frame : public FrameWindow {
public:
    // The ViewUnderTest constructor points this at the view's own scroll handler, so a scroll on
    // the frame reaches the editor view.
    std::function<void(int, int, ScrollBar&)> scrolled;
    void on_vertical_scroll_control(int code, int position, ScrollBar& bar) override {
        if (scrolled) scrolled(code, position, bar);
    }
};

// The sheets of the markers, loaded for every view.
enum class Sheets { markers, with_layers };

// An EditorView whose window-side overrides answer from public fields the tests set freely. The
// constructor opens a campaign, builds the frame, status bar and palette scroll bar, creates the
// surfaces and then attaches the blit log. Each later map drawing appends a Placement to blits,
// which drawn() turns into readable lines.
class ViewUnderTest : public EditorView {
public:
    // The palette's sheet, set by the tests as a layer switch would.
    using WindowSurfaces::current_sprite_array_;
    using WindowSurfaces::current_sprite_surface_;

    // A game rectangle of 832 by 576 pixels: 14 by 10 tiles of a large map.
    explicit ViewUnderTest(Ref<CAMPAIGN> c, Sheets sheets = Sheets::markers, Rect game = {9, 45, 841, 621})
        : display(1024, 768, 32), screen(DeviceContext::on_buffer(display.buffer())), game_area(game) {
        // The campaign is opened first, so campaign(), map_width() and map_height() already answer
        // while the surfaces are made.
        use(std::move(c));
        frame.create("Editor", Rect::from_size(0, 0, 1024, 768));
        status = &frame.create_status_bar(4);
        status->set_simple(false);
        // Four parts whose right edges are at 300, 500 and 750; -1 stretches the last part to the
        // window's right edge.
        status->set_parts({300, 500, 750, -1});
        // The palette scroll bar: id 2, at x 1000, 20 pixels wide and 580 high, just right of the
        // palette boxes.
        bar = &frame.create_scroll_bar(2, Rect::from_size(1000, 44, 20, 580));
        frame.scrolled = [this](int code, int position, ScrollBar& b) { on_vertical_scroll_control(code, position, b); };
        frame.show();
        dd_ = std::make_shared<DirectDraw>(display);
        // The default check marks include tile layer editing and 3D units. Tests replace or extend
        // this set to switch passes and styles.
        checked = {40023, command::edit_tile_layer, command::three_d_units};
        initialize_primary_surface();
        initialize_buffer_surface();
        initialize_map_surface();
        initialize_filled_tile_dc();
        initialize_filled_tile_surface();
        initialize_resource_flag_surface();
        initialize_three_d_flag_surface();
        initialize_military_flag_surface();
        initialize_strength_surface();
        initialize_strength_values_surface();
        initialize_carrier_strength_surface();
        initialize_resource_level_surface();
        initialize_unit_level_surface();
        initialize_mode_surface();
        initialize_carrier_mode_surface();
        initialize_counter_surface();
        initialize_selection_surface();
        // The tile, resource and unit sheets are loaded only on request because they are slow to
        // load. Other views leave those three surfaces unmade.
        if (sheets == Sheets::with_layers) {
            initialize_tile_surface();
            initialize_resource_surface();
            initialize_unit_surface();
        }
        initialize_mini_tile_dc();
        initialize_mini_map_dc();
        // The log is attached after all the initialize calls, so only copies made by later drawing
        // are recorded in blits.
        set_blit_log(&blits);
    }
    ~ViewUnderTest() override {
        // Derived members such as blits are destroyed before EditorView's destructor runs. The log
        // is therefore detached first, so no later copy writes into a destroyed vector.
        set_blit_log(nullptr);
        release_surfaces();
    }

    // The name of the sheet a surface was loaded from.
    std::string sheet_of(const DirectDrawSurface* s) const {
        // Maps each sheet surface to its file name. The unit surface's file follows the
        // three_d_units check mark, so change that mark only before drawing, or the names of
        // recorded unit placements change.
        const std::pair<const SurfaceRef*, const char*> files[] = {
            {&tile_surface_, "tile_sprites.bmp"},
            {&resource_surface_, "resource_sprites.bmp"},
            {&unit_surface_, checked.count(command::three_d_units) ? "unit_sprites_3d.bmp" : "unit_sprites_military.bmp"},
            {&unit_mirrored_surface_, "unit_sprites_3d_mirrored.bmp"},
            {&resource_flag_surface_, "flag_sprites.bmp"},
            {&three_d_flag_surface_, "flag_sprites.bmp"},
            {&three_d_flag_mirrored_surface_, "flag_sprites_mirrored.bmp"},
            {&military_flag_surface_, "military_flag_sprites.bmp"},
            {&strength_surface_, "strength_sprites.bmp"},
            {&strength_values_surface_, "strength_values_sprites.bmp"},
            {&carrier_strength_surface_, "carrier_strength_sprites.bmp"},
            {&resource_level_surface_, "resource_level_sprites.bmp"},
            {&unit_level_surface_, "unit_level_sprites.bmp"},
            {&mode_surface_, "mode_sprites.bmp"},
            {&carrier_mode_surface_, "carrier_mode_sprites.bmp"},
            {&counter_surface_, "counter_sprites.bmp"},
            {&selection_surface_, "selection_sprites.bmp"},
        };
        // Pointers are compared and the first match wins. The resource flag and 3D flag surfaces
        // both name "flag_sprites.bmp", and an unknown surface gives "?".
        for (const auto& [surface, file] : files)
            if (surface->get() == s) return file;
        return "?";
    }
    // A short name of a sheet: "flag_sprites_mirrored.bmp" gives
    // "flag_mirrored", "counter_sprites.bmp" gives "counter".
    static std::string short_name(std::string file) {
        // Drops the last four characters, the ".bmp" extension.
        file = file.substr(0, file.size() - 4);
        // Only the first "_sprites" is removed: "unit_sprites_3d_mirrored.bmp" becomes
        // "unit_3d_mirrored".
        for (const char* cut : {"_sprites"})
            if (auto at = file.find(cut); at != std::string::npos) file.erase(at, std::string(cut).size());
        return file;
    }
    // "counter 3 @64,32": the sheet and cell of a placement and the point
    // of the map surface it went to.
    std::string describe(const Placement& p) const {
        const std::string file = sheet_of(p.source);
        // A file with no known layout, including "?", describes the placement as "?".
        const sheets::SheetLayout* layout = sheets::find(file);
        if (!layout) return "?";
        // The cell is numbered from 1 in row-major order. For example, with 64 by 32 cells in 4
        // columns, a source rectangle at left 128, top 32 is row 1, column 2, giving 1 * 4 + 2 + 1
        // = 7.
        const std::int32_t n = (p.source_rect.top / layout->cell_height) * layout->columns + p.source_rect.left / layout->cell_width + 1;
        return short_name(file) + " " + std::to_string(n) + " @" + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    std::vector<std::string> drawn() const {
        std::vector<std::string> out;
        // One line per recorded placement, in drawing order.
        for (const Placement& p : blits) out.push_back(describe(p));
        return out;
    }

    COLORREF map_pixel(std::int32_t x, std::int32_t y) const {
        // Raw pixels are converted from the surface's own format, so tests compare COLORREF values
        // whatever the format is.
        return to_colorref(map_surface_->format(), map_surface_->pixels().pixel(x, y));
    }
    COLORREF screen_pixel(std::int32_t x, std::int32_t y) const {
        return to_colorref(primary_surface_->format(), primary_surface_->pixels().pixel(x, y));
    }
    COLORREF buffer_pixel(std::int32_t x, std::int32_t y) const {
        return to_colorref(buffer_surface_->format(), buffer_surface_->pixels().pixel(x, y));
    }
    // Paints the whole map surface one colour, converted to the surface's pixel format.
    void fill_map(COLORREF c) { map_surface_->pixels().fill(map_surface_->pixels().bounds(), to_pixel(map_surface_->format(), c)); }
    // The map surface from (x, y), w by h, as a picture.
    Dib map_picture(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) const {
        Dib dib;
        dib.width = w;
        dib.height = h;
        dib.bits_per_pixel = 24;
        // Rows go top to bottom and each row left to right, which is the order expect_picture
        // packs the bytes in.
        for (std::int32_t j = 0; j < h; ++j)
            for (std::int32_t i = 0; i < w; ++i) dib.pixels.push_back(map_pixel(x + i, y + j));
        return dib;
    }

    // Opens another campaign in the same window (with a new engine), and
    // forgets what was drawn.
    void use(Ref<CAMPAIGN> c) {
        // A fresh engine for each campaign. The map size is read from the tile map and the view
        // scrolls back to the top-left corner. The placements and the fatal and DirectX logs are
        // emptied, so checks see only drawing done after this call.
        engine = std::make_unique<engine_test::Engine>(std::move(c));
        width = engine->campaign->tile_map()->width();
        height = engine->campaign->tile_map()->height();
        offset_x = offset_y = 0;
        blits.clear();
        fatal.clear();
        directx.clear();
    }
    // The window's state that the view reads.
    std::int32_t width = 0, height = 0, offset_x = 0, offset_y = 0, border = 0;
    // Both counter styles start as full; tests change them to test other counter looks.
    std::int32_t land_style = counter_style::full, naval_style = counter_style::full;
    // A new list is made for each view object; compare_objects is called on it before any position
    // is added.
    Ref<LINKED_LIST<Ref<MAP_POSITION>>> selection = [] {
        auto list = LINKED_LIST<Ref<MAP_POSITION>>::make();
        list->compare_objects();
        return list;
    }();
    // These overrides hand the view the public fields above, so a test changes a field and the
    // next drawing reads it.
    std::int32_t map_width() const override { return width; }
    std::int32_t map_height() const override { return height; }
    std::int32_t map_offset_x() const override { return offset_x; }
    std::int32_t map_offset_y() const override { return offset_y; }
    std::int32_t border_style() const override { return border; }
    PositionList* selection_list() const override { return selection.get(); }
    std::int32_t land_counter_style() const override { return land_style; }
    std::int32_t naval_counter_style() const override { return naval_style; }

    engine::GAME& rules() { return **engine; }
    CAMPAIGN& open() { return *engine->campaign; }
    const Ref<CAMPAIGN>& opened() { return engine->campaign; }
    // Replaces the palette with the given entries. The scroll range is 1 to the entry count, and
    // at least 1, so an empty palette still gets a valid range. Page 1 and position 1 show the
    // first entry.
    void palette_of(std::vector<Ref<GAME_OBJECT>> entries) {
        palette = GAME_LIST<Ref<GAME_OBJECT>>::make();
        for (auto& e : entries) palette->extend(e);
        bar->set_range(1, std::max<int>(1, static_cast<int>(entries.size())));
        bar->set_page(1);
        bar->set_position(1);
    }

    // Declared first, so it is built before the frames and the display and destroyed after them.
    HeadlessSession session;
    Frame frame;
    Frame mini_map_frame;
    StatusBar* status = nullptr;
    ScrollBar* bar = nullptr;
    Display display;
    std::unique_ptr<DeviceContext> screen;
    std::unique_ptr<engine_test::Engine> engine;
    Rect game_area;
    // Starts inside the default game rectangle.
    Point cursor{400, 300};
    std::set<int> checked;
    Ref<GAME_LIST<Ref<GAME_OBJECT>>> palette;
    Ref<GAME_OBJECT> brush;
    // Key-name texts by default; a test can point this at english_texts() to check real wording.
    const texts::LOCALIZATION_TEXT* texts = &key_name_texts();
    // Null means no layer map is current.
    ObjectMap* layer_map = nullptr;
    bool is_updating = false, is_moving = false;
    bool mini_map_made = false;
    // Routine names passed to log_fatal_error, in order.
    std::vector<std::string> fatal;
    // Only DirectX failures; calls that answer DD_OK are not kept.
    std::vector<std::pair<std::string, HRESULT>> directx;
    // Filled by the blit log set in the constructor; cleared by use().
    std::vector<Placement> blits;


protected:
    // Fixed answers for a visible, initialized, focused 1024 by 768 main window with acceleration.
    bool video_acceleration() const override { return true; }
    std::int32_t main_window_width() const override { return 1024; }
    std::int32_t main_window_height() const override { return 768; }
    Rect game_rect() const override { return game_area; }
    bool initialized() const override { return true; }
    std::uintptr_t window_handle() const override { return frame.item(); }
    // The program folder with a trailing slash, joined to bitmap_path's relative "Bitmaps\\" name
    // to find the generated sheets.
    std::string execution_path() const override { return std::string(HARKMOOR_PROGRAM_FOLDER) + "/"; }
    std::string bitmap_path(const std::string& name) const override { return "Bitmaps\\" + name; }
    bool menu_item_checked(int id) const override { return checked.count(id) != 0; }
    DeviceContext& client_dc() override { return *screen; }
    // Only the routine name is kept, so tests check which routine failed, not the message.
    void log_fatal_error(const std::string& routine, const std::string&, support::FailureKind) override { fatal.push_back(routine); }
    // Ordinary errors are dropped.
    void log_error(const std::string&, const std::string&) override {}
    bool window_visible() const override { return true; }
    bool die_error_raised() const override { return false; }
    Point last_map_position() const override { return {0, 0}; }

    void set_map_offsets(std::int32_t x, std::int32_t y) override {
        // The view scrolls by writing here and reads the result back through map_offset_x and
        // map_offset_y.
        offset_x = x;
        offset_y = y;
    }
    Rect map_rect() const override { return game_area; }
    CAMPAIGN* campaign() const override { return engine->campaign.get(); }
    Point client_origin_on_screen() const override { return {0, 0}; }
    // The current-brush box and the palette box, both to the right of the default game rectangle.
    Rect current_sprite_box_rectangle() const override { return {870, 44, 1000, 136}; }
    Rect sprite_array_box_rectangle() const override { return {870, 172, 1000, 623}; }
    const GAME_LIST<Ref<GAME_OBJECT>>* current_sprite_data_list() const override { return palette.get(); }
    bool main_window_has_focus() const override { return true; }
    void log_directx_failure(const std::string& routine, HRESULT code) override {
        // Failures only, so an empty directx means no DirectX call failed.
        if (code != DD_OK) directx.emplace_back(routine, code);
    }

    engine::GAME* game() const override { return engine->game.get(); }
    const texts::LOCALIZATION_TEXT& localization() const override { return *texts; }
    StatusBar* window_status_bar() const override { return status; }
    ScrollBar* palette_scroll_bar() const override { return bar; }
    Point cursor_client_position() const override { return cursor; }
    GAME_OBJECT* last_sprite_selected() const override { return brush.get(); }
    ObjectMap* current_map() const override { return layer_map; }
    bool updating() const override { return is_updating; }
    bool moving_object() const override { return is_moving; }
    // No mini-map window until a test sets mini_map_made. The const_cast is needed because the
    // override is const and returns a non-const pointer.
    Window* map_window() const override { return mini_map_made ? const_cast<Frame*>(&mini_map_frame) : nullptr; }
};

// One view with the layer sheets for the whole test program: loading them
// is slow. Each user sets the state it needs.
inline ViewUnderTest& layered_view() {
    // A function-local static, built on the first call and kept for the whole program. Tests share
    // it, so each must set the check marks, offsets and sheets it depends on.
    static ViewUnderTest view(engine_test::campaign_of(8, 6), Sheets::with_layers);
    return view;
}

// A 7 by 5 campaign shown whole: land of the UK in the west, sea in the east.
inline Ref<CAMPAIGN> campaign_with_units() {
    // 7 by 5 tiles, small enough to be shown whole in the default game rectangle.
    auto c = engine_test::campaign_of(7, 5);
    draw(c, {"LLLLL~~", "LLLLL~~", "LLLL~~~", "LLL~~~~", "LL~~~~~"});
    for (std::int32_t y = 0; y < 5; ++y)
        for (std::int32_t x = 0; x < 7; ++x) {
            TILE& t = tile(c, x, y);
            // Tiles of type 1 get the fourth plain-tile cell and the others get the full-sea cell,
            // so the picture does not depend on shore shapes.
            t.set_index(t.type_id() == 1 ? sheets::first_plain_tile + 3 : sheets::first_full_sea_tile);
        }
    for (std::int32_t id : {1, 2, 3, 4, 40}) side(c, id, 2);
    for (std::int32_t id : {5, 6}) side(c, id, 1);
    // U picks the unit class through a null pointer of that class, because a generic lambda's
    // template argument cannot be given at the call. The cell comes from the block and id. The
    // strength grows with the position: (2, 1) gets 4 + 2 + 1 = 7.
    auto unit = [&]<class U = UNIT>(std::int32_t x, std::int32_t y, std::int32_t type_id, std::int32_t id, std::int32_t country_id,
                                   std::int32_t block, U* = nullptr) {
        auto u = place_unit<U>(c, x, y, type_id, id, country_id);
        u->set_index(sheets::unit_cell(block, id));
        u->set_strength(4 + x + y);
        return u;
    };
    auto hq = unit(1, 1, 1, 0, 40, 7, static_cast<HQ*>(nullptr));
    hq->set_mode(1);
    auto corps = unit(2, 1, 1, 1, 1, 1);
    corps->set_level_1(2);
    corps->set_level_2(1);
    corps->set_level_3(3);
    unit(3, 1, 1, 10, 5, 5)->set_edge_id(32);
    unit(4, 1, 1, 11, 2, 2, static_cast<AIR_FLEET*>(nullptr))->set_mode(2);
    auto para = unit(1, 2, 1, 5, 3, 3, static_cast<PARATROOPS*>(nullptr));
    para->set_prepared(true);
    auto engineers = unit(2, 2, 1, 4, 4, 4, static_cast<ENGINEERS*>(nullptr));
    const Attribute* date = ENGINEERS::type_info().attribute("fortification_start_date");
    // The start date is written through the type's attribute table, as a reference stored at the
    // attribute's address in this object.
    date->slot.set_ref(date->address_in(*engineers), DATE::make(1940, 5, 10).get());
    auto carrier = unit(5, 1, 2, 17, 4, 4, static_cast<CARRIER*>(nullptr));
    carrier->set_cap_mode(1);
    carrier->set_carrier_strength(4);
    unit(6, 2, 2, 18, 5, 5, static_cast<SUB*>(nullptr))->set_mode(1);
    unit(4, 3, 2, 21, 6, 6);
    country(c, 6).research()->level_array()->put(3, 13);
    unit(5, 3, 2, 14, 1, 1)->set_edge_id(32);
    // A capital of Germany held by the UK, and a city.
    set_tile(c, 2, 3, 1, 5, 1, 0xF0000);
    tile(c, 2, 3).set_index(sheets::first_plain_tile + 3);
    // Resource type 5 at level 4 on the tile made just above, and resource type 4 at level 3 on
    // (3, 2).
    auto capital = place_resource(c, 2, 3, 5);
    capital->set_index(sheets::resource_cell(5));
    capital->set_level(4);
    auto city = place_resource(c, 3, 2, 4);
    city->set_index(sheets::resource_cell(4));
    city->set_level(3);
    return c;
}

// A picture compared with the one kept under tests/data/render.
inline void expect_picture(const Dib& picture, const std::string& name) {
    std::vector<std::uint8_t> rgb;
    // Three bytes per pixel, red then green then blue, passed with the picture's size to the
    // byte-level check.
    rgb.reserve(picture.pixels.size() * 3);
    for (const COLORREF c : picture.pixels) {
        rgb.push_back(static_cast<std::uint8_t>(colorref_red(c)));
        rgb.push_back(static_cast<std::uint8_t>(colorref_green(c)));
        rgb.push_back(static_cast<std::uint8_t>(colorref_blue(c)));
    }
    expect_picture(picture.width, picture.height, rgb, name);
}

}  // namespace render_test

namespace render_test {

// A generated sheet of the program folder, read once.
inline const Dib& program_sheet(const std::string& file) {
    // Each file is read at most once per program. References returned earlier stay valid after
    // later inserts, because std::map does not move its nodes.
    static std::map<std::string, Dib> sheets_read;
    auto found = sheets_read.find(file);
    if (found == sheets_read.end())
        found = sheets_read.emplace(file, read_bmp(std::string(HARKMOOR_PROGRAM_FOLDER) + "/Bitmaps/" + file)).first;
    return found->second;
}

// How many pixels of cell n of the sheet that are not its key colour do
// not show at (x, y) of a picture (the map surface unless another is given).
template <class Picture>
std::int64_t cell_mismatches_in(Picture&& pixel, const std::string& file, std::int32_t n, std::int32_t x, std::int32_t y) {
    const Dib& sheet = program_sheet(file);
    const sheets::SheetLayout* layout = sheets::find(file);
    // n counts from 1 in row-major order. For example, with 10 columns of 64-pixel-wide cells, n =
    // 12 is column 1, row 1: sx = 64 and sy = one cell height.
    const std::int32_t sx = ((n - 1) % layout->columns) * layout->cell_width, sy = ((n - 1) / layout->columns) * layout->cell_height;
    // The sheet's top-left pixel is taken as its key colour.
    const COLORREF key = sheet.pixel(0, 0);
    std::int64_t wrong = 0;
    for (std::int32_t j = 0; j < layout->cell_height; ++j)
        for (std::int32_t i = 0; i < layout->cell_width; ++i) {
            const COLORREF c = sheet.pixel(sx + i, sy + j);
            // Key pixels are skipped, because what lay under the cell shows through there. Only
            // the cell's own pixels must match.
            if (c != key && pixel(x + i, y + j) != c) ++wrong;
        }
    return wrong;
}
inline std::int64_t cell_mismatches(const ViewUnderTest& v, const std::string& file, std::int32_t n, std::int32_t x, std::int32_t y) {
    // Compares against the view's map surface.
    return cell_mismatches_in([&](std::int32_t px, std::int32_t py) { return v.map_pixel(px, py); }, file, n, x, y);
}

}  // namespace render_test
