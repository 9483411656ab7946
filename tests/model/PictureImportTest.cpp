/*
 * Imports picture files into 8x8 sprites and checks the resulting rows, where the highest bit is
 * the leftmost pixel and a set bit is ink. Single sprites are tested for formats, threshold and
 * transparency, then whole sprite sets for what the sheet shows and for imports that fail. A
 * failed import has to leave rows, sheet and selection as they were.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DrawnLevel.h"
#include "model/Sprite.h"

namespace fs = std::filesystem;

namespace {

using Rows = std::array<std::uint8_t, 8>;

// The directory comes from a macro that the build has to define as a string.
std::string Fixture(const std::string& name) { return std::string(VANTOREL_TEST_DATA) + "/pictures/" + name; }

// Binary mode keeps the bytes unchanged on every platform. A file that can't be opened gives an
// empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fixtures show two black bars on white that a 16 -> 8 shrink keeps as
// these rows; the "alpha" ones are see-through in columns 0-3 of rows 4-7.
constexpr Rows kBars{0xFC, 0xFC, 0x00, 0x00, 0x01, 0x01, 0x01, 0x01};

TEST(PictureImport, EveryFormatGivesTheSameRows) {
    // bars-text.wmf also carries text: without a GUI application (as here)
    // it is left out rather than aborting the program.
    for (const char* file : {"bars.bmp", "bars.jpg", "bars.gif", "bars.tiff", "bars.webp", "bars.wmf", "bars.emf",
                             "bars-text.wmf"}) {
        SCOPED_TRACE(file);
        Sprite s;
        const Status st = s.LoadFromPicture(Fixture(file));
        ASSERT_TRUE(st.ok()) << st.message();
        EXPECT_EQ(s.rows, kBars);
    }
}

TEST(PictureImport, ThresholdFromAFile) {
    // Left half (126, 127, 127), grey 126: ink; right half (127, 127, 127): paper.
    Sprite s;
    ASSERT_TRUE(s.LoadFromPicture(Fixture("threshold.png")).ok());
    // 0xF0 sets the four left pixels. A single channel at 126 is enough for ink, while 127 in all
    // three is already paper.
    for (std::uint8_t r : s.rows) EXPECT_EQ(r, 0xF0);
}

// Transparent parts keep the sprite's own pixels: ink stays ink and paper
// paper.
TEST(PictureImport, TransparentAreasKeepThePreviousPixels) {
    for (const char* file : {"bars-alpha.png", "bars-alpha.ico", "png-inside.bmp"}) {
        SCOPED_TRACE(file);
        Sprite s;
        // 0xA0 is 1010 0000. In rows 4 to 7 the left half keeps 1010 and the right half takes 0001
        // from the picture, which gives 0xA1.
        s.rows.fill(0xA0);
        ASSERT_TRUE(s.LoadFromPicture(Fixture(file)).ok());
        EXPECT_EQ(s.rows, (Rows{0xFC, 0xFC, 0x00, 0x00, 0xA1, 0xA1, 0xA1, 0xA1}));
    }
    const Rows mixed{0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F, 0xF0, 0x0F};
    Sprite s;
    s.rows = mixed;
    ASSERT_TRUE(s.LoadFromPicture(Fixture("transparent.png")).ok());
    EXPECT_EQ(s.rows, mixed);
}

class FailedImport : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        dir_ = fs::temp_directory_path() / ("vantorel-import-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string file = (dir_ / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed out.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    fs::path dir_;
};

TEST_F(FailedImport, ChangesNothing) {
    const std::string png = Bytes(Fixture("bars-alpha.png"));
    const std::string wmf = Bytes(Fixture("bars.wmf"));
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut.png", png.substr(0, png.size() / 2)},
        {"cut.wmf", wmf.substr(0, wmf.size() - 6)},
        {"empty.bmp", ""},
        {"unknown.dat", "definitely not a picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawnSprites set;
        // Cells are 26 pixels in a grid 16 wide, so the point lies in column 3 of row 1: 16 + 3 =
        // 19.
        set.SelectAt(26 * 3, 26);  // sprite 19
        set.sprites[19].rows = {1, 2, 3, 4, 5, 6, 7, 8};
        set.Select(19);
        // A copy is needed because the sheet itself would show any change on both sides of the
        // comparison.
        TBitmap sheet(SpriteSet::kSheetSize, SpriteSet::kSheetSize);
        sheet.Canvas().Draw(0, 0, set.Sheet());

        const Status st = set.LoadSprite(Write(c.name, c.bytes));
        ASSERT_FALSE(st.ok());
        EXPECT_FALSE(st.message().empty());
        EXPECT_EQ(set.sprites[19].rows, (Rows{1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_TRUE(set.Sheet().SamePixels(sheet));
        EXPECT_EQ(set.selected, 19);
    }
}

TEST(PictureImport, LoadSpriteFromAFileKeepsTheSelection) {
    DrawnSprites set;
    set.SelectAt(26 * 15, 26 * 15);  // sprite 255, the last cell
    ASSERT_TRUE(set.LoadSprite(Fixture("bars.gif")).ok());
    EXPECT_EQ(set.selected, 255);
    EXPECT_EQ(set.sprites[255].rows, kBars);
    // Cell image: top-left sprite pixel black, top-right light grey.
    const int left = 26 * 15 + 2, top = 26 * 15 + 2;
    // The three points are corners of the 24-pixel image inside the cell. Row 0 is 0xFC, ink at
    // the left and paper at the right; row 7 is 0x01, ink at the right, so a mirrored or turned
    // image fails.
    EXPECT_EQ(set.Sheet().Canvas().Pixel(left, top), clBlack);
    EXPECT_EQ(set.Sheet().Canvas().Pixel(left + 23, top), MakeColor(192, 192, 192));
    EXPECT_EQ(set.Sheet().Canvas().Pixel(left + 23, top + 23), clBlack);
}

}  // namespace
