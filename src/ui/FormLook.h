#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QScrollArea>
#include <QWidget>

#include "platform/Colors.h"

// The look shared by the editor's secondary windows: the small dialog font
// that the fixed button sizes were made for, and the fixed system colours.

inline QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

inline void SetFormLook(QWidget* form) {
    QFont f = form->font();
    f.setPixelSize(11);
    form->setFont(f);
    QPalette p = form->palette();
    p.setColor(QPalette::Window, ToQColor(clBtnFace));
    form->setPalette(p);
    form->setAutoFillBackground(true);
}

// Where the paint box is smaller than the scroll box, this colour shows.
inline void SetShadowBackground(QScrollArea* box) {
    QPalette p = box->palette();
    p.setColor(QPalette::Window, ToQColor(clBtnShadow));
    p.setColor(QPalette::Base, ToQColor(clBtnShadow));
    box->setPalette(p);
    box->setBackgroundRole(QPalette::Window);
    box->viewport()->setAutoFillBackground(true);
}
