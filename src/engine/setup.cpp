// Making the engine for a campaign, and the failure log.
#include "engine/guard.hpp"
#include "engine/work_data.hpp"

namespace engine {

using namespace model;

// Builds a GAME around its services, and make binds it to a campaign: the map size comes from the
// tile map, every connection map is computed, the current land and naval maps are set to one
// variant each, and the work maps, info arrays and convoy lists are created before the random
// generator is seeded from the clock. on_map_resized repeats the sizing and map building while
// keeping the variant each current map had. write_error_log formats a failure line with the
// clock's time and passes it to the log sink, or to a file sink under the execution path when no
// sink is set.
GAME::GAME() : GAME(EngineServices{}) {}

GAME::GAME(EngineServices services)
    : services_(std::move(services)), work_(std::make_unique<detail::EngineWork>()) {
    // Without a clock the system local time is used, so make and write_error_log can call
    // services_.clock unchecked.
    if (!services_.clock) services_.clock = support::system_local_time;
}

GAME::~GAME() = default;

void GAME::write_error_log(const std::string& operation, const std::string& failure_text) const {
    // The failure being logged is what the caller must receive: a log that
    // cannot be written must not replace it.
    try {
        const std::string line = engine_error_log_line(services_.clock(), operation, failure_text);
        if (services_.log_sink)
            services_.log_sink(line);
        else
            error_log_file_sink(execution_path_)(line);
    } catch (...) {
    }
}

void GAME::set_campaign(Ref<CAMPAIGN> c) {
    campaign_ = std::move(c);
    // A campaign made without recorded edits could stand where the last one
    // stood: its reading is never taken for this one's.
    work_->reading.forget();
}

void GAME::make(Ref<CAMPAIGN> campaign, Ref<OPTIONS> options, std::string execution_path,
                SpriteDataLists sprite_data_lists) {
    set_campaign(std::move(campaign));
    options_ = std::move(options);
    execution_path_ = std::move(execution_path);
    sprites_ = std::move(sprite_data_lists);
    // map_width_ and map_height_ are set from the tile map before the connection and work maps are
    // built.
    const auto& tiles = the_campaign().tile_map();
    if (!tiles) fail("the campaign has no tile map");
    map_width_ = tiles->width();
    map_height_ = tiles->height();
    compute_all_connection_maps();
    // These defaults are the same variants that on_map_resized falls back to when a current map
    // matches none.
    land_connection_map_ = land_connection_map_without_neutral_tiles_;
    naval_connection_map_ = naval_connection_map_with_blocking_tiles_and_ports_;
    create_work_maps();

    resource_info_array_ = ARRAY<Ref<RESOURCE_DATA>>::make(1, 65);
    military_strength_info_array_ = ARRAY<Ref<MILITARY_STRENGTH_STRUCT>>::make(1, 65);
    // Each sorted list gets its own new position list, replacing any list from an earlier make.
    for (auto& list : sorted_lists_) {
        list = new_position_list();
    }
    total_offensive_power_info_array_ = ARRAY<Ref<OFFENSIVE_DEFENSIVE_POWER_STRUCT>>::make(1, 6);
    total_defensive_power_info_array_ = ARRAY<Ref<OFFENSIVE_DEFENSIVE_POWER_STRUCT>>::make(1, 6);
    active_convoy_event_list_ = ConvoyEventList::make();
    active_convoy_event_path_list_ = PositionListList::make();
    active_convoy_event_path_list_->compare_objects();
    inactive_convoy_event_list_ = ConvoyEventList::make();
    inactive_special_convoy_event_list_ = ConvoyEventList::make();
    inactive_convoy_event_path_list_ = PositionListList::make();
    inactive_convoy_event_path_list_->compare_objects();

    const LocalTime now = services_.clock();
    // The seed is the time of day: 13:05:09 gives 13*65536 + 5*256 + 9 = 853257, and midnight
    // gives 0, which is raised to 1 so the seed stays positive.
    std::int64_t seed = static_cast<std::int64_t>(now.hour) * 65536 + now.minute * 256 + now.second;
    if (seed <= 0) seed = 1;
    rnd_.set_seed(seed);
}

void GAME::compute_all_connection_maps() {
    // The seven computations read the same campaign: the reading they share
    // is taken by the first. Each runs under its own name, as when called on
    // its own.
    calculate_land_connection_map_without_neutral_tiles();
    calculate_land_connection_map_with_neutral_tiles();
    calculate_land_connection_map_with_full_mobilization();
    calculate_land_connection_map_without_enemy_tiles();
    calculate_naval_connection_map_without_blocking_tiles_and_ports();
    calculate_naval_connection_map_with_blocking_tiles();
    calculate_naval_connection_map_with_blocking_tiles_and_ports();
}

// Replaces every work map with a new one, dropping its earlier contents; make and on_map_resized
// call this after sizing the map.
void GAME::create_work_maps() {
    for (auto* m : {&combat_map_, &supply_map_, &resource_strength_map_, &naval_map_snapshot_old_,
                    &naval_map_snapshot_new_, &transport_map_snapshot_old_, &transport_map_snapshot_new_})
        *m = new_integer_map();
    for (auto* m : {&offensive_power_map_, &defensive_power_map_, &tactical_land_threat_map_, &tactical_air_threat_map_,
                    &tactical_naval_threat_map_, &tactical_land_defence_map_, &tactical_air_defence_map_,
                    &tactical_naval_defence_map_})
        *m = new_real_map();
}

// Rereads the map size from the tile map and rebuilds every connection and work map.
void GAME::on_map_resized() {
    const auto& tiles = the_campaign().tile_map();
    if (!tiles) fail("the campaign has no tile map");
    // Which variant each of the two current maps designates survives the
    // rebuild.
    auto land_variant = [&]() -> Ref<IntegerMap> GAME::* {
        for (auto member : {&GAME::land_connection_map_without_neutral_tiles_,
                            &GAME::land_connection_map_with_neutral_tiles_,
                            &GAME::land_connection_map_with_full_mobilization_,
                            &GAME::land_connection_map_without_enemy_tiles_})
            if (land_connection_map_ && this->*member == land_connection_map_) return member;
        return &GAME::land_connection_map_without_neutral_tiles_;
    }();
    auto naval_variant = [&]() -> Ref<IntegerMap> GAME::* {
        for (auto member : {&GAME::naval_connection_map_without_blocking_tiles_and_ports_,
                            &GAME::naval_connection_map_with_blocking_tiles_,
                            &GAME::naval_connection_map_with_blocking_tiles_and_ports_})
            if (naval_connection_map_ && this->*member == naval_connection_map_) return member;
        return &GAME::naval_connection_map_with_blocking_tiles_and_ports_;
    }();
    map_width_ = tiles->width();
    map_height_ = tiles->height();
    compute_all_connection_maps();
    // Each current map is pointed at the recomputed member of its variant.
    land_connection_map_ = this->*land_variant;
    naval_connection_map_ = this->*naval_variant;
    create_work_maps();
}

}  // namespace engine
