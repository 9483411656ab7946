#pragma once

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "model/GameSprite.h"
#include "platform/Status.h"

class Edit;

// The document's game sprites as the game-sprite window and the map's
// overlay read and change them, through the document's door
// (Level::EditGameSprites) and its history (Edit).

const GameSpriteList& DocumentGameSprites();

// One step of the document's history over the game sprites: every Change
// between its making and Done() is undone together (a stroke of the pen is
// one step), and nothing is recorded without Done() or when nothing changed.
class GameSpriteEdit {
public:
    GameSpriteEdit();
    ~GameSpriteEdit();
    GameSpriteEdit(const GameSpriteEdit&) = delete;
    GameSpriteEdit& operator=(const GameSpriteEdit&) = delete;

    // Runs `change` on a copy of the list and keeps the copy when every
    // sprite still passes gamesprites::Check; a refusal says why and changes
    // nothing. `sprite`: the one it changes, when only one.
    Status Change(const std::function<void(GameSpriteList&)>& change, std::size_t sprite = SIZE_MAX);
    bool Changed() const { return changed_; }
    void Done();

private:
    std::unique_ptr<Edit> edit_;
    bool changed_ = false;
};

// Calls `follow` after every change of the game sprites (edits, undo, redo,
// loads) while `receiver` lives.
void FollowGameSprites(QObject* receiver, std::function<void()> follow);
