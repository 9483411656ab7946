/*
 * Puts Qt's own dialogs behind one replaceable interface. A caller takes the service from
 * Dialogs() and passes filters in the bar-separated form; the file dialogs turn them into Qt's
 * form, show the dialog and turn the filter Qt reports back into a 1-based index. A null `current`
 * stands for the real dialogs, so they answer even if SetDialogs is never called. Message and
 * question boxes share one title, the application's display name.
 */
#include "ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "ui/ImportDialog.h"

namespace {

// "Name (*.x)|*.x|Other|*.y" -> "Name (*.x)" and "Other (*.y)". Qt takes the
// patterns from the parentheses of each entry, so a name without them gets
// its pattern appended. "*.*" means every file on Windows but only dotted
// names to Qt, so it becomes "*".
QStringList QtFilters(const QString& filter) {
    QStringList result;
    if (filter.isEmpty()) return result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Names and patterns come in pairs, so a last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const QString given = parts[i + 1];
        QStringList patterns = given.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            if (pattern.trimmed() == QStringLiteral("*.*")) pattern = QStringLiteral("*");
        const QString qtPatterns = patterns.join(QLatin1Char(' '));
        const QString shown = QLatin1Char('(') + given + QLatin1Char(')');
        // The parentheses must hold exactly the given patterns to be rewritten: "All (*.*)|*.*"
        // becomes "All (*)". A name with other parentheses is left as it stands.
        if (name.contains(shown))
            name.replace(shown, QLatin1Char('(') + qtPatterns + QLatin1Char(')'));
        else if (!name.contains(QLatin1Char('(')))
            name += QStringLiteral(" (") + qtPatterns + QLatin1Char(')');
        result << name;
    }
    return result;
}

// The position of Qt's selected filter counted from 1, the inverse of `filters[filterIndex - 1]`
// in SaveFile. A selection not in the list, or an empty list, counts as 1.
int FilterIndexOf(const QStringList& filters, const QString& selected) {
    const qsizetype i = filters.indexOf(selected);
    return i < 0 ? 1 : int(i) + 1;
}

QString Title() {
    const QString title = QGuiApplication::applicationDisplayName();
    // An application without a display name would otherwise give boxes an empty title.
    return title.isEmpty() ? QStringLiteral("Vantorel") : title;
}

class QtDialogs final : public DialogService {
public:
    FileChoice OpenFile(QWidget* parent, const QString& filter, const QString& title,
                        const QString& folder) override {
        const QStringList filters = QtFilters(filter);
        // Qt reads `selected` as the filter to start on and writes the user's pick back into it,
        // which is why it is looked up again after the call.
        QString selected = filters.isEmpty() ? QString() : filters.first();
        FileChoice choice;
        choice.fileName =
            QFileDialog::getOpenFileName(parent, title, folder, filters.join(QStringLiteral(";;")), &selected);
        // Qt reports a cancelled dialog as an empty name.
        choice.accepted = !choice.fileName.isEmpty();
        choice.filterIndex = FilterIndexOf(filters, selected);
        return choice;
    }

    FileChoice SaveFile(QWidget* parent, const QString& filter, int filterIndex, const QString& title,
                        const QString& folder) override {
        const QStringList filters = QtFilters(filter);
        QString selected;
        // An index outside 1..size falls back to the first filter instead of reading past the
        // list.
        if (filterIndex >= 1 && filterIndex <= filters.size()) selected = filters[filterIndex - 1];
        else if (!filters.isEmpty()) selected = filters.first();
        FileChoice choice;
        // Qt's own overwrite question is turned off because the caller may still change the name;
        // SaveIn in FileDialogs.cpp asks once the final name is known.
        choice.fileName = QFileDialog::getSaveFileName(parent, title, folder, filters.join(QStringLiteral(";;")),
                                                       &selected, QFileDialog::DontConfirmOverwrite);
        choice.accepted = !choice.fileName.isEmpty();
        choice.filterIndex = FilterIndexOf(filters, selected);
        return choice;
    }

    void ShowMessage(QWidget* parent, const QString& text) override {
        QMessageBox::information(parent, Title(), text);
    }

    void ShowWarning(QWidget* parent, const QString& text) override { QMessageBox::warning(parent, Title(), text); }

    QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                     const QString& defaultText) override {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, defaultText, &ok);
        // `ok` tells a cancelled box from a confirmed empty text, which is returned as it is.
        return ok ? text : defaultText;
    }

    ImportAnswer AskImport(QWidget* parent, const ImportQuestion& question) override {
        ImportDialog dialog(parent, question);
        // A default ImportAnswer has `accepted` false, so cancelling needs no further marking.
        if (dialog.exec() != QDialog::Accepted) return {};
        return dialog.Answer();
    }

    SaveAnswer AskSaveChanges(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Warning, Title(), text, QMessageBox::NoButton, parent);
        QPushButton* save = box.addButton(QCoreApplication::translate("Dialogs", "Сохранить"), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QCoreApplication::translate("Dialogs", "Не сохранять"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QCoreApplication::translate("Dialogs", "Отмена"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        // Escape and the window's close button count as a click on `cancel`, so they reach the
        // last return below.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save) return SaveAnswer::Save;
        if (box.clickedButton() == discard) return SaveAnswer::Discard;
        return SaveAnswer::Cancel;
    }

    bool AskYesNo(QWidget* parent, const QString& text, const QString& yes, const QString& no,
                  bool yesByDefault) override {
        QMessageBox box(QMessageBox::Question, Title(), text, QMessageBox::NoButton, parent);
        QPushButton* yesButton = box.addButton(yes, QMessageBox::YesRole);
        QPushButton* noButton = box.addButton(no, QMessageBox::NoRole);
        box.setDefaultButton(yesByDefault ? yesButton : noButton);
        // Closing the box answers `no` even where `yes` is the default button.
        box.setEscapeButton(noButton);
        box.exec();
        return box.clickedButton() == yesButton;
    }
};

QtDialogs realDialogs;
DialogService* current = nullptr;

}  // namespace

// The short form forwards to the virtual one, so an installed replacement answers it too.
bool DialogService::AskYesNo(QWidget* parent, const QString& text) {
    return AskYesNo(parent, text, QCoreApplication::translate("Dialogs", "Да"), QCoreApplication::translate("Dialogs", "Нет"), false);
}

// Looked up on each call, so a replacement takes effect at the next question. It must stay alive
// until SetDialogs is called with something else.
DialogService& Dialogs() { return current ? *current : realDialogs; }

void SetDialogs(DialogService* service) { current = service; }
