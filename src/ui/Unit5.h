#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class BitmapView;
class QListWidget;
class QPushButton;
class QScrollArea;

// The blocks window: names, builds and selects blocks. Its list always has
// the current block selected (or nothing when no block is current), so an
// edit of the list and of the block set act on the same position.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    QListWidget* ListBox1;
    QScrollArea* ScrollBox1;
    BitmapView* PaintBox1;
    QPushButton* Button1;  // "Добавить блок"
    QPushButton* Button2;  // "Удалить блок"
    QPushButton* Button3;  // "Добавить ленту"
    QPushButton* Button4;  // "Удалить ленту"

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    // «Добавить ленту ниже» (Shift+Insert and the picture's context menu).
    void AddRibbonBelowClick();
    void ListBox1MouseDown();
    void ListBox1DblClick();
    void PaintBox1MouseDown(QPoint pos);
    // The arrow keys: ← → the block before or after the current one, ↑ ↓
    // the frame through the block's rows (and the place after the last).
    void MoveFrame(int dx, int dy);

    // Refills the list with every block's name, after a set was loaded.
    void FillNames();

    // The block row under picture point `pos` and the ribbon it names;
    // empty where there is none.
    static QString CellText(QPoint pos);

private:
    void SelectCurrentBlockInList();
    // Each entry's tooltip gives its block number, which shifts as blocks
    // are added and deleted.
    void NumberEntries();

    // The block names (as the set file holds them) the list was last filled
    // with; forgotten whenever the list changes any other way.
    std::optional<std::vector<std::string>> filledWith_;
};

extern TForm5* Form5;

void RefreshBlocksWindow();
