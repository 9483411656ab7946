#include "ui/Unit3.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>

#include "platform/FileIO.h"
#include "platform/Picture.h"
#include "ui/BitmapView.h"
#include "ui/CodeFileName.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/FormLook.h"
#include "ui/SpriteEditor.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"

TForm3* Form3 = nullptr;

namespace {

}  // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Спрайты"));
    SetFormLook(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(420, 484);
    move(589, 107);

    Sheet = new BitmapView(this);
    Sheet->setBitmap(&level.ribbonSet.spriteSet.bitmap);
    Sheet->setGeometry(0, 0, SpriteSet::kSheetSize, SpriteSet::kSheetSize);
    connect(Sheet, &BitmapView::mousePressed, this, [this](QPoint pos, Qt::MouseButton) { FormMouseDown(pos); });
    connect(Sheet, &BitmapView::doubleClicked, this, [this](QPoint) { FormDblClick(); });

    // The press of a right click has already selected the sprite under it.
    Sheet->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Sheet, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Редактировать…"), QKeySequence(Qt::Key_F2), this, &OpenSpriteEditor);
        menu.exec(Sheet->mapToGlobal(pos));
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &OpenSpriteEditor);

    Button4 = MakeButton(this, u"Загрузить набор", 48, 424, 105, &TForm3::Button4Click);
    Button2 = MakeButton(this, u"Сохранить набор", 160, 424, 105, &TForm3::Button2Click);
    Button3 = MakeButton(this, u"Сохранить код", 272, 424, 105, &TForm3::Button3Click);
    Button1 = MakeButton(this, u"Загрузить спрайт", 160, 456, 105, &TForm3::Button1Click);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
}

QString TForm3::PictureFilter() {
    QStringList patterns;
    for (const std::string& p : PictureFilePatterns()) patterns << QString::fromStdString(p);
    const QString all = patterns.join(u';');
    QStringList entries{QStringLiteral("Все рисунки (%1)|%1").arg(all)};
    for (const QString& p : patterns) {
        const QString kind = p.mid(p.lastIndexOf(u'.') + 1).toUpper();
        entries << QStringLiteral("%1 (%2)|%2").arg(kind, p);
    }
    entries << QStringLiteral("Все файлы (*.*)|*.*");
    return entries.join(u'|');
}

void RefreshSpritesWindow() {
    RibbonSet& rs = level.ribbonSet;
    for (std::size_t i = 0; i < rs.Count(); ++i) rs.RenderRibbon(i);
    rs.Render();
    RefreshRibbonsWindow();
    level.Render();
    RefreshLevelWindow();
    if (Form3) Form3->Sheet->update();
}

void TForm3::showEvent(QShowEvent* event) {
    Sheet->update();
    QWidget::showEvent(event);
}

// Presses beside the sheet reach the form itself and are handled alike; the
// mouse-down of a double click comes first, as for the first click.
void TForm3::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (Sheet->geometry().contains(pos)) return;  // already handled by the sheet
    FormMouseDown(pos);
}

void TForm3::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (Sheet->geometry().contains(pos)) return;
    FormMouseDown(pos);
    FormDblClick();
}

void TForm3::FormMouseDown(QPoint pos) {
    level.ribbonSet.spriteSet.SelectAt(pos.x(), pos.y());
    Sheet->update();
    if (SpriteEditor) SpriteEditor->Reload();
}

void TForm3::FormDblClick() {
    if (const Status s = level.ribbonSet.AddSprite(); !s) return ShowFailure(this, s);
    level.Render();
    RefreshRibbonsWindow();
    RefreshLevelWindow();
    if (Form4) Form4->UpdateTarget();
}

void TForm3::Button1Click() {
    const FileChoice choice = Dialogs().OpenFile(this, PictureFilter());
    if (!choice.accepted) return;
    const std::string name = choice.fileName.toStdString();
    if (!FileExists(name)) return Dialogs().ShowMessage(this, QStringLiteral("Файл не найден"));
    if (const Status s = level.ribbonSet.spriteSet.LoadSprite(name); !s) return ShowFailure(this, s);
    RefreshSpritesWindow();
}

void TForm3::Button2Click() {
    const FileChoice choice = Dialogs().SaveFile(this, QString(), 1);
    if (!choice.accepted) return;
    if (const Status s = level.ribbonSet.spriteSet.SaveToFile(choice.fileName.toStdString()); !s) ShowFailure(this, s);
}

void TForm3::Button4Click() {
    const FileChoice choice = Dialogs().OpenFile(this, QString());
    if (!choice.accepted) return;
    const std::string name = choice.fileName.toStdString();
    if (!FileExists(name)) return Dialogs().ShowMessage(this, QStringLiteral("Файл не найден"));
    Edit edit(part::kSprites);
    if (!LoadAsking(this, QString(), [&](OddFile odd) { return level.ribbonSet.spriteSet.LoadFromFile(name, odd); }))
        return;
    edit.Done();
    RefreshSpritesWindow();
}

void TForm3::Button3Click() {
    const QString name = SaveDialog2.Execute(this);
    if (name.isEmpty()) return;
    if (const Status s = level.ribbonSet.spriteSet.SaveCode(name.toStdString()); !s) ShowFailure(this, s);
}
