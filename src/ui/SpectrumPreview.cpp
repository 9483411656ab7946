#include "ui/SpectrumPreview.h"

#include <QAction>
#include <QCoreApplication>

#include "model/LevelScreen.h"
#include "platform/Process.h"
#include "spectrum/SpectrumFiles.h"
#include "spectrum/Viewer.h"
#include "ui/BitmapView.h"
#include "ui/Dialogs.h"
#include "ui/Unit1.h"

namespace {

class SystemPrograms : public ProgramRunner {
public:
    std::string Find(const std::vector<std::string>& names) override { return FindProgram(names); }
    Status Start(const std::string& program, const std::vector<std::string>& args) override {
        return StartProgramDetached(program, args);
    }
};

SystemPrograms systemPrograms;
ProgramRunner* programs = &systemPrograms;

// Debian's Fuse packages install fuse-gtk or fuse-sdl, and "fuse" for
// whichever is chosen.
const std::vector<std::string> kFuse = {"fuse", "fuse-gtk", "fuse-sdl"};

}  // namespace

ProgramRunner& Programs() { return *programs; }
void SetPrograms(ProgramRunner* runner) { programs = runner ? runner : &systemPrograms; }

void ShowOnSpectrum(QWidget* parent) {
    const std::string fuse = Programs().Find(kFuse);
    if (fuse.empty()) {
        Dialogs().ShowWarning(parent, QStringLiteral("Эмулятор Fuse не установлен. Установите пакет fuse-emulator-sdl "
                                                     "или fuse-emulator-gtk (sudo apt install fuse-emulator-sdl)."));
        return;
    }
    spectrum::ViewerImage image;
    Status s = spectrum::BuildViewer(level, CursorColumn(level), image);
    // One file per running editor: the emulator reads it at start, and the
    // next F5 writes it again.
    const std::string path =
        TempFilePath("vantorel-preview-" + std::to_string(QCoreApplication::applicationPid()) + ".sna");
    if (s) s = spectrum::WritePreview(image, path);
    if (s) s = Programs().Start(fuse, {path});
    if (!s) Dialogs().ShowWarning(parent, QString::fromStdString(s.message()));
}

void AddSpectrumPreview(TForm1* form) {
    auto* action = new QAction(QStringLiteral("Показать на Спектруме"), form->PaintBox1);
    action->setShortcut(QKeySequence(Qt::Key_F5));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, form, [form] { ShowOnSpectrum(form); });
    // The press of a right click has already put the cursor under it.
    form->PaintBox1->addAction(action);
    form->PaintBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
}
