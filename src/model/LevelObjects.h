#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"

// The things a game places on its level beside the picture: enemies, keys,
// doors, items. What kinds there are, and which properties each kind has, is
// the game's own decision and is written in its project; the level's objects
// (their own file) give each a kind, a position and a value for every
// property of its kind.

enum class PropertyType : std::uint8_t {
    kNumber = 1,  // a whole number from min to max
    kFlag = 2,    // 0 or 1
    kText = 3,    // up to `length` bytes of text
    kPoint = 4,   // a pixel of the level, such as the end of an enemy's path
    kChoice = 5,  // one of `choices`, kept as its index
};

struct PropertyDef {
    static constexpr std::size_t kMaxName = 32;
    static constexpr std::size_t kMaxText = 64;
    static constexpr std::size_t kMaxChoices = 64;

    std::string name;
    PropertyType type = PropertyType::kNumber;
    std::int32_t min = 0;  // kNumber
    std::int32_t max = 255;
    std::size_t length = 8;  // kText: the bytes the export gives it
    std::vector<std::string> choices;

    // The bytes one value takes in the export: a number from a byte's range
    // (-128..255) one, others two; a flag and a choice one; a point two (its
    // x and y within the screen, in the export's unit); a text `length`,
    // padded with zero bytes.
    std::size_t ExportBytes() const;

    bool operator==(const PropertyDef&) const = default;
};

struct ObjectKind {
    static constexpr std::size_t kMaxProperties = 32;
    std::string name;
    std::vector<PropertyDef> properties;
    int perScreenLimit = 0;  // the most of this kind one screen may hold; 0: no limit

    bool operator==(const ObjectKind&) const = default;
};

// The project's kinds, in the order the export numbers them (kind 0 first).
struct ObjectKinds {
    static constexpr std::size_t kMaxKinds = 255;
    std::vector<ObjectKind> kinds;
    int perScreenLimit = 0;  // the most objects of all kinds on one screen; 0: no limit

    // The kind of that name, or -1.
    int Find(std::string_view name) const;
    bool operator==(const ObjectKinds&) const = default;
};

struct PropertyValue {
    std::int32_t number = 0;  // kNumber, kFlag, kChoice; a point's x
    std::int32_t y = 0;       // a point's y
    std::string text;         // kText

    bool operator==(const PropertyValue&) const = default;
};

// An object on the level. x and y are Spectrum pixels of the whole level,
// (0, 0) the top left of its first screen; x / 256 is its screen. A point
// property holds level pixels the same way.
struct LevelObject {
    static constexpr std::int32_t kMaxX = 65535;
    static constexpr std::int32_t kMaxY = 191;

    std::uint8_t kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::vector<PropertyValue> values;  // one per property of its kind, in the kind's order

    bool operator==(const LevelObject&) const = default;
};

struct LevelObjects {
    static constexpr std::size_t kMaxObjects = 8192;
    std::vector<LevelObject> objects;

    bool operator==(const LevelObjects&) const = default;
};

namespace objects {

// Whether the kinds can be used: 1 to kMaxName bytes of name without control
// characters, no name twice (kinds, and properties within a kind), ranges
// with min <= max within -32768..65535, texts of 1..kMaxText bytes, choices
// 1..kMaxChoices of sound names. Says which kind and property is wrong.
Status CheckKinds(const ObjectKinds& kinds);
// Whether the object fits its kind: a kind there is, a position within
// the level's bounds, a value for each property within its range.
Status CheckObject(const ObjectKinds& kinds, const LevelObject& object);

// An object of that kind at (x, y) with every property at its default: a
// number's min (or 0 when 0 is in range), no flag, an empty text, a point
// at the object itself, the first choice.
LevelObject Make(const ObjectKinds& kinds, std::uint8_t kind, std::int32_t x, std::int32_t y);

// The objects file: "VOBJ", a version byte (1), then the kinds it was
// written with — their count (byte), and each kind's name (length byte and
// bytes), its property count (byte) and each property's name and type byte —
// then the object count (16-bit, little-endian) and each object: its kind's
// index in the file's kinds (byte), x (16-bit), y (byte) and a value per
// property of its kind in the file's order: a number as 16 bits (two's
// complement), a flag or a choice as a byte, a point as x (16-bit) and y
// (byte), a text as its length (byte) and bytes. Nothing follows.
//
// Because the file names its kinds and properties, the project may add,
// remove or reorder them: a load matches them by name to the project's
// kinds. A property the project has and the file lacks takes its default;
// a kind or a property the file has and the project lacks, a type that
// differs or a value out of the project's range refuses the load, naming
// them.
constexpr std::string_view kSignature = "VOBJ";
constexpr std::uint8_t kVersion = 1;

// Every object must pass CheckObject against `kinds`.
std::string SaveToBytes(const ObjectKinds& kinds, const LevelObjects& list);
// All or nothing: `out` is replaced only when the whole file is read and
// matches the kinds; otherwise the refusal says where and why.
Status LoadFromBytes(std::string_view bytes, const ObjectKinds& kinds, LevelObjects& out);
Status LoadFromFile(const std::string& fileName, const ObjectKinds& kinds, LevelObjects& out);
Status SaveToFile(const std::string& fileName, const ObjectKinds& kinds, const LevelObjects& list);

// How objects follow the level when a row's ribbons change before them.
//
// An object belongs to the row its top left pixel stands in (y / 8) and to
// the cell of that row under it (x / 8); its pixel offset within the cell
// stays as it was. A row's cells are its ribbons' elements laid side by
// side, so when ribbons are put into or taken out of the row before the
// object's cell, the object moves by as many cells as they had; when the
// ribbon it stands on goes, it moves to where that ribbon began (the start
// of what follows). Points (an enemy's path end) move the same way, by the
// row they stand in. Objects past every row's end keep their distance from
// the row's end.
//
// `before` and `after` are one row's ribbons as widths in cells;
// `kept[i]` is the index in `after` of the entry before[i] became, or -1
// when it was deleted. Entries of `after` that no kept entry names are new.
struct RowChange {
    std::size_t row = 0;
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> after;
    std::vector<std::int32_t> kept;
};
// The cell `cell` of the row before the change, as a cell after it.
std::int64_t CellAfter(const RowChange& change, std::int64_t cell);
// Moves every object and point standing in the changed rows.
void Follow(LevelObjects& list, const ObjectKinds& kinds, const std::vector<RowChange>& changes);

// The row changes a ribbon `index` deleted from the set makes: every entry
// naming it goes from the rows, as Level::RibbonDeleted does. `rows` are the
// rows before, `widths[r]` ribbon r's element count. Inserting a ribbon into
// the set renumbers the rows but moves no cell, so no object moves.
std::vector<RowChange> RibbonDeletedChanges(const std::vector<std::vector<std::uint8_t>>& rows,
                                            const std::vector<std::uint32_t>& widths, std::uint8_t index);

// The objects of each screen, each screen's in the list's order: screen s
// holds the objects with s * 256 <= x < (s + 1) * 256.
std::vector<std::vector<std::size_t>> ByScreen(const LevelObjects& list, std::size_t screens);

// The first screen holding more objects than the project allows (in all or
// of one kind), and which limit it passes; Ok when none does.
Status CheckLimits(const ObjectKinds& kinds, const LevelObjects& list, std::size_t screens);

}  // namespace objects

namespace objects {

// A property as the project writes it, after "NAME = ": "number MIN MAX",
// "flag", "text LENGTH", "point" or "choice A B C…" (its choices by spaces).
Status ParseProperty(std::string_view name, std::string_view value, PropertyDef& out);
std::string FormatProperty(const PropertyDef& p);

// The export of the level's objects, screen by screen: first a table of
// 16-bit offsets (little-endian), one per screen, each counted from the
// table's first byte; then each screen's part: its object count (a byte)
// and its objects in the list's order, each as its kind (a byte), x and y
// within the screen (bytes; pixels, or cells of 8 × 8 when `cells`) and
// its properties in its kind's order, each in PropertyDef::ExportBytes
// bytes (a word little-endian; a point within the object's screen in the
// same unit as the position; a text padded with zero bytes). `screens` is
// at least as many as hold an object. Refused, naming the object, when a
// point lies outside its object's screen, or when a screen holds more than
// 255 objects.
struct ExportLayout {
    bool cells = false;
    std::size_t screens = 0;
};
Status Export(const ObjectKinds& kinds, const LevelObjects& list, const ExportLayout& layout, std::string& bytes,
              std::vector<std::size_t>& lineEnds);
// The screens the objects need: one past the screen of the rightmost.
std::size_t ScreensHeld(const LevelObjects& list);

}  // namespace objects
