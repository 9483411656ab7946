#pragma once

#include <vector>

#include "platform/Status.h"

class Level;

// What nothing in the document shows: ribbons that no level row and no block
// names, and sprites (not empty) that no ribbon left after those holds.
struct UnusedParts {
    std::vector<int> ribbons;  // ascending
    std::vector<int> sprites;  // ascending
    bool Empty() const { return ribbons.empty() && sprites.empty(); }
};

UnusedParts FindUnused(const Level& level);

// Deletes the unused ribbons, renumbering the rows and blocks as deleting a
// ribbon does (every entry above a deleted ribbon goes down by one; an
// element that names no ribbon too), and clears the unused sprites; the
// document is told it was replaced. Refused, with nothing changed, when a
// block entry would become 256, which the set file cannot store. `done`
// says what went.
Status PurgeUnused(Level& level, UnusedParts* done = nullptr);
