#pragma once

#include <QApplication>
#include <exception>

// The application object. An exception that escapes an event handler is shown
// in a message box and the message loop goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the message of the exception being handled (empty when it is not
    // a std::exception). Call only from inside a catch block.
    static void ShowCurrentException();
    static void ShowException(const std::exception_ptr& error);
};
