#include "document/owner_controller.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "campaign_files/map_cells.hpp"
#include "model/records/country.hpp"
#include "model/deep.hpp"
#include "model/ids.hpp"
#include "model/records/map_object.hpp"
#include "model/type_info.hpp"
#include "render/sheet_layout.hpp"
#include "support/failure.hpp"

namespace document {

namespace {

using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;

bool same_position(const model::MAP_POSITION& a, const model::MAP_POSITION& b) {
    return a.x() == b.x() && a.y() == b.y();
}

using campaign_files::cells::as;

void add_when_empty(const model::Ref<PositionList>& list, const model::MAP_POSITION& p) {
    if (list && list->is_empty()) list->extend(model::MAP_POSITION::make(p.x(), p.y()));
}

}  // namespace

void set_owner_controller(model::CAMPAIGN& campaign, const PositionList& selection, std::int32_t owner,
                          std::int32_t controller) {
    const auto& tiles = campaign.tile_map();
    const auto& resources = campaign.resource_map();
    const auto& countries = campaign.country_array();
    if (!tiles) throw support::Failure("the campaign has no tile map");
    for (const model::Ref<model::MAP_POSITION>& p : selection.items()) {
        if (!p || !tiles->valid(p->x(), p->y())) throw support::Failure("a selected position lies off the map");
        auto* r = resources ? as<model::RESOURCE>(resources->item_at(p->x(), p->y()).get()) : nullptr;
        // The sea (0) has no country record to take a capital.
        if (r && r->id() == model::RESOURCE_ID_CONSTANTS::capital && countries && countries->valid_index(owner) &&
            countries->item(owner)) {
            model::COUNTRY& k = *countries->item(owner);
            const auto& capitals = k.capitals_list();
            if (capitals && !capitals->is_empty() && capitals->first() && !same_position(*capitals->first(), *p) &&
                render::sheets::resource_id_of_cell(r->index()) == model::RESOURCE_ID_CONSTANTS::capital)
                r->set_index(r->index() - secondary_capital_cell_offset);
            add_when_empty(capitals, *p);
            add_when_empty(k.industrial_centers_list(), *p);
            add_when_empty(k.supply_centers_list(), *p);
        }
        auto* tile = as<model::TILE>(tiles->item_at(p->x(), p->y()).get());
        if (!tile) throw support::Failure("a selected position holds no tile");
        tile->set_country_id(owner);
        tile->set_control_id(controller);
    }
}

void set_owner_controller(Document& document, const PositionList& selection, std::int32_t owner,
                          std::int32_t controller, bool three_d_units) {
    const model::Ref<model::CAMPAIGN> campaign = document.campaign();
    if (!campaign) return;
    document.begin_edit();
    set_owner_controller(*campaign, selection, owner, controller);
    // The tiles and capitals of the selection change in place, where the
    // journal cannot place them: the selection tells where they lie, so
    // that the views draw the part of the map that holds them. Anything
    // else the repairs change in place reaches the whole map.
    struct Held {
        const model::Object* object;
        Placed placed;
        // The object lies on another cell of the selection too: it stands
        // for neither.
        bool shared = false;
    };
    // In the order the assignment touches them: each position's capital,
    // then its tile.
    std::vector<Held> held;
    held.reserve(2 * static_cast<std::size_t>(selection.count()));
    const auto& tiles = campaign->tile_map();
    const auto& resources = campaign->resource_map();
    for (const model::Ref<model::MAP_POSITION>& p : selection.items()) {
        const Change::Tile at{p->x(), p->y()};
        if (resources && resources->valid(at.x, at.y))
            if (const model::Object* r = resources->item_at(at.x, at.y).get())
                held.push_back({r, {EditLayer::resource, at}});
        held.push_back({tiles->item_at(at.x, at.y).get(), {EditLayer::tile, at}});
    }
    struct ByObject {
        const model::Object* object;
        std::uint32_t at;  // in `held`
    };
    std::vector<ByObject> by_object(held.size());
    for (std::size_t i = 0; i < held.size(); ++i) by_object[i] = {held[i].object, static_cast<std::uint32_t>(i)};
    const auto less = [](const ByObject& a, const ByObject& b) { return std::less<>()(a.object, b.object); };
    std::sort(by_object.begin(), by_object.end(), less);
    for (std::size_t i = 0; i < by_object.size();) {
        std::size_t j = i + 1;
        while (j < by_object.size() && by_object[j].object == by_object[i].object) ++j;
        if (j > i + 1)
            for (std::size_t k = i; k < j; ++k) held[by_object[k].at].shared = true;
        i = j;
    }
    // A tile record of a campaign that shares them may stand at cells
    // beyond the selection too: it stands for none of them.
    const bool tiles_shared = document.tile_records_shared();
    const auto answer = [&](std::size_t i) {
        const bool elsewhere = tiles_shared && held[i].placed.layer == EditLayer::tile;
        return held[i].shared || elsewhere ? std::nullopt : std::optional<Placed>(held[i].placed);
    };
    // The journal tells the touches in the order they came, which is the
    // order of `held` with other places between and with untouched entries
    // left out: the entries after the last one found are tried first, a
    // search is the fallback. Each tile is touched twice in a row (owner,
    // controller): the last answer is kept.
    const CountryLists country_lists(*campaign);
    std::size_t next = 0;
    const model::Object* last = nullptr;
    std::optional<Placed> last_placed;
    document.step_edit({campaign_files::EditKind::owner_controller, three_d_units},
                       [&](const model::Object* holder) -> std::optional<Placed> {
                           if (holder == last && last) return last_placed;
                           last = holder;
                           for (std::size_t i = next; i < held.size() && i < next + 2; ++i)
                               if (held[i].object == holder) {
                                   next = i + 1;
                                   return last_placed = answer(i);
                               }
                           const auto it = std::lower_bound(by_object.begin(), by_object.end(),
                                                            ByObject{holder, 0}, less);
                           // The countries' lists the unit map's repairs
                           // rewrite when a tile changes hands.
                           if (it == by_object.end() || it->object != holder)
                               return last_placed = country_lists(holder);
                           // Tiles that kept their owner and controller were
                           // not touched: the order goes on after this one.
                           next = it->at + 1;
                           return last_placed = answer(it->at);
                       });
}

}  // namespace document
