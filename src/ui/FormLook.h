#pragma once

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>
#include <QPushButton>
#include <QCursor>
#include <QKeySequence>
#include <QScrollArea>
#include <QShortcut>
#include <QToolTip>
#include <QWidget>
#include <utility>

#include "model/FileShape.h"
#include "platform/Status.h"
#include "ui/Dialogs.h"
#include "ui/Language.h"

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

// Space kept free between a button's caption and each side of its border.
constexpr int kButtonTextMargin = 6;
// Captions never shrink below this size: smaller letters are hard to read.
constexpr int kSmallestButtonText = 8;

// The fixed button sizes were made for a narrow face; where the font in use
// is wider, the caption is set a little smaller until it fits inside the
// button with a margin, rather than touching or crossing the border.
inline void FitButtonText(QPushButton* button) {
    const int room = button->width() - 2 * kButtonTextMargin;
    if (button->fontMetrics().horizontalAdvance(button->text()) <= room) return;
    QFont f = button->font();
    if (f.pixelSize() <= 0) f.setPixelSize(QFontInfo(f).pixelSize());
    bool changed = false;
    while (QFontMetrics(f).horizontalAdvance(button->text()) > room && f.pixelSize() > kSmallestButtonText) {
        f.setPixelSize(f.pixelSize() - 1);
        changed = true;
    }
    if (changed) button->setFont(f);
}

// The buttons of one window in one size of letters: where one caption had to
// be set smaller to fit, the others follow, so that no button stands out
// beside the others.
inline void EvenButtonTexts(QWidget* form) {
    const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
    int smallest = 0;
    for (const QPushButton* b : buttons) {
        const int size = QFontInfo(b->font()).pixelSize();
        if (smallest == 0 || size < smallest) smallest = size;
    }
    for (QPushButton* b : buttons) {
        if (QFontInfo(b->font()).pixelSize() == smallest) continue;
        QFont f = b->font();
        f.setPixelSize(smallest);
        b->setFont(f);
    }
}

// Room the window system's title bar leaves for the title: the window's
// width less its buttons and icon, measured in the application's font in
// bold, as most title bars show it.
constexpr int kTitleBarChrome = 110;
inline bool TitleHasRoom(const QWidget* window, const QString& title) {
    QFont f = QApplication::font();
    f.setBold(true);
    QString shown = title;
    shown.remove(QStringLiteral("[*]"));
    return QFontMetrics(f).horizontalAdvance(shown + QStringLiteral("*")) + kTitleBarChrome <= window->width();
}

// A button 25 pixels high at its place in the form, wired to its handler.
template <class Form>
QPushButton* MakeButton(Form* form, const QString& caption, int left, int top, int width, void (Form::*handler)()) {
    auto* button = new QPushButton(caption, form);
    button->setGeometry(left, top, width, 25);
    FitButtonText(button);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, form, handler);
    return button;
}

// A key that runs `action` while the window is active, whichever of its
// controls has the focus (arrow keys would otherwise move the focus between
// buttons). The action is the button's own handler where there is one.
template <class Action>
QShortcut* AddShortcut(QWidget* form, const QKeySequence& keys, Action&& action) {
    auto* shortcut = new QShortcut(keys, form);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(true);
    QObject::connect(shortcut, &QShortcut::activated, form, std::forward<Action>(action));
    return shortcut;
}

// The arrow keys move something by one step: move(dx, dy).
template <class Form>
void AddArrowKeys(Form* form, void (Form::*move)(int dx, int dy)) {
    AddShortcut(form, Qt::Key_Left, [form, move] { (form->*move)(-1, 0); });
    AddShortcut(form, Qt::Key_Right, [form, move] { (form->*move)(1, 0); });
    AddShortcut(form, Qt::Key_Up, [form, move] { (form->*move)(0, -1); });
    AddShortcut(form, Qt::Key_Down, [form, move] { (form->*move)(0, 1); });
}

// A control's tooltip names what is under the mouse: it follows the mouse,
// and a tooltip already shown changes with it.
inline void ShowToolTip(QWidget* control, const QString& text) {
    if (control->toolTip() == text) return;
    control->setToolTip(text);
    if (!QToolTip::isVisible()) return;
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), text, control);
}

// What a button does, with its key in parentheses, as its tooltip.
inline void SetButtonHelp(QWidget* button, const QString& what, const QKeySequence& keys = QKeySequence()) {
    button->setToolTip(keys.isEmpty() ? what
                                      : what + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) +
                                            QLatin1Char(')'));
}

// A failure's reason in a message box; `what` says what was being done.
inline void ShowFailure(QWidget* parent, const Status& status, const QString& what = QString()) {
    const QString reason = Shown(status);
    Dialogs().ShowWarning(parent, what.isEmpty() ? reason : what + QStringLiteral(": ") + reason);
}

// Runs `load`; a file of a shape the program never writes is loaded only
// after the user says "Да" to a question that gives the facts. True when the
// document was loaded; otherwise the reason has been shown (or the user
// said "Нет") and nothing changed.
template <class Load>
bool LoadAsking(QWidget* parent, const QString& what, Load load) {
    Status status = load(OddFile::kRefuse);
    if (status.needsConfirmation()) {
        const QString question = Shown(status) +
                                 QCoreApplication::translate("FormLook", "\n\nЗагрузить его всё равно? Открытые сейчас данные будут заменены.");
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
