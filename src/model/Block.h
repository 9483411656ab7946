#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Changes.h"
#include "model/PictureGeometry.h"
#include "platform/Status.h"

class RibbonSet;

// Whether the set file can store `name` as a block's name: it ends a name
// with a zero byte, so a name holding one cannot be stored.
inline bool BlockNameStorable(const std::string& name) { return name.find('\0') == std::string::npos; }

// A named stack of ribbon indices, top row first.
struct Block {
    std::vector<std::uint16_t> ribbons;
    std::string name;  // Windows-1251 bytes
    std::uint32_t currentRow = 0;

    friend bool operator==(const Block&, const Block&) = default;
};

// All blocks and the current block. Its picture (BlockPicture) shows the
// current block's ribbons one under the other in cells of 26 pixels, which
// is where SelectRowAt's points lie.
class BlockSet {
public:
    static constexpr std::size_t kMaxBlocks = 65535;
    static constexpr int kPitch = geometry::kBigCell;

    BlockSet();
    BlockSet(const BlockSet&) = delete;
    BlockSet& operator=(const BlockSet&) = delete;

    // True when currentBlock names an existing block.
    bool HasCurrentBlock() const { return currentBlock < blocks.size(); }

    void AddBlock();
    void DeleteBlock();
    // Inserts the ribbon set's current ribbon at the current block's current
    // row; nothing when that names no ribbon or no block is current. Refused
    // for ribbon 256, which the set file cannot store in a block.
    Status AddRibbon();
    // The same ribbon inserted below the frame's row (on the place for a new
    // row: there), the frame moving onto the new row, so that rows added one
    // after another stand top to bottom in the order they were added. The
    // frame stays where it was when nothing is inserted.
    Status AddRibbonBelow();
    // Removes the current block's entry at its current row.
    void DeleteRibbon();
    void SelectBlock(std::uint32_t index);
    void SelectRowAt(std::uint32_t y);
    // Every entry >= index goes up by one. Refused as a whole, with nothing
    // changed, when an entry would pass 65535.
    Status RibbonInserted(std::int32_t index);
    // The check RibbonInserted makes, without changing anything.
    Status CanInsertRibbon(std::int32_t index) const;
    // Every entry equal to index goes, every larger one goes down by one.
    void RibbonDeleted(std::int32_t index);
    // Whether RibbonDeleted(index) keeps every entry storable; says why not.
    Status CanDeleteRibbon(std::int32_t index) const;
    RibbonSet* ribbonSet = nullptr;  // not owned; set by the level
    std::vector<Block> blocks;
    std::uint32_t currentBlock = 0;
    ChangeNotices notices;

    // The set file ends a block's entries with the word 256, so no entry
    // may ever become 256.
    static constexpr std::uint16_t kUnstorableEntry = 256;
};
