/*
 * Shows the document's game sprites and lets the user edit them: a list of sprites, a magnified
 * frame to draw on, a strip of frames and a running preview. The sprites and the cursor belong to
 * the document, reached through `level`; a change goes through a GameSpriteEdit, whose notice
 * comes back as Reload, and Reload refills the controls. The pen is the exception: a stroke is
 * drawn on a copy of the frame and reaches the document as one history step in EndStroke. Commands
 * that change the list therefore give a held stroke first, and since each change puts a new list
 * in place, pointers into the old one must be read again. While filling_ is set, signals from the
 * controls are the code's own doing and are ignored.
 */
#include "ui/GameSpriteWindow.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHideEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "model/Attribute.h"
#include "model/GameSpriteCut.h"
#include "model/GameSpriteExport.h"
#include "model/GameSpriteFrames.h"
#include "platform/FileIO.h"
#include "platform/Picture.h"
#include "ui/BitmapView.h"
#include "ui/CodeFileName.h"
#include "ui/Dialogs.h"
#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/Edit.h"
#include "ui/FileDialogs.h"
#include "ui/FileNames.h"
#include "ui/FormLook.h"
#include "ui/GameSpriteDialogs.h"
#include "ui/GameSpriteDocument.h"
#include "ui/MapWindow.h"
#include "ui/WindowPlaces.h"

namespace {

// The single window: null until OpenGameSpriteWindow makes it, and null again after
// DestroyGameSpriteWindow.
GameSpriteWindow* window = nullptr;
// When set, these two stand in for running the dialogs: the function gets the dialog, may fill its
// controls, and its result counts as accepted or not. Left empty, the dialog is shown to the user.
std::function<bool(GameSpriteCutDialog&)> cutAnswer;
std::function<bool(GameSpriteCodeDialog&)> codeAnswer;

constexpr int kViewSide = 384;  // the pixel view's room, in screen pixels
constexpr TColor kGridLine = MakeColor(170, 170, 170);
constexpr TColor kInk = MakeColor(0, 0, 0);
constexpr TColor kPaper = MakeColor(255, 255, 255);
constexpr TColor kHidden = MakeColor(255, 205, 205);      // no ink, the mask hides the background
constexpr TColor kHiddenStrong = MakeColor(240, 130, 130);  // the same while the mask is drawn
constexpr TColor kInkShowing = MakeColor(150, 0, 0);      // ink where the mask lets the background through
constexpr TColor kOnion = MakeColor(175, 185, 220);       // the previous frame's ink

// The position is the ink number 0–7: the combo box is filled in this order, SetInk takes its
// index as the ink, and Reload selects by `ink & 7`. Reordering the names would change which
// colour gets stored.
const char* const kColourNames[8] = {
    QT_TRANSLATE_NOOP("GameSpriteWindow", "Чёрный"),  QT_TRANSLATE_NOOP("GameSpriteWindow", "Синий"),
    QT_TRANSLATE_NOOP("GameSpriteWindow", "Красный"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Пурпурный"),
    QT_TRANSLATE_NOOP("GameSpriteWindow", "Зелёный"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Голубой"),
    QT_TRANSLATE_NOOP("GameSpriteWindow", "Жёлтый"),  QT_TRANSLATE_NOOP("GameSpriteWindow", "Белый")};

// Translates at run time the strings that QT_TRANSLATE_NOOP only marks. The context must stay the
// same as in those marks, or the lookup finds nothing and the source text is shown.
QString T(const char* text) { return QCoreApplication::translate("GameSpriteWindow", text); }

// Frame `f` twice its size (at most 64 pixels a side) on black, in the sprite's ink.
QIcon FrameIcon(const GameSprite& s, int f) {
    // The largest whole scale that fits 64 pixels: 16 × 16 gives 4 and a 64 × 64 icon, 24 × 16
    // gives 64 / 24 = 2 and a 48 × 32 one, and a side of 64 gives 1.
    const int scale = std::max(1, 64 / std::max(s.width, s.height));
    QImage image(s.width * scale, s.height * scale, QImage::Format_RGB32);
    const QRgb ink = attribute::InkColor(s.Attribute() | 0) | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int sx = x / scale, sy = y / scale;
            // Ink wins over the mask. Without ink, grey marks pixels where the background would
            // show and black those where the mask hides it.
            image.setPixel(x, y, s.Ink(f, sx, sy) ? ink : s.Clear(f, sx, sy) ? 0xFF505050u : 0xFF000000u);
        }
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

// Builds the controls, connects them, and only then restores the saved size and starts to follow
// the document. Reload touches almost every control made here, so it has to come last.
GameSpriteWindow::GameSpriteWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    SetFormLook(this);
    setWindowTitle(tr("Игровые спрайты") + QStringLiteral("[*]"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 600);

    // Makes a button whose click and shortcut run the same action, and adds the key to the
    // tooltip. An empty key gives a button without a shortcut. The caller places the returned
    // button in a layout; the window already owns it as its parent.
    const auto button = [this](const char* text, const char* help, const QKeySequence& key, auto action) {
        auto* b = new QPushButton(T(text), this);
        // A click on a button leaves the keyboard focus where it was, so drawing and the
        // single-key shortcuts go on undisturbed.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 2 * kButtonTextMargin + 4);
        b->setToolTip(T(help) + (key.isEmpty() ? QString() : QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QStringLiteral(")")));
        connect(b, &QPushButton::clicked, this, action);
        if (!key.isEmpty()) AddShortcut(this, key, action);
        return b;
    };

    // The sprites.
    SpriteList = new QListWidget(this);
    SpriteList->setFixedWidth(200);
    // The lists take clicks only: the keys stay the window's (arrows shift the frame).
    SpriteList->setFocusPolicy(Qt::NoFocus);
    SpriteList->setToolTip(tr("Игровые спрайты документа, в порядке экспорта"));
    // FillSpriteList also sets the current row, which emits this signal. Without the test,
    // SelectSprite would call Reload, which fills the list again in the middle of the first
    // filling.
    connect(SpriteList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_) SelectSprite(row);
    });
    AddButton = button(QT_TRANSLATE_NOOP("GameSpriteWindow", "Добавить"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Новый игровой спрайт 16 × 16 после текущего"),
                       QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { AddSprite(); });
    DeleteButton = button(QT_TRANSLATE_NOOP("GameSpriteWindow", "Удалить"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Удалить текущий игровой спрайт"),
                          QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { DeleteSprite(); });
    RenameButton = button(QT_TRANSLATE_NOOP("GameSpriteWindow", "Имя…"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Переименовать текущий игровой спрайт"),
                          QKeySequence(Qt::Key_F2), [this] { RenameSprite(); });
    WidthBox = new QSpinBox(this);
    WidthBox->setRange(8, GameSprite::kMaxWidth);
    WidthBox->setSingleStep(8);
    WidthBox->setToolTip(tr("Ширина в точках: 8, 16, … 64"));
    HeightBox = new QSpinBox(this);
    HeightBox->setRange(1, GameSprite::kMaxHeight);
    HeightBox->setToolTip(tr("Высота в строках: 1–64"));
    // Typed sizes count when confirmed (Enter or leaving the box), the
    // arrows' at once.
    WidthBox->setKeyboardTracking(false);
    HeightBox->setKeyboardTracking(false);
    const auto sizeChanged = [this] {
        if (filling_) return;
        // A typed width is rounded to the nearest multiple of 8, halves going up: 19 gives 23 / 8
        // * 8 = 16, and 20 gives 24 / 8 * 8 = 24. The clamp then keeps it between 8 and the widest
        // sprite.
        const int w = std::clamp((WidthBox->value() + 4) / 8 * 8, 8, GameSprite::kMaxWidth);
        Resize(w, HeightBox->value());
    };
    connect(WidthBox, &QSpinBox::valueChanged, this, sizeChanged);
    connect(HeightBox, &QSpinBox::valueChanged, this, sizeChanged);
    InkBox = new QComboBox(this);
    for (const char* name : kColourNames) InkBox->addItem(T(name));
    InkBox->setToolTip(tr("Чернила, которыми спрайт рисуется"));
    BrightBox = new QCheckBox(QStringLiteral("Bright"), this);
    // `activated` and, below, `clicked` come only from the user, not from setCurrentIndex or
    // setChecked, so these two handlers need no filling_ test.
    connect(InkBox, &QComboBox::activated, this, [this](int ink) { SetInk(ink, BrightBox->isChecked()); });
    connect(BrightBox, &QCheckBox::clicked, this, [this](bool on) { SetInk(InkBox->currentIndex(), on); });

    auto* left = new QVBoxLayout;
    left->addWidget(SpriteList, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(AddButton);
    listButtons->addWidget(DeleteButton);
    listButtons->addWidget(RenameButton);
    left->addLayout(listButtons);
    auto* sizes = new QGridLayout;
    sizes->addWidget(new QLabel(tr("Ширина"), this), 0, 0);
    sizes->addWidget(WidthBox, 0, 1);
    sizes->addWidget(new QLabel(tr("Высота"), this), 1, 0);
    sizes->addWidget(HeightBox, 1, 1);
    sizes->addWidget(new QLabel(tr("Чернила"), this), 2, 0);
    sizes->addWidget(InkBox, 2, 1);
    sizes->addWidget(BrightBox, 3, 1);
    left->addLayout(sizes);
    left->addWidget(button(QT_TRANSLATE_NOOP("GameSpriteWindow", "Нарезать из картинки…"),
                           QT_TRANSLATE_NOOP("GameSpriteWindow", "Новый спрайт из кадров картинки, нарезанной сеткой"),
                           QKeySequence(Qt::CTRL | Qt::Key_I), [this] { CutFromPicture(); }));
    left->addWidget(button(QT_TRANSLATE_NOOP("GameSpriteWindow", "Сохранить код…"),
                           QT_TRANSLATE_NOOP("GameSpriteWindow", "Байты всех игровых спрайтов в выбранном порядке, как vantorel-cli export gamesprites"),
                           QKeySequence(Qt::CTRL | Qt::Key_E), [this] { SaveCode(); }));
    left->addWidget(button(QT_TRANSLATE_NOOP("GameSpriteWindow", "Показать на карте…"),
                           QT_TRANSLATE_NOOP("GameSpriteWindow", "Показать текущий кадр поверх уровня в окне «Карта», как его нарисует Спектрум"),
                           QKeySequence(Qt::CTRL | Qt::Key_M), [this] { ShowOverMap(); }));

    // The pixel view.
    PixelView = new BitmapView(this);
    PixelView->setBitmap(&pixels_);
    // One pixel more than the room for the cells, for the grid line that closes the last column
    // and row: 16 pixels at zoom 24 take 16 * 24 + 1 = 385.
    PixelView->setFixedSize(kViewSide + 1, kViewSide + 1);
    PixelView->setContextMenuPolicy(Qt::PreventContextMenu);
    PixelView->setFocusPolicy(Qt::StrongFocus);
    // The end of a stroke is taken from the view's mouse release event, which eventFilter catches.
    PixelView->installEventFilter(this);
    PixelView->setToolTip(tr("Левая кнопка: чернила, правая: без чернил; с «Маской» — левая закрывает фон, правая открывает"));
    connect(PixelView, &BitmapView::mousePressed, this, [this](QPoint at, Qt::MouseButton b) { PixelPress(at, b); });
    connect(PixelView, &BitmapView::mouseMoved, this, [this](QPoint at) { PixelMove(at); });

    // The frame strip and its tools.
    FrameStrip = new QListWidget(this);
    FrameStrip->setViewMode(QListView::IconMode);
    FrameStrip->setFlow(QListView::LeftToRight);
    FrameStrip->setWrapping(false);
    FrameStrip->setMovement(QListView::Static);
    FrameStrip->setIconSize(QSize(64, 64));
    FrameStrip->setFixedHeight(110);
    FrameStrip->setFocusPolicy(Qt::NoFocus);
    FrameStrip->setToolTip(tr("Кадры спрайта: щелчок выбирает кадр (, и . — соседний)"));
    connect(FrameStrip, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_ && row >= 0) SelectFrame(row);
    });
    // The neighbour is asked for without looking at the ends; SelectFrame clamps the number, so a
    // comma on frame 0 stays on frame 0.
    AddShortcut(this, Qt::Key_Comma, [this] { SelectFrame(CurrentFrame() - 1); });
    AddShortcut(this, Qt::Key_Period, [this] { SelectFrame(CurrentFrame() + 1); });
    auto* frameTools = new QGridLayout;
    // One entry is one button with its key, laid out in this order. `run` takes either a method of
    // the window without arguments or a lambda that supplies them, as the moves and shifts do.
    const struct {
        const char* text;
        const char* help;
        QKeySequence key;
        std::function<void(GameSpriteWindow*)> run;
    } tools[] = {
        {QT_TRANSLATE_NOOP("GameSpriteWindow", "Копия кадра"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Копия текущего кадра после него"), QKeySequence(Qt::CTRL | Qt::Key_D), &GameSpriteWindow::DuplicateFrame},
        {QT_TRANSLATE_NOOP("GameSpriteWindow", "Новый кадр"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Пустой кадр после текущего"), QKeySequence(Qt::Key_Insert), &GameSpriteWindow::InsertFrame},
        {QT_TRANSLATE_NOOP("GameSpriteWindow", "Удалить кадр"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Удалить текущий кадр"), QKeySequence(Qt::Key_Delete), &GameSpriteWindow::DeleteFrame},
        {QT_TRANSLATE_NOOP("GameSpriteWindow", "◀ Кадр"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Переставить кадр влево"), QKeySequence(Qt::CTRL | Qt::Key_Left), [](GameSpriteWindow* w) { w->MoveFrame(-1); }},
        {QT_TRANSLATE_NOOP("GameSpriteWindow", "Кадр ▶"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Переставить кадр вправо"), QKeySequence(Qt::CTRL | Qt::Key_Right), [](GameSpriteWindow* w) { w->MoveFrame(1); }},
        {QT_TRANSLATE_NOOP("GameSpriteWindow", "Отразить ↔"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Отразить кадр слева направо"), QKeySequence(Qt::Key_H), &GameSpriteWindow::Mirror},
        {QT_TRANSLATE_NOOP("GameSpriteWindow", "Отразить ↕"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Отразить кадр сверху вниз"), QKeySequence(Qt::Key_V), &GameSpriteWindow::Flip},
        {QT_TRANSLATE_NOOP("GameSpriteWindow", "Повернуть"), QT_TRANSLATE_NOOP("GameSpriteWindow", "Повернуть квадратный кадр на 90° по часовой стрелке"), QKeySequence(Qt::Key_R), &GameSpriteWindow::Rotate},
        {"←", QT_TRANSLATE_NOOP("GameSpriteWindow", "Сдвинуть кадр влево на точку"), QKeySequence(Qt::Key_Left), [](GameSpriteWindow* w) { w->Roll(-1, 0); }},
        {"↑", QT_TRANSLATE_NOOP("GameSpriteWindow", "Сдвинуть кадр вверх на точку"), QKeySequence(Qt::Key_Up), [](GameSpriteWindow* w) { w->Roll(0, -1); }},
        {"↓", QT_TRANSLATE_NOOP("GameSpriteWindow", "Сдвинуть кадр вниз на точку"), QKeySequence(Qt::Key_Down), [](GameSpriteWindow* w) { w->Roll(0, 1); }},
        {"→", QT_TRANSLATE_NOOP("GameSpriteWindow", "Сдвинуть кадр вправо на точку"), QKeySequence(Qt::Key_Right), [](GameSpriteWindow* w) { w->Roll(1, 0); }},
    };
    int n = 0;
    for (const auto& t : tools) {
        // Copied into the closure because `tools` is local to the constructor, while the button
        // and its shortcut call the action long after it has returned.
        const auto run = t.run;
        // Six buttons a row: the entry with n = 6 starts the second row, at 6 / 6 = 1 and 6 % 6 =
        // 0.
        frameTools->addWidget(button(t.text, t.help, t.key, [this, run] { run(this); }), n / 6, n % 6);
        ++n;
    }

    MaskBox = new QCheckBox(tr("Маска"), this);
    MaskBox->setToolTip(tr("Рисовать маску: закрашенное розовым закрывает фон (M)"));
    connect(MaskBox, &QCheckBox::toggled, this, [this] { Redraw(); });
    AddShortcut(this, Qt::Key_M, [this] { MaskBox->toggle(); });
    OnionBox = new QCheckBox(tr("Калька"), this);
    OnionBox->setToolTip(tr("Показывать под кадром чернила предыдущего кадра (O)"));
    connect(OnionBox, &QCheckBox::toggled, this, [this] { Redraw(); });
    AddShortcut(this, Qt::Key_O, [this] { OnionBox->toggle(); });
    AutoMaskButton = button(QT_TRANSLATE_NOOP("GameSpriteWindow", "Автомаска"),
                            QT_TRANSLATE_NOOP("GameSpriteWindow", "Маска по контуру: фон виден всюду вне фигуры, кроме точки вокруг чернил"),
                            QKeySequence(Qt::Key_A), [this] { AutoMask(); });

    // The animation preview.
    PreviewView = new BitmapView(this);
    PreviewView->setFixedSize(2 * GameSprite::kMaxWidth + 16, 2 * GameSprite::kMaxHeight + 16);
    PreviewView->setBitmap(&preview_);
    PreviewView->setToolTip(tr("Кадры по очереди над узором фона, как их нарисует Спектрум"));
    RateBox = new QSpinBox(this);
    RateBox->setRange(1, 50);
    // The spin box clamps whatever the settings hold to its 1–50 range, so the division by the
    // rate in `timing` cannot meet a zero. The range has to be set before the value for that.
    RateBox->setValue(QSettings().value(QStringLiteral("gamesprites/rate"), 8).toInt());
    RateBox->setSuffix(tr(" кадр./с"));
    RateBox->setToolTip(tr("Скорость просмотра, кадров в секунду"));
    PlayBox = new QCheckBox(tr("Играть"), this);
    PlayBox->setToolTip(tr("Проигрывать кадры по кругу (P)"));
    PreviewTimer = new QTimer(this);
    connect(PreviewTimer, &QTimer::timeout, this, [this] { StepPreview(); });
    // Brings the timer in line with the two boxes: 8 frames a second give 1000 / 8 = 125 ms, 50
    // give 20 ms. The timer is started only with the box checked and the window visible, so the
    // call during construction just sets the interval.
    const auto timing = [this] {
        PreviewTimer->setInterval(1000 / RateBox->value());
        if (PlayBox->isChecked() && isVisible())
            PreviewTimer->start();
        else
            PreviewTimer->stop();
    };
    connect(RateBox, &QSpinBox::valueChanged, this, timing);
    connect(PlayBox, &QCheckBox::toggled, this, timing);
    AddShortcut(this, Qt::Key_P, [this] { PlayBox->toggle(); });
    timing();

    StatusLabel = new QLabel(this);

    auto* right = new QVBoxLayout;
    right->addWidget(PreviewView);
    right->addWidget(RateBox);
    right->addWidget(PlayBox);
    right->addSpacing(12);
    right->addWidget(MaskBox);
    right->addWidget(AutoMaskButton);
    right->addWidget(OnionBox);
    right->addStretch(1);

    auto* middle = new QVBoxLayout;
    middle->addWidget(PixelView, 0, Qt::AlignLeft | Qt::AlignTop);
    middle->addWidget(FrameStrip);
    middle->addLayout(frameTools);
    middle->addWidget(StatusLabel);

    auto* all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(middle, 1);
    all->addLayout(right);

    QSettings settings;
    // With nothing saved yet the size is invalid, and the default set at the top stays.
    const QSize size = settings.value(QStringLiteral("gamesprites/size")).toSize();
    if (size.isValid()) resize(size);
    KeepWindowPlace(this, QStringLiteral("gamesprites"));
    // From here on any change of the sprites, undo and redo included, ends in Reload. The call
    // after it is for the first filling, which no change announces.
    FollowGameSprites(this, [this] { Reload(); });
    Reload();
}

GameSpriteWindow::~GameSpriteWindow() = default;

// A stroke held while the window goes away is given to the document rather than left pending, and
// the preview stops ticking unseen. The size and the rate are saved here, so they are kept each
// time the window is hidden.
void GameSpriteWindow::hideEvent(QHideEvent* event) {
    EndStroke();
    PreviewTimer->stop();
    QSettings settings;
    settings.setValue(QStringLiteral("gamesprites/size"), size());
    settings.setValue(QStringLiteral("gamesprites/rate"), RateBox->value());
    QWidget::hideEvent(event);
}

// The sprite under the document's cursor, or null when the list is empty. The pointer leads into
// the present list and goes stale with the next change, so callers ask again after one.
const GameSprite* GameSpriteWindow::Current() const {
    const auto& sprites = DocumentGameSprites().sprites;
    const std::size_t at = level.CurrentGameSprite();
    return at < sprites.size() ? &sprites[at] : nullptr;
}

// -1 stands for an empty list. It suits both uses: setCurrentRow(-1) selects nothing, and
// `CurrentSprite() + 1` as the place for a new sprite gives 0.
int GameSpriteWindow::CurrentSprite() const {
    return DocumentGameSprites().sprites.empty() ? -1 : int(level.CurrentGameSprite());
}

int GameSpriteWindow::CurrentFrame() const { return int(level.CurrentFrame()); }

// Moves the document's cursor to the nearest existing sprite and its first frame. With an empty
// list the cursor is left alone, but the window is still refreshed, which is what DeleteSprite
// needs after the last sprite goes.
void GameSpriteWindow::SelectSprite(int sprite) {
    EndStroke();
    const int count = int(DocumentGameSprites().sprites.size());
    if (count > 0) level.SelectGameSprite(std::uint32_t(std::clamp(sprite, 0, count - 1)), 0);
    previewFrame_ = 0;
    Reload();
    // Only the cursor moved, so no part of the document is named as changed; this window has
    // already been refreshed by the Reload above.
    AnnounceChange(0);
}

void GameSpriteWindow::SelectFrame(int frame) {
    const GameSprite* s = Current();
    if (!s) return;
    EndStroke();
    level.SelectGameSprite(level.CurrentGameSprite(), std::uint32_t(std::clamp(frame, 0, int(s->frames.size()) - 1)));
    Reload();
    AnnounceChange(0);
}

// Brings the whole window in line with the document, and can be called at any time: it changes
// nothing in the sprites. It also serves to throw away what the controls or the pixel view show
// after a refused change.
void GameSpriteWindow::Reload() {
    // The door keeps the cursor inside the list through every change.
    const GameSprite* s = Current();
    // Frames may have gone since the last tick, by an undo for example: preview frame 5 of a
    // sprite that now has 3 becomes 5 % 3 = 2. This relies on a sprite having at least one frame.
    if (s) previewFrame_ %= int(s->frames.size());
    // Whole screen pixels per sprite pixel, by the longer side: 16 gives 384 / 16 = 24, 64 gives
    // 6, and 8 would give 48 but is held to 32.
    zoom_ = s ? std::clamp(kViewSide / std::max(s->width, s->height), 4, 32) : 16;
    FillSpriteList();
    FillFrameStrip();
    // Set only after the two fills above, because each of them clears it at its end. Without it
    // setValue would emit valueChanged and call Resize with one box new and the other still old.
    filling_ = true;
    // Without a sprite these have nothing to act on. Their shortcuts are separate from the buttons
    // and still fire, so the methods test Current() themselves.
    for (QWidget* w : std::initializer_list<QWidget*>{WidthBox, HeightBox, InkBox, BrightBox, DeleteButton, RenameButton,
                                                      FrameStrip, AutoMaskButton})
        w->setEnabled(s != nullptr);
    if (s) {
        WidthBox->setValue(s->width);
        HeightBox->setValue(s->height);
        InkBox->setCurrentIndex(s->ink & 7);
        BrightBox->setChecked(s->bright);
    }
    filling_ = false;
    Redraw();
    DrawPreview();
}

void GameSpriteWindow::FillSpriteList() {
    filling_ = true;
    const auto& sprites = DocumentGameSprites().sprites;
    // Entries are rewritten only where they changed: a stroke redraws no list.
    while (SpriteList->count() > int(sprites.size())) delete SpriteList->takeItem(SpriteList->count() - 1);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const GameSprite& s = sprites[i];
        const QString text = tr("%1 — %2 × %3, кадров: %4")
                                 .arg(QString::fromStdString(s.name))
                                 .arg(s.width)
                                 .arg(s.height)
                                 .arg(s.frames.size());
        // Rows missing at the end are added and the others compared by their text, so after a
        // sprite is inserted in the middle the rows from there on are renamed in place.
        if (int(i) >= SpriteList->count())
            SpriteList->addItem(text);
        else if (SpriteList->item(int(i))->text() != text)
            SpriteList->item(int(i))->setText(text);
    }
    SpriteList->setCurrentRow(CurrentSprite());
    filling_ = false;
}

// Redraws only the icons that are out of date. iconFrames_ holds a copy of the frame each icon was
// drawn from, in step with the strip's items; a frame that differs from its copy gets a new icon.
// After an insertion in the middle, the frames behind it have moved by one, so their icons are
// compared with new neighbours and redrawn where they differ.
void GameSpriteWindow::FillFrameStrip() {
    filling_ = true;
    const GameSprite* s = Current();
    const int count = s ? int(s->frames.size()) : 0;
    // A new sprite, size or ink draws every icon; otherwise only the frames that changed.
    const bool all = !s || s->width != iconWidth_ || s->height != iconHeight_ || s->Attribute() != iconAttribute_ ||
                     CurrentSprite() != iconSprite_;
    if (all) {
        FrameStrip->clear();
        iconFrames_.clear();
    }
    while (FrameStrip->count() > count) delete FrameStrip->takeItem(FrameStrip->count() - 1);
    // Drops the copies whose items were just removed. The loop below indexes iconFrames_ by the
    // strip's rows, so the two must have the same length, and an added item gets its copy at once.
    iconFrames_.resize(std::size_t(FrameStrip->count()));
    for (int f = 0; f < count; ++f) {
        const GameSpriteFrame& frame = s->frames[std::size_t(f)];
        if (f >= FrameStrip->count()) {
            FrameStrip->addItem(new QListWidgetItem(FrameIcon(*s, f), QString::number(f)));
            iconFrames_.push_back(frame);
        } else if (!(iconFrames_[std::size_t(f)] == frame)) {
            FrameStrip->item(f)->setIcon(FrameIcon(*s, f));
            iconFrames_[std::size_t(f)] = frame;
        }
    }
    if (s) {
        iconWidth_ = s->width;
        iconHeight_ = s->height;
        iconAttribute_ = s->Attribute();
        FrameStrip->setCurrentRow(CurrentFrame());
    }
    // Set even without a sprite, as -1, so that the next sprite to appear counts as a different
    // one and draws all its icons.
    iconSprite_ = CurrentSprite();
    filling_ = false;
}

// The middle of the pixel's cell, the reverse of the division in StrokeTo: at zoom 24 pixel (1, 0)
// is at (36, 12), and 36 / 24 is 1 again.
QPoint GameSpriteWindow::PixelPoint(int x, int y) const { return QPoint(x * zoom_ + zoom_ / 2, y * zoom_ + zoom_ / 2); }

// Paints the magnified frame into pixels_ and refreshes the view. The frame comes from ShownFrame,
// so a stroke is visible while it is drawn, before the document has it.
void GameSpriteWindow::Redraw() {
    const GameSprite* s = Current();
    if (!s) {
        pixels_.SetSize(1, 1);
        pixels_.ScanLine(0)[0] = kGridLine;
        PixelView->update();
        StatusLabel->setText(tr("Игровых спрайтов нет: «Добавить» или «Нарезать из картинки…»"));
        return;
    }
    const bool mask = MaskBox->isChecked();
    const int f = CurrentFrame();
    const bool onion = OnionBox->isChecked() && f > 0;
    const GameSpriteFrame& shown = ShownFrame(*s, f);
    const int columns = s->Columns();
    // Reads one bit of a plane stored in rows of `columns` bytes, the leftmost pixel in the
    // highest bit. With 2 columns, pixel (10, 3) is in byte 3 * 2 + 10 / 8 = 7, shifted right by 7
    // - 10 % 8 = 5.
    const auto bit = [columns](const std::vector<std::uint8_t>& plane, int x, int y) {
        return ((plane[std::size_t(y * columns + x / 8)] >> (7 - x % 8)) & 1) != 0;
    };
    pixels_.SetSize(s->width * zoom_ + 1, s->height * zoom_ + 1);
    TCanvas& c = pixels_.Canvas();
    c.Brush.SetColor(kGridLine);
    // The whole bitmap is filled with the grid's colour first; the lines are what the cells leave
    // uncovered.
    c.FillRect(TRect{0, 0, pixels_.Width(), pixels_.Height()});
    for (int y = 0; y < s->height; ++y)
        for (int x = 0; x < s->width; ++x) {
            const bool ink = bit(shown.pixels, x, y), shows = bit(shown.mask, x, y);
            // A set mask bit means the background shows. Ink is black, or dark red when the mask
            // is being drawn and lets the background through under it; without ink, white is an
            // open pixel and pink a hidden one, stronger while the mask is drawn.
            TColor colour = ink ? (mask && shows ? kInkShowing : kInk) : shows ? kPaper : mask ? kHiddenStrong : kHidden;
            // The previous frame covers only pixels without ink, so it never hides the drawing,
            // though it does cover the mask's colours there.
            if (!ink && onion && s->Ink(f - 1, x, y)) colour = kOnion;
            c.Brush.SetColor(colour);
            // One screen pixel is left free at the left and top of each cell for the grid: at zoom
            // 24 the cell of column 1 fills 25 to 47, between the lines at 24 and 48.
            c.FillRect(TRect{x * zoom_ + 1, y * zoom_ + 1, (x + 1) * zoom_, (y + 1) * zoom_});
        }
    PixelView->update();
    StatusLabel->setText(tr("«%1», кадр %2 из %3%4")
                             .arg(QString::fromStdString(s->name))
                             .arg(CurrentFrame())
                             .arg(s->frames.size())
                             .arg(mask ? tr(": рисуется маска") : QString()));
}

// Paints one frame over a striped background, centred at the largest whole scale that leaves a
// margin. In a view 144 pixels wide, a 16 × 16 sprite gets (144 - 8) / 16 = 8 and starts at (144 -
// 128) / 2 = 8. It reads the document's frames, so a held stroke appears here only once it has
// been given. Without a sprite only the stripes are drawn.
void GameSpriteWindow::DrawPreview() {
    const int side = PreviewView->width();
    preview_.SetSize(side, PreviewView->height());
    const GameSprite* s = Current();
    const TColor ink = s ? attribute::InkColor(s->Attribute()) : kPaper;
    const int scale = s ? std::max(1, std::min((side - 8) / s->width, (preview_.Height() - 8) / s->height)) : 1;
    const int left = s ? (side - s->width * scale) / 2 : 0, top = s ? (preview_.Height() - s->height * scale) / 2 : 0;
    for (int y = 0; y < preview_.Height(); ++y)
        for (int x = 0; x < side; ++x) {
            // The background: a pattern of diagonal lines, so the mask shows.
            bool on = (x / scale + y / scale) % 4 == 0;
            bool isInk = false;
            if (s) {
                const int sx = (x - left) / scale, sy = (y - top) / scale;
                // The tests of x and y against the corner are needed because division truncates
                // towards zero: with left 8 and scale 8, x = 5 gives -3 / 8 = 0 and would pass for
                // the sprite's first column.
                if (x >= left && y >= top && sx < s->width && sy < s->height) {
                    // The background survives only where the mask is clear, then the ink is laid
                    // on top, whatever the mask says.
                    on = (on && s->Clear(previewFrame_, sx, sy)) || s->Ink(previewFrame_, sx, sy);
                    isInk = s->Ink(previewFrame_, sx, sy);
                }
            }
            preview_.ScanLine(y)[x] = on ? (isInk || !s ? ink : MakeColor(0, 160, 160)) : MakeColor(0, 0, 0);
        }
    PreviewView->update();
}

// One tick of the timer: goes to the next frame and from the last back to frame 0. The document's
// cursor stays where it is; the preview counts by itself.
void GameSpriteWindow::StepPreview() {
    const GameSprite* s = Current();
    if (!s) return;
    previewFrame_ = (previewFrame_ + 1) % int(s->frames.size());
    DrawPreview();
}

// The common way to change the current sprite as one history step. A held stroke is given first,
// so it becomes a step of its own before this one and `index` is read from the list that results.
// `change` gets the sprite inside the door's copy of the list, not the one Current() points to.
void GameSpriteWindow::ChangeSprite(const std::function<Status(GameSprite&)>& change) {
    EndStroke();
    if (!Current()) return;
    const std::size_t index = std::size_t(CurrentSprite());
    // The door's callback returns nothing, so the operation's own refusal is carried out through
    // this variable. It is looked at first, as it says more exactly why nothing was done; either
    // refusal returns before Done(), and no step is recorded.
    Status refused;
    GameSpriteEdit edit;
    const Status s = edit.Change(
        [&](GameSpriteList& list) { refused = change(list.sprites[index]); }, index);
    if (!refused) return ShowFailure(this, refused);
    if (!s) return ShowFailure(this, s);
    edit.Done();
}

// For operations that make a whole new frame from a sprite and a frame number and cannot refuse.
// The frame is replaced only after `op` has returned, so `op` reads the old one throughout.
void GameSpriteWindow::ChangeFrame(GameSpriteFrame (*op)(const GameSprite&, int)) {
    const int f = CurrentFrame();
    ChangeSprite([&](GameSprite& s) {
        s.frames[std::size_t(f)] = op(s, f);
        return Status::Ok();
    });
}

void GameSpriteWindow::AddSprite() {
    EndStroke();
    const GameSpriteList& list = DocumentGameSprites();
    if (list.sprites.size() >= GameSpriteList::kMaxSprites)
        return ShowFailure(this, Status::Fail(Text(VT_TEXT("GameSpriteWindow", "Игровых спрайтов уже %1: больше не бывает"),
                                                   GameSpriteList::kMaxSprites)));
    // Behind the current sprite: after sprite 2 it is 3, and in an empty list -1 + 1 = 0.
    const int at = CurrentSprite() + 1;
    GameSpriteEdit edit;
    const std::string name = gamesprites::FreeName(list, "sprite");
    if (const Status s = edit.Change([&](GameSpriteList& l) {
            l.sprites.insert(l.sprites.begin() + at, GameSprite::Blank(name, 16, 16, 1));
        });
        !s)
        return ShowFailure(this, s);
    edit.Done();
    // The cursor is moved after the insertion, since SelectSprite clamps to the sprites that
    // exist.
    SelectSprite(at);
}

void GameSpriteWindow::DeleteSprite() {
    EndStroke();
    const GameSprite* s = Current();
    if (!s) return;
    if (!Dialogs().AskYesNo(this, tr("Удалить игровой спрайт «%1» со всеми его кадрами?").arg(QString::fromStdString(s->name))))
        return;
    // Read after the question, so it is the cursor's place at the moment of deletion.
    const std::size_t index = std::size_t(CurrentSprite());
    GameSpriteEdit edit;
    if (const Status st = edit.Change([&](GameSpriteList& l) { l.sprites.erase(l.sprites.begin() + std::ptrdiff_t(index)); }); !st)
        return ShowFailure(this, st);
    edit.Done();
    // The next sprite takes the deleted one's place, and after the last one the cursor steps back:
    // deleting 2 of 0–2 leaves two sprites, 2 >= 2 holds and 1 is chosen, while deleting 1 keeps
    // 1.
    SelectSprite(int(index) - (int(index) >= int(DocumentGameSprites().sprites.size()) ? 1 : 0));
}

// Spaces around the name are cut off, and an empty or unchanged name ends it without a step. Names
// are compared byte for byte, so two that differ in case count as different.
void GameSpriteWindow::RenameSprite() {
    const GameSprite* s = Current();
    if (!s) return;
    const QString old = QString::fromStdString(s->name);
    const QString name = Dialogs().InputBox(this, tr("Имя игрового спрайта"), tr("Имя (до 32 байт, для меток экспорта)"), old).trimmed();
    if (name.isEmpty() || name == old) return;
    const std::string bytes = name.toStdString();
    const auto& sprites = DocumentGameSprites().sprites;
    if (std::any_of(sprites.begin(), sprites.end(), [&](const GameSprite& other) { return other.name == bytes; }))
        return ShowFailure(this, Status::Fail(Text(VT_TEXT("GameSpriteWindow", "Игровой спрайт «%1» уже есть"), bytes)));
    ChangeSprite([&](GameSprite& sprite) {
        sprite.name = bytes;
        return Status::Ok();
    });
}

// Does nothing when the size is already the present one, so no empty step gets into the history.
// The limits are tested inside the change, which lets ChangeSprite show the refusal.
void GameSpriteWindow::Resize(int width, int height) {
    const GameSprite* s = Current();
    if (!s || (s->width == width && s->height == height)) return;
    ChangeSprite([&](GameSprite& sprite) {
        if (width % 8 != 0 || width < 8 || width > GameSprite::kMaxWidth || height < 1 || height > GameSprite::kMaxHeight)
            return Status::Fail(Text(VT_TEXT("GameSpriteWindow", "Размер %1 × %2 не годится: ширина 8, 16, … 64, высота 1–64"),
                                     width, height));
        sprite = gamesprites::Resized(sprite, width, height);
        return Status::Ok();
    });
    // A refused size sends no notice, so the boxes would go on showing it; this puts the sprite's
    // real size back.
    Reload();
}

void GameSpriteWindow::SetInk(int ink, bool bright) {
    ChangeSprite([&](GameSprite& s) {
        s.ink = std::uint8_t(ink & 7);
        s.bright = bright;
        return Status::Ok();
    });
}

void GameSpriteWindow::DuplicateFrame() {
    const int f = CurrentFrame();
    ChangeSprite([&](GameSprite& s) { return gamesprites::DuplicateFrame(s, f); });
    if (const GameSprite* s = Current(); s && int(s->frames.size()) > f + 1) SelectFrame(f + 1);
}

void GameSpriteWindow::InsertFrame() {
    const int f = CurrentFrame();
    const std::size_t before = Current() ? Current()->frames.size() : 0;
    ChangeSprite([&](GameSprite& s) { return gamesprites::InsertBlankFrame(s, f); });
    // The count tells whether the frame was really added. After a refusal it is unchanged, and the
    // cursor stays on frame f.
    if (const GameSprite* s = Current(); s && s->frames.size() > before) SelectFrame(f + 1);
}

void GameSpriteWindow::DeleteFrame() {
    const int f = CurrentFrame();
    ChangeSprite([&](GameSprite& s) { return gamesprites::DeleteFrame(s, f); });
    // Frame f is now the one that followed the deleted one. If the last was deleted, SelectFrame
    // clamps: deleting 3 of 0–3 selects 2.
    SelectFrame(f);
}

// Moves the frame by `by` places and takes the cursor along, so repeated presses carry the same
// frame further. A move that cannot be made shows no message and leaves the cursor as it is.
void GameSpriteWindow::MoveFrame(int by) {
    const int f = CurrentFrame();
    bool moved = false;
    ChangeSprite([&](GameSprite& s) {
        moved = gamesprites::MoveFrame(s, f, by);
        return Status::Ok();
    });
    if (moved) SelectFrame(f + by);
}

void GameSpriteWindow::Mirror() { ChangeFrame(&gamesprites::Mirrored); }
void GameSpriteWindow::Flip() { ChangeFrame(&gamesprites::Flipped); }

void GameSpriteWindow::Rotate() {
    const GameSprite* s = Current();
    if (!s) return;
    // Asked beforehand because Rotated, called through ChangeFrame, returns a frame and has no way
    // to refuse with a reason.
    if (!gamesprites::CanRotate(*s))
        return ShowFailure(this, Status::Fail(Text(VT_TEXT("GameSpriteWindow", "Повернуть можно только квадратный кадр, а этот %1 × %2"),
                                                   s->width, s->height)));
    ChangeFrame(&gamesprites::Rotated);
}

// Goes to ChangeSprite directly, because the distance to shift by does not fit the function type
// ChangeFrame takes.
void GameSpriteWindow::Roll(int dx, int dy) {
    const int f = CurrentFrame();
    ChangeSprite([&](GameSprite& s) {
        s.frames[std::size_t(f)] = gamesprites::Rolled(s, f, dx, dy);
        return Status::Ok();
    });
}

// Replaces only the mask of the current frame, computed from the sprite as it stands; the ink is
// kept, and a mask drawn by hand is overwritten but can be undone.
void GameSpriteWindow::AutoMask() {
    const int f = CurrentFrame();
    ChangeSprite([&](GameSprite& s) {
        s.frames[std::size_t(f)].mask = gamesprites::AutoMask(s, f);
        return Status::Ok();
    });
}

void GameSpriteWindow::PixelPress(QPoint at, Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    // A stroke still held (its release went elsewhere) is given first, which
    // puts a new list in place: the sprite is read after it.
    EndStroke();
    const GameSprite* s = Current();
    if (!s) return;
    const std::size_t f = std::size_t(CurrentFrame());
    // Both copies start out equal: `drawn` takes the pen's changes, while `before` stays as it was
    // for EndStroke to compare with.
    stroke_ = Stroke{level.CurrentGameSprite(), f, s->Columns(), s->frames[f], s->frames[f]};
    strokeSet_ = button == Qt::LeftButton;
    // A negative x says that the stroke has no last point, so StrokeTo begins at the pressed
    // pixel, and a click without a move draws just that one.
    lastPixel_ = QPoint(-1, -1);
    StrokeTo(at);
}

void GameSpriteWindow::PixelMove(QPoint at) {
    if (stroke_) StrokeTo(at);
}

void GameSpriteWindow::PixelRelease() { EndStroke(); }

// The frame to paint: the copy under the pen when the stroke belongs to this very sprite and
// frame, otherwise the document's. The sizes of the planes are compared because Redraw indexes
// them by the document's sprite, which may have been resized during the stroke.
const GameSpriteFrame& GameSpriteWindow::ShownFrame(const GameSprite& s, int f) const {
    const GameSpriteFrame& held = s.frames[std::size_t(f)];
    if (stroke_ && stroke_->sprite == level.CurrentGameSprite() && stroke_->frame == std::size_t(f) &&
        stroke_->drawn.pixels.size() == held.pixels.size() && stroke_->drawn.mask.size() == held.mask.size())
        return stroke_->drawn;
    return held;
}

// Gives the stroke to the document as one step, or drops it when nothing was drawn or the frame
// has changed meanwhile. Without a stroke it does nothing, so it can be called before any command.
void GameSpriteWindow::EndStroke() {
    if (!stroke_) return;
    const Stroke stroke = std::move(*stroke_);
    // Emptied before the document changes: the change sets off Reload, which should then paint the
    // document's frame and not the copy.
    stroke_.reset();
    if (stroke.drawn == stroke.before) return;  // nothing drawn: no step
    const auto& sprites = DocumentGameSprites().sprites;
    // Something else changed the frame under the pen (an undo in the middle
    // of the stroke): the stroke goes rather than undo that.
    if (stroke.sprite >= sprites.size() || stroke.frame >= sprites[stroke.sprite].frames.size() ||
        !(sprites[stroke.sprite].frames[stroke.frame] == stroke.before)) {
        // The view still shows the dropped stroke, and no notice is coming to repaint it. The same
        // goes for a refusal below.
        Reload();
        return;
    }
    GameSpriteEdit edit;
    if (const Status st = edit.Change(
            [&](GameSpriteList& list) { list.sprites[stroke.sprite].frames[stroke.frame] = stroke.drawn; }, stroke.sprite);
        !st) {
        Reload();
        return ShowFailure(this, st);
    }
    edit.Done();
}

// Draws from the last point to this one in the stroke's copy, on the ink or the mask plane as
// MaskBox stands at that moment. The document is not touched.
void GameSpriteWindow::StrokeTo(QPoint at) {
    const GameSprite* s = Current();
    if (!s || !stroke_) return;
    // Points left of or above the view become -1, because plain division would take -5 / 24 as 0
    // and draw in the first column or row.
    const QPoint pixel(at.x() >= 0 ? at.x() / zoom_ : -1, at.y() >= 0 ? at.y() / zoom_ : -1);
    // Every pixel on the way from the last one, so a fast drag leaves no gaps.
    QPoint from = lastPixel_.x() < 0 ? pixel : lastPixel_;
    lastPixel_ = pixel;
    const bool mask = MaskBox->isChecked();
    // Ink is set by the left button; the mask is set (background shown) by the right.
    const bool on = mask ? !strokeSet_ : strokeSet_;
    const int w = s->width, h = s->height;
    GameSpriteFrame& frame = stroke_->drawn;
    const std::vector<std::uint8_t>& plane = mask ? frame.mask : frame.pixels;
    bool changed = false;
    // Bresenham's line, for all directions. From (0, 0) to (3, 1): dx = 3, dy = -1 and err = 2,
    // which visits (0, 0), (1, 0), (2, 1) and (3, 1).
    const int dx = std::abs(pixel.x() - from.x()), sx = from.x() < pixel.x() ? 1 : -1;
    const int dy = -std::abs(pixel.y() - from.y()), sy = from.y() < pixel.y() ? 1 : -1;
    for (int err = dx + dy;;) {
        // Points outside the sprite are walked but not drawn, so a line that crosses the edge
        // enters at the right place.
        if (from.x() >= 0 && from.x() < w && from.y() >= 0 && from.y() < h) {
            const std::size_t at = std::size_t(from.y() * stroke_->columns + from.x() / 8);
            const bool was = (plane[at] >> (7 - from.x() % 8)) & 1;
            // Bits that already have the value are skipped, so moving within one pixel costs no
            // redraw.
            if (was != on) {
                gamesprites::SetBit(frame, stroke_->columns, from.x(), from.y(), mask, on);
                changed = true;
            }
        }
        if (from == pixel) break;
        // Taken once for both tests, since the first may already change err; a diagonal step
        // passes both.
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, from.rx() += sx;
        if (e2 <= dx) err += dx, from.ry() += sy;
    }
    if (changed) Redraw();
}

// Only watches: the result is the base class's, so the release still goes on to the view.
bool GameSpriteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PixelView && event->type() == QEvent::MouseButtonRelease) PixelRelease();
    return QWidget::eventFilter(watched, event);
}

// Makes a new sprite from the frames of a picture and puts it behind the current one. The list is
// changed only after the name has been found free and the cut has succeeded, so giving up or
// failing earlier leaves no trace.
void GameSpriteWindow::CutFromPicture() {
    EndStroke();
    const QString fileName = ChooseFileToOpen(this, FileKind::kPicture, tr("Нарезать игровой спрайт из картинки"), PictureFileFilter());
    if (fileName.isEmpty()) return;
    // Declared before the dialog, which keeps a reference to it, so that it is destroyed after the
    // dialog.
    TBitmap picture;
    if (const Status s = LoadPicture(FileNameBytes(fileName), picture); !s) return ShowFailure(this, s);
    const GameSpriteList& list = DocumentGameSprites();
    GameSpriteCutDialog dialog(this, picture, QString::fromStdString(gamesprites::FreeName(list, "sprite")));
    if (!(cutAnswer ? cutAnswer(dialog) : dialog.exec() == QDialog::Accepted)) return;
    const gamesprites::CutGrid grid = dialog.Grid();
    const std::string name = dialog.Name().toStdString();
    if (std::any_of(list.sprites.begin(), list.sprites.end(), [&](const GameSprite& s) { return s.name == name; }))
        return ShowFailure(this, Status::Fail(Text(VT_TEXT("GameSpriteWindow", "Игровой спрайт «%1» уже есть"), name)));
    GameSprite sprite;
    Text said;
    if (const Status s = gamesprites::CutFrames(picture, grid, name, sprite, &said); !s) return ShowFailure(this, s);
    // The new sprite takes over the current one's colours; in an empty list it keeps those
    // CutFrames left in it.
    if (const GameSprite* current = Current()) {
        sprite.ink = current->ink;
        sprite.bright = current->bright;
    }
    const int at = CurrentSprite() + 1;
    GameSpriteEdit edit;
    if (const Status s = edit.Change([&](GameSpriteList& l) { l.sprites.insert(l.sprites.begin() + at, sprite); }); !s)
        return ShowFailure(this, s);
    edit.Done();
    SelectSprite(at);
    Dialogs().ShowMessage(this, Shown(said));
}

// Writes the code of all the sprites. The stroke is given first, so the saved bytes include it,
// and the reference to the list is taken after that.
void GameSpriteWindow::SaveCode() {
    EndStroke();
    const GameSpriteList& list = DocumentGameSprites();
    if (list.sprites.empty())
        return ShowFailure(this, Status::Fail(VT_TEXT("GameSpriteWindow", "Игровых спрайтов нет: сохранять нечего")));
    GameSpriteCodeDialog dialog(this);
    gamesprites::ExportLayout layout;
    ExportStyle style;
    while (true) {
        if (!(codeAnswer ? codeAnswer(dialog) : dialog.exec() == QDialog::Accepted)) return;
        if (!dialog.Layout(layout)) {
            ShowFailure(this, Status::Fail(VT_TEXT("GameSpriteWindow",
                "Порядок байтов — это frame, mask, column, line и row через запятую, каждое по разу")));
        } else if (style = dialog.Style(); const Status s = CheckStyle(style)) {
            break;
        } else {
            ShowFailure(this, s);
        }
        if (codeAnswer) return;  // a test's answer is not asked again
    }
    // Static, so later saves use the same object.
    static CodeExportDialog save;
    const QString name = save.Execute(this, tr("Сохранить код игровых спрайтов"));
    if (name.isEmpty()) return;
    // The same bytes as vantorel-cli export gamesprites with these options.
    const std::string text = FormatExport(gamesprites::CodeData(list, layout), style);
    if (const Status s = WriteFileAtomic(FileNameBytes(name), text); !s)
        ShowFailure(this, s, tr("Не удалось сохранить код"));
}

// Asks for a place and hands the current sprite and frame to the map window to show there. The
// place in use is offered as the start; an empty answer takes the sprite off the map.
void GameSpriteWindow::ShowOverMap() {
    EndStroke();
    if (!Current()) return;
    MapWindow* map = TheMapWindow();
    const std::optional<SpriteOverLevel> was = map ? map->SpriteOver() : std::nullopt;
    const QString start = was ? QStringLiteral("%1, %2").arg(was->x).arg(was->y) : QStringLiteral("0, 0");
    const QString text = Dialogs().InputBox(this, tr("Показать на карте"),
                                            tr("Левая верхняя точка кадра на уровне: X, Y (Y от 0 до 191); пусто — убрать с карты"), start);
    // The same place, sprite and frame are already on the map, so the window is just brought up
    // without asking about colours. The same place with another frame goes on below.
    if (text == start && was && was->sprite == CurrentSprite() && was->frame == CurrentFrame()) {
        ShowMapWindow();
        return;
    }
    if (text.trimmed().isEmpty()) {
        if (map) map->ShowSpriteOver(std::nullopt);
        return;
    }
    const QStringList parts = text.split(QLatin1Char(','));
    bool okX = false, okY = false;
    // Anything but two parts leaves both flags false and is refused: "12, 40" gives x = 12 and y =
    // 40, while "12" alone or "1, 2, 3" does not pass. X has no upper limit here.
    const long long x = parts.size() == 2 ? parts[0].trimmed().toLongLong(&okX) : 0;
    const int y = parts.size() == 2 ? parts[1].trimmed().toInt(&okY) : 0;
    if (!okX || !okY || x < 0 || y < 0 || y > 191)
        return ShowFailure(this, Status::Fail(Text(VT_TEXT("GameSpriteWindow", "«%1» — не место на уровне: нужно X, Y, где X от 0, а Y от 0 до 191"),
                                                   text.toStdString())));
    const bool keep = Dialogs().AskYesNo(this, tr("Оставить клеткам под спрайтом их цвета? «Нет» — клетки берут чернила спрайта, как на Спектруме"),
                                         tr("Цвета фона"), tr("Чернила спрайта"), false);
    ShowMapWindow();
    // Asked for again because `map` was read before ShowMapWindow and is null if there was no map
    // window then.
    TheMapWindow()->ShowSpriteOver(SpriteOverLevel{CurrentSprite(), CurrentFrame(), x, y, keep});
}

GameSpriteWindow* TheGameSpriteWindow() { return window; }

// Makes the window at the first call and attaches it to the history just that once; later calls
// only bring it forward. The pixel view gets the focus.
void OpenGameSpriteWindow() {
    if (!window) {
        window = new GameSpriteWindow;
        AttachToHistory(window, part::kGameSprites);
    }
    window->show();
    window->raise();
    window->activateWindow();
    window->PixelView->setFocus();
}

// The pointer is cleared so that a later open makes a new window; without one, deleting null does
// nothing.
void DestroyGameSpriteWindow() {
    delete window;
    window = nullptr;
}

// The parameter hides the file's `window` here; it is the window that gets the command and owns
// the action. The shortcut works while that window is the active one.
void AddGameSpriteCommand(QWidget* window, QWidget* picture) {
    auto* action = new QAction(QCoreApplication::translate("GameSpriteWindow", "Игровые спрайты…"), window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [] { OpenGameSpriteWindow(); });
    picture->addAction(action);
    window->addAction(action);
}

void SetGameSpriteDialogAnswers(std::function<bool(GameSpriteCutDialog&)> cut, std::function<bool(GameSpriteCodeDialog&)> code) {
    cutAnswer = std::move(cut);
    codeAnswer = std::move(code);
}
