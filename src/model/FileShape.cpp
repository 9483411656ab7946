/*
 * Judges from structure alone which kinds of document file a byte string could be, and builds the
 * texts that refusals and questions use. The shape tests read the bytes to the end and convert
 * nothing, so passing one proves the layout, not the meaning. KindsByShape runs the test of each
 * listed part through its PartEntry, and OtherKindHint turns the answer into a sentence.
 */
#include "model/FileShape.h"

#include "model/ByteIO.h"
#include "model/DocumentParts.h"
#include "model/RussianNumbers.h"
#include "model/Sprite.h"

namespace fileshape {

namespace {

// The first value that does not fit in a byte, so it cannot be mistaken for a sprite number or a
// level's ribbon number.
constexpr std::uint16_t kEndOfList = 256;

// The order in which hints and questions list the parts a file may be.
constexpr unsigned kShapeOrder[] = {part::kSprites, part::kLevel, part::kSet, part::kGameSprites, part::kObjects};
static_assert(std::size(kShapeOrder) == part::kCount);

}  // namespace

bool HasSpritesShape(std::string_view bytes) { return bytes.size() == SpriteSet::kFileSize; }

// Exactly 24 rows of words below 256, each ended by 256, and nothing after.
bool HasLevelShape(std::string_view bytes) {
    LeReader r(bytes);
    // Only an end word advances the row, so an empty row is a lone 256 and the shortest level is
    // 24 words, 48 bytes.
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

bool HasSetShape(std::string_view bytes) {
    LeReader r(bytes);
    std::uint16_t ribbons, blocks;
    if (!r.Word(ribbons)) return false;
    for (unsigned i = 0; i < ribbons; ++i) {
        for (;;) {
            std::uint16_t sprite, attribute;
            if (!r.Word(sprite)) return false;
            // Tested before the attribute is read, because the end word has none: a ribbon of two
            // sprites takes 2 × 4 + 2 = 10 bytes.
            if (sprite == kEndOfList) break;
            if (sprite > 0xFF || !r.Word(attribute) || attribute > 0xFF) return false;
        }
    }
    if (!r.Word(blocks)) return false;
    for (unsigned i = 0; i < blocks; ++i) {
        for (;;) {
            // Any word but the end word passes; entries are not compared with the ribbon count.
            std::uint16_t entry;
            if (!r.Word(entry)) return false;
            if (entry == kEndOfList) break;
        }
        if (!r.SkipZeroTerminated()) return false;
    }
    return r.AtEnd();
}

Text ByteCount(std::uint64_t n) { return Text::Count(n, nouns::kBytes); }

Text OtherKindHint(std::string_view bytes, unsigned selfPart) {
    Text kinds;
    for (unsigned p : KindsByShape(bytes)) {
        if (p == selfPart) continue;
        const Text title(TextKey{"parts", PartEntry(p).fileTitle});
        // Each further title wraps the text so far, so three kinds read as "A или B или C".
        kinds = kinds.empty() ? title : Text(VT_TEXT("FileShape", "%1 или %2"), kinds, title);
    }
    return kinds.empty() ? Text() : Text(VT_TEXT("FileShape", " По виду это %1."), kinds);
}

std::vector<unsigned> KindsByShape(std::string_view bytes) {
    std::vector<unsigned> kinds;
    for (unsigned p : kShapeOrder)
        if (PartEntry(p).hasShape(bytes)) kinds.push_back(p);
    return kinds;
}

Text FileLabel(const std::string& fileName, std::uint64_t size) {
    if (fileName.empty()) return Text(VT_TEXT("FileShape", "Файл (%1)"), ByteCount(size));
    return Text(VT_TEXT("FileShape", "Файл «%1» (%2)"), fileName, ByteCount(size));
}

Text TooLargeText(const std::string& fileName, std::uint64_t size, TextKey kindName) {
    // The shift turns the bound into whole megabytes: 32 << 20 bytes prints as 32.
    return Text(VT_TEXT("FileShape", "%1 слишком большой: %2 не бывает больше %3 МБ"), FileLabel(fileName, size),
                Text(kindName), kMaxDocumentFileBytes >> 20);
}

}  // namespace fileshape
