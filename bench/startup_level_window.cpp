// One start of the editor as its main() does it, up to the first painted
// level window: the application with its translations, the five windows, the
// level window shown and the crash-recovery check. It prints the time from
// launch to that paint and the peak memory; bench/startup.sh runs it beside
// startup_empty_window. Like the editor it uses no benchmark library, so none
// is loaded into it.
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
    CreateForms();
    Form1->show();
    StartRecovery(Form1);
    startup::WaitForFirstPaint(Form1->PaintBox1);
    startup::Report("level_window", start);
    EndRecovery();
    DestroyForms();
    QDir(root).removeRecursively();
    return 0;
}
