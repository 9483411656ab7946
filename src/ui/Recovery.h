#pragma once

class QString;
class QWidget;

// Crash recovery: while any part of the document is unsaved, a copy of its
// three files is kept in this editor's recovery folder, the three of one
// moment (see platform/RecoveryStore.h), written at most about once a second
// after a change. A clean exit removes it; the next start offers what a run
// that did not end cleanly left behind.

// At start, after the windows exist: takes this editor's folder and asks,
// for each leftover of another run, whether to restore it (the first one
// restored counts as unsaved work; others wait for a later start). The
// restored work is written to this editor's copy before the old copy goes. A
// file that cannot be read is reported and left where it is, with the old
// copy; parts the copy lacks, and parts older than the rest (copies of
// earlier versions), are named.
void StartRecovery(QWidget* parent);
// A change: the copy is brought up to date within about a second.
void RecoveryNoteChange();
// Whether a change waits for the timer to write the copy.
bool RecoveryWritePending();
// Brings the copy up to date now (or removes it when nothing is unsaved).
void FlushRecovery();
// A clean exit: this editor's recovery folder goes.
void EndRecovery();

// Tests: recovery folders under `root` instead of the user's data folder;
// an empty root goes back to it. Only while recovery is not started.
void SetRecoveryRoot(const QString& root);
// This editor's folder; empty before StartRecovery.
QString RecoveryFolder();
