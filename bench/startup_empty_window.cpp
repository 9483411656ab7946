// The baseline of the start-up measurement: the smallest Qt program that
// shows a window of the level window's size with one text button, so that
// it loads fonts as the editor does. It links nothing of the editor (no
// document is built before main).
#include <QPushButton>

#include "StartupProbe.h"

int main(int argc, char** argv) {
    const long long start = startup::NowNs();
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vantorel"));
    window.setFixedSize(551, 537);
    QPushButton button(QStringLiteral("Ленты"), &window);
    button.setGeometry(480, 456, 65, 25);
    window.show();
    const long long painted = startup::WaitForFirstPaint(&window);
    startup::Report("empty_window", start, painted);
    return 0;
}
