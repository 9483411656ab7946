/*
 * Draws one 8x8 sprite enlarged with two small previews, and turns mouse strokes, tool buttons,
 * shortcuts and pastes into changes of the document's sprite. The pixels live in the document and
 * not in the window: each change computes new rows from Rows(), passes them through Store inside
 * an open Edit, and Reload redraws whenever the document reports a change. A mouse stroke keeps
 * its Edit open from press to release, so the other commands that change or undo call EndStroke
 * first. The ink, paper and bright boxes colour the previews only.
 */
#include "ui/SpriteEditor.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <cstdlib>

#include "model/Attribute.h"
#include "platform/Picture.h"
#include "ui/BitmapView.h"
#include "ui/Edit.h"
#include "ui/FormLook.h"
#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/ColourChoice.h"

// Null until OpenSpriteEditor first creates the window, and null again after DestroySpriteEditor.
TSpriteEditor* SpriteEditor = nullptr;

namespace {

// Eight cells of 24 pixels plus one closing line: 8 * 24 + 1 = 193.
constexpr int kGrid = 8 * TSpriteEditor::kZoom + 1;  // the pixel view, grid lines included
constexpr TColor kGridColour = MakeColor(160, 160, 160);

// The order matters: a name's index is the Spectrum colour number, which PreviewAttribute puts
// straight into the attribute bits. The strings are only marked for translation here;
// MakeColourBox translates them when it fills a box.
const char* const kColourNames[8] = {
    QT_TRANSLATE_NOOP("TSpriteEditor", "Чёрный"),  QT_TRANSLATE_NOOP("TSpriteEditor", "Синий"),
    QT_TRANSLATE_NOOP("TSpriteEditor", "Красный"), QT_TRANSLATE_NOOP("TSpriteEditor", "Пурпурный"),
    QT_TRANSLATE_NOOP("TSpriteEditor", "Зелёный"), QT_TRANSLATE_NOOP("TSpriteEditor", "Голубой"),
    QT_TRANSLATE_NOOP("TSpriteEditor", "Жёлтый"),  QT_TRANSLATE_NOOP("TSpriteEditor", "Белый")};

// A reference into the document itself, with no range check. Callers pass index_, which Reload
// sets only to a valid sprite number.
Sprite& CurrentSprite(int index) { return level.ribbonSet.spriteSet.sprites[std::size_t(index)]; }

QComboBox* MakeColourBox(QWidget* parent, int x, int y) {
    auto* box = new QComboBox(parent);
    box->setGeometry(x, y, 105, 22);
    for (const char* name : kColourNames) box->addItem(QCoreApplication::translate("TSpriteEditor", name));
    return box;
}

}  // namespace

TSpriteEditor::TSpriteEditor(QWidget* parent) : QWidget(parent, Qt::Window) {
    SetFormLook(this);
    // An open sprite editor does not keep the application running once its other windows are
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(350, 300);
    move(120, 160);

    // The views are given the member bitmaps once; afterwards Redraw paints into those bitmaps and
    // only asks the views to update.
    pixels_.SetSize(kGrid, kGrid);
    PixelView = new BitmapView(this);
    PixelView->setGeometry(8, 8, kGrid, kGrid);
    PixelView->setBitmap(&pixels_);
    PixelView->setContextMenuPolicy(Qt::PreventContextMenu);
    // The end of a stroke is caught in eventFilter, which sees the view's button releases.
    PixelView->installEventFilter(this);
    connect(PixelView, &BitmapView::mousePressed, this, [this](QPoint pos, Qt::MouseButton button) {
        if (button != Qt::LeftButton && button != Qt::RightButton) return;
        // Pressing the second button while the first is held closes the first stroke as its own
        // step, then starts another with the other colour.
        EndStroke();
        stroke_ = std::make_unique<Edit>(part::kSprites);
        strokeInk_ = button == Qt::LeftButton;
        strokeChanged_ = false;
        // A negative x means there is no earlier cell, so the first StrokeTo paints just the cell
        // under the mouse.
        lastCell_ = QPoint(-1, -1);
        StrokeTo(pos);
    });
    connect(PixelView, &BitmapView::mouseMoved, this, [this](QPoint pos) {
        if (stroke_) StrokeTo(pos);
    });

    auto* label = new QLabel(tr("Просмотр"), this);
    label->setGeometry(216, 8, 120, 14);
    Preview1 = new BitmapView(this);
    Preview1->setGeometry(216, 34, 8, 8);
    Preview1->setBitmap(&preview1_);
    Preview3 = new BitmapView(this);
    Preview3->setGeometry(240, 26, 24, 24);
    Preview3->setBitmap(&preview3_);

    auto* inkLabel = new QLabel(tr("Чернила"), this);
    inkLabel->setGeometry(216, 60, 120, 14);
    InkBox = MakeColourBox(this, 216, 76);
    auto* paperLabel = new QLabel(tr("Бумага"), this);
    paperLabel->setGeometry(216, 102, 120, 14);
    PaperBox = MakeColourBox(this, 216, 118);
    BrightBox = new QCheckBox(QStringLiteral("Bright"), this);
    BrightBox->setGeometry(216, 146, 105, 17);
    // The preview colours are not part of the sprite, so changing them redraws without an Edit.
    connect(InkBox, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    connect(PaperBox, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    connect(BrightBox, &QCheckBox::toggled, this, [this] { Redraw(); });

    // One row makes a button, its shortcut and its tooltip, and stores the button through the
    // address of the matching member.
    struct Tool {
        QPushButton** button;
        const char* caption;
        QKeySequence key;
        void (TSpriteEditor::*handler)();
        int x, y, w;
    };
    const Tool tools[] = {
        {&ClearButton, QT_TRANSLATE_NOOP("TSpriteEditor", "Очистить"), QKeySequence(Qt::Key_Delete), &TSpriteEditor::Clear, 8, 208, 80},
        {&InvertButton, QT_TRANSLATE_NOOP("TSpriteEditor", "Инвертировать"), QKeySequence(Qt::Key_I), &TSpriteEditor::Invert, 92, 208, 109},
        {&FlipHButton, QT_TRANSLATE_NOOP("TSpriteEditor", "Отразить ↔"), QKeySequence(Qt::Key_H), &TSpriteEditor::FlipHorizontally, 8, 238, 80},
        {&FlipVButton, QT_TRANSLATE_NOOP("TSpriteEditor", "Отразить ↕"), QKeySequence(Qt::Key_V), &TSpriteEditor::FlipVertically, 92, 238, 80},
        {&RotateButton, QT_TRANSLATE_NOOP("TSpriteEditor", "Повернуть"), QKeySequence(Qt::Key_R), &TSpriteEditor::Rotate, 176, 238, 80},
        {&ShiftLeftButton, "←", QKeySequence(Qt::Key_Left), &TSpriteEditor::ShiftLeft, 216, 178, 30},
        {&ShiftUpButton, "↑", QKeySequence(Qt::Key_Up), &TSpriteEditor::ShiftUp, 248, 178, 30},
        {&ShiftDownButton, "↓", QKeySequence(Qt::Key_Down), &TSpriteEditor::ShiftDown, 280, 178, 30},
        {&ShiftRightButton, "→", QKeySequence(Qt::Key_Right), &TSpriteEditor::ShiftRight, 312, 178, 30},
        {&CopyButton, QT_TRANSLATE_NOOP("TSpriteEditor", "Копировать"), QKeySequence(QKeySequence::Copy), &TSpriteEditor::Copy, 8, 268, 100},
        {&PasteButton, QT_TRANSLATE_NOOP("TSpriteEditor", "Вставить"), QKeySequence(QKeySequence::Paste), &TSpriteEditor::Paste, 112, 268, 100},
    };
    for (const Tool& t : tools) {
        const QString caption = tr(t.caption);
        auto* button = MakeButton(this, caption, t.x, t.y, t.w, t.handler);
        // A click on a tool leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QStringLiteral("%1 (%2)").arg(QString(caption).remove(QStringLiteral(" ↔")).remove(QStringLiteral(" ↕")),
                                                         t.key.toString(QKeySequence::NativeText)));
        auto* shortcut = new QShortcut(t.key, this);
        connect(shortcut, &QShortcut::activated, this, t.handler);
        *t.button = button;
    }
    // These must follow the loop: it sets the button pointers used here, and its general "caption
    // (key)" tooltip would otherwise replace the clearer texts.
    ShiftLeftButton->setToolTip(tr("Сдвинуть влево (←)"));
    ShiftRightButton->setToolTip(tr("Сдвинуть вправо (→)"));
    ShiftUpButton->setToolTip(tr("Сдвинуть вверх (↑)"));
    ShiftDownButton->setToolTip(tr("Сдвинуть вниз (↓)"));
    FlipHButton->setToolTip(tr("Отразить слева направо (H)"));
    FlipVButton->setToolTip(tr("Отразить сверху вниз (V)"));
    RotateButton->setToolTip(tr("Повернуть на 90° по часовой стрелке (R)"));
    PixelView->setToolTip(tr("Левая кнопка: чернила, правая: бумага"));

    // The sprite on show, its pixels and the selection follow the document.
    FollowDocument(this, [this](const DocumentChange&) { Reload(); });
    // No change has been reported yet, so the first picture and title are made by hand. The colour
    // boxes must exist by now, because Redraw reads them.
    Reload();
}

// Defined here because the header only declares Edit, and destroying the unique_ptr to it needs
// the full type.
TSpriteEditor::~TSpriteEditor() = default;

void TSpriteEditor::showEvent(QShowEvent* event) {
    // The previews start in the colour dialog's current choice.
    const std::uint8_t attr = CurrentColourChoice().Over(attribute::kDefault);
    // Ink is bits 0-2, paper bits 3-5 and bright bit 6: 0x46 gives ink 6, paper 0, bright on.
    InkBox->setCurrentIndex(attr & 7);
    PaperBox->setCurrentIndex((attr >> 3) & 7);
    BrightBox->setChecked((attr & 0x40) != 0);
    Reload();
    QWidget::showEvent(event);
}

// The reverse of the split in showEvent: ink 2, paper 6 and bright give 2 + 48 + 64 = 114.
std::uint8_t TSpriteEditor::PreviewAttribute() const {
    return std::uint8_t(InkBox->currentIndex() | (PaperBox->currentIndex() << 3) | (BrightBox->isChecked() ? 0x40 : 0));
}

spritetools::Rows TSpriteEditor::Rows() const { return CurrentSprite(index_).rows; }

// A selection out of range keeps the sprite shown so far. When the sprite does change, the stroke
// is ended before index_ moves, or the rest of the drag would paint into the new sprite. A change
// that leaves the selection alone does not interrupt a drag.
void TSpriteEditor::Reload() {
    const int selected = level.ribbonSet.spriteSet.selected;
    if (selected >= 0 && selected < SpriteSet::kCount && selected != index_) {
        EndStroke();
        index_ = selected;
    }
    // Qt shows a modified mark in place of [*] while the window is flagged as modified, and
    // nothing otherwise.
    setWindowTitle(tr("Редактор спрайта — %1[*]").arg(index_));
    Redraw();
}

void TSpriteEditor::Redraw() {
    const spritetools::Rows rows = Rows();
    TCanvas& c = pixels_.Canvas();
    // The whole view is filled with the grid colour first; the cells painted over it leave the
    // lines showing between them.
    c.Brush.SetColor(kGridColour);
    c.FillRect(TRect{0, 0, kGrid, kGrid});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            c.Brush.SetColor(spritetools::Pixel(rows, x, y) ? clBlack : clWhite);
            // Starting one pixel in spares the grid line: cell 1 begins at 25, while the line at
            // 24 stays.
            c.FillRect(TRect{x * kZoom + 1, y * kZoom + 1, (x + 1) * kZoom, (y + 1) * kZoom});
        }

    const std::uint8_t attr = PreviewAttribute();
    const TColor ink = attribute::InkColor(attr);
    const TColor paper = attribute::PaperColor(attr);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const TColor colour = spritetools::Pixel(rows, x / 3, y / 3) ? ink : paper;
            preview3_.ScanLine(y)[x] = colour;
            // One pixel of each 3x3 square goes to the real-size preview: (3, 6) here becomes (1,
            // 2) there.
            if (x % 3 == 0 && y % 3 == 0) preview1_.ScanLine(y / 3)[x / 3] = colour;
        }
    PixelView->update();
    Preview1->update();
    Preview3->update();
}

// Callers hold an open Edit around this call and finish it only on true, so a change that alters
// nothing is not marked as done.
bool TSpriteEditor::Store(const spritetools::Rows& rows) {
    if (rows == Rows()) return false;
    SpriteSet& set = level.ribbonSet.spriteSet;
    set.sprites[std::size_t(index_)].rows = rows;
    // The sheet's cell and every ribbon, block and level cell that shows the
    // sprite; nothing else is drawn, so a stroke costs what it changes.
    level.SpriteChanged(std::uint8_t(index_));
    RepaintPictures();
    return true;
}

// A tool that leaves the rows as they are, such as flipping a symmetrical sprite, returns before
// Done.
void TSpriteEditor::ApplyTool(spritetools::Rows (*tool)(const spritetools::Rows&)) {
    EndStroke();
    Edit edit(part::kSprites);
    if (!Store(tool(Rows()))) return;
    edit.Done();
}

// The same steps as ApplyTool, kept apart because a plain function pointer cannot carry the
// offsets. Positive dx is right and positive dy is down.
void TSpriteEditor::ApplyShift(int dx, int dy) {
    EndStroke();
    Edit edit(part::kSprites);
    if (!Store(spritetools::Shifted(Rows(), dx, dy))) return;
    edit.Done();
}

// The document's history holds the steps, so Ctrl+Z here also takes back
// edits made in the other windows, in the order they were made.
bool TSpriteEditor::Undo() {
    // A stroke still being drawn becomes a step of its own first, so it is the one taken back.
    EndStroke();
    return UndoEdit();
}

bool TSpriteEditor::Redo() {
    EndStroke();
    return RedoEdit();
}

void TSpriteEditor::Clear() {
    // The lambda captures nothing, which lets it convert to the plain function pointer ApplyTool
    // takes.
    ApplyTool([](const spritetools::Rows&) { return spritetools::Rows{}; });
}
void TSpriteEditor::Invert() { ApplyTool(&spritetools::Inverted); }
void TSpriteEditor::FlipHorizontally() { ApplyTool(&spritetools::FlippedHorizontally); }
void TSpriteEditor::FlipVertically() { ApplyTool(&spritetools::FlippedVertically); }
void TSpriteEditor::Rotate() { ApplyTool(&spritetools::RotatedClockwise); }
void TSpriteEditor::ShiftLeft() { ApplyShift(-1, 0); }
void TSpriteEditor::ShiftRight() { ApplyShift(1, 0); }
void TSpriteEditor::ShiftUp() { ApplyShift(0, -1); }
void TSpriteEditor::ShiftDown() { ApplyShift(0, 1); }

void TSpriteEditor::StrokeTo(QPoint pos) {
    // Integer division rounds towards zero, so -5 / 24 would give 0 and paint column 0 from
    // outside the view; negative positions are therefore mapped to -1.
    const QPoint cell(pos.x() >= 0 ? pos.x() / kZoom : -1, pos.y() >= 0 ? pos.y() / kZoom : -1);
    // Every cell on the way from the last one, so a fast drag leaves no gaps.
    QPoint from = lastCell_.x() < 0 ? cell : lastCell_;
    lastCell_ = cell;
    spritetools::Rows rows = Rows();
    // Bresenham's line: err decides whether the next step moves in x, in y or both. From (1, 1) to
    // (4, 2), dx = 3, dy = -1 and err starts at 2; the cells painted are (1, 1), (2, 1), (3, 2)
    // and (4, 2).
    const int dx = std::abs(cell.x() - from.x()), sx = from.x() < cell.x() ? 1 : -1;
    const int dy = -std::abs(cell.y() - from.y()), sy = from.y() < cell.y() ? 1 : -1;
    int err = dx + dy;
    while (true) {
        // The mouse may be dragged outside the sprite: those cells are walked through but not
        // painted.
        if (from.x() >= 0 && from.x() < 8 && from.y() >= 0 && from.y() < 8)
            rows = spritetools::WithPixel(rows, from.x(), from.y(), strokeInk_);
        // Tested after painting, so a click without movement still paints its one cell.
        if (from == cell) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, from.rx() += sx;
        if (e2 <= dx) err += dx, from.ry() += sy;
    }
    // Only ever set during a stroke: one changed cell is enough, even if later moves change
    // nothing.
    if (Store(rows)) strokeChanged_ = true;
}

// Does nothing when no stroke is open, so it can be called freely. Done has to come before the
// reset that destroys the Edit.
void TSpriteEditor::EndStroke() {
    if (!stroke_) return;
    if (strokeChanged_) stroke_->Done();
    stroke_.reset();
}

bool TSpriteEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PixelView && event->type() == QEvent::MouseButtonRelease) EndStroke();
    // The event is passed on, so the view still handles its own release.
    return QWidget::eventFilter(watched, event);
}

void TSpriteEditor::Copy() {
    const spritetools::Rows rows = Rows();
    QImage image(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.setPixel(x, y, spritetools::Pixel(rows, x, y) ? 0xFF000000u : 0xFFFFFFFFu);
    // Two forms go out together: a black and white image for other programs, and a DEFB line that
    // Paste can read back. The clipboard takes ownership of the object.
    auto* mime = new QMimeData;
    mime->setImageData(image);
    mime->setText(QString::fromStdString(spritetools::DefbLine(rows, index_)));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void TSpriteEditor::Paste() {
    EndStroke();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime) return;
    // Text is tried before the image, so a sprite copied here returns through its DEFB line. The
    // first line that parses is used, even when it equals the present sprite; text without such a
    // line falls through to the image.
    if (mime->hasText()) {
        for (const QString& line : mime->text().split(u'\n')) {
            if (const auto rows = spritetools::ParseDefbLine(line.toStdString())) {
                Edit edit(part::kSprites);
                if (Store(*rows)) edit.Done();
                return;
            }
        }
    }
    if (mime->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        // The picture loader takes the bytes of a picture file, so the clipboard image is first
        // written as PNG in memory.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        TBitmap picture;
        if (image.isNull() || !image.save(&buffer, "PNG") ||
            !LoadPictureFromData(std::string_view(png.constData(), std::size_t(png.size())), picture))
            return ShowFailure(this, Status::Fail(VT_TEXT("TSpriteEditor", "Картинку из буфера обмена не удалось прочитать")));
        // The same 8x8 reduction as a picture loaded from a file.
        Edit edit(part::kSprites);
        const spritetools::Rows before = Rows();
        Sprite& sprite = CurrentSprite(index_);
        if (const Status s = sprite.LoadFromPicture(picture); !s) return ShowFailure(this, s);
        const spritetools::Rows after = sprite.rows;
        // LoadFromPicture has written straight into the document's sprite. The old rows are put
        // back so that Store sees a difference and updates everything that shows the sprite.
        sprite.rows = before;
        if (Store(after)) edit.Done();
        return;
    }
    ShowFailure(this, Status::Fail(
        VT_TEXT("TSpriteEditor", "В буфере обмена нет спрайта: нужна картинка или строка DEFB из восьми чисел")));
}

void OpenSpriteEditor() {
    if (!SpriteEditor) {
        SpriteEditor = new TSpriteEditor;
        // Done once per window, at its creation; later calls only show the existing one.
        AttachToHistory(SpriteEditor, part::kSprites);
    }
    SpriteEditor->Reload();
    SpriteEditor->show();
    SpriteEditor->raise();
    SpriteEditor->activateWindow();
}

void DestroySpriteEditor() {
    // The window has no parent to delete it. Clearing the pointer lets OpenSpriteEditor create a
    // new one.
    delete SpriteEditor;
    SpriteEditor = nullptr;
}
