#pragma once

// Shared by the start-up benchmark programs: waiting for a widget's first
// paint and reporting the time and peak memory of one start in this process.

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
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

// Notes the moment the paint pass that first paints the widget is over (the
// window then is on the screen): the note is posted from the paint event and
// so runs once that pass, its flush included, has finished. Anything the
// program itself posts from the same paint event comes after it, as this
// filter, installed last, sees the event first.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintWatch() override {
        if (widget_) widget_->removeEventFilter(this);
    }
    long long paintedNs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint && !posted_) {
            posted_ = true;
            QMetaObject::invokeMethod(this, [this] { paintedNs = NowNs(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* widget_;
    bool posted_ = false;
};

// Runs the loop until `widget` has painted itself once; returns when that was.
inline long long WaitForFirstPaint(QWidget* widget) {
    PaintWatch watch(widget);
    while (!watch.paintedNs) QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return watch.paintedNs;
}

inline long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One line the script collects: name, milliseconds from start to the first
// paint (at paintNs), peak kB so far.
inline void Report(const char* name, long long startNs, long long paintNs) {
    if (const char* launch = std::getenv("STARTUP_LAUNCH_NS")) startNs = std::atoll(launch);
    std::printf("%s first_paint_ms=%.2f peak_rss_kb=%ld\n", name, double(paintNs - startNs) / 1e6, PeakRssKb());
    std::fflush(stdout);
}

}  // namespace startup
