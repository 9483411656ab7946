// The windows in English: no Russian text left in any of them, and every
// caption shown whole at the controls' fixed sizes.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include "FakeDialogs.h"
#include "ui/Dialogs.h"
#include "ui/FormLook.h"
#include "ui/GameSpriteDialogs.h"
#include "ui/GameSpriteWindow.h"
#include "ui/ImportDialog.h"
#include "ui/Language.h"
#include "ui/MapWindow.h"
#include "ui/SpriteEditor.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

namespace {

class EnglishWindowsTest : public FormsTest {
protected:
    void SetUp() override {
        UseLanguage(Language::kEnglish);
        FormsTest::SetUp();
    }
    void TearDown() override {
        FormsTest::TearDown();
        UseLanguage(Language::kRussian);
    }
};

bool HasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// The language entry reads the same in both languages, and names Russian by
// its own name.
bool Exempt(const QString& text) {
    return text == QStringLiteral("Язык / Language") || text == QStringLiteral("Русский");
}

// Every text a user can see on `root` and below it: titles, captions,
// tooltips, list entries, and the entries of every context menu.
QStringList Russian(QWidget* root) {
    QStringList found;
    auto check = [&](const QString& where, const QString& text) {
        if (HasCyrillic(text) && !Exempt(text)) found << where + QStringLiteral(": ") + text;
    };
    std::function<void(const QString&, QAction*)> action = [&](const QString& where, QAction* a) {
        check(where + QStringLiteral(" action"), a->text());
        check(where + QStringLiteral(" action tooltip"), a->toolTip());
        if (a->menu())
            for (QAction* sub : a->menu()->actions()) action(where + QStringLiteral(" > ") + a->text(), sub);
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        const QString where = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        check(where + QStringLiteral(" title"), w->windowTitle());
        check(where + QStringLiteral(" tooltip"), w->toolTip());
        check(where + QStringLiteral(" status tip"), w->statusTip());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) check(where, b->text());
        if (auto* l = qobject_cast<QLabel*>(w)) check(where, l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) check(where, g->title());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) check(where + QStringLiteral(" item"), c->itemText(i));
        for (QAction* a : w->actions()) action(where, a);
    }
    return found;
}

QList<QWidget*> EveryWindow() {
    OpenSpriteEditor();
    ShowMapWindow();
    OpenGameSpriteWindow();
    return {Form1, Form2, Form3, Form4, Form5, SpriteEditor, TheMapWindow(), TheGameSpriteWindow()};
}

TEST_F(EnglishWindowsTest, NoWindowShowsRussian) {
    for (QWidget* window : EveryWindow()) {
        window->show();
        const QStringList russian = Russian(window);
        EXPECT_TRUE(russian.isEmpty()) << russian.join(QLatin1Char('\n')).toStdString();
    }
    for (const bool fromScreen : {false, true}) {
        ImportQuestion question{32, 24, fromScreen, ImportOutput::kLevel, true, {}};
        ImportDialog dialog(nullptr, question);
        dialog.show();
        const QStringList russian = Russian(&dialog);
        EXPECT_TRUE(russian.isEmpty()) << russian.join(QLatin1Char('\n')).toStdString();
    }
    TBitmap sheet;
    sheet.SetSize(64, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) sheet.ScanLine(y)[x] = MakeColor(x * 4, y * 16, 0);
    GameSpriteCutDialog cut(nullptr, sheet, QStringLiteral("hero"));
    GameSpriteCodeDialog code(nullptr);
    for (QDialog* dialog : {static_cast<QDialog*>(&cut), static_cast<QDialog*>(&code)}) {
        dialog->show();
        const QStringList russian = Russian(dialog);
        EXPECT_TRUE(russian.isEmpty()) << russian.join(QLatin1Char('\n')).toStdString();
    }
    // What the status bar and the windows' pointers say.
    EXPECT_FALSE(HasCyrillic(TForm1::CoordinateText(40, 40)));
    for (const QPoint p : {QPoint(5, 5), QPoint(300, 5), QPoint(5, 500)})
        EXPECT_FALSE(HasCyrillic(TForm1::CellText(p.x(), p.y()))) << TForm1::CellText(p.x(), p.y()).toStdString();
}

// The real message boxes, answered by a click: their buttons are English too,
// Qt's own texts as well.
TEST_F(EnglishWindowsTest, QuestionsAndQtsOwnTextsAreEnglish) {
    SetDialogs(nullptr);
    QStringList seen;
    auto answer = [&seen](const char* click) {
        QTimer::singleShot(0, [&seen, click] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            for (QAbstractButton* b : box->buttons()) {
                seen << b->text();
                if (b->text() == QLatin1String(click)) b->click();
            }
        });
    };
    answer("Cancel");
    EXPECT_EQ(Dialogs().AskSaveChanges(Form1, QStringLiteral("Save?")), SaveAnswer::Cancel);
    answer("No");
    EXPECT_FALSE(Dialogs().AskYesNo(Form1, QStringLiteral("Replace?")));
    SetDialogs(&dialogs);
    seen.sort();
    EXPECT_EQ(seen.join(QLatin1Char('|')), QStringLiteral("Cancel|Don't save|No|Save|Yes"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    UseLanguage(Language::kRussian);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

// The space a caption needs beside a check box's or radio button's mark.
int MarkRoom(QAbstractButton* b) {
    QStyleOptionButton option;
    option.initFrom(b);
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    return b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option,
                                   b) +
           b->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                   &option, b);
}

// Every caption in English fits its control at the control's own size: a
// button's with the margins the windows keep, a check box's beside its mark,
// a label's inside it.
TEST_F(EnglishWindowsTest, EveryCaptionShowsWhole) {
    QList<QWidget*> windows = EveryWindow();
    ImportDialog import(nullptr, ImportQuestion{32, 24, true, ImportOutput::kLevel, true, {}});
    windows << &import;
    int checked = 0;
    for (QWidget* window : windows) {
        window->show();
        QApplication::processEvents();
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty() || !b->isVisible()) continue;
            SCOPED_TRACE(b->text().toStdString());
            ++checked;
            const int text = QFontMetrics(b->font()).horizontalAdvance(b->text());
            if (qobject_cast<QPushButton*>(b)) {
                EXPECT_LE(text + 2 * kButtonTextMargin, b->width());
                EXPECT_GE(b->font().pixelSize(), kSmallestButtonText);
            } else if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                EXPECT_LE(text + MarkRoom(b), b->width());
            } else {
                // A tool bar's button is as wide as its text asks.
                EXPECT_LE(b->sizeHint().width(), b->width());
            }
        }
        for (QLabel* l : window->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || !l->isVisible() || l->pixmap().isNull() == false) continue;
            SCOPED_TRACE(l->text().toStdString());
            ++checked;
            const QRect needed = QFontMetrics(l->font()).boundingRect(
                l->contentsRect(), int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
            EXPECT_LE(needed.width(), l->contentsRect().width());
            EXPECT_LE(needed.height(), l->contentsRect().height());
        }
    }
    EXPECT_GT(checked, 40);
    // The sizes stay the ones the windows were laid out with.
    EXPECT_EQ(Form1->Button5->geometry(), QRect(128, 424, 113, 25));
    EXPECT_EQ(Form2->Button2->geometry(), QRect(120, 368, 105, 25));
    EXPECT_EQ(Form5->Button1->geometry(), QRect(8, 384, 121, 25));
}

}  // namespace
