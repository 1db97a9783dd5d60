/*
 * The last path of each follower is kept in one block inside the game's kept work, stored under
 * the address of `records_key`. The block is made on first use by any of the three accessors. From
 * then on, `record_follow` writes a follower's slot and `last_follow` reads it.
 * `forget_follow_records` clears every slot back to `ran == false`.
 */
#include "campaign_files/follow_path.hpp"

#include <array>
#include <memory>

namespace campaign_files {

namespace {

// There is one slot per follower, indexed by the enumerator's value: `weather_map`, the eighth, is
// slot 7. The length is taken from `followers`.
struct FollowRecords : engine::GAME::KeptWork {
    std::array<FollowRecord, std::size(followers)> last{};
};

// Only this object's address matters, as a key unique to this file; its value is never read.
const char records_key = 0;

FollowRecords& records_of(engine::GAME& game) {
    std::unique_ptr<engine::GAME::KeptWork>& kept = game.kept_work(&records_key);
    // An empty slot, or one holding another kind of work, is replaced with fresh records in which
    // no follower has run.
    auto* records = dynamic_cast<FollowRecords*>(kept.get());
    if (!records) {
        auto fresh = std::make_unique<FollowRecords>();
        records = fresh.get();
        kept = std::move(fresh);
    }
    return *records;
}

}  // namespace

// Values outside the enumerators fall through to "?".
std::string_view follower_name(Follower follower) {
    switch (follower) {
        case Follower::unit_map: return "unit_map";
        case Follower::mirror_status: return "mirror_status";
        case Follower::river_map: return "river_map";
        case Follower::terrain_map: return "terrain_map";
        case Follower::road_map: return "road_map";
        case Follower::rail_map: return "rail_map";
        case Follower::resource_map: return "resource_map";
        case Follower::weather_map: return "weather_map";
    }
    return "?";
}

std::string_view follow_path_name(FollowPath path) {
    switch (path) {
        case FollowPath::followed: return "followed";
        case FollowPath::whole_nothing_kept: return "whole: nothing kept to follow from";
        case FollowPath::whole_journal_lost: return "whole: the journal does not reach back";
        case FollowPath::whole_maps_replaced: return "whole: a map replaced or the map size changed";
        case FollowPath::whole_map_changed_as_a_whole: return "whole: a map changed as a whole";
        case FollowPath::whole_campaign_touched: return "whole: the campaign record touched";
        case FollowPath::whole_record_touched: return "whole: a record every cell reads touched";
        case FollowPath::whole_on_two_cells: return "whole: an object on two cells";
        case FollowPath::whole_unplaced_record: return "whole: a touched record the follow cannot place";
        case FollowPath::whole_no_connection_maps: return "whole: no connection maps";
        case FollowPath::whole_fault: return "whole: the follow met a fault";
        case FollowPath::whole_flat_counters: return "whole: the flat counters";
    }
    return "?";
}

// Before any run is recorded, this returns `ran == false` with path `followed`.
FollowRecord last_follow(engine::GAME& game, Follower follower) {
    return records_of(game).last[static_cast<std::size_t>(follower)];
}

void forget_follow_records(engine::GAME& game) { records_of(game).last.fill(FollowRecord{}); }

// Only the latest run is kept; an earlier path is overwritten.
void record_follow(engine::GAME& game, Follower follower, FollowPath path) {
    records_of(game).last[static_cast<std::size_t>(follower)] = {true, path};
}

}  // namespace campaign_files
