// Writes the default rule tables (Inf\*.inf) of the program folder through
// the object store.
#include <filesystem>
#include <stdexcept>

#include "rule_tables/rule_tables.hpp"
#include "support/files.hpp"
#include "store/files.hpp"
#include "common/program_files.hpp"

// Takes the program folder as its only argument.
int main(int argc, char** argv) {
    return tools::run_generator(argc, argv, 1, "<program folder>", [](const auto& args) {
        const std::filesystem::path program(args[0]);
        // Inf is made before the loop; each table's stored file name is turned into a host path,
        // and a failed store throws, which run_generator reports with status 1.
        std::filesystem::create_directories(program / "Inf");
        for (const auto& table : tools::default_rule_tables()) {
            const std::string file = (program / support::host_path(table.file)).string();
            if (!store::independent_store(*table.root, file)) throw std::runtime_error("cannot write " + file);
        }
    });
}
