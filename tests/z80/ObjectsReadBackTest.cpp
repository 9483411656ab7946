// The objects export as a game reads it: the export's text assembled by
// pasmo beside a small Z80 program that finds screen N through the table of
// offsets and writes the screen's count and records out, each record as
// long as a table of record sizes per kind says. The test reads what the
// program wrote field by field and compares it with the document's objects,
// for every screen, in pixels and in cells, plain and behind ZX0 (the
// program unpacks the whole export with our routine first).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "codec/Zx0.h"
#include "model/ExportStyle.h"
#include "model/LevelObjects.h"
#include "z80/Z80Machine.h"
#include "z80/dzx0_small.h"

namespace {

constexpr std::uint16_t kDecompressorAt = 0x0000;
constexpr std::uint16_t kProgram = 0x8000;
constexpr std::uint16_t kScreenByte = 0xB000;  // which screen to walk, set before each run
constexpr std::uint16_t kUnpacked = 0xB100;
constexpr std::uint16_t kOut = 0xE000;

PropertyDef Property(const char* name, PropertyType type, int min = 0, int max = 255) {
    PropertyDef p;
    p.name = name;
    p.type = type;
    p.min = min;
    p.max = max;
    if (type == PropertyType::kText) p.length = 5;
    if (type == PropertyType::kChoice) p.choices = {"left", "right", "up", "down"};
    return p;
}

ObjectKinds GameKinds() {
    ObjectKinds k;
    k.kinds.push_back({"enemy",
                       {Property("speed", PropertyType::kNumber, 1, 7), Property("end", PropertyType::kPoint),
                        Property("hp", PropertyType::kNumber, -100, 1000), Property("dir", PropertyType::kChoice)},
                       0});
    k.kinds.push_back({"key", {Property("door", PropertyType::kText), Property("hidden", PropertyType::kFlag)}, 0});
    k.kinds.push_back({"exit", {}, 0});
    return k;
}

// Seven screens: a crowded one, an empty one in the middle, every kind and
// every value's extremes, points anywhere on their object's screen.
LevelObjects Fixture(const ObjectKinds& kinds) {
    std::mt19937 rng(44);
    LevelObjects list;
    const int perScreen[] = {5, 1, 0, 12, 3, 1, 4};
    for (int s = 0; s < 7; ++s)
        for (int n = 0; n < perScreen[s]; ++n) {
            const std::uint8_t kind = std::uint8_t(rng() % 3);
            LevelObject o = objects::Make(kinds, kind, s * 256 + int(rng() % 256), int(rng() % 192));
            if (kind == 0) {
                o.values[0].number = 1 + int(rng() % 7);
                o.values[1] = {s * 256 + int(rng() % 256), int(rng() % 192), ""};
                o.values[2].number = n == 0 ? -100 : n == 1 ? 1000 : int(rng() % 1101) - 100;
                o.values[3].number = int(rng() % 4);
            } else if (kind == 1) {
                o.values[0].text = std::string("abcde").substr(0, rng() % 6);
                o.values[1].number = int(rng() % 2);
            }
            list.objects.push_back(std::move(o));
        }
    // Out of the list's order across screens: the export sorts by screen.
    std::shuffle(list.objects.begin(), list.objects.end(), rng);
    return list;
}

std::string Source(const ObjectKinds& kinds, const std::string& exportText, bool packed) {
    std::string s;
    const auto equ = [&](const char* name, unsigned value) {
        s += std::string(name) + "\tEQU\t" + std::to_string(value) + "\n";
    };
    equ("DZX0", kDecompressorAt);
    equ("SCREEN", kScreenByte);
    equ("DEST", kOut);
    equ("UNPACKED", kUnpacked);
    s += "\tORG\t" + std::to_string(kProgram) + "\n";
    if (packed) s += "\tld hl,PACKED\n\tld de,UNPACKED\n\tcall DZX0\n\tld ix,UNPACKED\n";
    else s += "\tld ix,OBJECTS\n";
    s += R"(
; IX: the table. HL: the screen's part, at its offset from the table.
	ld a,(SCREEN)
	ld l,a
	ld h,0
	add hl,hl
	push ix
	pop de
	add hl,de
	ld a,(hl)
	inc hl
	ld h,(hl)
	ld l,a
	add hl,de
	ld de,DEST
	ld a,(hl)		; the count, then as many records
	ldi
	or a
	ret z
walk:	push af
	ld a,(hl)		; the record's kind gives its length
	push hl
	ld hl,SIZES
	ld b,0
	ld c,a
	add hl,bc
	ld c,(hl)
	pop hl
	ldir
	pop af
	dec a
	jr nz,walk
	ret
SIZES:
)";
    for (const ObjectKind& k : kinds.kinds) {
        std::size_t bytes = 3;  // kind, x, y
        for (const PropertyDef& p : k.properties) bytes += p.ExportBytes();
        s += "\tdefb\t" + std::to_string(bytes) + "\n";
    }
    return s + exportText;
}

std::vector<std::uint8_t> Assemble(const std::string& source) {
    char dir[] = "/tmp/vantorel-objects-XXXXXX";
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

// What the program wrote, read back as objects of screen `s`, in level
// pixels again (a cell is 8 of them).
std::vector<LevelObject> ReadOut(const ObjectKinds& kinds, const std::uint8_t* out, std::size_t s, int unit) {
    std::vector<LevelObject> read;
    std::size_t at = 0;
    const std::int32_t left = std::int32_t(s) * 256;
    const std::size_t count = out[at++];
    for (std::size_t n = 0; n < count; ++n) {
        LevelObject o;
        o.kind = out[at++];
        if (o.kind >= kinds.kinds.size()) break;
        o.x = left + out[at++] * unit;
        o.y = out[at++] * unit;
        for (const PropertyDef& p : kinds.kinds[o.kind].properties) {
            PropertyValue v;
            switch (p.type) {
                case PropertyType::kNumber:
                    v.number = out[at++];
                    if (p.ExportBytes() == 2) v.number |= out[at++] << 8;
                    if (p.min < 0 && v.number >= (p.ExportBytes() == 2 ? 0x8000 : 0x80))
                        v.number -= p.ExportBytes() == 2 ? 0x10000 : 0x100;
                    break;
                case PropertyType::kFlag:
                case PropertyType::kChoice: v.number = out[at++]; break;
                case PropertyType::kPoint:
                    v.number = left + out[at++] * unit;
                    v.y = out[at++] * unit;
                    break;
                case PropertyType::kText:
                    v.text.assign(reinterpret_cast<const char*>(out + at), p.length);
                    v.text.resize(v.text.find('\0') == std::string::npos ? p.length : v.text.find('\0'));
                    at += p.length;
                    break;
            }
            o.values.push_back(std::move(v));
        }
        read.push_back(std::move(o));
    }
    return read;
}

// The document's object as the export can say it: in cells, the position
// and the points fall to their cell's corner.
LevelObject InUnit(const ObjectKinds& kinds, LevelObject o, int unit) {
    o.x -= o.x % 256 % unit;
    o.y -= o.y % unit;
    const ObjectKind& k = kinds.kinds[o.kind];
    for (std::size_t i = 0; i < k.properties.size(); ++i)
        if (k.properties[i].type == PropertyType::kPoint) {
            o.values[i].number -= o.values[i].number % 256 % unit;
            o.values[i].y -= o.values[i].y % unit;
        }
    return o;
}

TEST(ObjectsReadBack, AZ80ProgramWalksEachScreensRecordsAsTheDocumentHasThem) {
    const ObjectKinds kinds = GameKinds();
    ASSERT_TRUE(objects::CheckKinds(kinds).ok());
    const LevelObjects list = Fixture(kinds);
    const std::size_t screens = objects::ScreensHeld(list);
    ASSERT_EQ(screens, 7u);
    const auto by = objects::ByScreen(list, screens);

    for (const bool cells : {false, true})
        for (const bool packed : {false, true}) {
            SCOPED_TRACE(std::string(cells ? "cells" : "pixels") + (packed ? ", zx0" : ""));
            ExportData data;
            ASSERT_TRUE(objects::Export(kinds, list, {cells, 0}, data.bytes, data.lineEnds).ok());
            ExportStyle style;
            style.syntax = ExportSyntax::kPasmo;
            style.numbers = NumberBase::kHex;
            style.lineEnd = LineEnd::kLf;
            style.label = packed ? "PACKED" : "OBJECTS";
            if (packed) {
                const auto* raw = reinterpret_cast<const std::uint8_t*>(data.bytes.data());
                const std::vector<std::uint8_t> stream = zx0::Compress(std::span(raw, data.bytes.size()));
                ASSERT_LT(stream.size(), data.bytes.size());
                data.bytes.assign(stream.begin(), stream.end());
                data.lineEnds = {data.bytes.size()};
            }
            const std::vector<std::uint8_t> program = Assemble(Source(kinds, FormatExport(data, style), packed));
            ASSERT_FALSE(program.empty()) << "pasmo did not assemble the program";
            ASSERT_LT(kProgram + program.size(), std::size_t(kScreenByte));
            const int unit = cells ? 8 : 1;
            for (std::size_t s = 0; s < screens; ++s) {
                SCOPED_TRACE("screen " + std::to_string(s));
                Z80Machine m;
                m.memory.fill(0xC7);
                m.Load(kDecompressorAt, z80::dzx0_small);
                m.Load(kProgram, program);
                m.memory[kScreenByte] = std::uint8_t(s);
                m.AllowWrites(kUnpacked, 0x10000);
                ASSERT_TRUE(m.Call(kProgram, 5'000'000));
                EXPECT_TRUE(m.StrayWrites().empty());
                EXPECT_EQ(m.memory[kOut], by[s].size());
                std::vector<LevelObject> want;
                for (std::size_t i : by[s]) want.push_back(InUnit(kinds, list.objects[i], unit));
                EXPECT_EQ(ReadOut(kinds, m.memory.data() + kOut, s, unit), want);
            }
        }
}

}  // namespace
