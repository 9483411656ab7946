#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Status.h"

class QWidget;

// The kinds of file the windows open and save besides the document's parts
// (whose dialogs are ChoosePartToOpen and ChoosePartToSave). Each kind, and
// each part, remembers the folder it was last used in, also across runs, so a
// game's sprite sets, levels and sources can live in folders of their own.
enum class FileKind { kPicture, kCode, kProject };

// The folder a dialog for this kind opens in: the one last used, while it
// still exists; empty when none is known.
QString RememberedFolder(FileKind kind);
void RememberFolderOf(FileKind kind, const QString& fileName);

// An open dialog titled `title`, opening in the kind's folder. Returns the
// chosen name, or an empty string when the user cancels.
QString ChooseFileToOpen(QWidget* parent, FileKind kind, const QString& title, const QString& filter = QString());

// The open and save dialogs of one part (part::), with the part's titles.
QString ChoosePartToOpen(QWidget* parent, unsigned onePart);
QString ChoosePartToSave(QWidget* parent, unsigned onePart);
// The save dialog of a part that belongs to the project `projectFile`: it
// opens in the project's folder with NAME.spr, NAME.set or NAME.lvl proposed
// (NAME the project's), and filters for the part's kind of file (a name
// given under it without that extension gets it) and for all files.
QString ChoosePartToSave(QWidget* parent, unsigned onePart, const QString& projectFile);

// Turns the name typed and the filter index chosen into the name that will
// really be written.
using SaveNameRule = std::function<QString(const QString& typed, int filterIndex)>;

// A save dialog titled `title`, opening in the kind's folder. When the file
// that will be written (the typed name after `rule`) exists, asks whether to
// replace that file; "Нет" brings the dialog back. `filterIndex`, when
// given, is the filter the dialog opens on and receives the one chosen.
// Returns the name to write, or an empty string when the user cancels.
QString ChooseFileToSave(QWidget* parent, FileKind kind, const QString& title, const QString& filter = QString(),
                         int* filterIndex = nullptr, const SaveNameRule& rule = nullptr);

// For a save that writes more than the chosen file: adds to `files` (which
// holds the chosen name) the others it writes, or refuses the name.
using SaveWrites = std::function<Status(const QString& name, QStringList& files)>;
// ChooseFileToSave for such a save: one question names every file that would
// be replaced; a refused name is shown with the reason and the dialog comes
// back.
QString ChooseFilesToSave(QWidget* parent, FileKind kind, const QString& title, const QString& filter,
                          const SaveWrites& writes);

// The question asked before `fileName` is replaced, and before several are.
QString ReplaceQuestion(const QString& fileName);
QString ReplaceQuestion(const QStringList& fileNames);

// The open dialog's filter for pictures: every kind the program reads, each
// kind alone, and all files.
QString PictureFileFilter();
