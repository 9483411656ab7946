#include "ui/Unit2.h"

#include <algorithm>

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/FileIO.h"
#include "ui/BitmapView.h"
#include "ui/CodeFileName.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/FormLook.h"
#include "ui/Unit1.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

TForm2* Form2 = nullptr;

namespace {

// Every change of the current ribbon or its cursor can give the colour
// dialog a target or take it away.
void TellColourDialog() {
    if (Form4) Form4->UpdateTarget();
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Ленты"));
    SetFormLook(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(454, 429);
    move(288, 96);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(8, 8, 441, 353);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    SetShadowBackground(ScrollBox1);
    ScrollBox1->horizontalScrollBar()->setTracking(true);
    ScrollBox1->verticalScrollBar()->setTracking(true);

    PaintBox1 = new BitmapView;
    PaintBox1->setBitmap(&level.ribbonSet.bitmap);
    PaintBox1->resize(441, 353);
    ScrollBox1->setWidget(PaintBox1);
    connect(PaintBox1, &BitmapView::mousePressed, this, [this](QPoint pos, Qt::MouseButton) { PaintBox1MouseDown(pos); });
    connect(PaintBox1, &BitmapView::doubleClicked, this, [this](QPoint) { PaintBox1DblClick(); });

    Button1 = MakeButton(this, u"Добавить ленту", 8, 368, 105, &TForm2::Button1Click);
    Button2 = MakeButton(this, u"Добавить спрайт", 120, 368, 105, &TForm2::Button2Click);
    Button3 = MakeButton(this, u"Удалить ленту", 8, 400, 105, &TForm2::Button3Click);
    Button4 = MakeButton(this, u"Удалить спрайт", 120, 400, 105, &TForm2::Button4Click);
    Button5 = MakeButton(this, u"Сохранить набор", 232, 368, 105, &TForm2::Button5Click);
    Button6 = MakeButton(this, u"Загрузить набор", 232, 400, 105, &TForm2::Button6Click);
    Button7 = MakeButton(this, u"Сохранить код", 344, 368, 105, &TForm2::Button7Click);

    setTabOrder(ScrollBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Button5);
    setTabOrder(Button5, Button6);
    setTabOrder(Button6, Button7);
}

void RefreshRibbonsWindow() {
    if (!Form2) return;
    const TBitmap& bitmap = level.ribbonSet.bitmap;
    QScrollArea* box = Form2->ScrollBox1;
    const int w = std::max(bitmap.Width(), box->width());
    const int h = std::max(bitmap.Height(), box->height());
    Form2->PaintBox1->resize(w, h);
    Form2->PaintBox1->update();
}

void TForm2::showEvent(QShowEvent* event) {
    RefreshRibbonsWindow();
    QWidget::showEvent(event);
}

void TForm2::PaintBox1MouseDown(QPoint pos) {
    level.ribbonSet.SelectAt(std::uint32_t(std::max(pos.x(), 0)), std::uint32_t(std::max(pos.y(), 0)));
    RefreshRibbonsWindow();
    TellColourDialog();
}

// The press of the double click has already put the cursor on the element.
void TForm2::PaintBox1DblClick() {
    if (!Form4) return;
    Form4->UpdateTarget();
    Form4->show();
    Form4->raise();
}

void TForm2::Button1Click() {
    RibbonSet& rs = level.ribbonSet;
    const auto at = std::uint32_t(std::min<std::size_t>(rs.currentRibbon, rs.Count()));
    // Refused before anything moves, so the rows and blocks never fall out
    // of step with the ribbons.
    if (const Status s = level.CanInsertRibbon(at); !s) return ShowFailure(this, s);
    if (const Status s = rs.AddRibbon(); !s) return ShowFailure(this, s);
    const auto inserted = std::int32_t(rs.currentRibbon - 1);
    (void)level.blockSet.RibbonInserted(inserted);  // checked above
    (void)level.RibbonInserted(inserted);
    RefreshRibbonsWindow();
    RefreshLevelWindow();
    RefreshBlocksWindow();
    TellColourDialog();
}

void TForm2::Button2Click() {
    if (const Status s = level.ribbonSet.AddSprite(); !s) return ShowFailure(this, s);
    level.blockSet.Render();
    level.Render();
    RefreshRibbonsWindow();
    RefreshLevelWindow();
    RefreshBlocksWindow();
    TellColourDialog();
}

void TForm2::Button3Click() {
    const auto k = std::int32_t(level.ribbonSet.currentRibbon);
    const std::size_t before = level.ribbonSet.Count();
    // Refused before anything moves: renumbering must not make a block
    // entry that the set file cannot store.
    if (level.ribbonSet.HasCurrentRibbon())
        if (const Status s = level.blockSet.CanDeleteRibbon(k); !s) return ShowFailure(this, s);
    level.ribbonSet.DeleteRibbon();
    if (level.ribbonSet.Count() < before) {
        level.blockSet.RibbonDeleted(k);
        level.RibbonDeleted(k);
    } else {
        // Nothing was deleted: renumbering now would strike out level and
        // block entries that name ribbons of a set not loaded yet.
        level.blockSet.Render();
        level.Render();
    }
    RefreshRibbonsWindow();
    RefreshLevelWindow();
    RefreshBlocksWindow();
    TellColourDialog();
}

void TForm2::Button4Click() {
    level.ribbonSet.DeleteSprite();
    level.Render();
    level.blockSet.Render();
    RefreshRibbonsWindow();
    RefreshLevelWindow();
    RefreshBlocksWindow();
    TellColourDialog();
}

void TForm2::Button5Click() {
    const FileChoice choice = Dialogs().SaveFile(this, QString(), 1);
    if (!choice.accepted) return;
    if (const Status s = level.SaveSetToFile(choice.fileName.toStdString()); !s) ShowFailure(this, s);
}

// Only the list of names and this window are brought up to date: the level
// and the block picture keep what they showed until their next render.
void TForm2::Button6Click() {
    const FileChoice choice = Dialogs().OpenFile(this, QString());
    if (!choice.accepted) return;
    const std::string name = choice.fileName.toStdString();
    if (!FileExists(name)) return Dialogs().ShowMessage(this, QStringLiteral("Файл не найден"));
    Edit edit(part::kSet);
    if (!LoadAsking(this, QString(), [&](OddFile odd) { return level.LoadSetFromFile(name, odd); })) return;
    edit.Done();
    if (Form5) Form5->FillNames();
    RefreshRibbonsWindow();
    TellColourDialog();
}

void TForm2::Button7Click() {
    const QString name = SaveDialog2.Execute(this);
    if (name.isEmpty()) return;
    if (const Status s = level.ribbonSet.SaveCode(name.toStdString()); !s) ShowFailure(this, s);
}
