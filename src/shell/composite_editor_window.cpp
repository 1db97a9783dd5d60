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
      dialogs_(*this) {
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

}  // namespace shell
