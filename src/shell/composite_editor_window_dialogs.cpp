// The registry's dialogs by accessor: each is made at its first use with the
// main window as its parent and kept for the run.
#include "shell/composite_editor_window.hpp"

namespace shell {

void COMPOSITE_EDITOR_WINDOW::provide_shell_dialogs() {
    dialogs_.provide("about_dialog", [](platform::Window* parent) { return std::make_unique<ABOUT_DIALOG>(parent); });
    dialogs_.provide("video_mode_dialog",
                     [](platform::Window* parent) { return std::make_unique<VIDEO_MODE_DIALOG>(parent); });
}

// dynamic_cast to a reference throws std::bad_cast when the dialog stored under "about_dialog" is
// not an ABOUT_DIALOG, so a factory change that returns another type fails here rather than
// handing back a wrong reference.
ABOUT_DIALOG& COMPOSITE_EDITOR_WINDOW::about_dialog() {
    return dynamic_cast<ABOUT_DIALOG&>(dialogs_.dialog("about_dialog"));
}

// The lookup key is the same string registered in provide_shell_dialogs, and the cast to
// VIDEO_MODE_DIALOG throws std::bad_cast if the stored object is of another type.
VIDEO_MODE_DIALOG& COMPOSITE_EDITOR_WINDOW::video_mode_dialog() {
    return dynamic_cast<VIDEO_MODE_DIALOG&>(dialogs_.dialog("video_mode_dialog"));
}

// The modal accessors from here on return the registry's ModalDialog reference with no cast, so
// callers see only the base interface. Each accessor's string is its only link to its entry in
// dialogs_, so renaming a key means changing it wherever it is registered as well.
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::map_size_dialog() {
    return dialogs_.modal_dialog("map_size_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::set_owner_controller_dialog() {
    return dialogs_.modal_dialog("set_owner_controller_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::campaign_data_dialog() {
    return dialogs_.modal_dialog("campaign_data_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::terrain_dialog() {
    return dialogs_.modal_dialog("terrain_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::resource_dialog() {
    return dialogs_.modal_dialog("resource_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::country_data_dialog() {
    return dialogs_.modal_dialog("country_data_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::properties_dialog() {
    return dialogs_.modal_dialog("properties_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::rename_dialog() {
    return dialogs_.modal_dialog("rename_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::economy_dialog() {
    return dialogs_.modal_dialog("economy_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::weather_zone_dialog() {
    return dialogs_.modal_dialog("weather_zone_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::select_weather_zone_dialog() {
    return dialogs_.modal_dialog("select_weather_zone_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::ai_script_dialog() {
    return dialogs_.modal_dialog("ai_script_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::event_script_dialog() {
    return dialogs_.modal_dialog("event_script_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::import_data_dialog() {
    return dialogs_.modal_dialog("import_data_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::export_data_dialog() {
    return dialogs_.modal_dialog("export_data_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::select_map_position_dialog() {
    return dialogs_.modal_dialog("select_map_position_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::movement_cost_dialog() {
    return dialogs_.modal_dialog("movement_cost_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::combat_dialog() {
    return dialogs_.modal_dialog("combat_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::naval_damage_dialog() {
    return dialogs_.modal_dialog("naval_damage_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::reinforce_reformation_dialog() {
    return dialogs_.modal_dialog("reinforce_reformation_dialog");
}
platform::ModalDialog& COMPOSITE_EDITOR_WINDOW::morale_dialog() {
    return dialogs_.modal_dialog("morale_dialog");
}
// The last two accessors go through modeless_dialog rather than modal_dialog, so their keys are
// looked up as modeless dialogs.
platform::ModelessDialog& COMPOSITE_EDITOR_WINDOW::add_unit_dialog() {
    return dialogs_.modeless_dialog("add_unit_dialog");
}
platform::ModelessDialog& COMPOSITE_EDITOR_WINDOW::text_dialog() {
    return dialogs_.modeless_dialog("text_dialog");
}

}  // namespace shell
