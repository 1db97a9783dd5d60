// Writes the program's localization.txt from the English texts kept in
// data/localization_en.txt, after checking them against the editor's key
// list, and makes the campaigns folder that the "#CAMPAIGNS=" text names.
#include <filesystem>
#include <stdexcept>

#include "common/program_files.hpp"
#include "common/text_table.hpp"

int main(int argc, char** argv) {
    return tools::run_generator(argc, argv, 2, "<texts data file> <program folder>", [](const auto& args) {
        const auto entries = tools::read_text_table(tools::read_source_file(args[0]));
        if (const std::string problem = tools::text_table_problem(entries); !problem.empty())
            throw std::runtime_error(args[0] + ": " + problem);
        const std::filesystem::path program(args[1]);
        tools::write_program_text(program / "localization.txt", tools::localization_file_text(entries));
        std::filesystem::create_directories(program / tools::text_of(entries, "#CAMPAIGNS="));
    });
}
