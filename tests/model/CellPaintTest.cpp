#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DrawnLevel.h"
#include "model/CellPaint.h"
#include "model/Level.h"

namespace {

using cell_paint::Cell;
using cell_paint::RowEdit;
using Cells = std::vector<Cell>;
using Grid = std::array<Cells, Level::kRows>;

Grid CellsOf(const Level& level) {
    Grid g;
    for (int r = 0; r < Level::kRows; ++r) g[std::size_t(r)] = cell_paint::RowCells(level, r);
    return g;
}

// The cells a plain array holds after the same edit.
void Apply(Grid& g, const RowEdit& e, Cell blank) {
    Cells& row = g[std::size_t(e.row)];
    if (e.column > row.size()) row.resize(e.column, blank);
    const std::size_t end = std::min(row.size(), e.column + e.replace);
    row.erase(row.begin() + std::ptrdiff_t(e.column), row.begin() + std::ptrdiff_t(end));
    row.insert(row.begin() + std::ptrdiff_t(e.column), e.cells.begin(), e.cells.end());
}

Cell C(int sprite, int attr = 0x38) { return Cell{std::uint8_t(sprite), std::uint8_t(attr)}; }

// A document of a few ribbons of different widths, some shown by several
// rows and by blocks, with one empty ribbon, a dangling element and an
// unused ribbon.
DocumentData StartDocument(std::mt19937& rng) {
    DocumentData d;
    d.spriteRows.Write()[3][0] = 0x81;  // sprites other than 3 stay empty
    const int ribbons = 6 + int(rng() % 10);
    d.ribbons.Write().resize(std::size_t(ribbons));
    for (int i = 1; i < ribbons; ++i)
        for (int k = 0, n = 1 + int(rng() % 6); k < n; ++k)
            d.ribbons.Write()[std::size_t(i)].AppendSprite(std::uint8_t(rng() % 6), std::uint8_t(rng() % 3 ? 0x38 : 0x47));
    for (auto& row : d.rows.Write())
        for (int k = 0, n = int(rng() % 8); k < n; ++k) row.push_back(std::uint8_t(rng() % std::size_t(ribbons)));
    d.rows.Write()[7].push_back(std::uint8_t(ribbons + 2));  // names no ribbon, and must go on showing nothing
    d.blocks.Write().resize(2);
    d.blocks.Write()[0].ribbons = {1, 2};
    d.blocks.Write()[1].ribbons = {std::uint16_t(ribbons - 1)};
    d.cursorRow = 3;
    return d;
}

RowEdit RandomEdit(std::mt19937& rng, int row) {
    RowEdit e;
    e.row = row;
    e.column = rng() % 60;
    const std::size_t n = 1 + rng() % 12;
    e.replace = rng() % 8 == 0 ? rng() % 4 : n;  // mostly overwrites, sometimes inserts or shorter stretches
    const bool tiled = rng() % 2 == 0;
    for (std::size_t k = 0; k < n; ++k)
        e.cells.push_back(tiled ? C(int((e.column + k) % 2), 0x38 + int(rng() % 2)) : C(int(rng() % 6), int(rng() % 4)));
    return e;
}

}  // namespace

// Random edits against a plain array of cells: after each, the level shows
// exactly the array, blocks show what they showed, the files give the same
// cells back, and the pictures are what a fresh drawing gives.
TEST(CellPaint, RandomEditsMatchAPlainArray) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        DrawnLevel level(StartDocument(rng));
        Grid expected = CellsOf(level);
        const std::vector<Block> blocks = level.blockSet.blocks;
        std::vector<Cells> blockCells;
        const auto shownByBlocks = [&] {
            std::vector<Cells> out;
            for (const Block& b : level.blockSet.blocks)
                for (std::uint16_t r : b.ribbons) out.push_back(level.ribbonSet.ribbons[r].sprites);
            return out;
        };
        blockCells = shownByBlocks();
        int painted = 0;
        for (int step = 0; step < 40; ++step) {
            std::vector<RowEdit> edits;
            const int top = int(rng() % Level::kRows);
            const int height = 1 + int(rng() % 4);
            const RowEdit first = RandomEdit(rng, top);
            for (int r = top; r < std::min(Level::kRows, top + height); ++r) {
                RowEdit e = first;
                e.row = r;
                if (rng() % 3 == 0) e.cells[rng() % e.cells.size()] = C(int(rng() % 6));
                edits.push_back(e);
            }
            const Cell blank = cell_paint::BlankCell(level);
            const DocumentData before = level.Data();
            cell_paint::PaintReport report;
            const Status st = cell_paint::Paint(level, edits, {}, &report);
            if (!st) {
                // Only running out of numbers refuses these edits, and then nothing changed.
                EXPECT_NE(st.message().find("номеров"), std::string::npos) << st.message();
                EXPECT_EQ(DocumentDifference(level.Data(), before), "");
                continue;
            }
            ++painted;
            for (const RowEdit& e : edits) Apply(expected, e, blank);
            ASSERT_EQ(CellsOf(level), expected) << "step " << step;
            EXPECT_EQ(level.blockSet.blocks, blocks);
            EXPECT_EQ(shownByBlocks(), blockCells);
            for (const auto& row : level.rows)
                for (std::uint8_t e : row) EXPECT_NE(e, 255);
            EXPECT_LE(level.ribbonSet.Count(), 255u);
        }
        EXPECT_GT(painted, 30);
        std::string set;
        ASSERT_TRUE(level.SaveSetToBytes(set));
        Level reloaded;
        ASSERT_TRUE(reloaded.LoadSetFromBytes(set));
        const Status loaded = reloaded.LoadFromBytes(level.SaveToBytes(), OddFile::kAccept);
        ASSERT_TRUE(loaded) << loaded.message();
        EXPECT_EQ(CellsOf(reloaded), expected);

        const TBitmap& drawn = level.pictures.level.bitmap;
        DrawnLevel fresh(level.Data());
        ASSERT_EQ(drawn.Width(), fresh.pictures.level.bitmap.Width());
        for (int y = 0; y < drawn.Height(); ++y)
            ASSERT_EQ(std::memcmp(drawn.ScanLine(y), fresh.pictures.level.bitmap.ScanLine(y), std::size_t(drawn.Width()) * sizeof(TColor)), 0)
                << "line " << y;
    }
}

TEST(CellPaint, RepeatedTilesShareRibbons) {
    Level level;
    // A row of one 2-cell tile over two screens, and the same again in the
    // next row: one ribbon, shown 32 times in each.
    Cells tiles;
    for (int k = 0; k < 64; ++k) tiles.push_back(C(k % 2 + 1, 0x45));
    ASSERT_TRUE(cell_paint::Paint(level, {{0, 0, 0, tiles}, {1, 0, 0, tiles}}));
    EXPECT_EQ(level.ribbonSet.Count(), 1u);
    EXPECT_EQ(level.rows[0], std::vector<std::uint8_t>(32, 0));
    // Painting what is there adds nothing, and neither does painting the
    // tile again further on, at an odd column or past the row's end.
    ASSERT_TRUE(cell_paint::Paint(level, {{0, 10, 2, {C(1, 0x45), C(2, 0x45)}}}));
    ASSERT_TRUE(cell_paint::Paint(level, {{1, 70, 2, {C(1, 0x45), C(2, 0x45)}}}));
    EXPECT_EQ(level.rows[1].back(), 0);
    // The gap before it is blank cells, a piece of two that repeats: one ribbon.
    EXPECT_EQ(level.ribbonSet.Count(), 2u);
    const Cell blank = cell_paint::BlankCell(level);
    ASSERT_TRUE(cell_paint::Paint(level, {{2, 3, 0, {C(1, 0x45), C(2, 0x45)}}}));
    EXPECT_EQ(cell_paint::RowCells(level, 2), (Cells{blank, blank, blank, C(1, 0x45), C(2, 0x45)}));
    EXPECT_EQ(level.ribbonSet.Count(), 3u);
}

TEST(CellPaint, UniqueCellsStayInFewRibbons) {
    Level level;
    Cells picture;
    std::vector<RowEdit> screen;
    for (int r = 0; r < Level::kRows; ++r) {
        Cells row;
        for (int k = 0; k < 32; ++k) row.push_back(C(k, r));  // no two rows share a piece
        screen.push_back({r, 0, 0, row});
    }
    ASSERT_TRUE(cell_paint::Paint(level, screen));
    EXPECT_EQ(level.ribbonSet.Count(), 24u);
    // The same screen again, at the end of the level: no new ribbon.
    for (RowEdit& e : screen) e.column = 32;
    ASSERT_TRUE(cell_paint::Paint(level, screen));
    EXPECT_EQ(level.ribbonSet.Count(), 24u);
}

// The cutting looks at the edited stretch and the ribbons, never at how long
// the level is: the same edits in the last screen of 256 screens built of
// one room and in a level of that room alone give the same ribbons and the
// same elements where they land.
TEST(CellPaint, AnEditCutsTheSameInALongLevelAsInAShortOne) {
    std::vector<RowEdit> room;
    for (int r = 0; r < Level::kRows; ++r) {
        Cells row;
        for (int k = 0; k < 32; ++k) row.push_back(C((r / 2 * 7 + k / 2) % 12 * 2 + k % 2, 0x38 + r % 3));
        room.push_back({r, 0, 0, row});
    }
    Level shortLevel, longLevel;
    ASSERT_TRUE(cell_paint::Paint(shortLevel, room));
    for (int screen = 0; screen < 256; ++screen) {
        for (RowEdit& e : room) e.column = std::size_t(screen) * 32;
        ASSERT_TRUE(cell_paint::Paint(longLevel, room));
    }
    ASSERT_EQ(longLevel.ribbonSet.ribbons, shortLevel.ribbonSet.ribbons);
    const std::size_t last = 255 * 32;
    const std::vector<std::vector<RowEdit>> edits = {
        {{3, 5, 1, {C(40)}}},
        {{0, 2, 3, {C(41), C(42), C(41)}}, {1, 2, 3, {C(41), C(42), C(41)}}},
        {{7, 0, 32, Cells(32, C(43, 0x47))}, {8, 0, 32, Cells(32, C(43, 0x47))}, {9, 16, 16, Cells(16, C(44))}},
        {{23, 31, 1, {C(3, 0x38)}}},
    };
    for (std::size_t k = 0; k < edits.size(); ++k) {
        SCOPED_TRACE("edit " + std::to_string(k));
        std::vector<RowEdit> far = edits[k];
        for (RowEdit& e : far) e.column += last;
        ASSERT_TRUE(cell_paint::Paint(shortLevel, edits[k]));
        ASSERT_TRUE(cell_paint::Paint(longLevel, far));
        ASSERT_EQ(longLevel.ribbonSet.ribbons, shortLevel.ribbonSet.ribbons);
        for (int r = 0; r < Level::kRows; ++r) {
            const auto& s = shortLevel.rows[std::size_t(r)];
            const auto& l = longLevel.rows[std::size_t(r)];
            ASSERT_GE(l.size(), s.size());
            EXPECT_TRUE(std::equal(s.begin(), s.end(), l.end() - std::ptrdiff_t(s.size()))) << "row " << r;
        }
    }
}

TEST(CellPaint, SharedRibbonsAreCopiedAndSoleOnesRewritten) {
    Level level;
    Ribbon shared;
    for (int k = 0; k < 4; ++k) shared.AppendSprite(std::uint8_t(k), 0x38);
    level.ribbonSet.ReplaceRibbons({shared});
    level.rows[0] = {0};
    level.rows[1] = {0};
    level.blockSet.blocks = {Block{{0}, "b", 0}};
    // Ribbon 0 is shown by two rows and a block: painting row 0 leaves it alone.
    ASSERT_TRUE(cell_paint::Paint(level, {{0, 1, 1, {C(9)}}}));
    EXPECT_EQ(level.ribbonSet.ribbons[0], shared);
    EXPECT_EQ(cell_paint::RowCells(level, 1), shared.sprites);
    ASSERT_EQ(level.ribbonSet.Count(), 2u);
    EXPECT_EQ(level.rows[0], std::vector<std::uint8_t>{1});
    // Ribbon 1 is row 0's alone: painting there again rewrites it in place
    // instead of taking a new number, however often.
    for (int k = 0; k < 300; ++k) ASSERT_TRUE(cell_paint::Paint(level, {{0, std::size_t(k % 4), 1, {C(10 + k % 100)}}}));
    EXPECT_EQ(level.ribbonSet.Count(), 2u);
    EXPECT_EQ(level.ribbonSet.ribbons[0], shared);
}

TEST(CellPaint, RefusalsChangeNothing) {
    DrawnLevel level;
    // 250 ribbons, each shown once by row 0: 5 numbers left.
    std::vector<Ribbon> ribbons(250);
    for (std::size_t i = 0; i < ribbons.size(); ++i) ribbons[i].AppendSprite(std::uint8_t(i), 0x38);
    level.ribbonSet.ReplaceRibbons(ribbons);
    for (int i = 0; i < 250; ++i) level.rows[0].push_back(std::uint8_t(i));
    const DocumentData before = level.Data();
    std::vector<RowEdit> tooMany;
    for (int r = 1; r < 8; ++r) tooMany.push_back({r, 0, 0, {C(r, r)}});
    const struct {
        std::vector<RowEdit> edits;
        const char* words;
    } cases[] = {
        {tooMany, "нужно 7 лент новых, а номеров для них осталось 5"},
        {{{1, 0, 0, {C(255)}}}, "спрайт 255"},
        {{{1, 0, 0, {C(1)}}, {1, 4, 0, {C(2)}}}, "дважды"},
        {{{24, 0, 0, {C(1)}}}, "нет строки 24"},
    };
    for (const auto& c : cases) {
        const Status st = cell_paint::Paint(level, c.edits);
        ASSERT_FALSE(st);
        EXPECT_NE(st.message().find(c.words), std::string::npos) << st.message();
        EXPECT_EQ(DocumentDifference(level.Data(), before), "");
    }
    // Five fit; a sixth fits only by taking the place of a ribbon it frees.
    tooMany.resize(5);
    EXPECT_TRUE(cell_paint::Paint(level, tooMany));
    EXPECT_EQ(level.ribbonSet.Count(), 255u);
    EXPECT_FALSE(cell_paint::Paint(level, {{9, 0, 0, {C(77, 1)}}}));
    EXPECT_TRUE(cell_paint::Paint(level, {{0, 0, 1, {C(77, 1)}}}));
    EXPECT_EQ(level.ribbonSet.ribbons[0].sprites, Cells{C(77, 1)});
}
