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
    std::vector<Ribbon>& ribbons = d.ribbons.Write();
    ribbons.resize(4);
    ribbons[0].AppendSprite(1, 0x38);
    ribbons[1].AppendSprite(2, 0x47);
    ribbons[1].AppendSprite(3, 0x80);
    ribbons[3].AppendSprite(0, 0x38);
    ribbons[3].AppendSprite(255, 0x00);
    ribbons[3].AppendSprite(7, 0xFF);
    ribbons[3].cursor = 1;
    d.currentRibbon = 1;

    std::vector<Block>& blocks = d.blocks.Write();
    blocks.resize(2);
    blocks[0].ribbons = {0, 1, 3, 9};
    blocks[0].name = "\xC1\xEB\xEE\xEA";  // "Блок" in Windows-1251
    blocks[1].ribbons = {2};
    d.currentBlock = 0;

    DocumentData::Rows& rows = d.rows.Write();
    rows[0] = {0, 1, 2, 3};
    rows[5] = {3, 3, 200};
    rows[23] = {1};
    d.cursorRow = 5;
    d.cursorPos = 2;
    level.SetData(std::move(d));
}
