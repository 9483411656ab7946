#pragma once

#include <functional>

#include "ui/WindowList.h"

class QWidget;

// Creates the five windows in their fixed order: the level window (Form1, the
// main window), then Form2 to Form5. None is shown; each may use only the
// windows created before it while it is being built.
void CreateForms();

// The same in two steps, so that the editor can show the level window before
// it builds the others: Form1 alone, then Form2 to Form5. Until the second
// step the other windows' pointers are null, which every caller allows for.
void CreateMainForm();
void CreateOtherForms();

// Runs `task` once, right after `window` has painted itself for the first
// time (or a second after it was asked, if no paint comes by then).
void AfterFirstPaint(QWidget* window, std::function<void()> task);

// Destroys the windows, last created first, and clears their pointers. The
// document is left alone.
void DestroyForms();
