// The window's map reshaping role for the dialog tests: it records what the
// dialogs ask, resizes the fixture's campaign through the real resize, and
// answers the checks and the store as the test sets them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "campaign_files/map_resize.hpp"
#include "fixture.hpp"

namespace dialogs_test {

class FakeReshaping : public dialogs::MapReshaping {
public:
    explicit FakeReshaping(FakeEditor& editor) : editor_(editor) {
        editor.context.reshaping = this;
        mini_bitmap->pixels().fill(mini_bitmap->pixels().bounds(), platform::to_pixel(platform::PixelFormat::xrgb8888,
                                                                                         mini_map_colour));
        mini_dc->select_bitmap(mini_bitmap);
    }

    bool resize_maps(std::int32_t width, std::int32_t height) override {
        calls.push_back("resize " + std::to_string(width) + " " + std::to_string(height));
        // New tiles are copies of a tile of the fixture (a copy of its
        // reference: the resize moves the map's cells).
        const Ref<GAME_OBJECT> prototype = editor_.engine.campaign->tile_map()->item_at(0, 0);
        campaign_files::resize_maps(*editor_.engine.game, width, height, prototype, {});
        return true;
    }
    bool campaign_file_writable() override {
        calls.push_back("writable");
        return writable;
    }
    bool ai_scripts_verified() override {
        calls.push_back("ai scripts");
        return ai_scripts_pass;
    }
    bool event_scripts_verified() override {
        calls.push_back("event scripts");
        return event_scripts_pass;
    }
    void shift_map(const campaign_files::MapShift& s) override {
        calls.push_back(std::string("shift ") + (s.axis == campaign_files::ShiftAxis::x ? "x " : "y ") +
                        std::to_string(s.shift) + " " + std::to_string(s.low) + " " + std::to_string(s.high));
    }
    bool store_campaign() override {
        calls.push_back("store");
        return true;
    }
    MiniMap mini_map() override { return {mini_dc.get(), mini_bitmap->width(), mini_bitmap->height()}; }
    void restore_lost_surfaces() override {
        calls.push_back("restore surfaces");
        lost = false;
    }
    void reset_map_surface_data() override { calls.push_back("redraw pictures"); }
    bool lost_surfaces() override { return lost; }
    bool cooperative_level_usable() override { return usable; }
    bool die_error_raised() const override { return false; }

    // The mini map: one colour that no mark of the preview has.
    static constexpr platform::COLORREF mini_map_colour = platform::colorref(0, 160, 0);
    std::shared_ptr<platform::Bitmap> mini_bitmap =
        std::make_shared<platform::Bitmap>(40, 20, platform::PixelFormat::xrgb8888);
    std::unique_ptr<platform::DeviceContext> mini_dc = platform::DeviceContext::create_compatible_dc(nullptr);

    bool writable = true, ai_scripts_pass = true, event_scripts_pass = true, lost = false, usable = true;
    std::vector<std::string> calls;

private:
    FakeEditor& editor_;
};

}  // namespace dialogs_test
