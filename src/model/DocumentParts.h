#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "model/ExportStyle.h"
#include "model/FileShape.h"
#include "model/Parts.h"
#include "platform/Status.h"

class Level;
struct DocumentData;

// The document's parts, one file each, with everything the windows, the
// project file, the recovery copy and the command-line tool need to name,
// recognise, read, write and export one. Every per-part choice goes through
// this table: a new part is a new row here (and its member of DocumentData).
// An optional part (part::kOptional) has the same row; its exportKind is ""
// (its exports are commands of their own, with options of their own).
struct DocumentPart {
    unsigned part;             // part::
    const char* key;           // "sprites": its key in a project's [files], its command-line
                               // option (--sprites) and its remembered folder
    const char* exportKind;    // "sprites", "ribbons", "level": what vantorel-cli export and a
                               // project's [export …] section call its export
    const char* title;         // "набор спрайтов", as messages name the part
    const char* titleOf;       // "набора спрайтов", the same after "of"
    const char* fileTitle;     // "файл спрайтов", as a shape hint names its file
    const char* saveTitle;     // the title of its save dialog
    const char* loadTitle;     // the title of its open dialog
    const char* recoveryName;  // its file in a recovery copy
    // Whether the whole of `bytes` has the shape of this part's file.
    bool (*hasShape)(std::string_view bytes);
    Status (*loadBytes)(Level& level, std::string_view bytes, OddFile odd);
    Status (*loadFile)(Level& level, const std::string& fileName, OddFile odd);
    // The file's bytes; fails, with the reason, where the format cannot
    // hold the part as it is.
    Status (*saveBytes)(const Level& level, std::string& out);
    Status (*saveFile)(const Level& level, const std::string& fileName);
    // The bytes of its export ("Сохранить код", vantorel-cli export).
    ExportData (*codeData)(const Level& level);

    // The part in the document value. `take` puts the document's part and
    // its cursors into `into`, sharing the member of the first of `like`
    // that holds the same. `exchange` swaps the document's part with
    // `with`'s, its cursors too when `cursors` (otherwise the document's
    // cursors stay and are kept inside the new part); nothing it does can
    // fail. `sameContent`: whether the document's part holds what `value`'s
    // does, as far as its file holds it (cursors aside).
    void (*take)(const Level& level, DocumentData& into, std::span<const DocumentData* const> like);
    void (*exchange)(Level& level, DocumentData& with, bool cursors);
    bool (*sameContent)(const Level& level, const DocumentData& value);
    // Optional parts only (nullptr for the others, which always hold
    // something): whether the part holds nothing, so that a recovery copy
    // leaves it out.
    bool (*isEmpty)(const Level& level);
};

// In the order of part::Index: the order the parts load (the sprites first:
// the set's pictures show them; the set before the level, which is judged
// against it).
const std::array<DocumentPart, part::kCount>& DocumentParts();
// The entry of one part (one bit of part::).
const DocumentPart& PartEntry(unsigned onePart);
