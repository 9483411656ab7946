// The baseline of the start-up measurement: the smallest Qt program that
// shows one empty window of the level window's size. It links nothing of the
// editor (no document is built before main).
#include "StartupProbe.h"

int main(int argc, char** argv) {
    const long long start = startup::NowNs();
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vantorel"));
    window.setFixedSize(551, 537);
    window.show();
    startup::WaitForFirstPaint(&window);
    startup::Report("empty_window", start);
    return 0;
}
