/*
 * Carries out the Map menu and map pop-up commands, and the map-wide changes they lead to. `run`
 * dispatches on a command id. Map resizing and content shifting go through modal dialogs run by
 * the document; on OK they repair the document and refresh the mini map and view. Move, Cancel and
 * Delete switch the window's waiting-move state and menus. Boarding takes the selection's first
 * cell as the land unit and its last cell as the water target, builds the transport with
 * `make_transport` from the country's prototype row, and swaps it onto the map as one undo step.
 * `shift_map` and `resize_maps` run the file-level work inside a guarded block and report its
 * outcome.
 */
#include "editing/map_commands.hpp"

#include "campaign_files/customizations.hpp"
#include "campaign_files/script_checks.hpp"
#include "document/convoy_lists.hpp"
#include "editing/delete_map_entries.hpp"
#include "campaign_files/map_resize.hpp"
#include "document/unit_placing.hpp"
#include "model/records/data_map_entry.hpp"
#include "model/deep.hpp"
#include "platform/codes.hpp"
#include "scripts/frame/engine.hpp"
#include "scripts/script_kinds.hpp"
#include "texts/command_ids.hpp"
#include "texts/localized_id_names.hpp"

namespace editing {

namespace {

// The place of a row's transport prototype counted back from the row's end.
constexpr std::int32_t prototypes_per_row = 45;
// For row r, the transport is item 45*r - 4 of the prototype list and the amphibious transport is
// item 45*r - 3; for row 3 these are 131 and 132.
constexpr std::int32_t transport_from_end = 4;
constexpr std::int32_t amphibious_transport_from_end = 3;

// Refusal of a transport the country has no prototype for.
constexpr const char* no_transport_text = "No transport can be made for the units of this country.";

// The event kind whose records the shift re-reads from its file.
constexpr std::int32_t convoy_kind = 0;

}  // namespace

// Ids 1 to 6 take their own row whatever their alignment. Any other id falls back to its
// alignment: a country 9 with alignment 2 gets row 7, and an alignment that is neither 1 nor 2
// gets none.
std::optional<std::int32_t> prototype_row(std::int32_t country_id, const model::COUNTRY& country) {
    if (country_id >= 1 && country_id <= 6) return country_id;
    if (country.alignment() == 2) return 7;
    if (country.alignment() == 1) return 8;
    return std::nullopt;
}

// True for any country with alignment 0, and for ids 8 to 65 whatever their alignment. Ids 1 to 7,
// and ids above 65, with a nonzero alignment answer false.
bool transport_keeps_initial_units(std::int32_t country_id, const model::COUNTRY& country) {
    return country.alignment() == 0 || (country_id >= 8 && country_id <= 65);
}

// The row, the prototype's place in the list and the country's combat-target entry are all checked
// before the land unit is touched, so every refusal leaves the unit as it was.
model::Ref<model::TRANSPORT> make_transport(const Boarding& b) {
    const model::UNIT& unit = *b.land_unit;
    const std::optional<std::int32_t> row = prototype_row(unit.country_id(), b.country);
    if (!row) return {};
    const std::int32_t item =
        prototypes_per_row * *row - (b.amphibious ? amphibious_transport_from_end : transport_from_end);
    // The list is indexed from 1; a row whose computed item lies past the list's end yields no
    // transport.
    if (item < 1 || item > b.prototypes.count()) return {};
    auto transport = model::ref_cast<model::TRANSPORT>(model::deep_copy(b.prototypes.i_th(item)));
    const std::int32_t target = b.amphibious ? 21 : 20;
    const auto& targets = b.country.combat_target_info();
    // The combat-target array must exist, cover index 20 or 21 and hold an entry there. A null
    // cast result is refused here together with these checks.
    if (!transport || !targets || target < targets->lower() || target > targets->upper() || !targets->item(target))
        return {};

    // Only a unit that casts to LAND_UNIT has its entrenchment reset; any other unit boards
    // without that step.
    if (auto* land = dynamic_cast<model::LAND_UNIT*>(b.land_unit.get())) land->set_entrenchment(0);
    // The land unit goes aboard as the same reference; its country, controller, strength and
    // experience are then set on the transport from it.
    transport->set_unit(b.land_unit);
    transport->set_country_id(unit.country_id());
    transport->set_control_id(unit.control_id());
    transport->set_strength(unit.strength());
    transport->set_experience(unit.experience());
    transport->set_supply(b.amphibious ? 9 : 10);
    auto values = model::deep_copy(targets->item(target));
    // Summed in single precision, in this order.
    float attack = values->ca();
    attack += values->na();
    attack += values->ua();
    float defence = values->cd();
    defence += values->nd();
    defence += values->ud();
    // Each is the plain mean of three values: with ca 6, na 3 and ua 0, the stored o is 3.
    values->set_o(attack / 3.0f);
    values->set_d(defence / 3.0f);
    transport->set_combat_target_info(values);
    const std::string name = unit.name();
    // An unnamed unit gives the type name alone; a unit named "First" of type "Infantry" becomes
    // "First Infantry".
    transport->set_name(name.empty() ? b.type_name : name + " " + b.type_name);
    return transport;
}

// Without a game nothing runs. Most cases bracket their work with the wait cursor and restore the
// default cursor at the end; Move only sets the default.
void MapCommands::run(int id) {
    namespace c = texts::command;
    engine::GAME* game = commands_.game();
    if (!game) return;
    // Used by the map-size path: the document is repaired as after a reshaped map, with the 3-D
    // units check mark passed along, and the mini map is updated.
    const auto repairs_after_map_change = [&] {
        commands_.document().repair({campaign_files::EditKind::map_reshaped, map_.checked(c::three_d_units)});
        viewport_.update_mini_map_window();
    };
    switch (id) {
        case c::edit_map_size:
            viewport_.erase_selection_list_on_map_surface();
            prompts_.change_cursot_to_wait();
            // The dialog runs through the document's run_dialog under this command id; only OK
            // leads to the repairs, a view reset and a full redraw.
            if (commands_.document().run_dialog(id, [&] { return dialogs_.modal_dialog("map_size_dialog").activate(); }) == platform::answer::ok) {
                repairs_after_map_change();
                viewport_.reset_view();
                viewport_.redraw_all();
            } else {
                // The selection's marks went before the dialog: the screen
                // shows the map without them whatever the answer.
                viewport_.draw_map_to_screen();
            }
            prompts_.change_cursor_to_default();
            break;
        case c::shift_contents: shift_contents(); break;
        case c::set_weather_zone:
            prompts_.change_cursot_to_wait();
            // With no weather zone defined there is nothing to choose from, so a warning is shown
            // and the weather-data command is run instead.
            if (commands_.campaign()->weather_zone_list()->is_empty()) {
                warning(prompts_.localized_text("#WEATHER_ZONE_WARNING="));
                bars_.on_menu_command(c::edit_weather_data);
            } else {
                dialogs_.modal_dialog("select_weather_zone_dialog").activate();
                viewport_.erase_selection_list_on_map_surface();
                viewport_.draw_map_to_screen();
            }
            prompts_.change_cursor_to_default();
            break;
        case c::cancel:
            prompts_.change_cursot_to_wait();
            // Cancel takes back what Move set up: the menus and buttons are enabled again, the
            // selection marks are erased and the waiting move ends.
            map_.enable_menus_and_buttons(true);
            viewport_.erase_selection_list_on_map_surface();
            viewport_.draw_map_to_screen();
            map_.set_moving_object(false);
            prompts_.change_cursor_to_default();
            break;
        case c::move:
            // Move greys the menus and waits for a left click on the target tile; the status bar
            // tells how to choose or cancel.
            map_.enable_menus_and_buttons(false);
            map_.set_moving_object(true);
            prompts_.set_status_text(prompts_.localized_text("#LEFT_CLICK_DESTINATION_TILE=") + ", " +
                                     prompts_.localized_text("#RIGHT_CLICK_TO_CANCEL="));
            prompts_.change_cursor_to_default();
            break;
        case c::delete_item:
            prompts_.change_cursot_to_wait();
            // Deletion needs both a selection list and a current map; without either, the command
            // only switches the cursor.
            if (map_.selection_list() && map_.current_map())
                delete_map_entries(commands_, prompts_, *map_.selection_list(), *map_.current_map());
            prompts_.change_cursor_to_default();
            break;
        case c::transport:
        // Both transport commands share one path, which differs only in the amphibious flag.
        case c::amphibious_transport: board_transport(id == c::amphibious_transport); break;
        default: break;
    }
}

void MapCommands::warning(const std::string& text) {
    // The box shows the localised warning label, a colon and two spaces, the message and a tab,
    // with an OK button and an exclamation icon, under the editor title.
    prompts_.message_box(prompts_.localized_text("#WARNING=") + ":  " + text + "\t",
                         prompts_.localized_text("#EDITOR_TITLE="),
                         platform::box_style::ok | platform::box_style::icon_exclamation);
}

// Refuses an unnamed or protected campaign. Then the AI scripts, and only if they pass the event
// scripts, must pass their integrity checks before the shift dialog opens.
void MapCommands::shift_contents() {
    namespace c = texts::command;
    engine::GAME& game = *commands_.game();
    const std::string file = commands_.file_name();
    if (file.empty()) {
        warning(prompts_.localized_text("#CAMPAIGN_NAME_WARNING="));
        return;
    }
    if (campaign_files::protected_name(files_.files(), file)) {
        // The name without its folder and its extension.
        std::string name = CampaignCommands::display_name(file);
        // The last four characters are dropped as the extension, so "Europe.cmp" shows as
        // "Europe"; a name shorter than four characters becomes empty.
        name.resize(name.size() >= 4 ? name.size() - 4 : 0);
        warning("'" + name + "' " + prompts_.localized_text("#PROTECTED="));
        return;
    }
    prompts_.change_cursot_to_wait();
    const campaign_files::CampaignFilesContext files = files_.files();
    WindowScriptHost host = commands_.script_host();
    bool ai = false, events = false;
    // The event check runs only when the AI check passed, so `ai` false means the AI scripts
    // failed and `events` was never tried.
    const bool checked = campaign_files::guarded(files.log, "ai_script_integrity_verified", [&] {
        ai = campaign_files::ai_script_integrity_verified(host, files.folders, file);
        events = ai && campaign_files::event_script_integrity_verified(host, files.folders, file);
    });
    // A failure inside the guarded block leaves `checked` false and returns without a warning. A
    // failed check warns and opens the editor of the failing scripts: the event scripts when the
    // AI ones passed.
    if (!checked || !ai || !events) {
        if (checked) {
            warning(prompts_.localized_text("#SHIFT_MAP_ERROR="));
            bars_.on_menu_command(ai ? c::edit_event_scripts : c::edit_ai_scripts);
        }
        prompts_.change_cursor_to_default();
        return;
    }
    viewport_.erase_selection_list_on_map_surface();
    if (commands_.document().run_dialog(c::shift_contents, [&] {
            return dialogs_.remade_modal_dialog("shift_map_dialog").activate();
        }) == platform::answer::ok) {
        commands_.document().repair({campaign_files::EditKind::map_reshaped, map_.checked(c::three_d_units)});
        viewport_.update_mini_map_window();
        // The convoy events come again from their shifted file; a file that
        // no longer passes its check leaves the campaign without them.
        const scripts::RegisteredKind& convoy = scripts::script_kinds().kind(scripts::ScriptFamily::event, convoy_kind);
        const std::string path = campaign_files::script_folder(files.folders, file, scripts::ScriptFamily::event) +
                                 std::string(convoy.file_name);
        std::optional<std::string> error;
        campaign_files::guarded(files.log, "verify", [&] {
            // A passing file is extracted back into the campaign; a failing one clears the
            // campaign's convoy list.
            if (scripts::verify_script(*convoy.kind, host, path, error))
                scripts::extract_script(*convoy.kind, host, path);
            else
                convoy.wipe_out_list(*commands_.campaign());
        });
        // Runs after the convoy list has been re-read or wiped, so the convoy handling sees the
        // shifted events.
        document::handle_convoy_event_lists(game);
        viewport_.redraw_all();
    }
    // Whatever the dialog did, the window takes the focus back and is shown
    // and painted whole at once.
    platform::Window& window = frame_.main_window();
    window.set_focus();
    window.show();
    window.invalidate(true);
    window.update_window();
    prompts_.change_cursor_to_default();
}

// The selection's first cell holds the land unit and its last cell the water target. Fewer than
// two positions, no unit on the first cell, or a country id outside the country array ends it
// silently.
void MapCommands::board_transport(bool amphibious) {
    engine::GAME& game = *commands_.game();
    PositionList* selection = map_.selection_list();
    const model::Ref<ObjectMap> map(map_.current_map());
    if (!selection || selection->count() < 2 || !map) return;
    const model::MAP_POSITION first = *selection->first();
    const model::MAP_POSITION last = *selection->last();
    const auto unit = model::ref_cast<model::UNIT>(map->item_at(first.x(), first.y()));
    if (!unit) return;
    model::CAMPAIGN& campaign = *commands_.campaign();
    const auto& countries = campaign.country_array();
    if (unit->country_id() < countries->lower() || unit->country_id() > countries->upper()) return;
    model::COUNTRY& country = *countries->item(unit->country_id());
    const auto& names = texts::unit_type_name_keys;
    const std::string type_name =
        unit->id() >= 0 && unit->id() < std::int32_t(names.size()) ? prompts_.localized_text(names[std::size_t(unit->id())]) : "";
    const model::Ref<PrototypeList> units = files_.sprite_data_lists().unit;
    if (!prototype_row(unit->country_id(), country) || !units) {
        // The move stays pending as before the drop on the water.
        warning(no_transport_text);
        // Dropping the last position, the water target, leaves the first cell selected, so the
        // move stays waiting.
        selection->remove_i_th(selection->count());
        return;
    }

    map_.enable_menus_and_buttons(true);
    // The edit begins only after every refusal above, so a refused boarding records nothing.
    commands_.document().begin_edit(document::Wait::show);
    const model::Ref<model::TRANSPORT> transport =
        make_transport({unit, country, *units, amphibious, type_name});
    // A null transport still goes on to the redraw and the commit below, with the map left as it
    // was.
    if (transport) {
        const bool keep = transport_keeps_initial_units(unit->country_id(), country);
        // The unit's initial-unit entry is removed before the map changes, and the transport's
        // entry is added afterwards at the target cell.
        if (keep && country.initial_units_list()) document::remove_initial_unit_entry(country, *unit, first.x(), first.y());
        map->put_at(transport, last.x(), last.y());
        // Putting an empty reference clears the unit's old cell.
        map->put_at({}, first.x(), first.y());
        if (keep && country.initial_units_list())
            country.initial_units_list()->extend(model::DATA_MAP_ENTRY::make(transport, last.x(), last.y()));
        // Only an amphibious transport has its research values updated by the game.
        if (amphibious) game.set_updated_unit_research_values(*transport, false, false, 0);
    }
    viewport_.erase_selection_list_on_map_surface();
    commands_.document().repair({campaign_files::EditKind::unit_placed, map_.checked(texts::command::three_d_units)});
    viewport_.draw_map_layers_on_map_surface();
    viewport_.draw_map_to_screen();
    map_.set_moving_object(false);
    prompts_.change_cursor_to_select();
    // The boarding is one undo step of its own.
    commands_.document().commit_pending_edit();
}

// Any failure inside the guarded block leaves `reloaded` false; with no game nothing is shifted
// and false is answered.
bool MapCommands::shift_map(const campaign_files::MapShift& shift) {
    bool reloaded = false;
    shell::guarded(*frame_.services(), "shift_map", [&] {
        if (!commands_.game()) return;
        WindowScriptHost host = commands_.script_host();
        // The current file name, the viewport's map size and the first tile prototype describe the
        // map to shift.
        const campaign_files::ShiftedMap map{commands_.file_name(), viewport_.map_width(), viewport_.map_height(),
                                             files_.first_tile_prototype()};
        reloaded = campaign_files::shift_map(files_.files(), host, map, shift);
    });
    return reloaded;
}

bool MapCommands::resize_maps(std::int32_t width, std::int32_t height) {
    namespace cf = campaign_files;
    // The bounds are inclusive: a width equal to the minimum or the maximum passes.
    if (width < cf::min_map_width || width > cf::max_map_width || height < cf::min_map_height ||
        height > cf::max_map_height) {
        prompts_.log_error("resize_maps", "The map cannot be " + std::to_string(width) + " by " +
                                              std::to_string(height) + " tiles; it was left as it was");
        return false;
    }
    bool resized = false;
    shell::guarded(*frame_.services(), "resize_maps", [&] {
        if (!commands_.game()) return;
        // The callback hands the new size to the viewport during the resize; `resized` is set only
        // when the resize returns normally.
        cf::resize_maps(*commands_.game(), width, height, files_.first_tile_prototype(),
                        [&](std::int32_t w, std::int32_t h) { viewport_.set_map_size(w, h); });
        resized = true;
    });
    return resized;
}

// Each call replaces the dialog kept under this name.
platform::ModalDialog& MapCommands::make_shift_map_dialog() { return dialogs_.remade_modal_dialog("shift_map_dialog"); }

platform::ModalDialog* MapCommands::shift_map_dialog() {
    // Null until the dialog has been made once, so callers can ask for it without creating it.
    return dialogs_.made("shift_map_dialog") ? &dialogs_.modal_dialog("shift_map_dialog") : nullptr;
}

}  // namespace editing
