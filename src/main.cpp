// The editor program: the Qt backend of the platform layer, the application
// and its main window. It runs in its program folder, which holds the
// support files. The exit code is 0 after a normal end and 1 when the
// start-up failed or a fatal failure ended the program.
#include <memory>

#include "campaign_files/default_tables.hpp"
#include "platform/qt/qt_backend.hpp"
#include "shell/application.hpp"
#include "shell/main_window.hpp"

namespace {

// The main window with what the layers above the shell add to it so far.
class EDITOR_MAIN_WINDOW : public shell::MAIN_WINDOW {
protected:
    // The default tables must serve a new campaign: a per-country table
    // needs an entry for each country.
    std::optional<std::string> unusable_default_table() override {
        const campaign_files::DEFAULT_TABLES tables{unit_build_list(), terrain_defence_list(),
                                                   resource_list(),    movement_cost_list(),
                                                   combat_target_list(), combat_list(),
                                                   damage_list(),      reinforce_reformation_list(),
                                                   upgrade_list()};
        return campaign_files::default_table_shortcoming(tables);
    }
};

}  // namespace

int main(int argc, char** argv) {
    platform::qt::Application toolkit(argc, argv);
    shell::APPLICATION application([] { return std::make_unique<EDITOR_MAIN_WINDOW>(); });
    application.make();
    return application.is_main_window_runable() ? 0 : 1;
}
