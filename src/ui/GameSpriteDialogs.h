#pragma once

#include <QDialog>

#include "model/ExportStyle.h"
#include "model/GameSpriteCut.h"
#include "model/GameSpriteExport.h"
#include "platform/Bitmap.h"

class BitmapView;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// «Нарезать из картинки»: the grid a picture is cut by and where the mask
// comes from, over gamesprites::CutFrames. The background colour for the
// mask by colour is chosen from the picture's colours (the most used first,
// the top left pixel's chosen to begin with) or by a click on the picture.
class GameSpriteCutDialog : public QDialog {
    Q_OBJECT
public:
    // `picture` is read while the dialog lives.
    GameSpriteCutDialog(QWidget* parent, const TBitmap& picture, const QString& name);

    QLineEdit* NameEdit;
    QSpinBox* FrameWidthBox;
    QSpinBox* FrameHeightBox;
    QSpinBox* CountBox;  // 0: every whole frame
    QCheckBox* ColumnsBox;
    QSpinBox* OffsetXBox;
    QSpinBox* OffsetYBox;
    QSpinBox* GapXBox;
    QSpinBox* GapYBox;
    QComboBox* MaskBox;  // in the order of gamesprites::MaskFrom
    QCheckBox* DarkInkBox;
    QComboBox* BackgroundBox;  // the colour each item's data holds (opaque)
    BitmapView* PictureView;   // the picture, fitted; a click takes its colour there

    // At most this many colours are listed; a click reaches any other.
    static constexpr int kListedColours = 64;

    // The colour chosen as background, opaque.
    TColor Background() const;
    // Chooses `colour` (alpha ignored), listing it when it is not yet, and
    // the mask by colour with it.
    void ChooseBackground(TColor colour);
    // The point of PictureView over picture pixel (x, y).
    QPoint PicturePoint(int x, int y) const;

    // The grid as chosen, its background colour included.
    gamesprites::CutGrid Grid() const;
    QString Name() const;

private:
    void PictureClicked(QPoint at);

    const TBitmap& picture_;
    TBitmap shown_;
    int zoom_ = 1, shrink_ = 1;  // a picture pixel is zoom_ / shrink_ shown pixels
};

// «Сохранить код» of the game sprites: the byte order and the form.
class GameSpriteCodeDialog : public QDialog {
    Q_OBJECT
public:
    explicit GameSpriteCodeDialog(QWidget* parent);

    QLineEdit* OrderEdit;  // "frame,mask,row,line,column", as vantorel-cli's --order
    QComboBox* MaskBox;    // before, after, table, none
    QComboBox* ShiftsBox;  // 1, 2, 4, 8
    QCheckBox* Sp1Box;
    QComboBox* SyntaxBox;  // the window's form, then each assembler, C and raw bytes
    QComboBox* NumbersBox;  // decimal, hex, binary
    QLineEdit* LabelEdit;

    // False (and `layout`, `style` untouched) with an order that is not one.
    bool Layout(gamesprites::ExportLayout& layout) const;
    ExportStyle Style() const;
};
