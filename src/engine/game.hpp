// GAME: the rules engine of the open campaign.
//
// One object per open campaign, made by the New and Open commands. It keeps
// the campaign, the program's folder and the prototype lists read at start-up,
// builds the connection maps, and answers the questions of the editor's
// checks, map editing, dialogs and script checks: sides and ownership,
// belligerence, neighbourhoods, unit counts and names, research-derived unit
// values, connectivity, distances, convoy paths, map control, resource
// strength, random numbers and turns.
//
// Every operation runs under a guard: a failure inside it (a record missing
// where the campaign promises one, a country id the campaign does not hold)
// appends one line naming the operation to the error log and is passed on.
// Failures are EngineFailure or the containers' std::out_of_range. Writing
// the log line never replaces the failure being logged.
//
// The implementation is split by family of operations, one source file each
// (side_queries.cpp, belligerence.cpp, ..., resource_strength.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/engine_records.hpp"
#include "engine/error_log.hpp"
#include "engine/model_types.hpp"
#include "engine/numbers.hpp"

namespace engine {

namespace detail {
struct TileSnapshot;
struct CountryTable;
struct CountryRow;
struct ConnectivityInput;
struct CampaignReading;
struct FillLayout;
struct CompactConvoyTile;
struct ConvoyTile;
template <class Cell>
struct ConvoyCells;
struct ResourceLayers;
struct EngineWork;
}  // namespace detail

using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;
using PositionListList = model::LINKED_LIST<model::Ref<PositionList>>;
using EdgeList = model::LINKED_LIST<model::Ref<model::MAP_EDGE>>;
using ConvoyEventList = model::LINKED_LIST<model::Ref<model::CONVOY_EVENT>>;
using IntegerMap = model::MAP<std::int32_t>;
using RealMap = model::MAP<float>;
using PrototypeList = model::GAME_LIST<model::Ref<model::GAME_OBJECT>>;

// A new empty list of positions that searches by value, as every position
// list the engine makes does.
inline model::Ref<PositionList> new_position_list() {
    auto list = PositionList::make();
    list->compare_objects();
    return list;
}

// The prototype lists of the sprite data files, as the program read them at
// start-up (a list that could not be read is null).
struct SpriteDataLists {
    model::Ref<PrototypeList> road;
    model::Ref<PrototypeList> rail;
    model::Ref<PrototypeList> resource;
    model::Ref<PrototypeList> unit;
};

// What the engine needs from its surroundings; tests replace both.
struct EngineServices {
    Clock clock;          // default: the system's local time
    LogSink log_sink;    // default: the error log file under the program's folder
};

class GAME {
public:
    GAME();
    explicit GAME(EngineServices services);
    ~GAME();
    GAME(const GAME&) = delete;
    GAME& operator=(const GAME&) = delete;

    // ---- Set-up -------------------------------------------------------------

    // Keeps the campaign, options, program folder (ending in "\") and
    // prototype lists; takes the map size from the tile map; builds the seven
    // connection maps; creates the work maps and lists; seeds `rnd` from the
    // local time of day.
    void make(model::Ref<model::CAMPAIGN> campaign, model::Ref<OPTIONS> options, std::string execution_path,
              SpriteDataLists sprite_data_lists = {});

    // After the campaign's map size changed: takes the new size, rebuilds the
    // seven connection maps (designating the same variants as before) and
    // recreates the work maps.
    void on_map_resized();

    // Appends the engine's line for a failure of `operation` to the error log.
    void write_error_log(const std::string& operation, const std::string& failure_text) const;

    // What a check keeps between its runs on this game's campaign, under the
    // address of a key of the check's own; it lives as long as the game and
    // tells by itself whether it still matches the campaign.
    struct KeptWork {
        virtual ~KeptWork() = default;
    };
    std::unique_ptr<KeptWork>& kept_work(const void* key) { return kept_work_[key]; }

    // ---- Attributes ---------------------------------------------------------

    const model::Ref<model::CAMPAIGN>& campaign() const { return campaign_; }
    void set_campaign(model::Ref<model::CAMPAIGN> c);
    const model::Ref<OPTIONS>& options() const { return options_; }
    const std::string& execution_path() const { return execution_path_; }
    const model::Ref<PrototypeList>& road_sprite_data_list() const { return sprites_.road; }
    const model::Ref<PrototypeList>& rail_sprite_data_list() const { return sprites_.rail; }
    const model::Ref<PrototypeList>& resource_sprite_data_list() const { return sprites_.resource; }
    const model::Ref<PrototypeList>& unit_sprite_data_list() const { return sprites_.unit; }

    std::int32_t map_width() const { return map_width_; }
    std::int32_t map_height() const { return map_height_; }
    void set_map_width(std::int32_t w) { map_width_ = w; }
    void set_map_height(std::int32_t h) { map_height_ = h; }

    const model::Ref<IntegerMap>& land_connection_map() const { return land_connection_map_; }
    void set_land_connection_map(model::Ref<IntegerMap> m) { land_connection_map_ = std::move(m); }
    const model::Ref<IntegerMap>& land_connection_map_without_enemy_tiles() const {
        return land_connection_map_without_enemy_tiles_;
    }
    const model::Ref<IntegerMap>& land_connection_map_without_neutral_tiles() const {
        return land_connection_map_without_neutral_tiles_;
    }
    const model::Ref<IntegerMap>& land_connection_map_with_neutral_tiles() const {
        return land_connection_map_with_neutral_tiles_;
    }
    const model::Ref<IntegerMap>& land_connection_map_with_full_mobilization() const {
        return land_connection_map_with_full_mobilization_;
    }
    const model::Ref<IntegerMap>& naval_connection_map() const { return naval_connection_map_; }
    void set_naval_connection_map(model::Ref<IntegerMap> m) { naval_connection_map_ = std::move(m); }
    const model::Ref<IntegerMap>& naval_connection_map_without_blocking_tiles_and_ports() const {
        return naval_connection_map_without_blocking_tiles_and_ports_;
    }
    const model::Ref<IntegerMap>& naval_connection_map_with_blocking_tiles() const {
        return naval_connection_map_with_blocking_tiles_;
    }
    const model::Ref<IntegerMap>& naval_connection_map_with_blocking_tiles_and_ports() const {
        return naval_connection_map_with_blocking_tiles_and_ports_;
    }
    const model::Ref<IntegerMap>& control_values_map() const { return control_values_map_; }
    const model::Ref<IntegerMap>& connected_resource_map() const { return connected_resource_map_; }

    const model::Ref<ConvoyEventList>& active_convoy_event_list() const { return active_convoy_event_list_; }
    const model::Ref<PositionListList>& active_convoy_event_path_list() const {
        return active_convoy_event_path_list_;
    }
    const model::Ref<ConvoyEventList>& inactive_convoy_event_list() const { return inactive_convoy_event_list_; }
    const model::Ref<ConvoyEventList>& inactive_special_convoy_event_list() const {
        return inactive_special_convoy_event_list_;
    }
    const model::Ref<PositionListList>& inactive_convoy_event_path_list() const {
        return inactive_convoy_event_path_list_;
    }

    // Work maps and lists that the engine creates and carries.
    const model::Ref<IntegerMap>& combat_map() const { return combat_map_; }
    const model::Ref<IntegerMap>& supply_map() const { return supply_map_; }
    const model::Ref<IntegerMap>& resource_strength_map() const { return resource_strength_map_; }
    const model::Ref<IntegerMap>& naval_map_snapshot_old() const { return naval_map_snapshot_old_; }
    const model::Ref<IntegerMap>& naval_map_snapshot_new() const { return naval_map_snapshot_new_; }
    const model::Ref<IntegerMap>& transport_map_snapshot_old() const { return transport_map_snapshot_old_; }
    const model::Ref<IntegerMap>& transport_map_snapshot_new() const { return transport_map_snapshot_new_; }
    const model::Ref<RealMap>& offensive_power_map() const { return offensive_power_map_; }
    const model::Ref<RealMap>& defensive_power_map() const { return defensive_power_map_; }
    const model::Ref<RealMap>& tactical_land_threat_map() const { return tactical_land_threat_map_; }
    const model::Ref<RealMap>& tactical_air_threat_map() const { return tactical_air_threat_map_; }
    const model::Ref<RealMap>& tactical_naval_threat_map() const { return tactical_naval_threat_map_; }
    const model::Ref<RealMap>& tactical_land_defence_map() const { return tactical_land_defence_map_; }
    const model::Ref<RealMap>& tactical_air_defence_map() const { return tactical_air_defence_map_; }
    const model::Ref<RealMap>& tactical_naval_defence_map() const { return tactical_naval_defence_map_; }
    const model::Ref<model::ARRAY<model::Ref<RESOURCE_DATA>>>& resource_info_array() const {
        return resource_info_array_;
    }
    const model::Ref<model::ARRAY<model::Ref<MILITARY_STRENGTH_STRUCT>>>& military_strength_info_array() const {
        return military_strength_info_array_;
    }
    const model::Ref<model::ARRAY<model::Ref<OFFENSIVE_DEFENSIVE_POWER_STRUCT>>>& total_offensive_power_info_array()
        const {
        return total_offensive_power_info_array_;
    }
    const model::Ref<model::ARRAY<model::Ref<OFFENSIVE_DEFENSIVE_POWER_STRUCT>>>& total_defensive_power_info_array()
        const {
        return total_defensive_power_info_array_;
    }
    const model::Ref<PositionList>& sorted_offensive_land_unit_list() const { return sorted_lists_[0]; }
    const model::Ref<PositionList>& sorted_defensive_land_unit_list() const { return sorted_lists_[1]; }
    const model::Ref<PositionList>& sorted_offensive_naval_unit_list() const { return sorted_lists_[2]; }
    const model::Ref<PositionList>& sorted_defensive_naval_unit_list() const { return sorted_lists_[3]; }
    const model::Ref<PositionList>& sorted_amphibious_transport_list() const { return sorted_lists_[4]; }
    const model::Ref<PositionList>& sorted_naval_fleet_list() const { return sorted_lists_[5]; }
    const model::Ref<PositionList>& sorted_threatened_city_by_land_list() const { return sorted_lists_[6]; }
    const model::Ref<PositionList>& sorted_threatened_city_by_air_list() const { return sorted_lists_[7]; }
    const model::Ref<PositionList>& sorted_threatened_city_by_naval_list() const { return sorted_lists_[8]; }
    const model::Ref<PositionList>& sorted_threatened_port_by_land_list() const { return sorted_lists_[9]; }
    const model::Ref<PositionList>& sorted_threatened_port_by_air_list() const { return sorted_lists_[10]; }
    const model::Ref<PositionList>& sorted_threatened_port_by_naval_list() const { return sorted_lists_[11]; }
    const RandomSequence& rnd() const { return rnd_; }

    // ---- Sides and ownership ------------------------------------------------

    bool has_unit(const model::MAP_POSITION& position) const;
    bool has_resource(const model::MAP_POSITION& position) const;
    bool axis_tile(const model::TILE& tile) const;
    bool allied_tile(const model::TILE& tile) const;
    bool axis_unit(const model::UNIT& unit) const;
    bool allied_unit(const model::UNIT& unit) const;
    // The resource argument is not read: the tile under the position decides.
    bool axis_resource(const model::GAME_OBJECT* resource, const model::MAP_POSITION& position) const;
    bool allied_resource(const model::GAME_OBJECT* resource, const model::MAP_POSITION& position) const;
    bool friendly_resource(const model::GAME_OBJECT* resource, const model::MAP_POSITION& position) const;
    bool enemy_resource(const model::GAME_OBJECT* resource, const model::MAP_POSITION& position) const;
    bool friendly_unit(const model::UNIT& unit) const;
    bool enemy_unit(const model::UNIT& unit) const;
    bool enemy_tile(const model::TILE& tile) const;
    bool occupied_tile(const model::TILE& tile) const;

    // ---- Belligerence -------------------------------------------------------

    bool countries_at_war(std::int32_t first_country_id, std::int32_t second_country_id) const;
    bool country_at_war(std::int32_t country_id) const;
    bool valid_minor_belligerence(std::int32_t first_country_id, std::int32_t second_country_id) const;
    bool common_belligerent(std::int32_t first_country_id, std::int32_t second_country_id) const;
    bool enemy_unit(const model::UNIT& unit, std::int32_t country_id) const;
    bool enemy_tile(const model::TILE& tile, std::int32_t country_id) const;
    bool unit_tile_alignment_match(const model::UNIT& unit, const model::TILE& tile) const;
    bool has_active_minor(std::int32_t major_id) const;

    // ---- Unit adjacency -----------------------------------------------------

    bool adjacent_diagonal_unit(std::int32_t minimum_count, const model::MAP_POSITION& position, std::int32_t type_id,
                                std::int32_t country_id, bool other_alignment) const;
    model::Ref<PositionList> adjacent_diagonal_unit_position_list(std::int32_t minimum_count,
                                                                   const model::MAP_POSITION& position,
                                                                   std::int32_t type_id, std::int32_t country_id,
                                                                   bool other_alignment) const;
    bool adjacent_true_unit(std::int32_t minimum_count, const model::MAP_POSITION& position, std::int32_t type_id,
                            std::int32_t country_id, bool other_alignment) const;
    model::Ref<PositionList> adjacent_true_unit_position_list(std::int32_t minimum_count,
                                                               const model::MAP_POSITION& position,
                                                               std::int32_t type_id, std::int32_t country_id,
                                                               bool other_alignment) const;

    // ---- Neighbour tiles ----------------------------------------------------

    bool valid_adjacent_tile(const model::MAP_POSITION& position, const model::MAP_POSITION& adjacent_position,
                             std::int32_t movement_type, std::int32_t surface_type) const;
    bool adjacent_tile_type(const model::MAP_POSITION& position, std::int32_t movement_type,
                            std::int32_t surface_type, bool exclude_neutral_coast_only) const;
    model::Ref<PositionList> adjacent_tile_type_list(const model::MAP_POSITION& position,
                                                      std::int32_t movement_type, std::int32_t surface_type,
                                                      bool exclude_neutral_coast_only) const;
    bool adjacent_units(std::int32_t minimum_count, const model::MAP_POSITION& position, std::int32_t movement_type,
                        std::int32_t unit_type, std::int32_t country_id, bool enemy, bool at_war,
                        bool fully_mobilized) const;
    bool adjacent_resource(const model::MAP_POSITION& position, std::int32_t movement_type, bool enemy,
                           bool neutral_control) const;

    // ---- Unit counts and names ----------------------------------------------
    // The map's units are counted once and then kept in step through the
    // campaign's journal (unit_census.hpp); each question walks only the
    // country's production queue and the loop circuits, and the map only
    // where no journal can tell what changed.

    std::int32_t number_of_unit_type(std::int32_t country_id, std::int32_t unit_id) const;
    bool has_unit_name(std::int32_t country_id, std::int32_t unit_id, const std::string& name) const;
    bool build_list_has_unit_name(std::int32_t country_id, std::int32_t unit_id, const std::string& name) const;
    // The answers of `number_of_unit_type` for every unit type 0 to 21, and
    // the names `has_unit_name` finds for one type, each asked once (a list
    // of names or types asks them together).
    std::array<std::int32_t, 22> numbers_of_unit_types(std::int32_t country_id) const;
    std::unordered_set<std::string> unit_names_in_use(std::int32_t country_id, std::int32_t unit_id) const;
    model::Ref<PositionList> unit_position_list() const;

    // ---- Unit research values -----------------------------------------------

    void set_updated_unit_research_values(model::UNIT& unit, bool apply_build_penalty,
                                          bool apply_production_technology, std::int32_t base_cost) const;
    // The unit's values at the given upgrade levels (not its own), as its
    // properties show them while the levels are chosen: the same level rows,
    // the cost priced from `base_cost` by the level-1 row and the others, the
    // means, and the production-technology saving taken off the priced cost
    // as one rounding. A type whose level-1 row sets no cost keeps its cost.
    void set_unit_level_values(model::UNIT& unit, std::int32_t level_1, std::int32_t level_2,
                               std::int32_t level_3, std::int32_t base_cost) const;
    // The technology whose research a unit type's upgrade level (1 to 3)
    // follows, or -1 when the type has no such level.
    static std::int32_t upgrade_technology(std::int32_t unit_type, int level);

    // ---- Random numbers and turns -------------------------------------------

    std::int32_t random_integer(std::int32_t low, std::int32_t high);
    std::int32_t turns_remaining() const;

    // ---- Land connection maps -----------------------------------------------

    void calculate_land_connection_map_without_neutral_tiles();
    void calculate_land_connection_map_with_neutral_tiles();
    void calculate_land_connection_map_with_full_mobilization();
    void calculate_land_connection_map_without_enemy_tiles();
    bool queueable_land_connection_tile(const model::MAP_POSITION& position,
                                        const model::MAP_POSITION& adjacent_position, const IntegerMap& visited_map,
                                        bool with_neutral_tiles) const;
    bool queueable_land_connection_tile_with_full_mobilization(const model::MAP_POSITION& position,
                                                               const model::MAP_POSITION& adjacent_position,
                                                               const IntegerMap& visited_map) const;
    bool queueable_land_connection_tile_without_enemy_tiles(const model::MAP_POSITION& position,
                                                            const model::MAP_POSITION& adjacent_position,
                                                            const IntegerMap& visited_map) const;

    // ---- Naval connection maps ----------------------------------------------

    void calculate_naval_connection_map_without_blocking_tiles_and_ports();
    void calculate_naval_connection_map_with_blocking_tiles();
    void calculate_naval_connection_map_with_blocking_tiles_and_ports();
    bool queueable_naval_connection_tile(const model::MAP_POSITION& from_position,
                                         const model::MAP_POSITION& to_position, const IntegerMap& visited_map,
                                         bool with_blocking_tiles, bool with_ports) const;
    // What the fills of the land map with full mobilisation and of the naval
    // map without blocking tiles and ports read of the tile at (x, y), as one
    // key: while every tile keeps its key both maps stand as they are. The
    // countries' records are read as they are now (a change of one is not in
    // the key). A tile either fill leaves to the operation as written (no
    // tile, an owner without a record) has key 0, which is never taken as
    // unchanged.
    std::uint64_t land_and_naval_connection_key(std::int32_t x, std::int32_t y) const;

    // ---- Grid distance and enemy direction ----------------------------------

    float calculate_distance_between_positions(const model::MAP_POSITION& start_position,
                                               const model::MAP_POSITION& end_position) const;
    // 2 (east), 6 (west) or 0; moves the cursor of position_list.
    std::int32_t weighted_enemy_unit_direction(const model::MAP_POSITION& position, std::int32_t country_id,
                                               PositionList& position_list, float maximum_distance) const;

    // ---- Land distance and nearest land unit --------------------------------

    std::int32_t calculate_land_distance(const model::MAP_POSITION& start_position,
                                         const model::MAP_POSITION& end_position, bool with_terrain_cost,
                                         bool with_neutral_tiles) const;
    bool queueable_land_distance_tile(float entry_cost, const model::MAP_POSITION& from_position,
                                      const model::MAP_POSITION& to_position, const IntegerMap& queued_map,
                                      const RealMap& distance_map, bool with_neutral_tiles) const;
    float calculate_distance_between_land_positions(const model::MAP_POSITION& start_position,
                                                    const model::MAP_POSITION& end_position, bool with_terrain_cost,
                                                    bool with_neutral_tiles) const;
    // The chosen position object of position_list, or null; moves its cursor.
    model::Ref<model::MAP_POSITION> calculate_nearest_land_unit_position(
        const model::MAP_POSITION& position, std::int32_t country_id, PositionList& position_list, bool use_land_area,
        bool other_alignment, bool fully_mobilized, bool at_war, bool grid_measure, bool with_terrain_cost,
        bool with_neutral_tiles, std::int32_t maximum_distance) const;

    // ---- Naval distance and nearest naval unit ------------------------------

    std::int32_t calculate_naval_distance(const model::MAP_POSITION& start_position,
                                          const model::MAP_POSITION& end_position) const;
    float calculate_distance_between_naval_positions(const model::MAP_POSITION& start_position,
                                                     const model::MAP_POSITION& end_position) const;
    model::Ref<model::MAP_POSITION> calculate_nearest_naval_unit_position(
        const model::MAP_POSITION& position, std::int32_t country_id, PositionList& position_list,
        bool use_sea_region, bool other_alignment, bool fully_mobilized, bool at_war, bool grid_measure,
        std::int32_t maximum_distance) const;

    // ---- Convoy paths -------------------------------------------------------

    // The edges the search settled, in the order taken. When the end cannot be
    // reached the list ends without an edge to it.
    model::Ref<EdgeList> calculate_naval_convoy_path_list(const model::MAP_POSITION& start_position,
                                                          const model::MAP_POSITION& end_position) const;
    // The leg from start to end; empty when the edge list holds no way back
    // from the end to the start.
    model::Ref<PositionList> calculate_shortest_path(const model::MAP_POSITION& start_position,
                                                      const model::MAP_POSITION& end_position,
                                                      EdgeList& edge_list) const;
    // The leg that calculate_shortest_path walks back from the edge list of
    // calculate_naval_convoy_path_list, without making that list.
    model::Ref<PositionList> calculate_naval_convoy_leg(const model::MAP_POSITION& start_position,
                                                        const model::MAP_POSITION& end_position) const;
    std::int32_t return_edge_list_index(EdgeList& edge_list, const model::MAP_POSITION& position) const;
    bool queueable_naval_path_tile(std::int32_t movement_cost, const model::MAP_POSITION& from_position,
                                   const model::MAP_POSITION& to_position, const model::MAP_POSITION& end_position,
                                   const IntegerMap& visited_map, const IntegerMap& cost_map,
                                   const RealMap& distance_map, bool avoid_enemy_resource,
                                   bool avoid_enemy_land_units, bool avoid_enemy_naval_units,
                                   bool avoid_friendly_unit) const;
    bool listable_naval_path_tile(std::int32_t movement_cost, const model::MAP_POSITION& from_position,
                                  const model::MAP_POSITION& to_position, const IntegerMap& visited_map,
                                  const IntegerMap& cost_map, bool avoid_enemy_resource, bool avoid_enemy_land_units,
                                  bool avoid_enemy_naval_units, bool avoid_friendly_unit) const;

    // ---- Map control --------------------------------------------------------

    void calculate_and_clean_map_control();
    model::Ref<PositionList> resource_position_list() const;
    bool queueable_map_control_tile(std::int32_t control_id, const model::MAP_POSITION& from_position,
                                    const model::MAP_POSITION& to_position, const IntegerMap& visited_map) const;
    void set_new_tile_control(const model::MAP_POSITION& position, std::int32_t country_id);
    void set_auxilary_control_id(const model::MAP_POSITION& position, std::int32_t country_id);

    // ---- Initial resource strength ------------------------------------------

    void calculate_initial_axis_resource_strength();
    void calculate_initial_allied_resource_strength();
    void calculate_initial_resource_strength(const model::MAP_POSITION& source_position, std::int32_t country_id,
                                             const PositionList& event_position_list);
    bool queueable_resource_strength_tile(std::int32_t country_id, const model::MAP_POSITION& from_position,
                                          const model::MAP_POSITION& to_position,
                                          const IntegerMap& visited_map) const;

    // ---- Nearest coastal position -------------------------------------------

    model::Ref<model::MAP_POSITION> calculate_nearest_coastal_position_from_land_position(
        const model::MAP_POSITION& start_position, const model::MAP_POSITION& reference_position,
        std::int32_t maximum_steps) const;
    bool queueable_coastal_position_tile_from_land_position(std::int32_t maximum_steps,
                                                            const model::MAP_POSITION& from_position,
                                                            const model::MAP_POSITION& to_position,
                                                            const IntegerMap& visited_map,
                                                            const IntegerMap& step_map) const;

private:
    std::unordered_map<const void*, std::unique_ptr<KeptWork>> kept_work_;

    template <class Body>
    auto guarded(const char* operation, Body&& body) const -> decltype(body());

    // The nearest listed unit of the surface type (1 land, 2 naval) that
    // passes the side, mobilisation and war filters, within maximum_distance
    // (nearest_unit.cpp). With use_region only units in the start's region of
    // region_map count, measured on the grid or by region_distance.
    model::Ref<model::MAP_POSITION> nearest_unit_position(
        const model::MAP_POSITION& position, std::int32_t country_id, PositionList& position_list,
        std::int32_t surface_type, const IntegerMap* region_map, const char* missing_region_map, bool use_region,
        bool other_alignment, bool fully_mobilized_only, bool at_war, bool grid_measure,
        std::int32_t maximum_distance,
        const std::function<float(const model::MAP_POSITION&)>& region_distance) const;

    // The breadth-first walk of the land and the naval distances
    // (distance_search.hpp).
    template <class Value, class Step>
    Value distance_search(const model::MAP_POSITION& start_position, const model::MAP_POSITION& end_position,
                          const IntegerMap& regions, model::MAP<Value>& distance, IntegerMap& queued,
                          Step&& step) const;

    // Campaign access shared by the families (campaign_access.cpp).
    const model::CAMPAIGN& the_campaign() const;
    const model::COUNTRY& country(std::int32_t id) const;
    std::int32_t alignment_of(std::int32_t country_id) const;
    bool fully_mobilized(std::int32_t country_id) const;
    const model::TILE& tile_at(std::int32_t x, std::int32_t y) const;
    const model::UNIT* unit_at(std::int32_t x, std::int32_t y) const;
    const model::RESOURCE* resource_at(std::int32_t x, std::int32_t y) const;
    const model::TERRAIN* terrain_at(std::int32_t x, std::int32_t y) const;
    const model::TERRAIN* road_at(std::int32_t x, std::int32_t y) const;
    const model::TERRAIN* rail_at(std::int32_t x, std::int32_t y) const;
    bool on_map(std::int32_t x, std::int32_t y) const;
    model::Ref<IntegerMap> new_integer_map() const;
    detail::TileSnapshot tile_snapshot() const;
    void read_tiles(detail::TileSnapshot& snapshot) const;
    detail::CountryTable country_table() const;
    // One row of the country table (not valid for an id without a record).
    detail::CountryRow country_row(std::int32_t id) const;
    // The traits of the tile at (x, y) as the connection maps' fills read
    // them (campaign_reading.cpp), and its `edge_id` in `edge`.
    std::uint16_t connection_traits_at(std::int32_t x, std::int32_t y, std::uint32_t& edge) const;
    // The objects of a layer map that conform to T, as flags in row-major order.
    std::vector<std::uint8_t> layer_flags(const model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>>& layer,
                                          bool (*wanted)(const model::GAME_OBJECT&)) const;
    void read_layer_flags(const model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>>& layer,
                          bool (*wanted)(const model::GAME_OBJECT&), std::vector<std::uint8_t>& flags) const;
    // The reading of the campaign as it is now (campaign_reading.cpp): kept
    // while the campaign, the map size and the edit revision stay the same,
    // read afresh otherwise. The tiles, countries and turn are read at once,
    // the other parts on first use.
    detail::CampaignReading& reading() const;
    const detail::ConnectivityInput& connectivity_reading() const;
    const detail::FillLayout& fill_layout() const;
    // The convoy search's compact cells, or null when a tile's movement cost
    // does not fit them; and its wide cells.
    // The convoy search from start to end: with `record_take_ups`, its
    // take-ups in the scratch; without, only the leg walked back from the end.
    void search_naval_convoy_path(const model::MAP_POSITION& start_position, const model::MAP_POSITION& end_position,
                                  bool record_take_ups) const;
    detail::ConvoyCells<detail::CompactConvoyTile>* compact_convoy_cells() const;
    detail::ConvoyCells<detail::ConvoyTile>& wide_convoy_cells() const;
    model::Ref<RealMap> new_real_map() const;

    // Family internals.
    bool belligerence_enemy_unit(const model::UNIT& unit, std::int32_t country_id) const;
    bool belligerence_enemy_tile(const model::TILE& tile, std::int32_t country_id) const;
    std::int32_t count_adjacent_units(const model::MAP_POSITION& position, bool diagonal, std::int32_t type_id,
                                      std::int32_t country_id, bool other_alignment, PositionList* list) const;
    bool list_adjacent_tiles(const model::MAP_POSITION& position, std::int32_t movement_type,
                             std::int32_t surface_type, bool exclude_neutral_coast_only, PositionList* list) const;
    enum class LandVariant { without_neutral_tiles, with_neutral_tiles, with_full_mobilization, without_enemy_tiles };
    void fill_land_connection_map(LandVariant variant, model::Ref<IntegerMap>& attribute);
    enum class NavalVariant { without_blocking_tiles_and_ports, with_blocking_tiles, with_blocking_tiles_and_ports };
    void fill_naval_connection_map(NavalVariant variant, model::Ref<IntegerMap>& attribute);
    // The two halves of `land_and_naval_connection_key`, from a tile's
    // traits and coastline, each beside its map's rule.
    static std::uint64_t land_connection_key_with_full_mobilization(std::uint16_t traits, std::uint32_t edge);
    static std::uint64_t naval_connection_key_without_blocking_tiles_and_ports(std::uint16_t traits,
                                                                              std::uint32_t edge);
    // Gives a connection map attribute the map its new values go into.
    void renew_connection_map(model::Ref<IntegerMap>& attribute) const;
    void compute_all_connection_maps();
    void create_work_maps();
    void calculate_initial_side_resource_strength(std::int32_t side_alignment);
    // The floods from a major's sources, then the strength of its resources
    // that no flood reached; `event_cells` marks the positions whose strength
    // stays as it is.
    detail::ResourceLayers resource_layers() const;
    void resource_strength_from_sources(const std::vector<model::Ref<model::MAP_POSITION>>& sources,
                                        std::int32_t country_id, const std::vector<std::uint8_t>& event_cells,
                                        const detail::ResourceLayers& layers);
    model::Ref<model::MAP_POSITION> nearest_coastal_pass(const model::MAP_POSITION& start_position,
                                                        const model::MAP_POSITION& reference_position,
                                                        std::int32_t maximum_steps, bool resource_requirement) const;

    EngineServices services_;
    model::Ref<model::CAMPAIGN> campaign_;
    model::Ref<OPTIONS> options_;
    std::string execution_path_;
    SpriteDataLists sprites_;
    std::int32_t map_width_ = 0;
    std::int32_t map_height_ = 0;

    model::Ref<IntegerMap> land_connection_map_;
    model::Ref<IntegerMap> land_connection_map_without_enemy_tiles_;
    model::Ref<IntegerMap> land_connection_map_without_neutral_tiles_;
    model::Ref<IntegerMap> land_connection_map_with_neutral_tiles_;
    model::Ref<IntegerMap> land_connection_map_with_full_mobilization_;
    model::Ref<IntegerMap> naval_connection_map_;
    model::Ref<IntegerMap> naval_connection_map_without_blocking_tiles_and_ports_;
    model::Ref<IntegerMap> naval_connection_map_with_blocking_tiles_;
    model::Ref<IntegerMap> naval_connection_map_with_blocking_tiles_and_ports_;
    model::Ref<IntegerMap> control_values_map_;
    model::Ref<IntegerMap> connected_resource_map_;

    model::Ref<ConvoyEventList> active_convoy_event_list_;
    model::Ref<PositionListList> active_convoy_event_path_list_;
    model::Ref<ConvoyEventList> inactive_convoy_event_list_;
    model::Ref<ConvoyEventList> inactive_special_convoy_event_list_;
    model::Ref<PositionListList> inactive_convoy_event_path_list_;

    model::Ref<IntegerMap> combat_map_, supply_map_, resource_strength_map_, naval_map_snapshot_old_,
        naval_map_snapshot_new_, transport_map_snapshot_old_, transport_map_snapshot_new_;
    model::Ref<RealMap> offensive_power_map_, defensive_power_map_, tactical_land_threat_map_,
        tactical_air_threat_map_, tactical_naval_threat_map_, tactical_land_defence_map_, tactical_air_defence_map_,
        tactical_naval_defence_map_;
    model::Ref<model::ARRAY<model::Ref<RESOURCE_DATA>>> resource_info_array_;
    model::Ref<model::ARRAY<model::Ref<MILITARY_STRENGTH_STRUCT>>> military_strength_info_array_;
    model::Ref<model::ARRAY<model::Ref<OFFENSIVE_DEFENSIVE_POWER_STRUCT>>> total_offensive_power_info_array_;
    model::Ref<model::ARRAY<model::Ref<OFFENSIVE_DEFENSIVE_POWER_STRUCT>>> total_defensive_power_info_array_;
    model::Ref<PositionList> sorted_lists_[12];

    RandomSequence rnd_;
    mutable std::unique_ptr<detail::EngineWork> work_;
};

}  // namespace engine
