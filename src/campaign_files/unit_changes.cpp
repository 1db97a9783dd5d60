#include "campaign_files/unit_changes.hpp"

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <unordered_set>

#include "campaign_files/unit_research_values.hpp"
#include "campaign_files/unit_walk.hpp"
#include "model/deep.hpp"
#include "model/records/combat_target_struct.hpp"
#include "model/containers/string_8.hpp"
#include "model/unit_rules.hpp"

namespace campaign_files {

using namespace unit_walk;
using model::UNIT;

namespace {

UnitChanges* work_of(engine::GAME& game, const void* key) {
    return dynamic_cast<UnitChanges*>(game.kept_work(key).get());
}

std::uint8_t country_byte(std::int32_t id) {
    return id >= 0 && id < UnitChanges::no_country ? static_cast<std::uint8_t>(id) : UnitChanges::no_country;
}

// The name object of a unit, found through its type's descriptor (each
// unit type's looked up once).
const model::Object* name_of(const UNIT& u) {
    thread_local std::vector<std::pair<const model::TypeInfo*, const model::Attribute*>> known;
    const model::TypeInfo* type = &u.type();
    const model::Attribute* name = nullptr;
    bool found = false;
    for (const auto& [t, a] : known)
        if (t == type) {
            name = a;
            found = true;
            break;
        }
    if (!found) {
        name = type->attribute("name_e");
        if (name && !name->slot.is_reference()) name = nullptr;
        known.emplace_back(type, name);
    }
    return name ? name->slot.get_ref(name->address_in(u)) : nullptr;
}

// The unit as a transport, or none. Whether a class of unit is one is told
// once per class: asked of a unit of any other class, the cast falls back
// to the language's run-time search, which compares class names.
const model::TRANSPORT* transport_of(const UNIT& u) {
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* cls = &typeid(u);
    for (const auto& [c, is] : known)
        if (c == cls) return is ? engine::record_cast<const model::TRANSPORT>(&u) : nullptr;
    const auto* t = engine::record_cast<const model::TRANSPORT>(&u);
    known.emplace_back(cls, t != nullptr);
    return t;
}

std::int16_t type_of(std::int32_t id) { return id >= 0 && id <= 0x7FFF ? static_cast<std::int16_t>(id) : -1; }

const model::Ref<model::GAME_OBJECT>& slot_at(const model::MAP<model::Ref<model::GAME_OBJECT>>& units, std::size_t i) {
    const auto w = static_cast<std::size_t>(units.width());
    return units.item_at(static_cast<std::int32_t>(i % w), static_cast<std::int32_t>(i / w));
}

const UNIT* unit_at(const model::MAP<model::Ref<model::GAME_OBJECT>>& units, std::size_t i) {
    return as<UNIT>(slot_at(units, i));
}

// Whether an object of type `t` can hold references: a touch of any other
// changes no object's reach.
bool may_link(const model::TypeInfo& t) {
    thread_local const model::TypeInfo* last = nullptr;
    thread_local bool last_links = false;
    if (&t == last) return last_links;
    bool links = t.is_container() && t.element.is_reference();
    for (const model::Attribute& a : t.attributes) links = links || a.slot.is_reference();
    last = &t;
    last_links = links;
    return links;
}

// Whether two readings of a cell count the same in the tally.
bool same_tally(const UnitChanges::Cell& a, const UnitChanges::Cell& b) {
    return (a.unit != nullptr) == (b.unit != nullptr) && a.country == b.country && a.type == b.type &&
           (a.carried != nullptr) == (b.carried != nullptr) && a.carried_type == b.carried_type;
}

}  // namespace

UnitChanges::Cell UnitChanges::read_cell(const UNIT* u) {
    Cell c;
    if (!u) return c;
    c.unit = u;
    c.record = u->combat_target_info().get();
    c.country = country_byte(u->country_id());
    c.type = type_of(u->id());
    c.name = name_of(*u);
    if (const auto* t = transport_of(*u))
        if (const UNIT* carried = t->unit().get()) {
            c.carried = carried;
            c.carried_record = carried->combat_target_info().get();
            c.carried_country = country_byte(carried->country_id());
            c.carried_type = type_of(carried->id());
            c.carried_name = name_of(*carried);
        }
    return c;
}

void UnitChanges::add_to_tally(const Cell& c, std::int32_t sign) {
    if (!c.unit || c.country >= tally_countries) return;
    const std::size_t row = static_cast<std::size_t>(c.country) * tally_types;
    model::counted_types(c.type, c.carried ? std::optional<std::int32_t>(c.carried_type) : std::nullopt,
                         [&](std::int32_t type, bool) {
                             if (type >= 0 && type < tally_types) tally_[row + static_cast<std::size_t>(type)] += sign;
                         });
}

void UnitChanges::index_country(const model::CAMPAIGN& campaign, std::int32_t k) {
    const auto& array = layer(campaign.country_array(), "the campaign has no country array");
    if (!array.valid_index(k) || country_byte(k) == no_country || !array.item(k)) return;
    const model::COUNTRY& c = *array.item(k);
    auto note = [&](const model::Object& o) {
        CountryObject& of = country_objects_[&o];
        of.countries.set(static_cast<std::size_t>(k));
        of.links = may_link(o.type());
        const bool record = &o.type() == &model::COMBAT_TARGET_STRUCT::type_info();
        if (record || &o.type() == &model::STRING_8::type_info()) of.countries.set(no_country);
        if (record && held_.count(&o)) country_record_held_ = true;
    };
    note(c);
    for (const model::Object* part : {static_cast<const model::Object*>(c.research().get()),
                                      static_cast<const model::Object*>(c.unit_build_info().get()),
                                      static_cast<const model::Object*>(c.combat_target_info().get())})
        model::for_each_reachable(part, note);
}

void UnitChanges::list_cell(std::uint32_t cell, const Cell& c, bool add) {
    const std::uint8_t countries[2] = {c.country, c.carried_country == c.country ? no_country : c.carried_country};
    for (const std::uint8_t k : countries) {
        if (k == no_country) continue;
        std::vector<std::uint32_t>& list = country_cells_[k];
        if (add && (list.empty() || list.back() < cell)) {
            list.push_back(cell);
            continue;
        }
        const auto at = std::lower_bound(list.begin(), list.end(), cell);
        const bool present = at != list.end() && *at == cell;
        if (add && !present)
            list.insert(at, cell);
        else if (!add && present)
            list.erase(at);
    }
}

UnitChanges::Countries UnitChanges::relinked(const std::vector<const model::Object*>& holders) const {
    Countries found;
    for (const model::Object* o : holders)
        if (const auto at = country_objects_.find(o); at != country_objects_.end() && at->second.links)
            found |= at->second.countries;
    found.reset(no_country);
    return found;
}

void UnitChanges::hold(const Cell& c, std::uint32_t cell, std::int32_t sign) {
    for (const model::Object* o : {c.unit, c.record, c.name, c.carried, c.carried_record, c.carried_name}) {
        if (!o) continue;
        if (sign > 0) {
            if (const auto [at, fresh] = held_.try_emplace(o, Held{1, cell}); !fresh) {
                ++at->second.count;
                at->second.cell = shared_cell;
            }
        } else if (const auto found = held_.find(o); found != held_.end() && --found->second.count == 0) {
            held_.erase(found);
        }
    }
}

std::vector<std::int32_t> UnitChanges::research_countries(const model::CAMPAIGN& campaign) const {
    const auto& array = layer(campaign.country_array(), "the campaign has no country array");
    std::vector<std::int32_t> found(no_country, -1);
    for (std::int32_t k = std::max(array.lower(), 0); k <= std::min(array.upper(), no_country - 1); ++k)
        found[static_cast<std::size_t>(k)] = array.item(k) ? research_country_of(campaign, k) : -1;
    return found;
}

bool UnitChanges::whole_capture(const engine::GAME& game) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    model::ChangeJournal* journal = model::ChangeJournal::of(campaign);
    const auto& units = layer(campaign.unit_map(), "the campaign has no unit map");
    if (!journal || units.width() != game.map_width() || units.height() != game.map_height()) return false;
    campaign_ = &campaign;
    units_ = &units;
    countries_ = campaign.country_array().get();
    width_ = units.width();
    height_ = units.height();
    journal_ = journal->number();
    research_country_ = research_countries(campaign);
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    cells_.resize(n);
    country_cells_.assign(no_country, {});
    held_.reserve(3 * n + n / 4);
    for (std::size_t i = 0; i < n; ++i) {
        cells_[i] = read_cell(unit_at(units, i));
        list_cell(static_cast<std::uint32_t>(i), cells_[i], true);
        hold(cells_[i], static_cast<std::uint32_t>(i), 1);
    }
    if (tallied_) {
        tally_.assign(static_cast<std::size_t>(tally_countries * tally_types), 0);
        for (const Cell& c : cells_) add_to_tally(c, 1);
    }
    const auto& array = *campaign.country_array();
    country_record_held_ = false;
    for (std::int32_t k = array.lower(); k <= array.upper(); ++k) index_country(campaign, k);
    if (country_record_held_ || queue_shares_what_it_follows(campaign)) return false;
    model::for_each_reachable(campaign.loop_list().get(), [&](const model::Object& o) { loop_objects_.insert(&o); });
    point_ = journal->touch_point();
    return true;
}

bool UnitChanges::queue_shares_what_it_follows(const model::CAMPAIGN& campaign) const {
    bool found = false;
    for_each_queued_unit_of(campaign, [&](const UNIT& u) {
        const UNIT* carried = nullptr;
        if (const auto* t = transport_of(u)) carried = t->unit().get();
        for (const UNIT* held : {&u, carried}) {
            if (!held) continue;
            const model::Object* record = held->combat_target_info().get();
            if (held_.count(held) || (record && (held_.count(record) || country_objects_.count(record)))) found = true;
        }
    });
    return found;
}

std::optional<std::vector<std::size_t>> UnitChanges::follow(const engine::GAME& game) {
    const model::CAMPAIGN* campaign = game.campaign().get();
    if (!campaign || campaign != campaign_ || campaign->unit_map().get() != units_ ||
        campaign->country_array().get() != countries_ || game.map_width() != width_ || game.map_height() != height_)
        return std::nullopt;
    const model::ChangeJournal* journal = model::ChangeJournal::of(*campaign);
    if (!journal || journal->number() != journal_) return std::nullopt;
    const auto& units = *campaign->unit_map();
    if (units.width() != width_ || units.height() != height_) return std::nullopt;
    const std::size_t n = cells_.size();

    std::vector<std::size_t> dirty;
    std::vector<const model::Object*> others;
    bool whole = false;
    const bool reached = journal->touched_since(point_, [&](const model::ChangeJournal::Touch& t) {
        if (whole) return;
        if (t.holder == units_) {
            if (!t.map_cell || t.where >= n)
                whole = true;
            else
                dirty.push_back(t.where);
            return;
        }
        // No unit check reads another map; the campaign record, the country
        // array and the loop circuits hold what every unit reads.
        if (t.map_cell) return;
        if (t.holder == campaign_ || t.holder == countries_ || loop_objects_.count(t.holder)) {
            whole = true;
            return;
        }
        others.push_back(t.holder);
    });
    if (!reached || whole) return std::nullopt;
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());

    // The countries whose records were touched, and those whose units use
    // their research (before and after the touches).
    Countries touched, affected;
    std::vector<std::uint8_t> placed(others.size(), 0);
    for (std::size_t m = 0; m < others.size(); ++m)
        if (const auto found = country_objects_.find(others[m]); found != country_objects_.end()) {
            touched |= found->second.countries;
            placed[m] = 1;
        }
    touched.reset(no_country);
    // Objects the touched countries took on since they were indexed are
    // theirs too. A country reaches a new object only through a reference
    // written into one it reached when indexed, which the touches name; so
    // only the countries of touched objects that can hold references need
    // indexing again.
    if (const Countries relink = relinked(others); relink.any()) {
        country_record_held_ = false;
        for (std::size_t k = 0; k < no_country; ++k)
            if (relink[k]) index_country(*campaign, static_cast<std::int32_t>(k));
        // A record a unit of the map holds has become a country's.
        if (country_record_held_) return std::nullopt;
        for (std::size_t m = 0; m < others.size(); ++m)
            if (!placed[m])
                if (const auto found = country_objects_.find(others[m]); found != country_objects_.end()) {
                    touched |= found->second.countries;
                    placed[m] = 1;
                }
        touched.reset(no_country);
    }
    std::vector<std::int32_t> research_now;
    if (touched.any()) {
        research_now = research_countries(*campaign);
        affected = touched;
        auto touched_id = [&](std::int32_t k) { return k >= 0 && k < no_country && touched[static_cast<std::size_t>(k)]; };
        for (std::size_t k = 0; k < research_now.size(); ++k)
            if (touched_id(research_now[k]) || touched_id(research_country_[k])) affected.set(k);
    }

    // A quick filter for pointer sets: most units hold nothing asked about.
    constexpr std::size_t filter_bits = 1 << 20;
    auto bit = [](const model::Object* o) {
        const auto v = reinterpret_cast<std::uintptr_t>(o);
        return static_cast<std::size_t>((v >> 4) ^ (v >> 20)) % filter_bits;
    };
    struct PointerSet {
        std::vector<std::uint64_t> filter;
        std::unordered_set<const model::Object*> all;
    };
    auto make_set = [&](const std::vector<const model::Object*>& objects) {
        PointerSet set{std::vector<std::uint64_t>(filter_bits / 64, 0), {objects.begin(), objects.end()}};
        for (const model::Object* o : objects) set.filter[bit(o) / 64] |= std::uint64_t{1} << (bit(o) % 64);
        return set;
    };
    auto holds = [&](const PointerSet& set, const model::Object* o) {
        return o && (set.filter[bit(o) / 64] >> (bit(o) % 64) & 1) && set.all.count(o);
    };

    // The cells whose unit depends on an affected country or held a
    // touched object at the last run. A touched object that is neither a
    // country's nor held by a unit of the map (then or now, and then its
    // cell was touched) is nothing the map's part of a unit check reads: an
    // object taken out of the campaign, a queued unit's (the queues are
    // looked at whole every time), or one only other checks read.
    std::vector<const model::Object*> unit_held;
    for (std::size_t m = 0; m < others.size(); ++m)
        if (!placed[m] || country_objects_.find(others[m])->second.countries.test(no_country))
            unit_held.push_back(others[m]);
    if (affected.any())
        for (std::size_t k = 0; k < no_country; ++k)
            if (affected[k]) dirty.insert(dirty.end(), country_cells_[k].begin(), country_cells_[k].end());
    // The cells of the objects one cell alone holds are known; an object
    // some cell held beside another since it was first held is looked for
    // in every cell.
    bool look_everywhere = false;
    for (const model::Object* o : unit_held)
        if (const auto found = held_.find(o); found != held_.end()) {
            if (found->second.cell == shared_cell) {
                look_everywhere = true;
                break;
            }
            dirty.push_back(found->second.cell);
        }
    if (look_everywhere) {
        const PointerSet wanted = make_set(unit_held);
        for (std::size_t i = 0; i < n; ++i) {
            const Cell& c = cells_[i];
            if (!c.unit) continue;
            for (const model::Object* o : {c.unit, c.record, c.name})
                if (holds(wanted, o)) {
                    dirty.push_back(i);
                    break;
                }
            if (c.carried)
                for (const model::Object* o : {c.carried, c.carried_record, c.carried_name})
                    if (holds(wanted, o)) {
                        dirty.push_back(i);
                        break;
                    }
        }
    }
    std::sort(dirty.begin(), dirty.end());
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());

    // A unit, record or carried unit a touched cell shared with other cells
    // at the last run: a whole run visited it once for each, each visit
    // writing what the next one read, so a unit taken from one cell, or a
    // cell given another, changes what the others come to. Every cell that
    // held it is visited again (and, as below, the run goes whole while one
    // still shares it).
    std::vector<const model::Object*> shared;
    for (std::size_t i : dirty) {
        const Cell& c = cells_[i];
        for (const model::Object* o : {c.unit, c.record, c.carried, c.carried_record})
            if (const auto found = o ? held_.find(o) : held_.end(); found != held_.end() && found->second.count > 1)
                shared.push_back(o);
    }
    if (!shared.empty()) {
        const PointerSet wanted = make_set(shared);
        for (std::size_t i = 0; i < n; ++i) {
            const Cell& c = cells_[i];
            for (const model::Object* o : {c.unit, c.record, c.carried, c.carried_record})
                if (holds(wanted, o)) {
                    dirty.push_back(i);
                    break;
                }
        }
        std::sort(dirty.begin(), dirty.end());
        dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    }

    // What the cells visited again hold now. A record or carried unit held
    // by something else the checks read (another unit, a country) would
    // change there too when the check writes it, and the whole run would
    // visit that holder as well; one a loop circuit holds too is not the
    // unit's own, which a whole run of the combat target check replaces by
    // a copy of its own.
    refresh(dirty);
    for (std::size_t i : dirty) {
        const Cell& c = cells_[i];
        for (const model::Object* o : {c.record, c.carried, c.carried_record}) {
            if (!o) continue;
            if (const auto found = held_.find(o); found != held_.end() && found->second.count > 1) return std::nullopt;
            if (country_objects_.count(o) || loop_objects_.count(o)) return std::nullopt;
        }
    }

    // The queues are walked whole by every run, and their touches are not
    // followed: a queued unit that a cell holds too, or whose record a cell
    // or a country holds, is looked for here (the queue's rebuild would
    // write into what the followed run does not visit again).
    if (queue_shares_what_it_follows(*campaign)) return std::nullopt;

    if (!research_now.empty()) research_country_ = std::move(research_now);
    run_point_ = journal->touch_point();
    return dirty;
}

void UnitChanges::refresh(const std::vector<std::size_t>& cells) {
    const auto& units = *campaign_->unit_map();
    constexpr auto ahead = static_cast<std::size_t>(fetch_distance);
    for (std::size_t j = 0; j < cells.size(); ++j) {
        // The cells lie apart: ask for a later cell's slot, then its unit,
        // ahead of their use.
        if (j + 2 * ahead < cells.size()) __builtin_prefetch(&slot_at(units, cells[j + 2 * ahead]));
        if (j + ahead < cells.size()) {
            fetch_ahead(slot_at(units, cells[j + ahead]).get());
            __builtin_prefetch(&cells_[cells[j + ahead]]);
        }
        const std::size_t i = cells[j];
        const Cell now = read_cell(unit_at(units, i));
        Cell& was = cells_[i];
        // Most cells hold what they held: their counts stay as they are.
        if (tallied_ && !same_tally(was, now)) {
            add_to_tally(was, -1);
            add_to_tally(now, 1);
        }
        if (now.unit != was.unit || now.record != was.record || now.name != was.name || now.carried != was.carried ||
            now.carried_record != was.carried_record || now.carried_name != was.carried_name) {
            hold(was, static_cast<std::uint32_t>(i), -1);
            hold(now, static_cast<std::uint32_t>(i), 1);
        }
        if (now.country != was.country || now.carried_country != was.carried_country) {
            list_cell(static_cast<std::uint32_t>(i), was, false);
            list_cell(static_cast<std::uint32_t>(i), now, true);
        }
        was = now;
    }
}

std::optional<std::vector<std::size_t>> UnitChanges::changed(engine::GAME& game, const void* key) {
    UnitChanges* work = work_of(game, key);
    if (!work) return std::nullopt;
    try {
        return work->follow(game);
    } catch (...) {
        // A fault the whole run meets too, and reports from where it meets it.
        return std::nullopt;
    }
}

void UnitChanges::done(engine::GAME& game, const void* key, const std::vector<std::size_t>* cells, bool tally) {
    std::unique_ptr<engine::GAME::KeptWork>& kept = game.kept_work(key);
    try {
        if (!cells) {
            kept.reset();
            auto work = std::make_unique<UnitChanges>();
            work->tallied_ = tally;
            if (work->whole_capture(game)) kept = std::move(work);
            return;
        }
        UnitChanges* work = work_of(game, key);
        if (!work) return;
        // The run may have given its units new records, and its countries
        // new entries.
        work->refresh(*cells);
        const model::ChangeJournal* journal = model::ChangeJournal::of(*work->campaign_);
        if (!journal || journal->number() != work->journal_) {
            kept.reset();
            return;
        }
        if (!work->tallied_) {
            work->point_ = journal->touch_point();
            return;
        }
        // The countries whose objects the run wrote references into (a name
        // filed) may reach new objects.
        std::vector<const model::Object*> wrote_into;
        const bool reached = journal->touched_since(work->run_point_, [&](const model::ChangeJournal::Touch& t) {
            if (!t.map_cell) wrote_into.push_back(t.holder);
        });
        if (!reached) {
            kept.reset();
            return;
        }
        const Countries wrote = work->relinked(wrote_into);
        for (std::size_t k = 0; k < no_country; ++k)
            if (wrote[k]) work->index_country(*work->campaign_, static_cast<std::int32_t>(k));
        work->point_ = journal->touch_point();
    } catch (...) {
        kept.reset();
    }
}

void UnitChanges::done_again(engine::GAME& game, const void* key, const std::vector<std::size_t>* cells,
                             const model::ChangeJournal::TouchPoint& start) {
    std::unique_ptr<engine::GAME::KeptWork>& kept = game.kept_work(key);
    try {
        if (!cells) {
            kept.reset();
            auto work = std::make_unique<UnitChanges>();
            if (!work->whole_capture(game)) return;
            work->point_ = start;
            kept = std::move(work);
            return;
        }
        UnitChanges* work = work_of(game, key);
        if (!work) return;
        const model::ChangeJournal* journal = model::ChangeJournal::of(*work->campaign_);
        if (!journal || journal->number() != work->journal_) {
            kept.reset();
            return;
        }
        work->point_ = start;
    } catch (...) {
        kept.reset();
    }
}

const UnitChanges* UnitChanges::of(engine::GAME& game, const void* key) { return work_of(game, key); }

void UnitChanges::forget(engine::GAME& game, const void* key) { game.kept_work(key).reset(); }

const std::vector<std::int32_t>* UnitChanges::map_tally(engine::GAME& game, const void* key) {
    const UnitChanges* work = work_of(game, key);
    return work && work->tallied_ ? &work->tally_ : nullptr;
}

}  // namespace campaign_files
