#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include "ui/CodeFileName.h"
#include "ui/Document.h"

class BitmapView;
class QAction;
class QPushButton;
class QScrollArea;
class QLabel;
class QStatusBar;

// The level window, the main window of the program.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QScrollArea* ScrollBox1 = nullptr;
    BitmapView* PaintBox1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Ленты"
    QPushButton* Button2 = nullptr;  // "Спрайты"
    QPushButton* Button3 = nullptr;  // "Добавить ленту"
    QPushButton* Button4 = nullptr;  // "Удалить ленту"
    QPushButton* Button5 = nullptr;  // "Сохранить уровень"
    QPushButton* Button6 = nullptr;  // "Загрузить уровень"
    QPushButton* Button7 = nullptr;  // "Сохранить код"
    QPushButton* Button8 = nullptr;  // "Блоки"
    QPushButton* Button9 = nullptr;  // "Добавить блок"
    QStatusBar* StatusBar1 = nullptr;
    QAction* ImportAction = nullptr;  // "Импорт экрана…" in the level picture's context menu
    QLabel* CellLabel = nullptr;  // right of the status text: the row, element and ribbon under the mouse

    // The game coordinates of the level cell under paint-box pixel (x, y).
    static QString CoordinateText(int x, int y);
    // The row, element and ribbon under paint-box pixel (x, y); empty
    // outside the rows.
    static QString CellText(int x, int y);

    // The arrow keys: along the row (dx) or to the row above or below (dy),
    // keeping the cursor's column.
    void MoveCursor(int dx, int dy);

    // The status bar anew for the cell last under the mouse, as the document
    // is now: after every change, also one made with the mouse standing still.
    void UpdateStatus();

    void FormCreate();
    void FormActivate();
    void PaintBox1MouseDown(int x, int y);
    void PaintBox1MouseMove(int x, int y);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void ImportClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CodeExportDialog SaveDialog2;
    bool mouseSeen_ = false;  // the mouse has been over the level picture
    QPoint mouseAt_;          // where, in paint-box pixels
};

extern TForm1* Form1;

// Sizes the level window's paint box to the level picture and shows it.
void RefreshLevelWindow();
