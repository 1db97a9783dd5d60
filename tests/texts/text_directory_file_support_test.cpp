/*
 * Exercises the static text-file helpers of TEXT_DIRECTORY_FILE_SUPPORT on real files in a
 * TempFolder. Reading splits a file into lines at line feeds, dropping one carriage return before
 * each, and the lookups search these lines by key or by whole text with 1-based line numbers. The
 * rewrites write CRLF line ends. The tests check that a failed or refused rewrite leaves the old
 * file and no temporary file, and that a rewrite keeps the file's mode and symbolic link. A
 * missing file makes each lookup and rewrite throw support::Failure, while directory_has_file
 * answers false.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "support/failure.hpp"
#include "support/file_size_limit.hpp"
#include "texts/text_directory_file_support.hpp"
#include "shell/temp_folder.hpp"

using support::Failure;
using T = texts::TEXT_DIRECTORY_FILE_SUPPORT;

namespace {

// Puts a carriage return before every line feed, even one already preceded by one, so a, line
// feed, b becomes a, CRLF, b.
std::string crlf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Files left in the folder besides the named ones (a temporary file that was
// not cleaned up would show here).
std::vector<std::string> entries(const TempFolder& t) {
    // Lists only the top level of the folder, sorted so the comparison does not depend on
    // directory order.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(t.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(TextFileLines, KeyPositionAndLineHasKey) {
    struct Case {
        const char* line;
        const char* key;
        std::int32_t start;
        std::int32_t position;
    };
    // Positions are 1-based and 0 means no match. From start 3 the second bc, at 5, is found; from
    // start 6 none is left; start 0 searches like start 1.
    const Case cases[] = {
        {"abcabc", "bc", 1, 2}, {"abcabc", "bc", 3, 5}, {"abcabc", "bc", 6, 0},
        {"abcabc", "bc", 0, 2}, {"abc", "abcd", 1, 0},  {"#GRID= 1", "#GRID=", 1, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(T::key_position(c.line, c.key, c.start), c.position) << c.line << " " << c.key;

    // The key may stand anywhere in the line.
    EXPECT_TRUE(T::line_has_key("Menu #EXIT= Quit", "#EXIT="));
    EXPECT_FALSE(T::line_has_key("#MINI_MAP= 1", "#MAP=")) << "the # is part of the key";
    EXPECT_FALSE(T::line_has_key("#EXIT", "#EXIT=")) << "a key longer than the line";
    EXPECT_FALSE(T::line_has_key("#exit= 1", "#EXIT=")) << "case matters";
}

TEST(TextFileLines, ReadingRules) {
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;
    };
    // Lines split at line feeds only, dropping at most one carriage return before each; even an
    // empty file gives one empty line.
    const Case cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b", ""}},  // a file ending with a line end has one more, empty line
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\r\r\nb", {"a\r", "b"}},  // only one carriage return is dropped
        {"a\rb", {"a\rb"}},          // a carriage return alone ends nothing
        {"", {""}},
    };
    TempFolder t;
    for (const auto& c : cases) {
        t.write("f.txt", c.bytes);
        EXPECT_EQ(T::file_lines(t.file("f.txt")), c.lines) << c.bytes;
    }
    t.write("f.txt", "a\r\nb\r\r\nc");
    // whole_text joins the lines with single line feeds, so of the carriage return pair before a
    // line feed only one goes.
    EXPECT_EQ(T::whole_text(t.file("f.txt")), "a\nb\r\nc");
}

// Every lookup answers the same for a file with line feeds and the same file
// with carriage return and line feed.
TEST(TextFileLookups, SameAnswersForBothLineEnds) {
    // By 1-based number the lines are: 2 #GRID= 1, 3 xx#BORDERS= 0, 4 #MINI_MAP= 1, 5 #GRID= 7 and
    // 6 with a trailing blank, then two empty lines from the doubled line end.
    const std::string text =
        "; settings\n"
        "#GRID= 1\n"
        "xx#BORDERS= 0\n"
        "#MINI_MAP= 1\n"
        "#GRID= 7\n"
        "#FULL_SCREEN= 0 \n"
        "\n";
    for (const auto& bytes : {text, crlf(text)}) {
        SCOPED_TRACE(bytes == text ? "LF" : "CRLF");
        TempFolder t;
        t.write("editor.ini", bytes);
        const auto f = t.file("editor.ini");

        // value_of_key cuts the key's length from the start of the first line holding the key.
        // #BORDERS= has nine characters, so xx#BORDERS= 0 gives S= 0.
        EXPECT_EQ(T::value_of_key("#GRID=", f), " 1") << "untrimmed, first line wins";
        EXPECT_EQ(T::value_of_key("#BORDERS=", f), "S= 0") << "the first n characters go, not the key";
        EXPECT_FALSE(T::value_of_key("#MAP=", f).has_value());
        EXPECT_FALSE(T::file_has_key("#MAP=", f));
        EXPECT_TRUE(T::file_has_key("#MINI_MAP=", f));

        // file_has_text compares whole lines, so the empty text matches one of the empty lines.
        EXPECT_TRUE(T::file_has_text("#GRID= 7", f));
        EXPECT_FALSE(T::file_has_text("#FULL_SCREEN= 0", f)) << "a trailing blank makes another line";
        EXPECT_TRUE(T::file_has_text("#FULL_SCREEN= 0 ", f));
        EXPECT_TRUE(T::file_has_text("", f));

        EXPECT_EQ(T::block_value_of_key("#GRID=", f, 3, 5), " 7");
        EXPECT_TRUE(T::block_has_key("#GRID=", f, 5, 5));
        EXPECT_FALSE(T::block_has_key("#GRID=", f, 3, 4));
        EXPECT_FALSE(T::block_has_key("#GRID=", f, 5, 4)) << "first after last tests nothing";
        EXPECT_TRUE(T::block_has_key("#FULL_SCREEN=", f, 6, 100)) << "lines past the end read as empty";
        EXPECT_FALSE(T::block_has_key("#NONE=", f, 1, 100));
        EXPECT_FALSE(T::block_value_of_key("#GRID=", f, 50, 100).has_value());
    }
}

TEST(TextFileLookups, MissingFileRaisesFailure) {
    TempFolder t;
    const auto f = t.file("absent.ini");
    // Each lookup and rewrite throws, and none of them creates the file.
    EXPECT_THROW(T::file_has_key("#GRID=", f), support::Failure);
    EXPECT_THROW(T::value_of_key("#GRID=", f), support::Failure);
    EXPECT_THROW(T::file_has_text("x", f), support::Failure);
    EXPECT_THROW(T::replace_text_in_file("a", "b", f), support::Failure);
    EXPECT_THROW(T::replace_line("a", "b", f, 1), support::Failure);
    EXPECT_THROW(T::file_has_key("#GRID=", t.folder()), support::Failure) << "a folder is no text file";
    EXPECT_FALSE(t.exists("absent.ini"));
}

TEST(TextFileWriting, AppendCreatesAndWritesLineEnds) {
    TempFolder t;
    // The file is created when absent, and each line feed of the added text is written as CRLF.
    T::append_text_to_file("#CUSTOM_BITMAPS= 0", t.file("campaign.ini"));
    EXPECT_EQ(t.read("campaign.ini"), "#CUSTOM_BITMAPS= 0") << "nothing added before or after";
    T::append_text_to_file("\n\n#VIDEO_ACCELERATION= 0", t.file("campaign.ini"));
    EXPECT_EQ(t.read("campaign.ini"), "#CUSTOM_BITMAPS= 0\r\n\r\n#VIDEO_ACCELERATION= 0");
}

TEST(TextFileWriting, ReplaceTextInFile) {
    struct Case {
        const char* before;
        const char* old_text;
        const char* new_text;
        const char* after;
    };
    // Every occurrence is replaced, left to right. The old text is matched against the lines
    // joined with single line feeds, so a line feed in it also matches a CRLF file, and the result
    // is written with CRLF ends. An empty old text changes nothing.
    const Case cases[] = {
        {"#GRID= 1\n#X= #GRID= 1\n", "#GRID= 1", "#GRID= 0", "#GRID= 0\r\n#X= #GRID= 0\r\n"},
        {"abab", "ab", "abab", "abababab"},                      // a replaced part is not searched again
        {"#GRID= 1\r\n", "#GRID= 2", "#GRID= 0", "#GRID= 1\r\n"},  // absent: written back unchanged
        {"a\nb", "a\nb", "c", "c"},                               // the whole text has single line feeds
        {"a\r\nb", "a\nb", "c", "c"},
        {"xyz", "", "q", "xyz"},
    };
    for (const auto& c : cases) {
        TempFolder t;
        t.write("f.txt", c.before);
        T::replace_text_in_file(c.old_text, c.new_text, t.file("f.txt"));
        EXPECT_EQ(t.read("f.txt"), c.after) << c.before;
        EXPECT_EQ(entries(t), std::vector<std::string>{"f.txt"}) << "no temporary file left";
    }
}

TEST(TextFileWriting, FlippingASwitchTwiceRestoresACrLfFile) {
    TempFolder t;
    const std::string original = "#MINI_MAP= 0\r\n#GRID= 1\r\n#BORDERS= 1\r\n";
    t.write("editor.ini", original);
    // The second flip restores the bytes because the rewrite writes CRLF, which is this file's own
    // line end.
    T::replace_text_in_file("#GRID= 1", "#GRID= 0", t.file("editor.ini"));
    EXPECT_EQ(t.read("editor.ini"), "#MINI_MAP= 0\r\n#GRID= 0\r\n#BORDERS= 1\r\n");
    T::replace_text_in_file("#GRID= 0", "#GRID= 1", t.file("editor.ini"));
    EXPECT_EQ(t.read("editor.ini"), original);
}

TEST(TextFileWriting, ReplaceLine) {
    TempFolder t;
    // Lines 1 and 2 have 5 and 7 characters: line 3 starts at position 15.
    t.write("s.txt", "12345\n1234567\n#POSITION= 10,20\nlast");
    // The old line must equal the whole numbered line, and the rest of the file comes back with
    // CRLF ends.
    T::replace_line("#POSITION= 10,20", "#POSITION= 11,20", t.file("s.txt"), 3);
    EXPECT_EQ(t.read("s.txt"), "12345\r\n1234567\r\n#POSITION= 11,20\r\nlast");
    T::replace_line("last", "final line", t.file("s.txt"), 4);
    EXPECT_EQ(t.read("s.txt"), "12345\r\n1234567\r\n#POSITION= 11,20\r\nfinal line");
    // Replacing with empty text keeps the line end, leaving an empty first line.
    T::replace_line("12345", "", t.file("s.txt"), 1);
    EXPECT_EQ(t.read("s.txt"), "\r\n1234567\r\n#POSITION= 11,20\r\nfinal line");
}

// The file may have been changed by another program since the caller read the
// line: nothing is overwritten then.
TEST(TextFileWriting, ReplaceLineRefusesAChangedOrMissingLine) {
    TempFolder t;
    const std::string original = "#A= 1\r\n#POSITION= 12,20\r\n";
    struct Case {
        const char* old_line;
        std::int32_t line_number;
    };
    const Case cases[] = {
        {"#POSITION= 10,20", 2},  // same length, other characters
        {"#POSITION= 12,2", 2},   // only a prefix of the line
        {"#A= 1", 2},
        {"", 4},  // past the end
        {"#A= 1", 0},
    };
    for (const auto& c : cases) {
        t.write("s.txt", original);
        EXPECT_THROW(T::replace_line(c.old_line, "#POSITION= 0,0", t.file("s.txt"), c.line_number), support::Failure)
            << c.old_line << " at " << c.line_number;
        EXPECT_EQ(t.read("s.txt"), original);
    }
    // The empty line after the last line end is a line.
    T::replace_line("", "#B= 2", t.file("s.txt"), 3);
    // The third line is the empty text after the final CRLF, so the new text lands at the end with
    // no line end added.
    EXPECT_EQ(t.read("s.txt"), original + "#B= 2");
}

TEST(TextFileWriting, RewriteKeepsModeAndLinks) {
    TempFolder t;
    t.write("real.ini", "#GRID= 1\n");
    ::chmod(t.host("real.ini").c_str(), 0640);
    // The rewrite goes through link.ini. Afterwards the link is still a link, and the target holds
    // the new text and keeps mode 0640.
    std::filesystem::create_symlink(t.host("real.ini"), t.host("link.ini"));

    T::replace_text_in_file("#GRID= 1", "#GRID= 0", t.file("link.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(t.host("link.ini")));
    EXPECT_EQ(t.read("real.ini"), "#GRID= 0\r\n");
    struct stat st {};
    ::stat(t.host("real.ini").c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(TextFileWriting, ReadOnlyFileIsRefusedAndKept) {
    // Skipped for the superuser, whom the permission bits do not stop.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
    TempFolder t;
    t.write("editor.ini", "#GRID= 1\r\n");
    ::chmod(t.host("editor.ini").c_str(), 0444);
    EXPECT_THROW(T::replace_text_in_file("#GRID= 1", "#GRID= 0", t.file("editor.ini")), support::Failure);
    EXPECT_EQ(t.read("editor.ini"), "#GRID= 1\r\n");
}

// A write that stops half-way (here: the file-size limit of the process is
// reached) leaves the old file whole and no temporary file behind.
TEST(TextFileWriting, InterruptedRewriteLeavesTheFileWhole) {
    TempFolder t;
    std::string original;
    // Each line has at least 12 bytes, so 200 lines go well past the 512-byte limit.
    for (int i = 0; i < 200; ++i) original += "#LINE_" + std::to_string(i) + "= 1\r\n";
    t.write("editor.ini", original);

    bool failed = false;
    try {
        // The limit lives only inside the try block, so the reads after it are not limited.
        const test_support::FileSizeLimit disk(512);
        T::replace_text_in_file("#LINE_0= 1", "#LINE_0= 0", t.file("editor.ini"));
    } catch (const support::Failure&) {
        failed = true;
    }

    EXPECT_TRUE(failed) << "the failed write is reported";
    EXPECT_EQ(t.read("editor.ini"), original);
    EXPECT_EQ(entries(t), std::vector<std::string>{"editor.ini"});
}

TEST(DirectoryHasFile, MatchesExactNames) {
    TempFolder t;
    t.write("Scripts/AI/garrison.txt", "");
    const auto folder = t.file("Scripts\\AI");
    EXPECT_TRUE(T::directory_has_file(folder, "garrison.txt"));
    EXPECT_FALSE(T::directory_has_file(folder, "Garrison.txt")) << "case matters";
    EXPECT_FALSE(T::directory_has_file(folder, "garrison"));
    // The . and .. entries count, and so does a sub-folder. A missing folder answers false rather
    // than throwing, even for the . entry.
    EXPECT_TRUE(T::directory_has_file(folder, "."));
    EXPECT_TRUE(T::directory_has_file(folder, ".."));
    EXPECT_TRUE(T::directory_has_file(t.file("Scripts"), "AI")) << "sub-folders are entries";
    EXPECT_FALSE(T::directory_has_file(t.file("Missing"), "garrison.txt"));
    EXPECT_FALSE(T::directory_has_file(t.file("Missing"), "."));
}
