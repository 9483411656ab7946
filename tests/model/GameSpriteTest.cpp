/*
 * Pins down the bytes of saved sprite lists and of their exports. The file tests save a list, load
 * it back and compare, then feed in damaged bytes to see that loading fails and the target list
 * keeps its content. The export tests fill in a layout, run CodeData with it and hold the result
 * against sequences, padding and lengths worked out from the frames. Random sprites make a
 * misplaced byte visible; a labelled one keeps the expected sequences short enough to write by
 * hand.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/GameSprite.h"
#include "model/GameSpriteExport.h"

namespace {

// A sprite whose every byte is random: any place a reader or an export
// mixes up shows.
GameSprite Noise(std::string name, int width, int height, int frames, unsigned seed) {
    // One generator feeds pixels, masks and colour in turn, so a draw added in the middle changes
    // everything after it for the same seed.
    std::mt19937 rng(seed);
    GameSprite s = GameSprite::Blank(std::move(name), width, height, frames);
    for (GameSpriteFrame& f : s.frames) {
        for (auto& b : f.pixels) b = std::uint8_t(rng());
        for (auto& b : f.mask) b = std::uint8_t(rng());
    }
    s.ink = std::uint8_t(rng() % 8);
    s.bright = rng() & 1;
    return s;
}

// The sizes sit at the edges: a single line of one byte, the largest 64 × 64, and a height of 13
// that does not fill its last character row. One name is not ASCII, so it takes more bytes than
// letters.
GameSpriteList Sample() {
    GameSpriteList list;
    list.sprites.push_back(Noise("hero", 16, 16, 4, 1));
    list.sprites.push_back(Noise("Пуля", 8, 1, 1, 2));
    list.sprites.push_back(Noise("boss", 64, 64, 3, 3));
    list.sprites.push_back(Noise("bat", 24, 13, 2, 4));
    return list;
}

TEST(GameSpriteFile, SavedListReadsBackEqual) {
    const GameSpriteList list = Sample();
    const std::string bytes = gamesprites::SaveToBytes(list);
    EXPECT_EQ(bytes.substr(0, 5), std::string("VGSP\x01", 5));
    GameSpriteList back;
    ASSERT_TRUE(gamesprites::LoadFromBytes(bytes, back).ok());
    EXPECT_EQ(back, list);
    EXPECT_EQ(gamesprites::SaveToBytes(back), bytes);

    GameSpriteList empty;
    // The target still holds the four sprites loaded above, so this also shows that loading
    // replaces a list and does not add to it.
    ASSERT_TRUE(gamesprites::LoadFromBytes(gamesprites::SaveToBytes({}), back).ok());
    EXPECT_EQ(back, empty);
}

// Every cut of a good file, and each kind of damage, is refused with words
// and leaves the list as it was.
TEST(GameSpriteFile, DamageIsRefusedAndChangesNothing) {
    const GameSpriteList before = Sample();
    GameSpriteList one;
    one.sprites.push_back(Noise("a", 16, 2, 1, 9));
    // One sprite of 2 bytes by 2 lines keeps the file at 21 bytes: 13 before the planes and 4 for
    // each plane.
    const std::string good = gamesprites::SaveToBytes(one);
    // Offsets in `good`: 0 signature, 4 version, 5 count, 7 name length,
    // 8 name, 9 width, 10 height, 11 frames, 12 colour, 13 planes (2 × 4 bytes).
    auto with = [&](std::size_t at, char value) {
        // Works on a copy, so each case has exactly one wrong byte. The count at 5 is stored low
        // byte first: a 1 at offset 6 makes it 257, a 2 at offset 5 promises a second sprite that
        // is not there.
        std::string b = good;
        b[at] = value;
        return b;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"signature", with(0, 'X')},
        {"version", with(4, 2)},
        {"too many sprites", with(6, 1)},
        {"count past the data", with(5, 2)},
        {"empty name", with(7, 0)},
        {"control character in the name", with(8, '\n')},
        {"width not a multiple of 8", with(9, 12)},
        {"width past 64", with(9, 72)},
        {"height 0", with(10, 0)},
        {"height past 64", with(10, 65)},
        {"no frames", with(11, 0)},
        {"65 frames", with(11, 65)},
        {"colour with stray bits", with(12, char(0x87))},
        {"a byte after the last sprite", good + '\0'},
        {"nothing", ""},
    };
    for (const auto& [what, bytes] : cases) {
        // A list that already holds sprites is needed here; with an empty one, a loader that
        // cleared it before failing would go unnoticed.
        GameSpriteList list = before;
        const Status st = gamesprites::LoadFromBytes(bytes, list);
        EXPECT_FALSE(st.ok()) << what;
        EXPECT_FALSE(st.message().empty()) << what;
        EXPECT_EQ(list, before) << what;
    }
    // Runs from no bytes at all up to one byte short; the full length is left out because that one
    // loads.
    for (std::size_t n = 0; n < good.size(); ++n) {
        GameSpriteList list = before;
        EXPECT_FALSE(gamesprites::LoadFromBytes(good.substr(0, n), list).ok()) << n;
        EXPECT_EQ(list, before) << n;
    }
}

TEST(GameSpriteFile, CheckNamesWhatIsWrong) {
    GameSprite s = GameSprite::Blank("ok", 16, 16, 1);
    EXPECT_TRUE(gamesprites::Check(s).ok());
    // Leaves 31 mask bytes where 16 × 16 needs 32.
    s.frames[0].mask.pop_back();
    EXPECT_FALSE(gamesprites::Check(s).ok());
    s = GameSprite::Blank(std::string(33, 'n'), 16, 16, 1);
    // The name is 33 characters long, so finding 32 in the message means it states the limit and
    // not the length it was given.
    EXPECT_NE(gamesprites::Check(s).message().find("32"), std::string::npos);
}

// Each shifted copy, read pixel by pixel, is the frame moved right with
// background on both sides.
TEST(GameSpriteExport, ShiftedCopiesMoveEveryPixel) {
    const GameSprite s = Noise("s", 24, 5, 2, 11);
    for (int f = 0; f < 2; ++f)
        for (int by = 0; by < 8; ++by) {
            const GameSpriteFrame c = gamesprites::Shifted(s, f, by);
            // A shifted copy is one column wider than its frame, 32 pixels for 24, so that up to 7
            // pixels of shift lose nothing on the right.
            GameSprite wide = GameSprite::Blank("w", 32, 5, 1);
            wide.frames[0] = c;
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 32; ++x) {
                    const int from = x - by;
                    // Tested before s is read, so from is never used outside the frame. With by =
                    // 3, x = 10 comes from 7, while 0 to 2 and 27 to 31 are background.
                    const bool inside = from >= 0 && from < 24;
                    ASSERT_EQ(wide.Ink(0, x, y), inside && s.Ink(f, from, y)) << f << " " << by << " " << x;
                    ASSERT_EQ(wide.Clear(0, x, y), !inside || s.Clear(f, from, y)) << f << " " << by << " " << x;
                }
        }
}

// A sprite whose bytes say where they are: graphics f·64 + c·32 + y, masks
// the same with bit 7 set, so each export byte names its own place.
GameSpriteList Labelled() {
    GameSprite s = GameSprite::Blank("l", 16, 12, 2);
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < 12; ++y)
            for (int c = 0; c < 2; ++c) {
                s.frames[std::size_t(f)].pixels[std::size_t(y * 2 + c)] = std::uint8_t(f * 64 + c * 32 + y);
                s.frames[std::size_t(f)].mask[std::size_t(y * 2 + c)] = std::uint8_t(128 + f * 64 + c * 32 + y);
            }
    GameSpriteList list;
    list.sprites.push_back(s);
    return list;
}

std::string Bytes(std::initializer_list<int> values) {
    // Values above 127, such as the mask label 160, are cast to char here as the export's string
    // holds them, so the two compare byte for byte.
    std::string s;
    for (int v : values) s.push_back(char(v));
    return s;
}

TEST(GameSpriteExport, OrderAndMaskPlaceChooseTheBytesSequence) {
    using gamesprites::Item;
    using gamesprites::MaskPlace;
    const GameSpriteList list = Labelled();
    const int M = 128;
    struct Case {
        const char* order;
        MaskPlace mask;
        std::string head;  // the export's first bytes
        std::size_t size;
    };
    const Case cases[] = {
        // line by line, mask before each byte
        {"frame,mask,row,line,column", MaskPlace::kBefore, Bytes({M + 0, 0, M + 32, 32, M + 1, 1}), 96},
        {"frame,mask,row,line,column", MaskPlace::kAfter, Bytes({0, M + 0, 32, M + 32, 1, M + 1}), 96},
        // column by column, each frame's masks after its graphics
        {"frame,mask,column,row,line", MaskPlace::kTable, Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 32, 33}), 96},
        // every frame's graphics first, then the masks
        {"mask,frame,row,line,column", MaskPlace::kTable, Bytes({0, 32, 1, 33}), 96},
        // character rows outermost, frames within: row 0 of both frames first
        {"row,frame,column,line,mask", MaskPlace::kNone, Bytes({0, 1, 2, 3, 4, 5, 6, 7, 32, 33}), 48},
    };
    for (const Case& c : cases) {
        gamesprites::ExportLayout layout;
        ASSERT_TRUE(gamesprites::ParseOrder(c.order, layout.order)) << c.order;
        layout.mask = c.mask;
        const ExportData data = gamesprites::CodeData(list, layout);
        // A 16 × 12 frame has 24 bytes in a plane, so two frames give 48 without masks and 96 with
        // them, whatever the order.
        EXPECT_EQ(data.bytes.size(), c.size) << c.order;
        EXPECT_EQ(data.bytes.substr(0, c.head.size()), c.head) << c.order;
        EXPECT_EQ(data.lineEnds.back(), data.bytes.size());
    }
    // The last case's second character row: lines 8..11 only.
    gamesprites::ExportLayout rows;
    ASSERT_TRUE(gamesprites::ParseOrder("row,frame,column,line,mask", rows.order));
    rows.mask = MaskPlace::kNone;
    const ExportData data = gamesprites::CodeData(list, rows);
    // Row 0 takes 2 frames × 2 columns × 8 lines = 32 bytes, so row 1 starts at 32. With a height
    // of 12 it has four lines, and column 1 follows column 0 after 4 bytes, not 8.
    EXPECT_EQ(data.bytes.substr(32, 8), Bytes({8, 9, 10, 11, 40, 41, 42, 43}));
}

TEST(GameSpriteExport, ParsesOnlyWholeOrders) {
    gamesprites::Order o{};
    EXPECT_TRUE(gamesprites::ParseOrder("line,row,column,mask,frame", o));
    // An order must name each of the five parts exactly once. These are empty, too short, too
    // long, with frame twice and no mask, misspelt, and ending in a comma.
    for (const char* bad : {"", "frame", "frame,mask,column,line,row,frame", "frame,frame,column,line,row",
                            "frame,mask,column,line,rows", "frame,mask,column,line,"})
        EXPECT_FALSE(gamesprites::ParseOrder(bad, o)) << bad;
}

// SP1's masked columns read back by the library's rules give the frames'
// own pixels and masks, and every padding line is blank.
TEST(GameSpriteExport, Sp1ColumnsReadBackIntoTheFrames) {
    GameSpriteList list;
    list.sprites.push_back(Noise("hero", 16, 16, 4, 21));
    list.sprites.push_back(Noise("odd", 24, 13, 2, 22));
    gamesprites::ExportLayout layout;
    layout.sp1 = true;
    const ExportData data = gamesprites::CodeData(list, layout);
    std::size_t at = 0;
    // The mask comes first in each pair. Reading with at() makes an export that is too short throw
    // instead of running past its end.
    auto pair = [&](std::uint8_t& mask, std::uint8_t& graphics) {
        mask = std::uint8_t(data.bytes.at(at));
        graphics = std::uint8_t(data.bytes.at(at + 1));
        at += 2;
    };
    std::uint8_t m = 0, g = 0;
    // Seven blank pairs, 14 bytes, stand once before the first sprite and are not repeated for the
    // others.
    for (int i = 0; i < 7; ++i) {
        pair(m, g);
        EXPECT_EQ(m, 0xFF);
        EXPECT_EQ(g, 0);
    }
    for (const GameSprite& s : list.sprites) {
        // The height rounded up to whole character rows, plus one blank row: 13 gives 16 + 8 = 24,
        // and 16 gives 24 as well.
        const int lines = (s.height + 7) / 8 * 8 + 8;
        for (const GameSpriteFrame& f : s.frames) {
            GameSpriteFrame read{std::vector<std::uint8_t>(f.pixels.size()), std::vector<std::uint8_t>(f.mask.size())};
            // One column more than the sprite has; that last one must be blank throughout.
            for (int c = 0; c < s.Columns() + 1; ++c)
                for (int y = 0; y < lines; ++y) {
                    // Read for padding too, or every later pair would be out of step.
                    pair(m, g);
                    if (c < s.Columns() && y < s.height) {
                        read.mask[std::size_t(y * s.Columns() + c)] = m;
                        read.pixels[std::size_t(y * s.Columns() + c)] = g;
                    } else {
                        ASSERT_EQ(m, 0xFF) << s.name << " column " << c << " line " << y;
                        ASSERT_EQ(g, 0) << s.name << " column " << c << " line " << y;
                    }
                }
            EXPECT_EQ(read, f) << s.name;
        }
    }
    // Nothing may be left over after the last frame: 14 bytes, 4 × 144 for the first sprite and 2
    // × 192 for the second, 974 in all.
    EXPECT_EQ(at, data.bytes.size());
}

TEST(GameSpriteExport, SizesAreTheExportsLengths) {
    const GameSpriteList list = Sample();
    const gamesprites::LayoutBytes sizes = gamesprites::Sizes(list);
    gamesprites::ExportLayout layout;
    layout.mask = gamesprites::MaskPlace::kNone;
    // Columns × height × frames over the sample: 128 + 1 + 1536 + 78 = 1743 bytes, and twice that
    // with masks.
    EXPECT_EQ(gamesprites::CodeData(list, layout).bytes.size(), sizes.plain);
    layout.mask = gamesprites::MaskPlace::kTable;
    EXPECT_EQ(gamesprites::CodeData(list, layout).bytes.size(), sizes.masked);
    const int shifts[] = {2, 4, 8};
    for (int i = 0; i < 3; ++i) {
        // The mask place stays kTable from above, so the preshifted sizes include masks.
        layout.shifts = shifts[i];
        EXPECT_EQ(gamesprites::CodeData(list, layout).bytes.size(), sizes.preshifted[std::size_t(i)]);
    }
    // The layout still has 8 shifts and a mask table from the steps before; the SP1 length has to
    // match the listed size even so.
    layout.sp1 = true;
    EXPECT_EQ(gamesprites::CodeData(list, layout).bytes.size(), sizes.sp1);
    // No sprites, no bytes: not even SP1's padding.
    EXPECT_EQ(gamesprites::CodeData({}, layout).bytes.size(), 0u);
    EXPECT_EQ(gamesprites::Sizes({}).sp1, 0u);
}

}  // namespace
