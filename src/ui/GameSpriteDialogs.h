#pragma once

#include <QDialog>

#include "model/ExportStyle.h"
#include "model/GameSpriteCut.h"
#include "model/GameSpriteExport.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// «Нарезать из картинки»: the grid a picture is cut by and where the mask
// comes from, over gamesprites::CutFrames.
class GameSpriteCutDialog : public QDialog {
    Q_OBJECT
public:
    GameSpriteCutDialog(QWidget* parent, int pictureWidth, int pictureHeight, const QString& name);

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

    // The grid as chosen; the background colour (for the mask by colour) is
    // the picture's top left pixel, which the caller fills in.
    gamesprites::CutGrid Grid() const;
    QString Name() const;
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
