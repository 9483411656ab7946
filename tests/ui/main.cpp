#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <cstring>

#include "ui/Application.h"

int RecoveryChildMain(const QString& root);

// The window tests run on the offscreen platform unless told otherwise, so
// they need no display and never leave a window on one.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Whatever the windows remember goes to a folder of this run, never to
    // the user's own settings.
    QTemporaryDir settings;
    if (!settings.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));
    // The recovery test's child process: edits, then waits to be killed.
    if (argc == 3 && std::strcmp(argv[1], "--recovery-child") == 0)
        return RecoveryChildMain(QString::fromLocal8Bit(argv[2]));
    return RUN_ALL_TESTS();
}
