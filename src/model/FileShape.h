#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

// Vantorel's three files carry no mark of their kind, so a load judges a
// file by its shape. A file Vantorel never writes (bytes left over after the
// data, a level naming ribbons the set lacks, a sprite set of another length)
// may be a file of another kind, and loading it would replace good work with
// noise. Such a load changes nothing and returns Status::Confirm with the
// facts, unless the caller passes kAccept: the windows ask the user first,
// a command-line caller decides by an explicit option.
enum class OddFile { kRefuse, kAccept };

namespace fileshape {

// The largest level or set file a load reads, far above any real document
// (a full level of 24 rows of 10000 ribbons is under 500 KB): a file of this
// size is damaged, or a device or endless stream behind a link.
constexpr std::size_t kMaxDocumentFileBytes = std::size_t(32) << 20;

// "1 байт", "2304 байта", "48 байт".
Text ByteCount(std::uint64_t n);

// Whether the whole of `bytes` has the shape of a file of that part.
bool HasSpritesShape(std::string_view bytes);
bool HasLevelShape(std::string_view bytes);
bool HasSetShape(std::string_view bytes);

// " По виду это файл уровня." when the whole of `bytes` has the shape of a
// file of another part than `selfPart` (part::); "" when it has none.
Text OtherKindHint(std::string_view bytes, unsigned selfPart);

// The parts (part::) whose file shape the whole of `bytes` has, in the order
// sprites, level, set, game sprites, objects: none, one, or several when the
// file could be either. The game sprites' and objects' files are known by
// their signatures.
std::vector<unsigned> KindsByShape(std::string_view bytes);

// "Файл «name» (2304 байта)" or, without a name, "Файл (2304 байта)": how
// the facts of a refusal begin.
Text FileLabel(const std::string& fileName, std::uint64_t size);

// The refusal for a file larger than kMaxDocumentFileBytes.
Text TooLargeText(const std::string& fileName, std::uint64_t size, TextKey kindName);

}  // namespace fileshape
