// Every handler redraws only what its change touches. These runs drive every
// window's handlers in random order (fixed seeds) and check after each step
// that every picture the model keeps is, pixel for pixel, what a full render
// of the same document draws, that the windows show it, and that the
// document is what its own files load back to.
#include <QCheckBox>
#include <QListWidget>
#include <QScrollArea>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>
#include <random>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/SpriteEditor.h"
#include "DrawnLevel.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

// A new document holding what `doc` holds, with every picture rendered in full.
std::unique_ptr<DrawnLevel> FullRender(const Level& doc) { return std::make_unique<DrawnLevel>(doc.Data()); }

::testing::AssertionResult Same(const char* name, const TBitmap& kept, const TBitmap& full) {
    // The sizes must match before the pixel loop runs, because the loop takes its bounds from the
    // kept bitmap and would read outside a smaller full render.
    if (kept.Width() != full.Width() || kept.Height() != full.Height())
        return ::testing::AssertionFailure() << name << " is " << kept.Width() << "x" << kept.Height()
                                             << ", a full render " << full.Width() << "x" << full.Height();
    long wrong = 0;
    int fx = 0, fy = 0;
    for (int y = 0; y < kept.Height(); ++y)
        for (int x = 0; x < kept.Width(); ++x)
            if (kept.ScanLine(y)[x] != full.ScanLine(y)[x] && wrong++ == 0) {
                fx = x;
                fy = y;
            }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << ": " << wrong << " pixels differ from a full render, first at ("
                                         << fx << ", " << fy << ")";
}

::testing::AssertionResult PicturesAreFullRenders() {
    // The reference is built anew from the document at each call, so it can't inherit anything a
    // handler drew earlier.
    const auto full = FullRender(level);
    // The four comparisons are made while the list is built, before the loop starts. The loop then
    // reports the first that failed, in the order level, ribbons, block, sheet.
    for (auto r : {Same("level", pictures.level.bitmap, full->pictures.level.bitmap),
                   Same("ribbons", pictures.ribbons.bitmap, full->pictures.ribbons.bitmap),
                   Same("block", pictures.block.bitmap, full->pictures.block.bitmap),
                   Same("sheet", pictures.sheet.Sheet(), full->pictures.sheet.Sheet())})
        if (!r) return r;
    // Small pictures are matched to ribbons by index, so a count that differs from the ribbon
    // set's fails before any index is used.
    const auto& kept = pictures.ribbons.ribbonBitmaps;
    if (kept.size() != level.ribbonSet.Count()) return ::testing::AssertionFailure() << "ribbon pictures miscounted";
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // From index kPastedRibbons on, the slot has to be empty on both sides; there is nothing
        // to compare, so the loop moves on.
        if (i >= RibbonSet::kPastedRibbons) {
            if (kept[i] || full->pictures.ribbons.ribbonBitmaps[i])
                return ::testing::AssertionFailure() << "ribbon " << i << ", out of the level's reach, has a picture";
            continue;
        }
        // A small picture is drawn once the level shows its ribbon: each one
        // the document holds is what drawing that ribbon gives.
        if (!kept[i]) continue;
        // The full render may not have drawn this ribbon either. Drawing it here gives the
        // dereference below a picture to point at.
        if (!full->pictures.ribbons.ribbonBitmaps[i]) full->pictures.ribbons.RenderRibbon(i);
        const std::string name = "picture of ribbon " + std::to_string(i);
        if (auto r = Same(name.c_str(), *kept[i], *full->pictures.ribbons.ribbonBitmaps[i]); !r) return r;
    }
    return ::testing::AssertionSuccess();
}

// The document saved to its three files and loaded into a fresh one: every
// part the files hold comes back as it is. Cursors and selections are no
// part of the files.
::testing::AssertionResult SameAsLoadedFromItsFiles() {
    // Saving the set can fail and reports a Status, while the sprites and the level hand back
    // their bytes directly. The set is therefore saved first, apart from the loads.
    std::string set;
    if (Status st = level.SaveSetToBytes(set); !st)
        return ::testing::AssertionFailure() << "the set cannot be saved: " << st.message();
    Level fresh;
    // A braced list is evaluated left to right, so the sprites load first, then the set, then the
    // level that names the set's ribbons. All three loads have run by the time the first status is
    // looked at.
    for (Status st : {fresh.ribbonSet.spriteSet.LoadFromBytes(level.SaveSpritesToBytes(), OddFile::kAccept),
                      fresh.LoadSetFromBytes(set, OddFile::kAccept),
                      fresh.LoadFromBytes(level.SaveToBytes(), OddFile::kAccept)})
        if (!st) return ::testing::AssertionFailure() << "a saved file does not load: " << st.message();
    DocumentData now = level.Data(), loaded = fresh.Data();
    // Cursors and selections are zeroed on both sides, since a fresh document's own starting
    // values need not equal zero. What still differs after this is content the files should have
    // carried.
    for (DocumentData* d : {&now, &loaded}) {
        d->selectedSprite = 0;
        d->selectionShown = false;
        d->currentRibbon = d->currentBlock = d->cursorRow = d->cursorPos = 0;
        for (Ribbon& r : d->ribbons.Write()) r.cursor = 0;
        for (Block& b : d->blocks.Write()) b.currentRow = 0;
    }
    if (now == loaded) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "loaded from its files, the document differs in "
                                         << DocumentDifference(now, loaded);
}

// What the window's backing store holds where the paint box is visible, against
// the picture: catches a repaint that missed a changed part.
::testing::AssertionResult ScreenShows(BitmapView* view, const TBitmap& bitmap, QScrollArea* scroll) {
    QWidget* window = view->window();
    // The whole window is grabbed, not the view alone, so picture positions have to be mapped to
    // window coordinates below.
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    // A view can be larger or smaller than its picture. The intersection keeps to pixels that
    // exist in both.
    QRect visible = QRect(QPoint(0, 0), view->size()) & QRect(0, 0, bitmap.Width(), bitmap.Height());
    if (scroll) {
        // The viewport's corner is translated into the view's own coordinates. Scrolled down by 40
        // pixels, the corner lands at (0, 40), and rows 0 to 39 drop out of the comparison. The
        // view has to be a descendant of the viewport for mapFrom to work.
        const QRect port(view->mapFrom(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size());
        visible &= port;
    }
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. For
    // an empty rectangle they lie before top() and left(), so nothing is compared and the check
    // passes.
    for (int y = visible.top(); y <= visible.bottom(); ++y)
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const QPoint at = view->mapTo(window, QPoint(x, y));
            // Points that fall outside the grabbed image have no pixel to read and are passed
            // over.
            if (!screen.rect().contains(at)) continue;
            // Alpha is forced to opaque on both sides so that only colour counts: 0x00D70000 in
            // the picture equals 0xFFD70000 on the screen.
            const unsigned shown = screen.pixel(at) | 0xFF000000u, want = bitmap.ScanLine(y)[x] | 0xFF000000u;
            if (shown != want)
                return ::testing::AssertionFailure() << "the window shows " << std::hex << shown << " at picture pixel ("
                                                     << std::dec << x << ", " << y << "), the picture holds " << std::hex
                                                     << want;
        }
    return ::testing::AssertionSuccess();
}

// Drives the real handlers on the shared document. Run prepares files and a starting state, then
// alternates Step with the checks above, which read the same global level and pictures that the
// handlers change.
class PicturesStayRenderedTest : public FormsTest {
protected:
    QTemporaryDir dir;
    // One generator feeds the file contents, the choice of handler and the click positions. Adding
    // or removing a single draw therefore changes what a given seed does from there on.
    std::mt19937 rng;
    // Gives 0 to n - 1, so a draw of 70 with n = 32 yields 6. For n of zero or less it returns 0
    // without drawing, which avoids a division by zero but is no valid index into an empty list;
    // callers check for that.
    int Below(int n) { return n <= 0 ? 0 : int(rng() % unsigned(n)); }

    void SetUp() override {
        FormsTest::SetUp();
        // The windows have to be on screen, because ScreenShows compares what they have really
        // painted.
        for (QWidget* w : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4),
                           static_cast<QWidget*>(Form5)})
            ShowAndWait(w);
        // Step calls the sprite editor through its global pointer, so the editor must exist before
        // the first step.
        OpenSpriteEditor();
    }
    void TearDown() override {
        // The editor was opened after the base class's set-up, so it goes first, before the base
        // class tears down the rest.
        DestroySpriteEditor();
        FormsTest::TearDown();
    }

    // Files for the loads, made from a random document of their own.
    void WriteFiles() {
        Level other;
        for (auto& s : other.ribbonSet.spriteSet.sprites)
            for (auto& r : s.rows) r = std::uint8_t(rng());
        // Two to seven ribbons are made, while the blocks and rows below name ribbons 0 to 9. The
        // files can thus refer to ribbons the set lacks, and the loads meet that case too.
        std::vector<Ribbon> ribbons(std::size_t(2 + Below(6)));
        for (Ribbon& r : ribbons)
            for (int j = Below(12); j > 0; --j) r.AppendSprite(std::uint8_t(rng()), std::uint8_t(rng()));
        other.ribbonSet.ReplaceRibbons(ribbons);
        // Counting down to and including 0 gives one to four blocks. The inner loops stop above 0,
        // so a ribbon, block or row may stay empty.
        for (int b = Below(4); b >= 0; --b) {
            Block block;
            for (int j = Below(5); j > 0; --j) block.ribbons.push_back(std::uint16_t(Below(10)));
            other.blockSet.blocks.push_back(block);
        }
        for (auto& row : other.rows)
            for (int j = Below(5); j > 0; --j) row.push_back(std::uint8_t(Below(10)));
        ASSERT_TRUE(other.ribbonSet.spriteSet.SaveToFile(Path("s.spr")).ok());
        ASSERT_TRUE(other.SaveSetToFile(Path("s.set")).ok());
        ASSERT_TRUE(other.SaveToFile(Path("s.lvl")).ok());
    }
    std::string Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }
    QString QPath(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Positions run from 10 pixels before the picture to 49 past its last index plus one: for a
    // width of 256, from -10 to 305. Handlers therefore also get clicks that miss the picture on
    // each side.
    QPoint Somewhere(const TBitmap& b) { return QPoint(Below(b.Width() + 60) - 10, Below(b.Height() + 60) - 10); }

    // One handler of one window, chosen at random; returns its name.
    const char* Step() {
        // Repeated labels are weights: a level click comes up for 3 of the 32 values, adding a
        // ribbon for one. A new case needs its own value and, beyond 31, a larger bound here.
        switch (Below(32)) {
            case 0: case 1: case 2: {
                const QPoint p = Somewhere(pictures.level.bitmap);
                Form1->PaintBox1MouseDown(p.x(), p.y());
                return "level click";
            }
            case 3: Form1->Button3Click(); return "level: add ribbon";
            case 4: Form1->Button4Click(); return "level: delete ribbon";
            case 5: Form1->Button9Click(); return "level: add block";
            case 6: case 7: Form2->PaintBox1MouseDown(Somewhere(pictures.ribbons.bitmap)); return "ribbons click";
            case 8: Form2->Button1Click(); return "ribbons: add ribbon";
            case 9: case 10: Form2->Button2Click(); return "ribbons: add sprite";
            case 11: Form2->Button3Click(); return "ribbons: delete ribbon";
            case 12: Form2->Button4Click(); return "ribbons: delete sprite";
            case 13: Form3->FormMouseDown(QPoint(Below(430), Below(430))); return "sheet click";
            case 14: Form3->FormDblClick(); return "sheet double click";
            case 15: Form4->ListBox1->setCurrentRow(Below(8)); Form4->ListBox1Click(); return "ink";
            case 16: Form4->ListBox2->setCurrentRow(Below(8)); Form4->ListBox2Click(); return "paper";
            // toggle() changes the box without emitting clicked(), so the click handler is called
            // by hand after it.
            case 17: Form4->CheckBox1->toggle(); Form4->CheckBox1Click(); return "bright";
            case 18: Form4->CheckBox2->toggle(); Form4->CheckBox2Click(); return "flash";
            case 19: Form5->Button1Click(); return "blocks: add block";
            case 20: Form5->Button2Click(); return "blocks: delete block";
            case 21: Form5->Button3Click(); return "blocks: add ribbon";
            case 22: Form5->Button4Click(); return "blocks: delete ribbon";
            case 23:
                // With no blocks listed there is no row to pick, yet the handler still runs and
                // has to cope with an empty list.
                if (Form5->ListBox1->count() > 0) Form5->ListBox1->setCurrentRow(Below(Form5->ListBox1->count()));
                Form5->ListBox1MouseDown();
                return "blocks: pick a block";
            case 24: Form5->PaintBox1MouseDown(Somewhere(pictures.block.bitmap)); return "blocks click";
            case 25:
                // The answer is queued before the button is pressed, because the handler asks for
                // the file name while it runs. Four of the six values load the set.
                switch (Below(6)) {
                    case 0: dialogs.AnswerOpen(QPath("s.spr")); Form3->Button4Click(); return "sprite set load";
                    case 1: dialogs.AnswerOpen(QPath("s.lvl")); Form1->Button6Click(); return "level load";
                    default: dialogs.AnswerOpen(QPath("s.set")); Form2->Button6Click(); return "set load";
                }
            case 26: case 27: {
                // A sprite that ribbons show, picked on the sheet and drawn by hand.
                const auto& ribbons = level.ribbonSet.ribbons;
                const std::size_t r = std::size_t(Below(int(ribbons.size())));
                // With no ribbons, r is 0 and fails the size test; an empty ribbon fails the
                // second. In both cases the tool below works on whichever sprite was selected
                // before.
                if (r < ribbons.size() && ribbons[r].Size() > 0) {
                    const int s = ribbons[r].sprites[std::size_t(Below(int(ribbons[r].Size())))].spriteIndex;
                    // The sheet has 16 sprites to a row, so sprite 37 sits in column 5, row 2. The
                    // extra 5 pixels move the click off the cell's edge.
                    Form3->FormMouseDown(QPoint(s % 16 * SpriteSet::kPitch + 5, s / 16 * SpriteSet::kPitch + 5));
                }
                switch (Below(4)) {
                    case 0: SpriteEditor->Invert(); return "sprite editor: invert";
                    case 1: SpriteEditor->Rotate(); return "sprite editor: rotate";
                    case 2: SpriteEditor->ShiftDown(); return "sprite editor: shift down";
                    default: SpriteEditor->FlipHorizontally(); return "sprite editor: flip";
                }
            }
            // The result is not looked at: an undo with nothing to take back is a valid step,
            // after which the pictures must still match.
            case 28: case 29: UndoEdit(); return "undo";
            case 30: RedoEdit(); return "redo";
            default:
                // Reached for the value 31 alone. It mixes complete redraws in among the partial
                // ones.
                RedrawAndAnnounceDocument();
                return "refresh all";
        }
    }

    void Run(unsigned seed, int steps) {
        // Seeding comes before WriteFiles, which already draws from the generator.
        rng.seed(seed);
        WriteFiles();
        // A level that names ribbons the set has lost asks first: load it.
        dialogs.AnswerEveryYesNo(true);
        // A load over unsaved changes asks first: load without saving.
        dialogs.AnswerEverySaveChanges(SaveAnswer::Discard);
        // A document with varied sprites, some ribbons and a block to start from.
        for (int i = 0; i < SpriteSet::kCount; ++i)
            for (auto& r : level.ribbonSet.spriteSet.sprites[std::size_t(i)].rows) r = std::uint8_t(rng());
        dialogs.AnswerOpen(QPath("s.set"));
        Form2->Button6Click();
        // The sprite rows above were written straight into the model, where no handler saw them. A
        // complete redraw brings pictures and windows level with the document before the first
        // comparison.
        RedrawAndAnnounceDocument();
        for (int i = 0; i < steps; ++i) {
            const char* what = Step();
            // The trace lives until the end of the iteration, so a failed check below is reported
            // with the step number and the handler that ran last.
            SCOPED_TRACE(std::string("step ") + std::to_string(i) + ": " + what);
            ASSERT_TRUE(PicturesAreFullRenders());
            ASSERT_TRUE(SameAsLoadedFromItsFiles());
            // True at steps 7, 15, 23 and so on, 15 times in 120 steps. Letting changes pile up
            // between event rounds also tests that the repaint areas of several handlers add up.
            if (i % 8 == 7) {
                QApplication::processEvents();
                ASSERT_TRUE(ScreenShows(Form1->PaintBox1, pictures.level.bitmap, Form1->ScrollBox1));
                ASSERT_TRUE(ScreenShows(Form2->PaintBox1, pictures.ribbons.bitmap, Form2->ScrollBox1));
                ASSERT_TRUE(ScreenShows(Form5->PaintBox1, pictures.block.bitmap, Form5->ScrollBox1));
                // The sheet is not inside a scroll area, so only its own size and the picture's
                // limit the comparison.
                ASSERT_TRUE(ScreenShows(Form3->Sheet, pictures.sheet.Sheet(), nullptr));
            }
        }
        dialogs.messages.clear();
    }
};

// Each seed is a test of its own, so a failing sequence can be run again by itself.
TEST_F(PicturesStayRenderedTest, RandomHandlersSeed1) { Run(1, 120); }
TEST_F(PicturesStayRenderedTest, RandomHandlersSeed2) { Run(2, 120); }
TEST_F(PicturesStayRenderedTest, RandomHandlersSeed3) { Run(3, 120); }

}  // namespace
