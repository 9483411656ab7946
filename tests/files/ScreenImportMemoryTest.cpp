// The whole-picture import when memory runs out: every allocation it makes
// fails in turn, and each time the document is exactly as it was.

#include <gtest/gtest.h>

#include "AllocationProbe.h"
#include "FileTestSupport.h"
#include "model/Level.h"
#include "model/ScreenImport.h"
#include "platform/Picture.h"

using namespace filetest;

namespace {

using Rows = std::array<std::uint8_t, 8>;

// 24 rows of three cells: a pattern the set holds, one new to it (one per
// row), and the inverse of another pattern the set holds.
CellGrid SampleGrid(const SpriteSet& set) {
    CellGrid grid;
    grid.columns = 3;
    grid.rows = Level::kRows;
    for (int row = 0; row < grid.rows; ++row) {
        Rows inverse = set.sprites[2].rows;
        for (std::uint8_t& b : inverse) b = std::uint8_t(~b);
        grid.cells.push_back({set.sprites[1].rows, 0x47});
        grid.cells.push_back({Rows{std::uint8_t(row + 1), 0x81, 0, 0, 0, 0, 0, 0x18}, std::uint8_t(row * 9)});
        grid.cells.push_back({inverse, 0x16});
    }
    grid.clashCount = 1;
    grid.firstClashes = {{3, 1}};
    return grid;
}

TEST(OutOfMemory, EveryImportIsAllOrNothing) {
    for (ImportOutput output : {ImportOutput::kSprites, ImportOutput::kRibbons, ImportOutput::kLevel}) {
        SCOPED_TRACE(int(output));
        DrawnLevel level;
        FillSampleDocument(level);
        SpriteSet& set = level.ribbonSet.spriteSet;
        // Free sprites for the new patterns; 255 is empty too but never used.
        for (int i : {10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 255}) {
            set.sprites[std::size_t(i)].rows = {};
            set.Select(i);
        }
        const CellGrid grid = SampleGrid(set);
        const DocState before = Snapshot(level);  // draws the sheet: its cells are redrawn too
        ImportReport report;
        report.columns = -1;
        int failures = 0;
        for (std::size_t k = 0;; ++k) {
            Status st = Status::Ok();
            bool fired = false;
            {
                AllocationFault fault(k);
                st = screen_import::Import(level, grid, {output, true, {}}, report);
                fired = fault.Fired();
            }
            if (!fired) {
                ASSERT_TRUE(st.ok()) << st.message();
                break;
            }
            ++failures;
            ASSERT_FALSE(st.ok()) << "allocation " << k << " failed, yet the import reported success";
            EXPECT_NE(st.message().find("не хватает памяти"), std::string::npos) << st.message();
            ASSERT_EQ(Diff(before, Snapshot(level)), "") << "allocation " << k;
            ASSERT_EQ(report.columns, -1) << "a failed import leaves the report alone";
        }
        EXPECT_GT(failures, 10);
        // And the import that went through is the whole import.
        EXPECT_EQ(report.newSprites, 24u);
        EXPECT_TRUE(set.sprites[255].IsEmpty());
        // The level also gets blanks of 3 and 6 cells for the rows shorter than
        // row 0; the 24 free sprites all go to the picture, so the blanks draw
        // one of its sprites in attribute 0 (black on black).
        EXPECT_EQ(level.ribbonSet.Count(),
                  output == ImportOutput::kSprites ? 4u : output == ImportOutput::kRibbons ? 28u : 30u);
        EXPECT_EQ(level.rows[5].size(), output == ImportOutput::kLevel ? 5u : 3u);
        if (output == ImportOutput::kLevel) {
            for (const RibSprite& e : level.ribbonSet.ribbons[28].sprites) EXPECT_EQ(e.attribute, 0);
        }
    }
}

// Cutting a screen or a picture into cells: words when memory runs out,
// never an exception, and the grid it was given left alone.
TEST(OutOfMemory, CuttingIntoCellsSaysSo) {
    std::string scr(6912, '\0');
    for (std::size_t i = 0; i < scr.size(); ++i) scr[i] = char(i * 37);
    TBitmap picture(24, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) picture.Canvas().SetPixel(x, y, MakeColor(x * 10, y * 15, (x ^ y) * 9));
    TempDir dir;
    const std::string file = dir.File("room.scr");
    WriteAll(file, scr);
    const struct {
        const char* name;
        std::function<Status(CellGrid&)> cut;
    } cases[] = {
        {"screen bytes", [&](CellGrid& g) { return screen_import::CellsFromData(scr, true, g, "room.scr"); }},
        {"screen file", [&](CellGrid& g) { return screen_import::CellsFromFile(file, g); }},
        {"picture", [&](CellGrid& g) { return screen_import::CellsFromPicture(picture, g); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t k = 0;; ++k) {
            CellGrid grid;
            grid.columns = 7;
            Status st = Status::Ok();
            bool fired = false;
            {
                AllocationFault fault(k);
                st = c.cut(grid);
                fired = fault.Fired();
            }
            if (!fired) {
                ASSERT_TRUE(st.ok()) << st.message();
                EXPECT_GT(grid.cells.size(), 0u);
                break;
            }
            ASSERT_FALSE(st.ok()) << "allocation " << k;
            EXPECT_NE(st.message().find("не хватает памяти"), std::string::npos) << st.message();
            EXPECT_EQ(grid.columns, 7) << "allocation " << k;
        }
    }
}

}  // namespace
