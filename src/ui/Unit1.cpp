#include "ui/Unit1.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

#include "platform/FileIO.h"
#include "ui/BitmapView.h"
#include "ui/CodeFileName.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/SpectrumPreview.h"
#include "ui/FormLook.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

Level level;
TForm1* Form1 = nullptr;

namespace {

std::string FileNameBytes(const QString& fileName) { return fileName.toStdString(); }

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Уровень"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(551, 537);
    move(548, 134);
    SetFormLook(this);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(8, 8, 537, 409);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->horizontalScrollBar()->setSingleStep(48);
    ScrollBox1->horizontalScrollBar()->setTracking(true);
    ScrollBox1->setWidgetResizable(false);
    SetShadowBackground(ScrollBox1);

    PaintBox1 = new BitmapView;
    PaintBox1->setGeometry(0, 0, 537, 409);
    SetBackground(PaintBox1, clBtnShadow);
    PaintBox1->setBitmap(&level.bitmap);
    ScrollBox1->setWidget(PaintBox1);
    connect(PaintBox1, &BitmapView::mousePressed, this,
            [this](QPoint pos, Qt::MouseButton) { PaintBox1MouseDown(pos.x(), pos.y()); });
    connect(PaintBox1, &BitmapView::mouseMoved, this, [this](QPoint pos) { PaintBox1MouseMove(pos.x(), pos.y()); });

    Button3 = MakeButton(this, u"Добавить ленту", 8, 424, 113, &TForm1::Button3Click);
    Button4 = MakeButton(this, u"Удалить ленту", 8, 456, 113, &TForm1::Button4Click);
    Button9 = MakeButton(this, u"Добавить блок", 8, 488, 113, &TForm1::Button9Click);
    Button5 = MakeButton(this, u"Сохранить уровень", 128, 424, 113, &TForm1::Button5Click);
    Button6 = MakeButton(this, u"Загрузить уровень", 128, 456, 113, &TForm1::Button6Click);
    Button7 = MakeButton(this, u"Сохранить код", 128, 488, 113, &TForm1::Button7Click);
    Button2 = MakeButton(this, u"Спрайты", 480, 424, 65, &TForm1::Button2Click);
    Button1 = MakeButton(this, u"Ленты", 480, 456, 65, &TForm1::Button1Click);
    Button8 = MakeButton(this, u"Блоки", 480, 488, 65, &TForm1::Button8Click);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setGeometry(0, 518, 551, 19);
    StatusBar1->setSizeGripEnabled(false);

    AddSpectrumPreview(this);

    FormCreate();
}

QString TForm1::CoordinateText(int x, int y) {
    // C++ division truncates toward zero, so a pointer just left of the box
    // still reads column 0.
    const int col = x / Level::kCell;
    const int gy = (y / Level::kCell) * 8;
    return QStringLiteral("Портал[Y=%1:X=%2]    Предмет[Y=%1:X=%3]").arg(gy).arg(col - 15).arg(col);
}

void TForm1::FormCreate() { level.Render(); }

void TForm1::FormActivate() { RefreshLevelWindow(); }

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Some window systems activate late or not at all; the first picture
    // must not wait for it.
    RefreshLevelWindow();
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// The level window is the main window: closing it ends the program even while
// other windows are open. Hiding them lets the application see its last
// window closed.
void TForm1::closeEvent(QCloseEvent* event) {
    for (QWidget* other : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
                           static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form5)})
        if (other) other->hide();
    event->accept();
}

void TForm1::PaintBox1MouseDown(int x, int y) {
    level.SelectAt(std::uint32_t(std::max(x, 0)), std::uint32_t(std::max(y, 0)));
    level.Render();
    RefreshLevelWindow();
}

void TForm1::PaintBox1MouseMove(int x, int y) { StatusBar1->showMessage(CoordinateText(x, y)); }

void TForm1::Button1Click() {
    if (Form2) Form2->show();
}

void TForm1::Button2Click() {
    if (Form3) Form3->show();
}

void TForm1::Button8Click() {
    if (Form5) Form5->show();
}

void TForm1::Button3Click() {
    level.AddRibbon();
    RefreshLevelWindow();
}

void TForm1::Button4Click() {
    level.DeleteRibbon();
    RefreshLevelWindow();
}

void TForm1::Button9Click() {
    level.AddBlock();
    RefreshLevelWindow();
}

void TForm1::Button5Click() {
    const FileChoice choice = Dialogs().SaveFile(this, QString(), 1);
    if (!choice.accepted) return;
    const Status status = level.SaveToFile(FileNameBytes(choice.fileName));
    if (!status) ShowFailure(this, status, QStringLiteral("Не удалось сохранить уровень"));
}

void TForm1::Button6Click() {
    const FileChoice choice = Dialogs().OpenFile(this, QString());
    if (!choice.accepted) return;
    const std::string fileName = FileNameBytes(choice.fileName);
    if (!FileExists(fileName)) {
        Dialogs().ShowMessage(this, QStringLiteral("Файл не найден"));
        return;
    }
    Edit edit(part::kLevel);
    if (!LoadAsking(this, QStringLiteral("Не удалось загрузить уровень"),
                    [&](OddFile odd) { return level.LoadFromFile(fileName, odd); }))
        return;
    edit.Done();
    RefreshLevelWindow();
}

void TForm1::Button7Click() {
    const QString name = SaveDialog2.Execute(this);
    if (name.isEmpty()) return;
    const Status status = level.SaveCode(FileNameBytes(name));
    if (!status) ShowFailure(this, status, QStringLiteral("Не удалось сохранить код"));
}

void RefreshLevelWindow() {
    if (!Form1) return;
    BitmapView* box = Form1->PaintBox1;
    // Never narrower than the visible area, so a short level leaves no strip
    // of the window's face inside the scroll box.
    const int width = std::max(level.bitmap.Width(), Form1->ScrollBox1->maximumViewportSize().width());
    box->resize(width, level.bitmap.Height());
    box->update();
}
