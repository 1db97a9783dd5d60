// Writes the sprite data lists (Snf\*.snf) of the program folder through the
// object store.
#include <filesystem>
#include <stdexcept>

#include "support/files.hpp"
#include "sprite_data/sprite_data.hpp"
#include "store/files.hpp"
#include "common/program_files.hpp"

int main(int argc, char** argv) {
    return tools::run_generator(argc, argv, 1, "<program folder>", [](const auto& args) {
        const std::filesystem::path program(args[0]);
        std::filesystem::create_directories(program / "Snf");
        for (const auto& list : tools::sprite_data_lists()) {
            const std::string file = (program / support::host_path(list.file)).string();
            if (!store::independent_store(*list.root, file)) throw std::runtime_error("cannot write " + file);
        }
    });
}
