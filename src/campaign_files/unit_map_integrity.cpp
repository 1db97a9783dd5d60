#include "campaign_files/unit_map_integrity.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "campaign_files/follow_path.hpp"
#include "campaign_files/map_cells.hpp"
#include "campaign_files/object_cells.hpp"
#include "model/deep.hpp"
#include "model/journal.hpp"
#include "model/journal_index.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"

namespace campaign_files {

namespace {

using model::COUNTRY;
using model::DATA_MAP_ENTRY;
using model::GAME_OBJECT;
using model::RESOURCE;
using model::TERRAIN;
using model::TILE;
using model::UNIT;
using ObjectMap = model::MAP<model::Ref<GAME_OBJECT>>;
using EntryList = model::LINKED_LIST<model::Ref<DATA_MAP_ENTRY>>;

constexpr std::int32_t land = 1, water = 2, land_and_water = 3;
constexpr std::int32_t neutral_country = 7;
constexpr std::int32_t impassable = -1;
constexpr std::int32_t port = 0;
// The two counter blocks of the minors' units, 45 pictures apart. The
// carrier's pictures by level lie after the sheet's climates, the two minor
// runs also 45 apart, so a carrier moves between the blocks as every other
// unit does.
constexpr std::int32_t block_step = 45;
struct CounterBlock {
    std::int32_t low, high;
};
constexpr std::array<CounterBlock, 2> first_blocks = {{{271, 315}, {1117, 1122}}};

bool in_range(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }
bool in_first_block(std::int32_t index) {
    for (const CounterBlock& b : first_blocks)
        if (in_range(index, b.low, b.high)) return true;
    return false;
}
bool in_second_block(std::int32_t index) {
    for (const CounterBlock& b : first_blocks)
        if (in_range(index, b.low + block_step, b.high + block_step)) return true;
    return false;
}

void set_exceeded_builds_to_zero(UNIT& unit) {
    if (unit.exceeded_builds() != 0) unit.set_exceeded_builds(0);
}

void set_index(UNIT& unit, std::int32_t index) {
    if (unit.index() != index) unit.set_index(index);
}

void set_control(UNIT& unit, std::int32_t id) {
    if (unit.control_id() != id) unit.set_control_id(id);
}

void set_control(TILE& tile, std::int32_t id) {
    if (tile.control_id() != id) tile.set_control_id(id);
}

bool same_unit(const GAME_OBJECT* a, const GAME_OBJECT* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return model::deep_equal(static_cast<const model::Object*>(a), static_cast<const model::Object*>(b));
}

// The initial-unit entries of the countries by position, so that pass 1
// finds an entry at a unit's position without walking the whole list.
class EntryIndex {
public:
    EntryIndex(const cells::Countries& countries, std::int32_t width, std::int32_t height)
        : countries_(countries), width_(width), height_(height) {}

    // Whether the country's list holds an entry (x, y) with an equal unit.
    bool has(std::int32_t country_id, const UNIT& unit, std::int32_t x, std::int32_t y) {
        Index& index = of(country_id);
        if (index.list == nullptr) return false;
        for (std::uint32_t at = index.head_of(cell(x, y)); at != none; at = index.next[at]) {
            const DATA_MAP_ENTRY* e = std::as_const(*index.list).items()[at].get();
            if (e->x() == x && e->y() == y && same_unit(e->object().get(), &unit)) return true;
        }
        return false;
    }
    void add(std::int32_t country_id, const model::Ref<UNIT>& unit, std::int32_t x, std::int32_t y) {
        Index& index = of(country_id);
        if (index.list == nullptr) return;
        extended_.set(static_cast<std::size_t>(country_id));
        index.list->extend(DATA_MAP_ENTRY::make(unit, x, y));
        index.link(static_cast<std::uint32_t>(index.list->count() - 1), cell(x, y));
    }

private:
    static constexpr std::uint32_t none = 0xFFFFFFFFu;
    // Entries off the map share one chain.
    std::uint32_t cell(std::int32_t x, std::int32_t y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return static_cast<std::uint32_t>(width_ * height_);
        return static_cast<std::uint32_t>(y * width_ + x);
    }
    struct Index {
        EntryList* list = nullptr;
        bool built = false;
        // Chains of entries by cell, kept only for the cells that have one.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> heads;  // (cell, first entry), sorted by cell
        std::vector<std::uint32_t> next;
        std::uint32_t head_of(std::uint32_t c) const {
            auto it = std::lower_bound(heads.begin(), heads.end(), std::make_pair(c, std::uint32_t{0}));
            return it != heads.end() && it->first == c ? it->second : none;
        }
        void link(std::uint32_t at, std::uint32_t c) {
            if (next.size() <= at) next.resize(at + 1, none);
            auto it = std::lower_bound(heads.begin(), heads.end(), std::make_pair(c, std::uint32_t{0}));
            if (it != heads.end() && it->first == c) {
                // Appended entries join the end of their chain, so the chain
                // keeps the list's order.
                std::uint32_t last = it->second;
                while (next[last] != none) last = next[last];
                next[last] = at;
            } else {
                heads.insert(it, {c, at});
            }
        }
    };
    Index& of(std::int32_t country_id) {
        Index& index = indexes_[static_cast<std::size_t>(country_id)];
        if (index.built) return index;
        index.built = true;
        COUNTRY* country = countries_(country_id);
        index.list = country ? country->initial_units_list().get() : nullptr;
        if (!index.list) return index;
        const auto& items = index.list->items();
        std::vector<std::pair<std::uint32_t, std::uint32_t>> cells_of(items.size());
        for (std::uint32_t i = 0; i < items.size(); ++i)
            cells_of[i] = {items[i] ? cell(items[i]->x(), items[i]->y()) : none, i};
        std::stable_sort(cells_of.begin(), cells_of.end());
        index.next.assign(items.size(), none);
        for (std::size_t k = 0; k < cells_of.size(); ++k) {
            if (cells_of[k].first == none) continue;
            if (k == 0 || cells_of[k - 1].first != cells_of[k].first)
                index.heads.push_back(cells_of[k]);
            else
                index.next[cells_of[k - 1].second] = cells_of[k].second;
        }
        return index;
    }

    const cells::Countries& countries_;
    std::int32_t width_, height_;
    std::array<Index, 66> indexes_{};

public:
    // The countries whose lists `add` extended.
    const std::bitset<66>& extended() const { return extended_; }

private:
    std::bitset<66> extended_;
};

// Rule 6a's last condition: on the land of a surrendered country only the
// units of its occupier's controller, or of a fully mobilised occupier, stand.
bool surrendered_owner_allows(const cells::Countries& countries, const TILE& tile, const UNIT& unit) {
    const COUNTRY* owner = countries(tile.country_id());
    if (!owner || !owner->surrendered()) return true;
    if (owner->occupier_id() == unit.control_id()) return true;
    const COUNTRY* occupier = countries(owner->occupier_id());
    return occupier && cells::fully_mobilized(*occupier);
}

// The engine's questions, asked only about countries that have a record.
struct Questions {
    engine::GAME& game;
    const cells::Countries& countries;
    bool alignment_match(const UNIT& unit, const TILE& tile) const {
        if (!countries(tile.country_id()) || !countries(tile.control_id()) || !countries(unit.country_id()) ||
            !countries(unit.control_id()))
            return false;
        return game.unit_tile_alignment_match(unit, tile);
    }
    bool at_war(std::int32_t a, std::int32_t b) const {
        return countries(a) && countries(b) && game.countries_at_war(a, b);
    }
    bool minor_belligerence(std::int32_t a, std::int32_t b) const {
        return countries(a) && countries(b) && game.valid_minor_belligerence(a, b);
    }
};

bool may_stand(const Questions& q, const TILE& tile, const TERRAIN* terrain, const RESOURCE* resource,
               const UNIT& unit) {
    if (unit.type_id() == land) {
        if (terrain && terrain->movement_cost() == impassable) return false;
        if (tile.type_id() != land && tile.type_id() != land_and_water) return false;
        if (!(q.alignment_match(unit, tile) || q.at_war(unit.control_id(), tile.control_id()) ||
              q.minor_belligerence(tile.country_id(), unit.country_id())))
            return false;
        return surrendered_owner_allows(q.countries, tile, unit);
    }
    if (unit.type_id() == water) {
        if (!(tile.type_id() == water || (tile.type_id() == land_and_water && q.alignment_match(unit, tile))))
            return false;
        return !resource || (resource->id() == port && q.alignment_match(unit, tile));
    }
    return false;
}

// Rule 9: a land unit takes the control of a tile whose owner is on the
// other side, and gives back one whose controller is.
void take_tile_control(const cells::Countries& countries, TILE& tile, const UNIT& unit, const COUNTRY& u) {
    const COUNTRY* t = countries(tile.country_id());
    if (!t) return;
    const COUNTRY* o = countries(t->occupier_id());
    const COUNTRY* k = countries(tile.control_id());
    const std::int32_t side = u.alignment();
    const bool surrendered = t->surrendered(), annexed = t->annexed();
    const bool takes = (surrendered && o && o->alignment() != side) ||
                       (!surrendered && !annexed && t->alignment() != side) ||
                       (annexed && o && !o->surrendered() && o->alignment() != side) ||
                       (annexed && o && o->surrendered() && o->alignment() == side);
    if (takes) {
        set_control(tile, unit.control_id());
        return;
    }
    if (!k || k->alignment() == side) return;
    if (!surrendered && !annexed)
        set_control(tile, t->parent_id());
    else if (surrendered || (o && !o->surrendered()))
        set_control(tile, t->occupier_id());
    else if (o)
        set_control(tile, o->occupier_id());
}

// The counter block of an aligned minor's unit on the map.
void set_counter_block(UNIT& unit, const COUNTRY& c) {
    const bool mobilized = cells::fully_mobilized(c);
    const std::int32_t index = unit.index();
    if (c.alignment() == 1 && mobilized && in_first_block(index))
        set_index(unit, index + block_step);
    else if (in_second_block(index) && ((c.alignment() == 2 && mobilized) || !mobilized))
        set_index(unit, index - block_step);
}

// Pass 1 over single cells: the whole walk takes every cell in order, the
// run that follows the edits only the cells touched since the last run.
class Pass1 {
public:
    Pass1(engine::GAME& game, model::CAMPAIGN& campaign, const cells::Countries& countries, std::int32_t width,
          std::int32_t height)
        : units_(*campaign.unit_map()),
          tiles_(campaign.tile_map().get()),
          terrains_(campaign.terrain_map().get()),
          resources_(campaign.resource_map().get()),
          countries_(countries),
          q_{game, countries},
          entries_(countries, width, height),
          extent_(&units_, width, height),
          width_(width),
          height_(height) {}

    const cells::Extent<ObjectMap>& extent() const { return extent_; }
    const EntryIndex& entries() const { return entries_; }

    void whole() {
        for (std::int32_t y = 0; y < extent_.height; ++y)
            for (std::int32_t x = 0; x < extent_.width; ++x) cell(x, y);
    }

    void cell(std::int32_t x, std::int32_t y) {
        const model::Ref<GAME_OBJECT>& entry = units_.item_at(x, y);
        if (!entry) return;
        const model::Ref<UNIT> unit(cells::as<UNIT>(entry));
        TILE* tile = tiles_ && tiles_->valid(x, y) ? cells::as<TILE>(tiles_->item_at(x, y)) : nullptr;
        const std::int32_t tile_type = tile ? tile->type_id() : 0;
        // Step 1: off the map's usable part, or on the wrong surface.
        if (cells::foot_tile(x, y, height_) || cells::border_ring(x, y, width_, height_) ||
            (unit && tile_type != land_and_water && tile_type != unit->type_id())) {
            remove(x, y);
            return;
        }
        if (!unit) return;
        COUNTRY* c = countries_(unit->country_id());
        // A unit of no country, or on a cell without a tile, cannot stand.
        if (!c || !tile) {
            remove(x, y);
            return;
        }
        const TERRAIN* terrain =
            terrains_ && terrains_->valid(x, y) ? cells::as<TERRAIN>(terrains_->item_at(x, y)) : nullptr;
        const RESOURCE* resource =
            resources_ && resources_->valid(x, y) ? cells::as<RESOURCE>(resources_->item_at(x, y)) : nullptr;
        // Steps 3 to 5.
        set_exceeded_builds_to_zero(*unit);
        if (c->alignment() != 0) set_control(*unit, c->parent_id());
        if (cells::minor(unit->country_id()) && c->alignment() != 0) set_counter_block(*unit, *c);
        // Step 6.
        if (c->surrendered() || c->annexed() || !may_stand(q_, *tile, terrain, resource, *unit)) {
            remove(x, y);
            return;
        }
        // Step 7: inactive countries' units stand only under neutral control.
        const bool inactive_minor = cells::minor(unit->country_id()) && !cells::fully_mobilized(*c);
        if (unit->control_id() != neutral_country && (c->parent_id() == neutral_country || inactive_minor)) {
            remove(x, y);
            return;
        }
        // Step 8.
        if (c->alignment() == 0 || inactive_minor)
            if (!entries_.has(unit->country_id(), *unit, x, y)) entries_.add(unit->country_id(), unit, x, y);
        // Step 9.
        if (unit->type_id() == land) take_tile_control(countries_, *tile, *unit, *c);
    }

private:
    void remove(std::int32_t x, std::int32_t y) { units_.put_at(model::Ref<GAME_OBJECT>{}, x, y); }

    ObjectMap& units_;
    const ObjectMap* tiles_;
    const ObjectMap* terrains_;
    const ObjectMap* resources_;
    const cells::Countries& countries_;
    const Questions q_;
    EntryIndex entries_;
    const cells::Extent<ObjectMap> extent_;
    std::int32_t width_, height_;
};

// An initial-unit entry as the last run left it.
struct Listed {
    const model::Object* entry = nullptr;
    const model::Object* unit = nullptr;
    std::int32_t x = 0, y = 0;
    bool operator==(const Listed&) const = default;
};

// What a run that follows the edits tells pass 2: which countries' lists it
// walks, which of their entries it looks at, and what it hears of the
// units the walk puts back and the lists it shortens.
class Pass2Follower {
public:
    virtual ~Pass2Follower() = default;
    virtual bool walks(std::int32_t country_id) const = 0;
    // The country's list as the last run left it, in list order, with the
    // entries this run compared since: a list walked holds these first,
    // then the entries pass 1 added.
    virtual const std::vector<Listed>& known(std::int32_t country_id) const = 0;
    // Whether an entry's cell or unit is reached by this run: what it reads
    // changed, or was written by this run so far.
    virtual bool reached(const ObjectMap& units, const Listed& entry) const = 0;
    virtual void put_back(const UNIT& unit, std::int32_t x, std::int32_t y) = 0;
    virtual void dropped_from(std::int32_t country_id) = 0;
};

// The entries of a list, in order, each given to `look` (which answers
// whether it dropped the entry). A run that follows the edits gives only
// the entries `wanted` answers for from what the last run left, and every
// entry pass 1 added after them; an entry the follower did not expect
// there (the list moved under it) is looked at with all after it.
template <class Wanted, class Look>
void for_entries(EntryList& list, const Pass2Follower* follower, std::int32_t country_id, Wanted wanted, Look look) {
    const std::vector<Listed>* known = follower ? &follower->known(country_id) : nullptr;
    std::size_t j = 0;
    bool in_step = known != nullptr;
    for (std::int32_t i = 1; i <= list.count();) {
        if (in_step && j < known->size()) {
            const Listed& e = (*known)[j++];
            if (std::as_const(list).items()[static_cast<std::size_t>(i - 1)].get() != e.entry) in_step = false;
            else if (!wanted(e)) {
                ++i;
                continue;
            }
        }
        if (!look(i)) ++i;
    }
}

// Pass 2: the recorded initial units of inactive minors go back on the map.
// Every other country's list keeps its entries on the map only (a smaller
// map leaves a neutral major's entries beyond its edge). Only a change of
// the map's size puts an entry off the map, and that runs whole, so a run
// that follows the edits walks just the lists its follower names, and of
// them the entries whose cell or unit it reaches (and those off the map):
// an entry nothing it reads has changed for since the last run left it
// changes nothing.
void pass_2(model::CAMPAIGN& campaign, const cells::Countries& countries, std::int32_t width, std::int32_t height,
            Pass2Follower* follower = nullptr) {
    ObjectMap& units = *campaign.unit_map();
    const ObjectMap* tiles = campaign.tile_map().get();
    for (std::int32_t id = 1; id <= 65; ++id) {
        if (follower && !follower->walks(id)) continue;
        COUNTRY* c = countries(id);
        if (!c) continue;
        EntryList* list = c->initial_units_list().get();
        if (!list) continue;
        const auto dropped = [&](std::int32_t i) {
            list->remove_i_th(i);
            if (follower) follower->dropped_from(id);
            return true;
        };
        if (id < 8 || c->annexed() || !(c->parent_id() == neutral_country || !cells::fully_mobilized(*c))) {
            // An entry whose place lies off the map goes: no unit can stand
            // there again, and no campaign holding one may be opened.
            for_entries(
                *list, follower, id, [&](const Listed& e) { return !units.valid(e.x, e.y); },
                [&](std::int32_t i) {
                    const DATA_MAP_ENTRY* entry = list->i_th(i).get();
                    return entry && !units.valid(entry->x(), entry->y()) && dropped(i);
                });
            continue;
        }
        const auto reached = [&](const Listed& e) { return follower->reached(units, e); };
        for_entries(*list, follower, id, reached, [&](std::int32_t i) {
            const DATA_MAP_ENTRY* entry = list->i_th(i).get();
            UNIT* unit = entry ? cells::as<UNIT>(entry->object()) : nullptr;
            const std::int32_t x = entry ? entry->x() : -1, y = entry ? entry->y() : -1;
            // The same places as pass 1 allows, so that it never puts back
            // what pass 1 removed.
            const bool valid = unit && cells::unit_place(x, y, width, height) && units.valid(x, y);
            const TILE* tile = valid && tiles && tiles->valid(x, y) ? cells::as<TILE>(tiles->item_at(x, y)) : nullptr;
            const bool fits = tile && ((unit->type_id() == land && tile->country_id() == unit->country_id()) ||
                                       (unit->type_id() == water && tile->type_id() == water));
            if (!fits) return dropped(i);
            set_exceeded_builds_to_zero(*unit);
            if (cells::minor(unit->country_id())) set_control(*unit, neutral_country);
            if (const COUNTRY* owner = countries(unit->country_id())) {
                const std::int32_t index = unit->index();
                if (owner->alignment() == 1 && cells::fully_mobilized(*owner) && in_first_block(index))
                    set_index(*unit, index + block_step);
                else if (in_second_block(index))
                    set_index(*unit, index - block_step);
            }
            if (units.item_at(x, y).get() != unit) units.put_at(entry->object(), x, y);
            if (follower) follower->put_back(*unit, x, y);
            return false;
        });
    }
}

// ---- Following the edits --------------------------------------------------------
//
// Pass 1 looks at a cell through its unit, tile, terrain and resource
// entries and their fields, the map size, the country records (with what
// the engine's questions read from them) and the initial-unit entries at the
// cell; what it writes stays in that cell (the cell's unit and tile) or goes
// into a list at that cell. A cell whose processing changes nothing changes
// nothing when processed again while none of that changed. So a run that
// starts from the touches since the start of the last run (its own writes
// included) and processes only the cells they reach, leaves what the whole
// walk leaves, provided the maps and the map size are those of the last run
// and nothing was touched that the follow cannot place.
// It places: a cell of the four maps; a unit standing on the map or held by
// an initial-unit entry (its own cell, and every cell whose entry holds it:
// there the entry's unit is compared with the unit standing); a tile lying
// on the map (its cell); a unit that has left the map and every list since
// (nothing reads it any more); an initial-unit list or entry (the cells of
// the entries that came or went, found against what the lists held at the
// last run); and what pass 1 never reads (the script stamps, the other layers, the centre
// lists).
// Pass 2 of a minor reads its record, its list, the units its entries hold,
// the records of their countries, and the tiles and units of the cells its
// entries name; it writes those units and cells, and drops entries. So a
// followed run walks the lists of the countries whose list changed, whose
// entries' units were touched or written by this run, or that have an entry
// at a cell this run looks at or pass 2 has written before them; the others
// would change nothing. A touched country record walks whole.

// The maps pass 1 reads, and the map size.
struct UnitInputs {
    const ObjectMap* maps[4] = {};  // units, tiles, terrains, resources
    std::int32_t widths[4] = {}, heights[4] = {};
    std::int32_t map_width = 0, map_height = 0;
    bool operator==(const UnitInputs&) const = default;
};

UnitInputs unit_inputs_of(const model::CAMPAIGN& c, std::int32_t map_width, std::int32_t map_height) {
    UnitInputs in;
    const ObjectMap* maps[4] = {c.unit_map().get(), c.tile_map().get(), c.terrain_map().get(),
                                c.resource_map().get()};
    for (std::size_t m = 0; m < 4; ++m) {
        in.maps[m] = maps[m];
        if (maps[m]) in.widths[m] = maps[m]->width(), in.heights[m] = maps[m]->height();
    }
    in.map_width = map_width;
    in.map_height = map_height;
    return in;
}

using Places = model::FlatIndex<const model::Object*>;
using CountrySet = std::bitset<66>;
constexpr std::uint32_t no_cell = UINT32_MAX;

// Where a unit is held by an initial-unit entry: the list's country, and the
// entry's cell of the unit map (`no_cell` off it).
struct Holding {
    std::int32_t country;
    std::uint32_t cell;
};

struct UnitMapWork : engine::GAME::KeptWork, Pass2Follower {
    const model::CAMPAIGN* campaign = nullptr;
    std::uint32_t journal = 0;
    bool valid = false;  // the last run ended, reading `inputs`
    UnitInputs inputs;
    model::ChangeJournal::TouchPoint point;  // taken as the last run began
    // Where the units stand (storage index of the unit map), made by each
    // whole walk and kept in step with the touched cells since; the unit of
    // each cell beside it. A unit on several cells stands at `many`, with
    // the list of its cells.
    bool indexed = false;
    MapPlaces<1> unit_cells;
    // Where each tile lies (storage index of the tile map), kept the same
    // way.
    bool tiles_indexed = false;
    MapPlaces<1> tile_cells;
    // The initial-unit lists as the last run left them (its own additions
    // and drops are no news to the next), kept from one run to the next by
    // comparing each touched list with them:
    // each country's list object and entries, how often each entry object is
    // listed, where each unit is held, and per cell of the unit map the
    // minors with an entry there (bit id - 8; a bit may outlive its entry).
    bool lists_known = false;
    FollowPath lists_lost = FollowPath::whole_nothing_kept;  // why they are not known
    std::array<const model::Object*, 66> list_objects{};
    std::vector<std::pair<const model::Object*, std::int32_t>> list_countries;  // sorted by list
    std::array<std::vector<Listed>, 66> listed;
    Places entry_counts;
    std::vector<std::pair<const model::Object*, Holding>> holdings;  // sorted by unit
    // Holdings that entries which left or came have yet to drop or add:
    // settled together before holdings are next read, since a list that
    // many entries left or joined (an undo of an edit over many tiles)
    // would otherwise move the sorted holdings once per entry.
    struct HoldingChange {
        const model::Object* unit;
        Holding holding;
        bool added;
    };
    std::vector<HoldingChange> holding_changes;
    // The entries that left every list, and the units of entries that left,
    // since the run began: the journal's record of their leaving still holds
    // them. One that no list, entry or cell holds now is read by nobody.
    std::vector<const model::Object*> released;
    std::vector<std::uint64_t> entry_minors;
    // A run's countries whose pass 2 walks, and whose lists it shortened;
    // the units this run wrote, whose entries pass 2 looks at.
    CountrySet walk, lists_written;
    Places reached_units;
    // Scratch of a run: the cells to visit, one bit per cell of the unit
    // map, and the cells set in it.
    std::vector<std::uint64_t> visit;
    std::vector<std::uint32_t> cells;
    std::vector<const model::Object*> others;
    std::vector<std::uint32_t> unit_cells_touched, tile_cells_touched;
    std::vector<const model::Object*> unread, departed, departed_tiles;
    std::vector<Listed> current;

    void forget_index() {
        indexed = false;
        unit_cells.clear();
        tiles_indexed = false;
        tile_cells.clear();
    }

    // Makes the index from the unit map as it is.
    void index(const ObjectMap& units) {
        unit_cells.index({&units});
        indexed = true;
    }

    // The index brought up to date for the touched cells of the unit map.
    // The units that stood on the touched cells and stand nowhere now go
    // into `departed`.
    void update_index(const ObjectMap& units, const std::vector<std::uint32_t>& touched) {
        departed.clear();
        unit_cells.update({&units}, touched, &departed);
        std::sort(departed.begin(), departed.end());
    }

    // Makes the tile index from the tile map as it is.
    void index_tiles(const ObjectMap& tiles) {
        tile_cells.index({&tiles});
        tiles_indexed = true;
    }

    // The tile index brought up to date for the touched cells of the tile
    // map. The tiles that lay on the touched cells and lie nowhere now go
    // into `departed_tiles`.
    void update_tile_index(const ObjectMap& tiles, const std::vector<std::uint32_t>& touched) {
        departed_tiles.clear();
        tile_cells.update({&tiles}, touched, &departed_tiles);
        std::sort(departed_tiles.begin(), departed_tiles.end());
    }

    // Marks the cells of the unit map that hold the tile at `place` of the
    // tile map (`tile_width` wide), or every cell it lies on when that is
    // more than one; answers how many cells of the tile map hold it.
    std::size_t mark_tile(const model::Object* tile, std::uint32_t tile_width) {
        const auto uw = static_cast<std::uint32_t>(inputs.widths[0]), uh = static_cast<std::uint32_t>(inputs.heights[0]);
        return tile_cells.for_each_place(tile, [&](std::uint32_t place) {
            const std::uint32_t x = place % tile_width, y = place / tile_width;
            if (x < uw && y < uh) mark(y * uw + x);
        });
    }

    // Every cell a tile of a marked cell lies on, and so on from those:
    // what pass 1 writes to a tile at one of its cells (its control) is read
    // at the others, and the whole walk visits them all, in map order. Only
    // tiles on several cells add cells, and only campaigns that hold such
    // tiles look. A unit on several cells needs no such spread: what pass 1
    // writes to a unit (steps 3 to 5) follows from the unit and its
    // country's record alone, and a second write changes nothing. So a unit
    // standing within the map's size is as pass 1 leaves it unless it was
    // written after its cells were last visited (by an edit, or by pass 2):
    // a unit pass 1 writes was touched since the last run began, and all
    // its cells are visited already (a touched country record walks whole).
    void mark_shared(const ObjectMap* tiles) {
        if (!tiles || !tile_cells.any_many()) return;
        const auto uw = static_cast<std::uint32_t>(inputs.widths[0]);
        const auto tw = static_cast<std::uint32_t>(inputs.widths[1]), th = static_cast<std::uint32_t>(inputs.heights[1]);
        // The tiles spread so far: each spreads once.
        Places spread;
        // `cells` grows as cells are marked: those are looked at in turn.
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const std::uint32_t c = cells[k];
            const std::uint32_t x = c % uw, y = c / uw;
            if (x >= tw || y >= th) continue;
            const model::Object* tile = tiles->items()[y * tw + x].get();
            const std::uint32_t* at = tile ? tile_cells.find(tile) : nullptr;
            if (at && *at == MapPlaces<1>::many && spread.try_emplace(tile, 0).second) mark_tile(tile, tw);
        }
    }

    // The cell joins this run's visit (a storage index of the unit map).
    void mark(std::uint32_t cell) {
        if (cell == no_cell) return;
        std::uint64_t& word = visit[cell / 64];
        const std::uint64_t bit = std::uint64_t{1} << (cell % 64);
        if ((word & bit) == 0) {
            word |= bit;
            cells.push_back(cell);
        }
    }

    // The cells marked, in map order (as the whole walk takes them); the
    // marks stay for the run.
    void take_marked() { cells::sort_marked(visit, cells, false); }

    // ---- The lists as the last run left them ----

    static std::uint32_t cell_of(const ObjectMap& units, std::int32_t x, std::int32_t y) {
        return units.valid(x, y) ? static_cast<std::uint32_t>(y * units.width() + x) : no_cell;
    }

    void read_list(const COUNTRY* country, std::vector<Listed>& out) const {
        out.clear();
        const EntryList* list = country ? country->initial_units_list().get() : nullptr;
        if (!list) return;
        out.reserve(list->items().size());
        for (const model::Ref<DATA_MAP_ENTRY>& e : list->items())
            out.push_back(e ? Listed{e.get(), e->object().get(), e->x(), e->y()} : Listed{});
    }

    // An entry joins (sign 1) or leaves (-1) what the lists hold: the cells
    // of its unit and its position are visited, and its country's pass 2
    // walks.
    void list_entry(const ObjectMap& units, std::int32_t k, const Listed& e, int sign) {
        const std::uint32_t cell = cell_of(units, e.x, e.y);
        mark(cell);
        walk.set(static_cast<std::size_t>(k));
        if (e.entry) {
            if (sign > 0) {
                ++*entry_counts.try_emplace(e.entry, 0).first;
            } else if (std::uint32_t* n = entry_counts.find(e.entry); n && --*n == 0) {
                entry_counts.erase(e.entry);
                released.push_back(e.entry);
            }
        }
        if (!e.unit) return;
        if (sign < 0) released.push_back(e.unit);
        holding_changes.push_back({e.unit, Holding{k, cell}, sign > 0});
        if (sign > 0 && cell != no_cell && cells::minor(k)) entry_minors[cell] |= std::uint64_t{1} << (k - 8);
    }

    // The holdings dropped and added since they were last read, all at
    // once: each drop takes one holding of its unit, country and cell (the
    // entries left before those of the same country came); the additions
    // are merged in by unit.
    void settle_holdings() {
        if (holding_changes.empty()) return;
        const auto by_unit = [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); };
        std::vector<std::pair<const model::Object*, Holding>> added;
        std::vector<std::tuple<const model::Object*, std::int32_t, std::uint32_t>> dropped;
        for (const HoldingChange& c : holding_changes) {
            if (c.added) added.push_back({c.unit, c.holding});
            else dropped.emplace_back(c.unit, c.holding.country, c.holding.cell);
        }
        holding_changes.clear();
        if (!dropped.empty()) {
            std::sort(dropped.begin(), dropped.end(), [](const auto& a, const auto& b) {
                if (std::get<0>(a) != std::get<0>(b)) return std::less<>()(std::get<0>(a), std::get<0>(b));
                return std::tie(std::get<1>(a), std::get<2>(a)) < std::tie(std::get<1>(b), std::get<2>(b));
            });
            std::vector<bool> used(dropped.size(), false);
            std::size_t d = 0, out = 0;
            for (std::size_t i = 0; i < holdings.size(); ++i) {
                const auto& h = holdings[i];
                while (d < dropped.size() && std::less<>()(std::get<0>(dropped[d]), h.first)) ++d;
                bool drop = false;
                for (std::size_t j = d; j < dropped.size() && std::get<0>(dropped[j]) == h.first; ++j)
                    if (!used[j] && std::get<1>(dropped[j]) == h.second.country && std::get<2>(dropped[j]) == h.second.cell) {
                        used[j] = true;
                        drop = true;
                        break;
                    }
                if (!drop) holdings[out++] = h;
            }
            holdings.resize(out);
        }
        if (!added.empty()) {
            std::stable_sort(added.begin(), added.end(), by_unit);
            std::vector<std::pair<const model::Object*, Holding>> merged;
            merged.reserve(holdings.size() + added.size());
            std::merge(holdings.begin(), holdings.end(), added.begin(), added.end(), std::back_inserter(merged), by_unit);
            holdings.swap(merged);
        }
    }

    // The lists read afresh, as they are now.
    void know_lists(const ObjectMap& units, const cells::Countries& countries) {
        entry_counts.clear();
        holdings.clear();
        holding_changes.clear();
        entry_minors.assign(units.items().size(), 0);
        list_countries.clear();
        for (std::int32_t k = 1; k <= 65; ++k) {
            const COUNTRY* country = countries(k);
            list_objects[static_cast<std::size_t>(k)] = country ? country->initial_units_list().get() : nullptr;
            if (const model::Object* list = list_objects[static_cast<std::size_t>(k)]) list_countries.emplace_back(list, k);
            std::vector<Listed>& was = listed[static_cast<std::size_t>(k)];
            read_list(country, was);
            for (const Listed& e : was) {
                if (e.entry) ++*entry_counts.try_emplace(e.entry, 0).first;
                if (!e.unit) continue;
                const std::uint32_t cell = cell_of(units, e.x, e.y);
                holdings.push_back({e.unit, Holding{k, cell}});
                if (cell != no_cell && cells::minor(k)) entry_minors[cell] |= std::uint64_t{1} << (k - 8);
            }
        }
        std::sort(list_countries.begin(), list_countries.end());
        std::sort(holdings.begin(), holdings.end(),
                  [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
        lists_known = true;
    }

    // The countries whose list object is `o` (one, unless lists are shared).
    template <class Each>
    bool for_list(const model::Object* o, Each each) const {
        auto it = std::lower_bound(list_countries.begin(), list_countries.end(), std::make_pair(o, std::int32_t{0}));
        bool found = false;
        for (; it != list_countries.end() && it->first == o; ++it, found = true) each(it->second);
        return found;
    }

    // The country's list compared with what the last run left: the entries
    // between the common start and the common end left and came. False when
    // the country holds another list object (its record was touched, which
    // walks whole anyway).
    bool compare_list(const ObjectMap& units, const cells::Countries& countries, std::int32_t k) {
        const COUNTRY* country = countries(k);
        const model::Object* list = country ? country->initial_units_list().get() : nullptr;
        if (list != list_objects[static_cast<std::size_t>(k)]) return false;
        std::vector<Listed>& was = listed[static_cast<std::size_t>(k)];
        read_list(country, current);
        std::size_t head = 0;
        while (head < was.size() && head < current.size() && was[head] == current[head]) ++head;
        std::size_t was_end = was.size(), now_end = current.size();
        while (was_end > head && now_end > head && was[was_end - 1] == current[now_end - 1]) --was_end, --now_end;
        for (std::size_t i = head; i < was_end; ++i) list_entry(units, k, was[i], -1);
        for (std::size_t i = head; i < now_end; ++i) list_entry(units, k, current[i], 1);
        std::swap(was, current);
        return true;
    }

    // A unit standing or held was touched, or is written by this run: the
    // cells of the entries holding it are visited, and the pass 2 of their
    // countries walks.
    void reach_holdings(const model::Object* unit, bool visit_cells) {
        for (auto it = first_holding(unit); it != holdings.end() && it->first == unit; ++it) {
            if (visit_cells) mark(it->second.cell);
            walk.set(static_cast<std::size_t>(it->second.country));
        }
    }
    bool held_by_entries(const model::Object* unit) {
        const auto it = first_holding(unit);
        return it != holdings.end() && it->first == unit;
    }
    std::vector<std::pair<const model::Object*, Holding>>::iterator first_holding(const model::Object* unit) {
        settle_holdings();
        return std::lower_bound(holdings.begin(), holdings.end(), unit,
                                [](const auto& h, const model::Object* u) { return std::less<>()(h.first, u); });
    }

    // The minors with an entry at the cell walk their pass 2.
    void reach_entry_minors(std::uint32_t cell) {
        if (cell >= entry_minors.size()) return;
        for (std::uint64_t bits = entry_minors[cell]; bits != 0; bits &= bits - 1)
            walk.set(static_cast<std::size_t>(8 + std::countr_zero(bits)));
    }

    bool walks(std::int32_t country_id) const override { return walk.test(static_cast<std::size_t>(country_id)); }
    const std::vector<Listed>& known(std::int32_t country_id) const override {
        return listed[static_cast<std::size_t>(country_id)];
    }
    bool reached(const ObjectMap& units, const Listed& e) const override {
        const std::uint32_t cell = cell_of(units, e.x, e.y);
        if (cell == no_cell || (visit[cell / 64] >> (cell % 64) & 1) != 0) return true;
        return e.unit && reached_units.contains(e.unit);
    }
    void put_back(const UNIT& unit, std::int32_t x, std::int32_t y) override {
        // A later minor holding the same unit, or an entry at the same cell,
        // reads what this one wrote.
        reach_holdings(&unit, false);
        reach_unit(&unit);
        if (!inputs.maps[0]) return;
        const std::uint32_t cell = cell_of(*inputs.maps[0], x, y);
        reach_entry_minors(cell);
        if (cell != no_cell) visit[cell / 64] |= std::uint64_t{1} << (cell % 64);
    }
    void dropped_from(std::int32_t country_id) override { lists_written.set(static_cast<std::size_t>(country_id)); }
    // Pass 2 looks at the entries holding the unit: pass 1 or pass 2 wrote
    // it in this run.
    void reach_unit(const model::Object* unit) { reached_units.try_emplace(unit, 0); }
};

const char work_key = 0;

// What pass 1 never reads, however it changes: the script stamps, the
// editable layers it does not judge by, and the centre lists of the
// countries (the lists themselves: a position in one changed in place is
// not placed, and walks whole).
void unread_holders(const model::CAMPAIGN& campaign, const cells::Countries& countries,
                    std::vector<const model::Object*>& out) {
    out.clear();
    out.push_back(campaign.ai_script_stamp_array().get());
    out.push_back(campaign.event_script_stamp_array().get());
    // The layers other than units, tiles, terrain and resources, as maps:
    // their cells (an object changed in place on one is not placed).
    for (const model::Object* layer : std::initializer_list<const model::Object*>{
             campaign.river_map().get(), campaign.rail_map().get(), campaign.road_map().get(),
             campaign.symbol_map().get(), campaign.text_map().get(), campaign.weather_map().get()})
        out.push_back(layer);
    for (std::int32_t id = 1; id <= 65; ++id)
        if (const COUNTRY* c = countries(id)) {
            out.push_back(c->capitals_list().get());
            out.push_back(c->industrial_centers_list().get());
            out.push_back(c->supply_centers_list().get());
        }
    std::erase(out, nullptr);
    std::sort(out.begin(), out.end());
}

// The cells of the unit map (storage indexes, in map order) whose pass 1 the
// touches since the last run can change, and the countries whose pass 2 they
// reach so far; or the reason the touches reach beyond what a follow can
// place (a touched record found nowhere is most often a country record).
FollowPath cells_to_visit(const model::CAMPAIGN& campaign, const cells::Countries& countries,
                    const model::ChangeJournal& journal, UnitMapWork& work, const UnitInputs& now) {
    if (!work.valid) return FollowPath::whole_nothing_kept;
    if (!work.lists_known) return work.lists_lost;
    if (!(work.inputs == now) || !now.maps[0]) return FollowPath::whole_maps_replaced;
    const ObjectMap& units = *now.maps[0];
    const auto uw = static_cast<std::uint32_t>(now.widths[0]), uh = static_cast<std::uint32_t>(now.heights[0]);
    if (work.entry_minors.size() != units.items().size()) return FollowPath::whole_maps_replaced;
    std::vector<std::uint32_t>& cells = work.cells;
    std::vector<const model::Object*>& others = work.others;
    std::vector<std::uint32_t>& unit_cells_touched = work.unit_cells_touched;
    std::vector<std::uint32_t>& tile_cells_touched = work.tile_cells_touched;
    cells.clear();
    others.clear();
    unit_cells_touched.clear();
    tile_cells_touched.clear();
    work.departed.clear();
    work.departed_tiles.clear();
    work.released.clear();
    work.walk.reset();
    work.lists_written.reset();
    work.reached_units.clear();
    work.visit.assign((static_cast<std::size_t>(uw) * uh + 63) / 64, 0);
    unread_holders(campaign, countries, work.unread);
    const std::vector<const model::Object*>& unread = work.unread;
    bool whole = false;
    FollowPath whole_because = FollowPath::whole_map_changed_as_a_whole;
    const model::Object* const campaign_object = &campaign;
    const model::Object* last_other = nullptr;
    const bool reached = journal.touched_since(work.point, [&](const model::ChangeJournal::Touch& t) {
        if (whole) return;
        std::size_t m = 0;
        while (m < 4 && t.holder != now.maps[m]) ++m;
        if (m == 4) {
            // A record's fields come one after another: each holder once.
            if (t.holder == last_other) return;
            last_other = t.holder;
            if (t.holder == campaign_object) whole = true, whole_because = FollowPath::whole_campaign_touched;
            else if (!std::binary_search(unread.begin(), unread.end(), t.holder)) others.push_back(t.holder);
            return;
        }
        const auto width = static_cast<std::uint32_t>(now.widths[m]);
        if (!t.map_cell || width == 0 ||
            t.where >= static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(now.heights[m])) {
            whole = true;
            return;
        }
        if (m == 1) tile_cells_touched.push_back(t.where);
        const std::uint32_t x = t.where % width, y = t.where / width;
        if (x >= uw || y >= uh) return;
        work.mark(y * uw + x);
        if (m == 0) unit_cells_touched.push_back(t.where);
    });
    if (!reached) return FollowPath::whole_journal_lost;
    if (whole) return whole_because;
    const auto sort_unique = [](auto& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    // The lists and entries touched: compared with what the last run saw.
    // A touched entry may be listed by any country; all lists are compared
    // then.
    sort_unique(others);
    CountrySet compared;
    bool every_list = false;
    std::erase_if(others, [&](const model::Object* o) {
        return work.for_list(o, [&](std::int32_t k) { compared.set(static_cast<std::size_t>(k)); });
    });
    for (std::int32_t k = 1; k <= 65; ++k)
        if (compared.test(static_cast<std::size_t>(k)) && !work.compare_list(units, countries, k))
            return FollowPath::whole_record_touched;
    // Compared first: an entry that came into a list since, and was changed
    // in place too, is known by then.
    std::erase_if(others, [&](const model::Object* o) {
        if (!work.entry_counts.contains(o)) return false;
        every_list = true;
        return true;
    });
    if (every_list)
        for (std::int32_t k = 1; k <= 65; ++k)
            if (!compared.test(static_cast<std::size_t>(k)) && !work.compare_list(units, countries, k))
                return FollowPath::whole_record_touched;
    sort_unique(work.released);
    // Where the units and tiles stand, kept in step: the record of each
    // cell as this run begins tells the next run which records this run
    // takes off the map. Every whole walk makes both.
    if (!work.indexed || (now.maps[1] && !work.tiles_indexed)) return FollowPath::whole_nothing_kept;
    if (work.tiles_indexed) {
        sort_unique(tile_cells_touched);
        work.update_tile_index(*now.maps[1], tile_cells_touched);
    }
    sort_unique(unit_cells_touched);
    work.update_index(units, unit_cells_touched);
    // Anything else touched but a unit standing on the map or held by an
    // entry, or a tile lying on the map, may be read by every cell (a
    // country record, a terrain or resource changed in place).
    const auto tile_width = static_cast<std::uint32_t>(now.widths[1]);
    for (const model::Object* o : others) {
        // An object found where the tiles lie is alive: one that is no unit
        // is read by no unit's rules, and is not looked for among the units.
        if (work.tiles_indexed && work.mark_tile(o, tile_width) > 0 && !cells::as<UNIT>(const_cast<model::Object*>(o)))
            continue;
        const bool standing = work.unit_cells.for_each_place(o, [&](std::uint32_t p) { work.mark(p); }) > 0;
        const bool held = work.held_by_entries(o);
        if (held) work.reach_holdings(o, true);
        if (standing || held) continue;
        // A unit that stood on a cell touched since the last run and now
        // stands nowhere and is held by no entry is read by nobody.
        if (std::binary_search(work.departed.begin(), work.departed.end(), o)) continue;
        // So is a tile that lay on a cell touched since and lies nowhere now.
        if (std::binary_search(work.departed_tiles.begin(), work.departed_tiles.end(), o)) continue;
        // So is an entry that left every list, or a unit whose entries
        // left, now held by nothing the runs read.
        if (std::binary_search(work.released.begin(), work.released.end(), o) && !work.entry_counts.contains(o))
            continue;
        return FollowPath::whole_unplaced_record;
    }
    work.mark_shared(now.maps[1]);
    work.take_marked();
    return FollowPath::followed;
}

}  // namespace

void verify_integrity_of_unit_map(engine::GAME& game, std::int32_t map_width, std::int32_t map_height) {
    model::CAMPAIGN& campaign = *game.campaign();
    if (!campaign.unit_map()) return;
    const cells::Countries countries(campaign);
    Pass1(game, campaign, countries, map_width, map_height).whole();
    pass_2(campaign, countries, map_width, map_height);
}

void repair_unit_map(engine::GAME& game, std::int32_t map_width, std::int32_t map_height) {
    if (!game.campaign()) return;
    model::CAMPAIGN& campaign = *game.campaign();
    std::unique_ptr<engine::GAME::KeptWork>& kept = game.kept_work(&work_key);
    const model::ChangeJournal* journal = model::ChangeJournal::of(campaign);
    auto* work = dynamic_cast<UnitMapWork*>(kept.get());
    if (!journal || !work || work->campaign != &campaign || work->journal != journal->number()) {
        kept.reset();
        work = nullptr;
        if (journal) {
            auto fresh = std::make_unique<UnitMapWork>();
            fresh->campaign = &campaign;
            fresh->journal = journal->number();
            work = fresh.get();
            kept = std::move(fresh);
        }
    }
    if (!work || !campaign.unit_map()) {
        if (work) work->valid = false;
        record_follow(game, Follower::unit_map,
                      work ? FollowPath::whole_maps_replaced : FollowPath::whole_nothing_kept);
        verify_integrity_of_unit_map(game, map_width, map_height);
        return;
    }
    const cells::Countries countries(campaign);
    const UnitInputs now = unit_inputs_of(campaign, map_width, map_height);
    const FollowPath path = cells_to_visit(campaign, countries, *journal, *work, now);
    const bool follow = path == FollowPath::followed;
    record_follow(game, Follower::unit_map, path);
    // This run's own writes are looked at again by the next. Should the run
    // fail part way, the next one walks whole (nothing kept).
    work->point = journal->touch_point();
    work->valid = false;
    work->inputs = now;
    Pass1 pass_1(game, campaign, countries, map_width, map_height);
    if (follow) {
        const ObjectMap& units = *now.maps[0];
        const auto stride = static_cast<std::uint32_t>(now.widths[0]);
        for (std::uint32_t c : work->cells) {
            const auto x = static_cast<std::int32_t>(c % stride), y = static_cast<std::int32_t>(c / stride);
            // What changed here, and what pass 1 writes here, reach the
            // minors whose entries name the cell or hold its unit.
            work->reach_entry_minors(c);
            if (const model::Object* standing = units.items()[c].get()) {
                work->reach_holdings(standing, false);
                work->reach_unit(standing);
            }
            if (x < pass_1.extent().width && y < pass_1.extent().height) pass_1.cell(x, y);
        }
        work->walk |= pass_1.entries().extended();
        pass_2(campaign, countries, map_width, map_height, work);
        // The lists as this run leaves them: what the next run compares
        // the lists it finds touched with. Pass 1 lengthens lists and pass 2
        // shortens them; no other list changed since they were compared.
        const CountrySet written = work->lists_written | pass_1.entries().extended();
        for (std::int32_t k = 1; k <= 65; ++k)
            if (written.test(static_cast<std::size_t>(k)) && !work->compare_list(units, countries, k)) {
                // A country's list replaced while this run walked it: the
                // next run cannot compare, and walks whole.
                work->lists_known = false;
                work->lists_lost = FollowPath::whole_record_touched;
            }
    } else {
        work->forget_index();
        work->lists_known = false;
        work->lists_lost = FollowPath::whole_nothing_kept;
        // Where the units and tiles stand as the walk begins (its own writes
        // are touches the next run meets): the next run then knows a record
        // this walk took off the map, read by nobody after, from one it
        // cannot place.
        work->index(*now.maps[0]);
        if (now.maps[1]) work->index_tiles(*now.maps[1]);
        pass_1.whole();
        pass_2(campaign, countries, map_width, map_height);
        work->know_lists(*now.maps[0], countries);
    }
    work->valid = true;
}

namespace {

// The unit map's work, when its last run followed or walked from `since` on
// over the open campaign and kept its index.
UnitMapWork* work_since(engine::GAME& game, const model::ChangeJournal::TouchPoint& since) {
    auto* work = dynamic_cast<UnitMapWork*>(game.kept_work(&work_key).get());
    if (!work || !game.campaign() || work->campaign != game.campaign().get() || !work->valid) return nullptr;
    const model::ChangeJournal::TouchPoint& ran = work->point;
    if (!since.usable || !ran.usable || ran.generation != since.generation || ran.epoch != since.epoch ||
        ran.at < since.at)
        return nullptr;
    return work;
}

}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> unit_standing_cell(
    engine::GAME& game, const model::ChangeJournal::TouchPoint& since, const model::Object* unit) {
    const UnitMapWork* work = unit ? work_since(game, since) : nullptr;
    if (!work || !work->indexed) return std::nullopt;
    const ObjectMap* units = game.campaign()->unit_map().get();
    if (!units || units != work->inputs.maps[0] || units->width() <= 0) return std::nullopt;
    const std::uint32_t* found = work->unit_cells.find(unit);
    if (!found || *found >= units->items().size() || units->items()[*found].get() != unit) return std::nullopt;
    const auto width = static_cast<std::uint32_t>(units->width());
    return std::pair{static_cast<std::int32_t>(*found % width), static_cast<std::int32_t>(*found / width)};
}

bool initial_unit_record(engine::GAME& game, const model::ChangeJournal::TouchPoint& since,
                         const model::Object* object) {
    UnitMapWork* work = object ? work_since(game, since) : nullptr;
    if (!work || !work->indexed || !work->lists_known) return false;
    return work->for_list(object, [](std::int32_t) {}) || work->entry_counts.contains(object);
}

bool has_initial_unit(const model::CAMPAIGN& campaign, std::int32_t country_id, const DATA_MAP_ENTRY& entry) {
    const COUNTRY* c = cells::Countries(campaign)(country_id);
    if (!c || !c->initial_units_list()) return false;
    for (const model::Ref<DATA_MAP_ENTRY>& e : c->initial_units_list()->items())
        if (e && e->x() == entry.x() && e->y() == entry.y() && same_unit(e->object().get(), entry.object().get()))
            return true;
    return false;
}

void wipe_out_initial_units(model::CAMPAIGN& campaign) {
    const cells::Countries countries(campaign);
    for (std::int32_t id = 1; id <= 65; ++id)
        if (COUNTRY* c = countries(id))
            if (c->initial_units_list() && !c->initial_units_list()->is_empty()) c->initial_units_list()->wipe_out();
}

}  // namespace campaign_files
