#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Block.h"
#include "model/DocumentData.h"
#include "model/ExportStyle.h"
#include "model/FileShape.h"
#include "model/RibbonSet.h"
#include "platform/Bitmap.h"
#include "platform/Status.h"

// The document: 24 rows of ribbon indices with a cursor and their picture
// (cells of 16), and the ribbon set and block set.
class Level {
public:
    static constexpr int kRows = 24;
    static constexpr int kCell = 16;
    static constexpr int kScreenWidth = 512;  // 32 cells: one Spectrum screen

    Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    void Render();
    // Renders every picture of the document afresh: each ribbon's picture,
    // the ribbons, the current block, the level and the sprite sheet.
    void RenderAll();
    // Whether the document keeps its pictures drawn (the level's, the
    // ribbons' and the block's; the sheet is drawn when first asked for). A
    // program that shows nothing turns them off and spends neither the time
    // nor the memory: the data is the same either way, since drawing never
    // changes it. Turning them on draws them all.
    void ShowPictures(bool shown);
    void SelectAt(std::uint32_t x, std::uint32_t y);
    // After cursorRow or cursorPos were set: redraws the old and the new
    // frame only, however long the level is.
    void CursorMoved();
    void AddRibbon();
    void DeleteRibbon();
    void AddBlock();
    // Why AddRibbon (AddBlock) would change nothing or leave part of the
    // block out; Ok when it can do the whole of it.
    Status CanAddRibbon() const;
    Status CanAddBlock() const;
    // A ribbon inserted into or deleted from the set, with the level rows and
    // the blocks renumbered so that every entry still names the ribbon it
    // named (entries naming a deleted ribbon go with it). Both are refused as
    // a whole, before anything changes, when a renumbered entry could not be
    // stored. InsertRibbon puts an empty ribbon before the current one (the
    // new ribbon's index is the current one's less one afterwards);
    // DeleteCurrentRibbon changes nothing when no ribbon is current.
    Status InsertRibbon();
    Status DeleteCurrentRibbon();
    // The rows' half of those: every element >= index goes up by one (refused
    // as a whole, with nothing changed, when an element would pass 255), or
    // every element equal to index goes and every larger one goes down.
    Status RibbonInserted(std::int32_t index);
    void RibbonDeleted(std::int32_t index);

    // Edits of a ribbon's elements through the ribbon set that also bring
    // the level and block pictures up to date, redrawing only the rows that
    // show the ribbon.
    Status AddSprite();
    void DeleteSprite();
    // After the attribute of element `element` of ribbon `ribbon` was set
    // directly; `blocks`: whether the block picture shows the change.
    void ElementChanged(std::size_t ribbon, std::size_t element, bool blocks = true);
    // After ribbon `ribbon` changed from element `from` on and the ribbon
    // set redrew its own pictures.
    void RibbonChanged(std::size_t ribbon, std::size_t from, bool widthChanged);
    // After sprite `sprite`'s rows were set directly: redraws its cell in the
    // sheet and every cell that shows it in the ribbons' pictures, the block
    // and the level. The sprite's working attribute is left at the last cell
    // drawn, as every partial redraw leaves it.
    void SpriteChanged(std::uint8_t sprite);

    picture::Box CursorBox() const;

    // The level picture's whole size in pixels. As RibbonSet::UseBands, along
    // the picture's width: a window that shows the level turns banding on,
    // and a picture of more than `wholePictureBytes` is then held as a band
    // of whole columns around the columns the window shows (ShowColumns);
    // `bitmap` holds columns [BandLeft(), BandLeft() + bitmap.Width()).
    void PictureSize(int& w, int& h) const;
    // The width PictureSize gave when the picture was last drawn (a window
    // asks on every repaint; working it out walks every row).
    int DrawnPictureWidth() const { return drawnWidth_; }
    void UseBands(bool on);
    void ShowColumns(long long left, long long right);
    long long BandLeft() const { return banding_.start; }
    std::size_t wholePictureBytes = std::size_t(32) << 20;

    // The document as a value.
    DocumentData Data() const;
    // Makes the document `d` and draws every picture anew: Data() then
    // gives `d` back.
    void SetData(DocumentData d);
    // Makes the parts `parts` (a mask of part::) of `next` the document's by
    // swapping them with the document's own, so that `next` then holds the
    // old ones, and draws every picture that shows them. The sprites part is
    // the sprites' rows (each sprite then has the default working
    // attribute), the set part the ribbons
    // (each cursor kept inside its ribbon) and the blocks, the level part
    // the rows; cursors and selections stay. When memory runs out on the
    // way, the old parts and their pictures (as far as memory allows) are
    // back before the exception leaves, and
    // `next` is as it was: every load replaces its part here.
    void SwapParts(DocumentData& next, unsigned parts);

    // Whether a ribbon can be inserted into the ribbon set at `index` with
    // the rows and blocks renumbered after it; says why not.
    Status CanInsertRibbon(std::uint32_t index) const;

    // Width in cells of the ribbon an element names; 0 for a dangling index.
    std::size_t ElementWidth(std::uint8_t element) const;
    std::size_t RowWidth(int row) const;
    // Where a row's elements sit, in cells from the level's left edge; an
    // element naming no ribbon takes no room. ColumnOfSlot: the first cell
    // of slot `slot` (the row's width for the end slot and past it).
    // SlotAtColumn: the slot a point in cell `column` selects: the last
    // element starting at or before it, so the first cell right behind a
    // row's last ribbon still selects that ribbon; further right, and in an
    // empty row, the end slot (the row's length). Out-of-range rows read as
    // empty.
    std::uint64_t ColumnOfSlot(int row, std::size_t slot) const;
    std::size_t SlotAtColumn(int row, std::uint64_t column) const;

    // The sprite file's bytes: the sprites' rows, then the attributes the
    // document gives them (SpriteFileAttributes).
    std::string SaveSpritesToBytes() const;
    Status SaveSpritesToFile(const std::string& fileName) const;

    // Level file: each row's elements as words, then the word 256.
    std::string SaveToBytes() const;
    // Loads are all or nothing, also when memory runs out; a file of a shape
    // the program never writes is refused for confirmation (see OddFile).
    Status LoadFromBytes(std::string_view bytes, OddFile odd = OddFile::kRefuse);
    Status SaveToFile(const std::string& fileName) const;
    Status LoadFromFile(const std::string& fileName, OddFile odd = OddFile::kRefuse);
    // Assembler export: one DEFB line of run-length pairs per row.
    std::string CodeText() const;
    // The export's bytes: each row's (ribbon, run length) pairs and 255.
    ExportData CodeData() const;
    Status SaveCode(const std::string& fileName) const;
    // Ribbon-and-block set file.
    Status SaveSetToBytes(std::string& out) const;
    Status LoadSetFromBytes(std::string_view bytes, OddFile odd = OddFile::kRefuse);
    Status SaveSetToFile(const std::string& fileName) const;
    Status LoadSetFromFile(const std::string& fileName, OddFile odd = OddFile::kRefuse);

    TBitmap bitmap;
    RibbonSet ribbonSet;
    BlockSet blockSet;
    std::array<std::vector<std::uint8_t>, kRows> rows;
    std::uint32_t cursorRow = 0;
    std::uint32_t cursorPos = 0;
    bool drawPictures = true;  // see ShowPictures

private:
    // The band a picture w pixels wide is held as: its first column and its
    // columns.
    void Band(int w, long long& left, int& columns) const;
    void RenderArea(const picture::Box& area);
    // As RibbonSet::Redraw.
    void Redraw(const std::vector<picture::Box>& changed);
    // The cells showing element `element` of `ribbon`, one per place the
    // level shows the ribbon; with `toRowEnd`, from the first such cell of
    // each row to the row's end.
    std::vector<picture::Box> PlacesOf(std::size_t ribbon, std::size_t element, bool toRowEnd) const;
    // Calls visit(ribbon, left, top) for each element of each row, left to
    // right, in pixels; a row ends early when visit returns false.
    template <class Visit>
    void ForEachPlace(Visit visit) const;
    // SelectAt without drawing.
    void MoveCursor(std::uint32_t x, std::uint32_t y);
    long long StartX(int row, std::size_t pos) const;

    picture::Box drawnCursor_;
    picture::Banding banding_;
    int drawnWidth_ = 0;
};
