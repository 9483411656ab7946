#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Process.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or removes it) for one test.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A folder of programs: `off/tool` cannot be run, `on/tool` can, and in
// `off` a folder named `prog` stands where `on` has the program `prog`.
class Programs : public testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/vantorel-process-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        root_ = dir;
        fs::create_directories(root_ / "off" / "prog");
        fs::create_directories(root_ / "on");
        Write(root_ / "off" / "tool", 0644);
        Write(root_ / "on" / "tool", 0755);
        Write(root_ / "on" / "prog", 0755);
        cwd_ = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(cwd_);
        fs::remove_all(root_);
    }
    static void Write(const fs::path& p, mode_t mode) {
        std::ofstream(p) << "#!/bin/sh\n";
        ::chmod(p.c_str(), mode);
    }
    std::string In(const char* folder, const char* name) const { return (root_ / folder / name).string(); }

    fs::path root_, cwd_;
};

TEST_F(Programs, FirstRunnableFileOnPathAsCleanAbsolutePath) {
    // Empty entries, a doubled slash, a "." and a trailing slash.
    const std::string path = ":" + In("off", "") + "::" + root_.string() + "//./on/";
    EnvVar env("PATH", path.c_str());
    EXPECT_EQ(FindProgram({"tool"}), In("on", "tool"));  // the one that cannot be run is passed over
    EXPECT_EQ(FindProgram({"prog"}), In("on", "prog"));  // so is a folder
    EXPECT_EQ(FindProgram({"fuse", "tool"}), In("on", "tool"));  // the first name found wins
    EXPECT_EQ(FindProgram({"fuse", "sh"}), "");
}

TEST_F(Programs, RelativeEntriesAreTakenFromTheCurrentFolder) {
    fs::current_path(root_);
    EnvVar env("PATH", "off:./x/../on");
    EXPECT_EQ(FindProgram({"tool"}), In("on", "tool"));
}

TEST_F(Programs, AFullPathIsTheProgramItselfWhenItCanBeRun) {
    EnvVar env("PATH", "/nowhere");
    EXPECT_EQ(FindProgram({In("on", "tool")}), In("on", "tool"));
    EXPECT_EQ(FindProgram({root_.string() + "/off/../on//tool"}), In("on", "tool"));
    EXPECT_EQ(FindProgram({In("off", "tool")}), "");
    EXPECT_EQ(FindProgram({In("off", "prog")}), "");
    EXPECT_EQ(FindProgram({""}), "");
}

TEST_F(Programs, TempFilesGoToTmpdirWhenItIsAFolderElseToTmp) {
    fs::create_directory_symlink(root_ / "on", root_ / "link");
    const std::string tmp = fs::canonical("/tmp").string();
    const struct {
        std::optional<std::string> tmpdir;  // nullopt: not set
        std::string expected;
    } cases[] = {
        {std::nullopt, tmp + "/a.sna"},
        {"", tmp + "/a.sna"},
        {root_.string() + "//./link/", In("on", "a.sna")},  // cleaned, the link resolved
        {In("on", "tool"), tmp + "/a.sna"},                  // a file, not a folder
        {In("gone", ""), tmp + "/a.sna"},
        {"/", "/a.sna"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpdir.value_or("(not set)"));
        EnvVar env("TMPDIR", c.tmpdir ? c.tmpdir->c_str() : nullptr);
        EXPECT_EQ(TempFilePath("a.sna"), c.expected);
    }
}

}  // namespace
