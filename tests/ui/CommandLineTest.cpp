// The editor's command line: names as the system has them, and "--".

#include <dirent.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FakeDialogs.h"
#include "model/Level.h"
#include "platform/FileIO.h"
#include "ui/Edit.h"
#include "ui/FileNames.h"
#include "ui/ProjectActions.h"
#include "ui/Unit1.h"

namespace {

std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
        ::closedir(d);
    }
    return names;
}

// Every name comes back to its bytes, UTF-8 or not; valid UTF-8 is its text.
TEST(FileNames, EveryNameComesBackToItsBytes) {
    const std::string names[] = {
        "level.lvl", "уровень.lvl", "\xF0\x9F\x98\x80.lvl",  // beyond U+FFFF
        "lev\xE9l.lvl",                                       // Latin-1
        "\xCF\xF0\xE8.lvl",                                   // Windows-1251
        "\xED\xA0\x80.lvl",                                   // an encoded surrogate
        "\xC0\xAF.lvl",                                       // an overlong '/'
        "\xF0\x9F\x98.lvl",                                   // cut short
        "\xFF",
    };
    for (const std::string& n : names) EXPECT_EQ(FileNameBytes(FileNameText(n)), n) << n;
    EXPECT_EQ(FileNameText("уровень.lvl"), QStringLiteral("уровень.lvl"));
}

// A file named in another encoding than UTF-8 opens from the command line,
// and its save goes back to that very file; "--" ends the options, so "--"
// itself is no file and a name after it that starts with "-" is one.
using CommandLineTest = FormsTest;

TEST_F(CommandLineTest, NamesOpenAsTheSystemHasThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string levelName = folder + "/lev\xE9l.lvl";
    Level saved;
    saved.rows[0] = {0, 0, 0};
    saved.Replaced();
    ASSERT_TRUE(saved.SaveToFile(levelName));
    ASSERT_TRUE(saved.ribbonSet.spriteSet.SaveToFile(folder + "/-s.spr"));
    const std::string before = QDir::currentPath().toStdString();
    ASSERT_EQ(::chdir(folder.c_str()), 0);

    std::vector<std::string> args = {"vantorel", "--", levelName, "-s.spr"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    const QStringList files = CommandLineFiles(int(argv.size()), argv.data());
    ASSERT_EQ(files.size(), 2);
    dialogs.AnswerEveryYesNo(true);  // 2304 bytes may be a level too: the sprites, yes
    OpenFiles(Form1, files);
    EXPECT_TRUE(dialogs.warnings.isEmpty()) << dialogs.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(level.rows[0].size(), 3u);
    EXPECT_EQ(FileNameBytes(SavedFileName(part::kLevel)), levelName);

    {
        Edit edit(part::kLevel);
        level.rows[1] = {0};
        edit.Done();
    }
    EXPECT_TRUE(SavePart(part::kLevel, Form1));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(levelName, bytes, 1 << 20));
    EXPECT_EQ(bytes, level.SaveToBytes());
    EXPECT_EQ(Listing(folder), (std::set<std::string>{"lev\xE9l.lvl", "-s.spr"}));
    ASSERT_EQ(::chdir(before.c_str()), 0);
    std::filesystem::remove_all(folder);  // QDir cannot name the file to remove it
}

}  // namespace
