/*
 * Runs the command-line tool as a child process for the tests and builds the documents they feed
 * it. RunCli forks, sets up the child's environment, streams and user, starts the tool, then waits
 * and gathers the exit code and both outputs. RandomDocument fills a level in memory from a seed,
 * and SaveDocument puts a level on disk where a project file can name its parts.
 */
#include "CliRun.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "files/FileTestSupport.h"

namespace clitest {

std::string TestData(const std::string& relative) { return std::string(VANTOREL_TEST_DATA) + "/" + relative; }

void SpeakLanguage(const char* language) {
    // LANGUAGE decides under any locale but plain C; C.UTF-8 is on every machine.
    unsetenv("LC_ALL");
    // LC_ALL and LC_MESSAGES both outrank LANG, so with either left set the LANG below might not
    // decide the locale.
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C.UTF-8", 1);
    setenv("LANGUAGE", language, 1);
}

CliResult RunCli(const std::vector<std::string>& args, bool unprivileged, const char* language) {
    filetest::TempDir dir;
    // Output goes to files, not pipes, so a long output cannot block the child while the parent
    // sits in waitpid.
    const std::string outPath = dir.File("stdout"), errPath = dir.File("stderr");
    std::vector<char*> argv;
    std::string tool = VANTOREL_CLI;
    argv.push_back(tool.data());
    // execv takes mutable char pointers, hence the copies; argv points into them and into tool, so
    // both must stay alive and unchanged until the exec.
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return {};
    }
    // Only the child's environment changes here. It leaves through _exit, so the test process's
    // exit handlers and buffered output are not run a second time.
    if (pid == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        SpeakLanguage(language);
        const int in = open("/dev/null", O_RDONLY);
        // Opened before any change of user, because descriptors already open keep working
        // afterwards.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (in < 0 || out < 0 || err < 0) _exit(125);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Groups go first and the user id last: once root is given up, the other two calls would
        // be refused. Without root the switch is skipped and the tool runs as the current user.
        if (unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    CliResult r;
    // The setup codes 125, 126 and 127 arrive here as ordinary exit codes; death by a signal gives
    // -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = filetest::ReadAll(outPath);
    r.err = filetest::ReadAll(errPath);
    return r;
}

void RandomDocument(Level& level, unsigned seed) {
    std::mt19937 rng(seed);
    auto below = [&](unsigned n) { return unsigned(rng() % n); };
    SpriteSet& sprites = level.ribbonSet.spriteSet;
    std::string sheet(SpriteSet::kFileSize, '\0');
    // Sprites take 8 bytes each, so a last sprite of 2 fills bytes 0 to 23 and leaves zeros up to
    // 2048, where the 256 sprites end.
    const unsigned lastSprite = below(256);
    for (unsigned i = 0; i <= lastSprite * 8 + 7; ++i) sheet[i] = char(below(4) == 0 ? 0 : below(256));
    for (unsigned i = 2048; i < sheet.size(); ++i) sheet[i] = char(below(256));
    sheet[lastSprite * 8 + below(8)] = char(1 + below(255));  // the last one is never empty
    if (!sprites.LoadFromBytes(sheet).ok()) std::abort();

    std::vector<Ribbon> ribbons(below(40));
    for (Ribbon& r : ribbons) {
        const unsigned n = below(5) == 0 ? 0 : below(70);
        for (unsigned j = 0; j < n; ++j)
            r.AppendSprite(std::uint8_t(below(8) == 0 ? 255 : below(256)), std::uint8_t(below(256)));
    }
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    level.blockSet.blocks.resize(below(4));
    for (Block& b : level.blockSet.blocks) {
        // Numbers run to 299 while the set has at most 39 ribbons, so blocks also name ribbons
        // that do not exist.
        for (unsigned j = below(6); j > 0; --j) b.ribbons.push_back(std::uint16_t(below(300)));
        b.name = "b" + std::to_string(below(100));
    }
    for (auto& row : level.rows) {
        row.clear();
        // Zero to eleven runs, so a row can stay empty and row lengths differ.
        for (unsigned runs = below(12); runs > 0; --runs) {
            // Long runs name ribbons past the set's end, which take no room
            // in the level picture, so that drawing it stays cheap.
            if (below(6) == 0)
                row.insert(row.end(), 200 + below(400), std::uint8_t(below(3) == 0 ? 255 : 40 + below(200)));
            else
                row.insert(row.end(), 1 + below(4), std::uint8_t(below(50)));
        }
    }
}

void SaveDocument(const Level& level, const std::string& dir) {
    ASSERT_TRUE(level.ribbonSet.spriteSet.SaveToFile(dir + "/doc.spr"));
    ASSERT_TRUE(level.SaveSetToFile(dir + "/doc.set"));
    ASSERT_TRUE(level.SaveToFile(dir + "/doc.lvl"));
}

}  // namespace clitest
