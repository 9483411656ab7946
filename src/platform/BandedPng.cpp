#include "platform/BandedPng.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

// Bytes of the zlib stream gathered before they go out as one IDAT chunk.
constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

// Each row's compressor: a window of 8 KB and a small hash table keep it
// near 64 KB, so that a band of columns across a few hundred rows (every
// row's compressor open at once) costs tens of megabytes, not hundreds.
constexpr int kWindowBits = 13;
constexpr int kMemLevel = 6;
constexpr int kLevel = 1;  // the pictures are mostly runs: more effort gains little and costs twice the time

void PutBig32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((v >> shift) & 0xFF));
}

void PutChunk(std::string& png, const char type[4], const char* data, std::size_t n) {
    PutBig32(png, std::uint32_t(n));
    const std::size_t start = png.size();
    png.append(type, 4);
    png.append(data, n);
    const auto* typed = reinterpret_cast<const Bytef*>(png.data() + start);
    // crc32 takes lengths of at most 4 GB; a chunk is far smaller.
    PutBig32(png, std::uint32_t(crc32(crc32(0, nullptr, 0), typed, uInt(4 + n))));
}

std::string Size(long long w, long long h) { return std::to_string(w) + " × " + std::to_string(h); }

}  // namespace

struct BandedPng::Row {
    z_stream z{};
    bool open = false;
    bool done = false;
    int filled = 0;  // pixels given so far (unscaled)
    std::string out;
    std::uint32_t adler = 1;
    unsigned char left[4]{};  // the last pixel's bytes, for the Sub filter
};

Status BandedPng::CheckSize(long long width, long long height, int scale) {
    if (scale < 1 || scale > 16)
        return Status::Fail(VT_TEXT("BandedPng", "Увеличение картинки должно быть от 1 до 16"));
    const long long w = width * scale, h = height * scale;
    if (w <= 0 || h <= 0) return Status::Fail(VT_TEXT("BandedPng", "Картинка пуста: в ней нет ни одной точки"));
    if (w > kMaxSide || h > kMaxSide)
        return Status::Fail(scale > 1
                                ? Text(VT_TEXT("BandedPng",
                                               "Картинка %1 точек не записана: программы, читающие PNG, не берут "
                                               "картинок больше %2 точек в ширину или в высоту; возьмите увеличение "
                                               "меньше"),
                                       Size(w, h), kMaxSide)
                                : Text(VT_TEXT("BandedPng",
                                               "Картинка %1 точек не записана: программы, читающие PNG, не берут "
                                               "картинок больше %2 точек в ширину или в высоту"),
                                       Size(w, h), kMaxSide));
    return Status::Ok();
}

BandedPng::BandedPng(int width, int height, int scale, bool alpha)
    : width_(width), height_(height), scale_(scale), channels_(alpha ? 4 : 3),
      rowBytes_(1 + std::size_t(width) * std::size_t(scale) * std::size_t(alpha ? 4 : 3)) {
    rows_.resize(std::size_t(height));
    idat_ = "\x78\x9C";  // deflate, 32 KB window at most, default level
    if (scale_ > 1) {
        // Rows 2..scale of each pixel row repeat the first: filter "Up", all
        // zeros, the same compressed bytes every time.
        Row copy;
        std::vector<unsigned char> zeros(std::min<std::size_t>(rowBytes_, std::size_t(1) << 16), 0);
        zeros[0] = 2;
        Status st = Open(copy);
        for (std::size_t left = rowBytes_; st && left > 0;) {
            const std::size_t n = std::min(left, zeros.size());
            left -= n;
            st = Deflate(copy, zeros.data(), n, left == 0);
            zeros[0] = 0;
        }
        if (copy.open) deflateEnd(&copy.z);
        copyRow_ = std::move(copy.out);
        copyAdler_ = copy.adler;
        if (!st) failed_ = st;
    }
}

BandedPng::~BandedPng() {
    for (auto& row : rows_)
        if (row && row->open) deflateEnd(&row->z);
}

Status BandedPng::Open(Row& row) {
    if (deflateInit2(&row.z, kLevel, Z_DEFLATED, -kWindowBits, kMemLevel, Z_FILTERED) != Z_OK)
        return Status::Fail(VT_TEXT("BandedPng", "Не хватило памяти, чтобы сжать картинку"));
    row.open = true;
    return Status::Ok();
}

Status BandedPng::Deflate(Row& row, const unsigned char* bytes, std::size_t n, bool last) {
    row.adler = std::uint32_t(adler32(row.adler, bytes, uInt(n)));
    row.z.next_in = const_cast<Bytef*>(bytes);
    row.z.avail_in = uInt(n);
    const int flush = last ? Z_SYNC_FLUSH : Z_NO_FLUSH;
    unsigned char buffer[16384];
    do {
        row.z.next_out = buffer;
        row.z.avail_out = sizeof buffer;
        const int rc = deflate(&row.z, flush);
        if (rc == Z_STREAM_ERROR) return Status::Fail(VT_TEXT("BandedPng", "Не удалось сжать картинку"));
        row.out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - row.z.avail_out);
    } while (row.z.avail_out == 0 || row.z.avail_in > 0);
    if (last) {
        deflateEnd(&row.z);
        row.open = false;
        row.done = true;
    }
    return Status::Ok();
}

Status BandedPng::Add(int y, int x, const TColor* pixels, int n) {
    if (!failed_) return failed_;
    if (y < 0 || y >= height_ || n <= 0 || x < 0 || n > width_ - x)
        return Status::Fail(VT_TEXT("BandedPng", "Кусок картинки вне её границ"));
    auto& slot = rows_[std::size_t(y)];
    if (!slot) {
        if (y < nextRow_) return Status::Fail(Text(VT_TEXT("BandedPng", "Строка %1 картинки дана дважды"), y));
        slot = std::make_unique<Row>();
    }
    Row& row = *slot;
    if (row.done || x != row.filled)
        return Status::Fail(Text(VT_TEXT("BandedPng", "Куски строки %1 картинки даны не по порядку"), y));
    if (!row.open) {
        if (Status st = Open(row); !st) return st;
        const unsigned char sub = 1;  // each byte less the same byte of the pixel to its left
        if (Status st = Deflate(row, &sub, 1, false); !st) return st;
    }
    const std::size_t bpp = std::size_t(channels_);
    scratch_.resize(std::size_t(n) * std::size_t(scale_) * bpp);
    unsigned char* out = scratch_.data();
    unsigned char* left = row.left;
    if (scale_ == 1 && bpp == 3) {
        // The common case, a byte at a time without the copies' bookkeeping.
        unsigned char r = left[0], g = left[1], b = left[2];
        for (int i = 0; i < n; ++i) {
            const TColor c = pixels[i];
            const auto nr = static_cast<unsigned char>(c >> 16), ng = static_cast<unsigned char>(c >> 8),
                       nb = static_cast<unsigned char>(c);
            out[0] = static_cast<unsigned char>(nr - r);
            out[1] = static_cast<unsigned char>(ng - g);
            out[2] = static_cast<unsigned char>(nb - b);
            out += 3;
            r = nr, g = ng, b = nb;
        }
        left[0] = r, left[1] = g, left[2] = b;
    } else {
        for (int i = 0; i < n; ++i) {
            const TColor c = pixels[i];
            const unsigned char px[4] = {static_cast<unsigned char>(RedOf(c)), static_cast<unsigned char>(GreenOf(c)),
                                         static_cast<unsigned char>(BlueOf(c)), static_cast<unsigned char>(AlphaOf(c))};
            for (std::size_t k = 0; k < bpp; ++k) *out++ = static_cast<unsigned char>(px[k] - left[k]);
            // The pixel's copies beside it differ from it by nothing.
            const std::size_t copies = std::size_t(scale_ - 1) * bpp;
            std::memset(out, 0, copies);
            out += copies;
            std::memcpy(left, px, bpp);
        }
    }
    row.filled += n;
    if (Status st = Deflate(row, scratch_.data(), scratch_.size(), row.filled == width_); !st) return st;
    if (row.done) Emit();
    return Status::Ok();
}

void BandedPng::Emit() {
    while (nextRow_ < height_ && rows_[std::size_t(nextRow_)] && rows_[std::size_t(nextRow_)]->done) {
        Row& row = *rows_[std::size_t(nextRow_)];
        idat_ += row.out;
        adler_ = std::uint32_t(adler32_combine(adler_, row.adler, z_off_t(rowBytes_)));
        for (int k = 1; k < scale_; ++k) {
            idat_ += copyRow_;
            adler_ = std::uint32_t(adler32_combine(adler_, copyAdler_, z_off_t(rowBytes_)));
        }
        rows_[std::size_t(nextRow_)].reset();
        ++nextRow_;
    }
}

Status BandedPng::Finish(std::string& png) {
    if (!failed_) return failed_;
    if (nextRow_ < height_)
        return Status::Fail(Text(VT_TEXT("BandedPng", "Картинка не дорисована: строка %1 дана не вся"), nextRow_));
    // The last block: empty, fixed codes, marked final; then the check of
    // every row's bytes.
    idat_ += std::string("\x03\x00", 2);
    PutBig32(idat_, adler_);
    std::string out = "\x89PNG\r\n\x1A\n";
    std::string header;
    PutBig32(header, std::uint32_t(width_ * scale_));
    PutBig32(header, std::uint32_t(height_ * scale_));
    header += char(8);                         // bits per channel
    header += char(channels_ == 4 ? 6 : 2);  // RGBA or RGB
    header += std::string(3, '\0');            // deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    out.reserve(out.size() + idat_.size() + (idat_.size() / kChunkBytes + 2) * 12);
    for (std::size_t at = 0; at < idat_.size(); at += kChunkBytes)
        PutChunk(out, "IDAT", idat_.data() + at, std::min(kChunkBytes, idat_.size() - at));
    std::string().swap(idat_);
    PutChunk(out, "IEND", "", 0);
    png = std::move(out);
    return Status::Ok();
}
