#include "ui/Application.h"

#include "ui/Dialogs.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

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
        Dialogs().ShowMessage(nullptr, message);
    } catch (...) {
    }
}
