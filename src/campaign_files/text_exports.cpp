/*
 * Builds and writes two text exports. dates_lines steps turn by turn from the campaign date,
 * taking each turn's length from the economy (by season when it is seasonal), and
 * map_positions_lines formats a selection; append_lines_to_file puts either after a file's present
 * bytes. The store functions ask the host for a file in the execution path, show the wait cursor
 * for the work, and run it under guarded, so a failure is reported under their name instead of
 * thrown.
 */
#include "campaign_files/text_exports.hpp"

#include <chrono>

#include "campaign_files/campaign_folders.hpp"
#include "support/failure.hpp"
#include "support/files.hpp"

namespace campaign_files {

namespace {

namespace chrono = std::chrono;

// Fields are unpadded: 1 September 1939 with axis set gives "1939/9/1 AXIS".
std::string date_line(const chrono::year_month_day& date, bool axis) {
    return std::to_string(static_cast<int>(date.year())) + "/" +
           std::to_string(static_cast<unsigned>(date.month())) + "/" +
           std::to_string(static_cast<unsigned>(date.day())) + (axis ? " AXIS" : " ALLIED");
}

// The turn length on a date: the same all year, or the length of the date's season.
std::int32_t turn_length(const model::ECONOMY& economy, const chrono::year_month_day& date, std::string& name) {
    if (!economy.seasonal()) {
        name = "turn length";
        return economy.turn_length();
    }
    // Seasons 1 to 3 pick spring, summer and fall; any other answer gives the winter length.
    switch (model::CAMPAIGN::season_of(static_cast<std::int32_t>(static_cast<unsigned>(date.month())),
                                       static_cast<std::int32_t>(static_cast<unsigned>(date.day())))) {
        case 1: name = "spring turn length"; return economy.spring_length();
        case 2: name = "summer turn length"; return economy.summer_length();
        case 3: name = "fall turn length"; return economy.fall_length();
        default: name = "winter turn length"; return economy.winter_length();
    }
}

SaveFileRequest text_file_request(const CampaignFilesContext& context, const char* initial_name) {
    return {initial_name, "(*.txt)", "*.txt", "txt", context.folders.execution_path(), true};
}

}  // namespace

std::vector<std::string> dates_lines(const model::CAMPAIGN& campaign) {
    const auto& date = campaign.date();
    const auto& economy = campaign.economy();
    if (!date || !economy) throw support::Failure("The campaign has no date or no economy");
    chrono::year_month_day d{chrono::year(date->year()), chrono::month(static_cast<unsigned>(date->month())),
                             chrono::day(static_cast<unsigned>(date->day()))};
    // Values below 1 are refused on their own, since a negative month or day turned unsigned need
    // not make ok() false.
    if (date->month() < 1 || date->day() < 1 || !d.ok())
        throw support::Failure("The campaign date " + std::to_string(date->year()) + "/" +
                             std::to_string(date->month()) + "/" + std::to_string(date->day()) +
                             " is not a calendar date");

    bool axis = campaign.axis_turn();
    // The side that moves first in every cycle.
    const bool opener = campaign.axis_started();
    chrono::sys_days day(d);
    const chrono::sys_days end_of_1947(chrono::year(1947) / 12 / 31);
    std::vector<std::string> lines{date_line(d, axis)};
    // The side flips before each turn. With the Axis to move, the Axis opening and no alternation,
    // the first pass (Allied) lists nothing and the second adds one length and lists an AXIS date,
    // so only the opener's turns appear, each one length apart.
    for (;;) {
        axis = !axis;
        // The end is tested before stepping, so the last line is the first turn date after 1947.
        if (day > end_of_1947) break;
        std::string name;
        const std::int32_t length = turn_length(*economy, chrono::year_month_day(day), name);
        if (length <= 0)
            throw support::Failure("The " + name + " is " + std::to_string(length) +
                                 " days: the dates of the turns cannot be listed");
        if (economy->alternate() || axis == opener) {
            day += chrono::days(length);
            lines.push_back(date_line(chrono::year_month_day(day), axis));
        }
    }
    return lines;
}

std::vector<std::string> map_positions_lines(const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& positions) {
    std::vector<std::string> lines;
    for (std::int32_t i = 1; i <= positions.count(); ++i) {
        const auto& p = positions.i_th(i);
        lines.push_back("#MAP_POSITION= " + std::to_string(p->x()) + "," + std::to_string(p->y()));
    }
    return lines;
}

void append_lines_to_file(const std::string& file_name, const std::vector<std::string>& lines) {
    // A missing file starts empty; nothing is put between its old last byte and the first new
    // line.
    std::string bytes = file_exists(file_name) ? support::read_file_bytes(file_name) : std::string();
    for (const std::string& line : lines) bytes += line + "\r\n";
    support::write_file_replacing(file_name, bytes);
}

void store_dates(const CampaignFilesContext& context, const model::CAMPAIGN& campaign) {
    const auto file_name = context.host.save_file_name(text_file_request(context, "DATES.txt"));
    // A cancelled choice returns before the cursor changes.
    if (!file_name) return;
    context.host.change_cursot_to_wait();
    guarded(context.log, "store_dates", [&] { append_lines_to_file(*file_name, dates_lines(campaign)); });
    context.host.change_cursor_to_default();
}

void store_map_positions(const CampaignFilesContext& context,
                         const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection_list,
                         bool tile_layer_edited) {
    // Either condition failing returns before any file is asked for.
    if (!tile_layer_edited || selection_list.is_empty()) return;
    const auto file_name = context.host.save_file_name(text_file_request(context, "map_positions.txt"));
    if (!file_name) return;
    context.host.change_cursot_to_wait();
    context.host.set_status_text(context.texts.localized_text("#EXPORT_MAP_POSITIONS=") + "...");
    context.host.delay(500);
    guarded(context.log, "store_map_positions",
            [&] { append_lines_to_file(*file_name, map_positions_lines(selection_list)); });
    context.host.change_cursor_to_default();
}

}  // namespace campaign_files
