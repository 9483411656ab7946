// The project file: what it reads, what it refuses (with the line), what it
// writes back, and the files it names.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "FileTestSupport.h"
#include "model/Project.h"

using namespace filetest;
namespace fs = std::filesystem;

namespace {

// One text holds the forms the parser must accept: a UTF-8 byte order mark, # and ; comments, CRLF
// and plain LF endings, blanks around a value or none, an empty line, and a non-ASCII name with a
// space in it. Adding or moving a line shifts the line number expected below.
constexpr std::string_view kFull =
    "\xEF\xBB\xBF# game\r\n"
    "[files]\r\n"
    "sprites = gfx/game.spr\r\n"
    "  set=gfx/game.set  \r\n"
    "; the first level\r\n"
    "level = уровни/один уровень.lvl\r\n"
    "\r\n"
    "[export level]\r\n"
    "output = build/level.asm\r\n"
    "syntax = sjasmplus\r\n"
    "label = LEVEL\r\n"
    "numbers = hex\r\n"
    "eol = lf\r\n"
    "compress = zx0\r\n"
    "[export sprites]\n"
    "output = build/sprites.bin\n"
    "syntax = bin\n";

constexpr std::string_view kFiles = "[files]\nsprites = a.spr\nset = a.set\nlevel = a.lvl\n";

TEST(ProjectFile, ReadsEveryEntryAndWritesItBack) {
    project::Project p;
    ASSERT_TRUE(project::Parse(kFull, p).ok());
    EXPECT_EQ(p.files[part::Index(part::kSprites)].path, "gfx/game.spr");
    EXPECT_EQ(p.files[part::Index(part::kSet)].path, "gfx/game.set");
    EXPECT_EQ(p.files[part::Index(part::kSet)].line, 4);
    EXPECT_EQ(p.files[part::Index(part::kLevel)].path, "уровни/один уровень.lvl");
    const project::ExportEntry& level = p.exports[part::Index(part::kLevel)];
    ASSERT_TRUE(level.present);
    EXPECT_EQ(level.output, "build/level.asm");
    EXPECT_EQ(level.style.syntax, ExportSyntax::kSjasmplus);
    EXPECT_EQ(level.style.label, "LEVEL");
    EXPECT_EQ(level.style.numbers, NumberBase::kHex);
    EXPECT_EQ(level.style.lineEnd, LineEnd::kLf);
    EXPECT_TRUE(level.compress);
    // The text has no [export set] section. The entry still exists in the array, and present is
    // what tells it from one that was read.
    EXPECT_FALSE(p.exports[part::Index(part::kSet)].present);
    EXPECT_EQ(p.exports[part::Index(part::kSprites)].style.syntax, ExportSyntax::kBin);

    // What is written reads back the same, and writing that again gives the same text.
    const std::string text = project::Format(p);
    project::Project again;
    ASSERT_TRUE(project::Parse(text, again).ok()) << text;
    // The second text is held against the first and not against kFull, so Format may lay the file
    // out in its own way. A stable text could still have lost a value, which is why the loop
    // compares the fields as well.
    EXPECT_EQ(project::Format(again), text);
    for (std::size_t i = 0; i < project::kParts; ++i) {
        EXPECT_EQ(again.files[i].path, p.files[i].path);
        EXPECT_EQ(again.exports[i].present, p.exports[i].present);
        EXPECT_EQ(again.exports[i].output, p.exports[i].output);
        EXPECT_EQ(again.exports[i].style.syntax, p.exports[i].style.syntax);
        EXPECT_EQ(again.exports[i].style.label, p.exports[i].style.label);
        EXPECT_EQ(again.exports[i].compress, p.exports[i].compress);
    }
}

TEST(ProjectFile, RefusesWithTheLineAndLeavesTheProjectAlone) {
    const struct {
        // A std::string and not a C string, because the last case begins with a zero byte and is
        // built with its length of 4. Taken as a C string it would be empty and end in the missing
        // [files] message instead.
        std::string text;
        std::string says;
    } cases[] = {
        {std::string(kFiles) + "colour = red\n", "строка 5: неизвестный ключ «colour»"},
        {std::string(kFiles) + "level = b.lvl\n", "строка 5: ключ «level» уже был"},
        {"[files]\nsprites = a.spr\nset = a.set\n", "нет строки «level = ФАЙЛ»"},
        {"sprites = a.spr\n", "строка 1: «sprites» стоит до первого раздела"},
        {"", "нет раздела [files]"},
        {std::string(kFiles) + "[export tiles]\n", "строка 5: неизвестный раздел [export tiles]"},
        {std::string(kFiles) + "[export level]\nsyntax = pasmo\n",
         "строка 5: в разделе [export level] нет строки «output"},
        {std::string(kFiles) + "[export level]\noutput = x\nsyntax = tasm\n", "строка 7: неизвестный syntax «tasm»"},
        {std::string(kFiles) + "[export level]\noutput = x\nsyntax = pasmo\nlabel = ld\n", "строка 5:"},
        {std::string(kFiles) + "[export level]\noutput = x\nsyntax = bin\nnumbers = hex\n", "строка 5: syntax bin"},
        {std::string(kFiles) + "[export level]\noutput = x\ncompress = lz4\n", "строка 7: compress знает только"},
        {std::string(kFiles) + "[export level]\noutput = x\n[export level]\noutput = y\n", "строка 7: раздел"},
        {"[files]\nsprites = a.spr\nthis line is noise\n", "строка 3: непонятная строка"},
        {"[files]\nsprites =\n", "строка 2: у «sprites» пустое значение"},
        {"[files\n", "строка 1: раздел без закрывающей скобки"},
        {"[files]\nsprites = \xC0\xAF.spr\n", "строка 2: текст не в UTF-8"},
        {std::string("\x00\x01\x02\x03", 4), "нулевые байты"},
    };
    for (const auto& c : cases) {
        project::Project p;
        // A marker put in before the call: if Parse filled its argument while still reading, a
        // failure further down would leave the marker overwritten.
        p.files[0].path = "kept";
        const Status st = project::Parse(c.text, p);
        ASSERT_FALSE(st.ok()) << c.text;
        EXPECT_NE(st.message().find(c.says), std::string::npos) << c.text << "\n→ " << st.message();
        EXPECT_EQ(p.files[0].path, "kept");
    }
}

TEST(ProjectFile, NamesTheFormatCannotHoldAreRefusedAndTheOldFileStays) {
    TempDir dir;
    const std::string file = dir.File("game.vantorel");
    WriteAll(file, kFiles);
    // A line break would split the entry in two, outer blanks are trimmed on reading, and Parse
    // refuses an empty value. Here \a is the BEL control character, not a backslash and a letter,
    // and the byte FF never occurs in UTF-8.
    for (const char* bad : {"two\nlines.spr", " lead.spr", "trail.spr ", "", "bell\a.spr", "\xFF.spr"}) {
        project::Project p;
        ASSERT_TRUE(project::Parse(kFiles, p).ok());
        // The path is set directly, past the checks in Parse, so Write has to do its own. It must
        // do so before touching the file, since the old bytes are compared after each name.
        p.files[part::Index(part::kSet)].path = bad;
        const Status st = project::Write(file, p);
        EXPECT_FALSE(st.ok()) << bad;
        EXPECT_NE(st.message().find("set"), std::string::npos) << st.message();
        EXPECT_EQ(ReadAll(file), kFiles);
    }
}

// ".." after a folder that is a link leads where the system goes: to the
// folder holding the link's target, as the tool given that path opens it.
TEST(ProjectFile, NamesThroughLinksAreResolvedAsTheSystemDoes) {
    TempDir dir;
    fs::create_directories(dir.File("real/sub"));
    fs::create_symlink(dir.File("real/sub"), dir.File("link"));
    WriteAll(dir.File("real/game.lvl"), "the level the system opens");
    // The decoy: cancelling "link/.." as plain text would leave game.lvl in the top folder and
    // read this file instead of the one in real.
    WriteAll(dir.File("game.lvl"), "another file");
    const std::string project = dir.File("game.vantorel");
    for (const char* name : {"link/../game.lvl", "./link/./../game.lvl", "link/../sub/../game.lvl"}) {
        SCOPED_TRACE(name);
        const std::string resolved = project::Resolve(project, name);
        EXPECT_EQ(ReadAll(resolved), "the level the system opens") << resolved;
        EXPECT_EQ(ReadAll(resolved), ReadAll(dir.File(name)));
    }
}

TEST(ProjectFile, PathsAreRelativeToTheProjectsFolder) {
    EXPECT_EQ(project::Resolve("/home/me/game/game.vantorel", "gfx/a.spr"), "/home/me/game/gfx/a.spr");
    EXPECT_EQ(project::Resolve("/home/me/game/game.vantorel", "../shared/a.set"), "/home/me/shared/a.set");
    EXPECT_EQ(project::Resolve("/home/me/game/game.vantorel", "/abs/a.lvl"), "/abs/a.lvl");
    EXPECT_EQ(project::Resolve("game.vantorel", "a.lvl"), "a.lvl");
    EXPECT_EQ(project::Resolve("game.vantorel", "./gfx/../a.lvl"), "a.lvl");
    // The first ".." cancels the folder game, and the second has nothing left to cancel, so it
    // must stay in the result and not be dropped.
    EXPECT_EQ(project::Resolve("game/game.vantorel", "../../a.lvl"), "../a.lvl");
    EXPECT_EQ(project::RelativeName("/home/me/game/game.vantorel", "/home/me/game/gfx/a.spr"), "gfx/a.spr");
    EXPECT_EQ(project::RelativeName("/home/me/game/game.vantorel", "/home/me/shared/a.set"), "../shared/a.set");
    EXPECT_EQ(project::DisplayName("/home/me/game/Моя игра.vantorel"), "Моя игра");
    EXPECT_EQ(project::DisplayName("/x/plain.txt"), "plain.txt");
}

TEST(ProjectFile, NamedFilesMustBeRegularReadableFiles) {
    TempDir dir;
    const std::string file = dir.File("game.vantorel");
    WriteAll(dir.File("a.spr"), "x");
    WriteAll(dir.File("a.set"), "x");
    WriteAll(dir.File("a.lvl"), "x");
    // Parsed once and used for every check below. What changes is the thing on disk called a.lvl,
    // so CheckFiles has to look at the disk again on each call.
    project::Project p;
    ASSERT_TRUE(project::Parse(kFiles, p).ok());
    EXPECT_TRUE(project::CheckFiles(file, p).ok());

    std::filesystem::remove(dir.File("a.lvl"));
    Status st = project::CheckFiles(file, p);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.message().find("строка 4: level = a.lvl"), std::string::npos) << st.message();

    // On POSIX systems a folder can be opened for reading, so a successful open proves nothing
    // here; the kind of file has to be checked.
    std::filesystem::create_directory(dir.File("a.lvl"));
    st = project::CheckFiles(file, p);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.message().find("level = a.lvl"), std::string::npos) << st.message();

    std::filesystem::remove(dir.File("a.lvl"));
    // A plain open of a FIFO for reading waits until some process opens it for writing, and no one
    // does here.
    ASSERT_EQ(::mkfifo(dir.File("a.lvl").c_str(), 0600), 0);
    st = project::CheckFiles(file, p);  // must not hang on the FIFO
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.message().find("level = a.lvl"), std::string::npos) << st.message();

    std::filesystem::remove(dir.File("a.lvl"));
    WriteAll(dir.File("a.lvl"), "x");
    // Everything open to other users but the set itself.
    ::chmod(dir.path().c_str(), 0755);
    for (const char* f : {"a.spr", "a.lvl", "game.vantorel"}) ::chmod(dir.File(f).c_str(), 0644);
    ::chmod(dir.File("a.set").c_str(), 0);
    // Root reads a file of mode 0 regardless, so the check has to run as an ordinary user. The
    // lambda hands back its finding as text, with an empty string for success.
    const std::string unreadable = RunUnprivileged([&]() -> std::string {
        const Status s = project::CheckFiles(file, p);
        if (s.ok()) return "an unreadable set passed";
        if (s.message().find("set = a.set") == std::string::npos) return "not named: " + s.message();
        return "";
    });
    EXPECT_EQ(unreadable, "");
}

TEST(ProjectFile, ReadRefusesAHugeOrDamagedFileNamingIt) {
    TempDir dir;
    const std::string file = dir.File("big.vantorel");
    // A text of # signs alone would also fail for want of a [files] section, so the words about
    // the size are what show that the limit was applied.
    WriteAll(file, std::string(project::kMaxProjectBytes + 10, '#'));
    project::Project p;
    Status st = project::Read(file, p);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.message().find("слишком велик"), std::string::npos);
    WriteAll(file, "[files]\nsprites: a.spr\n");
    st = project::Read(file, p);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.message().find("«" + file + "», строка 2"), std::string::npos) << st.message();
}

}  // namespace
