#include "ui/Application.h"

#include "ui/Dialogs.h"
#include "ui/Document.h"
#include "ui/Language.h"

// The application's document and its pictures: built before main() and
// before any window, destroyed after them all.
Level level;
DocumentPictures pictures(level);

// The windows speak the language chosen in the level window's menu, or the
// desktop's; Qt's own dialogs the same.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) { UseLanguage(ChosenLanguage()); }

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

void Application::ShowCurrentException() { ShowException(std::current_exception()); }

void Application::ShowException(const std::exception_ptr& error) {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    // A failing message box must not take the loop down with it.
    try {
        Dialogs().ShowWarning(nullptr, message);
    } catch (...) {
    }
}
