#pragma once

#include "model/Level.h"
#include "view/DocumentPictures.h"

// The one document the editor works on. The application owns it: it is built
// before any window and destroyed after the last, and every window reads it
// and follows its changes (DocumentEvents).
extern Level level;
// Its pictures, drawn from it and following its notices; the windows show them.
extern DocumentPictures pictures;
