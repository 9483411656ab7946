// The folder for the running editor's socket: this user's alone, never one
// another user made or could enter.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/PrivateFolder.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope, then puts back what was there.
class Env {
public:
    Env(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~Env() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

struct Scratch {
    Scratch() {
        char name[] = "/tmp/vantorel-private-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~Scratch() { fs::remove_all(path); }
    std::string path;
};

TEST(PrivateFolder, RuntimeFolderFirstThenTheTemporaryFolder) {
    Scratch s;
    const std::string runtime = s.path + "/run", tmp = s.path + "/tmp";
    ::mkdir(runtime.c_str(), 0700);
    ::mkdir(tmp.c_str(), 0755);
    const Env t("TMPDIR", tmp);
    Text reason;
    {
        const Env r("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(PrivateUserFolder("vantorel", reason), runtime + "/vantorel") << reason.Russian();
        struct stat st {};
        ASSERT_EQ(::lstat((runtime + "/vantorel").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    // A runtime folder others may enter is not used.
    ::chmod(runtime.c_str(), 0755);
    {
        const Env r("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(PrivateUserFolder("vantorel", reason), tmp + "/vantorel-" + std::to_string(::getuid())) << reason.Russian();
    }
}

TEST(PrivateFolder, AFolderOthersCouldReachIsRefused) {
    Scratch s;
    const std::string tmp = s.path + "/tmp";
    ::mkdir(tmp.c_str(), 0755);
    const Env t("TMPDIR", tmp);
    const Env r("XDG_RUNTIME_DIR", "");
    const std::string mine = tmp + "/vantorel-" + std::to_string(::getuid());
    Text reason;
    // Made by someone else beforehand: a link to elsewhere, or open to all.
    ::mkdir((s.path + "/elsewhere").c_str(), 0700);
    fs::create_directory_symlink(s.path + "/elsewhere", mine);
    EXPECT_EQ(PrivateUserFolder("vantorel", reason), "");
    EXPECT_NE(reason.Russian().find("ссылка"), std::string::npos) << reason.Russian();
    fs::remove(mine);
    ::mkdir(mine.c_str(), 0777);
    ::chmod(mine.c_str(), 0777);
    EXPECT_EQ(PrivateUserFolder("vantorel", reason), "");
    EXPECT_NE(reason.Russian().find("другие пользователи"), std::string::npos) << reason.Russian();
    EXPECT_FALSE(IsOwnSocket(mine)) << "a folder is no socket";
}

}  // namespace
