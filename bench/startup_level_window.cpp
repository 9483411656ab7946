// One start of the editor as its main() does it, up to the first painted
// level window: the application with its translations, the level window
// shown; then, as in main(), the other four windows and the crash-recovery
// check, built after that paint. It prints the time from launch to the paint
// and the peak memory once all five windows exist; bench/startup.sh runs it
// beside startup_empty_window. Like the editor it uses no benchmark library,
// so none is loaded into it.
#include <QDir>
#include <QStandardPaths>

#include "StartupProbe.h"
#include "ui/Application.h"
#include "ui/BitmapView.h"
#include "ui/Forms.h"
#include "ui/Recovery.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
    const long long start = startup::NowNs();
    Application app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));
    // The recovery folders go to a scratch place, not the user's data folder.
    const QString root = QDir::tempPath() + QStringLiteral("/vantorel-startup-probe-") +
                         QString::number(QCoreApplication::applicationPid());
    SetRecoveryRoot(root);
    CreateMainForm();
    Form1->show();
    bool allBuilt = false;
    AfterFirstPaint(Form1->PaintBox1, [&allBuilt] {
        CreateOtherForms();
        StartRecovery(Form1);
        allBuilt = true;
    });
    const long long painted = startup::WaitForFirstPaint(Form1->PaintBox1);
    while (!allBuilt) QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    startup::Report("level_window", start, painted);
    EndRecovery();
    DestroyForms();
    QDir(root).removeRecursively();
    return 0;
}
