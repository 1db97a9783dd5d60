// The editor program: the Qt backend of the platform layer, the application
// and its main window. It runs in its program folder, which holds the
// support files. The exit code is 0 after a normal end and 1 when the
// start-up failed or a fatal failure ended the program.
#include <memory>

#include "editing/editor_main_window.hpp"
#include "platform/qt/qt_backend.hpp"
#include "shell/application.hpp"

int main(int argc, char** argv) {
    platform::qt::Application toolkit(argc, argv);
    shell::APPLICATION application([] { return std::make_unique<editing::EditorMainWindow>(); });
    application.make();
    return application.is_main_window_runable() ? 0 : 1;
}
