#include "ui/WindowPlaces.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {

QString SettingsKey(const QString& key) { return QStringLiteral("windows/") + key; }

qint64 Area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

// The distance between two spans of one axis; 0 when they overlap.
qint64 Gap(int aFirst, int aLast, int bFirst, int bLast) {
    if (aLast < bFirst) return qint64(bFirst) - aLast;
    if (bLast < aFirst) return qint64(aFirst) - bLast;
    return 0;
}

QList<QRect> Screens() {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    return screens;
}

void MoveOntoScreens(QWidget* window) {
    // Moved by the difference only: before and after a window first shows,
    // pos() may or may not count its frame, depending on the platform.
    const QRect frame = window->frameGeometry();
    const QPoint place = PlaceOnScreen(frame, Screens());
    if (place != frame.topLeft()) window->move(window->pos() + (place - frame.topLeft()));
}

// Saves the place each time the window is hidden. When it shows, its frame
// (title bar and borders) is known, and that too must lie on the screen.
class PlaceKeeper : public QObject {
public:
    PlaceKeeper(QWidget* window, QString key) : QObject(window), window_(window), key_(std::move(key)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        if (event->type() == QEvent::Hide) QSettings().setValue(SettingsKey(key_), window_->pos());
        // The frame is known only once the window system has the window,
        // after the show event has been delivered.
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, window_, [window = window_] { MoveOntoScreens(window); });
        return false;
    }

private:
    QWidget* window_;
    QString key_;
};

}  // namespace

QPoint PlaceOnScreen(const QRect& frame, const QList<QRect>& screens) {
    if (screens.isEmpty()) return frame.topLeft();
    for (const QRect& s : screens)
        if (s.contains(frame)) return frame.topLeft();
    // The screen it overlaps most; with no overlap, the nearest.
    const QRect* best = nullptr;
    qint64 bestArea = 0;
    for (const QRect& s : screens) {
        const qint64 area = Area(s & frame);
        if (area > bestArea) {
            best = &s;
            bestArea = area;
        }
    }
    if (!best) {
        qint64 bestGap = 0;
        for (const QRect& s : screens) {
            const qint64 gap = Gap(frame.left(), frame.right(), s.left(), s.right()) +
                               Gap(frame.top(), frame.bottom(), s.top(), s.bottom());
            if (!best || gap < bestGap) {
                best = &s;
                bestGap = gap;
            }
        }
    }
    const QRect& s = *best;
    const int x = std::max(s.left(), std::min(frame.left(), s.right() + 1 - frame.width()));
    const int y = std::max(s.top(), std::min(frame.top(), s.bottom() + 1 - frame.height()));
    return {x, y};
}

bool HasStoredWindowPlace(const QString& key) { return QSettings().value(SettingsKey(key)).canConvert<QPoint>(); }

void KeepWindowPlace(QWidget* window, const QString& key) {
    const QVariant stored = QSettings().value(SettingsKey(key));
    if (stored.canConvert<QPoint>() && stored.isValid()) window->move(stored.toPoint());
    MoveOntoScreens(window);
    new PlaceKeeper(window, key);
}
