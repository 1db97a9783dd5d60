/*
 * Tests for storing and reading campaign files. They cover a store-and-read round trip through
 * independent_store and retrieve_as, the refusal of files that hold no stored graph, failures when
 * the file is read-only, the disk fills up or the folder is missing, the campaign_file_writable
 * check, and reading the default tables from the Inf folder. Each test builds a ProgramFolder with
 * a temporary folder and a log host, and the assertions read its error boxes and error log. Checks
 * that need a refused write run in a forked child that gives up superuser rights. Graphs built
 * here are freed with model::release_graph.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "campaign_files/campaign_file_store.hpp"
#include "fixture.hpp"
#include "model/deep.hpp"
#include "model/records/map_object.hpp"
#include "model/records/unit.hpp"
#include "store/files.hpp"
#include "support/file_size_limit.hpp"
#include "support/files.hpp"
#include "test_tables.hpp"

using namespace campaign_files;
using namespace campaign_files::testing;

namespace {

// A new campaign with something on the map.
Ref<CAMPAIGN> campaign_with_a_map() {
    // Built once and shared by every call, because it is a function-local static.
    static const auto tables = small_default_tables();
    // The map is 6 columns by 4 rows, so x runs 0..5 and y runs 0..3 below.
    auto c = new_test_campaign(tables, 6, 4);
    for (std::int32_t x = 0; x < 6; ++x)
        for (std::int32_t y = 0; y < 4; ++y) {
            auto tile = make_ref<TILE>();
            // The type alternates like a chessboard: (0,0) gives 1, (1,0) gives 2 and (1,1) gives
            // 1 again.
            tile->set_type_id(1 + (x + y) % 2);
            // Each column gets its own country: column 0 is country 1 and column 5 is country 6.
            tile->set_country_id(1 + x);
            c->tile_map()->put_at(tile, x, y);
        }
    // The same unit goes on the unit map at (2, 2) and into country 5's initial-units list at the
    // same position, so the stored graph shares one object between two places.
    auto unit = HQ::make(1, 0, 5, 5, 0, 1);
    unit->set_name("Army Group North");
    c->unit_map()->put_at(unit, 2, 2);
    c->country_array()->item(5)->initial_units_list()->extend(DATA_MAP_ENTRY::make(unit, 2, 2));
    // The round-trip test reads this value back after retrieve_as.
    c->country_array()->item(5)->set_mpp(250);
    return c;
}

// Sorted so the comparisons do not depend on the order in which the directory lists its entries.
std::vector<std::string> entries(const TempFolder& t) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(t.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs f as a user without the superuser's right to write any file; answers f's result.
bool as_ordinary_user(const std::function<bool()>& f) {
    // Without superuser rights the permission bits already apply, so f runs in this process.
    if (::geteuid() != 0) return f();
    // The change of identity cannot be undone, so it happens in a child process and the test
    // process keeps its rights.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is dropped before the user, because the process can no longer change its group
        // after setuid. A failed drop counts as f failing.
        const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && f();
        ::_exit(ok ? 0 : 1);
    }
    // A child that dies from a signal fails WIFEXITED, so the answer is false.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(CampaignFile, StoredCampaignReadsBackEqual) {
    ProgramFolder p;
    const auto campaign = campaign_with_a_map();
    const std::string file = p.temp.file("Spring.cgn");
    ASSERT_TRUE(independent_store(p.log, *campaign, file));
    // The first byte of the file is checked for the kind.
    EXPECT_EQ(p.temp.read("Spring.cgn").at(0), '\x10') << "a campaign file begins with its kind, 16";

    const auto again = retrieve_as<CAMPAIGN>(file);
    ASSERT_TRUE(again);
    EXPECT_TRUE(deep_equal(again, campaign));
    EXPECT_EQ(again->country_array()->item(5)->mpp(), 250) << "scrambled values read back as stored";
    // Only the stored file and the fixture's localization.txt are present, so the store left no
    // temporary file behind.
    EXPECT_EQ(entries(p.temp), (std::vector<std::string>{"Spring.cgn", "localization.txt"}));
    EXPECT_TRUE(p.log_host.error_boxes.empty());
    model::release_graph(again);
    model::release_graph(campaign);
}

TEST(CampaignFile, RetrieveAnswersNothingForAnythingButAStoredGraph) {
    ProgramFolder p;
    p.temp.write("empty.cgn", "");
    p.temp.write("text.cgn", "#CUSTOM_BITMAPS= 0\r\n");
    ASSERT_TRUE(store::general_store(*DATE::make(1940, 5, 10), p.temp.file("date.dat")));
    for (const char* name : {"missing.cgn", "empty.cgn", "text.cgn"}) EXPECT_FALSE(retrieve(p.temp.file(name))) << name;
    EXPECT_TRUE(retrieve_as<DATE>(p.temp.file("date.dat"))) << "every stored kind is read";
    EXPECT_FALSE(retrieve_as<CAMPAIGN>(p.temp.file("date.dat"))) << "a root of another class is none";
    EXPECT_TRUE(p.log_host.error_boxes.empty()) << "reading shows and logs nothing";
}

// The folder gets 0777 so the ordinary user could create files in it, and the file gets 0444 so
// only the file itself is refused.
TEST(CampaignFile, UnwritableFileIsReportedAndKept) {
    ProgramFolder p;
    p.temp.write("Spring.cgn", "the old campaign");
    ::chmod(p.temp.path().c_str(), 0777);
    ::chmod(p.temp.host("Spring.cgn").c_str(), 0444);
    const auto campaign = campaign_with_a_map();
    EXPECT_TRUE(as_ordinary_user([&] {
        // The error boxes are counted inside the child, because the child's copy of the log host
        // is not seen by the parent after it exits.
        return !independent_store(p.log, *campaign, p.temp.file("Spring.cgn")) &&
               p.log_host.error_boxes.size() == 1;
    }));
    EXPECT_EQ(p.temp.read("Spring.cgn"), "the old campaign");
    // The error log lives on disk, so the parent can read what the child wrote.
    EXPECT_NE(p.error_log().find("FAILED(independent_store):  File was not writable"), std::string::npos);
    model::release_graph(campaign);
}

TEST(CampaignFile, WritableAnswersWhetherAStoreCouldReplaceTheFile) {
    ProgramFolder p;
    p.temp.write("Spring.cgn", "the old campaign");
    p.temp.write("Locked.cgn", "a locked campaign");
    ::chmod(p.temp.path().c_str(), 0777);
    ::chmod(p.temp.host("Locked.cgn").c_str(), 0444);
    ::chmod(p.temp.host("Spring.cgn").c_str(), 0666);
    EXPECT_TRUE(campaign_file_writable(p.temp.file("Spring.cgn")));
    EXPECT_TRUE(campaign_file_writable(p.temp.file("Autumn.cgn"))) << "a new file in a folder that takes it";
    // A file whose folder does not exist cannot be written.
    EXPECT_FALSE(campaign_file_writable(p.temp.file("missing/Autumn.cgn"))) << "no folder";
    EXPECT_FALSE(campaign_file_writable("")) << "no file name";
    EXPECT_TRUE(as_ordinary_user([&] {
        return !campaign_file_writable(p.temp.file("Locked.cgn")) && campaign_file_writable(p.temp.file("Spring.cgn"));
    }));
    ::chmod(p.temp.path().c_str(), 0555);
    // Spring.cgn itself is 0666, yet the answer is no, because the folder takes no temporary file
    // beside it.
    EXPECT_TRUE(as_ordinary_user([&] { return !campaign_file_writable(p.temp.file("Spring.cgn")); }))
        << "a folder that takes no temporary file";
    ::chmod(p.temp.path().c_str(), 0777);
}

TEST(CampaignFile, FullDiskKeepsTheOldFile) {
    ProgramFolder p;
    const auto campaign = campaign_with_a_map();
    const std::string file = p.temp.file("Spring.cgn");
    ASSERT_TRUE(independent_store(p.log, *campaign, file));
    const std::string old_bytes = p.temp.read("Spring.cgn");
    // The campaign is changed so the new bytes would differ from the old file's bytes.
    campaign->country_array()->item(1)->set_mpp(999);

    // The disk fills up after a few blocks of the new file.
    bool stored = false;
    {
        // The limit holds only inside this block and ends when disk goes out of scope, before the
        // checks below.
        const test_support::FileSizeLimit disk(4096);
        stored = independent_store(p.log, *campaign, file);
    }

    EXPECT_FALSE(stored) << "a failed write is never reported as saved";
    EXPECT_EQ(p.temp.read("Spring.cgn"), old_bytes);
    // ERROR is the only new entry after the failure.
    EXPECT_EQ(entries(p.temp), (std::vector<std::string>{"ERROR", "Spring.cgn", "localization.txt"}))
        << "no temporary file is left";
    EXPECT_NE(p.error_log().find("FAILED(independent_store)"), std::string::npos);
    // The message names the file as the user finds it on disk.
    EXPECT_NE(p.error_log().find("File was not written (File too large): " + support::host_path(file) +
                                 " is as it was before"),
              std::string::npos)
        << "the system's reason is given: " << p.error_log();
    EXPECT_EQ(campaign->country_array()->item(1)->mpp(), 999) << "the open campaign goes on";

    // A folder that does not exist is a failed save too, not the end of the program.
    EXPECT_FALSE(independent_store(p.log, *campaign, p.temp.file("missing\\Spring.cgn")));
    // Two boxes: one from the full disk and one from the missing folder.
    EXPECT_EQ(p.log_host.error_boxes.size(), 2u);
    EXPECT_NE(p.error_log().find("(No such file or directory): " +
                                 support::host_path(p.temp.file("missing\\Spring.cgn")) + " was not created"),
              std::string::npos)
        << "a file that never existed is not said to be as it was: " << p.error_log();
    model::release_graph(campaign);
}

TEST(DefaultTables, ReadFromTheInfFolder) {
    ProgramFolder p;
    const auto tables = small_default_tables();
    tables.unit_build_list->compare_references();
    const model::Object* stored[] = {
        tables.unit_build_list.get(),    tables.terrain_defence_list.get(), tables.resource_list.get(),
        tables.movement_cost_list.get(), tables.combat_target_list.get(),   tables.combat_list.get(),
        tables.damage_list.get(),        tables.reinforce_reformation_list.get(), tables.upgrade_list.get(),
    };
    create_folder(p.temp.file("Inf"));
    for (std::size_t i = 0; i < std::size(stored); ++i)
        ASSERT_TRUE(store::general_store(*stored[i], p.temp.file(default_table_files[i])));

    auto read = retrieve_default_tables(p.folders.execution_path());
    EXPECT_FALSE(default_table_shortcoming(read));
    EXPECT_TRUE(read.unit_build_list->object_comparison()) << "the build table searches by value";
    read.unit_build_list->compare_references();
    EXPECT_TRUE(deep_equal(read.unit_build_list, tables.unit_build_list));
    EXPECT_TRUE(deep_equal(read.combat_target_list, tables.combat_target_list));
    EXPECT_TRUE(deep_equal(read.upgrade_list, tables.upgrade_list));
    EXPECT_EQ(read.combat_list->items(), tables.combat_list->items());

    // A missing table, and a file holding a list of another kind, stay empty.
    std::filesystem::remove(p.temp.host("Inf/terrain.inf"));
    // The damage file now holds a resource list, a list of the wrong kind, so damage_list is read
    // as empty.
    ASSERT_TRUE(store::general_store(*tables.resource_list, p.temp.file("Inf\\damage.inf")));
    read = retrieve_default_tables(p.folders.execution_path());
    EXPECT_FALSE(read.terrain_defence_list);
    EXPECT_FALSE(read.damage_list);
    // Only the terrain file is named, although the damage list is empty too.
    EXPECT_EQ(default_table_shortcoming(read), "Inf\\terrain.inf");
}
