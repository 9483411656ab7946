#include "model/Level.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

int Px(long long v) { return int(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2)); }

// A row element is one byte: raising an element 255 would wrap it.
bool RowsBlockInsert(const std::array<std::vector<std::uint8_t>, Level::kRows>& rows, std::int64_t index) {
    if (index < 0 || index > 255) return false;
    return std::ranges::any_of(rows, [](const auto& row) { return std::ranges::find(row, 255) != row.end(); });
}

constexpr std::string_view kLevelFull =
    "Лента не добавлена: уровень ссылается на ленту 255, а номер ленты в уровне не может быть больше 255";

}  // namespace

Level::Level() { blockSet.ribbonSet = &ribbonSet; }

std::size_t Level::ElementWidth(std::uint8_t element) const {
    return element < ribbonSet.ribbons.size() ? ribbonSet.ribbons[element].Size() : 0;
}

std::size_t Level::RowWidth(int row) const {
    if (row < 0 || row >= kRows) return 0;
    return std::size_t(ColumnOfSlot(row, rows[std::size_t(row)].size()));
}

std::uint64_t Level::ColumnOfSlot(int row, std::size_t slot) const {
    if (row < 0 || row >= kRows) return 0;
    const auto& r = rows[std::size_t(row)];
    std::uint64_t cell = 0;
    const std::size_t n = std::min(slot, r.size());
    for (std::size_t i = 0; i < n; ++i) cell += ElementWidth(r[i]);
    return cell;
}

std::size_t Level::SlotAtColumn(int row, std::uint64_t column) const {
    if (row < 0 || row >= kRows) return 0;
    const auto& r = rows[std::size_t(row)];
    std::size_t slot = 0;
    std::uint64_t start = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (start <= column) slot = i;
        start += ElementWidth(r[i]);
    }
    return start < column ? r.size() : slot;
}

void Level::PictureSize(int& w, int& h) const {
    std::size_t widest = 0;
    for (int r = 0; r < kRows; ++r) widest = std::max(widest, RowWidth(r));
    w = Px((long long)widest * kCell + 50);
    h = kRows * kCell;
}

long long Level::StartX(int row, std::size_t pos) const {
    return (long long)ColumnOfSlot(row, pos) * kCell;
}

picture::Box Level::CursorBox() const {
    if (cursorRow >= std::uint32_t(kRows)) return {};
    const auto& row = rows[cursorRow];
    const std::size_t len = row.size();
    const std::size_t w = (len > 0 && cursorPos < len) ? ElementWidth(row[cursorPos]) : 1;
    const long long x0 = StartX(int(cursorRow), cursorPos);
    const long long y0 = (long long)cursorRow * kCell;
    return {x0, y0, x0 + (long long)w * kCell, y0 + kCell};
}

// Each row is a band of 16 pixel rows: the ribbons' own pictures side by
// side, background behind them, then the screen boundaries and the cursor.
// Drawn line by line, so the picture is written front to back once; where
// pieces overlap, the later one wins, as drawing them one after another.
void Level::RenderArea(const picture::Box& box) {
    if (!drawPictures) return;
    // The bitmap holds the picture's columns from banding_.start on: `a` is in
    // the picture's columns, `held` in the bitmap's, and every write goes
    // o columns to the left.
    const long long o = banding_.start;
    const TRect held = picture::Inside(bitmap, {box.left - o, box.top, box.right - o, box.bottom});
    if (held.Left >= held.Right || held.Top >= held.Bottom) return;
    bitmap.AddDamage(held);
    struct {
        long long Left, Top, Right, Bottom;
    } const a{held.Left + o, held.Top, held.Right + o, held.Bottom};
    const TColor bg = clBtnShadow;
    // A ribbon's piece of a row: its picture at x, then background to its width.
    struct Piece {
        long long x, w, pw, ph;
        const TBitmap* pic;
        std::uint8_t ribbon;
    };
    thread_local std::vector<Piece> pieces;
    // A ribbon shown several times in a row has its line copied once into
    // `packed`, and its pieces copied from there. The ribbons' own pictures
    // lie apart in memory at distances that map their lines onto the same
    // few cache sets: read in turn all along a line, they push each other
    // out and every piece comes from the next level of cache. Packed side by
    // side, the lines stay at hand.
    constexpr long long kPackedMax = 8192;  // pixels: 32 KB, within the first-level cache
    // Each line's copy is placed at the same offset from a 64-byte boundary
    // as the line itself: every piece starts a whole number of cells of 64
    // bytes into both, and the processor's string copy is at its fastest
    // when source and destination are aligned alike.
    thread_local std::vector<TColor> packedStore(kPackedMax + 32);
    TColor* const packedBase = reinterpret_cast<TColor*>((reinterpret_cast<std::uintptr_t>(packedStore.data()) + 63) & ~std::uintptr_t(63));
    std::array<long long, 256> packedAt;  // pixel offset in `packed`, or -1
    std::array<std::size_t, 256> uses;
    thread_local std::vector<std::uint8_t> packedRibbons;
    // Screen boundaries, over the ribbons: the first at or after column x.
    const auto FirstBoundaryFrom = [](long long x) {
        return std::max<long long>((x + kScreenWidth - 1) / kScreenWidth, 1) * kScreenWidth;
    };
    for (int r = a.Top / kCell; r < kRows && r * kCell < a.Bottom; ++r) {
        const long long top = (long long)r * kCell, bottom = top + kCell;
        const long long y1 = std::max<long long>(top, a.Top), y2 = std::min<long long>(bottom, a.Bottom);
        pieces.clear();
        long long x = 0;
        for (std::uint8_t e : rows[std::size_t(r)]) {
            if (x >= a.Right) break;
            if (e >= ribbonSet.ribbons.size()) continue;  // dangling: takes no room
            const long long w = (long long)ElementWidth(e) * kCell;
            // A ribbon's small picture is drawn when the level first shows it.
            if (e < ribbonSet.ribbonBitmaps.size() && !ribbonSet.ribbonBitmaps[e]) ribbonSet.RenderRibbon(e);
            const TBitmap* pic = e < ribbonSet.ribbonBitmaps.size() ? ribbonSet.ribbonBitmaps[e].get() : nullptr;
            const long long pw = pic ? pic->Width() : 0, ph = pic ? pic->Height() : 0;
            // A picture narrower than its ribbon (not drawn yet) leaves background.
            if (x + std::max(w, pw) > a.Left) pieces.push_back({x, w, pw, ph, pic, e});
            x += w;
        }
        uses.fill(0);
        packedAt.fill(-1);
        packedRibbons.clear();
        for (const Piece& p : pieces) ++uses[p.ribbon];
        long long packedEnd = 0;
        for (const Piece& p : pieces)
            if (uses[p.ribbon] > 1 && packedAt[p.ribbon] < 0 && p.pw > 0 && packedEnd + p.pw <= kPackedMax) {
                packedAt[p.ribbon] = packedEnd;
                packedEnd += p.pw;
                packedRibbons.push_back(p.ribbon);
            }
        // What each line of the band does, left to right, worked out once
        // for the band: copies from `packed` that continue each other in
        // both places (a run of ribbons repeated in the same order) become
        // one copy, which the C library makes at the speed of a fill.
        struct Step {
            long long x, n;   // columns [x, x + n) of the line
            long long from;   // offset in `packed`, or -1: the piece's own picture
            const Piece* piece;  // nullptr: background
        };
        thread_local std::vector<Step> steps;
        steps.clear();
        for (const Piece& p : pieces) {
            const long long l = std::max<long long>(p.x, a.Left), rr = std::min<long long>(p.x + p.pw, a.Right);
            if (l < rr) {
                const long long from = packedAt[p.ribbon] >= 0 ? packedAt[p.ribbon] + (l - p.x) : -1;
                Step* last = steps.empty() ? nullptr : &steps.back();
                if (from >= 0 && p.ph >= kCell && last && last->piece && last->from >= 0 && last->piece->ph >= kCell &&
                    last->x + last->n == l && last->from + last->n == from)
                    last->n += rr - l;
                else
                    steps.push_back({l, rr - l, from, &p});
            }
            const long long gl = std::max<long long>(p.x + p.pw, a.Left), gr = std::min<long long>(p.x + p.w, a.Right);
            if (gl < gr) steps.push_back({gl, gr - gl, -1, nullptr});
        }
        const long long tail = std::max<long long>(x, a.Left);
        if (tail < a.Right) steps.push_back({tail, a.Right - tail, -1, nullptr});
        for (long long y = y1; y < y2; ++y) {
            // Columns from the band's left edge; o is a whole number of
            // cells, so pieces keep their place within 64 bytes.
            TColor* line = bitmap.ScanLine(int(y));
            TColor* const packed = packedBase + (reinterpret_cast<std::uintptr_t>(line) & 63) / sizeof(TColor);
            for (std::uint8_t e : packedRibbons) {
                const TBitmap& pic = *ribbonSet.ribbonBitmaps[e];
                if (y - top < pic.Height())
                    std::memcpy(packed + packedAt[e], pic.ScanLine(int(y - top)), std::size_t(pic.Width()) * sizeof(TColor));
            }
            // The steps cover the clip's columns; where two overlap, the later
            // one's boundaries are drawn after it, so each boundary comes
            // last, while its part of the line is still at hand.
            for (const Step& s : steps) {
                if (!s.piece || y - top >= s.piece->ph) {
                    picture::Fill(line + (s.x - o), s.n, bg);
                } else {
                    const TColor* from =
                        s.from >= 0 ? packed + s.from : s.piece->pic->ScanLine(int(y - top)) + (s.x - s.piece->x);
                    std::memcpy(line + (s.x - o), from, std::size_t(s.n) * sizeof(TColor));
                }
                for (long long bx = FirstBoundaryFrom(s.x); bx < s.x + s.n; bx += kScreenWidth) line[bx - o] = clBlack;
            }
        }
    }
    picture::Box cursor = CursorBox();
    cursor.left -= o;
    cursor.right -= o;
    picture::Outline(bitmap, cursor, clYellow, held);
}

void Level::Band(int w, long long& left, int& columns) const {
    long long length;
    banding_.Place(wholePictureBytes, w, kRows * kCell, kCell, left, length);
    columns = int(length);
}

void Level::UseBands(bool on) {
    if (banding_.on == on) return;
    banding_.on = on;
    Render();
}

void Level::ShowColumns(long long left, long long right) {
    if (banding_.Show(left, right, wholePictureBytes, drawnWidth_, kRows * kCell, kCell, bitmap.Width()) && banding_.on)
        Render();
}

void Level::Render() {
    if (!drawPictures) return;
    int w, h, columns;
    PictureSize(w, h);
    drawnWidth_ = w;
    Band(w, banding_.start, columns);
    bitmap.Reallocate(columns, h);
    RenderArea({0, 0, picture::kFar, picture::kFar});
    drawnCursor_ = CursorBox();
    bitmap.AddDamageAll();
}

void Level::RenderAll() {
    ribbonSet.DropSmallPictures();  // the level draws those it shows
    if (!drawPictures) return;
    ribbonSet.Render();
    blockSet.Render();
    Render();
    ribbonSet.spriteSet.Render();
}

void Level::Redraw(const std::vector<picture::Box>& changed) {
    if (!drawPictures) return;
    int w, h, columns;
    long long left;
    PictureSize(w, h);
    drawnWidth_ = w;
    Band(w, left, columns);
    if (!banding_.Keeps(left, columns, h, bitmap.Width(), bitmap.Height())) return Render();
    picture::Redraw(bitmap, columns, h, changed, drawnCursor_, CursorBox(), [this](const picture::Box& box) { RenderArea(box); });
}

template <class Visit>
void Level::ForEachPlace(Visit visit) const {
    for (int r = 0; r < kRows; ++r) {
        long long x = 0;
        const long long top = (long long)r * kCell;
        for (std::uint8_t e : rows[std::size_t(r)]) {
            if (!visit(e, x, top)) break;
            x += (long long)ElementWidth(e) * kCell;
        }
    }
}

std::vector<picture::Box> Level::PlacesOf(std::size_t ribbon, std::size_t element, bool toRowEnd) const {
    std::vector<picture::Box> places;
    ForEachPlace([&](std::uint8_t e, long long x, long long top) {
        if (e != ribbon) return true;
        const long long left = x + (long long)element * kCell;
        if (toRowEnd) {
            places.push_back({left, top, picture::kFar, top + kCell});
            return false;  // the rest of the row is in it already
        }
        places.push_back({left, top, left + kCell, top + kCell});
        return true;
    });
    return places;
}

void Level::RibbonChanged(std::size_t ribbon, std::size_t from, bool widthChanged) {
    // A change of width moves the rest of each row that shows the ribbon.
    const std::vector<picture::Box> changed = PlacesOf(ribbon, from, widthChanged);
    blockSet.RibbonChanged(ribbon, from, widthChanged);
    if (!changed.empty() || widthChanged) Redraw(changed);
}

Status Level::AddSprite() {
    RibbonSet& rs = ribbonSet;
    const std::size_t ribbon = rs.HasCurrentRibbon() ? rs.currentRibbon : rs.Count();
    const std::size_t at = rs.HasCurrentRibbon() ? std::min<std::size_t>(rs.ribbons[ribbon].cursor, rs.ribbons[ribbon].Size()) : 0;
    if (Status added = rs.AddSprite(); !added) return added;
    RibbonChanged(ribbon, at, true);
    return Status::Ok();
}

void Level::DeleteSprite() {
    RibbonSet& rs = ribbonSet;
    if (!rs.HasCurrentRibbon() || rs.ribbons[rs.currentRibbon].Size() == 0) return;
    const std::size_t ribbon = rs.currentRibbon;
    const Ribbon& r = rs.ribbons[ribbon];
    const std::size_t at = std::min<std::size_t>(r.cursor, r.Size() - 1);
    rs.DeleteSprite();
    RibbonChanged(ribbon, at, true);
}

void Level::ElementChanged(std::size_t ribbon, std::size_t element, bool blocks) {
    ribbonSet.RedrawElement(ribbon, element);
    if (blocks) blockSet.RibbonChanged(ribbon, element, false);
    for (const picture::Box& b : PlacesOf(ribbon, element, false)) RenderArea(b);
}

void Level::SpriteChanged(std::uint8_t sprite) {
    RibbonSet& rs = ribbonSet;
    rs.spriteSet.Select(sprite);
    // The elements of each ribbon that show the sprite, found in one pass.
    std::vector<std::vector<std::uint32_t>> uses(rs.Count());
    for (std::size_t r = 0; r < rs.Count(); ++r) {
        const auto& elements = rs.ribbons[r].sprites;
        for (std::size_t e = 0; e < elements.size(); ++e)
            if (elements[e].spriteIndex == sprite) uses[r].push_back(std::uint32_t(e));
    }
    for (std::size_t r = 0; r < uses.size(); ++r)
        for (std::uint32_t e : uses[r]) {
            rs.RedrawElement(r, e);
            blockSet.RibbonChanged(r, e, false);
        }
    // One walk over the level for all of them.
    std::vector<picture::Box> cells;
    ForEachPlace([&](std::uint8_t ribbon, long long x, long long top) {
        if (ribbon < uses.size())
            for (std::uint32_t e : uses[ribbon]) {
                const long long left = x + (long long)e * kCell;
                cells.push_back({left, top, left + kCell, top + kCell});
            }
        return true;
    });
    for (const picture::Box& cell : cells) RenderArea(cell);
}

void Level::SelectAt(std::uint32_t x, std::uint32_t y) {
    MoveCursor(x, y);
    CursorMoved();
}

void Level::CursorMoved() {
    if (!drawPictures) return;
    // A picture not drawn yet is drawn whole.
    if (bitmap.Height() != kRows * kCell || bitmap.Width() == 0)
        Redraw({});
    else
        picture::MoveFrame(drawnCursor_, CursorBox(), [this](const picture::Box& box) { RenderArea(box); });
}

void Level::MoveCursor(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t row = y / kCell;
    const std::uint64_t col = x / kCell;
    if (row >= std::uint32_t(kRows)) return;
    cursorRow = row;
    cursorPos = std::uint32_t(SlotAtColumn(int(row), col));
}

void Level::AddRibbon() {
    if (!ribbonSet.HasCurrentRibbon() || ribbonSet.currentRibbon > 255) return;
    if (cursorRow >= std::uint32_t(kRows)) return;
    auto& row = rows[cursorRow];
    const std::size_t p = std::min<std::size_t>(cursorPos, row.size());
    row.insert(row.begin() + std::ptrdiff_t(p), std::uint8_t(ribbonSet.currentRibbon));
    cursorPos = std::uint32_t(p + 1);
    const long long top = (long long)cursorRow * kCell;
    Redraw({{StartX(int(cursorRow), p), top, picture::kFar, top + kCell}});
}

void Level::DeleteRibbon() {
    if (cursorRow >= std::uint32_t(kRows)) return;
    auto& row = rows[cursorRow];
    if (row.empty()) return;
    if (cursorPos >= row.size()) cursorPos = std::uint32_t(row.size() - 1);
    row.erase(row.begin() + std::ptrdiff_t(cursorPos));
    const long long top = (long long)cursorRow * kCell;
    Redraw({{StartX(int(cursorRow), cursorPos), top, picture::kFar, top + kCell}});
}

void Level::AddBlock() {
    if (!blockSet.HasCurrentBlock()) return;
    if (cursorRow >= std::uint32_t(kRows)) return;
    const std::uint32_t r0 = cursorRow;
    const std::uint32_t p0 = cursorPos;
    const std::uint64_t probe = ColumnOfSlot(int(r0), p0) * kCell + kCell;
    const std::uint32_t probeX = std::uint32_t(std::min<std::uint64_t>(probe, UINT32_MAX));
    const auto& entries = blockSet.blocks[blockSet.currentBlock].ribbons;
    std::vector<picture::Box> changed;
    for (std::size_t k = 0; k < entries.size() && r0 + k < std::size_t(kRows); ++k) {
        MoveCursor(probeX, std::uint32_t((r0 + k) * kCell));
        if (entries[k] > 255) continue;  // a level row cannot name it
        auto& row = rows[r0 + k];
        const std::size_t at = std::min<std::size_t>(cursorPos, row.size());
        row.insert(row.begin() + std::ptrdiff_t(at), std::uint8_t(entries[k]));
        const long long top = (long long)(r0 + k) * kCell;
        changed.push_back({StartX(int(r0 + k), at), top, picture::kFar, top + kCell});
    }
    cursorRow = r0;
    cursorPos = p0 == UINT32_MAX ? p0 : p0 + 1;
    Redraw(changed);
}

Status Level::CanAddRibbon() const {
    if (!ribbonSet.HasCurrentRibbon()) return Status::Fail("Лента не добавлена: выберите ленту в окне «Ленты»");
    if (ribbonSet.currentRibbon > 255)
        return Status::Fail("Лента не добавлена: выбрана лента " + std::to_string(ribbonSet.currentRibbon) +
                            ", а строка уровня может назвать только ленты от 0 до 255");
    return Status::Ok();
}

Status Level::CanAddBlock() const {
    if (!blockSet.HasCurrentBlock()) return Status::Fail("Блок не добавлен: выберите блок в окне «Блоки»");
    const auto& entries = blockSet.blocks[blockSet.currentBlock].ribbons;
    if (entries.empty()) return Status::Fail("Блок не добавлен: в блоке нет лент");
    const std::size_t room = cursorRow < std::uint32_t(kRows) ? std::size_t(kRows) - cursorRow : 0;
    if (entries.size() > room)
        return Status::Fail("Блок не добавлен: он не помещается между строкой курсора и низом уровня (строк в блоке: " +
                            std::to_string(entries.size()) + ", места: " + std::to_string(room) + ")");
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (entries[k] > 255)
            return Status::Fail("Блок не добавлен: в его строке " + std::to_string(k) + " лента " +
                                std::to_string(entries[k]) +
                                ", а строка уровня может назвать только ленты от 0 до 255");
    return Status::Ok();
}

Status Level::CanInsertRibbon(std::uint32_t index) const {
    if (ribbonSet.Count() >= RibbonSet::kMaxRibbons)
        return Status::Fail("Лента не добавлена: в наборе уже 65535 лент, больше набор не вмещает");
    if (RowsBlockInsert(rows, index)) return Status::Fail(std::string(kLevelFull));
    return blockSet.CanInsertRibbon(std::int32_t(std::min<std::uint32_t>(index, INT32_MAX)));
}

Status Level::RibbonInserted(std::int32_t index) {
    if (RowsBlockInsert(rows, index)) return Status::Fail(std::string(kLevelFull));
    if (index >= 0) {
        for (auto& row : rows)
            for (std::uint8_t& e : row)
                if (e >= index) ++e;
    }
    // Every element still names the ribbon it named, and the new ribbon is
    // empty: what is drawn stays as it is.
    Redraw({});
    return Status::Ok();
}

void Level::RibbonDeleted(std::int32_t index) {
    std::vector<picture::Box> changed;
    for (int r = 0; r < kRows; ++r) {
        auto& row = rows[std::size_t(r)];
        std::size_t first = SIZE_MAX;
        for (std::size_t i = row.size(); index >= 0 && i-- > 0;) {
            if (row[i] == index) {
                row.erase(row.begin() + std::ptrdiff_t(i));
                first = i;
            } else if (row[i] > index) {
                --row[i];
            }
        }
        // Elements before the first one removed keep their ribbons.
        const long long top = (long long)r * kCell;
        if (first != SIZE_MAX) changed.push_back({StartX(r, first), top, picture::kFar, top + kCell});
    }
    Redraw(changed);
}

Status Level::InsertRibbon() {
    const auto at = std::uint32_t(std::min<std::size_t>(ribbonSet.currentRibbon, ribbonSet.Count()));
    // Refused before anything moves, so the rows and blocks never fall out
    // of step with the ribbons.
    if (Status can = CanInsertRibbon(at); !can) return can;
    if (Status added = ribbonSet.AddRibbon(); !added) return added;
    const auto inserted = std::int32_t(ribbonSet.currentRibbon - 1);
    (void)blockSet.RibbonInserted(inserted);  // both checked above
    (void)RibbonInserted(inserted);
    return Status::Ok();
}

Status Level::DeleteCurrentRibbon() {
    // Without a current ribbon nothing is renumbered: the rows and blocks may
    // name ribbons of a set not loaded yet.
    if (!ribbonSet.HasCurrentRibbon()) return Status::Ok();
    const auto k = std::int32_t(ribbonSet.currentRibbon);
    // Renumbering must not make a block entry that the set file cannot store.
    if (Status can = blockSet.CanDeleteRibbon(k); !can) return can;
    ribbonSet.DeleteRibbon();
    blockSet.RibbonDeleted(k);
    RibbonDeleted(k);
    return Status::Ok();
}

void Level::ShowPictures(bool shown) {
    drawPictures = ribbonSet.drawPictures = blockSet.drawPictures = shown;
    RenderAll();
}

DocumentData Level::Data() const {
    DocumentData d;
    const SpriteSet& ss = ribbonSet.spriteSet;
    for (std::size_t i = 0; i < SpriteSet::kCount; ++i) d.spriteRows[i] = ss.sprites[i].rows;
    d.selectedSprite = ss.selected;
    d.selectionShown = ss.selectionShown;
    d.ribbons = ribbonSet.ribbons;
    d.currentRibbon = ribbonSet.currentRibbon;
    d.blocks = blockSet.blocks;
    d.currentBlock = blockSet.currentBlock;
    d.rows = rows;
    d.cursorRow = cursorRow;
    d.cursorPos = cursorPos;
    return d;
}

void Level::SetData(DocumentData d) {
    SpriteSet& ss = ribbonSet.spriteSet;
    for (std::size_t i = 0; i < SpriteSet::kCount; ++i) ss.sprites[i].rows = d.spriteRows[i];
    ss.selected = d.selectedSprite;
    ss.selectionShown = d.selectionShown;
    ribbonSet.ribbons = std::move(d.ribbons);
    ribbonSet.currentRibbon = d.currentRibbon;
    blockSet.blocks = std::move(d.blocks);
    blockSet.currentBlock = d.currentBlock;
    rows = std::move(d.rows);
    cursorRow = d.cursorRow;
    cursorPos = d.cursorPos;
    RenderAll();
}

void Level::SwapParts(DocumentData& next, unsigned parts) {
    SpriteSet& ss = ribbonSet.spriteSet;
    if (parts & part::kSet)
        for (Ribbon& r : next.ribbons) r.cursor = std::uint32_t(std::min<std::size_t>(r.cursor, r.Size()));
    const auto swap = [&] {
        if (parts & part::kSprites) ss.SwapSprites(next.spriteRows);
        if (parts & part::kSet) {
            ribbonSet.ribbons.swap(next.ribbons);
            blockSet.blocks.swap(next.blocks);
        }
        if (parts & part::kLevel) rows.swap(next.rows);
    };
    const auto draw = [&] {
        // The level draws the small pictures of the ribbons it shows.
        if (parts & part::kSet) ribbonSet.DropSmallPictures();
        if (!drawPictures) return;
        if (parts & part::kSet) {
            ribbonSet.Render();
            blockSet.Render();
        }
        // The cursor stays; a row now shorter than it is read as its end slot.
        if (parts & (part::kSet | part::kLevel)) Render();
    };
    swap();
    try {
        draw();
    } catch (...) {
        swap();
        try {
            draw();
        } catch (...) {
            // The old document is back; its pictures follow at the next render.
        }
        throw;
    }
}
