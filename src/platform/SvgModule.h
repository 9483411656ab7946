#pragma once

#include <cstddef>

class QImage;

// Metafiles reach the picture as SVG text, and Qt Svg draws that text. The
// drawing lives in a module of its own (libvantorel_svg.so), opened on the
// first metafile: a start, and every session that imports no metafile, loads
// neither the module nor Qt Svg.

struct SvgRenderRequest {
    const char* svg = nullptr;
    std::size_t size = 0;
    // The canvas, transparent where the drawing leaves it unpainted.
    int width = 0;
    int height = 0;
    // canvas = svg * scale + offset
    double offsetX = 0, offsetY = 0;
    double scaleX = 1, scaleY = 1;
};

enum SvgRenderResult : int {
    kSvgRendered = 0,
    kSvgInvalid = 1,   // Qt Svg cannot read the text
    kSvgNoCanvas = 2,  // no memory for a canvas of that size
};

// Fills `image` (Format_ARGB32) on kSvgRendered and leaves it alone otherwise.
using SvgRenderFunction = int (*)(const SvgRenderRequest* request, QImage* image);
inline constexpr const char kSvgRenderSymbol[] = "vantorel_render_svg";
