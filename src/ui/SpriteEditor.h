#pragma once

#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "model/SpriteTools.h"
#include "platform/Bitmap.h"

class BitmapView;
class Edit;
class QCheckBox;
class QComboBox;
class QPushButton;

// "Редактор спрайта": the sheet's selected sprite, 24 screen pixels to a
// sprite pixel, drawn with the mouse (left: ink, right: paper) and changed
// with whole-sprite tools. Every change goes straight into the document.
class TSpriteEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kZoom = 24;

    explicit TSpriteEditor(QWidget* parent = nullptr);
    ~TSpriteEditor() override;

    BitmapView* PixelView;    // the enlarged sprite with its grid
    BitmapView* Preview1;     // real size
    BitmapView* Preview3;     // three times enlarged
    QComboBox* InkBox;        // the previews' attribute
    QComboBox* PaperBox;
    QCheckBox* BrightBox;
    QPushButton* ClearButton;
    QPushButton* InvertButton;
    QPushButton* FlipHButton;
    QPushButton* FlipVButton;
    QPushButton* RotateButton;
    QPushButton* ShiftLeftButton;
    QPushButton* ShiftRightButton;
    QPushButton* ShiftUpButton;
    QPushButton* ShiftDownButton;
    QPushButton* CopyButton;
    QPushButton* PasteButton;

    int SpriteIndex() const { return index_; }
    std::uint8_t PreviewAttribute() const;
    // Follows the sheet's selection and redraws from the document.
    void Reload();

    void Clear();
    void Invert();
    void FlipHorizontally();
    void FlipVertically();
    void Rotate();
    void ShiftLeft();
    void ShiftRight();
    void ShiftUp();
    void ShiftDown();
    void Copy();
    void Paste();
    // One step of the document's history back or forth (each stroke, tool and
    // paste here is one; Ctrl+Z and Ctrl+Y call them). False when there is none.
    bool Undo();
    bool Redo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    spritetools::Rows Rows() const;
    // Puts new rows into the sprite and shows them everywhere; false when
    // nothing changed.
    bool Store(const spritetools::Rows& rows);
    void ApplyTool(spritetools::Rows (*tool)(const spritetools::Rows&));
    void ApplyShift(int dx, int dy);
    void StrokeTo(QPoint pos);
    void EndStroke();
    void Redraw();

    int index_ = 0;
    TBitmap pixels_;
    TBitmap preview1_{8, 8};
    TBitmap preview3_{24, 24};
    std::unique_ptr<Edit> stroke_;
    bool strokeInk_ = true;
    bool strokeChanged_ = false;
    QPoint lastCell_;
};

extern TSpriteEditor* SpriteEditor;

// Opens the editor on the sheet's selected sprite (creating it the first
// time) and brings it to the front.
void OpenSpriteEditor();
// Closes and destroys the editor, if there is one.
void DestroySpriteEditor();
