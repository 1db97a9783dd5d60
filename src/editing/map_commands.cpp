// The commands of the Map menu and of the map's pop-up menus, on the
// editor's window: the map size and the shift of the map's contents with
// the checks that follow them, the weather zone of the selected tiles, the
// pop-ups' Cancel, Move and Delete, and the boarding of a land unit onto a
// transport (the Move's drop on the water offers it). The other pop-up
// entries show map tool dialogs (map_tool_dialog_commands.cpp).
#include "editing/map_commands.hpp"

#include "campaign_files/customizations.hpp"
#include "campaign_files/script_checks.hpp"
#include "document/convoy_lists.hpp"
#include "editing/delete_map_entries.hpp"
#include "document/edit_repairs.hpp"
#include "editing/editor_main_window.hpp"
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
constexpr std::int32_t transport_from_end = 4;
constexpr std::int32_t amphibious_transport_from_end = 3;

// Refusal of a transport the country has no prototype for.
constexpr const char* no_transport_text = "No transport can be made for the units of this country.";

// The event kind whose records the shift re-reads from its file.
constexpr std::int32_t convoy_kind = 0;

}  // namespace

std::optional<std::int32_t> prototype_row(std::int32_t country_id, const model::COUNTRY& country) {
    if (country_id >= 1 && country_id <= 6) return country_id;
    if (country.alignment() == 2) return 7;
    if (country.alignment() == 1) return 8;
    return std::nullopt;
}

bool transport_keeps_initial_units(std::int32_t country_id, const model::COUNTRY& country) {
    return country.alignment() == 0 || (country_id >= 8 && country_id <= 65);
}

model::Ref<model::TRANSPORT> make_transport(const Boarding& b) {
    const model::UNIT& unit = *b.land_unit;
    const std::optional<std::int32_t> row = prototype_row(unit.country_id(), b.country);
    if (!row) return {};
    const std::int32_t item =
        prototypes_per_row * *row - (b.amphibious ? amphibious_transport_from_end : transport_from_end);
    if (item < 1 || item > b.prototypes.count()) return {};
    auto transport = model::ref_cast<model::TRANSPORT>(model::deep_copy(b.prototypes.i_th(item)));
    const std::int32_t target = b.amphibious ? 21 : 20;
    const auto& targets = b.country.combat_target_info();
    if (!transport || !targets || target < targets->lower() || target > targets->upper() || !targets->item(target))
        return {};

    if (auto* land = dynamic_cast<model::LAND_UNIT*>(b.land_unit.get())) land->set_entrenchment(0);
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
    values->set_o(attack / 3.0f);
    values->set_d(defence / 3.0f);
    transport->set_combat_target_info(values);
    const std::string name = unit.name();
    transport->set_name(name.empty() ? b.type_name : name + " " + b.type_name);
    return transport;
}

void EditorMainWindow::enable_menus_and_buttons(bool enabled) {
    platform::Menu& file = file_menu();
    for (int i = 0; i + 1 < file.count(); ++i) file.enable_at(i, enabled);
    for (platform::Menu* menu : {&map_menu(), &campaign_menu()})
        for (int i = 0; i < menu->count(); ++i) menu->enable_at(i, enabled);
    for (int button : move_buttons) tool_bar().enable_button(button, enabled);
}

void EditorMainWindow::map_command(int id) {
    namespace c = texts::command;
    engine::GAME* game = commands_->game();
    if (!game) return;
    const auto repairs_after_map_change = [&] {
        document::run_repairs(campaign_files::EditKind::map_reshaped, game, main_menu().is_checked(c::three_d_units));
        viewport().update_mini_map_window();
    };
    switch (id) {
        case c::edit_map_size:
            viewport().erase_selection_list_on_map_surface();
            STRATEGY_GAME_WINDOW::change_cursot_to_wait();
            if (commands_->document().run_dialog(id, [&] { return map_size_dialog().activate(); }) == platform::answer::ok) {
                repairs_after_map_change();
                viewport().reset_view();
                viewport().redraw_all();
            }
            STRATEGY_GAME_WINDOW::change_cursor_to_default();
            break;
        case c::shift_contents: shift_contents(); break;
        case c::set_weather_zone:
            STRATEGY_GAME_WINDOW::change_cursot_to_wait();
            if (campaign()->weather_zone_list()->is_empty()) {
                warning(localized_text("#WEATHER_ZONE_WARNING="));
                on_menu_command(c::edit_weather_data);
            } else {
                select_weather_zone_dialog().activate();
                viewport().erase_selection_list_on_map_surface();
                viewport().draw_map_to_screen();
            }
            STRATEGY_GAME_WINDOW::change_cursor_to_default();
            break;
        case c::cancel:
            STRATEGY_GAME_WINDOW::change_cursot_to_wait();
            enable_menus_and_buttons(true);
            viewport().erase_selection_list_on_map_surface();
            viewport().draw_map_to_screen();
            moving_object_ = false;
            STRATEGY_GAME_WINDOW::change_cursor_to_default();
            break;
        case c::move:
            enable_menus_and_buttons(false);
            moving_object_ = true;
            prompts().set_status_text(localized_text("#LEFT_CLICK_DESTINATION_TILE=") + ", " +
                                   localized_text("#RIGHT_CLICK_TO_CANCEL="));
            STRATEGY_GAME_WINDOW::change_cursor_to_default();
            break;
        case c::delete_item:
            STRATEGY_GAME_WINDOW::change_cursot_to_wait();
            if (selection_list() && current_map())
                delete_map_entries(*commands_, prompts(), viewport(), *selection_list(), *current_map(), map_width(),
                                   map_height());
            STRATEGY_GAME_WINDOW::change_cursor_to_default();
            break;
        case c::transport:
        case c::amphibious_transport: board_transport(id == c::amphibious_transport); break;
        default: break;
    }
}

void EditorMainWindow::warning(const std::string& text) {
    prompts().message_box(localized_text("#WARNING=") + ":  " + text + "\t", localized_text("#EDITOR_TITLE="),
                            platform::box_style::ok | platform::box_style::icon_exclamation);
}

void EditorMainWindow::shift_contents() {
    namespace c = texts::command;
    engine::GAME& game = *commands_->game();
    const std::string file = commands_->file_name();
    if (file.empty()) {
        warning(localized_text("#CAMPAIGN_NAME_WARNING="));
        return;
    }
    if (campaign_files::protected_name(files_context(), file)) {
        // The name without its folder and its extension.
        std::string name = CampaignCommands::display_name(file);
        name.resize(name.size() >= 4 ? name.size() - 4 : 0);
        warning("'" + name + "' " + localized_text("#PROTECTED="));
        return;
    }
    STRATEGY_GAME_WINDOW::change_cursot_to_wait();
    const campaign_files::CampaignFilesContext files = files_context();
    WindowScriptHost host = commands_->script_host();
    bool ai = false, events = false;
    const bool checked = campaign_files::guarded(files.log, "ai_script_integrity_verified", [&] {
        ai = campaign_files::ai_script_integrity_verified(host, files.folders, file);
        events = ai && campaign_files::event_script_integrity_verified(host, files.folders, file);
    });
    if (!checked || !ai || !events) {
        if (checked) {
            warning(localized_text("#SHIFT_MAP_ERROR="));
            on_menu_command(ai ? c::edit_event_scripts : c::edit_ai_scripts);
        }
        STRATEGY_GAME_WINDOW::change_cursor_to_default();
        return;
    }
    viewport().erase_selection_list_on_map_surface();
    if (commands_->document().run_dialog(c::shift_contents, [&] {
            return dialog_registry().remade_modal_dialog("shift_map_dialog").activate();
        }) == platform::answer::ok) {
        document::run_repairs(campaign_files::EditKind::map_reshaped, &game, main_menu().is_checked(c::three_d_units));
        viewport().update_mini_map_window();
        // The convoy events come again from their shifted file; a file that
        // no longer passes its check leaves the campaign without them.
        const scripts::RegisteredKind& convoy = scripts::script_kinds().kind(scripts::ScriptFamily::event, convoy_kind);
        const std::string path = campaign_files::script_folder(files.folders, file, scripts::ScriptFamily::event) +
                                 std::string(convoy.file_name);
        std::optional<std::string> error;
        campaign_files::guarded(files.log, "verify", [&] {
            if (scripts::verify_script(*convoy.kind, host, path, error))
                scripts::extract_script(*convoy.kind, host, path);
            else
                convoy.wipe_out_list(*campaign());
        });
        document::handle_convoy_event_lists(game);
        viewport().redraw_all();
    }
    // Whatever the dialog did, the window takes the focus back and is shown
    // and painted whole at once.
    set_focus();
    show();
    invalidate(true);
    update_window();
    STRATEGY_GAME_WINDOW::change_cursor_to_default();
}

void EditorMainWindow::board_transport(bool amphibious) {
    engine::GAME& game = *commands_->game();
    const model::Ref<PositionList>& selection = selection_list();
    const model::Ref<ObjectMap>& map = current_map();
    if (!selection || selection->count() < 2 || !map) return;
    const model::MAP_POSITION first = *selection->first();
    const model::MAP_POSITION last = *selection->last();
    const auto unit = model::ref_cast<model::UNIT>(map->item_at(first.x(), first.y()));
    if (!unit) return;
    model::CAMPAIGN& campaign = *this->campaign();
    const auto& countries = campaign.country_array();
    if (unit->country_id() < countries->lower() || unit->country_id() > countries->upper()) return;
    model::COUNTRY& country = *countries->item(unit->country_id());
    const auto& names = texts::unit_type_name_keys;
    const std::string type_name =
        unit->id() >= 0 && unit->id() < std::int32_t(names.size()) ? localized_text(names[std::size_t(unit->id())]) : "";
    if (!prototype_row(unit->country_id(), country) || !unit_sprite_data_list()) {
        // The move stays pending as before the drop on the water.
        warning(no_transport_text);
        selection->remove_i_th(selection->count());
        return;
    }

    enable_menus_and_buttons(true);
    commands_->document().begin_edit(document::Wait::show);
    const model::Ref<model::TRANSPORT> transport =
        make_transport({unit, country, *unit_sprite_data_list(), amphibious, type_name});
    if (transport) {
        const bool keep = transport_keeps_initial_units(unit->country_id(), country);
        if (keep && country.initial_units_list()) document::remove_initial_unit_entry(country, *unit, first.x(), first.y());
        map->put_at(transport, last.x(), last.y());
        map->put_at({}, first.x(), first.y());
        if (keep && country.initial_units_list())
            country.initial_units_list()->extend(model::DATA_MAP_ENTRY::make(transport, last.x(), last.y()));
        if (amphibious) game.set_updated_unit_research_values(*transport, false, false, 0);
    }
    viewport().erase_selection_list_on_map_surface();
    document::run_repairs(campaign_files::EditKind::unit_placed, &game, main_menu().is_checked(texts::command::three_d_units));
    viewport().draw_map_layers_on_map_surface();
    viewport().draw_map_to_screen();
    moving_object_ = false;
    change_cursor_to_select();
    // The boarding is one undo step of its own.
    commands_->document().commit_pending_edit();
}

}  // namespace editing
