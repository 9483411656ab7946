#pragma once

#include <cstddef>
#include <string>

// A Windows metafile turned into SVG text for the SVG renderer. The converters
// live in files of their own because the libraries' headers define macros that
// clash with Qt's; these headers stay plain C++.

// Unavailable: the converter's library could not be opened (it is opened on
// the first metafile, not when the program starts).
enum class MetafileResult { Ok, Damaged, TooLarge, Unavailable };

struct MetafileSvg {
    std::string svg;
    // The picture's own size in pixels (96 dots per inch), known even when the
    // conversion is refused as too large.
    int width = 0;
    int height = 0;
    // Where the SVG's own coordinates land in the picture:
    // picture = svg * scale + offset.
    double scaleX = 1, scaleY = 1;
    double offsetX = 0, offsetY = 0;
};

// Limits against hostile files: pictures above maxPixels are not converted,
// and a conversion stops once its text outgrows maxSvgBytes.
struct MetafileLimits {
    long long maxPixels = 0;
    std::size_t maxSvgBytes = 0;
};
