/*
 * Renames the object of the checked edit layer at each selected position. `fill` proposes the
 * current name only when exactly one position is selected. `prepare_ok` cleans the typed text into
 * `new_name_`. The rule added in the constructor then checks that name against every unit of the
 * selection, and `apply` writes it. Units whose id `model::transport_type` marks keep their names
 * throughout. A unit's rename first passes through `keep_unit_name_lists` with its old name, so
 * its country's name lists follow the change.
 */
#include "dialogs/map_tools/rename_dialog.hpp"

#include "dialogs/production/unit_name_lists.hpp"
#include "model/records/country.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "model/unit_rules.hpp"
#include "support/text.hpp"
#include "texts/command_ids.hpp"

namespace dialogs {

using namespace platform;

namespace {

// Units whose id `model::transport_type` marks keep their names and are skipped by the check and
// by `apply`.
bool keeps_its_name(const model::UNIT& unit) { return model::transport_type(unit.id()); }

}  // namespace

DialogTemplate RENAME_DIALOG::dialog_template_119() {
    return form_template(template_id, "Rename", 186, 50,
                         {edit_box(2101, 10, 10, 110, 12, control_style::border),
                          push_button(1, "OK", 128, 8, 50, 14, control_style::default_button),
                          push_button(2, "Cancel", 128, 26, 50, 14)});
}

// The template's ids map to the controls declared in the class: 2101 the name box, 1 OK and 2
// Cancel.
RENAME_DIALOG::RENAME_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context, {dialog_template_119(), "rename_dialog", "#RENAME=", {{1, "#OK="}, {2, "#CANCEL="}}}) {
    // A unit's name may not be one its country already gives another unit
    // of its type; the box then shows the unit's own name again.
    add_rule({[this] { return every_unit_accepts(); }, "#PROPERTIES_WARNING=", 2101, [this] {
                  // On refusal, the box gets back the name of the first selected unit that
                  // refuses; then all its text is selected and it takes focus.
                  const auto positions = this->context().map.selection_list();
                  for (const auto& p : positions->items())
                      if (auto* unit = dynamic_cast<model::UNIT*>(named_object(p->x(), p->y()).get()))
                          if (!keeps_its_name(*unit) && !name_accepted(*unit)) {
                              rename_edit1.set_text(unit->name());
                              break;
                          }
                  rename_edit1.select_all();
                  rename_edit1.set_focus();
              }});
}

// Only the first checked layer is read, in the order river, terrain, resource, unit. An object of
// the wrong kind there gives null.
model::Ref<model::GAME_OBJECT> RENAME_DIALOG::named_object(std::int32_t x, std::int32_t y) const {
    namespace c = texts::command;
    const model::Ref<model::CAMPAIGN> campaign = this->campaign();
    MenuChecks& menus = context().menus;
    auto at = [&](const model::Ref<model::MAP<model::Ref<model::GAME_OBJECT>>>& map) -> model::Ref<model::GAME_OBJECT> {
        if (!map || !map->valid(x, y)) return {};
        return map->item_at(x, y);
    };
    model::Ref<model::GAME_OBJECT> o;
    if (menus.is_checked(c::edit_river_layer)) {
        o = at(campaign->river_map());
        if (!dynamic_cast<model::TERRAIN*>(o.get())) o = {};
    } else if (menus.is_checked(c::edit_terrain_layer)) {
        o = at(campaign->terrain_map());
        if (!dynamic_cast<model::TERRAIN*>(o.get())) o = {};
    } else if (menus.is_checked(c::edit_resource_layer)) {
        o = at(campaign->resource_map());
        if (!dynamic_cast<model::RESOURCE*>(o.get())) o = {};
    } else if (menus.is_checked(c::edit_unit_layer)) {
        o = at(campaign->unit_map());
        if (!dynamic_cast<model::UNIT*>(o.get())) o = {};
    }
    return o;
}

void RENAME_DIALOG::fill() {
    const auto positions = context().map.selection_list();
    // A name is proposed only for a single selected position.
    if (positions && positions->count() == 1) {
        const model::Ref<model::MAP_POSITION>& p = positions->first();
        const model::Ref<model::GAME_OBJECT> o = named_object(p->x(), p->y());
        if (auto* unit = dynamic_cast<model::UNIT*>(o.get())) {
            rename_edit1.set_text(unit->name());
            // A transport's name is shown but its box is disabled.
            if (keeps_its_name(*unit)) rename_edit1.enable(false);
        } else if (auto* named = dynamic_cast<model::TERRAIN*>(o.get())) {
            rename_edit1.set_text(named->name());
        }
    }
    // Limits typing to `name_length` characters.
    rename_edit1.limit_text(name_length);
    if (!rename_edit1.text().empty()) rename_edit1.select_all();
    rename_edit1.set_focus();
}

void RENAME_DIALOG::prepare_ok() {
    std::string typed = rename_edit1.text();
    new_name_ = cleaned_unit_name(std::move(typed));
    rename_edit1.set_text(new_name_);
}

bool RENAME_DIALOG::name_accepted(const model::UNIT& unit) const {
    return unit_name_accepted(game(), unit, new_name_);
}

// No selection passes. Transports and positions without a unit are not checked.
bool RENAME_DIALOG::every_unit_accepts() const {
    const auto positions = context().map.selection_list();
    if (!positions) return true;
    for (const auto& p : positions->items())
        if (auto* unit = dynamic_cast<model::UNIT*>(named_object(p->x(), p->y()).get()))
            if (!keeps_its_name(*unit) && !name_accepted(*unit)) return false;
    return true;
}

void RENAME_DIALOG::apply() {
    const auto positions = context().map.selection_list();
    if (!positions) return;
    const model::Ref<model::CAMPAIGN> campaign = this->campaign();
    // Each selected position is renamed in turn; a transport is skipped.
    for (const auto& p : positions->items()) {
        const model::Ref<model::GAME_OBJECT> o = named_object(p->x(), p->y());
        if (auto* unit = dynamic_cast<model::UNIT*>(o.get())) {
            if (keeps_its_name(*unit)) continue;
            // The old name is taken before `set_name`, so `keep_unit_name_lists` can replace it.
            const std::string old_name = unit->name();
            const model::Ref<model::COUNTRY>& country = campaign->country_array()->item(unit->country_id());
            // Throws when the unit's country slot is empty.
            if (!country) throw support::Failure("a unit of a country the campaign does not hold");
            keep_unit_name_lists(game(), *country, *unit, old_name, new_name_);
            unit->set_name(new_name_);
        } else if (auto* named = dynamic_cast<model::TERRAIN*>(o.get())) {
            named->set_name(new_name_);
        }
    }
}

}  // namespace dialogs
