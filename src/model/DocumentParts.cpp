#include "model/DocumentParts.h"

#include <algorithm>

#include "model/FileLimits.h"
#include "model/Level.h"
#include "platform/Text.h"

namespace {

// `into` shares the member of the first of `like` that equals `live`, or
// holds a copy of `live`.
template <class T>
void ShareOrCopy(Shared<T> DocumentData::*member, const T& live, DocumentData& into,
                 std::span<const DocumentData* const> like) {
    for (const DocumentData* d : like)
        if (d && *(d->*member) == live) {
            into.*member = d->*member;
            return;
        }
    into.*member = Shared<T>(live);
}

template <class T>
void SwapWith(T& live, Shared<T>& value) {
    T& own = value.Write();
    std::swap(live, own);
}

bool SameRibbonContent(const std::vector<Ribbon>& a, const std::vector<Ribbon>& b) {
    return std::ranges::equal(a, b, [](const Ribbon& x, const Ribbon& y) { return SameElements(x.sprites, y.sprites); });
}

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
    out = level.SaveSpritesToBytes();
    return Status::Ok();
}
Status SaveFile(const Level& level, const std::string& fileName) { return level.SaveSpritesToFile(fileName); }
ExportData Code(const Level& level) { return level.ribbonSet.spriteSet.CodeData(); }

DocumentData::SpriteRows Rows(const SpriteSet& ss) {
    DocumentData::SpriteRows rows;
    for (std::size_t i = 0; i < SpriteSet::kCount; ++i) rows[i] = ss.sprites[i].rows;
    return rows;
}
void Take(const Level& level, DocumentData& into, std::span<const DocumentData* const> like) {
    const SpriteSet& ss = level.ribbonSet.spriteSet;
    ShareOrCopy(&DocumentData::spriteRows, Rows(ss), into, like);
    into.selectedSprite = ss.selected;
    into.selectionShown = ss.selectionShown;
}
void Exchange(Level& level, DocumentData& with, bool cursors) {
    SpriteSet& ss = level.ribbonSet.spriteSet;
    ss.ExchangeRows(with.spriteRows.Write());
    if (!cursors) return;
    std::swap(ss.selected, with.selectedSprite);
    std::swap(ss.selectionShown, with.selectionShown);
}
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
    if (!cursors)
        for (Ribbon& r : ribbons) r.cursor = std::uint32_t(std::min<std::size_t>(r.cursor, r.Size()));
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
    for (std::size_t r = 0; r < LevelRows::kCount; ++r) {
        const DocumentData* same = nullptr;
        for (const DocumentData* d : like)
            if (d && (*d->rows)[r] == level.rows[r]) {
                same = d;
                break;
            }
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
    for (std::size_t r = 0; r < LevelRows::kCount; ++r) own[r] = &rows[r];
    for (std::size_t r = 0; r < LevelRows::kCount; ++r) level.rows[r].swap(*own[r]);
    if (!cursors) return;
    std::swap(level.cursorRow, with.cursorRow);
    std::swap(level.cursorPos, with.cursorPos);
}
bool SameContent(const Level& level, const DocumentData& value) { return *value.rows == level.rows; }
}  // namespace rows

constexpr std::array<DocumentPart, part::kCount> kParts{{
    {part::kSprites, "sprites", "sprites", VT_MARK("parts", "набор спрайтов"), VT_MARK("parts", "набора спрайтов"), VT_MARK("parts", "файл спрайтов"),
     VT_MARK("parts", "Сохранить набор спрайтов"), VT_MARK("parts", "Загрузить набор спрайтов"), "sprites.bin", &fileshape::HasSpritesShape,
     &sprites::LoadBytes, &sprites::LoadFile, &sprites::SaveBytes, &sprites::SaveFile, &sprites::Code,
     &sprites::Take, &sprites::Exchange, &sprites::SameContent},
    {part::kSet, "set", "ribbons", VT_MARK("parts", "набор лент и блоков"), VT_MARK("parts", "набора лент и блоков"), VT_MARK("parts", "файл набора лент и блоков"),
     VT_MARK("parts", "Сохранить набор лент и блоков"), VT_MARK("parts", "Загрузить набор лент и блоков"), "set.bin", &fileshape::HasSetShape,
     &set::LoadBytes, &set::LoadFile, &set::SaveBytes, &set::SaveFile, &set::Code, &set::Take, &set::Exchange,
     &set::SameContent},
    {part::kLevel, "level", "level", VT_MARK("parts", "уровень"), VT_MARK("parts", "уровня"), VT_MARK("parts", "файл уровня"), VT_MARK("parts", "Сохранить уровень"), VT_MARK("parts", "Загрузить уровень"),
     "level.bin", &fileshape::HasLevelShape, &rows::LoadBytes, &rows::LoadFile, &rows::SaveBytes, &rows::SaveFile,
     &rows::Code, &rows::Take, &rows::Exchange, &rows::SameContent},
}};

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
    return kParts[i < kParts.size() ? i : kParts.size() - 1];
}
