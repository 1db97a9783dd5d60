#include "document/owner_controller.hpp"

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
    // Owners change on the whole selection, and the repairs after them reach
    // further: the whole map and the mini map are drawn again.
    document.step_edit({campaign_files::EditKind::owner_controller, three_d_units},
                       Change::anywhere(EditLayer::tile));
}

}  // namespace document
