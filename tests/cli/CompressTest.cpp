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
