#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Block.h"
#include "model/Parts.h"
#include "model/Ribbon.h"

// The document as a plain value: everything its three files hold and every
// cursor and selection, no picture. Two documents that show and save the
// same are equal. Loads build the parts they replace in one of these beside
// the document and swap them in (Level::SwapParts); tests and fuzzers take
// one to say "nothing changed" or "the same as loaded from the files".
//
struct DocumentData {
    static constexpr int kSprites = 256;
    static constexpr int kRows = 24;
    using SpriteRows = std::array<std::array<std::uint8_t, 8>, kSprites>;
    using Rows = std::array<std::vector<std::uint8_t>, kRows>;

    SpriteRows spriteRows{};  // bit 7 is the leftmost pixel; set = ink
    std::int32_t selectedSprite = 0;
    bool selectionShown = false;  // whether the sheet outlines the selected sprite

    std::vector<Ribbon> ribbons;
    std::uint32_t currentRibbon = 0;
    std::vector<Block> blocks;
    std::uint32_t currentBlock = 0;

    Rows rows;
    std::uint32_t cursorRow = 0;
    std::uint32_t cursorPos = 0;

    friend bool operator==(const DocumentData&, const DocumentData&) = default;
};

// The sprites' attributes, which the sprite file keeps in its last 256
// bytes. A sprite has no colour of its own: whoever draws it gives it one.
// The rule is what drawing every ribbon in order would leave: each sprite
// takes the attribute of the last element showing it, ribbon by ribbon and
// element by element; a sprite that no ribbon shows has the default
// attribute 0x38. The attributes follow from the ribbons alone, so they are
// no part of the document value, and loading a sprite file never keeps them.
std::array<std::uint8_t, DocumentData::kSprites> SpriteFileAttributes(const std::vector<Ribbon>& ribbons);

// Names the members in which two documents differ, "" when none: for the
// messages of tests and fuzzers.
std::string DocumentDifference(const DocumentData& a, const DocumentData& b);
