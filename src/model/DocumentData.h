#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "model/Block.h"
#include "model/GameSprite.h"
#include "model/LevelObjects.h"
#include "model/Parts.h"
#include "model/Changes.h"
#include "model/LevelRows.h"
#include "model/Ribbon.h"
#include "model/Shared.h"

// The document as a value: everything its files hold and every cursor and
// selection, no picture. Two documents that show and save the same are
// equal. The history's steps are these values, sharing the parts an edit did
// not touch (Shared); loads build the parts they replace in one beside the
// document and swap them in (Level::SwapParts); tests and fuzzers take one
// to say "nothing changed" or "the same as loaded from the files". Reading a
// part is `*d.ribbons`; writing it, `d.ribbons.Write()`.
//
struct DocumentData {
    static constexpr int kSprites = 256;
    static constexpr int kRows = 24;
    using SpriteRows = std::array<std::array<std::uint8_t, 8>, kSprites>;
    using Rows = LevelRows;  // each row shared on its own

    // The sprites part.
    Shared<SpriteRows> spriteRows;  // bit 7 is the leftmost pixel; set = ink
    std::int32_t selectedSprite = 0;
    bool selectionShown = false;  // whether the sheet outlines the selected sprite

    // The set part.
    Shared<std::vector<Ribbon>> ribbons;
    std::uint32_t currentRibbon = 0;
    Shared<std::vector<Block>> blocks;
    std::uint32_t currentBlock = 0;

    // The level part.
    Shared<Rows> rows;
    std::uint32_t cursorRow = 0;
    std::uint32_t cursorPos = 0;

    // The game sprites part (optional): the characters, with the sprite and
    // frame the maker works on.
    Shared<GameSpriteList> gameSprites;
    std::uint32_t currentGameSprite = 0;
    std::uint32_t currentFrame = 0;

    // The objects part (optional): the level's objects, and the kinds they
    // are of. The kinds are the project's ([kind NAME] sections), not the
    // objects file's, yet they live here beside the objects: the objects are
    // read, checked and edited against them, an undo step or a recovery copy
    // must restore objects together with the kinds they were made for, and a
    // document value must say everything its objects file would need. The
    // objects file keeps only the kinds' names and types, which are matched
    // to these on load. They change when a project is opened (Level::SetObjects).
    Shared<ObjectKinds> objectKinds;
    Shared<LevelObjects> objects;
    std::uint32_t currentObject = 0;

    // Every member held by Shared, for whoever shares or counts them.
    auto SharedParts() const { return std::tie(spriteRows, ribbons, blocks, rows, gameSprites, objectKinds, objects); }
    auto SharedParts() { return std::tie(spriteRows, ribbons, blocks, rows, gameSprites, objectKinds, objects); }

    friend bool operator==(const DocumentData&, const DocumentData&) = default;
};

// What to tell so that pictures showing `from` show `to`: nothing when they
// are equal; kSpriteRows and kElementColour for each sprite and element
// colour when nothing else differs and they are few (the cells showing them
// are redrawn); Replaced(part::kLevel) when only the level's rows and cursor
// differ; otherwise Replaced(part::kRequired). An optional part that
// differs is told as Replaced of that part, beside whatever the required
// parts need (nothing when they are equal).
std::vector<Change> DocumentChanges(const DocumentData& from, const DocumentData& to);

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
