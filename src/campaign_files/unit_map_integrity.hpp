// The unit map's repair: units that may not stand where they are go, units
// of aligned countries get their controller and (minors) their counter
// block, the initial-unit lists follow the map, land units take the control
// of enemy tiles, and the recorded initial units of inactive minors are put
// back (pass 2).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/game.hpp"
#include "model/journal.hpp"
#include "model/records/campaign.hpp"
#include "model/records/data_map_entry.hpp"

namespace campaign_files {

// Runs over the engine's campaign. Country 0 (the sea) has no record: a rule
// that would read it is skipped. A unit whose own country has no record is
// removed.
void verify_integrity_of_unit_map(engine::GAME& game, std::int32_t map_width, std::int32_t map_height);
// The same repair as the repair table runs it: the same result, but while
// the campaign's journal can tell what was touched since the last run (kept
// in the game), pass 1 looks again only at the cells touched since, at the
// cells of units and tiles changed in place and at the cells of the
// initial-unit entries that came or went, and at every cell of a tile
// lying on several cells one of which it looks at; pass 2 walks only
// the lists of the minors those reach. The script stamps, the other layers
// and the centre lists, which it never reads, may change. Anything it cannot place (a
// country record, a terrain or resource changed in place, a map replaced, the
// map size) walks the whole map; the run keeps which way it went and why
// (follow_path.hpp).
// A unit put on a cell, or an initial-unit entry put in a list, and taken
// off again between two runs, and written meanwhile, walks whole too: the
// journal names the record but not where it was, and a touched record that
// stands on no cell and in no list the last run saw may as well be one
// every cell reads (a country record, a part of a unit or of a country).
// Telling them apart would mean reading a record that may be gone; the
// whole walk is the answer for an edit that rare.
void repair_unit_map(engine::GAME& game, std::int32_t map_width, std::int32_t map_height);

// Where the records an edit touched lie, as the run of `repair_unit_map`
// that followed the edit left its index of the units and lists. Both answer
// nothing unless that run began at or after `since` (taken as the edit's
// repairs began) and kept its index: a unit that stood elsewhere before the
// run began is known only from then on, and one that pass 2 put back during
// the run is on a cell the run touched.
// The cell (x, y) a unit object stands on, when the unit map still holds it
// there. Costs one look-up.
std::optional<std::pair<std::int32_t, std::int32_t>> unit_standing_cell(
    engine::GAME& game, const model::ChangeJournal::TouchPoint& since, const model::Object* unit);
// Whether the object is a country's initial-unit list or one of its entries
// (a unit an entry holds may also be drawn, as a transport's load: it is
// not answered for).
bool initial_unit_record(engine::GAME& game, const model::ChangeJournal::TouchPoint& since,
                         const model::Object* object);

// Whether the country's initial-unit list holds an entry at the entry's
// position whose unit equals the entry's field by field, through everything
// it refers to (two absent units are equal).
bool has_initial_unit(const model::CAMPAIGN& campaign, std::int32_t country_id, const model::DATA_MAP_ENTRY& entry);

// Empties the initial-unit list of every country.
void wipe_out_initial_units(model::CAMPAIGN& campaign);

}  // namespace campaign_files
