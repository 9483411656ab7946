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
    // The view paints every pixel it is asked for, the background around
    // (and under a transparent) picture included, so the box behind it need
    // not fill what the picture then covers.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void BitmapView::setBitmap(const TBitmap* bitmap) {
    bitmap_ = bitmap;
    source_ = nullptr;
    update();
}

void BitmapView::setBitmapSource(std::function<const TBitmap*()> source) {
    bitmap_ = nullptr;
    source_ = std::move(source);
    update();
}

void BitmapView::setBitmapOrigin(std::function<QPoint()> origin) {
    origin_ = std::move(origin);
    update();
}

void BitmapView::showChanges() {
    const TBitmap* shown = bitmap();
    if (!shown) return update();
    const Damage damage = shown->TakeDamage();
    if (damage.all) return update();
    const QPoint origin = origin_ ? origin_() : QPoint();
    for (const TRect& r : damage.rects) update(QRect(r.Left, r.Top, r.Width(), r.Height()).translated(origin));
}

void BitmapView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QBrush background = palette().brush(backgroundRole());
    const TBitmap* shown = bitmap();
    if (!shown || shown->Width() <= 0 || shown->Height() <= 0) {
        for (const QRect& exposed : event->region()) painter.fillRect(exposed, background);
        return;
    }
    const QRect picture(origin_ ? origin_() : QPoint(), QSize(shown->Width(), shown->Height()));
    const QRegion around = event->region().subtracted(picture);
    for (const QRect& r : around) painter.fillRect(r, background);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Only the exposed pieces, not their bounding box: two cursor outlines
    // far apart would otherwise cost everything between them.
    for (const QRect& exposed : event->region()) {
        const QRect area = exposed & picture;
        if (area.isEmpty()) continue;
        if (shown->Transparent()) painter.fillRect(area, background);
        paintArea(painter, *shown, area, area.translated(-picture.topLeft()));
    }
}

void BitmapView::paintArea(QPainter& painter, const TBitmap& shown, const QRect& area, const QRect& pixels) {
    // Wraps just that part of the model's pixels without copying: 0xAARRGGBB
    // words are Qt's native 32-bit layout.
    const QImage image(reinterpret_cast<const uchar*>(shown.ScanLine(pixels.top()) + pixels.left()), pixels.width(),
                       pixels.height(), qsizetype(shown.Width()) * 4,
                       shown.Transparent() ? QImage::Format_ARGB32 : QImage::Format_RGB32);

    const qreal ratio = devicePixelRatioF();
    if (ratio <= 1.0) {
        painter.drawImage(area.topLeft(), image);
        return;
    }
    // Every bitmap pixel becomes a whole block of device pixels, so cell
    // outlines stay one crisp line; Qt only trims the block on a fractional
    // ratio.
    const int factor = int(std::ceil(ratio - 1e-6));
    QImage part = image.scaled(area.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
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
