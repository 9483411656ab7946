#include "ui/GameSpriteDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

#include "ui/FormLook.h"

namespace {

QSpinBox* Spin(QWidget* parent, int from, int to, int value) {
    auto* box = new QSpinBox(parent);
    box->setRange(from, to);
    box->setValue(value);
    return box;
}

QWidget* Pair(QWidget* parent, QWidget* a, QWidget* b) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(a);
    row->addWidget(b);
    return w;
}

void AddButtons(QDialog* dialog, QFormLayout* form) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    form->addRow(buttons);
}

}  // namespace

GameSpriteCutDialog::GameSpriteCutDialog(QWidget* parent, int pictureWidth, int pictureHeight, const QString& name)
    : QDialog(parent) {
    SetFormLook(this);
    setWindowTitle(tr("Нарезать из картинки %1 × %2").arg(pictureWidth).arg(pictureHeight));
    auto* form = new QFormLayout(this);
    NameEdit = new QLineEdit(name, this);
    form->addRow(tr("Имя спрайта"), NameEdit);
    FrameWidthBox = Spin(this, 1, GameSprite::kMaxWidth, 16);
    FrameHeightBox = Spin(this, 1, GameSprite::kMaxHeight, 16);
    form->addRow(tr("Кадр, ширина × высота"), Pair(this, FrameWidthBox, FrameHeightBox));
    CountBox = Spin(this, 0, GameSprite::kMaxFrames, 0);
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
    MaskBox->addItems({tr("по прозрачности"), tr("по цвету фона (левая верхняя точка)"), tr("кадры маски справа"),
                       tr("кадры маски слева"), tr("кадры маски снизу"), tr("по контуру (автомаска)")});
    form->addRow(tr("Маска"), MaskBox);
    DarkInkBox = new QCheckBox(tr("чернила — тёмные точки"), this);
    form->addRow(QString(), DarkInkBox);
    AddButtons(this, form);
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
    const auto follow = [this] {
        const bool sp1 = Sp1Box->isChecked();
        OrderEdit->setEnabled(!sp1);
        MaskBox->setEnabled(!sp1);
        ShiftsBox->setEnabled(!sp1);
    };
    connect(Sp1Box, &QCheckBox::toggled, this, follow);
    AddButtons(this, form);
}

bool GameSpriteCodeDialog::Layout(gamesprites::ExportLayout& layout) const {
    gamesprites::ExportLayout l;
    if (!gamesprites::ParseOrder(OrderEdit->text().trimmed().toStdString(), l.order)) return false;
    l.mask = gamesprites::MaskPlace(MaskBox->currentIndex());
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
