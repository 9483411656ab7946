#pragma once

#include <QPoint>
#include <QWidget>

#include "ui/CodeFileName.h"

class BitmapView;
class QPushButton;
class QScrollArea;

// The ribbons window: builds ribbons and keeps the level and the blocks in
// step with every insertion and deletion of a ribbon.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QScrollArea* ScrollBox1;
    BitmapView* PaintBox1;
    QPushButton* Button1;  // "Добавить ленту"
    QPushButton* Button2;  // "Добавить спрайт"
    QPushButton* Button3;  // "Удалить ленту"
    QPushButton* Button4;  // "Удалить спрайт"
    QPushButton* Button5;  // "Сохранить набор"
    QPushButton* Button6;  // "Загрузить набор"
    QPushButton* Button7;  // "Сохранить код"

    // The ribbon and element under picture point `pos`, with its sprite and
    // attribute; empty where there is none.
    static QString CellText(QPoint pos);
    // The arrow keys: along the current ribbon (dx) or to the ribbon above
    // or below (dy), keeping the cursor's column.
    void MoveCursor(int dx, int dy);

    void PaintBox1MouseDown(QPoint pos);
    void PaintBox1DblClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CodeExportDialog SaveDialog2;
};

extern TForm2* Form2;

void RefreshRibbonsWindow();
