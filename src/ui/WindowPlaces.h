#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// Where a window with frame `frame` is to stand, given the screens' usable
// areas: where it is when it lies wholly on one screen; otherwise moved, as
// little as it takes, onto the screen it overlaps most (the nearest when it
// overlaps none), its top-left corner kept on the screen when the window
// is larger than the screen.
QPoint PlaceOnScreen(const QRect& frame, const QList<QRect>& screens);

// Puts a window where the user last left it (stored under `key`) and keeps
// its place from each time it is hidden (closed or the program ends). With no
// stored place it stays where its constructor put it. Either way it is moved
// onto the screens as they are now.
void KeepWindowPlace(QWidget* window, const QString& key);

// Whether a place is kept under `key` from an earlier time the window was
// hidden.
bool HasStoredWindowPlace(const QString& key);
