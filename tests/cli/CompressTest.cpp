// export --compress zx0: the same data as the plain export, compressed, in
// every form; pasmo turns the assembler form into the very stream.

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "CliRun.h"
#include "codec/Zx0.h"

using namespace clitest;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(CliCompress, EveryExportDecompressesToThePlainBytesAndAssembles) {
    TempDir dir;
    struct Case {
        const char* kind;
        const char* file;
    } cases[] = {{"sprites", "road/road.spr"}, {"ribbons", "road/road.set"}, {"level", "road/road.lvl"},
                 {"level", "golden/level_example.bin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const CliResult plain = RunCli({"export", c.kind, TestData(c.file), "--syntax", "bin"});
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        const CliResult packed = RunCli({"export", c.kind, TestData(c.file), "--syntax", "bin", "--compress", "zx0"});
        ASSERT_EQ(packed.exitCode, 0) << packed.err;
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(zx0::Decompress(Bytes(packed.out), back).ok());
        EXPECT_EQ(back, Bytes(plain.out));

        const std::string src = dir.File("packed.asm"), bin = dir.File("packed.bin");
        const CliResult text = RunCli({"export", c.kind, TestData(c.file), "--syntax", "pasmo", "--label", "data",
                                       "--numbers", "hex", "--compress", "zx0", "-o", src});
        ASSERT_EQ(text.exitCode, 0) << text.err;
        ASSERT_EQ(std::system(("pasmo --bin '" + src + "' '" + bin + "' >/dev/null").c_str()), 0);
        EXPECT_EQ(ReadAll(bin), packed.out);
    }
    // stats names the same compressed size.
    const CliResult packed =
        RunCli({"export", "level", TestData("road/road.lvl"), "--syntax", "bin", "--compress", "zx0"});
    const CliResult stats = RunCli({"stats", "--level", TestData("road/road.lvl"), "--json"});
    ASSERT_EQ(stats.exitCode, 0) << stats.err;
    EXPECT_NE(stats.out.find("\"level_zx0_bytes\": " + std::to_string(packed.out.size()) + ","), std::string::npos)
        << stats.out;

    const CliResult bad = RunCli({"export", "level", TestData("road/road.lvl"), "--compress", "lz4"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("zx0"), std::string::npos);
}

// A compressed text export opens with a hash of the plain data and the
// options; --check compares that line and nothing else, so an up-to-date file
// is not compressed again. A file without the line (or with another) is
// compared in full, as before, and the plain exports have no such line.
TEST(CliCompress, CheckComparesTheSourceLine) {
    TempDir dir;
    const std::string level = TestData("road/road.lvl"), out = dir.File("level.asm");
    const std::vector<std::string> made = {"export", "level", level, "--compress", "zx0", "-o", out};
    ASSERT_EQ(RunCli(made).exitCode, 0);
    const std::string text = ReadAll(out);
    ASSERT_EQ(text.rfind("; vantorel-cli zx0 source ", 0), 0u) << text;
    const std::string firstLine = text.substr(0, text.find('\n') + 1);
    const std::string below = text.substr(firstLine.size());
    // The source's hash, then the length of the text below and its hash.
    const std::string source = firstLine.substr(0, std::string("; vantorel-cli zx0 source ").size() + 16);
    ASSERT_EQ(firstLine.substr(source.size(), 6 + std::to_string(below.size()).size() + 1),
              " text " + std::to_string(below.size()) + " ")
        << firstLine;
    ASSERT_EQ(firstLine.size(), source.size() + 6 + std::to_string(below.size()).size() + 1 + 16 + 2);

    auto check = [&](std::vector<std::string> args) {
        args.push_back("--check");
        return RunCli(args);
    };
    EXPECT_EQ(check(made).exitCode, 0);
    // The first line vouches for the text below it: cut down to the line, or
    // with other text below it, or more, the file is stale (and compared in
    // full, so the message names the line).
    std::string changed = below;
    changed[changed.size() / 2] ^= 1;
    for (const std::string& wrong : {firstLine, firstLine + "garbage\r\n", firstLine + changed, text + "\r\n",
                                     text.substr(0, text.size() - 1)}) {
        WriteAll(out, wrong);
        const CliResult r = check(made);
        EXPECT_EQ(r.exitCode, 1) << wrong.size();
        EXPECT_NE(r.err.find("устарел: отличается строка"), std::string::npos) << r.err;
    }
    // An export of an older version, whose line ends after the source's hash:
    // compared in full, stale on its first line.
    WriteAll(out, source + "\r\n" + below);
    CliResult old = check(made);
    EXPECT_EQ(old.exitCode, 1);
    EXPECT_NE(old.err.find("строка 1"), std::string::npos) << old.err;

    // Another option or other data: another hash, named as the first line.
    struct Case {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"numbers", {"export", "level", level, "--compress", "zx0", "--numbers", "hex", "-o", out}},
        {"label", {"export", "level", level, "--compress", "zx0", "--label", "lvl", "-o", out}},
        {"line ends", {"export", "level", level, "--compress", "zx0", "--eol", "lf", "-o", out}},
        {"syntax", {"export", "level", level, "--compress", "zx0", "--syntax", "sjasmplus", "-o", out}},
        {"data", {"export", "level", TestData("golden/level_example.bin"), "--compress", "zx0", "-o", out}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(out, text);
        const CliResult r = check(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("строка 1"), std::string::npos) << r.err;
    }

    // Without the line: compared in full, the old way.
    WriteAll(out, text.substr(firstLine.size()));
    CliResult r = check(made);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("строка 1"), std::string::npos) << r.err;

    // C's comment is C's; raw bytes have no line and are compared in full.
    const CliResult c = RunCli({"export", "level", level, "--compress", "zx0", "--syntax", "c"});
    EXPECT_EQ(c.out.rfind("/* vantorel-cli zx0 source ", 0), 0u) << c.out;
    const std::string bin = dir.File("level.bin");
    const std::vector<std::string> raw = {"export", "level", level, "--compress", "zx0", "--syntax", "bin", "-o", bin};
    ASSERT_EQ(RunCli(raw).exitCode, 0);
    EXPECT_EQ(check(raw).exitCode, 0);
    std::string bytes = ReadAll(bin);
    bytes.back() ^= 1;
    WriteAll(bin, bytes);
    EXPECT_EQ(check(raw).exitCode, 1);

    // The plain exports are as they were: no such line.
    const CliResult plain = RunCli({"export", "level", level});
    EXPECT_EQ(plain.out.find("vantorel-cli"), std::string::npos);
}
