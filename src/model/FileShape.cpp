/*
 * Judges what kind a file could be from its bytes and words the answer in Russian. Sprites are
 * told by length alone, while a level and a set are walked word by word without storing anything,
 * and bytes left over fail the test. KindsByShape returns the kinds that fit, and OtherKindHint
 * names the fits other than the expected one. The other functions phrase the facts of a refusal.
 */
#include "model/FileShape.h"

#include "model/ByteIO.h"
#include "model/RussianNumbers.h"
#include "model/Sprite.h"

namespace fileshape {

namespace {

constexpr std::uint16_t kEndOfList = 256;

// Exactly 24 rows of words below 256, each ended by 256, and nothing after.
bool HasLevelShape(std::string_view bytes) {
    LeReader r(bytes);
    // The row count goes up at an end mark, not per word, so a row may have any length. An empty
    // level is 24 end marks, 48 bytes.
    for (int row = 0; row < 24;) {
        std::uint16_t w;
        if (!r.Word(w)) return false;
        if (w == kEndOfList)
            ++row;
        else if (w > 0xFF)
            return false;
    }
    return r.AtEnd();
}

// Walks the ribbon count, the sprite and attribute pairs of each ribbon, the block count, then
// each block's entries and zero-terminated text. Block entries may pass 255, unlike sprites and
// attributes. Four zero bytes pass as a set with nothing in it.
bool HasSetShape(std::string_view bytes) {
    LeReader r(bytes);
    std::uint16_t ribbons, blocks;
    if (!r.Word(ribbons)) return false;
    for (unsigned i = 0; i < ribbons; ++i) {
        for (;;) {
            std::uint16_t sprite, attribute;
            if (!r.Word(sprite)) return false;
            if (sprite == kEndOfList) break;
            if (sprite > 0xFF || !r.Word(attribute) || attribute > 0xFF) return false;
        }
    }
    if (!r.Word(blocks)) return false;
    for (unsigned i = 0; i < blocks; ++i) {
        for (;;) {
            std::uint16_t entry;
            if (!r.Word(entry)) return false;
            if (entry == kEndOfList) break;
        }
        if (!r.SkipZeroTerminated()) return false;
    }
    return r.AtEnd();
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::kSprites: return "файл спрайтов";
        case Kind::kLevel: return "файл уровня";
        case Kind::kSet: return "файл набора лент и блоков";
    }
    return "";
}

}  // namespace

std::string ByteCount(std::uint64_t n) { return CountOf(n, nouns::kBytes); }

std::string OtherKindHint(std::string_view bytes, Kind self) {
    std::string kinds;
    // The text starts with a space so that it can follow a finished sentence.
    auto add = [&](Kind k) { kinds += std::string(kinds.empty() ? "" : " или ") + KindName(k); };
    if (self != Kind::kSprites && bytes.size() == SpriteSet::kFileSize) add(Kind::kSprites);
    if (self != Kind::kLevel && HasLevelShape(bytes)) add(Kind::kLevel);
    if (self != Kind::kSet && HasSetShape(bytes)) add(Kind::kSet);
    return kinds.empty() ? std::string() : " По виду это " + kinds + ".";
}

std::vector<Kind> KindsByShape(std::string_view bytes) {
    std::vector<Kind> kinds;
    if (bytes.size() == SpriteSet::kFileSize) kinds.push_back(Kind::kSprites);
    if (HasLevelShape(bytes)) kinds.push_back(Kind::kLevel);
    if (HasSetShape(bytes)) kinds.push_back(Kind::kSet);
    return kinds;
}

std::string FileLabel(const std::string& fileName, std::uint64_t size) {
    return (fileName.empty() ? std::string("Файл") : "Файл «" + fileName + "»") + " (" + ByteCount(size) + ")";
}

std::string TooLargeText(const std::string& fileName, std::uint64_t size, const char* kindName) {
    return FileLabel(fileName, size) + " слишком большой: " + kindName + " не бывает больше " +
           std::to_string(kMaxDocumentFileBytes >> 20) + " МБ";
}

}  // namespace fileshape
