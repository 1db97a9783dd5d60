#include "campaign_files/country_occupier.hpp"

#include <algorithm>
#include <array>

#include "campaign_files/map_cells.hpp"
#include "campaign_files/unit_map_integrity.hpp"
#include "model/records/map_object.hpp"

namespace campaign_files {

namespace {

using model::COUNTRY;
using model::RESOURCE;
using model::TILE;
using ObjectMap = model::MAP<model::Ref<model::GAME_OBJECT>>;

constexpr std::int32_t city = 4;
constexpr std::int32_t neutral_country = 7;

bool major(std::int32_t id) { return id >= 1 && id <= 6; }

// Step 1: an annexed country's first capital becomes a city and its three
// centre lists are emptied. With no resource at that position (a file or an
// imported part out of step) only the lists are emptied.
void demote_capital(model::CAMPAIGN& campaign, COUNTRY& country) {
    if (!country.annexed() || !country.capitals_list() || country.capitals_list()->is_empty()) return;
    if (const model::MAP_POSITION* p = country.capitals_list()->first().get()) {
        const ObjectMap* resources = campaign.resource_map().get();
        if (resources && resources->valid(p->x(), p->y()))
            if (RESOURCE* resource = cells::as<RESOURCE>(resources->item_at(p->x(), p->y())))
                if (resource->id() != city) resource->set_id(city);
    }
    for (const auto* list : {&country.capitals_list(), &country.industrial_centers_list(),
                             &country.supply_centers_list()})
        if (*list && !(*list)->is_empty()) (*list)->wipe_out();
}

// Who controls a tile, worked out for the listed countries one after the
// other. Each tile's controller depends only on its owner, its controller
// and the countries, so the map is walked once and each tile goes through
// the list positions that concern it, in list order: those of its owner, of
// its current controller and of its owner's annexer.
class ControlRules {
public:
    ControlRules(engine::GAME& game, const cells::Countries& countries, const std::vector<std::int32_t>& ids,
                 bool keep_enemy_control)
        : game_(game), countries_(countries), ids_(ids), keep_(keep_enemy_control) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (countries(ids[i])) positions_[static_cast<std::size_t>(ids[i])].push_back(static_cast<std::int32_t>(i));
        at_war_.fill(-1);
    }

    // The controller of a tile of owner `o` that `control` controls now,
    // after the whole list.
    std::int32_t controller(std::int32_t o, std::int32_t control) {
        const COUNTRY* w = countries_(o);
        if (!w) return control;
        const std::int32_t annexer = w->annexed() && countries_(w->occupier_id()) ? w->occupier_id() : 0;
        std::int32_t cur = control;
        std::int32_t from = 0;
        for (;;) {
            std::int32_t q = next(o, from);
            if (cur != o && revertible(cur)) q = std::min(q, next(cur, from));
            if (annexer != 0) q = std::min(q, next(annexer, from));
            if (q == end) break;
            const std::int32_t n = ids_[static_cast<std::size_t>(q)];
            const COUNTRY& listed = *countries_(n);
            if (n == o)
                cur = owners_controller(listed, n, cur);
            else if (n == cur && revertible(cur))
                cur = reverted_controller(*w, o);
            if (n == annexer) cur = annexers_controller(listed, n, cur);
            from = q + 1;
        }
        return cur;
    }

private:
    static constexpr std::int32_t end = 0x7FFFFFFF;

    // The first position from `from` on where the country stands in the list.
    std::int32_t next(std::int32_t id, std::int32_t from) const {
        if (id < 0 || id > 65) return end;
        const std::vector<std::int32_t>& at = positions_[static_cast<std::size_t>(id)];
        auto it = std::lower_bound(at.begin(), at.end(), from);
        return it == at.end() ? end : *it;
    }
    // A listed country gives back the tiles it controls of others when it
    // has surrendered or is not fully mobilised.
    bool revertible(std::int32_t id) const {
        const COUNTRY* c = countries_(id);
        return c && (c->surrendered() || !cells::fully_mobilized(*c));
    }
    bool at_war(std::int32_t a, std::int32_t b) {
        std::int8_t& known = at_war_[static_cast<std::size_t>(a * 66 + b)];
        if (known < 0) known = game_.countries_at_war(a, b) ? 1 : 0;
        return known == 1;
    }
    // The tile's present controller keeps it against `x`.
    bool kept_against(std::int32_t cur, std::int32_t x) {
        if (!keep_) return false;
        const COUNTRY* k = countries_(cur);
        const COUNTRY* against = countries_(x);
        return k && against && cells::fully_mobilized(*k) && !k->surrendered() && !k->annexed() &&
               k->alignment() != against->alignment() && at_war(cur, x);
    }
    std::int32_t kept_or(std::int32_t cur, std::int32_t target, std::int32_t against) {
        return kept_against(cur, against) ? cur : target;
    }
    std::int32_t owners_controller(const COUNTRY& n_country, std::int32_t n, std::int32_t cur) {
        const std::int32_t occupier = n_country.occupier_id();
        if (occupier == 0) {
            if (cells::fully_mobilized(n_country)) return kept_or(cur, n_country.parent_id(), n);
            return major(n) ? n_country.parent_id() : neutral_country;
        }
        const COUNTRY* o = countries_(occupier);
        if (!n_country.annexed() || !o || !o->surrendered()) return kept_or(cur, occupier, occupier);
        return kept_or(cur, o->occupier_id(), o->occupier_id());
    }
    std::int32_t reverted_controller(const COUNTRY& w, std::int32_t w_id) const {
        const std::int32_t occupier = w.occupier_id();
        if (occupier == 0) return major(w_id) || cells::fully_mobilized(w) ? w.parent_id() : neutral_country;
        const COUNTRY* o = countries_(occupier);
        if (!w.annexed() || !o || !o->surrendered()) return occupier;
        return o->occupier_id();
    }
    std::int32_t annexers_controller(const COUNTRY& n_country, std::int32_t n, std::int32_t cur) {
        if (!n_country.surrendered()) return kept_or(cur, n, n);
        return kept_or(cur, n_country.occupier_id(), n_country.occupier_id());
    }

    engine::GAME& game_;
    const cells::Countries& countries_;
    const std::vector<std::int32_t>& ids_;
    bool keep_;
    std::array<std::vector<std::int32_t>, 66> positions_;
    std::array<std::int8_t, 66 * 66> at_war_{};
};

}  // namespace

void update_country_occupier(engine::GAME& game, std::int32_t map_width, std::int32_t map_height,
                             const std::vector<std::int32_t>& country_ids, bool keep_enemy_control) {
    model::CAMPAIGN& campaign = *game.campaign();
    const cells::Countries countries(campaign);
    // Step 1 touches neither owners nor controllers, so all of it may come
    // first.
    for (std::int32_t id : country_ids)
        if (COUNTRY* c = countries(id)) demote_capital(campaign, *c);
    if (const ObjectMap* tiles = campaign.tile_map().get()) {
        ControlRules rules(game, countries, country_ids, keep_enemy_control);
        const cells::Extent<ObjectMap> extent(tiles, map_width, map_height);
        const auto& items = tiles->items();
        for (std::int32_t y = 0; y < extent.height; ++y)
            for (std::int32_t x = 0; x < extent.width; ++x) {
                TILE* tile = cells::as<TILE>(items[static_cast<std::size_t>(y) * tiles->width() + x]);
                if (!tile) continue;
                const std::int32_t control = rules.controller(tile->country_id(), tile->control_id());
                if (control != tile->control_id()) tile->set_control_id(control);
            }
    }
    verify_integrity_of_unit_map(game, map_width, map_height);
}

void verify_integrity_of_tile_map(engine::GAME& game, std::int32_t map_width, std::int32_t map_height) {
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 1; id <= 65; ++id)
        if (id != neutral_country) ids.push_back(id);
    update_country_occupier(game, map_width, map_height, ids, true);
}

}  // namespace campaign_files
