#include "editing/map_index_import.hpp"

#include <charconv>
#include <optional>

#include "campaign_files/map_resize.hpp"
#include "campaign_files/map_repairs.hpp"
#include "document/draw_branches.hpp"
#include "model/deep.hpp"
#include "platform/codes.hpp"
#include "platform/talv_delay.hpp"
#include "support/files.hpp"
#include "support/text.hpp"
#include "texts/command_ids.hpp"

namespace editing {

namespace {

std::optional<std::int32_t> whole_number(std::string_view line) {
    line = support::trim(line);
    if (!line.empty() && line.front() == '+') line.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (line.empty() || error != std::errc() || end != line.data() + line.size() || value < INT32_MIN ||
        value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string range_text(std::int32_t low, std::int32_t high) {
    return std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

std::variant<MapIndexes, std::string> read_map_indexes(std::string_view text, std::int32_t tile_count) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        lines.push_back(text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    while (!lines.empty() && support::trim(lines.back()).empty()) lines.pop_back();

    std::vector<std::int32_t> numbers;
    numbers.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::int32_t> n = whole_number(lines[i]);
        if (!n)
            return "line " + std::to_string(i + 1) + " holds \"" + std::string(support::trim(lines[i])) +
                   "\", which is no whole number";
        numbers.push_back(*n);
    }
    if (numbers.size() < 2) return std::string("the file does not give the width and the height of the map");
    MapIndexes map;
    map.width = numbers[0];
    map.height = numbers[1];
    using campaign_files::max_map_height, campaign_files::max_map_width, campaign_files::min_map_height,
        campaign_files::min_map_width;
    if (map.width < min_map_width || map.width > max_map_width)
        return "the width " + std::to_string(map.width) + " is not within " + range_text(min_map_width, max_map_width);
    if (map.height < min_map_height || map.height > max_map_height)
        return "the height " + std::to_string(map.height) + " is not within " +
               range_text(min_map_height, max_map_height);
    const std::size_t needed = static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
    if (numbers.size() - 2 != needed)
        return "the file holds " + std::to_string(numbers.size() - 2) + " tile indexes, and a map of " +
               std::to_string(map.width) + " by " + std::to_string(map.height) + " needs " + std::to_string(needed);
    for (std::size_t i = 2; i < numbers.size(); ++i)
        if (numbers[i] < 1 || numbers[i] > tile_count)
            return "line " + std::to_string(i + 1) + " holds the tile index " + std::to_string(numbers[i]) +
                   ", which is not within " + range_text(1, tile_count);
    map.indexes.assign(numbers.begin() + 2, numbers.end());
    return map;
}

void MapIndexImport::load_map_indexes() {
    shell::guarded(*frame_.services(), "load_map_indexes", [&] {
        namespace c = texts::command;
        engine::GAME* game = commands_.game();
        if (!map_.checked(c::edit_tile_layer) || !game || !tiles_) return;
        const std::optional<std::string> file =
            prompts_.open_file_name({"", "(*.txt)", "*.txt", "", frame_.services()->execution_path()});
        if (!file) return;
        prompts_.change_cursot_to_wait();
        prompts_.set_status_text(prompts_.localized_text("#IMPORT_MAP_INDEXES=") + "...");
        platform::TALV_DELAY::delay(500);
        // A file gone since it was chosen is passed over in silence.
        std::optional<std::string> text;
        try {
            text = support::read_file_bytes(*file);
        } catch (const support::Failure&) {
        }
        if (text) {
            const auto read = read_map_indexes(*text, tiles_->count());
            if (const auto* refused = std::get_if<std::string>(&read)) {
                prompts_.change_cursor_to_default();
                prompts_.message_box(prompts_.localized_text("#WARNING=") + ":  " +
                                         prompts_.localized_text("#IMPORT_MAP_INDEXES=") + ": " + *refused + ".\t",
                                     prompts_.localized_text("#EDITOR_TITLE="),
                                     platform::box_style::ok | platform::box_style::icon_exclamation);
            } else {
                import_map_indexes(std::get<MapIndexes>(read));
            }
        }
        prompts_.change_cursor_to_default();
    });
}

// The checked map becomes the tile layer, as one undo step: the map takes
// its size, every tile a copy of its palette entry, the other layers are
// repaired to fit, and the scripts that depend on what changed are marked
// for checking again.
void MapIndexImport::import_map_indexes(const MapIndexes& map) {
    engine::GAME& game = *commands_.game();
    // Every tile is replaced, its owner with it: a selection of the old
    // tiles names none of the new ones.
    if (PositionList* selection = map_.selection_list()) selection->wipe_out();
    commands_.document().begin_edit();
    map_commands_.resize_maps(map.width, map.height);
    viewport_.reset_view();
    mini_map_.reset_map_surface_data();
    if (drawing_) drawing_->draw_map_to_screen();

    model::CAMPAIGN& campaign = *game.campaign();
    auto& tiles = *campaign.tile_map();
    const auto& palette = *tiles_;
    const std::int32_t width = viewport_.map_width();
    const std::int32_t height = viewport_.map_height();
    std::size_t i = 0;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            tiles.put_at(model::deep_copy(palette.i_th(map.indexes[i++])), x, y);

    // What the repairs change of the imported tiles, the terrain and the
    // resources decides the scripts to check again, as for a removal.
    document::MapChanges changes(commands_.campaign());
    state_.set_current_map(campaign.tile_map());
    commands_.document().repair({campaign_files::EditKind::map_index_import, false});
    document::reset_script_stamps(document::stamp_rows::removal(), changes, campaign);

    // The map and the mini map show the imported tiles as the repairs left
    // them, not the blank map of the resize (a shown mini-map window took
    // the new size with the window's).
    mini_map_.reset_map_surface_data();
    if (drawing_) drawing_->draw_map_to_screen();
    commands_.document().commit_edit();
}

}  // namespace editing
