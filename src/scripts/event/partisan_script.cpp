/*
 * Defines the partisan event script kind: its keys, its map tests and how a block becomes a model
 * partisan event. Each #MAP_POSITION= entry is value-tested in three steps: it must be on the map,
 * on a land tile, and on partisan ground by terrain or by resource. The loader stores each block's
 * positions, partisan flag, disruption range and add-unit flag in the campaign's
 * partisan_event_list. When the map is shifted, the positions move as bare x,y.
 */
#include "scripts/event/partisan_script.hpp"

#include "scripts/event/event_checks.hpp"
#include "scripts/event/event_records.hpp"
#include "scripts/frame/messages.hpp"
#include "scripts/frame/record_loader.hpp"

namespace scripts {

namespace {

// plain_land_test returns this message for any tile whose type id is not 1.
constexpr std::string_view not_of_type_land = ";  is not of type LAND";
// The text names fewer kinds than pass: desert, jungle, depression and
// capital are accepted too.
constexpr std::string_view must_be_partisan_ground =
    ";  must be FOREST, MARSH, FIELD, BOCAGE, HILL, MOUNTAIN, OASIS, MINE, OIL, VILLAGE or CITY";

model::Ref<model::PARTISAN_EVENT> partisan_event_of(const load::BlockValues& v) {
    const EventHead h = event_head_of(v);
    // A loaded event is never restricted.
    return model::PARTISAN_EVENT::make(as_object_list(v.positions("#MAP_POSITION=")), h.name, h.popup, h.image,
                                       h.sound, h.trigger, h.flag, h.type, h.ai, h.level, v.number("#COUNTRY_ID="),
                                       v.number("#PARTISAN_FLAG="), v.number("#DISRUPTION_RANGE="),
                                       v.flag("#ADD_UNIT="), false, h.global_variable, h.link);
}

EntryTest plain_land_test() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        if (c.host.tile_type_id(p.x, p.y) != 1) return std::string(not_of_type_land);
        return std::nullopt;
    };
}

// The terrain decides first: any terrain but river, road and rail whose
// movement cost is not -1. Else an oil field, mine, village, city or capital.
EntryTest partisan_ground_test() {
    return [](BlockCheck& c, std::string_view entry) -> std::optional<std::string> {
        const Position p = read_position(entry);
        // A tile with no terrain record, or with a terrain that fails these conditions, falls
        // through to the resource test rather than failing at once.
        if (const auto terrain = c.host.terrain_at(p.x, p.y))
            if (terrain->id != 0 && terrain->id != 11 && terrain->id != 12 && terrain->movement_cost != -1)
                return std::nullopt;
        // For example, a tile with terrain id 11 still passes here if its resource id is 3, but
        // fails if its resource id is 6 or it has none.
        if (const auto resource = c.host.resource_id(p.x, p.y))
            if (*resource >= 1 && *resource <= 5) return std::nullopt;
        return std::string(must_be_partisan_ground);
    };
}

ScriptKind make_partisan_kind() {
    ScriptKind k = event_kind("PARTISAN_SCRIPT", 6, "partisan.txt", "#SCRIPT_PARTISAN=", "Partisan Event(",
                              {"#NAME=", "#POPUP=", "#IMAGE=", "#SOUND=", "#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=",
                               "#TRIGGER=", "#PARTISAN_FLAG=", "#ADD_UNIT=", "#DISRUPTION_RANGE=", "#MAP_POSITION=",
                               "#LEVEL=", "#GV=", "#LINK="});
    std::vector<KeyRules> values = head_ranges(k);
    // The partisan flag must be 1 to 3, add-unit 0 or 1, and disruption range 0 to 10, so a
    // disruption range of 11 fails.
    values.push_back(range_rules(k, "#PARTISAN_FLAG=", {{1, 3}}));
    values.push_back(range_rules(k, "#ADD_UNIT=", {{0, 1}}));
    values.push_back(range_rules(k, "#DISRUPTION_RANGE=", {{0, 10}}));
    // The on-map test is listed ahead of the two tests that read the tile at the position.
    values.push_back(entry_rules(k, "#MAP_POSITION=", false,
                                 {on_map_test(position_of_entry), plain_land_test(), partisan_ground_test()}));
    k.phases = {
        key_presence_phase(),
        number_phase(k, {"#FLAG=", "#TYPE=", "#AI=", "#COUNTRY_ID=", "#TRIGGER=", "#PARTISAN_FLAG=", "#ADD_UNIT=",
                         "#DISRUPTION_RANGE=", "#LEVEL="}),
        global_variable_format_phase(k),
        link_format_phase(k),
        position_format_phase(k, "#MAP_POSITION=", false),
        value_phase(std::move(values)),
    };
    k.loader = list_loader<model::PARTISAN_EVENT>(partisan_event_of, &model::CAMPAIGN::partisan_event_list,
                                                  "partisan_event_list");
    // plain, because these entries are bare x,y as read by read_position.
    k.shift_keys = {{"#MAP_POSITION=", ShiftForm::plain}};
    return k;
}

}  // namespace

const ScriptKind& partisan_kind() {
    // Built once, on the first call, and shared by every PARTISAN_SCRIPT.
    static const ScriptKind kind = make_partisan_kind();
    return kind;
}

}  // namespace scripts
