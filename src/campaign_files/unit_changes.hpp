// The units a unit check must visit again since its last run, worked out
// from the places the campaign's journal saw touched since then.
//
// A unit check's work on one unit of the map reads only that unit, the unit
// it carries, their combat target records, and the records of their
// countries and of the countries whose research those use; its work on the
// production queues and the loop circuits is small and is done whole every
// time. So after a whole run the check's result stays equal to a whole run's
// as long as every unit whose inputs were touched is visited again, in map
// order, with every cell that shared a unit, record or carried unit with a
// touched cell (a whole run wrote it once per cell, each cell reading what
// the one before wrote). What the checks read is known: the campaign record, its country
// array, unit map and loop circuits, what a country record reaches, and of
// each unit on the map the unit, its record and name, and the same of the
// unit it carries. A touch of anything else cannot change a check's result.
// A touch the follower cannot place (the campaign record, the country array,
// the unit map other than its cells, the loop circuits), a touch record that
// does not reach back to the last run, another campaign, a unit map of
// another size, a record held by a unit visited again and by something else
// the checks read (a loop circuit included), or any fault makes the check
// run whole. So does, for as long as it lasts, a unit of the map or of a
// queue holding a record of its country's table (a stored file may give it
// one; the rebuild then writes into the table, and a run does not follow
// its own writes), and a queued unit sharing a unit or record with a cell
// (the queues are walked whole, and their touches are not followed).
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "campaign_files/unit_rebuilds.hpp"
#include "campaign_files/unit_walk.hpp"
#include "engine/game.hpp"
#include "engine/record_cast.hpp"
#include "model/journal.hpp"
#include "model/records/unit.hpp"
#include "model/unit_rules.hpp"

namespace campaign_files {

class UnitChanges : public engine::GAME::KeptWork {
public:
    // What a run saw of the unit on one map cell: what a touch of it is
    // compared with, and the countries it depends on.
    struct Cell {
        const model::Object* unit = nullptr;
        const model::Object* record = nullptr;
        const model::Object* carried = nullptr;
        const model::Object* carried_record = nullptr;
        const model::Object* name = nullptr;  // the unit's name, and the carried unit's
        const model::Object* carried_name = nullptr;
        std::uint8_t country = no_country;          // the unit's
        std::uint8_t carried_country = no_country;  // the carried unit's
        std::int16_t type = -1;                     // the unit's id, -1 when out of range
        std::int16_t carried_type = -1;
    };
    static constexpr std::uint8_t no_country = 0xFF;
    using Countries = std::bitset<256>;

    // The map cells (row-major storage indices, ascending) whose units the
    // check keyed by `key` must visit again; none when it must run whole.
    static std::optional<std::vector<std::size_t>> changed(engine::GAME& game, const void* key);
    // After a run that visited `cells` (none: the whole map): remembers what
    // the next run needs, when a journal tracks the campaign. `tally`: keep
    // the count of the map's units per country and type as well; such a
    // check (the build information) also files names into its countries'
    // lists, which are then looked at again.
    static void done(engine::GAME& game, const void* key, const std::vector<std::size_t>* cells, bool tally);
    // After a run of a pass of several checks, where a later check's writes
    // are inputs of an earlier one: as `done`, but the next run follows the
    // touches from `start`, where this run began, so that it visits again
    // every unit this run wrote. Those units are read afresh then, so a
    // followed run needs no reading now.
    static void done_again(engine::GAME& game, const void* key, const std::vector<std::size_t>* cells,
                           const model::ChangeJournal::TouchPoint& start);
    static void forget(engine::GAME& game, const void* key);

    // Per country id below `tally_countries` and type below `tally_types`
    // (at k * tally_types + type), how many units of the map count there: a
    // transport under its own type and its cargo's. Kept only by a check
    // that asked for it, and then up to date from `changed` on.
    static constexpr std::int32_t tally_types = model::last_built_type + 1;
    static constexpr std::int32_t tally_countries = 66;
    static const std::vector<std::int32_t>* map_tally(engine::GAME& game, const void* key);

    static Cell read_cell(const model::UNIT* unit);

    // The follower of the check keyed by `key` while a followed run is in
    // progress, or none.
    static const UnitChanges* of(engine::GAME& game, const void* key);
    // Whether `record` is held by no country and by no unit of the map:
    // only by the queued unit that holds it (and, perhaps, the undo history).
    bool not_held_by_map_or_countries(const model::Object* record) const {
        return !held_.count(record) && !country_objects_.count(record);
    }

private:
    bool whole_capture(const engine::GAME& game);
    std::optional<std::vector<std::size_t>> follow(const engine::GAME& game);
    void refresh(const std::vector<std::size_t>& cells);
    void index_country(const model::CAMPAIGN& campaign, std::int32_t k);
    void hold(const Cell& c, std::uint32_t cell, std::int32_t sign);
    void add_to_tally(const Cell& c, std::int32_t sign);
    void list_cell(std::uint32_t cell, const Cell& c, bool add);
    // The countries of the objects of `holders` that can hold references.
    Countries relinked(const std::vector<const model::Object*>& holders) const;
    std::vector<std::int32_t> research_countries(const model::CAMPAIGN& campaign) const;
    // Whether a queued unit, or the unit a queued transport carries, is held
    // by a cell, or holds a record that a cell holds or a country reaches.
    bool queue_shares_what_it_follows(const model::CAMPAIGN& campaign) const;

    const model::CAMPAIGN* campaign_ = nullptr;
    const model::Object* units_ = nullptr;
    const model::Object* countries_ = nullptr;
    std::int32_t width_ = 0, height_ = 0;
    std::uint32_t journal_ = 0;
    model::ChangeJournal::TouchPoint point_;
    std::vector<Cell> cells_;
    // Per country id, the cells whose unit or carried unit is of that
    // country, ascending: the cells a touch of the country sends the check
    // back to, found without a walk of the map.
    std::vector<std::vector<std::uint32_t>> country_cells_;
    // Each object a cell holds (unit, record and name, and those of the
    // carried unit): how often the cells hold it, and the cell that holds
    // it when only one ever did since it was first held (`shared_cell`
    // otherwise), so that a touch of it finds its cell without a walk.
    struct Held {
        std::uint32_t count = 0;
        std::uint32_t cell = 0;
    };
    static constexpr std::uint32_t shared_cell = 0xFFFFFFFF;
    std::unordered_map<const model::Object*, Held> held_;
    // Each object a unit check reads of a country (the record, and what its
    // research, unit build information and combat target table reach), and
    // the countries it is reachable from; bit `no_country` marks one a unit
    // could hold too (a table's record, a name). `links`: its type can hold
    // references, so a touch of it may have given its countries objects
    // they did not reach when they were indexed; a touch of any other
    // (a level or cost array) leaves what they reach as it was.
    struct CountryObject {
        Countries countries;
        bool links = false;
    };
    std::unordered_map<const model::Object*, CountryObject> country_objects_;
    // Set by `index_country` when a record it indexes is held by a cell:
    // a unit whose rebuild writes into its country's table, which a
    // followed run would not see (the run does not follow its own writes).
    bool country_record_held_ = false;
    // Each object reachable from the loop circuits, which the build limits
    // count.
    std::unordered_set<const model::Object*> loop_objects_;
    // The point where the run in progress started its own writes.
    model::ChangeJournal::TouchPoint run_point_;
    // Per country id, the country whose research bounds its units.
    std::vector<std::int32_t> research_country_;
    bool tallied_ = false;
    std::vector<std::int32_t> tally_;
};

}  // namespace campaign_files

namespace campaign_files {

// Calls visit(cell, unit) for the unit of each of `cells` (from `changed`),
// in order. The cells lie apart, so a later cell's slot and then its unit
// are asked for ahead of their use.
template <class Visit>
void for_each_unit_at(const engine::GAME& game, const std::vector<std::size_t>& cells, Visit&& visit) {
    const auto& units = *game.campaign()->unit_map();
    const auto w = static_cast<std::size_t>(units.width());
    auto slot = [&](std::size_t i) -> const model::Ref<model::GAME_OBJECT>& {
        return units.item_at(static_cast<std::int32_t>(i % w), static_cast<std::int32_t>(i / w));
    };
    constexpr auto ahead = static_cast<std::size_t>(unit_walk::fetch_distance);
    for (std::size_t j = 0; j < cells.size(); ++j) {
        if (j + 2 * ahead < cells.size()) __builtin_prefetch(&slot(cells[j + 2 * ahead]));
        if (j + ahead < cells.size()) unit_walk::fetch_ahead(slot(cells[j + ahead]).get());
        if (auto* u = engine::record_cast<model::UNIT>(slot(cells[j]).get())) visit(cells[j], *u);
    }
}

// Calls visit(unit) for the unit of each of `cells` (from `changed`), in order.
template <class Visit>
void for_each_unit_of(const engine::GAME& game, const std::vector<std::size_t>& cells, Visit&& visit) {
    for_each_unit_at(game, cells, [&](std::size_t, model::UNIT& u) { visit(u); });
}

// Calls visit(cell, unit) for the unit of each of `cells` (from `changed`),
// or of every cell of the map when none, in order; `cell` is the map's
// storage index.
template <class Visit>
void for_each_visited_unit(const engine::GAME& game, const std::vector<std::size_t>* cells, Visit&& visit) {
    if (cells) {
        for_each_unit_at(game, *cells, visit);
        return;
    }
    const auto& units = *game.campaign()->unit_map();
    const auto w = static_cast<std::size_t>(units.width());
    const std::int32_t mw = game.map_width(), mh = game.map_height();
    for (std::int32_t y = 0; y < mh; ++y)
        for (std::int32_t x = 0; x < mw; ++x) {
            if (x + unit_walk::fetch_distance < mw) unit_walk::fetch_ahead(units.item_at(x + unit_walk::fetch_distance, y).get());
            if (auto* u = engine::record_cast<model::UNIT>(units.item_at(x, y).get()))
                visit(static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x), *u);
        }
}

// Tells, in a followed run, whether a queued unit's record is held by it
// alone among what the checks read: by no country, no unit of the map and
// no queued unit met before.
class QueuedRecords {
public:
    explicit QueuedRecords(const UnitChanges* follower) : follower_(follower) {}
    bool alone(const model::UNIT& u) {
        const model::Object* record = u.combat_target_info().get();
        return follower_ && record && follower_->not_held_by_map_or_countries(record) && met_.insert(record).second;
    }

private:
    const UnitChanges* follower_;
    std::unordered_set<const model::Object*> met_;
};

// Calls visit(unit) for the unit of each of `cells` (none: of every cell of
// the map), then queued(unit) for each queued unit, telling `rebuilds`
// whose records are the unit's own: in a followed run (`follower` its kept
// work) those of the map's units, and those of queued units held by nothing
// else the checks read.
template <class Visit, class Queued>
void for_each_checked_unit(const engine::GAME& game, UnitRebuilds& rebuilds, const std::vector<std::size_t>* cells,
                           const UnitChanges* follower, Visit&& visit, Queued&& queued) {
    if (cells) {
        // The follower made sure that no record a visited unit holds is
        // held by anything else a check reads.
        rebuilds.set_records_own(true);
        for_each_unit_of(game, *cells, visit);
        rebuilds.set_records_own(false);
    } else {
        unit_walk::for_each_map_unit(game, visit);
    }
    QueuedRecords own(cells ? follower : nullptr);
    unit_walk::for_each_queued_unit(game, [&](model::UNIT& u) {
        rebuilds.set_records_own(own.alone(u));
        queued(u);
    });
    rebuilds.set_records_own(false);
}

// Runs `run(cells)` over the units the touches since the check's last run
// reach, and `run(nullptr)` over the whole map when they cannot be followed
// or when that run fails (the whole run then meets the fault and reports it).
template <class Run>
void run_followed(engine::GAME& game, const void* key, bool tally, Run&& run) {
    if (auto cells = UnitChanges::changed(game, key)) {
        bool ran = false;
        try {
            run(&*cells);
            ran = true;
        } catch (...) {
        }
        if (ran) {
            UnitChanges::done(game, key, &*cells, tally);
            return;
        }
    }
    UnitChanges::forget(game, key);
    run(nullptr);
    UnitChanges::done(game, key, nullptr, tally);
}

}  // namespace campaign_files
