/*
 * Opens the real Qt dialogs through Dialogs() and checks their titles, texts, buttons and the
 * answers they hand back. A dialog call blocks until its dialog closes, so each such test first
 * arms WhenModalOpens, whose timer fires inside the dialog's own event loop and plays the user.
 * What the callback sees is stored in locals captured by reference and compared once the call has
 * returned. One arming serves one dialog, so a test with several calls arms it again before each.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "ui/CodeFileName.h"
#include "ui/Dialogs.h"

namespace {

// Acts on the next modal dialog once it is up; whatever happens, no dialog
// stays open: after two seconds any modal left is closed.
void WhenModalOpens(std::function<void(QWidget*)> act) {
    // Timer and counter live on the heap because this function returns before the dialog opens.
    // The callback releases both when it finishes.
    auto* poll = new QTimer;
    auto* elapsed = new int(0);
    QObject::connect(poll, &QTimer::timeout, [poll, elapsed, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) act(modal);
        // The counter grows by 10 per tick only while no modal is up, so the wait ends on tick
        // 201, when it reaches 2010. Once a modal has been handled, polling ends at once and act
        // does not run again.
        if (modal || (*elapsed += 10) > 2000) {
            // Asked afresh, because act has normally closed the dialog by now. If a failed ASSERT
            // made act return early, the dialog is still up, and closing it here lets the blocked
            // call return instead of hanging the run.
            if (QWidget* left = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog was left open";
                left->close();
            }
            poll->stop();
            // The timer is still emitting the signal that runs this code, so its deletion is left
            // to the event loop.
            poll->deleteLater();
            delete elapsed;
        }
    });
    poll->start(10);
}

TEST(QtDialogsTest, SaveDialogConvertsTheFilterAndReturnsTheChosenIndex) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("level.asm"));
    QStringList shownFilters;
    QString initialFilter;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shownFilters = dialog->nameFilters();
        initialFilter = dialog->selectedNameFilter();
        // value(1) yields an empty string when there are fewer filters, so a wrong list shows up
        // as a failed comparison below and not as a crash.
        dialog->selectNameFilter(shownFilters.value(1));
        dialog->selectFile(name);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    const FileChoice choice = Dialogs().SaveFile(nullptr, CodeExportFilter(), 1);

    // "*.*" would hide names without a dot from Qt's list.
    EXPECT_EQ(shownFilters, (QStringList{QStringLiteral("Все файлы (*)"), QStringLiteral("Текстовый файл (*.txt)")}));
    // Filter indexes count from 1: passing 1 preselects the first filter, and choosing the second,
    // shownFilters[1], comes back as 2.
    EXPECT_EQ(initialFilter, shownFilters.value(0));
    EXPECT_TRUE(choice.accepted);
    EXPECT_EQ(choice.fileName, name);
    EXPECT_EQ(choice.filterIndex, 2);
}

TEST(QtDialogsTest, CancelledDialogsReportCancelOrTheDefault) {
    WhenModalOpens([](QWidget* modal) { modal->close(); });
    const FileChoice open = Dialogs().OpenFile(nullptr, QString());
    EXPECT_FALSE(open.accepted);

    WhenModalOpens([](QWidget* modal) { modal->close(); });
    // Closing the input box gives back the default text passed in; the typed text is returned only
    // when the box is accepted, as below.
    EXPECT_EQ(Dialogs().InputBox(nullptr, QStringLiteral("Блок"), QStringLiteral("Имя"), QStringLiteral("старое")),
              QStringLiteral("старое"));

    WhenModalOpens([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        input->setTextValue(QStringLiteral("новое"));
        input->accept();
    });
    EXPECT_EQ(Dialogs().InputBox(nullptr, QStringLiteral("Блок"), QStringLiteral("Имя"), QStringLiteral("старое")),
              QStringLiteral("новое"));
}

TEST(QtDialogsTest, MessageBoxCarriesTheApplicationTitle) {
    QString title, text;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    Dialogs().ShowMessage(nullptr, QStringLiteral("Файл не найден"));
    EXPECT_EQ(title, QStringLiteral("Vantorel"));
    EXPECT_EQ(text, QStringLiteral("Файл не найден"));
}

// Qt's own texts come in Russian, whatever the system's language.
TEST(QtDialogsTest, QtTextsAreRussian) {
    // Qt looks up its standard button texts in the QPlatformTheme context, so the translation can
    // be checked without opening a dialog. With no translation installed, translate() would return
    // the English source text.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Да"));
}

TEST(QtDialogsTest, FailuresWarnAndQuestionsDefaultToNo) {
    // Starts as NoIcon so that the check fails if the callback never gets to read the box.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        box->accept();
    });
    Dialogs().ShowWarning(nullptr, QStringLiteral("Не удалось сохранить уровень"));
    EXPECT_EQ(icon, QMessageBox::Warning);

    QStringList buttons;
    QString defaultButton;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // The '&' marks a button's shortcut letter and is not part of the visible word.
        for (QAbstractButton* b : box->buttons()) buttons << b->text().remove(u'&');
        if (box->defaultButton()) defaultButton = box->defaultButton()->text().remove(u'&');
        box->close();  // closing answers "Нет"
    });
    EXPECT_FALSE(Dialogs().AskYesNo(nullptr, QStringLiteral("Заменить?")));
    // The order of the buttons in a message box can differ between platforms, so they are sorted
    // before comparing.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    EXPECT_EQ(defaultButton, QStringLiteral("Нет"));

    WhenModalOpens([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // Finds the button by its visible text and presses it as a user would, which ends the
        // dialog with the answer yes.
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(u'&') == QStringLiteral("Да")) b->click();
    });
    EXPECT_TRUE(Dialogs().AskYesNo(nullptr, QStringLiteral("Заменить?")));
}

// The file dialog carries the title and folder it is given, speaks Russian,
// and leaves the replace question to the caller, who knows the final name.
TEST(QtDialogsTest, FileDialogsAreTitledOpenInTheFolderAndDoNotAskThemselves) {
    QTemporaryDir dir;
    QString title, folder, acceptText;
    // Starts as true, so the expectation below holds only if the callback really found the option
    // set.
    bool asksItself = true;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        asksItself = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        acceptText = dialog->labelText(QFileDialog::Accept).remove(u'&');
        // This test only looks at the dialog, so it is cancelled and the returned choice is
        // ignored.
        dialog->close();
    });
    Dialogs().SaveFile(nullptr, CodeExportFilter(), 1, QStringLiteral("Сохранить код уровня"), dir.path());
    EXPECT_EQ(title, QStringLiteral("Сохранить код уровня"));
    // Both sides go through QDir::absolutePath, so they are compared in the same spelling.
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_FALSE(asksItself);
    EXPECT_EQ(acceptText, QStringLiteral("Сохранить"));

    // The open dialog is armed separately and overwrites title and acceptText; its accept button
    // must read "Открыть" where the save dialog has "Сохранить".
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        acceptText = dialog->labelText(QFileDialog::Accept).remove(u'&');
        dialog->close();
    });
    Dialogs().OpenFile(nullptr, QString(), QStringLiteral("Загрузить уровень"), dir.path());
    EXPECT_EQ(title, QStringLiteral("Загрузить уровень"));
    EXPECT_EQ(acceptText, QStringLiteral("Открыть"));
}

}  // namespace
