#include "model/ScreenImport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "codec/Screen.h"
#include "model/CellPaint.h"
#include "model/FileLimits.h"
#include "model/Level.h"
#include "model/LevelScreen.h"
#include "model/RussianNumbers.h"
#include "platform/FileIO.h"
#include "platform/Picture.h"

namespace screen_import {

namespace {

// A palette colour as one small number: 0 black (plain and bright are the
// same), 1..7 the plain colours, 8..14 the bright ones. The order is the tie
// order of the colour rule.
constexpr int kKeys = 15;

// Keys 8..14 fold onto colours 1..7, so key 10 is bright colour 3. Black has no bright key of its
// own.
constexpr int IndexOf(int key) { return key > 7 ? key - 7 : key; }
constexpr bool BrightKey(int key) { return key > 7; }

constexpr TColor KeyColor(int key) { return attribute::PaletteColor(IndexOf(key), BrightKey(key)); }

int Square(int v) { return v * v; }

int DistanceToKey(int key, int r, int g, int b) {
    const TColor c = KeyColor(key);
    return Square(r - RedOf(c)) + Square(g - GreenOf(c)) + Square(b - BlueOf(c));
}

// Channels decide independently within one brightness: a channel is on when
// nearer the lit level than 0 (a tie stays off). Then the nearer of the best
// plain and the best bright colour wins, plain on a tie.
int NearestKey(TColor c) {
    // A pixel less than half opaque counts as black, whatever colour it carries.
    if (AlphaOf(c) < 128) return 0;
    const int r = RedOf(c);
    const int g = GreenOf(c);
    const int b = BlueOf(c);
    // 96 is half of 192, and 127 is just under half of 255. For (200, 100, 0) the best plain
    // colour is 6 at distance 64 + 8464 = 8528 and the best bright one is 2 at 3025 + 10000 =
    // 13025, so plain 6 wins.
    const int plain = (g > 96 ? 4 : 0) | (r > 96 ? 2 : 0) | (b > 96 ? 1 : 0);
    const int bright = (g > 127 ? 4 : 0) | (r > 127 ? 2 : 0) | (b > 127 ? 1 : 0);
    const int plainKey = plain;
    // With no channel lit the result is the single black key; adding 7 would turn it into plain
    // white.
    const int brightKey = bright == 0 ? 0 : bright + 7;
    return DistanceToKey(plainKey, r, g, b) <= DistanceToKey(brightKey, r, g, b) ? plainKey : brightKey;
}

// Squared distance between two palette colours, for every pair.
using DistanceTable = std::array<std::array<int, kKeys>, kKeys>;
const DistanceTable& KeyDistances() {
    static const DistanceTable table = [] {
        DistanceTable t{};
        for (int a = 0; a < kKeys; ++a) {
            const TColor c = KeyColor(a);
            for (int b = 0; b < kKeys; ++b) t[std::size_t(a)][std::size_t(b)] = DistanceToKey(b, RedOf(c), GreenOf(c), BlueOf(c));
        }
        return t;
    }();
    return table;
}

// A finished cell, and whether its pixels asked for more than two colours and one brightness can
// show.
struct CellResult {
    ImportCell cell;
    bool clash = false;
};

CellResult OneColourCell(int index, bool bright) {
    CellResult out;
    const int ink = index >= 4 ? 0 : 7;
    out.cell.attribute = attribute::Make(ink, index, bright);
    return out;
}

// `keys` holds the cell's 64 pixels, top line first.
CellResult CellFromKeys(const std::array<std::uint8_t, 64>& keys) {
    std::array<int, kKeys> count{};
    for (std::uint8_t k : keys) ++count[k];
    // The two largest counts; scanning upwards with a strict comparison
    // keeps the lower key on a tie.
    int a = -1;
    int b = -1;
    int distinct = 0;
    for (int k = 0; k < kKeys; ++k) {
        const int n = count[std::size_t(k)];
        if (n == 0) continue;
        ++distinct;
        if (a < 0 || n > count[std::size_t(a)]) {
            b = a;
            a = k;
        } else if (b < 0 || n > count[std::size_t(b)]) {
            b = k;
        }
    }
    if (distinct == 1) return OneColourCell(IndexOf(a), BrightKey(a));

    // Every pixel as a or b.
    const DistanceTable& d = KeyDistances();
    std::array<bool, kKeys> isA{};
    for (int k = 0; k < kKeys; ++k)
        isA[std::size_t(k)] = k == a || (k != b && d[std::size_t(k)][std::size_t(a)] <= d[std::size_t(k)][std::size_t(b)]);
    int countA = 0;
    for (std::uint8_t k : keys) countA += isA[k] ? 1 : 0;
    const int countB = 64 - countA;

    bool clash = distinct > 2;
    bool bright = false;
    if (a == 0) {
        bright = BrightKey(b);
    } else if (b == 0) {
        bright = BrightKey(a);
    } else if (BrightKey(a) == BrightKey(b)) {
        bright = BrightKey(a);
    } else {
        clash = true;  // one plain and one bright colour cannot share a cell
        bright = countA >= countB ? BrightKey(a) : BrightKey(b);
    }
    const int indexA = IndexOf(a);
    const int indexB = IndexOf(b);
    if (indexA == indexB) {
        CellResult out = OneColourCell(indexA, bright);
        out.clash = clash;
        return out;
    }
    // Paper covers more; on a tie the darker colour is the ink.
    const bool inkIsA = countA < countB || (countA == countB && indexA < indexB);
    const int ink = inkIsA ? indexA : indexB;
    const int paper = inkIsA ? indexB : indexA;
    CellResult out;
    out.clash = clash;
    out.cell.attribute = attribute::Make(ink, paper, bright);
    for (int y = 0; y < 8; ++y) {
        std::uint8_t row = 0;
        for (int x = 0; x < 8; ++x)
            if (isA[keys[std::size_t(y * 8 + x)]] == inkIsA) row |= std::uint8_t(0x80 >> x);
        out.cell.rows[std::size_t(y)] = row;
    }
    return out;
}

// Counting goes on after the list is full, so the report can give the total while the list stays
// short.
void NoteClash(CellGrid& grid, int row, int column) {
    ++grid.clashCount;
    if (grid.firstClashes.size() < CellGrid::kClashesListed) grid.firstClashes.push_back({row, column});
}

Text Points(long long w, long long h) {
    return Joined("%1 × %2", w, Text::Count((unsigned long long)(h < 0 ? -h : h), nouns::kPoints));
}

bool HasPlus3Header(std::string_view bytes) {
    // The length of 9 is given explicitly to leave the literal's terminating zero out of the
    // comparison.
    static constexpr char kSignature[] = "PLUS3DOS\x1A";
    return bytes.size() >= kPlus3HeaderSize && bytes.substr(0, 9) == std::string_view(kSignature, 9);
}

// The header's last byte must equal the sum of those before it, modulo 256. The caller must
// already know that a whole header is there, since the length is not checked here.
bool Plus3ChecksumOk(std::string_view bytes) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < kPlus3HeaderSize - 1; ++i) sum += std::uint8_t(bytes[i]);
    return std::uint8_t(sum) == std::uint8_t(bytes[kPlus3HeaderSize - 1]);
}

// A bare screen has no signature, so its length alone decides; the longer form must also begin
// with the header.
bool LooksLikeScreen(std::string_view bytes) {
    return bytes.size() == screen::kSize || (bytes.size() == screen::kSize + kPlus3HeaderSize && HasPlus3Header(bytes));
}

bool ScreenName(const std::string& fileName) {
    if (fileName.size() < 4) return false;
    std::string ext = fileName.substr(fileName.size() - 4);
    // The cast matters for names in UTF-8: where char is signed their bytes are negative, and
    // tolower is undefined for such values.
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".scr";
}

Status Named(const Status& s, const std::string& fileName) {
    if (s || fileName.empty()) return s;
    return Status::Fail(Joined("«%1»: %2", fileName, s.text()));
}

// Packs the top row into the highest byte. A pattern thus compares as one number, and ~key is the
// same pattern with each pixel inverted, which Stage uses to find inverses.
std::uint64_t PatternKey(const std::array<std::uint8_t, 8>& rows) {
    std::uint64_t k = 0;
    for (std::uint8_t r : rows) k = (k << 8) | r;
    return k;
}

// The reverse of PatternKey: the lowest byte is the bottom row, so the rows are filled from 7 up
// to 0.
std::array<std::uint8_t, 8> PatternRows(std::uint64_t key) {
    std::array<std::uint8_t, 8> rows{};
    for (int i = 7; i >= 0; --i, key >>= 8) rows[std::size_t(i)] = std::uint8_t(key & 0xFF);
    return rows;
}

}  // namespace

namespace {

Status PictureCells(const TBitmap& picture, CellGrid& out) {
    const int w = picture.Width();
    const int h = picture.Height();
    if (w <= 0 || h <= 0 || w % 8 != 0 || h % 8 != 0) {
        if (w < 8 || h < 8)
            return Status::Fail(Text(VT_TEXT("ScreenImport", "Картинка %1 не делится на знакоместа 8 × 8: в ней нет ни "
                                                             "одного целого знакоместа"),
                                     Points(w, h)));
        return Status::Fail(Text(VT_TEXT("ScreenImport", "Картинка %1 не делится на знакоместа 8 × 8: поместилось бы %2 "
                                                         "(%3 × %4). Обрежьте или дополните её до целых знакомест"),
                                 Points(w, h), Points(w / 8 * 8, h / 8 * 8), w / 8,
                                 Text::Count((unsigned long long)(h / 8), nouns::kCells)));
    }
    CellGrid grid;
    grid.columns = w / 8;
    grid.rows = h / 8;
    grid.cells.resize(std::size_t(grid.columns) * std::size_t(grid.rows));
    std::array<std::uint8_t, 64> keys{};
    // A picture has few distinct colours, mostly: a small direct-mapped
    // cache of colour -> key skips nearly every nearest-colour search.
    constexpr std::size_t kCacheSize = 1024;
    std::vector<TColor> cachedColour(kCacheSize, 0);
    std::vector<std::uint8_t> cachedKey(kCacheSize, std::uint8_t(NearestKey(0)));
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            for (int y = 0; y < 8; ++y) {
                const TColor* line = picture.ScanLine(row * 8 + y) + column * 8;
                for (int x = 0; x < 8; ++x) {
                    const TColor c = line[x];
                    const std::size_t slot = (c ^ (c >> 10) ^ (c >> 20)) & (kCacheSize - 1);
                    if (cachedColour[slot] != c) {
                        cachedColour[slot] = c;
                        cachedKey[slot] = std::uint8_t(NearestKey(c));
                    }
                    keys[std::size_t(y * 8 + x)] = cachedKey[slot];
                }
            }
            const CellResult r = CellFromKeys(keys);
            grid.cells[std::size_t(row) * std::size_t(grid.columns) + std::size_t(column)] = r.cell;
            if (r.clash) NoteClash(grid, row, column);
        }
    }
    out = std::move(grid);
    return Status::Ok();
}

Status ScreenCells(std::string_view bytes, CellGrid& out) {
    if (bytes.size() == screen::kSize + kPlus3HeaderSize && HasPlus3Header(bytes)) {
        if (!Plus3ChecksumOk(bytes))
            return Status::Fail(VT_TEXT("ScreenImport", "Заголовок +3DOS файла экрана повреждён: контрольная сумма не сходится"));
        bytes.remove_prefix(kPlus3HeaderSize);
    }
    if (bytes.size() != screen::kSize) {
        if (bytes.size() == screen::kSize + kPlus3HeaderSize)
            return Status::Fail(Text(VT_TEXT("ScreenImport", "Файл экрана должен занимать 6912 байт (или 7040 с заголовком "
                                                             "+3DOS), а в нём %1, и первые 128 байт — не заголовок +3DOS"),
                                     Text::Count(bytes.size(), nouns::kBytes)));
        return Status::Fail(Text(VT_TEXT("ScreenImport", "Файл экрана должен занимать 6912 байт (или 7040 с заголовком "
                                                         "+3DOS), а в нём %1"),
                                 Text::Count(bytes.size(), nouns::kBytes)));
    }
    screen::Bytes scr{};
    std::memcpy(scr.data(), bytes.data(), screen::kSize);
    CellGrid grid;
    grid.columns = screen::kColumns;
    grid.rows = screen::kRows;
    grid.fromScreen = true;
    grid.cells.resize(std::size_t(screen::kColumns * screen::kRows));
    for (int row = 0; row < screen::kRows; ++row) {
        for (int column = 0; column < screen::kColumns; ++column) {
            std::uint8_t pattern[8];
            ImportCell& cell = grid.cells[std::size_t(row * screen::kColumns + column)];
            screen::GetCell(scr, column, row, pattern, cell.attribute);
            std::copy(std::begin(pattern), std::end(pattern), cell.rows.begin());
        }
    }
    out = std::move(grid);
    return Status::Ok();
}

// A picture of many cells needs its grid, and a message its words: when
// memory runs out for either, the failure says so.
template <class F>
Status UnlessMemoryRunsOut(F&& cut) {
    try {
        return cut();
    } catch (const std::bad_alloc&) {
        return Status::Fail(VT_TEXT("ScreenImport", "Картинка не разрезана на знакоместа: не хватает памяти"));
    }
}

}  // namespace

Status CellsFromPicture(const TBitmap& picture, CellGrid& out) {
    return UnlessMemoryRunsOut([&] { return PictureCells(picture, out); });
}

Status CellsFromScreen(std::string_view bytes, CellGrid& out) {
    return UnlessMemoryRunsOut([&] { return ScreenCells(bytes, out); });
}

namespace {

// A screen's name settles the format, and no picture loader is tried. Otherwise the loader goes
// first, and its refusal is reported only when the bytes do not have the form of a screen either.
Status DataCells(std::string_view data, bool screenName, CellGrid& out, const std::string& fileName) {
    if (screenName) return Named(CellsFromScreen(data, out), fileName);
    TBitmap picture;
    const Status loaded = LoadPictureFromData(data, picture);
    if (!loaded) {
        // Screens come under many names (.bin, .$C, none at all).
        if (LooksLikeScreen(data)) return Named(CellsFromScreen(data, out), fileName);
        return Named(loaded, fileName);
    }
    return Named(CellsFromPicture(picture, out), fileName);
}

// Makes the same choice as DataCells for a file on disk. The readers' own failures are returned as
// they are, while failures of the cutting get the file name put before them.
Status FileCells(const std::string& fileName, CellGrid& out) {
    if (ScreenName(fileName)) {
        // Read a little past a screen's size: a longer file is refused by its length.
        std::string bytes;
        if (Status read = ReadFileBytes(fileName, bytes, screen::kSize + kPlus3HeaderSize + 1); !read) return read;
        return Named(CellsFromScreen(bytes, out), fileName);
    }
    TBitmap picture;
    const Status loaded = LoadPicture(fileName, picture);  // keeps the extension as a format hint
    if (!loaded) {
        std::string bytes;
        // A second chance for a screen under another name. If the file cannot be read or is no
        // screen, the picture loader's refusal is the one returned.
        if (ReadFileBytes(fileName, bytes, screen::kSize + kPlus3HeaderSize + 1) && LooksLikeScreen(bytes))
            return Named(CellsFromScreen(bytes, out), fileName);
        return loaded;
    }
    return Named(CellsFromPicture(picture, out), fileName);
}

}  // namespace

Status CellsFromData(std::string_view data, bool screenName, CellGrid& out, const std::string& fileName) {
    return UnlessMemoryRunsOut([&] { return DataCells(data, screenName, out, fileName); });
}

Status CellsFromFile(const std::string& fileName, CellGrid& out) {
    return UnlessMemoryRunsOut([&] { return FileCells(fileName, out); });
}

// A sprite is free when it is both empty and in no ribbon: an empty one in a ribbon serves as
// background there, and an unused one with pixels is somebody's drawing. The numbers come in
// ascending order, which Stage keeps when handing them out.
std::vector<int> FreeSprites(const Level& level) {
    const SpriteSet& set = level.ribbonSet.spriteSet;
    std::array<bool, SpriteSet::kCount> used{};
    // Ribbons that no level row names count as well, so their sprites are not overwritten.
    for (const Ribbon& r : level.ribbonSet.ribbons)
        for (const RibSprite& e : r.sprites) used[e.spriteIndex] = true;
    std::vector<int> free;
    for (int i = 0; i < SpriteSet::kCount; ++i)
        if (!used[std::size_t(i)] && set.sprites[std::size_t(i)].IsEmpty()) free.push_back(i);
    return free;
}

// Everything an import puts into the document, made beside it: putting it
// in takes no allocation, and neither does taking it out again.
struct Staged {
    std::vector<int> sprites;                          // written, in order
    std::vector<std::array<std::uint8_t, 8>> rows;     // their new rows
    std::vector<std::array<std::uint8_t, 8>> oldRows;  // and the rows they had
    std::vector<Ribbon> ribbons;                       // to append
    // While false, rowsSwap is left empty and must not be swapped in, or the level would lose its
    // rows.
    bool levelRows = false;
    std::array<std::vector<std::uint8_t>, Level::kRows> rowsSwap;  // the new rows, after Put the old ones
    // Recorded by Put and not by Stage, so TakeOut may run only after Put.
    std::uint32_t oldCurrentRibbon = 0;
};

namespace {

// The games read 255 as the end of a ribbon (after its sprites) and of a
// level row (after its ribbons): the import never puts either number there.
constexpr int kEndMark = 255;

// Import must have reserved room in the ribbon list first: an append that had to allocate could
// throw, and an exception leaving a noexcept function ends the program.
void Put(Level& level, Staged& s) noexcept {
    RibbonSet& rs = level.ribbonSet;
    for (std::size_t k = 0; k < s.sprites.size(); ++k) rs.spriteSet.sprites[std::size_t(s.sprites[k])].rows = s.rows[k];
    s.oldCurrentRibbon = rs.currentRibbon;
    if (!s.ribbons.empty()) {
        // Asked before appending, because afterwards the same number would name the first new
        // ribbon. With 5 ribbons, row 5 current and 24 added, the current row becomes 29, the
        // empty row again.
        const bool endWasCurrent = !rs.HasCurrentRibbon();
        // Both have room for these already: no allocation, nothing thrown.
        for (Ribbon& r : s.ribbons) rs.ribbons.push_back(std::move(r));
        if (endWasCurrent) rs.currentRibbon = std::uint32_t(rs.Count());
    }
    if (s.levelRows)
        for (int row = 0; row < Level::kRows; ++row) level.rows[std::size_t(row)].swap(s.rowsSwap[std::size_t(row)]);
}

// Expects the document as Put left it: the imported ribbons are still the last ones, and the level
// rows are still the swapped ones. Anything changed in those rows or sprites since then is
// replaced by the old state.
void TakeOut(Level& level, Staged& s) noexcept {
    RibbonSet& rs = level.ribbonSet;
    // Put left the old rows in rowsSwap, so the same swap brings them back.
    if (s.levelRows)
        for (int row = 0; row < Level::kRows; ++row) level.rows[std::size_t(row)].swap(s.rowsSwap[std::size_t(row)]);
    // Goes from the back, so each ribbon returns to its own place in the staged list.
    for (std::size_t i = s.ribbons.size(); i-- > 0;) {
        s.ribbons[i] = std::move(rs.ribbons.back());
        rs.ribbons.pop_back();
    }
    rs.currentRibbon = s.oldCurrentRibbon;
    for (std::size_t k = 0; k < s.sprites.size(); ++k) rs.spriteSet.sprites[std::size_t(s.sprites[k])].rows = s.oldRows[k];
}

// The import, or its taking out, told once: every picture is drawn anew,
// rather than walking the document once for each sprite written.
void TellReplaced(Level& level) { level.Replaced(part::kAll); }

// Running out of memory is swallowed because this is called on the way back from an import, where
// the data has already been restored.
void TellTakenOut(Level& level) noexcept {
    try {
        level.Replaced(part::kAll);
    } catch (const std::bad_alloc&) {
        // The document is as it was; its pictures follow at the next drawing.
    }
}

// Widths of the level rows in cells.
std::array<std::size_t, Level::kRows> RowWidths(const Level& level) {
    std::array<std::size_t, Level::kRows> w{};
    for (int row = 0; row < Level::kRows; ++row) w[std::size_t(row)] = level.RowWidth(row);
    return w;
}

// The index in `row` where `column` begins (the first such when ribbons of
// no width stand there), or none when a ribbon spans it or the row is shorter.
std::optional<std::size_t> IndexAtColumn(const Level& level, const std::vector<std::uint8_t>& row, std::size_t column) {
    // For widths 4, 0, 3: column 4 gives index 1, the ribbon of no width; column 5 gives none, as
    // it lies inside the last ribbon; column 7 gives 3, the end of the row.
    std::size_t start = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (start == column) return i;
        start += level.ElementWidth(row[i]);
        if (start > column) return std::nullopt;
    }
    if (start == column) return row.size();
    return std::nullopt;
}

// Where the picture's ribbons go in the level, worked out before anything
// else so that the ribbon numbers it needs are known.
struct LevelPlan {
    std::size_t column = 0;
    // Set whenever a column was asked for, even if that column is the end of every row.
    bool inside = false;
    std::array<std::size_t, Level::kRows> index{};  // where each row's new ribbon goes (inside)
    std::array<std::size_t, Level::kRows> pad{};    // each row's blank width (at the end)
    std::vector<std::size_t> newBlankWidths;        // ascending; numbered after the picture's ribbons
    std::vector<std::pair<std::size_t, int>> blankRibbon;  // width -> ribbon, reused or new (-1 - k)
    std::size_t paddedRows = 0;
    std::size_t reused = 0;
};

Status PlanLevel(const Level& level, const ImportOptions& options, LevelPlan& plan) {
    const auto widths = RowWidths(level);
    if (options.column) {
        plan.column = *options.column;
        plan.inside = true;
        for (int row = 0; row < Level::kRows; ++row) {
            const auto at = IndexAtColumn(level, level.rows[std::size_t(row)], plan.column);
            if (!at)
                return Status::Fail(
                    widths[std::size_t(row)] < plan.column
                        ? Text(VT_TEXT("ScreenImport", "Импорт отменён: картинка встала бы в уровень со знакоместа %1, а в "
                                                       "строке %2 всего %3. Место для картинки — начало ленты или конец "
                                                       "строки в каждой строке"),
                               plan.column, row, Text::Count(widths[std::size_t(row)], nouns::kCells))
                        : Text(VT_TEXT("ScreenImport", "Импорт отменён: картинка встала бы в уровень со знакоместа %1, а в "
                                                       "строке %2 там середина ленты. Место для картинки — начало ленты "
                                                       "или конец строки в каждой строке"),
                               plan.column, row));
            plan.index[std::size_t(row)] = *at;
        }
        return Status::Ok();
    }
    plan.column = *std::max_element(widths.begin(), widths.end());
    std::vector<std::size_t> needed;
    for (int row = 0; row < Level::kRows; ++row) {
        const std::size_t pad = plan.column - widths[std::size_t(row)];
        plan.pad[std::size_t(row)] = pad;
        if (pad == 0) continue;
        ++plan.paddedRows;
        if (std::find(needed.begin(), needed.end(), pad) == needed.end()) needed.push_back(pad);
    }
    std::sort(needed.begin(), needed.end());
    const auto& ribbons = level.ribbonSet.ribbons;
    for (std::size_t width : needed) {
        int found = -1;
        for (std::size_t i = 0; i < ribbons.size() && i < std::size_t(kEndMark) && found < 0; ++i)
            if (ribbons[i].Size() == width && IsBlankRibbon(level, ribbons[i])) found = int(i);
        if (found >= 0) {
            ++plan.reused;
        } else {
            found = -1 - int(plan.newBlankWidths.size());
            plan.newBlankWidths.push_back(width);
        }
        plan.blankRibbon.emplace_back(width, found);
    }
    return Status::Ok();
}

// The import's numbers of new ribbons would pass 254, the last a level row
// can name.
Status RefuseNumbers(const LevelPlan& plan, std::size_t firstRibbon, std::size_t count) {
    if (plan.newBlankWidths.empty())
        return Status::Fail(Text(VT_TEXT("ScreenImport", "Импорт отменён: новые ленты получили бы номера %1–%2, а в "
                                                         "строке уровня лента может быть не больше 254 (255 — метка "
                                                         "конца строки). Импортируйте картинку в ленты"),
                                 firstRibbon, firstRibbon + count - 1));
    return Status::Fail(Text(VT_TEXT("ScreenImport", "Импорт отменён: новые ленты получили бы номера %1–%2 (вместе с "
                                                     "пустыми для коротких строк: %3), а в строке уровня лента может "
                                                     "быть не больше 254 (255 — метка конца строки). Импортируйте "
                                                     "картинку в ленты"),
                             firstRibbon, firstRibbon + count - 1, plan.newBlankWidths.size()));
}

// The checks made before any sprite is worked out: a picture with cells, a
// screen's height for the level, where it lands, and room for what it adds
// in the set, in the ribbon numbers and in the files.
Status CheckPicture(const Level& level, const CellGrid& grid, const ImportOptions& options, LevelPlan& plan) {
    if (grid.cells.empty() || grid.cells.size() != std::size_t(grid.columns) * std::size_t(grid.rows))
        return Status::Fail(VT_TEXT("ScreenImport", "В картинке нет ни одного знакоместа: импортировать нечего"));
    const RibbonSet& rs = level.ribbonSet;
    const std::size_t firstRibbon = rs.Count();
    if (options.output == ImportOutput::kLevel) {
        if (grid.rows != Level::kRows)
            return Status::Fail(Text(VT_TEXT("ScreenImport", "Импорт отменён: уровень продолжает только картинка высотой "
                                                             "в экран, 24 знакоместа (192 точки), а в этой %1 (%2). "
                                                             "Импортируйте её в спрайты или в ленты"),
                                     grid.rows, Text::Count(std::size_t(grid.rows) * 8, nouns::kPoints)));
        if (Status st = PlanLevel(level, options, plan); !st) return st;
    }
    // Into the ribbons, one ribbon a row; into the level, the rows' cells
    // are cut into ribbons (cell_paint::CutRuns) once the sprites are known,
    // and counted then.
    const std::size_t newRibbons =
        options.output == ImportOutput::kRibbons ? std::size_t(grid.rows) + plan.newBlankWidths.size() : 0;
    if (firstRibbon + newRibbons > RibbonSet::kMaxRibbons)
        return Status::Fail(Text(VT_TEXT("ScreenImport", "Импорт отменён: картинка добавила бы %1 к %2, а набор вмещает "
                                                         "не больше 65535"),
                                 Text::Count(newRibbons, nouns::kRibbons), firstRibbon));
    // Even the fewest ribbons the cutting could make (none for the picture)
    // are refused here, before the sprites are worked out.
    if (options.output == ImportOutput::kLevel && !plan.newBlankWidths.empty() &&
        firstRibbon + plan.newBlankWidths.size() - 1 >= std::size_t(kEndMark))
        return RefuseNumbers(plan, firstRibbon, plan.newBlankWidths.size());

    // The files must take the document back: the set grows by the new
    // ribbons, the level by an element per row (and the padding).
    if (options.output != ImportOutput::kSprites) {
        std::uint64_t added = std::uint64_t(grid.rows) * filelimits::RibbonBytes(std::uint64_t(grid.columns));
        for (std::size_t width : plan.newBlankWidths) added += filelimits::RibbonBytes(width);
        if (Status st = filelimits::CheckSetGrowth(rs, level.blockSet, added, VT_TEXT("ScreenImport", "Импорт отменён")); !st) return st;
    }
    if (options.output == ImportOutput::kLevel) {
        const std::uint64_t elements = std::uint64_t(Level::kRows) + (plan.inside ? 0 : plan.paddedRows);
        if (Status st = filelimits::CheckLevelGrowth(level, elements * filelimits::kLevelElementBytes,
                                                     VT_TEXT("ScreenImport", "Импорт отменён"));
            !st)
            return st;
    }
    return Status::Ok();
}

// Where a cell's pattern goes.
struct Target {
    int sprite = 0;  // in the set, or -1 - (index of the new pattern)
    bool inverted = false;
};

// Every cell's sprite, and the sprites the picture adds.
struct PatternMatch {
    std::unordered_map<std::uint64_t, int> inSet;     // pattern -> lowest sprite of the set
    std::unordered_map<std::uint64_t, int> newIndex;  // pattern -> index in newPatterns
    std::vector<std::uint64_t> newPatterns;
    std::array<bool, SpriteSet::kCount> claimed{};  // sprites of the set the picture uses
    std::vector<Target> cellTargets;
    std::size_t invertedCells = 0;
    std::vector<int> free;  // sprites the new patterns may take, in order

    int SpriteOf(const Target& t) const { return t.sprite >= 0 ? t.sprite : free[std::size_t(-1 - t.sprite)]; }
};

// Where each pattern goes: a sprite already in the set (lowest number),
// its inverse there, a new pattern of this picture, or its inverse.
// Sprite 255 is never used: a ribbon cannot hold it.
void MatchPatterns(const Level& level, const CellGrid& grid, const ImportOptions& options, PatternMatch& m) {
    const SpriteSet& set = level.ribbonSet.spriteSet;
    for (int i = 0; i < kEndMark; ++i) m.inSet.emplace(PatternKey(set.sprites[std::size_t(i)].rows), i);
    std::unordered_map<std::uint64_t, Target> targets;
    m.cellTargets.resize(grid.cells.size());
    for (std::size_t c = 0; c < grid.cells.size(); ++c) {
        const std::uint64_t key = PatternKey(grid.cells[c].rows);
        auto found = targets.find(key);
        if (found == targets.end()) {
            Target t;
            if (auto s = m.inSet.find(key); s != m.inSet.end()) {
                t.sprite = s->second;
            } else if (auto si = m.inSet.find(~key); options.shareInverse && si != m.inSet.end()) {
                t = {si->second, true};
            } else if (auto n = m.newIndex.find(key); n != m.newIndex.end()) {
                t.sprite = -1 - n->second;
            } else if (auto ni = m.newIndex.find(~key); options.shareInverse && ni != m.newIndex.end()) {
                t = {-1 - ni->second, true};
            } else {
                m.newIndex.emplace(key, int(m.newPatterns.size()));
                t.sprite = -1 - int(m.newPatterns.size());
                m.newPatterns.push_back(key);
            }
            if (t.sprite >= 0) m.claimed[std::size_t(t.sprite)] = true;
            found = targets.emplace(key, t).first;
        }
        m.cellTargets[c] = found->second;
        if (found->second.inverted) ++m.invertedCells;
    }
    for (int i : FreeSprites(level))
        if (i != kEndMark && !m.claimed[std::size_t(i)]) m.free.push_back(i);
}

// The sprite of the blank ribbons' elements. They draw black on black, as
// the level screen draws a cell with no element: an empty sprite in
// attribute 0. An empty sprite already in use (or this picture's own) costs
// nothing; a free one is taken only when the picture leaves one over.
// Otherwise any sprite of the picture serves: in attribute 0 every pattern
// shows as black.
Target BlankTarget(const LevelPlan& plan, PatternMatch& m) {
    Target blank;
    if (plan.newBlankWidths.empty()) return blank;
    const auto empty = m.inSet.find(0);
    const auto emptyFree = empty == m.inSet.end() ? m.free.end() : std::find(m.free.begin(), m.free.end(), empty->second);
    if (empty != m.inSet.end() && emptyFree == m.free.end()) {
        blank.sprite = empty->second;
    } else if (auto n = m.newIndex.find(0); n != m.newIndex.end()) {
        blank.sprite = -1 - n->second;
    } else if (m.free.size() > m.newPatterns.size()) {
        if (empty != m.inSet.end()) {
            blank.sprite = empty->second;
            m.claimed[std::size_t(empty->second)] = true;
            m.free.erase(emptyFree);
        } else {
            m.newIndex.emplace(0, int(m.newPatterns.size()));
            blank.sprite = -1 - int(m.newPatterns.size());
            m.newPatterns.push_back(0);
        }
    } else {
        blank.sprite = m.cellTargets[0].sprite;
    }
    return blank;
}

// The new patterns' rows into the first free sprites, with the rows those had.
Status StageSprites(const SpriteSet& set, const PatternMatch& m, Staged& staged) {
    if (m.newPatterns.size() > m.free.size())
        return Status::Fail(Text(VT_TEXT("ScreenImport", "Импорт отменён: не хватает спрайтов. Картинке нужно %1 новых, а "
                                                         "свободных только %2 (свободен пустой спрайт, который не стоит ни "
                                                         "в одной ленте; спрайт 255 не выдаётся: игра примет его за конец "
                                                         "ленты)"),
                                 m.newPatterns.size(), m.free.size()));
    staged.sprites.assign(m.free.begin(), m.free.begin() + std::ptrdiff_t(m.newPatterns.size()));
    staged.rows.reserve(m.newPatterns.size());
    staged.oldRows.reserve(m.newPatterns.size());
    for (std::size_t k = 0; k < m.newPatterns.size(); ++k) {
        staged.rows.push_back(PatternRows(m.newPatterns[k]));
        staged.oldRows.push_back(set.sprites[std::size_t(m.free[k])].rows);
    }
    return Status::Ok();
}

// Cell c of the picture as a ribbon element.
RibSprite ElementOf(const CellGrid& grid, const PatternMatch& m, std::size_t c) {
    const Target& t = m.cellTargets[c];
    const std::uint8_t attr = t.inverted ? attribute::Inverse(grid.cells[c].attribute) : grid.cells[c].attribute;
    return RibSprite{std::uint8_t(m.SpriteOf(t)), attr};
}

// The new ribbons into the level: the picture's and the blank ones, and the
// numbers they get.
struct LevelRibbons {
    cell_paint::CutPieces cut;
    std::vector<std::size_t> numberOf;  // each new ribbon's number: the picture's, then the blanks
};

// The level's rows: each grid row's cells, cut into ribbons the level has or
// new ones (content k becomes ribbon numberOf[k]), the blank ribbons
// numbered after them.
Status StageLevelRibbons(const Level& level, const CellGrid& grid, const LevelPlan& plan, const PatternMatch& m,
                         const Target& blank, Staged& staged, LevelRibbons& out) {
    const std::size_t firstRibbon = level.ribbonSet.Count();
    std::vector<cell_paint::CutRun> runs(std::size_t(grid.rows));
    for (int row = 0; row < grid.rows; ++row) {
        cell_paint::CutRun& run = runs[std::size_t(row)];
        run.row = row;
        run.column = plan.column;
        run.cells.reserve(std::size_t(grid.columns));
        for (int column = 0; column < grid.columns; ++column)
            run.cells.push_back(ElementOf(grid, m, std::size_t(row) * std::size_t(grid.columns) + std::size_t(column)));
    }
    out.cut = cell_paint::CutRuns(level, runs);
    // Numbers past the set's end that a row or a block already names
    // (an element naming no ribbon, which shows nothing) get an empty
    // ribbon, so that they go on showing nothing.
    const std::size_t wanted = out.cut.contents.size() + plan.newBlankWidths.size();
    std::size_t skipped = 0;
    for (std::size_t n = firstRibbon; out.numberOf.size() < wanted && n < std::size_t(kEndMark); ++n) {
        bool named = false;
        for (const auto& row : level.rows) named = named || std::find(row.begin(), row.end(), std::uint8_t(n)) != row.end();
        for (const Block& b : level.blockSet.blocks)
            named = named || std::find(b.ribbons.begin(), b.ribbons.end(), std::uint16_t(n)) != b.ribbons.end();
        if (named)
            ++skipped;
        else
            out.numberOf.push_back(n);
    }
    if (out.numberOf.size() < wanted) return RefuseNumbers(plan, firstRibbon, wanted + skipped);
    // A row may take several ribbons: the level file grows by each.
    std::uint64_t elements = plan.inside ? 0 : plan.paddedRows;
    for (const auto& pieces : out.cut.pieces) elements += pieces.size();
    if (Status st = filelimits::CheckLevelGrowth(level, elements * filelimits::kLevelElementBytes, VT_TEXT("ScreenImport", "Импорт отменён"));
        !st)
        return st;
    staged.ribbons.resize(wanted + skipped);
    for (std::size_t k = 0; k < out.cut.contents.size(); ++k)
        staged.ribbons[out.numberOf[k] - firstRibbon].sprites = std::move(out.cut.contents[k]);
    for (std::size_t k = 0; k < plan.newBlankWidths.size(); ++k)
        staged.ribbons[out.numberOf[out.cut.contents.size() + k] - firstRibbon].sprites.assign(
            plan.newBlankWidths[k], RibSprite{std::uint8_t(m.SpriteOf(blank)), 0});
    return Status::Ok();
}

// Into the ribbons: one ribbon a grid row, then the blank ones. Their small
// pictures are drawn when the level shows them.
void StageRibbons(const CellGrid& grid, const LevelPlan& plan, const PatternMatch& m, const Target& blank,
                  Staged& staged) {
    staged.ribbons.resize(std::size_t(grid.rows) + plan.newBlankWidths.size());
    for (int row = 0; row < grid.rows; ++row) {
        Ribbon& ribbon = staged.ribbons[std::size_t(row)];
        ribbon.sprites.reserve(std::size_t(grid.columns));
        for (int column = 0; column < grid.columns; ++column)
            ribbon.sprites.push_back(ElementOf(grid, m, std::size_t(row) * std::size_t(grid.columns) + std::size_t(column)));
    }
    for (std::size_t k = 0; k < plan.newBlankWidths.size(); ++k)
        staged.ribbons[std::size_t(grid.rows) + k].sprites.assign(plan.newBlankWidths[k],
                                                                   RibSprite{std::uint8_t(m.SpriteOf(blank)), 0});
}

// The longer level rows: the picture's ribbons inside each row, or padded
// with a blank ribbon and appended.
void StageLevelRows(const Level& level, const LevelPlan& plan, const LevelRibbons& made, Staged& staged) {
    const std::size_t pictureRibbons = made.cut.contents.size();
    staged.levelRows = true;
    auto blankOf = [&](std::size_t width) {
        for (const auto& [w, ribbon] : plan.blankRibbon)
            if (w == width) return ribbon >= 0 ? std::size_t(ribbon) : made.numberOf[pictureRibbons + std::size_t(-1 - ribbon)];
        return std::size_t(0);  // every width needed was planned
    };
    for (int row = 0; row < Level::kRows; ++row) {
        const std::vector<std::uint8_t>& old = level.rows[std::size_t(row)];
        std::vector<std::uint8_t>& next = staged.rowsSwap[std::size_t(row)];
        std::vector<std::uint8_t> own;
        for (std::int32_t p : made.cut.pieces[std::size_t(row)])
            own.push_back(std::uint8_t(p >= 0 ? std::size_t(p) : made.numberOf[std::size_t(-1 - p)]));
        next.reserve(old.size() + own.size() + 1);
        next.assign(old.begin(), old.end());
        if (plan.inside) {
            next.insert(next.begin() + std::ptrdiff_t(plan.index[std::size_t(row)]), own.begin(), own.end());
        } else {
            if (plan.pad[std::size_t(row)] > 0) next.push_back(std::uint8_t(blankOf(plan.pad[std::size_t(row)])));
            next.insert(next.end(), own.begin(), own.end());
        }
    }
}

ImportReport MakeReport(const CellGrid& grid, const ImportOptions& options, const LevelPlan& plan, const PatternMatch& m,
                        std::size_t firstRibbon, std::size_t pictureRibbons) {
    ImportReport report;
    report.columns = grid.columns;
    report.rows = grid.rows;
    report.newSprites = m.newPatterns.size();
    report.reusedSprites = std::size_t(std::count(m.claimed.begin(), m.claimed.end(), true));
    report.invertedCells = m.invertedCells;
    report.freeSpritesLeft = m.free.size() - m.newPatterns.size();
    if (options.output != ImportOutput::kSprites) {
        report.firstNewRibbon = firstRibbon;
        report.ribbonsAdded = pictureRibbons;
    }
    report.levelExtended = options.output == ImportOutput::kLevel;
    report.landingColumn = plan.column;
    report.landedInside = plan.inside;
    report.paddedRows = plan.paddedRows;
    report.blankRibbonsAdded = plan.newBlankWidths.size();
    report.blankRibbonsReused = plan.reused;
    report.clashCount = grid.clashCount;
    report.firstClashes = grid.firstClashes;
    return report;
}

// The whole import made beside the document: the checks, the patterns
// matched to sprites, the blank ribbons' sprite, the new sprites, ribbons
// and level rows staged, and the report.
Status Stage(const Level& level, const CellGrid& grid, const ImportOptions& options, Staged& staged,
             ImportReport& report) {
    LevelPlan plan;
    if (Status st = CheckPicture(level, grid, options, plan); !st) return st;
    const std::size_t firstRibbon = level.ribbonSet.Count();
    PatternMatch match;
    MatchPatterns(level, grid, options, match);
    const Target blank = BlankTarget(plan, match);
    if (Status st = StageSprites(level.ribbonSet.spriteSet, match, staged); !st) return st;

    std::size_t pictureRibbons = std::size_t(grid.rows);
    if (options.output == ImportOutput::kLevel) {
        LevelRibbons made;
        if (Status st = StageLevelRibbons(level, grid, plan, match, blank, staged, made); !st) return st;
        pictureRibbons = made.cut.contents.size();
        StageLevelRows(level, plan, made, staged);
    } else if (options.output == ImportOutput::kRibbons) {
        StageRibbons(grid, plan, match, blank, staged);
    }
    report = MakeReport(grid, options, plan, match, firstRibbon, pictureRibbons);
    return Status::Ok();
}

}  // namespace

// Everything is made beside the document first (the new sprites' rows, the
// ribbons and their pictures, the longer level rows), with room reserved in
// the ribbon lists; then it goes in by moves and swaps that cannot fail. If
// memory runs out drawing the sheet afterwards, it all comes out again.
PutIn::PutIn() = default;
// Defined here, where Staged is a complete type and can be destroyed with staged_.
PutIn::~PutIn() = default;

// Works once: the staged data is dropped afterwards, and a further call does nothing. It must be
// given the level that was imported into, with the import's ribbons still at the end of the list.
void PutIn::TakeOut(Level& level) noexcept {
    if (!staged_) return;
    screen_import::TakeOut(level, *staged_);
    TellTakenOut(level);
    staged_.reset();
}

Status Import(Level& level, const CellGrid& grid, const ImportOptions& options, ImportReport& report, PutIn* putIn) {
    try {
        auto owned = std::make_unique<Staged>();
        Staged& staged = *owned;
        ImportReport made;
        if (Status st = Stage(level, grid, options, staged, made); !st) return st;
        RibbonSet& rs = level.ribbonSet;
        rs.ribbons.reserve(rs.ribbons.size() + staged.ribbons.size());
        Put(level, staged);
        try {
            TellReplaced(level);
        } catch (const std::bad_alloc&) {
            TakeOut(level, staged);
            TellTakenOut(level);
            throw;
        }
        report = std::move(made);
        if (putIn) putIn->staged_ = std::move(owned);
    } catch (const std::bad_alloc&) {
        return Status::Fail(VT_TEXT("ScreenImport", "Импорт не выполнен: не хватает памяти. Документ не изменён"));
    }
    return Status::Ok();
}

bool IsBlankRibbon(const Level& level, const Ribbon& ribbon) {
    // A ribbon without elements covers no cells and cannot serve as padding.
    if (ribbon.sprites.empty()) return false;
    const SpriteSet& set = level.ribbonSet.spriteSet;
    for (const RibSprite& e : ribbon.sprites)
        if (e.attribute != 0 || !set.sprites[e.spriteIndex].IsEmpty()) return false;
    return true;
}

// The column where PlanLevel puts a picture when none is asked for.
std::size_t LongestRow(const Level& level) {
    const auto widths = RowWidths(level);
    return *std::max_element(widths.begin(), widths.end());
}

// Applies the test PlanLevel makes for a requested column, so a column accepted here is not
// refused there for its place.
bool BoundaryInEveryRow(const Level& level, std::size_t column) {
    for (const auto& row : level.rows)
        if (!IndexAtColumn(level, row, column)) return false;
    return true;
}

// Gives nothing when the cursor's column falls inside a ribbon, or past the end, in some row.
// Passed on as the import's column, that empty value means the end of the level.
std::optional<std::size_t> CursorLanding(const Level& level) {
    const std::size_t column = CursorColumn(level);
    if (!BoundaryInEveryRow(level, column)) return std::nullopt;
    return column;
}

Text LandingText(const Level& level, std::optional<std::size_t> column, int columns) {
    const std::size_t to = std::size_t(columns) + (column ? *column : LongestRow(level)) - 1;
    if (column) {
        if (*column == LongestRow(level))
            return Text(VT_TEXT("ScreenImport", "В уровне: знакоместа %1–%2 каждой строки, у курсора"), *column, to);
        return Text(VT_TEXT("ScreenImport", "В уровне: знакоместа %1–%2 каждой строки, у курсора; дальше всё сдвинется вправо"),
                    *column, to);
    }
    const auto widths = RowWidths(level);
    const std::size_t longest = LongestRow(level);
    const auto shorter = std::size_t(std::count_if(widths.begin(), widths.end(), [&](std::size_t w) { return w < longest; }));
    if (shorter > 0)
        return Text(VT_TEXT("ScreenImport", "В уровне: знакоместа %1–%2, в конце самой длинной строки; %3 короче дополнит "
                                            "пустая лента"),
                    longest, to, Text::Count(shorter, nouns::kRows));
    return Text(VT_TEXT("ScreenImport", "В уровне: знакоместа %1–%2, в конце самой длинной строки"), longest, to);
}

Text ReportText(const ImportReport& r) {
    // Each sentence a text of its own, the whole put together in order.
    Text text;
    const auto add = [&text](Text piece) { text = text.empty() ? std::move(piece) : Joined("%1%2", text, std::move(piece)); };
    if (r.clashCount > 0) {
        add(Text(VT_TEXT("ScreenImport", "Конфликт атрибутов в %1: там больше двух цветов или яркий цвет рядом с обычным; "
                                         "оставлены два цвета, покрывающие больше точек. "),
                 Text::Count(r.clashCount, nouns::kCellsIn)));
        add(r.clashCount > r.firstClashes.size() ? Text(VT_TEXT("ScreenImport", "Первые (строка, столбец знакоместа):"))
                                                 : Text(VT_TEXT("ScreenImport", "Строка и столбец знакоместа:")));
        for (std::size_t i = 0; i < r.firstClashes.size(); ++i) {
            const CellPosition& p = r.firstClashes[i];
            add(Joined(i ? "; %1" : " %1", Text(VT_TEXT("ScreenImport", "%1, %2 (точки с %3, %4)"), p.row, p.column,
                                                p.column * 8, p.row * 8)));
        }
        add(".\n");
    }
    const std::size_t cells = std::size_t(r.columns) * std::size_t(r.rows);
    add(Text(VT_TEXT("ScreenImport", "Импортировано знакомест: %1 (%2 × %3).\n"), cells, r.columns, r.rows));
    add(Text(VT_TEXT("ScreenImport", "Новых спрайтов: %1, взято из набора: %2, свободных осталось: %3."), r.newSprites,
             r.reusedSprites, r.freeSpritesLeft));
    if (r.invertedCells > 0)
        add(Text(VT_TEXT("ScreenImport", "\nЗнакомест с обращённым спрайтом (чернила и бумага поменяны): %1."),
                 r.invertedCells));
    if (r.ribbonsAdded == 1)
        add(Text(VT_TEXT("ScreenImport", "\nДобавлено лент: %1 (номер %2)."), r.ribbonsAdded, r.firstNewRibbon));
    else if (r.ribbonsAdded > 1)
        add(Text(VT_TEXT("ScreenImport", "\nДобавлено лент: %1 (номера %2–%3)."), r.ribbonsAdded, r.firstNewRibbon,
                 r.firstNewRibbon + r.ribbonsAdded - 1));
    if (r.levelExtended) {
        const Text width = Text::Count(std::size_t(r.columns), nouns::kCells);
        if (r.landedInside)
            add(Text(VT_TEXT("ScreenImport", "\nКартинка встала в уровень со знакоместа %1: в каждой строке её лента, а "
                                             "то, что было дальше, сдвинулось вправо на %2."),
                     r.landingColumn, width));
        else
            add(Text(VT_TEXT("ScreenImport", "\nКартинка встала в конец уровня, со знакоместа %1: каждая строка "
                                             "продолжена своей лентой, на %2."),
                     r.landingColumn, width));
        if (r.paddedRows > 0) {
            add(r.paddedRows == 1
                    ? Text(VT_TEXT("ScreenImport", " Короче самой длинной была %1: перед картинкой в них пустая лента"),
                           Text::Count(r.paddedRows, nouns::kRows))
                    : Text(VT_TEXT("ScreenImport", " Короче самой длинной были %1: перед картинкой в них пустая лента"),
                           Text::Count(r.paddedRows, nouns::kRows)));
            if (r.blankRibbonsAdded > 0 && r.blankRibbonsReused > 0)
                add(Text(VT_TEXT("ScreenImport", " (новых пустых: %1, взято из набора: %2)."), r.blankRibbonsAdded,
                         r.blankRibbonsReused));
            else if (r.blankRibbonsAdded > 0)
                add(Text(VT_TEXT("ScreenImport", " (новых пустых: %1)."), r.blankRibbonsAdded));
            else if (r.blankRibbonsReused > 0)
                add(Text(VT_TEXT("ScreenImport", " (взято из набора: %1)."), r.blankRibbonsReused));
            else
                add(".");
        }
    }
    return text;
}

}  // namespace screen_import
