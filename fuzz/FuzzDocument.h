#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/Level.h"

// A small document that every input starts from, so that a finding replays
// the same way whatever inputs ran before it: a few ribbons of different
// widths (one empty), two blocks, and level rows naming ribbons that exist
// and ribbons that do not.
inline void ResetFuzzDocument(Level& level) {
    std::vector<Ribbon> ribbons(4);
    ribbons[0].AppendSprite(1, 0x38);
    ribbons[1].AppendSprite(2, 0x47);
    ribbons[1].AppendSprite(3, 0x80);
    ribbons[3].AppendSprite(0, 0x38);
    ribbons[3].AppendSprite(255, 0x00);
    ribbons[3].AppendSprite(7, 0xFF);
    ribbons[3].cursor = 1;
    level.ribbonSet.ReplaceRibbons(std::move(ribbons));
    level.ribbonSet.currentRibbon = 1;

    level.blockSet.blocks.assign(2, Block{});
    level.blockSet.blocks[0].ribbons = {0, 1, 3, 9};
    level.blockSet.blocks[0].name = "\xC1\xEB\xEE\xEA";  // "Блок" in Windows-1251
    level.blockSet.blocks[1].ribbons = {2};
    level.blockSet.currentBlock = 0;
    level.blockSet.Render();

    for (auto& row : level.rows) row.clear();
    level.rows[0] = {0, 1, 2, 3};
    level.rows[5] = {3, 3, 200};
    level.rows[23] = {1};
    level.cursorRow = 5;
    level.cursorPos = 2;
    level.Render();
}
