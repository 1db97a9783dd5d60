#include "campaign_files/rule_table_integrity.hpp"

#include <algorithm>
#include <bitset>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "campaign_files/object_cells.hpp"
#include "campaign_files/unit_walk.hpp"
#include "model/journal.hpp"
#include "model/records/map_object.hpp"
#include "model/records/research.hpp"

namespace campaign_files {

using namespace unit_walk;

namespace {

constexpr std::int32_t first_costed_terrain = 1;
constexpr std::int32_t last_costed_terrain = 10;
constexpr std::int32_t maximum_experience_entry = 12;
constexpr std::int32_t anti_aircraft_radar = 12;

// Calls visit(x, y) for every tile, rows in the outer loop.
template <class Visit>
void for_each_tile(const engine::GAME& game, Visit&& visit) {
    const std::int32_t w = game.map_width(), h = game.map_height();
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) visit(x, y);
}

}  // namespace

void verify_integrity_of_movement_cost_values(engine::GAME& game) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    const auto& terrain = layer(campaign.terrain_map(), "the campaign has no terrain map");
    const auto& costs = layer(campaign.movement_cost_list(), "the campaign has no movement cost table");
    // The table's entries, read when first needed.
    std::optional<std::int32_t> entry[last_costed_terrain + 1];
    for_each_tile(game, [&](std::int32_t x, std::int32_t y) {
        auto* t = as<model::TERRAIN>(terrain.item_at(x, y));
        if (!t || t->id() < first_costed_terrain || t->id() > last_costed_terrain) return;
        std::optional<std::int32_t>& known = entry[t->id()];
        if (!known) known = costs.i_th(t->id());
        const std::int32_t cost = *known;
        if (t->movement_cost() != cost) t->set_movement_cost(cost);
    });
}

void verify_integrity_of_combat_values(engine::GAME& game) {
    const model::CAMPAIGN& campaign = campaign_of(game);
    const float maximum =
        layer(campaign.combat_list(), "the campaign has no combat table").i_th(maximum_experience_entry);
    for_each_map_unit(game, [&](model::UNIT& u) {
        if (maximum < u.experience()) u.set_experience(maximum);
    });
}

namespace {

// The resource research check of one cell: its resource's level lowered to
// the anti-aircraft radar research of the country that controls its tile.
// `bounds` keeps each controller's bound once read.
class ResourceLevels {
public:
    explicit ResourceLevels(const model::CAMPAIGN& campaign)
        : campaign_(campaign),
          tiles_(layer(campaign.tile_map(), "the campaign has no tile map")),
          resources_(layer(campaign.resource_map(), "the campaign has no resource map")),
          bounds_(last_country + 1) {}

    const model::MAP<model::Ref<model::GAME_OBJECT>>& tiles() const { return tiles_; }
    const model::MAP<model::Ref<model::GAME_OBJECT>>& resources() const { return resources_; }

    void settle(std::int32_t x, std::int32_t y) {
        auto* r = as<model::RESOURCE>(resources_.item_at(x, y));
        if (!r) return;
        const auto* tile = as<model::TILE>(tiles_.item_at(x, y));
        if (!tile) fail("a tile with a resource holds no tile record");
        // The sea has no research to bound a level by.
        const std::int32_t k = tile->control_id();
        if (k == 0) return;
        std::optional<std::int32_t>* known =
            k > 0 && k <= last_country ? &bounds_[static_cast<std::size_t>(k)] : nullptr;
        if (!known || !*known) {
            const auto& research = country(campaign_, k).research();
            if (!research) fail("a country has no research record");
            const std::int32_t bound =
                layer(research->level_array(), "a country has no research levels").item(anti_aircraft_radar);
            if (!known) {
                if (r->level() > bound) r->set_level(bound);
                return;
            }
            *known = bound;
        }
        if (r->level() > **known) r->set_level(**known);
    }

private:
    const model::CAMPAIGN& campaign_;
    const model::MAP<model::Ref<model::GAME_OBJECT>>& tiles_;
    const model::MAP<model::Ref<model::GAME_OBJECT>>& resources_;
    std::vector<std::optional<std::int32_t>> bounds_;
};

// What the resource research check needs to visit again only the cells the
// touches since its last run reach. A cell's result reads its resource (its
// level), its tile (its controller) and the controller's research levels;
// so a cell is visited again when one of its two map cells or the objects
// there were touched, or a record of the country that controlled it at the
// last run. The check's own writes lower a level to its bound, which a
// second run leaves as it is, so the next run follows from the end of this
// one. Anything it cannot place (the campaign record, the country array,
// maps of other sizes, an object at several cells) makes the check run
// whole.
class ResourceResearchWork : public engine::GAME::KeptWork {
public:
    static constexpr std::uint8_t no_controller = 0xFF;  // no resource, or the sea
    static constexpr std::uint8_t other = 0xFE;          // a country beyond the id range

    // The cells to visit again, ascending; none when the check must run whole.
    std::optional<std::vector<std::uint32_t>> changed(const engine::GAME& game) {
        const model::CAMPAIGN* campaign = game.campaign().get();
        if (!campaign || !same_inputs(*campaign, game)) return std::nullopt;
        const model::ChangeJournal* journal = model::ChangeJournal::of(*campaign);
        if (!journal || journal->number() != journal_) return std::nullopt;
        const std::uint32_t n = static_cast<std::uint32_t>(controller_.size());
        std::vector<std::uint32_t> cells;
        std::vector<const model::Object*> others;
        bool whole = false;
        const bool reached = journal->touched_since(point_, [&](const model::ChangeJournal::Touch& t) {
            if (whole) return;
            if (t.holder == tiles_ || t.holder == resources_) {
                if (!t.map_cell || t.where >= n)
                    whole = true;
                else
                    cells.push_back(t.where);
                return;
            }
            if (t.map_cell) return;
            if (t.holder == campaign_ || t.holder == countries_)
                whole = true;
            else
                others.push_back(t.holder);
        });
        if (!reached || whole) return std::nullopt;
        // The objects now at the touched cells, for touches still to come.
        const auto& tiles = *campaign->tile_map();
        const auto& resources = *campaign->resource_map();
        for (std::uint32_t c : cells) note_cell(tiles, resources, c);
        std::sort(others.begin(), others.end());
        others.erase(std::unique(others.begin(), others.end()), others.end());
        std::bitset<256> affected;
        for (const model::Object* o : others) {
            if (const auto found = country_objects_.find(o); found != country_objects_.end()) {
                affected |= found->second;
                continue;
            }
            if (const std::uint32_t* cell = objects_.find(o)) {
                if (*cell == ObjectCells::many) return std::nullopt;
                cells.push_back(*cell);
            }
        }
        if (affected.any()) {
            const bool any_other = affected.test(other);
            for (std::uint32_t c = 0; c < n; ++c) {
                const std::uint8_t k = controller_[c];
                if (k != no_controller && (affected.test(k) || (any_other && k == other))) cells.push_back(c);
            }
            // The records those countries hold now, for touches still to come.
            const auto& array = *campaign->country_array();
            for (std::int32_t k = array.lower(); k <= array.upper(); ++k)
                if (affected.test(country_byte(k))) note_country(array, k);
        }
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        return cells;
    }

    // After a run over `cells` (none: the whole map) that ended well.
    void done(const engine::GAME& game, const std::vector<std::uint32_t>* cells) {
        const model::CAMPAIGN& campaign = *game.campaign();
        const auto& tiles = *campaign.tile_map();
        const auto& resources = *campaign.resource_map();
        if (cells) {
            for (std::uint32_t c : *cells) controller_[c] = controller_at(tiles, resources, c);
        } else {
            campaign_ = &campaign;
            tiles_ = &tiles;
            resources_ = &resources;
            countries_ = campaign.country_array().get();
            width_ = game.map_width();
            height_ = game.map_height();
            journal_ = model::ChangeJournal::of(campaign)->number();
            const std::uint32_t n = static_cast<std::uint32_t>(width_) * static_cast<std::uint32_t>(height_);
            controller_.assign(n, no_controller);
            objects_.clear();
            objects_.reserve(2 * static_cast<std::size_t>(n));
            for (std::uint32_t c = 0; c < n; ++c) {
                controller_[c] = controller_at(tiles, resources, c);
                // A resource's tile is noted whatever its controller: a
                // tile of the sea that gains a controller in place is
                // touched as an object, and the cell is found through it.
                if (controller_[c] != no_controller || has_resource(resources, c)) note_cell(tiles, resources, c);
            }
            country_objects_.clear();
            const auto& array = *campaign.country_array();
            for (std::int32_t k = array.lower(); k <= array.upper(); ++k) note_country(array, k);
        }
        point_ = model::ChangeJournal::of(campaign)->touch_point();
    }

    // Whether the campaign, its maps and the map's size are those of the
    // last run, and a journal tracks it.
    bool same_inputs(const model::CAMPAIGN& campaign, const engine::GAME& game) const {
        return &campaign == campaign_ && campaign.tile_map().get() == tiles_ &&
               campaign.resource_map().get() == resources_ && campaign.country_array().get() == countries_ &&
               game.map_width() == width_ && game.map_height() == height_ && tiles_->width() == width_ &&
               tiles_->height() == height_ && resources_->width() == width_ && resources_->height() == height_;
    }

    // Whether a whole run of `game` can be followed afterwards.
    static bool followable(const engine::GAME& game) {
        const model::CAMPAIGN* campaign = game.campaign().get();
        if (!campaign || !model::ChangeJournal::of(*campaign) || !campaign->country_array()) return false;
        const auto* tiles = campaign->tile_map().get();
        const auto* resources = campaign->resource_map().get();
        return tiles && resources && game.map_width() > 0 && game.map_height() > 0 &&
               tiles->width() == game.map_width() && tiles->height() == game.map_height() &&
               resources->width() == game.map_width() && resources->height() == game.map_height();
    }

private:
    static std::uint8_t country_byte(std::int32_t k) {
        return k > 0 && k < other ? static_cast<std::uint8_t>(k) : other;
    }

    bool has_resource(const model::MAP<model::Ref<model::GAME_OBJECT>>& resources, std::uint32_t c) const {
        const auto w = static_cast<std::uint32_t>(width_);
        return as<model::RESOURCE>(resources.item_at(static_cast<std::int32_t>(c % w), static_cast<std::int32_t>(c / w))) !=
               nullptr;
    }

    std::uint8_t controller_at(const model::MAP<model::Ref<model::GAME_OBJECT>>& tiles,
                               const model::MAP<model::Ref<model::GAME_OBJECT>>& resources, std::uint32_t c) const {
        const auto w = static_cast<std::uint32_t>(width_);
        const auto x = static_cast<std::int32_t>(c % w), y = static_cast<std::int32_t>(c / w);
        if (!as<model::RESOURCE>(resources.item_at(x, y))) return no_controller;
        const auto* tile = as<model::TILE>(tiles.item_at(x, y));
        const std::int32_t k = tile ? tile->control_id() : 0;
        return k == 0 ? no_controller : country_byte(k);
    }

    void note_cell(const model::MAP<model::Ref<model::GAME_OBJECT>>& tiles,
                   const model::MAP<model::Ref<model::GAME_OBJECT>>& resources, std::uint32_t c) {
        const auto w = static_cast<std::uint32_t>(width_);
        const auto x = static_cast<std::int32_t>(c % w), y = static_cast<std::int32_t>(c / w);
        const model::Object* tile = tiles.item_at(x, y).get();
        const model::Object* resource = resources.item_at(x, y).get();
        auto still_at = [&](const model::Object* o) {
            return [&tiles, &resources, o, w](std::uint32_t at) {
                const auto ax = static_cast<std::int32_t>(at % w), ay = static_cast<std::int32_t>(at / w);
                return tiles.item_at(ax, ay).get() == o || resources.item_at(ax, ay).get() == o;
            };
        };
        objects_.note(tile, c, still_at(tile));
        objects_.note(resource, c, still_at(resource));
    }

    void note_country(const model::ARRAY<model::Ref<model::COUNTRY>>& array, std::int32_t k) {
        const auto& c = array.item(k);
        if (!c) return;
        const std::uint8_t bit = country_byte(k);
        country_objects_[c.get()].set(bit);
        if (const auto& research = c->research()) {
            country_objects_[research.get()].set(bit);
            if (research->level_array()) country_objects_[research->level_array().get()].set(bit);
        }
    }

    const model::CAMPAIGN* campaign_ = nullptr;
    const model::MAP<model::Ref<model::GAME_OBJECT>>* tiles_ = nullptr;
    const model::MAP<model::Ref<model::GAME_OBJECT>>* resources_ = nullptr;
    const model::Object* countries_ = nullptr;
    std::int32_t width_ = 0, height_ = 0;
    std::uint32_t journal_ = 0;
    model::ChangeJournal::TouchPoint point_;
    // Per cell, the controller of its resource's tile at the last run.
    std::vector<std::uint8_t> controller_;
    ObjectCells objects_;
    // The records a country's bound is read through, and whose they are.
    std::unordered_map<const model::Object*, std::bitset<256>> country_objects_;
};

const char resource_research_key = 0;

void resource_research_run(engine::GAME& game, const std::vector<std::uint32_t>* cells) {
    ResourceLevels levels(campaign_of(game));
    const std::int32_t w = game.map_width();
    if (cells) {
        const auto stride = static_cast<std::uint32_t>(w);
        for (std::uint32_t c : *cells)
            levels.settle(static_cast<std::int32_t>(c % stride), static_cast<std::int32_t>(c / stride));
        return;
    }
    for_each_tile(game, [&](std::int32_t x, std::int32_t y) {
        // The records of a map lie apart: ask for those a few cells ahead.
        if (x + fetch_distance < w) {
            fetch_ahead(levels.resources().item_at(x + fetch_distance, y).get());
            fetch_ahead(levels.tiles().item_at(x + fetch_distance, y).get());
        }
        levels.settle(x, y);
    });
}

}  // namespace

void verify_integrity_of_resource_research_values(engine::GAME& game) {
    std::unique_ptr<engine::GAME::KeptWork>& kept = game.kept_work(&resource_research_key);
    if (auto* work = dynamic_cast<ResourceResearchWork*>(kept.get())) {
        std::optional<std::vector<std::uint32_t>> cells;
        try {
            cells = work->changed(game);
        } catch (...) {
            // The whole run meets the fault and reports it.
        }
        if (cells) {
            bool ran = false;
            try {
                resource_research_run(game, &*cells);
                work->done(game, &*cells);
                ran = true;
            } catch (...) {
            }
            if (ran) return;
        }
    }
    kept.reset();
    resource_research_run(game, nullptr);
    if (!ResourceResearchWork::followable(game)) return;
    auto work = std::make_unique<ResourceResearchWork>();
    try {
        work->done(game, nullptr);
        kept = std::move(work);
    } catch (...) {
    }
}

}  // namespace campaign_files
