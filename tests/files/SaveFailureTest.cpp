// Saves that cannot be done and loads that cannot read: each one gives a
// reason, the document stays as it was and an older file stays whole.

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "model/Level.h"

using namespace filetest;
namespace fs = std::filesystem;

namespace {

// One way of saving a document to a path. The tests run each entry against the same obstacle, so a
// new kind of save is covered by adding it to the table; what names the entry in a failure.
struct Saver {
    const char* what;
    std::function<Status(const Level&, const std::string&)> save;
};

const std::vector<Saver>& Savers() {
    static const std::vector<Saver> savers = {
        {"sprite set file", [](const Level& l, const std::string& f) { return l.ribbonSet.spriteSet.SaveToFile(f); }},
        {"sprite code", [](const Level& l, const std::string& f) { return l.ribbonSet.spriteSet.SaveCode(f); }},
        {"ribbon code", [](const Level& l, const std::string& f) { return l.ribbonSet.SaveCode(f); }},
        {"level file", [](const Level& l, const std::string& f) { return l.SaveToFile(f); }},
        {"level code", [](const Level& l, const std::string& f) { return l.SaveCode(f); }},
        {"set file", [](const Level& l, const std::string& f) { return l.SaveSetToFile(f); }},
    };
    return savers;
}

// One way of loading, paired with a function that makes valid content for it. With valid content a
// failed load can be put down to the obstacle and not to a broken format.
struct Loader {
    const char* what;
    std::function<std::string(const Level&)> validFile;
    std::function<Status(Level&, const std::string&)> load;
};

const std::vector<Loader>& Loaders() {
    static const std::vector<Loader> loaders = {
        {"sprite set file", [](const Level& l) { return l.ribbonSet.spriteSet.SaveToBytes(); },
         [](Level& l, const std::string& f) { return l.ribbonSet.spriteSet.LoadFromFile(f); }},
        {"level file", [](const Level& l) { return l.SaveToBytes(); },
         [](Level& l, const std::string& f) { return l.LoadFromFile(f); }},
        {"set file",
         [](const Level& l) {
             // SaveSetToBytes fills a string argument, where the other two return their bytes, so
             // this lambda adapts it to the common signature.
             std::string s;
             (void)l.SaveSetToBytes(s);
             return s;
         },
         [](Level& l, const std::string& f) { return l.LoadSetFromFile(f); }},
    };
    return loaders;
}

// Big enough that every save is well over a kilobyte.
void FillBigDocument(Level& level) {
    FillSampleDocument(level);
    Ribbon longRibbon;
    // Both values wrap at 256: for i = 300 the pair is 44 and 220. The pattern is just filler, as
    // the length is what counts.
    for (int i = 0; i < 1000; ++i) longRibbon.sprites.push_back({std::uint8_t(i), std::uint8_t(i * 5)});
    // ReplaceRibbons takes the whole list, so the sample ribbons are copied first and the long one
    // is added after them.
    std::vector<Ribbon> ribbons = level.ribbonSet.ribbons;
    ribbons.push_back(longRibbon);
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    for (int i = 0; i < 1000; ++i) level.rows[3].push_back(std::uint8_t(i % 2));
}

// A sorted set makes the comparison independent of the order in which the system lists a folder.
// Comparing the full listing also catches a leftover temporary file under any name.
std::set<std::string> Listing(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

}  // namespace

TEST(SaveFailure, FolderInPlaceOfFileOrMissingFolderGivesReason) {
    TempDir dir;
    DrawnLevel level;
    FillSampleDocument(level);
    const DocState before = Snapshot(level);
    fs::create_directory(dir.File("taken"));
    for (const Saver& s : Savers()) {
        SCOPED_TRACE(s.what);
        // Two different obstacles: a folder already has the target's name, or the folders above
        // the target do not exist. The second must not be solved by creating them, as the check on
        // "missing" shows.
        for (const std::string& path : {dir.File("taken"), dir.File("missing/sub/file")}) {
            const Status st = s.save(level, path);
            EXPECT_FALSE(st) << path;
            EXPECT_FALSE(st.message().empty());
        }
        EXPECT_TRUE(fs::is_directory(dir.File("taken")));
        EXPECT_FALSE(fs::exists(dir.File("missing")));
    }
    // The document is compared once after all savers have run, so a change made by any of them
    // shows up here.
    EXPECT_EQ(Diff(before, Snapshot(level)), "");
    EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"taken"});
}

TEST(SaveFailure, ReadOnlyPlaceKeepsOldFile) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    const std::string lockedDir = dir.File("locked");
    const std::string oldInLocked = lockedDir + "/old";
    const std::string openDir = dir.File("open");
    const std::string readOnlyFile = openDir + "/readonly";
    fs::create_directory(lockedDir);
    fs::create_directory(openDir);
    WriteAll(oldInLocked, "old file");
    WriteAll(readOnlyFile, "old file");
    fs::permissions(oldInLocked, fs::perms(0444));
    fs::permissions(readOnlyFile, fs::perms(0444));
    // The locked folder loses its write permission after the old file is in it; the other way
    // round, an ordinary user could not create that file.
    fs::permissions(lockedDir, fs::perms(0555));
    // Here the folder allows new files and only the file itself is read-only. Renaming a temporary
    // file over it needs permission on the folder alone, so a save that does not look at the
    // file's own mode would replace it.
    fs::permissions(openDir, fs::perms(0777));
    // Some users pass permission checks without being root, for instance through capabilities.
    // Root goes on, because its saves are handed to an unprivileged user below.
    if (geteuid() != 0 && access(lockedDir.c_str(), W_OK) == 0)
        GTEST_SKIP() << "a folder with mode 0555 is still writable for this user, so no read-only place can be made";

    DrawnLevel level;
    FillBigDocument(level);
    // As root the saves run in a child process as user 65534.
    const std::string problem = RunUnprivileged([&]() -> std::string {
        for (const Saver& s : Savers())
            for (const std::string& path : {oldInLocked, lockedDir + "/new", readOnlyFile}) {
                const Status st = s.save(level, path);
                // A Status converts to true on success, so reaching this return means the save
                // claimed to have worked.
                if (st) return std::string(s.what) + ": save to " + path + " reported success";
                if (st.message().empty()) return std::string(s.what) + ": no reason given";
            }
        return "";
    });
    EXPECT_EQ(problem, "");
    EXPECT_EQ(ReadAll(oldInLocked), "old file");
    EXPECT_EQ(ReadAll(readOnlyFile), "old file");
    EXPECT_EQ(Listing(lockedDir), std::set<std::string>{"old"});
    EXPECT_EQ(Listing(openDir), std::set<std::string>{"readonly"});
}

TEST(SaveFailure, UnreadableFileLoadChangesNothing) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    DrawnLevel source;
    FillBigDocument(source);
    for (const Loader& l : Loaders()) {
        SCOPED_TRACE(l.what);
        const std::string path = dir.File(l.what);
        // The file is written while it is still accessible and closed to everyone afterwards, so
        // its content is valid and the permission is the sole reason to fail.
        WriteAll(path, l.validFile(source));
        fs::permissions(path, fs::perms::none);
        if (geteuid() != 0 && access(path.c_str(), R_OK) == 0)
            GTEST_SKIP() << "a file with mode 0000 is still readable for this user";
        const std::string problem = RunUnprivileged([&]() -> std::string {
            DrawnLevel level;
            FillSampleDocument(level);
            // Taken after the sample is filled in and before the load, so the comparison shows
            // what the load itself changed.
            const DocState before = Snapshot(level);
            const Status st = l.load(level, path);
            if (st) return "load of an unreadable file reported success";
            if (st.message().empty()) return "no reason given";
            if (const std::string d = Diff(before, Snapshot(level)); !d.empty()) return "the document changed: " + d;
            return "";
        });
        EXPECT_EQ(problem, "");
    }
}

namespace {

// A 64 KiB tmpfs, unmounted again at the end.
class SmallDisk {
public:
    // A failed mount, usual without root, does not throw but leaves its reason in error_, so the
    // test can skip with it. An empty error_ means the disk is mounted.
    explicit SmallDisk(const std::string& where) : where_(where) {
        fs::create_directory(where_);
        if (mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=64k") != 0)
            error_ = std::strerror(errno);
    }
    // Unmounts only what the constructor mounted; after a failed mount the folder is an ordinary
    // one.
    ~SmallDisk() {
        if (error_.empty()) umount(where_.c_str());
    }
    const std::string& error() const { return error_; }

private:
    std::string where_;
    std::string error_;
};

}  // namespace

TEST(SaveFailure, FullDiskKeepsOldFileWhole) {
    TempDir dir;
    const std::string mnt = dir.File("disk");
    // Declared after the TempDir and so destroyed before it: the disk has to be unmounted before
    // its folder can be removed.
    SmallDisk disk(mnt);
    if (!disk.error().empty())
        GTEST_SKIP() << "cannot mount a 64 KiB tmpfs here (" << disk.error()
                     << "); the file-size limit test covers a write that fails part-way";
    // The old file goes in while there is still room. With the disk full, a save that emptied the
    // target first would have lost these bytes by the time its write failed.
    const std::string target = mnt + "/target";
    WriteAll(target, "old file");
    {
        // Fill every free block.
        std::ofstream filler(mnt + "/filler", std::ios::binary);
        const std::string chunk(4096, 'f');
        // Up to 64 chunks of 4096 bytes make 256 KiB, four times the size of the disk, so space
        // runs out before the count does. The flush after each chunk brings the error out at once,
        // and the next write on the failed stream ends the loop.
        for (int i = 0; i < 64 && filler.write(chunk.data(), std::streamsize(chunk.size())); ++i) filler.flush();
    }

    DrawnLevel level;
    FillBigDocument(level);
    for (const Saver& s : Savers()) {
        SCOPED_TRACE(s.what);
        const Status st = s.save(level, target);
        EXPECT_FALSE(st);
        EXPECT_FALSE(st.message().empty());
        // Compared inside EXPECT_TRUE so that a failure prints a size and not kilobytes of binary
        // data.
        EXPECT_TRUE(ReadAll(target) == "old file") << "the old file was replaced by " << ReadAll(target).size() << " bytes";
    }
    // No half-written temporary file is left behind.
    EXPECT_EQ(Listing(mnt), (std::set<std::string>{"filler", "target"}));
}

TEST(SaveFailure, WriteCutShortByFileSizeLimitKeepsOldFileWhole) {
    TempDir dir;
    const std::string target = dir.File("target");
    WriteAll(target, "old file");
    DrawnLevel level;
    FillBigDocument(level);
    // The ignored signal and the lowered hard limit stay with a process, and an ordinary user
    // cannot raise that limit again, so they are confined to a child.
    const std::string problem = RunInChild([&]() -> std::string {
        std::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG instead
        // A write that crosses the limit is cut to the bytes that fit, and the next one fails.
        // With documents of more than 1024 bytes each save breaks off part-way and not at its
        // first byte.
        const rlimit limit{1024, 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
        for (const Saver& s : Savers()) {
            const Status st = s.save(level, target);
            if (st) return std::string(s.what) + ": save over the size limit reported success";
            if (st.message().empty()) return std::string(s.what) + ": no reason given";
        }
        return "";
    });
    EXPECT_EQ(problem, "");
    EXPECT_TRUE(ReadAll(target) == "old file") << "the old file was replaced by " << ReadAll(target).size() << " bytes";
    EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"target"});
}

// A save keeps the file's mode and owner, and a writable file in a folder
// that allows no new file is written in place.
TEST(SaveKeeps, ModeOwnerAndWorksInAReadOnlyFolder) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    DrawnLevel level;
    FillBigDocument(level);
    const std::string file = dir.File("level.lvl");
    WriteAll(file, "old");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(level.SaveToFile(file).ok());
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and keeps the permission, set-id and sticky
    // bits. A file created anew and renamed into place would have its own mode unless the save
    // copied the old one.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (geteuid() != 0) GTEST_SKIP() << "owner and other users need root";

    // Root may write a read-only file; it stays read-only and keeps its owner.
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(level.SaveSetToFile(file).ok());
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);

    // The user's own file in a folder the user may not write to.
    const std::string locked = dir.File("locked");
    fs::create_directory(locked);
    const std::string own = locked + "/own.lvl";
    WriteAll(own, "old bytes");
    ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(own.c_str(), 0644), 0);
    // The folder belongs to root and now refuses new entries, while the file inside belongs to
    // user 65534 with mode 0644. That user can open the file for writing but cannot put a
    // temporary one beside it.
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    const std::string problem = RunUnprivileged([&]() -> std::string {
        Level small;
        const Status saved = small.SaveToFile(own);
        if (!saved) return "save in place failed: " + saved.message();
        if (ReadAll(own) != small.SaveToBytes()) return "wrong bytes after the save in place";
        // 4000 more entries on top of the big document take the file past the 4096-byte limit set
        // below. The small level was saved before the limit applies, and its bytes have to fit
        // under it for the restore to work.
        level.rows[4].assign(4000, 1);
        // A write cut short puts the old bytes back.
        rlimit limit{4096, 4096};
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no file size limit";
        const std::string before = ReadAll(own);
        const Status cut = level.SaveToFile(own);
        if (cut) return "a save past the size limit reported success";
        // Writing in place overwrites the old content, so the user has to be told whether it came
        // back. The message must say so, and the bytes are then compared with those read just
        // before the save.
        if (cut.message().find("восстановлено") == std::string::npos) return "no word of the restore: " + cut.message();
        if (ReadAll(own) != before) return "old bytes not restored";
        return "";
    });
    EXPECT_EQ(problem, "");
    EXPECT_EQ(Listing(locked), std::set<std::string>{"own.lvl"});
}
