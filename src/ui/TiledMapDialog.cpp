/*
 * Asks, in two modal dialogs, which part of a map file is to become the level: a layer and a
 * screen-high band of a Tiled map, or the shape and band of a raw map. Callers go through the
 * function pointers AskTiledMap and AskRawMap, whose default targets run the dialog and copy the
 * choices out only on acceptance. A band number times kBand is the first cell row taken. In the
 * raw dialog the shape controls lead back to ShowSize(), which checks the shape against the file's
 * length and enables the accept button.
 */
#include "ui/TiledMapDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "model/Level.h"
#include "ui/FormLook.h"

namespace {

constexpr long long kBand = Level::kRows;


// A cancelled dialog leaves `options` as it was; an accepted one overwrites the whole struct, so
// settings the caller made in it beforehand are lost.
bool Ask(QWidget* parent, const tmx::MapInfo& info, tmx::ReadOptions& options) {
    TiledMapDialog dialog(parent, info);
    if (dialog.exec() != QDialog::Accepted) return false;
    options = dialog.Options();
    return true;
}

bool AskRaw(QWidget* parent, long long fileBytes, tiles::RawShape& shape, long long& firstRow) {
    RawMapDialog dialog(parent, fileBytes);
    if (dialog.exec() != QDialog::Accepted) return false;
    shape = dialog.Shape();
    firstRow = dialog.FirstRow();
    return true;
}

}  // namespace

TiledMapChooser AskTiledMap = &Ask;
RawMapChooser AskRawMap = &AskRaw;

// Mirrors the two conditions under which the constructor below builds LayerBox and BandBox; change
// them together, or the dialog comes up with nothing to choose. One layer of exactly kBand cell
// rows needs no dialog.
bool NeedsTiledMapChoice(const tmx::MapInfo& info) { return info.tileLayers.size() > 1 || info.cellRows > kBand; }

TiledMapDialog::TiledMapDialog(QWidget* parent, const tmx::MapInfo& info)
    : QDialog(parent), LayerBox(nullptr), BandBox(nullptr), BandLabel(nullptr) {
    setWindowTitle(QCoreApplication::translate("TiledMapDialog", "Карта Tiled"));
    SetFormLook(this);
    cellRows_ = info.cellRows;
    layers_ = int(info.tileLayers.size());
    SizeLabel = new QLabel(QCoreApplication::translate("TiledMapDialog", "Карта %1 × %2 знакомест, тайлы %3 × %4 точек.")
                               .arg(info.cellColumns)
                               .arg(info.cellRows)
                               .arg(info.tileWidth)
                               .arg(info.tileHeight),
                           this);
    auto* form = new QFormLayout;
    if (layers_ > 1) {
        LayerBox = new QComboBox(this);
        for (const std::string& name : info.tileLayers) LayerBox->addItem(QString::fromStdString(name));
        LayerBox->addItem(QCoreApplication::translate("TiledMapDialog", "Все видимые слои (клетка берёт верхний непустой тайл)"));
        int current = 0;
        for (int i = 0; i < layers_; ++i)
            if (info.tileLayers[std::size_t(i)] == info.layer) current = i;
        LayerBox->setCurrentIndex(current);
        form->addRow(QCoreApplication::translate("TiledMapDialog", "Слой тайлов:"), LayerBox);
    }
    if (cellRows_ > kBand) {
        BandBox = new QSpinBox(this);
        // Rounds up so that a partly filled last screen can be chosen: 60 cell rows with a band of
        // 24 give (60 + 23) / 24 = 3 screens, values 0 to 2.
        BandBox->setRange(0, int((cellRows_ + kBand - 1) / kBand) - 1);
        BandLabel = new QLabel(this);
        auto* row = new QHBoxLayout;
        row->addWidget(BandBox);
        row->addWidget(BandLabel, 1);
        form->addRow(QCoreApplication::translate("TiledMapDialog", "Экран по высоте:"), row);
        connect(BandBox, &QSpinBox::valueChanged, this, [this] { ShowBand(); });
        // The spin box starts at 0 and sends no valueChanged for it, so the label's first text has
        // to be set by hand.
        ShowBand();
    }
    OkButton = new QPushButton(QCoreApplication::translate("TiledMapDialog", "Дальше"), this);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QCoreApplication::translate("TiledMapDialog", "Отмена"), this);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* all = new QVBoxLayout(this);
    all->addWidget(SizeLabel);
    all->addLayout(form);
    all->addLayout(buttons);
}

void TiledMapDialog::ShowBand() {
    const long long first = BandBox->value() * kBand;
    // The last row is cut at the map's end: screen 2 of a 60-row map starts at 48 and would run to
    // 71, but the label says 48–59 and adds the note about empty cells.
    const long long last = std::min(first + kBand, cellRows_) - 1;
    QString text = QCoreApplication::translate("TiledMapDialog", "строки знакомест %1–%2").arg(first).arg(last);
    if (first + kBand > cellRows_) text += QCoreApplication::translate("TiledMapDialog", ", ниже карты — пустые клетки");
    BandLabel->setText(text);
}

tmx::ReadOptions TiledMapDialog::Options() const {
    tmx::ReadOptions o;
    if (LayerBox) {
        const int i = LayerBox->currentIndex();
        // The entry after the layers, at index layers_, is the one for all visible layers. A
        // single layer goes out as its position, which stays distinct even when layers share a
        // name.
        if (i >= layers_)
            o.flatten = true;
        else
            o.layer = std::to_string(i);
    }
    if (BandBox) {
        o.firstRow = BandBox->value() * kBand;
        o.rows = kBand;
    }
    return o;
}

RawMapDialog::RawMapDialog(QWidget* parent, long long fileBytes) : QDialog(parent), fileBytes_(fileBytes) {
    setWindowTitle(QCoreApplication::translate("TiledMapDialog", "Сырая карта"));
    SetFormLook(this);
    WidthBox = new QSpinBox(this);
    WidthBox->setRange(1, 65535);
    WidthBox->setValue(32);
    BytesBox = new QComboBox(this);
    BytesBox->addItem(QCoreApplication::translate("TiledMapDialog", "Байт"));
    BytesBox->addItem(QCoreApplication::translate("TiledMapDialog", "Слово (младший байт первым)"));
    SizeBox = new QComboBox(this);
    // Indexes 0 to 7 stand for sides 8 to 64; Shape() turns them back with 8 * (index + 1), so
    // this list must keep its order and step.
    for (int side = 8; side <= 64; side += 8) SizeBox->addItem(QStringLiteral("%1 × %1").arg(side));
    ScreenWideBox = new QSpinBox(this);
    ScreenHighBox = new QSpinBox(this);
    for (QSpinBox* box : {ScreenWideBox, ScreenHighBox}) {
        box->setRange(0, 255);
        box->setSpecialValueText(QCoreApplication::translate("TiledMapDialog", "нет"));
    }
    auto* screen = new QHBoxLayout;
    screen->addWidget(ScreenWideBox);
    screen->addWidget(new QLabel(QStringLiteral("×"), this));
    screen->addWidget(ScreenHighBox);
    screen->addStretch(1);
    BandBox = new QSpinBox(this);
    BandBox->setRange(0, 0);
    SizeLabel = new QLabel(this);
    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("TiledMapDialog", "Тайлов в строке карты:"), WidthBox);
    form->addRow(QCoreApplication::translate("TiledMapDialog", "На тайл:"), BytesBox);
    form->addRow(QCoreApplication::translate("TiledMapDialog", "Тайлы, точек:"), SizeBox);
    form->addRow(QCoreApplication::translate("TiledMapDialog", "Экраны в файле, тайлов:"), screen);
    form->addRow(QCoreApplication::translate("TiledMapDialog", "Экран по высоте:"), BandBox);
    OkButton = new QPushButton(QCoreApplication::translate("TiledMapDialog", "Дальше"), this);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QCoreApplication::translate("TiledMapDialog", "Отмена"), this);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only after the boxes are filled, since adding the first item to a combo box
    // already emits currentIndexChanged, and ShowSize() needs all the widgets. BandBox is left
    // out: the band does not change the shape.
    for (QSpinBox* box : {WidthBox, ScreenWideBox, ScreenHighBox}) connect(box, &QSpinBox::valueChanged, this, [this] { ShowSize(); });
    for (QComboBox* box : {BytesBox, SizeBox}) connect(box, &QComboBox::currentIndexChanged, this, [this] { ShowSize(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(SizeLabel);
    all->addLayout(buttons);
    ShowSize();
}

tiles::RawShape RawMapDialog::Shape() const {
    tiles::RawShape shape;
    shape.width = WidthBox->value();
    shape.bytes = BytesBox->currentIndex() == 1 ? 2 : 1;
    shape.tileSize = 8 * (SizeBox->currentIndex() + 1);
    // The screen size is set only when both sides are above zero, so a half-entered pair counts as
    // no screens and ShowSize() does not divide by a zero band.
    if (ScreenWideBox->value() > 0 && ScreenHighBox->value() > 0) {
        shape.screenWide = ScreenWideBox->value();
        shape.screenHigh = ScreenHighBox->value();
    }
    return shape;
}

long long RawMapDialog::FirstRow() const { return BandBox->value() * kBand; }

// What the file's size makes of the shape: whole rows and cell rows, or why not.
void RawMapDialog::ShowSize() {
    const tiles::RawShape shape = Shape();
    const long long row = shape.width * shape.bytes;
    if (shape.screenWide > 0) {
        const long long band = row * shape.screenHigh;
        // Screens must fill the map's width and the file must end on a full row of screens: 64
        // one-byte tiles across with 32 × 24 screens make a band of 1536 bytes, so 3072 bytes pass
        // and 3000 do not.
        const bool whole = shape.width % shape.screenWide == 0 && fileBytes_ > 0 && fileBytes_ % band == 0;
        OkButton->setEnabled(whole);
        if (!whole) {
            SizeLabel->setText(shape.width % shape.screenWide != 0
                                   ? QCoreApplication::translate("TiledMapDialog",
                                                                 "%1 тайлов в строке — не целое число экранов по %2")
                                         .arg(shape.width)
                                         .arg(shape.screenWide)
                                   : QCoreApplication::translate("TiledMapDialog",
                                                                 "%1 байт — не целое число рядов экранов по %2 байт")
                                         .arg(fileBytes_)
                                         .arg(band));
            BandBox->setRange(0, 0);
            return;
        }
    } else {
        OkButton->setEnabled(fileBytes_ > 0 && fileBytes_ % row == 0);
    }
    if (!OkButton->isEnabled()) {
        SizeLabel->setText(QCoreApplication::translate("TiledMapDialog", "%1 байт — не целое число строк по %2 байт")
                               .arg(fileBytes_)
                               .arg(row));
        BandBox->setRange(0, 0);
        return;
    }
    // Tile rows become cell rows: 768 bytes at 32 bytes a row are 24 tile rows, and 16-pixel tiles
    // make that 48 cell rows, or two screens.
    const long long cellRows = fileBytes_ / row * (shape.tileSize / 8);
    // The cap of 1 << 20 screens keeps the count within int for a file of any length; shrinking
    // the range also pulls a chosen screen beyond it back inside.
    BandBox->setRange(0, int(std::min<long long>((cellRows + kBand - 1) / kBand, 1 << 20)) - 1);
    SizeLabel->setText(QCoreApplication::translate("TiledMapDialog", "Карта %1 × %2 тайлов, %3 × %4 знакомест")
                           .arg(shape.width)
                           .arg(fileBytes_ / row)
                           .arg(shape.width * (shape.tileSize / 8))
                           .arg(cellRows));
}
