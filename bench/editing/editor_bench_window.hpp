// The editor's window (headless, 1920 by 1080) with the largest campaign
// (bench/model/largest_campaign.hpp) opened from its file in a copy of the
// program folder, for the editing benchmarks.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "../model/largest_campaign.hpp"
#include "document/edit_repairs.hpp"
#include "editing/editor_main_window.hpp"
#include "model/deep.hpp"
#include "platform/codes.hpp"
#include "platform/headless_backend.hpp"
#include "store/files.hpp"
#include "texts/command_ids.hpp"

namespace editing_bench {

namespace fs = std::filesystem;
namespace cmd = texts::command;
using namespace model;

inline constexpr const char* editor_ini =
    "#ORIGINAL_SCREEN_WIDTH= 1920\r\n#ORIGINAL_SCREEN_HEIGHT= 1080\r\n#WINDOW_WIDTH= 1920\r\n"
    "#WINDOW_HEIGHT= 1080\r\n#FULL_SCREEN= 0\r\n#BIT_DEPTH= 32\r\n#VIDEO_ACCELERATION= 1\r\n#MINI_MAP= 1\r\n"
    "#GRID= 1\r\n#ALL_LAYERS= 1\r\n#NATIONAL_COLORS= 1\r\n#BORDERS= 1\r\n#BORDER_STYLE= 2\r\n#3D_UNITS= 1\r\n"
    "#LAND_COUNTER_STYLE= 1\r\n#NAVAL_COUNTER_STYLE= 2\r\n#INTERNATIONAL_DATE_FORMAT= 0\r\n#SHELL= xdg-open\r\n";

class BenchWindow : public editing::EditorMainWindow {
public:
    BenchWindow(std::string folder, platform::Display& display) : folder_(std::move(folder)), display_(display) {}
    std::string execution_path() const override { return folder_; }
    platform::Display& display() override { return display_; }
    // What the window keeps across a change of the map's size, and the
    // safety net of the pointer's handlers.
    using EditorMainWindow::fit_kept_state_to_map;
    using EditorMainWindow::refuse_off_map_selection;

private:
    std::string folder_;
    platform::Display& display_;
};

// The editor with the largest campaign opened from its file.
struct Editor {
    Editor() {
        folder = fs::temp_directory_path() / ("harkmoor_click_bench_" + std::to_string(::getpid()));
        const fs::path from = HARKMOOR_PROGRAM_FOLDER;
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            const fs::path to = folder / fs::relative(entry.path(), from);
            if (entry.is_directory()) fs::create_directories(to);
            else if (fs::relative(entry.path(), from).begin()->string() == "Bitmaps") fs::create_symlink(entry.path(), to);
            else fs::copy_file(entry.path(), to);
        }
        std::ofstream(folder / "editor.ini", std::ios::binary) << editor_ini;
        session->set_screen({1920, 1080}, 32);
        display.set_modes({{1920, 1080, 32}});
        window = std::make_unique<BenchWindow>(folder.string() + "/", display);
        window->make();
        // New ends in the map size dialog, left as it was.
        session->script_dialog([](platform::Dialog& d) { d.user_press_escape(); });
        window->on_menu_command(cmd::new_campaign);
        // Saved under its name first, for the campaign's folder of scripts;
        // then the largest campaign takes the file's place.
        const std::string file = (folder / "Campaigns" / "largest.cgn").string();
        session->answer_save_file(file);
        window->on_menu_command(cmd::save_as);
        if (!store::independent_store(*bench_campaign::campaign(), file)) throw std::runtime_error("not stored");
        session->answer_open_file(file);
        window->on_menu_command(cmd::open);
        if (!window->campaign() || window->campaign()->tile_map()->width() != bench_campaign::width)
            throw std::runtime_error("not opened");
        // The campaign as the repairs leave it: a click's repairs then change
        // only what the click concerns.
        document::run_repairs(campaign_files::EditKind::map_reshaped, window->commands().game(), true);
        window->show();
    }
    ~Editor() {
        window.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A tile of the view at (x, y) from its top left corner.
    platform::Point tile_point(std::int32_t x, std::int32_t y) {
        const platform::Rect area = window->map_rect();
        const std::int32_t ox = window->drawing()->map_offset_x(), oy = window->drawing()->map_offset_y();
        for (std::int32_t dy = -40; dy <= 40; dy += 4)
            for (std::int32_t dx = -60; dx <= 60; dx += 4) {
                const std::int32_t px = area.left + x * 64 + dx, py = area.top + y * 64 + dy;
                const auto at = window->drawing()->map_mouse_position(px, py);
                if (at && at->x() == ox + x && at->y() == oy + y && px > area.left && py > area.top) return {px, py};
            }
        throw std::runtime_error("no point over the tile");
    }
    void click(platform::Point p) {
        window->user_left_button_down(0, p);
        window->user_left_button_up(0, p);
    }
    // Two palette entries of the layer whose surface type is `type`.
    std::pair<Ref<GAME_OBJECT>, Ref<GAME_OBJECT>> two_of(const Ref<shell::SpriteDataList>& palette, std::int32_t type,
                                                       std::int32_t skip = 0) {
        Ref<GAME_OBJECT> first, second;
        for (const auto& e : *palette) {
            if (!e || e->type_id() != type) continue;
            if (skip-- > 0) continue;
            if (!first) first = deep_copy(e);
            else if (!second) second = deep_copy(e);
        }
        return {first, second};
    }

    platform::HeadlessSession session;
    platform::Display display{1920, 1080, 32};
    fs::path folder;
    std::unique_ptr<BenchWindow> window;
};

inline Editor& editor() {
    static Editor e;
    return e;
}

}  // namespace editing_bench
