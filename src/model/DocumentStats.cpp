/*
 * Measures the exports of a document's parts and looks for places where the parts do not fit
 * together. One DocumentStats value is passed through all the functions: the figure functions fill
 * in sizes and counts, and the checks after them read some of those and add to the problems and
 * the unused lists. A check that compares two parts runs only when both are present. Problem lines
 * are written by ProblemList when it goes out of scope, so their order follows the order of the
 * calls.
 */
#include "model/DocumentStats.h"

#include <algorithm>

#include "codec/Zx0.h"
#include "model/ExportStyle.h"
#include "model/Level.h"
#include "model/RussianNumbers.h"

namespace {

// The window's text of an export, and its data compressed with ZX0 (0 when
// the data are too long for the compressor).
void Sizes(const ExportData& data, std::size_t& textBytes, std::size_t& zx0Bytes) {
    textBytes = FormatExport(data, ExportStyle{}).size();
    std::vector<std::uint8_t> stream;
    // The same bytes seen as unsigned, not a copy, so `data` has to live until Compress returns.
    const auto* raw = reinterpret_cast<const std::uint8_t*>(data.bytes.data());
    zx0Bytes = zx0::Compress(std::span(raw, data.bytes.size()), stream).ok() ? stream.size() : 0;
}

constexpr std::size_t kAddressSpace = 65536;
// Enough places to find the fault; the count says how many more there are.
constexpr std::size_t kPlacesShown = 10;

// Collects the places of one kind of problem and adds a single line to `out` on destruction, or
// nothing when no place was added. It keeps a reference to `out`, which has to outlive it.
class ProblemList {
public:
    ProblemList(std::vector<Text>& out, Text what) : out_(out), what_(std::move(what)) {}
    ~ProblemList() {
        if (places_.empty()) return;
        Text line = places_[0];
        for (std::size_t i = 1; i < places_.size(); ++i) line = Joined("%1, %2", line, places_[i]);
        // With 13 places the first ten are written out and the line ends with the remaining 13 -
        // 10 = 3.
        if (count_ > places_.size())
            line = Text(VT_TEXT("DocumentStats", "%1 и ещё %2"), line, count_ - places_.size());
        out_.push_back(Joined("%1: %2", what_, line));
    }
    void Add(Text place) {
        if (places_.size() < kPlacesShown) places_.push_back(place);
        // Counts the places that are no longer stored too; the destructor needs the full number.
        ++count_;
    }

private:
    std::vector<Text>& out_;
    Text what_;
    std::vector<Text> places_;
    std::size_t count_ = 0;
};

// The export figures of each part: its bytes, its text, its ZX0 stream.
void SpriteFigures(DocumentStats& s, const SpriteSet& spriteSet) {
    const ExportData data = spriteSet.CodeData();
    s.spriteBytes = data.bytes.size();
    Sizes(data, s.spriteTextBytes, s.spriteZx0Bytes);
    // A sprite is eight bytes, one for each pixel row: an export of 800 bytes holds sprites 0 to
    // 99.
    s.spritesExported = s.spriteBytes / 8;
}

void RibbonFigures(DocumentStats& s, const Level& level) {
    const auto& ribbons = level.ribbonSet.ribbons;
    const ExportData data = level.ribbonSet.CodeData();
    s.ribbonBytes = data.bytes.size();
    Sizes(data, s.ribbonTextBytes, s.ribbonZx0Bytes);
    s.ribbonCount = ribbons.size();
    s.blockCount = level.blockSet.blocks.size();
    for (std::size_t i = 0; i < ribbons.size(); ++i) {
        // A negative index means no ribbon has been taken yet, so the first one is, even if it is
        // empty. The strict comparison keeps the earlier of equals: lengths 3, 5, 5 give ribbon 1.
        if (s.longestRibbon < 0 || ribbons[i].Size() > s.longestRibbonLength) {
            s.longestRibbon = int(i);
            s.longestRibbonLength = ribbons[i].Size();
        }
    }
}

void LevelFigures(DocumentStats& s, const Level& level) {
    const ExportData data = level.CodeData();
    s.levelBytes = data.bytes.size();
    Sizes(data, s.levelTextBytes, s.levelZx0Bytes);
    for (const auto& row : level.rows) s.levelElements += row.size();
    // One byte for each element and one more for each row: 100 elements in 24 rows make 124.
    s.levelUnpackedBytes = s.levelElements + Level::kRows;
}

// Cells and screens across: the widths need the ribbons.
void LevelWidth(DocumentStats& s, const Level& level) {
    for (int r = 0; r < Level::kRows; ++r) s.levelCells = std::max(s.levelCells, level.RowWidth(r));
    // Rounds up to whole screens of 32 cells: 64 cells give 95 / 32 = 2, 65 give 96 / 32 = 3, and
    // an empty level gives 0.
    s.levelScreens = (s.levelCells + 31) / 32;
}

// The sprites no ribbon names, and the elements naming a sprite the export
// leaves out.
void SpritesAgainstRibbons(DocumentStats& s, const Level& level) {
    const auto& ribbons = level.ribbonSet.ribbons;
    std::vector<bool> named(256, false);
    for (const Ribbon& r : ribbons)
        for (const RibSprite& e : r.sprites) named[e.spriteIndex] = true;
    // Only exported sprites can be listed as unused; one past the end of the export takes no room
    // in it.
    for (std::size_t i = 0; i < s.spritesExported; ++i)
        if (!named[i]) s.spritesUnused.push_back(int(i));
    ProblemList past(s.problems, Text(VT_TEXT("DocumentStats", "Лента называет спрайт за концом экспорта спрайтов (последний — %1), "
                                                               "игра прочтёт чужие байты"),
                                      s.spritesExported - 1));
    // With 100 sprites exported, an element naming sprite 99 passes and one naming 100 is listed.
    for (std::size_t i = 0; i < ribbons.size(); ++i)
        for (std::size_t j = 0; j < ribbons[i].Size(); ++j)
            if (ribbons[i].sprites[j].spriteIndex >= s.spritesExported)
                past.Add(Text(VT_TEXT("DocumentStats", "лента %1 элемент %2 (спрайт %3)"), i, j,
                              int(ribbons[i].sprites[j].spriteIndex)));
}

// Sprite 255 in a ribbon, and the empty blocks.
void RibbonSetFaults(DocumentStats& s, const Level& level) {
    const auto& ribbons = level.ribbonSet.ribbons;
    // This check does not depend on the sprite export. If sprite 255 is also past the end of that
    // export, the same element appears in both lists.
    ProblemList marker(s.problems, VT_TEXT("DocumentStats", "Спрайт 255 в ленте: игра примет его за конец ленты"));
    for (std::size_t i = 0; i < ribbons.size(); ++i)
        for (std::size_t j = 0; j < ribbons[i].Size(); ++j)
            if (ribbons[i].sprites[j].spriteIndex == 255)
                marker.Add(Text(VT_TEXT("DocumentStats", "лента %1 элемент %2"), i, j));
    // Empty blocks go into a list of their own and not among the problems.
    const auto& blocks = level.blockSet.blocks;
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (blocks[b].ribbons.empty()) s.blocksEmpty.push_back(int(b));
}

// Ribbon 255 in a level row.
void LevelFaults(DocumentStats& s, const Level& level) {
    ProblemList marker(s.problems, VT_TEXT("DocumentStats", "Лента 255 в уровне: игра примет её за конец строки"));
    for (int r = 0; r < Level::kRows; ++r)
        for (std::size_t p = 0; p < level.rows[r].size(); ++p)
            if (level.rows[r][p] == 255)
                marker.Add(Text(VT_TEXT("DocumentStats", "строка %1 место %2"), r, p));
}

// The level's elements naming no ribbon of the set, and the ribbons and
// blocks the level never shows.
void RibbonsAgainstLevel(DocumentStats& s, const Level& level) {
    const auto& ribbons = level.ribbonSet.ribbons;
    std::vector<bool> used(ribbons.size(), false);
    ProblemList dangling(s.problems, Text(VT_TEXT("DocumentStats", "Уровень называет ленту, которой нет в наборе (лент %1)"),
                                          ribbons.size()));
    for (int r = 0; r < Level::kRows; ++r) {
        for (std::size_t p = 0; p < level.rows[r].size(); ++p) {
            const std::uint8_t e = level.rows[r][p];
            // The order of the tests matters. With 40 ribbons, element 39 marks its ribbon as
            // used, 40 is dangling, and 255 is passed over because LevelFaults lists it. Only in a
            // set of at least 256 ribbons does 255 count as a use.
            if (e < ribbons.size())
                used[e] = true;
            else if (e != 255)  // already listed as the marker
                dangling.Add(Text(VT_TEXT("DocumentStats", "строка %1 место %2 (лента %3)"), r, p, int(e)));
        }
    }
    for (std::size_t i = 0; i < ribbons.size(); ++i)
        if (!used[i]) s.ribbonsUnused.push_back(int(i));
    const auto& blocks = level.blockSet.blocks;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const auto& entries = blocks[b].ribbons;
        // One ribbon found anywhere in the level is enough: a block of ribbons 3 and 7 is not
        // listed if the level has 7, even without 3. Entries are 16 bits wide and may name a
        // ribbon the set lacks, hence the bound before used[e]. Empty blocks are left to
        // blocksEmpty.
        if (!entries.empty() && std::ranges::none_of(entries, [&](std::uint16_t e) { return e < used.size() && used[e]; }))
            s.blocksUnused.push_back(int(b));
    }
}

// An export larger than the machine's whole memory.
void ExportsPastTheAddressSpace(DocumentStats& s) {
    const std::pair<TextKey, std::size_t> sizes[] = {
        {VT_TEXT("DocumentStats", "Экспорт спрайтов занимает %1: больше 64 КБ памяти Спектрума"), s.spriteBytes},
        {VT_TEXT("DocumentStats", "Экспорт лент занимает %1: больше 64 КБ памяти Спектрума"), s.ribbonBytes},
        {VT_TEXT("DocumentStats", "Экспорт уровня занимает %1: больше 64 КБ памяти Спектрума"), s.levelBytes}};
    // Exactly 65536 bytes still pass; 65537 are reported.
    for (const auto& [pattern, bytes] : sizes)
        if (bytes > kAddressSpace) s.problems.push_back(Text(pattern, Text::Count(bytes, nouns::kBytes)));
}

}  // namespace

// The figures first, then the problems in a fixed order: each list of
// places is closed before the next one opens.
DocumentStats ComputeStats(const Level& level, bool hasSprites, bool hasSet, bool hasLevel) {
    DocumentStats s;
    s.hasSprites = hasSprites;
    s.hasSet = hasSet;
    s.hasLevel = hasLevel;
    if (hasSprites) SpriteFigures(s, level.ribbonSet.spriteSet);
    if (hasSet) RibbonFigures(s, level);
    if (hasLevel) LevelFigures(s, level);
    if (hasLevel && hasSet) LevelWidth(s, level);

    // Has to come after SpriteFigures, whose spritesExported is the bound for both of its lists.
    if (hasSprites && hasSet) SpritesAgainstRibbons(s, level);
    if (hasSet) RibbonSetFaults(s, level);
    if (hasLevel) LevelFaults(s, level);
    if (hasLevel && hasSet) RibbonsAgainstLevel(s, level);
    ExportsPastTheAddressSpace(s);
    return s;
}
