#include "platform/RasterTruncation.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::uint32_t Le16(std::string_view d, std::size_t at) {
    return std::uint32_t(std::uint8_t(d[at])) | (std::uint32_t(std::uint8_t(d[at + 1])) << 8);
}
std::uint32_t Le32(std::string_view d, std::size_t at) { return Le16(d, at) | (Le16(d, at + 2) << 16); }

// Walks a run-length stream (RLE8, or RLE4 when `nibbles`) from its start.
// The stream should end with its end-of-bitmap escape; one that stops short
// of it (or in the middle of an escape) is still whole when its rows already
// cover the picture.
bool RleTruncated(std::string_view d, std::size_t at, std::int64_t width, std::int64_t height, bool nibbles) {
    std::int64_t x = 0, y = 0;
    auto covered = [&]() { return y >= height || (y == height - 1 && x >= width); };
    while (at + 2 <= d.size()) {
        const unsigned count = std::uint8_t(d[at]);
        const unsigned code = std::uint8_t(d[at + 1]);
        at += 2;
        if (count > 0) {  // a run of one value (or of two alternating nibbles)
            x += count;
            continue;
        }
        if (code == 0) {  // end of line
            x = 0;
            ++y;
        } else if (code == 1) {  // end of bitmap
            return false;
        } else if (code == 2) {  // delta: move right and down
            if (at + 2 > d.size()) break;
            x += std::uint8_t(d[at]);
            y += std::uint8_t(d[at + 1]);
            at += 2;
        } else {  // absolute run of `code` pixels, padded to a whole word
            std::size_t bytes = nibbles ? (code + 1) / 2 : code;
            bytes += bytes & 1;
            if (at + bytes > d.size()) break;
            at += bytes;
            x += code;
        }
    }
    return !covered();
}

bool BmpTruncated(std::string_view d) {
    if (d.size() < 26) return true;
    const std::uint64_t pixelsAt = Le32(d, 10);
    const std::uint32_t headerSize = Le32(d, 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    if (headerSize == 12) {  // OS/2 core header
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
    if (width <= 0 || bits == 0 || bits > 32) return false;
    // Run-length pixels are only known by walking them; the reader judges
    // every other kind of compression itself (embedded PNG and JPEG included).
    const bool rle8 = headerSize >= 40 && compression == 1 && bits == 8;
    const bool rle4 = headerSize >= 40 && compression == 2 && bits == 4;
    if (rle8 || rle4) {
        if (pixelsAt >= d.size()) return true;
        return RleTruncated(d, std::size_t(pixelsAt), width, std::llabs(height), rle4);
    }
    if (compression != 0 && compression != 3) return false;
    const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    const std::uint64_t need = pixelsAt + stride * std::uint64_t(std::llabs(height));
    return d.size() < need;
}

// Follows the marker segments by their lengths, so that markers inside them
// (the SOI, SOS and EOI of an EXIF thumbnail, bytes of a colour profile) are
// never taken for the picture's own. After each scan header comes entropy-coded
// data, in which 0xFF is followed by 0x00 (stuffing) or a restart marker;
// any other marker ends the scan (a progressive picture has many scans). The
// picture is whole once its EOI is reached.
bool JpegTruncated(std::string_view d) {
    std::size_t at = 2;  // past SOI
    while (at < d.size()) {
        if (std::uint8_t(d[at]) != 0xFF) {
            ++at;  // entropy-coded data, or stray bytes the decoder skips as well
            continue;
        }
        // Any number of 0xFF may precede a marker's code.
        std::size_t code = at + 1;
        while (code < d.size() && std::uint8_t(d[code]) == 0xFF) ++code;
        if (code >= d.size()) return true;
        const unsigned marker = std::uint8_t(d[code]);
        at = code + 1;
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7)) {
            // Stuffed 0xFF or a restart marker: both belong to the scan. Elsewhere
            // they are stray bytes, skipped the same way.
            continue;
        }
        if (marker == 0xD9) return false;  // end of image
        if (marker == 0xD8 || marker == 0x01) continue;  // no length: a stray SOI, TEM
        if (at + 2 > d.size()) return true;
        const std::size_t length = (std::size_t(std::uint8_t(d[at])) << 8) | std::uint8_t(d[at + 1]);
        if (length < 2) return false;  // a broken header: the reader refuses it with its own reason
        at += length;
        if (at > d.size()) return true;
    }
    return true;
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

// Uncompressed true-colour TGA 2.0, the one kind Qt reads: the pixels must end
// before the footer.
bool TgaTruncated(std::string_view d) {
    constexpr std::size_t kHeader = 18, kFooter = 26;
    if (d.size() < kHeader + kFooter || std::uint8_t(d[2]) != 2) return false;
    const std::uint64_t idLength = std::uint8_t(d[0]);
    const std::uint64_t mapEntries = std::uint8_t(d[1]) == 1 ? Le16(d, 5) : 0;
    const std::uint64_t mapBytes = mapEntries * ((std::uint8_t(d[7]) + 7) / 8);
    const std::uint64_t pixelBytes = (std::uint8_t(d[16]) + 7) / 8;
    const std::uint64_t need = kHeader + idLength + mapBytes + std::uint64_t(Le16(d, 12)) * Le16(d, 14) * pixelBytes;
    return need > d.size() - kFooter;
}

}  // namespace

bool HasTgaFooter(std::string_view data) {
    constexpr std::size_t kHeader = 18, kFooter = 26;
    constexpr std::string_view kSignature("TRUEVISION-XFILE.\0", 18);
    return data.size() >= kHeader + kFooter && data.substr(data.size() - kSignature.size()) == kSignature;
}

bool RasterLooksTruncated(std::string_view data) {
    if (data.substr(0, 2) == "BM") return BmpTruncated(data);
    if (data.substr(0, 3) == "\xFF\xD8\xFF") return JpegTruncated(data);
    if (data.substr(0, 6) == "GIF87a" || data.substr(0, 6) == "GIF89a") return GifTruncated(data);
    if (HasTgaFooter(data)) return TgaTruncated(data);
    return false;
}
