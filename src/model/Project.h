#pragma once

#include <array>
#include <map>
#include <utility>
#include <vector>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/ExportStyle.h"
#include "model/LevelObjects.h"
#include "model/Parts.h"
#include "platform/Status.h"

// A game's project file (game.vantorel): a small INI-like UTF-8 text that
// names the three files of the document and how each kind of data is
// exported. File names in it are relative to the project file's folder
// (an absolute name is kept as it is); they are only ever opened as files.
//
//     # Vantorel project
//     [files]
//     sprites = gfx/game.spr
//     set = gfx/game.set
//     level = levels/one.lvl
//
//     [export level]
//     output = build/level.asm
//     syntax = pasmo
//     label = LEVEL
//     numbers = hex
//     eol = lf
//     compress = zx0
//
// Blank lines and lines starting with '#' or ';' are skipped; spaces around
// names and values are not part of them. [files] and its three names above
// are required; it may also name the optional parts' files, written only
// for a part that has one:
//
//     gamesprites = gfx/heroes.vgs
//     objects = levels/one.vob
//
// (the objects' file may be named as "file" of [objects] instead, not both); the [export sprites], [export ribbons] and [export level]
// sections are optional, and each needs its output. Anything else (an
// unknown section or key, a key twice, a line without '=') is refused with
// its line number.
//
// The level's objects are optional: [objects] names their file and how
// the export measures positions, each [kind NAME] one kind of object with
// its properties in the order the export gives them, and [export objects]
// their export like the other exports:
//
//     [objects]
//     file = levels/one.vob
//     unit = cell          # or pixel (the default)
//     limit = 8            # the most objects on one screen
//
//     [kind enemy]
//     limit = 3            # the most enemies on one screen
//     speed = number 1 7
//     end = point
//     dir = choice left right
//     boss = flag
//     name = text 8
//
// "limit" is no property's name.
//
// Tile behaviours: [behaviours] names the values a tile's behaviour byte
// may take ("solid = 1", "deadly = 2", "ladder = 4"…, 0 to 255), and
// [tile behaviours] gives tiles theirs: "SPRITE ATTRIBUTE = NAME" (or a
// number), the tile being the (sprite, attribute) pair. A tile not named
// has 0.
//
// [budget] names the memory the game's data may take: either
// "memory = BYTES", or "target = 48k" or "128k" with "code = BYTES" the
// game's code and everything else of its own takes from what the machine
// leaves free (budget::Available).
namespace project {

// The per-part arrays below are indexed by part::Index; an optional part's
// entry is empty when the project names no file for it.
inline constexpr std::size_t kParts = part::kCount;
inline constexpr std::size_t kObjectsFile = part::Index(part::kObjects);

// "sprites", "set", "level", "gamesprites", "objects": the keys of [files]
// (DocumentPart::key).
std::string_view FileKey(std::size_t partIndex);
// "sprites", "ribbons", "level": what each export section exports, as
// vantorel-cli export names it (DocumentPart::exportKind); "" for the
// optional parts, whose exports have sections of their own.
std::string_view ExportKind(std::size_t partIndex);

struct FileEntry {
    std::string path;  // as written in the project
    int line = 0;      // where it was read; 0 for a project not read from text
};

struct ExportEntry {
    bool present = false;
    std::string output;  // as written in the project
    ExportStyle style;
    bool compress = false;  // ZX0
    int line = 0;           // the section's header
};

struct Project {
    std::array<FileEntry, kParts> files;
    std::array<ExportEntry, kParts> exports;
    // [objects], [kind NAME] and [export objects]; the objects' file is
    // files[kObjectsFile].
    bool objectsInCells = false;
    ObjectKinds objectKinds;
    ExportEntry objectsExport;
    std::vector<std::pair<std::string, std::uint8_t>> behaviourNames;
    std::map<std::uint16_t, std::uint8_t> tileBehaviours;  // sprite * 256 + attribute -> its byte
    // [budget]: the bytes the exports may take; 0 with no [budget].
    std::size_t budgetBytes = 0;
    int budgetLine = 0;
    std::string budgetTarget;  // "48k", "128k", or "" for memory = BYTES
    std::size_t budgetCode = 0;
};

namespace budget {
// What a machine leaves the game from 23296 (0x5B00, past the screen and the
// system variables) to the top of memory: 42240 bytes on a 48K Spectrum; a
// 128K machine adds its five other banks of 16384 (1, 3, 4, 6 and 7). Less
// `code`; 0 when the code alone takes it all.
std::size_t Available(std::string_view target, std::size_t code);
}  // namespace budget

// The largest project file read: a project is a few lines.
inline constexpr std::size_t kMaxProjectBytes = std::size_t(1) << 20;

// Parses the text; refusals say "строка N: …" (or which entry is missing).
// `out` is changed only on success.
Status Parse(std::string_view text, Project& out);
// The project's text; Check must have passed.
std::string Format(const Project& project);
// Whether every name and label can be written so that Parse reads it back:
// no empty names, no line breaks or control characters, no spaces at either
// end, valid UTF-8, styles a reader takes. Says which entry cannot.
Status Check(const Project& project);

// Where a name of the project points: relative names from the project
// file's folder.
std::string Resolve(const std::string& projectFile, const std::string& path);
// How a project at `projectFile` names `fileName`: relative to its folder
// where that can be said, the full name otherwise. '/' separates folders.
std::string RelativeName(const std::string& projectFile, const std::string& fileName);
// The project's name as titles show it: the file name without ".vantorel".
std::string DisplayName(const std::string& projectFile);

// Reads and parses the project file; refusals name the file.
Status Read(const std::string& projectFile, Project& out);
// Whether each file the project names is a regular file that can be read; a refusal names the entry, its line and the reason.
// Checks CheckDistinctFiles too.
Status CheckFiles(const std::string& projectFile, const Project& project);
// Whether the entries name different files (platform/SameFile.h:
// another spelling or a link counts as the same file); a refusal names both
// entries with their lines.
Status CheckDistinctFiles(const std::string& projectFile, const Project& project);
// Writes the project file atomically (Check first: nothing is written when
// it fails).
Status Write(const std::string& projectFile, const Project& project);

}  // namespace project
