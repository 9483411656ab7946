#include <gtest/gtest.h>

#include "ui/Application.h"

// The window tests run on the offscreen platform unless told otherwise, so
// they need no display and never leave a window on one.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantorel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));
    return RUN_ALL_TESTS();
}
