/*
 * Implements the main window's drawing: it takes the display object from the window, binds a
 * device context to the screen buffer, and attaches to that buffer a change listener that calls
 * present(), which copies each changed rectangle into the client area. The drawing keeps almost no
 * state of its own; nearly every view question is forwarded to MAIN_WINDOW, while the game and
 * campaign are read from the document. initialize() must run before any drawing, because screen_
 * and client_dc_ are set there. The destructor detaches the listener before releasing the
 * surfaces, so no later buffer change reaches an object being destroyed. Mini-map redraws and
 * sheet switches take the window's current size and edit layer at each call.
 */
#include "editing/window_drawing.hpp"

#include "platform/codes.hpp"
#include "platform/system.hpp"
#include "support/failure.hpp"

namespace editing {

using namespace platform;

WindowDrawing::WindowDrawing(shell::MAIN_WINDOW& window, const document::Document& document)
    : window_(window), document_(document) {}

WindowDrawing::~WindowDrawing() {
    // The listener holds this, so it is removed before the surfaces go; screen_ is null when
    // initialize() never ran, and then there is nothing to detach.
    if (screen_) screen_->set_change_listener(nullptr);
    release_surfaces();
}

void WindowDrawing::initialize() {
    dd_ = window_.dd();
    // Nothing has been set up yet when this throws, so a window without a display object leaves
    // the drawing empty.
    if (!dd_) throw std::logic_error("the main window has no display object");
    screen_ = dd_->display().buffer();
    client_dc_ = DeviceContext::on_buffer(screen_);
    // From here on every change of the screen buffer is shown through present(); the captured this
    // is why the destructor detaches the listener.
    screen_->set_change_listener([this](const Rect& changed) { present(changed); });
    initialize_filled_tile_dc();
    initialize_mini_map_dc();
    initialize_primary_surface();
    initialize_buffer_surface();
    initialize_map_surface();
    // The sheets are decoded while the designer looks at the empty window:
    // the first New or Open then does not wait for tens of megabytes.
    prefetch_sheets();
}

void WindowDrawing::set_current_sheet(PaletteSheet sheet) {
    // Rows are indexed by the enum's value, so they follow PaletteSheet's order: none at 0 holds
    // nulls and clears the current sheet, tile is 1, and so on up to unit at 8. Example:
    // PaletteSheet::road has value 4 and picks road_surface_ and road_sprite_array_.
    const std::pair<SurfaceRef*, model::Ref<model::SPRITE_ARRAY>*> sheets[] = {
        {nullptr, nullptr},
        {&tile_surface_, &tile_sprite_array_},
        {&river_surface_, &river_sprite_array_},
        {&terrain_surface_, &terrain_sprite_array_},
        {&road_surface_, &road_sprite_array_},
        {&rail_surface_, &rail_sprite_array_},
        {&resource_surface_, &resource_sprite_array_},
        {&symbol_surface_, &symbol_sprite_array_},
        {&unit_surface_, &unit_sprite_array_},
    };
    const auto& [surface, array] = sheets[static_cast<std::size_t>(sheet)];
    current_sprite_surface_ = surface ? *surface : nullptr;
    current_sprite_array_ = array ? *array : nullptr;
}

void WindowDrawing::redraw_mini_map() {
    // Under guard, nothing is drawn without a campaign; the device context is made again when no
    // bitmap exists or its width or height differs from the mini map's pixel size, then the whole
    // map is painted.
    guard("redraw_mini_map", [&] {
        if (!campaign()) return;
        if (!mini_map_bitmap_ || mini_map_bitmap_->width() != mini_map_pixel_width() ||
            mini_map_bitmap_->height() != mini_map_pixel_height())
            initialize_mini_map_dc();
        draw_map_on_mini_map_dc();
        // A shown mini-map window shows the new picture, as after a redraw
        // of rows.
        if (platform::Window* window = map_window(); window && window->exists() && window->visible())
            window->invalidate(true);
    });
}

void WindowDrawing::redraw_mini_map_rows(std::int32_t top, std::int32_t bottom) {
    guard("redraw_mini_map", [&] {
        if (!campaign()) return;
        // A missing or resized bitmap cannot be patched row by row, so the context is made again
        // and the whole map painted; otherwise only the band of rows top to bottom is painted.
        if (!mini_map_bitmap_ || mini_map_bitmap_->width() != mini_map_pixel_width() ||
            mini_map_bitmap_->height() != mini_map_pixel_height()) {
            initialize_mini_map_dc();
            draw_map_on_mini_map_dc();
            return;
        }
        draw_update_mini_map_rows(top, bottom);
    });
}

void WindowDrawing::present(const Rect& changed) {
    if (!window_.exists()) return;
    // The change is clipped to both the client area and the buffer's bounds, so no pixel outside
    // either is read or shown.
    const Rect area = changed.intersect(window_.client_rect()).intersect(screen_->bounds());
    if (area.empty()) return;
    if (screen_->format() == PixelFormat::xrgb8888) {
        const PixelView whole = screen_->view();
        // For xrgb8888 the buffer's own pixels are shown in place: the view starts top rows times
        // the stride plus left in, keeping the whole stride so each row steps a full buffer row.
        // Example: stride 1024 and an area starting at (10, 20) start at 20 * 1024 + 10 = 20490
        // elements in.
        const PixelView part{whole.pixels + static_cast<std::ptrdiff_t>(area.top) * whole.stride + area.left, area.width(),
                             area.height(), whole.stride};
        window_.present_image(part, area.top_left());
    } else {
        // Other formats are converted into an RGB image of the changed area alone, then shown at
        // the same top-left corner.
        const RgbImage picture = to_rgb_image(*screen_, area);
        window_.present_image(picture.view(), area.top_left());
    }
}

// ---- The window's state --------------------------------------------------

std::int32_t WindowDrawing::map_width() const { return window_.map_width(); }
std::int32_t WindowDrawing::map_height() const { return window_.map_height(); }
std::int32_t WindowDrawing::map_offset_x() const { return window_.map_offset_x(); }
std::int32_t WindowDrawing::map_offset_y() const { return window_.map_offset_y(); }
std::int32_t WindowDrawing::border_style() const { return window_.border_style(); }
// The window's list as a raw pointer; null when the window has none.
render::PositionList* WindowDrawing::selection_list() const { return window_.selection_list().get(); }
std::int32_t WindowDrawing::land_counter_style() const { return window_.land_counter_style(); }
std::int32_t WindowDrawing::naval_counter_style() const { return window_.naval_counter_style(); }
void WindowDrawing::set_map_offsets(std::int32_t x, std::int32_t y) { window_.set_map_offsets(x, y); }

bool WindowDrawing::video_acceleration() const { return window_.video_acceleration(); }
std::int32_t WindowDrawing::main_window_width() const { return window_.main_window_width(); }
std::int32_t WindowDrawing::main_window_height() const { return window_.main_window_height(); }
Rect WindowDrawing::game_rect() const { return window_.game_rect(); }
Rect WindowDrawing::map_rect() const { return window_.map_rect(); }
bool WindowDrawing::initialized() const { return window_.initialized(); }
std::uintptr_t WindowDrawing::window_handle() const { return window_.item(); }
std::string WindowDrawing::execution_path() const { return window_.execution_path(); }

std::string WindowDrawing::bitmap_path(const std::string& file_name) const {
    // Falls back to "Bitmaps\\" followed by the file name when the window gives no path.
    return window_.bitmap_path(file_name).value_or("Bitmaps\\" + file_name);
}

bool WindowDrawing::menu_item_checked(int command_id) const { return window_.main_menu().is_checked(command_id); }
DeviceContext& WindowDrawing::client_dc() { return *client_dc_; }
bool WindowDrawing::window_visible() const { return window_.visible(); }
void WindowDrawing::erase_client_area() {
    // The background comes packed as 0xRRGGBB and is split into bytes for colorref. Example:
    // 0x336699 gives red 0x33, green 0x66 and blue 0x99.
    const std::uint32_t rgb = window_.background();
    client_dc().fill_rect(window_.client_rect(),
                          create_solid_brush(colorref((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
}
bool WindowDrawing::die_error_raised() const { return window_.die_error_raised(); }
Point WindowDrawing::last_map_position() const {
    // A window without a last map position answers (0, 0).
    if (const auto& p = window_.last_map_position()) return {p->x(), p->y()};
    return {0, 0};
}

// Asked on every drawing call: read the game's own hold rather than take a
// counted copy and let it go again each time.
model::CAMPAIGN* WindowDrawing::campaign() const {
    // No game in the document means no campaign, and null is returned.
    const engine::GAME* game = document_.game();
    return game ? game->campaign().get() : nullptr;
}
// Always (0, 0): screen and client coordinates of this drawing are the same.
Point WindowDrawing::client_origin_on_screen() const { return {0, 0}; }
Rect WindowDrawing::current_sprite_box_rectangle() const { return window_.current_sprite_box_rectangle(); }
Rect WindowDrawing::sprite_array_box_rectangle() const { return window_.sprite_array_box_rectangle(); }

const model::GAME_LIST<model::Ref<model::GAME_OBJECT>>* WindowDrawing::current_sprite_data_list() const {
    return window_.current_sprite_data_list().get();
}

bool WindowDrawing::main_window_has_focus() const { return window_.has_focus(); }

engine::GAME* WindowDrawing::game() const { return document_.game(); }
const texts::LOCALIZATION_TEXT& WindowDrawing::localization() const { return window_.texts(); }
// Null until the start-up made the bars.
StatusBar* WindowDrawing::window_status_bar() const {
    // dynamic_cast also gives null when the control found is of another type.
    return dynamic_cast<StatusBar*>(window_.find_control(shell::COMPOSITE_EDITOR_WINDOW::status_bar_id));
}
ScrollBar* WindowDrawing::palette_scroll_bar() const {
    return dynamic_cast<ScrollBar*>(window_.find_control(shell::COMPOSITE_EDITOR_WINDOW::scroll_bar_id));
}
// The cursor's screen position is converted into the main window's client coordinates.
Point WindowDrawing::cursor_client_position() const { return window_.screen_to_client(cursor_position()); }
model::GAME_OBJECT* WindowDrawing::last_sprite_selected() const { return window_.last_sprite_selected().get(); }
render::ObjectMap* WindowDrawing::current_map() const { return window_.current_map().get(); }
bool WindowDrawing::updating() const { return window_.updating(); }
bool WindowDrawing::moving_object() const { return window_.moving_object(); }
// The mini-map window is not part of the editor yet.
Window* WindowDrawing::map_window() const { return map_window_ ? map_window_() : nullptr; }

// ---- Failures --------------------------------------------------------------

void WindowDrawing::log_fatal_error(const std::string& routine, const std::string& text, support::FailureKind kind) {
    // Every failure of the drawing is handed to the main window's log; the drawing records none
    // itself.
    window_.log_fatal_error(routine, text, kind);
}

void WindowDrawing::log_error(const std::string& routine, const std::string& text) { window_.log_error(routine, text); }

void WindowDrawing::log_directx_failure(const std::string& routine, HRESULT code) {
    window_.log_directx_failure(routine, code);
}

}  // namespace editing
