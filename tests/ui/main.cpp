#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>

#include "ui/Application.h"
#include "ui/Language.h"

int RecoveryChildMain(const QString& root);
int PreviewChildMain(const QString& pidFile);

// The window tests run on the offscreen platform unless told otherwise, so
// they need no display and never leave a window on one.
int main(int argc, char** argv) {
    // One desktop-sized screen, so that the windows' first places (up to
    // 1425 pixels across) lie on it as they would on a user's desktop.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VANTOREL_TEST_DATA "/offscreen-screen.json");
    ::testing::InitGoogleTest(&argc, argv);
    // Settings and standard folders of the tests' own, never the user's: the
    // tests remember window places and folders too.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    Application app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VantorelTests"));
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));
    // The windows' texts as written, whatever the machine's language; a test
    // of the English ones chooses it itself.
    UseLanguage(Language::kRussian);
    // The recovery test's child process: edits, then waits to be killed.
    if (argc == 3 && std::strcmp(argv[1], "--recovery-child") == 0)
        return RecoveryChildMain(QString::fromLocal8Bit(argv[2]));
    // The preview test's child: starts a program, then waits to be killed.
    if (argc == 3 && std::strcmp(argv[1], "--preview-child") == 0)
        return PreviewChildMain(QString::fromLocal8Bit(argv[2]));
    return RUN_ALL_TESTS();
}
