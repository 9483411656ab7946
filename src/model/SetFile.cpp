#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/ByteIO.h"
#include "model/FileLimits.h"
#include "model/Level.h"
#include "model/RussianNumbers.h"
#include "model/SetFileFormat.h"
#include "platform/Cp1251.h"
#include "platform/FileIO.h"

// Ribbon-and-block set file: the ribbons, then the blocks, each list led by its
// count; every variable list ends with the word 256 and every block name with
// a 0 byte.

namespace {

constexpr std::uint16_t kEndOfList = 256;
constexpr std::size_t kMaxCount = RibbonSet::kMaxRibbons;
static_assert(BlockSet::kMaxBlocks == kMaxCount, "both counts are words of the file");

// The little-endian word at a place the caller has checked.
std::uint16_t WordAt(std::string_view bytes, std::size_t at) {
    return std::uint16_t(std::uint8_t(bytes[at]) | (std::uint8_t(bytes[at + 1]) << 8));
}

// How many whole ribbon elements (word pairs) `bytes` starts with before the
// first pair whose first word is the end mark; the caller checks what lies
// at the place returned. Four pairs at a time where the processor can.
std::size_t ElementsBeforeEnd(std::string_view bytes) {
    std::size_t n = 0;
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi32(0xFFFF), end = _mm_set1_epi32(kEndOfList);
    for (; (n + 4) * 4 <= bytes.size(); n += 4) {
        __m128i pairs;
        std::memcpy(&pairs, bytes.data() + n * 4, sizeof pairs);
        const int found = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pairs, low), end));
        if (found) return n + std::size_t(__builtin_ctz(unsigned(found))) / 4;
    }
#endif
    for (; (n + 1) * 4 <= bytes.size(); ++n)
        if (WordAt(bytes, n * 4) == kEndOfList) return n;
    return n;
}

// How many whole block entries (words) `bytes` starts with before the first
// end mark; eight at a time where the processor can.
std::size_t EntriesBeforeEnd(std::string_view bytes) {
    std::size_t n = 0;
#if defined(__SSE2__)
    const __m128i end = _mm_set1_epi16(std::int16_t(kEndOfList));
    for (; (n + 8) * 2 <= bytes.size(); n += 8) {
        __m128i words;
        std::memcpy(&words, bytes.data() + n * 2, sizeof words);
        const int found = _mm_movemask_epi8(_mm_cmpeq_epi16(words, end));
        if (found) return n + std::size_t(__builtin_ctz(unsigned(found))) / 2;
    }
#endif
    for (; (n + 1) * 2 <= bytes.size(); ++n)
        if (WordAt(bytes, n * 2) == kEndOfList) return n;
    return n;
}

// The elements of `count` word pairs at `from`: the low byte of each word,
// eight elements at a time where the processor can.
void TakeElements(const char* from, std::size_t count, RibSprite* to) {
    static_assert(sizeof(RibSprite) == 2 && offsetof(RibSprite, spriteIndex) == 0 && offsetof(RibSprite, attribute) == 1);
    std::size_t e = 0;
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi16(0x00FF);
    for (; e + 8 <= count; e += 8) {
        __m128i first, second;
        std::memcpy(&first, from + e * 4, sizeof first);
        std::memcpy(&second, from + e * 4 + 16, sizeof second);
        // Each word's low byte, then the words packed to bytes: sprite,
        // attribute, sprite, attribute...
        const __m128i bytes = _mm_packus_epi16(_mm_and_si128(first, low), _mm_and_si128(second, low));
        std::memcpy(static_cast<void*>(to + e), &bytes, sizeof bytes);
    }
#endif
    for (; e < count; ++e) to[e] = RibSprite{std::uint8_t(from[e * 4]), std::uint8_t(from[e * 4 + 2])};
}

// The words of the `count` block entries `bytes` starts with.
void TakeEntries(std::string_view bytes, std::size_t count, std::uint16_t* to) {
    if constexpr (std::endian::native == std::endian::little) {
        if (count) std::memcpy(to, bytes.data(), count * 2);
    } else {
        for (std::size_t e = 0; e < count; ++e) to[e] = WordAt(bytes, e * 2);
    }
}

Text Of(std::size_t i, std::size_t count) { return Text(VT_TEXT("SetFile", "%1 из %2"), i + 1, count); }

Text BlockLabel(const Block& b, std::size_t i, std::size_t count) {
    if (b.name.empty()) return Text(VT_TEXT("SetFile", "Блок %1"), Of(i, count));
    return Text(VT_TEXT("SetFile", "Блок %1 («%2»)"), Of(i, count), Cp1251ToUtf8(b.name));
}

}  // namespace

Status Level::SaveSetToBytes(std::string& out) const {
    const auto& ribbons = ribbonSet.ribbons;
    const auto& blocks = blockSet.blocks;
    // Refuse what would read back as something else rather than write it wrong.
    if (ribbons.size() > kMaxCount)
        return Status::Fail(Text(VT_TEXT("SetFile", "В наборе %1, а файл набора вмещает не больше 65535"),
                                 Text::Count(ribbons.size(), nouns::kRibbons)));
    if (blocks.size() > kMaxCount)
        return Status::Fail(Text(VT_TEXT("SetFile", "В наборе %1, а файл набора вмещает не больше 65535"),
                                 Text::Count(blocks.size(), nouns::kBlocks)));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        if (std::find(b.ribbons.begin(), b.ribbons.end(), kEndOfList) != b.ribbons.end())
            return Status::Fail(Text(VT_TEXT("SetFile",
                                             "%1 ссылается на ленту 256, а файл набора не может её "
                                             "сохранить: это число означает конец списка"),
                                     BlockLabel(b, i, blocks.size())));
        if (!BlockNameStorable(b.name))
            return Status::Fail(Text(VT_TEXT("SetFile",
                                             "Имя блока %1 содержит нулевой символ, а файл набора не может "
                                             "его сохранить"),
                                     Of(i, blocks.size())));
    }
    // A file longer than any reader takes would not load again. Counted
    // here, not taken from the kept length: the writer walks every ribbon
    // anyway, and what it writes is what it counts.
    const std::uint64_t size = filelimits::SetFileBytesCounted(ribbonSet, blockSet);
    if (Status st = filelimits::CheckSetFile(size, VT_TEXT("SetFile", "Набор лент и блоков не сохранён")); !st) return st;

    std::string bytes;
    bytes.reserve(std::size_t(size));
    LeWriter w(bytes);
    w.Word(std::uint16_t(ribbons.size()));
    for (const Ribbon& r : ribbons) {
        for (const RibSprite& e : r.sprites) {
            w.Word(e.spriteIndex);
            w.Word(e.attribute);
        }
        w.Word(kEndOfList);
    }
    w.Word(std::uint16_t(blocks.size()));
    for (const Block& b : blocks) {
        for (std::uint16_t entry : b.ribbons) w.Word(entry);
        w.Word(kEndOfList);
        w.Bytes(b.name);
        w.Byte(0);
    }
    out.swap(bytes);
    return Status::Ok();
}

// Counts are trusted only as far as the data behind them goes.
Status ParseSetFile(std::string_view bytes, SetFileContents& out) {
    if (bytes.empty()) return Status::Fail(VT_TEXT("SetFile", "Файл набора пуст"));
    LeReader r(bytes);

    std::uint16_t ribbonCount;
    if (!r.Word(ribbonCount)) return Status::Fail(VT_TEXT("SetFile", "Файл набора обрывается в числе лент"));
    std::vector<Ribbon> ribbons;
    ribbons.reserve(std::min<std::size_t>(ribbonCount, r.Remaining() / 2));
    // A ribbon's elements are word pairs up to the end mark. The mark is
    // found first, so each ribbon gets its elements at their size, taken
    // straight from the file: one allocation a ribbon, nothing copied twice.
    for (std::size_t i = 0; i < ribbonCount; ++i) {
        const std::string_view ahead = r.Ahead();
        const std::size_t count = ElementsBeforeEnd(ahead);
        // Past the whole pairs: the end mark, or a file cut short.
        if (ahead.size() < count * 4 + 2 || WordAt(ahead, count * 4) != kEndOfList)
            return Status::Fail(Text(VT_TEXT("SetFile", "Файл набора обрывается в ленте %1"), Of(i, ribbonCount)));
        std::vector<RibSprite>& elements = ribbons.emplace_back().sprites;
        elements.resize(count);
        TakeElements(ahead.data(), count, elements.data());
        r.Skip(count * 4 + 2);
    }

    std::uint16_t blockCount;
    if (!r.Word(blockCount)) return Status::Fail(VT_TEXT("SetFile", "Файл набора обрывается перед числом блоков"));
    std::vector<Block> blocks;
    blocks.reserve(std::min<std::size_t>(blockCount, r.Remaining() / 3));
    // The same for each block's entries.
    for (std::size_t i = 0; i < blockCount; ++i) {
        const std::string_view ahead = r.Ahead();
        const std::size_t count = EntriesBeforeEnd(ahead);
        if (ahead.size() < count * 2 + 2)
            return Status::Fail(Text(VT_TEXT("SetFile", "Файл набора обрывается в блоке %1"), Of(i, blockCount)));
        Block& block = blocks.emplace_back();
        block.ribbons.resize(count);
        TakeEntries(ahead, count, block.ribbons.data());
        r.Skip(count * 2 + 2);
        if (!r.ZeroTerminated(block.name))
            return Status::Fail(Text(VT_TEXT("SetFile",
                                             "Файл набора обрывается в имени блока %1: нет завершающего "
                                             "нулевого байта"),
                                     Of(i, blockCount)));
    }
    out.ribbons = std::move(ribbons);
    out.blocks = std::move(blocks);
    out.bytesRead = r.Offset();
    return Status::Ok();
}

namespace {

// The whole file is read and checked before the document changes, and the
// ribbons are replaced all or nothing, also when memory runs out.
Status LoadSet(Level& level, std::string_view bytes, OddFile odd, const std::string& fileName) {
    try {
        SetFileContents contents;
        if (Status st = ParseSetFile(bytes, contents); !st) return st;
        if (odd == OddFile::kRefuse && contents.bytesRead < bytes.size()) {
            using namespace fileshape;
            return Status::Confirm(Text(VT_TEXT("SetFile",
                                                "%1 не похож на файл набора лент и блоков: набор занимает "
                                                "только первые %2 (лент: %3, блоков: %4), а после него ещё "
                                                "%5 не прочитаны.%6"),
                                        FileLabel(fileName, bytes.size()), ByteCount(contents.bytesRead),
                                        contents.ribbons.size(), contents.blocks.size(),
                                        ByteCount(bytes.size() - contents.bytesRead),
                                        OtherKindHint(bytes, part::kSet)));
        }
        // The current ribbon, the current block and the level's rows are
        // left alone; their readers cope with indices that now name nothing.
        // Every picture shows the new ribbons: the level and the block
        // picture are drawn again too, each once, and a failure there puts
        // the old ribbons and blocks back as well.
        DocumentData next;
        next.ribbons = std::move(contents.ribbons);
        next.blocks = std::move(contents.blocks);
        level.SwapParts(next, part::kSet);
    } catch (const std::bad_alloc&) {
        return Status::Fail(VT_TEXT("SetFile", "Набор не загружен: не хватает памяти. Документ не изменён"));
    }
    return Status::Ok();
}

}  // namespace

Status Level::LoadSetFromBytes(std::string_view bytes, OddFile odd) { return LoadSet(*this, bytes, odd, {}); }

Status Level::SaveSetToFile(const std::string& fileName) const {
    std::string bytes;
    if (Status st = SaveSetToBytes(bytes); !st) return st;
    return WriteFileAtomic(fileName, bytes);
}

Status Level::LoadSetFromFile(const std::string& fileName, OddFile odd) {
    std::string data;
    std::uint64_t size = 0;
    if (Status st = ReadFileBytes(fileName, data, filelimits::kMaxFileBytes + 1, &size); !st) return st;
    if (std::max<std::uint64_t>(size, data.size()) > filelimits::kMaxFileBytes)
        return Status::Fail(fileshape::TooLargeText(fileName, std::max<std::uint64_t>(size, data.size()),
                                                    VT_TEXT("SetFile", "файл набора")));
    return LoadSet(*this, data, odd, fileName);
}
