#include "platform/RasterTruncation.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::uint32_t Le16(std::string_view d, std::size_t at) {
    return std::uint32_t(std::uint8_t(d[at])) | (std::uint32_t(std::uint8_t(d[at + 1])) << 8);
}
std::uint32_t Le32(std::string_view d, std::size_t at) { return Le16(d, at) | (Le16(d, at + 2) << 16); }

bool BmpTruncated(std::string_view d) {
    if (d.size() < 26) return true;
    const std::uint64_t pixelsAt = Le32(d, 10);
    const std::uint32_t headerSize = Le32(d, 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    if (headerSize == 12) {  // OS/2 core header
        if (d.size() < 26) return true;
        width = Le16(d, 18);
        height = Le16(d, 20);
        bits = Le16(d, 24);
    } else {
        if (d.size() < 34) return true;
        width = std::int32_t(Le32(d, 18));
        height = std::int32_t(Le32(d, 22));
        bits = Le16(d, 28);
        compression = Le32(d, 30);
    }
    if (compression != 0 && compression != 3) return false;  // run-length and embedded formats: the reader's business
    if (width <= 0 || bits == 0 || bits > 32) return false;
    const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    const std::uint64_t need = pixelsAt + stride * std::uint64_t(std::llabs(height));
    return d.size() < need;
}

// A JPEG's entropy-coded data ends with the end-of-image marker.
bool JpegTruncated(std::string_view d) {
    const std::size_t scan = d.find("\xFF\xDA");
    if (scan == std::string_view::npos) return false;  // no image data at all: the reader refuses it anyway
    const std::size_t end = d.rfind("\xFF\xD9");
    return end == std::string_view::npos || end < scan;
}

// Walks to the end of the first image's data sub-blocks.
bool GifTruncated(std::string_view d) {
    std::size_t at = 13;
    if (d.size() < at) return true;
    const unsigned flags = std::uint8_t(d[10]);
    if (flags & 0x80) at += std::size_t(3) << ((flags & 7) + 1);
    auto skipSubBlocks = [&]() {
        while (at < d.size()) {
            const std::size_t n = std::uint8_t(d[at]);
            ++at;
            if (n == 0) return true;
            at += n;
        }
        return false;
    };
    while (at < d.size()) {
        const unsigned char kind = std::uint8_t(d[at]);
        if (kind == 0x21) {  // extension: label, then sub-blocks
            at += 2;
            if (!skipSubBlocks()) return true;
        } else if (kind == 0x2C) {  // image descriptor, local colours, code size, data
            if (d.size() < at + 10) return true;
            const unsigned imageFlags = std::uint8_t(d[at + 9]);
            at += 10;
            if (imageFlags & 0x80) at += std::size_t(3) << ((imageFlags & 7) + 1);
            at += 1;
            return !skipSubBlocks();
        } else {
            return false;  // trailer or something the reader will judge
        }
    }
    return true;
}

}  // namespace

bool RasterLooksTruncated(std::string_view data) {
    if (data.substr(0, 2) == "BM") return BmpTruncated(data);
    if (data.substr(0, 3) == "\xFF\xD8\xFF") return JpegTruncated(data);
    if (data.substr(0, 6) == "GIF87a" || data.substr(0, 6) == "GIF89a") return GifTruncated(data);
    return false;
}
