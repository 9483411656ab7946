#pragma once

#include <QPoint>
#include <QWidget>

class QPainter;
class TBitmap;

// A paint box that shows a model bitmap at its top-left corner, copying only
// the exposed part. On a high-density screen pixels are scaled by a whole
// factor without smoothing. Where the widget is larger than the bitmap the
// background colour shows.
class BitmapView : public QWidget {
    Q_OBJECT
public:
    explicit BitmapView(QWidget* parent = nullptr);

    void setBitmap(const TBitmap* bitmap);  // not owned; may be null
    // Repaints what the bitmap's drawing code marked as changed since the
    // last call, and nothing else.
    void showChanges();
    const TBitmap* bitmap() const { return bitmap_; }

signals:
    void mousePressed(QPoint pos, Qt::MouseButton button);
    void mouseMoved(QPoint pos);  // also outside the box while a button is held
    // The second press of a double click: doubleClicked, then mousePressed.
    void doubleClicked(QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintArea(QPainter& painter, const QRect& area);

    const TBitmap* bitmap_ = nullptr;
};
