#include "ui/Application.h"
#include "ui/Forms.h"
#include "ui/Recovery.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    try {
        QApplication::setOrganizationName(QStringLiteral("Vantorel"));
        QApplication::setApplicationName(QStringLiteral("Vantorel"));
        QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));
        CreateForms();
        Form1->show();
        StartRecovery(Form1);
        app.exec();
        EndRecovery();
    } catch (...) {
        Application::ShowCurrentException();
    }
    DestroyForms();
    return 0;
}
