// Not a test: the program's own picture of its five windows at work, for the
// README. Run by scripts/screenshot.sh; skipped in ordinary test runs.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPainter>

#include "DocumentHelpers.h"
#include "FakeDialogs.h"
#include "platform/Cp1251.h"
#include "ui/BitmapView.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

// Block names go into the document as CP1251, so the UTF-8 literals below are converted first. The
// name is whatever the converter left in out; its result is not looked at.
std::string Name(const char* utf8) {
    std::string out;
    (void)Utf8ToCp1251(utf8, out);
    return out;
}

void FillDemoDocument() {
    const std::array<std::uint8_t, 8> sprites[] = {
        {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08},  // 1 brick
        {0x00, 0x44, 0xAA, 0xFF, 0xDB, 0xFF, 0xB7, 0xFF},  // 2 grass on earth
        {0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18},  // 3 ball
        {0x42, 0x7E, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x7E},  // 4 ladder
        {0x00, 0x66, 0x99, 0x00, 0x66, 0x99, 0x00, 0x00},  // 5 water
        {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00},  // 6 gem
        {0x00, 0x0C, 0x3E, 0x7F, 0xFF, 0x00, 0x00, 0x00},  // 7 cloud
        {0x18, 0x3C, 0x7E, 0x7E, 0x3C, 0x18, 0x18, 0x3C},  // 8 tree
        {0x18, 0x18, 0x7E, 0x99, 0x18, 0x24, 0x42, 0x42},  // 9 man
        {0x00, 0x70, 0x88, 0x8F, 0x8A, 0x70, 0x00, 0x00},  // 10 key
        {0x3C, 0x42, 0xA5, 0x81, 0xA5, 0x99, 0x42, 0x3C},  // 11 face
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 12 cross
    };
    // Array entry 0 becomes sprite 1, so the numbers beside the table are the sprite numbers the
    // ribbons use. Sprite 0 is not set here.
    for (int i = 0; i < int(std::size(sprites)); ++i) SetSpriteRows(i + 1, sprites[i]);

    const auto row = [](int n, RibSprite e) { return std::vector<RibSprite>(std::size_t(n), e); };
    // Six ribbons of 8, 6, 5, 5, 4 and 2 elements, numbered from 0. An element is a sprite with
    // its Spectrum attribute: {1, 0x42} is the brick in bright red on black, 0x40 for bright plus
    // ink 2.
    SetRibbons({row(8, {1, 0x42}), row(6, {2, 0x44}),
                {{4, 0x47}, {4, 0x47}, {3, 0x46}, {6, 0x45}, {10, 0x46}},
                row(5, {5, 0x0D}), {{8, 0x44}, {7, 0x0F}, {9, 0x47}, {8, 0x44}}, {{11, 0x46}, {12, 0x42}}});
    // A level row lists ribbon numbers. Row 13 below, {4, 3, 4, 2}, is 4 + 5 + 4 + 6 = 19 sprites
    // long, and cursorPos 1 is its second ribbon, which starts at cell 4.
    level.rows[4] = {4, 4, 5};
    level.rows[9] = {2, 1};
    level.rows[13] = {4, 3, 4, 2};
    level.rows[18] = {2, 1, 5, 2};
    level.rows[22] = {1, 1, 1, 1, 1};
    level.rows[23] = {0, 0, 0, 0};
    level.blockSet.blocks = {Block{{1, 0}, Name("Дорога"), 1}, Block{{4, 2, 2, 0}, Name("Башня"), 2},
                             Block{{3, 3}, Name("Озеро"), 0}};
    level.blockSet.currentBlock = 1;
    level.cursorRow = 13;
    level.cursorPos = 1;
    // SelectAt takes pixels, not a sprite number: cells are 26 pixels apart, so 3 * 26 + 5 falls
    // inside cell 3, the ball.
    level.ribbonSet.spriteSet.SelectAt(3 * 26 + 5, 5);
    level.ribbonSet.SelectAt(2 * 26 + 5, 2 * 26 + 5);  // the ball in ribbon 2
    pictures.ribbons.Render();
    pictures.block.Render();
    pictures.level.Render();
}

// A window's client area under a plain title bar with its caption.
QImage Framed(QWidget* window) {
    const QImage client = window->grab().toImage();
    constexpr int kBar = 24;
    // Room for a one-pixel border left, right and below, and for the bar on top: a 420x484 client
    // gives 422x509. The fill shows through as both bar and border.
    QImage framed(client.width() + 2, client.height() + kBar + 1, QImage::Format_RGB32);
    framed.fill(QColor(60, 70, 90));
    QPainter p(&framed);
    p.drawImage(1, kBar, client);
    QFont font = window->font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(10, 0, framed.width() - 20, kBar), Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
    return framed;
}

class ScreenshotTool : public FormsTest {};

// GoogleTest skips names that begin with DISABLED_ unless it is told to run disabled tests too.
TEST_F(ScreenshotTool, DISABLED_WriteScreenshot) {
    FillDemoDocument();
    for (QWidget* w : std::initializer_list<QWidget*>{Form2, Form3, Form4, Form5}) ShowAndWait(w);
    // The document was filled behind the windows' backs, so their contents are brought up to date
    // by hand before the grabs.
    Form5->FillNames();
    RefreshRibbonsWindow();
    RefreshSpritesWindow();
    RefreshBlocksWindow();
    Form4->UpdateTarget();
    Form4->ListBox1->setCurrentRow(6);
    Form4->ListBox2->setCurrentRow(0);
    Form4->CheckBox1->setChecked(true);
    // Cells are 16 pixels, so the pointer rests on cell 6 of row 13, inside the ribbon under the
    // cursor.
    MoveTo(Form1->PaintBox1, QPoint(100, 13 * 16 + 5));
    // Lets pending paint and mouse events run, so that the grabs show their effect.
    QApplication::processEvents();

    const QImage level = Framed(Form1), sprites = Framed(Form3), colour = Framed(Form4);
    const QImage ribbons = Framed(Form2), blocks = Framed(Form5);
    constexpr int kGap = 16;
    // The second row starts below the taller of the level and sprites images. The width is that of
    // the wider row: three images need four gaps, two need three.
    const int top2 = kGap + std::max(level.height(), sprites.height()) + kGap;
    const int width = std::max(kGap * 4 + level.width() + sprites.width() + colour.width(),
                               kGap * 3 + ribbons.width() + blocks.width());
    const int height = top2 + std::max(ribbons.height(), blocks.height()) + kGap;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(40, 44, 52));
    QPainter p(&sheet);
    int x = kGap;
    for (const QImage* image : {&level, &sprites, &colour}) {
        p.drawImage(x, kGap, *image);
        x += image->width() + kGap;
    }
    p.drawImage(kGap, top2, ribbons);
    p.drawImage(kGap * 2 + ribbons.width(), top2, blocks);
    // Painting has to be finished before the image is saved.
    p.end();

    QString out = qEnvironmentVariable("VANTOREL_SCREENSHOT");
    // An unset variable reads as an empty string, so both unset and empty fall back to the
    // README's picture. The folder is made first because saving an image does not create it.
    if (out.isEmpty()) out = QStringLiteral(VANTOREL_TEST_DATA "/../../docs/screenshot.png");
    QDir().mkpath(QFileInfo(out).absolutePath());
    ASSERT_TRUE(sheet.save(out, "PNG")) << out.toStdString();
    std::printf("wrote %s\n", qPrintable(QFileInfo(out).absoluteFilePath()));
}

}  // namespace
