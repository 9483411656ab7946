/*
 * Builds the memory image of the level viewer with a document beside it. BuildViewer copies the
 * ready Z80 program, appends sprites, ribbons, rows and two index tables, and patches their
 * addresses and counts into fixed slots in the program; Memory48 lays the result into a picture of
 * the 48K RAM. The total is checked before anything is assembled, because the addresses patched in
 * are only 16 bits wide.
 */
#include "spectrum/Viewer.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/ExportBytes.h"
#include "model/Level.h"
#include "z80/viewer.h"

namespace spectrum {

namespace {

std::uint16_t Word(std::span<const std::uint8_t> b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }

// Overwrites a slot that must already exist, low byte first, keeping only the low 16 bits of v.
void PutWord(std::vector<std::uint8_t>& b, std::size_t at, std::size_t v) {
    b[at] = std::uint8_t(v & 0xFF);
    b[at + 1] = std::uint8_t((v >> 8) & 0xFF);
}

void AppendWord(std::vector<std::uint8_t>& b, std::size_t v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t((v >> 8) & 0xFF));
}

// Ribbons 0..n-1 cover every ribbon a row names that exists.
std::size_t RibbonsNamed(const Level& level) {
    // One more than the highest valid index: rows naming 2 and 7 with five ribbons give 3. Unused
    // lower ribbons are counted too, since rows name ribbons by position.
    std::size_t n = 0;
    for (const auto& row : level.rows)
        for (std::uint8_t e : row)
            if (e < level.ribbonSet.ribbons.size()) n = std::max<std::size_t>(n, std::size_t(e) + 1);
    return n;
}

}  // namespace

Status BuildViewer(const Level& level, std::size_t column, ViewerImage& out) {
    const std::span<const std::uint8_t> program = z80::viewer;
    const std::size_t origin = Word(program, viewer::kOrigin);
    const std::size_t workFixed = Word(program, viewer::kWorkFixed);
    const std::size_t workLimit = Word(program, viewer::kWorkLimit);
    const std::size_t spriteCode = program[viewer::kSpriteCode];

    const std::vector<std::uint8_t> sprites = exportbytes::Sprites(level.ribbonSet.spriteSet);
    const std::size_t spriteCount = sprites.size() / 8;
    const std::size_t ribbonCount = RibbonsNamed(level);
    std::array<std::size_t, Level::kRows> pairs{};
    std::array<std::size_t, Level::kRows> rowOffset{};
    const std::vector<std::uint8_t> rows = exportbytes::LevelRows(level, &pairs, &rowOffset);

    // Size everything before building, so that nothing wraps 16 bits.
    std::vector<std::size_t> ribbonOffset;
    const std::vector<std::uint8_t> ribbons = exportbytes::Ribbons(level.ribbonSet, ribbonCount, &ribbonOffset);
    const std::size_t dataBytes = sprites.size() + ribbons.size() + rows.size() + ribbonCount * 4 + Level::kRows * 4;
    // Must match the layout built below: each ribbon and row entry takes two words, 4 bytes. The
    // viewer's working tables follow the data and are counted here, though they are not stored in
    // the code. An end equal to workLimit still fits.
    const std::size_t workEnd = origin + program.size() + dataBytes + workFixed + spriteCode * (spriteCount + 1);
    if (workEnd > workLimit)
        return Status::Fail(Text(VT_TEXT("Viewer",
                                         "Документ не помещается в 48K рядом с программой просмотра (лишних "
                                         "байтов: %1)"),
                                 workEnd - workLimit));

    std::vector<std::uint8_t> code(program.begin(), program.end());
    code.reserve(program.size() + dataBytes);
    // The address the next appended byte will have once loaded, so each address slot is filled
    // just before its data goes in.
    auto here = [&] { return origin + code.size(); };

    PutWord(code, viewer::kSprites, here());
    PutWord(code, viewer::kSpriteCount, spriteCount);
    code.insert(code.end(), sprites.begin(), sprites.end());

    const std::size_t ribbonBase = here();
    code.insert(code.end(), ribbons.begin(), ribbons.end());
    const std::size_t rowBase = here();
    code.insert(code.end(), rows.begin(), rows.end());

    PutWord(code, viewer::kRibbonTable, here());
    PutWord(code, viewer::kRibbonCount, ribbonCount);
    for (std::size_t i = 0; i < ribbonCount; ++i) {
        // Offsets within the exported bytes become absolute addresses.
        AppendWord(code, ribbonBase + ribbonOffset[i]);
        AppendWord(code, level.ribbonSet.ribbons[i].Size());
    }
    PutWord(code, viewer::kRowTable, here());
    std::size_t widest = 0;
    for (int r = 0; r < Level::kRows; ++r) {
        AppendWord(code, rowBase + rowOffset[std::size_t(r)]);
        AppendWord(code, pairs[std::size_t(r)]);
        widest = std::max(widest, level.RowWidth(r));
    }
    PutWord(code, viewer::kWork, here());
    PutWord(code, viewer::kColumn, std::min<std::size_t>(column, 0xFFFF));
    // P stops when the view's right edge reaches the end of the widest row.
    PutWord(code, viewer::kLast, std::min<std::size_t>(widest > 32 ? widest - 32 : 0, 0xFFFF));

    out.origin = std::uint16_t(origin);
    out.code = std::move(code);
    out.workEnd = std::uint16_t(workEnd);
    return Status::Ok();
}

// Needs an origin of at least 0x4000 and code that ends by 0xFFFF. An origin of 0x8000 puts the
// first byte at index 0x4000.
std::vector<std::uint8_t> Memory48(const ViewerImage& image) {
    std::vector<std::uint8_t> ram(0xC000, 0);
    std::copy(image.code.begin(), image.code.end(), ram.begin() + (image.origin - 0x4000));
    return ram;
}

}  // namespace spectrum
