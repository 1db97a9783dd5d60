// Map control: a tile stays with its controller when it is joined, through
// tiles of the same controller, to one of the controller's resources; a
// cut-off group of tiles without resources or units goes to the major that
// borders it most.
//
// The floods from the resources only ever spread over tiles of one
// controller and write that controller's id, so they share one work map. The
// cut-off groups are collected, counted and handed over one by one, since a
// hand-over changes the controllers that later groups spread over.
#include <string>

#include "engine/grid.hpp"
#include "engine/guard.hpp"
#include "engine/snapshot.hpp"

namespace engine {

using namespace model;

namespace {

bool is_anything(const GAME_OBJECT&) { return true; }

}  // namespace

Ref<PositionList> GAME::resource_position_list() const {
    return guarded("resource_position_list", [&] {
        auto list = new_position_list();
        const auto& layer = the_campaign().resource_map();
        if (!layer) fail("the campaign has no resource map");
        if (layer->width() < map_width_ || layer->height() < map_height_) fail("a layer map is smaller than the map");
        const auto& items = layer->items();
        for (std::int32_t y = 0; y < map_height_; ++y)
            for (std::int32_t x = 0; x < map_width_; ++x) {
                const auto& object = items[static_cast<std::size_t>(y) * static_cast<std::size_t>(layer->width()) +
                                           static_cast<std::size_t>(x)];
                if (!object || !detail::is_resource(*object)) continue;
                const std::int32_t id = static_cast<const RESOURCE&>(*object).id();
                if (id >= 1 && id != 6) list->extend(MAP_POSITION::make(x, y));
            }
        return list;
    });
}

bool GAME::queueable_map_control_tile(std::int32_t control_id, const MAP_POSITION&, const MAP_POSITION& to_position,
                                      const IntegerMap& visited_map) const {
    return guarded("queueable_map_control_tile", [&] {
        return tile_at(to_position.x(), to_position.y()).control_id() == control_id &&
               visited_map.item_at(to_position.x(), to_position.y()) == 0;
    });
}

void GAME::set_new_tile_control(const MAP_POSITION& position, std::int32_t country_id) {
    guarded("set_new_tile_control",
            [&] { const_cast<TILE&>(tile_at(position.x(), position.y())).set_control_id(country_id); });
}

void GAME::set_auxilary_control_id(const MAP_POSITION& position, std::int32_t country_id) {
    guarded("set_auxilary_control_id", [&] {
        const auto& control = the_campaign().control_map();
        if (!control) fail("the campaign has no control map");
        control->put_at(country_id, position.x(), position.y());
    });
}

void GAME::calculate_and_clean_map_control() {
    guarded("calculate_and_clean_map_control", [&] {
        control_values_map_ = new_integer_map();
        const Ref<IntegerMap> values_map = control_values_map_;
        std::vector<std::int32_t>& values = values_map->items();
        detail::TileSnapshot s = tile_snapshot();
        const detail::CountryTable countries = country_table();
        const std::int32_t w = map_width_, h = map_height_;
        const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        auto x_of = [w](std::size_t i) { return static_cast<std::int32_t>(i % static_cast<std::size_t>(w)); };
        auto y_of = [w](std::size_t i) { return static_cast<std::int32_t>(i / static_cast<std::size_t>(w)); };
        // The controller of a tile, read where the snapshot has no tile by the
        // test as written, which fails.
        auto control_of = [&](std::size_t i, std::int32_t wanted) {
            if (s.type[i] == detail::no_tile) {
                const auto p = MAP_POSITION::make(x_of(i), y_of(i));
                queueable_map_control_tile(wanted, *p, *p, *new_integer_map());
            }
            return s.control[i];
        };
        std::vector<std::uint32_t> queue;
        queue.reserve(1024);

        // Step 1: control values from the resources of every country at full
        // mobilization that has neither surrendered nor been annexed.
        const Ref<PositionList> resources = resource_position_list();
        bool anchors[66] = {};
        for (std::int32_t i = 1; i <= 65; ++i) {
            if (i == 7) continue;
            const COUNTRY& c = country(i);
            anchors[i] = c.mobilization() == 100 && !c.surrendered() && !c.annexed();
        }
        std::vector<std::uint8_t> reached(cells, 0);
        for (const auto& p : resources->items()) {
            const std::size_t start = s.index(p->x(), p->y());
            const std::int32_t i = tile_at(p->x(), p->y()).control_id();
            if (i < 1 || i > 65 || !anchors[i] || reached[start]) continue;
            queue.assign(1, static_cast<std::uint32_t>(start));
            reached[start] = 1;
            for (std::size_t head = 0; head < queue.size(); ++head) {
                const std::size_t q = queue[head];
                if (values[q] == 0) values[q] = i;
                for (int d : grid::straight_first) {
                    const grid::Offset o = grid::offset(x_of(q), d);
                    const std::int32_t nx = x_of(q) + o.dx, ny = y_of(q) + o.dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::size_t n = s.index(nx, ny);
                    if (control_of(n, i) != i || reached[n]) continue;
                    reached[n] = 1;
                    queue.push_back(static_cast<std::uint32_t>(n));
                }
            }
        }

        // Steps 2 to 4: the cut-off regions, in row order.
        const std::vector<std::uint8_t> resource_flags =
            layer_flags(the_campaign().resource_map(), detail::is_resource);
        const std::vector<std::uint8_t> unit_flags = layer_flags(the_campaign().unit_map(), is_anything);
        std::vector<std::uint32_t> visited(cells, 0), counted(cells, 0);
        std::uint32_t region_number = 0;
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) {
                const std::size_t start = s.index(x, y);
                if (values[start] != 0) continue;
                if (s.type[start] == detail::no_tile) tile_at(x, y);  // fails: no tile where one must be
                if (s.owner[start] == 0 || s.control[start] == 7 || s.edge[start] == 0 ||
                    !fully_mobilized(s.owner[start]))
                    continue;
                const std::int32_t c = s.control[start];
                ++region_number;
                queue.assign(1, static_cast<std::uint32_t>(start));
                visited[start] = region_number;
                for (std::size_t head = 0; head < queue.size(); ++head) {
                    const std::size_t q = queue[head];
                    values[q] = -1;
                    for (int d : grid::straight_first) {
                        const grid::Offset o = grid::offset(x_of(q), d);
                        const std::int32_t nx = x_of(q) + o.dx, ny = y_of(q) + o.dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t n = s.index(nx, ny);
                        if (control_of(n, c) != c || visited[n] == region_number) continue;
                        visited[n] = region_number;
                        queue.push_back(static_cast<std::uint32_t>(n));
                    }
                }

                // Step 3: a region holding a resource or a unit keeps its
                // controller; otherwise count the bordering majors at war.
                std::int32_t count[7] = {};
                bool keeps = false;
                for (const std::uint32_t r : queue)
                    if (resource_flags[r] || unit_flags[r]) {
                        keeps = true;
                        break;
                    }
                if (keeps) continue;
                for (const std::uint32_t r : queue) {
                    const TILE* rt = nullptr;
                    for (int d : grid::straight_first) {
                        const grid::Offset o = grid::offset(x_of(r), d);
                        const std::int32_t nx = x_of(r) + o.dx, ny = y_of(r) + o.dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const std::size_t n = s.index(nx, ny);
                        if (s.type[n] == detail::no_tile) tile_at(nx, ny);  // fails: no tile where one must be
                        const std::int32_t k = s.control[n], g = s.owner[n];
                        if (k < 1 || k > 6 || k == s.control[r]) continue;
                        const detail::CountryRow* owner = countries.find(g);
                        if (!(owner ? owner->fully_mobilized : fully_mobilized(g))) continue;
                        if (!rt) rt = &tile_at(x_of(r), y_of(r));
                        if (!enemy_tile(*rt, g) || counted[n] == region_number) continue;
                        ++count[k];
                        counted[n] = region_number;
                    }
                }

                // Step 4: hand the region to the major that borders it most.
                std::int32_t winner = 0, best = 0;
                for (std::int32_t k = 1; k <= 6; ++k)
                    if (count[k] > best) {
                        best = count[k];
                        winner = k;
                    }
                if (winner == 0) continue;
                for (const std::uint32_t r : queue) {
                    if (s.control[r] == winner) continue;
                    const COUNTRY& owner = country(s.owner[r]);
                    const std::int32_t next = !owner.surrendered() && owner.alignment() == alignment_of(winner)
                                                  ? owner.parent_id()
                                                  : winner;
                    const auto p = MAP_POSITION::make(x_of(r), y_of(r));
                    set_new_tile_control(*p, next);
                    set_auxilary_control_id(*p, next);
                    s.control[r] = next;
                }
            }
    });
}

}  // namespace engine
