// Which way each repair that follows the change journal took on its last
// run: the cells touched since the run before, or the whole map, and then
// why. Kept in the game beside the repairs' own work, so that the tests that
// hold a followed run against a whole one, and the benchmarks, can tell that
// an edit meant to be followed was followed.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/game.hpp"

namespace campaign_files {

// The repairs that follow the journal.
enum class Follower : std::uint8_t {
    unit_map,
    mirror_status,
    river_map,
    terrain_map,
    road_map,
    rail_map,
    resource_map,
    weather_map,
};
inline constexpr Follower followers[] = {Follower::unit_map,    Follower::mirror_status, Follower::river_map,
                                         Follower::terrain_map, Follower::road_map,      Follower::rail_map,
                                         Follower::resource_map, Follower::weather_map};

// The path a run took. Every way but `followed` walked the whole map, for
// the reason it names.
enum class FollowPath : std::uint8_t {
    followed,
    // Nothing kept that a follow can start from: the first run on the
    // campaign or in its journal, a campaign outside any journal, or a last
    // run that could not keep it (its walk cut short by a fault, or a unit
    // standing on two cells).
    whole_nothing_kept,
    // The journal no longer reaches back to the last run.
    whole_journal_lost,
    // A map replaced, or the map size changed.
    whole_maps_replaced,
    // A map changed as a whole, or a cell beyond its size was touched.
    whole_map_changed_as_a_whole,
    // The campaign record itself touched (a part of it replaced).
    whole_campaign_touched,
    // A record every cell may read was touched: a country record, a
    // terrain or resource, the zone list's length.
    whole_record_touched,
    // A unit or a tile now stands on two cells.
    whole_on_two_cells,
    // A touched record lies nowhere the follow can place it.
    whole_unplaced_record,
    // The connection maps the facings search are missing.
    whole_no_connection_maps,
    // The follow met a fault; the whole walk meets it too, and reports it.
    whole_fault,
    // The flat counters: every counter looks east, without following.
    whole_flat_counters,
};

std::string_view follower_name(Follower follower);
std::string_view follow_path_name(FollowPath path);

// The last run of a follower: whether it ran since the records were last
// forgotten, and its path.
struct FollowRecord {
    bool ran = false;
    FollowPath path = FollowPath::followed;
};

FollowRecord last_follow(engine::GAME& game, Follower follower);
void forget_follow_records(engine::GAME& game);
// A follower's run keeps its path.
void record_follow(engine::GAME& game, Follower follower, FollowPath path);

}  // namespace campaign_files
