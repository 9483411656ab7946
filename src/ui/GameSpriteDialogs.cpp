/*
 * Two dialogs that gather settings for game sprites: one for cutting frames out of a picture, one
 * for writing sprites as code. Neither does the work itself; the caller reads the result through
 * Grid and Name, or Layout and Style, which translate the controls' state. Many choices travel as
 * list positions cast to enums, so the order of the items added in the constructors must match the
 * order of the enum values. In the cutting dialog a click on the preview is mapped back to a
 * source pixel, whose colour becomes the background.
 */
#include "ui/GameSpriteDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "ui/BitmapView.h"
#include "ui/FormLook.h"

namespace {

QSpinBox* Spin(QWidget* parent, int from, int to, int value) {
    auto* box = new QSpinBox(parent);
    // The range comes first because setValue clamps to the range in force.
    box->setRange(from, to);
    box->setValue(value);
    return box;
}

QWidget* Pair(QWidget* parent, QWidget* a, QWidget* b) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    // The layout makes both boxes children of the new widget, whatever parent they were created
    // with.
    row->addWidget(a);
    row->addWidget(b);
    return w;
}

constexpr TColor kOpaque = 0xFF000000u;
constexpr int kPictureRoomWidth = 320, kPictureRoomHeight = 240;

// The picture's colours (opaque) with how many pixels have each, the most
// used first; ties in the order of the first pixel of each.
std::vector<std::pair<TColor, long long>> ColoursByUse(const TBitmap& picture) {
    std::unordered_map<TColor, std::size_t> slot;  // colour -> place in `found`
    std::vector<std::pair<TColor, long long>> found;
    for (int y = 0; y < picture.Height(); ++y) {
        const TColor* line = picture.ScanLine(y);
        // Neighbouring pixels often repeat, so the place of the last colour is kept to skip the
        // hash lookup; SIZE_MAX means the row has none yet.
        TColor last = 0;
        std::size_t lastSlot = SIZE_MAX;
        for (int x = 0; x < picture.Width(); ++x) {
            // With the top byte forced to 0xFF, pixels that differ only in it count as one colour.
            const TColor c = line[x] | kOpaque;
            if (c != last || lastSlot == SIZE_MAX) {
                const auto [it, added] = slot.try_emplace(c, found.size());
                if (added) found.emplace_back(c, 0);
                last = c;
                lastSlot = it->second;
            }
            ++found[lastSlot].second;
        }
    }
    // Stable, because `found` is already in order of first appearance and ties must keep it.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return found;
}

QIcon Swatch(TColor colour) {
    QPixmap square(16, 16);
    square.fill(QColor::fromRgb(colour | kOpaque));
    return QIcon(square);
}

// Drops the top byte and pads to six digits: 0xFF00A0FF gives #00A0FF.
QString ColourName(TColor colour) { return QStringLiteral("#%1").arg(colour & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper(); }

void AddButtons(QDialog* dialog, QFormLayout* form) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    form->addRow(buttons);
}

}  // namespace

GameSpriteCutDialog::GameSpriteCutDialog(QWidget* parent, const TBitmap& picture, const QString& name)
    : QDialog(parent), picture_(picture) {
    SetFormLook(this);
    setWindowTitle(tr("Нарезать из картинки %1 × %2").arg(picture.Width()).arg(picture.Height()));
    auto* form = new QFormLayout(this);
    NameEdit = new QLineEdit(name, this);
    form->addRow(tr("Имя спрайта"), NameEdit);
    FrameWidthBox = Spin(this, 1, GameSprite::kMaxWidth, 16);
    FrameHeightBox = Spin(this, 1, GameSprite::kMaxHeight, 16);
    form->addRow(tr("Кадр, ширина × высота"), Pair(this, FrameWidthBox, FrameHeightBox));
    CountBox = Spin(this, 0, GameSprite::kMaxFrames, 0);
    // The special text stands in for the minimum, so the user sees a word while Grid passes on 0.
    CountBox->setSpecialValueText(tr("все"));
    form->addRow(tr("Кадров"), CountBox);
    ColumnsBox = new QCheckBox(tr("по столбцам (иначе по строкам)"), this);
    form->addRow(tr("Порядок"), ColumnsBox);
    OffsetXBox = Spin(this, 0, 100000, 0);
    OffsetYBox = Spin(this, 0, 100000, 0);
    form->addRow(tr("Отступ X, Y"), Pair(this, OffsetXBox, OffsetYBox));
    GapXBox = Spin(this, 0, 100000, 0);
    GapYBox = Spin(this, 0, 100000, 0);
    form->addRow(tr("Промежуток X, Y"), Pair(this, GapXBox, GapYBox));
    MaskBox = new QComboBox(this);
    // Grid casts the position in this list to gamesprites::MaskFrom, so a new item must go in at
    // the place of its enum value.
    MaskBox->addItems({tr("по прозрачности"), tr("по цвету фона"), tr("кадры маски справа"),
                       tr("кадры маски слева"), tr("кадры маски снизу"), tr("по контуру (автомаска)")});
    form->addRow(tr("Маска"), MaskBox);
    BackgroundBox = new QComboBox(this);
    BackgroundBox->setToolTip(tr("Цвет, точки которого открывают фон: самые частые цвета картинки первыми, "
                                 "или щелчок по картинке"));
    const auto colours = ColoursByUse(picture);
    // Only the most used colours are listed, since a photograph could have many thousands;
    // ChooseBackground adds others when they are picked.
    for (int i = 0; i < int(colours.size()) && i < kListedColours; ++i)
        BackgroundBox->addItem(Swatch(colours[std::size_t(i)].first),
                               tr("%1, точек: %2").arg(ColourName(colours[std::size_t(i)].first)).arg(colours[std::size_t(i)].second),
                               QVariant::fromValue(colours[std::size_t(i)].first));
    form->addRow(tr("Цвет фона"), BackgroundBox);
    const auto follow = [this] { BackgroundBox->setEnabled(MaskBox->currentIndex() == int(gamesprites::MaskFrom::kColour)); };
    connect(MaskBox, &QComboBox::currentIndexChanged, this, follow);
    // Connecting emits nothing, so the first state is set by hand.
    follow();

    // The picture, fitted to its room: enlarged by a whole factor when small,
    // every shrink_-th pixel when large.
    PictureView = new BitmapView(this);
    if (picture.Width() > 0 && picture.Height() > 0) {
        // Both divisions round up, so the shrunk picture fits its room: 1000 × 300 gives max(1, 4,
        // 2) = 4 and is shown as 250 × 75.
        shrink_ = std::max({1, (picture.Width() + kPictureRoomWidth - 1) / kPictureRoomWidth,
                            (picture.Height() + kPictureRoomHeight - 1) / kPictureRoomHeight});
        // Enlarging applies only when nothing was shrunk, so at least one of the two factors is 1.
        // A 100 × 50 picture gives min(3, 4) = 3 and is shown as 300 × 150; a 16 × 16 one would
        // give 15 and is held to 8.
        zoom_ = shrink_ > 1 ? 1 : std::clamp(std::min(kPictureRoomWidth / picture.Width(), kPictureRoomHeight / picture.Height()), 1, 8);
        shown_.SetSize(picture.Width() * zoom_ / shrink_, picture.Height() * zoom_ / shrink_);
        for (int y = 0; y < shown_.Height(); ++y) {
            const TColor* from = picture.ScanLine(y * shrink_ / zoom_);
            TColor* to = shown_.ScanLine(y);
            for (int x = 0; x < shown_.Width(); ++x) to[x] = from[x * shrink_ / zoom_] | kOpaque;
        }
        PictureView->setBitmap(&shown_);
        // A long thin picture can shrink to nothing on one side: 2000 × 3 is divided by 7 and gets
        // height 0. The view still keeps one pixel.
        PictureView->setFixedSize(std::max(1, shown_.Width()), std::max(1, shown_.Height()));
        PictureView->setCursor(Qt::CrossCursor);
        PictureView->setToolTip(tr("Щелчок берёт цвет фона из картинки"));
        connect(PictureView, &BitmapView::mousePressed, this, [this](QPoint at, Qt::MouseButton) { PictureClicked(at); });
        // The top left pixel, as a sheet's background usually is.
        ChooseBackground(picture.ScanLine(0)[0]);
        // ChooseBackground has just switched the mask to the background colour, as it does for a
        // click; this puts the opening choice back to transparency and, through `follow`, disables
        // the colour list again.
        MaskBox->setCurrentIndex(int(gamesprites::MaskFrom::kAlpha));
    } else {
        PictureView->setFixedSize(1, 1);
    }
    form->addRow(PictureView);
    DarkInkBox = new QCheckBox(tr("чернила — тёмные точки"), this);
    form->addRow(QString(), DarkInkBox);
    AddButtons(this, form);
}

// The list is empty when the picture has no pixels; black is returned then.
TColor GameSpriteCutDialog::Background() const {
    return BackgroundBox->currentIndex() < 0 ? MakeColor(0, 0, 0) : TColor(BackgroundBox->currentData().toUInt()) | kOpaque;
}

// Selects the colour in the list, adding it at the end if it is not there yet, and switches the
// mask to work by colour, which also enables the list. The top byte is set first because the list
// stores its colours that way and findData would miss them otherwise.
void GameSpriteCutDialog::ChooseBackground(TColor colour) {
    colour |= kOpaque;
    int at = BackgroundBox->findData(QVariant::fromValue(colour));
    if (at < 0) {
        long long count = 0;
        for (int y = 0; y < picture_.Height(); ++y)
            for (int x = 0; x < picture_.Width(); ++x) count += (picture_.ScanLine(y)[x] | kOpaque) == colour;
        BackgroundBox->addItem(Swatch(colour), tr("%1, точек: %2").arg(ColourName(colour)).arg(count), QVariant::fromValue(colour));
        at = BackgroundBox->count() - 1;
    }
    BackgroundBox->setCurrentIndex(at);
    MaskBox->setCurrentIndex(int(gamesprites::MaskFrom::kColour));
}

// The reverse of PictureClicked. At zoom 3, source column 2 gives 2 * 3 + 1 = 7, and a click at 7
// gives 7 / 3 = 2 again. At shrink 4, column 41 gives 10, which reads back as 40, the column
// really shown there.
QPoint GameSpriteCutDialog::PicturePoint(int x, int y) const {
    // The middle of the shown pixel that shows (x, y), or the nearest one shown.
    return QPoint(x * zoom_ / shrink_ + zoom_ / 2, y * zoom_ / shrink_ + zoom_ / 2);
}

void GameSpriteCutDialog::PictureClicked(QPoint at) {
    // The view is at least one pixel in size even when nothing is shown, so a click can fall
    // outside shown_.
    if (at.x() < 0 || at.y() < 0 || at.x() >= shown_.Width() || at.y() >= shown_.Height()) return;
    const int x = std::min(at.x() * shrink_ / zoom_, picture_.Width() - 1);
    const int y = std::min(at.y() * shrink_ / zoom_, picture_.Height() - 1);
    ChooseBackground(picture_.ScanLine(y)[x]);
}

gamesprites::CutGrid GameSpriteCutDialog::Grid() const {
    gamesprites::CutGrid g;
    g.frameWidth = FrameWidthBox->value();
    g.frameHeight = FrameHeightBox->value();
    g.count = CountBox->value();
    g.byColumns = ColumnsBox->isChecked();
    g.offsetX = OffsetXBox->value();
    g.offsetY = OffsetYBox->value();
    g.gapX = GapXBox->value();
    g.gapY = GapYBox->value();
    g.mask = gamesprites::MaskFrom(MaskBox->currentIndex());
    g.darkIsInk = DarkInkBox->isChecked();
    // Filled in whatever the mask choice is; the list keeps its selection while disabled.
    g.background = Background();
    return g;
}

QString GameSpriteCutDialog::Name() const { return NameEdit->text().trimmed(); }

GameSpriteCodeDialog::GameSpriteCodeDialog(QWidget* parent) : QDialog(parent) {
    SetFormLook(this);
    setWindowTitle(tr("Код игровых спрайтов"));
    auto* form = new QFormLayout(this);
    OrderEdit = new QLineEdit(QStringLiteral("frame,mask,row,line,column"), this);
    OrderEdit->setToolTip(tr("Что внешнее, что внутреннее: frame (кадр), mask (таблица масок), column (столбец байтов), "
                             "row (знакоместо по высоте), line (строка в знакоместе); как --order у vantorel-cli"));
    form->addRow(tr("Порядок байтов"), OrderEdit);
    MaskBox = new QComboBox(this);
    // Layout casts this position to gamesprites::MaskPlace, and Style does the same with the
    // syntax and number lists below for ExportSyntax and NumberBase.
    MaskBox->addItems({tr("перед каждым байтом"), tr("после каждого байта"), tr("отдельной таблицей"), tr("без маски")});
    form->addRow(tr("Маска"), MaskBox);
    ShiftsBox = new QComboBox(this);
    ShiftsBox->addItems({tr("без сдвигов"), tr("2 сдвига"), tr("4 сдвига"), tr("8 сдвигов")});
    form->addRow(tr("Копии со сдвигом"), ShiftsBox);
    Sp1Box = new QCheckBox(tr("столбцы z88dk SP1 (порядок, маска и сдвиги не нужны)"), this);
    form->addRow(QString(), Sp1Box);
    SyntaxBox = new QComboBox(this);
    SyntaxBox->addItems({tr("как «Сохранить код» окон"), QStringLiteral("pasmo"), QStringLiteral("z80asm"),
                         QStringLiteral("sjasmplus"), QStringLiteral("z88dk"), tr("C"), tr("байты (bin)")});
    form->addRow(tr("Для"), SyntaxBox);
    NumbersBox = new QComboBox(this);
    NumbersBox->addItems({tr("десятичные"), tr("шестнадцатеричные"), tr("двоичные")});
    form->addRow(tr("Числа"), NumbersBox);
    LabelEdit = new QLineEdit(this);
    form->addRow(tr("Метка"), LabelEdit);
    // No first call is needed here: the SP1 box starts unchecked and the three controls start
    // enabled, which already agree.
    const auto follow = [this] {
        const bool sp1 = Sp1Box->isChecked();
        OrderEdit->setEnabled(!sp1);
        MaskBox->setEnabled(!sp1);
        ShiftsBox->setEnabled(!sp1);
    };
    connect(Sp1Box, &QCheckBox::toggled, this, follow);
    AddButtons(this, form);
}

// Returns false when the order text does not parse. The settings are gathered in a local and
// copied out only at the end, so on failure the caller's `layout` is left as it was.
bool GameSpriteCodeDialog::Layout(gamesprites::ExportLayout& layout) const {
    gamesprites::ExportLayout l;
    if (!gamesprites::ParseOrder(OrderEdit->text().trimmed().toStdString(), l.order)) return false;
    l.mask = gamesprites::MaskPlace(MaskBox->currentIndex());
    // Positions 0 to 3 give 1, 2, 4 and 8 copies; the list must stay in doubling order.
    l.shifts = 1 << ShiftsBox->currentIndex();
    l.sp1 = Sp1Box->isChecked();
    layout = l;
    return true;
}

ExportStyle GameSpriteCodeDialog::Style() const {
    ExportStyle style;
    style.syntax = ExportSyntax(SyntaxBox->currentIndex());
    style.numbers = NumberBase(NumbersBox->currentIndex());
    style.label = LabelEdit->text().trimmed().toStdString();
    return style;
}
