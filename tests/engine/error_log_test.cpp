// The engine's failure log: the line, the file it goes to, and the guard that
// writes one line per guarded operation a failure crosses.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/engine_failure.hpp"
#include "engine/error_log.hpp"
#include "fixture.hpp"

using namespace engine_test;
using engine::LocalTime;

TEST(EngineErrorLog, LineFrameWithTwelveHourClock) {
    struct Case {
        LocalTime time;
        const char* stamp;
    } cases[] = {
        {{2010, 4, 22, 14, 5, 9}, "[04/22/2010 2:05:09]\t"},
        {{2010, 4, 22, 0, 30, 5}, "[04/22/2010 12:30:05]\t"},
        {{2010, 4, 22, 9, 7, 3}, "[04/22/2010 9:07:03]\t"},
        {{1999, 12, 1, 12, 0, 0}, "[12/01/1999 12:00:00]\t"},
        {{812, 1, 9, 23, 59, 59}, "[01/09/0812 11:59:59]\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::engine_error_log_line(c.time, "calculate_land_distance", "text"),
                  std::string(c.stamp) + "FAILED(calculate_land_distance):  text\n");
}

TEST(EngineErrorLog, FileSinkMakesTheFolderAndAppends) {
    const auto folder = std::filesystem::temp_directory_path() / ("harkmoor-engine-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string execution_path = folder.string() + "\\";
    auto sink = engine::error_log_file_sink(execution_path);
    sink("first\n");
    sink("second\n");
    std::ifstream in(folder / "ERROR" / "errorlog.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "first\nsecond\n");
    std::filesystem::remove_all(folder);

    // A folder that cannot be made is a failure of the sink.
    EXPECT_THROW(engine::error_log_file_sink("/proc/no-such-folder\\")("x\n"), std::exception);
}

TEST(EngineErrorLog, GuardLogsEveryGuardedOperationInnermostFirst) {
    auto c = campaign_of(6, 4);
    Engine e(c);
    // A tile controlled by a country the campaign does not hold.
    set_tile(c, 2, 1, 1, 1, 99);
    EXPECT_THROW(e->axis_resource(nullptr, *at(2, 1)), std::exception);
    ASSERT_EQ(e.log.size(), 2u);
    EXPECT_NE(e.log[0].find("FAILED(axis_tile):  country id 99 is not in the campaign"), std::string::npos);
    EXPECT_EQ(e.log[0].rfind("[04/22/2010 2:05:09]\t", 0), 0u);
    EXPECT_NE(e.log[1].find("FAILED(axis_resource):  "), std::string::npos);

    // The unguarded belligerence scans are logged under their caller's name.
    e.log.clear();
    EXPECT_THROW(e->countries_at_war(1, 70), engine::EngineFailure);
    EXPECT_TRUE(e.log.empty());
    EXPECT_FALSE(e->valid_minor_belligerence(8, 70));  // not a pair of minors: no list is read
    country(c, 9).set_parent_id(70);
    EXPECT_THROW(e->valid_minor_belligerence(8, 9), engine::EngineFailure);
    ASSERT_EQ(e.log.size(), 1u);
    EXPECT_NE(e.log[0].find("FAILED(valid_minor_belligerence):  country id 70"), std::string::npos);
}

TEST(EngineErrorLog, ALogThatCannotBeWrittenNeverReplacesTheFailure) {
    auto c = campaign_of(6, 4);
    GAME game(engine::EngineServices{nullptr, [](const std::string&) { throw std::runtime_error("disk full"); }});
    game.make(c, engine::OPTIONS::make(), "/nonexistent\\");
    GAME unwritable;
    unwritable.make(c, engine::OPTIONS::make(), "/proc/no-such-folder\\");
    set_tile(c, 2, 1, 1, 1, 99);
    try {
        game.axis_tile(tile(c, 2, 1));
        FAIL() << "no failure";
    } catch (const engine::EngineFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find("country id 99"), std::string::npos);
    }
    // Without a sink the engine writes under its program folder; a folder it
    // cannot write to changes nothing either.
    EXPECT_THROW(unwritable.axis_tile(tile(c, 2, 1)), engine::EngineFailure);
}
