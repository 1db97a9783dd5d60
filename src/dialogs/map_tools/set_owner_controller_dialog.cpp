#include "dialogs/map_tools/set_owner_controller_dialog.hpp"

#include <vector>

#include "model/records/country.hpp"
#include "platform/codes.hpp"
#include "model/ids.hpp"
#include "model/journal.hpp"
#include "model/records/map_object.hpp"
#include "support/failure.hpp"
#include "texts/localized_id_names.hpp"

namespace dialogs {

using namespace platform;

namespace {

constexpr std::int32_t neutral_country = 7;

const model::COUNTRY& country_of(const model::CAMPAIGN& campaign, std::int32_t id) {
    const auto& countries = campaign.country_array();
    if (!countries || !countries->valid_index(id) || !countries->item(id))
        throw support::Failure("the campaign holds no country " + std::to_string(id));
    return *countries->item(id);
}

bool mobilised(const model::COUNTRY& c) { return c.mobilization() == 100; }

// The event scripts that read tile owners and controllers: partisan,
// resource, surrender_1 and territory, in the order they are reset.
constexpr std::int32_t owner_event_scripts[] = {6, 1, 9, 7};

// The tiles of the selection as the assignment finds them. A tile still on
// its cell whose owner or controller now differs from the mark's proves the
// tile map changed, without the walk of the whole map that the comparison
// needs to find every tile that may have changed (which stays the answer
// when no selected tile did).
class SelectedTiles {
public:
    SelectedTiles(const model::CAMPAIGN& campaign, const model::LINKED_LIST<model::Ref<model::MAP_POSITION>>* list) {
        const auto& tiles = campaign.tile_map();
        map_ = tiles.get();
        if (!tiles || !list) return;
        held_.reserve(static_cast<std::size_t>(list->count()));
        for (const model::Ref<model::MAP_POSITION>& p : list->items())
            if (p && tiles->valid(p->x(), p->y()))
                if (const auto* tile = dynamic_cast<const model::TILE*>(tiles->item_at(p->x(), p->y()).get()))
                    held_.push_back({tile, p->x(), p->y()});
    }

    bool changed(const model::CAMPAIGN& campaign, model::JournalMark& mark) const {
        const auto& tiles = campaign.tile_map();
        if (tiles.get() != map_) return false;
        for (const Held& h : held_)
            if (tiles->item_at(h.x, h.y).get() == h.tile &&
                (mark.changed(*h.tile, "country_id") || mark.changed(*h.tile, "control_id")))
                return true;
        return false;
    }

private:
    struct Held {
        // Held by the map while the selection lies on it.
        const model::TILE* tile;
        std::int32_t x, y;
    };
    const model::Object* map_ = nullptr;
    std::vector<Held> held_;
};

}  // namespace

DialogTemplate SET_OWNER_CONTROLLER_DIALOG::dialog_template_111() {
    return form_template(template_id, "Set Owner/Occupier", 310, 137,
                         {group_box(3801, "Set Owner", 12, 8, 108, 120),
                          group_box(3802, "Set Occupier", 132, 8, 108, 120),
                          list_box(3803, 24, 20, 84, 100, control_style::vertical_scroll | control_style::border),
                          list_box(3804, 144, 20, 84, 100, control_style::vertical_scroll | control_style::border),
                          push_button(1, "OK", 252, 13, 50, 14, control_style::default_button),
                          push_button(2, "Cancel", 252, 30, 50, 14)});
}

SET_OWNER_CONTROLLER_DIALOG::SET_OWNER_CONTROLLER_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context,
                 {dialog_template_111(),
                  "set_owner_controller_dialog",
                  "#SET_OWNER_CONTROLLER=",
                  {{3801, "#SET_OWNER_CONTROLLER_TEXT_1="},
                   {3802, "#SET_OWNER_CONTROLLER_TEXT_2="},
                   {1, "#OK="},
                   {2, "#CANCEL="}}}) {
    on_notify(3803, [this](int) { owner_chosen(); });
    // Without an owner row, the first owner is chosen for the user.
    add_rule({[this] { return set_owner_controller_list1.selection() >= 0; }, "#SET_OWNER_CONTROLLER_WARNING=", 0,
              [this] {
                  set_owner_controller_list1.set_selection(0);
                  notify(set_owner_controller_list1, notification::list_selection_change);
              }});
    // An owner that no country could occupy leaves no controller to give.
    add_rule({[this] { return !occupier_data_list_.empty(); }, "#SET_OWNER_CONTROLLER_WARNING=", 3803, {}});
}

std::string SET_OWNER_CONTROLLER_DIALOG::country_name(std::int32_t id) const {
    return text(texts::country_name_keys.at(static_cast<std::size_t>(id)));
}

void SET_OWNER_CONTROLLER_DIALOG::set_owner_list() {
    owner_ids_.fill(set_owner_controller_list1, [this](std::int32_t id) { return country_name(id); });
}

IdList SET_OWNER_CONTROLLER_DIALOG::occupier_ids(const model::CAMPAIGN& campaign, const engine::GAME& game,
                                                 std::int32_t owner) {
    IdList offered;
    if (!model::valid_major_id(owner) && !model::valid_minor_id(owner)) {
        offered.add(neutral_country);
        return offered;
    }
    const model::COUNTRY& o = country_of(campaign, owner);
    const std::int32_t occupier = o.occupier_id();
    const bool surrendered = o.surrendered();
    // Q, the owner's occupier, matters only to an annexed minor.
    // No country stands for an occupier id of 0 (or one out of range): it
    // occupies nothing and is at war with no one.
    const bool occupier_valid = campaign.country_array() && campaign.country_array()->valid_index(occupier) &&
                                campaign.country_array()->item(occupier);
    const model::COUNTRY* q =
        model::valid_minor_id(owner) && o.annexed() && occupier_valid ? &country_of(campaign, occupier) : nullptr;
    auto occupier_at_war = [&](std::int32_t i) { return occupier_valid && game.countries_at_war(occupier, i); };
    const std::int32_t last = model::valid_major_id(owner) ? 6 : 7;
    for (std::int32_t i = 1; i <= last; ++i) {
        const model::COUNTRY& k = country_of(campaign, i);
        const bool same_side = o.alignment() == k.alignment();
        bool offer =
            (surrendered && !k.surrendered() && same_side && occupier_at_war(i)) ||          // 1
            (surrendered && !k.surrendered() && !same_side && occupier == i) ||                              // 2
            (!surrendered && mobilised(o) && !same_side && !k.surrendered() && game.countries_at_war(owner, i));  // 3
        if (model::valid_major_id(owner)) {
            offer = offer || (!surrendered && o.parent_id() == i);  // 4
        } else {
            offer = offer || (!surrendered && mobilised(o) && o.parent_id() == i);  // 5
            if (q) {
                offer = offer || (!mobilised(*q) && occupier == i) ||  // 6
                        (mobilised(*q) && q->surrendered() && q->alignment() == k.alignment() && !k.surrendered() &&
                         mobilised(k)) ||                                                                   // 7
                        (mobilised(*q) && q->alignment() != k.alignment() && occupier_at_war(i)) ||  // 8
                        (mobilised(*q) && !q->surrendered() && occupier == i);                              // 9
            }
            offer = offer || (!surrendered && !o.annexed() && !mobilised(o) && i == neutral_country);  // 10
        }
        if (offer) offered.add(i);
    }
    return offered;
}

void SET_OWNER_CONTROLLER_DIALOG::set_occupier_list() {
    occupier_data_list_ = occupier_ids(*campaign(), game(), current_country_);
    occupier_data_list_.fill(set_owner_controller_list2, [this](std::int32_t id) { return country_name(id); });
}

void SET_OWNER_CONTROLLER_DIALOG::owner_chosen() {
    // Any notification of the owner list, even on the row already chosen,
    // builds the occupier list anew and proposes its first row.
    const std::optional<std::int32_t> owner = owner_ids_.id_of(set_owner_controller_list1.selection());
    if (!owner) return;
    current_country_ = *owner;
    set_occupier_list();
    set_owner_controller_list2.set_selection(0);
}

void SET_OWNER_CONTROLLER_DIALOG::fill() {
    set_owner_list();
    // The first selected tile proposes the rows. With no selected tile on
    // the map there is nothing to assign: the dialog says so and closes,
    // changing nothing.
    const auto positions = context().map.selection_list();
    const auto& tiles = *campaign()->tile_map();
    const model::TILE* tile = nullptr;
    if (positions && !positions->is_empty()) {
        const model::MAP_POSITION& p = *positions->first();
        if (tiles.valid(p.x(), p.y())) tile = dynamic_cast<const model::TILE*>(tiles.item_at(p.x(), p.y()).get());
    }
    if (!tile) {
        warn_with("No selected tile lies on the map of " + std::to_string(tiles.width()) + " by " +
                  std::to_string(tiles.height()) + " tiles: select the tiles again");
        terminate(platform::answer::cancel);
        return;
    }
    const std::int32_t owner = tile->country_id();
    if (model::valid_major_id(owner) || model::valid_minor_id(owner)) {
        set_owner_controller_list1.set_selection(owner_ids_.row_of(owner));
        notify(set_owner_controller_list1, notification::list_selection_change);
    } else {
        current_country_ = 0;
        set_occupier_list();
    }
    // The tile's controller when it is offered; no row otherwise.
    set_owner_controller_list2.set_selection(occupier_data_list_.row_of(tile->control_id()));
}

void SET_OWNER_CONTROLLER_DIALOG::apply() {
    change_cursor_to_wait();
    const std::int32_t controller = occupier_data_list_.id_of(set_owner_controller_list2.selection())
                                        .value_or(occupier_data_list_.ids().front());
    // Whether the tiles changed is the journal's answer: what the
    // assignment touched is compared with what it held before.
    const model::Ref<model::CAMPAIGN> campaign = this->campaign();
    const SelectedTiles selected(*campaign, context().map.selection_list());
    model::JournalMark before = model::JournalMark::open(*campaign);
    context().edits.set_owner_controller(current_country_, controller);
    if (selected.changed(*campaign, before) || before.changed(*campaign->tile_map())) {
        const auto& stamps = campaign->event_script_stamp_array();
        for (std::int32_t kind : owner_event_scripts) stamps->put(0, kind);
    }
    change_cursor_to_default();
}

}  // namespace dialogs
