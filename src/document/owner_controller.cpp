#include "document/owner_controller.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "model/records/country.hpp"
#include "model/deep.hpp"
#include "model/ids.hpp"
#include "model/records/map_object.hpp"
#include "render/sheet_layout.hpp"
#include "support/failure.hpp"

namespace document {

namespace {

using PositionList = model::LINKED_LIST<model::Ref<model::MAP_POSITION>>;

bool same_position(const model::MAP_POSITION& a, const model::MAP_POSITION& b) {
    return a.x() == b.x() && a.y() == b.y();
}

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
        auto* r = resources ? dynamic_cast<model::RESOURCE*>(resources->item_at(p->x(), p->y()).get()) : nullptr;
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
        auto* tile = dynamic_cast<model::TILE*>(tiles->item_at(p->x(), p->y()).get());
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
    };
    std::vector<Held> held;
    const auto& tiles = campaign->tile_map();
    const auto& resources = campaign->resource_map();
    for (const model::Ref<model::MAP_POSITION>& p : selection.items()) {
        const Change::Tile at{p->x(), p->y()};
        held.push_back({tiles->item_at(at.x, at.y).get(), {EditLayer::tile, at}});
        if (resources && resources->valid(at.x, at.y))
            if (const model::Object* r = resources->item_at(at.x, at.y).get())
                held.push_back({r, {EditLayer::resource, at}});
    }
    const auto by_object = [](const Held& a, const Held& b) { return std::less<>()(a.object, b.object); };
    std::sort(held.begin(), held.end(), by_object);
    // An object on two cells of the selection stands for neither.
    std::vector<Held> once;
    once.reserve(held.size());
    for (std::size_t i = 0; i < held.size();) {
        std::size_t j = i + 1;
        while (j < held.size() && held[j].object == held[i].object) ++j;
        if (j == i + 1) once.push_back(held[i]);
        i = j;
    }
    // Each tile is touched twice in a row (owner, controller): the last
    // answer is kept.
    const model::Object* last = nullptr;
    std::optional<Placed> last_placed;
    document.step_edit({campaign_files::EditKind::owner_controller, three_d_units},
                       [&](const model::Object* holder) -> std::optional<Placed> {
                           if (holder == last && last) return last_placed;
                           const auto it = std::lower_bound(
                               once.begin(), once.end(), holder,
                               [](const Held& h, const model::Object* o) { return std::less<>()(h.object, o); });
                           last = holder;
                           last_placed = it == once.end() || it->object != holder ? std::nullopt
                                                                                   : std::optional<Placed>(it->placed);
                           return last_placed;
                       });
}

}  // namespace document
