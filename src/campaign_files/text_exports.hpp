// Two plain-text exports for the campaign designer: the date of every turn
// from the campaign's date to the end of 1947 with the side that moves, and
// the tiles selected on the map. Both add their lines to the end of the file
// the user chooses.
#pragma once

#include <string>
#include <vector>

#include "campaign_files/context.hpp"
#include "model/records/campaign.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"

namespace campaign_files {

// The lines of the dates export, as "1939/9/1 AXIS": the campaign's date with
// the side to move, then one line per turn (both sides' turns when turns
// alternate, otherwise the turns of the side that opens every cycle) until
// the first date after 1947. Throws support::Failure, naming the cause, for a
// date that is no calendar date or a turn length of 0 or less, which would
// never reach the end.
std::vector<std::string> dates_lines(const model::CAMPAIGN& campaign);

// The lines of the map positions export, as "#MAP_POSITION= 12,7", in list order.
std::vector<std::string> map_positions_lines(const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& positions);

// Adds the lines, each ended by a line break, to the end of the file (made
// when missing). The whole file is written anew through a temporary file, so
// a failed write leaves it as it was. Throws support::Failure.
void append_lines_to_file(const std::string& file_name, const std::vector<std::string>& lines);

// Asks for a file ("DATES.txt" offered) and adds the dates to it. A failure
// is reported under "store_dates"; the campaign is never changed.
void store_dates(const CampaignFilesContext& context, const model::CAMPAIGN& campaign);

// When the tile layer is the one being edited and tiles are selected, asks
// for a file ("map_positions.txt" offered) and adds their positions to it. A
// failure is reported under "store_map_positions".
void store_map_positions(const CampaignFilesContext& context,
                         const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>& selection_list,
                         bool tile_layer_edited);

}  // namespace campaign_files
