#include "rule_tables/unit_tables.hpp"

#include <array>
#include <string>

#include "model/e.hpp"
#include "model/unit_rules.hpp"

namespace tools {

using model::ARRAY;
using model::E::encoded_integer;
using model::E::encoded_string;
using model::GAME_LIST;
using model::Ref;

namespace {

// Unit types 0 to 19: HQ, corps, army, commando, engineers, paratroops,
// anti-tank, anti-air, artillery, rockets, tank group, air fleet, tactical
// bombers, strategic bombers, battleship, cruiser, destroyer, carrier, sub,
// partisans. A limit of -1 means the country cannot build the type at all.
using Limits = std::array<std::int32_t, 20>;

enum class Kind { uk, china, usa, ussr, germany, japan, great, naval, land, small, tiny };

constexpr Limits limits_of(Kind kind) {
    switch (kind) {
        //                  HQ Co Ar Cm En Pa AT AA Ar Rk Tk Ai Ta St BB CA DD CV Su Pt
        case Kind::uk: return {6, 14, 6, 2, 3, 2, 3, 3, 3, 2, 5, 8, 4, 6, 8, 10, 12, 5, 6, 0};
        case Kind::china: return {4, 16, 4, 0, 1, 0, 1, 1, 2, 0, 1, 1, 0, -1, -1, -1, -1, -1, -1, 4};
        case Kind::usa: return {8, 16, 8, 2, 4, 3, 4, 4, 4, 2, 8, 10, 6, 8, 8, 12, 14, 8, 8, 0};
        case Kind::ussr: return {8, 24, 12, 1, 4, 2, 5, 5, 6, 4, 8, 8, 4, 1, 1, 2, 3, -1, 4, 6};
        case Kind::germany: return {8, 20, 10, 2, 4, 2, 5, 5, 5, 4, 8, 8, 5, 2, 3, 3, 4, 1, 10, 0};
        case Kind::japan: return {6, 14, 6, 1, 3, 2, 3, 3, 3, 1, 3, 6, 4, 2, 8, 10, 10, 8, 6, 0};
        // France and Italy: land and sea forces of a lesser power.
        case Kind::great: return {4, 10, 4, 1, 2, 1, 2, 2, 2, 1, 3, 3, 2, 1, 4, 6, 6, 1, 4, 2};
        // Minors with a coast and a fleet.
        case Kind::naval: return {2, 6, 2, 0, 1, 0, 1, 1, 1, 0, 1, 1, 1, -1, 0, 1, 2, -1, 1, 1};
        // Minors with an army only.
        case Kind::land: return {2, 6, 2, 0, 1, 0, 1, 1, 1, 0, 1, 1, 1, -1, -1, -1, -1, -1, -1, 2};
        case Kind::small: return {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, -1, -1, -1, -1, -1, -1, 1};
        case Kind::tiny: return {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, 0};
    }
    return {};
}

// Country ids 1 to 65 (the sea, 0, has no entry).
constexpr std::array<Kind, country_count> kinds = {
    Kind::uk,     Kind::china, Kind::usa,   Kind::ussr,  Kind::germany, Kind::japan, Kind::small,  // 1 to 7
    Kind::small,  Kind::small, Kind::naval, Kind::naval, Kind::small,   Kind::land,  Kind::naval,  // 8 abyssinia ... 14 brazil
    Kind::tiny,   Kind::land,  Kind::small, Kind::naval, Kind::small,   Kind::small, Kind::small,  // 15 brunei ... 21 denmark
    Kind::naval,  Kind::land,  Kind::small, Kind::land,  Kind::great,   Kind::naval, Kind::land,   // 22 dutch indies ... 28 hungary
    Kind::tiny,   Kind::tiny,  Kind::small, Kind::small, Kind::small,   Kind::great, Kind::land,   // 29 hong kong ... 35 manchuria
    Kind::small,  Kind::small, Kind::small, Kind::naval, Kind::naval,   Kind::small, Kind::small,  // 36 mongolia ... 42 peru
    Kind::land,   Kind::tiny,  Kind::small, Kind::small, Kind::land,    Kind::small, Kind::tiny,   // 43 poland ... 49 singapore
    Kind::tiny,   Kind::naval, Kind::naval, Kind::small, Kind::naval,   Kind::small, Kind::small,  // 50 solomons ... 56 syria
    Kind::small,  Kind::tiny,  Kind::small, Kind::land,  Kind::small,   Kind::great, Kind::small,  // 57 thailand ... 63 west africa
    Kind::tiny,   Kind::land,                                                                      // 64 west indies, 65 yugoslavia
};

// Base costs in production points (multiples of 5) and build delays in
// months, by unit type; partisans cost little and are never built in a queue.
constexpr std::array<std::int32_t, 20> costs = {250, 150, 250, 120, 100, 175, 100, 100, 150, 200,
                                                325, 300, 325, 400, 550, 400, 250, 600, 250, 50};
constexpr std::array<std::int32_t, 19> delays = {2, 2, 3, 2, 2, 3, 2, 2, 2, 3, 3, 3, 3, 4, 12, 9, 6, 12, 5};

// Names of units of types 1 to 19: an ordinal and the kind of formation,
// at most 20 characters (the name box's limit). They are short, and none
// repeats its type's name, because the status bar shows a unit's name with
// its experience and entrenchment in a narrow part, and a unit aboard a
// transport as its name followed by its type.
constexpr std::array<const char*, 20> formations = {
    "",          "Corps",        "Army",          "Raiders",    "Engineers",
    "Airborne",  "Anti-Tank",    "Flak",          "Artillery",  "Rocket Bde",
    "Armour",    "Air Fleet",    "Tac Wing",      "Strat Wing", "Battle Squadron",
    "Cruiser Group", "Destroyer Group", "Carrier Group", "Sub Flotilla", "Partisans",
};

// The HQs' names, which the status bar shows with the rating.
constexpr std::array<const char*, 10> commands = {
    "North Front",  "South Front",  "West Front",   "East Front",   "Centre Front",
    "Island Front", "Coast Front",  "Alpine Front", "Desert Front", "Steppe Front",
};
constexpr std::array<std::int32_t, 10> ratings = {8, 7, 6, 7, 5, 4, 5, 3, 6, 4};

std::string ordinal(int n) {
    const int tens = n % 100, ones = n % 10;
    const char* suffix = (tens >= 11 && tens <= 13) ? "th" : ones == 1 ? "st" : ones == 2 ? "nd" : ones == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

Ref<ARRAY<std::int32_t>> encoded_array(std::int32_t lower, const std::int32_t* values, std::int32_t count) {
    auto a = ARRAY<std::int32_t>::make(lower, lower + count - 1);
    for (std::int32_t i = 0; i < count; ++i) a->put(encoded_integer(values[i]), lower + i);
    return a;
}

Ref<model::UNIT_BUILD_STRUCT> unit_build_entry(std::int32_t country) {
    const Limits limits = limits_of(kinds[static_cast<std::size_t>(country - 1)]);
    auto entry = model::UNIT_BUILD_STRUCT::make();
    namespace U = model::UNIT_ID_CONSTANTS;
    entry->set_limit_array(encoded_array(U::hq, limits.data(), model::last_built_type + 1));
    entry->set_cost_array(encoded_array(U::hq, costs.data(), model::last_built_type + 1));
    entry->set_delay_array(encoded_array(U::hq, delays.data(), model::last_delayed_type + 1));
    for (std::int32_t type = U::corps; type <= model::last_built_type; ++type)
        for (int n = 1; n <= limits[static_cast<std::size_t>(type)]; ++n)
            entry->name_array()->item(type)->extend(model::STRING_8::make(encoded_string(ordinal(n) + ' ' + formations[static_cast<std::size_t>(type)])));
    for (int n = 0; n < limits[0]; ++n)
        entry->hq_list()->extend(model::HQ_STRUCT::make(encoded_string(commands[static_cast<std::size_t>(n)]),
                                                        encoded_integer(ratings[static_cast<std::size_t>(n)])));
    return entry;
}

// The combat values of one target (see combat_target_table).
struct Combat {
    float sa, ta, aa, ba, na, ca, ua, ra;  // attack
    float sd, td, ad, bd, nd, cd, ud;      // defence
    std::int32_t sl, sn, ap, opr, sr, srk, de, dm, spla, spld, spna, spnd, rm;
};

// Targets 0 to 21 are the unit types, 22 to 29 the resources port, oil, mine,
// village, city, capital, fortification and fortress. Attack and defence run
// 0 to 10; spotting, operational and strike ranges 1 to 25; action points 0
// to 25; strikes 1 or 2 (anti-air 0 to 2); de-entrenchment 0 to 8; the
// percentages 0 to 100 in steps of 5; the raid multiplier 0 to 100.
constexpr std::array<Combat, 30> combat = {{
    //  sa ta aa ba na ca ua ra   sd td ad bd nd cd ud   sl sn ap opr sr srk de dm spla spld spna spnd rm
    {1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 2, 1, 3, 10, 1, 1, 0, 0, 0, 0, 0, 0, 1},     // HQ
    {2, 1, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 1, 1, 0, 2, 1, 3, 10, 1, 1, 1, 0, 10, 20, 0, 0, 1},   // corps
    {3, 2, 0, 0, 0, 0, 0, 0, 3, 2, 1, 1, 1, 1, 0, 2, 1, 3, 10, 1, 1, 1, 0, 15, 25, 0, 0, 1},   // army
    {2, 1, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 1, 1, 0, 3, 1, 4, 10, 1, 1, 1, 0, 10, 15, 0, 0, 1},   // commando
    {1, 1, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 1, 1, 0, 2, 1, 3, 10, 1, 1, 2, 0, 5, 15, 0, 0, 1},    // engineers
    {2, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 2, 1, 3, 12, 4, 1, 1, 0, 10, 10, 0, 0, 1},   // paratroops
    {1, 3, 0, 0, 0, 0, 0, 0, 1, 3, 1, 1, 1, 1, 0, 2, 1, 3, 10, 1, 1, 0, 0, 5, 20, 0, 0, 1},    // anti-tank
    {0, 0, 3, 3, 0, 0, 0, 0, 1, 0, 3, 3, 1, 1, 0, 2, 1, 3, 10, 1, 1, 0, 0, 0, 10, 0, 0, 1},    // anti-air
    {2, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 2, 1, 3, 10, 2, 1, 2, 10, 20, 10, 0, 0, 1},  // artillery
    {3, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 2, 1, 3, 10, 3, 1, 3, 15, 25, 10, 0, 0, 1},  // rockets
    {3, 3, 0, 0, 0, 0, 0, 0, 2, 3, 1, 1, 1, 1, 0, 2, 1, 5, 12, 1, 1, 1, 5, 20, 20, 0, 0, 1},   // tank group
    {1, 1, 3, 4, 1, 2, 1, 0, 0, 0, 3, 2, 1, 1, 0, 4, 4, 1, 20, 6, 2, 1, 5, 10, 0, 10, 0, 1},      // air fleet
    {3, 2, 0, 0, 2, 2, 1, 1, 0, 0, 1, 1, 1, 1, 0, 4, 4, 1, 18, 5, 1, 2, 10, 20, 0, 15, 0, 1},     // tactical bombers
    {1, 0, 0, 0, 1, 0, 0, 3, 0, 0, 1, 1, 1, 1, 0, 4, 4, 1, 20, 8, 1, 1, 10, 10, 0, 5, 0, 1},      // strategic bombers
    {2, 1, 1, 1, 4, 3, 1, 0, 1, 1, 2, 3, 4, 3, 2, 2, 3, 12, 15, 2, 1, 1, 0, 0, 0, 20, 20, 1},     // battleship
    {1, 1, 1, 1, 3, 2, 2, 0, 1, 1, 2, 2, 3, 2, 2, 2, 3, 14, 15, 1, 1, 1, 0, 0, 0, 15, 15, 1},     // cruiser
    {1, 0, 1, 1, 2, 1, 3, 0, 1, 0, 1, 1, 2, 1, 3, 2, 3, 16, 15, 1, 1, 0, 0, 0, 0, 10, 10, 1},     // destroyer
    {2, 1, 2, 2, 3, 4, 1, 0, 1, 1, 3, 2, 2, 3, 1, 3, 4, 14, 15, 5, 2, 1, 0, 0, 0, 20, 15, 1},     // carrier
    {0, 0, 0, 0, 2, 1, 1, 0, 0, 0, 1, 1, 1, 1, 2, 1, 2, 14, 15, 1, 1, 0, 0, 0, 0, 10, 10, 10},    // sub
    {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0, 2, 1, 3, 5, 1, 1, 0, 0, 5, 10, 0, 0, 1},     // partisans
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 12, 15, 1, 1, 0, 0, 0, 0, 0, 0, 1},       // transport
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 10, 15, 1, 1, 0, 0, 0, 0, 0, 0, 1},       // amphibious transport
    {0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 2, 3, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1},         // port
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1},         // oil
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1},         // mine
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1},         // village
    {1, 0, 1, 0, 0, 0, 0, 0, 2, 1, 1, 1, 1, 1, 0, 2, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1},         // city
    {1, 1, 1, 0, 0, 0, 0, 0, 2, 2, 2, 2, 1, 1, 0, 2, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1},         // capital
    {1, 1, 0, 0, 0, 0, 0, 0, 2, 2, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1},         // fortification
    {2, 1, 1, 0, 1, 0, 0, 0, 3, 3, 2, 2, 2, 1, 0, 2, 2, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1},         // fortress
}};

// Unit types whose units sit on the sea; the others keep the land averages.
constexpr bool at_sea(std::int32_t target) { return (target >= 14 && target <= 18) || target == 20 || target == 21; }

Ref<model::COMBAT_TARGET_STRUCT> combat_entry(std::int32_t target) {
    const Combat& c = combat[static_cast<std::size_t>(target)];
    auto r = model::COMBAT_TARGET_STRUCT::make();
    r->set_sa(c.sa), r->set_ta(c.ta), r->set_aa(c.aa), r->set_ba(c.ba);
    r->set_na(c.na), r->set_ca(c.ca), r->set_ua(c.ua), r->set_ra(c.ra);
    r->set_sd(c.sd), r->set_td(c.td), r->set_ad(c.ad), r->set_bd(c.bd);
    r->set_nd(c.nd), r->set_cd(c.cd), r->set_ud(c.ud);
    r->set_sl(c.sl), r->set_sn(c.sn), r->set_ap(c.ap), r->set_opr(c.opr), r->set_sr(c.sr), r->set_srk(c.srk);
    r->set_de(c.de), r->set_dm(c.dm), r->set_spla(c.spla), r->set_spld(c.spld), r->set_spna(c.spna), r->set_spnd(c.spnd);
    r->set_rm(c.rm);
    // The averages a unit of the type gets on the map (air units by their air
    // values, other land units by soft and tank values, ships by naval values).
    if (at_sea(target)) {
        r->set_o((c.na + c.ca + c.ua) / 3), r->set_d((c.nd + c.cd + c.ud) / 3);
    } else if (target == 7 || (target >= 11 && target <= 13)) {
        r->set_o((c.aa + c.ba) / 2), r->set_d((c.ad + c.bd) / 2);
    } else {
        r->set_o((c.sa + c.ta) / 2), r->set_d((c.sd + c.td) / 2);
    }
    return r;
}

}  // namespace

Ref<GAME_LIST<Ref<model::UNIT_BUILD_STRUCT>>> unit_build_table() {
    auto table = GAME_LIST<Ref<model::UNIT_BUILD_STRUCT>>::make();
    for (std::int32_t k = 1; k <= country_count; ++k) table->extend(unit_build_entry(k));
    return table;
}

Ref<GAME_LIST<Ref<ARRAY<std::int32_t>>>> unit_cost_table() {
    auto table = GAME_LIST<Ref<ARRAY<std::int32_t>>>::make();
    for (std::int32_t k = 1; k <= country_count; ++k) table->extend(encoded_array(0, costs.data(), 20));
    return table;
}

Ref<GAME_LIST<Ref<ARRAY<std::int32_t>>>> unit_delay_table() {
    auto table = GAME_LIST<Ref<ARRAY<std::int32_t>>>::make();
    for (std::int32_t k = 1; k <= country_count; ++k) table->extend(encoded_array(0, delays.data(), 19));
    return table;
}

Ref<GAME_LIST<Ref<ARRAY<Ref<model::COMBAT_TARGET_STRUCT>>>>> combat_target_table() {
    auto table = GAME_LIST<Ref<ARRAY<Ref<model::COMBAT_TARGET_STRUCT>>>>::make();
    for (std::int32_t k = 1; k <= country_count; ++k) {
        auto targets = ARRAY<Ref<model::COMBAT_TARGET_STRUCT>>::make(0, 29);
        for (std::int32_t t = 0; t <= 29; ++t) targets->put(combat_entry(t), t);
        table->extend(targets);
    }
    return table;
}

Ref<GAME_LIST<Ref<ARRAY<std::int32_t>>>> upgrade_table() {
    // The cost surcharge per level in percent of the base cost (0 to 100,
    // steps of 5) of each technology row of a target: unit types 1 to 18,
    // then the resources 0 to 7 (one row, anti-aircraft radar). Rows a target
    // does not have hold 0.
    constexpr std::array<std::array<std::int32_t, 3>, 26> values = {{
        {15, 20, 10}, {15, 20, 10}, {15, 20, 10}, {15, 20, 10},  // corps, army, commando, engineers
        {10, 15, 20}, {20, 10, 0},  {20, 10, 0},  {20, 10, 0},   // paratroops, anti-tank, anti-air, artillery
        {20, 10, 0},  {25, 10, 0},  {25, 15, 0},  {20, 15, 0},   // rockets, tank group, air fleet, tactical bombers
        {25, 15, 0},  {15, 10, 0},  {15, 10, 0},  {15, 10, 0},   // strategic bombers, battleship, cruiser, destroyer
        {20, 15, 15}, {20, 0, 0},                                // carrier, sub
        {10, 0, 0},   {10, 0, 0},   {10, 0, 0},   {10, 0, 0},    // port, oil, mine, village
        {15, 0, 0},   {15, 0, 0},   {20, 0, 0},   {20, 0, 0},    // city, capital, fortification, fortress
    }};
    auto table = GAME_LIST<Ref<ARRAY<std::int32_t>>>::make();
    for (const auto& target : values) {
        auto a = ARRAY<std::int32_t>::make(1, 3);
        for (std::int32_t k = 1; k <= 3; ++k) a->put(target[static_cast<std::size_t>(k - 1)], k);
        table->extend(a);
    }
    return table;
}

}  // namespace tools
