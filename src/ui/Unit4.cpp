#include "ui/Unit4.h"

#include "ui/ColourChoice.h"

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWindow>

#include "model/Attribute.h"
#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/Edit.h"
#include "ui/FormLook.h"
#include "ui/Unit2.h"
#include "ui/WindowPlaces.h"

TForm4* Form4 = nullptr;

namespace {

constexpr int kItemHeight = 16;

// A colour list that reports a pick once per press on an item (also on the
// item already chosen, so the same colour can go to the next element) and
// once per keyboard move.
class SwatchList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> onPick;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QListWidget::mousePressEvent(event);
        if (isEnabled() && itemAt(event->position().toPoint()) && currentRow() >= 0 && onPick) onPick();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() != before && currentRow() >= 0 && onPick) onPick();
    }
};

// Each item is a swatch of the bright palette; the chosen one gets a frame
// in black and white, visible on every colour.
class SwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const TColor c = attribute::PaletteColor(index.row(), true);
        QColor colour(RedOf(c), GreenOf(c), BlueOf(c));
        // A disabled list shows its colours greyed, as the check boxes
        // beside it are: nothing here can be chosen now.
        if (!(option.state & QStyle::State_Enabled)) {
            const int face = qGray(ToQColor(clBtnFace).rgb());
            const int grey = (qGray(colour.rgb()) + 2 * face) / 3;
            colour = QColor(grey, grey, grey);
        }
        painter->fillRect(option.rect, colour);
        if (option.state & QStyle::State_Selected) {
            const QRect r = option.rect.adjusted(0, 0, -1, -1);
            painter->setPen(QPen(Qt::white, 1));
            painter->drawRect(r);
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter->drawRect(r);
        }
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {0, kItemHeight}; }
};

SwatchList* MakeList(QWidget* parent, int x) {
    auto* list = new SwatchList(parent);
    list->setGeometry(x, 24, 121, 135);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    list->setItemDelegate(new SwatchDelegate(list));
    for (int k = 0; k < 8; ++k) list->addItem(QString());
    return list;
}

}  // namespace

// A title bar with the close button alone, so that the narrow dialog's title
// keeps the room the other buttons would take.
TForm4::TForm4(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("Цвет спрайта"));
    SetFormLook(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    // One row more than the dialog always had, for «Применить все цвета»
    // under «Взять цвета элемента»: every older control keeps its place.
    setFixedSize(261, 244);
    move(341, 314);

    QFont bold = font();
    bold.setBold(true);
    Label1 = new QLabel(QStringLiteral("Ink"), this);
    Label1->setGeometry(56, 8, 40, 13);
    Label1->setFont(bold);
    Label2 = new QLabel(QStringLiteral("Paper"), this);
    Label2->setGeometry(176, 8, 50, 13);
    Label2->setFont(bold);

    auto* ink = MakeList(this, 8);
    auto* paper = MakeList(this, 136);
    ListBox1 = ink;
    ListBox2 = paper;
    ink->onPick = [this] { ListBox1Click(); };
    paper->onPick = [this] { ListBox2Click(); };

    CheckBox1 = new QCheckBox(QStringLiteral("Bright"), this);
    CheckBox1->setGeometry(8, 168, 70, 17);
    CheckBox2 = new QCheckBox(QStringLiteral("Flash"), this);
    CheckBox2->setGeometry(8, 192, 70, 17);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    // The choice as a value for the other windows, kept as the lists and
    // boxes change, whoever changes them.
    const auto note = [this] {
        SetColourChoice({ListBox1->currentRow(), ListBox2->currentRow(), CheckBox1->isChecked(), CheckBox2->isChecked()});
    };
    connect(ListBox1, &QListWidget::currentRowChanged, this, note);
    connect(ListBox2, &QListWidget::currentRowChanged, this, note);
    connect(CheckBox1, &QCheckBox::toggled, this, note);
    connect(CheckBox2, &QCheckBox::toggled, this, note);
    connect(this, &QObject::destroyed, [] { SetColourChoice({}); });
    note();

    // The free corner right of the boxes: the element's own colours.
    ElementSwatch = new QLabel(this);
    ElementSwatch->setGeometry(84, 166, 13, 13);
    ElementText = new QLabel(this);
    ElementText->setGeometry(101, 164, 152, 17);
    TakeButton = new QPushButton(tr("Взять цвета элемента"), this);
    TakeButton->setGeometry(84, 184, 169, 25);
    FitButtonText(TakeButton);
    TakeButton->setAutoDefault(false);
    connect(TakeButton, &QPushButton::clicked, this, [this] { TakeButtonClick(); });
    const QKeySequence takeKey(Qt::CTRL | Qt::Key_G);
    SetButtonHelp(TakeButton, tr("Сделать цвета элемента под рамкой выбором этого окна; элемент не меняется"),
                  takeKey);
    AddShortcut(this, takeKey, [this] { TakeButtonClick(); });
    ApplyAllButton = new QPushButton(tr("Применить все цвета"), this);
    ApplyAllButton->setGeometry(84, 214, 169, 25);
    FitButtonText(ApplyAllButton);
    ApplyAllButton->setAutoDefault(false);
    connect(ApplyAllButton, &QPushButton::clicked, this, [this] { ApplyAllButtonClick(); });
    const QKeySequence applyKey(Qt::CTRL | Qt::Key_Return);
    SetButtonHelp(ApplyAllButton,
                  tr("Записать в элемент под рамкой весь выбор этого окна сразу: Ink, Paper, Bright и Flash"),
                  applyKey);
    AddShortcut(this, applyKey, [this] { ApplyAllButtonClick(); });
    AddShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_Enter), [this] { ApplyAllButtonClick(); });
    const QString elementHelp = tr("Цвета элемента под рамкой в окне «Ленты»");
    ElementSwatch->setToolTip(elementHelp);
    ElementText->setToolTip(elementHelp);

    setTabOrder(ListBox2, ListBox1);
    setTabOrder(ListBox1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, TakeButton);
    setTabOrder(TakeButton, ApplyAllButton);

    // Any change may give the dialog another target or take it away; its
    // own colour clicks leave the target as it is and the run going on.
    FollowDocument(this, [this](const DocumentChange&) {
        if (!applying_) UpdateTarget();
    });
    UpdateTarget();
}

const RibSprite* TForm4::Target() {
    const RibbonSet& rs = level.ribbonSet;
    if (!rs.HasCurrentRibbon()) return nullptr;
    const Ribbon& ribbon = rs.ribbons[rs.currentRibbon];
    if (ribbon.cursor >= ribbon.Size()) return nullptr;
    return &ribbon.sprites[ribbon.cursor];
}

void ShowColourDialog() {
    if (!Form4) return;
    Form4->UpdateTarget();
    Form4->show();
    Form4->raise();
}

void TForm4::UpdateTarget() {
    // The cursor may have moved to another element: its colours are a step
    // of their own.
    EndEditRun();
    const bool enabled = Target() != nullptr;
    ListBox1->setEnabled(enabled);
    ListBox2->setEnabled(enabled);
    CheckBox1->setEnabled(enabled);
    CheckBox2->setEnabled(enabled);
    TakeButton->setEnabled(enabled);
    ApplyAllButton->setEnabled(enabled);
    ShowElement();
}

void TForm4::ShowElement() {
    const RibSprite* target = Target();
    if (!target) {
        ElementSwatch->clear();
        ElementText->setText(tr("Нет элемента"));
        return;
    }
    const std::uint8_t a = target->attribute;
    QPixmap swatch(ElementSwatch->size());
    swatch.fill(ToQColor(attribute::PaperColor(a)));
    QPainter painter(&swatch);
    painter.fillRect(swatch.rect().adjusted(3, 3, -3, -3), ToQColor(attribute::InkColor(a)));
    painter.setPen(Qt::black);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    ElementSwatch->setPixmap(swatch);
    QString text = QStringLiteral("Ink %1, Paper %2").arg(a & 7).arg((a >> 3) & 7);
    if (a & 0x40) text += QStringLiteral(", Bright");
    if (a & 0x80) text += QStringLiteral(", Flash");
    ElementText->setText(text);
}

void TForm4::TakeButtonClick() {
    const RibSprite* target = Target();
    if (!target) return;
    const std::uint8_t a = target->attribute;
    // Set directly: no pick is reported, so the element is not written.
    ListBox1->setCurrentRow(a & 7);
    ListBox2->setCurrentRow((a >> 3) & 7);
    CheckBox1->setChecked((a & 0x40) != 0);
    CheckBox2->setChecked((a & 0x80) != 0);
}

QPoint TForm4::PlaceBeside(const QRect& ribbonsFrame, QSize dialogFrame, const QRect& screen) {
    constexpr int kGap = 8;
    const int top = std::max(screen.top(), ribbonsFrame.bottom() + 1 - dialogFrame.height());
    const int right = ribbonsFrame.right() + 1 + kGap;
    if (right + dialogFrame.width() <= screen.right() + 1) return {right, top};
    const int left = ribbonsFrame.left() - kGap - dialogFrame.width();
    if (left >= screen.left()) return {left, top};
    // No room on either side: above the ribbons window's buttons, over the
    // bottom of its picture, still clear of the buttons.
    return {std::max(screen.left(), ribbonsFrame.right() + 1 - dialogFrame.width()),
            std::max(screen.top(), ribbonsFrame.bottom() + 1 - 64 - dialogFrame.height())};
}

void TForm4::StayAboveRibbons() {
    // Only to a ribbons window on the screen: some window managers hide a
    // dialog that belongs to a window they do not show.
    if (!Form2 || !Form2->isVisible()) return;
    QWindow* own = windowHandle();
    QWindow* ribbons = Form2->windowHandle();
    if (own && ribbons && own->transientParent() != ribbons) own->setTransientParent(ribbons);
}

void TForm4::showEvent(QShowEvent* event) {
    // The first time, unless a place was kept from an earlier run: beside the
    // ribbons window, whose buttons the spot it starts at would cover.
    if (!shownBefore_ && Form2 && !HasStoredWindowPlace(QStringLiteral("colour"))) {
        const QScreen* screen = Form2->screen() ? Form2->screen() : QGuiApplication::primaryScreen();
        const QSize frameExtra = frameGeometry().size() - size();
        const QRect frame = Form2->frameGeometry();
        const QPoint place = PlaceBeside(frame, size() + frameExtra, screen->availableGeometry());
        move(place);
    }
    shownBefore_ = true;
    StayAboveRibbons();
    UpdateTarget();
    QWidget::showEvent(event);
}

void TForm4::Apply(void (RibSprite::*setter)(std::uint8_t), int value, bool redrawBlocks) {
    // Nothing to colour: the choice is only remembered here. The clicks on
    // one element make one step.
    ApplyAll([&](RibSprite& element) { (element.*setter)(std::uint8_t(value)); }, redrawBlocks);
}

void TForm4::ApplyAll(const std::function<void(RibSprite&)>& change, bool redrawBlocks) {
    const RibSprite* target = Target();
    if (!target) return;
    const RibbonSet& rs = level.ribbonSet;
    const std::size_t ribbon = rs.currentRibbon;
    const std::size_t element = rs.ribbons[ribbon].cursor;
    const std::uint64_t run = (std::uint64_t(ribbon) << 32 | element) + 1;
    // The new colours worked out on a copy; the model sets them and tells.
    RibSprite changed = *target;
    change(changed);
    Edit edit(part::kSet, run);
    level.SetElementAttribute(ribbon, element, changed.attribute, redrawBlocks);
    {
        // Done() announces the change; the target stays this element.
        const struct Applying {
            bool& flag;
            explicit Applying(bool& f) : flag(f) { flag = true; }
            ~Applying() { flag = false; }
        } applying(applying_);
        edit.Done();
    }
    ShowElement();
}

void TForm4::ApplyAllButtonClick() {
    const int ink = ListBox1->currentRow();
    const int paper = ListBox2->currentRow();
    const bool bright = CheckBox1->isChecked();
    const bool flash = CheckBox2->isChecked();
    ApplyAll(
        [&](RibSprite& element) {
            if (ink >= 0 && ink < 8) element.SetInk(std::uint8_t(ink));
            if (paper >= 0 && paper < 8) element.SetPaper(std::uint8_t(paper));
            element.SetBright(bright ? 1 : 0);
            element.SetFlash(flash ? 1 : 0);
        },
        true);
}

void TForm4::ListBox1Click() {
    const int k = ListBox1->currentRow();
    if (k >= 0 && k < 8) Apply(&RibSprite::SetInk, k, true);
}

void TForm4::ListBox2Click() {
    const int k = ListBox2->currentRow();
    if (k >= 0 && k < 8) Apply(&RibSprite::SetPaper, k, true);
}

void TForm4::CheckBox1Click() { Apply(&RibSprite::SetBright, CheckBox1->isChecked() ? 1 : 0, true); }

// No picture shows flash, so the blocks are not redrawn for it.
void TForm4::CheckBox2Click() { Apply(&RibSprite::SetFlash, CheckBox2->isChecked() ? 1 : 0, false); }
