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
    DocumentData d;
    d.ribbons.resize(4);
    d.ribbons[0].AppendSprite(1, 0x38);
    d.ribbons[1].AppendSprite(2, 0x47);
    d.ribbons[1].AppendSprite(3, 0x80);
    d.ribbons[3].AppendSprite(0, 0x38);
    d.ribbons[3].AppendSprite(255, 0x00);
    d.ribbons[3].AppendSprite(7, 0xFF);
    d.ribbons[3].cursor = 1;
    d.currentRibbon = 1;

    d.blocks.resize(2);
    d.blocks[0].ribbons = {0, 1, 3, 9};
    d.blocks[0].name = "\xC1\xEB\xEE\xEA";  // "Блок" in Windows-1251
    d.blocks[1].ribbons = {2};
    d.currentBlock = 0;

    d.rows[0] = {0, 1, 2, 3};
    d.rows[5] = {3, 3, 200};
    d.rows[23] = {1};
    d.cursorRow = 5;
    d.cursorPos = 2;
    level.SetData(std::move(d));
}
