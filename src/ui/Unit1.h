#pragma once

#include "model/Level.h"

// The one document, built before any window and destroyed after the last.
extern Level level;

class TForm1;
extern TForm1* Form1;

// Sizes the level window's paint box to the level picture and shows it.
void RefreshLevelWindow();
