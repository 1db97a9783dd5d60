#include "campaign_files/unit_table_integrity.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "campaign_files/rule_table_integrity.hpp"
#include "campaign_files/unit_changes.hpp"
#include "campaign_files/unit_research_values.hpp"
#include "campaign_files/unit_walk.hpp"
#include "engine/numbers.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/deep.hpp"
#include "model/e.hpp"
#include "model/journal.hpp"
#include "model/events/loop_circuit.hpp"
#include "model/events/loop_struct.hpp"
#include "model/records/unit_build_struct.hpp"
#include "model/unit_rules.hpp"

namespace campaign_files {

using namespace unit_walk;
using model::UNIT;

namespace {

constexpr std::int32_t last_limited_type = model::last_built_type;

bool is_transport(const UNIT& u) { return model::transport_type(u.id()); }

// The unit a transport on the map carries, or none.
UNIT* carried_by(const UNIT& transport) {
    const auto* t = engine::record_cast<const model::TRANSPORT>(&transport);
    return t ? t->unit().get() : nullptr;
}

model::UNIT_BUILD_STRUCT& build_info(const model::CAMPAIGN& campaign, std::int32_t country_id) {
    const auto& b = country(campaign, country_id).unit_build_info();
    if (!b) fail("a country has no unit build information");
    return *b;
}

std::int32_t hq_rating(const UNIT& u) {
    const auto* land = engine::record_cast<const model::LAND_UNIT>(&u);
    return land ? land->hq_rating() : 0;
}

// The names one name list or HQ list holds: read once, each name's hash
// kept in a sorted table that points at the name, so that finding a name
// compares hashes; names filed later are kept beside it.
class NameTable {
public:
    // `decoded` holds the names when the list's own texts are not the ones
    // compared (an HQ list); otherwise the views point into the list.
    NameTable(std::vector<std::string> decoded, const std::vector<std::string_view>& views)
        : decoded_(std::move(decoded)) {
        entries_.reserve(decoded_.empty() ? views.size() : decoded_.size());
        if (decoded_.empty())
            for (std::string_view v : views) entries_.emplace_back(hash(v), v);
        else
            for (const std::string& v : decoded_) entries_.emplace_back(hash(v), v);
        std::sort(entries_.begin(), entries_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    bool has(std::string_view name) const {
        const std::size_t h = hash(name);
        auto at = std::lower_bound(entries_.begin(), entries_.end(), h,
                                   [](const auto& entry, std::size_t v) { return entry.first < v; });
        for (; at != entries_.end() && at->first == h; ++at)
            if (at->second == name) return true;
        return added_.count(std::string(name)) != 0;
    }

    void add(std::string name) { added_.insert(std::move(name)); }

private:
    static std::size_t hash(std::string_view v) { return std::hash<std::string_view>{}(v); }

    std::vector<std::string> decoded_;
    std::vector<std::pair<std::size_t, std::string_view>> entries_;
    std::unordered_set<std::string> added_;
};

// The names of the countries' name lists and HQ lists, each list read once
// and kept up to date as names are filed, so that filing a map full of units
// does not search a list per unit. It answers what the engine's name search
// answers: a list the engine would fail on is handed to the engine.
class FiledNames {
public:
    explicit FiledNames(const engine::GAME& game) : game_(game) {}

    bool has(std::int32_t country_id, std::int32_t unit_id, const std::string& name,
             const model::UNIT_BUILD_STRUCT& build) {
        // A list asked about once is searched as the engine searches it: a
        // table pays only for a list asked about again.
        if (unit_id == unit_type::hq) {
            const auto& hqs = build.hq_list();
            const NameTable* names = hqs && asked_again(hqs.get()) ? hq_names(*hqs) : nullptr;
            return names ? names->has(name) : game_.build_list_has_unit_name(country_id, unit_id, name);
        }
        const auto* list = build.name_array() ? build.name_array()->item(unit_id).get() : nullptr;
        const NameTable* names = list && asked_again(list) ? unit_names(*list) : nullptr;
        return names ? names->has(model::E::encoded_string(name))
                     : game_.build_list_has_unit_name(country_id, unit_id, name);
    }

    // Called after `hq` was added to `list`.
    void filed(const void* list, const model::HQ_STRUCT& hq) {
        if (auto found = tables_.find(list); found != tables_.end())
            found->second.add(model::E::decoded_string(hq.name()));
    }
    void filed(const void* list, const model::STRING_8& name) {
        if (auto found = tables_.find(list); found != tables_.end()) found->second.add(name.text());
    }

private:
    bool asked_again(const void* list) { return !asked_.insert(list).second; }

    // An HQ list's names are compared decoded, and an empty entry is a fault
    // the engine reports.
    template <class List>
    const NameTable* hq_names(const List& list) {
        if (auto found = tables_.find(&list); found != tables_.end()) return &found->second;
        std::vector<std::string> decoded;
        for (const auto& hq : list.items()) {
            if (!hq) return nullptr;
            decoded.push_back(model::E::decoded_string(hq->name()));
        }
        return &tables_.emplace(&list, NameTable(std::move(decoded), {})).first->second;
    }
    // A name list's names are compared encoded, empty entries passed over.
    template <class List>
    const NameTable* unit_names(const List& list) {
        if (auto found = tables_.find(&list); found != tables_.end()) return &found->second;
        std::vector<std::string_view> views;
        for (const auto& entry : list.items())
            if (entry) views.emplace_back(entry->text());
        return &tables_.emplace(&list, NameTable({}, views)).first->second;
    }

    const engine::GAME& game_;
    std::unordered_set<const void*> asked_;
    std::unordered_map<const void*, NameTable> tables_;
};

// Files one named unit in the lists of `country_id`: an HQ in the HQ list,
// any other unit in the name list of its type.
void file_name(FiledNames& filed, const model::CAMPAIGN& campaign, std::int32_t country_id, const UNIT& u) {
    const std::string name = u.name();
    if (name.empty()) return;
    model::UNIT_BUILD_STRUCT& build = build_info(campaign, country_id);
    // A type without a name list (the transports) has no names to keep.
    if (u.id() != unit_type::hq && !(build.name_array() && build.name_array()->valid_index(u.id()))) return;
    if (filed.has(country_id, u.id(), name, build)) return;
    if (u.id() == unit_type::hq && u.type_id() == 1) {
        if (!build.hq_list()) fail("a country has no HQ list");
        const auto hq = model::HQ_STRUCT::make(u.name_e(), model::E::encoded_integer(hq_rating(u)));
        build.hq_list()->extend(hq);
        filed.filed(build.hq_list().get(), *hq);
    } else {
        const auto& list = build.name_array()->item(u.id());
        if (!list) fail("a country has no name list for a unit type");
        const auto entry = model::STRING_8::make(u.name_e());
        list->extend(entry);
        filed.filed(list.get(), *entry);
    }
}

// The unit's own copy of its country's combat target record for `type`, with
// the averages of `land` (attack and defence against soft and tank targets)
// or, when `air`, against air and bomber targets, or else the three naval
// values.
enum class Averages { land, air, naval };

// In a close whose research check follows the combat target check: tells
// whether the research check would bring a fresh copy of a unit's combat
// target record back to the words the unit's own record holds now, and
// would leave them as they are. Such a unit keeps its record untouched: the
// two checks together leave it the same value, and nothing is written that
// the research check would only write back.
class SettledRecords {
public:
    SettledRecords(const engine::GAME& game, UnitRebuilds& rebuilds) : campaign_(campaign_of(game)), rebuilds_(rebuilds) {}

    // `queued`: the unit waits in a production queue, where the research
    // check rebuilds transports too.
    // A fault met on the way answers no: the research check meets it and
    // reports it where it lies.
    bool settles_back(const UNIT& u, bool queued, const model::COMBAT_TARGET_STRUCT& entry, float o, float d) {
        try {
            return settles_back_or_fails(u, queued, entry, o, d);
        } catch (...) {
            return false;
        }
    }

private:
    bool settles_back_or_fails(const UNIT& u, bool queued, const model::COMBAT_TARGET_STRUCT& entry, float o,
                               float d) {
        const bool transport = is_transport(u);
        if (transport && !queued && u.id() == unit_type::transport) return false;
        if (!levels_within_research(campaign_, u)) return false;
        bool production = false;
        std::int32_t base = 0;
        if (transport) {
            base = queued ? u.cost() : 0;
        } else {
            production = true;
            base = base_cost(campaign_, u.country_id(), u.id());
            if (costed_from_table(u.id()) && table_cost(u, base) != u.cost()) return false;
        }
        const auto now = UnitRebuilds::words_of(*u.combat_target_info());
        const auto fresh = UnitRebuilds::words_with_averages(entry, o, d);
        if (!now || !fresh) return false;
        const auto stays = rebuilds_.predict(u, *now, false, production, base);
        if (!stays || stays->cost != u.cost() || stays->words != *now) return false;
        const auto back = rebuilds_.predict(u, *fresh, false, production, base);
        return back && back->cost == u.cost() && back->words == *now;
    }

    const model::CAMPAIGN& campaign_;
    UnitRebuilds& rebuilds_;
};

// The unit's country's record for its type.
const model::Ref<model::COMBAT_TARGET_STRUCT>& country_record(const model::CAMPAIGN& campaign, const UNIT& u) {
    const auto& table = country(campaign, u.country_id()).combat_target_info();
    if (!table) fail("a country has no combat target table");
    const auto& entry = table->item(u.id());
    if (!entry) fail("a combat target table entry is empty");
    return entry;
}

// The two averages a copy of `v` holds.
std::pair<float, float> averages_of_record(const model::COMBAT_TARGET_STRUCT& v, Averages averages) {
    double o = 0, d = 0;
    switch (averages) {
    case Averages::air:
        o = (double(v.aa()) + v.ba()) / 2;
        d = (double(v.ad()) + v.bd()) / 2;
        break;
    case Averages::land:
        o = (double(v.sa()) + v.ta()) / 2;
        d = (double(v.sd()) + v.td()) / 2;
        break;
    case Averages::naval:
        o = (double(v.na()) + v.ca() + v.ua()) / 3;
        d = (double(v.nd()) + v.cd() + v.ud()) / 3;
        break;
    }
    return {static_cast<float>(o), static_cast<float>(d)};
}

// Gives the unit its own copy of its country's record for its type, unless
// it holds one already. `own`: its record is held by nothing else a check
// reads (a reference the undo history holds does not count), as the caller
// made sure. With `settled`, a record the research check that follows would
// bring back as it is stays too.
void copy_combat_targets(const model::CAMPAIGN& campaign, UNIT& u, Averages averages, bool own = false,
                         SettledRecords* settled = nullptr, bool queued = false) {
    const auto& entry = country_record(campaign, u);
    const model::COMBAT_TARGET_STRUCT& v = *entry;
    const auto [o, d] = averages_of_record(v, averages);
    // A record the unit alone holds that already is such a copy stays: a
    // fresh one would be equal to it.
    const auto& held = u.combat_target_info();
    if (held && held.get() != entry.get() && (own || held->reference_count() == 1)) {
        if (record_is_copy_with_averages(*held, v, o, d)) return;
        if (settled && settled->settles_back(u, queued, v, o, d)) return;
    }
    model::Ref<model::COMBAT_TARGET_STRUCT> copy = model::deep_copy(entry);
    copy->set_o(o);
    copy->set_d(d);
    u.set_combat_target_info(copy);
}

// The keys of the checks' kept work.
const char cost_key = 0, combat_target_key = 0, build_info_key = 0, close_key = 0;

Averages averages_of(const UNIT& u) {
    if (u.type_id() != model::SURFACE_ID_CONSTANTS::land) return Averages::naval;
    return model::means_from_air_values(u.id()) ? Averages::air : Averages::land;
}

// In a close, the map's units the pass leaves as they are: the cost
// check's rebuild, the combat target check's fresh copy of the country's
// record and the research check's rebuild together bring such a unit back
// to its own cost and record. The three checks pass them over, so that the
// close of a settled campaign writes nothing. Where research has raised the
// values, a rebuild does not leave its own outcome as it is, so each check
// alone would write every such unit on every close, and the journal's touch
// record, which the next close follows, would fill with writes the pass
// itself takes back. Passed over is only a unit that the pass visits once
// and that carries nothing, whose record nothing else holds that the checks
// read or a write to it would reach (another unit of the map, a queued or
// travelling unit, a country; in a followed run the follower made sure of
// the map and the countries); a fault met on the way answers no.
class SettledUnits {
public:
    SettledUnits(const engine::GAME& game, UnitRebuilds& rebuilds) : game_(game), rebuilds_(rebuilds) {}

    // Finds them among the units of `cells` (none: the whole map). A fault
    // met on the way passes none over: the checks meet it and report it.
    void find(const std::vector<std::size_t>* cells) {
        try {
            find_or_fail(cells);
        } catch (...) {
            units_.clear();
            order_.clear();
        }
    }

    const std::unordered_set<const UNIT*>& units() const { return units_; }
    // Them in the order of the map's walk.
    const std::vector<UNIT*>& in_order() const { return order_; }
    bool has(const UNIT& u) const { return !units_.empty() && units_.count(&u) != 0; }

private:
    void find_or_fail(const std::vector<std::size_t>* cells) {
        units_.clear();
        order_.clear();
        const model::CAMPAIGN& campaign = campaign_of(game_);
        const bool whole = cells == nullptr;
        // How often what the pass reaches holds each unit and record (a
        // record of the map's units counted only in a whole run).
        std::unordered_map<const model::Object*, std::uint32_t> held;
        auto count = [&](const model::Object* o, std::uint32_t n = 1) {
            if (o) held[o] += n;
        };
        // The records of the units the cost check rebuilds, which a whole
        // run looks for among the countries' tables below.
        std::vector<const model::Object*> rebuilt;
        for_each_visited_unit(game_, cells, [&](std::size_t, UNIT& u) {
            count(&u);
            if (whole) {
                count(u.combat_target_info().get());
                rebuilt.push_back(u.combat_target_info().get());
            }
            if (const UNIT* carried = is_transport(u) ? carried_by(u) : nullptr) {
                count(carried);
                if (whole) {
                    count(carried->combat_target_info().get());
                    rebuilt.push_back(carried->combat_target_info().get());
                }
            }
            if (settles(campaign, u) && units_.insert(&u).second) order_.push_back(&u);
        });
        if (units_.empty()) return;
        // What the queues, the loop circuits and (in a whole run) the
        // countries hold, they hold twice at least.
        auto elsewhere = [&](const model::Object& o) { count(&o, 2); };
        for_each_queued_unit(game_, [&](const UNIT& u) {
            for (const UNIT* held_unit : {&u, static_cast<const UNIT*>(is_transport(u) ? carried_by(u) : nullptr)})
                if (held_unit) {
                    count(held_unit, 2);
                    count(held_unit->combat_target_info().get(), 2);
                    rebuilt.push_back(held_unit->combat_target_info().get());
                }
        });
        if (whole) {
            // A unit holding a record of its country's table (as a stored
            // file may give it) has the cost check's rebuild write into the
            // table, before the combat target check copies from it: what a
            // unit would be brought back to is not known beforehand, and no
            // unit is passed over. (A followed run has none such: its
            // follower ran whole while any unit held a country's record.)
            std::unordered_set<const model::Object*> tables;
            for (std::int32_t k = first_country; k <= last_country; ++k)
                model::for_each_reachable(country(campaign, k).combat_target_info().get(), [&](const model::Object& o) {
                    elsewhere(o);
                    tables.insert(&o);
                });
            for (const model::Object* record : rebuilt)
                if (record && tables.count(record)) {
                    units_.clear();
                    order_.clear();
                    return;
                }
        }
        model::for_each_reachable(campaign.loop_list().get(), elsewhere);
        std::vector<UNIT*> order;
        for (UNIT* u : order_) {
            const auto record = held.find(u->combat_target_info().get());
            if (held[u] == 1 && (record == held.end() || record->second == 1))
                order.push_back(u);
            else
                units_.erase(u);
        }
        order_ = std::move(order);
    }

    bool settles(const model::CAMPAIGN& campaign, const UNIT& u) {
        try {
            return settles_or_fails(campaign, u);
        } catch (...) {
            return false;
        }
    }

    bool settles_or_fails(const model::CAMPAIGN& campaign, const UNIT& u) {
        const bool amphibious = u.id() == unit_type::amphibious_transport;
        if (is_transport(u) && (!amphibious || carried_by(u))) return false;
        const auto& held = u.combat_target_info();
        if (!held || !levels_within_research(campaign, u)) return false;
        const auto now = UnitRebuilds::words_of(*held);
        const auto fresh = fresh_words(campaign, u);
        if (!now || !fresh) return false;
        // An amphibious transport keeps its cost through the cost check and
        // is rebuilt with none.
        std::int32_t base = 0, cost = u.cost();
        if (!amphibious) {
            base = base_cost(campaign, u.country_id(), u.id());
            if (costed_from_table(u.id())) {
                cost = table_cost(u, base);
            } else {
                const auto costed = rebuilds_.predict(u, *now, false, true, base);
                if (!costed) return false;
                cost = costed->cost;
            }
        }
        const auto last = rebuilds_.predict(u, *fresh, false, !amphibious, base, cost);
        return last && last->cost == u.cost() && last->words == *now;
    }

    // The words of the copy the combat target check would give the unit.
    static std::optional<UnitRebuilds::Words> fresh_words(const model::CAMPAIGN& campaign, const UNIT& u) {
        const model::COMBAT_TARGET_STRUCT& entry = *country_record(campaign, u);
        const auto [o, d] = averages_of_record(entry, averages_of(u));
        return UnitRebuilds::words_with_averages(entry, o, d);
    }

    const engine::GAME& game_;
    UnitRebuilds& rebuilds_;
    std::unordered_set<const UNIT*> units_;
    std::vector<UNIT*> order_;
};

}  // namespace

std::int32_t base_cost(const model::CAMPAIGN& campaign, std::int32_t country_id, std::int32_t type) {
    const auto& costs = build_info(campaign, country_id).cost_array();
    if (!costs) fail("a country has no base costs");
    return model::E::decoded_integer(costs->item(type));
}

bool costed_from_table(std::int32_t type) { return type == unit_type::hq || type == unit_type::partisans; }

std::int32_t table_cost(const UNIT& u, std::int32_t base) {
    if (u.id() != unit_type::hq) return base;
    const std::int32_t product =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(base) * hq_rating(u)));
    return base + engine::rounded(0.05 * product);
}

void set_cost_from_table(UNIT& u, std::int32_t base) {
    const std::int32_t cost = table_cost(u, base);
    if (u.cost() != cost) u.set_cost(cost);
}

void settle_unit_cost(const engine::GAME& game, UnitRebuilds& rebuilds, UNIT& unit) {
    if (model::transport_type(unit.id())) return;
    const std::int32_t base = base_cost(campaign_of(game), unit.country_id(), unit.id());
    if (costed_from_table(unit.id())) set_cost_from_table(unit, base);
    rebuilds.rebuild(unit, false, true, base);
}

void verify_integrity_of_unit_cost_values(engine::GAME& game) {
    UnitRebuilds rebuilds(game);
    verify_integrity_of_unit_cost_values_sharing(game, rebuilds);
}

namespace {

// The cost check's work on one unit of the map.
void cost_map_unit(const model::CAMPAIGN& campaign, UnitRebuilds& rebuilds, UNIT& u) {
    UNIT* costed = &u;
    std::int32_t table_country = u.country_id();
    if (is_transport(u)) {
        // A transport keeps its own cost; the unit it carries is costed.
        costed = carried_by(u);
        if (!costed) return;
        if (costed_from_table(costed->id())) table_country = costed->country_id();
    }
    const std::int32_t base = base_cost(campaign, table_country, costed->id());
    if (costed_from_table(costed->id()))
        set_cost_from_table(*costed, base);
    else
        rebuilds.rebuild(*costed, false, true, base);
}

// One run of the cost check over the units of `cells` (none: the whole map)
// and the production queues; `follower`: the kept work of the followed run.
// The map's units `settled` holds are passed over; when the run stops on a
// fault, those passed over before it get the work, as a run that passes
// none over leaves them.
void cost_run(engine::GAME& game, UnitRebuilds& rebuilds, const std::vector<std::size_t>* cells,
              const UnitChanges* follower, const SettledUnits* settled = nullptr) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    std::size_t passed = 0;
    auto visit = [&](UNIT& u) {
        if (settled && settled->has(u)) {
            ++passed;
            return;
        }
        cost_map_unit(campaign, rebuilds, u);
    };
    try {
        for_each_checked_unit(game, rebuilds, cells, follower, visit,
                              [&](UNIT& u) { settle_unit_cost(game, rebuilds, u); });
    } catch (...) {
        rebuilds.set_records_own(false);
        if (settled)
            for (std::size_t i = 0; i < passed && i < settled->in_order().size(); ++i) {
                try {
                    cost_map_unit(campaign, rebuilds, *settled->in_order()[i]);
                } catch (...) {
                }
            }
        throw;
    }
}

}  // namespace

void verify_integrity_of_unit_cost_values_sharing(engine::GAME& game, UnitRebuilds& rebuilds) {
    run_followed(game, &cost_key, false, [&](const std::vector<std::size_t>* cells) {
        cost_run(game, rebuilds, cells, cells ? UnitChanges::of(game, &cost_key) : nullptr);
    });
}

namespace {

void build_info_run(engine::GAME& game, const std::vector<std::size_t>* followed) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    // Limits. Two tallies per country and type, from one walk over the units:
    // `bound`, the units each country and type could count (a transport under
    // both its own type and its cargo's, a queued unit under its own country
    // whichever queue holds it), which tells where the count is asked; and
    // `count`, what the engine's count answers, where the country's queue
    // counts only its own units. A country whose queue or the loop circuits
    // hold an empty entry is asked of the engine, which reports that fault.
    constexpr std::int32_t types = last_limited_type + 1;
    const std::size_t cells = static_cast<std::size_t>((last_country + 1) * types);
    std::vector<std::int32_t> bound(cells, 0), count(cells, 0);
    auto at = [&](std::int32_t k, std::int32_t type) -> std::optional<std::size_t> {
        if (k >= first_country && k <= last_country && type >= 0 && type < types)
            return static_cast<std::size_t>(k * types + type);
        return std::nullopt;
    };
    // A transport stands for its cargo's type and for its own.
    auto note = [&](std::int32_t k, const UNIT& u) {
        const model::TRANSPORT* t = engine::record_cast<const model::TRANSPORT>(&u);
        const UNIT* cargo = t ? t->unit().get() : nullptr;
        model::counted_types(u.id(), cargo ? std::optional<std::int32_t>(cargo->id()) : std::nullopt,
                             [&](std::int32_t type, bool) {
                                 if (const auto i = at(k, type)) {
                                     ++bound[*i];
                                     ++count[*i];
                                 }
                             });
    };
    // A run that follows the changes since the last finds the map's units
    // counted already.
    const std::vector<std::int32_t>* map_tally = followed ? UnitChanges::map_tally(game, &build_info_key) : nullptr;
    if (map_tally && map_tally->size() == cells) {
        bound = *map_tally;
        count = *map_tally;
    } else {
        for_each_map_unit(game, [&](UNIT& u) { note(u.country_id(), u); });
    }
    std::vector<bool> counted(static_cast<std::size_t>(last_country + 1), true);
    for (std::int32_t k = first_country; k <= last_country; ++k) {
        const auto& queue = country(campaign, k).production_list();
        if (!queue) {
            counted[static_cast<std::size_t>(k)] = false;
            continue;
        }
        for (const auto& entry : queue->items()) {
            if (!entry || !entry->unit()) {
                counted[static_cast<std::size_t>(k)] = false;
                continue;
            }
            const UNIT& u = *entry->unit();
            if (const auto i = at(u.country_id(), u.id())) {
                ++bound[*i];
                if (u.country_id() == k) ++count[*i];
            }
        }
    }
    const auto& loops = campaign.loop_list();
    bool loops_whole = static_cast<bool>(loops);
    if (loops)
        for (const auto& circuit : loops->items()) {
            if (!circuit || !circuit->unit_list()) {
                loops_whole = false;
                continue;
            }
            for (const auto& travelling : circuit->unit_list()->items()) {
                if (travelling && travelling->unit())
                    note(travelling->unit()->country_id(), *travelling->unit());
                else
                    loops_whole = false;
            }
        }
    for (std::int32_t k = first_country; k <= last_country; ++k)
        for (std::int32_t type = 0; type < types; ++type) {
            const std::size_t i = static_cast<std::size_t>(k * types + type);
            const std::int32_t most = bound[i];
            if (most == 0) continue;
            const auto& limits = build_info(campaign, k).limit_array();
            if (!limits) fail("a country has no build limits");
            if (model::E::decoded_integer(limits->item(type)) >= most) continue;
            const std::int32_t n = loops_whole && counted[static_cast<std::size_t>(k)]
                                       ? count[i]
                                       : game.number_of_unit_type(k, type);
            if (n > 0 && model::E::decoded_integer(limits->item(type)) < n)
                limits->put(model::E::encoded_integer(n), type);
        }
    // Names, the map's units first.
    FiledNames filed(game);
    auto file = [&](UNIT& u) {
        if (is_transport(u)) {
            if (const UNIT* carried = carried_by(u)) file_name(filed, campaign, u.country_id(), *carried);
            return;
        }
        file_name(filed, campaign, u.country_id(), u);
    };
    if (followed)
        for_each_unit_of(game, *followed, file);
    else
        for_each_map_unit(game, file);
    for_each_queued_unit(game, [&](UNIT& u) { file_name(filed, campaign, u.country_id(), u); });
}

}  // namespace

void verify_integrity_of_unit_build_info(engine::GAME& game) {
    run_followed(game, &build_info_key, true,
                 [&](const std::vector<std::size_t>* cells) { build_info_run(game, cells); });
}

namespace {

// One run of the combat target check over the units of `cells` (none: the
// whole map) and the production queues; `follower`: the kept work of the
// followed run. With `settled`, a record the research check that follows
// brings back as it is stays, and the map's units `passed_over` holds are
// left as they are.
void combat_target_visit(engine::GAME& game, SettledRecords* settled, const std::vector<std::size_t>* cells,
                         const UnitChanges* follower, const SettledUnits* passed_over = nullptr) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    // A followed run knows that no record a visited map unit holds is held
    // by anything else a check reads.
    const bool own = cells != nullptr;
    for_each_visited_unit(game, cells, [&](std::size_t, UNIT& u) {
        if (passed_over && passed_over->has(u)) return;
        copy_combat_targets(campaign, u, averages_of(u), own, settled);
        if (u.type_id() == 1) return;
        if (is_transport(u))
            if (UNIT* carried = carried_by(u)) copy_combat_targets(campaign, *carried, Averages::land, own);
    });
    QueuedRecords alone(cells ? follower : nullptr);
    for_each_queued_unit(game, [&](UNIT& u) {
        copy_combat_targets(campaign, u, averages_of(u), alone.alone(u), settled, true);
    });
}

}  // namespace

void verify_integrity_of_unit_combat_target_info(engine::GAME& game) {
    run_followed(game, &combat_target_key, false, [&](const std::vector<std::size_t>* cells) {
        combat_target_visit(game, nullptr, cells, cells ? UnitChanges::of(game, &combat_target_key) : nullptr);
    });
}

void verify_integrity_after_country_data(engine::GAME& game) {
    UnitRebuilds rebuilds(game);
    const model::ChangeJournal* journal = model::ChangeJournal::of(campaign_of(game));
    // The four checks follow the touches since the start of the last close
    // as one pass, so each visits again what the later ones wrote.
    std::optional<std::vector<std::size_t>> followed =
        journal ? UnitChanges::changed(game, &close_key) : std::nullopt;
    const UnitChanges* follower = followed ? UnitChanges::of(game, &close_key) : nullptr;
    model::ChangeJournal::TouchPoint start = journal ? journal->touch_point() : model::ChangeJournal::TouchPoint{};
    // Settled units spare a journal the records of writes the pass takes
    // back (as kept records do below); with no journal, writing them costs
    // less than the questions.
    SettledUnits passed_over(game, rebuilds);
    const SettledUnits* skip = journal ? &passed_over : nullptr;
    if (followed) {
        try {
            if (skip) passed_over.find(&*followed);
            cost_run(game, rebuilds, &*followed, follower, skip);
        } catch (...) {
            // The whole run meets the fault and reports it.
            followed.reset();
            follower = nullptr;
        }
    }
    const std::vector<std::size_t>* cells = followed ? &*followed : nullptr;
    if (!cells) {
        UnitChanges::forget(game, &close_key);
        start = journal ? journal->touch_point() : model::ChangeJournal::TouchPoint{};
        if (skip) passed_over.find(nullptr);
        cost_run(game, rebuilds, nullptr, nullptr, skip);
    }
    // Kept records spare a journal its records of what the research check
    // writes back, and keep those writes from crowding out the touches the
    // checks follow; with no journal a fresh record costs less than the
    // question.
    SettledRecords settled(game, rebuilds);
    try {
        combat_target_visit(game, journal ? &settled : nullptr, cells, follower, skip);
        verify_integrity_of_resource_research_values(game);
        unit_research_values_run(game, rebuilds, cells, follower, skip ? &passed_over.units() : nullptr);
    } catch (...) {
        // A fault, perhaps after some units kept their records: the three
        // checks again, whole and one after another, which meet the fault
        // where it lies and leave what they leave run alone (each leaves as
        // it is what it left before). The units passed over get the cost
        // check's work first, which the whole pass gave them.
        rebuilds.set_records_own(false);
        for (UNIT* u : passed_over.in_order()) {
            try {
                cost_map_unit(campaign_of(game), rebuilds, *u);
            } catch (...) {
            }
        }
        UnitChanges::forget(game, &close_key);
        UnitChanges::forget(game, &combat_target_key);
        verify_integrity_of_unit_combat_target_info(game);
        verify_integrity_of_resource_research_values(game);
        verify_integrity_of_unit_research_values(game);
        return;
    }
    if (!journal) return;
    // The checks' own kept work is left as it is: a unit that keeps its
    // record here was written after the combat target check alone last ran
    // (which left it a fresh copy), so that check still visits it.
    UnitChanges::done_again(game, &close_key, cells, start);
}

}  // namespace campaign_files
