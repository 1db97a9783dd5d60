// The mini map of the largest campaign (512 by 256 tiles): the whole picture
// painted tile by tile, and a single tile's update.
#include <benchmark/benchmark.h>

#include <memory>

#include "../bench_size.hpp"
#include "model/records/campaign.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "platform/bmp.hpp"
#include "render/editor_view.hpp"
#include "render/sheet_layout.hpp"

using namespace platform;
using namespace render;
using namespace model;

namespace {

// Campaign size in tiles, scaled by bench_size.
const std::int32_t W = bench::bench_size(512), H = bench::bench_size(256);

// Only the tile map is filled here; every other layer stays empty.
Ref<CAMPAIGN> largest_campaign() {
    auto countries = ARRAY<Ref<COUNTRY>>::make(1, 65);
    for (std::int32_t id = 1; id <= 65; ++id) countries->put(COUNTRY::make(id, 0), id);
    auto om = [] { return MAP<Ref<GAME_OBJECT>>::make(W, H); };
    auto im = [] { return MAP<std::int32_t>::make(W, H); };
    auto c = CAMPAIGN::make(countries, om(), om(), om(), om(), om(), om(), om(), om(), om(), om(), om(),
                            MAP<Ref<MAP_TEXT>>::make(W, H), im(), im(), im(), im(), im(), im(),
                            MAP<Ref<PLAN_EVENT>>::make(W, H), MAP<Ref<LINKED_LIST<Ref<MAP_POSITION>>>>::make(W, H),
                            DATE::make(1939, 9, 1), DATE::make(1939, 9, 1), DATE::make(1945, 12, 31),
                            STRING_8::make("largest"), STRING_8::make(""), STRING_8::make(""), MAP_POSITION::make(0, 0));
    // Land of 65 controllers in bands, with seas between them.
    for (std::int32_t y = 0; y < H; ++y)
        for (std::int32_t x = 0; x < W; ++x) {
            auto t = make_ref<TILE>();
            // A 16 by 16 block is sea when its block coordinates sum to a multiple of 5, which
            // gives diagonal stripes: blocks (0,0) and (1,4) are sea.
            const bool sea = (x / 16 + y / 16) % 5 == 0;
            // Sea tiles get type 2. Land gets type 3 where x + y is a multiple of 7, and type 1
            // elsewhere.
            t->set_type_id(sea ? 2 : ((x + y) % 7 == 0 ? 3 : 1));
            // Sea has country 0, and land cycles through countries 1 to 65 in 8 by 8 blocks.
            t->set_country_id(sea ? 0 : 1 + (x / 8 + y / 8) % 65);
            // Control equals country, so no tile is held by a foreign country.
            t->set_control_id(t->country_id());
            c->tile_map()->put_at(t, x, y);
        }
    return c;
}

// The main window stand-in: a mini-tile sheet drawn in memory, a screen
// device context, the campaign; everything else answers "nothing".
class BenchView : public EditorView {
public:
    // A 64 by 64 buffer whose device context serves as client_dc and as the reference for
    // create_di_bitmap.
    BenchView() : screen_(DeviceContext::on_buffer(std::make_shared<PixelBuffer>(64, 64, PixelFormat::xrgb8888))) {
        campaign_ = largest_campaign();
        // Dereferenced without a check, so the layout must be registered under this name.
        const sheets::SheetLayout& layout = *sheets::find("mini_tile_sprites.bmp");
        Dib dib;
        dib.width = layout.width();
        dib.height = layout.height();
        dib.bits_per_pixel = 24;
        // Rows are pushed from y = 0 upward and each cell is painted one flat colour from n. Red
        // n*37 and green n*11 are cut to 8 bits, so cell 7 gets red 3 and green 77.
        for (std::int32_t y = 0; y < dib.height; ++y)
            for (std::int32_t x = 0; x < dib.width; ++x) {
                const std::int32_t n = (y / layout.cell_height) * layout.columns + x / layout.cell_width + 1;
                dib.pixels.push_back(colorref(static_cast<std::uint8_t>(n * 37), static_cast<std::uint8_t>(n * 11), 128));
            }
        // The mini-tile bitmap is made compatible with the screen DC and selected into a new
        // memory DC.
        mini_tile_dc_ = DeviceContext::create_compatible_dc(nullptr);
        mini_tile_bitmap_ = create_di_bitmap(*screen_, dib);
        mini_tile_dc_->select_bitmap(mini_tile_bitmap_);
        // Uses the layout's cell size, so sprite indices address the cells painted above.
        mini_tile_sprite_array_ = SPRITE_ARRAY::make(dib.width, dib.height, layout.cell_width, layout.cell_height);
        // Called last, once the mini-tile DC and its sprite array are in place.
        initialize_mini_map_dc();
    }

    std::int32_t map_width() const override { return W; }
    std::int32_t map_height() const override { return H; }
    std::int32_t map_offset_x() const override { return 0; }
    std::int32_t map_offset_y() const override { return 0; }
    std::int32_t border_style() const override { return 0; }
    PositionList* selection_list() const override { return nullptr; }
    std::int32_t land_counter_style() const override { return counter_style::full; }
    std::int32_t naval_counter_style() const override { return counter_style::full; }

protected:
    void set_map_offsets(std::int32_t, std::int32_t) override {}
    bool video_acceleration() const override { return true; }
    std::int32_t main_window_width() const override { return 1024; }
    std::int32_t main_window_height() const override { return 768; }
    // map_rect returns this same rectangle.
    Rect game_rect() const override { return {9, 45, 841, 621}; }
    bool initialized() const override { return true; }
    std::uintptr_t window_handle() const override { return 1; }
    std::string execution_path() const override { return "./"; }
    std::string bitmap_path(const std::string& name) const override { return "Bitmaps\\" + name; }
    bool menu_item_checked(int) const override { return false; }
    DeviceContext& client_dc() override { return *screen_; }
    void log_fatal_error(const std::string&, const std::string&, support::FailureKind) override {}
    void log_error(const std::string&, const std::string&) override {}
    bool window_visible() const override { return true; }
    bool die_error_raised() const override { return false; }
    Point last_map_position() const override { return {0, 0}; }
    Rect map_rect() const override { return game_rect(); }
    CAMPAIGN* campaign() const override { return campaign_.get(); }
    Point client_origin_on_screen() const override { return {0, 0}; }
    Rect current_sprite_box_rectangle() const override { return {870, 44, 1000, 136}; }
    Rect sprite_array_box_rectangle() const override { return {870, 172, 1000, 623}; }
    const GAME_LIST<Ref<GAME_OBJECT>>* current_sprite_data_list() const override { return nullptr; }
    bool main_window_has_focus() const override { return true; }
    void log_directx_failure(const std::string&, HRESULT) override {}
    engine::GAME* game() const override { return nullptr; }
    // Aborts the process, so any draw path that asks for localisation ends the run.
    const texts::LOCALIZATION_TEXT& localization() const override { std::abort(); }
    StatusBar* window_status_bar() const override { return nullptr; }
    ScrollBar* palette_scroll_bar() const override { return nullptr; }
    Point cursor_client_position() const override { return {0, 0}; }
    GAME_OBJECT* last_sprite_selected() const override { return nullptr; }
    ObjectMap* current_map() const override { return nullptr; }
    bool updating() const override { return false; }
    bool moving_object() const override { return false; }
    Window* map_window() const override { return nullptr; }

private:
    std::unique_ptr<DeviceContext> screen_;
    Ref<CAMPAIGN> campaign_;
};

void mini_map_of_the_largest_campaign(benchmark::State& state) {
    BenchView view;
    for (auto _ : state) {
        view.draw_map_on_mini_map_dc();
        // Reads one pixel of the result and passes it to DoNotOptimize, so the drawing counts as
        // used.
        benchmark::DoNotOptimize(view.mini_map_dc()->get_pixel(100, 100));
    }
    // One tile per map cell, 512 by 256 at full size.
    state.counters["tiles"] = W * H;
}
BENCHMARK(mini_map_of_the_largest_campaign)->Unit(benchmark::kMillisecond);

void one_tile_update(benchmark::State& state) {
    BenchView view;
    // The whole mini map is painted once, untimed, before the single-tile updates are timed.
    view.draw_map_on_mini_map_dc();
    const Ref<MAP_POSITION> p = MAP_POSITION::make(bench::bench_size(301), bench::bench_size(77));
    for (auto _ : state) view.draw_update_mini_map_dc(*p);
}
BENCHMARK(one_tile_update)->Unit(benchmark::kMicrosecond);

}  // namespace
