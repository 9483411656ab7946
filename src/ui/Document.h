#pragma once

#include "model/Level.h"

// The one document the editor works on. The application owns it: it is built
// before any window and destroyed after the last, and every window reads it
// and follows its changes (DocumentEvents).
extern Level level;
