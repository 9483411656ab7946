#pragma once

// Creates the five windows in their fixed order: the level window (Form1, the
// main window), then Form2 to Form5. None is shown; each may use only the
// windows created before it while it is being built.
void CreateForms();

// Destroys the windows, last created first, and clears their pointers. The
// document is left alone.
void DestroyForms();
