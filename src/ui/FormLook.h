#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include "model/FileShape.h"
#include "platform/Status.h"
#include "ui/Dialogs.h"

#include "platform/Colors.h"

// The look shared by the editor's windows: the small dialog font
// that the fixed button sizes were made for, and the fixed system colours.

inline QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

inline void SetBackground(QWidget* widget, TColor colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, ToQColor(colour));
    p.setColor(QPalette::Base, ToQColor(colour));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

inline void SetFormLook(QWidget* form) {
    QFont f = form->font();
    f.setPixelSize(11);
    form->setFont(f);
    SetBackground(form, clBtnFace);
}

// A button 25 pixels high at its place in the form, wired to its handler.
template <class Form>
QPushButton* MakeButton(Form* form, const char16_t* caption, int left, int top, int width, void (Form::*handler)()) {
    auto* button = new QPushButton(QString::fromUtf16(caption), form);
    button->setGeometry(left, top, width, 25);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, form, handler);
    return button;
}

// A failure's reason in a message box; `what` says what was being done.
inline void ShowFailure(QWidget* parent, const Status& status, const QString& what = QString()) {
    const QString reason = QString::fromStdString(status.message());
    Dialogs().ShowMessage(parent, what.isEmpty() ? reason : what + QStringLiteral(": ") + reason);
}

// Runs `load`; a file of a shape the program never writes is loaded only
// after the user says "Да" to a question that gives the facts. True when the
// document was loaded; otherwise the reason has been shown (or the user
// said "Нет") and nothing changed.
template <class Load>
bool LoadAsking(QWidget* parent, const QString& what, Load load) {
    Status status = load(OddFile::kRefuse);
    if (status.needsConfirmation()) {
        const QString question = QString::fromStdString(status.message()) +
                                 QStringLiteral("\n\nЗагрузить его всё равно? Открытые сейчас данные будут заменены.");
        if (!Dialogs().AskYesNo(parent, question)) return false;
        status = load(OddFile::kAccept);
    }
    if (!status) ShowFailure(parent, status, what);
    return status.ok();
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
