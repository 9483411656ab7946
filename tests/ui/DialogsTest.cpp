#include <gtest/gtest.h>

#include <QApplication>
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
    auto* poll = new QTimer;
    auto* elapsed = new int(0);
    QObject::connect(poll, &QTimer::timeout, [poll, elapsed, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) act(modal);
        if (modal || (*elapsed += 10) > 2000) {
            if (QWidget* left = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog was left open";
                left->close();
            }
            poll->stop();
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
        dialog->selectNameFilter(shownFilters.value(1));
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->accept();
    });
    const FileChoice choice = Dialogs().SaveFile(nullptr, CodeExportFilter(), 1);

    // "*.*" would hide names without a dot from Qt's list.
    EXPECT_EQ(shownFilters, (QStringList{QStringLiteral("Все файлы (*)"), QStringLiteral("Текстовый файл (*.txt)")}));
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

}  // namespace
