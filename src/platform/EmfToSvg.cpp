#include "platform/EmfToSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <emf2svg.h>

#include "platform/DynamicLibrary.h"

namespace {

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::size_t kMinHeaderSize = 88;
constexpr double kScreenDpi = 96.0;
constexpr double kHundredthMmPerInch = 2540.0;

std::uint32_t U32(std::string_view d, std::size_t at) {
    return std::uint32_t(std::uint8_t(d[at])) | (std::uint32_t(std::uint8_t(d[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(d[at + 2])) << 16) | (std::uint32_t(std::uint8_t(d[at + 3])) << 24);
}
std::int32_t S32(std::string_view d, std::size_t at) { return std::int32_t(U32(d, at)); }

// The converter trusts record sizes; check the chain before it sees the data.
bool RecordsWellFormed(std::string_view d) {
    std::size_t at = 0;
    bool first = true;
    while (d.size() - at >= 8) {
        const std::uint32_t type = U32(d, at);
        const std::uint32_t size = U32(d, at + 4);
        if (size < 8 || size % 4 != 0 || size > d.size() - at) return false;
        if ((type == kEmrHeader) != first) return false;
        if (type == kEmrEof) return true;
        first = false;
        at += size;
    }
    return false;
}

struct Freed {
    char* p = nullptr;
    ~Freed() { std::free(p); }
};

}  // namespace

bool LooksLikeEmf(std::string_view data) {
    return data.size() >= kMinHeaderSize && U32(data, 0) == kEmrHeader && U32(data, 40) == kEmfSignature;
}

MetafileResult EmfToSvg(std::string_view data, const MetafileLimits& limits, MetafileSvg& out) {
    if (!LooksLikeEmf(data) || U32(data, 4) < kMinHeaderSize || !RecordsWellFormed(data))
        return MetafileResult::Damaged;

    // Device-unit bounds of the drawing (inclusive) and the frame in
    // hundredths of a millimetre, which gives the picture's size on a 96 dpi
    // screen. The frame is placed on the drawing through the reference
    // device's pixels per millimetre.
    const double bl = S32(data, 8), bt = S32(data, 12), br = S32(data, 16), bb = S32(data, 20);
    const double fl = S32(data, 24), ft = S32(data, 28), fr = S32(data, 32), fb = S32(data, 36);
    const double devW = S32(data, 72), devH = S32(data, 76), mmW = S32(data, 80), mmH = S32(data, 84);
    if (!(br > bl && bb > bt)) return MetafileResult::Damaged;  // nothing drawn, or no bounds
    if (U32(data, 56) & 0xFFFF0000u) return MetafileResult::Damaged;  // handle count is 16 bits wide
    // The converter reads the description and the pixel format wherever the
    // header says they are: they must lie inside the header record.
    const std::uint64_t headerSize = U32(data, 4);
    auto inHeader = [&](std::uint64_t offset, std::uint64_t bytes) {
        return (offset == 0 && bytes == 0) || (offset >= kMinHeaderSize && offset + bytes <= headerSize);
    };
    if (!inHeader(U32(data, 64), std::uint64_t(U32(data, 60)) * 2)) return MetafileResult::Damaged;
    if (headerSize >= 100 && !inHeader(U32(data, 92), U32(data, 88))) return MetafileResult::Damaged;

    double width = (fr - fl) * kScreenDpi / kHundredthMmPerInch;
    double height = (fb - ft) * kScreenDpi / kHundredthMmPerInch;
    // Frame in device units; without a usable frame or reference device the
    // bounds stand in for it.
    double frameL = bl, frameT = bt, frameW = br - bl + 1, frameH = bb - bt + 1;
    if (width >= 0.5 && height >= 0.5 && devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
        const double pxPerHundredthX = devW / (mmW * 100), pxPerHundredthY = devH / (mmH * 100);
        frameL = fl * pxPerHundredthX;
        frameT = ft * pxPerHundredthY;
        frameW = (fr - fl) * pxPerHundredthX;
        frameH = (fb - ft) * pxPerHundredthY;
    } else {
        width = frameW;
        height = frameH;
    }
    if (!(std::isfinite(width) && std::isfinite(height) && width >= 0.5 && height >= 0.5 && frameW > 0 && frameH > 0))
        return MetafileResult::Damaged;
    out.width = int(std::lround(std::min(width, 1e9)));
    out.height = int(std::lround(std::min(height, 1e9)));
    if (double(out.width) * out.height > double(limits.maxPixels)) return MetafileResult::TooLarge;
    // The converter draws device units less the bounds' corner at scale 1
    // when asked for a size equal to the bounds.
    out.scaleX = out.width / frameW;
    out.scaleY = out.height / frameH;
    out.offsetX = (bl - frameL) * out.scaleX;
    out.offsetY = (bt - frameT) * out.scaleY;

    std::vector<char> bytes(data.begin(), data.end());
    char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.verbose = false;
    options.emfplus = false;  // the plain records of a dual file draw the same picture
    options.svgDelimiter = true;
    options.imgWidth = br - bl;
    options.imgHeight = bb - bt;

    // The converter's library is opened on the first EMF picture, not when
    // the program starts, and kept open for the rest of the run.
    static const auto convert = [] {
        decltype(&emf2svg) function = nullptr;
        if (void* library = OpenLibrary(VANTOREL_EMF2SVG_SONAME)) FindFunction(library, "emf2svg", function);
        return function;
    }();
    if (!convert) return MetafileResult::Unavailable;
    Freed svg;
    std::size_t length = 0;
    const int ok = convert(bytes.data(), bytes.size(), &svg.p, &length, &options);
    if (!ok || !svg.p || length == 0) return MetafileResult::Damaged;
    if (length > limits.maxSvgBytes) return MetafileResult::TooLarge;
    out.svg.assign(svg.p, length);
    return MetafileResult::Ok;
}
