#include "ui/BitmapView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "platform/Bitmap.h"

namespace {

// Widget coordinates are bitmap pixels; positions left of or above the box
// (while a button is held) stay negative rather than rounding towards zero.
QPoint BitmapPoint(const QMouseEvent* event) {
    const QPointF p = event->position();
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

}  // namespace

BitmapView::BitmapView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void BitmapView::setBitmap(const TBitmap* bitmap) {
    bitmap_ = bitmap;
    update();
}

void BitmapView::paintEvent(QPaintEvent* event) {
    if (!bitmap_ || bitmap_->Width() <= 0 || bitmap_->Height() <= 0) return;
    const QRect area = event->rect() & QRect(0, 0, bitmap_->Width(), bitmap_->Height());
    if (area.isEmpty()) return;

    // Wraps the model's pixels without copying: 0xAARRGGBB words are Qt's
    // native 32-bit layout.
    const QImage image(reinterpret_cast<const uchar*>(bitmap_->ScanLine(0)), bitmap_->Width(),
                       bitmap_->Height(), qsizetype(bitmap_->Width()) * 4,
                       bitmap_->Transparent() ? QImage::Format_ARGB32 : QImage::Format_RGB32);

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal ratio = devicePixelRatioF();
    if (ratio <= 1.0) {
        painter.drawImage(area.topLeft(), image, area);
        return;
    }
    // Every bitmap pixel becomes a whole block of device pixels, so cell
    // outlines stay one crisp line; Qt only trims the block on a fractional
    // ratio.
    const int factor = int(std::ceil(ratio - 1e-6));
    QImage part = image.copy(area).scaled(area.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    part.setDevicePixelRatio(factor);
    painter.drawImage(area.topLeft(), part);
}

void BitmapView::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(BitmapPoint(event), event->button());
}

void BitmapView::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(BitmapPoint(event)); }

// Qt delivers the second press of a double click only as this event; like a
// Windows paint box, the double click comes first and then the press.
void BitmapView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = BitmapPoint(event);
    emit doubleClicked(pos);
    emit mousePressed(pos, event->button());
}
