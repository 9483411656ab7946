#pragma once

#include <QString>

#include "model/ScreenImport.h"

class QWidget;

// Every file dialog, message box and input box of the windows goes through
// this interface, so that a test can answer them without a modal loop.
struct FileChoice {
    bool accepted = false;  // false when the user cancelled
    QString fileName;
    int filterIndex = 1;  // 1-based, as chosen in the dialog
};

// The choices of a whole-picture import, asked after the picture was read.
struct ImportQuestion {
    int columns = 0;  // the picture's size in cells
    int rows = 0;
    bool fromScreen = false;  // a Spectrum screen file rather than a picture
    ImportOutput output = ImportOutput::kLevel;  // the choice to start from
    bool shareInverse = true;
    QString landing;  // where the picture would land in the level, in words
};
struct ImportAnswer {
    bool accepted = false;  // false when the user cancelled
    ImportOutput output = ImportOutput::kLevel;
    bool shareInverse = true;
};
// The answers to the question before unsaved work is closed.
enum class SaveAnswer { Save, Discard, Cancel };

class DialogService {
public:
    virtual ~DialogService() = default;
    // `filter` is in the "Name (*.x)|*.x|Other (*.y)|*.y" form; empty for none.
    // `title` says which file is asked for; the dialog opens in `folder`
    // (empty: wherever the platform chooses).
    virtual FileChoice OpenFile(QWidget* parent, const QString& filter, const QString& title = QString(),
                                const QString& folder = QString()) = 0;
    // Never asks about replacing a file: only the caller knows which file it
    // will really write (see ChooseFileToSave in ui/FileDialogs.h).
    virtual FileChoice SaveFile(QWidget* parent, const QString& filter, int filterIndex,
                                const QString& title = QString(), const QString& folder = QString()) = 0;
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // A failure or refusal: the same box with the warning icon.
    virtual void ShowWarning(QWidget* parent, const QString& text) = 0;
    // Returns the confirmed text, or defaultText when cancelled.
    virtual QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
    virtual ImportAnswer AskImport(QWidget* parent, const ImportQuestion& question) = 0;
    // "Сохранить", "Не сохранять", "Отмена"; closing the box is "Отмена".
    virtual SaveAnswer AskSaveChanges(QWidget* parent, const QString& text) = 0;
    // A question with the two buttons' texts: true for `yes`. Closing the box
    // answers `no`; the default button is `no` unless `yesByDefault`.
    virtual bool AskYesNo(QWidget* parent, const QString& text, const QString& yes, const QString& no,
                          bool yesByDefault) = 0;
    // "Да" or "Нет", with "Нет" the default.
    bool AskYesNo(QWidget* parent, const QString& text);
};

// The service in use; the real Qt dialogs unless a test installed another.
DialogService& Dialogs();
// Installs a replacement (not owned); nullptr restores the real dialogs.
void SetDialogs(DialogService* service);
