#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliRun.h"

namespace fs = std::filesystem;
using namespace clitest;

namespace {

struct Outcome {
    int exitCode = -1;  // -1: killed by a signal
    int signal = 0;
    std::string err;
};

// Runs the tool with its standard output going to `out` (closed when empty) and, when
// `sizeLimit` is set, under that file-size limit (as `ulimit -f`), with the
// signal at the limit left at the system's default.
Outcome RunWithOutput(const std::vector<std::string>& args, const std::string& out, rlim_t sizeLimit = 0) {
    TempDir dir;
    const std::string errPath = dir.File("stderr");
    std::vector<std::string> copies = args;
    std::string tool = VANTOREL_CLI;
    std::vector<char*> argv{tool.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = out.empty() ? -1 : open(out.c_str(), O_WRONLY);
        const int e = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if ((o < 0 && !out.empty()) || e < 0) _exit(125);
        if (o >= 0) dup2(o, 1);
        else close(1);
        dup2(e, 2);
        signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{sizeLimit, sizeLimit};
        if (sizeLimit != 0 && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
        unsetenv("DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        clitest::SpeakLanguage("ru");
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome r;
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    r.err = ReadAll(errPath);
    return r;
}

}  // namespace

// Text that cannot reach the standard output is a failure with words, not a
// success: the tool's help, a command's help, an export, a report or a
// picture to "-", on a full disk or with the standard output closed.
TEST(CliOutput, LostStandardOutputFailsWithWords) {
    const std::vector<std::vector<std::string>> runs = {
        {"--help"},
        {"export", "--help"},
        {"export", "sprites", TestData("road/road.spr"), "-o", "-"},
        {"stats", "--sprites", TestData("road/road.spr")},
        {"render", "sheet", "--sprites", TestData("road/road.spr"), "-o", "-"},
    };
    const struct {
        const char* out;
        const char* reason;
    } outputs[] = {{"/dev/full", "на диске нет места"}, {"", "стандартный вывод закрыт"}};
    for (const auto& o : outputs) {
        for (const auto& args : runs) {
            SCOPED_TRACE(std::string(o.out) + ": " + args.front() + " " + args.back());
            const Outcome r = RunWithOutput(args, o.out);
            EXPECT_EQ(r.exitCode, 4) << r.err;
            EXPECT_NE(r.err.find(std::string("не удалось записать в стандартный вывод: ") + o.reason),
                      std::string::npos)
                << r.err;
            EXPECT_EQ(r.err.find("descriptor"), std::string::npos) << r.err;
        }
    }
}

// Under `ulimit -f` a write past the limit fails and is reported; the tool
// is not killed, the old file stays and no temporary file is left.
TEST(CliOutput, WritePastTheFileSizeLimitIsReported) {
    TempDir dir;
    const std::string folder = dir.File("out");
    fs::create_directory(folder);
    const std::string out = folder + "/sprites.asm";
    WriteAll(out, "old export\r\n");
    const std::string sprites = dir.File("full.spr");  // 256 drawn sprites: about 9 KB of text
    WriteAll(sprites, std::string(2304, '\x55'));
    const Outcome r = RunWithOutput({"export", "sprites", sprites, "-o", out}, "/dev/null", 4096);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_NE(r.err.find("предел размера"), std::string::npos) << r.err;
    EXPECT_EQ(ReadAll(out), "old export\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}
