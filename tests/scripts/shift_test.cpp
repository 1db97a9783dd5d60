/*
 * Tests the column and row shift of position values in a garrison plan file. The fixture gives
 * each test its own temporary folder with one file path, and shifted() runs a single shift over a
 * one-line file and returns the rewritten line. The tests compare exact bytes and pin down the
 * odd-column row rule of column shifts, which lines are rewritten and in what form, CR LF line
 * ends after a rewrite, that a file with nothing to change is not written, that an even shift and
 * its opposite give back the file, and that a missing file throws support::Failure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "scripts/land_plan/land_plan_scripts.hpp"
#include "support/failure.hpp"

using namespace scripts;
namespace fs = std::filesystem;

namespace {

class ShiftFile : public ::testing::Test {
protected:
    // The folder is named by the run's random seed and the test's name; garrison.txt in it exists
    // only once write() has made it.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("harkmoor_shift_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        path_ = (folder_ / "garrison.txt").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    void write(const std::string& bytes) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    std::string read() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The line after one shift of a file of that single line, without its
    // line end.
    std::string shifted(const std::string& line, Axis axis, std::int32_t shift, std::int32_t low, std::int32_t high) {
        // One line with an LF end, shifted by the garrison script on the chosen axis.
        write(line + "\n");
        auto script = GARRISON_SCRIPT::make();
        if (axis == Axis::x)
            script.x_shift_positions(path_, shift, low, high);
        else
            script.y_shift_positions(path_, shift, low, high);
        std::string out = read();
        // Drops the LF, and the CR before it if the file was rewritten with CR LF, so callers
        // compare the line alone.
        out.pop_back();
        if (out.ends_with('\r')) out.pop_back();
        return out;
    }

    fs::path folder_;
    std::string path_;
};

}  // namespace

// A shift of 3 moves columns in the band by 3; from an even column the row also drops by one, as
// 10,20 gives 13,19, while odd columns keep their rows, and 12,0 is left where it is.
TEST_F(ShiftFile, ColumnShiftMovesTheBandAndFollowsTheMapsOddColumnRule) {
    struct Case {
        const char* line;
        const char* result;
    };
    // Shift 3 of the columns 5 to 30.
    const Case cases[] = {
        {"#GOAL_POSITION= 10,20", "#GOAL_POSITION= 13,19"},  // even column: one row up
        {"#GOAL_POSITION= 7,4", "#GOAL_POSITION= 10,4"},     // odd column keeps its row
        {"#FRIENDLY_POSITION= 12,0", "#FRIENDLY_POSITION= 12,0"},  // the map keeps that tile in place
        {"#GOAL_POSITION= 40,2", "#GOAL_POSITION= 40,2"},
        {"#GOAL_POSITION=+040 ,  002  ", "#GOAL_POSITION= 40,2"},  // outside the band, still written plainly
        {"#FRIENDLY_POSITION=12,30", "#FRIENDLY_POSITION= 15,29"},
        {"#ACTIVATE_POSITION= 10,12    [0, 3] [1, 5] [2]  rest ", "#ACTIVATE_POSITION= 13,11 [0, 3] [1, 5] [2]  rest "},
        {"#TACTICAL_CONDITION=5 , 6[2]", "#TACTICAL_CONDITION= 8,6 [2]"},
        {"#CANCEL_POSITION= 6,1 [0, 3] [1, 5] [1]", "#CANCEL_POSITION= 9,0 [0, 3] [1, 5] [1]"},
        // Lines that do not read as a position stay as they are.
        {"#TACTICAL_CONDITION= 10,12", "#TACTICAL_CONDITION= 10,12"},
        {"#GOAL_POSITION= 10,12 x", "#GOAL_POSITION= 10,12 x"},
        {"#GOAL_POSITION= 10,12,3", "#GOAL_POSITION= 10,12,3"},
        {"  #GOAL_POSITION= 10,12", "  #GOAL_POSITION= 10,12"},
        {"#GOAL_POSITION= 10,\t12", "#GOAL_POSITION= 10,\t12"},
        {"#GOAL_POSITION=", "#GOAL_POSITION="},
        {"#EDGE= 10,12", "#EDGE= 10,12"},
        // Text before a key is kept: only the value is rewritten.
        {"#NAME= Hold line 7,4 [0,1] [1,2] [1] #CANCEL_POSITION=", "#NAME= Hold line  10,4 [0,1] [1,2] [1] #CANCEL_POSITION="},
    };
    for (const Case& c : cases) EXPECT_EQ(shifted(c.line, Axis::x, 3, 5, 30), c.result) << c.line;
    // Adding 1 to 2147483647 would pass the 32-bit range, so the line comes back unchanged.
    EXPECT_EQ(shifted("#GOAL_POSITION= 2147483647,5", Axis::x, 1, 0, 2147483647), "#GOAL_POSITION= 2147483647,5")
        << "no position is moved past the 32-bit range";
    // A shift of -1 follows the same rule: even column 10 goes to 9 and a row up, odd column 11
    // goes to 10 with its row.
    EXPECT_EQ(shifted("#GOAL_POSITION= 10,20", Axis::x, -1, 0, 99), "#GOAL_POSITION= 9,19");
    EXPECT_EQ(shifted("#GOAL_POSITION= 11,20", Axis::x, -1, 0, 99), "#GOAL_POSITION= 10,20");
    EXPECT_EQ(shifted("#GOAL_POSITION= 10,20", Axis::x, 2, 0, 99), "#GOAL_POSITION= 12,20") << "even shift keeps rows";
    // With low above high no column is in the band, yet the doubled space is still made single.
    EXPECT_EQ(shifted("#GOAL_POSITION=  10,20", Axis::x, 2, 30, 5), "#GOAL_POSITION= 10,20") << "low above high";
}

TEST_F(ShiftFile, RowShiftMovesOnlyRows) {
    // Rows may become negative, 1 - 2 giving -1, and column parity plays no part.
    EXPECT_EQ(shifted("#GOAL_POSITION= 5,1", Axis::y, -2, 0, 10), "#GOAL_POSITION= 5,-1");
    EXPECT_EQ(shifted("#GOAL_POSITION= 4,1", Axis::y, 3, 0, 10), "#GOAL_POSITION= 4,4") << "no odd-column rule";
    EXPECT_EQ(shifted("#ACTIVATE_POSITION= 4,11 [0, 3] [1, 5] [2]", Axis::y, 3, 0, 10),
              "#ACTIVATE_POSITION= 4,11 [0, 3] [1, 5] [2]");
}

// Shifts only column 10 by 1, over the same lines with LF, CR LF and mixed ends: the column-10
// positions move a row up, every line end comes back as CR LF, and the last line, which had none,
// still has none.
TEST_F(ShiftFile, OnlyPositionValuesChangeAndARewrittenFileEndsEveryLineInCrLf) {
    const std::vector<std::string> before = {"; plans  ", "#FRIENDLY_POSITION=10,20", "{", "#NAME= \tTen",
                                             "#GOAL_POSITION= 10,20", "#GOAL_POSITION= 11,20",
                                             "#TACTICAL_CONDITION= 10,20 [1]", "#DATE= 1939/9/1 ", "}", ""};
    const std::vector<std::string> after = {"; plans  ", "#FRIENDLY_POSITION= 11,19", "{", "#NAME= \tTen",
                                            "#GOAL_POSITION= 11,19", "#GOAL_POSITION= 11,20",
                                            "#TACTICAL_CONDITION= 11,19 [1]", "#DATE= 1939/9/1 ", "}", ""};
    // The lines with the line ends given in turn, and a last line without one.
    const auto file = [](const std::vector<std::string>& lines, std::vector<const char*> ends) {
        std::string out;
        // Each line takes the end at its index modulo the list of ends, so {"\n", "\r\n", "\n"}
        // repeats; then comes a last line with no end.
        for (std::size_t i = 0; i < lines.size(); ++i) out += lines[i] + ends[i % ends.size()];
        return out + "tail without end";
    };
    const struct {
        const char* name;
        std::vector<const char*> ends;
    } cases[] = {{"LF", {"\n"}}, {"CRLF", {"\r\n"}}, {"mixed", {"\n", "\r\n", "\n"}}};
    for (const auto& [name, ends] : cases) {
        SCOPED_TRACE(name);
        write(file(before, ends));
        GARRISON_SCRIPT::make().x_shift_positions(path_, 1, 10, 10);
        EXPECT_EQ(read(), file(after, {"\r\n"})) << "every line end, not only those of the lines moved";
    }
    // No file with the .tmp suffix is left beside the shifted one.
    EXPECT_FALSE(fs::exists(path_ + ".tmp"));
}

TEST_F(ShiftFile, AFileWhoseLinesStayAsTheyAreIsNotWritten) {
    write("{\n#NAME= x\n#GOAL_POSITION= 7,4\n}\n");
    // Dates the file a day back, so any write during the shift would change its time.
    const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(path_, old_time);
    // 7,4 lies outside columns 10 to 100 and every line is already in standard form, so the file
    // keeps its LF ends and its time.
    GARRISON_SCRIPT::make().x_shift_positions(path_, 3, 10, 100);
    EXPECT_EQ(fs::last_write_time(path_), old_time) << "nothing moved and every line was in its standard form";
    EXPECT_EQ(read(), "{\n#NAME= x\n#GOAL_POSITION= 7,4\n}\n");
}

TEST_F(ShiftFile, AnEvenShiftAndItsOppositeGiveBackThePositions) {
    const std::string original =
        "{\r\n#GOAL_POSITION= 10,20\r\n#GOAL_POSITION= 7,0\r\n#FRIENDLY_POSITION= 4,0\r\n"
        "#ACTIVATE_POSITION= 6,3 [0, 3] [1, 5] [2]\r\n#CANCEL_POSITION= 40,3 [0, 3] [1, 5] [2]\r\n}\r\n";
    write(original);
    auto script = GARRISON_SCRIPT::make();
    // Shift 4 over columns 0 to 30 moves 10, 7, 4 and 6 but not 40; the opposite shift uses the
    // band moved by 4, 4 to 34, so it takes back exactly those positions, and rows stay because
    // the shift is even.
    script.x_shift_positions(path_, 4, 0, 30);
    EXPECT_NE(read(), original);
    script.x_shift_positions(path_, -4, 4, 34);
    EXPECT_EQ(read(), original);
    // Rows work the same way: up 2 over 0 to 99, then back 2 over 2 to 101.
    script.y_shift_positions(path_, 2, 0, 99);
    script.y_shift_positions(path_, -2, 2, 101);
    EXPECT_EQ(read(), original);
}

TEST_F(ShiftFile, AMissingFileReachesTheCaller) {
    // SetUp makes the folder but no file, so the shift meets a missing file and throws
    // support::Failure.
    EXPECT_THROW(GARRISON_SCRIPT::make().x_shift_positions(path_, 1, 0, 9), support::Failure);
}
