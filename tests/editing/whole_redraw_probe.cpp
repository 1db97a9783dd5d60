/*
 * Captures the map surface, the mini map's bitmap and the screen's map area as pixel copies,
 * redraws all three whole, captures them again and reports each picture whose pixels changed. The
 * whole redraw's pictures stay drawn afterwards. WholeRedrawProbe tallies each step per kind in
 * its reach table, counting it only when the step took effect, a drawing and campaign existed and
 * no picture differed.
 */
#include "whole_redraw_probe.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "editing/editor_main_window.hpp"
#include "editing/window_drawing.hpp"

namespace editing_test {

namespace {

struct Picture {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

// Copies the part of the buffer inside `wanted`, clipped to the buffer's bounds; a rectangle
// wholly outside gives an empty 0 by 0 picture.
Picture part_of(const platform::PixelBuffer& buffer, const platform::Rect& wanted) {
    const platform::Rect r = wanted.intersect(buffer.bounds());
    Picture p{r.width(), r.height(), {}};
    if (r.empty()) return {};
    p.pixels.reserve(static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()));
    // Each row is appended from its left to its right column, so the pixels end up row by row,
    // width times height of them.
    for (std::int32_t y = r.top; y < r.bottom; ++y) p.pixels.insert(p.pixels.end(), buffer.row(y) + r.left, buffer.row(y) + r.right);
    return p;
}

std::size_t differing(const Picture& a, const Picture& b) {
    // Pictures of different sizes count as the larger pixel count plus one, so the result stays
    // nonzero even when one is empty: 0 by 0 against 4 by 3 gives 13.
    if (a.width != b.width || a.height != b.height) return std::max(a.pixels.size(), b.pixels.size()) + 1;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

// The map surface, the mini map and the screen's map area (where
// `draw_map_to_screen` puts the view).
struct Pictures {
    Picture map, mini, screen;
};

Pictures pictures_of(editing::WindowDrawing& drawing, const platform::Rect& map_rect) {
    Pictures p;
    if (const auto& surface = drawing.map_surface()) p.map = part_of(surface->pixels(), surface->pixels().bounds());
    if (const auto& mini = drawing.mini_map_bitmap(); mini && mini->buffer())
        p.mini = part_of(*mini->buffer(), mini->buffer()->bounds());
    // The map area's rectangle is shifted by the primary-to-client offsets to find it on the
    // primary surface; width and height are taken absolute.
    if (const auto& primary = drawing.primary_surface())
        p.screen = part_of(primary->pixels(),
                           platform::Rect::from_size(drawing.primary_to_client_x() + map_rect.left,
                                                     drawing.primary_to_client_y() + map_rect.top,
                                                     std::abs(map_rect.width()), std::abs(map_rect.height())));
    return p;
}

}  // namespace

std::vector<PictureDifference> differences_from_whole_redraw(editing::EditorMainWindow& window) {
    editing::WindowDrawing* drawing = window.drawing();
    if (!drawing || !window.campaign()) return {};
    // Captured before any redraw, so it holds what the edit itself left.
    const Pictures drawn = pictures_of(*drawing, window.map_rect());
    // The map surface is composed first, then the mini map, then the map is put on the screen.
    drawing->draw_map_layers_on_map_surface();
    drawing->redraw_mini_map();
    drawing->draw_map_to_screen();
    const Pictures whole = pictures_of(*drawing, window.map_rect());
    std::vector<PictureDifference> out;
    // A surface that is absent leaves both of its captures empty and equal, so it reports nothing.
    for (const auto& [name, a, b] : {std::tuple{"map surface", &drawn.map, &whole.map}, {"mini map", &drawn.mini, &whole.mini},
                                     {"screen", &drawn.screen, &whole.screen}})
        if (const std::size_t n = differing(*a, *b)) out.push_back({name, n});
    return out;
}

std::string describe(const std::vector<PictureDifference>& differences) {
    std::string out;
    for (const PictureDifference& d : differences)
        out += (out.empty() ? "the " + d.picture + " differs from a whole redraw by " : ", the " + d.picture + " by ") +
               std::to_string(d.pixels) + " pixels";
    return out;
}

std::optional<std::string> WholeRedrawProbe::after_step(editing::EditorMainWindow& window, std::string_view kind,
                                                        bool took_effect) {
    // Checked before the redraw with the same condition under which differences_from_whole_redraw
    // returns nothing.
    const bool drawn = window.drawing() && window.campaign();
    const std::vector<PictureDifference> differences = differences_from_whole_redraw(window);
    reach_.add(kind, took_effect && drawn && differences.empty());
    if (differences.empty()) return std::nullopt;
    return describe(differences) + " (a step of kind " + std::string(kind) + ")";
}

}  // namespace editing_test
