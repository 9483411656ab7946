// The module that draws SVG text with Qt Svg; see platform/SvgModule.h.
#include "platform/SvgModule.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

extern "C" __attribute__((visibility("default"))) int vantorel_render_svg(const SvgRenderRequest* request,
                                                                           QImage* image) {
    QSvgRenderer renderer(QByteArray::fromRawData(request->svg, qsizetype(request->size)));
    if (!renderer.isValid()) return kSvgInvalid;
    QImage canvas(request->width, request->height, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) return kSvgNoCanvas;
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.translate(request->offsetX, request->offsetY);
    painter.scale(request->scaleX, request->scaleY);
    renderer.render(&painter, renderer.viewBoxF());
    painter.end();
    *image = canvas.convertToFormat(QImage::Format_ARGB32);
    return kSvgRendered;
}

// The function has the type the program looks it up as.
[[maybe_unused]] static constexpr SvgRenderFunction kSameType = &vantorel_render_svg;
