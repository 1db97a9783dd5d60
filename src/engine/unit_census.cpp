/*
 * Keeps, for each country and counted unit type, how many units the unit map holds and how often
 * each name is used. The census is kept on the GAME and brought up to date from the campaign's
 * change journal rather than by rescanning. `of` finds or makes the census, then either follows
 * the journal's touches since its last point or counts every cell afresh. Each cell records up to
 * four objects it read, and these are chained per object through first_place_ and next_place_, so
 * a touch on any of them re-reads the cells that read it. Re-reading a cell is take, which removes
 * its share, then give, which adds its current one.
 */
#include "engine/unit_census.hpp"

#include <algorithm>
#include <utility>

#include "engine/record_cast.hpp"
#include "model/type_info.hpp"

namespace engine::detail {

using model::Object;
using model::TRANSPORT;
using model::UNIT;

namespace {

// Only the address of this variable is used, as the key of the census among the game's kept work.
const char census_key = 0;

// The unit's name object, found through its type's descriptor (each type
// looked up once), so that a change of the name in place reaches the cell.
const Object* name_object(const UNIT& u) {
    // A per-thread cache from a type to its "name_e" attribute, or null when the type has none. It
    // is scanned linearly and grows by one entry per distinct type seen.
    thread_local std::vector<std::pair<const model::TypeInfo*, const model::Attribute*>> known;
    const model::TypeInfo* type = &u.type();
    for (const auto& [t, a] : known)
        if (t == type) return a ? a->slot.get_ref(a->address_in(u)) : nullptr;
    const model::Attribute* name = type->attribute("name_e");
    // A "name_e" that is not a reference is treated as absent, so the cell records no name object
    // for it.
    if (name && !name->slot.is_reference()) name = nullptr;
    known.emplace_back(type, name);
    return name ? name->slot.get_ref(name->address_in(u)) : nullptr;
}

// give skips any type outside 0..types-1.
bool counted_type(std::int32_t t) { return t >= 0 && t < UnitCensus::types; }

}  // namespace

UnitCensus* UnitCensus::of(const GAME& game) {
    const model::CAMPAIGN* campaign = game.campaign().get();
    // Null when there is no campaign, unit map or journal; no census is kept for such a game.
    if (!campaign || !campaign->unit_map()) return nullptr;
    const model::ChangeJournal* journal = model::ChangeJournal::of(*campaign);
    if (!journal) return nullptr;
    const auto& units = *campaign->unit_map();
    // The counts scan the map size the engine holds; a unit map of another
    // size is walked as the counts say.
    if (units.width() != game.map_width() || units.height() != game.map_height()) return nullptr;
    // The census is the engine's memory of the map, not a change of the
    // game: it is kept from const questions.
    std::unique_ptr<GAME::KeptWork>& kept = const_cast<GAME&>(game).kept_work(&census_key);
    // If the kept slot holds work of another type, the cast yields null and the slot is replaced
    // with a new census.
    auto* census = dynamic_cast<UnitCensus*>(kept.get());
    if (!census) {
        kept = std::make_unique<UnitCensus>();
        census = static_cast<UnitCensus*>(kept.get());
    }
    // A census that is invalid or no longer matches counts afresh without following. So does one
    // whose follow cannot reach its point or meets a whole-campaign change.
    if (!census->valid_ || !census->matches(game, *journal) || !census->follow(*journal))
        census->count_afresh(game, *journal);
    return census;
}

// Returns false when the name was never interned, or when its use count for this country and type
// has dropped to zero.
bool UnitCensus::has_name(std::int32_t k, std::int32_t t, const std::string& name) const {
    const auto id = name_ids_.find(name);
    if (id == name_ids_.end()) return false;
    const auto& in_use = names_[slot(k, t)];
    const auto n = in_use.find(id->second);
    return n != in_use.end() && n->second > 0;
}

bool UnitCensus::matches(const GAME& game, const model::ChangeJournal& journal) const {
    const model::CAMPAIGN* campaign = game.campaign().get();
    const auto& units = *campaign->unit_map();
    // A different campaign, unit map address, journal number, generation or map size means the
    // touches since point_ cannot describe the change, so the census must recount.
    return campaign_ == campaign && units_ == &units && journal_ == journal.number() &&
           generation_ == journal.generation() && width_ == units.width() && height_ == units.height() &&
           cells_.size() == units.items().size();
}

void UnitCensus::count_afresh(const GAME& game, const model::ChangeJournal& journal) {
    // valid_ stays false while counting, so an exception part way leaves the census to be counted
    // afresh on the next call.
    valid_ = false;
    const model::CAMPAIGN* campaign = game.campaign().get();
    const auto& units = *campaign->unit_map();
    campaign_ = campaign;
    units_ = &units;
    journal_ = journal.number();
    generation_ = journal.generation();
    width_ = units.width();
    height_ = units.height();
    point_ = journal.touch_point();
    counts_.fill(0);
    for (auto& in_use : names_) in_use.clear();
    name_ids_.clear();
    name_texts_.clear();
    first_place_.clear();
    const std::size_t n = units.items().size();
    cells_.assign(n, Cell{});
    // Each cell owns four places, one per role, with place = cell * 4 + role. For example, cell
    // 7's cargo is place 30.
    next_place_.assign(n * 4, none);
    first_place_.reserve(n * 2);
    for (std::uint32_t cell = 0; cell < n; ++cell) give(cell);
    valid_ = true;
}

bool UnitCensus::follow(const model::ChangeJournal& journal) {
    touched_.clear();
    bool whole = false;
    const bool reached = journal.touched_since(point_, [&](const model::ChangeJournal::Touch& t) {
        // Once a whole recount is decided, the remaining touches are ignored.
        if (whole) return;
        // A part of the campaign replaced: its unit map may be another one
        // at the address of the one counted (one let go by an undo, say).
        if (t.holder == campaign_) {
            whole = true;
            return;
        }
        if (t.holder == units_) {
            // A touch on the unit map that names no cell, or a cell past the counted size, cannot
            // be applied cell by cell.
            if (!t.map_cell || t.where >= cells_.size()) whole = true;
            else touched_.push_back(t.where);
            return;
        }
        // A touch on an object some cell read walks that object's chain, and each place divided by
        // 4 gives the cell.
        if (const std::uint32_t* first = first_place_.find(t.holder))
            for (std::uint32_t at = *first; at != none; at = next_place_[at]) touched_.push_back(at / 4);
    });
    // reached is false when the journal cannot list its touches back to point_.
    if (!reached || whole) return false;
    // Duplicates are removed so that each cell is taken and given once, even when several of its
    // objects were touched.
    std::sort(touched_.begin(), touched_.end());
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    // Should reading fail part way, the next question counts afresh.
    valid_ = false;
    for (const std::uint32_t cell : touched_) {
        take(cell);
        give(cell);
    }
    point_ = journal.touch_point();
    valid_ = true;
    return true;
}

void UnitCensus::take(std::uint32_t cell) {
    Cell& c = cells_[cell];
    for (std::uint32_t role = 0; role < 4; ++role) {
        const Object* o = c.reads[role];
        if (!o) continue;
        const std::uint32_t place = cell * 4 + role;
        std::uint32_t* first = first_place_.find(o);
        // Unlinks this place from the object's chain. At the head, the head advances to the next
        // place, or the entry is erased when no next place remains. Otherwise the walk finds the
        // place's predecessor and links it past the place.
        if (first && *first == place) {
            if (next_place_[place] == none) first_place_.erase(o);
            else *first = next_place_[place];
        } else if (first) {
            std::uint32_t at = *first;
            while (next_place_[at] != none && next_place_[at] != place) at = next_place_[at];
            if (next_place_[at] == place) next_place_[at] = next_place_[place];
        }
        next_place_[place] = none;
    }
    // A country of 0 means give counted nothing for this cell.
    if (c.country != 0)
        for (std::size_t i = 0; i < 2; ++i) {
            if (c.type[i] < 0) continue;
            const std::size_t s = slot(c.country, c.type[i]);
            --counts_[s];
            auto& in_use = names_[s];
            const auto n = in_use.find(c.name[i]);
            if (n != in_use.end() && --n->second <= 0) in_use.erase(n);
        }
    // The empty cell makes a later take of it do nothing.
    c = Cell{};
}

void UnitCensus::give(std::uint32_t cell) {
    const auto& units = *campaign_->unit_map();
    const UNIT* u = record_cast<const UNIT>(units.items()[cell].get());
    // A cell without a UNIT records no objects and counts nothing; it is left empty by take or
    // count_afresh.
    if (!u) return;
    Cell& c = cells_[cell];
    const UNIT* cargo = nullptr;
    if (const auto* transport = record_cast<const TRANSPORT>(u)) cargo = transport->unit().get();
    c.reads[0] = u;
    c.reads[1] = name_object(*u);
    c.reads[2] = cargo;
    c.reads[3] = cargo ? name_object(*cargo) : nullptr;
    for (std::uint32_t role = 0; role < 4; ++role) {
        if (!c.reads[role]) continue;
        const std::uint32_t place = cell * 4 + role;
        const auto [first, added] = first_place_.try_emplace(c.reads[role], place);
        // The new place becomes the head of the object's chain and points to the old head. An
        // object seen for the first time gets none as its next place.
        next_place_[place] = added ? none : std::exchange(*first, place);
    }
    const std::int32_t k = u->country_id();
    // Units whose country lies outside 1..countries-1 keep their objects chained, so a later edit
    // re-reads them, but they are not counted.
    if (k < 1 || k >= countries) return;
    std::size_t given = 0;
    // Each kind reported with a counted type fills one of the cell's two slots. The slot holds the
    // type and the name id of the unit the kind names.
    counted_kinds(*u, [&](std::int32_t type, const UNIT& named) {
        if (!counted_type(type)) return;
        c.type[given] = static_cast<std::int8_t>(type);
        c.name[given++] = name_id(named.name());
    });
    if (given == 0) return;
    c.country = k;
    for (std::size_t i = 0; i < given; ++i) {
        const std::size_t s = slot(k, c.type[i]);
        ++counts_[s];
        ++names_[s][c.name[i]];
    }
}

// Interns a name: the same text always gets the same id, and each id is the text's index in
// name_texts_.
std::uint32_t UnitCensus::name_id(const std::string& text) {
    const auto [at, added] = name_ids_.try_emplace(text, static_cast<std::uint32_t>(name_texts_.size()));
    if (added) name_texts_.push_back(text);
    return at->second;
}

}  // namespace engine::detail
