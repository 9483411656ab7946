// The optional parts' door: the game sprites and the level's objects are
// changed only here, each change told in the call that makes it.
#include <algorithm>

#include "model/Level.h"
#include "platform/Text.h"

namespace {

// The count is tested before the sprites are walked, and the first sprite that gamesprites::Check
// refuses ends the walk with its own message.
Status CheckSprites(const GameSpriteList& list) {
    if (list.sprites.size() > GameSpriteList::kMaxSprites)
        return Status::Fail(Text(VT_TEXT("LevelParts", "Игровых спрайтов %1, а можно не больше %2"),
                                 list.sprites.size(), GameSpriteList::kMaxSprites));
    for (const GameSprite& s : list.sprites)
        if (Status st = gamesprites::Check(s); !st) return st;
    return Status::Ok();
}

// The kinds come as a parameter and not from the level, so SetObjects can test a list against
// kinds it has not stored yet.
Status CheckObjects(const ObjectKinds& kinds, const LevelObjects& list) {
    if (list.objects.size() > LevelObjects::kMaxObjects)
        return Status::Fail(Text(VT_TEXT("LevelParts", "Объектов %1, а можно не больше %2"), list.objects.size(),
                                 LevelObjects::kMaxObjects));
    for (const LevelObject& o : list.objects)
        if (Status st = objects::CheckObject(kinds, o); !st) return st;
    return Status::Ok();
}

// An index past the end becomes the last one: 7 among 3 entries gives 2. With no entries the
// result is 0, which then names nothing, and the early test keeps count - 1 from wrapping round.
std::uint32_t Inside(std::uint32_t at, std::size_t count) {
    return count == 0 ? 0 : std::uint32_t(std::min<std::size_t>(at, count - 1));
}

}  // namespace

// The sprite has to be clamped before the frame, because the clamped sprite is what indexes the
// list to find how many frames there are.
void Level::ClampGameSpriteCursor() {
    const auto& sprites = gameSprites_->sprites;
    currentGameSprite_ = Inside(currentGameSprite_, sprites.size());
    currentFrame_ = sprites.empty() ? 0 : Inside(currentFrame_, sprites[currentGameSprite_].frames.size());
}

// The edit runs on a copy, so a refused result leaves the level as it was. An edit that changes
// nothing returns Ok with no check and no notice. `sprite` goes into the notice and plays no part
// in the check.
Status Level::EditGameSprites(const std::function<void(GameSpriteList&)>& edit, std::size_t sprite) {
    GameSpriteList next = *gameSprites_;
    edit(next);
    if (next == *gameSprites_) return Status::Ok();
    if (Status st = CheckSprites(next); !st) return st;
    gameSprites_ = std::move(next);
    // The cursor is brought inside the new list before the notice goes out, so a listener that
    // reads it finds it matching the list.
    ClampGameSpriteCursor();
    notices.Tell(Change::Of(Change::What::kGameSprites, sprite));
    return Status::Ok();
}

// Unlike EditGameSprites this makes no comparison: an equal list still counts as a replacement and
// calls Replaced.
Status Level::SetGameSprites(GameSpriteList list) {
    if (Status st = CheckSprites(list); !st) return st;
    gameSprites_ = std::move(list);
    ClampGameSpriteCursor();
    Replaced(part::kGameSprites);
    return Status::Ok();
}

void Level::SelectGameSprite(std::uint32_t sprite, std::uint32_t frame) {
    const std::uint32_t oldSprite = currentGameSprite_, oldFrame = currentFrame_;
    currentGameSprite_ = sprite;
    currentFrame_ = frame;
    ClampGameSpriteCursor();
    // The comparison is made after clamping, so asking for a frame past the end while already on
    // the last one tells nothing. The notice carries the old position; the new one is in the
    // level.
    if (currentGameSprite_ != oldSprite || currentFrame_ != oldFrame)
        notices.Tell(Change::Of(Change::What::kGameSpriteCursor, oldSprite, oldFrame));
}

Status Level::EditObjects(const std::function<void(LevelObjects&)>& edit, std::size_t object) {
    LevelObjects next = *objects_;
    edit(next);
    if (next == *objects_) return Status::Ok();
    if (Status st = CheckObjects(*objectKinds_, next); !st) return st;
    objects_ = std::move(next);
    currentObject_ = Inside(currentObject_, objects_->objects.size());
    notices.Tell(Change::Of(Change::What::kObjects, object));
    return Status::Ok();
}

Status Level::SetObjects(ObjectKinds kinds, LevelObjects list) {
    // The kinds are checked first, then the list against those new kinds, and both before either
    // is stored. A refusal thus never leaves new kinds beside old objects.
    if (Status st = objects::CheckKinds(kinds); !st) return st;
    if (Status st = CheckObjects(kinds, list); !st) return st;
    objectKinds_ = std::move(kinds);
    objects_ = std::move(list);
    currentObject_ = Inside(currentObject_, objects_->objects.size());
    Replaced(part::kObjects);
    return Status::Ok();
}

void Level::SelectObject(std::uint32_t object) {
    const std::uint32_t old = currentObject_;
    currentObject_ = Inside(object, objects_->objects.size());
    if (currentObject_ != old) notices.Tell(Change::Of(Change::What::kObjectCursor, old));
}

Status Level::LoadGameSpritesFromBytes(std::string_view bytes) {
    GameSpriteList list;
    if (Status st = gamesprites::LoadFromBytes(bytes, list); !st) return st;
    return SetGameSprites(std::move(list));
}

Status Level::LoadObjectsFromBytes(std::string_view bytes) {
    LevelObjects list;
    if (Status st = objects::LoadFromBytes(bytes, *objectKinds_, list); !st) return st;
    // The level's own kinds are passed by value, so SetObjects moves a copy back into place while
    // the list is replaced.
    return SetObjects(*objectKinds_, std::move(list));
}
