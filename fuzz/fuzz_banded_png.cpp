// The banded PNG writer: any small picture, given in any of the orders the
// tool gives pieces in (whole rows top to bottom, bands of columns across
// every row, rows of a band bottom to top), at any scale, with or without
// transparency, becomes a PNG whose chunks check and whose zlib stream
// inflates to exactly the picture's rows, every pixel enlarged; pieces given
// out of order are refused with words and break nothing.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/BandedPng.h"

namespace {

std::uint32_t Big32(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint32_t(std::uint8_t(s[at + 3]));
}

// The PNG's filtered rows inflated and unfiltered, as 0xAARRGGBB.
std::vector<std::uint32_t> Decode(const std::string& png, int& w, int& h) {
    FUZZ_CHECK(png.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0);
    std::string idat;
    int channels = 0;
    bool ended = false;
    std::size_t at = 8;
    while (!ended) {
        FUZZ_CHECK(at + 12 <= png.size());
        const std::size_t n = Big32(png, at);
        FUZZ_CHECK(at + 12 + n <= png.size());
        const std::string type = png.substr(at + 4, 4);
        FUZZ_CHECK(crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), uInt(4 + n)) == Big32(png, at + 8 + n));
        if (type == "IHDR") {
            w = int(Big32(png, at + 8));
            h = int(Big32(png, at + 12));
            FUZZ_CHECK(png[at + 16] == 8);
            channels = png[at + 17] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            idat.append(png, at + 8, n);
        }
        ended = type == "IEND";
        at += 12 + n;
    }
    FUZZ_CHECK(at == png.size() && channels != 0);
    const std::size_t stride = 1 + std::size_t(w) * std::size_t(channels);
    std::string raw(stride * std::size_t(h) + 1, '\0');
    uLongf got = uLongf(raw.size());
    FUZZ_CHECK(uncompress(reinterpret_cast<Bytef*>(raw.data()), &got, reinterpret_cast<const Bytef*>(idat.data()),
                          uLong(idat.size())) == Z_OK);
    FUZZ_CHECK(got == stride * std::size_t(h));
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> prev(stride, 0), cur(stride);
    for (int y = 0; y < h; ++y) {
        for (std::size_t i = 0; i < stride; ++i) cur[i] = std::uint8_t(raw[std::size_t(y) * stride + i]);
        const std::size_t bpp = std::size_t(channels);
        for (std::size_t i = 1; i < stride; ++i) {
            const int a = i > bpp ? cur[i - bpp] : 0, b = prev[i];
            FUZZ_CHECK(cur[0] <= 2);  // the writer uses None, Sub and Up only
            cur[i] = std::uint8_t(cur[i] + (cur[0] == 1 ? a : cur[0] == 2 ? b : 0));
        }
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &cur[1 + std::size_t(x) * bpp];
            pixels.push_back(std::uint32_t(channels == 4 ? p[3] : 0xFF) << 24 | std::uint32_t(p[0]) << 16 |
                             std::uint32_t(p[1]) << 8 | p[2]);
        }
        std::swap(prev, cur);
    }
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    const int w = 1 + data[0] % 48, h = 1 + data[1] % 40, scale = 1 + data[2] % 4;
    const bool alpha = data[3] & 1, wrongOrder = data[3] & 2;
    const int mode = data[4] % 3;
    const int band = 1 + data[5] % w;
    std::vector<std::uint32_t> picture(std::size_t(w) * std::size_t(h));
    const std::uint8_t* bytes = data + 6;
    const std::size_t count = size - 6;  // the pixels' bytes, repeated over the picture
    for (std::size_t i = 0; i < picture.size(); ++i) {
        std::uint32_t c = 0;
        for (std::size_t k = 0; k < 4; ++k) c = c << 8 | (count ? bytes[(i * 4 + k) % count] : 0);
        picture[i] = alpha ? c : (c | 0xFF000000u);
    }
    const auto row = [&](int y) { return picture.data() + std::size_t(y) * std::size_t(w); };

    FUZZ_CHECK(BandedPng::CheckSize(w, h, scale).ok());
    BandedPng out(w, h, scale, alpha);
    if (wrongOrder && w > 1) {
        // A piece that does not start where its row stands is refused.
        const Status st = out.Add(0, 1, row(0) + 1, 1);
        FUZZ_CHECK(!st.ok() && !st.message().empty());
    }
    if (mode == 0) {
        for (int y = 0; y < h; ++y) FUZZ_CHECK(out.Add(y, 0, row(y), w).ok());
    } else {
        for (int x = 0; x < w; x += band) {
            const int n = std::min(band, w - x);
            for (int i = 0; i < h; ++i) {
                const int y = mode == 1 ? i : h - 1 - i;
                FUZZ_CHECK(out.Add(y, x, row(y) + x, n).ok());
            }
        }
    }
    // A row given twice is refused.
    FUZZ_CHECK(!out.Add(0, 0, row(0), w).ok());
    std::string png;
    FUZZ_CHECK(out.Finish(png).ok());

    int pw = 0, ph = 0;
    const std::vector<std::uint32_t> got = Decode(png, pw, ph);
    FUZZ_CHECK(pw == w * scale && ph == h * scale);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            FUZZ_CHECK(got[std::size_t(y) * std::size_t(pw) + std::size_t(x)] == row(y / scale)[x / scale]);

    // A picture with a row never given is refused.
    if (h > 1) {
        BandedPng part(w, h, scale, alpha);
        FUZZ_CHECK(part.Add(0, 0, row(0), w).ok());
        std::string none;
        FUZZ_CHECK(!part.Finish(none).ok());
    }
    return 0;
}
