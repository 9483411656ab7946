// --check for build scripts, and every way vantorel-cli can refuse: the exit
// code a script tests, and words that name what went wrong.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "CliRun.h"

using namespace clitest;
namespace fs = std::filesystem;

TEST(CliCheck, PassesOnlyWhenTheFileHoldsExactlyTheExport) {
    TempDir dir;
    const std::string out = dir.File("level.asm");
    const std::string level = TestData("golden/level_example.bin");
    const std::vector<std::string> check = {"export", "level", level, "--syntax", "pasmo", "--label", "lvl",
                                            "-o", out, "--check"};

    CliResult r = RunCli(check);
    EXPECT_EQ(r.exitCode, 1) << "a missing file is stale";
    EXPECT_NE(r.err.find(out), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out)) << "--check writes nothing";

    ASSERT_EQ(RunCli({"export", "level", level, "--syntax", "pasmo", "--label", "lvl", "-o", out}).exitCode, 0);
    const std::string written = ReadAll(out);
    r = RunCli(check);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");

    // Line 4 of the file changed by hand: named, with both texts.
    std::string edited = written;
    const std::size_t line4 = edited.find("lvl_1:");
    ASSERT_NE(line4, std::string::npos);
    edited[line4 + 5] = ' ';
    WriteAll(out, edited);
    r = RunCli(check);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("строка 4"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("lvl_1 "), std::string::npos) << r.err;
    EXPECT_EQ(ReadAll(out), edited) << "--check leaves the file alone";

    // Longer, shorter, other line ends: all stale.
    for (const std::string& other : {written + "\r\n", written.substr(0, written.size() - 2),
                                     written.substr(0, written.find('\r')) + "\n" +
                                         written.substr(written.find('\n') + 1)}) {
        WriteAll(out, other);
        EXPECT_EQ(RunCli(check).exitCode, 1);
    }

    // Raw bytes are compared as bytes.
    const std::string bin = dir.File("level.bin");
    ASSERT_EQ(RunCli({"export", "level", level, "--syntax", "bin", "-o", bin}).exitCode, 0);
    EXPECT_EQ(RunCli({"export", "level", level, "--syntax", "bin", "-o", bin, "--check"}).exitCode, 0);
    std::string bytes = ReadAll(bin);
    bytes[3] ^= 1;
    WriteAll(bin, bytes);
    r = RunCli({"export", "level", level, "--syntax", "bin", "-o", bin, "--check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("смещения 3"), std::string::npos) << r.err;
}

// A file far longer than the export is stale from where the export ends:
// it is compared as a stream, never read whole. Here a 3 GB file (sparse,
// so it costs no disk) is checked with the address space limited to 1 GB.
TEST(CliCheck, AHugeFileIsComparedAsAStream) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#endif
    TempDir dir;
    const std::string out = dir.File("level.asm");
    const std::string level = TestData("road/road.lvl");
    ASSERT_EQ(RunCli({"export", "level", level, "-o", out}).exitCode, 0);
    const std::string written = ReadAll(out);
    fs::resize_file(out, std::uintmax_t(3) << 30);
    const std::string err = dir.File("err");
    std::string tool = VANTOREL_CLI;
    std::vector<std::string> args = {tool, "export", "level", level, "-o", out, "--check"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (e < 0) _exit(125);
        dup2(e, 2);
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        clitest::SpeakLanguage("ru");
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << ReadAll(err);
    EXPECT_NE(ReadAll(err).find("файл длиннее"), std::string::npos) << ReadAll(err);
    fs::resize_file(out, written.size());
    EXPECT_EQ(RunCli({"export", "level", level, "-o", out, "--check"}).exitCode, 0);
}

TEST(CliErrors, EachRefusalHasItsExitCodeAndWords) {
    TempDir dir;
    const std::string spr = TestData("golden/sprite_set_example.bin");
    const std::string lvl = TestData("golden/level_example.bin");
    WriteAll(dir.File("short.lvl"), std::string("\x01\x00", 2));
    fs::create_directory(dir.File("folder"));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;  // a piece of stderr
    };
    const Case cases[] = {
        {{}, 2, ""},
        {{"frobnicate"}, 2, "frobnicate"},
        {{"export"}, 2, "два аргумента"},
        {{"export", "tiles", spr}, 2, "tiles"},
        {{"export", "sprites", spr, "extra"}, 2, "два аргумента"},
        {{"export", "sprites", spr, "--frob"}, 2, "--frob"},
        {{"export", "sprites", spr, "-o"}, 2, "-o"},
        {{"export", "sprites", spr, "--check=yes"}, 2, "--check"},
        {{"export", "sprites", spr, "--syntax", "tasm"}, 2, "tasm"},
        {{"export", "sprites", spr, "--numbers", "oct"}, 2, "oct"},
        {{"export", "sprites", spr, "--eol", "cr"}, 2, "cr"},
        {{"export", "sprites", spr, "--label", "9lives"}, 2, "9lives"},
        {{"export", "sprites", spr, "--label", "спрайты"}, 2, "спрайты"},
        {{"export", "sprites", spr, "--label", "HL"}, 2, "регистром"},
        {{"export", "sprites", spr, "--label", ""}, 2, "--label"},
        {{"export", "sprites", spr, "--syntax", "c", "--label", "static"}, 2, "static"},
        {{"export", "sprites", spr, "--syntax", "c", "--numbers", "bin"}, 2, "C"},
        {{"export", "sprites", spr, "--syntax", "bin", "--label", "x"}, 2, "bin"},
        {{"export", "sprites", spr, "--check"}, 2, "--check"},
        {{"export", "sprites", dir.File("missing.spr")}, 3, dir.File("missing.spr")},
        {{"export", "sprites", dir.File("folder")}, 3, dir.File("folder")},
        {{"export", "level", dir.File("short.lvl")}, 3, dir.File("short.lvl") + "»: Файл уровня обрывается"},
        {{"export", "level", lvl, "-o", dir.File("none/level.asm")}, 4, dir.File("none/level.asm")},
        {{"export", "level", lvl, "-o", dir.File("folder")}, 4, dir.File("folder")},
        {{"export", "level", lvl, "-o", dir.File("folder"), "--check"}, 4, dir.File("folder")},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        if (c.exitCode == 2 && !c.args.empty()) {
            EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
        }
        EXPECT_EQ(r.out, "") << "nothing goes to stdout on a refusal";
    }
    EXPECT_FALSE(fs::exists(dir.File("none")));
}

// A write that fails leaves the old file whole and no temporary beside it.
TEST(CliErrors, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);  // the unprivileged run can reach into it
    const std::string folder = dir.File("out");
    fs::create_directory(folder);
    const std::string out = folder + "/level.asm";
    WriteAll(out, "old export\r\n");
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const CliResult r = RunCli({"export", "level", TestData("golden/level_example.bin"), "-o", out}, true);
    chmod(folder.c_str(), 0755);
    // 127: the shell found no tool it may run, as when the checkout sits in a
    // folder only its owner can enter.
    if (r.exitCode == 127) GTEST_SKIP() << "the unprivileged user cannot reach the tool here";
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_NE(r.err.find(out), std::string::npos) << r.err;
    EXPECT_EQ(ReadAll(out), "old export\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(CliHelp, TheToolAndEachCommandExplainThemselves) {
    const CliResult tool = RunCli({"--help"});
    EXPECT_EQ(tool.exitCode, 0);
    for (const char* command : {"export", "render", "stats"}) {
        SCOPED_TRACE(command);
        EXPECT_NE(tool.out.find(std::string("  ") + command), std::string::npos) << tool.out;
        const CliResult help = RunCli({command, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_NE(help.out.find(std::string("vantorel-cli ") + command), std::string::npos) << help.out;
    }
}

// The tool is for builds with no display: it never loads the widgets
// library, and every run in these tests has no DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM at all. The tool links no Qt; its Qt module links Qt Core
// and Qt Gui, and not the widgets either.
TEST(CliHelp, NeedsNoWidgetsAndNoDisplay) {
    const std::string binary = ReadAll(VANTOREL_CLI);
    const std::string module = ReadAll(VANTOREL_QT_MODULE);
    ASSERT_FALSE(binary.empty());
    ASSERT_FALSE(module.empty());
    EXPECT_EQ(binary.find("libQt6"), std::string::npos);
    EXPECT_EQ(module.find("libQt6Widgets"), std::string::npos);
    EXPECT_NE(module.find("libQt6Core"), std::string::npos) << "the check looks at the right names";
    const CliResult r = RunCli({"export", "sprites", TestData("golden/sprite_set_new.bin")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

namespace {

// The shared objects the dynamic loader reports loading for one run of the
// tool (its LD_DEBUG output), with the run's own output thrown away.
std::string LoadedObjects(const std::string& args) {
    const std::string command = "LD_DEBUG=files " VANTOREL_CLI " " + args + " 2>&1 >/dev/null";
    std::string log;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) log.append(buf, n);
        ::pclose(p);
    }
    return log;
}

}  // namespace

// A command that needs no Qt never loads it; one that does opens the Qt
// module when it first needs it.
TEST(CliQtOnDemand, OnlyCommandsThatNeedQtLoadIt) {
    TempDir dir;
    const std::string sprites = TestData("road/road.spr");
    const struct {
        std::string args;
        bool needsQt;
    } cases[] = {
        {"--help", false},
        {"export sprites " + sprites, false},
        // The tool writes its PNG files itself.
        {"render sheet --sprites " + sprites + " -o " + dir.File("sheet.png"), false},
        {"import " + TestData("tmx/csv.tmx") + " --sprites " + dir.File("t.spr") + " --set " + dir.File("t.set") +
             " --level " + dir.File("t.lvl"),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string log = LoadedObjects(c.args);
        ASSERT_NE(log.find("libstdc++"), std::string::npos) << "no loader report:\n" << log;
        EXPECT_EQ(log.find("libQt6Core") != std::string::npos, c.needsQt) << log;
        EXPECT_EQ(log.find("libvantorel_qt.so") != std::string::npos, c.needsQt) << log;
    }
}
