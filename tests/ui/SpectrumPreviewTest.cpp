#include <libspectrum.h>

#include <signal.h>

#include <QAction>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <QWindow>
#include <filesystem>
#include <memory>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "model/LevelScreen.h"
#include "platform/FileIO.h"
#include "spectrum/Viewer.h"
#include "ui/BitmapView.h"
#include "ui/SpectrumPreview.h"
#include "ui/Unit1.h"

namespace {

// Records what would be started, and every stop; `installed` is what Find
// answers. A started program runs until stopped or `closedByUser` is set.
class FakePrograms : public ProgramRunner {
public:
    struct Run {
        bool running = true;
        bool closedByUser = false;
        int stops = 0;
        std::size_t startsBeforeStop = 0;  // how many were started when it was stopped
    };
    std::string installed = "/usr/bin/fuse";
    std::vector<std::string> asked;
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    std::vector<std::shared_ptr<Run>> runs;

    std::string Find(const std::vector<std::string>& names) override {
        asked = names;
        return installed;
    }
    std::unique_ptr<StartedProgram> Start(const std::string& program, const std::vector<std::string>& args,
                                          Status& status) override {
        started.emplace_back(program, args);
        runs.push_back(std::make_shared<Run>());
        status = Status::Ok();
        return std::make_unique<Handle>(runs.back(), &started);
    }

private:
    class Handle : public StartedProgram {
    public:
        Handle(std::shared_ptr<Run> run, const decltype(started)* all) : run_(std::move(run)), all_(all) {}
        bool Running() override { return run_->running && !run_->closedByUser; }
        void Stop() override {
            ++run_->stops;
            run_->running = false;
            run_->startsBeforeStop = all_->size();
        }

    private:
        std::shared_ptr<Run> run_;
        const decltype(started)* all_;
    };
};

class SpectrumPreviewTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        SetPrograms(&programs);
    }
    void TearDown() override {
        SetPrograms(nullptr);
        for (const auto& [program, args] : programs.started) std::filesystem::remove(args.back());
        FormsTest::TearDown();
    }
    FakePrograms programs;
};

// The RAM of a 48K snapshot file, read back through libspectrum.
std::vector<std::uint8_t> SnapshotRam(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    std::vector<std::uint8_t> ram;
    libspectrum_snap* snap = libspectrum_snap_alloc();
    EXPECT_EQ(libspectrum_snap_read(snap, reinterpret_cast<const libspectrum_byte*>(bytes.data()), bytes.size(),
                                    LIBSPECTRUM_ID_UNKNOWN, path.c_str()),
              LIBSPECTRUM_ERROR_NONE);
    for (int page : {5, 2, 0})
        ram.insert(ram.end(), libspectrum_snap_pages(snap, page), libspectrum_snap_pages(snap, page) + 0x4000);
    libspectrum_snap_free(snap);
    return ram;
}

QAction* PreviewAction() {
    for (QAction* a : Form1->PaintBox1->actions())
        if (a->text() == QStringLiteral("Показать на Спектруме")) return a;
    return nullptr;
}

}  // namespace

// F5 writes the snapshot of the document from the cursor's ribbon and starts
// Fuse on it without waiting; the picture's context menu does the same.
TEST_F(SpectrumPreviewTest, F5StartsFuseOnASnapshotFromTheCursorsColumn) {
    SetHalfInkSprite(1);
    SetRibbons({{{1, 0x47}, {1, 0x0A}, {1, 0x38}}, {{1, 0x16}}});
    level.rows[3] = {0, 0, 1, 0};
    level.cursorRow = 3;
    level.cursorPos = 2;  // on ribbon 1, which starts at cell 6
    RefreshLevelWindow();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_F5);

    ASSERT_EQ(programs.started.size(), 1u);
    EXPECT_EQ(programs.started[0].first, "/usr/bin/fuse");
    const std::string path = programs.started[0].second.back();
    EXPECT_TRUE(path.ends_with(".sna")) << path;
    EXPECT_EQ(programs.started[0].second, FuseArguments(path));
    spectrum::ViewerImage image;
    ASSERT_TRUE(spectrum::BuildViewer(level, 6, image));
    const auto ram = SnapshotRam(path);
    EXPECT_TRUE(std::equal(image.code.begin(), image.code.end(), ram.begin() + (image.origin - 0x4000)));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    EXPECT_EQ(programs.asked, (std::vector<std::string>{"fuse", "fuse-gtk", "fuse-sdl"}));

    QAction* action = PreviewAction();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(Form1->PaintBox1->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F5));
    action->trigger();
    EXPECT_EQ(programs.started.size(), 2u);
}

TEST_F(SpectrumPreviewTest, WithoutAnEmulatorSaysWhichPackageToInstall) {
    programs.installed.clear();
    PreviewAction()->trigger();
    EXPECT_TRUE(programs.started.empty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("fuse-emulator-sdl"))) << dialogs.messages[0].toStdString();
}

TEST_F(SpectrumPreviewTest, DocumentTooBigIsRefusedWithWordsAndNothingStarts) {
    Ribbon big;
    big.sprites.assign(25000, RibSprite{1, 0x38});
    level.ribbonSet.ribbons = {big};
    level.rows[0] = {0};
    PreviewAction()->trigger();
    EXPECT_TRUE(programs.started.empty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("лишних байтов"))) << dialogs.messages[0].toStdString();
}

// One preview at a time: F5 closes the emulator it started before starting
// the next; one the user closed is not touched, and a preview that cannot be
// made leaves the running one alone.
TEST_F(SpectrumPreviewTest, F5ClosesThePreviousEmulatorBeforeStartingTheNext) {
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_F5);
    QTest::keyClick(Form1, Qt::Key_F5);
    ASSERT_EQ(programs.runs.size(), 2u);
    EXPECT_EQ(programs.runs[0]->stops, 1);
    EXPECT_EQ(programs.runs[0]->startsBeforeStop, 1u);  // stopped before the second started
    EXPECT_EQ(programs.runs[1]->stops, 0);

    programs.runs[1]->closedByUser = true;
    PreviewAction()->trigger();
    ASSERT_EQ(programs.runs.size(), 3u);
    EXPECT_EQ(programs.runs[1]->stops, 0);

    Ribbon big;
    big.sprites.assign(25000, RibSprite{1, 0x38});
    level.ribbonSet.ribbons = {big};
    level.rows[0] = {0};
    QTest::keyClick(Form1, Qt::Key_F5);
    EXPECT_EQ(programs.runs.size(), 3u);
    EXPECT_EQ(programs.runs[2]->stops, 0);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

// The real runner on a stand-in for the emulator: what it starts runs until
// stopped, and a program that is not there is refused with its name.
TEST(SystemPrograms, StartsAProgramThatStopCloses) {
    SetPrograms(nullptr);
    Status status = Status::Ok();
    std::unique_ptr<StartedProgram> sleeper = Programs().Start("/bin/sleep", {"60"}, status);
    ASSERT_TRUE(status) << status.message();
    ASSERT_NE(sleeper, nullptr);
    EXPECT_TRUE(sleeper->Running());
    sleeper->Stop();
    EXPECT_FALSE(sleeper->Running());

    EXPECT_EQ(Programs().Start("/nonexistent/fuse", {}, status), nullptr);
    EXPECT_FALSE(status);
    EXPECT_NE(status.message().find("/nonexistent/fuse"), std::string::npos);
}

// Fuse is told which 48K ROM to use, so it never covers the picture with a
// notice about a missing 48.rom: the original where it is installed, else
// the free one.
TEST(FuseArguments, NameTheFirstRomThatIsThere) {
    QTemporaryDir dir;
    const auto file = [&](const char* name) { return (dir.path() + u'/' + QString::fromUtf8(name)).toStdString(); };
    const std::string original = file("48.rom"), free = file("opense.rom"), none = file("none.rom");
    ASSERT_TRUE(WriteFileAtomic(original, std::string(16384, '\0')));
    ASSERT_TRUE(WriteFileAtomic(free, std::string(16384, '\0')));
    struct Case {
        std::vector<std::string> roms;
        std::vector<std::string> args;
    } cases[] = {
        {{none, original, free}, {"--rom-48", original, "s.sna"}},
        {{none, free}, {"--rom-48", free, "s.sna"}},
        {{none}, {"s.sna"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FuseArguments("s.sna", c.roms), c.args);
    EXPECT_EQ(kSpectrum48Roms.back(), "/usr/share/spectrum-roms/opense.rom") << "opense-basic, which Debian's Fuse needs";
}

// Ending the preview (as the editor does when it quits) closes the emulator
// and removes the snapshot from the temporary folder.
TEST_F(SpectrumPreviewTest, TheEndOfTheEditorTakesTheSnapshotAway) {
    PreviewAction()->trigger();
    ASSERT_EQ(programs.started.size(), 1u);
    const std::string path = programs.started[0].second.back();
    EXPECT_TRUE(std::filesystem::exists(path));
    EndSpectrumPreview();
    EXPECT_EQ(programs.runs[0]->stops, 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EndSpectrumPreview();  // twice is harmless
    EXPECT_EQ(programs.runs[0]->stops, 1);
}

// The emulator does not outlive an editor that is killed: a child editor
// starts a stand-in through the real runner and is killed with SIGKILL; the
// stand-in ends too.
TEST(SystemPrograms, AStartedProgramEndsWithAKilledEditor) {
    QTemporaryDir dir;
    const std::string pidFile = (dir.path() + QStringLiteral("/started.pid")).toStdString();
    QProcess editor;
    editor.setProgram(QCoreApplication::applicationFilePath());
    editor.setArguments({QStringLiteral("--preview-child"), QString::fromStdString(pidFile)});
    editor.start();
    ASSERT_TRUE(editor.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("ready") && editor.waitForReadyRead(20000)) out += editor.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready")) << out.toStdString() << editor.readAllStandardError().toStdString();
    std::string text;
    ASSERT_TRUE(ReadFileBytes(pidFile, text));
    const pid_t started = pid_t(std::stol(text));
    ASSERT_GT(started, 0);
    // The system ends the stand-in at once. It has ended when it is
    // gone or only waits to be reaped by whoever inherited it (a zombie).
    const auto ended = [started] {
        std::string stat;
        if (!ReadFileBytes("/proc/" + std::to_string(started) + "/stat", stat)) return true;
        const std::size_t name = stat.rfind(')');
        return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'Z';
    };
    ASSERT_FALSE(ended()) << "the stand-in runs while its editor does";
    editor.kill();  // SIGKILL: the editor closes nothing itself
    ASSERT_TRUE(editor.waitForFinished(10000));
    bool gone = false;
    for (int i = 0; i < 500 && !gone; ++i) {
        gone = ended();
        if (!gone) QTest::qWait(10);
    }
    if (!gone) ::kill(started, SIGKILL);
    EXPECT_TRUE(gone);
}

// The child editor of the test above: starts a stand-in for the emulator
// that writes its process id, says so, and waits to be killed.
int PreviewChildMain(const QString& pidFile) {
    Status status = Status::Ok();
    const std::string script = "echo $$ > '" + pidFile.toStdString() + "'; exec sleep 60";
    std::unique_ptr<StartedProgram> started = Programs().Start("/bin/sh", {"-c", script}, status);
    if (!started) return 1;
    std::string text;
    while (!ReadFileBytes(pidFile.toStdString(), text) || text.empty() || text.back() != '\n') QThread::msleep(5);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) QThread::sleep(1);
}
