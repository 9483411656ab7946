#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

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
    // A picture drawn only once somebody asks for it (the sheet): the view
    // asks when it paints or looks for changes, not before.
    void setBitmapSource(std::function<const TBitmap*()> source);
    // A picture held as a band of its lines: the widget point where the
    // bitmap's top-left pixel sits (0, 0 without it).
    void setBitmapOrigin(std::function<QPoint()> origin);
    // Repaints what the bitmap's drawing code marked as changed since the
    // last call, and nothing else.
    void showChanges();
    const TBitmap* bitmap() const { return source_ ? source_() : bitmap_; }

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
    // `area` of the widget shows `pixels` of the bitmap.
    void paintArea(QPainter& painter, const TBitmap& shown, const QRect& area, const QRect& pixels);

    const TBitmap* bitmap_ = nullptr;
    std::function<const TBitmap*()> source_;
    std::function<QPoint()> origin_;
};
