/*
 * Checks that a level turns into the same bytes by each road out of the program: the binary export
 * against the numbers parsed back from the assembler text, and the viewer image against what
 * libspectrum reads from the tape and snapshot files made of it. A small level with awkward
 * contents feeds the export and file tests, while the size test builds its own oversized one. The
 * helpers undo each format down to plain byte vectors, so the tests compare contents and not file
 * layouts. An image has to be built by BuildViewer before the tape, snapshot or preview writers
 * can take it.
 */
#include <gtest/gtest.h>
#include <libspectrum.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/ExportBytes.h"
#include "model/Level.h"
#include "platform/FileIO.h"
#include "spectrum/SpectrumFiles.h"
#include "spectrum/Viewer.h"
#include "z80/viewer.h"

namespace {

// A small document: three sprites, ribbons with sprite 255 and an empty
// one, a row with a run longer than 255 and a dangling index.
std::unique_ptr<Level> SmallLevel() {
    auto level = std::make_unique<Level>();
    auto& sprites = level->ribbonSet.spriteSet.sprites;
    sprites[0].rows = {1, 2, 3, 4, 5, 6, 7, 8};
    sprites[2].rows = {255, 0, 255, 0, 255, 0, 255, 0};
    level->ribbonSet.ribbons = {Ribbon{{{0, 0x47}, {255, 0x38}}, 0}, Ribbon{}, Ribbon{{{2, 0xC2}}, 0}};
    // Only three ribbons exist, so index 9 points at none, and the doubled 2 is a run that must
    // fold into one pair.
    level->rows[0] = {0, 1, 2, 2, 9};
    // One run counts to 255 at most, so 300 equal cells need a second pair for the remaining 45.
    level->rows[4] = std::vector<std::uint8_t>(300, 2);
    return level;
}

// The numbers of an assembler export, in order, as bytes.
std::vector<std::uint8_t> DefbNumbers(const std::string& text) {
    // Every line of the text has to hold DEFB and a tab, since the search result is used
    // unchecked. The numbers end at the next tab or carriage return; with neither, the length runs
    // past the end of the line and substr stops there.
    std::vector<std::uint8_t> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto from = line.find("DEFB\t") + 5;
        const auto to = line.find_first_of("\t\r", from);
        std::istringstream numbers(line.substr(from, to - from));
        for (std::string n; std::getline(numbers, n, ',');) out.push_back(std::uint8_t(std::stoi(n)));
    }
    return out;
}

struct TapeBlock {
    std::vector<std::uint8_t> data;  // flag, payload, checksum
};

// Reads the tape with libspectrum and returns its blocks in file order. Each must be a standard
// ROM block, whose data still includes the flag and checksum bytes, so callers count offsets from
// the flag. The bytes are copied because the tape owns them and is freed before the return.
std::vector<TapeBlock> ReadTape(const std::string& bytes) {
    std::vector<TapeBlock> blocks;
    libspectrum_tape* tape = libspectrum_tape_alloc();
    EXPECT_EQ(libspectrum_tape_read(tape, reinterpret_cast<const libspectrum_byte*>(bytes.data()), bytes.size(),
                                    LIBSPECTRUM_ID_TAPE_TAP, nullptr),
              LIBSPECTRUM_ERROR_NONE);
    libspectrum_tape_iterator it;
    for (libspectrum_tape_block* b = libspectrum_tape_iterator_init(&it, tape); b;
         b = libspectrum_tape_iterator_next(&it)) {
        EXPECT_EQ(libspectrum_tape_block_type(b), LIBSPECTRUM_TAPE_BLOCK_ROM);
        const libspectrum_byte* d = libspectrum_tape_block_data(b);
        blocks.push_back({std::vector<std::uint8_t>(d, d + libspectrum_tape_block_data_length(b))});
    }
    libspectrum_tape_free(tape);
    return blocks;
}

// Returns the 48K of RAM as one run in address order, so the byte at address A is at index A -
// 0x4000. The start address comes back through pc.
std::vector<std::uint8_t> SnapshotRam(const std::string& bytes, libspectrum_id_t type, std::uint16_t& pc) {
    std::vector<std::uint8_t> ram;
    libspectrum_snap* snap = libspectrum_snap_alloc();
    EXPECT_EQ(libspectrum_snap_read(snap, reinterpret_cast<const libspectrum_byte*>(bytes.data()), bytes.size(), type,
                                    nullptr),
              LIBSPECTRUM_ERROR_NONE);
    EXPECT_EQ(libspectrum_snap_machine(snap), LIBSPECTRUM_MACHINE_48);
    // On a 48K machine page 5 sits at 0x4000, page 2 at 0x8000 and page 0 at 0xC000; another order
    // would break the index rule that callers rely on.
    for (int page : {5, 2, 0})
        ram.insert(ram.end(), libspectrum_snap_pages(snap, page), libspectrum_snap_pages(snap, page) + 0x4000);
    pc = libspectrum_snap_pc(snap);
    libspectrum_snap_free(snap);
    return ram;
}

// Low byte first, as the Z80 stores words: 0x0A, 0x00 gives 10. The caller makes sure that at + 1
// is inside the vector.
unsigned Word(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

}  // namespace

TEST(ExportBytes, AreTheNumbersOfTheAssemblerExports) {
    auto level = SmallLevel();
    EXPECT_EQ(exportbytes::Sprites(level->ribbonSet.spriteSet), DefbNumbers(level->ribbonSet.spriteSet.CodeText()));
    EXPECT_EQ(exportbytes::Ribbons(level->ribbonSet, 3), DefbNumbers(level->ribbonSet.CodeText()));
    // The first ribbons only, ending at a ribbon's end marker, even after an
    // empty ribbon; a count past the set gives the whole set.
    EXPECT_EQ(exportbytes::Ribbons(level->ribbonSet, 0), std::vector<std::uint8_t>{});
    // The first four bytes are the two elements of ribbon 0, the next 255 ends it, and the last
    // 255 is all there is of the empty ribbon 1.
    EXPECT_EQ(exportbytes::Ribbons(level->ribbonSet, 2), (std::vector<std::uint8_t>{0, 0x47, 255, 0x38, 255, 255}));
    EXPECT_EQ(exportbytes::Ribbons(level->ribbonSet, 7), exportbytes::Ribbons(level->ribbonSet, 3));
    // Where each ribbon begins: sprite 255 inside ribbon 0 is no end marker.
    std::vector<std::size_t> starts;
    exportbytes::Ribbons(level->ribbonSet, 7, &starts);
    EXPECT_EQ(starts, (std::vector<std::size_t>{0, 5, 6}));
    // The vector still holds three entries here, so this also shows that the call clears old
    // contents.
    exportbytes::Ribbons(level->ribbonSet, 0, &starts);
    EXPECT_TRUE(starts.empty());
    std::array<std::size_t, 24> pairs{};
    std::array<std::size_t, 24> rowStarts{};
    EXPECT_EQ(exportbytes::LevelRows(*level, &pairs, &rowStarts), DefbNumbers(level->CodeText()));
    EXPECT_EQ(rowStarts[0], 0u);
    EXPECT_EQ(rowStarts[1], 9u);   // four pairs and the marker
    EXPECT_EQ(rowStarts[5], 17u);  // rows 1-3 empty, row 4 two pairs
    // Rows 5 to 22 are empty and take one marker byte each, 18 in all.
    EXPECT_EQ(rowStarts[23], rowStarts[5] + 18);
    EXPECT_EQ(pairs[0], 4u);  // 0, 1, (2 twice), 9
    EXPECT_EQ(pairs[4], 2u);  // 255 + 45
    EXPECT_EQ(pairs[1], 0u);
}

// A BASIC block that loads and starts the code, a code block holding what
// the snapshot holds at the same place; every block's checksum right.
TEST(PreviewTape, LoaderAndCodeBlockReadBackThroughLibspectrum) {
    auto level = SmallLevel();
    spectrum::ViewerImage image;
    // Both files are made from this one image, so a difference between them at the end of the test
    // comes from the writers.
    ASSERT_TRUE(spectrum::BuildViewer(*level, 0, image));
    std::string tap, sna;
    ASSERT_TRUE(spectrum::TapeBytes(image, tap));
    ASSERT_TRUE(spectrum::SnapshotBytes(image, spectrum::FileKind::kSna, sna));

    const auto blocks = ReadTape(tap);
    ASSERT_EQ(blocks.size(), 4u);
    for (const auto& b : blocks) {
        std::uint8_t sum = 0;
        // The last byte is the XOR of all those before it, so XOR over the whole block, flag
        // included, comes to 0.
        for (auto byte : b.data) sum ^= byte;
        EXPECT_EQ(sum, 0) << "checksum";
    }
    const auto& basicHeader = blocks[0].data;
    const auto& basic = blocks[1].data;
    const auto& codeHeader = blocks[2].data;
    const auto& code = blocks[3].data;
    // Flag, 17 header bytes and checksum. Counted from the flag, the type is at 1, the name at 2
    // to 11, the data length at 12 and the first parameter at 14.
    ASSERT_EQ(basicHeader.size(), 19u);
    EXPECT_EQ(basicHeader[0], 0x00);  // header flag
    EXPECT_EQ(basicHeader[1], 0);     // program
    EXPECT_EQ(Word(basicHeader, 12), basic.size() - 2);
    EXPECT_EQ(Word(basicHeader, 14), 10u);  // autostart line
    EXPECT_EQ(basic[0], 0xFF);
    // 10 CLEAR origin-1: LOAD "" CODE : RANDOMIZE USR origin
    const std::string program(basic.begin() + 1, basic.end() - 1);
    // BASIC keeps line numbers high byte first, unlike other words. The explicit length 2 is
    // needed because the text begins with a zero byte.
    EXPECT_EQ(program.substr(0, 2), std::string("\0\x0A", 2));
    // The line's own length follows its number and leaves out those four bytes; equality with the
    // rest of the program means there is just one line.
    EXPECT_EQ(Word(basic, 3), program.size() - 4);
    const std::string origin = std::to_string(image.origin), clear = std::to_string(image.origin - 1);
    EXPECT_EQ(program.substr(4, 1 + clear.size()), "\xFD" + clear);
    // Keywords are single-byte tokens, and 0x0E after the digits introduces the hidden binary form
    // of the number, which is the one BASIC uses when it runs the line.
    EXPECT_NE(program.find(":\xEF\"\"\xAF:\xF9\xC0" + origin + "\x0E"), std::string::npos);
    EXPECT_EQ(program.back(), '\x0D');

    ASSERT_EQ(codeHeader.size(), 19u);
    EXPECT_EQ(codeHeader[1], 3);  // bytes
    EXPECT_EQ(Word(codeHeader, 12), image.code.size());
    // LOAD "" CODE names no address, so the block goes where this parameter says; it must agree
    // with the address given to USR.
    EXPECT_EQ(Word(codeHeader, 14), image.origin);
    ASSERT_EQ(code.size(), image.code.size() + 2);
    EXPECT_EQ(code[0], 0xFF);

    std::uint16_t pc = 0;
    const auto ram = SnapshotRam(sna, LIBSPECTRUM_ID_SNAPSHOT_SNA, pc);
    EXPECT_EQ(pc, image.origin);
    // The flag and checksum are trimmed from the tape block, leaving only the code to compare.
    EXPECT_TRUE(std::equal(code.begin() + 1, code.end() - 1, ram.begin() + (image.origin - 0x4000)));
}

TEST(PreviewFile, KindComesFromTheExtension) {
    auto level = SmallLevel();
    spectrum::ViewerImage image;
    ASSERT_TRUE(spectrum::BuildViewer(*level, 3, image));
    const auto dir = std::filesystem::temp_directory_path() / ("vantorel-preview-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The mixed case here and in c.TAP below shows that the extension is matched without regard to
    // case.
    for (const char* name : {"a.sna", "b.Z80"}) {
        const std::string path = (dir / name).string();
        ASSERT_TRUE(spectrum::WritePreview(image, path)) << name;
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(path, bytes));
        std::uint16_t pc = 0;
        const auto ram =
            SnapshotRam(bytes, name[2] == 's' ? LIBSPECTRUM_ID_SNAPSHOT_SNA : LIBSPECTRUM_ID_SNAPSHOT_Z80, pc);
        EXPECT_EQ(pc, image.origin);
        EXPECT_TRUE(std::equal(image.code.begin(), image.code.end(), ram.begin() + (image.origin - 0x4000))) << name;
    }
    ASSERT_TRUE(spectrum::WritePreview(image, (dir / "c.TAP").string()));
    std::string tap;
    ASSERT_TRUE(ReadFileBytes((dir / "c.TAP").string(), tap));
    EXPECT_EQ(ReadTape(tap).size(), 4u);

    const Status s = spectrum::WritePreview(image, (dir / "d.scr").string());
    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find(".tap"), std::string::npos);
    // A refused kind must not leave even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "d.scr"));
    std::filesystem::remove_all(dir);
}

// Refused with the number of bytes over; one element (two bytes) fewer per
// over-by-two fits.
TEST(PreviewImage, DocumentTooBigForThe48KIsRefusedWithTheBytesOver) {
    auto level = std::make_unique<Level>();
    level->rows[0] = {0};
    Ribbon big;
    big.sprites.assign(20000, RibSprite{1, 0x38});
    level->ribbonSet.ribbons = {big};
    spectrum::ViewerImage image;
    Status s = spectrum::BuildViewer(*level, 0, image);
    ASSERT_FALSE(s);
    const auto at = s.message().find("лишних байтов: ");
    ASSERT_NE(at, std::string::npos) << s.message();
    // The size is taken from the string because the Russian words are UTF-8 and have more bytes
    // than letters. stoul stops at the first character that is no digit.
    const std::size_t over = std::stoul(s.message().substr(at + std::string("лишних байтов: ").size()));
    ASSERT_GT(over, 0u);
    // Rounded up, as an element is two bytes: 5 bytes over drops 3 elements and leaves one byte
    // free, 4 over drops 2 and leaves none.
    level->ribbonSet.ribbons[0].sprites.resize(20000 - (over + 1) / 2);
    s = spectrum::BuildViewer(*level, 0, image);
    ASSERT_TRUE(s) << s.message();
    EXPECT_GE(image.workEnd, 0xFDFD - 1);  // the 48K used up to the last byte or one short
    // With at most one byte free, one more element of two bytes cannot fit, so the limit is tested
    // from both sides.
    level->ribbonSet.ribbons[0].sprites.push_back({});
    EXPECT_FALSE(spectrum::BuildViewer(*level, 0, image));
}
