/*
 * Tests the lowest script layer: splitting text into numbered lines with their line ends, pairing
 * braces into a block table, reading key values from a block, and formatting error and progress
 * messages. Each case builds a ScriptText from a literal, so every expected value can be traced
 * from its characters. check_braces fills the BlockTable that BlockIndex later reads, so the brace
 * check has to succeed on a text before an index is built over it.
 */
#include <gtest/gtest.h>

#include "scripts/frame/block_view.hpp"
#include "scripts/frame/messages.hpp"

using namespace scripts;

namespace {
// Lines are numbered from 1 to line_count() inclusive; an empty text still has one line, so the
// result is never an empty vector.
std::vector<std::string> lines_of(const ScriptText& t) {
    std::vector<std::string> out;
    for (std::int32_t n = 1; n <= t.line_count(); ++n) out.emplace_back(t.line(n));
    return out;
}
}  // namespace

TEST(ScriptGrammar, LinesAndLineEnds) {
    using V = std::vector<std::string>;
    EXPECT_EQ(lines_of(ScriptText("")), V{""}) << "an empty file is one empty line";
    EXPECT_EQ(lines_of(ScriptText("a\nb")), (V{"a", "b"}));
    EXPECT_EQ(lines_of(ScriptText("a\nb\n")), (V{"a", "b", ""})) << "a final line end is followed by an empty line";
    EXPECT_EQ(lines_of(ScriptText("a\r\nb\r\n")), (V{"a", "b", ""}));
    EXPECT_EQ(lines_of(ScriptText("a\r\r\nb\rc")), (V{"a\r", "b\rc"})) << "only the CR right before LF is a line end";
    const ScriptText t("x\r\ny\nz");
    EXPECT_EQ(t.line_end(1), "\r\n");
    EXPECT_EQ(t.line_end(2), "\n");
    EXPECT_EQ(t.line_end(3), "");
}

TEST(ScriptGrammar, BraceCheck) {
    struct Case {
        const char* text;
        std::optional<std::string> error;
        std::int32_t blocks;
    };
    // As the expected counts show, a brace counts only when its line holds nothing else but
    // blanks. The third case allows leading spaces and tabs and a trailing space. In the fourth
    // case the braces share lines with other text, so they form no block and raise no error.
    const Case cases[] = {
        {"", std::nullopt, 0},
        {"; no block here\n#NAME= x\n", std::nullopt, 0},
        {" \t{ \n#NAME= x\n}\n{\n}", std::nullopt, 2},
        {"{ comment\n{}\n} }\n", std::nullopt, 0},
        {"{\n{\n}\n}\n", "g.txt\n\nLine(2):  found {;  expected }\t", 0},
        {"\n\n\n\n}\n", "g.txt\n\nLine(5):  found };  expected {\t", 0},
        {"{\n#NAME= x\n", "g.txt\n\n(End of File):  expected }\t", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BlockTable table;
        std::vector<std::int32_t> shown;
        // Expected messages begin with g.txt alone, so only the part of the path after its last
        // backslash is reported.
        const auto error = check_braces(ScriptText(c.text), "C:\\campaign\\g.txt",
                                        [&](std::int32_t n) { shown.push_back(n); }, table);
        EXPECT_EQ(error, c.error);
        if (!c.error) {
            EXPECT_EQ(table.count(), c.blocks);
            EXPECT_TRUE(well_formed(table));
            // The callback runs once per line, so even the empty text, with its single line, gets
            // exactly one call.
            EXPECT_EQ(static_cast<std::int32_t>(shown.size()), ScriptText(c.text).line_count())
                << "the progress shows every line";
        }
    }
}

TEST(ScriptGrammar, KeyLinesValuesAndEntries) {
    const std::vector<std::string> keys = {"#NAME=", "#GV=", "#LENGTH=", "#BUILD_LENGTH=", "#GOAL_POSITION=", "#FLAG="};
    const ScriptText text(
        "#GV= 1[1,1] outside\n"
        "{\n"
        "#NAME= Plan #GV= 9[1,2]\n"
        "#BUILD_LENGTH= 4\n"
        "#GV= 3[10,20]\n"
        "#GOAL_POSITION=  4 , 5  \n"
        " #GOAL_POSITION= 6,7\n"
        "#GOAL_POSITION=\n"
        "#PARTISAN_FLAG= 1\n"
        "}\n");
    BlockTable table;
    // A null progress callback is accepted, and an empty optional means the braces paired.
    ASSERT_FALSE(check_braces(text, "t.txt", nullptr, table));
    const BlockIndex index(text, table, keys);
    const BlockView b = index.block(1);
    EXPECT_EQ(b.value_of(0), " Plan #GV= 9[1,2]") << "untrimmed";
    EXPECT_EQ(b.value_of(1), "E= Plan #GV= 9[1,2]") << "a key inside an earlier line's value wins";
    EXPECT_FALSE(b.has_key(2)) << "#LENGTH= does not occur in #BUILD_LENGTH=";
    EXPECT_EQ(b.value_of(3), " 4");
    EXPECT_FALSE(b.has_key(5)) << "#FLAG= does not occur in #PARTISAN_FLAG=";
    std::vector<std::string> goals;
    // entries yields every block line holding the key, trimmed, including an empty one. The
    // indented line is cut at 15, the length of #GOAL_POSITION=, which lands on the key's own =
    // sign and leaves "= 6,7".
    for (auto e : b.entries(4)) goals.emplace_back(e);
    EXPECT_EQ(goals, (std::vector<std::string>{"4 , 5", "= 6,7", ""}))
        << "an indented key line gives the value from the wrong characters";
    EXPECT_EQ(b.entry_line(4, 1), 7);
}

TEST(ScriptGrammar, MessageFrame) {
    // invalid_value and not_a_valid_number drop the key's trailing =, while could_not_find keeps
    // it. block_error puts the number and ")\t" after the prefix and then appends the message.
    EXPECT_EQ(messages::block_error("Offensive Event(", 3, messages::invalid_value("#FLAG=")),
              "Offensive Event(3)\t\n\nInvalid #FLAG value\t");
    EXPECT_EQ(messages::not_a_valid_number("#SIZE="), "\n\n#SIZE is not a valid number");
    EXPECT_EQ(messages::could_not_find("#LINK="), "\n\nCould not find #LINK=");
    EXPECT_EQ(messages::progress("Garrison", messages::Operation::verify, 12), "Garrison  (VERIFY):  12");
    EXPECT_EQ(messages::progress("Garrison", messages::Operation::extract, 1), "Garrison  (EXTRACT):  1");
}
