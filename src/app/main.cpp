#include "platform/FileIO.h"
#include "ui/Application.h"
#include "ui/BitmapView.h"
#include "ui/FileNames.h"
#include "ui/Forms.h"
#include "ui/ProjectActions.h"
#include "ui/Recovery.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
    LetWritesPastSizeLimitFail();
    Application app(argc, argv);
    try {
        QApplication::setOrganizationName(QStringLiteral("Vantorel"));
        QApplication::setApplicationName(QStringLiteral("Vantorel"));
        QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));
        // The level window first, on the screen at once; the other windows
        // and the look for an unsaved last session right after its first paint.
        CreateMainForm();
        Form1->show();
        // Files named on the command line (a project, or the parts by their
        // shape) open once the windows and the recovery question are done.
        const QStringList files = CommandLineFiles(argc, argv);
        AfterFirstPaint(Form1->PaintBox1, [files] {
            CreateOtherForms();
            ReopenWindows();
            StartRecovery(Form1);
            OpenFiles(Form1, files);
        });
        app.exec();
        EndRecovery();
    } catch (...) {
        Application::ShowCurrentException();
    }
    DestroyForms();
    return 0;
}
