#include "platform/FileIO.h"
#include "ui/Application.h"
#include "ui/BitmapView.h"
#include "ui/FileNames.h"
#include "ui/Forms.h"
#include "ui/OpenWindows.h"
#include "ui/ProjectActions.h"
#include "ui/Recovery.h"
#include "ui/SingleEditor.h"
#include "ui/Unit1.h"

int main(int argc, char** argv) {
    LetWritesPastSizeLimitFail();
    Application app(argc, argv);
    try {
        QApplication::setOrganizationName(QStringLiteral("Vantorel"));
        QApplication::setApplicationName(QStringLiteral("Vantorel"));
        QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));
        // A later start hands its files to the editor that runs already and
        // ends, unless it asks for an editor of its own.
        const bool ownEditor = NewInstanceAsked(argc, argv);
        const QString door = ownEditor ? QString() : EditorSocketPath();
        if (!ownEditor && HandToRunningEditor(CommandLineFiles(argc, argv), door)) return 0;
        // The level window first, on the screen at once; the other windows
        // and the look for an unsaved last session right after its first paint.
        CreateMainForm();
        Form1->show();
        // Files named on the command line (a project, or the parts by their
        // shape) open once the windows and the recovery question are done.
        const QStringList files = CommandLineFiles(argc, argv);
        EditorDoor later(&OpenFromLaterStart);
        AfterFirstPaint(Form1->PaintBox1, [files, door, &later] {
            CreateOtherForms();
            ReopenWindows();
            // From here on the list of open windows follows them, so that a
            // crash leaves it as the windows stood.
            TrackOpenWindows();
            StartRecovery(Form1);
            OpenFiles(Form1, files);
            // Later starts are let in once the windows are there.
            if (!door.isEmpty()) later.Listen(door);
        });
        app.exec();
        EndRecovery();
    } catch (...) {
        Application::ShowCurrentException();
    }
    DestroyForms();
    return 0;
}
