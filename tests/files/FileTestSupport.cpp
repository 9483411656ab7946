/*
 * Shared helpers for the file tests: whole-file reading and writing, golden comparisons, scratch
 * directories, child processes, assembling with pasmo, and a sample document with snapshots to
 * compare. Most trouble is reported as a test failure while the helper returns normally, often
 * with an empty string, so callers carry on after it. The child process helpers instead return
 * words, and an empty string from them means success. ExpectGolden and Assemble are built from the
 * simpler file helpers, and RunUnprivileged from RunInChild.
 */
#include "FileTestSupport.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/Cp1251.h"

namespace fs = std::filesystem;

namespace filetest {

namespace {

std::string GoldenPath(const std::string& name) { return std::string(VANTOREL_TEST_DATA) + "/golden/" + name; }

// Printable view of a few bytes around an offset, for failure messages.
std::string Excerpt(std::string_view s, std::size_t at) {
    // The offset is unsigned, so subtracting 8 from a small one would wrap round. For offset 10
    // the excerpt shows bytes 2 to 17.
    const std::size_t from = at > 8 ? at - 8 : 0;
    std::ostringstream o;
    for (std::size_t i = from; i < s.size() && i < at + 8; ++i) {
        char buf[4];
        // Going through uint8_t keeps a signed char from being widened: 0xFF would otherwise print
        // as FFFFFFFF and be cut to fit the buffer.
        std::snprintf(buf, sizeof buf, "%02X", unsigned(std::uint8_t(s[i])));
        o << (i == at ? "[" : "") << buf << (i == at ? "]" : "") << ' ';
    }
    return o.str();
}

}  // namespace

// A file that cannot be opened reads as an empty string, without a failure; Golden checks for
// existence first for that reason.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // ASSERT only leaves this function, so the calling test goes on after a failed write.
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string Golden(const std::string& name) {
    const std::string path = GoldenPath(name);
    if (!fs::exists(path)) {
        ADD_FAILURE() << "golden file missing: " << path;
        return {};
    }
    return ReadAll(path);
}

void ExpectGolden(const std::string& name, std::string_view actual) {
    const std::string expected = Golden(name);
    const std::string actualPath = GoldenPath(name) + ".actual";
    if (expected == actual) {
        std::error_code ec;
        // A match clears the .actual file left by an earlier failing run. The error code form
        // keeps removal from throwing.
        fs::remove(actualPath, ec);
        return;
    }
    WriteAll(actualPath, actual);
    // If one text is the beginning of the other, the scan stops at the shorter one's end, and that
    // excerpt has no byte in brackets.
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    ADD_FAILURE() << "output differs from golden file " << name << " (expected " << expected.size()
                  << " bytes, got " << actual.size() << "); first difference at offset " << at
                  << "\n  expected: " << Excerpt(expected, at) << "\n  actual:   " << Excerpt(actual, at)
                  << "\n  actual output written to " << actualPath;
}

TempDir::TempDir() {
    // mkdtemp fills in the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char templ[] = "/tmp/vantorel-files-XXXXXX";
    const char* made = mkdtemp(templ);
    if (!made) {
        ADD_FAILURE() << "mkdtemp failed";
        return;
    }
    path_ = made;
}

TempDir::~TempDir() {
    // The path is empty when mkdtemp failed, and then there is nothing to remove.
    if (path_.empty()) return;
    std::error_code ec;
    // Tests make parts read-only; give write access back so everything goes.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    // Output still waiting in stdio buffers would be copied into the child by fork and could be
    // printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        close(fds[0]);
        std::string result;
        try {
            result = body();
        } catch (...) {
            result = "exception in child";
        }
        // An empty result would look the same as a child that ended without writing anything, so
        // success travels as a byte of its own and is turned back into "" by the parent.
        if (result.empty()) result = "\x01";  // success marker
        (void)!write(fds[1], result.data(), result.size());
        close(fds[1]);
        // _exit skips the exit handlers and static destructors inherited from the test program.
        // Test failures recorded in the child are lost with it, so the body must return its
        // findings as text.
        _exit(0);
    }
    // While the parent holds its copy of the write end, read would never report the end. Reading
    // comes before waitpid because a child with more text than the pipe holds would block until
    // someone reads.
    close(fds[1]);
    std::string got;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "child process died (signal " + std::to_string(WTERMSIG(status)) + ")";
    if (got == "\x01") return "";
    return got.empty() ? "child process gave no result" : got;
}

std::string RunUnprivileged(const std::function<std::string()>& body) {
    // Root passes file permission checks, so tests of read-only files need an ordinary user.
    // Dropping the user id cannot be undone, hence the child process.
    if (geteuid() != 0) return body();
    return RunInChild([&]() -> std::string {
        // The user id goes last: without root the group calls would fail.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            return "cannot drop to user 65534";
        return body();
    });
}

std::string Assemble(std::string_view asmText) {
    if (std::system("command -v pasmo >/dev/null 2>&1") != 0) {
        ADD_FAILURE() << "pasmo is not installed (Debian package pasmo); the exports cannot be checked";
        return {};
    }
    TempDir dir;
    const std::string exportPath = dir.File("export.asm");
    const std::string wrapperPath = dir.File("wrapper.asm");
    const std::string binPath = dir.File("out.bin");
    const std::string logPath = dir.File("pasmo.log");
    WriteAll(exportPath, asmText);
    // The wrapper fixes the origin at 0 and includes the export, which thus reaches pasmo
    // unaltered in a file of its own.
    WriteAll(wrapperPath, "\tORG 0\r\n\tINCLUDE \"" + exportPath + "\"\r\n");
    const std::string cmd = "pasmo --bin '" + wrapperPath + "' '" + binPath + "' >'" + logPath + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    if (rc != 0) {
        ADD_FAILURE() << "pasmo rejected the export (exit " << rc << "):\n" << ReadAll(logPath);
        return {};
    }
    return ReadAll(binPath);
}

DocState Snapshot(const DrawnLevel& level) {
    DocState s;
    s.data = level.Data();
    // Only the number of ribbon pictures is kept, so Diff does not notice a change inside one. The
    // sheet is copied pixel by pixel.
    s.ribbonBitmaps = level.pictures.ribbons.ribbonBitmaps.size();
    const TBitmap& sheet = level.pictures.sheet.Sheet();
    s.sheet.assign(sheet.Pixels().begin(), sheet.Pixels().end());
    return s;
}

std::string Diff(const DocState& a, const DocState& b) {
    std::string out = DocumentDifference(a.data, b.data);
    auto check = [&](bool same, const char* name) {
        // Names are joined with commas, and equal states give an empty string.
        if (!same) out += std::string(out.empty() ? "" : ", ") + name;
    };
    check(a.ribbonBitmaps == b.ribbonBitmaps, "ribbon pictures");
    check(a.sheet == b.sheet, "sprite sheet");
    return out;
}

std::string Cp1251(std::string_view utf8) {
    std::string out;
    EXPECT_TRUE(Utf8ToCp1251(utf8, out)) << utf8;
    return out;
}

void FillSampleDocument(Level& level) {
    SpriteSet& ss = level.ribbonSet.spriteSet;
    for (int i = 0; i < SpriteSet::kCount; ++i) {
        // The value wraps at 256: sprite 35, row 2 gives 245 + 62 + 1 = 308, stored as 52.
        for (int y = 0; y < 8; ++y) ss.sprites[i].rows[y] = std::uint8_t(i * 7 + y * 31 + 1);
        ss.Select(i);
    }
    ss.SelectAt(26 * 3, 26 * 2);  // sprite 35

    // Ribbon 1 stays empty between filled ones, and ribbon 2 holds the extreme values 255 and 0.
    std::vector<Ribbon> ribbons(4);
    ribbons[0].sprites = {{1, 0x38}, {2, 0x47}};
    ribbons[2].sprites = {{255, 0xFF}, {0, 0x00}, {7, 0x38}};
    ribbons[3].sprites = {{9, 0xC5}};
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    level.ribbonSet.ribbons[2].cursor = 2;
    level.ribbonSet.currentRibbon = 2;

    // One name needs Windows-1251 bytes, and the current block is the empty, nameless one.
    level.blockSet.blocks = {Block{{0, 2, 3}, Cp1251("Дом"), 1}, Block{{}, "", 0}, Block{{3, 3}, "tree", 2}};
    level.blockSet.currentBlock = 1;

    for (int r = 0; r < Level::kRows; ++r) level.rows[std::size_t(r)].clear();
    level.rows[0] = {0, 1, 2, 3};
    level.rows[5] = {3, 3, 3};
    level.rows[23] = {2};
    level.cursorRow = 5;
    level.cursorPos = 1;
    // Comes after all the direct writes above, so that it sees the finished document.
    level.Replaced();
}

}  // namespace filetest
