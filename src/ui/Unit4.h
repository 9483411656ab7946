#pragma once

#include <cstdint>

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
struct RibSprite;

// The colour dialog: edits the element at the cursor of the current ribbon.
// It shows the choices last made in it, never the element's own attribute.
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

    void ListBox1Click();
    void ListBox2Click();
    void CheckBox1Click();
    void CheckBox2Click();

    // Enables the controls only while the current ribbon's cursor stands on
    // an element; called by the windows that move the selection.
    void UpdateTarget();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The element the dialog edits, or null when there is none.
    static RibSprite* Target();
    void Apply(void (RibSprite::*setter)(std::uint8_t), int value, bool redrawBlocks);
};

extern TForm4* Form4;
