/*
 * Holds the fixed table of thirty dialogs and makes each dialog lazily from a maker that a higher
 * layer provides. Lookups by accessor or command scan the table; every registry member first goes
 * through entry(), which turns an unknown accessor into std::invalid_argument. dialog() returns
 * the cached object when there is one, otherwise calls the maker with the parent window, checks
 * the result's kind against the table and caches it. remade_modal_dialog drops the cached object
 * so the next lookup makes a fresh one.
 */
#include "shell/dialog_registry.hpp"

#include <stdexcept>

#include "texts/command_ids.hpp"

namespace shell {

namespace {

using K = DialogKind;

// Each row is accessor, class name, template id, kind and the command that shows it; a command of
// 0 keeps the row out of registered_dialog_for_command.
constexpr std::array<RegisteredDialog, registered_dialog_count> table = {{
    {"about_dialog", "ABOUT_DIALOG", 107, K::modal, texts::command::about},
    {"video_mode_dialog", "VIDEO_MODE_DIALOG", 108, K::modal, texts::command::change_video_mode},
    {"map_size_dialog", "MAP_SIZE_DIALOG", 109, K::modal, texts::command::edit_map_size},
    {"shift_map_dialog", "SHIFT_MAP_DIALOG", 110, K::modal, texts::command::shift_contents},
    {"set_owner_controller_dialog", "SET_OWNER_CONTROLLER_DIALOG", 111, K::modal, texts::command::set_tile_owner_controller},
    // The per-country unit table dialogs are shown by the country data
    // dialog's buttons, not by a command.
    {"unit_build_dialog", "UNIT_BUILD_DIALOG", 112, K::modal, 0},
    {"campaign_data_dialog", "CAMPAIGN_DATA_DIALOG", 113, K::modal, texts::command::edit_campaign_data},
    {"terrain_dialog", "TERRAIN_DIALOG", 115, K::modal, texts::command::edit_terrain_data},
    {"resource_dialog", "RESOURCE_DIALOG", 116, K::modal, texts::command::edit_resource_data},
    {"country_data_dialog", "COUNTRY_DATA_DIALOG", 117, K::modal, texts::command::edit_country_data},
    {"properties_dialog", "PROPERTIES_DIALOG", 118, K::modal, texts::command::properties},
    {"rename_dialog", "RENAME_DIALOG", 119, K::modal, texts::command::rename},
    {"combat_target_dialog", "COMBAT_TARGET_DIALOG", 120, K::modal, 0},
    {"add_unit_dialog", "ADD_UNIT_DIALOG", 122, K::modeless, 0},
    {"cost_dialog", "COST_DIALOG", 123, K::modal, 0},
    {"delay_dialog", "DELAY_DIALOG", 124, K::modal, 0},
    {"economy_dialog", "ECONOMY_DIALOG", 127, K::modal, texts::command::edit_economy_data},
    {"weather_zone_dialog", "WEATHER_ZONE_DIALOG", 129, K::modal, texts::command::edit_weather_data},
    {"select_weather_zone_dialog", "SELECT_WEATHER_ZONE_DIALOG", 130, K::modal, texts::command::set_weather_zone},
    {"ai_script_dialog", "AI_SCRIPT_DIALOG", 131, K::modal, texts::command::edit_ai_scripts},
    {"event_script_dialog", "EVENT_SCRIPT_DIALOG", 131, K::modal, texts::command::edit_event_scripts},
    {"import_data_dialog", "IMPORT_DATA_DIALOG", 132, K::modal, texts::command::import_data},
    {"export_data_dialog", "EXPORT_DATA_DIALOG", 132, K::modal, texts::command::export_data},
    {"select_map_position_dialog", "SELECT_MAP_POSITION_DIALOG", 135, K::modal, texts::command::select_map_position},
    {"movement_cost_dialog", "MOVEMENT_COST_DIALOG", 136, K::modal, texts::command::edit_movement_cost_data},
    {"combat_dialog", "COMBAT_DIALOG", 137, K::modal, texts::command::edit_combat_data},
    {"naval_damage_dialog", "NAVAL_DAMAGE_DIALOG", 140, K::modal, texts::command::edit_naval_damage_data},
    {"reinforce_reformation_dialog", "REINFORCE_REFORMATION_DIALOG", 141, K::modal,
     texts::command::edit_reinforce_reformation_data},
    {"morale_dialog", "MORALE_DIALOG", 143, K::modal, texts::command::edit_morale_data},
    {"text_dialog", "TEXT_DIALOG", 145, K::modeless, 0},
}};

}  // namespace

const std::array<RegisteredDialog, registered_dialog_count>& registered_dialogs() {
    return table;
}

const RegisteredDialog* registered_dialog(std::string_view accessor) {
    // Linear scan of the thirty rows; the first row with an equal accessor wins.
    for (const RegisteredDialog& d : table)
        if (d.accessor == accessor) return &d;
    return nullptr;
}

const RegisteredDialog* registered_dialog_for_command(int command) {
    // Several rows hold 0, so without this guard command 0 would find the first of them, the unit
    // build dialog.
    if (command == 0) return nullptr;
    for (const RegisteredDialog& d : table)
        if (d.command == command) return &d;
    return nullptr;
}

// The parent is held by reference, so it must outlive the registry.
DialogRegistry::DialogRegistry(platform::Window& parent) : parent_(parent) {}

DialogRegistry::~DialogRegistry() = default;

const RegisteredDialog& DialogRegistry::entry(std::string_view accessor) const {
    const RegisteredDialog* d = registered_dialog(accessor);
    if (!d) throw std::invalid_argument("no dialog of the registry is named " + std::string(accessor));
    return *d;
}

void DialogRegistry::provide(std::string_view accessor, Maker maker) {
    const RegisteredDialog& d = entry(accessor);
    // Keys use the table's own accessor text; a second provide for the same name replaces the
    // maker but leaves any dialog already in dialogs_.
    makers_[std::string(d.accessor)] = std::move(maker);
}

bool DialogRegistry::provided(std::string_view accessor) const {
    // entry() throws for a name outside the table, so these queries never answer false for an
    // unknown accessor.
    return makers_.count(std::string(entry(accessor).accessor)) != 0;
}

bool DialogRegistry::made(std::string_view accessor) const {
    return dialogs_.count(std::string(entry(accessor).accessor)) != 0;
}

platform::Dialog& DialogRegistry::dialog(std::string_view accessor) {
    const RegisteredDialog& d = entry(accessor);
    // The std::less<> comparator lets a string_view key be looked up without building a
    // std::string.
    auto it = dialogs_.find(d.accessor);
    if (it != dialogs_.end()) return *it->second;
    auto maker = makers_.find(d.accessor);
    if (maker == makers_.end()) throw std::logic_error("no dialog was provided for " + std::string(d.accessor));
    // The maker gets the parent as a pointer; the registry owns whatever it returns.
    std::unique_ptr<platform::Dialog> made = maker->second(&parent_);
    // A null result fails both dynamic_casts, so it is refused in the same way as a dialog of the
    // wrong kind.
    const bool fits = d.kind == DialogKind::modal ? dynamic_cast<platform::ModalDialog*>(made.get()) != nullptr
                                                   : dynamic_cast<platform::ModelessDialog*>(made.get()) != nullptr;
    if (!fits) throw std::logic_error("the maker of " + std::string(d.accessor) + " made no dialog of its kind");
    // The reference is taken before the move; the object stays where it is inside the unique_ptr,
    // so the reference still holds after emplace.
    platform::Dialog& result = *made;
    dialogs_.emplace(std::string(d.accessor), std::move(made));
    return result;
}

platform::ModalDialog& DialogRegistry::remade_modal_dialog(std::string_view accessor) {
    // Erasing destroys the previous object before modal_dialog runs the maker again; references
    // obtained to the old object no longer refer to a live dialog.
    dialogs_.erase(std::string(entry(accessor).accessor));
    return modal_dialog(accessor);
}

platform::ModalDialog& DialogRegistry::modal_dialog(std::string_view accessor) {
    // The static_cast below relies on this check together with the dynamic_cast test inside
    // dialog().
    if (entry(accessor).kind != DialogKind::modal)
        throw std::logic_error(std::string(accessor) + " is not a modal dialog");
    return static_cast<platform::ModalDialog&>(dialog(accessor));
}

platform::ModelessDialog& DialogRegistry::modeless_dialog(std::string_view accessor) {
    if (entry(accessor).kind != DialogKind::modeless)
        throw std::logic_error(std::string(accessor) + " is not a modeless dialog");
    return static_cast<platform::ModelessDialog&>(dialog(accessor));
}

}  // namespace shell
