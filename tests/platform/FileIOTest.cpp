/*
 * Checks whole-file writing and reading against real files in a fresh temporary folder per test.
 * The tests write through WriteFileAtomic, then compare the bytes on disk, the returned Status and
 * the number of folder entries, so a leftover temporary file shows up as a second entry. Failures
 * are provoked with a file-size limit, a read-only folder, missing paths and a folder in place of
 * a file; after them the old bytes or the caller's string must be unchanged. Limits that can't be
 * lifted again are set in a forked child through InChild.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "InChild.h"
#include "platform/FileIO.h"

namespace fs = std::filesystem;

namespace {

class FileIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run in parallel out of each other's folders.
        dir_ = fs::temp_directory_path() / ("vantorel-fileio-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Reads through a plain stream, not ReadFileBytes, so the writer is checked independently of
    // the reader. A file that can't be opened gives an empty string.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

TEST_F(FileIOTest, WriteReplacesTheWholeFileAndReadsBack) {
    const std::string file = Path("data.bin");
    // The explicit length keeps the bytes after the NUL; the CR LF pair and 0xFF would show any
    // text-mode translation.
    const std::string bytes("a\0b\r\n\xFF", 6);
    ASSERT_TRUE(WriteFileAtomic(file, "an older and longer content").ok());
    ASSERT_TRUE(WriteFileAtomic(file, bytes).ok());
    EXPECT_EQ(Contents(file), bytes);

    std::string read = "junk";
    ASSERT_TRUE(ReadFileBytes(file, read).ok());
    EXPECT_EQ(read, bytes);
    // With a limit of 2, just the first two of the six bytes come back, and they replace the
    // earlier contents of `read`.
    ASSERT_TRUE(ReadFileBytes(file, read, 2).ok());
    EXPECT_EQ(read, std::string("a\0", 2));
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(fs::directory_iterator(dir_) == fs::directory_iterator(), false);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left
}

// A file-size limit makes the write fail half-way, even for root.
TEST_F(FileIOTest, FailedWriteKeepsTheOldFileWhole) {
    const std::string file = Path("level.lev");
    ASSERT_TRUE(WriteFileAtomic(file, "old content").ok());

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ kills the process by default; once it is ignored, the write past the limit returns
    // an error instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard one stays as it was, so the saved value can be set
    // again.
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status st = WriteFileAtomic(file, std::string(100000, 'x'));
    // Restored before the assertions, because a failing ASSERT leaves the function at once and
    // would keep the limit for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.message().find(file), std::string::npos) << st.message();
    EXPECT_EQ(Contents(file), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Under `ulimit -f`, with the program's start-up call in place of a test's
// own signal handling: the write fails with words, kills nothing and leaves
// the old bytes and no temporary file. In a folder that allows no new file
// (the in-place path) the old bytes are put back, also when the old file is
// itself larger than the limit.
TEST_F(FileIOTest, WritesPastTheFileSizeLimitFailAndKeepTheOldFile) {
    struct Case {
        const char* what;
        bool lockedFolder;
        std::size_t oldSize, newSize;
    };
    // Each new size is above the 4096-byte limit set below, even the 5000 that is shorter than its
    // old file. An old file of 10000 bytes could not be rewritten in full under that limit once it
    // had been cut.
    const Case cases[] = {
        {"new file beside the old", false, 11, 100000},
        {"in place", true, 11, 100000},
        {"in place over a file larger than the limit", true, 10000, 20000},
        {"in place, shorter than the old file", true, 10000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir_ / (c.lockedFolder ? "locked" : "open");
        fs::create_directories(folder);
        const std::string file = (folder / "level.lev").string();
        std::string old(c.oldSize, 'o');
        // Distinct end bytes reveal old content that was put back shifted or cut.
        old.front() = 'A';
        old.back() = 'Z';
        ASSERT_TRUE(WriteFileAtomic(file, old).ok());
        if (c.lockedFolder) {
            // Root may create files anywhere: the write runs as nobody then.
            if (::geteuid() == 0) {
                // The file goes to the unprivileged user, who may then overwrite it, while the
                // folder stays root's, so that user can't create a file beside it.
                ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
                ASSERT_EQ(::chown(folder.c_str(), 0, 0), 0);
            }
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        }
        const std::string problem = InChild([&]() -> std::string {
            // The group goes first: after setuid gives up root, setgid would no longer be
            // permitted.
            if (c.lockedFolder && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                return "could not become nobody";
            LetWritesPastSizeLimitFail();
            // The hard limit drops too, which an unprivileged process can't undo; it ends with the
            // child.
            const rlimit limit{4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no file size limit";
            const Status st = WriteFileAtomic(file, std::string(c.newSize, 'n'));
            if (st) return "the write reported success";
            if (st.message().find("предел размера") == std::string::npos) return "no word of the limit: " + st.message();
            if (c.lockedFolder && st.message().find("восстановлено") == std::string::npos)
                return "no word of the old bytes: " + st.message();
            return "";
        });
        EXPECT_EQ(problem, "");
        // Compared as a bool so that a failure prints the size rather than thousands of bytes.
        EXPECT_TRUE(Contents(file) == old) << Contents(file).size() << " bytes";
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        ::chmod(folder.c_str(), 0755);
        // Deleting the file needs write permission on the folder, hence the chmod first. The
        // locked cases share one path, so each must start without the previous one's file.
        fs::remove_all(folder);
    }
}

TEST_F(FileIOTest, MissingFolderAndMissingFileGiveTheReason) {
    const std::string inMissing = Path("no-such-folder/out.txt");
    const Status write = WriteFileAtomic(inMissing, "x");
    ASSERT_FALSE(write.ok());
    // `rfind` with position 0 matches only at the start, so this is a prefix test; the size check
    // after it requires some reason to follow the prefix.
    EXPECT_EQ(write.message().rfind("Не удалось записать файл «" + inMissing + "»: ", 0), 0u) << write.message();
    EXPECT_GT(write.message().size(), ("Не удалось записать файл «" + inMissing + "»: ").size());
    EXPECT_FALSE(fs::exists(Path("no-such-folder")));

    std::string out = "unchanged";
    const Status read = ReadFileBytes(Path("missing.bin"), out);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.message().rfind("Не удалось открыть файл «" + Path("missing.bin") + "»", 0), 0u) << read.message();
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(FileExists(Path("missing.bin")));
}

TEST_F(FileIOTest, AFolderIsNotAFile) {
    const std::string folder = Path("sub");
    fs::create_directory(folder);
    EXPECT_FALSE(FileExists(folder));

    std::string out = "unchanged";
    const Status read = ReadFileBytes(folder, out);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.message().find("это папка"), std::string::npos) << read.message();
    EXPECT_EQ(out, "unchanged");

    const Status write = WriteFileAtomic(folder, "x");
    ASSERT_FALSE(write.ok());
    EXPECT_NE(write.message().find("это папка"), std::string::npos) << write.message();
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(FileIOTest, NonAsciiNamesWork) {
    const std::string file = Path("Уровень 1.lev");
    ASSERT_TRUE(WriteFileAtomic(file, "x").ok());
    EXPECT_TRUE(FileExists(file));
    std::string out;
    ASSERT_TRUE(ReadFileBytes(file, out).ok());
    EXPECT_EQ(out, "x");
}

}  // namespace
