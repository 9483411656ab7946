#pragma once

#include <QString>

class QWidget;

// Every file dialog, message box and input box of the windows goes through
// this interface, so that a test can answer them without a modal loop.
struct FileChoice {
    bool accepted = false;  // false when the user cancelled
    QString fileName;
    int filterIndex = 1;  // 1-based, as chosen in the dialog
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // `filter` is in the "Name (*.x)|*.x|Other (*.y)|*.y" form; empty for none.
    virtual FileChoice OpenFile(QWidget* parent, const QString& filter) = 0;
    virtual FileChoice SaveFile(QWidget* parent, const QString& filter, int filterIndex) = 0;
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // A question with the buttons "Да" and "Нет"; "Нет" is the default, and
    // closing the box answers it too. True for "Да".
    virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
    // Returns the confirmed text, or defaultText when cancelled.
    virtual QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
};

// The service in use; the real Qt dialogs unless a test installed another.
DialogService& Dialogs();
// Installs a replacement (not owned); nullptr restores the real dialogs.
void SetDialogs(DialogService* service);
