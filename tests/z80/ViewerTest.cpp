#include <gtest/gtest.h>
#include <libspectrum.h>
#include <z80ex/z80ex.h>

#include <memory>
#include <random>
#include <string>

#include "model/Level.h"
#include "model/LevelScreen.h"
#include "spectrum/SpectrumFiles.h"
#include "spectrum/Viewer.h"
#include "z80/Z80Machine.h"
#include "z80/viewer.h"

namespace {

namespace v = spectrum::viewer;

// Sprite s has the rows s*3+1, s*3+2, ... so every line of every sprite is
// told apart; sprites from `firstEmpty` on are empty (not carried).
void SetSprites(Level& level, int firstEmpty = 256) {
    for (int s = 0; s < 256; ++s)
        for (int k = 0; k < 8; ++k)
            level.ribbonSet.spriteSet.sprites[std::size_t(s)].rows[std::size_t(k)] =
                s < firstEmpty ? std::uint8_t(s * 3 + k + 1) : 0;
}

Ribbon RandomRibbon(std::mt19937& rng, std::size_t maxLength) {
    Ribbon r;
    const std::size_t n = rng() % 4 == 0 ? 0 : 1 + rng() % maxLength;
    for (std::size_t i = 0; i < n; ++i) r.sprites.push_back({std::uint8_t(rng()), std::uint8_t(rng())});
    return r;
}

// Ribbons of 0..maxLength elements (some empty), rows of runs of ribbon
// indices with dangling ones among them, some rows empty.
std::unique_ptr<Level> RandomLevel(unsigned seed, std::size_t ribbons, std::size_t maxLength) {
    std::mt19937 rng(seed);
    auto level = std::make_unique<Level>();
    SetSprites(*level, int(rng() % 257));
    for (std::size_t i = 0; i < ribbons; ++i) level->ribbonSet.ribbons.push_back(RandomRibbon(rng, maxLength));
    for (auto& row : level->rows) {
        if (rng() % 5 == 0) continue;
        const std::size_t runs = 1 + rng() % 12;
        for (std::size_t k = 0; k < runs; ++k) {
            const std::uint8_t e = std::uint8_t(rng() % (ribbons + 3));  // a few dangling
            row.insert(row.end(), 1 + rng() % 4, e);
        }
    }
    return level;
}

// The snapshot written through libspectrum, read back the same way into
// the machine: RAM, PC and SP.
void LoadSnapshot(Z80Machine& m, const std::string& bytes) {
    libspectrum_snap* snap = libspectrum_snap_alloc();
    ASSERT_EQ(libspectrum_snap_read(snap, reinterpret_cast<const libspectrum_byte*>(bytes.data()), bytes.size(),
                                    LIBSPECTRUM_ID_SNAPSHOT_SNA, nullptr),
              LIBSPECTRUM_ERROR_NONE);
    const int pages[3] = {5, 2, 0};
    for (int i = 0; i < 3; ++i)
        m.Load(std::uint16_t(0x4000 * (i + 1)), std::span(libspectrum_snap_pages(snap, pages[i]), 0x4000));
    m.SetReg(regPC, libspectrum_snap_pc(snap));
    m.SetReg(regSP, libspectrum_snap_sp(snap));
    libspectrum_snap_free(snap);
}

screen::Bytes ScreenOf(const Z80Machine& m) {
    screen::Bytes s;
    std::copy_n(m.memory.begin() + 0x4000, s.size(), s.begin());
    return s;
}

// Where two screens first differ, as cell and byte, for a readable failure.
::testing::AssertionResult SameScreen(const screen::Bytes& got, const screen::Bytes& want) {
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want[i]) continue;
        int wrong = 0;
        for (std::size_t j = 0; j < got.size(); ++j) wrong += got[j] != want[j];
        return ::testing::AssertionFailure() << wrong << " bytes differ, first at offset " << i << ": got "
                                             << int(got[i]) << ", want " << int(want[i]);
    }
    return ::testing::AssertionSuccess();
}

struct Viewer {
    spectrum::ViewerImage image;
    Z80Machine m;
    std::uint16_t At(std::size_t offset) const { return std::uint16_t(image.origin + offset); }
    std::uint16_t Column() const {
        return std::uint16_t(m.memory[At(v::kColumn)] | (m.memory[At(v::kColumn) + 1] << 8));
    }
    std::uint16_t WaitFrame() const {
        return std::uint16_t(image.code[v::kWaitFrame] | (image.code[v::kWaitFrame + 1] << 8));
    }
    // The document's data is never written over.
    bool DataIntact() const {
        return std::equal(image.code.begin() + std::ptrdiff_t(z80::viewer.size()), image.code.end(),
                          m.memory.begin() + image.origin + std::ptrdiff_t(z80::viewer.size()));
    }
};

std::unique_ptr<Viewer> Load(const Level& level, std::size_t column) {
    auto v = std::make_unique<Viewer>();
    Status s = spectrum::BuildViewer(level, column, v->image);
    EXPECT_TRUE(s) << s.message();
    std::string sna;
    s = spectrum::SnapshotBytes(v->image, spectrum::FileKind::kSna, sna);
    EXPECT_TRUE(s) << s.message();
    LoadSnapshot(v->m, sna);
    return v;
}

// Runs the viewer's own routines as subroutines: no frames to wait for.
void CallRoutine(Viewer& v, std::size_t entry) { ASSERT_TRUE(v.m.Call(v.At(entry), 20'000'000)) << entry; }

}  // namespace

// Started from the snapshot, the viewer draws the model's screen for its
// first column and then waits for keys, with the document's data untouched.
TEST(Viewer, StartsOnTheModelScreenOfItsColumn) {
    auto level = RandomLevel(1, 30, 50);
    for (std::size_t column : {0u, 5u, 37u}) {
        SCOPED_TRACE(column);
        auto v = Load(*level, column);
        ASSERT_TRUE(v->m.RunUntil(v->WaitFrame(), 30 * Z80Machine::kFrame));
        EXPECT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, column)));
        EXPECT_TRUE(v->DataIntact());
    }
}

// Keys as the machine reads them: P and O are bits 0 and 1 of keyboard row 5.
TEST(Viewer, KeysOAndPScrollByOneCellAndRepeatWhenHeld) {
    auto level = RandomLevel(2, 20, 60);
    auto v = Load(*level, 0);
    ASSERT_TRUE(v->m.RunUntil(v->WaitFrame(), 30 * Z80Machine::kFrame));
    auto press = [&](int bit) {
        v->m.PressKey(5, bit, true);
        v->m.Run(3 * Z80Machine::kFrame);
        v->m.PressKey(5, bit, false);
        v->m.Run(2 * Z80Machine::kFrame);
    };
    for (int n = 1; n <= 3; ++n) {
        press(0);
        ASSERT_EQ(v->Column(), n);
        EXPECT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, std::size_t(n)))) << "after P " << n;
    }
    press(1);
    ASSERT_EQ(v->Column(), 2);
    EXPECT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, 2)));

    // Held: one step at once, more after the first delay.
    v->m.PressKey(5, 0, true);
    v->m.Run(30 * Z80Machine::kFrame);
    v->m.PressKey(5, 0, false);
    v->m.Run(3 * Z80Machine::kFrame);
    EXPECT_GT(v->Column(), 6);
    EXPECT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, v->Column())));

    // Both keys together move nothing; O at column 0 and P at the end stop.
    const auto before = v->Column();
    v->m.PressKey(5, 0, true);
    v->m.PressKey(5, 1, true);
    v->m.Run(20 * Z80Machine::kFrame);
    v->m.PressKey(5, 0, false);
    v->m.PressKey(5, 1, false);
    EXPECT_EQ(v->Column(), before);
    EXPECT_TRUE(v->DataIntact());
}

// Random documents, fixed seeds: after every step right and back left the
// screen is the model's screen of the column reached. Ribbons run up to 90
// cells, longer than a screen; rows hold empty and dangling ribbons.
TEST(Viewer, ScrollingKeepsTheModelScreenOnRandomDocuments) {
    for (unsigned seed = 10; seed < 14; ++seed) {
        SCOPED_TRACE(seed);
        auto level = RandomLevel(seed, 5 + seed * 7 % 40, seed % 2 ? 90 : 6);
        const std::size_t start = seed % 3 == 0 ? 0 : seed * 5;
        auto v = Load(*level, start);
        CallRoutine(*v, v::kCompile);
        CallRoutine(*v, v::kFill);
        CallRoutine(*v, v::kDraw);
        ASSERT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, start)));
        std::size_t widest = 0;
        for (int r = 0; r < 24; ++r) widest = std::max(widest, level->RowWidth(r));
        const std::size_t last = widest > 32 ? widest - 32 : 0;
        std::size_t column = start;
        for (int step = 0; step < 40; ++step) {
            CallRoutine(*v, v::kScrollRight);
            CallRoutine(*v, v::kDraw);
            if (column < last) ++column;
            ASSERT_EQ(v->Column(), column) << "step " << step;
            ASSERT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, column))) << "right, column " << column;
        }
        for (int step = 0; step < 50; ++step) {
            CallRoutine(*v, v::kScrollLeft);
            CallRoutine(*v, v::kDraw);
            if (column > 0) --column;
            ASSERT_EQ(v->Column(), column) << "step " << step;
            ASSERT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, column))) << "left, column " << column;
        }
        EXPECT_TRUE(v->DataIntact());
    }
}

// What only an index can tell: ribbon 255 in a row (its pairs start with the
// end marker's number), sprite 255 in a ribbon, runs over 255, sprites past
// the last non-empty one, a row of nothing but dangling indices, a start
// column past every row.
TEST(Viewer, ShowsWhatTheEndMarkersCannotTell) {
    auto level = std::make_unique<Level>();
    SetSprites(*level, 200);
    level->ribbonSet.spriteSet.sprites[255].rows = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    level->ribbonSet.ribbons.resize(300);
    for (std::size_t i = 0; i < 300; ++i)
        level->ribbonSet.ribbons[i].sprites = {{std::uint8_t(i), 0x47}, {255, std::uint8_t(i)}};
    level->ribbonSet.ribbons[7].sprites.clear();
    level->rows[0] = {255, 255, 3, 255};
    level->rows[1] = std::vector<std::uint8_t>(300, 4);  // runs of 255 and 45
    level->rows[2] = {7, 7, 7};                          // empty ribbons only
    level->rows[3] = {201, 220, 7, 210};                 // sprites not carried
    level->rows[23] = {0, 1, 2};
    for (std::size_t column : {0u, 1u, 590u, 700u}) {
        SCOPED_TRACE(column);
        auto v = Load(*level, column);
        CallRoutine(*v, v::kCompile);
        CallRoutine(*v, v::kFill);
        CallRoutine(*v, v::kDraw);
        ASSERT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, column)));
        for (int step = 0; step < 3; ++step) CallRoutine(*v, v::kScrollLeft);
        CallRoutine(*v, v::kDraw);
        EXPECT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, column >= 3 ? column - 3 : 0)));
    }
}

// A redraw takes the same time whatever the cells hold: one screen's worth of
// routines and attributes. So does a step: the cells the cursors hold go into
// the rings, then the redraw. The cursors move on afterwards (settle), most
// slowly where every row meets a new ribbon at every step.
TEST(Viewer, RedrawFitsInTwoFrames) {
    struct Case {
        const char* name;
        int ribbonLength, runLength;
    } cases[] = {{"one-cell ribbons, each its own run", 1, 1}, {"ribbons of 8 cells in runs of 2", 8, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = std::make_unique<Level>();
        SetSprites(*level);
        for (int i = 0; i < 256; ++i) {
            Ribbon r;
            for (int k = 0; k < c.ribbonLength; ++k)
                r.sprites.push_back({std::uint8_t(i + k), std::uint8_t(i * 3 + k)});
            level->ribbonSet.ribbons.push_back(r);
        }
        for (auto& row : level->rows)
            for (int i = 0; i < 200; ++i) row.insert(row.end(), std::size_t(c.runLength), std::uint8_t(i));
        auto v = Load(*level, 0);
        CallRoutine(*v, v::kCompile);
        CallRoutine(*v, v::kFill);
        std::uint64_t t = v->m.TStates();
        CallRoutine(*v, v::kDraw);
        const std::uint64_t redraw = v->m.TStates() - t - 27;  // less the harness's CALL and RET
        EXPECT_LE(redraw, 140'000u);
        std::uint64_t slowestStep = 0, slowestSettle = 0;
        for (std::size_t column = 1; column <= 40; ++column) {
            t = v->m.TStates();
            CallRoutine(*v, v::kScrollRight);
            CallRoutine(*v, v::kDraw);
            slowestStep = std::max(slowestStep, v->m.TStates() - t - 2 * 27);
            EXPECT_LE(slowestStep, 140'000u);
            t = v->m.TStates();
            CallRoutine(*v, v::kSettle);
            slowestSettle = std::max(slowestSettle, v->m.TStates() - t - 27);
            ASSERT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, column)));
        }
        const std::string key = c.ribbonLength == 1 ? "worst_" : "typical_";
        RecordProperty(key + "redraw_tstates", std::to_string(redraw));
        RecordProperty(key + "step_tstates", std::to_string(slowestStep));
        RecordProperty(key + "settle_tstates", std::to_string(slowestSettle));
    }
}

// The largest document that fits still runs: its data, the compiled sprites
// and the rings end just below the interrupt table and the stack.
TEST(Viewer, RunsWithTheLargestDocumentThatFits) {
    auto level = std::make_unique<Level>();
    SetSprites(*level);
    Ribbon big;
    for (int i = 0; i < 20000; ++i) big.sprites.push_back({std::uint8_t(i * 7), std::uint8_t(i)});
    level->ribbonSet.ribbons = {big};
    for (auto& row : level->rows) row = {0};
    spectrum::ViewerImage image;
    Status s = spectrum::BuildViewer(*level, 0, image);
    ASSERT_FALSE(s);
    const std::string marker = "лишних байтов: ";
    const std::size_t over = std::stoul(s.message().substr(s.message().find(marker) + marker.size()));
    level->ribbonSet.ribbons[0].sprites.resize(20000 - (over + 1) / 2);
    const std::size_t column = level->RowWidth(0) - 40;
    auto v = Load(*level, column);
    ASSERT_GE(v->image.workEnd, 0xFDFD - 1);
    ASSERT_TRUE(v->m.RunUntil(v->WaitFrame(), 30 * Z80Machine::kFrame));
    EXPECT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, column)));
    v->m.PressKey(5, 0, true);
    v->m.Run(40 * Z80Machine::kFrame);
    EXPECT_EQ(v->Column(), column + 8);  // the last column P reaches
    EXPECT_TRUE(SameScreen(ScreenOf(v->m), LevelScreen(*level, column + 8)));
    EXPECT_TRUE(v->DataIntact());
}
