#include "platform/WmfToSvg.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <algorithm>
#include <vector>

#include "platform/DynamicLibrary.h"

// libwmf's headers only here: their macros clash with Qt's.
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kMetaHeaderSize = 18;
constexpr double kScreenDpi = 96.0;
// A record-by-record conversion that takes longer than this is given up.
constexpr std::chrono::seconds kTimeLimit{10};

std::uint16_t Le16(std::string_view d, std::size_t at) {
    return std::uint16_t(std::uint8_t(d[at]) | (std::uint8_t(d[at + 1]) << 8));
}
std::int16_t LeS16(std::string_view d, std::size_t at) { return std::int16_t(Le16(d, at)); }
std::uint32_t Le32(std::string_view d, std::size_t at) { return Le16(d, at) | (std::uint32_t(Le16(d, at + 2)) << 16); }

bool IsMetaHeader(std::string_view d, std::size_t at) {
    if (d.size() < at + kMetaHeaderSize) return false;
    const std::uint16_t type = Le16(d, at);
    const std::uint16_t headerWords = Le16(d, at + 2);
    const std::uint16_t version = Le16(d, at + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

bool IsPlaceable(std::string_view d) { return d.size() >= kPlaceableSize && Le32(d, 0) == kPlaceableKey; }

// Walks the record chain so that the player never starts on a file whose
// records run past its end. Text records are defused on the way: the SVG layer
// prints their strings as printf formats and as raw markup, so anything but
// plain ASCII letters and signs becomes '?'.
bool CheckAndDefuseRecords(std::vector<unsigned char>& bytes, std::size_t headerAt) {
    const std::size_t n = bytes.size();
    std::size_t at = headerAt + kMetaHeaderSize;
    auto u16 = [&](std::size_t p) { return std::uint16_t(bytes[p] | (bytes[p + 1] << 8)); };
    auto defuse = [&](std::size_t from, std::size_t count, std::size_t end) {
        for (std::size_t i = from; i < from + count && i < end; ++i) {
            const unsigned char c = bytes[i];
            if (c < 0x20 || c >= 0x7F || c == '%' || c == '<' || c == '>' || c == '&' || c == '"' || c == '\\')
                bytes[i] = '?';
        }
    };
    std::uint64_t largest = 0;
    while (at + 6 <= n) {
        const std::uint64_t words = u16(at) | (std::uint64_t(u16(at + 2)) << 16);
        const std::uint16_t function = u16(at + 4);
        if (words < 3 || words * 2 > n - at) return false;
        const std::size_t end = at + std::size_t(words) * 2;
        largest = std::max(largest, words);
        if (function == 0x0000) {  // META_EOF
            // The player allocates its record buffer from the header's claim
            // of the largest record; state the real one instead.
            for (int i = 0; i < 4; ++i) bytes[headerAt + 12 + i] = (unsigned char)(largest >> (8 * i));
            return true;
        }
        if (function == 0x0521 && at + 8 <= end) {  // META_TEXTOUT: length, string
            defuse(at + 8, u16(at + 6), end);
        } else if (function == 0x0A32 && at + 14 <= end) {  // META_EXTTEXTOUT: y, x, length, options, [rect], string
            const std::uint16_t length = u16(at + 10);
            const std::uint16_t options = u16(at + 12);
            const std::size_t text = at + 14 + ((options & 0x0006) ? 8 : 0);
            defuse(text, length, end);
        }
        at = end;
    }
    return false;  // no end-of-file record
}

// The placeable frame in the player's device units, where the records make
// that mapping plain: the last window origin, and the mapping mode's scale
// (points per logical unit; a placeable file without a mode gets the frame's
// own units per inch). Files with flipped extents or a viewport extent of
// their own keep the drawing's extent instead.
std::optional<wmfD_Rect> PlaceableFrameInDeviceUnits(std::string_view d, const std::vector<unsigned char>& bytes,
                                                     std::size_t headerAt) {
    const double inch = Le16(d, 14);
    double scale = 72.0 / inch;
    double ox = 0, oy = 0;
    std::size_t at = headerAt + kMetaHeaderSize;
    auto u16 = [&](std::size_t p) { return std::uint16_t(bytes[p] | (bytes[p + 1] << 8)); };
    auto s16 = [&](std::size_t p) { return double(std::int16_t(u16(p))); };
    while (at + 6 <= bytes.size()) {
        const std::size_t words = u16(at) | (std::size_t(u16(at + 2)) << 16);
        const std::uint16_t function = u16(at + 4);
        const std::size_t end = at + words * 2;
        if (function == 0x0000) break;
        if (function == 0x0103 && end >= at + 8) {  // META_SETMAPMODE
            switch (u16(at + 6)) {
                case 1: scale = 1; break;                 // MM_TEXT
                case 2: scale = 72.0 / 254; break;        // MM_LOMETRIC
                case 3: scale = 72.0 / 2540; break;       // MM_HIMETRIC
                case 4: scale = 0.72; break;              // MM_LOENGLISH
                case 5: scale = 0.072; break;             // MM_HIENGLISH
                case 6: scale = 0.05; break;              // MM_TWIPS
                case 7: case 8: scale = 1; break;         // MM_(AN)ISOTROPIC without a viewport
                default: break;
            }
        } else if (function == 0x020B && end >= at + 10) {  // META_SETWINDOWORG y, x
            oy = s16(at + 6);
            ox = s16(at + 8);
        } else if (function == 0x020C && end >= at + 10) {  // META_SETWINDOWEXT y, x
            if (s16(at + 6) < 0 || s16(at + 8) < 0) return std::nullopt;
        } else if (function == 0x020E) {  // META_SETVIEWPORTEXT
            return std::nullopt;
        }
        at = end;
    }
    const double x1 = (LeS16(d, 6) - ox) * scale, y1 = (LeS16(d, 8) - oy) * scale;
    const double x2 = (LeS16(d, 10) - ox) * scale, y2 = (LeS16(d, 12) - oy) * scale;
    return wmfD_Rect{{float(std::min(x1, x2)), float(std::min(y1, y2))},
                     {float(std::max(x1, x2)), float(std::max(y1, y2))}};
}

struct SvgSink {
    std::string text;
    std::size_t limit = 0;
    bool overflow = false;
    std::chrono::steady_clock::time_point deadline;
};

int SinkPuts(char* str, void* context) {
    auto* sink = static_cast<SvgSink*>(context);
    const std::size_t len = std::strlen(str);
    if (sink->overflow || sink->text.size() + len > sink->limit) {
        sink->overflow = true;
        return EOF;
    }
    try {
        sink->text.append(str, len);
    } catch (const std::bad_alloc&) {
        sink->overflow = true;
        return EOF;
    }
    return 0;
}

int SinkReset(void* context) {
    static_cast<SvgSink*>(context)->text.clear();
    return 0;
}

int Progress(void* context, float) {
    const auto* sink = static_cast<const SvgSink*>(context);
    return (sink->overflow || std::chrono::steady_clock::now() > sink->deadline) ? 1 : 0;
}

// libwmf is opened when the first WMF picture is read, not when the program
// starts: most sessions never read a metafile, and the library with the
// image libraries it brings would cost every start half a megabyte of memory
// and the loader's time.
struct WmfLibrary {
    decltype(&wmf_api_create) apiCreate = nullptr;
    decltype(&wmf_api_destroy) apiDestroy = nullptr;
    decltype(&wmf_mem_open) memOpen = nullptr;
    decltype(&wmf_status_function) statusFunction = nullptr;
    decltype(&wmf_scan) scan = nullptr;
    decltype(&wmf_display_size) displaySize = nullptr;
    decltype(&wmf_play) play = nullptr;
    decltype(&wmf_svg_function) svgFunction = nullptr;
    bool Loaded() const {
        return apiCreate && apiDestroy && memOpen && statusFunction && scan && displaySize && play && svgFunction;
    }
};

const WmfLibrary& Wmf() {
    static const WmfLibrary wmf = [] {
        WmfLibrary l;
        // Kept open for the rest of the run.
        void* library = OpenLibrary(VANTOREL_WMF_SONAME);
        if (!library) return l;
        FindFunction(library, "wmf_api_create", l.apiCreate);
        FindFunction(library, "wmf_api_destroy", l.apiDestroy);
        FindFunction(library, "wmf_mem_open", l.memOpen);
        FindFunction(library, "wmf_status_function", l.statusFunction);
        FindFunction(library, "wmf_scan", l.scan);
        FindFunction(library, "wmf_display_size", l.displaySize);
        FindFunction(library, "wmf_play", l.play);
        FindFunction(library, "wmf_svg_function", l.svgFunction);
        return l;
    }();
    return wmf;
}

struct Api {
    wmfAPI* api = nullptr;
    ~Api() {
        if (api) Wmf().apiDestroy(api);
    }
};

bool SaneSize(double w, double h) { return std::isfinite(w) && std::isfinite(h) && w >= 0.5 && h >= 0.5; }

}  // namespace

bool LooksLikeWmf(std::string_view data) { return IsPlaceable(data) || IsMetaHeader(data, 0); }

MetafileResult WmfToSvg(std::string_view data, const MetafileLimits& limits, MetafileSvg& out) {
    const bool placeable = IsPlaceable(data);
    const std::size_t headerAt = placeable ? kPlaceableSize : 0;
    if (!IsMetaHeader(data, headerAt)) return MetafileResult::Damaged;

    double width = 0, height = 0;
    if (placeable) {
        const int inch = Le16(data, 14);
        if (inch == 0) return MetafileResult::Damaged;
        width = std::abs(double(LeS16(data, 10)) - LeS16(data, 6)) * kScreenDpi / inch;
        height = std::abs(double(LeS16(data, 12)) - LeS16(data, 8)) * kScreenDpi / inch;
        if (!SaneSize(width, height)) return MetafileResult::Damaged;
        out.width = int(std::lround(width));
        out.height = int(std::lround(height));
        if (double(out.width) * out.height > double(limits.maxPixels)) return MetafileResult::TooLarge;
    }

    std::vector<unsigned char> bytes(data.begin(), data.end());
    if (!CheckAndDefuseRecords(bytes, headerAt)) return MetafileResult::Damaged;

    const WmfLibrary& wmf = Wmf();
    if (!wmf.Loaded()) return MetafileResult::Unavailable;
    wmfAPI_Options options{};
    options.function = wmf.svgFunction;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    Api api;
    if (wmf.apiCreate(&api.api, flags, &options) != wmf_E_None || !api.api) return MetafileResult::Damaged;
    if (wmf.memOpen(api.api, bytes.data(), long(bytes.size())) != wmf_E_None) return MetafileResult::Damaged;

    SvgSink sink;
    sink.limit = limits.maxSvgBytes;
    sink.deadline = std::chrono::steady_clock::now() + kTimeLimit;
    wmf.statusFunction(api.api, &sink, Progress);

    wmfD_Rect bbox{};
    if (wmf.scan(api.api, 0, &bbox) != wmf_E_None) return MetafileResult::Damaged;

    if (!placeable) {
        // No stated size: the player's estimate at screen resolution.
        unsigned int w = 0, h = 0;
        if (wmf.displaySize(api.api, &w, &h, kScreenDpi, kScreenDpi) != wmf_E_None) return MetafileResult::Damaged;
        if (w == 0 || h == 0 || w > 1000000 || h > 1000000) return MetafileResult::Damaged;
        out.width = int(w);
        out.height = int(h);
        if (double(out.width) * out.height > double(limits.maxPixels)) return MetafileResult::TooLarge;
    }
    if (out.width <= 0 || out.height <= 0) return MetafileResult::Damaged;

    // A placeable file states its frame; the drawing's own extent (what the
    // scan measures, grown by half a pen) would stretch a picture that leaves
    // margins, so the frame is mapped the way the player maps coordinates.
    if (placeable) {
        if (const auto frame = PlaceableFrameInDeviceUnits(data, bytes, headerAt)) bbox = *frame;
    }

    wmfStream stream{&sink, SinkPuts, SinkReset};
    wmf_svg_t* device = WMF_SVG_GetData(api.api);
    static char description[] = "picture";
    device->out = &stream;
    device->Description = description;
    device->bbox = bbox;
    device->width = unsigned(out.width);
    device->height = unsigned(out.height);
    device->flags |= WMF_SVG_INLINE_IMAGES;

    const wmf_error_t played = wmf.play(api.api, 0, &bbox);
    device->out = nullptr;
    if (played != wmf_E_None || sink.overflow || sink.text.empty()) return MetafileResult::Damaged;
    // The SVG layer turns the transparent background mode (which concerns
    // only hatch and text backgrounds) into half-transparent fills.
    static constexpr std::string_view kHalf = "fill-opacity:0.5;";
    for (std::size_t at = sink.text.find(kHalf); at != std::string::npos; at = sink.text.find(kHalf, at))
        sink.text.replace(at, kHalf.size(), "fill-opacity:1.0;");
    out.svg.swap(sink.text);
    return MetafileResult::Ok;
}
