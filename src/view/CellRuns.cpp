#include "view/CellRuns.h"

#include <cstring>

// The lines of whole cells are most of every full render, and the widest
// stores the processor has are what make them cost little more than a fill.
// Written with vector types, so the default build uses SSE2 and, where the
// processor has it, a second copy uses AVX2; the loader picks one at start.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VANTOREL_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VANTOREL_CLONES
#endif

namespace picture {
namespace {

typedef std::uint32_t Pixels8 __attribute__((vector_size(32)));

// Eight pixels: ink where the row has the column's bit, paper elsewhere.
inline void Put8(TColor* out, Pixels8 row, Pixels8 bits, Pixels8 ink, Pixels8 paper) {
    const Pixels8 set = (Pixels8)((row & bits) != 0);
    const Pixels8 v = (ink & set) | (paper & ~set);
    std::memcpy(out, &v, sizeof v);
}

}  // namespace

VANTOREL_CLONES
void BigCellRun(TColor* out, const SpriteCell* cells, std::size_t n, std::size_t row, TColor bg) {
    // Column x of a big cell shows bit 7 - x / 3.
    const Pixels8 b0 = {0x80, 0x80, 0x80, 0x40, 0x40, 0x40, 0x20, 0x20};
    const Pixels8 b1 = {0x20, 0x10, 0x10, 0x10, 0x08, 0x08, 0x08, 0x04};
    const Pixels8 b2 = {0x04, 0x04, 0x02, 0x02, 0x02, 0x01, 0x01, 0x01};
    for (std::size_t j = 0; j < n; ++j, out += geometry::kBigCell) {
        const SpriteCell& c = cells[j];
        const Pixels8 r = Pixels8{} + std::uint32_t(c.rows[row]);
        const Pixels8 ink = Pixels8{} + c.ink, paper = Pixels8{} + c.paper;
        static_assert(geometry::kGap == 2 && geometry::kBigSprite == 24);
        out[0] = bg;
        out[1] = bg;
        Put8(out + 2, r, b0, ink, paper);
        Put8(out + 10, r, b1, ink, paper);
        Put8(out + 18, r, b2, ink, paper);
    }
}

VANTOREL_CLONES
void SmallCellRun(TColor* out, const SpriteCell* cells, std::size_t n, std::size_t row, TColor bg) {
    // Column x (0..14) of a small cell shows bit 7 - x * 8 / 15; column 15
    // is the background and takes no bit.
    const Pixels8 b0 = {0x80, 0x80, 0x40, 0x40, 0x20, 0x20, 0x10, 0x10};
    const Pixels8 b1 = {0x08, 0x08, 0x04, 0x04, 0x02, 0x02, 0x01, 0x00};
    for (std::size_t j = 0; j < n; ++j, out += geometry::kSmallCell) {
        const SpriteCell& c = cells[j];
        const Pixels8 r = Pixels8{} + std::uint32_t(c.rows[row]);
        const Pixels8 ink = Pixels8{} + c.ink, paper = Pixels8{} + c.paper;
        Put8(out, r, b0, ink, paper);
        Put8(out + 8, r, b1, ink, paper);
        out[SpriteCell::kSmall] = bg;
    }
}

}  // namespace picture
