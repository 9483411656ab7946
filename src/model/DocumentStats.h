#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Text.h"

class Level;

// What a game build wants to know about a document before it runs: how many
// bytes each export takes, what is used, and what would break the game.
struct DocumentStats {
    // Which files were given; figures about a part that was not are absent.
    bool hasSprites = false, hasSet = false, hasLevel = false;

    std::size_t spriteBytes = 0, ribbonBytes = 0, levelBytes = 0;
    // The same exports as the windows' DEFB text, and their data compressed
    // with ZX0 (0: too long to compress).
    std::size_t spriteTextBytes = 0, ribbonTextBytes = 0, levelTextBytes = 0;
    std::size_t spriteZx0Bytes = 0, ribbonZx0Bytes = 0, levelZx0Bytes = 0;
    std::size_t spritesExported = 0;            // 0..last non-empty sprite
    std::vector<int> spritesUnused;             // exported sprites no ribbon names
    std::size_t ribbonCount = 0;
    std::vector<int> ribbonsUnused;             // ribbons no level row names (with the level)
    std::size_t blockCount = 0;
    std::vector<int> blocksEmpty;               // blocks without a ribbon
    std::vector<int> blocksUnused;              // blocks none of whose ribbons the level uses
    int longestRibbon = -1;                     // -1: no ribbons
    std::size_t longestRibbonLength = 0;
    std::size_t levelCells = 0;                 // the widest row, in cells
    std::size_t levelScreens = 0;               // 32 cells each, the last one partly
    std::size_t levelElements = 0;
    std::size_t levelUnpackedBytes = 0;         // a byte per element and an end per row

    // What would break the game, each as one line of text.
    std::vector<Text> problems;
};

// The figures for the parts given.
DocumentStats ComputeStats(const Level& level, bool hasSprites, bool hasSet, bool hasLevel);
