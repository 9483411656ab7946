#pragma once

#include <cstdint>

#include "model/History.h"  // part::

class QString;
class QWidget;

// Every change of the document made by a window goes through one Edit, and
// its Done() announces the change to every window (DocumentEvents):
//
//     Edit edit(part::kSet);          // before anything changes
//     if (!allowed) return refuse();  // no Done(): nothing is recorded
//     ... change the document ...
//     edit.Done();                    // one undo step; the parts are unsaved
//
// An Edit left without Done() (a refusal, a failed load, an exception) leaves
// no undo step behind, and neither does one whose change no file would hold
// (a cursor move, a delete with nothing to delete). A non-zero `run` joins
// the edit to the previous one with the same run, with nothing between: the
// colour dialog's clicks on one element make one step. An Edit opened while
// another is open belongs to the outer one.
class Edit {
public:
    explicit Edit(unsigned parts, std::uint64_t run = 0);
    ~Edit();
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    // Who tells the windows: Done() itself, or a caller that shows the
    // change later as a whole (RedrawAndAnnounceDocument), where a repaint must not
    // run inside the edit (an import that may be short of memory there).
    enum class Announce { kNow, kByCaller };
    void Done(Announce announce = Announce::kNow);

private:
    unsigned parts_;
    bool done_ = false;
    bool outer_ = false;
};

// Whether an edit is under way (an Edit made and not yet gone, such as a
// pencil stroke while the button is held): the document may be half changed.
bool EditUnderWay();

// Tells the model that the whole document is new, so that every picture is
// drawn again from it, then announces a change of the whole document
// (DocumentEvents), which every window follows: for changes that replace the
// document as a whole (loads, undo, redo). What the windows show afterwards
// depends only on the document, cursors included.
void RedrawAndAnnounceDocument();

// Announces a change of the whole document without rendering: after a model
// call that has drawn its pictures itself (the set file's load). The windows
// show the pictures, the block names and the colour dialog's target anew.
void RepaintAllWindows();
// Announces a change of the sprites' pixels, whose cells the model has
// redrawn: the block names stay as they are.
void RepaintPictures();

// The document's one history (over the global `level`).
History& DocumentHistory();
// Forgets every step and counts the document as saved: a new document.
void ResetDocumentHistory();

// Ctrl+Z and Ctrl+Y / Ctrl+Shift+Z in every window: undo or redo one step and
// repaint everything. False when there was nothing to undo or redo.
bool UndoEdit();
bool RedoEdit();
// The next colour click is a step of its own (the target element changed).
void EndEditRun();

// Gives a window the undo and redo keys and the modified mark ("[*]" after
// its caption) shown while one of `parts` is unsaved.
void AttachToHistory(QWidget* window, unsigned parts);
void UpdateModifiedMarks();

// The parts were saved to, or loaded from, `fileName`: they count as saved,
// and closing saves them there without asking for a name.
void NoteSaved(unsigned parts, const QString& fileName);
QString SavedFileName(unsigned onePart);

// Saves one part to its file, asking for a name where it has none yet. A
// cancelled dialog or a failed write (reported) gives false.
// With `projectFile`, a part without a file yet is offered a name beside the
// project (ChoosePartToSave of FileDialogs.h).
bool SavePart(unsigned onePart, QWidget* parent, const QString& projectFile = QString());

// The level window's close question for unsaved work: true when the program
// may end (nothing unsaved, "Не сохранять", or every changed part saved);
// false after "Отмена" or a save that failed or was cancelled.
bool MayClose(QWidget* parent);

// Asked before a load replaces `onePart`, when it has unsaved changes, with
// the close question's buttons: true when the load may go on ("Не
// сохранять", or the part saved); false after "Отмена" or a save that failed
// or was cancelled. Nothing is asked when the part is saved.
bool MayReplace(unsigned onePart, QWidget* parent);

// The same question once for a load of several parts (files opened or
// dropped together): it names those of `parts` with unsaved changes, and
// «Сохранить» saves each of them.
bool MayReplaceParts(unsigned parts, QWidget* parent);

// "набор спрайтов, набор лент и блоков и уровень": the changed parts named.
QString PartNames(unsigned parts);
