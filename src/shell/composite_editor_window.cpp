#include "shell/composite_editor_window.hpp"

#include "shell/composite_editor_window_parts.hpp"

namespace shell {

// The application's support files, each put to the window's companion
// library.
class COMPOSITE_EDITOR_WINDOW::SupportFiles : public texts::APPLICATION_SUPPORT_FILE_INFO {
public:
    explicit SupportFiles(STRATEGY_GAME_WINDOW& window) : window_(window) {}
    bool n(const std::string& full_path) override { return window_.n(full_path); }

private:
    STRATEGY_GAME_WINDOW& window_;
};

COMPOSITE_EDITOR_WINDOW::COMPOSITE_EDITOR_WINDOW()
    : texts::TitleAndBitmapPath(texts_),
      support_files_(std::make_unique<SupportFiles>(*this)),
      menus_(std::make_unique<Menus>()),
      dialogs_(*this, [this](const RegisteredDialog& entry) { dialog_not_built(entry); }) {
    provide_shell_dialogs();
}

COMPOSITE_EDITOR_WINDOW::~COMPOSITE_EDITOR_WINDOW() {
    // The menus go before the window: it must not show them any more.
    set_menu(nullptr);
}

texts::APPLICATION_SUPPORT_FILE_INFO& COMPOSITE_EDITOR_WINDOW::support_files() {
    return *support_files_;
}

void COMPOSITE_EDITOR_WINDOW::reset_customizations() {
    reset_bitmap_path_list();
    texts_.load_localization_text(execution_path() + "localization.txt");
}

void COMPOSITE_EDITOR_WINDOW::set_initialized(bool initialized) {
    initialized_ = initialized;
    if (exists()) set_background(background_brush());
}

std::string COMPOSITE_EDITOR_WINDOW::command_text(int command) {
    // Only the menus made so far: a pop-up takes the texts in force when it
    // is first shown.
    const Menus& m = *menus_;
    for (const std::unique_ptr<platform::Menu>* menu :
         {&m.main_menu, &m.first_menu_bar, &m.tile_popup_menu, &m.item_popup_menu, &m.unit_popup_menu,
          &m.weather_popup_menu, &m.hunt_silent_menu, &m.auto_intercept_escort_ground_menu,
          &m.fighter_naval_tactical_mix_menu, &m.hq_auto_assisted_manual_menu, &m.prepare_menu})
        if (*menu && (*menu)->has_command(command)) return (*menu)->command_text(command);
    return {};
}

void COMPOSITE_EDITOR_WINDOW::feature_not_built(int command) {
    not_built_box(command_text(command));
}

void COMPOSITE_EDITOR_WINDOW::dialog_not_built(const RegisteredDialog& entry) {
    if (entry.command != 0) {
        feature_not_built(entry.command);
        return;
    }
    // The modeless dialogs come with their edit layers, not with a command
    // of their own: their captions name them.
    not_built_box(localized_text(entry.accessor == "add_unit_dialog" ? "#ADD_UNIT=" : "#MAP_TEXT="));
}

void COMPOSITE_EDITOR_WINDOW::not_built_box(const std::string& name) {
    message_box().show(this, feature_not_built_text_for(name) + "\t", editor_title(),
                       platform::box_style::icon_information);
}

}  // namespace shell
