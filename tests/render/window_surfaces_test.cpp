#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "model/records/map_object.hpp"
#include "platform/bmp.hpp"
#include "render/window_surfaces.hpp"

using namespace platform;
using namespace render;

namespace {

constexpr COLORREF key_colour = colorref(255, 0, 255);
constexpr COLORREF ink_colour = colorref(40, 120, 200);

struct SheetFile {
    const char* file;
    std::int32_t width, height;
};

// Small sheets of two by two cells (the whole-picture sheets at tile size).
const SheetFile sheet_files[] = {
    {"tile_outline.bmp", 128, 64},          {"tile_sprites.bmp", 256, 128},
    {"national_tile_sprites.bmp", 256, 128}, {"unit_sprites_3d.bmp", 154, 142},
    {"unit_sprites_3d_mirrored.bmp", 154, 142}, {"unit_sprites_military.bmp", 154, 142},
    {"river_sprites.bmp", 256, 128},        {"terrain_sprites.bmp", 256, 128},
    {"road_sprites.bmp", 256, 128},         {"rail_sprites.bmp", 256, 128},
    {"resource_sprites.bmp", 256, 154},     {"symbol_sprites.bmp", 256, 128},
    {"weather_border_sprites.bmp", 256, 128}, {"border_sprites.bmp", 256, 128},
    {"flag_sprites.bmp", 74, 72},           {"flag_sprites_mirrored.bmp", 74, 72},
    {"military_flag_sprites.bmp", 68, 44},  {"strength_sprites.bmp", 36, 34},
    {"strength_values_sprites.bmp", 36, 34}, {"carrier_strength_sprites.bmp", 68, 38},
    {"resource_level_sprites.bmp", 28, 24}, {"unit_level_sprites.bmp", 20, 18},
    {"mode_sprites.bmp", 28, 24},           {"carrier_mode_sprites.bmp", 20, 18},
    {"counter_sprites.bmp", 256, 128},      {"filled_tile.bmp", 128, 64},
    {"yellow_tile_outline.bmp", 128, 64},   {"selection_sprites.bmp", 256, 128},
    {"mini_tile_sprites.bmp", 40, 6},
};

void write_sheet(const std::filesystem::path& path, std::int32_t w, std::int32_t h, COLORREF corner) {
    Dib dib;
    dib.width = w;
    dib.height = h;
    dib.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), ink_colour);
    dib.pixels[0] = corner;
    dib.pixels[1] = corner;
    write_bmp(path.string(), dib);
}

// A main window stand-in: a program folder of small sheets, menu check marks
// and a record of what the routines asked and drew.
class TestWindow : public WindowSurfaces {
public:
    // The palette's sheet, set by the tests as a layer switch would.
    using WindowSurfaces::current_sprite_array_;
    using WindowSurfaces::current_sprite_surface_;

    explicit TestWindow(int depth, const std::string& name = "")
        : display(1024, 768, depth), screen(DeviceContext::on_buffer(display.buffer())) {
        folder = std::filesystem::temp_directory_path() /
                 ("harkmoor_window_surfaces_" + std::to_string(getpid()) + "_" + std::to_string(depth) + name);
        std::filesystem::create_directories(folder / "Bitmaps");
        std::filesystem::create_directories(folder / "Campaign" / "Bitmaps");
        for (const SheetFile& s : sheet_files) write_sheet(folder / "Bitmaps" / s.file, s.width, s.height, key_colour);
        dd_ = std::make_shared<DirectDraw>(display);
        checked = {40026, 40058};
    }
    ~TestWindow() override {
        release_surfaces();
        std::filesystem::remove_all(folder);
    }

    Display display;
    std::unique_ptr<DeviceContext> screen;
    std::filesystem::path folder;
    std::set<int> checked;
    std::map<std::string, std::string> custom;  // file name -> relative path
    bool open = true, visible = true, die = false, accelerated = false;
    std::vector<std::string> fatal, fatal_texts, errors, painted;
    std::vector<support::FailureKind> fatal_kinds;
    // The palette entry chosen last (none when null).
    model::Ref<model::GAME_OBJECT> chosen;

protected:
    bool video_acceleration() const override { return accelerated; }
    std::int32_t main_window_width() const override { return 640; }
    std::int32_t main_window_height() const override { return 480; }
    Rect game_rect() const override { return {9, 45, 905, 685}; }
    bool initialized() const override { return open; }
    std::uintptr_t window_handle() const override { return 7; }
    std::string execution_path() const override { return folder.string() + "/"; }
    std::string bitmap_path(const std::string& name) const override {
        auto found = custom.find(name);
        return found != custom.end() ? found->second : "Bitmaps\\" + name;
    }
    bool menu_item_checked(int id) const override { return checked.count(id) != 0; }
    DeviceContext& client_dc() override { return *screen; }
    std::int32_t mini_map_pixel_width() const override { return 66; }
    std::int32_t mini_map_pixel_height() const override { return 64; }
    void log_fatal_error(const std::string& routine, const std::string& text, support::FailureKind kind) override {
        fatal.push_back(routine);
        fatal_texts.push_back(text);
        fatal_kinds.push_back(kind);
    }
    void log_error(const std::string& routine, const std::string& text) override { errors.push_back(routine + ": " + text); }
    bool window_visible() const override { return visible; }
    bool die_error_raised() const override { return die; }
    void draw_black_map_box_to_screen() override { painted.push_back("box"); }
    void draw_map_to_screen() override { painted.push_back("map"); }
    void draw_current_sprite(const model::GAME_OBJECT* e) override {
        painted.push_back(!e ? "current none" : e == chosen.get() ? "current chosen" : "current other");
    }
    void draw_sprite_array_box_to_screen() override { painted.push_back("palette box"); }
    void draw_sprite_array() override { painted.push_back("palette"); }
    std::int32_t palette_scroll_position() const override { return 3; }
    model::GAME_OBJECT* last_sprite_selected() const override { return chosen.get(); }
    void draw_map_position_text_to_screen(std::int32_t x, std::int32_t y) override {
        painted.push_back("text " + std::to_string(x) + "," + std::to_string(y));
    }
    Point last_map_position() const override { return {4, 5}; }
};

class SheetsAtDepth : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(SheetsAtDepth, RefreshLoadsEverySheetWithItsGridAndKey) {
    TestWindow w(GetParam());
    w.initialize_primary_surface();
    w.initialize_buffer_surface();
    w.initialize_map_surface();
    w.refresh_surfaces();
    EXPECT_TRUE(w.fatal.empty());
    EXPECT_EQ(w.map_surface()->width(), 896 + 128);
    EXPECT_EQ(w.map_surface()->height(), 640 + 64);
    EXPECT_EQ(w.map_surface()->description().caps, 0x4040u);
    EXPECT_EQ(w.primary_surface()->description().caps, 0x4200u);
    EXPECT_EQ(w.buffer_surface()->width(), 640);
    EXPECT_EQ(w.primary_surface()->clipper(), w.dd_clipper());
    EXPECT_EQ(w.dd_clipper()->hwnd(), 7u);

    struct Grid {
        const model::Ref<model::SPRITE_ARRAY>* array;
        std::int32_t width, height;
    };
    for (const Grid& g : {Grid{&w.tile_sprite_array(), 128, 64}, Grid{&w.unit_sprite_array(), 77, 71},
                          Grid{&w.resource_sprite_array(), 128, 77}, Grid{&w.three_d_flag_sprite_array(), 37, 36},
                          Grid{&w.resource_flag_sprite_array(), 37, 36}, Grid{&w.military_flag_sprite_array(), 34, 22},
                          Grid{&w.strength_values_sprite_array(), 18, 17}, Grid{&w.carrier_strength_sprite_array(), 34, 19},
                          Grid{&w.unit_level_sprite_array(), 10, 9}, Grid{&w.carrier_mode_sprite_array(), 10, 9},
                          Grid{&w.selection_sprite_array(), 128, 64}, Grid{&w.weather_border_sprite_array(), 128, 64}}) {
        ASSERT_TRUE(*g.array);
        EXPECT_EQ((*g.array)->count(), 4);
        EXPECT_EQ((*g.array)->item(4)->source_x(), g.width);
        EXPECT_EQ((*g.array)->item(4)->source_y(), g.height);
    }
    EXPECT_EQ(w.tile_outline_sprite()->width(), 128);
    EXPECT_EQ(w.mini_tile_sprite_array()->count(), 30);
    EXPECT_EQ(w.mini_tile_sprite_array()->item(11)->source_y(), 2);
    EXPECT_EQ(w.mini_tile_sprite_array()->item(10)->source_x(), 36);
    EXPECT_EQ(w.unit_surface()->width(), 154);
    ASSERT_TRUE(w.unit_mirrored_surface());
    ASSERT_TRUE(w.three_d_flag_mirrored_surface());
    for (const SurfaceRef* s : {&w.tile_surface(), &w.counter_surface(), &w.selection_surface(), &w.unit_surface()})
        EXPECT_EQ((*s)->description().caps, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    // The filled tile has no key; the others key their top-left colour, in
    // the surface's format, so a keyed copy leaves it out at any depth.
    EXPECT_FALSE(w.filled_tile_surface()->source_color_key());
    const std::uint32_t key = to_pixel(w.tile_surface()->format(), key_colour);
    ASSERT_TRUE(w.tile_surface()->source_color_key());
    EXPECT_EQ(w.tile_surface()->source_color_key()->low, key);
    w.map_surface()->blt_color_fill(std::nullopt, 0);
    w.map_surface()->blt_fast(0, 0, *w.tile_surface(), Rect{0, 0, 128, 64}, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT);
    EXPECT_EQ(w.map_surface()->pixels().pixel(0, 0), 0u);
    EXPECT_EQ(w.map_surface()->pixels().pixel(2, 0), to_pixel(w.map_surface()->format(), ink_colour));
    // The tile layer is being edited: its sheet is the palette's.
    EXPECT_EQ(w.current_sprite_surface(), w.tile_surface());
}

INSTANTIATE_TEST_SUITE_P(Depths, SheetsAtDepth, ::testing::Values(16, 32));

TEST(WindowSurfaces, PaletteSheetAndUnitStyle) {
    TestWindow w(32);
    w.checked = {40035, 40059};  // weather layer, military units
    w.current_sprite_surface_ = std::make_shared<DirectDrawSurface>(SurfaceDescription{7, 1, 1, 0x840},
                                                                   std::make_shared<PixelBuffer>(1, 1, PixelFormat::xrgb8888),
                                                                   w.dd().get());
    w.initialize_weather_border_surface();
    EXPECT_FALSE(w.current_sprite_surface());
    w.initialize_unit_surface();
    EXPECT_TRUE(w.unit_surface());
    EXPECT_FALSE(w.unit_mirrored_surface());  // not loaded in the military style
    w.checked = {40034, 40058};
    w.initialize_unit_surface();
    EXPECT_TRUE(w.unit_mirrored_surface());
    EXPECT_EQ(w.current_sprite_surface(), w.unit_surface());
    // Loading again leaves one surface (the sheet kept) and a new table.
    auto first = w.unit_surface();
    auto first_table = w.unit_sprite_array();
    const std::size_t live = w.dd()->live_surfaces();
    w.initialize_unit_surface();
    EXPECT_EQ(w.unit_surface(), first);
    EXPECT_NE(w.unit_sprite_array(), first_table);
    EXPECT_EQ(w.dd()->live_surfaces(), live);
    w.initialize_three_d_flag_mirrored_surface();
    EXPECT_FALSE(w.three_d_flag_surface());
    w.initialize_three_d_flag_surface();
    EXPECT_TRUE(w.three_d_flag_surface());
}

TEST(WindowSurfaces, LostRestoredAndReleasedSurfaces) {
    TestWindow w(32);
    w.open = false;
    w.initialize_primary_surface();
    w.initialize_buffer_surface();
    w.initialize_map_surface();
    EXPECT_FALSE(w.lost_surfaces());
    w.map_surface()->force_lost();
    EXPECT_TRUE(w.lost_surfaces());
    w.restore_lost_surfaces();
    EXPECT_FALSE(w.lost_surfaces());
    EXPECT_FALSE(w.tile_surface());  // no campaign: no sheet

    w.open = true;
    w.refresh_surfaces();
    w.unit_mirrored_surface()->force_lost();
    w.three_d_flag_mirrored_surface()->force_lost();
    EXPECT_FALSE(w.lost_surfaces());
    w.selection_surface()->force_lost();
    EXPECT_TRUE(w.lost_surfaces());
    w.dd()->lose_surfaces();
    w.restore_lost_surfaces();
    EXPECT_FALSE(w.lost_surfaces());
    EXPECT_TRUE(w.selection_surface());

    w.release_surfaces();
    w.release_surfaces();
    // The sheets read are kept for the next refresh until they are
    // forgotten; the palette's second reference is not the releaser's to
    // drop; it keeps its sheet alive (never dangling) until it is pointed
    // elsewhere.
    EXPECT_GT(w.dd()->live_surfaces(), 1u);
    w.forget_sheets();
    EXPECT_EQ(w.dd()->live_surfaces(), 1u);
    w.current_sprite_surface_.reset();
    EXPECT_EQ(w.dd()->live_surfaces(), 0u);
    EXPECT_FALSE(w.primary_surface());
    // Making a routine's surface twice keeps one.
    w.initialize_primary_surface();
    w.initialize_primary_surface();
    EXPECT_EQ(w.dd()->live_surfaces(), 1u);
    w.accelerated = true;
    w.initialize_primary_surface();
    w.initialize_buffer_surface();
    EXPECT_EQ(w.primary_surface()->description().caps, 0xA00u);
    EXPECT_EQ(w.buffer_surface()->description().caps, 0x840u);
}

TEST(WindowSurfaces, FailuresAreLoggedUnderTheRoutinesName) {
    TestWindow w(32);
    std::filesystem::remove(w.folder / "Bitmaps" / "counter_sprites.bmp");
    EXPECT_THROW(w.initialize_counter_surface(), BmpError);
    EXPECT_EQ(w.fatal, (std::vector<std::string>{"initialize_counter_surface"}));
    w.fatal.clear();
    EXPECT_THROW(w.refresh_surfaces(), BmpError);
    EXPECT_EQ(w.fatal, (std::vector<std::string>{"initialize_counter_surface", "refresh_surfaces"}));
    w.fatal.clear();
    w.fatal_texts.clear();
    w.fatal_kinds.clear();
    w.dd()->fail_next_create(DDERR_OUTOFVIDEOMEMORY);
    EXPECT_THROW(w.initialize_map_surface(), DirectDrawFailure);
    EXPECT_EQ(w.fatal, (std::vector<std::string>{"initialize_map_surface"}));
    // A failed display call is told by its result's name.
    EXPECT_EQ(w.fatal_texts, (std::vector<std::string>{"dderr_outofvideomemory"}));
    EXPECT_EQ(w.fatal_kinds, (std::vector<support::FailureKind>{support::FailureKind::com}));
}

TEST(WindowSurfaces, ACampaignSheetWithFewerCellsIsRefused) {
    TestWindow w(32);
    // A larger custom sheet replaces the program's; a smaller one does not.
    write_sheet(w.folder / "Campaign" / "Bitmaps" / "tile_sprites.bmp", 384, 128, key_colour);
    w.custom["tile_sprites.bmp"] = "Campaign\\Bitmaps\\tile_sprites.bmp";
    w.initialize_tile_surface();
    EXPECT_EQ(w.tile_sprite_array()->count(), 6);
    EXPECT_TRUE(w.errors.empty());
    write_sheet(w.folder / "Campaign" / "Bitmaps" / "tile_sprites.bmp", 128, 128, key_colour);
    w.initialize_tile_surface();
    EXPECT_EQ(w.tile_sprite_array()->count(), 4);
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_NE(w.errors[0].find("initialize_tile_surface"), std::string::npos);
    // Cell lookups beyond the table answer no cell.
    w.initialize_counter_surface();
    EXPECT_EQ(WindowSurfaces::cell(w.counter_sprite_array(), 5), nullptr);
    EXPECT_EQ(WindowSurfaces::cell(w.counter_sprite_array(), 0), nullptr);
    EXPECT_EQ(WindowSurfaces::cell(nullptr, 1), nullptr);
    EXPECT_NE(WindowSurfaces::cell(w.counter_sprite_array(), 4), nullptr);
}

// A campaign's own sheet that is refused is reported with its reason, once
// for all the refreshes of the campaign (one file serving two surfaces
// included), and again after the campaign is made or opened anew; the
// program's sheet is drawn instead and nothing ends.
TEST(WindowSurfaces, ARefusedCampaignSheetIsToldWhyOnce) {
    TestWindow w(32, "_refused");
    w.initialize_primary_surface();
    w.initialize_buffer_surface();
    w.initialize_map_surface();
    const std::filesystem::path own = w.folder / "Campaign" / "Bitmaps";
    // Fewer cells than the program's.
    write_sheet(own / "tile_sprites.bmp", 128, 128, key_colour);
    // Not a bitmap at all.
    {
        std::ofstream(own / "counter_sprites.bmp", std::ios::binary) << "not a bitmap";
    }
    // A bitmap whose header reads but whose pixels stop short.
    write_sheet(own / "flag_sprites.bmp", 148, 144, key_colour);
    std::filesystem::resize_file(own / "flag_sprites.bmp", 200);
    // The mini tiles are read as a picture, not a surface.
    {
        std::ofstream(own / "mini_tile_sprites.bmp", std::ios::binary) << "BM";
    }
    for (const char* file : {"tile_sprites.bmp", "counter_sprites.bmp", "flag_sprites.bmp", "mini_tile_sprites.bmp"})
        w.custom[file] = std::string("Campaign\\Bitmaps\\") + file;
    const std::string campaign = (own / "").string(), program = (w.folder / "Bitmaps" / "").string();
    const std::vector<std::string> told = {
        "initialize_tile_surface: " + campaign + "tile_sprites.bmp is smaller than the program's " + program +
            "tile_sprites.bmp; the program's sheet is used",
        "initialize_resource_flag_surface: " + campaign + "flag_sprites.bmp cannot be read; the program's sheet is used",
        "initialize_counter_surface: " + campaign + "counter_sprites.bmp cannot be read; the program's sheet is used",
        "initialize_mini_tile_dc: " + campaign + "mini_tile_sprites.bmp cannot be read; the program's sheet is used",
    };

    w.refresh_surfaces();
    EXPECT_EQ(w.errors, told);
    EXPECT_TRUE(w.fatal.empty());
    EXPECT_EQ(w.tile_sprite_array()->count(), 4);
    EXPECT_EQ(w.counter_sprite_array()->count(), 4);
    EXPECT_EQ(w.three_d_flag_sprite_array()->count(), 4);
    EXPECT_TRUE(w.mini_tile_dc());

    // Save As, a display switch, F3 and the recovery of lost surfaces all
    // refresh the same campaign's sheets: nothing more is said.
    w.refresh_surfaces();
    w.forget_sheets();
    w.restore_lost_surfaces();
    EXPECT_EQ(w.errors, told);

    // A campaign made or opened hears of its sheets again.
    w.errors.clear();
    w.forget_refused_sheets();
    w.refresh_surfaces();
    EXPECT_EQ(w.errors, told);
    EXPECT_TRUE(w.fatal.empty());
}

TEST(WindowSurfaces, MemoryDeviceContexts) {
    TestWindow w(32);
    w.initialize_filled_tile_dc();
    w.initialize_filled_tile_dc();
    ASSERT_TRUE(w.filled_tile_dc());
    struct Px {
        std::int32_t x, y;
        bool black;
    };
    for (const Px& p : {Px{63, 0, true}, Px{64, 0, true}, Px{62, 0, false}, Px{65, 0, false}, Px{0, 31, false},
                        Px{127, 32, false}, Px{1, 31, true}, Px{126, 32, true}, Px{0, 0, false}, Px{64, 63, true}})
        EXPECT_EQ(w.filled_tile_dc()->get_pixel(p.x, p.y), p.black ? colorref(0, 0, 0) : colorref(255, 255, 255)) << p.x << "," << p.y;
    w.initialize_mini_map_dc();
    EXPECT_EQ(w.mini_map_bitmap()->width(), 66);
    EXPECT_EQ(w.mini_map_bitmap()->height(), 64);
    EXPECT_EQ(w.mini_map_bitmap()->format(), w.display.format());
}

TEST(WindowSurfaces, PaintDrawsOnlyWhenEverythingIsThere) {
    TestWindow w(32);
    w.initialize_primary_surface();
    w.initialize_buffer_surface();
    w.initialize_map_surface();
    w.refresh_surfaces();
    w.current_sprite_array_ = w.tile_sprite_array();
    w.chosen = model::make_ref<model::TILE>();
    w.on_paint();
    EXPECT_EQ(w.painted, (std::vector<std::string>{"box", "map", "current chosen", "palette box", "palette", "text 4,5"}));
    EXPECT_EQ(w.screen->get_pixel(100, 100), colorref(128, 128, 128));
    // Without a choice the box is drawn empty; the unit layer has no palette
    // cells.
    w.painted.clear();
    w.chosen = nullptr;
    w.checked = {40034, 40058};
    w.on_paint();
    EXPECT_EQ(w.painted, (std::vector<std::string>{"box", "map", "current none", "palette box", "text 4,5"}));
    for (auto* flag : {&w.visible, &w.open}) {
        w.painted.clear();
        *flag = false;
        w.on_paint();
        EXPECT_TRUE(w.painted.empty());
        *flag = true;
    }
    w.painted.clear();
    w.die = true;
    w.on_paint();
    w.die = false;
    w.map_surface()->force_lost();
    w.on_paint();
    EXPECT_TRUE(w.painted.empty());
}

// A sheet is read from its file once and kept: a refresh, a restore after a
// loss and a display switch at the same depth hand out the same pixels; a
// file changed on disk, a display of another depth and `forget_sheets` have
// the sheets read again. A file loaded for two surfaces is held once.
TEST(WindowSurfaces, SheetsAreReadOnceUntilTheirFilesOrTheDisplayDepthChange) {
    TestWindow w(32);
    const auto make_display_surfaces = [&] {
        w.initialize_primary_surface();
        w.initialize_buffer_surface();
        w.initialize_map_surface();
    };
    make_display_surfaces();
    w.refresh_surfaces();
    const std::uint64_t all = w.sheet_reads();
    EXPECT_EQ(all, 27u) << "every sheet file once: the flags serve two surfaces";
    EXPECT_NE(w.resource_flag_surface(), w.three_d_flag_surface()) << "the drawing tells them apart";
    EXPECT_EQ(&w.resource_flag_surface()->pixels(), &w.three_d_flag_surface()->pixels());
    const SurfaceRef tile = w.tile_surface();

    w.refresh_surfaces();
    EXPECT_EQ(w.sheet_reads(), all);
    EXPECT_EQ(w.tile_surface(), tile);

    // Every surface lost with the display mode, then made again.
    w.release_surfaces();
    w.dd()->set_display_mode(800, 600, 32, 0, 0);
    make_display_surfaces();
    w.refresh_surfaces();
    EXPECT_EQ(w.sheet_reads(), all);
    EXPECT_FALSE(w.lost_surfaces());
    EXPECT_EQ(&w.tile_surface()->pixels(), &tile->pixels()) << "the same pixels in a new surface";
    w.map_surface()->blt_color_fill(std::nullopt, 0);
    EXPECT_EQ(w.map_surface()->blt_fast(0, 0, *w.tile_surface(), Rect{0, 0, 128, 64}, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(w.map_surface()->pixels().pixel(0, 0), 0u);
    EXPECT_EQ(w.map_surface()->pixels().pixel(2, 0), to_pixel(w.map_surface()->format(), ink_colour));

    // Lost surfaces restored.
    w.dd()->lose_surfaces();
    w.restore_lost_surfaces();
    EXPECT_EQ(w.sheet_reads(), all);
    EXPECT_FALSE(w.lost_surfaces());

    // A changed file is read again, and only it.
    write_sheet(w.folder / "Bitmaps" / "tile_sprites.bmp", 384, 128, key_colour);
    w.refresh_surfaces();
    EXPECT_EQ(w.sheet_reads(), all + 1);
    EXPECT_EQ(w.tile_sprite_array()->count(), 6);

    // A campaign's own copy is another sheet; the program's copy, no longer
    // shown, is not held besides it.
    write_sheet(w.folder / "Campaign" / "Bitmaps" / "counter_sprites.bmp", 384, 128, key_colour);
    w.custom["counter_sprites.bmp"] = "Campaign\\Bitmaps\\counter_sprites.bmp";
    const std::size_t live = w.dd()->live_surfaces();
    w.refresh_surfaces();
    EXPECT_EQ(w.sheet_reads(), all + 2);
    EXPECT_EQ(w.counter_sprite_array()->count(), 6);
    EXPECT_EQ(w.dd()->live_surfaces(), live);

    // Another depth: every sheet is read again in the display's format.
    w.release_surfaces();
    w.dd()->set_display_mode(800, 600, 16, 0, 0);
    make_display_surfaces();
    w.refresh_surfaces();
    EXPECT_EQ(w.sheet_reads(), 2 * all + 2);
    EXPECT_EQ(w.tile_surface()->format(), PixelFormat::rgb565);

    // Asked to forget them (the refresh-bitmaps command): read again.
    w.forget_sheets();
    w.refresh_surfaces();
    EXPECT_EQ(w.sheet_reads(), 3 * all + 2);
}

// Every window of the process shares the sheets read: a second window whose
// sheets are links to the first one's files reads none of them, and gets
// surfaces of its own over the same pixels, keyed and cut into cells as the
// first one's still are.
TEST(WindowSurfaces, EveryWindowSharesTheSheetsReadAndALinkIsTheFileItLeadsTo) {
    const auto make_display_surfaces = [](TestWindow& w) {
        w.initialize_primary_surface();
        w.initialize_buffer_surface();
        w.initialize_map_surface();
    };
    const auto keyed_copy_works = [](TestWindow& w) {
        w.map_surface()->blt_color_fill(std::nullopt, 0);
        EXPECT_EQ(w.map_surface()->blt_fast(0, 0, *w.tile_surface(), Rect{0, 0, 128, 64}, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT),
                  DD_OK);
        EXPECT_EQ(w.map_surface()->pixels().pixel(0, 0), 0u) << "the key colour is not copied";
        EXPECT_EQ(w.map_surface()->pixels().pixel(2, 0), to_pixel(w.map_surface()->format(), ink_colour));
    };
    TestWindow first(32, "_first");
    make_display_surfaces(first);
    first.refresh_surfaces();
    ASSERT_EQ(first.sheet_reads(), 27u);

    TestWindow second(32, "_second");
    for (const SheetFile& s : sheet_files) {
        const std::filesystem::path link = second.folder / "Bitmaps" / s.file;
        std::filesystem::remove(link);
        std::filesystem::create_symlink(first.folder / "Bitmaps" / s.file, link);
    }
    make_display_surfaces(second);
    second.refresh_surfaces();
    EXPECT_EQ(second.sheet_reads(), 0u);
    EXPECT_FALSE(second.lost_surfaces());
    EXPECT_NE(second.tile_surface(), first.tile_surface()) << "each window its own surface";
    EXPECT_EQ(&second.tile_surface()->pixels(), &first.tile_surface()->pixels()) << "over one picture";
    keyed_copy_works(second);
    keyed_copy_works(first);

    // A link pointed at another file is that file's sheet.
    write_sheet(second.folder / "Bitmaps" / "other_tiles.bmp", 384, 128, key_colour);
    std::filesystem::remove(second.folder / "Bitmaps" / "tile_sprites.bmp");
    std::filesystem::create_symlink(second.folder / "Bitmaps" / "other_tiles.bmp",
                                    second.folder / "Bitmaps" / "tile_sprites.bmp");
    second.refresh_surfaces();
    EXPECT_EQ(second.sheet_reads(), 1u);
    EXPECT_EQ(second.tile_sprite_array()->count(), 6);
    EXPECT_EQ(first.tile_sprite_array()->count(), 4) << "the first window keeps what it shows";
}

// The sheets decoded in the background before the first refresh are taken
// by it, unread; one whose file changed in the meantime is read from the
// file as it is now.
TEST(WindowSurfaces, SheetsDecodedInTheBackgroundAreTakenUnlessTheirFileChanged) {
    TestWindow w(32, "_prefetch");
    w.initialize_primary_surface();
    w.initialize_buffer_surface();
    w.initialize_map_surface();
    w.prefetch_sheets();
    write_sheet(w.folder / "Bitmaps" / "tile_sprites.bmp", 384, 128, key_colour);
    w.refresh_surfaces();
    EXPECT_EQ(w.sheet_reads(), 1u) << "only the changed file";
    EXPECT_EQ(w.tile_sprite_array()->count(), 6);
    EXPECT_FALSE(w.lost_surfaces());
    w.map_surface()->blt_color_fill(std::nullopt, 0);
    EXPECT_EQ(w.map_surface()->blt_fast(0, 0, *w.terrain_surface(), Rect{0, 0, 128, 64}, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT),
              DD_OK);
    EXPECT_EQ(w.map_surface()->pixels().pixel(0, 0), 0u) << "a taken sheet is keyed";
    EXPECT_EQ(w.map_surface()->pixels().pixel(2, 0), to_pixel(w.map_surface()->format(), ink_colour));
    EXPECT_TRUE(w.errors.empty());
}
