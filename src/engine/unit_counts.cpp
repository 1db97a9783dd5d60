// Unit counts and names: a country's units of a kind on the map, in its
// production queue and on loop circuits; unit names; where units stand.
#include "engine/guard.hpp"
#include "engine/record_cast.hpp"
#include "engine/unit_census.hpp"

namespace engine {

using namespace model;

namespace {

// The unit that a unit of the map stands for when a country's units of kind
// t are looked for (detail::counted_kinds): a transport of the country
// stands for its cargo when the cargo is of kind t, and for itself when it
// is of kind t. Null when the unit is not selected.
const UNIT* selected(const UNIT& u, std::int32_t k, std::int32_t t) {
    if (u.country_id() != k) return nullptr;
    const UNIT* found = nullptr;
    detail::counted_kinds(u, [&](std::int32_t type, const UNIT& named) {
        if (!found && type == t) found = &named;
    });
    return found;
}

const UNIT* as_unit(const Ref<GAME_OBJECT>& object) { return record_cast<const UNIT>(object.get()); }

}  // namespace

// The same visit without the unit map, whose units the census counts.
template <class Visitor>
static bool visit_units_off_the_map(const CAMPAIGN& campaign, const COUNTRY& owner, Visitor visit) {
    const auto& queue = owner.production_list();
    if (!queue) fail("a country has no production list");
    for (const auto& entry : queue->items()) {
        if (!entry || !entry->unit()) fail("a production entry holds no unit");
        if (visit(*entry->unit(), true)) return true;
    }
    // The loop circuits come from the event scripts, whose records the
    // check at the door does not walk: a circuit or an entry without units
    // holds none.
    const auto& loops = campaign.loop_list();
    if (!loops) return false;
    for (const auto& circuit : loops->items()) {
        if (!circuit || !circuit->unit_list()) continue;
        for (const auto& travelling : circuit->unit_list()->items())
            if (travelling && travelling->unit() && visit(*travelling->unit(), false)) return true;
    }
    return false;
}

// Visits the units that may be a country's, in the order the counts and name
// searches use: the unit map row by row, the country's production queue,
// then the loop circuits; `queued` tells the queue's units. The visitor
// answers true to stop.
template <class Visitor>
static bool visit_units(const CAMPAIGN& campaign, const COUNTRY& owner, std::int32_t width, std::int32_t height,
                        Visitor visit) {
    const auto& units = campaign.unit_map();
    if (!units) fail("the campaign has no unit map");
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            if (const UNIT* u = as_unit(units->item_at(x, y)); u && visit(*u, false)) return true;
    return visit_units_off_the_map(campaign, owner, visit);
}

// Visits the units of country k that are of kind t: a queued unit as it is,
// any other as the unit it stands for (`selected`). With `off_the_map`, the
// production queue and the loop circuits alone.
template <class Visitor>
static bool visit_selected_units(const CAMPAIGN& campaign, const COUNTRY& owner, std::int32_t width,
                                 std::int32_t height, std::int32_t k, std::int32_t t, bool off_the_map,
                                 Visitor visit) {
    const auto pick = [&](const UNIT& u, bool queued) {
        if (queued) return u.country_id() == k && u.id() == t && visit(u);
        const UNIT* s = selected(u, k, t);
        return s && visit(*s);
    };
    return off_the_map ? visit_units_off_the_map(campaign, owner, pick)
                       : visit_units(campaign, owner, width, height, pick);
}

// The census of the map's units, when it can answer for country k and type
// t (1 to 65, 0 to 21); otherwise the map is walked.
static const detail::UnitCensus* census_for(const GAME& game, std::int32_t k, std::int32_t t) {
    if (k < 1 || k >= detail::UnitCensus::countries || t < 0 || t >= detail::UnitCensus::types) return nullptr;
    return detail::UnitCensus::of(game);
}

std::int32_t GAME::number_of_unit_type(std::int32_t country_id, std::int32_t unit_id) const {
    return guarded("number_of_unit_type", [&] {
        const COUNTRY& owner = country(country_id);
        const detail::UnitCensus* census = census_for(*this, country_id, unit_id);
        std::int32_t count = census ? census->count(country_id, unit_id) : 0;
        visit_selected_units(the_campaign(), owner, map_width_, map_height_, country_id, unit_id, census != nullptr,
                             [&](const UNIT&) {
                                 ++count;
                                 return false;
                             });
        return count;
    });
}

bool GAME::has_unit_name(std::int32_t country_id, std::int32_t unit_id, const std::string& name) const {
    return guarded("has_unit_name", [&] {
        const COUNTRY& owner = country(country_id);
        const detail::UnitCensus* census = census_for(*this, country_id, unit_id);
        // The map first, as the scan takes it: a name found there ends the
        // search.
        if (census && census->has_name(country_id, unit_id, name)) return true;
        return visit_selected_units(the_campaign(), owner, map_width_, map_height_, country_id, unit_id,
                                    census != nullptr, [&](const UNIT& u) { return u.name() == name; });
    });
}

std::array<std::int32_t, 22> GAME::numbers_of_unit_types(std::int32_t country_id) const {
    return guarded("numbers_of_unit_types", [&] {
        const COUNTRY& owner = country(country_id);
        const detail::UnitCensus* census = census_for(*this, country_id, 0);
        std::array<std::int32_t, 22> counts{};
        if (census)
            for (std::int32_t t = 0; t < 22; ++t) counts[static_cast<std::size_t>(t)] = census->count(country_id, t);
        // Each unit counts for every kind it is selected for, as the walk of
        // one kind would count it.
        const auto add = [&](const UNIT& u, bool queued) {
            for (std::int32_t t = 0; t < 22; ++t)
                if (queued ? u.country_id() == country_id && u.id() == t : selected(u, country_id, t) != nullptr)
                    ++counts[static_cast<std::size_t>(t)];
            return false;
        };
        if (census) visit_units_off_the_map(the_campaign(), owner, add);
        else visit_units(the_campaign(), owner, map_width_, map_height_, add);
        return counts;
    });
}

std::unordered_set<std::string> GAME::unit_names_in_use(std::int32_t country_id, std::int32_t unit_id) const {
    return guarded("unit_names_in_use", [&] {
        const COUNTRY& owner = country(country_id);
        const detail::UnitCensus* census = census_for(*this, country_id, unit_id);
        std::unordered_set<std::string> names;
        if (census) census->names(country_id, unit_id, [&](const std::string& name) { names.insert(name); });
        visit_selected_units(the_campaign(), owner, map_width_, map_height_, country_id, unit_id, census != nullptr,
                             [&](const UNIT& u) {
                                 names.insert(u.name());
                                 return false;
                             });
        return names;
    });
}

bool GAME::build_list_has_unit_name(std::int32_t country_id, std::int32_t unit_id, const std::string& name) const {
    return guarded("build_list_has_unit_name", [&] {
        const auto& build = country(country_id).unit_build_info();
        if (!build) fail("a country has no unit build information");
        if (unit_id == model::UNIT_ID_CONSTANTS::hq) {
            const auto& hqs = build->hq_list();
            if (!hqs) fail("a country has no HQ list");
            for (const auto& hq : hqs->items()) {
                if (!hq) fail("an HQ list holds an empty entry");
                if (E::decoded_string(hq->name()) == name) return true;
            }
            return false;
        }
        const auto& names = build->name_array();
        if (!names) fail("a country has no unit name lists");
        const auto& list = names->item(unit_id);
        if (!list) fail("a country has no name list for a unit kind");
        // Names are kept encoded; the same name always encodes the same way.
        const std::string wanted = E::encoded_string(name);
        for (const auto& entry : list->items())
            if (entry && entry->text() == wanted) return true;
        return false;
    });
}

Ref<PositionList> GAME::unit_position_list() const {
    return guarded("unit_position_list", [&] {
        const auto& units = the_campaign().unit_map();
        if (!units) fail("the campaign has no unit map");
        auto list = new_position_list();
        for (std::int32_t x = 0; x < map_width_; ++x)
            for (std::int32_t y = 0; y < map_height_; ++y)
                if (units->item_at(x, y)) list->extend(MAP_POSITION::make(x, y));
        return list;
    });
}

}  // namespace engine
