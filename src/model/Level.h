#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Block.h"
#include "model/ChangeJournal.h"
#include "model/DocumentData.h"
#include "model/ExportStyle.h"
#include "model/FileLimits.h"
#include "model/FileShape.h"
#include "model/PictureGeometry.h"
#include "model/RibbonSet.h"
#include "platform/Status.h"

// The document: 24 rows of ribbon indices with a cursor, and the ribbon set
// and block set; beside them the optional game sprites and level objects. Every change of any of its parts is told on `notices`
// (the parts' own notices pass theirs on), and its pictures (DocumentPictures)
// follow from there: the level one draws each row's ribbons side by side in
// cells of 16 pixels, which is where SelectAt's points lie.
class Level {
public:
    static constexpr int kRows = 24;
    static constexpr int kCell = geometry::kSmallCell;
    static constexpr int kScreenWidth = geometry::kScreenWidth;

    Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level();

    // Tells that the parts `parts` (a mask of part::) are new as a whole,
    // after they were changed directly: every picture showing them is drawn
    // anew.
    void Replaced(unsigned parts = part::kAll);
    void SelectAt(std::uint32_t x, std::uint32_t y);
    // After cursorRow or cursorPos were set: tells kLevelCursor.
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

    // Edits of the current ribbon's elements (RibbonSet::AddSprite,
    // DeleteSprite).
    Status AddSprite();
    void DeleteSprite();
    // After the attribute of element `element` of ribbon `ribbon` was set
    // directly; `blocks`: whether the block picture is to show the change.
    void ElementChanged(std::size_t ribbon, std::size_t element, bool blocks = true);
    // Gives element `element` of ribbon `ribbon` the attribute and tells
    // kElementColour in the same call (`blocks` as above); nothing for an
    // element there is not. The colour dialog's edits.
    void SetElementAttribute(std::size_t ribbon, std::size_t element, std::uint8_t attribute, bool blocks = true);
    // After sprite `sprite`'s rows were set directly: tells kSpriteRows, so
    // that every cell showing it is drawn again.
    void SpriteChanged(std::uint8_t sprite);

    // The document as a value; each part shares the member of the first of
    // `like` that holds the same (the history's steps share what an edit
    // left alone).
    DocumentData Data(std::initializer_list<const DocumentData*> like = {}) const;
    // Makes the document `d` and tells kReplaced for every part: Data()
    // then gives `d` back.
    void SetData(DocumentData d);
    // Makes the document `to`, where `changes` (DocumentChanges from the
    // document as it is) says how it differs, and tells those changes: a
    // part replaced is taken whole, a sprite's rows or an element's colour
    // alone. The history's undo and redo.
    void Restore(const DocumentData& to, const std::vector<Change>& changes);
    // Makes the parts `parts` (a mask of part::) of `next` the document's by
    // swapping them with the document's own, so that `next` then holds the
    // old ones, and tells kReplaced for them. The sprites part is
    // the sprites' rows (each sprite then has the default working
    // attribute), the set part the ribbons
    // (each cursor kept inside its ribbon) and the blocks, the level part
    // the rows; cursors and selections stay. When memory runs out on the
    // way, the old parts and their pictures (as far as memory allows) are
    // back before the exception leaves, and
    // `next` is as it was: every load replaces its part here.
    void SwapParts(DocumentData& next, unsigned parts);

    // The game sprites and the level's objects (optional parts) are read
    // here and changed only through the functions below, each of which
    // changes the part and tells it on `notices` in the same call:
    //   kGameSprites (index: the sprite edited, Change::kNone for several or
    //   the list), kGameSpriteCursor, kObjects (index: the object edited, or
    //   kNone), kObjectCursor; a replaced part is told as Replaced(part).
    // A refused edit changes nothing, tells nothing and says why. An edit
    // that leaves the part as it was tells nothing either.
    const GameSpriteList& GameSprites() const { return *gameSprites_; }
    std::uint32_t CurrentGameSprite() const { return currentGameSprite_; }
    std::uint32_t CurrentFrame() const { return currentFrame_; }
    // Runs `edit` on a copy of the list and takes the copy when every sprite
    // still passes gamesprites::Check and there are at most kMaxSprites;
    // `sprite`: the one it changes, for whoever redraws only that one.
    Status EditGameSprites(const std::function<void(GameSpriteList&)>& edit, std::size_t sprite = Change::kNone);
    // The whole list anew (checked as above); the cursors kept inside it.
    Status SetGameSprites(GameSpriteList list);
    // The sprite and frame the maker works on, kept inside the list.
    void SelectGameSprite(std::uint32_t sprite, std::uint32_t frame = 0);

    const ObjectKinds& Kinds() const { return *objectKinds_; }
    const LevelObjects& Objects() const { return *objects_; }
    std::uint32_t CurrentObject() const { return currentObject_; }
    // As EditGameSprites, for the objects: every object must pass
    // objects::CheckObject against Kinds(), and there are at most kMaxObjects.
    Status EditObjects(const std::function<void(LevelObjects&)>& edit, std::size_t object = Change::kNone);
    // New kinds and objects together (a project opened, its kinds changed):
    // the kinds must pass objects::CheckKinds and every object fit them.
    Status SetObjects(ObjectKinds kinds, LevelObjects list);
    void SelectObject(std::uint32_t object);

    // The optional parts' files (gamesprites:: and objects:: formats; the
    // objects file is read against Kinds()). All or nothing.
    Status LoadGameSpritesFromBytes(std::string_view bytes);
    Status LoadObjectsFromBytes(std::string_view bytes);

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

    RibbonSet ribbonSet;
    BlockSet blockSet;
    std::array<std::vector<std::uint8_t>, kRows> rows;
    std::uint32_t cursorRow = 0;
    std::uint32_t cursorPos = 0;
    ChangeNotices notices;

    // Counts of the changes told on `notices`, for figures of the document
    // kept up to date from them.
    const ChangeJournal& Journal() const { return journal_; }

private:
    friend struct LevelPartAccess;  // the parts table's take and exchange

    // SelectAt without telling.
    void MoveCursor(std::uint32_t x, std::uint32_t y);
    // Objects follow the ribbons put into or taken out of rows before them,
    // in the same edit: `before` are the rows as they were, kept[r][i] the
    // slot element i of row r went to (-1: deleted). Tells kObjects when
    // one moved.
    void ObjectsFollowRows(const std::array<std::vector<std::uint8_t>, kRows>& before,
                           const std::array<std::vector<std::int32_t>, kRows>& kept,
                           const std::array<bool, kRows>& touched);
    void ObjectsFollowDeletedRibbon(std::int32_t index, const std::vector<std::vector<std::uint8_t>>& rowsBefore,
                                    const std::vector<std::uint32_t>& widthsBefore);
    void ClampGameSpriteCursor();
    void TellRows(std::vector<std::pair<int, std::size_t>> rows);

    // Passes the parts' notices on to the document's.
    struct PassOn : ChangeListener {
        ChangeNotices* to = nullptr;
        void Changed(const Change& change) override { to->Tell(change); }
    } passOn_;
    ChangeJournal journal_;
    filelimits::SetTally setTally_{ribbonSet, blockSet};

    Shared<GameSpriteList> gameSprites_;
    std::uint32_t currentGameSprite_ = 0;
    std::uint32_t currentFrame_ = 0;
    Shared<ObjectKinds> objectKinds_;
    Shared<LevelObjects> objects_;
    std::uint32_t currentObject_ = 0;
};
