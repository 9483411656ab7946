#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
struct RibSprite;

// The colour dialog: edits the element at the cursor of the current ribbon.
// Its lists and boxes show the choices last made in it, never the element's
// own attribute; below them, beside the boxes, the element's own colours are
// shown, and «Взять цвета элемента» makes them the dialog's choice.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* ListBox1;  // ink
    QListWidget* ListBox2;  // paper
    QCheckBox* CheckBox1;   // bright
    QCheckBox* CheckBox2;   // flash
    QLabel* ElementSwatch;  // the framed element's paper with its ink inside
    QLabel* ElementText;    // and its colours in words
    QPushButton* TakeButton;  // "Взять цвета элемента"
    QPushButton* ApplyAllButton;  // "Применить все цвета"

    void ListBox1Click();
    void ListBox2Click();
    void CheckBox1Click();
    void CheckBox2Click();
    // Copies the framed element's ink, paper, bright and flash into the
    // lists and boxes; the element stays as it is.
    void TakeButtonClick();
    // Writes the dialog's whole choice into the framed element at once: the
    // ink and paper chosen in the lists (a list with nothing chosen leaves
    // its colour as it is), Bright and Flash as their boxes stand.
    void ApplyAllButtonClick();

    // Where the dialog first opens: beside the ribbons window's buttons, on
    // the side of it where the screen has room, its bottom level with the
    // ribbons window's.
    static QPoint PlaceBeside(const QRect& ribbonsFrame, QSize dialogFrame, const QRect& screen);

    // Enables the controls only while the current ribbon's cursor stands on
    // an element; called by the windows that move the selection.
    void UpdateTarget();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool applying_ = false;  // inside Apply's own announcement
    bool shownBefore_ = false;
    // The element the dialog edits, or null when there is none.
    static const RibSprite* Target();
    void Apply(void (RibSprite::*setter)(std::uint8_t), int value, bool redrawBlocks);
    // Applies one or more setters to the target as one edit, in the run of
    // the clicks on the same element.
    void ApplyAll(const std::function<void(RibSprite&)>& change, bool redrawBlocks);
    // Keeps the dialog above the ribbons window, whose element it edits.
    void StayAboveRibbons();
    // Shows the framed element's colours (nothing when there is none).
    void ShowElement();
};

extern TForm4* Form4;
