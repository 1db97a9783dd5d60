// Every stored field of a campaign the editor made, each in turn at the
// extreme values of its kind, through Open (and through Import of each part
// file that holds it) and then the whole visit: every layer drawn with every
// view option, every campaign dialog, the pop-up dialogs, a unit placed and
// moved, Save and Open again. The fields come from the record descriptors,
// not from a list: the campaign is walked and every record and container it
// reaches gives its attributes.
//
// A case passes when Open (or Import) refuses it naming the field, or takes
// it and the visit is clean: no failure box, the program not ended, what
// Save wrote opens again. The whole sweep runs outside the gate
// (tests/fuzz/sweep_long.sh, under the sanitizers, in shards side by side);
// the gate runs a fixed slice of it.
//
//   HARKMOOR_SWEEP=all | <shard>/<shards>   the cases to run (default: the slice)
//   HARKMOOR_SWEEP_FROM=<n>                 start at case n (after a crash)
//   HARKMOOR_SWEEP_TO=<n>                   stop before case n
//   HARKMOOR_SWEEP_PARTS=0                  no imports of part files
//   HARKMOOR_SWEEP_FIELDS=<a>,<b>...        only the fields whose names hold one of these
//   HARKMOOR_SWEEP_LIST=1                   lists the cases and runs none
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "campaign_files/door_checks.hpp"
#include "door_visit_fixture.hpp"
#include "model/e.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/records/map_object.hpp"
#include "model/records/map_text.hpp"
#include "model/records/production_struct.hpp"
#include "model/records/unit.hpp"
#include "model/records/weather.hpp"

using namespace editing_test;
using namespace model;
namespace cmd = texts::command;

namespace {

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

// One record or container of the campaign, the first of its type at its
// place: "COUNTRY.capitals_list" for the list, "COUNTRY.capitals_list[]" for
// its entries.
struct Target {
    std::string place;
    Path path;
    const TypeInfo* type;
    // The class and attribute that hold it (none for the campaign).
    const TypeInfo* holder = nullptr;
    std::string attribute;
};

std::vector<Target> targets_of(Object& root) {
    std::vector<Target> targets;
    std::unordered_map<std::string, std::size_t> first;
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
        const std::string key = here.place + "|" + t.full_name;
        auto known = first.find(key);
        if (known == first.end()) {
            first.emplace(key, targets.size());
            targets.push_back(here);
        } else if (t.is_container()) {
            // A container with entries says more than an empty one.
            Target& kept = targets[known->second];
            Object* was = follow(root, kept.path);
            if (was && t.count(*was) == 0 && t.count(*o) > 0) kept = here;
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

// One case: a field, a value, what a refusal names, and the change.
struct Case {
    std::string field;
    std::string value;
    std::string named;
    std::function<void(CAMPAIGN&)> apply;
};

std::string real_name(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "+inf" : "-inf";
    char b[32];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

// The integers to try: the row's bound and one past it, -1, 0 and the ends
// of the 32-bit range.
std::vector<std::int64_t> integers_for(const std::optional<campaign_files::DoorRange>& range) {
    std::vector<std::int64_t> v;
    if (range) v = {range->low, range->high, std::int64_t(range->low) - 1, std::int64_t(range->high) + 1};
    for (std::int64_t x : {std::int64_t(-1), std::int64_t(0), std::int64_t(std::numeric_limits<std::int32_t>::min()),
                           std::int64_t(std::numeric_limits<std::int32_t>::max())})
        v.push_back(x);
    std::vector<std::int64_t> once;
    for (std::int64_t x : v)
        if (x >= std::numeric_limits<std::int32_t>::min() && x <= std::numeric_limits<std::int32_t>::max() &&
            std::find(once.begin(), once.end(), x) == once.end())
            once.push_back(x);
    return once;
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

// The values of a basic slot: integers by the row, reals at their extremes.
std::vector<double> values_for(TypeCode code, const std::optional<campaign_files::DoorRange>& range) {
    if (real_code(code)) return reals;
    std::vector<double> v;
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
    FieldSweep() {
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
        save_warnings_stop_the_visit = true;
    }
    void SetUp() override {
        session->answer_save_file(file());
        window->on_menu_command(cmd::save);
        base = ref_cast<CAMPAIGN>(store::retrieve(file()));
        ASSERT_TRUE(base) << boxes_since(0);
        const auto fault = campaign_files::door_fault(*base);
        ASSERT_FALSE(fault) << fault->text;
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
    };

    // Every case of the sweep, in a fixed order.
    std::vector<Case> cases() {
        std::vector<Case> all;
        const std::vector<Target> targets = targets_of(*base);
        const campaign_files::DoorBounds bounds = campaign_files::door_bounds(*base);
        for (const Target& target : targets) {
            const TypeInfo& t = *target.type;
            const std::string where = target.place == "CAMPAIGN" ? "" : " (in " + target.place + ")";
            const Path path = target.path;
            if (t.kind == TypeKind::record) {
                for (std::size_t i = 0; i < t.attributes.size(); ++i) {
                    const Attribute& a = t.attributes[i];
                    const std::string field = t.class_name + "." + a.name + where;
                    if (a.slot.is_reference()) {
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
                    for (double v : values_for(a.slot.code, range))
                        all.push_back({field, (scrambled ? "plain " : "") + real_name(v), "." + a.name,
                                       [path, i, v, scrambled](CAMPAIGN& c) {
                                           Object* o = follow(c, path);
                                           const Attribute& at = o->type().attributes[i];
                                           put_basic(at.slot.code, at.address_in(*o), v, scrambled);
                                       }});
                }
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
        const std::string field = target.place;
        const std::string named = "." + target.attribute;
        Object* o = follow(*base, path);
        const std::size_t n = t.count(*o);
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
        for (double v : values_for(t.element.code, range))
            all.push_back({field + "[]", (scrambled ? "plain " : "") + real_name(v), named,
                           [path, v, scrambled](CAMPAIGN& c) {
                               Object& k = *follow(c, path);
                               put_basic(k.type().element.code, k.type().element_address(k, 0), v, scrambled);
                           }});
    }

    // A refusal names the field, the field that holds its record (a date's
    // parts as the date of its holder), or another field of the record
    // that holds it (a layer's size against the tile map's).
    static bool names(const std::string& shown, const Case& k) {
        if (shown.find(k.named) != std::string::npos) return true;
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

    // Open of the campaign with the case's value, then the visit.
    void open_case(const Case& k) {
        const std::string what = k.field + " = " + k.value;
        const Ref<CAMPAIGN> copy = deep_copy(base);
        k.apply(*copy);
        ASSERT_TRUE(store::independent_store(*copy, file())) << what;
        release_graph(copy);
        std::string box;
        const Outcome opened = open(what + ", Open", &box);
        if (opened == Outcome::refused) {
            EXPECT_TRUE(names(box, k)) << what << ": the refusal does not name " << k.named << ":\n" << box;
        } else if (opened == Outcome::opened) {
            save_open_and_visit(what, pop_ups, Depth::full);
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
            if (ended || open(what + ", Open of the campaign") != Outcome::opened) continue;
            write_part(*copy, part.box);
            std::string shown;
            switch (import_part(part.box, what, shown)) {
            case Imported::refused:
                // A map part of another size than the campaign's is refused
                // naming the sizes.
                EXPECT_TRUE(names(shown, k) ||
                            (part.is_map() && shown.find(test_text("#IMPORT_EXPORT_ERROR_PART_1=")) != std::string::npos))
                    << what << ": the refusal does not name " << k.named << ":\n" << shown;
                break;
            case Imported::taken: save_open_and_visit(what, pop_ups, Depth::dialogs); break;
            default: break;
            }
        }
        release_graph(copy);
    }

    Ref<CAMPAIGN> base;
};

// The cases the gate runs: one of each kind the sweep found faults of.
bool in_slice(const Case& k) {
    static const std::set<std::string> slice{
        "MAP_TEXT.vertical (in CAMPAIGN.text_map[]) = 2147483647",
        "MAP_TEXT.horizontal (in CAMPAIGN.text_map[]) = -2147483648",
        "FONT.size (in MAP_TEXT.font) = 2147483647",
        "CAMPAIGN.tile_map (every layer) = 1 x 20",
        "CAMPAIGN.tile_map (every layer) = 20 x 2",
        "CAMPAIGN.tile_map[] = an empty entry",
        "UNIT.strength_e (in CAMPAIGN.unit_map[]) = plain 2147483647",
    };
    return slice.count(k.field + " = " + k.value) > 0;
}

TEST_F(FieldSweep, EveryStoredFieldAtItsExtremes) {
    const std::vector<Case> all = cases();
    const char* sweep = std::getenv("HARKMOOR_SWEEP");
    const char* from_text = std::getenv("HARKMOOR_SWEEP_FROM");
    const char* parts_text = std::getenv("HARKMOOR_SWEEP_PARTS");
    const bool whole = sweep != nullptr;
    std::size_t shard = 0, shards = 1;
    if (whole && std::string(sweep) != "all") std::sscanf(sweep, "%zu/%zu", &shard, &shards);
    const std::size_t from = from_text ? std::strtoul(from_text, nullptr, 10) : 0;
    const bool parts = !parts_text || std::string(parts_text) != "0";
    std::vector<std::string> only;
    if (const char* fields_text = std::getenv("HARKMOOR_SWEEP_FIELDS")) {
        std::string rest = fields_text;
        for (std::size_t comma; (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1))
            only.push_back(rest.substr(0, comma));
        only.push_back(rest);
    }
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
    const auto start = std::chrono::steady_clock::now();
    std::size_t run = 0, failed = 0;
    const char* to_text = std::getenv("HARKMOOR_SWEEP_TO");
    const std::size_t to = to_text ? std::min<std::size_t>(std::strtoul(to_text, nullptr, 10), all.size()) : all.size();
    for (std::size_t i = from; i < to; ++i) {
        const Case& k = all[i];
        if (whole ? i % shards != shard || !chosen(k) : !in_slice(k)) continue;
        std::printf("sweep case %zu: %s = %s\n", i, k.field.c_str(), k.value.c_str());
        std::fflush(stdout);
        const int before = parts_so_far();
        ended = false;
        try {
            open_case(k);
            if (parts) import_cases(k);
        } catch (const std::exception& e) {
            ADD_FAILURE() << k.field << " = " << k.value << ": " << e.what();
        }
        ++run;
        if (const std::string f = failures_since(before); !f.empty()) {
            ++failed;
            std::printf("sweep FAIL %zu: %s = %s%s\n", i, k.field.c_str(), k.value.c_str(), f.c_str());
        }
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("sweep done: %zu cases run, %zu failed, %.0f s\n", run, failed, seconds);
}

}  // namespace
