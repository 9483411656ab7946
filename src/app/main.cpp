#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Vantorel"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Vantorel"));
    w.show();
    return app.exec();
}
