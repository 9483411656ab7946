#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "FakeDialogs.h"
#include "platform/FileIO.h"
#include "platform/RecoveryStore.h"
#include "ui/Edit.h"
#include "ui/Recovery.h"
#include "ui/Unit1.h"

namespace {

class RecoveryFolderTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ASSERT_TRUE(root.isValid() && elsewhere.isValid());
        SetRecoveryRoot(root.path());
    }
    void TearDown() override {
        EndRecovery();
        SetRecoveryRoot(QString());
        FormsTest::TearDown();
    }
    std::string Root() const { return root.path().toStdString(); }

    // The parts of a document whose first level row is `row0`, as a run that
    // did not end cleanly leaves them.
    static std::vector<RecoveryStore::Part> Parts(std::vector<std::uint8_t> row0) {
        Level doc;
        doc.rows[0] = std::move(row0);
        std::string set;
        EXPECT_TRUE(doc.SaveSetToBytes(set));
        return {{"sprites.bin", doc.ribbonSet.spriteSet.SaveToBytes()}, {"set.bin", set}, {"level.bin", doc.SaveToBytes()}};
    }
    std::string Leftover(const std::vector<std::uint8_t>& row0) const {
        RecoveryStore run(Root());
        EXPECT_TRUE(run.Open());
        EXPECT_TRUE(run.WriteCopy(Parts(row0)));
        return run.Folder();  // unlocked, not removed: a leftover
    }

    QTemporaryDir root, elsewhere;
};

// A link in the recovery folder to a folder of the user's: nothing is asked,
// nothing in that folder is removed and no lock file is written there.
TEST_F(RecoveryFolderTest, ALinkedFolderIsNeitherOfferedNorTouched) {
    const QDir target(elsewhere.path());
    const QStringList files = {QStringLiteral("level.bin"), QStringLiteral(".hidden"), QStringLiteral("work.txt")};
    for (const QString& f : files) ASSERT_TRUE(WriteFileAtomic(target.filePath(f).toStdString(), "user's"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(root.path()).filePath(QStringLiteral("000000000000001-1"))));
    dialogs.AnswerEveryYesNo(false);
    StartRecovery(Form1);
    EndRecovery();
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(target.entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({QStringLiteral(".hidden"), QStringLiteral("level.bin"), QStringLiteral("work.txt")}));
}

// The restored work is in this editor's copy before the old copy goes; when
// that copy cannot be written (writes cut short by the file-size limit) the
// old copy stays whole for the next start.
TEST_F(RecoveryFolderTest, RestoredWorkIsCopiedBeforeTheOldCopyGoes) {
    // Writes past the limit fail with EFBIG (the program ignores the signal
    // at start; the test runner must not be ended by it either).
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const std::string leftover = Leftover({1, 2, 3});
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1024;  // less than the sprites
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    dialogs.AnswerYesNo(true);
    StartRecovery(Form1);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.warnings[0].startsWith(QStringLiteral("Не удалось записать копию для восстановления")))
        << dialogs.warnings[0].toStdString();
    EXPECT_EQ(RecoveryStore::Describe(leftover).parts.size(), 3u);
    EndRecovery();

    dialogs.AnswerYesNo(true);
    StartRecovery(Form1);
    EXPECT_EQ(dialogs.questions.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(leftover)));
    const RecoveryStore::Copy own = RecoveryStore::Describe(RecoveryFolder().toStdString());
    EXPECT_EQ(own.parts.size(), 3u);
    std::string bytes;
    ASSERT_TRUE(RecoveryStore::ReadPart(RecoveryFolder().toStdString(), "level.bin", bytes));
    EXPECT_EQ(bytes, Parts({1, 2, 3})[2].bytes);
    std::signal(SIGXFSZ, oldHandler);
}

// A copy of the previous version, whose set was written an hour before the
// rest: restored, and the set is named as the older part.
TEST_F(RecoveryFolderTest, APartOlderThanTheRestIsNamed) {
    const QString old = QDir(root.path()).filePath(QStringLiteral("000000000000001-1"));
    ASSERT_TRUE(QDir().mkpath(old));
    for (const RecoveryStore::Part& p : Parts({4, 5}))
        ASSERT_TRUE(WriteFileAtomic(QDir(old).filePath(QString::fromStdString(p.name)).toStdString(), p.bytes));
    const timespec hourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QDir(old).filePath(QStringLiteral("set.bin")).toLocal8Bit().constData(), hourAgo, 0), 0);
    dialogs.AnswerYesNo(true);
    StartRecovery(Form1);
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{4, 5}));
    EXPECT_EQ(DocumentHistory().Unsaved(), unsigned(part::kRequired));
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.warnings[0].contains(QStringLiteral("старше остальных"))) << dialogs.warnings[0].toStdString();
    EXPECT_TRUE(dialogs.warnings[0].contains(QStringLiteral(": set.bin ("))) << dialogs.warnings[0].toStdString();
}

// The recovery root on a read-only disk: the work an earlier run left there
// is still offered and restored, the warning says why no copies will be
// kept, and the old copy stays where it is. A root that cannot even be made
// there is reported as on a read-only disk, not as missing.
TEST_F(RecoveryFolderTest, WorkLeftOnAReadOnlyDiskIsStillOffered) {
    const std::string disk = QDir(elsewhere.path()).filePath(QStringLiteral("disk")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(disk)));
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    struct Unmount {
        std::string where;
        ~Unmount() { umount(where.c_str()); }
    } unmount{disk};
    std::string leftover;
    {
        RecoveryStore run(disk + "/recovery");
        ASSERT_TRUE(run.Open());
        ASSERT_TRUE(run.WriteCopy(Parts({7, 8, 9})));
        leftover = run.Folder();
    }
    ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);

    SetRecoveryRoot(QString::fromStdString(disk + "/recovery"));
    dialogs.AnswerYesNo(true);
    StartRecovery(Form1);
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(level.rows[0], (std::vector<std::uint8_t>{7, 8, 9}));
    EXPECT_EQ(DocumentHistory().Unsaved(), unsigned(part::kRequired));
    ASSERT_EQ(dialogs.warnings.size(), 2) << dialogs.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogs.warnings[0].startsWith(QStringLiteral("Копии для восстановления после сбоя сохраняться не будут")) &&
                dialogs.warnings[0].contains(QStringLiteral("только для чтения")))
        << dialogs.warnings[0].toStdString();
    EXPECT_TRUE(dialogs.warnings[1].contains(QStringLiteral("оставлена на месте"))) << dialogs.warnings[1].toStdString();
    EXPECT_EQ(RecoveryStore::Describe(leftover).parts.size(), 3u);
    EXPECT_TRUE(RecoveryFolder().isEmpty());
    EndRecovery();

    dialogs.warnings.clear();
    SetRecoveryRoot(QString::fromStdString(disk + "/new/recovery"));
    StartRecovery(Form1);
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.warnings[0].contains(QStringLiteral("только для чтения")) &&
                !dialogs.warnings[0].contains(QStringLiteral("нет такого")))
        << dialogs.warnings[0].toStdString();
}

}  // namespace
