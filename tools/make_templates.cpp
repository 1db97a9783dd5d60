// Copies the script templates of data/templates into the program's Templates
// folder: every template the program's support-file list requires, and the
// belligerence template, which no list requires but saving a new campaign
// reads. Each is written with the editor's line ends.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "texts/application_support_file_info.hpp"
#include "texts/event_script_id_constants.hpp"
#include "common/program_files.hpp"
#include "support/files.hpp"

int main(int argc, char** argv) {
    return tools::run_generator(argc, argv, 2, "<templates folder> <program folder>", [](const auto& args) {
        const std::filesystem::path source(args[0]);
        const std::filesystem::path program(args[1]);
        auto copy = [&](std::string_view relative) {  // "AI\garrison.txt"
            const std::string path = support::host_path(relative);
            tools::write_program_text(program / "Templates" / path, tools::read_source_file(source / path));
        };
        constexpr std::string_view prefix = "Templates\\";
        for (std::string_view entry : texts::APPLICATION_SUPPORT_FILE_INFO::files())
            if (entry.starts_with(prefix)) copy(entry.substr(prefix.size()));
        copy("Events\\" + std::string(texts::EVENT_SCRIPT_ID_CONSTANTS::event_script_file_names[15]));
    });
}
