#pragma once

// Shared by the start-up benchmark programs: waiting for a widget's first
// paint and reporting the time and peak memory of one start in this process.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace startup {

// Nanoseconds on the wall clock; the launching script passes its own reading
// in STARTUP_LAUNCH_NS, so the time covers loading the program too.
inline long long NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintWatch() override {
        if (widget_) widget_->removeEventFilter(this);
    }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) painted = true;
        return false;
    }

private:
    QWidget* widget_;
};

// Runs the loop until `widget` has painted itself once.
inline void WaitForFirstPaint(QWidget* widget) {
    PaintWatch watch(widget);
    while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

inline long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One line the script collects: name, milliseconds to first paint, peak kB.
inline void Report(const char* name, long long startNs) {
    if (const char* launch = std::getenv("STARTUP_LAUNCH_NS")) startNs = std::atoll(launch);
    std::printf("%s first_paint_ms=%.2f peak_rss_kb=%ld\n", name, double(NowNs() - startNs) / 1e6, PeakRssKb());
    std::fflush(stdout);
}

}  // namespace startup
