#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/Status.h"

class QAction;
class QWidget;

// A project ties the three files of the document together with the export
// settings of a game (model/Project.h). The level window carries its
// commands: «Проект» in the level picture's context menu and the keys
// Ctrl+N (new), Ctrl+Shift+O (open), Ctrl+Shift+S (save).

// Puts the «Проект» menu and its keys into the level window `window`, the
// menu in the context menu of `picture` (its level picture), and makes the
// window take dropped files.
void AttachProjectActions(QWidget* window, QWidget* picture);
// Dropped files open as from the command line (see OpenFiles).
void AcceptDroppedFiles(QWidget* window);

// The project's file; empty when none is open (also for a new, unsaved one).
QString ProjectFile();
// The project's name as the titles show it; empty when there is none.
QString ProjectName();
// The settings of the project open now (exports, objects, budget); empty
// settings when none is open.
namespace project { struct Project; }
const project::Project& ProjectSettings();
// Gives a tile (sprite * 256 + attribute) its behaviour byte in the open
// project ([tile behaviours]; 0 takes it out). The project file counts as
// unsaved until the project is saved: the close question names it. Refused,
// with words, when no project is open.
Status SetTileBehaviour(std::uint16_t tile, std::uint8_t value);

// No project any more (the document is left as it is).
void ForgetProject();

// A new project: after the question about unsaved work, an empty document
// without files (one undo step). False when the user cancelled.
bool NewProject(QWidget* parent);
// Reads the project and loads its three files as one step: either all of
// them or nothing (a refusal names the entry and the reason; a file of an
// odd shape is asked about as a single load asks). False when nothing
// opened.
bool OpenProject(QWidget* parent, const QString& fileName);
// Asks for a project file and opens it.
bool OpenProjectAsking(QWidget* parent);
// Saves the changed parts to their files (asking for a name, through the
// parts' own save dialogs, where a part has none yet) and then the project
// file. Save as asks for the project's name first. False when cancelled or
// failed (the failure is shown).
bool SaveProject(QWidget* parent);
bool SaveProjectAs(QWidget* parent);

// Most recent first, at most kMaxRecent; files that are gone are kept (an
// attempt to open one says why it fails).
inline constexpr int kMaxRecent = 8;
QStringList RecentProjects();

// Files given from outside (the command line, a drop): one project file
// opens as a project; other files are each loaded as the part their shape
// says (asking when it could be more than one), all in one undo step.
void OpenFiles(QWidget* parent, const QStringList& files);

// The close question: names the project, and "Сохранить" also writes the
// project file where its names changed. True when the program may end; the
// windows open now are then remembered for the next start.
bool MayEndSession(QWidget* parent);
// At start, after the windows exist: opens again the windows that were open
// at the last end, where they were.
void ReopenWindows();

// Recovery: the project the unsaved work belongs to, and taking it back.
QString ProjectForRecovery();
// Only the `restored` parts are tied to the project's files; the files of
// the others are given back, untouched and tied to no part.
QStringList AdoptRecoveredProject(const QString& fileName, unsigned restored);

// The titles: "Уровень — game" while a project is open.
void UpdateProjectTitles();
