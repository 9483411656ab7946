#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/FileShape.h"
#include "platform/Status.h"

class Level;

// The document's three parts, one file each, in the order they load (the
// sprites first: the set's pictures show them), with what the windows, the
// recovery copy and the command-line tool need to name, read and write one.
struct DocumentPart {
    unsigned part;             // part::
    fileshape::Kind kind;      // the shape its file has
    const char* title;         // "набор спрайтов", as messages name the part
    const char* titleOf;       // "набора спрайтов", the same after "of"
    const char* recoveryName;  // its file in a recovery copy
    Status (*loadBytes)(Level& level, std::string_view bytes, OddFile odd);
    Status (*loadFile)(Level& level, const std::string& fileName, OddFile odd);
    // The file's bytes; fails, with the reason, where the format cannot
    // hold the part as it is.
    Status (*saveBytes)(const Level& level, std::string& out);
    Status (*saveFile)(const Level& level, const std::string& fileName);
};

const std::array<DocumentPart, 3>& DocumentParts();
// The entry of one part: part::kSprites, kSet or kLevel.
const DocumentPart& PartEntry(unsigned onePart);
