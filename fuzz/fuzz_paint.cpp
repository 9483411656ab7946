// Cell painting: random rectangles painted into a random document. After
// each edit the level shows exactly what a plain array of cells holds, the
// blocks name and show what they did, no row names ribbon 255, and a refusal
// leaves the document as it was.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "model/CellPaint.h"
#include "model/Level.h"

namespace {

// Deals out the input front to back, one byte per question. Past the end Next gives 0 without
// moving, so a short input still builds a whole document, its missing choices all zero, and data_
// is not read beyond size_.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

using Cells = std::vector<cell_paint::Cell>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Level level;
    Bytes in(data, size);
    DocumentData d;
    d.spriteRows.Write()[in.Next()][0] = 0x18;
    // At most 39 ribbons, while the rows and blocks below draw numbers from 0 to 47, so some
    // numbers always name nothing. With 10 ribbons, 10 to 47 are such numbers.
    d.ribbons.Write().resize(std::size_t(in.Next() % 40));
    for (Ribbon& r : d.ribbons.Write())
        for (int k = in.Next() % 5; k > 0; --k) r.AppendSprite(in.Next() % 8, in.Next() % 4);
    for (auto& row : d.rows.Write())
        for (int k = in.Next() % 6; k > 0; --k) row.push_back(in.Next() % 48);  // some name no ribbon
    d.blocks.Write().resize(in.Next() % 3);
    for (Block& b : d.blocks.Write())
        for (int k = in.Next() % 4; k > 0; --k) b.ribbons.push_back(in.Next() % 48);
    level.SetData(std::move(d));

    std::array<Cells, Level::kRows> expected;
    // Read from the level once, here. From then on only accepted edits change this model, so a
    // wrong cell left by one edit cannot slip into the expectation for the next.
    for (int r = 0; r < Level::kRows; ++r) expected[std::size_t(r)] = cell_paint::RowCells(level, r);
    const std::vector<Block> blocks = level.blockSet.blocks;
    // Gathers what the blocks show, not the numbers they name. A number without a ribbon counts as
    // empty: if a block names 12 while there are 10 ribbons, and painting then adds a ribbon 12,
    // the block would start to show cells and the comparison with shown would fail.
    const auto blockCells = [&] {
        std::vector<Cells> out;
        for (const Block& b : level.blockSet.blocks)
            for (std::uint16_t r : b.ribbons)
                out.push_back(r < level.ribbonSet.Count() ? level.ribbonSet.ribbons[r].sprites : Cells{});
        return out;
    };
    const std::vector<Cells> shown = blockCells();

    while (!in.Empty()) {
        const int top = in.Next() % Level::kRows;
        const int height = 1 + in.Next() % 6;
        const std::size_t column = in.Next() % 80;
        const std::size_t width = in.Next() % 12;
        // Three remainders in four replace as many cells as they write. The fourth takes another
        // byte for a length of 0 to 5, so the rest of the row may shift.
        const std::size_t replace = in.Next() % 4 == 0 ? in.Next() % 6 : width;
        const std::uint8_t kind = in.Next();
        cell_paint::CutOptions options;
        options.tileWidth = 1 + kind % 4;
        options.longestRun = 1 + in.Next() % 40;
        std::vector<cell_paint::RowEdit> edits;
        // The rectangle is clipped at the last row, giving one edit per row.
        for (int r = top; r < std::min(Level::kRows, top + height); ++r) {
            cell_paint::RowEdit e{r, column, replace, {}};
            // With the high bit set the cells repeat every three columns and cost no input.
            // Otherwise each takes two bytes, in order, since braces evaluate left to right.
            for (std::size_t k = 0; k < width; ++k)
                e.cells.push_back(kind & 0x80 ? cell_paint::Cell{std::uint8_t((column + k) % 3), 0x38}
                                              : cell_paint::Cell{std::uint8_t(in.Next() % 9), std::uint8_t(in.Next() % 3)});
            edits.push_back(std::move(e));
        }
        const cell_paint::Cell blank = cell_paint::BlankCell(level);
        const DocumentData before = level.Data();
        const Status st = cell_paint::Paint(level, edits, options);
        if (!st) {
            FUZZ_CHECK(!st.message().empty());
            FUZZ_CHECK(level.Data() == before);
            continue;
        }
        for (const auto& e : edits) {
            Cells& row = expected[std::size_t(e.row)];
            bool sprite255 = false;
            for (const auto& c : e.cells) sprite255 |= c.spriteIndex == 255;
            FUZZ_CHECK(!sprite255);
            // A column past the end pads the row with blanks: 5 cells and column 8 add three. The
            // end is then clamped, so 10 cells, column 8 and replace 5 erase two.
            if (e.column > row.size()) row.resize(e.column, blank);
            const std::size_t end = std::min(row.size(), e.column + e.replace);
            row.erase(row.begin() + std::ptrdiff_t(e.column), row.begin() + std::ptrdiff_t(end));
            row.insert(row.begin() + std::ptrdiff_t(e.column), e.cells.begin(), e.cells.end());
        }
        // All rows are compared, since an edit must not disturb a row it did not name.
        for (int r = 0; r < Level::kRows; ++r) FUZZ_CHECK(cell_paint::RowCells(level, r) == expected[std::size_t(r)]);
        FUZZ_CHECK(level.blockSet.blocks == blocks);
        FUZZ_CHECK(blockCells() == shown);
        for (const auto& row : level.rows) FUZZ_CHECK(std::find(row.begin(), row.end(), 255) == row.end());
    }
    return 0;
}
