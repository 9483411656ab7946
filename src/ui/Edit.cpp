/*
 * Keeps one undo history for the global document and ties saving to it. The outermost Edit begins
 * a step; its Done() commits the step, refreshes the windows' marks and notifies recovery, then
 * announces the change, while leaving without Done() cancels it. The count of open edits is shared
 * with undo and redo, which refuse to run while it is above zero. Saving a part records its file
 * name and marks it saved, and the questions before closing or loading save through that same
 * path.
 */
#include "ui/Edit.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "model/DocumentParts.h"
#include "ui/Dialogs.h"
#include "ui/Document.h"
#include "ui/DocumentEvents.h"
#include "ui/FileDialogs.h"
#include "ui/FileNames.h"
#include "ui/FormLook.h"
#include "ui/Recovery.h"

namespace {

// Made on first use from `level`, by DocumentHistory().
std::unique_ptr<History> history;
int openEdits = 0;

struct MarkedWindow {
    QPointer<QWidget> window;
    // The mask of parts whose unsaved state marks this window.
    unsigned parts;
};
std::vector<MarkedWindow> markedWindows;

QString fileNames[part::kCount];  // by part::Index

// An index past the table is held to the last slot, so `fileNames` is not read out of range.
std::size_t PartSlot(unsigned onePart) { return std::min(part::Index(onePart), part::kCount - 1); }

QString PartName(unsigned onePart) { return QCoreApplication::translate("parts", PartEntry(onePart).title); }

// After anything that may have changed what is unsaved.
void Changed() {
    UpdateModifiedMarks();
    RecoveryNoteChange();
}

// The platform's keys come first and `extra` adds only those it lacks: two shortcuts on one key in
// the same window would be ambiguous to Qt, and neither would emit `activated`.
void AddShortcuts(QWidget* window, QList<QKeySequence> keys, const QList<QKeySequence>& extra, bool (*action)()) {
    for (const QKeySequence& key : extra)
        if (!keys.contains(key)) keys << key;
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, window);
        QObject::connect(shortcut, &QShortcut::activated, window, [action] { action(); });
    }
}

}  // namespace

void RepaintAllWindows() { AnnounceWholeChange(); }

void RepaintPictures() { AnnounceChange(part::kSprites); }

History& DocumentHistory() {
    if (!history) history = std::make_unique<History>(level);
    return *history;
}

void ResetDocumentHistory() {
    // The old history is destroyed here, so a reference kept from DocumentHistory() does not
    // survive this call.
    history = std::make_unique<History>(level);
    for (QString& name : fileNames) name.clear();
    UpdateModifiedMarks();
}

Edit::Edit(unsigned parts, std::uint64_t run) : parts_(parts) {
    outer_ = openEdits == 0;
    if (outer_) DocumentHistory().Begin(run);
    // Counted only once begun: an Edit whose start ran out of memory has no
    // destructor run, and must not leave every later one looking nested.
    ++openEdits;
}

Edit::~Edit() {
    --openEdits;
    // An inner Edit left without Done() cancels nothing: the outer one alone decides whether the
    // whole step stays.
    if (outer_ && !done_) DocumentHistory().Cancel();
}

void Edit::Done(Announce announce) {
    // A second call does nothing, so one Edit cannot commit twice.
    if (done_) return;
    done_ = true;
    if (!outer_) return;
    // Committed before Changed(), because the marks are worked out from what the history then
    // counts as unsaved.
    DocumentHistory().Commit();
    Changed();
    if (announce == Announce::kNow) AnnounceChange(parts_);
}

bool EditUnderWay() { return openEdits > 0; }

void RedrawAndAnnounceDocument() {
    level.Replaced();
    AnnounceWholeChange();
}

bool UndoEdit() {
    // Undoing inside an open edit would change the document under it, so the key is ignored, for
    // instance, in the middle of a pencil stroke.
    if (openEdits > 0 || !DocumentHistory().Undo()) return false;
    Changed();
    AnnounceWholeChange();
    return true;
}

bool RedoEdit() {
    if (openEdits > 0 || !DocumentHistory().Redo()) return false;
    Changed();
    AnnounceWholeChange();
    return true;
}

void EndEditRun() { DocumentHistory().EndRun(); }

void AttachToHistory(QWidget* window, unsigned parts) {
    // Qt shows the modified state only at a "[*]" in the caption; the check keeps a caption that
    // has one from getting a second.
    if (!window->windowTitle().contains(QStringLiteral("[*]")))
        window->setWindowTitle(window->windowTitle() + QStringLiteral("[*]"));
    // Ctrl+Y and Ctrl+Shift+Z both redo whatever the platform's own binding.
    AddShortcuts(window, QKeySequence::keyBindings(QKeySequence::Undo), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, UndoEdit);
    AddShortcuts(window, QKeySequence::keyBindings(QKeySequence::Redo),
                 {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, RedoEdit);
    markedWindows.push_back({window, parts});
    // Set at once, since the document may already hold unsaved changes when the window is
    // attached.
    window->setWindowModified((DocumentHistory().Unsaved() & parts) != 0);
}

void UpdateModifiedMarks() {
    // Windows already destroyed leave null pointers behind; they must go before the loop below
    // follows each pointer.
    std::erase_if(markedWindows, [](const MarkedWindow& w) { return w.window.isNull(); });
    const unsigned unsaved = DocumentHistory().Unsaved();
    for (const MarkedWindow& w : markedWindows) w.window->setWindowModified((unsaved & w.parts) != 0);
}

void NoteSaved(unsigned parts, const QString& fileName) {
    // With several bits in `parts`, each of those parts gets the same file name.
    for (const DocumentPart& entry : DocumentParts())
        if (parts & entry.part) fileNames[PartSlot(entry.part)] = fileName;
    DocumentHistory().MarkSaved(parts);
    Changed();
}

QString SavedFileName(unsigned onePart) { return fileNames[PartSlot(onePart)]; }

bool SavePart(unsigned onePart, QWidget* parent, const QString& projectFile) {
    QString name = SavedFileName(onePart);
    if (name.isEmpty()) {
        // The form with a project offers a name beside it; the other opens in the part's last
        // folder.
        name = projectFile.isEmpty() ? ChoosePartToSave(parent, onePart) : ChoosePartToSave(parent, onePart, projectFile);
        if (name.isEmpty()) return false;
    }
    // The name is recorded only after the write succeeds, so a failed save leaves the part unsaved
    // and its earlier name as it was.
    const Status status = PartEntry(onePart).saveFile(level, FileNameBytes(name));
    if (!status) {
        ShowFailure(parent, status, QCoreApplication::translate("Edit", "Не удалось сохранить ") + PartName(onePart));
        return false;
    }
    NoteSaved(onePart, name);
    return true;
}

QString PartNames(unsigned parts) {
    QStringList names;
    for (const DocumentPart& entry : DocumentParts())
        if (parts & entry.part) names << PartName(entry.part);
    // No parts give an empty string and one part its bare name; from two on, the last is joined
    // with " и ", as in "a, b и c".
    if (names.size() < 2) return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QCoreApplication::translate("Edit", " и ") + last;
}

// Asks `question` about the unsaved `parts`; true when the user lets the work
// go or every part is saved, false on Cancel or a failed save.
static bool SaveOnAnswer(unsigned parts, const QString& question, QWidget* parent) {
    switch (Dialogs().AskSaveChanges(parent, question)) {
    case SaveAnswer::Discard: return true;
    case SaveAnswer::Cancel: return false;
    case SaveAnswer::Save: break;
    }
    // Saving stops at the first failure or cancelled dialog. Parts saved before it stay saved, so
    // asking again names only the rest.
    for (const DocumentPart& entry : DocumentParts())
        if ((parts & entry.part) && !SavePart(entry.part, parent)) return false;
    return true;
}

bool MayClose(QWidget* parent) {
    const unsigned changed = DocumentHistory().Unsaved();
    if (changed == 0) return true;
    const QString text = QCoreApplication::translate("Edit", "Есть несохранённые изменения: %1. Сохранить их перед выходом?")
                             .arg(PartNames(changed));
    return SaveOnAnswer(changed, text, parent);
}

bool MayReplaceParts(unsigned parts, QWidget* parent) {
    // Only parts about to be replaced matter here; unsaved work in the others does not hold up the
    // load.
    const unsigned changed = DocumentHistory().Unsaved() & parts;
    if (changed == 0) return true;
    const QString text = QCoreApplication::translate("Edit", "Есть несохранённые изменения: %1. Сохранить их перед загрузкой?")
                             .arg(PartNames(changed));
    return SaveOnAnswer(changed, text, parent);
}

bool MayReplace(unsigned onePart, QWidget* parent) {
    if ((DocumentHistory().Unsaved() & onePart) == 0) return true;
    const QString text = QCoreApplication::translate("Edit", "Есть несохранённые изменения: %1. Сохранить их перед загрузкой?")
                             .arg(PartName(onePart));
    return SaveOnAnswer(onePart, text, parent);
}
