#include "ui/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/Dialogs.h"
#include "ui/Document.h"

// The application's document and its pictures: built before main() and
// before any window, destroyed after them all.
Level level;
DocumentPictures pictures(level);

namespace {

// The program's own texts are Russian, so Qt's texts (file dialogs, standard
// buttons, its error reasons) are Russian too, whatever the system's
// language. Without the translation files Qt's English stays. Every Qt text
// the editor shows is Qt Base's, so only its catalogue is loaded, not the
// "qt" one that pulls in the other modules' as well.
void LoadQtTranslations(QApplication* app) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    auto* translator = new QTranslator(app);
    if (translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { LoadQtTranslations(this); }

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
