#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/RecoveryStore.h"

namespace fs = std::filesystem;

namespace {

class RecoveryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("vantorel-recovery-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        fs::create_directories(base_ / "root");
        fs::create_directories(base_ / "elsewhere");
    }
    void TearDown() override { fs::remove_all(base_); }

    std::string Root() const { return (base_ / "root").string(); }
    std::string In(const std::string& relative) const { return (base_ / relative).string(); }
    static void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::set<std::string> Listing(const std::string& folder) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        return names;
    }

    fs::path base_;
};

// Only a real folder of this user, named as the store names its folders, is
// taken; a link to another folder, another user's folder and a folder of
// another name are neither offered nor touched. Discarding removes only the
// names the store writes, and a link among them goes as a link.
TEST_F(RecoveryStoreTest, LinksAndForeignFoldersAreLeftAlone) {
    const std::set<std::string> userFiles = {"level.bin", ".hidden", "notes.txt"};
    for (const std::string& name : userFiles) Write(In("elsewhere/" + name), "user's " + name);
    fs::create_directory_symlink(In("elsewhere"), In("root/000000000000001-1"));
    fs::create_directories(In("root/notes"));
    Write(In("root/notes/level.bin"), "not a copy");
    const bool root = ::geteuid() == 0;
    if (root) {  // another user's folder
        fs::create_directories(In("root/000000000000002-2"));
        Write(In("root/000000000000002-2/level.bin"), "theirs");
        ASSERT_EQ(::chown(In("root/000000000000002-2").c_str(), 65534, 65534), 0);
    }
    const std::string ours = In("root/000000000000003-3");
    fs::create_directories(ours);
    Write(ours + "/level.bin", "copy");
    Write(ours + "/notes.txt", "put here by hand");
    Write(In("elsewhere/target"), "linked");
    fs::create_symlink(In("elsewhere/target"), ours + "/sprites.bin");

    EXPECT_FALSE(RecoveryStore::Describe(In("root/000000000000001-1")).exists);
    {
        RecoveryStore store(Root());
        ASSERT_TRUE(store.Open());
        const std::vector<std::string> taken = store.TakeLeftovers();
        EXPECT_EQ(taken, std::vector<std::string>{ours});
        // A part that is a link is not read through it.
        std::string bytes;
        const Status linked = RecoveryStore::ReadPart(ours, "sprites.bin", bytes);
        EXPECT_FALSE(linked.ok());
        EXPECT_NE(linked.message().find("ссылка"), std::string::npos) << linked.message();
        store.Discard(ours);
        store.Close();
    }
    std::set<std::string> expected = userFiles;
    expected.insert("target");
    EXPECT_EQ(Listing(In("elsewhere")), expected);  // no lock file either
    for (const std::string& name : userFiles) EXPECT_EQ(Read(In("elsewhere/" + name)), "user's " + name);
    EXPECT_EQ(Listing(ours), std::set<std::string>{"notes.txt"});
    EXPECT_EQ(Listing(In("root/notes")), std::set<std::string>{"level.bin"});
    if (root) {
        EXPECT_EQ(Listing(In("root/000000000000002-2")), std::set<std::string>{"level.bin"});
    }
}

// A write cut short (here by the file-size limit, as by a full disk) at any
// part leaves the previous copy whole, all three parts of one moment, and no
// file of the failed write.
TEST_F(RecoveryStoreTest, AFailedWriteKeepsThePreviousCopyWhole) {
    // Writes past the limit fail with EFBIG (the program ignores the signal
    // at start; the test runner must not be ended by it either).
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const std::string big(8192, 'b');
    const std::vector<RecoveryStore::Part> before = {{"sprites.bin", "s1"}, {"set.bin", "t1"}, {"level.bin", "l1"}};
    const std::vector<std::vector<RecoveryStore::Part>> failing = {
        {{"sprites.bin", big}, {"set.bin", "t2"}, {"level.bin", "l2"}},
        {{"sprites.bin", "s2"}, {"set.bin", big}, {"level.bin", "l2"}},
        {{"sprites.bin", "s2"}, {"set.bin", "t2"}, {"level.bin", big}},
    };
    for (const auto& parts : failing) {
        RecoveryStore store(Root());
        ASSERT_TRUE(store.Open());
        ASSERT_TRUE(store.WriteCopy(before));
        const std::set<std::string> files = Listing(store.Folder());

        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const Status st = store.WriteCopy(parts);
        ::setrlimit(RLIMIT_FSIZE, &saved);

        ASSERT_FALSE(st.ok());
        EXPECT_NE(st.message().find("предел размера"), std::string::npos) << st.message();
        EXPECT_EQ(Listing(store.Folder()), files);
        const RecoveryStore::Copy copy = RecoveryStore::Describe(store.Folder());
        EXPECT_TRUE(copy.exists);
        EXPECT_TRUE(copy.olderParts.empty());
        ASSERT_EQ(copy.parts.size(), 3u);
        for (const RecoveryStore::Part& p : before) {
            std::string bytes;
            ASSERT_TRUE(RecoveryStore::ReadPart(store.Folder(), p.name, bytes));
            EXPECT_EQ(bytes, p.bytes);
        }
        // The next write goes through and replaces the copy as a whole.
        ASSERT_TRUE(store.WriteCopy({{"level.bin", "l3"}}));
        EXPECT_EQ(RecoveryStore::Describe(store.Folder()).parts, std::vector<std::string>{"level.bin"});
        std::string bytes;
        EXPECT_FALSE(RecoveryStore::ReadPart(store.Folder(), "set.bin", bytes).ok());
        EXPECT_EQ(Listing(store.Folder()).size(), 3u);  // lock, copy and the one part
        store.Close();
    }
    EXPECT_TRUE(Listing(Root()).empty());
    std::signal(SIGXFSZ, oldHandler);
}

// A folder written by the previous version (the parts under their own names)
// still reads; a part older than the others is named with its time. A folder
// holding only a temporary file holds no copy.
TEST_F(RecoveryStoreTest, CopiesOfThePreviousVersionRead) {
    const std::string old = In("root/000000000000001-1");
    fs::create_directories(old);
    for (const char* name : {"sprites.bin", "set.bin", "level.bin"}) Write(old + "/" + name, name);
    const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (old + "/set.bin").c_str(), hourAgo, 0), 0);
    const RecoveryStore::Copy copy = RecoveryStore::Describe(old);
    EXPECT_TRUE(copy.exists);
    EXPECT_EQ(copy.parts.size(), 3u);
    ASSERT_EQ(copy.olderParts.size(), 1u);
    EXPECT_EQ(copy.olderParts[0].rfind("set.bin (", 0), 0u) << copy.olderParts[0];
    std::string bytes;
    ASSERT_TRUE(RecoveryStore::ReadPart(old, "level.bin", bytes));
    EXPECT_EQ(bytes, "level.bin");

    const std::string cut = In("root/000000000000002-2");
    fs::create_directories(cut);
    Write(cut + "/.vantorel-Ab12Cd", "half a file");
    EXPECT_FALSE(RecoveryStore::Describe(cut).exists);
    RecoveryStore store(Root());
    ASSERT_EQ(store.TakeLeftovers().size(), 2u);
    store.Discard(cut);
    EXPECT_FALSE(fs::exists(cut));
}

// Editors starting together: while one makes its folder, the other looks for
// leftovers and discards every one it finds without a copy. No folder an
// editor is still making is ever taken, so every start gets its own folder,
// and the folder is locked from the moment it has its name.
TEST_F(RecoveryStoreTest, AFolderBeingMadeIsNeverTakenByAnotherEditor) {
    std::atomic<bool> done = false;
    std::atomic<int> takenFromUnderneath = 0;
    std::thread other([&] {
        RecoveryStore looker(Root());
        while (!done) {
            for (const std::string& folder : looker.TakeLeftovers()) {
                ++takenFromUnderneath;
                looker.Discard(folder);
            }
        }
    });
    int failed = 0;
    std::string firstFailure;
    for (int i = 0; i < 300; ++i) {
        RecoveryStore store(Root());
        const Status opened = store.Open();
        if (!opened && failed++ == 0) firstFailure = opened.message();
        store.Close();
    }
    done = true;
    other.join();
    EXPECT_EQ(failed, 0) << firstFailure;
    EXPECT_EQ(takenFromUnderneath, 0);
    EXPECT_TRUE(Listing(Root()).empty());
}

}  // namespace
