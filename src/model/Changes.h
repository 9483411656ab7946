#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// What an edit changed, in the document's own terms: which part, and which of
// its cells. Each part of the document tells its changes to whoever listens
// (the pictures) once its data is changed; the model itself draws nothing, so
// a program that shows nothing pays for no picture.
struct Change {
    enum class What : std::uint8_t {
        kReplaced,        // the parts in `parts` (part::) are new as a whole
        kSpriteRows,      // sprite `index`'s rows
        kSpriteSelected,  // another sprite is selected; `index`: the one before
        kRibbonCursor,    // the current ribbon or a ribbon's cursor
        kRibbonInserted,  // an empty ribbon at `index`, the ones from there on a place further
        kRibbonDeleted,   // ribbon `index` gone, the ones after it a place nearer
        kRibbonCells,     // ribbon `index` from element `from` on: elements put in or taken out
        kElementColour,   // element `from` of ribbon `index` has another attribute; `blocks`:
                          // whether the block picture is to show it now
        kBlockShown,      // another current block, or the block list changed
        kBlockRows,       // the current block's rows from row `from` on; kNone: only the cursor
        kBlockCursor,     // the current block's current row
        kLevelRows,       // in each (row, slot) of `rows`, the row from that slot on; none:
                          // only what follows from the ribbons' widths and the cursor
        kLevelCursor,     // the level's cursor
        kGameSprites,     // the game sprites: sprite `index` (kNone: several, or the list)
        kGameSpriteCursor,  // the current game sprite or frame
        kObjects,         // the level's objects: object `index` (kNone: several, or the list)
        kObjectCursor,    // the current object
    };
    static constexpr std::size_t kNone = SIZE_MAX;

    What what = What::kReplaced;
    unsigned parts = 0;
    std::size_t index = 0;
    std::size_t from = 0;
    bool blocks = true;
    std::vector<std::pair<int, std::size_t>> rows;

    static Change Of(What what, std::size_t index = 0, std::size_t from = 0) {
        Change c;
        c.what = what;
        c.index = index;
        c.from = from;
        return c;
    }
    static Change Replaced(unsigned parts) {
        Change c;
        c.parts = parts;
        return c;
    }
};

class ChangeListener {
public:
    // Called with the data already changed; may throw (memory running out),
    // and the edit that told it then undoes itself where it promises to.
    virtual void Changed(const Change& change) = 0;

protected:
    ~ChangeListener() = default;
};

// Who listens to one part of the document, told in the order they came.
class ChangeNotices {
public:
    ChangeNotices() = default;
    ChangeNotices(const ChangeNotices&) = delete;
    ChangeNotices& operator=(const ChangeNotices&) = delete;

    void Listen(ChangeListener* listener) { listeners_.push_back(listener); }
    void Leave(ChangeListener* listener) {
        std::erase(listeners_, listener);
    }
    bool Heard() const { return !listeners_.empty(); }
    void Tell(const Change& change) const {
        for (ChangeListener* l : listeners_) l->Changed(change);
    }

private:
    std::vector<ChangeListener*> listeners_;
};
