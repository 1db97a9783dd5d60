/*
 * Rebuilds the engine's active and inactive convoy event lists, each with a route list kept in
 * step, from the campaign's convoy events. for_each_convoy turns each event into a Convoy (its
 * country records, port tiles and resources, and the chain of spots) and skips any it cannot
 * judge. The rebuilds then apply the checks, lay a route with build_route and judge it with
 * blocked. While they run, the naval connection map without blocking tiles and ports is swapped
 * in, and the blocking one is put back afterwards. Laid legs are kept in a static LegCache, which
 * the constructor renews and the destructor stamps with the edit revision.
 */
#include "document/convoy_lists.hpp"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "model/events/convoy_event.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "model/object.hpp"

namespace document {

using model::CONVOY_EVENT;
using model::MAP_POSITION;
using model::Ref;

namespace {

constexpr std::int32_t neutral_country = 7;
constexpr std::int32_t axis = 1;
constexpr std::int32_t allied = 2;
constexpr std::int32_t usable_strength = 5;

struct Spot {
    std::int32_t x, y;
    friend bool operator==(const Spot&, const Spot&) = default;
    friend auto operator<=>(const Spot&, const Spot&) = default;
};
using Route = std::vector<Spot>;

// The legs laid by the route search, by their two ends, while nothing the
// search reads has changed: the campaign, the engine and the map size are
// the same and no edit was made since the lists were last rebuilt. Laying a
// leg is the costly part of a rebuild; the checks and the draw order of the
// convoys are made afresh every time.
struct LegCache {
    const engine::GAME* game = nullptr;
    const model::CAMPAIGN* campaign = nullptr;
    std::int32_t width = -1, height = -1;
    // Stamped only by keep_until_next_edit. After an edit, a cache cleared and refilled by a
    // rebuild counts as current only once that rebuild's ConvoyLists is destroyed.
    std::uint64_t revision = 0;
    // Keyed by the ordered pair (start, end) through Spot's defaulted ordering, so A to B and B to
    // A are separate legs.
    std::map<std::pair<Spot, Spot>, Route> legs;

    bool holds(const engine::GAME& g) const {
        return game == &g && campaign == g.campaign().get() && width == g.map_width() && height == g.map_height() &&
               revision == model::edit_revision();
    }
    // Clears only when holds fails. The revision is left for keep_until_next_edit to stamp.
    void renew(const engine::GAME& g) {
        if (holds(g)) return;
        legs.clear();
        game = &g;
        campaign = g.campaign().get();
        width = g.map_width();
        height = g.map_height();
    }
    // After a rebuild: the lists it filled are no change to what the search
    // reads.
    void keep_until_next_edit() { revision = model::edit_revision(); }
};

// Function-local static: one cache is shared by every rebuild.
LegCache& leg_cache() {
    static LegCache cache;
    return cache;
}

// Null entries are skipped. This is a linear scan, used to keep at most one entry per sending
// country.
bool has_convoy(const engine::ConvoyEventList& list, std::int32_t country_id) {
    for (const Ref<CONVOY_EVENT>& e : list.items())
        if (e && e->country_id() == country_id) return true;
    return false;
}

// One convoy event with what its checks read, or nothing when the event
// cannot be judged: a country without a record, a port or waypoint off the
// map.
struct Convoy {
    const CONVOY_EVENT* event;
    const model::COUNTRY* sender;
    const model::COUNTRY* receiver;
    const model::TILE* source_tile;
    const model::TILE* destination_tile;
    const model::RESOURCE* source_resource;
    const model::RESOURCE* destination_resource;
    // Every spot lies on the map. The front is the source port and the back is the destination
    // port.
    std::vector<Spot> waypoints;  // source, waypoints, destination
};

class ConvoyLists {
public:
    // Requires a game with a campaign, because it is dereferenced here. The map size is read once,
    // so the checks and the cache use the same width and height.
    explicit ConvoyLists(engine::GAME& game)
        : game_(game), campaign_(*game.campaign()), width_(game.map_width()), height_(game.map_height()) {
        leg_cache().renew(game);
    }

    // handle_convoy_event_lists uses one object for both rebuilds, so the stamp comes after both.
    ~ConvoyLists() { leg_cache().keep_until_next_edit(); }

    void rebuild_active() {
        // Routes are laid on the map without blocking tiles and ports. Blocking is judged
        // afterwards by blocked, and the blocking map is restored at the end.
        game_.set_naval_connection_map(game_.naval_connection_map_without_blocking_tiles_and_ports());
        engine::ConvoyEventList& events = *game_.active_convoy_event_list();
        engine::PositionListList& routes = *game_.active_convoy_event_path_list();
        events.wipe_out();
        routes.wipe_out();
        std::vector<std::pair<Ref<CONVOY_EVENT>, Ref<engine::PositionList>>> entries;
        for_each_convoy([&](const Ref<CONVOY_EVENT>& e, const Convoy& c) {
            if (!(flag(c) && trigger(c) && sides(c) && standing(c) && ownership(c) && port_state(c))) return;
            // Only the first passing, unblocked event of a country is kept. If a country's earlier
            // event is blocked, it never enters entries, so a later event of the same country can
            // still take the place.
            for (const auto& entry : entries)
                if (entry.first->country_id() == e->country_id()) return;
            const Route route = build_route(c);
            if (!blocked(c, route)) entries.emplace_back(e, copy_of(route));
        });
        // The other countries' convoys first, in random order, then those of
        // the majors in script order.
        std::vector<std::pair<Ref<CONVOY_EVENT>, Ref<engine::PositionList>>> holding, remaining;
        // Majors (ids 1 to 6) go to holding in script order, and all others go to remaining.
        for (auto& entry : entries) (is_major(entry.first->country_id()) ? holding : remaining).push_back(entry);
        while (!remaining.empty()) {
            // k is treated as 1-based. For example, with 3 remaining and k = 2, the second is
            // moved to the front of holding. Each pick goes to the front, so the others precede
            // the majors in reverse pick order.
            const std::int32_t k = game_.random_integer(1, static_cast<std::int32_t>(remaining.size()));
            const std::size_t at = static_cast<std::size_t>(k - 1);
            holding.insert(holding.begin(), remaining.at(at));
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(at));
        }
        // Both lists grow together, so the route at index i belongs to the event at index i.
        for (auto& [event, route] : holding) {
            events.extend(event);
            routes.extend(route);
        }
        game_.set_naval_connection_map(game_.naval_connection_map_with_blocking_tiles_and_ports());
    }

    void rebuild_inactive() {
        game_.set_naval_connection_map(game_.naval_connection_map_without_blocking_tiles_and_ports());
        engine::ConvoyEventList& events = *game_.inactive_convoy_event_list();
        engine::PositionListList& routes = *game_.inactive_convoy_event_path_list();
        events.wipe_out();
        routes.wipe_out();
        const engine::ConvoyEventList& active = *game_.active_convoy_event_list();
        // Walk 0 adds events whose ports are fit but whose trigger is not met. Walk 1 adds
        // triggered events whose ports are unfit. Walk 2 adds events that are fit and triggered
        // but blocked. Because of the has_convoy check on events, an earlier walk's entry for a
        // country wins.
        for (int walk = 0; walk < 3; ++walk)
            for_each_convoy([&](const Ref<CONVOY_EVENT>& e, const Convoy& c) {
                if (!(flag(c) && sides(c) && standing(c) && ownership(c))) return;
                // Reads the active list, so a country sailing now is left out. This is why the
                // active rebuild must come first.
                if (has_convoy(active, e->country_id()) || has_convoy(events, e->country_id())) return;
                const bool ports = port_state(c), triggered = trigger(c);
                const bool waiting = walk == 0 && ports && !triggered;
                const bool unusable = walk == 1 && !ports && triggered;
                const bool maybe_blocked = walk == 2 && ports && triggered;
                if (!waiting && !unusable && !maybe_blocked) return;
                const Route route = build_route(c);
                // Only walk 2 depends on blocking. Walks 0 and 1 still lay a route so that it can
                // be drawn.
                if (maybe_blocked && !blocked(c, route)) return;
                events.extend(e);
                routes.extend(copy_of(route));
            });
        game_.set_naval_connection_map(game_.naval_connection_map_with_blocking_tiles_and_ports());
    }

private:
    // Returns null when there is no country array or the id is out of range.
    const model::COUNTRY* record(std::int32_t id) const {
        const auto& countries = campaign_.country_array();
        if (!countries || !countries->valid_index(id)) return nullptr;
        return countries->item(id).get();
    }
    // The sea (0) counts as neutral.
    std::int32_t alignment(std::int32_t id) const {
        const model::COUNTRY* c = record(id);
        return c ? c->alignment() : 0;
    }
    // A null position counts as off the map.
    bool on_map(const MAP_POSITION* p) const {
        return p && p->x() >= 0 && p->y() >= 0 && p->x() < width_ && p->y() < height_;
    }
    const model::TILE* tile_at(const Spot& s) const {
        // tile_map is non-null here because for_each_convoy checks it. A cell holding no TILE
        // gives null.
        return dynamic_cast<const model::TILE*>(campaign_.tile_map()->item_at(s.x, s.y).get());
    }
    const model::RESOURCE* resource_at(const Spot& s) const {
        const auto& resources = campaign_.resource_map();
        // With no resource map the answer is null, which port_state reads as an unfit port and
        // blocked reads as free.
        return resources ? dynamic_cast<const model::RESOURCE*>(resources->item_at(s.x, s.y).get()) : nullptr;
    }
    static bool is_major(std::int32_t id) { return id >= 1 && id <= 6; }

    template <class Visit>
    void for_each_convoy(Visit&& visit) {
        const auto& list = campaign_.convoy_event_list();
        if (!list || !campaign_.tile_map()) return;
        for (const Ref<CONVOY_EVENT>& e : list->items()) {
            if (!e) continue;
            // The sender is found by country_id and the receiver by transfer_id.
            Convoy c{e.get(), record(e->country_id()), record(e->transfer_id()), nullptr, nullptr, nullptr, nullptr, {}};
            if (!c.sender || !c.receiver) continue;
            // Both ports are checked before any coordinate is read.
            bool usable = on_map(e->source_position().get()) && on_map(e->destination_position().get());
            if (!usable) continue;
            c.waypoints.push_back({e->source_position()->x(), e->source_position()->y()});
            if (const auto& waypoints = e->list())
                for (const Ref<model::Object>& o : waypoints->items()) {
                    const auto* p = dynamic_cast<const MAP_POSITION*>(o.get());
                    if (!p) continue;
                    // Entries that are not MAP_POSITION are ignored. One off-map waypoint drops
                    // the whole event at the check below.
                    usable = usable && on_map(p);
                    c.waypoints.push_back({p->x(), p->y()});
                }
            if (!usable) continue;
            c.waypoints.push_back({e->destination_position()->x(), e->destination_position()->y()});
            c.source_tile = tile_at(c.waypoints.front());
            c.destination_tile = tile_at(c.waypoints.back());
            if (!c.source_tile || !c.destination_tile) continue;
            c.source_resource = resource_at(c.waypoints.front());
            c.destination_resource = resource_at(c.waypoints.back());
            visit(e, c);
        }
    }

    // ---- The checks of one convoy ----
    static bool flag(const Convoy& c) { return c.event->flag(); }
    static bool trigger(const Convoy& c) {
        return c.sender->mobilization() >= c.event->country_id_trigger() &&
               c.receiver->mobilization() >= c.event->transfer_id_trigger();
    }
    // The receiver must be axis or allied. The sender must be on the same side or have
    // surrendered; any other receiver alignment fails.
    static bool sides(const Convoy& c) {
        const std::int32_t r = c.receiver->alignment(), s = c.sender->alignment();
        return (r == axis && (s == axis || c.sender->surrendered())) ||
               (r == allied && (s == allied || c.sender->surrendered()));
    }
    bool standing(const Convoy& c) const {
        if (c.receiver->surrendered() || c.receiver->annexed() || c.sender->annexed()) return false;
        // A surrendered sender passes only when its occupier's alignment matches the receiver's. A
        // missing occupier record reads as alignment 0.
        return !(c.sender->surrendered() && alignment(c.sender->occupier_id()) != c.receiver->alignment());
    }
    static bool ownership(const Convoy& c) {
        return c.source_tile->country_id() == c.event->country_id() &&
               c.destination_tile->country_id() == c.event->transfer_id();
    }
    // Both ports need a resource of strength at least usable_strength. An occupied source needs
    // neutral control or a surrendered sender whose occupier is on the receiver's side. A
    // surrendered sender also needs its source tile occupied. An occupied destination needs
    // neutral control.
    bool port_state(const Convoy& c) const {
        const bool ports = c.source_resource && c.source_resource->strength() >= usable_strength &&
                           c.destination_resource && c.destination_resource->strength() >= usable_strength;
        const bool source_occupied = game_.occupied_tile(*c.source_tile);
        const bool source_control =
            !source_occupied || c.source_tile->control_id() == neutral_country ||
            (c.sender->surrendered() && alignment(c.sender->occupier_id()) == c.receiver->alignment());
        const bool surrender = !c.sender->surrendered() || source_occupied;
        const bool destination_control =
            !game_.occupied_tile(*c.destination_tile) || c.destination_tile->control_id() == neutral_country;
        return ports && source_control && surrender && destination_control;
    }

    // ---- The route ----
    bool on_ring(const Spot& s) const { return s.x == 0 || s.y == 0 || s.x == width_ - 1 || s.y == height_ - 1; }

    // The reference stays valid after later inserts, because std::map never moves its nodes.
    const Route& leg(const Spot& a, const Spot& b) {
        auto& legs = leg_cache().legs;
        const auto key = std::make_pair(a, b);
        if (auto found = legs.find(key); found != legs.end()) return found->second;
        const Ref<MAP_POSITION> from = MAP_POSITION::make(a.x, a.y), to = MAP_POSITION::make(b.x, b.y);
        const Ref<engine::PositionList> path = game_.calculate_naval_convoy_leg(*from, *to);
        Route r;
        for (const Ref<MAP_POSITION>& p : path->items()) r.push_back({p->x(), p->y()});
        return legs.emplace(key, std::move(r)).first->second;
    }

    Route build_route(const Convoy& c) {
        Route route;
        const auto& regions = game_.naval_connection_map();
        for (std::size_t i = 0; i + 1 < c.waypoints.size(); ++i) {
            const Spot a = c.waypoints[i], b = c.waypoints[i + 1];
            // Pairs in different sea regions, or with no region map at all, add no leg. In that
            // case the route can have gaps, or be empty.
            if (!regions || regions->item_at(a.x, a.y) != regions->item_at(b.x, b.y)) continue;
            // A pair with both ends on the map's outer ring adds no leg.
            if (on_ring(a) && on_ring(b)) continue;
            // When the previous leg ended at this leg's start, that spot is removed before the new
            // steps are appended.
            if (!route.empty() && route.back() == a) route.pop_back();
            const Route& steps = leg(a, b);
            route.insert(route.end(), steps.begin(), steps.end());
        }
        return route;
    }

    // A spot blocks when its resource is weaker than usable_strength, or when its tile is held by
    // a non-neutral country whose alignment differs from the receiver's. Spots without a resource
    // never block, and an empty route is never blocked.
    bool blocked(const Convoy& c, const Route& route) const {
        for (const Spot& s : route) {
            const model::RESOURCE* r = resource_at(s);
            if (!r) continue;
            if (r->strength() < usable_strength) return true;
            const model::TILE* t = tile_at(s);
            if (t && t->control_id() != neutral_country && alignment(t->control_id()) != c.receiver->alignment())
                return true;
        }
        return false;
    }

    // Each call makes new position objects, so no list shares them with the cache or another
    // event.
    static Ref<engine::PositionList> copy_of(const Route& route) {
        Ref<engine::PositionList> copy = engine::new_position_list();
        for (const Spot& s : route) copy->extend(MAP_POSITION::make(s.x, s.y));
        return copy;
    }

    engine::GAME& game_;
    const model::CAMPAIGN& campaign_;
    const std::int32_t width_, height_;
};

}  // namespace

void handle_active_convoy_event_list(engine::GAME& game) { ConvoyLists(game).rebuild_active(); }

void handle_inactive_convoy_event_list(engine::GAME& game) { ConvoyLists(game).rebuild_inactive(); }

// One object serves both rebuilds, so legs laid for the active list are reused for the inactive
// one.
void handle_convoy_event_lists(engine::GAME& game) {
    ConvoyLists lists(game);
    lists.rebuild_active();
    lists.rebuild_inactive();
}

}  // namespace document
