#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FakeDialogs.h"
#include "model/Attribute.h"
#include "model/GameSpriteCut.h"
#include "model/GameSpriteExport.h"
#include "platform/FileIO.h"
#include "ui/BitmapView.h"
#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/Edit.h"
#include "ui/GameSpriteDialogs.h"
#include "ui/GameSpriteDocument.h"
#include "ui/GameSpriteWindow.h"
#include "ui/MapWindow.h"
#include "ui/Unit1.h"

namespace {

class GameSpriteWindowTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        QTest::keyClick(Form1, Qt::Key_G, Qt::ControlModifier);
        w = TheGameSpriteWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_TRUE(DocumentGameSprites().sprites.empty());
    }
    void TearDown() override {
        SetGameSpriteDialogAnswers(nullptr, nullptr);
        FormsTest::TearDown();
    }
    static const GameSprite& Sprite(int i = 0) { return DocumentGameSprites().sprites[std::size_t(i)]; }
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) { ClickAt(w->PixelView, w->PixelPoint(x, y), button); }
    std::size_t Steps() const { return DocumentHistory().UndoCount(); }

    GameSpriteWindow* w = nullptr;
};

TEST_F(GameSpriteWindowTest, DrawingIsOneStepAStrokeAndUndoes) {
    w->AddButton->click();
    ASSERT_EQ(DocumentGameSprites().sprites.size(), 1u);
    EXPECT_EQ(Sprite().width, 16);
    EXPECT_EQ(w->CurrentSprite(), 0);
    const std::size_t start = Steps();

    Click(3, 4);
    EXPECT_TRUE(Sprite().Ink(0, 3, 4));
    EXPECT_EQ(Steps(), start + 1);
    // A drag from (0, 0) to (5, 0): every pixel between, one step.
    PressAt(w->PixelView, w->PixelPoint(0, 0));
    MoveTo(w->PixelView, w->PixelPoint(5, 0), Qt::LeftButton);
    ReleaseAt(w->PixelView, w->PixelPoint(5, 0));
    for (int x = 0; x <= 5; ++x) EXPECT_TRUE(Sprite().Ink(0, x, 0)) << x;
    EXPECT_EQ(Steps(), start + 2);
    // The right button takes ink away; a click on what is already so is no step.
    Click(2, 0, Qt::RightButton);
    EXPECT_FALSE(Sprite().Ink(0, 2, 0));
    Click(2, 0, Qt::RightButton);
    EXPECT_EQ(Steps(), start + 3);

    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Sprite().Ink(0, 2, 0));
    EXPECT_TRUE(UndoEdit());
    EXPECT_FALSE(Sprite().Ink(0, 5, 0));
    EXPECT_TRUE(Sprite().Ink(0, 3, 4));
    EXPECT_TRUE(UndoEdit());
    EXPECT_FALSE(Sprite().Ink(0, 3, 4));
    // The window follows: what it shows is the sprite as the document has it.
    EXPECT_TRUE(UndoEdit());
    EXPECT_TRUE(DocumentGameSprites().sprites.empty());
    EXPECT_EQ(w->CurrentSprite(), -1);
}

// A stroke draws on the window's own copy of the frame, which the view shows,
// and reaches the document as one step when the button is let go.
TEST_F(GameSpriteWindowTest, AStrokeReachesTheDocumentWhenLetGo) {
    w->AddButton->click();
    Click(0, 0);
    const std::size_t start = Steps();
    const auto shown = [&](int x, int y) {
        const QPoint p = w->PixelPoint(x, y);
        return w->PixelView->bitmap()->ScanLine(p.y())[p.x()];
    };
    const TColor paper = shown(7, 7), ink = shown(0, 0);
    ASSERT_NE(paper, ink);
    PressAt(w->PixelView, w->PixelPoint(1, 3));
    MoveTo(w->PixelView, w->PixelPoint(4, 3), Qt::LeftButton);
    EXPECT_EQ(shown(3, 3), ink);
    EXPECT_FALSE(Sprite().Ink(0, 3, 3));
    ReleaseAt(w->PixelView, w->PixelPoint(4, 3));
    for (int x = 1; x <= 4; ++x) EXPECT_TRUE(Sprite().Ink(0, x, 3)) << x;
    EXPECT_EQ(Steps(), start + 1);

    // An undo in the middle of a stroke wins: the stroke is dropped, not
    // written over what the undo brought back.
    PressAt(w->PixelView, w->PixelPoint(5, 5));
    EXPECT_TRUE(UndoEdit());
    MoveTo(w->PixelView, w->PixelPoint(6, 5), Qt::LeftButton);
    ReleaseAt(w->PixelView, w->PixelPoint(6, 5));
    EXPECT_EQ(Steps(), start);
    EXPECT_FALSE(Sprite().Ink(0, 1, 3));
    EXPECT_FALSE(Sprite().Ink(0, 5, 5));
    EXPECT_TRUE(Sprite().Ink(0, 0, 0));
    EXPECT_EQ(shown(5, 5), paper);

    // A press while a stroke is still held (its release went elsewhere)
    // gives that stroke first: two steps.
    w->PixelPress(w->PixelPoint(8, 8), Qt::LeftButton);
    w->PixelPress(w->PixelPoint(9, 9), Qt::LeftButton);
    w->PixelRelease();
    EXPECT_TRUE(Sprite().Ink(0, 8, 8));
    EXPECT_TRUE(Sprite().Ink(0, 9, 9));
    EXPECT_EQ(Steps(), start + 2);
}

TEST_F(GameSpriteWindowTest, TheMaskIsASecondLayerAndAutoMaskIsTheOutline) {
    w->AddButton->click();
    Click(5, 5);
    Click(6, 5);
    // M: the pen draws the mask: left hides the background, right shows it.
    QTest::keyClick(w, Qt::Key_M);
    ASSERT_TRUE(w->MaskBox->isChecked());
    Click(0, 0);
    EXPECT_FALSE(Sprite().Clear(0, 0, 0));
    EXPECT_FALSE(Sprite().Ink(0, 0, 0));  // the pixels are left alone
    Click(0, 0, Qt::RightButton);
    EXPECT_TRUE(Sprite().Clear(0, 0, 0));
    Click(9, 9);
    // The view tints what the mask hides.
    const TBitmap* shown = w->PixelView->bitmap();
    const QPoint hidden = w->PixelPoint(9, 9), open = w->PixelPoint(10, 10);
    EXPECT_NE(shown->ScanLine(hidden.y())[hidden.x()], shown->ScanLine(open.y())[open.x()]);

    const std::size_t before = Steps();
    const GameSpriteFrame drawn = Sprite().frames[0];
    w->AutoMaskButton->click();
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(Sprite().frames[0].mask, gamesprites::AutoMask(Sprite(), 0));
    EXPECT_FALSE(Sprite().Clear(0, 4, 4));   // one pixel around the ink
    EXPECT_TRUE(Sprite().Clear(0, 9, 9));    // the hand-drawn hiding is gone
    EXPECT_EQ(Sprite().frames[0].pixels, drawn.pixels);
    EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(Sprite().frames[0], drawn);
}

TEST_F(GameSpriteWindowTest, FrameStripEditsAreStepsAndThePreviewStepsThroughThem) {
    w->AddButton->click();
    Click(1, 1);
    const std::size_t start = Steps();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);  // a copy after it
    ASSERT_EQ(Sprite().frames.size(), 2u);
    EXPECT_EQ(w->CurrentFrame(), 1);
    EXPECT_EQ(Sprite().frames[1], Sprite().frames[0]);
    QTest::keyClick(w, Qt::Key_Insert);  // a blank one after that
    ASSERT_EQ(Sprite().frames.size(), 3u);
    EXPECT_EQ(w->CurrentFrame(), 2);
    EXPECT_EQ(w->FrameStrip->count(), 3);
    QTest::keyClick(w, Qt::Key_Right);  // on the blank frame: nothing to move, no step
    EXPECT_EQ(Steps(), start + 2);
    w->SelectFrame(0);
    QTest::keyClick(w, Qt::Key_Right);
    EXPECT_TRUE(Sprite().Ink(0, 2, 1));
    QTest::keyClick(w, Qt::Key_H);
    EXPECT_TRUE(Sprite().Ink(0, 13, 1));
    QTest::keyClick(w, Qt::Key_R);
    EXPECT_TRUE(Sprite().Ink(0, 14, 13));
    QTest::keyClick(w, Qt::Key_Right, Qt::ControlModifier);  // moved after frame 1
    EXPECT_EQ(w->CurrentFrame(), 1);
    EXPECT_TRUE(Sprite().Ink(1, 14, 13));
    EXPECT_EQ(Steps(), start + 6);

    // The preview walks the frames in a circle, a tick at a time.
    w->RateBox->setValue(10);
    w->PlayBox->setChecked(true);
    EXPECT_TRUE(w->PreviewTimer->isActive());
    EXPECT_EQ(w->PreviewTimer->interval(), 100);
    const int first = w->PreviewFrame();
    for (int i = 1; i <= 3; ++i) {
        w->StepPreview();
        EXPECT_EQ(w->PreviewFrame(), (first + i) % 3);
    }
    w->PlayBox->setChecked(false);
    EXPECT_FALSE(w->PreviewTimer->isActive());

    QTest::keyClick(w, Qt::Key_Delete);
    EXPECT_EQ(Sprite().frames.size(), 2u);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(Sprite().frames.size(), 1u);
    EXPECT_TRUE(Sprite().Ink(0, 1, 1));
    // The last frame is never deleted; the refusal says so.
    QTest::keyClick(w, Qt::Key_Delete);
    EXPECT_EQ(Sprite().frames.size(), 1u);
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.warnings[0].contains(QStringLiteral("один кадр"))) << dialogs.warnings[0].toStdString();
}

TEST_F(GameSpriteWindowTest, SizeInkAndNameAreStepsAndRefusalsHaveWords) {
    w->AddButton->click();
    Click(15, 15);
    w->HeightBox->setValue(24);
    EXPECT_EQ(Sprite().height, 24);
    w->WidthBox->setValue(32);
    EXPECT_EQ(Sprite().width, 32);
    EXPECT_TRUE(Sprite().Ink(0, 15, 15));
    EXPECT_TRUE(Sprite().Clear(0, 20, 20));
    w->InkBox->setCurrentIndex(5);
    emit w->InkBox->activated(5);
    w->BrightBox->click();
    EXPECT_EQ(Sprite().ink, 5);
    EXPECT_TRUE(Sprite().bright);
    dialogs.AnswerInput(QStringLiteral("hero"));
    w->RenameButton->click();
    EXPECT_EQ(Sprite().name, "hero");
    // A second sprite may not take the name.
    w->AddButton->click();
    EXPECT_EQ(w->CurrentSprite(), 1);
    dialogs.AnswerInput(QStringLiteral("hero"));
    w->RenameButton->click();
    EXPECT_EQ(Sprite(1).name, "sprite");
    ASSERT_EQ(dialogs.warnings.size(), 1);
    // Rotation needs a square.
    w->SelectSprite(0);
    QTest::keyClick(w, Qt::Key_R);
    EXPECT_EQ(dialogs.warnings.size(), 2);
    EXPECT_TRUE(UndoEdit());  // the second sprite
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(UndoEdit());
    EXPECT_EQ(Sprite().ink, 7);
    EXPECT_TRUE(Sprite().Ink(0, 15, 15));
    EXPECT_EQ(Sprite().width, 16);
    EXPECT_EQ(Sprite().height, 16);
    EXPECT_EQ(Sprite().name, "sprite");
}

TEST_F(GameSpriteWindowTest, TheSelectionIsTheDocumentsCursorAndUndoBringsItBack) {
    w->AddButton->click();
    w->AddButton->click();
    QTest::keyClick(w, Qt::Key_D, Qt::ControlModifier);
    // What the window shows is the document's cursor, not a copy of its own.
    EXPECT_EQ(level.CurrentGameSprite(), 1u);
    EXPECT_EQ(level.CurrentFrame(), 1u);
    EXPECT_EQ(w->FrameStrip->currentRow(), 1);
    w->SpriteList->setCurrentRow(0);
    EXPECT_EQ(level.CurrentGameSprite(), 0u);
    EXPECT_EQ(level.CurrentFrame(), 0u);
    Click(2, 2);
    ASSERT_TRUE(Sprite(0).Ink(0, 2, 2));

    // Elsewhere, then undo: the drawing goes and the selection is where it was drawn.
    w->SelectSprite(1);
    w->SelectFrame(1);
    EXPECT_EQ(w->CurrentFrame(), 1);
    EXPECT_TRUE(UndoEdit());
    EXPECT_FALSE(Sprite(0).Ink(0, 2, 2));
    EXPECT_EQ(level.CurrentGameSprite(), 0u);
    EXPECT_EQ(w->CurrentSprite(), 0);
    EXPECT_EQ(w->SpriteList->currentRow(), 0);
    EXPECT_EQ(w->FrameStrip->count(), 1);
    // A cursor moved by the document (as a restore does) is what the window
    // draws on after it announces; a window made anew starts there too.
    level.SelectGameSprite(1, 1);
    AnnounceWholeChange();
    EXPECT_EQ(w->SpriteList->currentRow(), 1);
    EXPECT_EQ(w->FrameStrip->currentRow(), 1);
    Click(3, 3);
    EXPECT_TRUE(Sprite(1).Ink(1, 3, 3));
    EXPECT_FALSE(Sprite(1).Ink(0, 3, 3));
    DestroyGameSpriteWindow();
    OpenGameSpriteWindow();
    w = TheGameSpriteWindow();
    EXPECT_EQ(w->CurrentSprite(), 1);
    EXPECT_EQ(w->CurrentFrame(), 1);
    EXPECT_EQ(w->SpriteList->currentRow(), 1);
    // Deleting the last sprite leaves the cursor on the one before it.
    dialogs.AnswerYesNo(true);
    w->DeleteButton->click();
    EXPECT_EQ(level.CurrentGameSprite(), 0u);
    EXPECT_EQ(w->SpriteList->currentRow(), 0);
}

// A 64 × 16 sheet of four 16 × 16 frames on a transparent background: a
// block that walks one pixel right each frame.
QString WriteSheet(const QTemporaryDir& dir) {
    QImage sheet(64, 16, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    for (int f = 0; f < 4; ++f)
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 10; ++x) sheet.setPixel(f * 16 + x + f, y, 0xFFFFFF00u);
    const QString name = dir.filePath(QStringLiteral("walk.png"));
    EXPECT_TRUE(sheet.save(name));
    return name;
}

std::string Read(const QString& name) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(name.toStdString(), bytes));
    return bytes;
}

TEST_F(GameSpriteWindowTest, ACharacterCutMaskedEditedAndExportedPreShiftedAndForSp1) {
    QTemporaryDir dir;
    dialogs.AnswerOpen(WriteSheet(dir));
    SetGameSpriteDialogAnswers(
        [](GameSpriteCutDialog& d) {
            d.NameEdit->setText(QStringLiteral("walker"));
            d.FrameWidthBox->setValue(16);
            d.FrameHeightBox->setValue(16);
            d.MaskBox->setCurrentIndex(int(gamesprites::MaskFrom::kOutline));
            return true;
        },
        nullptr);
    QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(DocumentGameSprites().sprites.size(), 1u);
    const GameSprite& s = Sprite();
    EXPECT_EQ(s.name, "walker");
    ASSERT_EQ(s.frames.size(), 4u);
    EXPECT_EQ(s.width, 16);
    EXPECT_TRUE(s.Ink(3, 7, 4));
    EXPECT_FALSE(s.Clear(3, 6, 3));  // the outline's ring
    EXPECT_TRUE(s.Clear(3, 0, 0));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("4 кадр"))) << dialogs.messages[0].toStdString();
    EXPECT_EQ(DocumentHistory().UndoCount(), 1u);

    // Edited: a pixel in frame 2 and its mask made again.
    w->SelectFrame(2);
    Click(0, 15);
    w->AutoMaskButton->click();
    EXPECT_TRUE(Sprite().Ink(2, 0, 15));
    EXPECT_FALSE(Sprite().Clear(2, 1, 14));

    // Pre-shifted: eight copies of each frame, a column wider, mask before each byte.
    const QString shifted = dir.filePath(QStringLiteral("walker.bin"));
    SetGameSpriteDialogAnswers(nullptr, [](GameSpriteCodeDialog& d) {
        d.ShiftsBox->setCurrentIndex(3);
        d.SyntaxBox->setCurrentIndex(int(ExportSyntax::kBin));
        return true;
    });
    dialogs.AnswerSave(shifted);
    QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
    const std::string bytes = Read(shifted);
    ASSERT_EQ(bytes.size(), 4u * 8 * 3 * 16 * 2);
    // Frame 2's copy shifted by 0, its bottom line: mask, graphics for each column.
    const std::size_t line15 = (2 * 8 * 16 + 15) * 3 * 2;
    EXPECT_EQ(std::uint8_t(bytes[line15 + 1]), 0x80);  // the pixel drawn at (0, 15)
    EXPECT_EQ(std::uint8_t(bytes[line15]) & 0x80, 0);   // hidden under it

    // SP1's columns, as z88dk's assembler reads them.
    const QString sp1 = dir.filePath(QStringLiteral("walker_sp1.asm"));
    SetGameSpriteDialogAnswers(nullptr, [](GameSpriteCodeDialog& d) {
        d.Sp1Box->setChecked(true);
        d.SyntaxBox->setCurrentIndex(int(ExportSyntax::kZ88dk));
        d.LabelEdit->setText(QStringLiteral("walker"));
        return true;
    });
    dialogs.AnswerSave(sp1);
    QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
    gamesprites::ExportLayout layout;
    layout.sp1 = true;
    ExportStyle style;
    style.syntax = ExportSyntax::kZ88dk;
    style.label = "walker";
    EXPECT_EQ(Read(sp1), FormatExport(gamesprites::CodeData(DocumentGameSprites(), layout), style));
    EXPECT_EQ(gamesprites::CodeData(DocumentGameSprites(), layout).bytes.size(), gamesprites::Sizes(DocumentGameSprites()).sp1);
    EXPECT_TRUE(dialogs.warnings.isEmpty());
}

// The background chosen for the mask by colour: the top left pixel to begin
// with, the most used colours listed first, any colour by a click on the
// picture. Here the top left pixel is a stray white mark on magenta.
TEST_F(GameSpriteWindowTest, TheCutsBackgroundColourIsChosenFromThePicture) {
    QTemporaryDir dir;
    QImage sheet(32, 16, QImage::Format_RGB32);
    sheet.fill(QColor(255, 0, 255));
    for (int f = 0; f < 2; ++f)
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 10; ++x) sheet.setPixel(f * 16 + x, y, 0xFFFFFFFFu);
    sheet.setPixel(0, 0, 0xFFFFFFFFu);
    sheet.setPixel(31, 15, 0xFF00FF00u);  // used once: listed last
    const QString name = dir.filePath(QStringLiteral("sheet.png"));
    ASSERT_TRUE(sheet.save(name));

    struct Case {
        const char* what;
        std::function<void(GameSpriteCutDialog&)> choose;
        bool magentaShows, whiteShows;
    };
    const Case cases[] = {
        {"the top left pixel as it comes", [](GameSpriteCutDialog& d) { d.MaskBox->setCurrentIndex(int(gamesprites::MaskFrom::kColour)); },
         false, true},
        {"a click on the picture", [](GameSpriteCutDialog& d) { ClickAt(d.PictureView, d.PicturePoint(20, 2)); }, true, false},
        {"the list's first colour", [](GameSpriteCutDialog& d) {
             d.MaskBox->setCurrentIndex(int(gamesprites::MaskFrom::kColour));
             d.BackgroundBox->setCurrentIndex(0);
         }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.AnswerOpen(name);
        SetGameSpriteDialogAnswers(
            [&](GameSpriteCutDialog& d) {
                EXPECT_EQ(d.Background(), MakeColor(255, 255, 255));
                EXPECT_EQ(d.MaskBox->currentIndex(), int(gamesprites::MaskFrom::kAlpha));
                EXPECT_FALSE(d.BackgroundBox->isEnabled());
                EXPECT_EQ(d.BackgroundBox->count(), 3);
                EXPECT_EQ(TColor(d.BackgroundBox->itemData(0).toUInt()), MakeColor(255, 0, 255));
                EXPECT_EQ(TColor(d.BackgroundBox->itemData(2).toUInt()), MakeColor(0, 255, 0));
                d.FrameWidthBox->setValue(16);
                c.choose(d);
                EXPECT_EQ(d.MaskBox->currentIndex(), int(gamesprites::MaskFrom::kColour));
                EXPECT_TRUE(d.BackgroundBox->isEnabled());
                return true;
            },
            nullptr);
        DocumentGameSprites();
        const std::size_t before = DocumentGameSprites().sprites.size();
        QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
        ASSERT_EQ(DocumentGameSprites().sprites.size(), before + 1);
        const GameSprite& s = Sprite(w->CurrentSprite());
        ASSERT_EQ(s.frames.size(), 2u);
        EXPECT_EQ(s.Clear(1, 0, 0), c.magentaShows);
        EXPECT_EQ(s.Clear(1, 5, 5), c.whiteShows);
        EXPECT_EQ(s.Clear(0, 0, 0), c.whiteShows);
    }
    EXPECT_TRUE(dialogs.warnings.isEmpty());
}

TEST_F(GameSpriteWindowTest, AnOrderThatIsNoneIsRefusedAndNothingWritten) {
    w->AddButton->click();
    SetGameSpriteDialogAnswers(nullptr, [](GameSpriteCodeDialog& d) {
        d.OrderEdit->setText(QStringLiteral("frame,row,row,line,column"));
        return true;
    });
    QTest::keyClick(w, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_TRUE(dialogs.fileRequests.empty());
}

TEST_F(GameSpriteWindowTest, ShownOverTheMapAsTheSpectrumDrawsIt) {
    w->AddButton->click();
    for (int x = 0; x < 4; ++x) Click(x, 0);
    w->InkBox->setCurrentIndex(2);
    emit w->InkBox->activated(2);
    dialogs.AnswerInput(QStringLiteral("16, 8"));
    dialogs.AnswerYesNo(false);  // the sprite's ink: the clash
    QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
    MapWindow* map = TheMapWindow();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->SpriteOver().has_value());
    EXPECT_EQ(map->SpriteOver()->x, 16);
    EXPECT_FALSE(map->SpriteOver()->keepColours);
    map->SetZoom(1);
    map->SetGrid(false);
    map->RenderShown();
    EXPECT_EQ(map->shown.ScanLine(8)[17], attribute::InkColor(2));
    // Edits of the sprite show there at once; an empty answer takes it away.
    Click(1, 0, Qt::RightButton);
    map->RenderShown();
    EXPECT_NE(map->shown.ScanLine(8)[17], attribute::InkColor(2));
    dialogs.AnswerInput(QString());
    QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(map->SpriteOver().has_value());
}

}  // namespace
