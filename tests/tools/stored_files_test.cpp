// The rule tables and sprite data lists of the program folder, read back
// through the object store as the editor's start-up reads them.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/all_types.hpp"
#include "model/deep.hpp"
#include "rule_tables/rule_tables.hpp"
#include "texts/application_support_file_info.hpp"
#include "support/files.hpp"
#include "sprite_data/sprite_data.hpp"
#include "store/byte_io.hpp"
#include "store/files.hpp"
#include "store/store.hpp"
#include "tools/program_folder.hpp"

namespace {

using tools::testing::program_file;

// The file holds exactly the graph its builder makes, byte for byte as a
// fresh store of that graph: reading it gives the same values, and building
// the program folder twice gives the same files.
void expect_file_holds(const std::string& relative, const model::Object& built) {
    const std::string file = program_file(support::host_path(relative));
    const auto read = store::retrieve(file);
    ASSERT_TRUE(read) << relative << " does not read back";
    EXPECT_EQ(read->type().full_name, built.type().full_name) << relative;
    EXPECT_TRUE(model::deep_equal(read.get(), &built)) << relative;

    store::MemorySink fresh;
    store::independent_store(fresh, built);
    const std::string bytes = support::read_file_bytes(file);
    EXPECT_EQ(std::string(fresh.bytes().begin(), fresh.bytes().end()), bytes) << relative;
}

TEST(StoredFiles, RuleTablesReadBackAsBuilt) {
    model::register_all_types();
    for (const auto& t : tools::default_rule_tables()) expect_file_holds(t.file, *t.root);
}

TEST(StoredFiles, SpriteDataListsReadBackAsBuilt) {
    model::register_all_types();
    for (const auto& l : tools::sprite_data_lists()) expect_file_holds(l.file, *l.root);
}

TEST(StoredFiles, TheProgramFolderPassesTheStartUpCheck) {
    texts::APPLICATION_SUPPORT_FILE_INFO info;
    EXPECT_TRUE(info.support_files_verified((tools::testing::program_folder() / "").string()))
        << info.last_support_file_error_string();
}

}  // namespace
