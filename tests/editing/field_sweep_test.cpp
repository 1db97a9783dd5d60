// Every stored field of a campaign the editor made, in turn, through Open
// (and through Import of each part file that holds it) and then the whole
// visit: every layer drawn with every view option, every campaign dialog, the
// pop-up dialogs, a unit placed and moved, the contents shifted and the map
// shrunk, Save and Open again. The fields come from the record descriptors,
// not from a list: the campaign is walked and every record and container it
// reaches gives its attributes.
//
// Which values: the first record of each class at each place (country 1,
// the first unit, the first entry of each list) takes every value of its
// kind: the row's bounds and one past each, -1, 0, the ends of the 32-bit
// range, the reals' extremes, a missing or shared record, an empty or
// shared entry; every further entry of its lists of values takes its own
// row's ends and one past each, a case each. Every further record of the
// class (the other 64 countries and their records, every unit of every
// type, every tile a click or a dialog of the visit reads, the entries of
// events, plans and loops) takes
// one value a field, in the range where the field has a row (its bounds in
// turn, the values that pass the door and reach the readers), else the
// kind's values in turn, all its fields in one case (the entries of a list
// or an array in one case together); its containers an empty entry where
// they hold records, else one value in turn, and an empty container an
// entry. A value the record holds already is counted apart, not run. Every unit also takes values that clash
// with another field: a first level above its country's research with its
// picture number below the difference, a picture number at its bound, a
// strength above its experience's bound, and the top experience.
//
// A case passes when Open (or Import) refuses it naming the field, or takes
// it and the visit runs to its end clean (a value of a list past its row's
// ends Open must refuse): no failure box, no refused Save (but for the
// design warnings Save asks the designer to mend), the program not ended,
// what Save wrote opens again. The run prints its reach in the reach
// table's lines: how often each kind of step of the cases and the visits
// was tried and took effect; every kind must take effect. The whole sweep
// runs outside the gate (tests/fuzz/sweep_long.sh, under the sanitizers, in
// shards side by side); the gate runs a fixed slice.
//
//   HARKMOOR_SWEEP=all | <shard>/<shards>   the cases to run (default: the slice)
//   HARKMOOR_SWEEP_FROM=<n>                 start at case n (after a crash)
//   HARKMOOR_SWEEP_TO=<n>                   stop before case n
//   HARKMOOR_SWEEP_PARTS=0 | 1              no imports of part files (default 1)
//   HARKMOOR_SWEEP_FIELDS=<a>,<b>...        only the fields whose names hold one of these
//   HARKMOOR_SWEEP_LIST=1                   lists the cases and runs none
// A value that does not read as its form fails the run, and so does a run
// whose choice holds no case.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "campaign_files/door_checks.hpp"
#include "door_visit_fixture.hpp"
#include "model/e.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/events/convoy_event.hpp"
#include "model/events/loop_circuit.hpp"
#include "model/events/loop_struct.hpp"
#include "model/events/plan_event.hpp"
#include "model/events/resource_event.hpp"
#include "model/records/research.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "model/records/production_struct.hpp"
#include "model/records/unit.hpp"
#include "model/records/weather.hpp"

using namespace editing_test;
using namespace model;
namespace cmd = texts::command;

namespace {

// The sweep's own kinds of step, by name, beside the visit's: what each
// must do to take effect.
namespace sweep_kind {
// The case's value written into a copy of the campaign changed it.
constexpr std::string_view value_written = "a value written changed the campaign";
// Open took the campaign with the value (the window holds it).
constexpr std::string_view open_took = "Open took the value";
// Open or Import refused the value with a box naming its field.
constexpr std::string_view open_refused = "Open refused the value, naming its field";
constexpr std::string_view import_refused = "Import refused the part, naming the field";
}  // namespace sweep_kind

// How an object is reached from the campaign: attribute or item indexes.
struct Step {
    bool item;
    std::size_t index;
};
using Path = std::vector<Step>;

Object* follow(Object& root, const Path& path) {
    Object* o = &root;
    for (const Step& s : path) {
        if (!o) return nullptr;
        const TypeInfo& t = o->type();
        if (s.item) {
            if (!t.is_container() || !t.element.is_reference() || s.index >= t.count(*o)) return nullptr;
            o = t.element.get_ref(t.element_address(*o, s.index));
        } else {
            if (s.index >= t.attributes.size()) return nullptr;
            const Attribute& a = t.attributes[s.index];
            o = a.slot.is_reference() ? a.slot.get_ref(a.address_in(*o)) : nullptr;
        }
    }
    return o;
}

// One record or container of the campaign at its place: "COUNTRY.capitals_list"
// for the list, "COUNTRY.capitals_list[]" for its entries. Its rank is its
// number among the records of its type at its place; rank 0 is the first
// (for containers, the first with entries).
struct Target {
    std::string place;
    Path path;
    const TypeInfo* type;
    // The class and attribute that hold it (none for the campaign).
    const TypeInfo* holder = nullptr;
    std::string attribute;
    std::size_t rank = 0;
};

// Every record and container the campaign reaches; of the records that
// `skipped` names (tiles no step of the visit reads), only the first.
std::vector<Target> targets_of(Object& root, const std::set<const Object*>& skipped = {}) {
    std::vector<Target> targets;
    std::unordered_map<std::string, std::size_t> first;
    std::unordered_map<std::string, std::size_t> counts;
    std::set<const Object*> seen{&root};
    struct Pending {
        Object* o;
        Target target;
    };
    std::vector<Pending> queue{{&root, Target{"CAMPAIGN", {}, &root.type(), nullptr, ""}}};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        Object* o = queue[next].o;
        const Target here = queue[next].target;
        const TypeInfo& t = o->type();
        // A unit's own records (its combat values, kills, honours) are read
        // alike whatever the unit's class: the first unit's take every
        // value, the other units' are further records.
        const bool unit_part = here.holder && here.holder->conforms_to(UNIT::type_info());
        const std::string key = (unit_part ? "UNIT." + here.attribute : here.place) + "|" + t.full_name;
        auto known = first.find(key);
        if (known == first.end()) {
            first.emplace(key, targets.size());
            targets.push_back(here);
            counts[key] = 1;
        } else if (!skipped.count(o)) {
            Target further = here;
            further.rank = counts[key]++;
            targets.push_back(further);
            // A container with entries says more than an empty one: it
            // takes the first rank.
            Target& kept = targets[known->second];
            Object* was = follow(root, kept.path);
            if (t.is_container() && was && t.count(*was) == 0 && t.count(*o) > 0) {
                std::swap(kept.rank, targets.back().rank);
                std::swap(kept, targets.back());
            }
        } else {
            continue;
        }
        const auto reach = [&](Object* target, Step step, const std::string& place, const TypeInfo* holder,
                               const std::string& attribute) {
            if (!target || !seen.insert(target).second) return;
            Target next_target{place, here.path, &target->type(), holder, attribute};
            next_target.path.push_back(step);
            queue.push_back({target, std::move(next_target)});
        };
        for (std::size_t i = 0; i < t.attributes.size(); ++i) {
            const Attribute& a = t.attributes[i];
            if (a.slot.is_reference())
                reach(a.slot.get_ref(a.address_in(*o)), {false, i}, t.class_name + "." + a.name, &t, a.name);
        }
        if (t.is_container() && t.element.is_reference())
            for (std::size_t i = 0, n = t.count(*o); i < n; ++i)
                reach(t.element.get_ref(t.element_address(*o, i)), {true, i}, here.place + "[]", here.holder,
                      here.attribute);
    }
    return targets;
}

// One case: a field, a value, what a refusal names, and the change; and
// whether the value lies past the row the door holds for it, which Open
// must then refuse.
struct Case {
    std::string field;
    std::string value;
    std::string named;
    std::function<void(CAMPAIGN&)> apply;
    bool past_its_row = false;
};

// Whether the value lies past the row's ends (a real that is no number
// lies past any row).
bool past(const campaign_files::DoorRange& range, double v) { return !(v >= range.low && v <= range.high); }

std::string real_name(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "+inf" : "-inf";
    char b[32];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

// The values of the list that are 32-bit integers, each once.
std::vector<std::int64_t> once_in_32_bits(const std::vector<std::int64_t>& v) {
    std::vector<std::int64_t> once;
    for (std::int64_t x : v)
        if (x >= std::numeric_limits<std::int32_t>::min() && x <= std::numeric_limits<std::int32_t>::max() &&
            std::find(once.begin(), once.end(), x) == once.end())
            once.push_back(x);
    return once;
}

// A row's ends and one past each.
std::vector<std::int64_t> row_ends(const campaign_files::DoorRange& range) {
    return once_in_32_bits({range.low, range.high, std::int64_t(range.low) - 1, std::int64_t(range.high) + 1});
}

// The integers to try: the row's ends and one past each, -1, 0 and the ends
// of the 32-bit range.
std::vector<std::int64_t> integers_for(const std::optional<campaign_files::DoorRange>& range) {
    std::vector<std::int64_t> v;
    if (range) v = row_ends(*range);
    for (std::int64_t x : {std::int64_t(-1), std::int64_t(0), std::int64_t(std::numeric_limits<std::int32_t>::min()),
                           std::int64_t(std::numeric_limits<std::int32_t>::max())})
        v.push_back(x);
    return once_in_32_bits(v);
}

const std::vector<double> reals{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), 3.0e38};

bool scrambled_name(const std::string& name) { return name.size() > 2 && name.compare(name.size() - 2, 2, "_e") == 0; }

// Writes a basic value of the slot's type; false for a type not swept.
bool put_basic(TypeCode code, void* at, double v, bool scrambled) {
    switch (code) {
    case TypeCode::INTEGER_32: {
        const auto i = static_cast<std::int32_t>(v);
        *static_cast<std::int32_t*>(at) = scrambled ? E::encoded_integer(i) : i;
        return true;
    }
    case TypeCode::REAL_32: {
        const auto f = static_cast<float>(v);
        *static_cast<float*>(at) = scrambled ? E::encoded_real(f) : f;
        return true;
    }
    case TypeCode::REAL_64: *static_cast<double*>(at) = v == 3.0e38 ? 1e300 : v; return true;
    case TypeCode::INTEGER_8: *static_cast<std::int8_t*>(at) = static_cast<std::int8_t>(std::int64_t(v)); return true;
    case TypeCode::INTEGER_16: *static_cast<std::int16_t*>(at) = static_cast<std::int16_t>(std::int64_t(v)); return true;
    case TypeCode::INTEGER_64: *static_cast<std::int64_t*>(at) = std::int64_t(v); return true;
    case TypeCode::NATURAL_8: *static_cast<std::uint8_t*>(at) = static_cast<std::uint8_t>(std::int64_t(v)); return true;
    case TypeCode::NATURAL_16: *static_cast<std::uint16_t*>(at) = static_cast<std::uint16_t>(std::int64_t(v)); return true;
    case TypeCode::NATURAL_32: *static_cast<std::uint32_t*>(at) = static_cast<std::uint32_t>(std::int64_t(v)); return true;
    case TypeCode::NATURAL_64: *static_cast<std::uint64_t*>(at) = static_cast<std::uint64_t>(std::int64_t(v)); return true;
    default: return false;
    }
}

bool real_code(TypeCode c) { return c == TypeCode::REAL_32 || c == TypeCode::REAL_64; }
bool swept_integer(TypeCode c) {
    switch (c) {
    case TypeCode::INTEGER_8: case TypeCode::INTEGER_16: case TypeCode::INTEGER_32: case TypeCode::INTEGER_64:
    case TypeCode::NATURAL_8: case TypeCode::NATURAL_16: case TypeCode::NATURAL_32: case TypeCode::NATURAL_64:
        return true;
    default: return false;
    }
}

// The values of a basic slot: integers by the row, reals at their row's ends
// and one past each (where a row bounds them) and at their extremes.
std::vector<double> values_for(TypeCode code, const std::optional<campaign_files::DoorRange>& range) {
    std::vector<double> v;
    if (real_code(code)) {
        if (range)
            for (std::int64_t x : row_ends(*range)) v.push_back(double(x));
        v.insert(v.end(), reals.begin(), reals.end());
        return v;
    }
    if (swept_integer(code))
        for (std::int64_t x : integers_for(code == TypeCode::INTEGER_32 ? range : std::nullopt)) v.push_back(double(x));
    return v;
}

// A container of n entries, its bounds in step (an array's upper index, a
// map of n by 1 or of width by height); a list's cursor goes back to its
// start.
void resize_container(Object& c, std::size_t n, std::int32_t width = -1) {
    const TypeInfo& t = c.type();
    t.resize(c, n);
    const auto set = [&](const char* name, std::int32_t v) {
        if (const Attribute* a = t.attribute(name); a && a->slot.code == TypeCode::INTEGER_32)
            *static_cast<std::int32_t*>(a->address_in(c)) = v;
    };
    if (t.kind == TypeKind::array) {
        const Attribute* lower = t.attribute("lower");
        set("upper", *static_cast<const std::int32_t*>(lower->address_in(c)) + std::int32_t(n) - 1);
    } else if (t.kind == TypeKind::map) {
        const std::int32_t w = width > 0 ? width : (n > 0 ? std::int32_t(n) : 0);
        set("width", w);
        set("height", w > 0 ? std::int32_t(n) / w : 0);
    } else {
        set("index", 0);
    }
}

// Every layer of the campaign w by h, the tiles filled, the positions that
// the lists keep dropped (they would fall off a smaller map) and the centre
// on the first tile.
void reshape(CAMPAIGN& c, std::int32_t w, std::int32_t h) {
    const Ref<GAME_OBJECT> tile = deep_copy(c.tile_map()->item_at(1, 1));
    const auto to = [&](auto& map) {
        if (map) map->resize_map(w, h);
    };
    to(c.tile_map()); to(c.river_map()); to(c.terrain_map()); to(c.rail_map()); to(c.road_map());
    to(c.resource_map()); to(c.symbol_map()); to(c.unit_map()); to(c.naval_map()); to(c.raider_map());
    to(c.intelligence_map()); to(c.text_map()); to(c.weather_map()); to(c.control_map()); to(c.fog_of_war_map());
    to(c.resource_fog_of_war_map()); to(c.ai_fog_of_war_map()); to(c.ai_resource_fog_of_war_map());
    to(c.plan_map()); to(c.waypoint_map());
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            if (!c.tile_map()->item_at(x, y)) c.tile_map()->put_at(deep_copy(tile), x, y);
    for (std::int32_t id = 1; id <= 65; ++id) {
        COUNTRY& k = *c.country_array()->item(id);
        k.capitals_list()->wipe_out();
        k.industrial_centers_list()->wipe_out();
        k.supply_centers_list()->wipe_out();
        k.initial_units_list()->wipe_out();
        k.production_list()->wipe_out();
    }
    c.set_center_position(MAP_POSITION::make(0, 0));
}

class FieldSweep : public VisitFixture {
protected:
    FieldSweep() : VisitFixture("field sweep") {
        for (std::string_view kind : {sweep_kind::value_written, sweep_kind::open_took, sweep_kind::open_refused})
            reach.declare(kind);
        if (parts_swept()) reach.declare(sweep_kind::import_refused);
        declare_visit(Depth::full, parts_swept());
        // A map larger than the smallest, so that Map Size can take columns
        // and a row off it with what stands there.
        EXPECT_TRUE(window->map_commands().resize_maps(14, 12));
        CAMPAIGN& c = *window->campaign();
        lay_small_map(*window);
        give_capitals(*window);
        // Units of every kind: an HQ, a destroyer, a carrier, a sub, a
        // transport with a corps aboard, and a minor's air fleet with its
        // initial-unit entry; a queued army.
        const auto put = [&](std::int32_t type, std::int32_t owner, std::int32_t x, std::int32_t y) {
            Ref<UNIT> u = prepared_unit(*window, type, owner, "Unit " + std::to_string(type));
            c.unit_map()->put_at(u, x, y);
            return u;
        };
        put(0, 4, 5, 1);
        put(16, 4, 5, 5);
        put(17, 4, 6, 6);
        put(18, 4, 7, 7);
        if (auto transport = ref_cast<TRANSPORT>(put(20, 4, 1, 2)))
            transport->set_unit(prepared_unit(*window, 1, 4, "Aboard"));
        country(c, 9).set_mobilization(50);
        country(c, 9).initial_units_list()->extend(DATA_MAP_ENTRY::make(put(11, 9, 6, 4), 6, 4));
        country(c, 4).production_list()->extend(PRODUCTION_STRUCT::make(
            prepared_unit(*window, 2, 4, "Queued"), DATE::make(1940, 1, 1), false, MAP_POSITION::make(3, 3)));
        // A unit of every other type the palette has, on country 4's land or
        // on the sea east of the small map; columns 12 and 13 and row 11 go
        // when the visit shrinks the map, column 11 and row 10 become its
        // border.
        const auto tile = [&](std::int32_t x, std::int32_t y, std::int32_t type) {
            auto t = ref_cast<TILE>(surface(window->tile_sprite_data_list(), type));
            if (!t) return;
            t->set_country_id(type == 2 ? 0 : 4);
            t->set_control_id(type == 2 ? 0 : 4);
            c.tile_map()->put_at(t, x, y);
        };
        const std::int32_t land_types[] = {3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 19};
        for (std::size_t i = 0; i < std::size(land_types); ++i) {
            const std::int32_t x = 9 + std::int32_t(i % 4), y = 8 + std::int32_t(i / 4);
            tile(x, y, 1);
            if (prepared_unit(*window, land_types[i], 4, "")) put(land_types[i], 4, x, y);
        }
        const std::int32_t sea_types[] = {14, 15, 21};
        for (std::size_t i = 0; i < std::size(sea_types); ++i) {
            const std::int32_t x = 10 + std::int32_t(i), y = 2;
            tile(x, y, 2);
            if (prepared_unit(*window, sea_types[i], 4, "")) put(sea_types[i], 4, x, y);
        }
        // Country 4's land under major 5's control, where the visit places
        // a unit: the placing reads both countries' belligerence.
        tile(4, 6, 1);
        if (auto t = ref_cast<TILE>(c.tile_map()->item_at(4, 6))) t->set_control_id(5);
        // Fortifications, one where the shrink takes it.
        for (const auto& [x, y] : {std::pair{9, 5}, std::pair{12, 6}}) {
            tile(x, y, 1);
            if (auto fort = resource_of(window->resource_sprite_data_list(), 6)) c.resource_map()->put_at(fort, x, y);
        }
        // A piece of every drawn layer at (3, 3), a text at (4, 4).
        const auto piece = [&](const Ref<shell::SpriteDataList>& palette, const Ref<MAP<Ref<GAME_OBJECT>>>& map) {
            if (auto p = surface(palette, 1)) map->put_at(p, 3, 3);
        };
        piece(window->river_sprite_data_list(), c.river_map());
        piece(window->terrain_sprite_data_list(), c.terrain_map());
        piece(window->road_sprite_data_list(), c.road_map());
        piece(window->rail_sprite_data_list(), c.rail_map());
        piece(window->symbol_sprite_data_list(), c.symbol_map());
        c.text_map()->put_at(MAP_TEXT::make(STRING_8::make("Somme"), FONT::make(STRING_8::make("Sans"), 10, 400, false),
                                            0, 0, KRO_COLOR_REF::make(0), KRO_COLOR_REF::make(0xFFFFFF), true, false,
                                            true, true),
                             4, 4);
        // Two weather zones, frozen and desert, under the corps and the
        // destroyer: their units are drawn from the climate's pictures.
        for (std::int32_t zone = 1; zone <= 2; ++zone) {
            auto w = WEATHER::make();
            w->set_name("Zone " + std::to_string(zone));
            w->set_zone(zone);
            c.weather_zone_list()->extend(w);
            c.weather_map()->put_at(zone, zone + 1, 1);
        }
        c.weather_map()->put_at(1, 3, 5);
        c.weather_map()->put_at(2, 5, 5);
        pop_ups_must_show = false;
    }
    void SetUp() override {
        session->answer_save_file(file());
        window->on_menu_command(cmd::save);
        base = ref_cast<CAMPAIGN>(store::retrieve(file()));
        ASSERT_TRUE(base) << boxes_since(0);
        add_events_plans_and_loops(*base);
        const auto fault = campaign_files::door_fault(*base);
        ASSERT_FALSE(fault) << fault->text;
    }

    // The records the scripts load, one of each kind that a step of the
    // visit reads (the unit counts read the loops, Save the convoys and the
    // resource events), and a plan: the lists keep them through Save while
    // their files keep their stamps.
    void add_events_plans_and_loops(CAMPAIGN& c) {
        const auto text = [](const char* t) { return STRING_8::make(t); };
        const auto objects = [] { return LINKED_LIST<Ref<Object>>::make(); };
        auto circuit = make_ref<LOOP_CIRCUIT>();
        auto units = LINKED_LIST<Ref<LOOP_STRUCT>>::make();
        auto entry = make_ref<LOOP_STRUCT>();
        const auto set = [](Object& o, const char* name, Object* value) {
            const Attribute* a = o.type().attribute(name);
            a->slot.set_ref(a->address_in(o), value);
        };
        const Ref<UNIT> looped = prepared_unit(*window, 1, 4, "Looped");
        set(*entry, "unit", looped.get());
        units->extend(entry);
        set(*circuit, "unit_list", units.get());
        const auto positions = LINKED_LIST<Ref<MAP_POSITION>>::make();
        positions->extend(MAP_POSITION::make(3, 3));
        set(*circuit, "start_list", positions.get());
        set(*circuit, "finish_list", deep_copy(positions).get());
        c.loop_list()->extend(circuit);
        auto seasons = ARRAY<std::int32_t>::make(1, 4);
        c.convoy_event_list()->extend(CONVOY_EVENT::make(objects(), text("Convoy"), text(""), text(""), text(""), 4, 9,
                                                         true, 0, 1, 0, 4, 9, MAP_POSITION::make(7, 3),
                                                         MAP_POSITION::make(6, 4), 40, 60, seasons, nullptr, nullptr));
        c.resource_event_list()->extend(RESOURCE_EVENT::make(objects(), text("Oil"), text(""), text(""), text(""), 0,
                                                             true, 0, 0, 0, 4, DATE::make(1940, 1, 1), nullptr,
                                                             nullptr, nullptr, nullptr));
        auto plan = PLAN_EVENT::make(objects(), text("Plan"), text(""), 0, false, 0, 4, 0, 2, 3, 0, 4, 0,
                                     LINKED_LIST<Ref<MAP_POSITION>>::make(), DATE::make(1941, 6, 22), 1,
                                     LINKED_LIST<Ref<MAP_POSITION>>::make(),
                                     LINKED_LIST<Ref<TACTICAL_CONDITION_EVENT_STRUCT>>::make(),
                                     LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>::make(),
                                     LINKED_LIST<Ref<MOBILIZATION_2_CONDITION_EVENT_STRUCT>>::make(), nullptr, nullptr);
        c.plan_event_list()->extend(plan);
        c.master_offensive_event_list()->extend(deep_copy(plan));
    }

    // The tiles no step of the visit reads: of these the sweep changes the
    // first only.
    std::set<const Object*> unread_tiles() const {
        std::set<std::pair<std::int32_t, std::int32_t>> read{{2, 2}, {3, 5}, {3, 3}, {0, 0}};
        for (const PopUp& p : pop_ups) read.insert({p.x, p.y});
        std::set<const Object*> unread;
        const auto& map = *base->tile_map();
        for (std::int32_t y = 0; y < map.height(); ++y)
            for (std::int32_t x = 0; x < map.width(); ++x)
                if (!read.count({x, y})) unread.insert(map.item_at(x, y).get());
        return unread;
    }
    void TearDown() override {
        if (base) release_graph(base);
    }

    const std::vector<PopUp> pop_ups{
        {cmd::edit_unit_layer, cmd::properties, 3, 5},   {cmd::edit_unit_layer, cmd::properties, 5, 1},
        {cmd::edit_unit_layer, cmd::properties, 1, 2},   {cmd::edit_unit_layer, cmd::properties, 6, 6},
        {cmd::edit_unit_layer, cmd::properties, 6, 4},   {cmd::edit_resource_layer, cmd::properties, 7, 3},
        {cmd::edit_river_layer, cmd::properties, 3, 3},  {cmd::edit_terrain_layer, cmd::properties, 3, 3},
        {cmd::edit_text_layer, cmd::properties, 4, 4},   {cmd::edit_tile_layer, cmd::properties, 3, 3},
        {cmd::edit_weather_layer, cmd::set_weather_zone, 2, 1},
        {cmd::edit_tile_layer, cmd::set_tile_owner_controller, 3, 3},
        // Engineers, paratroops, a tank group, a battleship, a fortification.
        {cmd::edit_unit_layer, cmd::properties, 10, 8},  {cmd::edit_unit_layer, cmd::properties, 11, 8},
        {cmd::edit_unit_layer, cmd::properties, 12, 9},  {cmd::edit_unit_layer, cmd::properties, 10, 2},
        {cmd::edit_resource_layer, cmd::properties, 9, 5},
    };

    // Every case of the sweep, in a fixed order: the campaign as made, then
    // each record's fields, then the clashes between fields.
    std::vector<Case> cases() {
        std::vector<Case> all;
        all.push_back({"the campaign as made", "unchanged", "", [](CAMPAIGN&) {}});
        const std::vector<Target> targets = targets_of(*base, unread_tiles());
        const campaign_files::DoorBounds bounds = campaign_files::door_bounds(*base);
        // The further records' cases: one a record, or one a container for
        // its entries, every field at its value at once.
        std::map<std::string, std::shared_ptr<std::vector<std::function<void(CAMPAIGN&)>>>> groups;
        for (const Target& target : targets) {
            const TypeInfo& t = *target.type;
            const std::string where = (target.place == "CAMPAIGN" ? "" : " (in " + target.place + ")") +
                                      (target.rank > 0 ? " #" + std::to_string(target.rank) : "");
            const Path path = target.path;
            if (t.kind == TypeKind::record && target.rank > 0) {
                further_record_case(all, groups, target, where, bounds);
                if (t.conforms_to(UNIT::type_info())) clash_cases(all, target, where);
                continue;
            }
            if (t.kind == TypeKind::record) {
                for (std::size_t i = 0; i < t.attributes.size(); ++i) {
                    const Attribute& a = t.attributes[i];
                    const std::string field = t.class_name + "." + a.name + where;
                    if (a.slot.is_reference()) {
                        if (target.rank > 0) continue;
                        all.push_back({field, "missing", "." + a.name, [path, i](CAMPAIGN& c) {
                                           Object* o = follow(c, path);
                                           const Attribute& at = o->type().attributes[i];
                                           at.slot.put_ref(at.address_in(*o), nullptr);
                                       }});
                        if (const Target* other = shared_candidate(targets, target, a.slot.static_type(), i)) {
                            const Path from = other->path;
                            all.push_back({field, "shared with " + other->place, "." + a.name, [path, i, from](CAMPAIGN& c) {
                                               Object* o = follow(c, path);
                                               Object* shared = follow(c, from);
                                               const Attribute& at = o->type().attributes[i];
                                               at.slot.set_ref(at.address_in(*o), shared);
                                           }});
                        }
                        continue;
                    }
                    const bool scrambled = scrambled_name(a.name);
                    const auto range = campaign_files::door_range(t, a.name, bounds);
                    for (double v : values_of_rank(values_for(a.slot.code, range), range, target.rank))
                        all.push_back({field, (scrambled ? "plain " : "") + real_name(v), "." + a.name,
                                       [path, i, v, scrambled](CAMPAIGN& c) {
                                           Object* o = follow(c, path);
                                           const Attribute& at = o->type().attributes[i];
                                           put_basic(at.slot.code, at.address_in(*o), v, scrambled);
                                       }});
                }
                if (t.conforms_to(UNIT::type_info())) clash_cases(all, target, where);
            } else if (t.is_container() && !target.path.empty()) {
                container_cases(all, target, targets, bounds);
            }
        }
        // The tile map itself: one column or one row, and sizes the map size
        // dialog does not offer.
        for (const auto& [w, h] : std::vector<std::pair<std::int32_t, std::int32_t>>{
                 {1, 20}, {20, 1}, {2, 20}, {20, 2}, {1, 1}, {9, 12}, {12, 9}, {513, 10}, {10, 257}})
            all.push_back({"CAMPAIGN.tile_map (every layer)", std::to_string(w) + " x " + std::to_string(h), ".tile_map",
                           [w, h](CAMPAIGN& c) { reshape(c, w, h); }});
        return all;
    }

    // A further record's fields, each at its one value, added to the case of
    // its record or, for an entry of a list or an array, of its container.
    void further_record_case(std::vector<Case>& all,
                                    std::map<std::string, std::shared_ptr<std::vector<std::function<void(CAMPAIGN&)>>>>& groups,
                                    const Target& target, const std::string& where,
                                    const campaign_files::DoorBounds& bounds) {
        const TypeInfo& t = *target.type;
        const Path path = target.path;
        std::vector<std::function<void(CAMPAIGN&)>> sets;
        for (std::size_t i = 0; i < t.attributes.size(); ++i) {
            const Attribute& a = t.attributes[i];
            if (a.slot.is_reference()) continue;
            const bool scrambled = scrambled_name(a.name);
            const auto range = campaign_files::door_range(t, a.name, bounds);
            for (double v : values_of_rank(values_for(a.slot.code, range), range, target.rank))
                sets.push_back([path, i, v, scrambled](CAMPAIGN& c) {
                    Object* o = follow(c, path);
                    const Attribute& at = o->type().attributes[i];
                    put_basic(at.slot.code, at.address_in(*o), v, scrambled);
                });
        }
        if (sets.empty()) return;
        // (The entries of a map, units and tiles, keep a case each.)
        bool entry = !path.empty() && path.back().item;
        if (entry) {
            const Object* holder = follow(*base, Path(path.begin(), path.end() - 1));
            entry = holder && holder->type().kind != TypeKind::map;
        }
        std::string key = target.place + "|";
        for (std::size_t s = 0; s + (entry ? 1 : 0) < path.size(); ++s)
            key += (path[s].item ? "[" : ".") + std::to_string(path[s].index);
        auto& group = groups[key];
        if (!group) {
            group = std::make_shared<std::vector<std::function<void(CAMPAIGN&)>>>();
            // A field is named by the class that declares it: the record's
            // own class or one it inherits from.
            std::string named;
            for (const TypeInfo* k = &t; k; k = k->parent) named += (named.empty() ? "" : "|") + k->class_name + ".";
            all.push_back({t.class_name + ".*" + where,
                           std::string("every field at one value") + (entry ? ", in every entry of its list" : ""),
                           named, [group](CAMPAIGN& c) {
                               for (const auto& set : *group) set(c);
                           }});
        }
        group->insert(group->end(), sets.begin(), sets.end());
    }

    // The values a record of the rank takes: the first record every value,
    // a further one a single value, within the row where there is one (its
    // bounds in turn: a value the door takes reaches the readers), else the
    // kind's values in turn.
    static std::vector<double> values_of_rank(const std::vector<double>& values,
                                              const std::optional<campaign_files::DoorRange>& range, std::size_t rank) {
        if (rank == 0 || values.empty()) return values;
        if (range) return {double(rank % 2 == 1 ? range->high : range->low)};
        return {values[rank % values.size()]};
    }

    // Values of a unit that clash with another field: the research repair,
    // the picture rule and the strength's bound read them together.
    void clash_cases(std::vector<Case>& all, const Target& target, const std::string& where) {
        const Path path = target.path;
        const campaign_files::DoorBounds bounds = campaign_files::door_bounds(*base);
        const auto index_range = campaign_files::door_range(UNIT::type_info(), "index", bounds);
        const std::int32_t top_index = index_range ? index_range->high : 0;
        const std::string field = "UNIT.clash" + where;
        const auto unit = [path](CAMPAIGN& c) { return dynamic_cast<UNIT*>(follow(c, path)); };
        // The unit's country's research lowered to 0 in every technology.
        const auto lower_research = [](CAMPAIGN& c, const UNIT& u) {
            if (!c.country_array()->valid_index(u.country_id())) return;
            const Ref<COUNTRY>& k = c.country_array()->item(u.country_id());
            if (!k || !k->research() || !k->research()->level_array()) return;
            ARRAY<std::int32_t>& levels = *k->research()->level_array();
            for (std::int32_t i = levels.lower(); i <= levels.upper(); ++i) levels.put(0, i);
        };
        all.push_back({field, "level 1 at 2 over a research of 0, picture 1", ".index", [unit, lower_research](CAMPAIGN& c) {
                           if (UNIT* u = unit(c)) {
                               lower_research(c, *u);
                               u->set_level_1(2);
                               u->set_index(1);
                           }
                       }});
        all.push_back({field, "level 1 at 5 over a research of 0", ".level_1", [unit, lower_research](CAMPAIGN& c) {
                           if (UNIT* u = unit(c)) {
                               lower_research(c, *u);
                               u->set_level_1(5);
                           }
                       }});
        all.push_back({field, "picture at its bound, level 1 at 5", ".index", [unit, top_index](CAMPAIGN& c) {
                           if (UNIT* u = unit(c)) {
                               u->set_index(top_index);
                               u->set_level_1(5);
                           }
                       }});
        all.push_back({field, "strength 100 over an experience of 0", ".strength_e", [unit](CAMPAIGN& c) {
                           if (UNIT* u = unit(c)) {
                               u->set_experience(0.0f);
                               u->set_strength(100);
                           }
                       }});
        all.push_back({field, "experience and strength at the top", ".experience_e", [unit](CAMPAIGN& c) {
                           if (UNIT* u = unit(c)) {
                               u->set_experience(100.0f);
                               u->set_strength(100);
                           }
                       }});
    }

    // Another record or container that the reference could hold, of
    // another place.
    static const Target* shared_candidate(const std::vector<Target>& targets, const Target& owner,
                                          const TypeInfo& type, std::size_t attribute) {
        const std::string place = owner.type->class_name + "." + owner.type->attributes[attribute].name;
        for (const Target& t : targets)
            if (t.place != place && t.type->conforms_to(type) && !t.path.empty() && t.path.size() < 6) return &t;
        return nullptr;
    }

    void container_cases(std::vector<Case>& all, const Target& target, const std::vector<Target>& targets,
                         const campaign_files::DoorBounds& bounds) {
        const TypeInfo& t = *target.type;
        const Path path = target.path;
        const std::string field = target.place + (target.rank > 0 ? " #" + std::to_string(target.rank) : "");
        const std::string named = "." + target.attribute;
        Object* o = follow(*base, path);
        const std::size_t n = t.count(*o);
        if (target.rank > 0) {
            // A further container: an empty entry where it holds records,
            // else its first entry at one value in turn; an empty one gets
            // an entry, empty where it holds records. (A further text is
            // read as the first is: names, not indexes.)
            if (t.kind == TypeKind::string) return;
            if (n > 0 && t.element.is_reference()) {
                all.push_back({field + "[]", "an empty entry", named, [path](CAMPAIGN& c) {
                                   Object& k = *follow(c, path);
                                   k.type().element.put_ref(k.type().element_address(k, 0), nullptr);
                               }});
            } else if (n > 0 && t.kind != TypeKind::string) {
                const auto range = target.holder ? campaign_files::door_range(*target.holder, target.attribute, bounds)
                                                 : std::nullopt;
                const bool scrambled = range && range->scrambled;
                for (double v : values_of_rank(values_for(t.element.code, range), range, target.rank))
                    all.push_back({field + "[]", (scrambled ? "plain " : "") + real_name(v), named,
                                   [path, v, scrambled](CAMPAIGN& c) {
                                       Object& k = *follow(c, path);
                                       put_basic(k.type().element.code, k.type().element_address(k, 0), v, scrambled);
                                   }});
            } else if (n == 0 && t.kind != TypeKind::map) {
                // (Emptying an empty container would change nothing.)
                all.push_back({field + "[]", t.element.is_reference() ? "one empty entry" : "one entry", named,
                               [path](CAMPAIGN& c) { resize_container(*follow(c, path), 1); }});
            }
            return;
        }
        all.push_back({field, "empty", named, [path](CAMPAIGN& c) { resize_container(*follow(c, path), 0); }});
        all.push_back({field, "one entry", named, [path](CAMPAIGN& c) {
                           Object& k = *follow(c, path);
                           resize_container(k, 1);
                       }});
        if (t.kind == TypeKind::map) {
            const std::int32_t w = *static_cast<const std::int32_t*>(t.attribute("width")->address_in(*o));
            const std::int32_t h = *static_cast<const std::int32_t*>(t.attribute("height")->address_in(*o));
            all.push_back({field, "a map of " + std::to_string(w + 1) + " x " + std::to_string(h), named,
                           [path, w, h](CAMPAIGN& c) {
                               resize_container(*follow(c, path), std::size_t(w + 1) * std::size_t(h), w + 1);
                           }});
        }
        if (n == 0 || t.kind == TypeKind::string) return;
        if (t.element.is_reference()) {
            all.push_back({field + "[]", "an empty entry", named, [path](CAMPAIGN& c) {
                               Object& k = *follow(c, path);
                               k.type().element.put_ref(k.type().element_address(k, 0), nullptr);
                           }});
            for (const Target& other : targets) {
                Object* first = t.element.get_ref(t.element_address(*o, 0));
                if (!first || other.place == target.place + "[]" || other.path.empty() ||
                    !other.type->conforms_to(first->type()))
                    continue;
                const Path from = other.path;
                all.push_back({field + "[]", "an entry shared with " + other.place, named, [path, from](CAMPAIGN& c) {
                                   Object& k = *follow(c, path);
                                   k.type().element.set_ref(k.type().element_address(k, 0), follow(c, from));
                               }});
                break;
            }
            return;
        }
        // Containers of basic values: the first entry at each extreme.
        const auto range = target.holder ? campaign_files::door_range(*target.holder, target.attribute, bounds)
                                         : std::nullopt;
        const bool scrambled = range && range->scrambled;
        // (A list's holder is a record the door walks to: a value past the
        // list's row is refused.)
        for (double v : values_for(t.element.code, range))
            all.push_back({field + "[]", (scrambled ? "plain " : "") + real_name(v), named,
                           [path, v, scrambled](CAMPAIGN& c) {
                               Object& k = *follow(c, path);
                               put_basic(k.type().element.code, k.type().element_address(k, 0), v, scrambled);
                           },
                           range && past(*range, v)});
        // Every further entry to its own row's ends and one past each, a case
        // each (named by the entry, counted from 1): the rows may bound a
        // list's entries each their own way, as they do the combat values.
        if (!target.holder || (t.element.code != TypeCode::INTEGER_32 && !real_code(t.element.code))) return;
        for (std::size_t e = 1; e < n; ++e) {
            const auto own = campaign_files::door_range(*target.holder, target.attribute, bounds, std::int32_t(e + 1));
            if (!own) continue;
            for (const std::int64_t x : row_ends(*own))
                all.push_back({field + "[" + std::to_string(e + 1) + "]",
                               (own->scrambled ? "plain " : "") + real_name(double(x)), named,
                               [path, e, x, scrambled = own->scrambled](CAMPAIGN& c) {
                                   Object& k = *follow(c, path);
                                   put_basic(k.type().element.code, k.type().element_address(k, e), double(x),
                                             scrambled);
                               },
                               past(*own, double(x))});
        }
    }

    // A refusal names the field, the field that holds its record (a date's
    // parts as the date of its holder), or another field of the record
    // that holds it (a layer's size against the tile map's).
    static bool names(const std::string& shown, const Case& k) {
        // (Several names, apart by "|", are each a name of the field.)
        for (std::size_t from = 0; from <= k.named.size();) {
            const std::size_t bar = std::min(k.named.find('|', from), k.named.size());
            if (bar > from && shown.find(k.named.substr(from, bar - from)) != std::string::npos) return true;
            from = bar + 1;
        }
        if (const std::size_t in = k.field.find("(in "); in != std::string::npos) {
            std::string holder = k.field.substr(in + 4, k.field.find(')', in) - in - 4);
            if (const std::size_t items = holder.find("[]"); items != std::string::npos) holder.erase(items);
            if (shown.find(holder) != std::string::npos) return true;
            // A part file may hold the same field in a record of its own
            // (the campaign's dates in the campaign data part): its
            // attribute named there is the field named.
            if (const std::size_t dot = holder.find('.'); dot != std::string::npos &&
                                                          shown.find(holder.substr(dot) + " ") != std::string::npos)
                return true;
        }
        const std::string record = k.field.substr(0, k.field.find('.') + 1);
        return record.size() > 1 && shown.find(record) != std::string::npos;
    }

    // The failures recorded since the count `from`, in short.
    static std::string failures_since(int from) {
        const testing::TestResult& r = *testing::UnitTest::GetInstance()->current_test_info()->result();
        std::string out;
        for (int i = from; i < r.total_part_count(); ++i) {
            if (!r.GetTestPartResult(i).failed()) continue;
            std::string m = r.GetTestPartResult(i).message();
            if (m.size() > 600) m = m.substr(0, 600) + "...";
            out += "\n    " + m;
        }
        return out;
    }
    static int parts_so_far() {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

    // Open of the campaign with the case's value, then the visit: a
    // refusal naming the field, or the visit run to its end.
    void open_case(const Case& k) {
        const std::string what = k.field + " = " + k.value;
        const Ref<CAMPAIGN> copy = deep_copy(base);
        k.apply(*copy);
        // A value the record holds already changes nothing: no case to run,
        // and not counted as one that passed.
        if (!k.named.empty()) {
            const bool changed = !deep_equal(copy, base);
            reach.add(sweep_kind::value_written, changed);
            if (!changed) {
                outcome += "the record holds the value already: nothing to sweep";
                release_graph(copy);
                return;
            }
        }
        ASSERT_TRUE(store::independent_store(*copy, file())) << what;
        release_graph(copy);
        std::string box;
        last_step = what + ", Open";
        const Outcome opened = open(last_step, &box);
        if (opened == Outcome::refused) {
            const bool named = !k.named.empty() && names(box, k);
            reach.add(sweep_kind::open_took, false);
            reach.add(sweep_kind::open_refused, named);
            outcome += named ? "Open refused it, naming the field" : "Open refused it, NOT naming the field";
            EXPECT_TRUE(named) << what << ": the refusal does not name " << k.named << ":\n" << box;
        } else if (opened == Outcome::ended) {
            reach.add(sweep_kind::open_took, false);
            outcome += "Open ENDED the program";
        } else {
            reach.add(sweep_kind::open_took, true);
            EXPECT_FALSE(k.past_its_row) << what << ": Open took a value past its row's ends";
            save_open_and_visit(what, pop_ups, Depth::full);
            outcome += finished ? "Open took it, the visit ran to its end" : "Open took it, the visit STOPPED EARLY";
            EXPECT_TRUE(finished || ended) << what << ": the visit stopped early, at " << last_step;
        }
    }

    // Import of each part whose file the value changes, into the campaign
    // the editor made, then the visit.
    void import_cases(const Case& k) {
        const Ref<CAMPAIGN> copy = deep_copy(base);
        k.apply(*copy);
        for (const dialogs::CampaignPart& part : dialogs::campaign_parts()) {
            // A part that cannot be made of the changed campaign (a missing
            // map is no part at all) is no file the export could have written.
            Ref<Object> was, now;
            try {
                was = part.build(*base);
                now = part.build(*copy);
            } catch (const std::exception&) {
                continue;
            }
            if (!now) continue;
            // (A part may be the campaign's own record: nothing built is
            // released.)
            if (deep_equal(was, now)) continue;
            const std::string what = k.field + " = " + k.value + " in " + std::string(part.file_name);
            ASSERT_TRUE(store::independent_store(*base, file()));
            if (ended) continue;
            const Outcome opened = open(what + ", Open of the campaign");
            if (opened == Outcome::ended) continue;
            if (opened != Outcome::opened) {
                ADD_FAILURE() << what << ": the campaign as made does not open";
                continue;
            }
            write_part(*copy, part.box);
            std::string shown;
            switch (import_part(part.box, what, shown)) {
            case Imported::refused: {
                // A map part of another size than the campaign's is refused
                // naming the sizes.
                const bool named = names(shown, k) || (part.is_map() && shown.find(test_text(
                                                                            "#IMPORT_EXPORT_ERROR_PART_1=")) !=
                                                                            std::string::npos);
                reach.add(sweep_kind::import_refused, named);
                outcome += "; Import of " + std::string(part.file_name) + (named ? " refused, named" : " refused, NOT named");
                EXPECT_TRUE(named) << what << ": the refusal does not name " << k.named << ":\n" << shown;
                break;
            }
            case Imported::taken:
                save_open_and_visit(what, pop_ups, Depth::dialogs);
                outcome += "; Import of " + std::string(part.file_name) +
                           (finished ? " taken, the visit ran to its end" : " taken, the visit STOPPED EARLY");
                EXPECT_TRUE(finished || ended) << what << ": the visit stopped early, at " << last_step;
                break;
            default: break;
            }
        }
        release_graph(copy);
    }

    // Whether the cases import part files too (HARKMOOR_SWEEP_PARTS, read
    // strictly by the test).
    static bool parts_swept() {
        const char* parts = std::getenv("HARKMOOR_SWEEP_PARTS");
        return !parts || std::string(parts) != "0";
    }

    Ref<CAMPAIGN> base;
    // How the case ended, in words.
    std::string outcome;
};

// A whole number of the environment: none when the variable is not set; a
// failure (and `bad`) when it is set and does not read as one.
std::optional<std::size_t> whole_number(const char* name, bool& bad) {
    const char* text = std::getenv(name);
    if (!text) return std::nullopt;
    const std::string s = text;
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 9) {
        ADD_FAILURE() << name << "=\"" << s << "\" is no whole number";
        bad = true;
        return std::nullopt;
    }
    return std::stoul(s);
}

// The cases the gate runs: the campaign as made, and one of each kind the
// sweep found faults of. Each must be a case of the sweep.
const std::set<std::string>& slice() {
    static const std::set<std::string> cases{
        "the campaign as made = unchanged",
        "MAP_TEXT.vertical (in CAMPAIGN.text_map[]) = 2147483647",
        "MAP_TEXT.horizontal (in CAMPAIGN.text_map[]) = -2147483648",
        "FONT.size (in MAP_TEXT.font) = 2147483647",
        "CAMPAIGN.tile_map (every layer) = 1 x 20",
        "CAMPAIGN.tile_map (every layer) = 20 x 2",
        "CAMPAIGN.tile_map[] = an empty entry",
        "UNIT.strength_e (in CAMPAIGN.unit_map[]) = plain 2147483647",
        "CAMPAIGN.river_map = shared with CAMPAIGN.tile_map",
        "CAMPAIGN.loop_event_list = missing",
        // Entries of a list past its first, each bounded by its own row: the
        // most experience at its low end, the last entry past its high end.
        "CAMPAIGN.combat_list[12] = 0",
        "CAMPAIGN.combat_list[18] = 101",
    };
    return cases;
}
bool in_slice(const Case& k) { return slice().count(k.field + " = " + k.value) > 0; }

TEST_F(FieldSweep, EveryStoredFieldAtItsExtremes) {
    const std::vector<Case> all = cases();
    // Which cases: the environment read strictly, a malformed value fails.
    bool bad = false;
    const char* sweep = std::getenv("HARKMOOR_SWEEP");
    const bool whole = sweep != nullptr;
    std::size_t shard = 0, shards = 1;
    if (whole && std::string(sweep) != "all") {
        char rest = 0;
        if (std::sscanf(sweep, "%zu/%zu%c", &shard, &shards, &rest) != 2 || shards == 0 || shard >= shards) {
            ADD_FAILURE() << "HARKMOOR_SWEEP=\"" << sweep << "\" is neither all nor <shard>/<shards>";
            bad = true;
        }
    }
    const std::size_t from = whole_number("HARKMOOR_SWEEP_FROM", bad).value_or(0);
    const std::size_t to = std::min(whole_number("HARKMOOR_SWEEP_TO", bad).value_or(all.size()), all.size());
    const std::optional<std::size_t> parts_number = whole_number("HARKMOOR_SWEEP_PARTS", bad);
    if (parts_number && *parts_number > 1) {
        ADD_FAILURE() << "HARKMOOR_SWEEP_PARTS is 0 or 1";
        bad = true;
    }
    const bool parts = parts_number.value_or(1) == 1;
    std::vector<std::string> only;
    if (const char* fields_text = std::getenv("HARKMOOR_SWEEP_FIELDS")) {
        std::string rest = fields_text;
        for (std::size_t comma; (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1))
            only.push_back(rest.substr(0, comma));
        only.push_back(rest);
        for (const std::string& o : only)
            if (o.empty()) {
                ADD_FAILURE() << "HARKMOOR_SWEEP_FIELDS=\"" << fields_text << "\" holds an empty name";
                bad = true;
            }
    }
    if (bad) return;
    const auto chosen = [&](const Case& k) {
        if (only.empty()) return true;
        for (const std::string& o : only)
            if (k.field.find(o) != std::string::npos) return true;
        return false;
    };
    std::set<std::string> fields;
    for (const Case& k : all) fields.insert(k.field);
    std::printf("sweep: %zu fields, %zu cases (field x value)\n", fields.size(), all.size());
    if (std::getenv("HARKMOOR_SWEEP_LIST")) {
        for (std::size_t i = 0; i < all.size(); ++i)
            std::printf("%zu: %s = %s\n", i, all[i].field.c_str(), all[i].value.c_str());
        return;
    }
    // The gate's slice names cases the sweep has: a renamed field or value
    // would make it run nothing.
    if (!whole) {
        std::set<std::string> known;
        for (const Case& k : all) known.insert(k.field + " = " + k.value);
        for (const std::string& name : slice()) EXPECT_TRUE(known.count(name)) << "the slice names no case: " << name;
    }
    const auto start = std::chrono::steady_clock::now();
    std::size_t run = 0, failed = 0;
    for (std::size_t i = from; i < to; ++i) {
        const Case& k = all[i];
        if (whole ? i % shards != shard || !chosen(k) : !in_slice(k)) continue;
        std::printf("sweep case %zu: %s = %s\n", i, k.field.c_str(), k.value.c_str());
        std::fflush(stdout);
        const int before = parts_so_far();
        ended = false;
        outcome.clear();
        try {
            open_case(k);
            if (parts) import_cases(k);
        } catch (const std::exception& e) {
            ADD_FAILURE() << k.field << " = " << k.value << ": " << e.what();
        }
        ++run;
        std::printf("sweep result %zu: %s\n", i, outcome.c_str());
        if (const std::string f = failures_since(before); !f.empty()) {
            ++failed;
            std::printf("sweep FAIL %zu: %s = %s%s\n", i, k.field.c_str(), k.value.c_str(), f.c_str());
        }
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The reach, one line a kind for the long run's script to add up.
    std::printf("%s", reach.table().c_str());
    std::printf("sweep design warnings: %zu Saves stopped at one\n", design_warning_stops);
    std::printf("sweep done: %zu cases run, %zu failed, %.0f s\n", run, failed, seconds);
    if (from == 0) {
        EXPECT_GT(run, 0u) << "the choice holds no case";
    }
    if (!whole) {
        EXPECT_EQ(run, slice().size()) << "the slice ran not every case it names";
    }
    // A run resumed after a case that ended the program holds only the
    // shard's tail: the long run's script adds up the reach of its parts.
    if (from == 0) {
        EXPECT_EQ(reach.every_kind_took_effect(), "");
    }
}

}  // namespace
