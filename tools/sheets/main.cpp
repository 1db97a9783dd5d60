// Writes every sprite sheet of the program folder: harkmoor-sheets <folder>.
// The pictures are drawn here from the cell layout of render/sheet_layout.hpp.
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "platform/bmp.hpp"
#include "sheets/sheets.hpp"

// Exit codes: 2 for a wrong argument count, 1 when the folder cannot be made or any sheet fails, 0
// when every sheet of render::sheets::all was written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: harkmoor-sheets <Bitmaps folder>\n";
        return 2;
    }
    using namespace sheets;
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and an existing
    // folder is not an error, so a second run into the same folder goes on.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << "Cannot create " << folder << ": " << ec.message() << "\n";
        return 1;
    }
    // Sheets drawn from another keep its picture in this run.
    std::map<std::string, Canvas> drawn;
    // Paints a sheet on the first request for its name and returns the stored picture after that.
    // References into a std::map stay valid when later entries are added, so the returned
    // reference may be used after other sheets are cached. For example, resource_sprites.bmp,
    // light_resource_sprites.bmp and resource_silhouettes_sprites.bmp all go through get with the
    // same name, so resource_sheet runs once for the three.
    auto get = [&](const std::string& name, const std::function<Canvas()>& paint) -> const Canvas& {
        auto found = drawn.find(name);
        if (found == drawn.end()) found = drawn.emplace(name, paint()).first;
        return found->second;
    };
    // Keys must match the file names in render::sheets::all exactly: a listed sheet with no entry
    // stops the run, and an entry with no listed sheet is never called. Plain entries paint a
    // fresh picture. Lambda entries either return a copy of a cached base sheet or derive a
    // lightened, silhouetted or mirrored picture from it. The order of render::sheets::all decides
    // which entry paints a base sheet first, but not the result.
    const std::map<std::string, std::function<Canvas()>> painters = {
        {"activation_sprites.bmp", activation_sheet},
        {"border_sprites.bmp", border_sheet},
        {"carrier_mode_sprites.bmp", carrier_mode_sheet},
        {"carrier_strength_sprites.bmp", carrier_strength_sheet},
        {"counter_sprites.bmp", counter_sheet},
        {"explosion_sprites.bmp", explosion_sheet},
        {"filled_tile.bmp", filled_tile_sheet},
        {"flag_sprites.bmp", flag_sheet},
        {"flag_sprites_mirrored.bmp", [&] { return get("flag_sprites.bmp", flag_sheet).mirrored(); }},
        {"light_resource_sprites.bmp", [&] { return lightened(get("resource_sprites.bmp", resource_sheet)); }},
        {"light_river_sprites.bmp", [&] { return lightened(get("river_sprites.bmp", river_sheet)); }},
        {"light_terrain_sprites.bmp", [&] { return lightened(get("terrain_sprites.bmp", terrain_sheet)); }},
        {"light_tile_sprites.bmp", [&] { return lightened(get("tile_sprites.bmp", tile_sheet)); }},
        {"light_weather_border_sprites.bmp", [&] { return lightened(get("weather_border_sprites.bmp", weather_border_sheet)); }},
        {"military_flag_sprites.bmp", military_flag_sheet},
        {"mini_tile_sprites.bmp", mini_tile_sheet},
        {"mode_sprites.bmp", mode_sheet},
        {"national_tile_sprites.bmp", national_tile_sheet},
        {"rail_sprites.bmp", rail_sheet},
        {"resource_level_sprites.bmp", resource_level_sheet},
        {"resource_silhouettes_sprites.bmp", [&] { return silhouette(get("resource_sprites.bmp", resource_sheet)); }},
        {"resource_sprites.bmp", [&] { return get("resource_sprites.bmp", resource_sheet); }},
        {"resource_strength_sprites.bmp", resource_strength_sheet},
        {"river_sprites.bmp", [&] { return get("river_sprites.bmp", river_sheet); }},
        {"road_sprites.bmp", road_sheet},
        {"selection_sprites.bmp", selection_sheet},
        {"strength_sprites.bmp", strength_sheet},
        {"strength_values_sprites.bmp", strength_values_sheet},
        {"terrain_sprites.bmp", [&] { return get("terrain_sprites.bmp", terrain_sheet); }},
        {"storm_sprites.bmp", storm_sheet},
        {"symbol_sprites.bmp", symbol_sheet},
        {"tile_outline.bmp", tile_outline_sheet},
        {"tile_sprites.bmp", [&] { return get("tile_sprites.bmp", tile_sheet); }},
        {"unit_level_sprites.bmp", unit_level_sheet},
        {"unit_silhouettes_sprites_3d.bmp", [&] { return silhouette(get("unit_sprites_3d.bmp", unit_3d_sheet)); }},
        {"unit_silhouettes_sprites_3d_mirrored.bmp", [&] { return silhouette(get("unit_sprites_3d.bmp", unit_3d_sheet)).mirrored(); }},
        {"unit_silhouettes_sprites_military.bmp", [&] { return silhouette(get("unit_sprites_military.bmp", unit_military_sheet)); }},
        {"unit_sprites_3d.bmp", [&] { return get("unit_sprites_3d.bmp", unit_3d_sheet); }},
        {"unit_sprites_3d_mirrored.bmp", [&] { return get("unit_sprites_3d.bmp", unit_3d_sheet).mirrored(); }},
        {"unit_sprites_military.bmp", [&] { return get("unit_sprites_military.bmp", unit_military_sheet); }},
        {"weather_border_sprites.bmp", [&] { return get("weather_border_sprites.bmp", weather_border_sheet); }},
        {"yellow_tile_outline.bmp", yellow_tile_outline_sheet},
    };
    try {
        // Every sheet is painted, size-checked and written before the next one starts, so a
        // failure leaves the sheets written before it on disk.
        for (const auto& sheet : render::sheets::all) {
            const std::string name(sheet.file);
            const auto painter = painters.find(name);
            if (painter == painters.end()) throw std::runtime_error("no painter for " + name);
            const Canvas picture = painter->second();
            // The size must equal the layout's exactly, so a painter that draws on a canvas of its
            // own size, such as the outline sheets, still has to agree with
            // render/sheet_layout.hpp.
            if (picture.width() != sheet.width() || picture.height() != sheet.height())
                throw std::runtime_error(name + " was drawn at the wrong size");
            platform::write_bmp((folder / name).string(), picture.dib());
        }
    } catch (const std::exception& e) {
        std::cerr << "harkmoor-sheets: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
