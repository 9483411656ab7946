/*
 * Numbers the distinct cells of a level and lays the result out as exportable byte sections. Build
 * walks the level once into a TileMap, and the later steps read only that map. The section
 * builders fill lines of bytes, and FormatSections turns finished sections into text or binary
 * under composed names. ComputeFigures runs the same map builder just to measure its output.
 * Number width matters throughout: up to 256 tiles or blocks go out as bytes, more as words.
 * Nothing is kept between calls.
 */
#include "model/TileMap.h"

#include <algorithm>
#include <unordered_map>

#include "codec/Zx0.h"
#include "model/Level.h"
#include "model/RussianNumbers.h"

namespace tiles {

namespace {

constexpr std::size_t kRows = Level::kRows;
constexpr std::size_t kByteLimit = 256;  // numbers 0..255 fit a byte
constexpr std::size_t kWordLimit = 65536;  // and 0..65535 a word

// Writes the low byte first, so 0x1234 goes out as 34 12. Bits above the sixteenth are dropped,
// which is why MapSections compares its counts with kWordLimit before it writes any number.
void PutNumber(std::string& out, std::uint32_t n, bool words) {
    out.push_back(char(n & 0xFF));
    if (words) out.push_back(char((n >> 8) & 0xFF));
}

void PutNumber(std::vector<std::uint8_t>& out, std::uint32_t n, bool words) {
    out.push_back(std::uint8_t(n & 0xFF));
    if (words) out.push_back(std::uint8_t((n >> 8) & 0xFF));
}

// The 2 x 2 blocks of the map, numbered as they first appear row by row over
// the whole width the screens take; block 0 is four empty cells.
struct Blocks {
    std::vector<std::array<std::uint32_t, 4>> table;
    std::size_t across = 0;            // blocks per map row
    std::vector<std::uint32_t> cells;  // across x 12
};

// widthCells has to be even, otherwise the last column would belong to no block. Two screens of 32
// cells give across = 32 and 32 x 12 = 384 block cells.
Blocks MakeBlocks(const TileMap& map, std::size_t widthCells) {
    Blocks b;
    b.across = widthCells / 2;
    b.cells.resize(b.across * (kRows / 2));
    std::unordered_map<std::uint64_t, std::uint32_t> index;
    // Tile numbers stay below 2^16 (a sprite and an attribute byte each).
    const auto key = [](const std::array<std::uint32_t, 4>& q) {
        // Each tile number gets its own 16 bits, so two different blocks cannot share a key. A
        // number of 65536 or more would spill into its neighbour, so callers check the tile count
        // first.
        return (std::uint64_t(q[0]) << 48) | (std::uint64_t(q[1]) << 32) | (std::uint64_t(q[2]) << 16) | q[3];
    };
    b.table.push_back({0, 0, 0, 0});
    // Registering the all-empty block up front makes every empty area resolve to block 0 instead
    // of adding a second copy to the table.
    index.emplace(0, 0);
    for (std::size_t by = 0; by < kRows / 2; ++by)
        for (std::size_t bx = 0; bx < b.across; ++bx) {
            // At gives 0 for columns past the map's width, so the part that fills out the last
            // screen reads as empty tiles without being stored in the map.
            const std::array<std::uint32_t, 4> q{map.At(2 * bx, 2 * by), map.At(2 * bx + 1, 2 * by),
                                                 map.At(2 * bx, 2 * by + 1), map.At(2 * bx + 1, 2 * by + 1)};
            // emplace leaves an existing entry alone, so the table size offered as a number counts
            // only for a new block. It is read before the push and therefore equals the index the
            // block is about to get.
            const auto [it, added] = index.emplace(key(q), std::uint32_t(b.table.size()));
            if (added) b.table.push_back(q);
            b.cells[by * b.across + bx] = it->second;
        }
    return b;
}

// The numbers of one screen in the order asked: `across` x `down` numbers
// from column `left` of a grid `at(x, y)`.
template <class At>
void ScreenNumbers(std::vector<std::uint8_t>& out, std::size_t left, std::size_t across, std::size_t down,
                   MapOrder order, bool words, At at) {
    // For a 2 x 2 area, row order gives (0,0), (1,0), (0,1), (1,1) and column order gives (0,0),
    // (0,1), (1,0), (1,1). `left` moves only the x passed to `at`.
    if (order == MapOrder::kRows) {
        for (std::size_t y = 0; y < down; ++y)
            for (std::size_t x = 0; x < across; ++x) PutNumber(out, at(left + x, y), words);
    } else {
        for (std::size_t x = 0; x < across; ++x)
            for (std::size_t y = 0; y < down; ++y) PutNumber(out, at(left + x, y), words);
    }
}

Text Tiles(std::size_t n) { return Text::Count(n, nouns::kTiles); }

}  // namespace

TileMap Build(const Level& level) {
    TileMap map;
    // The grid has one stride for all rows, so the widest row must be known before cells is sized.
    // The writes below are not bounds checked and rely on RowWidth counting the same cells as the
    // walk.
    for (int r = 0; r < Level::kRows; ++r) map.width = std::max(map.width, level.RowWidth(r));
    map.cells.assign(map.width * kRows, 0);
    map.tiles.push_back(Tile{});
    const auto& ribbons = level.ribbonSet.ribbons;
    const auto& sprites = level.ribbonSet.spriteSet.sprites;
    // (sprite << 8 | attribute) + 1 -> tile number; 0 is never a pair.
    std::vector<std::uint32_t> number(65536, 0);
    for (std::size_t y = 0; y < kRows; ++y) {
        std::size_t x = 0;
        for (std::uint8_t e : level.rows[y]) {
            if (e >= ribbons.size()) continue;  // dangling: takes no room
            for (const RibSprite& el : ribbons[e].sprites) {
                const std::size_t pair = std::size_t(el.spriteIndex) << 8 | el.attribute;
                if (number[pair] == 0) {
                    Tile t;
                    t.sprite = el.spriteIndex;
                    t.attribute = el.attribute;
                    t.rows = sprites[el.spriteIndex].rows;
                    // Taken before the push, so the number is the index the tile will have.
                    number[pair] = std::uint32_t(map.tiles.size());
                    map.tiles.push_back(t);
                }
                // x advances only for a sprite that is drawn, which joins the ribbons without
                // gaps. Cells after the end of a row keep the 0 from assign.
                map.cells[y * map.width + x++] = number[pair];
            }
        }
    }
    return map;
}

std::size_t ScreenCount(const TileMap& map, int screenWidth) {
    // Clamping to 1 keeps the division below defined for a zero or negative width.
    const std::size_t w = std::size_t(std::max(screenWidth, 1));
    // Rounds up: 33 cells at width 32 give (33 + 31) / 32 = 2 screens. A map of width 0 gives 0,
    // which is raised to 1.
    return std::max<std::size_t>(1, (map.width + w - 1) / w);
}

std::vector<Section> TilesetSections(const TileMap& map, TilesLayout layout) {
    std::vector<Section> out;
    Section pixels{"", {}};
    pixels.data.name = "tiles";
    pixels.data.numberLines = true;
    for (const Tile& t : map.tiles) {
        for (std::uint8_t r : t.rows) pixels.data.bytes.push_back(char(r));
        // Interleaved lines are 9 bytes long. In the tables layout they stay at 8 and the
        // attributes follow in a section of their own.
        if (layout == TilesLayout::kInterleaved) pixels.data.bytes.push_back(char(t.attribute));
        pixels.data.EndLine();
    }
    out.push_back(std::move(pixels));
    if (layout == TilesLayout::kTables) {
        Section attrs{"attr", {}};
        attrs.data.name = "tiles_attr";
        // Sixteen attributes a line; the line labels step by 16 tiles.
        for (std::size_t i = 0; i < map.tiles.size(); ++i) {
            attrs.data.bytes.push_back(char(map.tiles[i].attribute));
            // The second condition closes a short last line: 20 tiles make lines of 16 and 4. With
            // 32 tiles both conditions hold at the end, yet the line is closed once.
            if ((i + 1) % 16 == 0 || i + 1 == map.tiles.size()) attrs.data.EndLine();
        }
        out.push_back(std::move(attrs));
    }
    return out;
}

// Checks nothing itself: the options and the map must be ones MapSections accepts, and the screen
// must be below ScreenCount.
std::vector<std::uint8_t> ScreenBytes(const TileMap& map, std::size_t screen, const MapOptions& options) {
    std::vector<std::uint8_t> out;
    const std::size_t w = std::size_t(options.screenWidth);
    if (!options.metatiles) {
        ScreenNumbers(out, screen * w, w, kRows, options.order, map.tiles.size() > kByteLimit,
                      [&](std::size_t x, std::size_t y) { return map.At(x, y); });
        return out;
    }
    // Block numbers depend on first appearance across the whole map, so all screens are scanned
    // even for one screen. Using the same width as MapSections keeps the numbers equal to the
    // exported ones.
    const Blocks b = MakeBlocks(map, ScreenCount(map, options.screenWidth) * w);
    ScreenNumbers(out, screen * (w / 2), w / 2, kRows / 2, options.order, b.table.size() > kByteLimit,
                  [&](std::size_t x, std::size_t y) { return b.cells[y * b.across + x]; });
    return out;
}

Status RawMapSections(const TileMap& map, bool bytesOnly, std::vector<Section>& out, bool* wide) {
    const bool words = map.tiles.size() > kByteLimit;
    if (map.tiles.size() > kWordLimit)
        return Status::Fail(Text(VT_TEXT("TileMap", "в уровне %1: номера больше 65535 не помещаются в слово"),
                                 Tiles(map.tiles.size())));
    if (bytesOnly && words)
        return Status::Fail(Text(VT_TEXT("TileMap", "в уровне %1 (с пустым), а в байт помещаются номера только 256"),
                                 Tiles(map.tiles.size())));
    Section main{"", {}};
    main.data.name = "map";
    // An empty level still gives one column: At returns 0 beyond the width, so the section holds
    // 24 empty tiles.
    const std::size_t width = std::max<std::size_t>(map.width, 1);
    for (std::size_t y = 0; y < std::size_t(kRows); ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t n = map.At(x, y);
            main.data.bytes.push_back(char(n & 0xFF));
            if (words) main.data.bytes.push_back(char(n >> 8));
        }
        main.data.EndLine();
    }
    out = {std::move(main)};
    if (wide) *wide = words;
    return Status::Ok();
}

// Every refusal returns before `out` is assigned, so a failed call leaves the caller's sections as
// they were.
Status MapSections(const TileMap& map, const MapOptions& options, std::vector<Section>& out) {
    const std::size_t w = std::size_t(options.screenWidth);
    if (w < 1 || w > 32) return Status::Fail(VT_TEXT("TileMap", "ширина экрана — от 1 до 32 клеток"));
    if (options.metatiles && w % 2 != 0)
        return Status::Fail(Text(VT_TEXT("TileMap", "блоки 2 × 2 требуют чётной ширины экрана, а не %1"), w));
    if (map.tiles.size() > kWordLimit)
        return Status::Fail(Text(VT_TEXT("TileMap", "в уровне %1: номера больше 65535 не помещаются в слово"),
                                 Tiles(map.tiles.size())));
    const std::size_t screens = ScreenCount(map, options.screenWidth);
    // Tile width and block width are decided separately. With metatiles, 300 tiles in 200 blocks
    // give a map of bytes and a block table of words, though bytesOnly refuses that map because of
    // the tiles.
    const bool tileWords = map.tiles.size() > kByteLimit;
    if (options.bytesOnly && tileWords)
        return Status::Fail(Text(VT_TEXT("TileMap", "в уровне %1 (с пустым), а в байт помещаются номера только 256"),
                                 Tiles(map.tiles.size())));

    std::vector<Section> sections;
    Section main{"", {}};
    main.data.name = "map";
    Blocks blocks;
    if (options.metatiles) {
        blocks = MakeBlocks(map, screens * w);
        if (blocks.table.size() > kWordLimit)
            return Status::Fail(Text(VT_TEXT("TileMap", "в уровне разных блоков 2 × 2 — %1 (с пустым): номера больше "
                                                        "65535 не помещаются в слово"),
                                     blocks.table.size()));
        if (options.bytesOnly && blocks.table.size() > kByteLimit)
            return Status::Fail(Text(VT_TEXT("TileMap",
                                             "в уровне %1 разных блоков 2 × 2 (с пустым), а в байт помещаются "
                                             "номера только 256"),
                                     blocks.table.size()));
    }
    std::vector<std::vector<std::uint8_t>> perScreen(screens);
    for (std::size_t s = 0; s < screens; ++s) {
        if (options.metatiles)
            ScreenNumbers(perScreen[s], s * (w / 2), w / 2, kRows / 2, options.order, blocks.table.size() > kByteLimit,
                          [&](std::size_t x, std::size_t y) { return blocks.cells[y * blocks.across + x]; });
        else
            ScreenNumbers(perScreen[s], s * w, w, kRows, options.order, tileWords,
                          [&](std::size_t x, std::size_t y) { return map.At(x, y); });
    }
    if (options.zx0) {
        Section offsets{"", {}};
        // The offset table takes the unsuffixed main name, so the map's label leads to the offsets
        // and the streams move to the "data" part.
        offsets.data.name = "map";
        main.suffix = "data";
        main.data.name = "map_data";
        std::size_t at = 0;
        for (std::size_t s = 0; s < screens; ++s) {
            std::vector<std::uint8_t> stream;
            if (Status st = zx0::Compress(perScreen[s], stream); !st)
                return Status::Fail(Text(VT_TEXT("TileMap", "экран %1 не сжимается: %2"), s, st.text()));
            // Only the start of a stream has to fit a word, so the test comes before its length is
            // added. Streams of 100 and 80 bytes get offsets 0 and 100.
            if (at > 0xFFFF)
                return Status::Fail(
                    VT_TEXT("TileMap", "сжатая карта длиннее 64 КБ: смещения экранов не помещаются в слово"));
            PutNumber(offsets.data.bytes, std::uint32_t(at), true);
            main.data.bytes.append(stream.begin(), stream.end());
            main.data.EndLine();
            at += stream.size();
        }
        offsets.data.EndLine();
        sections.push_back(std::move(offsets));
    } else {
        for (const auto& bytes : perScreen) {
            main.data.bytes.append(bytes.begin(), bytes.end());
            main.data.EndLine();
        }
    }
    sections.push_back(std::move(main));
    if (options.metatiles) {
        Section table{"blocks", {}};
        table.data.name = "map_blocks";
        table.data.numberLines = true;
        for (const auto& q : blocks.table) {
            // The table holds tile numbers, so it follows the tile width: 4 bytes a block, or 8
            // with words.
            for (std::uint32_t t : q) PutNumber(table.data.bytes, t, tileWords);
            table.data.EndLine();
        }
        sections.push_back(std::move(table));
    }
    out = std::move(sections);
    return Status::Ok();
}

Status FormatSections(const std::vector<Section>& sections, const ExportStyle& style, const std::string& baseName,
                      std::string& out) {
    std::string text;
    for (const Section& s : sections) {
        ExportStyle own = style;
        // With a label the suffix is joined to the label; without one it is joined to baseName and
        // carried in the data's name instead.
        const bool named = !style.label.empty();
        if (named && !s.suffix.empty()) own.label = style.label + "_" + s.suffix;
        ExportData data = s.data;
        if (!named) data.name = s.suffix.empty() ? baseName : baseName + "_" + s.suffix;
        // The composed label is what gets checked, since the suffix is part of the name written
        // out.
        if (Status st = CheckStyle(own); !st) return st;
        // Without a label the window's form and the assemblers name no part;
        // a blank line keeps the parts apart.
        if (!text.empty() && style.syntax != ExportSyntax::kBin)
            text += style.lineEnd == LineEnd::kCrLf ? "\r\n" : "\n";
        text += FormatExport(data, own);
    }
    out = std::move(text);
    return Status::Ok();
}

Figures ComputeFigures(const Level& level) {
    const TileMap map = Build(level);
    Figures f;
    f.tiles = map.tiles.size();
    f.screens = ScreenCount(map, 32);
    f.tilesetBytes = 9 * f.tiles;
    std::vector<Section> sections;
    // `sections` is shared by the runs and keeps the previous layout after a refusal, so the early
    // return also stops old bytes from being counted again.
    const auto layout = [&](const MapOptions& o, std::size_t& bytes, Text& refused) {
        if (Status st = MapSections(map, o, sections); !st) {
            refused = st.text();
            return;
        }
        for (const Section& s : sections) bytes += s.data.bytes.size();
    };
    layout({}, f.mapBytes, f.mapRefused);
    MapOptions meta;
    meta.metatiles = true;
    layout(meta, f.metatileBytes, f.metatileRefused);
    // Beyond the word limit the block keys would no longer be unique, so the count stays 0.
    if (f.tiles <= kWordLimit) f.metatiles = MakeBlocks(map, f.screens * 32).table.size();
    MapOptions packed;
    packed.zx0 = true;
    layout(packed, f.mapZx0Bytes, f.mapZx0Refused);
    return f;
}

}  // namespace tiles
