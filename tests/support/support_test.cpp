// The helpers every layer shares: host paths, the one safe write, whole-file
// reading, trimming and the error log's stamp and file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/error_log_line.hpp"
#include "support/failure.hpp"
#include "support/files.hpp"
#include "support/text.hpp"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder of its own under the temporary directory, made in SetUp and
// removed in TearDown, so entries() counts only what the test and the code it calls left there.
class Folder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "harkmoor-support-XXXXXX").string();
        // mkdtemp replaces the six X's in place, which is why the pattern is a writable string and
        // folder_ is set from it afterward. A null return fails SetUp.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // Giving the owner all rights first lets remove_all get into and delete everything below.
        // The error_code forms keep teardown from throwing when either step fails.
        fs::permissions(folder_, fs::perms::owner_all, ec);
        fs::remove_all(folder_, ec);
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void write(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    std::size_t entries() const {
        std::size_t n = 0;
        // Counts the entries of the top folder only, files and folders alike, so a leftover
        // temporary shows as one more.
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder_)) ++n;
        return n;
    }
    static mode_t mode_of(const std::string& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        // Only the permission and special bits are kept and the file-type bits are masked off, so
        // results compare with plain modes such as 0640. If stat fails, st stays zeroed and the
        // mode reads 0.
        return st.st_mode & 07777;
    }

    fs::path folder_;
};

TEST(Paths, HostFormAndShortName) {
    struct Case {
        const char* path;
        const char* host;
        const char* short_name;
    } cases[] = {
        {"Inf\\build.inf", "Inf/build.inf", "build.inf"},
        {"/tmp/x\\Bitmaps\\tiles.bmp", "/tmp/x/Bitmaps/tiles.bmp", "tiles.bmp"},
        {"plain.txt", "plain.txt", "plain.txt"},
        {"folder\\", "folder/", ""},
        {"", "", ""},
    };
    // Backslashes become slashes. The short name is whatever follows the last separator of either
    // kind, so a path ending in a separator has an empty short name.
    for (const Case& c : cases) {
        EXPECT_EQ(support::host_path(c.path), c.host) << c.path;
        EXPECT_EQ(support::short_file_name(c.path), c.short_name) << c.path;
    }
}

// Every standard white-space character is removed at either end, while inner white space, such as
// the blank in "A b", stays.
TEST(Text, TrimRemovesEveryWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(support::trim(" \t\v\f\r\nA b\t\r\n"), "A b");
    EXPECT_EQ(support::trim("\r\n \t"), "");
    EXPECT_EQ(support::trim(""), "");
    EXPECT_EQ(support::trim("x"), "x");
}

// Hours past 12 lose 12 and hour 0 shows as 12, so 15:07:45 stamps as 3:07:45 with no morning or
// evening mark. Month and day take two digits and the year four, so year 999 shows as 0999.
TEST(ErrorLogLine, StampOnTheTwelveHourClock) {
    struct Case {
        support::LocalTime time;
        const char* stamp;
    } cases[] = {
        {{2010, 4, 22, 15, 7, 45}, "04/22/2010 3:07:45"},
        {{2010, 4, 22, 0, 0, 0}, "04/22/2010 12:00:00"},
        {{2010, 4, 22, 12, 5, 9}, "04/22/2010 12:05:09"},
        {{999, 12, 31, 23, 59, 59}, "12/31/0999 11:59:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(support::log_time_stamp(c.time), c.stamp);
}

// The program path ends in a slash, and the log goes to ERROR/errorlog.txt below it. The second
// line is appended after the first.
TEST_F(Folder, ErrorLogLinesGoToTheErrorFolderWhichIsMadeWhenMissing) {
    const std::string program = folder_.string() + "/";
    support::append_error_log_line(program, "first\n");
    support::append_error_log_line(program, "second\n");
    EXPECT_EQ(read(path("ERROR/errorlog.txt")), "first\nsecond\n");
    // With a plain file named "blocked", the ERROR folder cannot be made under it, and
    // append_error_log_line reports this as a Failure.
    write(path("blocked"), "a file where the folder should be");
    EXPECT_THROW(support::append_error_log_line(path("blocked") + "/", "x\n"), support::Failure);
}

TEST_F(Folder, SafeWriteReplacesKeepsTheModeAndLeavesNoTemporary) {
    support::write_file_replacing(path("new.txt"), "fresh");
    EXPECT_EQ(read(path("new.txt")), "fresh");
    // umask can only be read by setting it, so it is set to 0 and put straight back. A new file's
    // expected mode is 0666 with the mask's bits cleared, for example 0644 under a mask of 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(mode_of(path("new.txt")), 0666 & ~mask);

    ::chmod(path("new.txt").c_str(), 0640);
    // The replacement keeps the file's existing 0640 instead of the default mode. The embedded
    // zero byte shows that the content is written whole, not as a C string.
    support::write_file_replacing(path("new.txt"), std::string("a\0b", 3));
    EXPECT_EQ(read(path("new.txt")), std::string("a\0b", 3));
    EXPECT_EQ(mode_of(path("new.txt")), 0640u);
    // A single entry shows that the temporary did not stay behind.
    EXPECT_EQ(entries(), 1u);
}

// Temporaries of a file are named with a dot, the file name, ".tmp-", a process id, a dash and a
// count. Only those of the same file are considered for removal.
TEST_F(Folder, SafeWriteRemovesWhatAKilledWriteOfTheSameFileLeftBehind) {
    const std::string own = ".campaign.cgn.tmp-";
    write(path(own + "999999999-0"), "a save killed midway");                        // no such process
    write(path(own + std::to_string(::getpid()) + "-4"), "this process's leftover");  // writes here clean up
    const std::vector<std::string> kept = {
        own + "1-0",            // a process that still runs: its write may be going on
        ".other.cgn.tmp-999999999-0",  // another file's
        own + "notes",          // not of the pattern
        "campaign.cgn.tmp-999999999-0",
    };
    for (const auto& name : kept) write(path(name), "kept");
    support::write_file_replacing(path("campaign.cgn"), "saved");
    EXPECT_EQ(read(path("campaign.cgn")), "saved");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder_)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    expected.push_back("campaign.cgn");
    std::sort(expected.begin(), expected.end());
    // Only the two leftovers planted before the kept names are gone; each kept name and the saved
    // file remain.
    EXPECT_EQ(left, expected);
}

// The write follows the link: the real file gets the new content, the link stays a link instead of
// becoming a plain file, and no third entry is left.
TEST_F(Folder, SafeWriteGoesThroughALinkToItsFile) {
    write(path("real.cgn"), "old");
    fs::create_symlink(path("real.cgn"), path("link.cgn"));
    support::write_file_replacing(path("link.cgn"), "new");
    EXPECT_TRUE(fs::is_symlink(path("link.cgn")));
    EXPECT_EQ(read(path("real.cgn")), "new");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(Folder, AFailedWriteLeavesTheOldFileWholeAndNothingBehind) {
    write(path("campaign.cgn"), "the old campaign");
    try {
        // This form hands the temporary's descriptor to the callback. An exception thrown there
        // becomes a WriteFailure that names the target and carries the exception's text as its
        // reason.
        support::write_file_replacing(path("campaign.cgn"), [](int fd) {
            support::write_all(fd, "half of the new");
            throw std::runtime_error("no space left");
        });
        FAIL() << "the write succeeded";
    } catch (const support::WriteFailure& f) {
        EXPECT_EQ(std::string(f.what()), "Cannot write " + path("campaign.cgn") + " (no space left)");
        EXPECT_EQ(f.reason(), "no space left");
        EXPECT_TRUE(f.target_existed());
    }
    EXPECT_EQ(read(path("campaign.cgn")), "the old campaign");
    EXPECT_EQ(entries(), 1u);

    // Writing over a folder fails. Writing into a missing folder gives the system's error text as
    // the reason and reports that no target existed.
    fs::create_directory(path("a_folder"));
    EXPECT_THROW(support::write_file_replacing(path("a_folder"), "x"), support::Failure);
    try {
        support::write_file_replacing(path("missing/file.txt"), "x");
        ADD_FAILURE() << "a file in a missing folder was written";
    } catch (const support::WriteFailure& f) {
        EXPECT_EQ(f.reason(), "No such file or directory");
        EXPECT_FALSE(f.target_existed());
    }
    EXPECT_THROW(support::write_file_replacing("", "x"), support::Failure);
    // Two entries remain, the old campaign and the folder, and the folder stays empty, so none of
    // the failed writes left a temporary.
    EXPECT_EQ(entries(), 2u);
    EXPECT_TRUE(fs::is_empty(path("a_folder")));
}

TEST_F(Folder, NamesUpToTheFileSystemsLimitAreWrittenAndLongerOnesRefusedBeforeAnything) {
    // file_name_limit gives the longest name the folder accepts. The cases below build names from
    // the limit minus up to 11 characters.
    const std::size_t limit = support::file_name_limit(folder_.string());
    ASSERT_GE(limit, 64u);
    // A short name keeps its readable temporaries; a long one's fit the
    // limit whatever the process id, and two long names that begin alike
    // keep apart.
    EXPECT_EQ(support::temporary_name_prefix("campaign.cgn", limit), ".campaign.cgn.tmp-");
    const std::string long_a = std::string(limit - 10, 'a') + "-one.cgn";
    const std::string long_b = std::string(limit - 10, 'a') + "-two.cgn";
    const std::string prefix_a = support::temporary_name_prefix(long_a, limit);
    // The widest suffix, a ten-digit process id and a four-digit count, must still fit. The name
    // here is limit - 2 characters long, so its prefix has to be shortened.
    EXPECT_LE((prefix_a + "2147483647-1000").size(), limit);
    // The two names match for their first limit - 10 characters. A prefix that merely cut them
    // short could come out the same for both, yet the prefixes must differ.
    EXPECT_NE(prefix_a, support::temporary_name_prefix(long_b, limit));
    // A name of two-byte characters is cut between characters.
    std::string accented;
    while (accented.size() + 2 <= limit) accented += "\xc3\xa9";
    const std::string prefix_e = support::temporary_name_prefix(accented, limit);
    // The prefix starts with a dot and its kept part of the name ends before '~'. An even number
    // of bytes between the two means the cut fell between two-byte characters.
    EXPECT_EQ((prefix_e.find('~') - 1) % 2, 0u) << prefix_e;

    // Names well under, just under and right at the limit are each written, after a leftover
    // temporary of that same name is planted.
    for (std::size_t size : {limit - 11, limit - 5, limit}) {
        const std::string name = std::string(size - 4, 'n') + ".cgn";
        // What a killed write of this very name left behind goes; the
        // saved file is all that stays.
        write(path(support::temporary_name_prefix(name, limit) + "999999999-0"), "killed midway");
        support::write_file_replacing(path(name), "saved");
        EXPECT_EQ(read(path(name)), "saved") << size;
        EXPECT_EQ(entries(), 1u) << size;
        fs::remove(path(name));
    }

    // At one byte past the limit the refusal is the system's name-too-long text, while a name
    // exactly at the limit gets nullopt.
    const std::string too_long = std::string(limit + 1 - 4, 'x') + ".cgn";
    EXPECT_EQ(support::file_name_refusal(path(too_long)), std::string("File name too long"));
    EXPECT_EQ(support::file_name_refusal(path(std::string(limit, 'x'))), std::nullopt);
    try {
        support::write_file_replacing(path(too_long), "x");
        ADD_FAILURE() << "a name past the limit was written";
    } catch (const support::WriteFailure& f) {
        EXPECT_EQ(f.reason(), "File name too long");
    }
    // The name is refused before any temporary is made, so the folder is empty after the failed
    // write.
    EXPECT_EQ(entries(), 0u) << "nothing was made for it";
}

TEST_F(Folder, AnInjectedFaultFailsTheWriteAsTheSystemWouldEvenForTheSuperuser) {
    write(path("editor.ini"), "#GRID= 1");
    {
        // While full lives, writes to editor.ini fail with ENOSPC whatever the permissions, so the
        // test holds when run as the superuser too. Files with other names are written as usual.
        support::InjectedWriteFault full("editor.ini", ENOSPC);
        try {
            support::write_file_replacing(path("editor.ini"), "#GRID= 0");
            ADD_FAILURE() << "the write went through";
        } catch (const support::WriteFailure& f) {
            EXPECT_EQ(f.reason(), "No space left on device");
        }
        support::write_file_replacing(path("other.txt"), "other files are written");
    }
    // The failed write left the old content in place. Two entries remain: editor.ini and
    // other.txt.
    EXPECT_EQ(read(path("editor.ini")), "#GRID= 1");
    support::write_file_replacing(path("editor.ini"), "#GRID= 0");
    EXPECT_EQ(read(path("editor.ini")), "#GRID= 0") << "the fault ends with its scope";
    EXPECT_EQ(entries(), 2u);
}

// Several files written together: nothing is replaced until finish(), a
// file that cannot be written leaves the others pending, and a failure while
// replacing keeps the files before it replaced and that one and those after
// it as they were, with no temporary left either way.
TEST_F(Folder, SafeWritesOfSeveralFilesReplaceThemTogetherInOrder) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) write(path(name), std::string("old ") + name);
    {
        // Each write puts its content in a temporary at once. The targets are replaced only in
        // finish(), in the order written, and replaced() counts how many were.
        support::ReplacingWrites writes;
        writes.write(path("a.txt"), [](int fd) { support::write_all(fd, "new a"); });
        // A writer that throws fails only its own file: b.txt keeps its old content and the later
        // writes go on.
        EXPECT_THROW(writes.write(path("b.txt"), [](int) { throw std::runtime_error("refused"); }),
                     support::WriteFailure);
        writes.write(path("c.txt"), [](int fd) { support::write_all(fd, "new c"); });
        writes.write(path("e.txt"), [](int fd) { support::write_all(fd, "new e"); });
        EXPECT_EQ(read(path("a.txt")), "old a.txt") << "nothing is replaced before finish";
        EXPECT_FALSE(fs::exists(path("e.txt")));
        writes.finish();
        // Three files are replaced, a, c and e; the failed b is not counted.
        EXPECT_EQ(writes.replaced(), 3u);
    }
    EXPECT_EQ(read(path("a.txt")), "new a");
    EXPECT_EQ(read(path("b.txt")), "old b.txt");
    EXPECT_EQ(read(path("c.txt")), "new c");
    EXPECT_EQ(read(path("e.txt")), "new e");
    // Five entries: a to e, with d untouched.
    EXPECT_EQ(entries(), 5u);

    // Not finished: the targets stay and the temporaries go.
    {
        support::ReplacingWrites writes;
        writes.write(path("a.txt"), [](int fd) { support::write_all(fd, "dropped"); });
        // The sixth entry is a.txt's temporary, which goes when writes is destroyed without
        // finish().
        EXPECT_EQ(entries(), 6u);
    }
    EXPECT_EQ(read(path("a.txt")), "new a");
    EXPECT_EQ(entries(), 5u);

    // c.txt becomes a folder after its temporary was written: its rename
    // fails, a.txt stays replaced, c.txt and d.txt keep what they held.
    support::ReplacingWrites writes;
    for (const char* name : {"a.txt", "c.txt", "d.txt"})
        writes.write(path(name), [&](int fd) { support::write_all(fd, std::string("newer ") + name); });
    fs::remove(path("c.txt"));
    fs::create_directory(path("c.txt"));
    write(path("c.txt/inside"), "keeps the folder from being replaced");
    try {
        writes.finish();
        ADD_FAILURE() << "a file was renamed over a folder";
    } catch (const support::WriteFailure& f) {
        // The message begins with the failing target, and the system's text follows it.
        EXPECT_EQ(std::string(f.what()).find("Cannot write " + path("c.txt")), 0u) << f.what();
    }
    // Only a.txt was replaced before c.txt's failure. d.txt comes after c.txt in order, so it
    // keeps its old content, and neither temporary stays.
    EXPECT_EQ(writes.replaced(), 1u);
    EXPECT_EQ(read(path("a.txt")), "newer a.txt");
    EXPECT_EQ(read(path("d.txt")), "old d.txt");
    EXPECT_TRUE(fs::is_directory(path("c.txt")));
    EXPECT_EQ(entries(), 5u) << "no temporary is left";
}

TEST_F(Folder, AFlushThatFailsReplacesOnlyTheFilesBeforeIt) {
    const std::vector<std::string> names{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"};
    for (const std::string& name : names) write(path(name), "old " + name);
    // The fault hits c.txt when it is flushed, not while it is written, so every temporary is
    // written and the failure surfaces only in finish().
    support::InjectedWriteFault fault("c.txt", EIO, support::InjectedWriteFault::At::flushing);
    support::ReplacingWrites writes;
    for (const std::string& name : names) writes.write(path(name), [&](int fd) { support::write_all(fd, "new " + name); });
    try {
        writes.finish();
        ADD_FAILURE() << "a failed flush was taken for a write";
    } catch (const support::WriteFailure& f) {
        EXPECT_EQ(std::string(f.what()), "Cannot write " + path("c.txt") + " (" + std::strerror(EIO) + ")");
        EXPECT_TRUE(f.target_existed());
    }
    // Two files are replaced, a and b, which come before c.
    EXPECT_EQ(writes.replaced(), 2u);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(read(path(names[i])), (i < 2 ? "new " : "old ") + names[i]);
    EXPECT_EQ(entries(), names.size()) << "no temporary is left";
}

// Files whose flush was started ahead, while others were still written,
// are replaced as the others: each holds what was written last (a file
// written again after its flush started is flushed again), a failed flush
// fails the write alike, and a file given up after its flush started takes
// no result away from a file made after it.
TEST_F(Folder, FilesFlushedAheadAreReplacedAsTheOthers) {
    const std::vector<std::string> names{"a.txt", "b.txt", "c.txt", "d.txt"};
    // With none nothing is flushed ahead, with every_file each file is flushed right after it is
    // written, and with every_other only the files at positions 0 and 2 are.
    enum class Ahead { none, every_file, every_other };
    for (const bool fault : {false, true}) {
        for (const Ahead ahead : {Ahead::none, Ahead::every_file, Ahead::every_other}) {
            SCOPED_TRACE(std::string(fault ? "c.txt fails its flush, " : "") + "ahead " +
                         std::to_string(static_cast<int>(ahead)));
            // Each round starts from the same four old files, after clearing whatever the round
            // before left.
            for (const auto& e : fs::directory_iterator(folder_)) fs::remove(e.path());
            for (const std::string& name : names) write(path(name), "old " + name);
            std::optional<support::InjectedWriteFault> failing;
            // The optional lets the fault last exactly one round, ending when failing is destroyed
            // at the end of the loop body.
            if (fault) failing.emplace("c.txt", EIO, support::InjectedWriteFault::At::flushing);
            const auto flushed_ahead = [&](std::size_t i) {
                return ahead == Ahead::every_file || (ahead == Ahead::every_other && i % 2 == 0);
            };

            support::ReplacingWrites writes;
            std::vector<int> fds;
            for (std::size_t i = 0; i < names.size(); ++i) {
                writes.write(path(names[i]), [&](int fd) {
                    ASSERT_TRUE(support::write_all(fd, "new " + names[i]));
                    // fds[i] is the descriptor of names[i]'s temporary, used after the writer
                    // returns to flush ahead or to rewrite that file.
                    fds.push_back(fd);
                });
                if (flushed_ahead(i)) writes.flush_ahead(fds[i]);
            }
            // b.txt is written again, as a store made again is.
            writes.written_again(fds[1]);
            ASSERT_EQ(::ftruncate(fds[1], 0), 0);
            ASSERT_EQ(::lseek(fds[1], 0, SEEK_SET), 0);
            ASSERT_TRUE(support::write_all(fds[1], "newer b.txt"));
            if (flushed_ahead(1)) writes.flush_ahead(fds[1]);
            // d.txt is given up, and e.txt takes its place (and, likely,
            // its descriptor).
            writes.abandon_from(3);
            int e_fd = -1;
            // The trailing 3 places e.txt at position 3, the place d.txt had.
            writes.write(path("e.txt"), [&](int fd) {
                ASSERT_TRUE(support::write_all(fd, "new e.txt"));
                e_fd = fd;
            }, 3);
            if (flushed_ahead(3)) writes.flush_ahead(e_fd);
            if (fault) {
                try {
                    writes.finish();
                    ADD_FAILURE() << "a failed flush was taken for a write";
                } catch (const support::WriteFailure& f) {
                    EXPECT_EQ(std::string(f.what()), "Cannot write " + path("c.txt") + " (" + std::strerror(EIO) + ")");
                }
            } else {
                writes.finish();
            }
            // With the fault, a and b are replaced and c fails, so e, which comes after c, is not;
            // without it a, b, c and e all are.
            EXPECT_EQ(writes.replaced(), fault ? 2u : 4u);
            EXPECT_EQ(read(path("a.txt")), "new a.txt");
            EXPECT_EQ(read(path("b.txt")), "newer b.txt");
            EXPECT_EQ(read(path("c.txt")), fault ? "old c.txt" : "new c.txt");
            EXPECT_EQ(read(path("d.txt")), "old d.txt");
            EXPECT_EQ(fs::exists(path("e.txt")), !fault);
            if (!fault) {
                EXPECT_EQ(read(path("e.txt")), "new e.txt");
            }
            // Four entries with the fault (a to d), five without it (with e), and in neither case
            // a temporary.
            EXPECT_EQ(entries(), fault ? 4u : 5u) << "no temporary is left";
        }
    }
}

TEST_F(Folder, ReadingGivesEveryByteOrAFailureNamingTheFile) {
    // The content holds a zero byte and a CR LF pair, and reading returns all five bytes
    // unchanged.
    write(path("data.bin"), std::string("x\0\r\ny", 5));
    EXPECT_EQ(support::read_file_bytes(path("data.bin")), std::string("x\0\r\ny", 5));
    // A missing file and a folder both fail, and the message contains the path as it was given.
    for (const std::string& bad : {path("missing.txt"), folder_.string()}) {
        try {
            support::read_file_bytes(bad);
            FAIL() << bad;
        } catch (const support::Failure& f) {
            EXPECT_NE(std::string(f.what()).find(bad), std::string::npos) << f.what();
        }
    }
}

// The editor writes its paths with backslashes ("Inf\\build.inf" after the
// program folder); a failure, which the user is shown, names the host path.
TEST_F(Folder, FailuresNameTheHostPathOfTheFile) {
    // editor_folder uses backslash separators, and shown is the same path with slashes. Each
    // message should start with a fixed phrase, the host path and an opening parenthesis before
    // the system's reason.
    const std::string editor_folder = folder_.string() + "\\Missing\\";
    const std::string shown = folder_.string() + "/Missing/";
    const struct {
        const char* name;
        std::function<void()> run;
        std::string message_start;
    } cases[] = {
        {"read", [&] { support::read_file_bytes(editor_folder + "build.inf"); },
         "Cannot open for reading " + shown + "build.inf ("},
        {"safe write", [&] { support::write_file_replacing(editor_folder + "campaign.ini", "x"); },
         "Cannot write " + shown + "campaign.ini ("},
        {"append", [&] { support::append_to_file(editor_folder + "errorlog.txt", "x"); },
         "Cannot open for appending " + shown + "errorlog.txt ("},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.name << " succeeded";
        } catch (const support::Failure& f) {
            // rfind at position 0 checks that the message begins with message_start.
            EXPECT_EQ(std::string(f.what()).rfind(c.message_start, 0), 0u) << c.name << ": " << f.what();
        }
    }
}

// Appending creates a missing file and adds each text at its end. A missing folder is not made, so
// that case fails.
TEST_F(Folder, AppendingAddsAtTheEndAndMakesTheFile) {
    support::append_to_file(path("log.txt"), "a");
    support::append_to_file(path("log.txt"), "b\n");
    EXPECT_EQ(read(path("log.txt")), "ab\n");
    EXPECT_THROW(support::append_to_file(path("missing/log.txt"), "x"), support::Failure);
}

}  // namespace
