#include "ui/SpectrumPreview.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QStringList>

#include "model/LevelScreen.h"
#include "platform/FileIO.h"
#include "platform/Process.h"
#include "spectrum/SpectrumFiles.h"
#include "spectrum/Viewer.h"
#include "ui/BitmapView.h"
#include "ui/Dialogs.h"
#include "ui/Document.h"
#include "ui/Language.h"

namespace {

// Fuse as a child of the application: it can be closed again for the next
// preview, and it closes with the editor.
class ChildProgram : public StartedProgram {
public:
    explicit ChildProgram(QProcess* process) : process_(process) {}
    ~ChildProgram() override = default;  // the application owns the process
    bool Running() override { return process_ && process_->state() != QProcess::NotRunning; }
    void Stop() override {
        if (!Running()) return;
        process_->terminate();
        if (!process_->waitForFinished(3000)) {
            process_->kill();
            process_->waitForFinished(1000);
        }
        process_->deleteLater();
    }

private:
    QPointer<QProcess> process_;
};

class SystemPrograms : public ProgramRunner {
public:
    std::string Find(const std::vector<std::string>& names) override { return FindProgram(names); }
    std::unique_ptr<StartedProgram> Start(const std::string& program, const std::vector<std::string>& args,
                                          Status& status) override {
        QStringList list;
        for (const std::string& a : args) list << QString::fromStdString(a);
        auto* process = new QProcess(QCoreApplication::instance());
        // Its output goes where the editor's goes, never into a pipe that
        // nobody reads and that would stop it once full.
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        // It ends with the editor even when the editor is killed or crashes,
        // not only when the editor closes it.
        const int editor = OwnProcessId();
        process->setChildProcessModifier([editor] { EndWithStarter(editor); });
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        process->start(QString::fromStdString(program), list);
        if (!process->waitForStarted(5000)) {
            status = Status::Fail(Text(VT_TEXT("SpectrumPreview", "Не удалось запустить %1: %2"), program,
                                      process->errorString().toStdString()));
            delete process;
            return nullptr;
        }
        status = Status::Ok();
        return std::make_unique<ChildProgram>(process);
    }
};

SystemPrograms systemPrograms;
ProgramRunner* programs = &systemPrograms;
// The emulator of the last preview, while it may still run.
std::unique_ptr<StartedProgram> preview;

// Debian's Fuse packages install fuse-gtk or fuse-sdl, and "fuse" for
// whichever is chosen.
const std::vector<std::string> kFuse = {"fuse", "fuse-gtk", "fuse-sdl"};

// The snapshot the last preview wrote, removed when the editor ends.
std::string snapshot;

}  // namespace

// The original ROM where one is installed (spectrum-roms, outside Debian's
// main archive, or a copy beside Fuse's own files), else the free one that
// Debian's Fuse depends on (opense-basic).
const std::vector<std::string> kSpectrum48Roms = {"/usr/share/spectrum-roms/48.rom", "/usr/share/fuse/48.rom",
                                                  "/usr/local/share/fuse/48.rom",
                                                  "/usr/share/spectrum-roms/opense.rom"};

std::vector<std::string> FuseArguments(const std::string& snapshotFile, const std::vector<std::string>& roms) {
    // Fuse looks for 48.rom itself and, where it is missing, says so over
    // the picture before falling back: naming the ROM keeps that away.
    for (const std::string& rom : roms)
        if (FileExists(rom)) return {"--rom-48", rom, snapshotFile};
    return {snapshotFile};
}

void EndSpectrumPreview() {
    if (preview && preview->Running()) preview->Stop();
    preview.reset();
    if (!snapshot.empty()) RemoveFileQuietly(snapshot);
    snapshot.clear();
}

ProgramRunner& Programs() { return *programs; }
void SetPrograms(ProgramRunner* runner) {
    programs = runner ? runner : &systemPrograms;
    preview.reset();
}

void ShowOnSpectrum(QWidget* parent) {
    const std::string fuse = Programs().Find(kFuse);
    if (fuse.empty()) {
        Dialogs().ShowWarning(parent, QCoreApplication::translate("SpectrumPreview", "Эмулятор Fuse не установлен. Установите пакет fuse-emulator-sdl "
                                                     "или fuse-emulator-gtk (sudo apt install fuse-emulator-sdl)."));
        return;
    }
    spectrum::ViewerImage image;
    Status s = spectrum::BuildViewer(level, CursorColumn(level), image);
    // One file per running editor: the emulator reads it at start, and the
    // next F5 writes it again.
    const std::string path =
        TempFilePath("vantorel-preview-" + std::to_string(QCoreApplication::applicationPid()) + ".sna");
    if (s && preview) {
        if (preview->Running()) preview->Stop();
        preview.reset();
    }
    if (s) s = spectrum::WritePreview(image, path);
    static bool endsWithTheEditor = false;
    if (s && !endsWithTheEditor) {
        // A normal end of the editor closes the emulator and takes the
        // snapshot away with it.
        endsWithTheEditor = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { EndSpectrumPreview(); });
    }
    if (s) snapshot = path;
    if (s) preview = Programs().Start(fuse, FuseArguments(path), s);
    if (!s) Dialogs().ShowWarning(parent, Shown(s));
}

void AddSpectrumPreview(QWidget* window, QWidget* picture) {
    auto* action = new QAction(QCoreApplication::translate("SpectrumPreview", "Показать на Спектруме"), picture);
    action->setShortcut(QKeySequence(Qt::Key_F5));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [window] { ShowOnSpectrum(window); });
    // The press of a right click has already put the cursor under it.
    picture->addAction(action);
    picture->setContextMenuPolicy(Qt::ActionsContextMenu);
}
