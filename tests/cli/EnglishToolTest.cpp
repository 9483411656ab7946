// The tool in English: its help and the refusals it words itself, for the
// same bad command lines the Russian tests give it.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "CliRun.h"
#include "files/FileTestSupport.h"
#include "model/Level.h"
#include "codec/Screen.h"

namespace {

using clitest::RunCli;
using clitest::TestData;
using filetest::ReadAll;
using filetest::WriteAll;

// The search goes byte by byte, which is sound because D0 and D1 only ever lead a character in
// UTF-8. The marks the English texts keep do not trip it: « and » start with C2, and × starts with
// C3.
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
    // The length is given because the text holds a zero byte: built from the literal alone, the
    // string would stop there and the file would be one byte long instead of two.
    filetest::WriteAll(dir.File("short.lvl"), std::string("\x01\x00", 2));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    // Both expected texts contain the file's full path, so the folder has to exist before the
    // table is built. The second starts in the middle of the quoted path and runs on past the
    // closing ».
    const Case cases[] = {
        {{"export", "sprites", dir.File("missing.spr")}, 3, "Could not open the file «" + dir.File("missing.spr") + "»: no such file or directory"},
        {{"export", "level", dir.File("short.lvl")}, 3, dir.File("short.lvl") + "»: The level file ends in row 1 of 24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const auto english = RunCli(c.args, false, "en");
        EXPECT_EQ(english.exitCode, c.exitCode) << english.err;
        // The same arguments are run again without "en", so a refusal's exit code may not depend
        // on the language.
        EXPECT_EQ(english.exitCode, RunCli(c.args).exitCode);
        EXPECT_NE(english.err.find(c.says), std::string::npos) << english.err;
        EXPECT_FALSE(HasCyrillic(english.err)) << english.err;
    }
}

TEST(CliEnglish, RefusalsOfTheCommandLineAreEnglish) {
    // A sprite file that exports without error, so that in the rows using it the refusal comes
    // from the option under test and not from the file.
    const std::string spr = TestData("golden/sprite_set_example.bin");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    // Code 2 is for a command line the tool cannot accept, against 3 for the unreadable files in
    // the test above. Some rows look for a fragment only, such as "register", which leaves the
    // rest of the sentence free to change.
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
        // A refused command line also has to point to the help, which the test of unreadable files
        // does not ask for.
        EXPECT_NE(english.err.find("Help: vantorel-cli "), std::string::npos) << english.err;
        EXPECT_FALSE(HasCyrillic(english.err)) << english.err;
        // The message belongs on the error stream alone; otherwise an export redirected to a file
        // would receive it as if it were source text.
        EXPECT_EQ(english.out, "");
    }
}

// The commands the tool's help lists under its heading, in either language.
std::vector<std::string> ListedCommands(const std::string& help, const std::string& heading) {
    // Names are kept in the order of the help, so comparing two lists also compares the order. If
    // no line equals the heading exactly, colon included, the list comes back empty, and callers
    // must check for that.
    std::vector<std::string> commands;
    std::istringstream in(help);
    bool listing = false;
    for (std::string line; std::getline(in, line);) {
        if (line == heading) {
            listing = true;
        } else if (listing && line.starts_with("  ")) {
            // The name is the words before the summary's column.
            const std::size_t end = line.find("  ", 2);
            // For "  export sprites  ..." the search from column 2 stops at 16, and the 14
            // characters between are "export sprites". With no summary, end is npos and substr
            // simply takes the rest of the line. A name has to start at column 2: a line indented
            // by four or more spaces would give an empty one.
            commands.push_back(line.substr(2, end - 2));
        } else if (listing) {
            // The first line without the indent, an empty one included, closes the list, so
            // indented lines of later sections are not taken for commands.
            break;
        }
    }
    return commands;
}

// A listed command may be two words, and the tool needs them as separate arguments: "export
// sprites" becomes "export" and "sprites". Runs of blanks give no empty words.
std::vector<std::string> Words(const std::string& command) {
    std::vector<std::string> words;
    std::istringstream in(command);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The widest line, in characters (UTF-8 continuation bytes not counted).
std::size_t Widest(const std::string& text) {
    // A character is counted at its first byte only: × is C3 97, and 97 masked with C0 gives 80,
    // so the pair adds one to the width.
    std::size_t widest = 0, width = 0;
    for (char c : text) {
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++width;
        }
    }
    // The last line may have no newline after it, so its width is still waiting to be compared
    // here.
    return std::max(widest, width);
}

// Two dashes and a small letter are required, so "-o" is not found, and "--check=yes" yields
// "--check". The set drops repeats and order, which lets two languages mention the same options in
// different places.
std::set<std::string> OptionsNamed(const std::string& text) {
    static const std::regex option("--[a-z][a-z0-9-]*");
    std::set<std::string> named;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        named.insert(it->str());
    return named;
}

// Every command's help in English: whole (the same options as the Russian
// one, each in the English manual page) and without a Russian word.
TEST(CliEnglish, EveryCommandsHelpIsEnglish) {
    const auto top = RunCli({"--help"}, false, "en");
    ASSERT_EQ(top.exitCode, 0);
    const std::vector<std::string> commands = ListedCommands(top.out, "Commands:");
    // Names and their order must agree in both languages; only the heading is translated.
    EXPECT_EQ(commands, ListedCommands(RunCli({"--help"}).out, "Команды:"));
    // Without a lower limit, a changed heading or layout could leave the loop below with nothing
    // to check and the test would still pass.
    ASSERT_GE(commands.size(), 10u) << top.out;
    // The page is kept as raw roff, with its escapes, so what is searched for in it has to be
    // escaped too.
    const std::string man = ReadAll(std::string(VANTOREL_SOURCE_DIR) + "/man/vantorel-cli.1");
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = Words(command);
        args.push_back("--help");
        const auto english = RunCli(args, false, "en");
        const auto russian = RunCli(args);
        EXPECT_EQ(english.exitCode, 0) << english.err;
        EXPECT_TRUE(english.out.starts_with("Usage: vantorel-cli " + command)) << english.out;
        EXPECT_FALSE(HasCyrillic(english.out)) << english.out;
        EXPECT_EQ(OptionsNamed(english.out), OptionsNamed(russian.out));
        // Laid out as the Russian one is: no line wider than its widest.
        EXPECT_LE(Widest(english.out), std::max<std::size_t>(Widest(russian.out), 80)) << english.out;
        for (const std::string& option : OptionsNamed(english.out)) {
            std::string escaped;
            // Roff writes a literal dash as \-, so "--label" is looked up as "\-\-label".
            for (char c : option) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
            EXPECT_NE(man.find(escaped), std::string::npos) << option << " is not in the English manual page";
        }
    }
}

// A document with a little of everything, and faults the stats name.
struct Document {
    filetest::TempDir dir;
    // These paths are built from dir, which must stay declared above them because members are
    // initialised in that order. The names have to match the ones SaveDocument writes into the
    // folder.
    std::string spr = dir.File("doc.spr"), set = dir.File("doc.set"), lvl = dir.File("doc.lvl");
    Document() {
        Level level;
        clitest::RandomDocument(level, 3);
        clitest::SaveDocument(level, dir.path());
    }
};

// Each command's report on standard output in English; the JSON's keys are
// a format and stay as they are.
TEST(CliEnglish, ReportsAreEnglish) {
    Document doc;
    const std::string scr = doc.dir.File("room.scr");
    WriteAll(scr, std::string(screen::kSize, '\x55'));
    // Only the start of a path: each import adds its own endings, and the second also adds "2", so
    // the two do not write to the same files.
    const std::string fresh = doc.dir.File("new");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"stats", "--sprites", doc.spr, "--set", doc.set, "--level", doc.lvl, "--force"}, "Would break the game:"},
        {{"stats", "--set", doc.set, "--level", doc.lvl, "--force", "--purge", doc.dir.File("purged")}, "Removed: "},
        {{"stats", "--sprites", doc.spr}, "Sprite export: "},
        {{"import", scr, "--sprites", fresh + ".spr", "--set", fresh + ".set", "--level", fresh + ".lvl"},
         "Cells imported: 768 (32 × 24)."},
        // the Tiled reader's note on what it left out and chose
        {{"import", TestData("tmx/layers.tmx"), "--sprites", fresh + "2.spr", "--set", fresh + "2.set"},
         "Left out object layers: 1 (only tiles go into the level). The map has 3 tile layers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const auto english = RunCli(c.args, false, "en");
        EXPECT_EQ(english.exitCode, 0) << english.err;
        EXPECT_NE(english.out.find(c.says), std::string::npos) << english.out;
        EXPECT_FALSE(HasCyrillic(english.out)) << english.out;
    }
    const std::vector<std::string> json = {"stats", "--sprites", doc.spr, "--set", doc.set, "--level", doc.lvl, "--json", "--force"};
    const auto english = RunCli(json, false, "en");
    const auto russian = RunCli(json);
    EXPECT_FALSE(HasCyrillic(english.out)) << english.out;
    // Only a quoted name directly followed by a colon counts as a key, so quoted values, which may
    // be translated, are left out.
    const std::regex key("\"([a-z_0-9]+)\":");
    std::vector<std::string> keys[2];
    for (int i = 0; i < 2; ++i) {
        const std::string& out = i ? russian.out : english.out;
        for (auto it = std::sregex_iterator(out.begin(), out.end(), key); it != std::sregex_iterator(); ++it)
            keys[i].push_back((*it)[1]);
    }
    // Two empty lists would be equal, so the comparison below proves something only if keys were
    // found.
    EXPECT_FALSE(keys[0].empty());
    // Vectors rather than sets, so the order and the number of repeated keys must match as well.
    EXPECT_EQ(keys[0], keys[1]);
}

// The model's and the platform's refusals, one from each file that words
// them, as the tool gives them in English.
TEST(CliEnglish, ModelAndPlatformMessagesAreEnglish) {
    Document doc;
    // The last case names this shared test file as its own output. The tool must refuse before it
    // opens the output, or the file other tests read would be overwritten.
    const std::string spr = TestData("golden/sprite_set_example.bin");
    const std::string bad = doc.dir.File("bad");
    // The explicit length keeps the zero bytes; without it the file would end after its first
    // byte.
    WriteAll(bad + ".set", std::string("\x02\x00\x01\x00", 4));
    WriteAll(bad + ".spr", std::string(100, '\0'));
    WriteAll(bad + ".scr", std::string(1000, '\0'));
    WriteAll(bad + ".png", "not a picture");
    // The unknown key stands on the sixth line, counting from [files] as 1, and the expected
    // message names that number.
    WriteAll(bad + ".vantorel", "[files]\nsprites = a\nset = b\nlevel = c\n[export sprites]\nweird = 1\n");
    std::string longer = ReadAll(doc.lvl);
    // A complete level file with three bytes too many, so what gets refused is the surplus and not
    // a missing part.
    WriteAll(bad + ".lvl", longer + "xyz");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    // The code tells the kinds of refusal apart: 3 for an input that cannot be used, 5 for a map
    // whose numbers do not fit in a byte, 2 for a wrong command line.
    const Case cases[] = {
        // SetFile
        {{"stats", "--set", bad + ".set"}, 3, "The set file ends in ribbon 1 of 2"},
        // SpriteSetFile and FileShape
        {{"stats", "--sprites", bad + ".spr"}, 3, "(100 bytes) does not look like a sprite file"},
        // LevelFile
        {{"stats", "--level", bad + ".lvl"}, 3, "does not look like a level file"},
        // ScreenImport
        {{"import", bad + ".scr", "--sprites", bad + "2.spr", "--set", bad + "2.set"}, 3,
         "A screen file must be 6912 bytes long"},
        // Picture
        {{"import", bad + ".png", "--sprites", bad + "2.spr", "--set", bad + "2.set"}, 3, "The picture file is damaged"},
        // Project
        {{"export", "sprites", "--project", bad + ".vantorel"}, 3, "line 6: unknown key «weird»"},
        // TmxRead and TmxJson
        {{"import", TestData("tmx/zstd.tmx"), "--sprites", bad + "2.spr", "--set", bad + "2.set"}, 3,
         "Layer «road»: zstd compression is not read"},
        {{"import", TestData("tmx/isometric.tmj"), "--sprites", bad + "2.spr", "--set", bad + "2.set"}, 3,
         "not rectangular"},
        // FileIO
        {{"stats", "--level", doc.dir.path()}, 3, "is a folder, not a file"},
        // TileMap
        {{"export", "map", doc.lvl, "--sprites", doc.spr, "--set", doc.set, "--force", "--metatiles", "2x2", "--bytes"}, 5,
         "and a byte holds only 256 numbers"},
        // the tool's own: the same file in two roles
        {{"export", "sprites", spr, "-o", spr}, 2, "are the same file"},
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

}  // namespace
