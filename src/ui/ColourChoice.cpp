/*
 * Holds the one shared colour choice, replaced whole when set.
 */
#include "ui/ColourChoice.h"

namespace {
ColourChoice current;
}  // namespace

const ColourChoice& CurrentColourChoice() { return current; }

void SetColourChoice(const ColourChoice& choice) { current = choice; }
