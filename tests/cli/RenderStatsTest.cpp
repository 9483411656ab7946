// vantorel-cli render, stats, and a game's Makefile driving the tool.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <zlib.h>

#include "CliRun.h"
#include "DrawnLevel.h"
#include "codec/Zx0.h"
#include "model/DocumentStats.h"
#include "platform/Picture.h"

using namespace clitest;
namespace fs = std::filesystem;

namespace {

// The tests pass these paths to the tool and to the library's loaders alike, so both sides of a
// comparison read the same bytes.
std::string Road(const char* ext) { return TestData(std::string("road/road.") + ext); }

// Loads sprites, then the set, then the level. It returns void because the ASSERT macros leave a
// function with a plain return; they end this helper, not the test that called it.
void LoadRoad(Level& level) {
    ASSERT_TRUE(level.ribbonSet.spriteSet.LoadFromFile(Road("spr")));
    ASSERT_TRUE(level.LoadSetFromFile(Road("set")));
    ASSERT_TRUE(level.LoadFromFile(Road("lvl")));
}

// Every pixel of the PNG is the bitmap's, enlarged `scale` times.
void ExpectPicture(const std::string& png, const TBitmap& want, int scale) {
    TBitmap got;
    ASSERT_TRUE(LoadPicture(png, got));
    ASSERT_EQ(got.Width(), want.Width() * scale);
    ASSERT_EQ(got.Height(), want.Height() * scale);
    // Integer division maps each scale-by-scale square back to one source pixel: at scale 3,
    // columns 0 to 2 read source column 0 and columns 3 to 5 read column 1. The alpha byte is
    // forced to FF on the loaded side only, so the expected bitmap must already hold opaque
    // pixels.
    for (int y = 0; y < got.Height(); ++y)
        for (int x = 0; x < got.Width(); ++x)
            if ((got.ScanLine(y)[x] | 0xFF000000u) != want.ScanLine(y / scale)[x / scale]) {
                // One report is enough: a shifted picture would otherwise add a failure for nearly
                // every pixel.
                ADD_FAILURE() << "pixel " << x << "," << y << " differs";
                return;
            }
}

// A PNG of 8-bit RGB decoded a row at a time, without holding the picture:
// `row(y, pixels)` gets each row as 0xFFRRGGBB. False, with the reason in
// `why`, when the file is not such a PNG or its data ends early or runs on.
template <class Row>
bool DecodeRgbPng(const std::string& png, int& width, int& height, std::string& why, Row row) {
    // PNG stores its numbers high byte first. Each char goes through uint8_t before widening,
    // since a signed char of 0x89 would otherwise become 0xFFFFFF89 and spoil the higher bytes.
    // The caller checks that four bytes are there.
    const auto big32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(png[at])) << 24 | std::uint32_t(std::uint8_t(png[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(png[at + 2])) << 8 | std::uint32_t(std::uint8_t(png[at + 3]));
    };
    // The comma form sets the reason and returns false in one statement; the error returns below
    // do the same. An empty file also ends here, because comparing from position 0 is valid on an
    // empty string.
    if (png.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0) return why = "no signature", false;
    std::string idat;
    bool ended = false;
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each. The loop condition
    // guarantees that length and type can be read; the check on n below covers the data and the
    // CRC.
    for (std::size_t at = 8; at + 12 <= png.size() && !ended;) {
        const std::size_t n = big32(at);
        const std::string type = png.substr(at + 4, 4);
        if (at + 12 + n > png.size()) return why = "chunk past the end", false;
        // The CRC covers the type and the data but not the length, hence 4 + n bytes starting at
        // the type. The stored value follows the data, at + 8 + n.
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), uInt(4 + n));
        if (crc != big32(at + 8 + n)) return why = "bad CRC in " + type, false;
        if (type == "IHDR") {
            width = int(big32(at + 8));
            height = int(big32(at + 12));
            // Bit depth and colour type follow the two sizes in IHDR; colour type 2 is plain RGB.
            // Everything below relies on three bytes a pixel, so other layouts are turned away
            // here.
            if (png[at + 16] != 8 || png[at + 17] != 2) return why = "not 8-bit RGB", false;
        }
        // The IDAT chunks together carry a single zlib stream that may be cut at any byte, so they
        // are joined before inflating.
        if (type == "IDAT") idat.append(png, at + 8, n);
        ended = type == "IEND";
        at += 12 + n;
    }
    if (!ended) return why = "no IEND", false;
    // Each row starts with one byte naming its filter, followed by three bytes a pixel. A picture
    // 384,050 pixels wide has rows of 1,152,151 bytes.
    const std::size_t stride = 1 + std::size_t(width) * 3;
    // The row above the first counts as zeros for the filters, so prev must start out cleared.
    std::vector<std::uint8_t> prev(stride, 0), cur(stride);
    std::vector<TColor> pixels(static_cast<std::size_t>(width));
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(idat.data());
    z.avail_in = uInt(idat.size());
    int rc = Z_OK;
    for (int y = 0; y < height; ++y) {
        z.next_out = cur.data();
        // Inflate continues from where the last row stopped, until this row is full or the stream
        // gives something other than Z_OK. The stream may report its end while filling the last
        // row; that is fine as long as no space is left over.
        z.avail_out = uInt(stride);
        while (z.avail_out > 0 && rc == Z_OK) rc = inflate(&z, Z_NO_FLUSH);
        if (z.avail_out > 0) return inflateEnd(&z), why = "data ends in row " + std::to_string(y), false;
        const std::uint8_t filter = cur[0];
        // Undoes the row's filter in place, left to right, so cur[i - 3] is already the true byte
        // of the pixel to the left. Bytes 1 to 3 are the first pixel and have no left neighbour,
        // so a and c are 0 there. Filter 0 leaves p at 0.
        for (std::size_t i = 1; i < stride; ++i) {
            const int a = i > 3 ? cur[i - 3] : 0, b = prev[i], c = i > 3 ? prev[i - 3] : 0;
            int p = 0;
            if (filter == 1) p = a;
            if (filter == 2) p = b;
            if (filter == 3) p = (a + b) / 2;
            // The Paeth predictor takes whichever neighbour lies nearest to a + b - c, ties going
            // to a, then b. With a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2
            // and 6, and p becomes 20.
            if (filter == 4) {
                const int e = a + b - c, ea = std::abs(e - a), eb = std::abs(e - b), ec = std::abs(e - c);
                p = ea <= eb && ea <= ec ? a : eb <= ec ? b : c;
            }
            // The sum wraps modulo 256 as the format requires: 250 + 10 gives 4.
            cur[i] = std::uint8_t(cur[i] + p);
        }
        for (int x = 0; x < width; ++x)
            pixels[std::size_t(x)] = MakeColor(cur[1 + 3 * x], cur[2 + 3 * x], cur[3 + 3 * x]);
        // The vector is reused for every row, so a callback that wants to keep pixels must copy
        // them.
        row(y, pixels);
        // The restored row becomes the row above for the next pass; the old one is reused as a
        // buffer and overwritten in full.
        std::swap(prev, cur);
    }
    // One spare byte tells a finished stream from one with more rows. If the end was not reported
    // yet, inflate must now reach it without writing anything; a filled byte means extra data.
    // Reaching Z_STREAM_END also means that zlib's checksum matched.
    std::uint8_t extra;
    z.next_out = &extra;
    z.avail_out = 1;
    if (rc == Z_OK) rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (rc != Z_STREAM_END || z.avail_out == 0) return why = "data runs on past the last row", false;
    return true;
}

}  // namespace

// A level longer than any one bitmap holds is written whole: the PNG is as
// wide as the level picture, decodes to its end, and its first and last
// columns are what the level picture (drawn in bands, as a window holds it)
// shows there. Until the tool wrote in bands, the picture ended at 349,525
// pixels with exit 0.
TEST(CliRender, ALongLevelIsWrittenWhole) {
    Level level;
    auto& sprites = level.ribbonSet.spriteSet.sprites;
    for (int s = 1; s <= 4; ++s)
        for (std::size_t r = 0; r < 8; ++r) sprites[std::size_t(s)].rows[r] = std::uint8_t(0x11 * s + 37 * r);
    std::vector<Ribbon> ribbons(2);
    ribbons[0].AppendSprite(1, 0x47);
    ribbons[0].AppendSprite(2, 0x0A);
    ribbons[0].AppendSprite(3, 0x38);
    ribbons[1].AppendSprite(4, 0x16);
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    constexpr std::size_t kCells = 24000;  // 384,050 pixels across: past the 349,525 of one bitmap
    // Ribbon 0 is three cells wide and ribbon 1 is one, so 8,000 zeros in row 0 and 6,000 pairs of
    // 1 and 0 in row 7 both make 24,000 cells. The two rows reach the right edge together, which
    // gives the last columns something to compare.
    for (std::size_t i = 0; i < kCells / 3; ++i) level.rows[0].push_back(0);
    for (std::size_t i = 0; i < kCells / 4; ++i) level.rows[7].insert(level.rows[7].end(), {1, 0});
    level.rows[23] = {1, 1, 0};
    TempDir dir;
    SaveDocument(level, dir.path());
    const std::vector<std::string> files = {"--sprites", dir.File("doc.spr"), "--set", dir.File("doc.set"),
                                            "--level", dir.File("doc.lvl")};
    std::vector<std::string> args = {"render", "level", "-o", dir.File("long.png")};
    args.insert(args.end(), files.begin(), files.end());
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    DrawnLevel shown;
    // These settings come before the files are loaded, so that the expected picture is held in
    // bands; at this width a single bitmap could not hold it.
    shown.pictures.level.wholePictureBytes = 0;
    shown.pictures.level.UseBands(true);
    ASSERT_TRUE(shown.ribbonSet.spriteSet.LoadFromFile(dir.File("doc.spr")));
    ASSERT_TRUE(shown.LoadSetFromFile(dir.File("doc.set")));
    ASSERT_TRUE(shown.LoadFromFile(dir.File("doc.lvl")));
    int w, h;
    shown.pictures.level.PictureSize(w, h);
    ASSERT_EQ(w, int(kCells) * 16 + 50);
    // Comparing only 2,000 columns at each end keeps the expected pixels small; the columns
    // between are decoded but not compared.
    constexpr int kEdge = 2000;
    std::vector<std::vector<TColor>> first(static_cast<std::size_t>(h)), last(static_cast<std::size_t>(h));
    for (bool atEnd : {false, true}) {
        shown.pictures.level.ShowColumns(atEnd ? w - kEdge : 0, atEnd ? w : kEdge);
        const TBitmap& band = shown.pictures.level.bitmap;
        // Column 0 of the band's bitmap is column BandLeft() of the picture, so the wanted start
        // is shifted by that much. The two assertions keep the pointer copies below inside the
        // bitmap's lines.
        const long long from = (atEnd ? w - kEdge : 0) - shown.pictures.level.BandLeft();
        ASSERT_GE(from, 0);
        ASSERT_LE(from + kEdge, band.Width());
        // The pixels are copied because the second pass reuses the same bitmap for the other end.
        for (int y = 0; y < h; ++y)
            (atEnd ? last : first)[std::size_t(y)].assign(band.ScanLine(y) + from, band.ScanLine(y) + from + kEdge);
    }
    int pngW = 0, pngH = 0, wrongRows = 0;
    std::string why;
    const bool decoded = DecodeRgbPng(ReadAll(dir.File("long.png")), pngW, pngH, why,
                                      [&](int y, const std::vector<TColor>& row) {
        // Counting bad rows gives one failure instead of hundreds. This test must come first: it
        // keeps the index within first and last, and the kEdge offsets within the row.
        if (y >= h || int(row.size()) != w) return void(++wrongRows);
        if (!std::equal(row.begin(), row.begin() + kEdge, first[std::size_t(y)].begin()) ||
            !std::equal(row.end() - kEdge, row.end(), last[std::size_t(y)].begin()))
            ++wrongRows;
    });
    EXPECT_TRUE(decoded) << why;
    EXPECT_EQ(pngW, w);
    EXPECT_EQ(pngH, h);
    EXPECT_EQ(wrongRows, 0);

    // Past what PNG readers take, refused before anything is drawn.
    level.rows[0].assign(65535 / 3, 0);
    // Row 0 now holds 21,845 ribbons of three cells, 65,535 cells in all, and 65,535 * 16 + 50 =
    // 1,048,610 pixels, the width the message must name.
    SaveDocument(level, dir.path());
    // The refused run uses the same arguments and so the same output name; the earlier picture
    // must survive it byte for byte.
    const std::string old = ReadAll(dir.File("long.png"));
    const CliResult wide = RunCli(args);
    EXPECT_EQ(wide.exitCode, 4);
    EXPECT_NE(wide.err.find("1048610 × 384"), std::string::npos) << wide.err;
    EXPECT_NE(wide.err.find("1000000"), std::string::npos) << wide.err;
    EXPECT_EQ(ReadAll(dir.File("long.png")), old);
}

// A ribbon far wider than a band of a few dozen lines may hold in one bitmap:
// the ribbons picture is still drawn whole, in bands of fewer lines.
TEST(CliRender, AVeryLongRibbonIsWrittenWhole) {
    Level level;
    level.ribbonSet.spriteSet.sprites[1].rows.fill(0x5A);
    std::vector<Ribbon> ribbons(8);  // 208 lines: taller than three bands of 64
    // Sprites repeat every 3 elements and the second value every 7, so the pattern as a whole
    // repeats only every 21.
    for (int i = 0; i < 27000; ++i) ribbons[0].AppendSprite(i % 3, std::uint8_t(0x38 + i % 7));
    for (std::size_t r = 1; r < ribbons.size(); ++r) ribbons[r].AppendSprite(1, std::uint8_t(0x40 + r));
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    TempDir dir;
    SaveDocument(level, dir.path());
    const CliResult r = RunCli({"render", "ribbons", "--sprites", dir.File("doc.spr"), "--set", dir.File("doc.set"),
                                "-o", dir.File("r.png")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    DrawnLevel shown;
    shown.pictures.ribbons.wholePictureBytes = 0;
    shown.pictures.ribbons.UseBands(true);
    ASSERT_TRUE(shown.ribbonSet.spriteSet.LoadFromFile(dir.File("doc.spr")));
    ASSERT_TRUE(shown.LoadSetFromFile(dir.File("doc.set")));
    int w, h;
    shown.pictures.ribbons.PictureSize(w, h);
    // 699,050 by 192 is the same number of pixels as 349,525 by 384, the limit met in the level
    // test. Without this width the test would not force shorter bands.
    ASSERT_GT(w, 699050);  // 192 lines of it pass one bitmap
    // Here the bands split the picture by lines, so each line is held at full width. Only the
    // lines this top band holds are compared; the rest must still decode and add up to the right
    // height.
    shown.pictures.ribbons.ShowLines(0, 4);
    const TBitmap& band = shown.pictures.ribbons.bitmap;
    ASSERT_EQ(band.Width(), w);
    int pngW = 0, pngH = 0, wrongRows = 0;
    std::string why;
    EXPECT_TRUE(DecodeRgbPng(ReadAll(dir.File("r.png")), pngW, pngH, why, [&](int y, const std::vector<TColor>& row) {
        if (y < band.Height() && !std::equal(row.begin(), row.end(), band.ScanLine(y))) ++wrongRows;
    })) << why;
    EXPECT_EQ(pngW, w);
    EXPECT_EQ(pngH, h);
    EXPECT_EQ(wrongRows, 0);
}

// The expected pictures are drawn by DrawnLevel from the same road files, not stored, so the test
// ties the tool's output to the library's drawing.
TEST(CliRender, EachPictureIsTheDocumentsPicture) {
    DrawnLevel level;
    LoadRoad(level);
    // The blocks picture shows the selected block, so the selection must match the number passed
    // with --block below.
    level.blockSet.SelectBlock(std::uint32_t(level.blockSet.blocks.size() - 1));
    const std::string last = std::to_string(level.blockSet.blocks.size() - 1);
    TempDir dir;
    // The bitmap is held by pointer into level, which therefore has to outlive the table.
    struct Case {
        std::vector<std::string> args;
        const TBitmap* bitmap;
        int scale;
    };
    const Case cases[] = {
        {{"level", "--sprites", Road("spr"), "--set", Road("set"), "--level", Road("lvl")}, &level.pictures.level.bitmap, 1},
        {{"level", "--sprites", Road("spr"), "--set", Road("set"), "--level", Road("lvl"), "--scale", "3"},
         &level.pictures.level.bitmap, 3},
        {{"ribbons", "--sprites", Road("spr"), "--set", Road("set"), "--scale", "2"}, &level.pictures.ribbons.bitmap, 2},
        {{"blocks", "--sprites", Road("spr"), "--set", Road("set"), "--block", last}, &level.pictures.block.bitmap, 1},
        {{"sheet", "--sprites", Road("spr"), "--scale", "3"}, &level.pictures.sheet.Sheet(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> args = {"render"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Both level cases write level.png, so the enlarged one also replaces an existing file.
        const std::string png = dir.File(c.args[0] + ".png");
        args.insert(args.end(), {"-o", png});
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ExpectPicture(png, *c.bitmap, c.scale);
    }
}

TEST(CliRender, RefusesWhatItCannotDraw) {
    TempDir dir;
    const std::string png = dir.File("p.png");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    // Exit code 2 answers bad arguments, 3 an input that cannot be read, 4 an output that cannot
    // be written. A block number the set lacks counts as a bad argument, and "2x" shows that a
    // number with trailing text is refused rather than cut to 2. The folder "no" is never created.
    const Case cases[] = {
        {{"render", "map", "-o", png}, 2, "map"},
        {{"render", "level", "--set", Road("set"), "-o", png}, 2, "--level"},
        {{"render", "sheet", "--sprites", Road("spr")}, 2, "-o"},
        {{"render", "sheet", "--sprites", Road("spr"), "-o", png, "--scale", "0"}, 2, "--scale"},
        {{"render", "sheet", "--sprites", Road("spr"), "-o", png, "--scale", "2x"}, 2, "--scale"},
        {{"render", "sheet", "--sprites", Road("spr"), "-o", png, "--block", "1"}, 2, "--block"},
        {{"render", "blocks", "--set", Road("set"), "-o", png, "--block", "999"}, 2, "999"},
        {{"render", "sheet", "--sprites", dir.File("none.spr"), "-o", png}, 3, "none.spr"},
        {{"render", "sheet", "--sprites", Road("spr"), "-o", dir.File("no/p.png")}, 4, "no/p.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.says);
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // Every case that names p.png is refused, so even an early failure may not leave an empty file
    // behind.
    EXPECT_FALSE(fs::exists(png));
}

TEST(CliStats, CountsTheBudgetAndListsWhatBreaksTheGame) {
    TempDir dir;
    Level level;
    level.ribbonSet.spriteSet.sprites[0].rows[0] = 1;
    level.ribbonSet.spriteSet.sprites[2].rows[0] = 1;  // sprites 0..2 exported, 1 empty and unused
    std::vector<Ribbon> ribbons(4);
    ribbons[0].sprites = {{0, 56}, {2, 56}};
    ribbons[1].sprites = {{0, 56}, {7, 56}, {0, 56}};  // 7: past the sprite export
    ribbons[2].sprites = {{255, 56}};                   // the end marker
    level.ribbonSet.ReplaceRibbons(ribbons);            // ribbon 3 is empty
    level.blockSet.blocks = {Block{{0, 1}, "a"}, Block{{}, "empty"}, Block{{3}, "unused"}};
    level.rows[0] = std::vector<std::uint8_t>(40, 0);  // 80 cells: three screens
    level.rows[1] = {1, 9, 255};                       // 9 does not exist; 255 is the marker
    SaveDocument(level, dir.path());

    const DocumentStats s = ComputeStats(level, true, true, true);
    EXPECT_EQ(s.spriteBytes, 24u);
    EXPECT_EQ(s.spritesUnused, (std::vector<int>{1}));
    // The ribbons have 2 + 3 + 1 + 0 = 6 elements of two bytes each, plus one byte per ribbon, the
    // empty one included: 16.
    EXPECT_EQ(s.ribbonBytes, 2u * 6 + 4);
    // Ribbon 3 is named by block 2 but not by the level, and still counts as unused.
    EXPECT_EQ(s.ribbonsUnused, (std::vector<int>{2, 3}));
    // The empty block is listed as empty only, not as unused too.
    EXPECT_EQ(s.blocksEmpty, (std::vector<int>{1}));
    EXPECT_EQ(s.blocksUnused, (std::vector<int>{2}));
    // This is the ribbon's index, not its length: ribbon 1 has three elements.
    EXPECT_EQ(s.longestRibbon, 1);
    EXPECT_EQ(s.levelCells, 80u);
    EXPECT_EQ(s.levelScreens, 3u);
    // A run of equal ribbons costs two bytes and each row one more. Forty zeros make 3 bytes,
    // three different ribbons 7, and the 22 empty rows one each: 32. Unpacked, the 43 elements
    // take a byte each plus 24 row ends: 67.
    EXPECT_EQ(s.levelBytes, 3u + 7 + 22);
    EXPECT_EQ(s.levelUnpackedBytes, 43u + 24);
    // Problems come grouped by kind, ribbons before the level: the marker at place 2 is listed
    // ahead of the missing ribbon 9 at place 1. A 255 is reported as the marker alone, not also as
    // missing, which keeps the count at four.
    ASSERT_EQ(s.problems.size(), 4u);
    EXPECT_NE(s.problems[0].Russian().find("лента 1 элемент 1 (спрайт 7)"), std::string::npos) << s.problems[0].Russian();
    EXPECT_NE(s.problems[1].Russian().find("лента 2 элемент 0"), std::string::npos) << s.problems[1].Russian();
    EXPECT_NE(s.problems[2].Russian().find("строка 1 место 2"), std::string::npos) << s.problems[2].Russian();
    EXPECT_NE(s.problems[3].Russian().find("строка 1 место 1 (лента 9)"), std::string::npos) << s.problems[3].Russian();

    // The level names ribbon 255, which the set lacks: the editor would ask,
    // the tool stops unless told --force.
    std::vector<std::string> all = {"stats", "--sprites", dir.File("doc.spr"), "--set", dir.File("doc.set"),
                                    "--level", dir.File("doc.lvl")};
    CliResult r = RunCli(all);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("ленту 255"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
    all.push_back("--force");
    r = RunCli(all);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Counts agree with their nouns: 24 байта, 3 спрайта.
    EXPECT_NE(r.out.find("Экспорт спрайтов: 24 байта (3 спрайта); текст DEFB"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("спрайт 7"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("без пар было бы 67, пары сберегают 35 байт;"), std::string::npos) << r.out;
    // The copy already carries --force, so the document loads; --strict then turns the problems it
    // reports into exit code 1, where the plain run gave 0.
    auto strict = all;
    strict.push_back("--strict");
    EXPECT_EQ(RunCli(strict).exitCode, 1);
    auto json = strict;
    json.push_back("--json");
    r = RunCli(json);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("\"sprite_bytes\": 24,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"ribbons_unused\": [2, 3],"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"level_screens\": 3,"), std::string::npos) << r.out;
    // Only the level: its own figures, no guesses about the others.
    r = RunCli({"stats", "--level", dir.File("doc.lvl"), "--json", "--strict"});
    // Ribbon 9 cannot be judged without a set, but 255 is wrong in any level, so --strict still
    // fails.
    EXPECT_EQ(r.exitCode, 1) << "ribbon 255 in the level is still a fault";
    EXPECT_EQ(r.out.find("sprite_bytes"), std::string::npos) << r.out;
    // Naming no document is a usage error, while a named file that does not exist is a reading
    // error.
    EXPECT_EQ(RunCli({"stats"}).exitCode, 2);
    EXPECT_EQ(RunCli({"stats", "--level", dir.File("none.lvl")}).exitCode, 3);
}

// Rows of ribbons that never repeat cost a byte more per element as pairs;
// the figure says so instead of a negative saving.
TEST(CliStats, PairsThatCostMoreSaySo) {
    struct Case {
        std::vector<std::uint8_t> row;
        const char* says;
    };
    // Unpacked size is the elements plus 24 row ends; paired size is two bytes a run plus the same
    // 24. For 0, 1, 2 that is 27 against 30, so pairs cost 3 more; for five zeros and a 1 it is 30
    // against 28, so they save 2. Two equal elements break even at 26.
    const Case cases[] = {
        {{0, 1, 2}, "без пар было бы 27, пары стоят на 3 байта больше;"},
        {{0, 1, 0, 1}, "без пар было бы 28, пары стоят на 4 байта больше;"},
        {{0, 0}, "без пар было бы 26, пары ничего не сберегают;"},
        {{0, 0, 0, 0, 0, 1}, "без пар было бы 30, пары сберегают 2 байта;"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Level level;
        level.rows[0] = c.row;
        WriteAll(dir.File("doc.lvl"), level.SaveToBytes());
        const CliResult r = RunCli({"stats", "--level", dir.File("doc.lvl")});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

// The README's Makefile and the example's own document: `make` builds the
// game (the level compressed, our decompressor beside it), stays quiet
// while the exports are current and fails once a file changes.
TEST(CliMakefile, BuildsTheGameAndFailsOnAStaleExport) {
    const std::string example = std::string(VANTOREL_SOURCE_DIR) + "/examples/game/";
    const std::string makefile = ReadAll(example + "Makefile");
    // The README must quote the Makefile byte for byte, so a change to one needs the same change
    // in the other.
    EXPECT_NE(ReadAll(std::string(VANTOREL_SOURCE_DIR) + "/README.md").find(makefile), std::string::npos)
        << "README shows the Makefile as it is";
    // Working on copies keeps make's products, and the level altered at the end, out of the source
    // tree.
    TempDir dir;
    for (const char* f : {"Makefile", "game.asm", "game.spr", "game.set", "game.lvl"})
        fs::copy_file(example + f, dir.File(f));
    Level level;
    ASSERT_TRUE(level.ribbonSet.spriteSet.LoadFromFile(dir.File("game.spr")));
    ASSERT_TRUE(level.LoadSetFromFile(dir.File("game.set")));
    ASSERT_TRUE(level.LoadFromFile(dir.File("game.lvl")));
    // Sprite 255 and missing ribbons would make `make check` fail for the
    // wrong reason: the example's document is clean.
    ASSERT_TRUE(ComputeStats(level, true, true, true).problems.empty());
    // Variables given on make's command line override those set in the Makefile, so the build uses
    // this tool and these Z80 sources. The quotes are for the shell, and the trailing space
    // separates the target that run appends.
    const std::string make = "make -s -C '" + dir.path() + "' VCLI='" + VANTOREL_CLI + "' Z80DIR='" +
                             VANTOREL_SOURCE_DIR + "/src/z80' ";
    // The log is overwritten on each run, so it speaks only of the latest one. The result is a
    // shell status, compared only with 0.
    auto run = [&](const std::string& target) {
        return std::system((make + target + " >'" + dir.File("make.log") + "' 2>&1").c_str());
    };
    ASSERT_EQ(run("game.bin"), 0) << ReadAll(dir.File("make.log"));
    const std::string game = ReadAll(dir.File("game.bin"));
    // The bytes are kept in a named string because Compress is given a pointer into them.
    const std::string levelBytes = level.CodeData().bytes;
    const std::vector<std::uint8_t> packed =
        zx0::Compress({reinterpret_cast<const std::uint8_t*>(levelBytes.data()), levelBytes.size()});
    const std::string data = level.ribbonSet.spriteSet.CodeData().bytes + level.ribbonSet.CodeData().bytes +
                             std::string(packed.begin(), packed.end());
    // Only the tail is compared, in the order sprites, ribbons, level; whatever precedes the data
    // in the binary is left out.
    EXPECT_TRUE(game.ends_with(data)) << "the game holds the sprites, the ribbons and the compressed level";
    EXPECT_EQ(run("check"), 0) << ReadAll(dir.File("make.log"));

    // One more ribbon in row 5 changes the level's bytes while the exports stay as built, so check
    // must now fail. The log must name the level's export, or the failure could have some other
    // cause.
    level.rows[5].push_back(0);
    ASSERT_TRUE(level.SaveToFile(dir.File("game.lvl")));
    EXPECT_NE(run("check"), 0);
    EXPECT_NE(ReadAll(dir.File("make.log")).find("level.zx0.asm"), std::string::npos) << ReadAll(dir.File("make.log"));
}
