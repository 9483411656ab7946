/*
 * Ties each part of the document to its names, file shape and load and save functions in one
 * table, so callers can handle the parts alike. The small functions fit the differing calls of
 * Level and its sprite set to the pointer types of DocumentPart.
 */
#include "model/DocumentParts.h"

#include "model/Level.h"

namespace {

Status LoadSprites(Level& level, std::string_view bytes, OddFile odd) {
    return level.ribbonSet.spriteSet.LoadFromBytes(bytes, odd);
}
Status LoadSpritesFile(Level& level, const std::string& fileName, OddFile odd) {
    return level.ribbonSet.spriteSet.LoadFromFile(fileName, odd);
}
// SaveSpritesToBytes returns the bytes and no status, hence the fixed Ok; SaveSet instead passes
// on the status Level gives it.
Status SaveSprites(const Level& level, std::string& out) {
    out = level.SaveSpritesToBytes();
    return Status::Ok();
}
Status SaveSpritesFile(const Level& level, const std::string& fileName) { return level.SaveSpritesToFile(fileName); }

Status LoadSet(Level& level, std::string_view bytes, OddFile odd) { return level.LoadSetFromBytes(bytes, odd); }
Status LoadSetFile(Level& level, const std::string& fileName, OddFile odd) {
    return level.LoadSetFromFile(fileName, odd);
}
Status SaveSet(const Level& level, std::string& out) { return level.SaveSetToBytes(out); }
Status SaveSetFile(const Level& level, const std::string& fileName) { return level.SaveSetToFile(fileName); }

Status LoadLevel(Level& level, std::string_view bytes, OddFile odd) { return level.LoadFromBytes(bytes, odd); }
Status LoadLevelFile(Level& level, const std::string& fileName, OddFile odd) {
    return level.LoadFromFile(fileName, odd);
}
Status SaveLevel(const Level& level, std::string& out) {
    out = level.SaveToBytes();
    return Status::Ok();
}
Status SaveLevelFile(const Level& level, const std::string& fileName) { return level.SaveToFile(fileName); }

// Fields are filled by position, and the entries stand in load order. The level must stay last, as
// PartEntry falls back to index 2.
const std::array<DocumentPart, 3> kParts{{
    {part::kSprites, fileshape::Kind::kSprites, "набор спрайтов", "набора спрайтов", "sprites.bin", &LoadSprites,
     &LoadSpritesFile, &SaveSprites, &SaveSpritesFile},
    {part::kSet, fileshape::Kind::kSet, "набор лент и блоков", "набора лент и блоков", "set.bin", &LoadSet, &LoadSetFile,
     &SaveSet, &SaveSetFile},
    {part::kLevel, fileshape::Kind::kLevel, "уровень", "уровня", "level.bin", &LoadLevel, &LoadLevelFile, &SaveLevel,
     &SaveLevelFile},
}};

}  // namespace

const std::array<DocumentPart, 3>& DocumentParts() { return kParts; }

// Compares the whole value, not single bits: 3 (kSprites | kSet) matches no entry and gets the
// level's.
const DocumentPart& PartEntry(unsigned onePart) {
    for (const DocumentPart& p : kParts)
        if (p.part == onePart) return p;
    return kParts[2];
}
