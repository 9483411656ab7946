// The tool in English: its help and the refusals it words itself, for the
// same bad command lines the Russian tests give it.

#include <gtest/gtest.h>

#include <regex>

#include "CliRun.h"
#include "files/FileTestSupport.h"

namespace {

using clitest::RunCli;
using clitest::TestData;

bool HasCyrillic(const std::string& text) {
    // Cyrillic letters are the UTF-8 sequences D0 xx and D1 xx.
    return text.find('\xD0') != std::string::npos || text.find('\xD1') != std::string::npos;
}

TEST(CliEnglish, TheToolsHelpIsEnglish) {
    const auto r = RunCli({"--help"}, false, "en");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(HasCyrillic(r.out)) << r.out;
    EXPECT_NE(r.out.find("Usage: vantorel-cli COMMAND"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("how many bytes the exports take"), std::string::npos) << r.out;
    // Without LANGUAGE, under a Russian locale, it is Russian.
    EXPECT_NE(RunCli({"--help"}).out.find("Использование: vantorel-cli КОМАНДА"), std::string::npos);
}

// Files that cannot be read: the tool's, the platform's and the model's words.
TEST(CliEnglish, RefusalsOfUnreadableFilesAreEnglish) {
    filetest::TempDir dir;
    filetest::WriteAll(dir.File("short.lvl"), std::string("\x01\x00", 2));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    const Case cases[] = {
        {{"export", "sprites", dir.File("missing.spr")}, 3, "Could not open the file «" + dir.File("missing.spr") + "»: no such file or directory"},
        {{"export", "level", dir.File("short.lvl")}, 3, dir.File("short.lvl") + "»: The level file ends in row 1 of 24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const auto english = RunCli(c.args, false, "en");
        EXPECT_EQ(english.exitCode, c.exitCode) << english.err;
        EXPECT_EQ(english.exitCode, RunCli(c.args).exitCode);
        EXPECT_NE(english.err.find(c.says), std::string::npos) << english.err;
        EXPECT_FALSE(HasCyrillic(english.err)) << english.err;
    }
}

TEST(CliEnglish, RefusalsOfTheCommandLineAreEnglish) {
    const std::string spr = TestData("golden/sprite_set_example.bin");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    const Case cases[] = {
        {{"frobnicate"}, 2, "unknown command «frobnicate»"},
        {{"export", "sprites", spr, "--frob"}, 2, "unknown option «--frob»"},
        {{"export", "sprites", spr, "-o"}, 2, "«-o» needs a value"},
        {{"export", "sprites", spr, "--check=yes"}, 2, "the option «--check» takes no value"},
        {{"export"}, 2, "two arguments"},
        {{"export", "sprites", spr, "--syntax", "tasm"}, 2, "unknown --syntax «tasm»"},
        {{"export", "sprites", spr, "--numbers", "oct"}, 2, "unknown --numbers «oct»"},
        {{"export", "sprites", spr, "--eol", "cr"}, 2, "unknown --eol «cr»"},
        {{"export", "sprites", spr, "--label", ""}, 2, "empty label in --label"},
        {{"export", "sprites", spr, "--label", "HL"}, 2, "register"},
        {{"export", "sprites", spr, "--label", "9lives"}, 2, "will not do"},
        {{"export", "sprites", spr, "--syntax", "c", "--numbers", "bin"}, 2, "C has no binary numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const auto english = RunCli(c.args, false, "en");
        EXPECT_EQ(english.exitCode, c.exitCode) << english.err;
        EXPECT_EQ(english.exitCode, RunCli(c.args).exitCode);
        EXPECT_NE(english.err.find(c.says), std::string::npos) << english.err;
        EXPECT_NE(english.err.find("Help: vantorel-cli "), std::string::npos) << english.err;
        EXPECT_FALSE(HasCyrillic(english.err)) << english.err;
        EXPECT_EQ(english.out, "");
    }
}

}  // namespace
