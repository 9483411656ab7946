#pragma once

#include <QString>
#include <QStringList>

// Which windows are open, kept in the settings as they open and close, so
// that the next start opens them again: after a normal end and after a
// crash alike (the level window always opens; the sprite editor comes back
// on the sprite it showed).

// The settings key of the list: the windows' keys (AllWindows), and
// kSpriteEditorKey for the sprite editor, kGameSpriteWindowKey for the
// game-sprite window.
QString OpenWindowsKey();
extern const char* const kSpriteEditorKey;
extern const char* const kGameSpriteWindowKey;

// Starts (or stops) following the windows; the list is written at once and
// after every window that opens or closes. Stopping writes nothing more, so
// the windows closing as the program ends leave the list as it was.
void TrackOpenWindows(bool on = true);

// Writes the list as the windows stand now.
void NoteOpenWindows();

// Opens the sprite editor again when the list names it, on its sprite.
void ReopenSpriteEditor(const QStringList& open);
// Opens the game-sprite window again when the list names it.
void ReopenGameSpriteWindow(const QStringList& open);
