#pragma once

#include <QPoint>
#include <QWidget>

#include "ui/CodeFileName.h"

class BitmapView;
class QAction;
class QMenu;
class QPushButton;

// The sprites window: the sheet of all sprites, picture import, sprite set
// files and the sprite code export.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    BitmapView* Sheet;  // the 418 x 418 sheet at the window's top-left corner
    QPushButton* Button1;  // "Загрузить спрайт"
    QPushButton* Button2;  // "Сохранить набор"
    QPushButton* Button3;  // "Сохранить код"
    QPushButton* Button4;  // "Загрузить набор"
    // A whole picture at once, from the free place right of "Загрузить
    // спрайт" and from the sheet's context menu.
    QPushButton* ImportButton;  // "Импорт экрана…"
    QMenu* SheetMenu;
    QAction* ImportAction;

    // The sprite under sheet point `pos`; empty beside the cells.
    static QString CellText(QPoint pos);
    // The arrow keys: the selection moves by one sprite (dx) or one sheet
    // row of 16 (dy) and stops at the sheet's edges.
    void MoveSelection(int dx, int dy);

    void FormMouseDown(QPoint pos);
    void FormDblClick();
    void Button1Click();
    bool CutIntoCells(const std::string& name);
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void ImportClick();

    // The filter of the picture dialog: every readable format, then all files.
    static QString PictureFilter();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CodeExportDialog SaveDialog2;
};

extern TForm3* Form3;

void RefreshSpritesWindow();
