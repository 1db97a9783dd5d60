/*
 * Moves the countries' position lists along with a map shift, rewriting x and y in place for each
 * element whose tile shifted_cell gives a new cell. The three centre-style lists go through
 * shift_positions, and the initial units go through their own loop over data map entries;
 * each_country hands every function the countries 1 to 65 in turn.
 */
#include "campaign_files/position_list_shift.hpp"

#include <set>
#include <utility>

#include "campaign_files/map_cells.hpp"
#include "model/records/country.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/containers/linked_list.hpp"
#include "model/records/map_position.hpp"

namespace campaign_files {

namespace {

using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;

// The walk over the band visits each tile once and moves positions only onto
// tiles it has visited already, so a list element is judged by its place
// before the shift: the first element naming a tile moves, later ones at the
// same tile stay.
void shift_positions(PositionList* list, const MapShift& shift) {
    // A null list, or a shift that moves nothing, leaves the list untouched.
    if (!list || shift.moves_nothing()) return;
    std::set<std::pair<std::int32_t, std::int32_t>> moved_from;
    for (std::int32_t i = 1; i <= list->count(); ++i) {
        model::MAP_POSITION* p = list->i_th(i).get();
        if (!p) continue;
        const auto to = shifted_cell(shift, p->x(), p->y());
        // For example, take two capitals at (4,2) on a moved tile: the first is moved and (4,2) is
        // noted, and the second finds it noted and stays. A cell that shifted_cell gives no target
        // is never noted, since the emplace runs only once a target is found.
        if (!to || !moved_from.emplace(p->x(), p->y()).second) continue;
        p->set_x(to->x);
        p->set_y(to->y);
    }
}

template <class Pick>
void each_country(model::CAMPAIGN& campaign, Pick pick) {
    const cells::Countries countries(campaign);
    // An id with no country is passed over.
    for (std::int32_t id = 1; id <= 65; ++id)
        if (model::COUNTRY* c = countries(id)) pick(*c);
}

}  // namespace

void shift_capitals_list(model::CAMPAIGN& campaign, const MapShift& shift) {
    each_country(campaign, [&](model::COUNTRY& c) { shift_positions(c.capitals_list().get(), shift); });
}

void shift_industrial_centers_list(model::CAMPAIGN& campaign, const MapShift& shift) {
    each_country(campaign, [&](model::COUNTRY& c) { shift_positions(c.industrial_centers_list().get(), shift); });
}

void shift_supply_centers_list(model::CAMPAIGN& campaign, const MapShift& shift) {
    each_country(campaign, [&](model::COUNTRY& c) { shift_positions(c.supply_centers_list().get(), shift); });
}

void shift_initial_units_list(model::CAMPAIGN& campaign, const MapShift& shift) {
    if (shift.moves_nothing()) return;
    each_country(campaign, [&](model::COUNTRY& c) {
        auto* list = c.initial_units_list().get();
        if (!list) return;
        for (std::int32_t i = 1; i <= list->count(); ++i) {
            model::DATA_MAP_ENTRY* e = list->i_th(i).get();
            if (!e) continue;
            // No set of moved tiles is kept here, so several units on one tile all move.
            if (const auto to = shifted_cell(shift, e->x(), e->y())) {
                e->set_x(to->x);
                e->set_y(to->y);
            }
        }
    });
}

void shift_position_lists(model::CAMPAIGN& campaign, const MapShift& shift) {
    shift_capitals_list(campaign, shift);
    shift_industrial_centers_list(campaign, shift);
    shift_supply_centers_list(campaign, shift);
    shift_initial_units_list(campaign, shift);
}

}  // namespace campaign_files
