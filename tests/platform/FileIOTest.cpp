#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/FileIO.h"

namespace fs = std::filesystem;

namespace {

class FileIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vantorel-fileio-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

TEST_F(FileIOTest, WriteReplacesTheWholeFileAndReadsBack) {
    const std::string file = Path("data.bin");
    const std::string bytes("a\0b\r\n\xFF", 6);
    ASSERT_TRUE(WriteFileAtomic(file, "an older and longer content").ok());
    ASSERT_TRUE(WriteFileAtomic(file, bytes).ok());
    EXPECT_EQ(Contents(file), bytes);

    std::string read = "junk";
    ASSERT_TRUE(ReadFileBytes(file, read).ok());
    EXPECT_EQ(read, bytes);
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
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status st = WriteFileAtomic(file, std::string(100000, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.message().find(file), std::string::npos) << st.message();
    EXPECT_EQ(Contents(file), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(FileIOTest, MissingFolderAndMissingFileGiveTheReason) {
    const std::string inMissing = Path("no-such-folder/out.txt");
    const Status write = WriteFileAtomic(inMissing, "x");
    ASSERT_FALSE(write.ok());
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
