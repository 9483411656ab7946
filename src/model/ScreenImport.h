#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Status.h"

class Level;
struct Ribbon;

// A whole picture or Spectrum screen cut into 8x8 cells and brought into the
// document at once: the cells' patterns become sprites (repeats sharing one),
// and optionally each row of cells becomes a ribbon and each ribbon continues
// its level row.
//
// Colours of a picture, cell by cell:
//  - every pixel takes the nearest Spectrum colour (plain 0/192, bright
//    0/255 per channel; squared RGB distance; a tie goes to plain). A pixel
//    less than half opaque counts as black;
//  - the two colours covering most pixels stay (on a tie black first, then
//    plain before bright, then the lower number); every other pixel takes the nearer
//    of the two, or the one covering more on a tie. A cell that had more
//    than two colours is an attribute clash and is reported;
//  - the cell is bright when its colours are bright; black counts as both.
//    A plain and a bright colour together cannot be shown: the one covering
//    more pixels decides, and the cell counts as a clash too;
//  - the colour covering more pixels is the paper, the other the ink; on a
//    tie the lower colour number (the darker) is the ink. The pattern's set
//    bits are the ink pixels, so it never has more ink than paper;
//  - a cell of one colour has an empty pattern and that colour as paper,
//    with black ink on green, cyan, yellow and white paper and white ink on
//    black, blue, red and magenta paper, so anything later drawn shows.
// A screen's cells keep their pattern and attribute byte (flash included).
struct ImportCell {
    std::array<std::uint8_t, 8> rows{};  // bit 7 leftmost; set = ink
    std::uint8_t attribute = 0;

    friend bool operator==(const ImportCell&, const ImportCell&) = default;
};

struct CellPosition {
    int row = 0;
    int column = 0;
};

struct CellGrid {
    static constexpr std::size_t kClashesListed = 10;

    int columns = 0;
    int rows = 0;
    std::vector<ImportCell> cells;  // row by row
    bool fromScreen = false;        // a .scr: inverse sharing is off by default
    std::size_t clashCount = 0;
    std::vector<CellPosition> firstClashes;  // at most kClashesListed, by row then column

    const ImportCell& At(int row, int column) const { return cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)]; }
};

enum class ImportOutput { kSprites, kRibbons, kLevel };

struct ImportOptions {
    ImportOutput output = ImportOutput::kLevel;
    // A pattern and its inverse share one sprite, the cell drawing it with
    // ink and paper swapped.
    bool shareInverse = true;
    // Where the picture lands in the level: at this column of every row,
    // which must be a ribbon boundary (or the end) in each of them; the rows'
    // ribbons from there on move right. Without it, at the end of the longest
    // row, the shorter rows padded first with one blank ribbon each.
    std::optional<std::size_t> column;
};

struct ImportReport {
    int columns = 0;
    int rows = 0;
    std::size_t newSprites = 0;       // patterns written into free sprites
    std::size_t reusedSprites = 0;    // sprites already in the set that cells use
    std::size_t invertedCells = 0;    // cells drawing their sprite with ink and paper swapped
    std::size_t freeSpritesLeft = 0;
    std::size_t firstNewRibbon = 0;   // valid when ribbonsAdded > 0
    std::size_t ribbonsAdded = 0;
    bool levelExtended = false;
    std::size_t landingColumn = 0;     // the level column of the picture's left edge
    bool landedInside = false;         // at a given column, the rest of each row moved right
    std::size_t paddedRows = 0;        // rows that got a blank ribbon before the picture
    std::size_t blankRibbonsAdded = 0; // new blank ribbons, after the picture's own
    std::size_t blankRibbonsReused = 0;
    std::size_t clashCount = 0;
    std::vector<CellPosition> firstClashes;
};

namespace screen_import {

struct Staged;

// An import that went into the document, kept so that it can come out again
// when what the caller does next runs out of memory (recording the undo
// step). Taking it out puts back exactly the document as it was before.
class PutIn {
public:
    PutIn();
    ~PutIn();
    PutIn(const PutIn&) = delete;
    PutIn& operator=(const PutIn&) = delete;

    // Once, and only while the document is as the import left it. The
    // document is told it was replaced again, so that its pictures show it
    // as it was, as far as memory allows.
    void TakeOut(Level& level) noexcept;

private:
    friend Status Import(Level&, const CellGrid&, const ImportOptions&, ImportReport&, PutIn*);
    std::unique_ptr<Staged> staged_;
};

inline constexpr std::size_t kPlus3HeaderSize = 128;

// Cells of a picture whose sides are whole cells; other sizes are refused
// with the picture's size and the largest whole-cell part of it.
Status CellsFromPicture(const TBitmap& picture, CellGrid& out);
// Cells of a 6912-byte screen, or of a 7040-byte one whose first 128 bytes
// are a +3DOS header.
Status CellsFromScreen(std::string_view bytes, CellGrid& out);
// A file's cells: a name ending in .scr is a screen; any other file is a
// picture, or a screen when the picture loader cannot read it and its size
// is a screen's.
Status CellsFromFile(const std::string& fileName, CellGrid& out);
// The same for bytes already read; `screenName` as for a .scr name.
Status CellsFromData(std::string_view data, bool screenName, CellGrid& out, const std::string& fileName = {});

// Sprites free for new patterns: empty and named by no ribbon element.
std::vector<int> FreeSprites(const Level& level);

// Brings the cells into the document, all or nothing: a refusal (too few
// free sprites, too many ribbons, a picture not one screen high for the
// level, memory running out) says why and changes nothing, the report
// included. Sprite 255 and ribbon 255 are never handed out: the games read
// 255 as the end of a ribbon and of a level row. The document is told it was
// replaced (Level::Replaced) once, for every picture to show the import; when
// memory runs out there, the import comes out again.
// With `putIn`, what went in can be taken out again.
Status Import(Level& level, const CellGrid& grid, const ImportOptions& options, ImportReport& report,
              PutIn* putIn = nullptr);

// Width in cells of the longest level row.
std::size_t LongestRow(const Level& level);
// Whether `column` is where a ribbon starts, or the row ends, in every row.
bool BoundaryInEveryRow(const Level& level, std::size_t column);
// The level cursor's column when every row has a ribbon boundary there:
// where the windows land a picture.
std::optional<std::size_t> CursorLanding(const Level& level);
// Where a picture `columns` cells wide would land, in words for the import
// dialog.
Text LandingText(const Level& level, std::optional<std::size_t> column, int columns);

// A blank ribbon draws as the screen writer's empty cells: each element an
// empty sprite in attribute 0 (black on black).
bool IsBlankRibbon(const Level& level, const Ribbon& ribbon);

// What the import did, in words for a message box; the clashes first.
Text ReportText(const ImportReport& report);

}  // namespace screen_import
