#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Colors.h"
#include "platform/Status.h"

// A PNG made from pieces of a picture, so that a picture far larger than
// memory can be written from the bands a view draws it in: pieces of rows
// are taken left to right within each row, and the rows in any order (a
// band of whole rows after another, or a band of columns across every row).
// Each row is filtered and compressed as its pieces come, in a deflate
// stream of its own that ends on a byte boundary; the rows' streams are put
// one after another into the file's single zlib stream, which is valid
// deflate because no row refers back past its own start. What is held is the
// compressed rows not yet written out and, while a row is open, its
// compressor (about 64 KB); pixels are never held.
//
// Every pixel becomes `scale` x `scale` pixels. Colour type 2 (RGB) or, for a
// picture with transparency, 6 (RGBA), 8 bits a channel, no interlace.
class BandedPng {
public:
    // Readers built on libpng (Qt, browsers, most viewers) take no row longer
    // than this and no more rows, so no wider or taller picture is written.
    static constexpr long long kMaxSide = 1'000'000;

    // Refused, with the sizes and the limit, before any pixel is drawn.
    static Status CheckSize(long long width, long long height, int scale);

    // CheckSize must have passed.
    BandedPng(int width, int height, int scale, bool alpha);
    ~BandedPng();
    BandedPng(const BandedPng&) = delete;
    BandedPng& operator=(const BandedPng&) = delete;

    // Pixels [x, x + n) of row y (unscaled coordinates); x must be where the
    // row's previous piece ended.
    Status Add(int y, int x, const TColor* pixels, int n);
    // The whole file; fails (saying which) when some row was not given whole.
    Status Finish(std::string& png);

private:
    struct Row;
    Status Open(Row& row);
    Status Deflate(Row& row, const unsigned char* bytes, std::size_t n, bool last);
    // Appends every finished row from nextRow_ on to the file's data.
    void Emit();

    int width_, height_, scale_;
    int channels_;
    std::size_t rowBytes_;  // one scaled row's filtered bytes, its filter byte included
    std::vector<std::unique_ptr<Row>> rows_;
    int nextRow_ = 0;
    std::string idat_;      // the zlib stream so far, after its two header bytes
    std::uint32_t adler_ = 1;
    std::string copyRow_;   // a repeated row: filter "Up" and zeros, compressed
    std::uint32_t copyAdler_ = 1;
    std::vector<unsigned char> scratch_;
    Status failed_ = Status::Ok();  // the repeated row could not be compressed
};
