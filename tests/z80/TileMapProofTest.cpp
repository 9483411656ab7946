// The tile map export as a game uses it: a Z80 program finds screen N in the
// offset table of the per-screen compressed map, decompresses it with our
// routine and draws it from the interleaved tileset. The screen it draws is
// the one the level shows from cell 32·N (what vantorel-cli scr --cell writes).

#include <gtest/gtest.h>
#include <unistd.h>
#include <z80ex/z80ex.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "model/Level.h"
#include "model/LevelScreen.h"
#include "model/TileMap.h"
#include "z80/Z80Machine.h"
#include "z80/dzx0_small.h"

namespace {

// The ZX0 decompressor the program calls (HL = stream, DE = destination),
// assembled at kDecompressorAt and entered there.
std::span<const std::uint8_t> Decompressor() { return z80::dzx0_small; }
constexpr std::uint16_t kDecompressorAt = 0x0000;

// Memory: the decompressor at 0, the tileset and the compressed map below the
// screen; the program, its buffer and the stack above it, the only places it
// may write besides the screen.
constexpr std::uint16_t kTiles = 0x0100;
constexpr std::uint16_t kMapAt = 0x0A00;
constexpr std::uint16_t kProgram = 0x8000;
constexpr std::uint16_t kBuffer = 0x8100;

std::string Source(std::size_t screen, std::uint16_t data) {
    std::string s;
    const auto equ = [&](const char* name, unsigned value) {
        s += std::string(name) + "\tEQU\t" + std::to_string(value) + "\n";
    };
    equ("DZX0", kDecompressorAt);
    equ("TILES", kTiles);
    equ("OFFSETS", kMapAt);
    equ("DATA", data);
    equ("BUF", kBuffer);
    equ("SCREEN", unsigned(screen));
    s += "\tORG\t" + std::to_string(kProgram) + "\n";
    s += R"(
; screen SCREEN's stream: DATA + its word in the offset table
	ld hl,OFFSETS+2*SCREEN
	ld e,(hl)
	inc hl
	ld d,(hl)
	ld hl,DATA
	add hl,de
	ld de,BUF
	call DZX0
; 24 rows of 32 tile numbers, row by row
	ld hl,BUF
	ld c,0
row:	ld b,0
cell:	push bc
	push hl
	ld l,(hl)
	ld h,0
	ld d,h
	ld e,l
	add hl,hl
	add hl,hl
	add hl,hl
	add hl,de
	ld de,TILES
	add hl,de		; the tile's 8 pixel rows, then its attribute
	ld a,c
	and 18h
	or 40h
	ld d,a
	ld a,c
	and 7
	rrca
	rrca
	rrca
	or b
	ld e,a			; DE: the cell's top pixel line
	push de
	ld b,8
line:	ld a,(hl)
	ld (de),a
	inc hl
	inc d
	djnz line
	pop de
	ld a,c
	rrca
	rrca
	rrca
	and 3
	or 58h
	ld d,a			; DE: the cell's attribute
	ld a,(hl)
	ld (de),a
	pop hl
	pop bc
	inc hl
	inc b
	ld a,b
	cp 32
	jr nz,cell
	inc c
	ld a,c
	cp 24
	jr nz,row
	ret
)";
    return s;
}

std::vector<std::uint8_t> Assemble(const std::string& source) {
    char dir[] = "/tmp/vantorel-proof-XXXXXX";
    if (!mkdtemp(dir)) return {};
    const std::string asmFile = std::string(dir) + "/p.asm", binFile = std::string(dir) + "/p.bin";
    std::ofstream(asmFile) << source;
    const std::string cmd = "pasmo --bin '" + asmFile + "' '" + binFile + "' >'" + std::string(dir) + "/log' 2>&1";
    std::vector<std::uint8_t> bytes;
    if (std::system(cmd.c_str()) == 0) {
        std::ifstream in(binFile, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove_all(dir);
    return bytes;
}

// Three and a half screens: rows of different lengths, ribbons repeated, a
// dangling index, some empty sprites and every kind of attribute.
void ProofLevel(Level& level) {
    std::mt19937 rng(7);
    auto& sprites = level.ribbonSet.spriteSet.sprites;
    for (int s = 1; s < 40; ++s)
        for (auto& r : sprites[std::size_t(s)].rows) r = std::uint8_t(rng());
    std::vector<Ribbon> ribbons(12);
    for (Ribbon& r : ribbons)
        for (unsigned n = 1 + rng() % 9; n > 0; --n) r.AppendSprite(std::uint8_t(rng() % 44), std::uint8_t(rng()));
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    for (auto& row : level.rows) {
        row.clear();
        for (unsigned n = rng() % 30; n > 0; --n) row.push_back(std::uint8_t(rng() % 13));  // 12: dangling
    }
    level.rows[5].assign(25, 3);
}

TEST(TileMapProof, AZ80ProgramDrawsEachScreenAsTheLevelShowsIt) {
    Level level;
    ProofLevel(level);
    const tiles::TileMap map = tiles::Build(level);
    ASSERT_LE(map.tiles.size(), 256u);  // byte numbers, as the program reads them
    const std::size_t screens = tiles::ScreenCount(map, 32);
    ASSERT_GE(screens, 3u);

    std::string tileset;
    for (const auto& s : tiles::TilesetSections(map, tiles::TilesLayout::kInterleaved)) tileset += s.data.bytes;
    tiles::MapOptions options;
    options.zx0 = true;
    std::vector<tiles::Section> sections;
    ASSERT_TRUE(tiles::MapSections(map, options, sections));
    ASSERT_EQ(sections.size(), 2u);
    const std::string& offsets = sections[0].data.bytes;
    const std::string& data = sections[1].data.bytes;
    const std::uint16_t dataAt = std::uint16_t(kMapAt + offsets.size());
    ASSERT_LE(kTiles + tileset.size(), kMapAt);
    ASSERT_LE(dataAt + data.size(), 0x4000u);

    for (std::size_t n = 0; n < screens; ++n) {
        SCOPED_TRACE("screen " + std::to_string(n));
        const std::vector<std::uint8_t> program = Assemble(Source(n, dataAt));
        ASSERT_FALSE(program.empty()) << "pasmo did not assemble the program";
        Z80Machine m;
        m.memory.fill(0xC7);
        m.Load(kDecompressorAt, Decompressor());
        m.Load(kTiles, std::span(reinterpret_cast<const std::uint8_t*>(tileset.data()), tileset.size()));
        m.Load(kMapAt, std::span(reinterpret_cast<const std::uint8_t*>(offsets.data()), offsets.size()));
        m.Load(dataAt, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
        m.Load(kProgram, program);
        m.AllowWrites(0x4000, 0x10000);
        ASSERT_TRUE(m.Call(kProgram, 20'000'000));
        EXPECT_TRUE(m.StrayWrites().empty());
        const screen::Bytes want = LevelScreen(level, 32 * n);
        EXPECT_TRUE(std::equal(want.begin(), want.end(), m.memory.begin() + 0x4000));
    }
}

}  // namespace
