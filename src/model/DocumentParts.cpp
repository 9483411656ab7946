/*
 * Gives each of the document's five parts one table row of function pointers, so that callers can
 * load, save, export, capture, swap or compare a part without knowing how it is stored. Take
 * copies the live part of a Level into a DocumentData, Exchange swaps the two, and SameContent
 * compares them as far as a file would. The sprites, the set and the level rows are plain members
 * of Level, so Take has to look for an equal Shared value or make a copy. The optional parts are
 * already Shared inside Level, and there only handles change places. For the required parts,
 * Exchange obtains all its writable storage first and swaps afterwards.
 */
#include "model/DocumentParts.h"

#include <algorithm>

#include "model/FileLimits.h"
#include "model/GameSpriteExport.h"
#include "model/Level.h"
#include "platform/Text.h"

namespace {

// `into` shares the member of the first of `like` that equals `live`, or
// holds a copy of `live`.
template <class T>
void ShareOrCopy(Shared<T> DocumentData::*member, const T& live, DocumentData& into,
                 std::span<const DocumentData* const> like) {
    // The comparison is by content, so a member that was edited and then put back is shared again.
    // Null entries in `like` are skipped, and the first match wins, so the likeliest value belongs
    // at the front.
    for (const DocumentData* d : like)
        if (d && *(d->*member) == live) {
            into.*member = d->*member;
            return;
        }
    // Reached when nothing matched or `like` is empty; this is the only branch that copies the
    // data itself.
    into.*member = Shared<T>(live);
}

template <class T>
void SwapWith(T& live, Shared<T>& value) {
    T& own = value.Write();
    std::swap(live, own);
}

// Compares ribbon by ribbon in order, and a different number of ribbons is already a difference.
// Only the elements are handed on: a ribbon whose cursor alone has moved still has the same
// content.
bool SameRibbonContent(const std::vector<Ribbon>& a, const std::vector<Ribbon>& b) {
    return std::ranges::equal(a, b, [](const Ribbon& x, const Ribbon& y) { return SameElements(x.sprites, y.sprites); });
}

// A block counts as the same when its ribbon list and its name are; which block is current plays
// no part.
bool SameBlockContent(const std::vector<Block>& a, const std::vector<Block>& b) {
    return std::ranges::equal(
        a, b, [](const Block& x, const Block& y) { return x.ribbons == y.ribbons && x.name == y.name; });
}

// Each part's file functions, in the table's shape.
namespace sprites {
Status LoadBytes(Level& level, std::string_view bytes, OddFile odd) {
    return level.ribbonSet.spriteSet.LoadFromBytes(bytes, odd);
}
Status LoadFile(Level& level, const std::string& fileName, OddFile odd) {
    return level.ribbonSet.spriteSet.LoadFromFile(fileName, odd);
}
Status SaveBytes(const Level& level, std::string& out) {
    // Saved through Level and not through the sprite set alone, because the attributes at the end
    // of the sprite file are worked out from the ribbons.
    out = level.SaveSpritesToBytes();
    return Status::Ok();
}
Status SaveFile(const Level& level, const std::string& fileName) { return level.SaveSpritesToFile(fileName); }
ExportData Code(const Level& level) { return level.ribbonSet.spriteSet.CodeData(); }

// Gathers the sprites' rows into the shape the document value keeps. The array starts
// uninitialised, so SpriteSet::kCount has to equal DocumentData::kSprites for each entry to be
// filled.
DocumentData::SpriteRows Rows(const SpriteSet& ss) {
    DocumentData::SpriteRows rows;
    for (std::size_t i = 0; i < SpriteSet::kCount; ++i) rows[i] = ss.sprites[i].rows;
    return rows;
}
void Take(const Level& level, DocumentData& into, std::span<const DocumentData* const> like) {
    const SpriteSet& ss = level.ribbonSet.spriteSet;
    // The live sprites are not stored as one array, so a temporary of 256 * 8 = 2048 bytes is
    // built here, whether or not it then turns out equal to one in `like`.
    ShareOrCopy(&DocumentData::spriteRows, Rows(ss), into, like);
    into.selectedSprite = ss.selected;
    into.selectionShown = ss.selectionShown;
}
void Exchange(Level& level, DocumentData& with, bool cursors) {
    SpriteSet& ss = level.ribbonSet.spriteSet;
    // Write() is evaluated before ExchangeRows is entered, so if making the private copy fails,
    // the level has not been touched.
    ss.ExchangeRows(with.spriteRows.Write());
    // The selection needs no clamping when it stays: the number of sprites is fixed, so the old
    // index still names one.
    if (!cursors) return;
    std::swap(ss.selected, with.selectedSprite);
    std::swap(ss.selectionShown, with.selectionShown);
}
// Compares in place, without building the array that Take needs, and stops at the first sprite
// that differs.
bool SameContent(const Level& level, const DocumentData& value) {
    const SpriteSet& ss = level.ribbonSet.spriteSet;
    for (std::size_t i = 0; i < SpriteSet::kCount; ++i)
        if (ss.sprites[i].rows != (*value.spriteRows)[i]) return false;
    return true;
}
}  // namespace sprites

namespace set {
Status LoadBytes(Level& level, std::string_view bytes, OddFile odd) { return level.LoadSetFromBytes(bytes, odd); }
Status LoadFile(Level& level, const std::string& fileName, OddFile odd) { return level.LoadSetFromFile(fileName, odd); }
Status SaveBytes(const Level& level, std::string& out) { return level.SaveSetToBytes(out); }
Status SaveFile(const Level& level, const std::string& fileName) { return level.SaveSetToFile(fileName); }
ExportData Code(const Level& level) { return level.ribbonSet.CodeData(); }
// Ribbons and blocks are matched separately, so the ribbons may end up shared with one value of
// `like` and the blocks with another.
void Take(const Level& level, DocumentData& into, std::span<const DocumentData* const> like) {
    ShareOrCopy(&DocumentData::ribbons, level.ribbonSet.ribbons, into, like);
    ShareOrCopy(&DocumentData::blocks, level.blockSet.blocks, into, like);
    into.currentRibbon = level.ribbonSet.currentRibbon;
    into.currentBlock = level.blockSet.currentBlock;
}
void Exchange(Level& level, DocumentData& with, bool cursors) {
    // Both made `with`'s own before anything changes.
    std::vector<Ribbon>& ribbons = with.ribbons.Write();
    std::vector<Block>& blocks = with.blocks.Write();
    // Each incoming ribbon brings a cursor of its own, which may lie past its end. It is cut back
    // to at most Size(), the place just after the last element: cursor 7 in a ribbon of 5 elements
    // becomes 5. This works on `with`'s own copy, before the swap.
    if (!cursors)
        for (Ribbon& r : ribbons) r.cursor = std::uint32_t(std::min<std::size_t>(r.cursor, r.Size()));
    // From here on nothing allocates: swapping vectors exchanges their buffers. A pointer to a
    // Ribbon or Block taken from the level earlier stays valid but now points into `with`.
    level.ribbonSet.ribbons.swap(ribbons);
    level.blockSet.blocks.swap(blocks);
    if (!cursors) return;
    std::swap(level.ribbonSet.currentRibbon, with.currentRibbon);
    std::swap(level.blockSet.currentBlock, with.currentBlock);
}
bool SameContent(const Level& level, const DocumentData& value) {
    return SameRibbonContent(level.ribbonSet.ribbons, *value.ribbons) &&
           SameBlockContent(level.blockSet.blocks, *value.blocks);
}
}  // namespace set

namespace rows {
Status LoadBytes(Level& level, std::string_view bytes, OddFile odd) { return level.LoadFromBytes(bytes, odd); }
Status LoadFile(Level& level, const std::string& fileName, OddFile odd) { return level.LoadFromFile(fileName, odd); }
Status SaveBytes(const Level& level, std::string& out) {
    // The size is checked before any bytes are built, so a level over the limit returns the reason
    // and leaves `out` as it was.
    if (Status st = filelimits::CheckLevelFile(filelimits::LevelFileBytes(level), VT_TEXT("DocumentParts", "Уровень не сохранён")); !st)
        return st;
    out = level.SaveToBytes();
    return Status::Ok();
}
Status SaveFile(const Level& level, const std::string& fileName) { return level.SaveToFile(fileName); }
ExportData Code(const Level& level) { return level.CodeData(); }
void Take(const Level& level, DocumentData& into, std::span<const DocumentData* const> like) {
    // Row by row: a row equal to the same row of one of `like` is shared.
    LevelRows rows;
    // The rows are matched one at a time, and different rows may be shared with different values.
    // If `like` holds the state before an edit of one row, only that row is copied and the others
    // are shared.
    for (std::size_t r = 0; r < LevelRows::kCount; ++r) {
        const DocumentData* same = nullptr;
        for (const DocumentData* d : like)
            if (d && (*d->rows)[r] == level.rows[r]) {
                same = d;
                break;
            }
        // Held(r) gives the handle of the row, not its content, and that is what makes the two
        // values share it.
        rows.Hold(r, same ? (*same->rows).Held(r) : Shared<LevelRows::Row>(level.rows[r]));
    }
    into.rows = std::move(rows);
    into.cursorRow = level.cursorRow;
    into.cursorPos = level.cursorPos;
}
void Exchange(Level& level, DocumentData& with, bool cursors) {
    // Every row made `with`'s own before anything changes.
    LevelRows& rows = with.rows.Write();
    std::array<LevelRows::Row*, LevelRows::kCount> own;
    // Sharing is undone on two levels: Write() above frees the table of rows, and the non-const
    // rows[r] frees each row. All the pointers are collected before the first swap. In a single
    // loop, a failed copy at row 10 would leave rows 0 to 9 already exchanged.
    for (std::size_t r = 0; r < LevelRows::kCount; ++r) own[r] = &rows[r];
    for (std::size_t r = 0; r < LevelRows::kCount; ++r) level.rows[r].swap(*own[r]);
    if (!cursors) return;
    std::swap(level.cursorRow, with.cursorRow);
    std::swap(level.cursorPos, with.cursorPos);
}
bool SameContent(const Level& level, const DocumentData& value) { return *value.rows == level.rows; }
}  // namespace rows

}  // namespace

// The optional parts live in Level's private members, which only its door
// functions change; the table's take and exchange reach them through here.
struct LevelPartAccess {
    // Shared's == looks at the object first: a part no edit touched since
    // `value` was taken costs nothing to compare.
    static bool SameGameSprites(const Level& level, const DocumentData& value) {
        return level.gameSprites_ == value.gameSprites;
    }
    // The kinds count as content too: the objects are read and edited against them, so a change of
    // kinds alone makes the part differ.
    static bool SameObjects(const Level& level, const DocumentData& value) {
        return level.objects_ == value.objects && level.objectKinds_ == value.objectKinds;
    }
    // Level holds this list as Shared, so assigning the handle already shares it. That is why the
    // table's Take for this part ignores `like`.
    static void TakeGameSprites(const Level& level, DocumentData& into) {
        into.gameSprites = level.gameSprites_;
        into.currentGameSprite = level.currentGameSprite_;
        into.currentFrame = level.currentFrame_;
    }
    static void ExchangeGameSprites(Level& level, DocumentData& with, bool cursors) {
        // Swapping the handles changes no stored list, so other values sharing either one are
        // unaffected and no Write() is needed.
        std::swap(level.gameSprites_, with.gameSprites);
        if (cursors) {
            std::swap(level.currentGameSprite_, with.currentGameSprite);
            std::swap(level.currentFrame_, with.currentFrame);
        }
        // Runs whether or not the cursors were swapped, and after the lists were, since the cursor
        // has to fit the list the level holds now.
        level.ClampGameSpriteCursor();
    }
    static void TakeObjects(const Level& level, DocumentData& into) {
        into.objectKinds = level.objectKinds_;
        into.objects = level.objects_;
        into.currentObject = level.currentObject_;
    }
    static void ExchangeObjects(Level& level, DocumentData& with, bool cursors) {
        std::swap(level.objectKinds_, with.objectKinds);
        std::swap(level.objects_, with.objects);
        if (cursors) std::swap(level.currentObject_, with.currentObject);
        const std::size_t n = level.objects_->objects.size();
        // The index is kept inside the new list: object 6 with a new list of 4 becomes min(6, 3) =
        // 3. The empty list is handled apart because n - 1 would wrap round to the largest size_t
        // and leave the old index standing.
        level.currentObject_ = n == 0 ? 0 : std::uint32_t(std::min<std::size_t>(level.currentObject_, n - 1));
    }
};

namespace {

namespace gamesprite {
Status LoadBytes(Level& level, std::string_view bytes, OddFile) { return level.LoadGameSpritesFromBytes(bytes); }
// The file is read into a local list first, so a failed read returns before the level is touched.
// SetGameSprites then decides whether the list is taken. The OddFile choice has no effect on this
// part.
Status LoadFile(Level& level, const std::string& fileName, OddFile) {
    GameSpriteList list;
    if (Status st = gamesprites::LoadFromFile(fileName, list); !st) return st;
    return level.SetGameSprites(std::move(list));
}
Status SaveBytes(const Level& level, std::string& out) {
    out = gamesprites::SaveToBytes(level.GameSprites());
    return Status::Ok();
}
Status SaveFile(const Level& level, const std::string& fileName) {
    return gamesprites::SaveToFile(fileName, level.GameSprites());
}
ExportData Code(const Level& level) { return gamesprites::CodeData(level.GameSprites()); }
void Take(const Level& level, DocumentData& into, std::span<const DocumentData* const>) {
    LevelPartAccess::TakeGameSprites(level, into);
}
void Exchange(Level& level, DocumentData& with, bool cursors) { LevelPartAccess::ExchangeGameSprites(level, with, cursors); }
bool SameContent(const Level& level, const DocumentData& value) { return LevelPartAccess::SameGameSprites(level, value); }
bool IsEmpty(const Level& level) { return level.GameSprites().sprites.empty(); }
// Looks only at the signature at the start, so a match tells what kind of file this is, not that
// it will load. Bytes shorter than the signature do not match.
bool HasShape(std::string_view bytes) { return bytes.starts_with(gamesprites::kSignature); }
}  // namespace gamesprite

namespace objectlist {
Status LoadBytes(Level& level, std::string_view bytes, OddFile) { return level.LoadObjectsFromBytes(bytes); }
Status LoadFile(Level& level, const std::string& fileName, OddFile) {
    LevelObjects list;
    // The file is read against the kinds the level has now, and the same kinds are passed on
    // below: loading objects replaces the list, not the kinds.
    if (Status st = objects::LoadFromFile(fileName, level.Kinds(), list); !st) return st;
    return level.SetObjects(level.Kinds(), std::move(list));
}
Status SaveBytes(const Level& level, std::string& out) {
    out = objects::SaveToBytes(level.Kinds(), level.Objects());
    return Status::Ok();
}
Status SaveFile(const Level& level, const std::string& fileName) {
    return objects::SaveToFile(fileName, level.Kinds(), level.Objects());
}
ExportData Code(const Level& level) {
    ExportData data;
    data.name = "objects";
    // The signature has no room for a Status, so a failed export returns a fresh ExportData, and
    // whatever Export had already put into `data` is dropped.
    if (!objects::Export(level.Kinds(), level.Objects(), {}, data.bytes, data.lineEnds)) return ExportData{};
    return data;
}
void Take(const Level& level, DocumentData& into, std::span<const DocumentData* const>) {
    LevelPartAccess::TakeObjects(level, into);
}
void Exchange(Level& level, DocumentData& with, bool cursors) { LevelPartAccess::ExchangeObjects(level, with, cursors); }
bool SameContent(const Level& level, const DocumentData& value) { return LevelPartAccess::SameObjects(level, value); }
bool IsEmpty(const Level& level) { return level.Objects().objects.empty(); }
bool HasShape(std::string_view bytes) { return bytes.starts_with(objects::kSignature); }
}  // namespace objectlist

// Rows are filled by position, in the order of DocumentPart's fields. Neighbouring fields often
// have the same type, so two titles, or LoadFile and another function of its shape, can be
// exchanged without a compile error. A final nullptr means the part is required and has no
// isEmpty; callers have to test for it.
constexpr std::array<DocumentPart, part::kCount> kParts{{
    {part::kSprites, "sprites", "sprites", VT_MARK("parts", "набор спрайтов"), VT_MARK("parts", "набора спрайтов"), VT_MARK("parts", "файл спрайтов"),
     VT_MARK("parts", "Сохранить набор спрайтов"), VT_MARK("parts", "Загрузить набор спрайтов"), "sprites.bin", &fileshape::HasSpritesShape,
     &sprites::LoadBytes, &sprites::LoadFile, &sprites::SaveBytes, &sprites::SaveFile, &sprites::Code,
     &sprites::Take, &sprites::Exchange, &sprites::SameContent, nullptr},
    {part::kSet, "set", "ribbons", VT_MARK("parts", "набор лент и блоков"), VT_MARK("parts", "набора лент и блоков"), VT_MARK("parts", "файл набора лент и блоков"),
     VT_MARK("parts", "Сохранить набор лент и блоков"), VT_MARK("parts", "Загрузить набор лент и блоков"), "set.bin", &fileshape::HasSetShape,
     &set::LoadBytes, &set::LoadFile, &set::SaveBytes, &set::SaveFile, &set::Code, &set::Take, &set::Exchange,
     &set::SameContent, nullptr},
    {part::kLevel, "level", "level", VT_MARK("parts", "уровень"), VT_MARK("parts", "уровня"), VT_MARK("parts", "файл уровня"), VT_MARK("parts", "Сохранить уровень"), VT_MARK("parts", "Загрузить уровень"),
     "level.bin", &fileshape::HasLevelShape, &rows::LoadBytes, &rows::LoadFile, &rows::SaveBytes, &rows::SaveFile,
     &rows::Code, &rows::Take, &rows::Exchange, &rows::SameContent, nullptr},
    {part::kGameSprites, "gamesprites", "", VT_MARK("parts", "игровые спрайты"), VT_MARK("parts", "игровых спрайтов"),
     VT_MARK("parts", "файл игровых спрайтов"), VT_MARK("parts", "Сохранить игровые спрайты"),
     VT_MARK("parts", "Загрузить игровые спрайты"), "gamesprites.bin", &gamesprite::HasShape, &gamesprite::LoadBytes,
     &gamesprite::LoadFile, &gamesprite::SaveBytes, &gamesprite::SaveFile, &gamesprite::Code, &gamesprite::Take,
     &gamesprite::Exchange, &gamesprite::SameContent, &gamesprite::IsEmpty},
    {part::kObjects, "objects", "", VT_MARK("parts", "объекты уровня"), VT_MARK("parts", "объектов уровня"),
     VT_MARK("parts", "файл объектов уровня"), VT_MARK("parts", "Сохранить объекты уровня"),
     VT_MARK("parts", "Загрузить объекты уровня"), "objects.bin", &objectlist::HasShape, &objectlist::LoadBytes,
     &objectlist::LoadFile, &objectlist::SaveBytes, &objectlist::SaveFile, &objectlist::Code, &objectlist::Take,
     &objectlist::Exchange, &objectlist::SameContent, &objectlist::IsEmpty},
}};

// Evaluated by the compiler. PartEntry finds a row by its index alone, so a row out of place would
// hand out another part's functions. A row left out would be zero-filled, and its `part` of 0
// would fail the check as well.
constexpr bool InIndexOrder() {
    for (std::size_t i = 0; i < part::kCount; ++i)
        if (kParts[i].part != part::AtIndex(i)) return false;
    return true;
}
static_assert(InIndexOrder());

}  // namespace

const std::array<DocumentPart, part::kCount>& DocumentParts() { return kParts; }

const DocumentPart& PartEntry(unsigned onePart) {
    const std::size_t i = part::Index(onePart);
    // An index past the table yields the last row, the objects, instead of a read outside the
    // array. The caller gets no sign of this, so it has to pass exactly one part's bit.
    return kParts[i < kParts.size() ? i : kParts.size() - 1];
}
