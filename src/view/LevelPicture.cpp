#include "view/LevelPicture.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/DocumentData.h"

namespace {

constexpr int kRows = Level::kRows;
constexpr int kCell = geometry::kSmallCell;
constexpr long long kScreenWidth = geometry::kScreenWidth;

}  // namespace

LevelPicture::LevelPicture(const Level& level, RibbonsPicture& ribbons) : level_(level), ribbons_(ribbons) { Render(); }

void LevelPicture::PictureSize(int& w, int& h) const {
    std::uint64_t widest = 0;
    const bool known = places_.Fits(level_);
    for (int r = 0; r < kRows; ++r) widest = std::max<std::uint64_t>(widest, known ? places_.Width(r) : level_.RowWidth(r));
    w = picture::Px((long long)widest * kCell + geometry::kLevelMargin);
    h = kRows * kCell;
}

long long LevelPicture::StartX(int row, std::size_t pos) const {
    if (row < 0 || row >= kRows) return 0;
    return (long long)(places_.Fits(level_) ? places_.Column(row, pos) : level_.ColumnOfSlot(row, pos)) * kCell;
}

picture::Box LevelPicture::CursorBox() const {
    const std::uint32_t cursorRow = level_.cursorRow, cursorPos = level_.cursorPos;
    if (cursorRow >= std::uint32_t(kRows)) return {};
    const auto& row = level_.rows[cursorRow];
    const std::size_t len = row.size();
    const std::size_t w = (len > 0 && cursorPos < len) ? level_.ElementWidth(row[cursorPos]) : 1;
    const long long x0 = StartX(int(cursorRow), cursorPos);
    const long long y0 = (long long)cursorRow * kCell;
    return {x0, y0, x0 + (long long)w * kCell, y0 + kCell};
}

namespace {

// The part of the picture being drawn, in the picture's columns.
struct Area {
    long long Left, Top, Right, Bottom;
};

// A ribbon's piece of a row: its picture at x, then background to its width.
struct Piece {
    long long x, w, pw, ph;
    const TBitmap* pic;
    std::uint8_t ribbon;
};

// A ribbon shown several times in a row has its line copied once into
// `packed`, and its pieces copied from there. The ribbons' own pictures lie
// apart in memory at distances that map their lines onto the same few cache
// sets: read in turn all along a line, they push each other out and every
// piece comes from the next level of cache. Packed side by side, the lines
// stay at hand.
constexpr long long kPackedMax = 8192;  // pixels: 32 KB, within the first-level cache

struct Packing {
    std::array<long long, 256> at;  // pixel offset in `packed`, or -1
    std::array<std::size_t, 256> uses;
    std::vector<std::uint8_t> ribbons;  // the ribbons packed, in order
};

// What one line of a band does over columns [x, x + n).
struct Step {
    long long x, n;
    long long from;      // offset in `packed`, or -1: the piece's own picture
    const Piece* piece;  // nullptr: background
};

// Screen boundaries, over the ribbons: the first at or after column x.
long long FirstBoundaryFrom(long long x) { return std::max<long long>((x + kScreenWidth - 1) / kScreenWidth, 1) * kScreenWidth; }

// The ribbons that repeat in the row, each packed once while room lasts.
void PackRepeated(const std::vector<Piece>& pieces, Packing& packing) {
    packing.uses.fill(0);
    packing.at.fill(-1);
    packing.ribbons.clear();
    for (const Piece& p : pieces) ++packing.uses[p.ribbon];
    long long end = 0;
    for (const Piece& p : pieces)
        if (packing.uses[p.ribbon] > 1 && packing.at[p.ribbon] < 0 && p.pw > 0 && end + p.pw <= kPackedMax) {
            packing.at[p.ribbon] = end;
            end += p.pw;
            packing.ribbons.push_back(p.ribbon);
        }
}

// What each line of the band does, left to right, worked out once for the
// band: copies from `packed` that continue each other in both places (a run
// of ribbons repeated in the same order) become one copy, which the C
// library makes at the speed of a fill. `rowEnd` is where the row's last
// ribbon ends; background follows it.
void PlanSteps(const std::vector<Piece>& pieces, const Packing& packing, const Area& a, long long rowEnd,
               std::vector<Step>& steps) {
    steps.clear();
    for (const Piece& p : pieces) {
        const long long l = std::max<long long>(p.x, a.Left), rr = std::min<long long>(p.x + p.pw, a.Right);
        if (l < rr) {
            const long long from = packing.at[p.ribbon] >= 0 ? packing.at[p.ribbon] + (l - p.x) : -1;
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
    const long long tail = std::max<long long>(rowEnd, a.Left);
    if (tail < a.Right) steps.push_back({tail, a.Right - tail, -1, nullptr});
}

// Line `y` of a band (`lineInBand` rows below its top) into `line`, which
// holds the picture's columns from o on. The steps cover the clip's
// columns; where two overlap, the later one's boundaries are drawn after
// it, so each boundary comes last, while its part of the line is still at
// hand.
void DrawBandLine(TColor* line, TColor* packed, long long o, long long lineInBand, const std::vector<Step>& steps,
                  const Packing& packing, const std::vector<std::unique_ptr<TBitmap>>& ribbonBitmaps) {
    for (std::uint8_t e : packing.ribbons) {
        const TBitmap& pic = *ribbonBitmaps[e];
        if (lineInBand < pic.Height())
            std::memcpy(packed + packing.at[e], pic.ScanLine(int(lineInBand)), std::size_t(pic.Width()) * sizeof(TColor));
    }
    const TColor bg = clBtnShadow;
    for (const Step& s : steps) {
        if (!s.piece || lineInBand >= s.piece->ph) {
            picture::Fill(line + (s.x - o), s.n, bg);
        } else {
            const TColor* from =
                s.from >= 0 ? packed + s.from : s.piece->pic->ScanLine(int(lineInBand)) + (s.x - s.piece->x);
            std::memcpy(line + (s.x - o), from, std::size_t(s.n) * sizeof(TColor));
        }
        for (long long bx = FirstBoundaryFrom(s.x); bx < s.x + s.n; bx += kScreenWidth) line[bx - o] = clBlack;
    }
}

// Row r's ribbons that reach into columns [left, right), from its first
// element reaching there; returns the column where its last ribbon ends.
long long RowPieces(const Level& level, RibbonsPicture& ribbons, const LevelPlaces& places, int r, long long left,
                    long long right, std::vector<Piece>& pieces) {
    const RibbonSet& ribbonSet = level.ribbonSet;
    const bool rowsKnown = places.Fits(level);
    pieces.clear();
    const auto& row = level.rows[std::size_t(r)];
    const std::size_t first = rowsKnown ? places.FirstSlotPast(r, std::uint64_t(left / kCell)) : 0;
    long long x = rowsKnown ? (long long)places.Column(r, first) * kCell : 0;
    for (std::size_t slot = first; slot < row.size(); ++slot) {
        const std::uint8_t e = row[slot];
        if (x >= right) break;
        if (e >= ribbonSet.ribbons.size()) continue;  // dangling: takes no room
        const long long w = (long long)level.ElementWidth(e) * kCell;
        // A ribbon's small picture is drawn when the level first shows it.
        if (e < ribbons.ribbonBitmaps.size() && !ribbons.ribbonBitmaps[e]) ribbons.RenderRibbon(e);
        const TBitmap* pic = e < ribbons.ribbonBitmaps.size() ? ribbons.ribbonBitmaps[e].get() : nullptr;
        const long long pw = pic ? pic->Width() : 0, ph = pic ? pic->Height() : 0;
        // A picture narrower than its ribbon (not drawn yet) leaves background.
        if (x + std::max(w, pw) > left) pieces.push_back({x, w, pw, ph, pic, e});
        x += w;
    }
    return x;
}

}  // namespace

// Each row is a band of 16 pixel rows: the ribbons' own pictures side by
// side, background behind them, then the screen boundaries and the cursor.
// Drawn line by line, so the picture is written front to back once; where
// pieces overlap, the later one wins, as drawing them one after another.
void LevelPicture::RenderArea(const picture::Box& box) {
    // The bitmap holds the picture's columns from banding_.start on: `a` is in
    // the picture's columns, `held` in the bitmap's, and every write goes
    // o columns to the left.
    const long long o = banding_.start;
    const TRect held = picture::Inside(bitmap, {box.left - o, box.top, box.right - o, box.bottom});
    if (held.Left >= held.Right || held.Top >= held.Bottom) return;
    bitmap.AddDamage(held);
    const Area a{held.Left + o, held.Top, held.Right + o, held.Bottom};
    thread_local std::vector<Piece> pieces;
    thread_local std::vector<Step> steps;
    thread_local Packing packing;
    // Each line's copy is placed at the same offset from a 64-byte boundary
    // as the line itself: every piece starts a whole number of cells of 64
    // bytes into both, and the processor's string copy is at its fastest
    // when source and destination are aligned alike.
    thread_local std::vector<TColor> packedStore(kPackedMax + 32);
    TColor* const packedBase = reinterpret_cast<TColor*>((reinterpret_cast<std::uintptr_t>(packedStore.data()) + 63) & ~std::uintptr_t(63));
    for (int r = int(a.Top / kCell); r < kRows && r * kCell < a.Bottom; ++r) {
        const long long top = (long long)r * kCell, bottom = top + kCell;
        const long long y1 = std::max<long long>(top, a.Top), y2 = std::min<long long>(bottom, a.Bottom);
        const long long rowEnd = RowPieces(level_, ribbons_, places_, r, a.Left, a.Right, pieces);
        PackRepeated(pieces, packing);
        PlanSteps(pieces, packing, a, rowEnd, steps);
        for (long long y = y1; y < y2; ++y) {
            // Columns from the band's left edge; o is a whole number of
            // cells, so pieces keep their place within 64 bytes.
            TColor* line = bitmap.ScanLine(int(y));
            TColor* const packed = packedBase + (reinterpret_cast<std::uintptr_t>(line) & 63) / sizeof(TColor);
            DrawBandLine(line, packed, o, y - top, steps, packing, ribbons_.ribbonBitmaps);
        }
    }
    picture::Box cursor = CursorBox();
    cursor.left -= o;
    cursor.right -= o;
    picture::Outline(bitmap, cursor, clYellow, held);
}

void LevelPicture::Band(int w, long long& left, int& columns) const {
    long long length;
    banding_.Place(wholePictureBytes, w, kRows * kCell, kCell, left, length);
    columns = int(length);
}

void LevelPicture::UseBands(bool on) {
    if (banding_.on == on) return;
    banding_.on = on;
    Render();
}

void LevelPicture::ShowColumns(long long left, long long right) {
    if (banding_.Show(left, right, wholePictureBytes, drawnWidth_, kRows * kCell, kCell, bitmap.Width()) && banding_.on)
        Render();
}

void LevelPicture::Render() {
    places_.Rebuild(level_);
    renumbering_ = false;
    int w, h, columns;
    PictureSize(w, h);
    drawnWidth_ = w;
    Band(w, banding_.start, columns);
    bitmap.Reallocate(columns, h);
    RenderArea({0, 0, picture::kFar, picture::kFar});
    drawnCursor_ = CursorBox();
    bitmap.AddDamageAll();
}

void LevelPicture::Redraw(const std::vector<picture::Box>& changed) {
    int w, h, columns;
    long long left;
    PictureSize(w, h);
    drawnWidth_ = w;
    Band(w, left, columns);
    if (!banding_.Keeps(left, columns, h, bitmap.Width(), bitmap.Height())) return Render();
    picture::Redraw(bitmap, columns, h, changed, drawnCursor_, CursorBox(), [this](const picture::Box& box) { RenderArea(box); });
}

std::vector<picture::Box> LevelPicture::PlacesOf(std::size_t ribbon, std::size_t element, bool toRowEnd) const {
    std::vector<picture::Box> places;
    if (ribbon > 255) return places;  // no row names it
    for (int r = 0; r < kRows; ++r) {
        const long long top = (long long)r * kCell;
        for (std::uint32_t slot : places_.SlotsOf(std::uint8_t(ribbon), r)) {
            const long long left = (long long)(places_.Column(r, slot) + element) * kCell;
            if (toRowEnd) {
                places.push_back({left, top, picture::kFar, top + kCell});
                break;  // the rest of the row is in it already
            }
            places.push_back({left, top, left + kCell, top + kCell});
        }
    }
    return places;
}

std::vector<picture::Box> LevelPicture::CellsOfSprite(std::size_t sprite) const {
    const auto& ribbons = level_.ribbonSet.ribbons;
    std::vector<picture::Box> cells;
    for (std::size_t ribbon = 0; ribbon < std::min<std::size_t>(ribbons.size(), 256); ++ribbon) {
        const auto& elements = ribbons[ribbon].sprites;
        for (std::size_t e = 0; e < elements.size(); ++e)
            if (elements[e].spriteIndex == sprite) {
                const std::vector<picture::Box> places = PlacesOf(ribbon, e, false);
                cells.insert(cells.end(), places.begin(), places.end());
            }
    }
    return cells;
}

void LevelPicture::FollowPlaces(const Change& change) {
    using What = Change::What;
    if (change.what == What::kRibbonInserted || change.what == What::kRibbonDeleted) {
        renumbering_ = true;
        return;
    }
    if (change.what == What::kLevelRows && !change.rows.empty() && !renumbering_ && places_.Fits(level_)) {
        // Each changed row once, however many of its slots changed.
        std::array<bool, kRows> done{};
        for (const auto& [row, slot] : change.rows)
            if (row >= 0 && row < kRows && !done[std::size_t(row)]) {
                done[std::size_t(row)] = true;
                places_.RebuildRow(level_, row);
            }
        return;
    }
    // Renumbered rows, other widths, or a document changed without a word.
    if (change.what == What::kLevelRows || change.what == What::kRibbonCells || !places_.Fits(level_)) {
        places_.Rebuild(level_);
        renumbering_ = false;
    }
}

void LevelPicture::CursorMoved() {
    // A picture not drawn yet is drawn whole.
    if (bitmap.Height() != kRows * kCell || bitmap.Width() == 0)
        Redraw({});
    else
        picture::MoveFrame(drawnCursor_, CursorBox(), [this](const picture::Box& box) { RenderArea(box); });
}

void LevelPicture::Changed(const Change& change) {
    using What = Change::What;
    if (change.what != What::kReplaced) FollowPlaces(change);
    switch (change.what) {
        case What::kReplaced:
            // The cursor stays; a row now shorter than it is read as its end slot.
            return Render();
        case What::kLevelRows: {
            std::vector<picture::Box> changed;
            for (auto [row, slot] : change.rows) {
                const long long top = (long long)row * kCell;
                changed.push_back({StartX(row, slot), top, picture::kFar, top + kCell});
            }
            return Redraw(changed);
        }
        case What::kLevelCursor:
            return CursorMoved();
        case What::kRibbonCells:
            // A change of width moves the rest of each row that shows the ribbon.
            return Redraw(PlacesOf(change.index, change.from, true));
        case What::kElementColour:
            for (const picture::Box& b : PlacesOf(change.index, change.from, false)) RenderArea(b);
            return;
        case What::kSpriteRows:
            for (const picture::Box& cell : CellsOfSprite(change.index)) RenderArea(cell);
            return;
        default:
            // Ribbons put in or taken out: the level's own renumbering follows.
            return;
    }
}
