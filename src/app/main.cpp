#include "platform/FileIO.h"
#include "ui/Application.h"
#include "ui/BitmapView.h"
#include "ui/Forms.h"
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
        AfterFirstPaint(Form1->PaintBox1, [] {
            CreateOtherForms();
            StartRecovery(Form1);
        });
        app.exec();
        EndRecovery();
    } catch (...) {
        Application::ShowCurrentException();
    }
    DestroyForms();
    return 0;
}
