/*
 * Ties system error reasons to the Russian words shown for them, first as plain lookups and then
 * inside the messages of real file operations. One table pairs each code with its English and
 * Russian text, so the lookup by code and the lookup by text are held to the same answer. The
 * second test provokes a real "Not a directory" on disk, to show that writing and reading both
 * carry the translated reason.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/FileIO.h"
#include "platform/SystemError.h"

namespace {

TEST(SystemError, CommonReasonsAreRussianWhateverTheirSource) {
    const struct {
        int code;
        const char* english;
        const char* russian;
    } cases[] = {
        {EACCES, "Permission denied", "доступ запрещён"},
        {ENOTDIR, "Not a directory", "часть пути — не папка"},
        {ENOSPC, "No space left on device", "на диске нет места"},
        {ENOENT, "No such file or directory", "нет такого файла или папки"},
        {EROFS, "Read-only file system", "файловая система только для чтения"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(SystemErrorText(c.code), c.russian);
        EXPECT_EQ(RussianSystemReason(c.english), c.russian);
        // Takes the English text from the running C library, so wording that differs from the
        // table's shows up here.
        EXPECT_EQ(RussianSystemReason(std::strerror(c.code)), c.russian);
    }
    // Anything else is passed on as it came.
    EXPECT_EQ(RussianSystemReason("Unknown error 4242"), "Unknown error 4242");
    EXPECT_EQ(SystemErrorText(EAGAIN), std::strerror(EAGAIN));
}

TEST(SystemError, FileErrorsCarryTheRussianReason) {
    // A path through a plain file: the system says "Not a directory".
    const std::string base = testing::TempDir() + "vantorel_system_error_plain";
    // The plain file has to exist first: without it the path below would fail as missing, a
    // different reason.
    ASSERT_TRUE(WriteFileAtomic(base, "x").ok());
    const Status write = WriteFileAtomic(base + "/level", "data");
    ASSERT_FALSE(write.ok());
    EXPECT_NE(write.message().find("часть пути — не папка"), std::string::npos) << write.message();
    std::string bytes;
    const Status read = ReadFileBytes(base + "/level", bytes, 100);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.message().find("часть пути — не папка"), std::string::npos) << read.message();
    std::remove(base.c_str());
}

}  // namespace
