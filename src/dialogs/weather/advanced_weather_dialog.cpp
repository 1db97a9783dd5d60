/*
 * Lets the user pick a master weather zone and move zones between its available list and its
 * adjacent list, writing each Add and Remove into the master zone's adjacent_zone_list at once.
 * Zones are numbered from 1 by their place in the campaign's weather zone list. zone_ids_ maps
 * master-list rows to those numbers, master_list_ maps available rows to them, and
 * adjacent_entries_ maps adjacent rows to link positions. The master list is filled first, because
 * its selected row decides what the other two lists show; every master change, Add and Remove
 * rebuilds both of those lists from the links.
 */
#include "dialogs/weather/advanced_weather_dialog.hpp"

#include <algorithm>

#include "dialogs/weather/weather_zone_dialog.hpp"
#include "platform/buttons.hpp"
#include "platform/list_box.hpp"
#include "platform/static_controls.hpp"

namespace dialogs {

using namespace platform;

DialogTemplate ADVANCED_WEATHER_DIALOG::dialog_template_144() {
    // The two right-hand lists allow multiple selection so that Add and Remove act on every
    // selected row; the master list keeps single selection because one master drives the other
    // lists.
    const std::uint32_t list_style = control_style::vertical_scroll | control_style::border;
    return form_template(
        template_id, "Advanced Weather Data", 385, 175,
        {group_box(4502, "Master Zone List", 7, 7, 100, 142),
         list_box(zone_list_id, 14, 20, 86, 122, list_style),
         group_box(4503, "Available Zones", 114, 7, 100, 142),
         list_box(available_list_id, 121, 20, 86, 122, list_style | control_style::multiple_selection),
         push_button(add_id, "Add", 221, 56, 50, 14),
         push_button(remove_id, "Remove", 221, 76, 50, 14),
         group_box(4504, "Adjacent Zones", 278, 7, 100, 142),
         list_box(adjacent_list_id, 285, 20, 86, 122, list_style | control_style::multiple_selection),
         push_button(1, "OK", 328, 154, 50, 14, control_style::default_button)});
}

namespace {

FormDescription advanced_weather_form() {
    FormDescription f;
    f.dialog_template = ADVANCED_WEATHER_DIALOG::dialog_template_144();
    f.class_name = "advanced_weather_dialog";
    f.caption_key = "#ADVANCED_WEATHER=";
    f.labels = {{4502, "#ADVANCED_WEATHER_TEXT_1="},
                {4503, "#ADVANCED_WEATHER_TEXT_2="},
                {4504, "#ADVANCED_WEATHER_TEXT_3="},
                {ADVANCED_WEATHER_DIALOG::add_id, "#ADVANCED_WEATHER_TEXT_4="},
                {ADVANCED_WEATHER_DIALOG::remove_id, "#ADVANCED_WEATHER_TEXT_5="},
                {1, "#OK="}};
    return f;
}

}  // namespace

ADVANCED_WEATHER_DIALOG::ADVANCED_WEATHER_DIALOG(Window* parent, DialogContext& context)
    : DialogForm(parent, context, advanced_weather_form()), parent_window_(dynamic_cast<WEATHER_ZONE_DIALOG*>(parent)) {
    guarded("make", [&] {
        // A new master leaves the link data untouched and only rebuilds the two lists that depend
        // on it.
        on_notify(zone_list_id, [this](int) {
            set_master_list();
            set_adjacent_list();
        });
        on_notify(add_id, [this](int) { add(); });
        on_notify(remove_id, [this](int) { remove(); });
    });
}

std::int32_t ADVANCED_WEATHER_DIALOG::zone_count() {
    const auto& zones = campaign()->weather_zone_list();
    // A campaign without a weather zone list counts as zero zones, which makes every fill and
    // command below return early.
    return zones ? zones->count() : 0;
}

std::int32_t ADVANCED_WEATHER_DIALOG::master_number() {
    // Zone numbers are the ids stored per row, so row 0 is zone 1; no selection or an unknown row
    // gives 0, which master_links rejects.
    return zone_ids_.id_of(zone_list_.selection()).value_or(0);
}

model::LINKED_LIST<std::int32_t>* ADVANCED_WEATHER_DIALOG::master_links() {
    const std::int32_t m = master_number();
    // i_th counts from 1, so 0 (no master) and numbers past the list give null instead of reaching
    // the list.
    if (m < 1 || m > zone_count()) return nullptr;
    const model::Ref<model::WEATHER>& zone = campaign()->weather_zone_list()->i_th(m);
    return zone ? zone->adjacent_zone_list().get() : nullptr;
}

std::string ADVANCED_WEATHER_DIALOG::zone_name(std::int32_t zone) {
    // A link pointing past the end of the list is shown as its bare number; a null record inside
    // the range gets an empty name.
    if (zone < 1 || zone > zone_count()) return std::to_string(zone);
    const model::Ref<model::WEATHER>& record = campaign()->weather_zone_list()->i_th(zone);
    return record ? record->name() : std::string();
}

void ADVANCED_WEATHER_DIALOG::before_fields() { master_list_.clear(); }

void ADVANCED_WEATHER_DIALOG::fill() {
    // The order matters: set_zone_list selects row 0, and that row is the master the next two
    // calls read.
    set_zone_list();
    set_master_list();
    set_adjacent_list();
}

void ADVANCED_WEATHER_DIALOG::set_zone_list() {
    guarded("set_zone_list", [&] {
        zone_ids_.clear();
        for (std::int32_t n = 1; n <= zone_count(); ++n) zone_ids_.add(n);
        auto& list = zone_list_;
        zone_ids_.fill(list, [this](std::int32_t n) { return std::to_string(n) + ": " + zone_name(n); });
        list.set_selection(0);
    });
}

void ADVANCED_WEATHER_DIALOG::set_master_list() {
    guarded("set_master_list", [&] {
        if (zone_count() < 1) return;
        master_list_.clear();
        const std::int32_t m = master_number();
        const model::LINKED_LIST<std::int32_t>* links = master_links();
        for (std::int32_t i = 1; i <= zone_count(); ++i) {
            // A zone is available when it is neither linked to the master already nor the master
            // itself. Example: four zones, master 2 with links {3}: the rows show zones 1 and 4,
            // and master_list_ holds 1 and 4 so Add can turn rows back into zones. With no master,
            // m is 0 and links is null, so every zone is listed.
            const bool linked = links && std::find(links->items().begin(), links->items().end(), i) != links->items().end();
            if (!linked && i != m) master_list_.add(i);
        }
        master_list_.fill(available_list_, [this](std::int32_t i) { return zone_name(i); });
    });
}

void ADVANCED_WEATHER_DIALOG::set_adjacent_list() {
    guarded("set_adjacent_list", [&] {
        if (zone_count() < 1) return;
        auto& list = adjacent_list_;
        list.reset_content();
        adjacent_entries_.clear();
        const model::LINKED_LIST<std::int32_t>* links = master_links();
        if (!links) return;
        // Rows follow link order and each one remembers its position p, so a duplicate link or one
        // past the zone list still maps to exactly one entry for Remove.
        for (std::int32_t p = 1; p <= links->count(); ++p) {
            list.insert(list.count(), zone_name(links->i_th(p)));
            adjacent_entries_.push_back(p);
        }
    });
}

void ADVANCED_WEATHER_DIALOG::add() {
    if (zone_count() < 1) return;
    // Each selected available row is turned back into its zone number and appended to the master's
    // links; the available list leaves out linked zones, so one showing of it cannot add a zone
    // twice. Without a master nothing is added, but both lists are still rebuilt.
    if (model::LINKED_LIST<std::int32_t>* links = master_links())
        for (int row : available_list_.selected_positions())
            if (const std::optional<std::int32_t> zone = master_list_.id_of(row)) links->extend(*zone);
    set_master_list();
    set_adjacent_list();
}

void ADVANCED_WEATHER_DIALOG::remove() {
    if (zone_count() < 1) return;
    if (model::LINKED_LIST<std::int32_t>* links = master_links()) {
        std::vector<std::int32_t> positions;
        // Rows become link positions through adjacent_entries_, and any row the entries do not
        // cover is dropped. Example: rows 0 and 2 over links at positions 1 and 3 give {1, 3},
        // removed as 3 and then 1.
        for (int row : adjacent_list_.selected_positions())
            if (row >= 0 && static_cast<std::size_t>(row) < adjacent_entries_.size())
                positions.push_back(adjacent_entries_[static_cast<std::size_t>(row)]);
        // From the last so that the earlier positions still name their links.
        std::sort(positions.rbegin(), positions.rend());
        for (std::int32_t p : positions)
            if (p >= 1 && p <= links->count()) links->remove_i_th(p);
    }
    // Both lists are rebuilt, so the removed zones show up among the available ones again.
    set_master_list();
    set_adjacent_list();
}

}  // namespace dialogs
