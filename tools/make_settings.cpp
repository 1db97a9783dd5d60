// Writes the program's editor.ini: every checked setting with the value a new
// user starts with, the program that opens script files and the help page,
// and copies that help page into the program folder.
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "texts/application_settings_text.hpp"
#include "common/program_files.hpp"

namespace {

struct Setting {
    std::string_view key;
    int value;
};

// A windowed 1024 by 768 editor at 32 bits, a mode every display offers; the
// screen size of a common desktop, so that the video mode dialog opens at the
// first start only where the screen differs from it in both directions; every
// view switch on, the first border and counter styles, three-dimensional
// units and day-before-month dates.
constexpr std::array<Setting, 17> defaults = {{
    {"#ORIGINAL_SCREEN_WIDTH=", 1920},
    {"#ORIGINAL_SCREEN_HEIGHT=", 1080},
    {"#WINDOW_WIDTH=", 1024},
    {"#WINDOW_HEIGHT=", 768},
    {"#FULL_SCREEN=", 0},
    {"#BIT_DEPTH=", 32},
    {"#VIDEO_ACCELERATION=", 0},
    {"#MINI_MAP=", 1},
    {"#GRID=", 1},
    {"#ALL_LAYERS=", 1},
    {"#NATIONAL_COLORS=", 1},
    {"#BORDERS=", 1},
    {"#BORDER_STYLE=", 0},
    {"#3D_UNITS=", 1},
    {"#LAND_COUNTER_STYLE=", 0},
    {"#NAVAL_COUNTER_STYLE=", 0},
    {"#INTERNATIONAL_DATE_FORMAT=", 1},
}};

constexpr std::string_view help_file = "editor_help.html";

std::string editor_ini() {
    const auto& keys = texts::APPLICATION_SETTINGS_TEXT::keys;
    static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(keys)>> == defaults.size());
    std::string out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Written in the editor's own form (key, one blank, the integer), the
        // only form its setting changes find.
        if (defaults[i].key != keys[i]) throw std::logic_error("default for " + std::string(keys[i]) + " missing");
        out += std::string(keys[i]) + ' ' + std::to_string(defaults[i].value) + '\n';
    }
    out += "#SHELL= xdg-open\n";
    out += "#EDITOR_HELP_FILE= " + std::string(help_file) + '\n';
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    return tools::run_generator(argc, argv, 2, "<help page> <program folder>", [](const auto& args) {
        const std::filesystem::path program(args[1]);
        tools::write_program_text(program / "editor.ini", editor_ini());
        tools::write_program_file(program / help_file, tools::read_source_file(args[0]));
    });
}
