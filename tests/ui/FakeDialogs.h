#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "ui/Dialogs.h"

class BitmapView;
class QWidget;
class TBitmap;

// A scripted stand-in for every dialog. Each file dialog and input box takes
// the next answer queued for it; one asked with no answer queued fails the
// test and is treated as cancelled. Messages are only recorded. No real
// dialog ever opens.
class FakeDialogs : public DialogService {
public:
    enum class Kind { Open, Save };

    struct FileRequest {
        Kind kind;
        QString filter;
        int filterIndex;  // the index the save dialog opened with; 1 for open
        QString title;
        QString folder;  // where the dialog opened
    };
    struct InputRequest {
        QString caption;
        QString prompt;
        QString defaultText;
    };

    // Next open (save) dialog: the user confirms `fileName` with `filterIndex`.
    void AnswerOpen(const QString& fileName, int filterIndex = 1);
    void AnswerSave(const QString& fileName, int filterIndex = 1);
    void CancelOpen();
    void CancelSave();
    // Next input box: confirmed with `text`, or cancelled (std::nullopt).
    void AnswerInput(std::optional<QString> text);
    // Next import dialog: confirmed with these choices, or cancelled.
    void AnswerImport(ImportOutput output, bool shareInverse);
    void CancelImport();

    // Next close question (also asked before a load over unsaved changes).
    void AnswerSaveChanges(SaveAnswer answer);
    // Every such question with no scripted answer gets `answer` (for random
    // handler sequences); nullopt ends it.
    void AnswerEverySaveChanges(std::optional<SaveAnswer> answer);
    // Next yes/no question: the yes button (true) or the no button.
    void AnswerYesNo(bool yes);
    // Every yes/no question with no scripted answer gets `answer` (for random
    // handler sequences, where some loads ask and some do not); nullopt ends it.
    void AnswerEveryYesNo(std::optional<bool> answer);

    // Fails the test when a queued answer was never asked for.
    void ExpectAllAnswered();

    std::vector<FileRequest> fileRequests;
    QStringList messages;  // every message box, warnings included
    QStringList warnings;  // those shown with the warning icon
    QStringList questions;  // the text of every close and yes-or-no question
    std::vector<InputRequest> inputs;
    std::vector<ImportQuestion> importQuestions;

    FileChoice OpenFile(QWidget* parent, const QString& filter, const QString& title,
                        const QString& folder) override;
    FileChoice SaveFile(QWidget* parent, const QString& filter, int filterIndex, const QString& title,
                        const QString& folder) override;
    void ShowMessage(QWidget* parent, const QString& text) override;
    void ShowWarning(QWidget* parent, const QString& text) override;
    QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    ImportAnswer AskImport(QWidget* parent, const ImportQuestion& question) override;
    SaveAnswer AskSaveChanges(QWidget* parent, const QString& text) override;
    using DialogService::AskYesNo;
    bool AskYesNo(QWidget* parent, const QString& text, const QString& yes, const QString& no,
                  bool yesByDefault) override;

private:
    struct FileAnswer {
        Kind kind;
        FileChoice choice;
    };
    FileChoice NextFile(Kind kind);

    std::deque<FileAnswer> fileAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;
    std::deque<ImportAnswer> importAnswers_;
    std::deque<SaveAnswer> saveAnswers_;
    std::deque<bool> yesNoAnswers_;
    std::optional<bool> everyYesNo_;
    std::optional<SaveAnswer> everySaveChanges_;
};

// Puts the global `level` back to a newly built document by destroying it and
// constructing it again in place. Only while no window exists: the windows
// hold pointers into it.
void ResetLevel();

// A fresh document, the scripted dialogs and all five windows, built as the
// program builds them, with the level window shown. Everything is torn down
// after each test.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    FakeDialogs dialogs;
};

// Shows a window and waits until it can be painted and grabbed.
void ShowAndWait(QWidget* window);

// Mouse input on a paint box at a point in bitmap pixels (which may lie
// outside the box). A click is press and release; a double click is the
// sequence Qt delivers: press, release, double click, release.
void ClickAt(BitmapView* view, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void DoubleClickAt(BitmapView* view, QPoint point);
void PressAt(BitmapView* view, QPoint point, Qt::MouseButton button = Qt::LeftButton);
void ReleaseAt(BitmapView* view, QPoint point, Qt::MouseButton button = Qt::LeftButton);
// A move with `held` buttons down (none: a hover move).
void MoveTo(BitmapView* view, QPoint point, Qt::MouseButtons held = Qt::NoButton);

// Checks that `widget` shows `bitmap` with its top-left pixel at `origin`
// (widget pixels), comparing what the widget paints pixel by pixel.
::testing::AssertionResult ShowsBitmap(QWidget* widget, const TBitmap& bitmap, QPoint origin = QPoint(0, 0));

// The colour `widget` paints at (x, y), as 0xAARRGGBB.
unsigned PaintedPixel(QWidget* widget, int x, int y);
