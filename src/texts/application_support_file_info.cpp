/*
 * Lists the 98 files, relative to a program folder, that must be present before the editor runs,
 * and checks them in list order. files and support_file_list hand out the same static array.
 * support_files_verified joins the folder to each entry, asks n about it, and on the first refusal
 * records a message and stops. Only entries before first_library are checked, so the five library
 * names at the end are listed but never put to n.
 */
#include "texts/application_support_file_info.hpp"

#include <algorithm>

#include "platform/companion_library.hpp"
#include "support/files.hpp"

namespace texts {

namespace {

// The 98 must match the number of entries and the size in the header's declarations. More entries
// fail to compile; fewer leave empty names at the end. The sprite sheets must stay first and 42 in
// number, to match sprite_sheet_count, and the libraries must stay last.
constexpr std::array<std::string_view, 98> list = {
    // sprite sheets (42)
    "Bitmaps\\activation_sprites.bmp",
    "Bitmaps\\border_sprites.bmp",
    "Bitmaps\\carrier_mode_sprites.bmp",
    "Bitmaps\\carrier_strength_sprites.bmp",
    "Bitmaps\\counter_sprites.bmp",
    "Bitmaps\\explosion_sprites.bmp",
    "Bitmaps\\filled_tile.bmp",
    "Bitmaps\\flag_sprites.bmp",
    "Bitmaps\\flag_sprites_mirrored.bmp",
    "Bitmaps\\light_resource_sprites.bmp",
    "Bitmaps\\light_river_sprites.bmp",
    "Bitmaps\\light_terrain_sprites.bmp",
    "Bitmaps\\light_tile_sprites.bmp",
    "Bitmaps\\light_weather_border_sprites.bmp",
    "Bitmaps\\military_flag_sprites.bmp",
    "Bitmaps\\mini_tile_sprites.bmp",
    "Bitmaps\\mode_sprites.bmp",
    "Bitmaps\\national_tile_sprites.bmp",
    "Bitmaps\\rail_sprites.bmp",
    "Bitmaps\\resource_level_sprites.bmp",
    "Bitmaps\\resource_silhouettes_sprites.bmp",
    "Bitmaps\\resource_sprites.bmp",
    "Bitmaps\\resource_strength_sprites.bmp",
    "Bitmaps\\river_sprites.bmp",
    "Bitmaps\\road_sprites.bmp",
    "Bitmaps\\selection_sprites.bmp",
    "Bitmaps\\strength_sprites.bmp",
    "Bitmaps\\strength_values_sprites.bmp",
    "Bitmaps\\terrain_sprites.bmp",
    "Bitmaps\\storm_sprites.bmp",
    "Bitmaps\\symbol_sprites.bmp",
    "Bitmaps\\tile_outline.bmp",
    "Bitmaps\\tile_sprites.bmp",
    "Bitmaps\\unit_level_sprites.bmp",
    "Bitmaps\\unit_silhouettes_sprites_3d.bmp",
    "Bitmaps\\unit_silhouettes_sprites_3d_mirrored.bmp",
    "Bitmaps\\unit_silhouettes_sprites_military.bmp",
    "Bitmaps\\unit_sprites_3d.bmp",
    "Bitmaps\\unit_sprites_3d_mirrored.bmp",
    "Bitmaps\\unit_sprites_military.bmp",
    "Bitmaps\\weather_border_sprites.bmp",
    "Bitmaps\\yellow_tile_outline.bmp",
    // sprite data lists (8)
    "Snf\\rail.snf",
    "Snf\\road.snf",
    "Snf\\resource.snf",
    "Snf\\river.snf",
    "Snf\\symbol.snf",
    "Snf\\terrain.snf",
    "Snf\\tile.snf",
    "Snf\\unit.snf",
    // default rule tables (11)
    "Inf\\build.inf",
    "Inf\\combat.inf",
    "Inf\\cost.inf",
    "Inf\\damage.inf",
    "Inf\\delay.inf",
    "Inf\\movement.inf",
    "Inf\\reinforce.inf",
    "Inf\\resource.inf",
    "Inf\\target.inf",
    "Inf\\terrain.inf",
    "Inf\\upgrade.inf",
    // texts (1)
    "localization.txt",
    // event script templates (19)
    "Templates\\Events\\convoy.txt",
    "Templates\\Events\\resource.txt",
    "Templates\\Events\\supply.txt",
    "Templates\\Events\\strength.txt",
    "Templates\\Events\\unit.txt",
    "Templates\\Events\\free_unit.txt",
    "Templates\\Events\\partisan.txt",
    "Templates\\Events\\territory.txt",
    "Templates\\Events\\annexation.txt",
    "Templates\\Events\\surrender_1.txt",
    "Templates\\Events\\surrender_2.txt",
    "Templates\\Events\\war_entry.txt",
    "Templates\\Events\\mobilization_1.txt",
    "Templates\\Events\\mobilization_2.txt",
    "Templates\\Events\\mobilization_3.txt",
    "Templates\\Events\\loop.txt",
    "Templates\\Events\\victory.txt",
    "Templates\\Events\\popup.txt",
    "Templates\\Events\\decision.txt",
    // AI script templates (11)
    "Templates\\AI\\garrison.txt",
    "Templates\\AI\\fortification.txt",
    "Templates\\AI\\offensive.txt",
    "Templates\\AI\\amphibious.txt",
    "Templates\\AI\\transport.txt",
    "Templates\\AI\\amphibious_minor.txt",
    "Templates\\AI\\transport_minor.txt",
    "Templates\\AI\\fleet.txt",
    "Templates\\AI\\diplomacy.txt",
    "Templates\\AI\\purchase.txt",
    "Templates\\AI\\research.txt",
    // settings (1)
    "editor.ini",
    // libraries (5): parts of the platform here
    "dx7vb.dll",
    "msvcr71.dll",
    "msvcr90.dll",
    "qx7lib.dll",
    "zlib1.dll",
};

// Index of the first library entry: 42 sprite sheets + 8 data lists + 11 rule tables + 1 text + 19
// event and 11 AI templates + 1 settings file = 93, so indexes 93 to 97 are the libraries. Adding
// or removing an entry before them must change this value.
constexpr std::size_t first_library = 93;

}  // namespace

const std::array<std::string_view, 98>& APPLICATION_SUPPORT_FILE_INFO::files() { return list; }

// Virtual, so a subclass can override it and answer for each path in place of platform::n.
bool APPLICATION_SUPPORT_FILE_INFO::n(const std::string& full_path) { return platform::n(full_path); }

bool APPLICATION_SUPPORT_FILE_INFO::support_files_verified(const std::string& folder) {
    for (std::size_t i = 0; i < first_library; ++i) {
        // The folder is joined with no separator in between, so it must already end in one. n gets
        // the backslash form as listed; only the message is turned into a host path.
        const std::string full_path = folder + std::string(list[i]);
        if (!n(full_path)) {
            // The message names the file where the user looks for it.
            set_last_support_file_error_string("Could not find " + support::host_path(full_path));
            // Stops at the first refusal, so the message names just that file and later entries
            // are not asked; on success the error string is left as it was.
            return false;
        }
    }
    return true;
}

}  // namespace texts
